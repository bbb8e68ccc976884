/*
 * Checks reading and writing of GIMP palette text: whole files, small inputs with odd but legal
 * layout, inputs that must be refused, and the writer's exact bytes. Most loads go through
 * TColorPalette, which detects the format itself, so PaletteDataType is compared as well; some
 * call LoadGplPalette directly. Rows() flattens a loaded palette to one string for the
 * comparisons. The format holds a single list of colours, so a load gives one unnamed group.
 */
#include "PaletteDescription.h"
#include "palette/ColorPalette.h"
#include "palette/GplPalette.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>

class tst_GplPalette : public QObject {
    Q_OBJECT

private slots:
    void RealPalettesLoad_data();
    void RealPalettesLoad();
    void FixturesLoad_data();
    void FixturesLoad();
    void Quirks_data();
    void Quirks();
    void BadRowsFailTheLoad_data();
    void BadRowsFailTheLoad();
    void OnlyTheHeaderLineIsRecognised_data();
    void OnlyTheHeaderLineIsRecognised();
    void LongBlankRunsLoadInLinearTime();
    void InvalidUtf8BecomesReplacement();
    void WritesGimpPalette();
    void WriterKeepsRowsOnOneLine();
    void RoundTrip();
};

namespace {

// The directory macro must expand to a string literal, because it is joined with "/" at compile
// time.
QString DataFile(const char *Name)
{
    return QStringLiteral(HUESET_TEST_DATA_DIR "/") + QLatin1StringView(Name);
}

// "rrggbb name" per colour of the palette's only group, joined by " | ".
QString Rows(const TColorPalette &Palette)
{
    // Any other number of groups yields a text such as "0 groups". This keeps GetColorGroup(0)
    // from being called without a group, and lets an expected empty string mean one group without
    // colours.
    if (Palette.ColorGroupCount() != 1)
        return QStringLiteral("%1 groups").arg(Palette.ColorGroupCount());
    QStringList rows;
    const TColorGroup &group = Palette.GetColorGroup(0);
    for (int i = 0; i < group.Count(); ++i) {
        const TRgbChannels rgb = GetRgbChannels(group.GetColorItem(i).Color);
        // Channels come out as red, green, blue with two lower-case digits each, so 7 is "07". The
        // name is filled in last, since a "%1" inside a name would otherwise be taken for a
        // placeholder by a later arg(). An empty name leaves a trailing blank.
        rows << QStringLiteral("%1%2%3 %4")
                    .arg(rgb.R, 2, 16, QChar(u'0'))
                    .arg(rgb.G, 2, 16, QChar(u'0'))
                    .arg(rgb.B, 2, 16, QChar(u'0'))
                    .arg(group.GetColorItem(i).Name);
    }
    return rows.join(QStringLiteral(" | "));
}

} // namespace

void tst_GplPalette::RealPalettesLoad_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("rows"); // "index: rrggbb name" samples

    QStringList tango;
    const char *tangoNames[] = {"Butter", "Chameleon", "Orange",     "Sky Blue",
                                "Plum",   "Chocolate", "Scarlet Red"};
    const char *tangoColors[] = {"fce94f", "edd400", "c4a000", "8ae234", "73d216", "4e9a06", "fcaf3e",
                                 "f57900", "ce5c00", "729fcf", "3465a4", "204a87", "ad7fa8", "75507b",
                                 "5c3566", "e9b96e", "c17d11", "8f5902", "ef2929", "cc0000", "a40000"};
    // Seven names with three shades each: i = 10 gives name 10 / 3 = 3, "Sky Blue", and shade 10 %
    // 3 + 1 = 2, so the row is "10: 3465a4 Sky Blue 2".
    for (int i = 0; i < 21; ++i)
        tango << QStringLiteral("%1: %2 %3 %4")
                     .arg(i)
                     .arg(QLatin1StringView(tangoColors[i]), QLatin1StringView(tangoNames[i / 3]))
                     .arg(i % 3 + 1);
    const char *aluminium[] = {"eeeeec", "d3d7cf", "babdb6", "888a85", "555753", "2e3436"};
    // The six Aluminium shades do not fit the groups of three and take the indices 21 to 26, which
    // makes the 27 colours expected below.
    for (int i = 0; i < 6; ++i)
        tango << QStringLiteral("%1: %2 Aluminium %3")
                     .arg(21 + i)
                     .arg(QLatin1StringView(aluminium[i]))
                     .arg(i + 1);
    QTest::newRow("gimp-data Tango") << "gimp-data_Tango.gpl"
                                     << "Tango Icon Theme"
                                     << "" << 27 << tango;
    // These colours have no names; the blank at the end of each sample is the separator Rows()
    // writes before the empty name. Several comment lines are joined by line feeds.
    QTest::newRow("inkscape Bootstrap 5")
        << "inkscape_Bootstrap5.gpl"
        << "Bootstrap 5"
        << "Generated with Inkscape Generate Palette\nAssembled by meetdilip" << 90
        << QStringList{"0: 05285b ", "9: 250657 ", "43: ed969e ", "89: abdee5 "};
    QTest::newRow("mypaint-data Classic 4")
        << "mypaint-data_Classic_4.gpl"
        << "Classic 4"
        << "Four classic figure painting colours; pigment approximations.\n"
           "Andrew Chadwick 2012-07-06, CC0\nhttps://creativecommons.org/publicdomain/zero/1.0/"
        << 4
        << QStringList{"0: f5faf4 Titanium white", "1: cc7b22 Ochre", "2: c32508 Vermillion",
                       "3: 181d20 Bone black"};
}

