/*
 * Checks the two INI forms of a palette and the reader they share. SaveToIniFile and AsIniFileStr
 * write the whole palette with one running number, while AsIniStr writes a single group in a
 * layout of its own. Both load again as one unnamed group, because the reader takes one colour per
 * section and ignores what sections are called. Expected files come from the test data and are
 * compared byte by byte.
 */
#include "palette/ColorPalette.h"
#include "palette/PaletteDescription.h"
#include "storage/FileError.h"

#include <QTemporaryDir>
#include <QTest>

class tst_IniPalette : public QObject {
    Q_OBJECT

private slots:
    void SaveToIniFileWritesExample();
    void SaveToIniFileNumbersAcrossGroupsInHtml();
    void SaveToIniFileReplacesLongerFile();
    void AsIniStrWritesExample();
    void AsIniStrUsesPrefixAndExportType();
    void AsIniStrOfEmptyGroupIsEmpty();
    void HandWrittenFileLoads();
    void LoadFromIniStrRules_data();
    void LoadFromIniStrRules();
    void SectionsWithSameNameEachLoadOwnColors();
    void ConcatenatedGroupTextsReload();
    void LoadFromIniFileEncodings_data();
    void LoadFromIniFileEncodings();
    void LoadFromIniFileMissingFileGivesEmptyGroup();
    void SavedPaletteReloadsAsOneGroup();
    void SaveIntoMissingFolderThrows();
};

namespace {

// These two colours and names are also the content of the red_green files, so a change here needs
// the same change there.
void FillRedGreen(TColorPalette &Palette)
{
    TColorGroup &group = Palette.AddGroup(QStringLiteral("Group1"));
    group.AddColor(clRed, QStringLiteral("Red"));
    group.AddColor(0x008000, QStringLiteral("Green"));
}

} // namespace

void tst_IniPalette::SaveToIniFileWritesExample()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.ini"));
    TColorPalette palette;
    // The INI form has no place for the palette name; the comparison below proves that it leaves
    // no trace.
    palette.SetPaletteName(QStringLiteral("not written"));
    FillRedGreen(palette);
    palette.SaveToIniFile(path);
    const QByteArray expected = ReadAll(TestDataFile("red_green.ini"));
    // Looks at the expected file first: if its byte-order mark or CR LF line ends were lost, the
    // test stops here and not at a puzzling difference below.
    QVERIFY(expected.startsWith("\xEF\xBB\xBF[Color_1]\r\n"));
    QCOMPARE(ReadAll(path), expected);
    // AsIniFileStr gives the same text without the mark, which only the file carries.
    QCOMPARE(QByteArray("\xEF\xBB\xBF") + palette.AsIniFileStr().toUtf8(), expected);
}

void tst_IniPalette::SaveToIniFileNumbersAcrossGroupsInHtml()
{
    TColorPalette palette;
    TColorGroup &a = palette.AddGroup(QStringLiteral("A"));
    // The file form ignores the export type and section prefix of a group and always writes
    // #RRGGBB under Color_.
    a.SetExportColorType(ctRgb);
    a.SetIniSectionPrefix(QStringLiteral("Ignored_"));
    a.AddColor(clRed, QStringLiteral("r"));
    palette.AddGroup(QStringLiteral("empty"));
    TColorGroup &c = palette.AddGroup(QStringLiteral("C"));
    c.AddColor(clNone, QStringLiteral("none"));
    c.AddColor(0x563412, QString());
    // The number runs on over all groups and the empty one uses none up: 1 for A, then 2 and 3 for
    // C. A clNone entry is written as white instead of being dropped, and 0x563412 turns into
    // #123456 because red is its lowest byte.
    QCOMPARE(palette.AsIniFileStr(), QStringLiteral("[Color_1]\r\nColor=#FF0000\r\nName=r\r\n\r\n"
                                                    "[Color_2]\r\nColor=#FFFFFF\r\nName=none\r\n\r\n"
                                                    "[Color_3]\r\nColor=#123456\r\nName=\r\n\r\n"));
}

