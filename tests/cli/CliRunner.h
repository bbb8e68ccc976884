#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Where its standard output goes: a pipe read by the test, or the file FileName, with a file-size
// limit (RLIMIT_FSIZE) of FileSizeLimit bytes when that is not negative.
struct TCliOutput {
    QString FileName;
    qint64 FileSizeLimit = -1;
};

inline TCliRun RunCli(const QStringList &Args, const TCliInput &Input = {}, int TimeoutMs = 30000,
                      const TCliOutput &Output = {})
{
    QProcess process;
    if (!Input.FileName.isEmpty())
        process.setStandardInputFile(Input.FileName);
    if (!Output.FileName.isEmpty())
        process.setStandardOutputFile(Output.FileName);
    if (Output.FileSizeLimit >= 0) {
        const auto limit = static_cast<rlim_t>(Output.FileSizeLimit);
        process.setChildProcessModifier([limit] {
            const rlimit size{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &size);
        });
    }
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

// Runs hueset-cli in Folder with arguments given as bytes, as a shell passes a file name that is
// not valid UTF-8 (QProcess takes text), under the locale Locale (LC_ALL). What it prints is
// caught in files of CaptureFolder.
inline TCliRun RunCliWithBytes(const QList<QByteArray> &Args, const QString &Folder,
                               const QString &CaptureFolder, const QByteArray &Locale = "C.UTF-8")
{
    TCliRun run;
    const QByteArray outName = QFile::encodeName(CaptureFolder + QStringLiteral("/cli-out.txt"));
    const QByteArray errName = QFile::encodeName(CaptureFolder + QStringLiteral("/cli-err.txt"));
    const QByteArray program = HUESET_CLI_PATH;
    const QByteArray folder = QFile::encodeName(Folder);
    std::vector<char *> argv{const_cast<char *>(program.constData())};
    for (const QByteArray &arg : Args)
        argv.push_back(const_cast<char *>(arg.constData()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
            ::chdir(folder.constData()) != 0)
            ::_exit(127);
        ::setenv("LC_ALL", Locale.constData(), 1);
        ::execv(program.constData(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return run;
    run.ExitCode = WEXITSTATUS(status);
    QFile out(QFile::decodeName(outName));
    QFile err(QFile::decodeName(errName));
    if (out.open(QIODevice::ReadOnly))
        run.OutBytes = out.readAll();
    if (err.open(QIODevice::ReadOnly))
        run.Err = QString::fromUtf8(err.readAll());
    run.Out = QString::fromUtf8(run.OutBytes);
    QFile::remove(out.fileName());
    QFile::remove(err.fileName());
    return run;
}
