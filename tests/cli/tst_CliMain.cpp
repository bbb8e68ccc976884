/*
 * Checks what holds for the whole command-line program: help, version, usage errors, failing
 * standard output, file names as raw bytes, and the commands shown in the README. Each test starts
 * the real program through RunCli or RunCliWithBytes and compares exit code, output and error
 * text. Tests that need files build them with GimpPalette in a temporary folder of their own, and
 * FilesIn lists a folder to show what a run left there. ShellWords turns README lines into
 * arguments.
 */
#include "cli/CliRunner.h"

#include "TestFiles.h"
#include "Version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

class tst_CliMain : public QObject {
    Q_OBJECT

private slots:
    void Help_data();
    void Help();
    void Version();
    void UsageErrors_data();
    void UsageErrors();
    void UnwritableStandardOutputFails_data();
    void UnwritableStandardOutputFails();
    void NameThatIsNotUtf8IsRefused_data();
    void NameThatIsNotUtf8IsRefused();
    void Utf8NameIsUsedExactly();
    void ReadmeExamplesRun();
};

namespace {

// A GIMP palette of Count colours, "Color 1" ... (about 20 bytes a row as shown).
QByteArray GimpPalette(int Count)
{
    QByteArray text = "GIMP Palette\nName: Many\n";
    // The remainder keeps the red channel within 0 to 255: colour 300 gets 44.
    for (int i = 1; i <= Count; ++i)
        text += QByteArray::number(i % 256) + " 16 32\tColor " + QByteArray::number(i) + '\n';
    return text;
}

// Names are sorted, so two listings can be compared directly. Hidden and System are included so
// that a stray temporary file or an odd entry shows up too.
QStringList FilesIn(const QString &Folder)
{
    return QDir(Folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The words of a shell line: blanks split, double quotes group; nothing else is special.
QStringList ShellWords(const QString &Line)
{
    QStringList words;
    QString word;
    bool quoted = false;
    // Tells an empty quoted word from no word at all: a "" b gives three words, while two blanks
    // in a row add none.
    bool inWord = false;
    for (const QChar c : Line) {
        if (c == u'"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == u' ' && !quoted) {
            if (inWord)
                words << word;
            word.clear();
            // A # opens a comment only at the start of an unquoted word. In convert "#FF6600" #
            // note the quotes have already set inWord, so the colour is kept and the note is
            // dropped.
            inWord = false;
        } else if (c == u'#' && !quoted && !inWord) {
            break;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no blank after it to end it. An unclosed quote takes the rest of the line
    // into this word.
    if (inWord)
        words << word;
    return words;
}

} // namespace

void tst_CliMain::Help_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("--help") << "--help";
    QTest::newRow("-h") << "-h";
}

void tst_CliMain::Help()
{
    QFETCH(QString, option);
    const TCliRun run = RunCli({option});
    QCOMPARE(run.ExitCode, 0);
    QVERIFY(run.Out.startsWith("Usage: hueset-cli COMMAND"));
    QVERIFY(run.Out.contains(
        "  convert [--from NOTATION] [--all | --to NOTATION | --template TEMPLATE] [--] TEXT\n"));
    QVERIFY(run.Out.contains(
        "FILE, IN and OUT may be \"-\": standard input for FILE and IN, standard output for\n"));
    QCOMPARE(run.Err, QString());
}

void tst_CliMain::Version()
{
    const TCliRun run = RunCli({"--version"});
    QCOMPARE(run.ExitCode, 0);
    // The same version text as the window's program prints.
    QCOMPARE(run.Out, QString("hueset-cli " HUESET_VERSION_TEXT "\n"));
}

void tst_CliMain::UsageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // With no arguments there is nothing to complain about, so the error text begins with the
    // usage itself.
    QTest::newRow("nothing") << QStringList{} << "";
    QTest::newRow("unknown command") << QStringList{"paint", "x"} << "hueset-cli: unknown command paint\n";
    QTest::newRow("option instead of command")
        << QStringList{"--from", "rgb"} << "hueset-cli: unknown command --from\n";
}

void tst_CliMain::UsageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const TCliRun run = RunCli(args);
    QCOMPARE(run.ExitCode, 2);
    // A message ends its own line and the second line break leaves a blank line before the usage;
    // with an empty message neither is expected.
    QVERIFY2(run.Err.startsWith(message + (message.isEmpty() ? "" : "\n") + "Usage: hueset-cli"),
             qPrintable(run.Err));
    QCOMPARE(run.Out, QString());
}

void tst_CliMain::UnwritableStandardOutputFails_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("full");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("reason");
    const QString noSpace = "No space left on device";
    const QString tooLarge = "File too large";
    // The palette's path is known only once the test has its folder, so @palette holds its place
    // until then.
    const QStringList show{"palette", "show", "@palette"};
    const QStringList toStdout{"palette", "convert", "@palette", "-", "--to", "gpl"};
    const QStringList convert{"convert", "#FF6600"};
    // In the full-disk rows no size limit is wanted, and -1 stands for that.
    QTest::newRow("convert, full disk") << convert << true << qint64(-1) << noSpace;
    QTest::newRow("convert, size limit") << convert << false << qint64(16) << tooLarge;
    QTest::newRow("show, full disk") << show << true << qint64(-1) << noSpace;
    // Part of the output fits: the first write is short, the next fails.
    QTest::newRow("show, size limit") << show << false << qint64(4096) << tooLarge;
    QTest::newRow("show, nothing fits") << show << false << qint64(0) << tooLarge;
    QTest::newRow("convert to -, full disk") << toStdout << true << qint64(-1) << noSpace;
    QTest::newRow("convert to -, size limit") << toStdout << false << qint64(4096) << tooLarge;
    QTest::newRow("--help, full disk") << QStringList{"--help"} << true << qint64(-1) << noSpace;
    // The text before the version number is already 11 bytes long, so 8 bytes cut it whatever the
    // version.
    QTest::newRow("--version, size limit") << QStringList{"--version"} << false << qint64(8) << tooLarge;
}

