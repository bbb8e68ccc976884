#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

// Runs the hueset-cli binary of this build and collects what it printed.
struct TCliRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

inline TCliRun RunCli(const QStringList &Args)
{
    QProcess process;
    process.start(QStringLiteral(HUESET_CLI_PATH), Args);
    TCliRun run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.ExitCode = process.exitCode();
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
