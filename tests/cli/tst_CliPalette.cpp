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

QString PaletteData(const char *Name)
{
    return QStringLiteral(HUESET_PALETTE_DATA_DIR "/") + QLatin1StringView(Name);
}

QString CouldNotLoad(const QString &Path)
{
    return QStringLiteral("Could not load the color palette from the file \"%1\".\n").arg(Path);
}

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
    QTest::newRow("compact JSON") << ReadAll(PaletteData("web_basics_compact.hueset")) << WebBasicsShown;
    QTest::newRow("INI") << ReadAll(PaletteData("hand_written.ini"))
                         << QStringLiteral("format: ini\nname: \nauthor: \ncomment: \n0\t#87CEEB\tSky\n");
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
    QTemporaryDir Dir;
    const TCliRun Run = RunCli({"palette", "show", WriteTestFile(Dir, u"p.hueset", bytes)});
    QCOMPARE(Run.Err, QString());
    QCOMPARE(Run.ExitCode, 0);
    QCOMPARE(Run.Out, expected);

    // The same bytes through a pipe on standard input.
    const TCliRun Piped = RunCli({"palette", "show", "-"}, {bytes, {}});
    QCOMPARE(Piped.Err, QString());
    QCOMPARE(Piped.ExitCode, 0);
    QCOMPARE(Piped.Out, expected);
}

void tst_CliPalette::ShowFailsOnUnloadableFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no palette") << QByteArray("just text\n");
    QTest::newRow("broken JSON") << QByteArray("{\"Palette\": {");
    QTest::newRow("text member holding object") << QByteArray("{\"PaletteInfo\":{\"Name\":{}}}");
}

void tst_CliPalette::ShowFailsOnUnloadableFile()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir Dir;
    const QString Path = WriteTestFile(Dir, u"bad.hueset", bytes);
    const TCliRun Run = RunCli({"palette", "show", Path});
    QCOMPARE(Run.ExitCode, 1);
    QCOMPARE(Run.Out, QString());
    QCOMPARE(Run.Err, CouldNotLoad(Path));

    const TCliRun Piped = RunCli({"palette", "show", "-"}, {bytes, {}});
    QCOMPARE(Piped.ExitCode, 1);
    QCOMPARE(Piped.Out, QString());
    QCOMPARE(Piped.Err, CouldNotLoad(QStringLiteral("-")));
}

void tst_CliPalette::ShowOfWhatIsNoRegularFileFailsPromptly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << QStringLiteral("missing");
    QTest::newRow("FIFO without writer") << QStringLiteral("fifo");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("device that never ends") << QStringLiteral("/dev/zero");
}

void tst_CliPalette::ShowOfWhatIsNoRegularFileFailsPromptly()
{
    QFETCH(QString, kind);
    QTemporaryDir Dir;
    const QString Path = MakeNoRegularFile(Dir, kind);
    QVERIFY(!Path.isEmpty());
    const TCliRun Run = RunCli({"palette", "show", Path}, {}, 10000);
    QCOMPARE(Run.ExitCode, 1);
    QCOMPARE(Run.Err, CouldNotLoad(Path));
}

void tst_CliPalette::ShowOfStandardInputOverTheCapFails()
{
    // Standard input redirected from a file one byte over the cap, an INI palette if read whole.
    QTemporaryDir Dir;
    const QString Path = WriteTestFile(Dir, u"big.ini", "[a]\nColor=1\n");
    {
        QFile File(Path); // sparse: takes no space on disk
        QVERIFY(File.resize(TColorPalette::MaxFileSize + 1));
    }
    const TCliRun Run = RunCli({"palette", "show", "-"}, {std::nullopt, Path}, 10000);
    QCOMPARE(Run.ExitCode, 1);
    QCOMPARE(Run.Err, CouldNotLoad(QStringLiteral("-")));
}

void tst_CliPalette::ConvertWritesFormat_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    const QString Indented = PaletteData("web_basics.hueset");
    const QString Compact = PaletteData("web_basics_compact.hueset");
    QTest::newRow("default is indented JSON") << QStringList() << Compact << Indented;
    QTest::newRow("--to json") << QStringList{"--to", "json"} << Compact << Indented;
    QTest::newRow("--to=json-compact") << QStringList{"--to=json-compact"} << Indented << Compact;
    QTest::newRow("--to ini") << QStringList{"--to", "ini"} << Indented << PaletteData("red_green.ini");
    QTest::newRow("ini to ini") << QStringList{"--to", "ini"} << PaletteData("red_green.ini")
                                << PaletteData("red_green.ini");
}

void tst_CliPalette::ConvertWritesFormat()
{
    QFETCH(QStringList, options);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QTemporaryDir Dir;
    const QString Out = Dir.filePath(QStringLiteral("out.hueset"));
    const TCliRun Run = RunCli(QStringList{"palette", "convert"} + options + QStringList{input, Out});
    QCOMPARE(Run.Err, QString());
    QCOMPARE(Run.ExitCode, 0);
    QCOMPARE(Run.Out, QString());
    QCOMPARE(ReadAll(Out), ReadAll(expected));

    // Standard input to a file, and a file to standard output.
    const QString FromPipe = Dir.filePath(QStringLiteral("from_pipe.hueset"));
    const TCliRun Piped = RunCli(QStringList{"palette", "convert"} + options + QStringList{"-", FromPipe},
                                 {ReadAll(input), {}});
    QCOMPARE(Piped.Err, QString());
    QCOMPARE(Piped.ExitCode, 0);
    QCOMPARE(ReadAll(FromPipe), ReadAll(expected));
    const TCliRun ToOut = RunCli(QStringList{"palette", "convert"} + options + QStringList{input, "-"});
    QCOMPARE(ToOut.Err, QString());
    QCOMPARE(ToOut.ExitCode, 0);
    QCOMPARE(ToOut.OutBytes, ReadAll(expected));
}

