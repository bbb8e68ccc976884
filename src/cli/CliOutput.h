#pragma once

#include "CliCommand.h"

#include <QIODevice>

// Standard output as the commands write it. QFile takes a short write (a file-size limit
// reached, a disk filled up) for success, so the descriptor is written here directly and any
// write that does not go through whole fails with the system's reason.
class TStandardOutput : public QIODevice {
public:
    TStandardOutput();

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *Data, qint64 MaxSize) override;
    qint64 writeData(const char *Data, qint64 Size) override;
};

/// Writes what Io.Out holds and checks that everything written to it arrived. On the first
/// failure prints "Cannot write the standard output. <reason>" on Io.Err; false after any.
bool FlushStandardOutput(TCliStreams &Io);
