#pragma once

// Whole-file reads and writes for tests that set up or inspect files on disk, and the
// files of a test folder's data/.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringView>
#include <QTemporaryDir>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

/// The file's bytes, or empty when it cannot be read.
inline QByteArray ReadAll(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Replaces the file's content; false when it cannot be written whole.
inline bool WriteAll(const QString &Path, const QByteArray &Bytes)
{
    QFile file(Path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(Bytes) == Bytes.size();
}

/// Writes Bytes as the file Name in Dir and gives its path; a test that cannot set up its
/// file stops there.
inline QString WriteTestFile(const QTemporaryDir &Dir, QStringView Name, const QByteArray &Bytes)
{
    const QString path = Dir.filePath(Name.toString());
    if (!WriteAll(path, Bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

/// Makes a FIFO at Path; false when the system refuses.
inline bool MakeFifo(const QString &Path)
{
    return ::mkfifo(QFile::encodeName(Path).constData(), 0600) == 0;
}

/// Makes a copy of the device node /dev/full at Path; false when the system refuses (it takes
/// the right to make devices).
inline bool MakeFullDevice(const QString &Path)
{
    return ::mknod(QFile::encodeName(Path).constData(), S_IFCHR | 0600, makedev(1, 7)) == 0;
}

/// Makes in Dir something that is no regular file and gives its path: "missing" (nothing there),
/// "fifo" (no writer), "folder", "device" (a copy of /dev/full), "link to fifo"; a kind that
/// begins with "/" is an existing path (such as "/dev/zero") and given as it is. The FIFO of
/// both FIFO kinds is Dir's "fifo". An empty path when the system refuses.
inline QString MakeNoRegularFile(const QTemporaryDir &Dir, const QString &Kind)
{
    if (Kind.startsWith(u'/'))
        return Kind;
    const QString path = Dir.filePath(QStringLiteral("no-regular-file"));
    const QString fifo = Dir.filePath(QStringLiteral("fifo"));
    bool made = true;
    if (Kind == u"fifo")
        return MakeFifo(fifo) ? fifo : QString();
    if (Kind == u"folder")
        made = QDir(Dir.path()).mkdir(QStringLiteral("no-regular-file"));
    else if (Kind == u"device")
        made = MakeFullDevice(path);
    else if (Kind == u"link to fifo")
        made = MakeFifo(fifo) && QFile::link(fifo, path);
    else if (Kind != u"missing")
        qFatal("unknown kind %s", qPrintable(Kind));
    return made ? path : QString();
}

/// Runs Call in a thread and says whether it returned within a few seconds. A plain open of
/// the FIFO Fifo waits for a writer; when Call is stuck, the FIFO is opened for writing, which
/// lets it go on, so the test ends either way.
template <typename F> bool ReturnsWithoutWaitingOnFifo(const QString &Fifo, F &&Call)
{
    auto running = std::async(std::launch::async, std::forward<F>(Call));
    if (running.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        running.get();
        return true;
    }
    const int writer = ::open(QFile::encodeName(Fifo).constData(), O_WRONLY);
    if (writer >= 0)
        ::close(writer);
    running.wait();
    return false;
}

/// The type bits (S_IFREG, S_IFIFO, ...) of Path itself, a link not followed; 0 when it is missing.
inline unsigned FileType(const QString &Path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(Path).constData(), &status) != 0)
        return 0;
    return status.st_mode & S_IFMT;
}

#ifdef HUESET_TEST_DATA_DIR
/// A file of the test folder's data/.
inline QString TestDataFile(const char *Name)
{
    return QStringLiteral(HUESET_TEST_DATA_DIR "/") + QLatin1StringView(Name);
}
#endif
