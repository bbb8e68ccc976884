#include "ProgramRunner.h"

#include <QFile>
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
}

bool TProgramRunner::Start(const QStringList &Arguments)
{
    FWindowId.clear();
    FProcess.setWorkingDirectory(FDir.path());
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
