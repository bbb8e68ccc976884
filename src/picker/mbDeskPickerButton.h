#pragma once

// TmbDeskPickerButton: a button whose click runs one pick, through the picking
// surface or, in a Wayland session, through the desktop portal. The pick is
// modal: Click returns when it has ended.

#include "color/Color.h"
#include "picker/PortalColorPick.h"
#include "picker/ScreenGrab.h"

#include <QDBusConnection>
#include <QPushButton>

#include <memory>
#include <optional>

class TScreenForm;
class QKeyEvent;
class QWheelEvent;

class TmbDeskPickerButton : public QPushButton {
    Q_OBJECT

public:
    explicit TmbDeskPickerButton(QWidget *Parent = nullptr);
    ~TmbDeskPickerButton() override;

    /// The surface's colour, copied before each OnSelColorChange; clNone after a cancel or a failure.
    TColor SelectedColor() const { return FSelectedColor; }
    /// The surface while a pick runs through it, else nullptr.
    TScreenForm *ScreenFrm() const { return FScreenFrm.get(); }
    bool IsPicking() const { return FPicking; }
    /// Why the last pick could not run; empty when it ran.
    const QString &LastError() const { return FLastError; }

    /// The ordinary click, then one pick (which a click from the mouse runs too).
    void Click();

    /// How the screens are read (QScreen::grabWindow when not set).
    void SetScreenReader(TScreenGrab::TScreenReader Reader) { FScreenReader = std::move(Reader); }
    /// The route of the following picks; without one it follows from the session.
    void SetRoute(std::optional<TPickRoute> Route) { FRoute = Route; }
    /// The bus the portal is asked on (the session bus when not set).
    void SetPortalBus(const QDBusConnection &Bus) { FPortalBus = Bus; }

signals:
    void OnSelColorChange();
    void OnScreenKeyDown(QKeyEvent *Event);
    void OnSelMouseWheelUp(QWheelEvent *Event);
    void OnSelMouseWheelDown(QWheelEvent *Event);
    /// The surface is shown or the portal has been asked.
    void OnPickStarted();
    /// The pick could not run; the message says why.
    void OnPickFailed(const QString &Message);

private:
    void Pick();
    void PickWithSurface();
    void PickWithPortal();
    void Fail(const QString &Message);
    TPickRoute Route() const;

    TColor FSelectedColor = clNone;
    std::unique_ptr<TScreenForm> FScreenFrm;
    bool FPicking = false;
    QString FLastError;
    TScreenGrab::TScreenReader FScreenReader;
    std::optional<TPickRoute> FRoute;
    std::optional<QDBusConnection> FPortalBus;
};