void tst_GplPalette::RealPalettesLoad()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QString, comment);
    QFETCH(int, count);
    QFETCH(QStringList, rows);
    const QDir real(QStringLiteral(HUESET_REAL_PALETTES_DIR));
    QVERIFY2(real.exists(file), qPrintable(real.filePath(file)));
    TColorPalette palette;
    QVERIFY(palette.TryLoadFromFile(real.filePath(file)));
    QCOMPARE(palette.PaletteDataType(), pdtGpl);
    QCOMPARE(palette.PaletteName(), name);
    QCOMPARE(palette.Comment(), comment);
    QCOMPARE(palette.ColorGroupCount(), 1);
    QCOMPARE(palette.AllColorCount(), count);
    // Splitting relies on no name holding " | "; the size check after it would notice one that
    // does.
    const QStringList all = Rows(palette).split(QStringLiteral(" | "));
    QCOMPARE(all.size(), count);
    for (const QString &row : rows) {
        // Cuts a sample at its first colon: "9: 250657 " means index 9 and row "250657 ". The
        // offset of 2 skips the colon and one blank, and later colons stay part of the name.
        const qsizetype colon = row.indexOf(u':');
        QCOMPARE(all[row.left(colon).toInt()], row.mid(colon + 2));
    }
}

void tst_GplPalette::FixturesLoad_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("rows");
    // The blue without a name shows as two blanks before the separator.
    QTest::newRow("BOM, CR LF, Columns: 0, UTF-8")
        << "quirks_crlf_bom.gpl" << QStringLiteral("Caf\u00E9 cr\u00E8me") << "Written by hand"
        << QStringLiteral(
               "ff0000 Rouge vif | 008000 Gr\u00FCn | 0000ff  | 0c2238 \u00DCn\u00EFc\u00F6d\u00E9 "
               "\u540D\u524D");
    // A "#" that follows three channels belongs to the name, while comment lines between rows are
    // still collected into the palette's comment.
    QTest::newRow("names after blanks and TABs, comments between rows")
        << "quirks_names.gpl"
        << "Names"
        << "two comment lines\n\nbetween rows"
        << "010203  | 040506 Tabbed | 070809 Spaced name | 0a0b0c Padded | ffffff #not a comment";
}

void tst_GplPalette::FixturesLoad()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QString, comment);
    QFETCH(QString, rows);
    TColorPalette palette;
    QVERIFY(palette.TryLoadFromFile(DataFile(file.toLatin1().constData())));
    QCOMPARE(palette.PaletteDataType(), pdtGpl);
    QCOMPARE(palette.PaletteName(), name);
    QCOMPARE(palette.Comment(), comment);
    QCOMPARE(Rows(palette), rows);
    // The name in the file goes to the palette, and the group stays unnamed.
    QCOMPARE(palette.GetColorGroup(0).GroupName(), QString());
}

