#include "ProgramRunner.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>

TProgramRunner::TProgramRunner()
{
    if (!FDir.isValid())
        return;
    const QString Target = FDir.filePath(QStringLiteral("hueset"));
    FValid = QFile::copy(QStringLiteral(HUESET_EXE), Target);
    FProcess.setProcessChannelMode(QProcess::MergedChannels);
}

TProgramRunner::~TProgramRunner()
{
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

bool TProgramRunner::Start(const QStringList &Arguments)
{
    FWindowId.clear();
    FProcess.setWorkingDirectory(FDir.path());
    if (!FBusAddress.isEmpty()) {
        // On top of the environment the test set, if it set one.
        QProcessEnvironment Environment = FProcess.processEnvironment();
        if (Environment.isEmpty())
            Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), FBusAddress);
        Environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        FProcess.setProcessEnvironment(Environment);
    }
    FProcess.start(FDir.filePath(QStringLiteral("hueset")), Arguments);
    if (!FProcess.waitForStarted(10000))
        return false;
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
    for (int Attempt = 0; Attempt < 40 && FProcess.state() != QProcess::NotRunning; ++Attempt) {
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), FWindowId, QStringLiteral("700"),
                 QStringLiteral("400"), QStringLiteral("click"), QStringLiteral("1")});
        QThread::msleep(100);
        Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        FProcess.waitForFinished(300);
    }
    if (FProcess.state() != QProcess::NotRunning && !FProcess.waitForFinished(5000))
        return false;
    return FProcess.exitStatus() == QProcess::NormalExit && FProcess.exitCode() == 0;
}

bool TProgramRunner::WaitForExit(int TimeoutMs)
{
    if (FProcess.state() != QProcess::NotRunning && !FProcess.waitForFinished(TimeoutMs))
        return false;
    return FProcess.exitStatus() == QProcess::NormalExit && FProcess.exitCode() == 0;
}

QString TProgramRunner::StartAccessibilityBus()
{
    // "--print-address" writes the bus's address as the first line once it listens.
    FBus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                               QStringLiteral("--print-address=1")});
    if (!FBus.waitForStarted(10000))
        return QStringLiteral("dbus-daemon is missing");
    while (!FBus.canReadLine() && FBus.waitForReadyRead(10000)) {
    }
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
    bool Ok = false;
    const QString Out = RunProbe(Command, Arguments, TimeoutMs, Ok);
    return Ok ? Out.trimmed() : QString();
}

QMap<QString, QString> TProgramRunner::Drive(const QStringList &Steps, QString &Error, int TimeoutMs) const
{
    bool Ok = false;
    const QString Out = RunProbe(QStringLiteral("drive"), Steps, TimeoutMs, Ok);
    // A failed step still prints its error as JSON.
    const QJsonObject Result = QJsonDocument::fromJson(Out.toUtf8()).object();
    Error = Result.isEmpty() ? QStringLiteral("no answer from the driver: ") + Out
                             : Result.value(QStringLiteral("error")).toString();
    if (Error.isEmpty() && !Ok)
        Error = QStringLiteral("the driver failed: ") + Out;
    QMap<QString, QString> Texts;
    const QJsonObject Shown = Result.value(QStringLiteral("texts")).toObject();
    for (auto It = Shown.begin(); It != Shown.end(); ++It)
        Texts.insert(It.key(), It.value().toString());
    return Texts;
}

QString TProgramRunner::RunProbe(const QString &Command, const QStringList &Arguments, int TimeoutMs,
                                 bool &Ok) const
{
    Ok = false;
    QProcess Tool;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), FBusAddress);
    Environment.insert(QStringLiteral("TIMEOUT"), QString::number(TimeoutMs / 2000.0));
    Tool.setProcessEnvironment(Environment);
    QStringList All{QStringLiteral(HUESET_ATSPI_PROBE), Command};
    if (Command != QLatin1String("ready"))
        All << QString::number(FProcess.processId());
    All << Arguments;
    // The Debian interpreter, which has the accessibility bindings.
    Tool.start(QStringLiteral("/usr/bin/python3"), All);
    if (!Tool.waitForFinished(TimeoutMs)) {
        Tool.kill();
        Tool.waitForFinished(2000);
        return {};
    }
    Ok = Tool.exitStatus() == QProcess::NormalExit && Tool.exitCode() == 0;
    return QString::fromUtf8(Tool.readAllStandardOutput());
}

QPoint TProgramRunner::AccessibleCentre(const QString &Name) const
{
    const QStringList Parts = Probe(QStringLiteral("centre"), {Name}).split(u' ');
    if (Parts.size() != 2)
        return {-1, -1};
    return {Parts[0].toInt(), Parts[1].toInt()};
}

void TProgramRunner::ClickAt(QPoint ScreenPoint)
{
    Xdotool({QStringLiteral("mousemove"), QString::number(ScreenPoint.x()), QString::number(ScreenPoint.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

QString TProgramRunner::Xdotool(const QStringList &Arguments, int TimeoutMs)
{
    QProcess Tool;
    Tool.start(QStringLiteral("xdotool"), Arguments);
    if (!Tool.waitForFinished(TimeoutMs)) {
        Tool.kill();
        Tool.waitForFinished(2000);
        return {};
    }
    return QString::fromLocal8Bit(Tool.readAllStandardOutput()).trimmed();
}

QString TProgramRunner::WindowName() const
{
    return Xdotool({QStringLiteral("getwindowname"), FWindowId});
}

QRect TProgramRunner::WindowGeometry() const
{
    // "--shell" prints X=, Y=, WIDTH=, HEIGHT= lines.
    const QString Text = Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), FWindowId});
    int Values[4] = {0, 0, 0, 0};
    const char *Keys[4] = {"X", "Y", "WIDTH", "HEIGHT"};
    for (int Index = 0; Index < 4; ++Index) {
        const QRegularExpression Line(QStringLiteral("^%1=(-?\\d+)$").arg(QLatin1String(Keys[Index])),
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch Match = Line.match(Text);
        if (!Match.hasMatch())
            return {};
        Values[Index] = Match.captured(1).toInt();
    }
    return QRect(Values[0], Values[1], Values[2], Values[3]);
}

QString TProgramRunner::Log() const
{
    return QString::fromLocal8Bit(const_cast<QProcess &>(FProcess).readAll());
}
