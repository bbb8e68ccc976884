/*
 * Checks colour picking through the desktop portal, from a single D-Bus request up to the dialog,
 * the button and the command line. A private dbus-daemon carries the traffic, so no real portal is
 * needed. The fake portal is registered on the connection named "portal", while the code under
 * test calls it over a connection of its own. The fake lives in this thread and so answers only
 * while events run here. Tests steer it through Mode and Color, which init() puts back before each
 * test together with the session variable.
 */
#include "color/ColorNotations.h"
#include "color/ModernNotations.h"
#include "color/Notations.h"
#include "picker/PortalColorPick.h"
#include "picker/ScreenPicker.h"
#include "picker/mbDeskPickerButton.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Travels over D-Bus as one structure of three doubles, with 1.0 as full strength.
struct TRgbTriple {
    double R = 0, G = 0, B = 0;
};

// The fake's default colour 1.0, 0.4, 0.0 in bytes: 0.4 * 255 = 102.
constexpr TColor Orange = RgbToColor(255, 102, 0);

} // namespace

// Lets the triple sit in a QVariant, which is how PickColor puts it into the results map.
Q_DECLARE_METATYPE(TRgbTriple)

QDBusArgument &operator<<(QDBusArgument &Argument, const TRgbTriple &Color)
{
    // The brackets make the three doubles one D-Bus value instead of three separate ones.
    Argument.beginStructure();
    Argument << Color.R << Color.G << Color.B;
    Argument.endStructure();
    return Argument;
}

const QDBusArgument &operator>>(const QDBusArgument &Argument, TRgbTriple &Color)
{
    // Must read in the order the writer used. qDBusRegisterMetaType needs both operators, even
    // though the fake only sends.
    Argument.beginStructure();
    Argument >> Color.R >> Color.G >> Color.B;
    Argument.endStructure();
    return Argument;
}

// A desktop portal with only the colour pick, answering as told.
class TFakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")

public:
    // Pick and Cancel answer on the path built from the caller's token, OwnPath answers on a path
    // the caller cannot predict, and Refuse replies with an error and sends no Response at all.
    enum TMode { Pick, Cancel, Refuse, OwnPath };

    // A QDBusConnection is a handle, so the copy sends over the same connection the object is
    // registered on.
    explicit TFakePortal(const QDBusConnection &Bus) : FBus(Bus) {}

    TMode Mode = Pick;
    TRgbTriple Color{1.0, 0.4, 0.0};
    // Runs on through all tests, as init() does not reset it. Compare differences, not totals. It
    // also keeps the OwnPath paths distinct: own1, own2 and so on.
    int Calls = 0;

public slots:
    // Qt fills in the trailing QDBusMessage itself; it is not part of the D-Bus signature, so
    // callers pass just the parent and the options. The returned path is sent as the reply.
    QDBusObjectPath PickColor(const QString &Parent, const QVariantMap &Options, const QDBusMessage &Message)
    {
        Q_UNUSED(Parent);
        ++Calls;
        if (Mode == Refuse) {
            // Stops Qt from replying with the return value, so the error is the one reply and the
            // empty path below is never sent.
            Message.setDelayedReply(true);
            FBus.send(Message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotAllowed"),
                                               QStringLiteral("picking is not allowed")));
            return {};
        }
        // Turns the caller's unique name into a path element: ":1.42" loses its colon and becomes
        // "1_42".
        QString sender = Message.service().mid(1);
        sender.replace(u'.', u'_');
        const QString path =
            Mode == OwnPath
                ? QStringLiteral("/org/freedesktop/portal/desktop/request/%1/own%2").arg(sender).arg(Calls)
                : QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                      .arg(sender, Options.value(QStringLiteral("handle_token")).toString());
        // The answer comes later, as the user picks; with a path of its own, after the reply.
        QTimer::singleShot(Mode == OwnPath ? 100 : 0, this, [this, path] {
            QDBusMessage response = QDBusMessage::createSignal(
                path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            // Mode and Color are read when the timer fires, not when the call came in, so a test
            // must leave them alone until the answer is out.
            const bool cancelled = Mode == Cancel;
            // The cast matters: the response code is an unsigned integer on the wire, and a plain
            // int would change the signal's signature. 0 means picked, 1 cancelled with an empty
            // map.
            response << uint(cancelled ? 1 : 0)
                     << (cancelled ? QVariantMap()
                                   : QVariantMap{{QStringLiteral("color"), QVariant::fromValue(Color)}});
            FBus.send(response);
        });
        // Reached before the timer can fire, since even a delay of 0 waits for the event loop.
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection FBus;
};