void tst_GplPalette::Quirks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rows");
    // A header alone is a valid palette. The empty expected text stands for one group without
    // colours, as Rows() would otherwise answer "0 groups".
    QTest::newRow("header only") << QByteArray("GIMP Palette\n") << ""
                                 << "";
    QTest::newRow("header without line end") << QByteArray("GIMP Palette") << ""
                                             << "";
    QTest::newRow("CR line ends") << QByteArray("GIMP Palette\rName: N\r1 2 3 a\r4 5 6\r") << "N"
                                  << "010203 a | 040506 ";
    QTest::newRow("blanks around the header") << QByteArray("  GIMP Palette \t\n0 0 0\n") << ""
                                              << "000000 ";
    QTest::newRow("Columns before Name") << QByteArray("GIMP Palette\nColumns: 16\nName: X\n0 0 0\n") << "X"
                                         << "000000 ";
    // Channels are decimal whatever their leading zeros: 007 is 7 and 0255 is 255, giving 07ff00.
    // An octal reading would give other values.
    QTest::newRow("leading zeros") << QByteArray("GIMP Palette\n007 0255 000\n") << ""
                                   << "07ff00 ";
    QTest::newRow("name with inner TAB") << QByteArray("GIMP Palette\n1 1 1 a\tb\n") << ""
                                         << "010101 a\tb";
    // Only the first three numbers are channels; what follows is the name, even if it is made of
    // digits.
    QTest::newRow("name that looks like a row") << QByteArray("GIMP Palette\n1 1 1 2 2 2\n") << ""
                                                << "010101 2 2 2";
    QTest::newRow("Columns: without value") << QByteArray("GIMP Palette\nColumns:\n1 1 1\n") << ""
                                            << "010101 ";
    QTest::newRow("empty Name:") << QByteArray("GIMP Palette\nName:\n1 1 1\n") << ""
                                 << "010101 ";
}

void tst_GplPalette::Quirks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QString, rows);
    TColorPalette palette;
    QVERIFY(palette.TryLoadFromBytes(bytes));
    QCOMPARE(palette.PaletteDataType(), pdtGpl);
    QCOMPARE(palette.PaletteName(), name);
    QCOMPARE(Rows(palette), rows);
}

// One bad row refuses the whole file instead of being skipped, so a text that merely resembles a
// palette is not half loaded.
void tst_GplPalette::BadRowsFailTheLoad_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("channel 256") << QByteArray("GIMP Palette\n256 0 0 x\n");
    // Twenty digits do not fit 64 bits, so the range check must hold without the number wrapping
    // round into 0 to 255.
    QTest::newRow("huge channel") << QByteArray("GIMP Palette\n0 99999999999999999999 0\n");
    QTest::newRow("negative channel") << QByteArray("GIMP Palette\n-1 0 0\n");
    QTest::newRow("plus sign") << QByteArray("GIMP Palette\n+1 0 0\n");
    QTest::newRow("decimal point") << QByteArray("GIMP Palette\n1.5 0 0\n");
    QTest::newRow("letters") << QByteArray("GIMP Palette\nred green blue\n");
    QTest::newRow("hex channel") << QByteArray("GIMP Palette\n0x10 0 0\n");
    QTest::newRow("two channels") << QByteArray("GIMP Palette\n1 2\n");
    QTest::newRow("two channels and a name") << QByteArray("GIMP Palette\n1 2 blue\n");
    QTest::newRow("letter after third channel") << QByteArray("GIMP Palette\n1 2 3x\n");
    QTest::newRow("comma separated") << QByteArray("GIMP Palette\n1,2,3\n");
    // Once a row has been read the header fields are over, and this line is judged as a row.
    QTest::newRow("Name: after a row") << QByteArray("GIMP Palette\n1 1 1\nName: late\n");
    QTest::newRow("bad row after good rows") << QByteArray("GIMP Palette\n1 2 3\n4 5 6\n7 8 300\n");
    // The length is given because the text holds a NUL: 13 bytes of header line and 8 of row make
    // 21. The escape \000 takes three octal digits, so the 2 after it is a character of its own.
    QTest::newRow("NUL inside a channel") << QByteArray("GIMP Palette\n1\0002 3 4\n", 21);
    QTest::newRow("lower-case header") << QByteArray("gimp palette\n1 2 3\n");
    QTest::newRow("header not first") << QByteArray("\nGIMP Palette\n1 2 3\n");
    QTest::newRow("truncated header") << QByteArray("GIMP Pal");
    // One byte-order mark is accepted, as the recognition tests show; a second one counts as text
    // before the header.
    QTest::newRow("two byte-order marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFGIMP Palette\n1 2 3\n");
}

