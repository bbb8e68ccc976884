#include "CliRunner.h"
#include "palette/AsePalette.h"
#include "palette/ColorPalette.h"

#include "TestFiles.h"

#include <QTemporaryDir>

#include <bit>

// hueset-cli palette show and convert with the GIMP, ASE, CSS and hex formats.
class tst_CliPaletteFormats : public QObject {
    Q_OBJECT

private slots:
    void ShowsFormat_data();
    void ShowsFormat();
    void ShowsDroppedSwatches();
    void ConvertWrites_data();
    void ConvertWrites();
    void ConvertRoundTrips_data();
    void ConvertRoundTrips();
    void BadInputCouldNotLoad_data();
    void BadInputCouldNotLoad();
    void UnknownFormatListsTheFormats();
};

namespace {

QString PaletteData(const char *Name)
{
    return QStringLiteral(HUESET_PALETTE_DATA_DIR "/") + QLatin1StringView(Name);
}

QString WriteFile(const QTemporaryDir &Dir, const char *Name, const QByteArray &Bytes)
{
    const QString Path = Dir.filePath(QLatin1StringView(Name));
    if (!WriteAll(Path, Bytes))
        qFatal("cannot write %s", qPrintable(Path));
    return Path;
}

QByteArray Be(std::uint32_t V, int Bytes)
{
    QByteArray Out;
    for (int I = Bytes - 1; I >= 0; --I)
        Out += char(V >> (8 * I) & 0xFF);
    return Out;
}

// One colour block: name "c", the model and its values.
QByteArray Swatch(const char *Model, std::initializer_list<float> Values)
{
    QByteArray Body = Be(2, 2) + Be('c', 2) + Be(0, 2) + QByteArray(Model, 4);
    for (float V : Values)
        Body += Be(std::bit_cast<std::uint32_t>(V), 4);
    Body += Be(2, 2);
    return Be(1, 2) + Be(std::uint32_t(Body.size()), 4) + Body;
}

} // namespace

void tst_CliPaletteFormats::ShowsFormat_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    QTest::newRow("gpl")
        << PaletteData("quirks_names.gpl")
        << "format: gpl\nname: Names\nauthor: \ncomment: two comment lines\\n\\nbetween rows\n"
           "0\t#010203\t\n0\t#040506\tTabbed\n0\t#070809\tSpaced name\n0\t#0A0B0C\tPadded\n"
           "0\t#FFFFFF\t#not a comment\n";
    QTest::newRow("hex")
        << PaletteData("sample.hex")
        << "format: hex\nname: \nauthor: \ncomment: \n0\t#FF0000\t\n0\t#00FF00\t\n0\t#0000FF\t\n";
}

void tst_CliPaletteFormats::ShowsFormat()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);
    const TCliRun Run = RunCli({"palette", "show", file});
    QCOMPARE(Run.Err, QString());
    QCOMPARE(Run.ExitCode, 0);
    QCOMPARE(Run.Out, expected);
}

void tst_CliPaletteFormats::ShowsDroppedSwatches()
{
    QTemporaryDir Dir;
    const QByteArray Group = Be(0xC001, 2) + Be(8, 4) + Be(3, 2) + Be('G', 2) + Be('1', 2) + Be(0, 2);
    const QByteArray Blocks = Group + Swatch("CMYK", {0, 1, 1, 0}) + Swatch("HSV ", {1, 1, 1}) +
                              Be(0xC002, 2) + Be(0, 4) + Swatch("Gray", {1}) + Swatch("XYZ ", {0, 0, 0});
    const QString Path = WriteFile(Dir, "p.ase", "ASEF" + Be(0x00010000, 4) + Be(6, 4) + Blocks);
    const TCliRun Run = RunCli({"palette", "show", Path});
    QCOMPARE(Run.ExitCode, 0);
    QCOMPARE(Run.Out, QStringLiteral("format: ase\nname: \nauthor: \ncomment: \n"
                                     "dropped: 2 swatches (unknown colour model)\n"
                                     "0\t#FF0000\tc\n1\t#FFFFFF\tc\n"));

    const QString One = WriteFile(Dir, "one.ase",
                                  "ASEF" + Be(0x00010000, 4) + Be(2, 4) + Swatch("RGB ", {0, 0, 1}) +
                                      Swatch("HSV ", {1, 1, 1}));
    QCOMPARE(RunCli({"palette", "show", One}).Out,
             QStringLiteral("format: ase\nname: \nauthor: \ncomment: \n"
                            "dropped: 1 swatch (unknown colour model)\n0\t#0000FF\tc\n"));
}

