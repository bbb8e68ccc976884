#include "palette/ColorPalette.h"
#include "palette/PaletteDescription.h"
#include "settings/FileError.h"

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

void FillRedGreen(TColorPalette &Palette)
{
    TColorGroup &Group = Palette.AddGroup(QStringLiteral("Group1"));
    Group.AddColor(clRed, QStringLiteral("Red"));
    Group.AddColor(0x008000, QStringLiteral("Green"));
}

} // namespace

void tst_IniPalette::SaveToIniFileWritesExample()
{
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("p.ini"));
    TColorPalette Palette;
    Palette.SetPaletteName(QStringLiteral("not written"));
    FillRedGreen(Palette);
    Palette.SaveToIniFile(Path);
    const QByteArray Expected = ReadAll(TestDataFile("red_green.ini"));
    QVERIFY(Expected.startsWith("\xEF\xBB\xBF[Color_1]\r\n"));
    QCOMPARE(ReadAll(Path), Expected);
    QCOMPARE(QByteArray("\xEF\xBB\xBF") + Palette.AsIniFileStr().toUtf8(), Expected);
}

void tst_IniPalette::SaveToIniFileNumbersAcrossGroupsInHtml()
{
    TColorPalette Palette;
    TColorGroup &A = Palette.AddGroup(QStringLiteral("A"));
    A.SetExportColorType(ctRgb);
    A.SetIniSectionPrefix(QStringLiteral("Ignored_"));
    A.AddColor(clRed, QStringLiteral("r"));
    Palette.AddGroup(QStringLiteral("empty"));
    TColorGroup &C = Palette.AddGroup(QStringLiteral("C"));
    C.AddColor(clNone, QStringLiteral("none"));
    C.AddColor(0x563412, QString());
    QCOMPARE(Palette.AsIniFileStr(), QStringLiteral("[Color_1]\r\nColor=#FF0000\r\nName=r\r\n\r\n"
                                                    "[Color_2]\r\nColor=#FFFFFF\r\nName=none\r\n\r\n"
                                                    "[Color_3]\r\nColor=#123456\r\nName=\r\n\r\n"));
}

void tst_IniPalette::SaveToIniFileReplacesLongerFile()
{
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("p.ini"));
    TColorPalette Palette;
    TColorGroup &Group = Palette.AddGroup(QString());
    for (int I = 0; I < 5; ++I)
        Group.AddColor(I, QStringLiteral("c%1").arg(I));
    Palette.SaveToIniFile(Path);
    Palette.Clear();
    FillRedGreen(Palette);
    Palette.SaveToIniFile(Path);
    QCOMPARE(ReadAll(Path), ReadAll(TestDataFile("red_green.ini")));
}

void tst_IniPalette::AsIniStrWritesExample()
{
    TColorPalette Palette;
    FillRedGreen(Palette);
    QCOMPARE(Palette.GetColorGroup(0).AsIniStr().toUtf8(), ReadAll(TestDataFile("red_green_group.ini")));
}

void tst_IniPalette::AsIniStrUsesPrefixAndExportType()
{
    TColorGroup Group;
    Group.SetIniSectionPrefix(QStringLiteral("C"));
    Group.SetExportColorType(ctRgb);
    Group.AddColor(clRed, QStringLiteral("Red"));
    Group.AddColor(0x563412, QStringLiteral("x"));
    QCOMPARE(Group.AsIniStr(), QStringLiteral("[C1]\r\nName=Red\r\nColor=255,000,000\r\n"
                                              "[C2]\r\nName=x\r\nColor=018,052,086\r\n"));
}

void tst_IniPalette::AsIniStrOfEmptyGroupIsEmpty()
{
    const TColorGroup Group;
    QVERIFY(Group.AsIniStr().isEmpty());
}

void tst_IniPalette::HandWrittenFileLoads()
{
    const QString Expected = QStringLiteral("app=/ info=// groups=[: ebce87 Sky]");
    TColorPalette Palette;
    QVERIFY(Palette.TryLoadFromFile(TestDataFile("hand_written.ini")));
    QCOMPARE(Palette.PaletteDataType(), pdtIni);
    QCOMPARE(DescribePalette(Palette), Expected);
    QCOMPARE(Palette.GetColorGroup(0).GetColorItem(0).Color, RgbToColor(135, 206, 235));

    TColorPalette ByIniFile;
    QVERIFY(ByIniFile.LoadFromIniFile(TestDataFile("hand_written.ini")));
    QCOMPARE(ByIniFile.PaletteDataType(), pdtIni);
    QCOMPARE(DescribePalette(ByIniFile), Expected);
}

