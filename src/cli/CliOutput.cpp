/*
 * Sends program output straight to the standard output descriptor and turns lost output into one
 * message and a false result. The text stream collects text and hands it to writeData, whose
 * failure then shows in the stream status that FlushStandardOutput checks.
 */
#include "CliOutput.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

TStandardOutput::TStandardOutput()
{
    // Without a device buffer, a write that fails does so in the call that made it.
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 TStandardOutput::readData(char *, qint64)
{
    return -1;
}

qint64 TStandardOutput::writeData(const char *Data, qint64 Size)
{
    qint64 written = 0;
    while (written < Size) {
        const ssize_t result = ::write(STDOUT_FILENO, Data + written, static_cast<size_t>(Size - written));
        // A signal that came before any byte was written is no failure; the same bytes are tried
        // again.
        if (result < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno, so EIO stands in for it; looping on would never end.
        if (result <= 0) {
            // write() reports its reason only on the call after a short one.
            setErrorString(QString::fromLocal8Bit(std::strerror(result < 0 ? errno : EIO)));
            return -1;
        }
        written += result;
    }
    return written;
}

bool FlushStandardOutput(TCliStreams &Io)
{
    Io.Out.flush();
    if (Io.Out.status() == QTextStream::Ok)
        return true;
    // OutputFailed limits the message to one, however often the flush is called.
    if (!Io.OutputFailed) {
        Io.OutputFailed = true;
        Io.Err << "Cannot write the standard output. " << Io.Out.device()->errorString() << '\n';
        Io.Err.flush();
    }
    return false;
}
