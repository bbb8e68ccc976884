/*
 * Checks the reading of whole files and open devices and the atomic replacing of files, against
 * real files, links, FIFOs and pipes. Refusals are compared by their text: ErrorOf turns a raised
 * EFileError into a string. A slot ending in _data supplies rows, and the slot of the same name
 * runs once for each. The pipe test and the failed-write test change signal handling or limits of
 * the whole process and put them back before they compare results.
 */
#include "storage/FileError.h"
#include "storage/FileIo.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

class tst_FileIo : public QObject {
    Q_OBJECT

private slots:
    void ReadsWholeFileWithTrailingZeros_data();
    void ReadsWholeFileWithTrailingZeros();
    void ReadFollowsSymbolicLink();
    void ReadRefusesWhatIsNoRegularFile_data();
    void ReadRefusesWhatIsNoRegularFile();
    void ReadOfMissingFileRaises();
    void CheckedReadSeesEachPieceAndStops();
    void ReadHonoursSizeCap_data();
    void ReadHonoursSizeCap();
    void ReadsPipeInPiecesUpToCap_data();
    void ReadsPipeInPiecesUpToCap();
    void RedirectedFileOverCapIsRefusedUnread();
    void WriteReplacesLongerFile();
    void WriteFollowsSymbolicLink();
    void WriteRefusesTargetThatIsNoRegularFile_data();
    void WriteRefusesTargetThatIsNoRegularFile();
    void WriteIntoMissingFolderRaises();
    void FailedWriteKeepsOldFile();
};

namespace {

// The message of the EFileError that Call raises, or "<none>".
template <typename F> QString ErrorOf(F &&Call)
{
    try {
        Call();
    } catch (const EFileError &error) {
        return error.Message();
    }
    return QStringLiteral("<none>");
}

} // namespace

void tst_FileIo::ReadsWholeFileWithTrailingZeros_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("zeros");
    QTest::newRow("empty file") << QByteArray() << 0;
    QTest::newRow("empty file with padding") << QByteArray() << 64;
    QTest::newRow("text") << QByteArray("[a]\r\nb=c\r\n") << 0;
    QTest::newRow("text with padding") << QByteArray("[a]\r\nb=c\r\n") << 64;
    QTest::newRow("larger than one piece") << QByteArray(200000, 'x') << 8;
}

void tst_FileIo::ReadsWholeFileWithTrailingZeros()
{
    QFETCH(QByteArray, content);
    QFETCH(int, zeros);
    QTemporaryDir dir;
    const QString path = WriteTestFile(dir, u"f.bin", content);
    QCOMPARE(ReadWholeFile(path, 1 << 20, zeros), content + QByteArray(zeros, '\0'));
}

void tst_FileIo::ReadFollowsSymbolicLink()
{
    QTemporaryDir dir;
    const QString target = WriteTestFile(dir, u"target.ini", "content");
    const QString link = dir.filePath(QStringLiteral("link.ini"));
    QVERIFY(QFile::link(target, link));
    QCOMPARE(ReadWholeFile(link, 100), QByteArray("content"));
}

void tst_FileIo::ReadRefusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO without writer") << QStringLiteral("fifo");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("device that never ends") << QStringLiteral("/dev/zero");
    QTest::newRow("link to a FIFO") << QStringLiteral("link to fifo");
}

void tst_FileIo::ReadRefusesWhatIsNoRegularFile()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = MakeNoRegularFile(dir, kind);
    QVERIFY(!path.isEmpty());
    QString Error;
    // Opening a FIFO for reading blocks by default until a writer opens it, so the read runs
    // inside the helper. The message leaves the lambda through Error, because a failing QCOMPARE
    // inside would only return from the lambda.
    QVERIFY(ReturnsWithoutWaitingOnFifo(dir.filePath(QStringLiteral("fifo")),
                                        [&] { Error = ErrorOf([&] { ReadWholeFile(path, 1 << 20); }); }));
    QCOMPARE(Error, QStringLiteral("Cannot open file \"%1\". It is not a regular file.").arg(path));
}

void tst_FileIo::ReadOfMissingFileRaises()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.ini"));
    QCOMPARE(ErrorOf([&] { ReadWholeFile(path, 100); }),
             QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(path));
}