void tst_CliPaletteFormats::ConvertWrites_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("gpl") << "gpl"
                         << QByteArray("GIMP Palette\nName: Web basics\n# Two colors\n255   0   0\tRed\n"
                                       "  0 128   0\tGreen\n");
    QTest::newRow("css") << "css"
                         << QByteArray(
                                "/* Web basics */\n:root {\n  --red: #ff0000;\n  --green: #008000;\n}\n");
    QTest::newRow("hex") << "hex" << QByteArray("ff0000\n008000\n");
    // The byte layout itself is checked in tst_AsePalette; here the program writes what the library does.
    TColorPalette Palette;
    if (!Palette.TryLoadFromFile(PaletteData("web_basics.hueset")))
        qFatal("web_basics.hueset does not load");
    QTest::newRow("ase") << "ase" << AsePaletteBytes(Palette);
}

void tst_CliPaletteFormats::ConvertWrites()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, expected);
    QTemporaryDir Dir;
    const QString Out = Dir.filePath(QStringLiteral("out"));
    const TCliRun Run = RunCli({"palette", "convert", "--to", format, PaletteData("web_basics.hueset"), Out});
    QCOMPARE(Run.Err, QString());
    QCOMPARE(Run.ExitCode, 0);
    QCOMPARE(Run.Out, QString());
    QCOMPARE(ReadAll(Out), expected);
}

void tst_CliPaletteFormats::ConvertRoundTrips_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    const QString Colors = QStringLiteral("0\t#FF0000\tRed\n0\t#008000\tGreen\n");
    QTest::newRow("gpl") << "gpl"
                         << "format: gpl\nname: Web basics\nauthor: \ncomment: Two colors\n" + Colors;
    QTest::newRow("ase") << "ase"
                         << "format: ase\nname: \nauthor: \ncomment: \n" + Colors;
    QTest::newRow("hex") << "hex"
                         << "format: hex\nname: \nauthor: \ncomment: \n0\t#FF0000\t\n0\t#008000\t\n";
}

void tst_CliPaletteFormats::ConvertRoundTrips()
{
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QTemporaryDir Dir;
    const QString Out = Dir.filePath(QStringLiteral("out.") + format);
    QCOMPARE(RunCli({"palette", "convert", "--to=" + format, PaletteData("web_basics.hueset"), Out}).ExitCode,
             0);
    const TCliRun Show = RunCli({"palette", "show", Out});
    QCOMPARE(Show.ExitCode, 0);
    QCOMPARE(Show.Out, shown);
    // And back to JSON: the colours and names of the original.
    const QString Back = Dir.filePath(QStringLiteral("back.hueset"));
    QCOMPARE(RunCli({"palette", "convert", Out, Back}).ExitCode, 0);
    QVERIFY(RunCli({"palette", "show", Back}).Out.endsWith(shown.section(u'\n', 4)));
}

void tst_CliPaletteFormats::BadInputCouldNotLoad_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("gpl channel 256") << QByteArray("GIMP Palette\n1 2 256\n");
    QTest::newRow("gpl letters") << QByteArray("GIMP Palette\nr g b\n");
    QTest::newRow("ase truncated") << QByteArray("ASEF") + Be(0x00010000, 4) + Be(1, 4) + Be(1, 2);
    QTest::newRow("ase length past the end")
        << QByteArray("ASEF") + Be(0x00010000, 4) + Be(1, 4) + Be(1, 2) + Be(0xFFFFFFF0, 4) + "abc";
    QTest::newRow("hex with a bad line") << QByteArray("ff0000\nzz0000\n");
}

void tst_CliPaletteFormats::BadInputCouldNotLoad()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir Dir;
    const QString Path = WriteFile(Dir, "bad", bytes);
    const TCliRun Run = RunCli({"palette", "show", Path});
    QCOMPARE(Run.ExitCode, 1);
    QCOMPARE(Run.Out, QString());
    QCOMPARE(Run.Err, QStringLiteral("Could not load the color palette from the file \"%1\".\n").arg(Path));
}

void tst_CliPaletteFormats::UnknownFormatListsTheFormats()
{
    const TCliRun Run = RunCli({"palette", "convert", "--to", "xml", "a", "b"});
    QCOMPARE(Run.ExitCode, 2);
    QVERIFY(Run.Err.startsWith(QStringLiteral(
        "hueset-cli: unknown palette format xml (json, json-compact, ini, gpl, ase, css or hex)\n")));
    QVERIFY(RunCli({"--help"}).Out.contains(QStringLiteral("json-compact, ini, gpl, ase, css or hex")));
}

QTEST_GUILESS_MAIN(tst_CliPaletteFormats)
#include "tst_CliPaletteFormats.moc"
