/*
 * Runs ReadWholeFile, ReadWholeDevice and WriteFileAtomically against real files, links, pipes and
 * devices, and checks both the bytes that arrive and the exact error text. Expected failures pass
 * through ErrorOf, which turns a raised EFileError into its message so that a plain comparison
 * covers success and failure alike. A function ending in _data supplies the rows for the test of
 * the same name. Two tests change state of the whole process, namely signal handling and the file
 * size limit, and put it back before they judge the outcome.
 */
#include "settings/FileError.h"
#include "settings/FileIo.h"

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
    // Only EFileError is turned into text; an exception of another type leaves this function and
    // is not mistaken for an expected message.
    try {
        Call();
    } catch (const EFileError &Error) {
        return Error.Message();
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
    // 200000 bytes do not fit into 64 KiB, so the content has to be put together from several
    // reads.
    QTest::newRow("larger than one piece") << QByteArray(200000, 'x') << 8;
}

void tst_FileIo::ReadsWholeFileWithTrailingZeros()
{
    QFETCH(QByteArray, content);
    QFETCH(int, zeros);
    QTemporaryDir Dir;
    const QString Path = WriteTestFile(Dir, u"f.bin", content);
    // The zeros come on top of the content: the 10 byte text with 64 zeros must give 74 bytes. The
    // cap of 1048576 lies above the size in each row and plays no part.
    QCOMPARE(ReadWholeFile(Path, 1 << 20, zeros), content + QByteArray(zeros, '\0'));
}

void tst_FileIo::ReadFollowsSymbolicLink()
{
    QTemporaryDir Dir;
    const QString Target = WriteTestFile(Dir, u"target.ini", "content");
    const QString Link = Dir.filePath(QStringLiteral("link.ini"));
    QVERIFY(QFile::link(Target, Link));
    QCOMPARE(ReadWholeFile(Link, 100), QByteArray("content"));
}

void tst_FileIo::ReadRefusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO without writer") << QStringLiteral("fifo");
    QTest::newRow("folder") << QStringLiteral("folder");
    // This kind is a path itself. Reading it until its end would never finish, so the refusal has
    // to come from the type and not from the data.
    QTest::newRow("device that never ends") << QStringLiteral("/dev/zero");
    QTest::newRow("link to a FIFO") << QStringLiteral("link to fifo");
}

void tst_FileIo::ReadRefusesWhatIsNoRegularFile()
{
    QFETCH(QString, kind);
    QTemporaryDir Dir;
    const QString Path = MakeNoRegularFile(Dir, kind);
    // An empty path means the helper could not make the object. That counts as a failure here,
    // while the write test skips the row.
    QVERIFY(!Path.isEmpty());
    QString Error;
    // Opening a FIFO for reading can block until some writer opens it, so the call runs through a
    // helper that is told which FIFO might hold it up.
    QVERIFY(ReturnsWithoutWaitingOnFifo(Dir.filePath(QStringLiteral("fifo")),
                                        [&] { Error = ErrorOf([&] { ReadWholeFile(Path, 1 << 20); }); }));
    QCOMPARE(Error, QStringLiteral("Cannot open file \"%1\". It is not a regular file.").arg(Path));
}

void tst_FileIo::ReadOfMissingFileRaises()
{
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("missing.ini"));
    // The reason after the path is the system's own text, without the full stop that ends the
    // messages about type and size.
    QCOMPARE(ErrorOf([&] { ReadWholeFile(Path, 100); }),
             QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(Path));
}

void tst_FileIo::ReadHonoursSizeCap_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("reads");
    QTest::newRow("one below the cap") << qint64(999) << true;
    // The cap is inclusive: 1000 bytes pass with a cap of 1000, and 1001 bytes raise.
    QTest::newRow("at the cap") << qint64(1000) << true;
    QTest::newRow("one over the cap") << qint64(1001) << false;
}

