#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

#include <optional>

// Runs the hueset-cli binary of this build and collects what it printed.
struct TCliRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
    QByteArray OutBytes; // standard output as written, byte-order marks and all
};

// What the program gets on standard input: nothing (the test's own), bytes through a pipe, or a file.
struct TCliInput {
    std::optional<QByteArray> Bytes;
    QString FileName;
};

inline TCliRun RunCli(const QStringList &Args, const TCliInput &Input = {}, int TimeoutMs = 30000)
{
    QProcess process;
    if (!Input.FileName.isEmpty())
        process.setStandardInputFile(Input.FileName);
    process.start(QStringLiteral(HUESET_CLI_PATH), Args);
    if (Input.Bytes) {
        process.write(*Input.Bytes);
        process.closeWriteChannel();
    }
    TCliRun run;
    if (!process.waitForFinished(TimeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.ExitCode = process.exitCode();
    run.OutBytes = process.readAllStandardOutput();
    run.Out = QString::fromUtf8(run.OutBytes);
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