void tst_CliPalette::ConvertKeepsApplicationInfo()
{
    QTemporaryDir Dir;
    const QString In = WriteTestFile(
        Dir, u"in.hueset",
        "{\"AppInfo\":{\"Name\":\"Other\",\"Version\":\"3\"},\"FormatInfo\":{\"Version\":\"9\"},"
        "\"Palette\":{\"x\":{\"Name\":\"G\",\"Colors\":[[\"255\",\"r\"]]}}}");
    const QString Out = Dir.filePath(QStringLiteral("out.hueset"));
    const TCliRun Run = RunCli({"palette", "convert", "--to", "json-compact", In, Out});
    QCOMPARE(Run.ExitCode, 0);
    QCOMPARE(ReadAll(Out), QByteArray("{\"FormatInfo\":{\"Version\":\"1.0\"},\"AppInfo\":{\"Name\":\"Other\","
                                      "\"Version\":\"3\"},\"PaletteInfo\":{\"Author\":\"\",\"Name\":\"\","
                                      "\"Comment\":\"\"},\"Palette\":{\"ColorGroup_0\":{\"Name\":\"G\","
                                      "\"Colors\":[[\"#FF0000\",\"r\"]]}}}"));

    const QString FromIni = Dir.filePath(QStringLiteral("from_ini.hueset"));
    QCOMPARE(RunCli({"palette", "convert", "--to=json-compact", PaletteData("hand_written.ini"), FromIni})
                 .ExitCode,
             0);
    QCOMPARE(ReadAll(FromIni), QByteArray("{\"FormatInfo\":{\"Version\":\"1.0\"},\"AppInfo\":{\"Name\":\"\","
                                          "\"Version\":\"\"},\"PaletteInfo\":{\"Author\":\"\",\"Name\":\"\","
                                          "\"Comment\":\"\"},\"Palette\":{\"ColorGroup_0\":{\"Name\":\"\","
                                          "\"Colors\":[[\"#87CEEB\",\"Sky\"]]}}}"));
}

void tst_CliPalette::ConvertFailsOnUnloadableFile()
{
    QTemporaryDir Dir;
    const QString In = WriteTestFile(Dir, u"in.hueset", "{\"Palette\":[");
    const QString Out = WriteTestFile(Dir, u"out.hueset", "old content");
    const TCliRun Run = RunCli({"palette", "convert", In, Out});
    QCOMPARE(Run.ExitCode, 1);
    QCOMPARE(Run.Err, CouldNotLoad(In));
    QCOMPARE(ReadAll(Out), QByteArray("old content"));
}

void tst_CliPalette::ConvertReportsUnwritableOutput()
{
    QTemporaryDir Dir;
    const QString Out = Dir.filePath(QStringLiteral("no/such/folder/out.hueset"));
    const TCliRun Run = RunCli({"palette", "convert", PaletteData("web_basics.hueset"), Out});
    QCOMPARE(Run.ExitCode, 1);
    QVERIFY2(Run.Err.startsWith(QStringLiteral("Cannot create file \"%1\".").arg(Out)), qPrintable(Run.Err));
    QVERIFY(!QFile::exists(Out));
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
    QTemporaryDir Dir;
    const QString Out = MakeNoRegularFile(Dir, kind);
    if (Out.isEmpty())
        QSKIP("this system does not let the test make it");
    const unsigned Type = FileType(Out);
    const TCliRun Run = RunCli({"palette", "convert", PaletteData("web_basics.hueset"), Out}, {}, 10000);
    QCOMPARE(Run.ExitCode, 1);
    QCOMPARE(Run.Err, QStringLiteral("Cannot create file \"%1\". It is not a regular file.\n").arg(Out));
    QCOMPARE(FileType(Out), Type);
}

void tst_CliPalette::ConvertWritesThroughSymbolicLink()
{
    QTemporaryDir Dir;
    const QString Target = WriteTestFile(Dir, u"target.hueset", "old content");
    const QString Link = Dir.filePath(QStringLiteral("link.hueset"));
    QVERIFY(QFile::link(Target, Link));
    const TCliRun Run = RunCli({"palette", "convert", PaletteData("web_basics_compact.hueset"), Link});
    QCOMPARE(Run.ExitCode, 0);
    QCOMPARE(FileType(Link), unsigned(S_IFLNK));
    QCOMPARE(ReadAll(Target), ReadAll(PaletteData("web_basics.hueset")));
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
    QTest::newRow("--to without format") << QStringList{"palette", "convert", "a", "b", "--to"};
    QTest::newRow("unknown option") << QStringList{"palette", "convert", "--fast", "a", "b"};
}

void tst_CliPalette::UsageErrors()
{
    QFETCH(QStringList, args);
    const TCliRun Run = RunCli(args);
    QCOMPARE(Run.ExitCode, 2);
    QCOMPARE(Run.Out, QString());
    QVERIFY(Run.Err.contains(QStringLiteral("palette show FILE")));
}

void tst_CliPalette::ConvertReportsFullStandardOutput()
{
    QProcess Process;
    Process.setStandardOutputFile(QStringLiteral("/dev/full"));
    Process.start(QStringLiteral(HUESET_CLI_PATH),
                  {"palette", "convert", PaletteData("web_basics.hueset"), "-"});
    QVERIFY(Process.waitForFinished(30000));
    QCOMPARE(Process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(Process.readAllStandardError()),
             QStringLiteral("Cannot write to the standard output.\n"));
}

QTEST_GUILESS_MAIN(tst_CliPalette)
#include "tst_CliPalette.moc"
