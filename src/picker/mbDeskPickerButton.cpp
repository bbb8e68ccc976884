/*
 * Runs one colour pick at a time as a blocking call: a click enters Pick, Route names the way, and
 * PickWithSurface or PickWithPortal waits in a local event loop until its helper object reports
 * the end. The result is put in FSelectedColor before OnSelColorChange is raised, while a pick
 * that cannot run goes through Fail and raises OnPickFailed instead. Events are handled during the
 * wait, so Pick can be entered again; FPicking turns such a call away.
 */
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
    TScreenGrab grab = TScreenGrab::GrabScreens(FScreenReader);
    if (!grab.IsReadable()) {
        Fail(QStringLiteral("Cannot pick a color from the screen: the screen cannot be read."));
        return;
    }
    // The surface belongs to no window, as a top-level of the application, and lives for this
    // pick only: the unique_ptr ends it on every way out of this function.
    FScreenFrm = std::make_unique<TScreenForm>(std::move(grab));
    // FScreenFrm is a member and would outlive this function, so a local destructor resets it and
    // ScreenFrm() gives nullptr again.
    struct TSurfaceEnd {
        std::unique_ptr<TScreenForm> &Surface;
        ~TSurfaceEnd() { Surface.reset(); }
    } surfaceEnd{FScreenFrm};

    TScreenForm *surface = FScreenFrm.get();
    connect(surface, &TScreenForm::OnSelColorChange, this, [this, surface] {
        FSelectedColor = surface->SelectedColor();
        emit OnSelColorChange();
    });
    connect(surface, &TScreenForm::OnScreenKeyDown, this, &TmbDeskPickerButton::OnScreenKeyDown);
    connect(surface, &TScreenForm::OnMouseWheelUp, this, &TmbDeskPickerButton::OnSelMouseWheelUp);
    connect(surface, &TScreenForm::OnMouseWheelDown, this, &TmbDeskPickerButton::OnSelMouseWheelDown);
    connect(surface, &TScreenForm::Shown, this, &TmbDeskPickerButton::OnPickStarted);

    QEventLoop loop;
    // Finished comes before the last OnSelColorChange, but quit only tells the loop to return, so
    // a change raised in the same call still reaches the lambda above.
    connect(surface, &TScreenForm::Finished, &loop, &QEventLoop::quit);
    surface->Start();
    // A quit before exec is lost: if the surface already ended inside Start, exec would wait for
    // good.
    if (surface->IsRunning())
        loop.exec();
}

void TmbDeskPickerButton::PickWithPortal()
{
    TPortalColorPick portal(FPortalBus ? *FPortalBus : QDBusConnection::sessionBus());
    QEventLoop Loop;
    TPortalColorPick::TResult result = TPortalColorPick::Failed;
    TColor Color = clNone;
    QString Message;
    connect(&portal, &TPortalColorPick::Finished, &Loop,
            [&](TPortalColorPick::TResult R, TColor C, const QString &M) {
                result = R;
                Color = C;
                Message = M;
                Loop.quit();
            });
    portal.Start();
    emit OnPickStarted();
    if (portal.IsRunning())
        Loop.exec();
    if (result == TPortalColorPick::Failed) {
        Fail(Message);
        return;
    }
    // A cancel is a change to clNone and not a failure, so FLastError stays empty.
    FSelectedColor = result == TPortalColorPick::Picked ? Color : clNone;
    emit OnSelColorChange();
}

void TmbDeskPickerButton::Fail(const QString &Message)
{
    FSelectedColor = clNone;
    FLastError = Message;
    emit OnPickFailed(Message);
}