// Qt Test runs initTestCase() once at the start, init() before each test function and each data
// row, and cleanupTestCase() once at the end.
class tst_PortalColorPick : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void RouteFollowsTheSession_data();
    void RouteFollowsTheSession();
    void APickGivesThePortalsColour();
    void ChannelsAreRoundedAndClamped();
    void ACancelGivesNoColour();
    void ARefusalIsAFailureWithItsMessage();
    void APortalThatChoosesItsOwnPathIsFollowed();
    void AMissingPortalIsAFailure();
    void TheDialogPicksThroughThePortalInAWaylandSession();
    void AWaylandSessionWithoutPortalSaysSo();
    void PickCommandPrintsThePortalsColour_data();
    void PickCommandPrintsThePortalsColour();

private:
    QProcess FDaemon;
    // Address of the private bus, used for each client connection and handed to the program that
    // the command tests start.
    QString FAddress;
    std::unique_ptr<TFakePortal> FPortal;
};

void tst_PortalColorPick::initTestCase()
{
    // Without this the triple could not be marshalled inside the variant of the results map.
    qDBusRegisterMetaType<TRgbTriple>();
    // With --nofork the daemon stays a direct child, so terminate() reaches it; the address goes
    // to descriptor 1, its standard output.
    FDaemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                  QStringLiteral("--print-address=1")});
    QVERIFY2(FDaemon.waitForStarted(), "dbus-daemon is needed");
    // Waits for a whole line, so that a half-written address is not read.
    QTRY_VERIFY_WITH_TIMEOUT(FDaemon.canReadLine(), 10000);
    FAddress = QString::fromLocal8Bit(FDaemon.readLine()).trimmed();
    QVERIFY(!FAddress.isEmpty());
    QDBusConnection service = QDBusConnection::connectToBus(FAddress, QStringLiteral("portal"));
    QVERIFY(service.isConnected());
    FPortal = std::make_unique<TFakePortal>(service);
    // The object goes on the bus before the service name, so whoever sees the name finds the
    // object ready.
    QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), FPortal.get(),
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
}

void tst_PortalColorPick::cleanupTestCase()
{
    // The portal goes first, while its connection is still open, and the daemon last.
    FPortal.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    // Repeats the disconnect of AMissingPortalIsAFailure, which is skipped there if a check fails
    // earlier.
    QDBusConnection::disconnectFromBus(QStringLiteral("empty"));
    FDaemon.terminate();
    FDaemon.waitForFinished();
}

void tst_PortalColorPick::init()
{
    FPortal->Mode = TFakePortal::Pick;
    FPortal->Color = {1.0, 0.4, 0.0};
    // The tests may be run from a Wayland desktop, and some of them set this variable; each must
    // start without it.
    qunsetenv("XDG_SESSION_TYPE");
}

// The portal counts only under Wayland: X11 takes the surface either way, and Wayland without a
// portal has no route.
void tst_PortalColorPick::RouteFollowsTheSession_data()
{
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<bool>("portal");
    QTest::addColumn<int>("route");
    QTest::newRow("X11, portal") << false << true << int(TPickRoute::Surface);
    QTest::newRow("X11, no portal") << false << false << int(TPickRoute::Surface);
    QTest::newRow("Wayland, portal") << true << true << int(TPickRoute::Portal);
    QTest::newRow("Wayland, no portal") << true << false << int(TPickRoute::Unavailable);
}

void tst_PortalColorPick::RouteFollowsTheSession()
{
    QFETCH(bool, wayland);
    QFETCH(bool, portal);
    QFETCH(int, route);
    QCOMPARE(int(ChoosePickRoute(wayland, portal)), route);
    // init() has removed the variable, so the answer must change with qputenv alone, within the
    // running process.
    QVERIFY(!IsWaylandSession());
    qputenv("XDG_SESSION_TYPE", "wayland");
    QVERIFY(IsWaylandSession());
}

