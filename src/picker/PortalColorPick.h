#pragma once

// The desktop portal's colour pick (org.freedesktop.portal.Screenshot,
// PickColor) over D-Bus, for sessions where a program may not read the screen.

#include "color/Color.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

/// How a pick can be done in this session.
enum class TPickRoute {
    Surface,     // grab the screens and show the picking surface
    Portal,      // ask the desktop portal
    Unavailable, // neither: say so
};

/// True in a Wayland session, whether the program runs on Wayland itself or through XWayland
/// (where a grab sees only the X windows).
bool IsWaylandSession();

/// The route for a session: the surface outside Wayland, the portal inside it when it answers.
TPickRoute ChoosePickRoute(bool WaylandSession, bool PortalAvailable);

/// The message for a session where neither route works.
QString PickUnavailableMessage();

class TPortalColorPick : public QObject {
    Q_OBJECT

public:
    enum TResult { Picked, Cancelled, Failed };
    Q_ENUM(TResult)

    explicit TPortalColorPick(const QDBusConnection &Bus = QDBusConnection::sessionBus(),
                              QObject *Parent = nullptr);

    /// True when the portal service is running or can be started on the bus.
    static bool IsAvailable(const QDBusConnection &Bus = QDBusConnection::sessionBus());

    /// Asks the portal for a colour; Finished follows, on failure too. False while a request runs.
    bool Start();
    bool IsRunning() const { return FRunning; }

signals:
    /// Color is set for Picked, Message for Failed.
    void Finished(TPortalColorPick::TResult Result, TColor Color, const QString &Message);

private slots:
    void OnResponse(uint Response, const QVariantMap &Results);

private:
    bool ListenAt(const QString &RequestPath);
    void StopListening();
    void Finish(TResult Result, TColor Color, const QString &Message);

    QDBusConnection FBus;
    QString FRequestPath;
    bool FRunning = false;
};