void tst_FileIo::CheckedReadSeesEachPieceAndStops()
{
    QTemporaryDir dir;
    const QString path = WriteTestFile(dir, u"f.txt", "0123456789");
    QList<QByteArray> pieces;
    QList<qsizetype> readSizes;
    // The check gets all bytes read so far and the newest piece. An empty result lets the read go
    // on; a text stops it and becomes the reason in the message. The piece is copied, since a view
    // does not own its bytes.
    const TReadCheck note = [&](QByteArrayView Read, QByteArrayView Piece) {
        pieces << Piece.toByteArray();
        readSizes << Read.size();
        return QString();
    };
    // With pieces of 4 bytes the 10 bytes arrive as 4, 4 and 2, so the sizes seen are 4, 8 and 10;
    // the two trailing zeros are not shown to the check. The expected array states its length 12
    // because the constructor would otherwise stop at the first zero.
    QCOMPARE(ReadWholeFile(path, 100, 2, note, 4), QByteArray("0123456789\0\0", 12));
    QCOMPARE(pieces, (QList<QByteArray>{"0123", "4567", "89"}));
    QCOMPARE(readSizes, (QList<qsizetype>{4, 8, 10}));

    pieces.clear();
    const TReadCheck refuseFive = [&](QByteArrayView, QByteArrayView Piece) {
        pieces << Piece.toByteArray();
        return Piece.contains('5') ? QStringLiteral("It holds a five.") : QString();
    };
    QCOMPARE(ErrorOf([&] { ReadWholeFile(path, 100, 0, refuseFive, 4); }),
             QStringLiteral("Cannot read file \"%1\". It holds a five.").arg(path));
    // Nothing after the refused piece is read.
    QCOMPARE(pieces, (QList<QByteArray>{"0123", "4567"}));
}

void tst_FileIo::ReadHonoursSizeCap_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("reads");
    QTest::newRow("one below the cap") << qint64(999) << true;
    QTest::newRow("at the cap") << qint64(1000) << true;
    QTest::newRow("one over the cap") << qint64(1001) << false;
}

void tst_FileIo::ReadHonoursSizeCap()
{
    QFETCH(qint64, size);
    QFETCH(bool, reads);
    QTemporaryDir dir;
    const QString path = WriteTestFile(dir, u"f.bin", QByteArray(size, 'a'));
    if (reads) {
        QCOMPARE(ReadWholeFile(path, 1000).size(), size);
        return;
    }
    QCOMPARE(ErrorOf([&] { ReadWholeFile(path, 1000); }),
             QStringLiteral("Cannot read file \"%1\". It is larger than 1000 bytes.").arg(path));
}

void tst_FileIo::ReadsPipeInPiecesUpToCap_data()
{
    // Pieces start at 64 KiB and double, so the cap lies inside the third piece.
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("reads");
    // 65536 + 131072 = 196608 bytes fill the first two pieces, so the cap falls 3392 bytes into
    // the third.
    const int cap = 200000;
    QTest::newRow("empty") << 0 << true;
    QTest::newRow("one piece") << 1000 << true;
    QTest::newRow("one below the cap") << cap - 1 << true;
    QTest::newRow("at the cap") << cap << true;
    QTest::newRow("one over the cap") << cap + 1 << false;
    QTest::newRow("far over the cap") << 4 * cap << false;
}