void tst_FileIo::ReadHonoursSizeCap()
{
    QFETCH(qint64, size);
    QFETCH(bool, reads);
    QTemporaryDir Dir;
    const QString Path = WriteTestFile(Dir, u"f.bin", QByteArray(size, 'a'));
    if (reads) {
        QCOMPARE(ReadWholeFile(Path, 1000).size(), size);
        return;
    }
    QCOMPARE(ErrorOf([&] { ReadWholeFile(Path, 1000); }),
             QStringLiteral("Cannot read file \"%1\". It is larger than 1000 bytes.").arg(Path));
}

void tst_FileIo::ReadsPipeInPiecesUpToCap_data()
{
    // Pieces start at 64 KiB and double, so the cap lies inside the third piece.
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("reads");
    // The first two pieces hold 65536 + 131072 = 196608 bytes, so the cap is reached 3392 bytes
    // into the third.
    const int Cap = 200000;
    QTest::newRow("empty") << 0 << true;
    QTest::newRow("one piece") << 1000 << true;
    QTest::newRow("one below the cap") << Cap - 1 << true;
    QTest::newRow("at the cap") << Cap << true;
    QTest::newRow("one over the cap") << Cap + 1 << false;
    QTest::newRow("far over the cap") << 4 * Cap << false;
}

void tst_FileIo::ReadsPipeInPiecesUpToCap()
{
    QFETCH(int, size);
    QFETCH(bool, reads);
    const int Cap = 200000;
    QByteArray Sent(size, Qt::Uninitialized);
    // A piece of 65536 bytes is no multiple of 26 (the remainder is 16), so a lost or doubled
    // first piece shifts the letters and shows in the comparison.
    for (int I = 0; I < size; ++I)
        Sent[I] = char('a' + I % 26);
    int Fds[2];
    QCOMPARE(::pipe(Fds), 0);
    const auto OldHandler = signal(SIGPIPE, SIG_IGN); // the reader may stop before the writer
    // The writer needs its own thread: a pipe buffers a limited amount, so writing 200000 bytes
    // before anyone reads would block for good. Closing its end afterwards is what gives the
    // reader an end of file.
    std::thread Writer([&] {
        qsizetype Done = 0;
        while (Done < Sent.size()) {
            const ssize_t Put = ::write(Fds[1], Sent.constData() + Done, std::size_t(Sent.size() - Done));
            // With SIGPIPE ignored, writing after the read end is closed returns -1, which ends
            // the loop instead of the process.
            if (Put <= 0)
                break;
            Done += Put;
        }
        ::close(Fds[1]);
    });
    QFile In;
    // A QFile opened on a descriptor does not own it by default, hence the separate close of
    // Fds[0] below.
    QVERIFY(In.open(Fds[0], QIODevice::ReadOnly));
    QByteArray Got;
    const QString Error = ErrorOf([&] { Got = ReadWholeDevice(In, QStringLiteral("-"), Cap, 4); });
    // The read end must be closed before the join. In the rows over the cap the writer may be
    // stuck on a full pipe, and only this close wakes it.
    In.close();
    ::close(Fds[0]);
    Writer.join();
    // Restored after the join, since a late write under the default handling would kill the
    // process.
    signal(SIGPIPE, OldHandler);
    if (reads) {
        QCOMPARE(Error, QStringLiteral("<none>"));
        QCOMPARE(Got, Sent + QByteArray(4, '\0'));
    } else {
        QCOMPARE(Error, QStringLiteral("Cannot read file \"-\". It is larger than 200000 bytes."));
    }
}