void tst_IniPalette::SaveToIniFileReplacesLongerFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.ini"));
    TColorPalette palette;
    TColorGroup &group = palette.AddGroup(QString());
    // Five sections make the first file longer than the second, so bytes left over from it would
    // show in the comparison.
    for (int i = 0; i < 5; ++i)
        group.AddColor(i, QStringLiteral("c%1").arg(i));
    palette.SaveToIniFile(path);
    // Without this the red and green group would be added to the five colours, and the second save
    // would write seven sections.
    palette.Clear();
    FillRedGreen(palette);
    palette.SaveToIniFile(path);
    QCOMPARE(ReadAll(path), ReadAll(TestDataFile("red_green.ini")));
}

void tst_IniPalette::AsIniStrWritesExample()
{
    TColorPalette palette;
    FillRedGreen(palette);
    // The group text carries no byte-order mark, so it is compared as plain UTF-8.
    QCOMPARE(palette.GetColorGroup(0).AsIniStr().toUtf8(), ReadAll(TestDataFile("red_green_group.ini")));
}

void tst_IniPalette::AsIniStrUsesPrefixAndExportType()
{
    TColorGroup group;
    group.SetIniSectionPrefix(QStringLiteral("C"));
    group.SetExportColorType(ctRgb);
    group.AddColor(clRed, QStringLiteral("Red"));
    group.AddColor(0x563412, QStringLiteral("x"));
    // Here the prefix and export type do count. 0x563412 holds red 0x12 = 18, green 0x34 = 52 and
    // blue 0x56 = 86, each padded to three digits. Unlike in the file form, Name comes before
    // Color and no blank line follows a section.
    QCOMPARE(group.AsIniStr(), QStringLiteral("[C1]\r\nName=Red\r\nColor=255,000,000\r\n"
                                              "[C2]\r\nName=x\r\nColor=018,052,086\r\n"));
}

void tst_IniPalette::AsIniStrOfEmptyGroupIsEmpty()
{
    const TColorGroup group;
    QVERIFY(group.AsIniStr().isEmpty());
}

void tst_IniPalette::HandWrittenFileLoads()
{
    const QString expected = QStringLiteral("app=/ info=// groups=[: ebce87 Sky]");
    TColorPalette palette;
    QVERIFY(palette.TryLoadFromFile(TestDataFile("hand_written.ini")));
    QCOMPARE(palette.PaletteDataType(), pdtIni);
    QCOMPARE(DescribePalette(palette), expected);
    // The raw value ebce87 read from its low end: 0x87 = 135 red, 0xCE = 206 green, 0xEB = 235
    // blue.
    QCOMPARE(palette.GetColorGroup(0).GetColorItem(0).Color, RgbToColor(135, 206, 235));

    // The second entry point skips the choice of format and must end in the same state.
    TColorPalette byIniFile;
    QVERIFY(byIniFile.LoadFromIniFile(TestDataFile("hand_written.ini")));
    QCOMPARE(byIniFile.PaletteDataType(), pdtIni);
    QCOMPARE(DescribePalette(byIniFile), expected);
}

