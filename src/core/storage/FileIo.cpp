#include "storage/FileIo.h"

#include "storage/FileError.h"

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
    const int fd = ::open(QFile::encodeName(FileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw FileError("open", FileName, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw FileError("open", FileName, NotRegularFile);
    }
    // O_NONBLOCK has no effect on a regular file, so it may stay set.
    if (!File.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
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

// The reason a write failed: the device's text unless Qt had none to give, else the system's.
QString WriteFailure(const QFileDevice &File, int Errno)
{
    const QString reason = File.errorString();
    if (Errno != 0 && (reason.isEmpty() || reason == u"Unknown error"))
        return QString::fromLocal8Bit(std::strerror(Errno));
    return reason;
}

// Reads to the end as ReadWholeDevice; with a Check, in pieces of at most PieceSize bytes.
QByteArray ReadDevice(QIODevice &Device, const QString &Name, qint64 MaxSize, qsizetype TrailingZeros,
                      const TReadCheck *Check, qint64 PieceSize)
{
    const qint64 known = Device.isSequential() ? 0 : Device.size();
    if (known > MaxSize)
        throw TooLarge(Name, MaxSize);
    // The first buffer holds a file of known size whole; a stream grows it up to one byte over
    // the cap, which tells a stream just at the cap from a longer one.
    qint64 capacity = known > 0 ? known : std::min(FirstPiece, MaxSize + 1);
    qint64 used = 0;
    QByteArray bytes;
    for (;;) {
        if (used == capacity) {
            if (!Device.isSequential() && Device.atEnd())
                break;
            if (capacity > MaxSize)
                throw TooLarge(Name, MaxSize);
            capacity = std::min(std::max(capacity * 2, FirstPiece), MaxSize + 1);
        }
        if (bytes.size() < capacity) {
            // reserve allocates exactly what is asked; resize alone may round up.
            bytes.reserve(capacity + TrailingZeros);
            bytes.resize(capacity);
        }
        const qint64 wanted = Check ? std::min(capacity - used, PieceSize) : capacity - used;
        const qint64 got = Device.read(bytes.data() + used, wanted);
        if (got < 0)
            throw FileError("read", Name, Device.errorString());
        if (got == 0)
            break;
        if (Check) {
            const QString refusal = (*Check)(QByteArrayView(bytes.constData(), used + got),
                                             QByteArrayView(bytes.constData() + used, got));
            if (!refusal.isEmpty())
                throw FileError("read", Name, refusal);
        }
        used += got;
    }
    if (used > MaxSize)
        throw TooLarge(Name, MaxSize);
    bytes.resize(used + TrailingZeros);
    if (TrailingZeros > 0)
        std::memset(bytes.data() + used, 0, static_cast<std::size_t>(TrailingZeros));
    return bytes;
}

} // namespace

QByteArray ReadWholeDevice(QIODevice &Device, const QString &Name, qint64 MaxSize, qsizetype TrailingZeros)
{
    return ReadDevice(Device, Name, MaxSize, TrailingZeros, nullptr, 0);
}

QByteArray ReadWholeFile(const QString &FileName, qint64 MaxSize, qsizetype TrailingZeros)
{
    QFile file;
    OpenRegularFile(FileName, file);
    return ReadWholeDevice(file, FileName, MaxSize, TrailingZeros);
}

QByteArray ReadWholeFile(const QString &FileName, qint64 MaxSize, qsizetype TrailingZeros,
                         const TReadCheck &Check, qint64 PieceSize)
{
    QFile file;
    OpenRegularFile(FileName, file);
    return ReadDevice(file, FileName, MaxSize, TrailingZeros, &Check, std::max<qint64>(PieceSize, 1));
}

void WriteFileAtomically(const QString &FileName, QByteArrayView Bytes)
{
    // QSaveFile would put a regular file in the place of a FIFO or a device.
    const QFileInfo target(FileName);
    if (target.exists() && !target.isFile())
        throw FileError("create", FileName, NotRegularFile);
    QSaveFile file(FileName);
    // Unbuffered, the write itself fails with the system's reason (a full disk, a file-size
    // limit); buffered, it failed only in the flush of commit(), which could keep a cut file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw FileError("create", FileName, file.errorString());
    errno = 0;
    if (file.write(Bytes.data(), Bytes.size()) != Bytes.size()) {
        const QString reason = WriteFailure(file, errno);
        file.cancelWriting();
        throw FileError("write", FileName, reason);
    }
    errno = 0;
    if (!file.commit())
        throw FileError("write", FileName, WriteFailure(file, errno));
}