void tst_PortalColorPick::APickGivesThePortalsColour()
{
    const QDBusConnection bus = QDBusConnection::connectToBus(FAddress, QStringLiteral("client"));
    QVERIFY(TPortalColorPick::IsAvailable(bus));
    TPortalColorPick pick(bus);
    QSignalSpy finished(&pick, &TPortalColorPick::Finished);
    QVERIFY(pick.Start());
    QVERIFY(pick.IsRunning());
    // A second start is refused while the first still waits for its answer.
    QVERIFY(!pick.Start());
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).value<TPortalColorPick::TResult>(), TPortalColorPick::Picked);
    QCOMPARE(finished.at(0).at(1).value<TColor>(), Orange);
    QVERIFY(!pick.IsRunning());
}

void tst_PortalColorPick::ChannelsAreRoundedAndClamped()
{
    // 0.5 * 255 = 127.5 rounds up to 128, 1.5 is cut to 255 and -0.2 to 0.
    FPortal->Color = {0.5, 1.5, -0.2};
    TPortalColorPick pick(QDBusConnection::connectToBus(FAddress, QStringLiteral("client")));
    QSignalSpy finished(&pick, &TPortalColorPick::Finished);
    pick.Start();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(1).value<TColor>(), RgbToColor(128, 255, 0));
}

void tst_PortalColorPick::ACancelGivesNoColour()
{
    FPortal->Mode = TFakePortal::Cancel;
    TPortalColorPick pick(QDBusConnection::connectToBus(FAddress, QStringLiteral("client")));
    QSignalSpy finished(&pick, &TPortalColorPick::Finished);
    pick.Start();
    // A cancel must also end in Finished, or a caller waiting for the signal would hang.
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).value<TPortalColorPick::TResult>(), TPortalColorPick::Cancelled);
    QCOMPARE(finished.at(0).at(1).value<TColor>(), clNone);
}

void tst_PortalColorPick::ARefusalIsAFailureWithItsMessage()
{
    FPortal->Mode = TFakePortal::Refuse;
    TPortalColorPick pick(QDBusConnection::connectToBus(FAddress, QStringLiteral("client")));
    QSignalSpy finished(&pick, &TPortalColorPick::Finished);
    pick.Start();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).value<TPortalColorPick::TResult>(), TPortalColorPick::Failed);
    // The third argument carries the error text; contains() leaves room for words around the
    // portal's own message.
    QVERIFY(finished.at(0).at(2).toString().contains(u"picking is not allowed"));
}

void tst_PortalColorPick::APortalThatChoosesItsOwnPathIsFollowed()
{
    // The Response comes on a path ending in own and a number, not in the handle token. A pick
    // that listened only on the path it predicted would never finish; it has to take the path from
    // the reply.
    FPortal->Mode = TFakePortal::OwnPath;
    TPortalColorPick pick(QDBusConnection::connectToBus(FAddress, QStringLiteral("client")));
    QSignalSpy finished(&pick, &TPortalColorPick::Finished);
    pick.Start();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).value<TPortalColorPick::TResult>(), TPortalColorPick::Picked);
    QCOMPARE(finished.at(0).at(1).value<TColor>(), Orange);
}

void tst_PortalColorPick::AMissingPortalIsAFailure()
{
    // A bus of its own with nobody on it.
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                 QStringLiteral("--print-address=1")});
    QVERIFY(daemon.waitForStarted());
    QTRY_VERIFY(daemon.canReadLine());
    const QString address = QString::fromLocal8Bit(daemon.readLine()).trimmed();
    {
        // The inner scope drops the pick and the connection handle before the bus is disconnected
        // and its daemon stopped.
        const QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("empty"));
        QVERIFY(!TPortalColorPick::IsAvailable(bus));
        TPortalColorPick pick(bus);
        QSignalSpy finished(&pick, &TPortalColorPick::Finished);
        pick.Start();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).value<TPortalColorPick::TResult>(), TPortalColorPick::Failed);
        QVERIFY(!finished.at(0).at(2).toString().isEmpty());
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("empty"));
    // No connection of this name was ever opened, so the handle is a disconnected one, which must
    // count as no portal.
    QVERIFY(!TPortalColorPick::IsAvailable(QDBusConnection(QStringLiteral("none"))));
    daemon.terminate();
    daemon.waitForFinished();
}

