/*
 * Checks palette show and convert with the formats beyond JSON and INI. Sample files and
 * hand-built byte strings are fed to the program, and its text or the written file is compared
 * with an exact expectation. Be and Swatch build ASE files block by block, so that a test can
 * include colour models and lengths that a proper writer would not produce. Further tests convert
 * to a format and back, refuse empty palettes where the result could not be loaded again, and
 * check the list of format names.
 */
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
    void EmptyPaletteIsNotWrittenAsHexOrIni_data();
    void EmptyPaletteIsNotWrittenAsHexOrIni();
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
    const QString path = Dir.filePath(QLatin1StringView(Name));
    // Stops the whole test program on failure, since a helper with a return value cannot use
    // QVERIFY.
    if (!WriteAll(path, Bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Gives the lowest Bytes bytes of V, highest first: Be(8, 4) is 00 00 00 08 and Be('c', 2) is 00
// 63, one UTF-16 unit. Bytes must not exceed 4, as a shift by 32 or more is undefined.
QByteArray Be(std::uint32_t V, int Bytes)
{
    QByteArray out;
    for (int i = Bytes - 1; i >= 0; --i)
        out += char(V >> (8 * i) & 0xFF);
    return out;
}

// One colour block: name "c", the model and its values.
QByteArray Swatch(const char *Model, std::initializer_list<float> Values)
{
    // The name length 2 counts the letter and the closing zero. Model must have four characters,
    // so shorter names are padded with a blank, as in "RGB ".
    QByteArray body = Be(2, 2) + Be('c', 2) + Be(0, 2) + QByteArray(Model, 4);
    for (float v : Values)
        body += Be(std::bit_cast<std::uint32_t>(v), 4);
    body += Be(2, 2);
    // The length covers only what follows it, not the type or itself. With three values that is 2
    // + 2 + 2 + 4 + 12 + 2 = 24 bytes.
    return Be(1, 2) + Be(std::uint32_t(body.size()), 4) + body;
}

} // namespace

void tst_CliPaletteFormats::ShowsFormat_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    // Comment lines from different places are joined into one comment. A # after the channel
    // values belongs to the name, as the last row shows.
    QTest::newRow("gpl")
        << PaletteData("quirks_names.gpl")
        << "format: gpl\nname: Names\nauthor: \ncomment: two comment lines\\n\\nbetween rows\n"
           "0\t#010203\t\n0\t#040506\tTabbed\n0\t#070809\tSpaced name\n0\t#0A0B0C\tPadded\n"
           "0\t#FFFFFF\t#not a comment\n";
    // The format has no names, so each row ends with its tab.
    QTest::newRow("hex")
        << PaletteData("sample.hex")
        << "format: hex\nname: \nauthor: \ncomment: \n0\t#FF0000\t\n0\t#00FF00\t\n0\t#0000FF\t\n";
}

void tst_CliPaletteFormats::ShowsFormat()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);
    const TCliRun run = RunCli({"palette", "show", file});
    QCOMPARE(run.Err, QString());
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Out, expected);
}

void tst_CliPaletteFormats::ShowsDroppedSwatches()
{
    QTemporaryDir dir;
    // The block length 8 is the two-byte count plus three characters of two bytes: G, 1 and the
    // closing zero.
    const QByteArray group = Be(0xC001, 2) + Be(8, 4) + Be(3, 2) + Be('G', 2) + Be('1', 2) + Be(0, 2);
    // Six blocks, as the file header below must say: group start, two swatches, group end, two
    // swatches. Each pair has one known and one unknown model.
    const QByteArray blocks = group + Swatch("CMYK", {0, 1, 1, 0}) + Swatch("HSV ", {1, 1, 1}) +
                              Be(0xC002, 2) + Be(0, 4) + Swatch("Gray", {1}) + Swatch("XYZ ", {0, 0, 0});
    const QString path = WriteFile(dir, "p.ase", "ASEF" + Be(0x00010000, 4) + Be(6, 4) + blocks);
    const TCliRun run = RunCli({"palette", "show", path});
    QCOMPARE(run.ExitCode, 0);
    // An unknown model costs its own swatch and not the file. CMYK 0, 1, 1, 0 is pure red, and the
    // Gray swatch after the group's end falls into a second group with index 1.
    QCOMPARE(run.Out, QStringLiteral("format: ase\nname: \nauthor: \ncomment: \n"
                                     "dropped: 2 swatches (unknown colour model)\n"
                                     "0\t#FF0000\tc\n1\t#FFFFFF\tc\n"));

    const QString one = WriteFile(dir, "one.ase",
                                  "ASEF" + Be(0x00010000, 4) + Be(2, 4) + Swatch("RGB ", {0, 0, 1}) +
                                      Swatch("HSV ", {1, 1, 1}));
    // A single dropped swatch is reported in the singular.
    QCOMPARE(RunCli({"palette", "show", one}).Out,
             QStringLiteral("format: ase\nname: \nauthor: \ncomment: \n"
                            "dropped: 1 swatch (unknown colour model)\n0\t#0000FF\tc\n"));
}

