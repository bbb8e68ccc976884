/*
 * Decides how a color can be picked in this session and runs the desktop portal's pick as one
 * asynchronous request. Start subscribes to the Response signal of a request path worked out
 * beforehand, then sends PickColor; the method reply only confirms or corrects that path, while
 * the color itself comes through OnResponse. Every outcome passes through Finish, which drops the
 * subscription and emits Finished. FRunning marks the time between Start and Finish, and replies
 * that come in outside it are ignored.
 */
#include "picker/PortalColorPick.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <cmath>

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// The portal's answers: 0 success, 1 cancelled by the user, 2 ended in another way.
constexpr uint ResponseSuccess = 0;
constexpr uint ResponseCancelled = 1;

int Channel(double Value)
{
    if (!std::isfinite(Value))
        return 0;
    return static_cast<int>(std::lround(qBound(0.0, Value, 1.0) * 255.0));
}

} // namespace

bool IsWaylandSession()
{
    // The prefix test also matches platform names such as wayland-egl. The environment variable
    // covers a program running through XWayland, whose platform name is xcb.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
           qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}

TPickRoute ChoosePickRoute(bool WaylandSession, bool PortalAvailable)
{
    if (!WaylandSession)
        return TPickRoute::Surface;
    return PortalAvailable ? TPickRoute::Portal : TPickRoute::Unavailable;
}

QString PickUnavailableMessage()
{
    return QStringLiteral("Cannot pick a color from the screen: this Wayland session does not let "
                          "programs read the screen, and the desktop portal "
                          "(org.freedesktop.portal.Screenshot) is not available.");
}

TPortalColorPick::TPortalColorPick(const QDBusConnection &Bus, QObject *Parent) : QObject(Parent), FBus(Bus)
{
}

bool TPortalColorPick::IsAvailable(const QDBusConnection &Bus)
{
    // The interface pointer is tested here because the calls below dereference it.
    if (!Bus.isConnected() || !Bus.interface())
        return false;
    if (Bus.interface()->isServiceRegistered(PortalService))
        return true;
    // A portal that is not running yet still counts if the bus can launch it on the first call. An
    // error reply counts as not available.
    const QDBusReply<QStringList> activatable = Bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(PortalService);
}

bool TPortalColorPick::Start()
{
    if (FRunning)
        return false;
    FRunning = true;
    // Here Finished is emitted before Start returns, so a caller must have its slot connected
    // beforehand. The result is still true, because the failure has been reported through the
    // signal.
    if (!FBus.isConnected()) {
        Finish(Failed, clNone, QStringLiteral("Cannot pick a color: there is no D-Bus session bus."));
        return true;
    }
    // The portal answers on a request object whose path follows from our bus name and a token;
    // listening there before the call is made cannot miss a quick answer.
    const QString token = QStringLiteral("hueset%1").arg(QRandomGenerator::global()->generate() & 0x7FFFFFFF);
    // A unique bus name such as :1.42 becomes 1_42: the colon is cut off and dots, which an object
    // path may not hold, turn into underscores. With token hueset7 the path ends in
    // /request/1_42/hueset7.
    QString sender = FBus.baseService().mid(1);
    sender.replace(u'.', u'_');
    ListenAt(QStringLiteral("%1/request/%2/%3").arg(PortalPath, sender, token));

    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, ScreenshotInterface,
                                                       QStringLiteral("PickColor"));
    // The token in the options must be the one used in the path above, or the answer would come
    // from a path nobody listens to.
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto *watcher = new QDBusPendingCallWatcher(FBus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *W) {
        W->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *W;
        // The Response signal may overtake this reply; the pick is then over and no new
        // subscription may be opened.
        if (!FRunning)
            return;
        if (reply.isError()) {
            Finish(Failed, clNone,
                   QStringLiteral("Cannot pick a color: the desktop portal answered: %1")
                       .arg(reply.error().message()));
            return;
        }
        // A portal older than the handle token chooses its own request path.
        const QString path = reply.value().path();
        // The old subscription goes first, since FRequestPath remembers one path only and ListenAt
        // overwrites it.
        if (path != FRequestPath) {
            StopListening();
            ListenAt(path);
        }
    });
    return true;
}

// Keeps the path as well as connecting, because StopListening must disconnect with exactly the
// same arguments.
bool TPortalColorPick::ListenAt(const QString &RequestPath)
{
    FRequestPath = RequestPath;
    return FBus.connect(PortalService, RequestPath, RequestInterface, QStringLiteral("Response"), this,
                        SLOT(OnResponse(uint, QVariantMap)));
}

void TPortalColorPick::StopListening()
{
    if (FRequestPath.isEmpty())
        return;
    FBus.disconnect(PortalService, FRequestPath, RequestInterface, QStringLiteral("Response"), this,
                    SLOT(OnResponse(uint, QVariantMap)));
    FRequestPath.clear();
}

void TPortalColorPick::OnResponse(uint Response, const QVariantMap &Results)
{
    if (!FRunning)
        return;
    if (Response == ResponseCancelled) {
        Finish(Cancelled, clNone, QString());
        return;
    }
    // The color is a D-Bus structure of three doubles, which Qt hands over inside the variant as a
    // still packed QDBusArgument. A missing entry gives an invalid variant, which fails the
    // conversion test and ends as Failed.
    const QVariant value = Results.value(QStringLiteral("color"));
    if (Response != ResponseSuccess || !value.canConvert<QDBusArgument>()) {
        Finish(Failed, clNone, QStringLiteral("Cannot pick a color: the desktop portal gave no color."));
        return;
    }
    const QDBusArgument argument = value.value<QDBusArgument>();
    double r = 0, g = 0, b = 0;
    // The structure has to be entered before its members can be read, and they come out in the
    // order red, green, blue.
    argument.beginStructure();
    argument >> r >> g >> b;
    argument.endStructure();
    Finish(Picked, RgbToColor(Channel(r), Channel(g), Channel(b)), QString());
}

// The state is cleared before the signal goes out, so a slot connected to Finished can call Start
// again at once.
void TPortalColorPick::Finish(TResult Result, TColor Color, const QString &Message)
{
    StopListening();
    FRunning = false;
    emit Finished(Result, Color, Message);
}