void tst_GplPalette::BadRowsFailTheLoad()
{
    QFETCH(QByteArray, bytes);
    TColorPalette palette;
    QVERIFY(!TryLoadOverAGroup(palette, bytes));
    // A failed load must leave no type, group or name behind. The direct call below is held to the
    // same rule for groups, so callers need not clean up after it.
    QCOMPARE(palette.PaletteDataType(), pdtUnknown);
    QCOMPARE(palette.ColorGroupCount(), 0);
    QCOMPARE(palette.PaletteName(), QString());
    QVERIFY(!LoadGplPalette(bytes, palette));
    QCOMPARE(palette.ColorGroupCount(), 0);
}

void tst_GplPalette::OnlyTheHeaderLineIsRecognised_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("recognised");
    QTest::newRow("header") << QByteArray("GIMP Palette") << true;
    QTest::newRow("header and a row") << QByteArray("GIMP Palette\r\n1 2 3\r\n") << true;
    QTest::newRow("blanks around") << QByteArray(" GIMP Palette\t\n") << true;
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFGIMP Palette\n") << true;
    // The header has to fill its line apart from blanks; a matching beginning is not enough.
    QTest::newRow("version after the header") << QByteArray("GIMP Palette v2") << false;
    QTest::newRow("version on the header line") << QByteArray("GIMP Palette v2\n1 2 3\n") << false;
    QTest::newRow("lower case") << QByteArray("gimp palette\n") << false;
    QTest::newRow("cut") << QByteArray("GIMP Palett") << false;
    QTest::newRow("second line") << QByteArray("\nGIMP Palette\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_GplPalette::OnlyTheHeaderLineIsRecognised()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, recognised);
    QCOMPARE(IsGplPalette(bytes), recognised);
    TColorPalette palette;
    // Recognition and loading can share one expected value only because every row line in this
    // table is well formed. A row with a bad channel would be recognised and still fail to load.
    QCOMPARE(LoadGplPalette(bytes, palette), recognised);
}

void tst_GplPalette::LongBlankRunsLoadInLinearTime()
{
    // Ten million blanks make a rescan from each position take about 10^14 steps, far beyond the
    // limit of five seconds, while one pass stays well inside it.
    const QByteArray blanks(10'000'000, ' ');
    const QByteArray tabs(10'000'000, '\t');
    // The member Rows hides the function of that name only inside this struct, so the calls to
    // Rows(palette) below still reach the function.
    struct TCase {
        QByteArray Bytes;
        bool Loads;
        QString Rows;
    };
    // The runs stand where a reader may skip or trim: on a blank line, between channels, after a
    // name, inside a name, at an unfinished row and in a comment. Blanks inside a name have to
    // survive, the ones around it do not.
    const TCase cases[] = {
        {"GIMP Palette\n" + blanks + "\n1 2 3\n", true, "010203 "},
        {"GIMP Palette\n1" + blanks + "2" + tabs + "3" + blanks + "name" + blanks + "\n", true,
         "010203 name"},
        {"GIMP Palette\n1 2 3 a" + blanks + "b\n", true, "010203 a" + QString::fromLatin1(blanks) + "b"},
        {"GIMP Palette\n1 2" + blanks, false, QString()},
        {"GIMP Palette\n#" + blanks + "\n", true, ""},
    };
    for (const TCase &testCase : cases) {
        // Each case has its own timer, read before Rows() runs, so building the comparison text
        // does not count.
        QElapsedTimer timer;
        timer.start();
        TColorPalette palette;
        QCOMPARE(palette.TryLoadFromBytes(testCase.Bytes), testCase.Loads);
        QVERIFY2(timer.elapsed() < 5000, "a long line took too long");
        // A refused text leaves no group, so there are no rows to compare.
        if (testCase.Loads)
            QCOMPARE(Rows(palette), testCase.Rows);
    }
}

