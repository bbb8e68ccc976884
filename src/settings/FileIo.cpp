#include "settings/FileIo.h"

#include "settings/FileError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A sequential device is read in pieces of this size at first, then in doubling ones.
constexpr qint64 FirstPiece = 64 * 1024;

const QString NotRegularFile = QStringLiteral("It is not a regular file.");

EFileError FileError(const char *Verb, const QString &FileName, const QString &Reason)
{
    return EFileError(
        QStringLiteral("Cannot %1 file \"%2\". %3").arg(QLatin1StringView(Verb), FileName, Reason));
}

EFileError TooLarge(const QString &FileName, qint64 MaxSize)
{
    return FileError("read", FileName, QStringLiteral("It is larger than %1 bytes.").arg(MaxSize));
}

// Opens FileName for reading only when it is a regular file. The check is made on the open
// descriptor, and the open itself does not wait for a writer of a FIFO.
void OpenRegularFile(const QString &FileName, QFile &File)
{
#ifdef Q_OS_UNIX
    const int Fd = ::open(QFile::encodeName(FileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (Fd < 0)
        throw FileError("open", FileName, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat Status {};
    if (::fstat(Fd, &Status) != 0 || !S_ISREG(Status.st_mode)) {
        ::close(Fd);
        throw FileError("open", FileName, NotRegularFile);
    }
    // O_NONBLOCK has no effect on a regular file, so it may stay set.
    if (!File.open(Fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(Fd);
        throw FileError("open", FileName, File.errorString());
    }
#else
    const QFileInfo Info(FileName);
    if (Info.exists() && !Info.isFile())
        throw FileError("open", FileName, NotRegularFile);
    File.setFileName(FileName);
    if (!File.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw FileError("open", FileName, File.errorString());
#endif
}

} // namespace

QByteArray ReadWholeDevice(QIODevice &Device, const QString &Name, qint64 MaxSize, qsizetype TrailingZeros)
{
    const qint64 Known = Device.isSequential() ? 0 : Device.size();
    if (Known > MaxSize)
        throw TooLarge(Name, MaxSize);
    // The first buffer holds a file of known size whole; a stream grows it up to one byte over
    // the cap, which tells a stream just at the cap from a longer one.
    qint64 Capacity = Known > 0 ? Known : std::min(FirstPiece, MaxSize + 1);
    qint64 Used = 0;
    QByteArray Bytes;
    for (;;) {
        if (Used == Capacity) {
            if (!Device.isSequential() && Device.atEnd())
                break;
            if (Capacity > MaxSize)
                throw TooLarge(Name, MaxSize);
            Capacity = std::min(std::max(Capacity * 2, FirstPiece), MaxSize + 1);
        }
        if (Bytes.size() < Capacity) {
            // reserve allocates exactly what is asked; resize alone may round up.
            Bytes.reserve(Capacity + TrailingZeros);
            Bytes.resize(Capacity);
        }
        const qint64 Got = Device.read(Bytes.data() + Used, Capacity - Used);
        if (Got < 0)
            throw FileError("read", Name, Device.errorString());
        if (Got == 0)
            break;
        Used += Got;
    }
    if (Used > MaxSize)
        throw TooLarge(Name, MaxSize);
    Bytes.resize(Used + TrailingZeros);
    if (TrailingZeros > 0)
        std::memset(Bytes.data() + Used, 0, static_cast<std::size_t>(TrailingZeros));
    return Bytes;
}

QByteArray ReadWholeFile(const QString &FileName, qint64 MaxSize, qsizetype TrailingZeros)
{
    QFile File;
    OpenRegularFile(FileName, File);
    return ReadWholeDevice(File, FileName, MaxSize, TrailingZeros);
}

void WriteFileAtomically(const QString &FileName, QByteArrayView Bytes)
{
    // QSaveFile would put a regular file in the place of a FIFO or a device.
    const QFileInfo Target(FileName);
    if (Target.exists() && !Target.isFile())
        throw FileError("create", FileName, NotRegularFile);
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        throw FileError("create", FileName, File.errorString());
    if (File.write(Bytes.data(), Bytes.size()) != Bytes.size()) {
        const QString Reason = File.errorString();
        File.cancelWriting();
        throw FileError("write", FileName, Reason);
    }
    if (!File.commit())
        throw FileError("write", FileName, File.errorString());
}
