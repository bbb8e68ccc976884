#include "palette/ColorPalette.h"
#include "palette/PaletteDescription.h"
#include "settings/FileError.h"

#include <QTemporaryDir>
#include <QTest>

class tst_JsonPalette : public QObject {
    Q_OBJECT

private slots:
    void WritesExampleTexts_data();
    void WritesExampleTexts();
    void SaveToJsonFileWritesExampleBytes_data();
    void SaveToJsonFileWritesExampleBytes();
    void EmptyPaletteAndEmptyGroup();
    void GroupMembersAreNumberedFromZero();
    void ExportColorTypeDecidesColorText_data();
    void ExportColorTypeDecidesColorText();
    void SavedPaletteReloads_data();
    void SavedPaletteReloads();
    void FormatVersionIsNotRead();
    void EscapedTextsReadBack_data();
    void EscapedTextsReadBack();
    void ReaderRules_data();
    void ReaderRules();
    void UnparsableTextFails_data();
    void UnparsableTextFails();
    void TextMemberHoldingObjectOrArrayFailsTheLoad_data();
    void TextMemberHoldingObjectOrArrayFailsTheLoad();
    void GroupsWithSameMemberNameEachLoadOwnColors();
    void LoadFromJsonFile();
    void SaveIntoMissingFolderThrows();
};

namespace {

const QString WebBasics = QStringLiteral(
    "app=Hueset/1.0 BETA 2 info=/Web basics/Two colors groups=[Group1: 0000ff Red, 008000 Green]");

// A palette document around one "Palette" object, compact.
QString WithPalette(const char *PaletteObject)
{
    return QStringLiteral("{\"Palette\":%1}").arg(QLatin1StringView(PaletteObject));
}

} // namespace

void tst_JsonPalette::WritesExampleTexts_data()
{
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QString>("fixture");
    QTest::newRow("indented") << false << TestDataFile("web_basics.hueset");
    QTest::newRow("compact") << true << TestDataFile("web_basics_compact.hueset");
}

void tst_JsonPalette::WritesExampleTexts()
{
    QFETCH(bool, compact);
    QFETCH(QString, fixture);
    TColorPalette Palette;
    FillWebBasics(Palette);
    const QByteArray Expected = ReadAll(fixture);
    QVERIFY(!Expected.isEmpty());
    QCOMPARE(Palette.AsJsonStr(compact), Expected);
}

void tst_JsonPalette::SaveToJsonFileWritesExampleBytes_data()
{
    WritesExampleTexts_data();
}

void tst_JsonPalette::SaveToJsonFileWritesExampleBytes()
{
    QFETCH(bool, compact);
    QFETCH(QString, fixture);
    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    // A longer old file is replaced, not overwritten in place.
    const QString Path = WriteTestFile(Dir, u"out.hueset", QByteArray(4096, 'x'));
    TColorPalette Palette;
    FillWebBasics(Palette);
    Palette.SaveToJsonFile(Path, compact);
    QCOMPARE(ReadAll(Path), ReadAll(fixture));
    QCOMPARE(Palette.PaletteDataType(), pdtUnknown); // saving does not change it
}

void tst_JsonPalette::EmptyPaletteAndEmptyGroup()
{
    TColorPalette Palette;
    QCOMPARE(Palette.AsJsonStr(true),
             QByteArray("{\"FormatInfo\":{\"Version\":\"1.0\"},\"AppInfo\":{\"Name\":\"\",\"Version\":\"\"},"
                        "\"PaletteInfo\":{\"Author\":\"\",\"Name\":\"\",\"Comment\":\"\"},\"Palette\":{}}"));
    QVERIFY(Palette.AsJsonStr(false).endsWith("\t\"Palette\": {}\n}\n"));
    Palette.AddGroup(QStringLiteral("G"));
    QVERIFY(Palette.AsJsonStr(false).endsWith("\t\"Palette\": {\n"
                                              "\t\t\"ColorGroup_0\": {\n"
                                              "\t\t\t\"Name\": \"G\",\n"
                                              "\t\t\t\"Colors\": []\n"
                                              "\t\t}\n"
                                              "\t}\n"
                                              "}\n"));
}