void tst_CliPaletteFormats::ConvertWrites_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("expected");
    // The channels are padded to three places, and the palette's comment becomes a # line.
    QTest::newRow("gpl") << "gpl"
                         << QByteArray("GIMP Palette\nName: Web basics\n# Two colors\n255   0   0\tRed\n"
                                       "  0 128   0\tGreen\n");
    // Colour names are put in lower case to serve as identifiers, here and in the three named
    // formats further down.
    QTest::newRow("css") << "css"
                         << QByteArray(
                                "/* Web basics */\n:root {\n  --red: #ff0000;\n  --green: #008000;\n}\n");
    QTest::newRow("hex") << "hex" << QByteArray("ff0000\n008000\n");
    QTest::newRow("tokens")
        << "tokens"
        << QByteArray("{\n  \"$description\": \"Web basics\",\n"
                      "  \"red\": {\n    \"$type\": \"color\",\n    \"$value\": \"#ff0000\"\n  },\n"
                      "  \"green\": {\n    \"$type\": \"color\",\n    \"$value\": \"#008000\"\n  }\n}\n");
    QTest::newRow("scss") << "scss" << QByteArray("// Web basics\n$red: #ff0000;\n$green: #008000;\n");
    QTest::newRow("tailwind") << "tailwind"
                              << QByteArray("/* Web basics */\n@theme {\n  --color-red: #ff0000;\n"
                                            "  --color-green: #008000;\n}\n");
    // The byte layout itself is checked in tst_AsePalette; here the program writes what the library does.
    TColorPalette palette;
    // The expected bytes are made in this process from the same file that the program will read.
    if (!palette.TryLoadFromFile(PaletteData("web_basics.hueset")))
        qFatal("web_basics.hueset does not load");
    QTest::newRow("ase") << "ase" << AsePaletteBytes(palette);
}

void tst_CliPaletteFormats::ConvertWrites()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    // The name has no suffix, so --to alone decides the format.
    const QString out = dir.filePath(QStringLiteral("out"));
    const TCliRun run = RunCli({"palette", "convert", "--to", format, PaletteData("web_basics.hueset"), out});
    QCOMPARE(run.Err, QString());
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Out, QString());
    QCOMPARE(ReadAll(out), expected);
}

void tst_CliPaletteFormats::ConvertRoundTrips_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    const QString colors = QStringLiteral("0\t#FF0000\tRed\n0\t#008000\tGreen\n");
    // Each row shows what its format can carry: gpl keeps the palette's name and comment, ase only
    // the colour names, hex only the colours.
    QTest::newRow("gpl") << "gpl"
                         << "format: gpl\nname: Web basics\nauthor: \ncomment: Two colors\n" + colors;
    QTest::newRow("ase") << "ase"
                         << "format: ase\nname: \nauthor: \ncomment: \n" + colors;
    QTest::newRow("hex") << "hex"
                         << "format: hex\nname: \nauthor: \ncomment: \n0\t#FF0000\t\n0\t#008000\t\n";
}

void tst_CliPaletteFormats::ConvertRoundTrips()
{
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.") + format);
    QCOMPARE(RunCli({"palette", "convert", "--to=" + format, PaletteData("web_basics.hueset"), out}).ExitCode,
             0);
    const TCliRun show = RunCli({"palette", "show", out});
    QCOMPARE(show.ExitCode, 0);
    QCOMPARE(show.Out, shown);
    // And back to JSON: the colours and names of the original.
    const QString back = dir.filePath(QStringLiteral("back.hueset"));
    QCOMPARE(RunCli({"palette", "convert", out, back}).ExitCode, 0);
    // The format line differs after the way back, so section drops the four header lines and
    // compares only the colour rows. Names lost by hex stay lost, and both sides then have them
    // empty.
    QVERIFY(RunCli({"palette", "show", back}).Out.endsWith(shown.section(u'\n', 4)));
}

