/*
 * Runs one copy of the program at a time and observes it from outside, through short-lived tool
 * processes. The constructor makes the copy, a start method launches it and stores its main
 * window's id, and the window queries and key presses then rely on that id or on the process id.
 * Accessibility calls go through a probe script that shares a private bus with the program, so
 * that bus must be up before the program starts. The destructor ends whatever is still running.
 * Most helpers report failure as an empty or false result, not by stopping the test.
 */
#include "ProgramRunner.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>

TProgramRunner::TProgramRunner()
{
    // Without a folder nothing is copied and FValid keeps its false, so a test has to ask IsValid
    // before it starts anything.
    if (!FDir.isValid())
        return;
    const QString target = FDir.filePath(QStringLiteral("hueset"));
    // The copy sits in the same folder that IniPath points into, so runners do not share that
    // path.
    FValid = QFile::copy(QStringLiteral(HUESET_EXE), target);
    // Standard error is joined to standard output, so Log gives both in one text.
    FProcess.setProcessChannelMode(QProcess::MergedChannels);
}

TProgramRunner::~TProgramRunner()
{
    // The program ends before the bus it may be connected to, and before the members are
    // destroyed, which removes the temporary folder.
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }
    // Ended gently, the bus ends the accessibility services it started.
    if (FBus.state() != QProcess::NotRunning) {
        FBus.terminate();
        if (!FBus.waitForFinished(3000)) {
            FBus.kill();
            FBus.waitForFinished(2000);
        }
    }
}

bool TProgramRunner::StartWithBytes(const QByteArray &Argument)
{
    // printf turns the octal escapes back into the bytes; exec keeps the process id.
    QString escaped;
    // Each byte becomes a backslash and three octal digits, so 0xFF becomes \377. The cast keeps
    // bytes above 127 from turning negative where char is signed, and the fixed width keeps a
    // digit that follows from being read as part of the escape.
    for (const char c : Argument)
        escaped += QStringLiteral("\\%1").arg(static_cast<unsigned char>(c), 3, 8, QLatin1Char('0'));
    // After the script text, sh takes the program's path as $0 and the escaped bytes as $1, so
    // neither needs quoting inside the script. The kept process id matters because the windows are
    // searched by it.
    return Start({QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf '%b' \"$1\")\""),
                  FDir.filePath(QStringLiteral("hueset")), escaped},
                 QStringLiteral("/bin/sh"));
}

QStringList TProgramRunner::OtherWindows() const
{
    // The name pattern "." needs at least one character, so windows with an empty title are not
    // listed.
    QStringList windows =
        Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                 QString::number(FProcess.processId()), QStringLiteral("--name"), QStringLiteral(".")})
            .split(u'\n', Qt::SkipEmptyParts);
    windows.removeAll(FWindowId);
    return windows;
}

bool TProgramRunner::Start(const QStringList &Arguments)
{
    return Start(Arguments, FDir.filePath(QStringLiteral("hueset")));
}

bool TProgramRunner::Start(const QStringList &Arguments, const QString &Program)
{
    // A start that fails must not leave the id of an earlier run's window behind.
    FWindowId.clear();
    FProcess.setWorkingDirectory(FDir.path());
    if (!FBusAddress.isEmpty()) {
        // On top of the environment the test set, if it set one.
        QProcessEnvironment environment = FProcess.processEnvironment();
        // An empty environment means that the test set none. Inserting into it directly would
        // leave the program with just the two variables below, so the system's environment is
        // taken as the base.
        if (environment.isEmpty())
            environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), FBusAddress);
        // Makes Qt switch its accessibility support on without waiting for an assistive tool to
        // ask for it.
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        FProcess.setProcessEnvironment(environment);
    }
    FProcess.start(Program, Arguments);
    if (!FProcess.waitForStarted(10000))
        return false;
    // With --sync, xdotool blocks until a matching window is visible; the 20 second limit ends the
    // wait when none comes. Several matches are printed one per line, and the first is kept. On
    // failure the process may still be running, and Log can tell why.
    FWindowId = Xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                         QStringLiteral("--pid"), QString::number(FProcess.processId()),
                         QStringLiteral("--name"), QStringLiteral("^Hueset 1\\.0")},
                        20000)
                    .section(u'\n', 0, 0);
    return !FWindowId.isEmpty();
}

