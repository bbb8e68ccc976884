/*
 * Checks the palette show and convert commands with the JSON and INI formats. Input is given as a
 * file, through a pipe, or as a file redirected to standard input; output goes to a file or to
 * standard output, and the same result is expected either way. Converted files are compared byte
 * for byte with sample files. The failure tests expect code 1 with an exact message for files,
 * code 2 for bad arguments, and no damage to what was already on disk.
 */
#include "TestFiles.h"
#include "cli/CliRunner.h"
#include "palette/ColorPalette.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class tst_CliPalette : public QObject {
    Q_OBJECT

private slots:
    void ShowsPalette_data();
    void ShowsPalette();
    void ShowFailsOnUnloadableFile_data();
    void ShowFailsOnUnloadableFile();
    void ShowOfWhatIsNoRegularFileFailsPromptly_data();
    void ShowOfWhatIsNoRegularFileFailsPromptly();
    void ShowOfStandardInputOverTheCapFails();
    void ConvertWritesFormat_data();
    void ConvertWritesFormat();
    void ConvertKeepsApplicationInfo();
    void ConvertFailsOnUnloadableFile();
    void ConvertReportsUnwritableOutput();
    void ConvertRefusesTargetThatIsNoRegularFile_data();
    void ConvertRefusesTargetThatIsNoRegularFile();
    void ConvertWritesThroughSymbolicLink();
    void ConvertReportsFullStandardOutput();
    void UsageErrors_data();
    void UsageErrors();
};

namespace {

// The macro has to be a string literal, because the compiler joins it to the slash.
QString PaletteData(const char *Name)
{
    return QStringLiteral(HUESET_PALETTE_DATA_DIR "/") + QLatin1StringView(Name);
}

// Path is the argument as the user gave it, so for standard input the message names "-".
QString CouldNotLoad(const QString &Path)
{
    return QStringLiteral("Could not load the color palette from the file \"%1\".\n").arg(Path);
}

// What show prints: four header lines, then for each colour the index of its group, the colour and
// its name, divided by tabs. An empty field keeps its line or its tab.
const QString WebBasicsShown = QStringLiteral("format: json\n"
                                              "name: Web basics\n"
                                              "author: \n"
                                              "comment: Two colors\n"
                                              "0\t#FF0000\tRed\n"
                                              "0\t#008000\tGreen\n");

} // namespace

void tst_CliPalette::ShowsPalette_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("indented JSON") << ReadAll(PaletteData("web_basics.hueset")) << WebBasicsShown;
    // Layout is no part of the content, so the compact file must show the same text as the
    // indented one.
    QTest::newRow("compact JSON") << ReadAll(PaletteData("web_basics_compact.hueset")) << WebBasicsShown;
    // The bytes are later stored as p.hueset, and also piped with no name at all, so the format
    // has to be found from the content.
    QTest::newRow("INI") << ReadAll(PaletteData("hand_written.ini"))
                         << QStringLiteral("format: ini\nname: \nauthor: \ncomment: \n0\t#87CEEB\tSky\n");
    // \r\n, \n and \r in the comment each come out as one escaped \n, so a comment stays on one
    // line. The entry called None has no colour to print and leaves its field empty.
    QTest::newRow("line breaks and clNone")
        << QByteArray("{\"PaletteInfo\":{\"Author\":\"Ann "
                      "\xC3\xA9\",\"Name\":\"N\",\"Comment\":\"one\\r\\ntwo\\nthree\\rfour\"},"
                      "\"Palette\":{\"g\":{\"Name\":\"G\",\"Colors\":[[\"$1FFFFFFF\",\"None\"],["
                      "\"#123456\",\"a\\nb\"]]}}}")
        << QStringLiteral("format: json\n"
                          "name: N\n"
                          "author: Ann \u00E9\n"
                          "comment: one\\ntwo\\nthree\\nfour\n"
                          "0\t\tNone\n"
                          "0\t#123456\ta\\nb\n");
    // Group b has no colours and prints nothing, yet it still counts: the colours of group c carry
    // index 2, not 1.
    QTest::newRow("every group")
        << QByteArray(
               "{\"Palette\":{\"a\":{\"Name\":\"A\",\"Colors\":[[\"#010203\",\"x\"]]},\"b\":{\"Name\":\"B\"},"
               "\"c\":{\"Name\":\"C\",\"Colors\":[[\"#0000FF\",\"y\"],[\"#00FF00\",\"\"]]}}}")
        << QStringLiteral("format: json\nname: \nauthor: \ncomment: \n"
                          "0\t#010203\tx\n"
                          "2\t#0000FF\ty\n"
                          "2\t#00FF00\t\n");
}