void tst_JsonPalette::GroupMembersAreNumberedFromZero()
{
    TColorPalette Palette;
    for (int I = 0; I < 12; ++I)
        Palette.AddGroup(QStringLiteral("g%1").arg(I));
    const QByteArray Text = Palette.AsJsonStr(true);
    QVERIFY(Text.contains("{\"ColorGroup_0\":{\"Name\":\"g0\",\"Colors\":[]},\"ColorGroup_1\":"));
    QVERIFY(Text.contains(",\"ColorGroup_11\":{\"Name\":\"g11\",\"Colors\":[]}}}"));
    QVERIFY(!Text.contains("ColorGroup_12"));
}

void tst_JsonPalette::ExportColorTypeDecidesColorText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<int>("reloaded");
    QTest::newRow("HTML") << int(ctHtml) << QByteArray("[\"#FF0000\",\"Red\"]") << clRed;
    QTest::newRow("Pascal HEX") << int(ctDelphiHex) << QByteArray("[\"$000000FF\",\"Red\"]") << clRed;
    QTest::newRow("Pascal INT") << int(ctDelphiInt) << QByteArray("[\"255\",\"Red\"]") << clRed;
    QTest::newRow("RGB") << int(ctRgb) << QByteArray("[\"255,000,000\",\"Red\"]") << clRed;
    // BGR text is read as RGB, so red and blue swap.
    QTest::newRow("BGR") << int(ctBgr) << QByteArray("[\"000,000,255\",\"Red\"]") << clBlue;
}

void tst_JsonPalette::ExportColorTypeDecidesColorText()
{
    QFETCH(int, type);
    QFETCH(QByteArray, written);
    QFETCH(int, reloaded);
    TColorPalette Palette;
    TColorGroup &Group = Palette.AddGroup(QStringLiteral("G"));
    Group.SetExportColorType(static_cast<TColorType>(type));
    Group.AddColor(clRed, QStringLiteral("Red"));
    const QByteArray Text = Palette.AsJsonStr(true);
    QVERIFY2(Text.contains("\"Colors\":[" + written + "]"), Text.constData());

    TColorPalette Loaded;
    QVERIFY(Loaded.LoadFromJsonStr(QString::fromUtf8(Text), true));
    QCOMPARE(Loaded.GetColorGroup(0).GetColorItem(0).Color, reloaded);
}

void tst_JsonPalette::SavedPaletteReloads_data()
{
    QTest::addColumn<bool>("compact");
    QTest::newRow("indented") << false;
    QTest::newRow("compact") << true;
}

void tst_JsonPalette::SavedPaletteReloads()
{
    QFETCH(bool, compact);
    TColorPalette Palette;
    Palette.SetPaletteName(QStringLiteral("Name \u00E9\u4E2D"));
    Palette.SetAuthor(QStringLiteral("Author"));
    Palette.SetComment(QStringLiteral("line 1\r\nline 2\ttab"));
    Palette.SetAppName(QStringLiteral("Hueset"));
    Palette.SetAppVersion(QStringLiteral("1.0 BETA 2"));
    TColorGroup &A = Palette.AddGroup(QStringLiteral("A"));
    A.AddColor(0x123456, QStringLiteral("first"));
    A.AddColor(clBlack, QString());
    A.AddColor(clWhite, QStringLiteral("white"));
    Palette.AddGroup(QString());
    Palette.AddGroup(QStringLiteral("C")).AddColor(0x00FF80, QStringLiteral("\"quoted\" \\ back"));

    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("p.hueset"));
    Palette.SaveToJsonFile(Path, compact);
    TColorPalette Loaded;
    QVERIFY(Loaded.TryLoadFromFile(Path));
    QCOMPARE(Loaded.PaletteDataType(), pdtJson);
    QCOMPARE(DescribePalette(Loaded), DescribePalette(Palette));
    QCOMPARE(Loaded.ColorGroupCount(), 3);
}

void tst_JsonPalette::FormatVersionIsNotRead()
{
    TColorPalette Palette;
    Palette.SetFormatVersion(QStringLiteral("7.3"));
    const QByteArray Text = Palette.AsJsonStr(false);
    QVERIFY(Text.contains("\"Version\": \"7.3\""));
    TColorPalette Loaded;
    Loaded.SetFormatVersion(QStringLiteral("9"));
    QVERIFY(Loaded.LoadFromJsonStr(QString::fromUtf8(Text), true));
    QCOMPARE(Loaded.FormatVersion(), QStringLiteral("1.0"));
}