bool TProgramRunner::QuitWithEscape()
{
    // Without a window manager the window is activated by a click into it; the
    // first clicks can come before the program is ready for them, so repeat.
    for (int attempt = 0; attempt < 40 && FProcess.state() != QProcess::NotRunning; ++attempt) {
        // The position is relative to the window, so it holds wherever the window stands on the
        // screen.
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), FWindowId, QStringLiteral("700"),
                 QStringLiteral("400"), QStringLiteral("click"), QStringLiteral("1")});
        QThread::msleep(100);
        Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        // This wait also paces the rounds: with the 100 ms pause, a round in which the program
        // stays open takes at least 400 ms.
        FProcess.waitForFinished(300);
    }
    // The state is checked first because waitForFinished also returns false for a process that has
    // already ended.
    if (FProcess.state() != QProcess::NotRunning && !FProcess.waitForFinished(5000))
        return false;
    return FProcess.exitStatus() == QProcess::NormalExit && FProcess.exitCode() == 0;
}

bool TProgramRunner::WaitForExit(int TimeoutMs)
{
    // A program that has already ended goes straight to the exit check, since waitForFinished
    // would report false for it.
    if (FProcess.state() != QProcess::NotRunning && !FProcess.waitForFinished(TimeoutMs))
        return false;
    return FProcess.exitStatus() == QProcess::NormalExit && FProcess.exitCode() == 0;
}

QString TProgramRunner::StartWithAccessibility(const QStringList &Arguments)
{
    // Only a failure gives a text here, and then the program is not started.
    if (const QString bus = StartAccessibilityBus(); !bus.isEmpty())
        return bus;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A platform set for the test run itself would otherwise be inherited by the program.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Start adds the bus address on top of this environment, so the two do not overwrite each
    // other.
    SetEnvironment(environment);
    if (Start(Arguments))
        return {};
    const QString log = Log();
    return log.isEmpty() ? QStringLiteral("the program did not show its window") : log;
}

QString TProgramRunner::StartAccessibilityBus()
{
    // "--print-address" writes the bus's address as the first line once it listens.
    FBus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                               QStringLiteral("--print-address=1")});
    if (!FBus.waitForStarted(10000))
        return QStringLiteral("dbus-daemon is missing");
    // Output can arrive in pieces, so this waits for a whole line. It gives up when the bus ends
    // or stays silent for 10 seconds, and the address then comes out empty.
    while (!FBus.canReadLine() && FBus.waitForReadyRead(10000)) {
    }
    // From here on Start and RunProbe use this address, which is why the probe below can already
    // reach the new bus.
    FBusAddress = QString::fromLocal8Bit(FBus.readLine()).trimmed();
    if (FBusAddress.isEmpty())
        return QStringLiteral("dbus-daemon gave no address");
    // The program offers its tree only when the accessibility bus is there as it starts.
    if (Probe(QStringLiteral("ready"), {}) != QLatin1String("ready"))
        return QStringLiteral("the accessibility bus (at-spi2-core, python3-pyatspi) does not answer");
    return {};
}

QString TProgramRunner::Probe(const QString &Command, const QStringList &Arguments, int TimeoutMs) const
{
    bool ok = false;
    const QString out = RunProbe(Command, Arguments, TimeoutMs, ok);
    // Output of a probe that failed or ran out of time is dropped, so callers see an empty text.
    return ok ? out.trimmed() : QString();
}

QMap<QString, QString> TProgramRunner::Drive(const QStringList &Steps, QString &Error, int TimeoutMs) const
{
    bool ok = false;
    const QString out = RunProbe(QStringLiteral("drive"), Steps, TimeoutMs, ok);
    // A failed step still prints its error as JSON.
    const QJsonObject result = QJsonDocument::fromJson(out.toUtf8()).object();
    // An answer without an "error" entry gives an empty Error, while output that is no JSON object
    // is quoted in full to show what went wrong.
    Error = result.isEmpty() ? QStringLiteral("no answer from the driver: ") + out
                             : result.value(QStringLiteral("error")).toString();
    // Catches a driver that printed a normal answer but ended badly or with a non-zero code.
    if (Error.isEmpty() && !ok)
        Error = QStringLiteral("the driver failed: ") + out;
    QMap<QString, QString> texts;
    const QJsonObject shown = result.value(QStringLiteral("texts")).toObject();
    for (auto it = shown.begin(); it != shown.end(); ++it)
        texts.insert(it.key(), it.value().toString());
    return texts;
}