void tst_CliPalette::ShowsPalette()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const TCliRun run = RunCli({"palette", "show", WriteTestFile(dir, u"p.hueset", bytes)});
    // The error text is compared before the exit code, so a failure shows the program's own reason
    // first.
    QCOMPARE(run.Err, QString());
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Out, expected);

    // The same bytes through a pipe on standard input.
    const TCliRun piped = RunCli({"palette", "show", "-"}, {bytes, {}});
    QCOMPARE(piped.Err, QString());
    QCOMPARE(piped.ExitCode, 0);
    QCOMPARE(piped.Out, expected);
}

void tst_CliPalette::ShowFailsOnUnloadableFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no palette") << QByteArray("just text\n");
    QTest::newRow("broken JSON") << QByteArray("{\"Palette\": {");
    // This is well-formed JSON, so the refusal has to come from the type of the member, not from
    // the parser.
    QTest::newRow("text member holding object") << QByteArray("{\"PaletteInfo\":{\"Name\":{}}}");
}

void tst_CliPalette::ShowFailsOnUnloadableFile()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = WriteTestFile(dir, u"bad.hueset", bytes);
    const TCliRun run = RunCli({"palette", "show", path});
    QCOMPARE(run.ExitCode, 1);
    QCOMPARE(run.Out, QString());
    QCOMPARE(run.Err, CouldNotLoad(path));

    const TCliRun piped = RunCli({"palette", "show", "-"}, {bytes, {}});
    QCOMPARE(piped.ExitCode, 1);
    QCOMPARE(piped.Out, QString());
    QCOMPARE(piped.Err, CouldNotLoad(QStringLiteral("-")));
}

void tst_CliPalette::ShowOfWhatIsNoRegularFileFailsPromptly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << QStringLiteral("missing");
    QTest::newRow("FIFO without writer") << QStringLiteral("fifo");
    QTest::newRow("folder") << QStringLiteral("folder");
    // Reading this to its end would never finish, and the FIFO above would block a plain open.
    QTest::newRow("device that never ends") << QStringLiteral("/dev/zero");
}

void tst_CliPalette::ShowOfWhatIsNoRegularFileFailsPromptly()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = MakeNoRegularFile(dir, kind);
    // An empty path means that the file could not be made.
    QVERIFY(!path.isEmpty());
    const TCliRun run = RunCli({"palette", "show", path}, {}, 10000);
    QCOMPARE(run.ExitCode, 1);
    QCOMPARE(run.Err, CouldNotLoad(path));
}

void tst_CliPalette::ShowOfStandardInputOverTheCapFails()
{
    // Standard input redirected from a file one byte over the cap, an INI palette if read whole.
    QTemporaryDir dir;
    const QString path = WriteTestFile(dir, u"big.ini", "[a]\nColor=1\n");
    {
        QFile file(path); // sparse: takes no space on disk
        // The added bytes read as zeros. The block around it closes the file before the program is
        // started on it.
        QVERIFY(file.resize(TColorPalette::MaxFileSize + 1));
    }
    // No piped bytes this time: the file itself becomes standard input.
    const TCliRun run = RunCli({"palette", "show", "-"}, {std::nullopt, path}, 10000);
    QCOMPARE(run.ExitCode, 1);
    QCOMPARE(run.Err, CouldNotLoad(QStringLiteral("-")));
}

void tst_CliPalette::ConvertWritesFormat_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    const QString indented = PaletteData("web_basics.hueset");
    const QString compact = PaletteData("web_basics_compact.hueset");
    // Input and expected output differ in layout, so a program that merely copied its input would
    // fail here.
    QTest::newRow("default is indented JSON") << QStringList() << compact << indented;
    QTest::newRow("--to json") << QStringList{"--to", "json"} << compact << indented;
    QTest::newRow("--to=json-compact") << QStringList{"--to=json-compact"} << indented << compact;
    QTest::newRow("--to ini") << QStringList{"--to", "ini"} << indented << PaletteData("red_green.ini");
    // Reading INI and writing it again must give back the very same bytes.
    QTest::newRow("ini to ini") << QStringList{"--to", "ini"} << PaletteData("red_green.ini")
                                << PaletteData("red_green.ini");
}

