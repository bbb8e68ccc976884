#include "picker/mbDeskPickerButton.h"

#include "picker/ScreenWin.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QWheelEvent>

TmbDeskPickerButton::TmbDeskPickerButton(QWidget *Parent) : QPushButton(Parent)
{
    connect(this, &QAbstractButton::clicked, this, &TmbDeskPickerButton::Pick);
}

TmbDeskPickerButton::~TmbDeskPickerButton() = default;

void TmbDeskPickerButton::Click()
{
    click();
}

TPickRoute TmbDeskPickerButton::Route() const
{
    if (FRoute)
        return *FRoute;
    // The session bus is asked only in a Wayland session, where the portal is the way.
    if (!IsWaylandSession())
        return ChoosePickRoute(false, false);
    return ChoosePickRoute(
        true, TPortalColorPick::IsAvailable(FPortalBus ? *FPortalBus : QDBusConnection::sessionBus()));
}

void TmbDeskPickerButton::Pick()
{
    // A second pick while one runs (a click from a nested event loop) is ignored.
    if (FPicking)
        return;
    FPicking = true;
    FLastError.clear();
    switch (Route()) {
    case TPickRoute::Surface:
        PickWithSurface();
        break;
    case TPickRoute::Portal:
        PickWithPortal();
        break;
    case TPickRoute::Unavailable:
        Fail(PickUnavailableMessage());
        break;
    }
    FPicking = false;
}

void TmbDeskPickerButton::PickWithSurface()
{
    TScreenGrab Grab = TScreenGrab::GrabScreens(FScreenReader);
    if (!Grab.IsReadable()) {
        Fail(QStringLiteral("Cannot pick a color from the screen: the screen cannot be read."));
        return;
    }
    // The surface belongs to no window, as a top-level of the application, and lives for this
    // pick only: the unique_ptr ends it on every way out of this function.
    FScreenFrm = std::make_unique<TScreenForm>(std::move(Grab));
    struct TSurfaceEnd {
        std::unique_ptr<TScreenForm> &Surface;
        ~TSurfaceEnd() { Surface.reset(); }
    } SurfaceEnd{FScreenFrm};

    TScreenForm *Surface = FScreenFrm.get();
    connect(Surface, &TScreenForm::OnSelColorChange, this, [this, Surface] {
        FSelectedColor = Surface->SelectedColor();
        emit OnSelColorChange();
    });
    connect(Surface, &TScreenForm::OnScreenKeyDown, this, &TmbDeskPickerButton::OnScreenKeyDown);
    connect(Surface, &TScreenForm::OnMouseWheelUp, this, &TmbDeskPickerButton::OnSelMouseWheelUp);
    connect(Surface, &TScreenForm::OnMouseWheelDown, this, &TmbDeskPickerButton::OnSelMouseWheelDown);
    connect(Surface, &TScreenForm::Shown, this, &TmbDeskPickerButton::OnPickStarted);

    QEventLoop Loop;
    connect(Surface, &TScreenForm::Finished, &Loop, &QEventLoop::quit);
    Surface->Start();
    if (Surface->IsRunning())
        Loop.exec();
}

void TmbDeskPickerButton::PickWithPortal()
{
    TPortalColorPick Portal(FPortalBus ? *FPortalBus : QDBusConnection::sessionBus());
    QEventLoop Loop;
    TPortalColorPick::TResult Result = TPortalColorPick::Failed;
    TColor Color = clNone;
    QString Message;
    connect(&Portal, &TPortalColorPick::Finished, &Loop,
            [&](TPortalColorPick::TResult R, TColor C, const QString &M) {
                Result = R;
                Color = C;
                Message = M;
                Loop.quit();
            });
    Portal.Start();
    emit OnPickStarted();
    if (Portal.IsRunning())
        Loop.exec();
    if (Result == TPortalColorPick::Failed) {
        Fail(Message);
        return;
    }
    FSelectedColor = Result == TPortalColorPick::Picked ? Color : clNone;
    emit OnSelColorChange();
}

void TmbDeskPickerButton::Fail(const QString &Message)
{
    FSelectedColor = clNone;
    FLastError = Message;
    emit OnPickFailed(Message);
}