void tst_IniPalette::LoadFromIniStrRules_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty text gives one empty group") << QString() << QString();
    QTest::newRow("[] gives one empty group") << QStringLiteral("[]") << QString();
    QTest::newRow("keys ignore case and blanks")
        << QStringLiteral("[a]\nname = Sky\nCOLOR = 135,206,235") << QStringLiteral("ebce87 Sky");
    QTest::newRow("missing name is empty")
        << QStringLiteral("[a]\r\nColor=#FF0000\r\n") << QStringLiteral("0000ff ");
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
    QTest::newRow("CR only line ends") << QStringLiteral("[a]\rColor=1\rName=one\r[b]\rColor=2\rName=two")
                                       << QStringLiteral("000001 one, 000002 two");
    QTest::newRow("value keeps inner '=' and quotes")
        << QStringLiteral("[a]\nName=\"a=b\"\nColor=$00563412") << QStringLiteral("563412 \"a=b\"");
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
    TColorPalette Palette;
    Palette.SetAuthor(QStringLiteral("old"));
    Palette.AddGroup(QStringLiteral("old"));
    Palette.LoadFromIniStr(ini);
    QCOMPARE(Palette.PaletteDataType(), pdtIni);
    QCOMPARE(DescribePalette(Palette), QStringLiteral("app=/ info=// groups=[: %1]").arg(expected));
}

void tst_IniPalette::SectionsWithSameNameEachLoadOwnColors()
{
    TColorPalette Palette;
    Palette.LoadFromIniStr(QStringLiteral("[Color_1]\nColor=#FF0000\nName=Red\n"
                                          "[Color_1]\nColor=#008000\nName=Green\n"
                                          "[color_1]\nName=Blue\nColor=#0000FF\n"));
    QCOMPARE(DescribePalette(Palette),
             QStringLiteral("app=/ info=// groups=[: 0000ff Red, 008000 Green, ff0000 Blue]"));
}

void tst_IniPalette::ConcatenatedGroupTextsReload()
{
    TColorPalette Palette;
    FillRedGreen(Palette);
    TColorGroup &Second = Palette.AddGroup(QStringLiteral("Second"));
    Second.AddColor(clBlue, QStringLiteral("Blue"));
    const QString Text = Palette.GetColorGroup(0).AsIniStr() + Second.AsIniStr();
    QVERIFY(Text.contains(u"[Color_1]\r\nName=Red") && Text.contains(u"[Color_1]\r\nName=Blue"));
    TColorPalette Loaded;
    Loaded.LoadFromIniStr(Text);
    QCOMPARE(DescribePalette(Loaded),
             QStringLiteral("app=/ info=// groups=[: 0000ff Red, 008000 Green, ff0000 Blue]"));
}

void tst_IniPalette::LoadFromIniFileEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString Text = QStringLiteral("[a]\r\nColor=#FF0000\r\nName=caf\u00E9\r\n");
    QTest::newRow("UTF-8 with BOM") << "\xEF\xBB\xBF" + Text.toUtf8();
    QByteArray Utf16("\xFF\xFE", 2);
    for (QChar C : Text) {
        Utf16.append(char(C.unicode() & 0xFF));
        Utf16.append(char(C.unicode() >> 8));
    }
    QTest::newRow("UTF-16 LE with BOM") << Utf16;
    QTest::newRow("Windows-1252 without BOM") << QByteArray("[a]\r\nColor=#FF0000\r\nName=caf\xE9\r\n");
}

void tst_IniPalette::LoadFromIniFileEncodings()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir Dir;
    TColorPalette Palette;
    QVERIFY(Palette.LoadFromIniFile(WriteTestFile(Dir, u"p.ini", bytes)));
    QCOMPARE(Palette.PaletteDataType(), pdtIni);
    QCOMPARE(DescribePalette(Palette), QStringLiteral("app=/ info=// groups=[: 0000ff caf\u00E9]"));
}

void tst_IniPalette::LoadFromIniFileMissingFileGivesEmptyGroup()
{
    QTemporaryDir Dir;
    TColorPalette Palette;
    Palette.AddGroup(QStringLiteral("old")).AddColor(clRed, QString());
    QVERIFY(Palette.LoadFromIniFile(Dir.filePath(QStringLiteral("missing.ini"))));
    QCOMPARE(Palette.PaletteDataType(), pdtIni);
    QCOMPARE(DescribePalette(Palette), QStringLiteral("app=/ info=// groups=[: ]"));
}

void tst_IniPalette::SavedPaletteReloadsAsOneGroup()
{
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("p.hueset"));
    TColorPalette Palette;
    FillRedGreen(Palette);
    Palette.AddGroup(QStringLiteral("B")).AddColor(0x123456, QStringLiteral(" spaced name \u00E9"));
    Palette.SaveToIniFile(Path);
    TColorPalette Loaded;
    QVERIFY(Loaded.TryLoadFromFile(Path));
    QCOMPARE(Loaded.PaletteDataType(), pdtIni);
    // The reader trims values, so the blanks around the name do not survive.
    QCOMPARE(DescribePalette(Loaded),
             QStringLiteral("app=/ info=// groups=[: 0000ff Red, 008000 Green, 123456 spaced name \u00E9]"));
}

void tst_IniPalette::SaveIntoMissingFolderThrows()
{
    QTemporaryDir Dir;
    TColorPalette Palette;
    FillRedGreen(Palette);
    QVERIFY_THROWS_EXCEPTION(EFileError, Palette.SaveToIniFile(Dir.filePath(QStringLiteral("none/p.ini"))));
}

QTEST_APPLESS_MAIN(tst_IniPalette)
#include "tst_IniPalette.moc"