void tst_CliPalette::ConvertWritesFormat()
{
    QFETCH(QStringList, options);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.hueset"));
    const TCliRun run = RunCli(QStringList{"palette", "convert"} + options + QStringList{input, out});
    QCOMPARE(run.Err, QString());
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Out, QString());
    // Bytes are compared, so line ends, indentation and any byte-order mark count as well.
    QCOMPARE(ReadAll(out), ReadAll(expected));

    // Standard input to a file, and a file to standard output.
    const QString fromPipe = dir.filePath(QStringLiteral("from_pipe.hueset"));
    const TCliRun piped = RunCli(QStringList{"palette", "convert"} + options + QStringList{"-", fromPipe},
                                 {ReadAll(input), {}});
    QCOMPARE(piped.Err, QString());
    QCOMPARE(piped.ExitCode, 0);
    QCOMPARE(ReadAll(fromPipe), ReadAll(expected));
    const TCliRun toOut = RunCli(QStringList{"palette", "convert"} + options + QStringList{input, "-"});
    QCOMPARE(toOut.Err, QString());
    QCOMPARE(toOut.ExitCode, 0);
    // The undecoded output is used, since decoding to text could hide a difference in bytes.
    QCOMPARE(toOut.OutBytes, ReadAll(expected));
}

// Shows what a conversion keeps and what it writes anew. The AppInfo block survives, while the
// format version 9 becomes 1.0 and the group key x becomes ColorGroup_0.
void tst_CliPalette::ConvertKeepsApplicationInfo()
{
    QTemporaryDir dir;
    const QString in = WriteTestFile(
        dir, u"in.hueset",
        "{\"AppInfo\":{\"Name\":\"Other\",\"Version\":\"3\"},\"FormatInfo\":{\"Version\":\"9\"},"
        "\"Palette\":{\"x\":{\"Name\":\"G\",\"Colors\":[[\"255\",\"r\"]]}}}");
    const QString out = dir.filePath(QStringLiteral("out.hueset"));
    const TCliRun run = RunCli({"palette", "convert", "--to", "json-compact", in, out});
    QCOMPARE(run.ExitCode, 0);
    // The colour "255" is a decimal number with red in its lowest byte: 255 is 0000FF in hex, so
    // red is FF and the result is #FF0000.
    QCOMPARE(ReadAll(out), QByteArray("{\"FormatInfo\":{\"Version\":\"1.0\"},\"AppInfo\":{\"Name\":\"Other\","
                                      "\"Version\":\"3\"},\"PaletteInfo\":{\"Author\":\"\",\"Name\":\"\","
                                      "\"Comment\":\"\"},\"Palette\":{\"ColorGroup_0\":{\"Name\":\"G\","
                                      "\"Colors\":[[\"#FF0000\",\"r\"]]}}}"));

    const QString fromIni = dir.filePath(QStringLiteral("from_ini.hueset"));
    QCOMPARE(RunCli({"palette", "convert", "--to=json-compact", PaletteData("hand_written.ini"), fromIni})
                 .ExitCode,
             0);
    // An INI file has no application info to keep, so the members are written with empty values
    // rather than left out.
    QCOMPARE(ReadAll(fromIni), QByteArray("{\"FormatInfo\":{\"Version\":\"1.0\"},\"AppInfo\":{\"Name\":\"\","
                                          "\"Version\":\"\"},\"PaletteInfo\":{\"Author\":\"\",\"Name\":\"\","
                                          "\"Comment\":\"\"},\"Palette\":{\"ColorGroup_0\":{\"Name\":\"\","
                                          "\"Colors\":[[\"#87CEEB\",\"Sky\"]]}}}"));
}

// The input has to be loaded before the output is opened; the other order would already have
// emptied the old file.
void tst_CliPalette::ConvertFailsOnUnloadableFile()
{
    QTemporaryDir dir;
    const QString in = WriteTestFile(dir, u"in.hueset", "{\"Palette\":[");
    const QString out = WriteTestFile(dir, u"out.hueset", "old content");
    const TCliRun run = RunCli({"palette", "convert", in, out});
    QCOMPARE(run.ExitCode, 1);
    QCOMPARE(run.Err, CouldNotLoad(in));
    QCOMPARE(ReadAll(out), QByteArray("old content"));
}

