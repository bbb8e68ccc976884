/*
 * Covers all screens with their grabbed pictures and lets the user choose a pixel by mouse or
 * keyboard. Mouse moves and arrow keys both lead to Follow, which stores the pixel and its color,
 * moves the magnifier and reports the change. A mouse release, Enter, Space, a cancel key or a
 * close event leads to EndAt, which ends the pick once, gives input back and emits Finished.
 * FRunning guards the input handlers and the repeated attempts to grab input. Widget coordinates
 * are global ones less the top-left corner of FVirtual.
 */
#include "picker/ScreenWin.h"

#include "color/ColorNotations.h"
#include "picker/Magnifier.h"
#include "picker/PickerCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <cmath>

namespace {

// A grab can fail while the surface is not yet mapped; the surface asks again this often.
constexpr int InputGrabAttempts = 50;
constexpr int InputGrabRetryMs = 10;

// Floor and not a plain cast, because screens left of or above the primary one have negative
// coordinates: -0.5 must become -1, while a cast gives 0.
QPoint FloorPoint(QPointF P)
{
    return {static_cast<int>(std::floor(P.x())), static_cast<int>(std::floor(P.y()))};
}

// Shift is left out on purpose of the test, as keyPressEvent uses it for larger steps. An arrow
// key pressed with Ctrl or Alt held cancels as well.
bool IsCancelKey(const QKeyEvent &Event)
{
    // Pressing Ctrl or Alt alone counts: the modifier state of that press does not hold it yet.
    return Event.key() == Qt::Key_Escape || Event.key() == Qt::Key_Control || Event.key() == Qt::Key_Alt ||
           (Event.modifiers() & (Qt::AltModifier | Qt::ControlModifier));
}

} // namespace

TScreenForm::TScreenForm(TScreenGrab Grab, QWidget *Parent)
    : QWidget(Parent,
              Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint),
      FGrab(std::move(Grab))
{
    setWindowTitle(QStringLiteral("Pick a color..."));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, moves would arrive only while a button is held, and the magnifier would
    // not follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(PickerCursor());
    FVirtual = FGrab.VirtualGeometry();
}

void TScreenForm::Start()
{
    // Set before show(), because showEvent and TakeInput do nothing unless a pick is running.
    FRunning = true;
    setGeometry(FVirtual);
    show();
    raise();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    TakeInput();
    emit Shown();
}

void TScreenForm::TakeInput()
{
    // A retry may still be waiting when the pick ends; without this test it would grab the mouse
    // and keyboard for a hidden window.
    if (!FRunning)
        return;
    grabMouse();
    grabKeyboard();
    // The window system may refuse while the surface is not yet mapped; without the keyboard
    // Escape could not end the pick.
    QWindow *window = windowHandle();
    const bool taken = window && window->setKeyboardGrabEnabled(true) && window->setMouseGrabEnabled(true);
    // With 50 attempts 10 ms apart, the surface gives up after about half a second. It stays open
    // even then.
    if (!taken && ++FInputAttempts < InputGrabAttempts)
        QTimer::singleShot(InputGrabRetryMs, this, &TScreenForm::TakeInput);
}

QPointF TScreenForm::GlobalPosition(const QMouseEvent &Event) const
{
    // QApplication rounds an event's global position to whole units on its way to the widget;
    // the position in the window keeps the fraction that tells the pixels apart at ratios above 1.
    return QPointF(geometry().topLeft()) + Event.scenePosition();
}

// With a second screen to the left, FVirtual may start at x -1920; that screen then lands at 0 in
// the widget and the primary one at 1920.
QRect TScreenForm::LocalRect(const QRect &Global) const
{
    return Global.translated(-FVirtual.topLeft());
}

// Off every readable screen there is no pixel, and the last one stays current along with its color
// and magnifier.
void TScreenForm::Follow(std::optional<TGrabPixel> Pixel)
{
    if (!Pixel)
        return;
    FCurrent = Pixel;
    FSelectedColor = FGrab.ColorAt(*Pixel);
    const QRect old = FMagnifier;
    const QPoint hotSpot = FloorPoint(FGrab.GlobalPoint(*Pixel)) - FVirtual.topLeft();
    FMagnifier =
        MagnifierRect(hotSpot, LocalRect(FGrab.Parts()[static_cast<std::size_t>(Pixel->Screen)].Geometry));
    // The old rectangle is repainted together with the new one, or the magnifier would leave a
    // trail.
    update(old | FMagnifier);
    emit OnSelColorChange();
}

// Before the first mouse move there is no current pixel, so the step starts from the pointer's
// position.
void TScreenForm::Nudge(int Dx, int Dy)
{
    if (!FCurrent)
        FCurrent = FGrab.PixelAt(QCursor::pos());
    if (!FCurrent)
        return;
    const TGrabPixel target = FGrab.Moved(*FCurrent, Dx, Dy);
    Follow(target);
    const QPoint warp = FloorPoint(FGrab.GlobalPoint(target));
    // The pointer can only be put on whole units, so its own move event must not be followed. At
    // ratio 2, pixel 21 lies at 10.5 and the pointer goes to 10; following that would select pixel
    // 20 and undo the step.
    FWarpTarget = warp;
    QCursor::setPos(warp);
}

