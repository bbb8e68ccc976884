#pragma once

#include <QStringList>
#include <QStringView>
#include <QTextStream>

// What every hueset-cli subcommand receives and returns.

enum TCliExitCode : int {
    ceOk = 0,
    ceFailure = 1, // the input could not be used
    ceUsage = 2,   // the command line is wrong
};

struct TCliStreams {
    QTextStream &Out;
    QTextStream &Err;
    bool OutputFailed = false; // a write to Out failed and was reported
};

// A subcommand: its name, the usage lines it adds to the program's usage and its entry point,
// which receives the arguments after the subcommand's name.
struct TCliCommand {
    QStringView Name;
    QStringView Usage;
    int (*Run)(const QStringList &Args, TCliStreams &Io);
};