void tst_FileIo::ReadsPipeInPiecesUpToCap()
{
    QFETCH(int, size);
    QFETCH(bool, reads);
    const int cap = 200000;
    QByteArray sent(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        sent[i] = char('a' + i % 26);
    int Fds[2];
    QCOMPARE(::pipe(Fds), 0);
    // Writing to a pipe without a reader raises SIGPIPE, which ends the process by default.
    // Ignored, it makes write return -1, and the writer's loop ends.
    const auto oldHandler = signal(SIGPIPE, SIG_IGN); // the reader may stop before the writer
    // A pipe holds only a limited number of bytes, so writing everything before reading could
    // block for good. The thread sends while the main thread reads, and closing its end is what
    // tells the reader that the data is over.
    std::thread writer([&] {
        qsizetype done = 0;
        while (done < sent.size()) {
            const ssize_t put = ::write(Fds[1], sent.constData() + done, std::size_t(sent.size() - done));
            if (put <= 0)
                break;
            done += put;
        }
        ::close(Fds[1]);
    });
    QFile In;
    QVERIFY(In.open(Fds[0], QIODevice::ReadOnly));
    QByteArray got;
    const QString error = ErrorOf([&] { got = ReadWholeDevice(In, QStringLiteral("-"), cap, 4); });
    // QFile does not close a descriptor it was handed unless told to, so the read end is closed
    // separately. That must come before the join: once reading has stopped, a writer blocked on a
    // full pipe wakes with an error only when no reader is left.
    In.close();
    ::close(Fds[0]);
    writer.join();
    signal(SIGPIPE, oldHandler);
    if (reads) {
        QCOMPARE(error, QStringLiteral("<none>"));
        // At the cap the result has 200004 bytes: the zeros do not count towards it.
        QCOMPARE(got, sent + QByteArray(4, '\0'));
    } else {
        QCOMPARE(error, QStringLiteral("Cannot read file \"-\". It is larger than 200000 bytes."));
    }
}

void tst_FileIo::RedirectedFileOverCapIsRefusedUnread()
{
    QTemporaryDir dir;
    const QString path = WriteTestFile(dir, u"big.bin", QByteArray());
    {
        QFile file(path); // sparse: takes no space on disk
        QVERIFY(file.resize(qint64(1) << 40));
    }
    QFile in(path);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(ErrorOf([&] { ReadWholeDevice(in, QStringLiteral("-"), 1000); }),
             QStringLiteral("Cannot read file \"-\". It is larger than 1000 bytes."));
    // A pipe has to be read to learn its length, but a file knows its size. The position still at
    // 0 shows that the refusal came before any read.
    QCOMPARE(in.pos(), qint64(0));
}

void tst_FileIo::WriteReplacesLongerFile()
{
    QTemporaryDir dir;
    const QString path = WriteTestFile(dir, u"f.txt", QByteArray(4096, 'x'));
    WriteFileAtomically(path, "new");
    QCOMPARE(ReadAll(path), QByteArray("new"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("f.txt")});
}

void tst_FileIo::WriteFollowsSymbolicLink()
{
    QTemporaryDir dir;
    const QString target = WriteTestFile(dir, u"target.txt", "old");
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    QVERIFY(QFile::link(target, link));
    WriteFileAtomically(link, "new");
    // The link must still be a link: renaming a new file onto its name would have replaced it by a
    // regular file and left the target old.
    QCOMPARE(FileType(link), unsigned(S_IFLNK));
    QCOMPARE(ReadAll(target), QByteArray("new"));
}

void tst_FileIo::WriteRefusesTargetThatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("device") << QStringLiteral("device");
    QTest::newRow("folder") << QStringLiteral("folder");
}

void tst_FileIo::WriteRefusesTargetThatIsNoRegularFile()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = MakeNoRegularFile(dir, kind);
    if (path.isEmpty())
        QSKIP("this system does not let the test make it");
    const unsigned type = FileType(path);
    QCOMPARE(ErrorOf([&] { WriteFileAtomically(path, "bytes"); }),
             QStringLiteral("Cannot create file \"%1\". It is not a regular file.").arg(path));
    QCOMPARE(FileType(path), type);
    // QDir::Files leaves out folders, and FIFOs and devices too unless QDir::System is given, so
    // anything listed would be a leftover of the write.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void tst_FileIo::WriteIntoMissingFolderRaises()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no/such/folder/f.txt"));
    QVERIFY(ErrorOf([&] {
                WriteFileAtomically(path, "x");
            }).startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)));
    QVERIFY(!QFile::exists(path));
}

void tst_FileIo::FailedWriteKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = WriteTestFile(dir, u"f.txt", "old content");

    // Files may not grow beyond 16 KiB while written, so the write fails part way (as on a
    // full disk); root cannot be kept out by file permissions.
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Crossing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets write
    // fail with EFBIG, whose text is "File too large".
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard one stays, so a process without privileges can
    // raise the soft one again.
    small.rlim_cur = 16384;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString error = ErrorOf([&] { WriteFileAtomically(path, QByteArray(100000, 'n')); });
    // Both are put back before any comparison, since a failing QCOMPARE returns at once and would
    // leave later tests under the limit. The limit goes first, so nothing can meet it with the
    // default signal action back in force.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    // The system's reason, as a full disk gives "No space left on device" (not "Unknown error").
    QCOMPARE(error, QStringLiteral("Cannot write file \"%1\". File too large").arg(path));
    QCOMPARE(ReadAll(path), QByteArray("old content"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("f.txt")});
}

QTEST_GUILESS_MAIN(tst_FileIo)
#include "tst_FileIo.moc"