QString TProgramRunner::RunProbe(const QString &Command, const QStringList &Arguments, int TimeoutMs,
                                 bool &Ok) const
{
    Ok = false;
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), FBusAddress);
    // The script gets half of the limit, in seconds: 20000 ms gives "10". That leaves it time to
    // report its own timeout before it is killed below.
    environment.insert(QStringLiteral("TIMEOUT"), QString::number(TimeoutMs / 2000.0));
    tool.setProcessEnvironment(environment);
    QStringList all{QStringLiteral(HUESET_ATSPI_PROBE), Command};
    // "ready" is asked before the program runs, so there is no process id to pass.
    if (Command != QLatin1String("ready"))
        all << QString::number(FProcess.processId());
    all << Arguments;
    // The Debian interpreter, which has the accessibility bindings.
    tool.start(QStringLiteral("/usr/bin/python3"), all);
    if (!tool.waitForFinished(TimeoutMs)) {
        tool.kill();
        tool.waitForFinished(2000);
        return {};
    }
    Ok = tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QPoint TProgramRunner::AccessibleCentre(const QString &Name, const QString &Role) const
{
    QStringList arguments{Name};
    if (!Role.isEmpty())
        arguments << Role;
    // An answer such as "640 360" splits into two parts. A failed probe gives an empty text, which
    // splits into one empty part and so ends as (-1, -1).
    const QStringList parts = Probe(QStringLiteral("centre"), arguments).split(u' ');
    if (parts.size() != 2)
        return {-1, -1};
    return {parts[0].toInt(), parts[1].toInt()};
}

void TProgramRunner::ClickAt(QPoint ScreenPoint)
{
    // Without --window the coordinates count from the screen's corner, which suits the points
    // AccessibleCentre returns.
    Xdotool({QStringLiteral("mousemove"), QString::number(ScreenPoint.x()), QString::number(ScreenPoint.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

QString TProgramRunner::Xdotool(const QStringList &Arguments, int TimeoutMs)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), Arguments);
    // This is also false when xdotool could not be started, so a missing tool gives an empty text
    // as well.
    if (!tool.waitForFinished(TimeoutMs)) {
        tool.kill();
        tool.waitForFinished(2000);
        return {};
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

bool TProgramRunner::ShowsWindow(const QString &TitlePattern) const
{
    // Asks once and does not wait, so a window that is about to open may need repeated calls.
    return !Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                     QString::number(FProcess.processId()), QStringLiteral("--name"), TitlePattern})
                .isEmpty();
}

QString TProgramRunner::WindowName() const
{
    return Xdotool({QStringLiteral("getwindowname"), FWindowId});
}

namespace {

// What an X tool printed, or empty when it did not end in time.
QString RunXTool(const QString &Program, const QStringList &Arguments)
{
    QProcess tool;
    tool.start(Program, Arguments);
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished(2000);
        return {};
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

} // namespace

QRect TProgramRunner::WindowGeometry() const
{
    // xwininfo gives the window's own place on the screen; xdotool's getwindowgeometry
    // adds the offset within a window manager's frame twice.
    const QString text = RunXTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), FWindowId});
    int values[4] = {0, 0, 0, 0};
    const char *keys[4] = {"Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"};
    for (int index = 0; index < 4; ++index) {
        // Anchoring at both ends of a line makes the key the whole label. The sign is optional
        // because a window can lie partly left of or above the screen.
        const QRegularExpression line(QStringLiteral("^\\s*%1:\\s*(-?\\d+)$").arg(QLatin1String(keys[index])),
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(text);
        // One missing value makes the whole result a null rectangle, never a partly filled one.
        if (!match.hasMatch())
            return {};
        values[index] = match.captured(1).toInt();
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

QMargins TProgramRunner::FrameExtents() const
{
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"; none without a window manager.
    const QString text = RunXTool(QStringLiteral("xprop"),
                                  {QStringLiteral("-id"), FWindowId, QStringLiteral("_NET_FRAME_EXTENTS")});
    static const QRegularExpression extents(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
    const QRegularExpressionMatch match = extents.match(text);
    if (!match.hasMatch())
        return {};
    // The property's order is left, right, top, bottom, but QMargins takes left, top, right,
    // bottom, hence 1, 3, 2, 4: "= 1, 2, 30, 4" gives top 30 and right 2.
    return QMargins(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(2).toInt(),
                    match.captured(4).toInt());
}

QString TProgramRunner::Log() const
{
    // Reading takes the output out of the process's buffer, so each call returns just what came
    // since the last one. That changes FProcess, hence the cast in a const method.
    return QString::fromLocal8Bit(const_cast<QProcess &>(FProcess).readAll());
}
