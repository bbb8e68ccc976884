#pragma once

// TScreenForm, the picking surface: a borderless, top-most window over all
// screens that shows them as they were grabbed when the pick started, follows
// the mouse with a live colour and a magnifier, and ends on a button release
// (pick) or on Escape, Alt or Ctrl (cancel).

#include "color/Color.h"
#include "picker/ScreenGrab.h"

#include <QWidget>

#include <optional>

class TScreenForm : public QWidget {
    Q_OBJECT

public:
    explicit TScreenForm(TScreenGrab Grab, QWidget *Parent = nullptr);

    /// The colour under the hot spot; clNone before the first move and after a cancel.
    TColor SelectedColor() const { return FSelectedColor; }
    /// The physical pixel a pick by Enter or Space would take, once known.
    std::optional<TGrabPixel> CurrentPixel() const { return FCurrent; }
    const TScreenGrab &Grab() const { return FGrab; }
    /// Where the magnifier is drawn, in the surface's coordinates; empty before the first move.
    QRect MagnifierGeometry() const { return FMagnifier; }
    bool IsRunning() const { return FRunning; }

    /// Covers all screens, shows the surface and takes the mouse and the keyboard.
    void Start();
    /// Ok: SelectedColor := the pixel under Global (clNone off the readable screens); not ok:
    /// clNone. Then closes the surface, raises Finished and once more OnSelColorChange.
    void EndSelection(QPointF Global, bool Ok);

signals:
    void OnSelColorChange();
    void OnScreenKeyDown(QKeyEvent *Event);
    void OnMouseWheelUp(QWheelEvent *Event);
    void OnMouseWheelDown(QWheelEvent *Event);
    /// The surface is on the screen and has the input.
    void Shown();
    /// The pick has ended (raised before the last OnSelColorChange).
    void Finished();

protected:
    bool event(QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;

private:
    void TakeInput();
    void Follow(std::optional<TGrabPixel> Pixel);
    void Nudge(int Dx, int Dy);
    void EndAt(std::optional<TGrabPixel> Pixel, bool Ok);
    QRect LocalRect(const QRect &Global) const;
    QPointF GlobalPosition(const QMouseEvent &Event) const;

    TScreenGrab FGrab;
    QRect FVirtual;
    TColor FSelectedColor = clNone;
    std::optional<TGrabPixel> FCurrent;
    QRect FMagnifier;
    // After an arrow key moved the pointer, the move event of that warp is ours, not the user's:
    // at a ratio above 1 it lands on a whole unit and would undo a one-pixel step.
    std::optional<QPoint> FWarpTarget;
    bool FRunning = false;
    int FInputAttempts = 0;
};