void tst_JsonPalette::EscapedTextsReadBack_data()
{
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QByteArray("\"Comment\":\"a\\r\\nb\"");
    QTest::newRow("quote and backslash")
        << QStringLiteral("say \"hi\" \\o/") << QByteArray("\"Comment\":\"say \\\"hi\\\" \\\\o/\"");
    QTest::newRow("e acute") << QStringLiteral("caf\u00E9") << QByteArray("\"Comment\":\"caf\xC3\xA9\"");
    QTest::newRow("leading byte-order mark character")
        << QStringLiteral("\uFEFFx") << QByteArray("\"Comment\":\"\xEF\xBB\xBFx\"");
    QTest::newRow("control character") << QStringLiteral("a\x01z") << QByteArray("\"Comment\":\"a\\u0001z\"");
    QTest::newRow("U+07FF, last of two bytes")
        << QStringLiteral("\u07FF") << QByteArray("\"Comment\":\"\xDF\xBF\"");
    QTest::newRow("U+0800, first of three bytes")
        << QStringLiteral("\u0800") << QByteArray("\"Comment\":\"\xE0\xA0\x80\"");
    QTest::newRow("U+10FFFF, high surrogate 0xDBFF")
        << QString::fromUcs4(U"\U0010FFFF") << QByteArray("\"Comment\":\"\xF4\x8F\xBF\xBF\"");
}

void tst_JsonPalette::EscapedTextsReadBack()
{
    QFETCH(QString, comment);
    QFETCH(QByteArray, written);
    TColorPalette Palette;
    Palette.SetComment(comment);
    const QByteArray Text = Palette.AsJsonStr(true);
    QVERIFY2(Text.contains(written), Text.constData());
    TColorPalette Loaded;
    QVERIFY(Loaded.LoadFromJsonStr(QString::fromUtf8(Text), true));
    QCOMPARE(Loaded.Comment(), comment);
}

void tst_JsonPalette::ReaderRules_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("expected");
    const QString NoInfo = QStringLiteral("app=/ info=// groups=");

    QTest::newRow("no Palette member") << QStringLiteral("{}") << NoInfo;
    QTest::newRow("Palette is a string") << WithPalette("\"x\"") << NoInfo;
    QTest::newRow("Palette is an array") << WithPalette("[{\"Name\":\"G\"}]") << NoInfo;
    QTest::newRow("group without Colors keeps its name")
        << WithPalette("{\"g\":{\"Name\":\"G\"}}") << NoInfo + "[G: ]";
    QTest::newRow("group without Name")
        << WithPalette("{\"g\":{\"Colors\":[[\"#000001\"]]}}") << NoInfo + "[: 010000 ]";
    QTest::newRow("non-object members skipped")
        << WithPalette("{\"a\":1,\"b\":{\"Name\":\"B\"},\"c\":[],\"d\":\"s\",\"e\":{\"Name\":\"E\"}}")
        << NoInfo + "[B: ][E: ]";
    QTest::newRow("Colors not an array")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":{\"a\":[\"#F00\"]}}}") << NoInfo + "[G: ]";
    QTest::newRow("single string #00F is blue")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[\"#00F\"]]}}") << NoInfo + "[G: ff0000 ]";
    QTest::newRow("empty entry and bad colour skipped")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[],[\"Red\",\"r\"],[\"#FF0000\",\"ok\"]]}}")
        << NoInfo + "[G: 0000ff ok]";
    QTest::newRow("entry that is no array skipped")
        << WithPalette(
               "{\"g\":{\"Name\":\"G\",\"Colors\":[\"#FF0000\",{\"0\":\"#FF0000\"},null,[\"#0F0\",\"g\"]]}}")
        << NoInfo + "[G: 00ff00 g]";
    QTest::newRow("number 255 is red")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[255,\"r\"]]}}") << NoInfo + "[G: 0000ff r]";
    // -1 has bit 31 set, so AddColor takes it for a system colour (unknown index: black).
    QTest::newRow("negative number") << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[-1,\"w\"]]}}")
                                     << NoInfo + "[G: 000000 w]";
    QTest::newRow("real 1e2 reads as 100")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[1e2,\"x\"]]}}") << NoInfo + "[G: 000064 x]";
    QTest::newRow("real 12.5 is no colour")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[12.5,\"x\"]]}}") << NoInfo + "[G: ]";
    QTest::newRow("true and null are no colours")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[true,\"t\"],[null,\"n\"]]}}") << NoInfo + "[G: ]";
    QTest::newRow("name from number, bool, null")
        << WithPalette(
               "{\"g\":{\"Name\":12,\"Colors\":[[\"#000000\",7],[\"#000000\",false],[\"#000000\",null]]}}")
        << NoInfo + "[12: 000000 7, 000000 false, 000000 ]";
    QTest::newRow("further elements ignored")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[\"#FF0000\",\"r\",{\"x\":1},[1]]]}}")
        << NoInfo + "[G: 0000ff r]";
    QTest::newRow("colour text trimmed")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[\"  #FF0000 \",\"r\"]]}}")
        << NoInfo + "[G: 0000ff r]";
    QTest::newRow("other notations")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[\"$00FF0000\",\"h\"],"
                       "[\"0,255,0\",\"rgb\"],[\"26367\",\"i\"],[\"0,60,100,0\",\"cmyk\"]]}}")
        << NoInfo + "[G: ff0000 h, 00ff00 rgb, 0066ff i]";
    QTest::newRow("info texts") << QStringLiteral(
                                       "{\"AppInfo\":{\"Name\":\"N\",\"Version\":2},"
                                       "\"PaletteInfo\":{\"Author\":\"A\",\"Name\":\"P\",\"Comment\":null}}")
                                << QStringLiteral("app=N/2 info=A/P/ groups=");
    QTest::newRow("info objects of wrong type ignored")
        << QStringLiteral("{\"AppInfo\":\"N\",\"PaletteInfo\":[\"A\"],\"Palette\":{}}") << NoInfo;
    QTest::newRow("names are case-sensitive")
        << QStringLiteral("{\"appinfo\":{\"Name\":\"N\"},\"PaletteInfo\":{\"name\":\"P\"},"
                          "\"palette\":{\"g\":{\"Name\":\"G\"}}}")
        << NoInfo;
    QTest::newRow("first of two root members counts")
        << QStringLiteral("{\"PaletteInfo\":{\"Name\":\"first\"},\"PaletteInfo\":{\"Name\":\"second\"}}")
        << QStringLiteral("app=/ info=/first/ groups=");
    QTest::newRow("unknown members ignored")
        << QStringLiteral(
               "{\"Extra\":[1,2,{\"a\":null}],\"FormatInfo\":{\"Version\":{}},\"AppInfo\":{\"Name\":\"N\"}}")
        << QStringLiteral("app=N/ info=// groups=");
    QTest::newRow("escaped member names match")
        << QStringLiteral("{\"\\u0050alette\":{\"g\":{\"\\u004Eame\":\"G\"}}}") << NoInfo + "[G: ]";
    QTest::newRow("white space everywhere")
        << QStringLiteral(
               " \r\n{ \"Palette\" :\t{ \"g\" : { \"Name\" : \"G\" , \"Colors\" : [ [ \"#FFF\" ] ] } } } \n")
        << NoInfo + "[G: ffffff ]";
}