void tst_CliPalette::ConvertReportsUnwritableOutput()
{
    QTemporaryDir dir;
    // The folders do not exist, and the program is not expected to create them.
    const QString out = dir.filePath(QStringLiteral("no/such/folder/out.hueset"));
    const TCliRun run = RunCli({"palette", "convert", PaletteData("web_basics.hueset"), out});
    QCOMPARE(run.ExitCode, 1);
    QVERIFY2(run.Err.startsWith(QStringLiteral("Cannot create file \"%1\".").arg(out)), qPrintable(run.Err));
    QVERIFY(!QFile::exists(out));
}

void tst_CliPalette::ConvertRefusesTargetThatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("copy of /dev/full") << QStringLiteral("device");
}

void tst_CliPalette::ConvertRefusesTargetThatIsNoRegularFile()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString out = MakeNoRegularFile(dir, kind);
    // Making a device node usually needs privileges, so this is a skip and not a failure.
    if (out.isEmpty())
        QSKIP("this system does not let the test make it");
    // Taken before the run, so that the last check can tell whether the target was replaced by a
    // regular file.
    const unsigned type = FileType(out);
    const TCliRun run = RunCli({"palette", "convert", PaletteData("web_basics.hueset"), out}, {}, 10000);
    QCOMPARE(run.ExitCode, 1);
    QCOMPARE(run.Err, QStringLiteral("Cannot create file \"%1\". It is not a regular file.\n").arg(out));
    QCOMPARE(FileType(out), type);
}

void tst_CliPalette::ConvertWritesThroughSymbolicLink()
{
    QTemporaryDir dir;
    const QString target = WriteTestFile(dir, u"target.hueset", "old content");
    const QString link = dir.filePath(QStringLiteral("link.hueset"));
    QVERIFY(QFile::link(target, link));
    const TCliRun run = RunCli({"palette", "convert", PaletteData("web_basics_compact.hueset"), link});
    QCOMPARE(run.ExitCode, 0);
    // Had the program put a new file in place of the link, the type would have changed and the
    // target would still hold the old content.
    QCOMPARE(FileType(link), unsigned(S_IFLNK));
    // Compact input without --to gives the indented form, hence the other sample file.
    QCOMPARE(ReadAll(target), ReadAll(PaletteData("web_basics.hueset")));
}

void tst_CliPalette::UsageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no action") << QStringList{"palette"};
    QTest::newRow("unknown action") << QStringList{"palette", "list"};
    QTest::newRow("show without file") << QStringList{"palette", "show"};
    QTest::newRow("show with two files") << QStringList{"palette", "show", "a", "b"};
    QTest::newRow("convert with one file") << QStringList{"palette", "convert", "a"};
    QTest::newRow("unknown format") << QStringList{"palette", "convert", "--to", "xml", "a", "b"};
    // The option comes last, so there is no word left for it to take.
    QTest::newRow("--to without format") << QStringList{"palette", "convert", "a", "b", "--to"};
    QTest::newRow("unknown option") << QStringList{"palette", "convert", "--fast", "a", "b"};
}

void tst_CliPalette::UsageErrors()
{
    QFETCH(QStringList, args);
    const TCliRun run = RunCli(args);
    QCOMPARE(run.ExitCode, 2);
    QCOMPARE(run.Out, QString());
    // The error text must carry the usage of the palette command, whatever message stands before
    // it.
    QVERIFY(run.Err.contains(QStringLiteral("palette show FILE")));
}

void tst_CliPalette::ConvertReportsFullStandardOutput()
{
    QProcess process;
    // Has to be set before start, because the output is connected when the process is launched.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    // The palette is short, so a program that buffers its output may meet the error only when it
    // flushes.
    process.start(QStringLiteral(HUESET_CLI_PATH),
                  {"palette", "convert", PaletteData("web_basics.hueset"), "-"});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QStringLiteral("Cannot write the standard output. No space left on device\n"));
}

QTEST_GUILESS_MAIN(tst_CliPalette)
#include "tst_CliPalette.moc"