// A command whose output does not arrive whole fails, and says why, whether the disk is full
// (/dev/full) or a file-size limit is reached (which would end the program by SIGXFSZ).
void tst_CliMain::UnwritableStandardOutputFails()
{
    QFETCH(QStringList, args);
    QFETCH(bool, full);
    QFETCH(qint64, limit);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString palette = dir.filePath("many.gpl");
    // 500 colours make the output far longer than the 4096 limit: a shown row has at least 18
    // bytes, which gives 9000 or more.
    QVERIFY(WriteAll(palette, GimpPalette(500)));
    args.replaceInStrings("@palette", palette);
    TCliOutput output;
    // /dev/full can be opened, but every write to it fails for lack of space.
    output.FileName = full ? QStringLiteral("/dev/full") : dir.filePath("out.txt");
    output.FileSizeLimit = limit;
    const TCliRun run = RunCli(args, {}, 30000, output);
    QCOMPARE(run.ExitCode, 1);
    QCOMPARE(run.Err, "Cannot write the standard output. " + reason + "\n");
    // What fitted is kept to the last byte, which shows that the limit, and not an earlier error,
    // stopped the output.
    if (!full)
        QCOMPARE(QFileInfo(output.FileName).size(), limit);

    // The same command with room for its output succeeds.
    TCliOutput roomy;
    roomy.FileName = dir.filePath("whole.txt");
    const TCliRun whole = RunCli(args, {}, 30000, roomy);
    QCOMPARE(whole.ExitCode, 0);
    QCOMPARE(whole.Err, QString());
    // Proves that the limit really cut something off. For -1 the bound becomes 0, so the output
    // just has to be non-empty.
    QVERIFY(QFileInfo(roomy.FileName).size() > qMax(limit, qint64(0)));
}

void tst_CliMain::NameThatIsNotUtf8IsRefused_data()
{
    // The arguments are bytes because a QString could not carry a lone \xe9 to the program
    // unchanged.
    QTest::addColumn<QList<QByteArray>>("args");
    QTest::addColumn<QByteArray>("escaped");
    // In UTF-8 the byte e9 opens a three-byte character, but a full stop follows it here, so the
    // name is invalid.
    const QByteArray latin1 = "latin1-\xe9.gpl";
    QTest::newRow("show") << QList<QByteArray>{"palette", "show", latin1} << QByteArray("latin1-\\xe9.gpl");
    QTest::newRow("convert from") << QList<QByteArray>{"palette", "convert", latin1, "out.json"}
                                  << QByteArray("latin1-\\xe9.gpl");
    QTest::newRow("convert to") << QList<QByteArray>{"palette", "convert", "good.gpl", "out-\xe9.json"}
                                << QByteArray("out-\\xe9.json");
    QTest::newRow("convert to, another")
        << QList<QByteArray>{"palette", "convert", "good.gpl", "out-\xfc.json"}
        << QByteArray("out-\\xfc.json");
    // The expected text escapes both the stray byte and the double quote, so the quotes around the
    // name in the message stay unambiguous.
    QTest::newRow("lone continuation byte")
        << QList<QByteArray>{"palette", "convert", "good.gpl", "a\x80\"b.css", "--to", "css"}
        << QByteArray("a\\x80\\\"b.css");
}