void tst_CliPaletteFormats::EmptyPaletteIsNotWrittenAsHexOrIni_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("toStandardOutput");
    // Two formats with two targets each give four rows.
    for (const char *format : {"hex", "ini"}) {
        QTest::addRow("%s to a file", format) << format << false;
        QTest::addRow("%s to -", format) << format << true;
    }
}

// Written, the file would be empty (hex) or a byte-order mark (INI), neither of which loads.
void tst_CliPaletteFormats::EmptyPaletteIsNotWrittenAsHexOrIni()
{
    QFETCH(QString, format);
    QFETCH(bool, toStandardOutput);
    QTemporaryDir dir;
    // This file does load; it simply holds no groups, so the refusal has to come from the writing
    // side.
    const QString in = WriteTestFile(dir, u"empty.hueset", "{\"Palette\":{}}");
    const QString out = toStandardOutput ? QStringLiteral("-") : dir.filePath("out." + format);
    const TCliRun run = RunCli({"palette", "convert", "--to", format, in, out});
    QCOMPARE(run.ExitCode, 1);
    QCOMPARE(run.Err, QStringLiteral("Cannot write a palette without colours in the %1 format: such a file "
                                     "would not load again.\n")
                          .arg(format));
    QCOMPARE(run.OutBytes, QByteArray());
    // Not even an empty file may be left behind, and with "-" no file of that name may appear
    // either.
    QVERIFY(!QFile::exists(dir.filePath("out." + format)));
    // The formats that keep an empty palette write it.
    const QString gpl = dir.filePath("out.gpl");
    QCOMPARE(RunCli({"palette", "convert", "--to", "gpl", in, gpl}).ExitCode, 0);
    // Only the four header lines are left, which proves that an empty gpl file can be loaded
    // again.
    QCOMPARE(RunCli({"palette", "show", gpl}).Out,
             QStringLiteral("format: gpl\nname: \nauthor: \ncomment: \n"));
}

void tst_CliPaletteFormats::BadInputCouldNotLoad_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // 256 is the first value that does not fit a channel; it is refused, not cut down to 255.
    QTest::newRow("gpl channel 256") << QByteArray("GIMP Palette\n1 2 256\n");
    QTest::newRow("gpl letters") << QByteArray("GIMP Palette\nr g b\n");
    // The header promises one block, but the file ends after the block's type, before its length.
    QTest::newRow("ase truncated") << QByteArray("ASEF") + Be(0x00010000, 4) + Be(1, 4) + Be(1, 2);
    // The length claims almost 4 GiB while three bytes follow. Added to a position in 32 bits it
    // would wrap round and seem to fit.
    QTest::newRow("ase length past the end")
        << QByteArray("ASEF") + Be(0x00010000, 4) + Be(1, 4) + Be(1, 2) + Be(0xFFFFFFF0, 4) + "abc";
    // One bad line rejects the whole file, even after a good one.
    QTest::newRow("hex with a bad line") << QByteArray("ff0000\nzz0000\n");
}

void tst_CliPaletteFormats::BadInputCouldNotLoad()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "bad", bytes);
    const TCliRun run = RunCli({"palette", "show", path});
    QCOMPARE(run.ExitCode, 1);
    QCOMPARE(run.Out, QString());
    QCOMPARE(run.Err, QStringLiteral("Could not load the color palette from the file \"%1\".\n").arg(path));
}

void tst_CliPaletteFormats::UnknownFormatListsTheFormats()
{
    // Neither a nor b exists, so the format has to be checked before any file is touched.
    const TCliRun run = RunCli({"palette", "convert", "--to", "xml", "a", "b"});
    QCOMPARE(run.ExitCode, 2);
    QVERIFY(run.Err.startsWith(QStringLiteral(
        "hueset-cli: unknown palette format xml (json, json-compact, ini, gpl, ase, css, hex, tokens, scss "
        "or tailwind)\n")));
    const QString help = RunCli({"--help"}).Out;
    // Plain json is left out because finding json-compact would find it as well.
    for (const char *format :
         {"json-compact", "ini", "gpl", "ase", "css", "hex", "tokens", "scss", "tailwind"})
        QVERIFY2(help.contains(QLatin1StringView(format)), format);
}

QTEST_GUILESS_MAIN(tst_CliPaletteFormats)
#include "tst_CliPaletteFormats.moc"