void tst_IniPalette::LoadFromIniStrRules_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("expected");
    // A text without sections still gives a group, so callers can rely on group 0 after this load.
    QTest::newRow("empty text gives one empty group") << QString() << QString();
    QTest::newRow("[] gives one empty group") << QStringLiteral("[]") << QString();
    QTest::newRow("keys ignore case and blanks")
        << QStringLiteral("[a]\nname = Sky\nCOLOR = 135,206,235") << QStringLiteral("ebce87 Sky");
    QTest::newRow("missing name is empty")
        << QStringLiteral("[a]\r\nColor=#FF0000\r\n") << QStringLiteral("0000ff ");
    // A section needs a readable colour to count; a colour word such as "Red" is not one. The
    // short form #00F stands for #0000FF, which is ff0000 as a raw value.
    QTest::newRow("missing, empty and bad colours skipped")
        << QStringLiteral("[a]\nName=no colour\n[b]\nColor=\nName=empty\n[c]\nColor=Red\nName=bad\n"
                          "[d]\nColor=  \nName=blank\n[e]\nColor=#00F\nName=ok")
        << QStringLiteral("ff0000 ok");
    QTest::newRow("first of two keys counts")
        << QStringLiteral("[a]\nColor=#FF0000\nColor=#00FF00\nName=x\nName=y") << QStringLiteral("0000ff x");
    QTest::newRow("lines before the first section ignored")
        << QStringLiteral("Color=#FFFFFF\nName=top\n[a]\nColor=#000000\nName=in")
        << QStringLiteral("000000 in");
    QTest::newRow("comments and slashes")
        << QStringLiteral("; c\n[a]\n;Color=#FFFFFF\n// x=1\nColor=#010203") << QStringLiteral("030201 ");
    // A plain decimal number is taken as the raw value, so 1 is 000001.
    QTest::newRow("CR only line ends") << QStringLiteral("[a]\rColor=1\rName=one\r[b]\rColor=2\rName=two")
                                       << QStringLiteral("000001 one, 000002 two");
    // The "$" form is a raw value as well and keeps its digit order, whereas "#" puts red first.
    // Only the first "=" separates key and value, and quotes are kept as part of the name.
    QTest::newRow("value keeps inner '=' and quotes")
        << QStringLiteral("[a]\nName=\"a=b\"\nColor=$00563412") << QStringLiteral("563412 \"a=b\"");
    // Colours follow the order of the sections in the text, not the number in their names.
    QTest::newRow("section names carry no meaning")
        << QStringLiteral("[x]\nColor=#FF0000\n[Color_9]\nColor=#0000FF")
        << QStringLiteral("0000ff , ff0000 ");
    QTest::newRow("trimmed section header")
        << QStringLiteral("  [ a ]  \n\tColor = 0,0,255\t") << QStringLiteral("ff0000 ");
}

void tst_IniPalette::LoadFromIniStrRules()
{
    QFETCH(QString, ini);
    QFETCH(QString, expected);
    TColorPalette palette;
    // The old author and group must be gone afterwards; either would show in the description.
    palette.SetAuthor(QStringLiteral("old"));
    palette.AddGroup(QStringLiteral("old"));
    palette.LoadFromIniStr(ini);
    QCOMPARE(palette.PaletteDataType(), pdtIni);
    QCOMPARE(DescribePalette(palette), QStringLiteral("app=/ info=// groups=[: %1]").arg(expected));
}

void tst_IniPalette::SectionsWithSameNameEachLoadOwnColors()
{
    TColorPalette palette;
    // Many INI readers merge sections of the same name, regardless of case, and would return one
    // colour here. This reader has to treat every header as a new section.
    palette.LoadFromIniStr(QStringLiteral("[Color_1]\nColor=#FF0000\nName=Red\n"
                                          "[Color_1]\nColor=#008000\nName=Green\n"
                                          "[color_1]\nName=Blue\nColor=#0000FF\n"));
    QCOMPARE(DescribePalette(palette),
             QStringLiteral("app=/ info=// groups=[: 0000ff Red, 008000 Green, ff0000 Blue]"));
}