void tst_PortalColorPick::TheDialogPicksThroughThePortalInAWaylandSession()
{
    qputenv("XDG_SESSION_TYPE", "wayland");
    TFormScreenPicker dialog;
    dialog.btnScreenPicker->SetPortalBus(QDBusConnection::connectToBus(FAddress, QStringLiteral("client")));
    const int calls = FPortal->Calls;
    // The colour is compared right after this call without a wait, so StartPick must itself run
    // events until the portal has answered.
    QVERIFY(dialog.StartPick());
    QCOMPARE(FPortal->Calls, calls + 1);
    QCOMPARE(dialog.Color(), Orange);
    QCOMPARE(dialog.RgbText(), QStringLiteral("255,102,000"));
    QCOMPARE(dialog.HtmlText(), QStringLiteral("#FF6600"));
    // A cancel at the portal keeps the colour.
    FPortal->Mode = TFakePortal::Cancel;
    // True after a cancel as well: the result does not tell a pick from a cancel.
    QVERIFY(dialog.StartPick());
    QCOMPARE(dialog.Color(), Orange);
}

void tst_PortalColorPick::AWaylandSessionWithoutPortalSaysSo()
{
    qputenv("XDG_SESSION_TYPE", "wayland");
    TmbDeskPickerButton picker;
    picker.SetPortalBus(QDBusConnection(QStringLiteral("none")));
    QSignalSpy failed(&picker, &TmbDeskPickerButton::OnPickFailed);
    picker.Click();
    // Compared without waiting: the failure must be signalled before Click() returns.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(picker.LastError(), PickUnavailableMessage());
    QCOMPARE(picker.SelectedColor(), clNone);
}

void tst_PortalColorPick::PickCommandPrintsThePortalsColour_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::newRow("HTML by default") << int(TFakePortal::Pick) << QStringList{} << 0 << "#FF6600\n";
    QTest::newRow("html") << int(TFakePortal::Pick) << QStringList{"--format", "html"} << 0 << "#FF6600\n";
    // The notation rows build the expected text with the same formatter the library offers, so
    // they check that the name selects the right notation, not the notation's details. This table
    // uses the --format=name spelling, the next one two separate arguments.
    for (const TNotationInfo &info : NotationTable)
        QTest::addRow("%s", qPrintable(info.Name.toString()))
            << int(TFakePortal::Pick) << QStringList{"--format=" + info.Name.toString()} << 0
            << FormatNotation(info.Notation, Orange) + u'\n';
    for (const TModernNotationInfo &info : ModernNotationTable)
        QTest::addRow("%s", qPrintable(info.Name.toString()))
            << int(TFakePortal::Pick) << QStringList{"--format", info.Name.toString()} << 0
            << FormatModernNotation(info.Notation, Orange) + u'\n';
    // Exit code 1 stands for a cancel and 2 for a failure; both leave standard output empty, so a
    // script never reads a false colour.
    QTest::newRow("cancelled") << int(TFakePortal::Cancel) << QStringList{} << 1 << "";
    QTest::newRow("refused") << int(TFakePortal::Refuse) << QStringList{} << 2 << "";
}

void tst_PortalColorPick::PickCommandPrintsThePortalsColour()
{
    QFETCH(int, mode);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    FPortal->Mode = TFakePortal::TMode(mode);
    QProcess program;
    // Starts from the full environment so that the program still finds its libraries, then
    // overrides what decides the route, the bus and the display. Wayland must be set here, as
    // init() has removed the variable from this process.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), FAddress);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(HUESET_EXE), QStringList{QStringLiteral("--pick")} + arguments);
    QVERIFY(program.waitForStarted());
    // The portal answers from this process, so its events must run while the program waits.
    QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 20000);
    const QString error = QString::fromLocal8Bit(program.readAllStandardError());
    // Comes before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()), output);
    if (exitCode == 2)
        QVERIFY2(error.contains(u"picking is not allowed"), qPrintable(error));
}

QTEST_MAIN(tst_PortalColorPick)
#include "tst_PortalColorPick.moc"