void tst_JsonPalette::ReaderRules()
{
    QFETCH(QString, json);
    QFETCH(QString, expected);
    TColorPalette Palette;
    QVERIFY(Palette.LoadFromJsonStr(json, true));
    QCOMPARE(Palette.PaletteDataType(), pdtJson);
    QCOMPARE(DescribePalette(Palette), expected);
    QCOMPARE(Palette.FormatVersion(), QStringLiteral("1.0"));

    TColorPalette Utf16;
    QVERIFY(Utf16.LoadFromJsonStr(json, false));
    QCOMPARE(DescribePalette(Utf16), expected);
}

void tst_JsonPalette::UnparsableTextFails_data()
{
    QTest::addColumn<QString>("json");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("  \n ");
    QTest::newRow("syntax error") << QStringLiteral("{\"Palette\":{,}}");
    QTest::newRow("trailing comma") << QStringLiteral("{\"Palette\":{},}");
    QTest::newRow("truncated") << QStringLiteral("{\"Palette\":{\"g\":{\"Name\":\"G\"");
    QTest::newRow("unterminated string") << QStringLiteral("{\"Palette\":\"abc");
    QTest::newRow("root array") << QStringLiteral("[{\"Palette\":{}}]");
    QTest::newRow("root string") << QStringLiteral("\"Palette\"");
    QTest::newRow("root number") << QStringLiteral("42");
    QTest::newRow("two roots") << QStringLiteral("{} {}");
    QTest::newRow("bad literal in skipped member") << QStringLiteral("{\"FormatInfo\":{\"Version\":tru}}");
    QTest::newRow("raw control character in string") << QStringLiteral("{\"AppInfo\":{\"Name\":\"a\tb\"}}");
    QTest::newRow("single quotes") << QStringLiteral("{'Palette':{}}");
    QTest::newRow("nested too deep") << QStringLiteral("{\"Palette\":") + QString(5000, u'[') +
                                            QString(5000, u']') + u'}';
}