void tst_IniPalette::ConcatenatedGroupTextsReload()
{
    TColorPalette palette;
    FillRedGreen(palette);
    TColorGroup &second = palette.AddGroup(QStringLiteral("Second"));
    second.AddColor(clBlue, QStringLiteral("Blue"));
    // Each group numbers its sections from 1, so the joined text holds [Color_1] twice. It reloads
    // in full only because equal section names are kept apart.
    const QString text = palette.GetColorGroup(0).AsIniStr() + second.AsIniStr();
    QVERIFY(text.contains(u"[Color_1]\r\nName=Red") && text.contains(u"[Color_1]\r\nName=Blue"));
    TColorPalette loaded;
    loaded.LoadFromIniStr(text);
    QCOMPARE(DescribePalette(loaded),
             QStringLiteral("app=/ info=// groups=[: 0000ff Red, 008000 Green, ff0000 Blue]"));
}

void tst_IniPalette::LoadFromIniFileEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QStringLiteral("[a]\r\nColor=#FF0000\r\nName=caf\u00E9\r\n");
    QTest::newRow("UTF-8 with BOM") << "\xEF\xBB\xBF" + text.toUtf8();
    QByteArray utf16("\xFF\xFE", 2);
    // Appends the low byte before the high one, as the mark 0xFF 0xFE announces.
    for (QChar c : text) {
        utf16.append(char(c.unicode() & 0xFF));
        utf16.append(char(c.unicode() >> 8));
    }
    QTest::newRow("UTF-16 LE with BOM") << utf16;
    // A lone 0xE9 before a CR is not valid UTF-8, so without a mark the reader has to fall back to
    // Windows-1252, where it is the same letter as in the other rows.
    QTest::newRow("Windows-1252 without BOM") << QByteArray("[a]\r\nColor=#FF0000\r\nName=caf\xE9\r\n");
}

void tst_IniPalette::LoadFromIniFileEncodings()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    TColorPalette palette;
    QVERIFY(palette.LoadFromIniFile(WriteTestFile(dir, u"p.ini", bytes)));
    QCOMPARE(palette.PaletteDataType(), pdtIni);
    QCOMPARE(DescribePalette(palette), QStringLiteral("app=/ info=// groups=[: 0000ff caf\u00E9]"));
}

void tst_IniPalette::LoadFromIniFileMissingFileGivesEmptyGroup()
{
    QTemporaryDir dir;
    TColorPalette palette;
    palette.AddGroup(QStringLiteral("old")).AddColor(clRed, QString());
    // A missing file counts as an empty one: the call succeeds, the old group is replaced and one
    // empty group remains. The return value therefore does not tell whether the file exists.
    QVERIFY(palette.LoadFromIniFile(dir.filePath(QStringLiteral("missing.ini"))));
    QCOMPARE(palette.PaletteDataType(), pdtIni);
    QCOMPARE(DescribePalette(palette), QStringLiteral("app=/ info=// groups=[: ]"));
}

void tst_IniPalette::SavedPaletteReloadsAsOneGroup()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.hueset"));
    TColorPalette palette;
    FillRedGreen(palette);
    // The second group shows that titles are lost on the way, and its colour ends up in the same
    // list as the first two.
    palette.AddGroup(QStringLiteral("B")).AddColor(0x123456, QStringLiteral(" spaced name \u00E9"));
    palette.SaveToIniFile(path);
    TColorPalette loaded;
    QVERIFY(loaded.TryLoadFromFile(path));
    QCOMPARE(loaded.PaletteDataType(), pdtIni);
    // The reader trims values, so the blanks around the name do not survive.
    QCOMPARE(DescribePalette(loaded),
             QStringLiteral("app=/ info=// groups=[: 0000ff Red, 008000 Green, 123456 spaced name \u00E9]"));
}

void tst_IniPalette::SaveIntoMissingFolderThrows()
{
    QTemporaryDir dir;
    TColorPalette palette;
    FillRedGreen(palette);
    // Saving does not create the folder "none"; unlike loading a missing file, this failure is
    // reported by an exception.
    QVERIFY_THROWS_EXCEPTION(EFileError, palette.SaveToIniFile(dir.filePath(QStringLiteral("none/p.ini"))));
}

QTEST_APPLESS_MAIN(tst_IniPalette)
#include "tst_IniPalette.moc"