void tst_GplPalette::InvalidUtf8BecomesReplacement()
{
    TColorPalette palette;
    QVERIFY(
        palette.TryLoadFromBytes(QByteArray("GIMP Palette\nName: a\xFF\n1 2 3 caf\xE9\n4 5 6 \xC0\xAF\n")));
    QCOMPARE(palette.PaletteName(), QStringLiteral("a\uFFFD"));
    // The 0xE9 opens a sequence that the line feed cuts short. It becomes one replacement
    // character and the line feed still ends the row. 0xC0 and 0xAF are invalid in UTF-8 and give
    // one each.
    QCOMPARE(Rows(palette), QStringLiteral("010203 caf\uFFFD | 040506 \uFFFD\uFFFD"));
}

void tst_GplPalette::WritesGimpPalette()
{
    TColorPalette palette;
    FillWebBasics(palette);
    // Every comment line gets its own "#". The empty one is written without a trailing blank, and
    // the two blanks before "indented" follow the one the writer adds.
    palette.SetComment(QStringLiteral("First line\r\n\r\n  indented"));
    TColorGroup &second = palette.AddGroup(QStringLiteral("More"));
    second.AddColor(RgbToColor(7, 80, 255), QString());
    second.AddColor(clNone, QStringLiteral("none"));
    second.AddColor(RgbToColor(1, 2, 3), QStringLiteral("Caf\u00E9"));
    // Channels are padded to three columns and a TAB precedes the name, so an unnamed colour ends
    // right after its last digit. The clNone entry is missing, and the groups run together without
    // their titles.
    QCOMPARE(GplPaletteBytes(palette), QByteArray("GIMP Palette\n"
                                                  "Name: Web basics\n"
                                                  "# First line\n"
                                                  "#\n"
                                                  "#   indented\n"
                                                  "255   0   0\tRed\n"
                                                  "  0 128   0\tGreen\n"
                                                  "  7  80 255\n"
                                                  "  1   2   3\tCaf\xC3\xA9\n"));
    TColorPalette empty;
    // Without a palette name there is no "Name:" line, not an empty one.
    QCOMPARE(GplPaletteBytes(empty), QByteArray("GIMP Palette\n"));
}

void tst_GplPalette::WriterKeepsRowsOnOneLine()
{
    TColorPalette palette;
    palette.SetPaletteName(QStringLiteral("two\nlines"));
    // A line break in a name would start a new line "b", which the reader refuses as a bad row.
    // Each break character becomes one blank, so CR LF leaves two.
    palette.AddGroup(QString()).AddColor(clRed, QStringLiteral("a\r\nb"));
    const QByteArray bytes = GplPaletteBytes(palette);
    QCOMPARE(bytes, QByteArray("GIMP Palette\nName: two lines\n255   0   0\ta  b\n"));
    TColorPalette reloaded;
    QVERIFY(LoadGplPalette(bytes, reloaded));
    QCOMPARE(reloaded.PaletteName(), QStringLiteral("two lines"));
    QCOMPARE(Rows(reloaded), QStringLiteral("ff0000 a  b"));
}

void tst_GplPalette::RoundTrip()
{
    TColorPalette palette;
    palette.SetPaletteName(QStringLiteral("R\u00F6und trip \U0001F3A8"));
    palette.SetComment(QStringLiteral("one\n\ntwo"));
    // One unnamed group is all the format can give back; a group title or a second group would
    // make the descriptions differ.
    TColorGroup &group = palette.AddGroup(QString());
    group.AddColor(clBlack, QStringLiteral("Black"));
    group.AddColor(clWhite, QString());
    group.AddColor(RgbToColor(1, 254, 128), QStringLiteral("inner  spaces and \u540D\u524D"));
    group.AddColor(clWhite, QStringLiteral("White again"));
    // After the channels this must come back as a name and not as a comment. The repeated white
    // above has to stay a separate entry too.
    group.AddColor(RgbToColor(10, 20, 30), QStringLiteral("# hash"));
    TColorPalette reloaded;
    QVERIFY(reloaded.TryLoadFromBytes(GplPaletteBytes(palette)));
    QCOMPARE(reloaded.PaletteDataType(), pdtGpl);
    QCOMPARE(DescribePalette(reloaded), DescribePalette(palette));
}

QTEST_APPLESS_MAIN(tst_GplPalette)
#include "tst_GplPalette.moc"