void tst_FileIo::RedirectedFileOverCapIsRefusedUnread()
{
    QTemporaryDir Dir;
    const QString Path = WriteTestFile(Dir, u"big.bin", QByteArray());
    {
        QFile File(Path); // sparse: takes no space on disk
        // One TiB; the cast comes first because shifting a 32-bit int by 40 is undefined.
        QVERIFY(File.resize(qint64(1) << 40));
    }
    QFile In(Path);
    QVERIFY(In.open(QIODevice::ReadOnly));
    QCOMPARE(ErrorOf([&] { ReadWholeDevice(In, QStringLiteral("-"), 1000); }),
             QStringLiteral("Cannot read file \"-\". It is larger than 1000 bytes."));
    // Position 0 shows that the size alone led to the refusal and no byte was consumed.
    QCOMPARE(In.pos(), qint64(0));
}

void tst_FileIo::WriteReplacesLongerFile()
{
    QTemporaryDir Dir;
    const QString Path = WriteTestFile(Dir, u"f.txt", QByteArray(4096, 'x'));
    WriteFileAtomically(Path, "new");
    // Three bytes replace 4096, so leftovers of the old content would show here.
    QCOMPARE(ReadAll(Path), QByteArray("new"));
    // Hidden files are listed too, so a temporary file whose name starts with a dot cannot go
    // unnoticed.
    QCOMPARE(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("f.txt")});
}

void tst_FileIo::WriteFollowsSymbolicLink()
{
    QTemporaryDir Dir;
    const QString Target = WriteTestFile(Dir, u"target.txt", "old");
    const QString Link = Dir.filePath(QStringLiteral("link.txt"));
    QVERIFY(QFile::link(Target, Link));
    WriteFileAtomically(Link, "new");
    // Replacing the link itself would leave a regular file here; the new bytes have to land in its
    // target.
    QCOMPARE(FileType(Link), unsigned(S_IFLNK));
    QCOMPARE(ReadAll(Target), QByteArray("new"));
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
    QTemporaryDir Dir;
    const QString Path = MakeNoRegularFile(Dir, kind);
    if (Path.isEmpty())
        QSKIP("this system does not let the test make it");
    const unsigned Type = FileType(Path);
    QCOMPARE(ErrorOf([&] { WriteFileAtomically(Path, "bytes"); }),
             QStringLiteral("Cannot create file \"%1\". It is not a regular file.").arg(Path));
    QCOMPARE(FileType(Path), Type);
    // Without QDir::System the listing omits FIFOs and devices, and QDir::Files omits folders. The
    // refused target is therefore not listed, and an empty list means no temporary file stayed
    // behind.
    QCOMPARE(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void tst_FileIo::WriteIntoMissingFolderRaises()
{
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("no/such/folder/f.txt"));
    // Only the start is compared, because the reason that follows is left open.
    QVERIFY(ErrorOf([&] {
                WriteFileAtomically(Path, "x");
            }).startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(Path)));
    QVERIFY(!QFile::exists(Path));
}

void tst_FileIo::FailedWriteKeepsOldFile()
{
    QTemporaryDir Dir;
    const QString Path = WriteTestFile(Dir, u"f.txt", "old content");

    // Files may not grow beyond 16 KiB while written, so the write fails part way (as on a
    // full disk); root cannot be kept out by file permissions.
    rlimit Saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &Saved), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write past the limit fail with an
    // error code.
    const auto OldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit Small = Saved;
    // Only the soft limit is lowered. The hard limit stays, so the saved value can be set again
    // without privileges.
    Small.rlim_cur = 16384;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &Small), 0);
    // 100000 bytes exceed the limit of 16384, so some data may reach the disk before the failure.
    const QString Error = ErrorOf([&] { WriteFileAtomically(Path, QByteArray(100000, 'n')); });
    setrlimit(RLIMIT_FSIZE, &Saved);
    signal(SIGXFSZ, OldHandler);

    QVERIFY2(Error.startsWith(QStringLiteral("Cannot write file \"%1\". ").arg(Path)), qPrintable(Error));
    QCOMPARE(ReadAll(Path), QByteArray("old content"));
    // The partly written temporary file has to be gone as well.
    QCOMPARE(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("f.txt")});
}

// No test here needs a window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_FileIo)
#include "tst_FileIo.moc"