// A file name the program cannot hold as text would open or write another file (the same one
// for every such name); it is refused, named as given, and nothing is written.
void tst_CliMain::NameThatIsNotUtf8IsRefused()
{
    QFETCH(QList<QByteArray>, args);
    QFETCH(QByteArray, escaped);
    QTemporaryDir dir;
    // A subfolder for the program to work in, so that the listing holds the test's own files and
    // nothing else.
    const QString work = dir.filePath("work");
    QVERIFY(QDir().mkdir(work));
    QVERIFY(WriteAll(work + "/good.gpl", GimpPalette(3)));
    const QByteArray latin1Path = QFile::encodeName(work) + "/latin1-\xe9.gpl";
    // Qt would encode the name again from text, so the file is made with the system call, which
    // takes the bytes as they are.
    const int fd = ::open(latin1Path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    QVERIFY(fd >= 0);
    const QByteArray content = GimpPalette(2);
    QCOMPARE(::write(fd, content.constData(), size_t(content.size())), ssize_t(content.size()));
    ::close(fd);
    const QStringList before = FilesIn(work);

    const TCliRun run = RunCliWithBytes(args, work, dir.path());
    QCOMPARE(run.ExitCode, 1);
    QCOMPARE(run.Err, QString("hueset-cli: The name \"%1\" is not valid UTF-8 and cannot be used.\n")
                          .arg(QString::fromLatin1(escaped)));
    QCOMPARE(run.Out, QString());
    // A file written under a replacement name would appear here as an extra entry.
    QCOMPARE(FilesIn(work), before);
}

// A name in UTF-8 is the very name on disk, for reading and for writing.
void tst_CliMain::Utf8NameIsUsedExactly()
{
    QTemporaryDir dir;
    const QString work = dir.filePath("work");
    QVERIFY(QDir().mkdir(work));
    // The name mixes a two-byte letter, a blank and a character outside the 16-bit range, which
    // QString holds as a surrogate pair and UTF-8 as four bytes.
    const QString in = QString::fromUtf8("caf\u00e9 \U0001F3A8.gpl");
    QVERIFY(WriteAll(work + u'/' + in, GimpPalette(2)));
    const TCliRun show = RunCliWithBytes({"palette", "show", in.toUtf8()}, work, dir.path());
    QCOMPARE(show.ExitCode, 0);
    QVERIFY2(show.Out.startsWith("format: gpl\nname: Many\n"), qPrintable(show.Out + show.Err));

    const QByteArray out = "out-\xc3\xa9.json";
    const TCliRun convert = RunCliWithBytes({"palette", "convert", in.toUtf8(), out}, work, dir.path());
    QCOMPARE(convert.ExitCode, 0);
    QCOMPARE(convert.Err, QString());
    QCOMPARE(FilesIn(work), (QStringList{in, QString::fromUtf8(out)}));
    // Asks the system for the raw bytes, so a name changed on the way out could not be hidden by
    // Qt decoding it the same way.
    QVERIFY(::access((QFile::encodeName(work) + '/' + out).constData(), R_OK) == 0);
}

void tst_CliMain::ReadmeExamplesRun()
{
    // Every hueset-cli command the README shows runs as written from the top of the tree,
    // its output files going into a folder of the test's own.
    QFile readme(QStringLiteral(HUESET_SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(u'\n');
    QTemporaryDir out;
    QVERIFY(out.isValid());
    int commands = 0;
    for (const QString &line : lines) {
        const QStringList words = ShellWords(line.trimmed());
        // value(0) gives an empty string for a blank line, where indexing would fail.
        if (words.value(0) != u"build/bin/hueset-cli")
            continue;
        QStringList args = words.mid(1);
        for (QString &arg : args) {
            // Files of the tree are read where they are; new names are written into the folder.
            const QString inTree = QStringLiteral(HUESET_SOURCE_DIR "/") + arg;
            // An argument with a slash must name something in the tree: a/b.gpl becomes a/b.gpl
            // below the source folder. Options are left alone.
            if (arg.contains(u'/') && !arg.startsWith(u'-')) {
                QVERIFY2(QFile::exists(inTree), qPrintable(line));
                arg = inTree;
            } else if (arg.contains(u'.') && !arg.startsWith(u'-') && !arg.contains(u'(')) {
                arg = out.filePath(arg);
            }
        }
        const TCliRun run = RunCli(args);
        QVERIFY2(run.ExitCode == 0, qPrintable(line + u'\n' + run.Err));
        ++commands;
    }
    // Without this the test would pass on a README in which no line matched.
    QVERIFY(commands >= 4);
}

QTEST_GUILESS_MAIN(tst_CliMain)
#include "tst_CliMain.moc"
