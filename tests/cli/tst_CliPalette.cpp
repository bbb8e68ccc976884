#include "CliRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class tst_CliPalette : public QObject {
    Q_OBJECT

private slots:
    void ShowsJsonPalette();
    void ShowsIniPalette();
    void ShowsLineBreaksAndNone();
    void ShowsEveryGroup();
    void ShowFailsOnUnloadableFile_data();
    void ShowFailsOnUnloadableFile();
    void ConvertWritesFormat_data();
    void ConvertWritesFormat();
    void ConvertKeepsApplicationInfo();
    void ConvertFailsOnUnloadableFile();
    void ConvertReportsUnwritableOutput();
    void UsageErrors_data();
    void UsageErrors();
};

namespace {

QString PaletteData(const char *Name)
{
    return QStringLiteral(HUESET_PALETTE_DATA_DIR "/") + QLatin1StringView(Name);
}

QByteArray ReadBytes(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

QString WriteFile(const QTemporaryDir &Dir, const char *Name, const QByteArray &Bytes)
{
    const QString Path = Dir.filePath(QLatin1StringView(Name));
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size())
        qFatal("cannot write %s", qPrintable(Path));
    return Path;
}

const QString WebBasicsShown = QStringLiteral("format: json\n"
                                              "name: Web basics\n"
                                              "author: \n"
                                              "comment: Two colors\n"
                                              "0\t#FF0000\tRed\n"
                                              "0\t#008000\tGreen\n");

} // namespace

void tst_CliPalette::ShowsJsonPalette()
{
    for (const char *Name : {"web_basics.hueset", "web_basics_compact.hueset"}) {
        const TCliRun Run = RunCli({"palette", "show", PaletteData(Name)});
        QCOMPARE(Run.ExitCode, 0);
        QCOMPARE(Run.Out, WebBasicsShown);
        QCOMPARE(Run.Err, QString());
    }
}

void tst_CliPalette::ShowsIniPalette()
{
    const TCliRun Run = RunCli({"palette", "show", PaletteData("hand_written.ini")});
    QCOMPARE(Run.ExitCode, 0);
    QCOMPARE(Run.Out, QStringLiteral("format: ini\nname: \nauthor: \ncomment: \n0\t#87CEEB\tSky\n"));
}

void tst_CliPalette::ShowsLineBreaksAndNone()
{
    QTemporaryDir Dir;
    const QString Path = WriteFile(Dir, "p.hueset",
                                   "{\"PaletteInfo\":{\"Author\":\"Ann "
                                   "\xC3\xA9\",\"Name\":\"N\",\"Comment\":\"one\\r\\ntwo\\nthree\\rfour\"},"
                                   "\"Palette\":{\"g\":{\"Name\":\"G\",\"Colors\":[[\"$1FFFFFFF\",\"None\"],["
                                   "\"#123456\",\"a\\nb\"]]}}}");
    const TCliRun Run = RunCli({"palette", "show", Path});
    QCOMPARE(Run.ExitCode, 0);
    QCOMPARE(Run.Out, QStringLiteral("format: json\n"
                                     "name: N\n"
                                     "author: Ann \u00E9\n"
                                     "comment: one\\ntwo\\nthree\\nfour\n"
                                     "0\t\tNone\n"
                                     "0\t#123456\ta\\nb\n"));
}

void tst_CliPalette::ShowsEveryGroup()
{
    QTemporaryDir Dir;
    const QString Path = WriteFile(
        Dir, "p.hueset",
        "{\"Palette\":{\"a\":{\"Name\":\"A\",\"Colors\":[[\"#010203\",\"x\"]]},\"b\":{\"Name\":\"B\"},"
        "\"c\":{\"Name\":\"C\",\"Colors\":[[\"#0000FF\",\"y\"],[\"#00FF00\",\"\"]]}}}");
    const TCliRun Run = RunCli({"palette", "show", Path});
    QCOMPARE(Run.ExitCode, 0);
    QCOMPARE(Run.Out, QStringLiteral("format: json\nname: \nauthor: \ncomment: \n"
                                     "0\t#010203\tx\n"
                                     "2\t#0000FF\ty\n"
                                     "2\t#00FF00\t\n"));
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
    const QString Path = WriteFile(Dir, "bad.hueset", bytes);
    const TCliRun Run = RunCli({"palette", "show", Path});
    QCOMPARE(Run.ExitCode, 1);
    QCOMPARE(Run.Out, QString());
    QCOMPARE(Run.Err, QStringLiteral("Could not load the color palette from the file \"%1\".\n").arg(Path));

    const QString Missing = Dir.filePath(QStringLiteral("missing.hueset"));
    const TCliRun MissingRun = RunCli({"palette", "show", Missing});
    QCOMPARE(MissingRun.ExitCode, 1);
    QCOMPARE(MissingRun.Err,
             QStringLiteral("Could not load the color palette from the file \"%1\".\n").arg(Missing));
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
    QCOMPARE(ReadBytes(Out), ReadBytes(expected));
}

void tst_CliPalette::ConvertKeepsApplicationInfo()
{
    QTemporaryDir Dir;
    const QString In =
        WriteFile(Dir, "in.hueset",
                  "{\"AppInfo\":{\"Name\":\"Other\",\"Version\":\"3\"},\"FormatInfo\":{\"Version\":\"9\"},"
                  "\"Palette\":{\"x\":{\"Name\":\"G\",\"Colors\":[[\"255\",\"r\"]]}}}");
    const QString Out = Dir.filePath(QStringLiteral("out.hueset"));
    const TCliRun Run = RunCli({"palette", "convert", "--to", "json-compact", In, Out});
    QCOMPARE(Run.ExitCode, 0);
    QCOMPARE(ReadBytes(Out),
             QByteArray("{\"FormatInfo\":{\"Version\":\"1.0\"},\"AppInfo\":{\"Name\":\"Other\","
                        "\"Version\":\"3\"},\"PaletteInfo\":{\"Author\":\"\",\"Name\":\"\","
                        "\"Comment\":\"\"},\"Palette\":{\"ColorGroup_0\":{\"Name\":\"G\","
                        "\"Colors\":[[\"#FF0000\",\"r\"]]}}}"));

    const QString FromIni = Dir.filePath(QStringLiteral("from_ini.hueset"));
    QCOMPARE(RunCli({"palette", "convert", "--to=json-compact", PaletteData("hand_written.ini"), FromIni})
                 .ExitCode,
             0);
    QCOMPARE(ReadBytes(FromIni),
             QByteArray("{\"FormatInfo\":{\"Version\":\"1.0\"},\"AppInfo\":{\"Name\":\"\","
                        "\"Version\":\"\"},\"PaletteInfo\":{\"Author\":\"\",\"Name\":\"\","
                        "\"Comment\":\"\"},\"Palette\":{\"ColorGroup_0\":{\"Name\":\"\","
                        "\"Colors\":[[\"#87CEEB\",\"Sky\"]]}}}"));
}

void tst_CliPalette::ConvertFailsOnUnloadableFile()
{
    QTemporaryDir Dir;
    const QString In = WriteFile(Dir, "in.hueset", "{\"Palette\":[");
    const QString Out = WriteFile(Dir, "out.hueset", "old content");
    const TCliRun Run = RunCli({"palette", "convert", In, Out});
    QCOMPARE(Run.ExitCode, 1);
    QCOMPARE(Run.Err, QStringLiteral("Could not load the color palette from the file \"%1\".\n").arg(In));
    QCOMPARE(ReadBytes(Out), QByteArray("old content"));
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

QTEST_GUILESS_MAIN(tst_CliPalette)
#include "tst_CliPalette.moc"