void tst_JsonPalette::UnparsableTextFails()
{
    QFETCH(QString, json);
    TColorPalette Palette;
    QVERIFY(Palette.LoadFromJsonFile(TestDataFile("web_basics.hueset")));
    QVERIFY(!Palette.LoadFromJsonStr(json, true));
    QCOMPARE(StateOf(Palette), EmptyState);
}

void tst_JsonPalette::TextMemberHoldingObjectOrArrayFailsTheLoad_data()
{
    QTest::addColumn<QString>("json");
    QTest::newRow("app name object") << QStringLiteral("{\"AppInfo\":{\"Name\":{}}}");
    QTest::newRow("app version array") << QStringLiteral("{\"AppInfo\":{\"Version\":[\"1\"]}}");
    QTest::newRow("author object") << QStringLiteral("{\"PaletteInfo\":{\"Author\":{\"a\":1}}}");
    QTest::newRow("palette name array") << QStringLiteral("{\"PaletteInfo\":{\"Name\":[]}}");
    QTest::newRow("comment object") << QStringLiteral("{\"PaletteInfo\":{\"Comment\":{}}}");
    QTest::newRow("group name object") << WithPalette("{\"g\":{\"Name\":{},\"Colors\":[]}}");
    QTest::newRow("colour text array")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[[\"#FF0000\"],\"r\"]]}}");
    QTest::newRow("colour name object")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[\"#FF0000\",{}]]}}");
    QTest::newRow("second group fails")
        << WithPalette("{\"a\":{\"Name\":\"A\",\"Colors\":[[\"#FF0000\",\"r\"]]},\"b\":{\"Name\":[]}}");
}

void tst_JsonPalette::TextMemberHoldingObjectOrArrayFailsTheLoad()
{
    QFETCH(QString, json);
    TColorPalette Palette;
    Palette.SetPaletteName(QStringLiteral("old"));
    Palette.AddGroup(QStringLiteral("old"));
    QVERIFY(!Palette.LoadFromJsonStr(json, true));
    QCOMPARE(StateOf(Palette), EmptyState);

    // The same text in a file: a failed load, not an error of another kind.
    QTemporaryDir Dir;
    QVERIFY(!Palette.TryLoadFromFile(WriteTestFile(Dir, u"bad.hueset", json.toUtf8())));
    QCOMPARE(StateOf(Palette), EmptyState);
}

void tst_JsonPalette::GroupsWithSameMemberNameEachLoadOwnColors()
{
    const QString Json =
        WithPalette("{\"ColorGroup_0\":{\"Name\":\"First\",\"Colors\":[[\"#FF0000\",\"Red\"]]},"
                    "\"ColorGroup_0\":{\"Name\":\"Second\",\"Colors\":[[\"#00FF00\",\"Lime\"],"
                    "[\"#0000FF\",\"Blue\"]]}}");
    TColorPalette Palette;
    QVERIFY(Palette.LoadFromJsonStr(Json, true));
    QCOMPARE(DescribePalette(Palette),
             QStringLiteral("app=/ info=// groups=[First: 0000ff Red][Second: 00ff00 Lime, ff0000 Blue]"));
}

void tst_JsonPalette::LoadFromJsonFile()
{
    TColorPalette Palette;
    QVERIFY(Palette.LoadFromJsonFile(TestDataFile("web_basics.hueset")));
    QCOMPARE(DescribePalette(Palette), WebBasics);
    QCOMPARE(Palette.PaletteDataType(), pdtJson);

    QTemporaryDir Dir;
    const QString WithBom = WriteTestFile(
        Dir, u"bom.hueset", "\xEF\xBB\xBF" + ReadAll(TestDataFile("web_basics_compact.hueset")));
    QVERIFY(Palette.LoadFromJsonFile(WithBom));
    QCOMPARE(DescribePalette(Palette), WebBasics);
}

void tst_JsonPalette::SaveIntoMissingFolderThrows()
{
    QTemporaryDir Dir;
    TColorPalette Palette;
    FillWebBasics(Palette);
    const QString Path = Dir.filePath(QStringLiteral("no/such/folder/p.hueset"));
    QVERIFY_THROWS_EXCEPTION(EFileError, Palette.SaveToJsonFile(Path, false));
    QVERIFY(!QFile::exists(Path));
}

QTEST_APPLESS_MAIN(tst_JsonPalette)
#include "tst_JsonPalette.moc"