void TScreenForm::EndSelection(QPointF Global, bool Ok)
{
    EndAt(Ok ? FGrab.PixelAt(Global) : std::nullopt, Ok);
}

// The first call wins: FRunning drops before input is released and the window hidden, so events
// caused by that cannot end the pick twice. The color is final before either signal goes out, and
// it is clNone for a cancel or for a point off every readable screen.
void TScreenForm::EndAt(std::optional<TGrabPixel> Pixel, bool Ok)
{
    if (!FRunning)
        return;
    FRunning = false;
    FSelectedColor = Ok && Pixel ? FGrab.ColorAt(*Pixel) : clNone;
    releaseKeyboard();
    releaseMouse();
    hide();
    emit Finished();
    emit OnSelColorChange();
}

bool TScreenForm::event(QEvent *Event)
{
    // The surface shows no hints.
    if (Event->type() == QEvent::ToolTip || Event->type() == QEvent::WhatsThis)
        return true;
    return QWidget::event(Event);
}

void TScreenForm::paintEvent(QPaintEvent *Event)
{
    QPainter p(this);
    // Screen pixels stay sharp instead of being blended when an image is scaled to its target.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const TScreenPart &part : FGrab.Parts()) {
        const QRect target = LocalRect(part.Geometry);
        if (!Event->rect().intersects(target))
            continue;
        if (part.Image.isNull()) {
            p.fillRect(target, QColor(48, 48, 48));
            p.setPen(Qt::white);
            p.drawText(target, Qt::AlignCenter,
                       QStringLiteral("This screen cannot be read.\nPress Escape to end the pick."));
            continue;
        }
        p.drawImage(target, part.Image);
    }
    // Drawn last so that it lies above the screens. FCurrent comes from PixelAt or Moved, so its
    // image is not null here.
    if (FCurrent && !FMagnifier.isEmpty() && Event->rect().intersects(FMagnifier)) {
        const QImage &source = FGrab.Parts()[static_cast<std::size_t>(FCurrent->Screen)].Image;
        PaintMagnifier(p, FMagnifier, source, FCurrent->Pixel, ColorToHtmlStr(FSelectedColor, u"#", true));
    }
}

void TScreenForm::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    if (FRunning) {
        // Each showing gets a full set of attempts, the first one when control is back in the
        // event loop.
        FInputAttempts = 0;
        QTimer::singleShot(0, this, &TScreenForm::TakeInput);
    }
}

void TScreenForm::mouseMoveEvent(QMouseEvent *Event)
{
    if (!FRunning)
        return;
    const QPointF global = GlobalPosition(*Event);
    if (FWarpTarget) {
        const bool ours = FloorPoint(global) == *FWarpTarget;
        // The expected position is good for one event only. If that event lies elsewhere, the user
        // has moved the mouse, and it is followed as usual.
        FWarpTarget.reset();
        if (ours)
            return;
    }
    Follow(FGrab.PixelAt(global));
}

// The press only gets accepted; the color is taken on release, so both halves of the click land on
// the surface.
void TScreenForm::mousePressEvent(QMouseEvent *Event)
{
    Event->accept();
}

void TScreenForm::mouseReleaseEvent(QMouseEvent *Event)
{
    if (!FRunning)
        return;
    EndSelection(GlobalPosition(*Event), true);
}

void TScreenForm::keyPressEvent(QKeyEvent *Event)
{
    if (FRunning) {
        const int step = (Event->modifiers() & Qt::ShiftModifier) ? 10 : 1;
        // Tested before the other keys, so Ctrl+Enter cancels and does not pick.
        if (IsCancelKey(*Event)) {
            EndAt(std::nullopt, false);
        } else {
            switch (Event->key()) {
            case Qt::Key_Left:
                Nudge(-step, 0);
                break;
            case Qt::Key_Right:
                Nudge(step, 0);
                break;
            case Qt::Key_Up:
                Nudge(0, -step);
                break;
            case Qt::Key_Down:
                Nudge(0, step);
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
                // The current pixel is preferred to the pointer's position, which after arrow keys
                // may be rounded to a neighbouring pixel.
                EndAt(FCurrent ? FCurrent : FGrab.PixelAt(QCursor::pos()), true);
                break;
            default:
                break;
            }
        }
    }
    // Sent for every key press, also for one that has just ended the pick.
    emit OnScreenKeyDown(Event);
}

void TScreenForm::wheelEvent(QWheelEvent *Event)
{
    // A purely horizontal turn has a y of 0 and emits neither signal.
    if (Event->angleDelta().y() > 0)
        emit OnMouseWheelUp(Event);
    else if (Event->angleDelta().y() < 0)
        emit OnMouseWheelDown(Event);
}

void TScreenForm::closeEvent(QCloseEvent *Event)
{
    // Closed from outside (the window system, the session): a cancel, never a surface left open.
    EndAt(std::nullopt, false);
    QWidget::closeEvent(Event);
}
