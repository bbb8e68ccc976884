/*
 * Checks the JSON form of a palette in both directions: the exact bytes written, compact or
 * indented, and what the reader accepts, skips or refuses. Qt Test runs a slot once for each row
 * its _data slot adds, so expectations sit mostly in the tables and the slots stay short. Results
 * are compared through DescribePalette, which puts a palette into one line of text, or through
 * StateOf against EmptyState after a failed load. The slots share no palette, so they do not
 * depend on the order they run in.
 */
#include "palette/ColorPalette.h"
#include "palette/PaletteDescription.h"
#include "storage/FileError.h"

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

// The description expected for both web_basics files. Its colour digits run blue, green, red, so
// 0000ff is red and 008000 is a dark green.
const QString WebBasics = QStringLiteral(
    "app=Hueset/1.0 BETA 2 info=/Web basics/Two colors groups=[Group1: 0000ff Red, 008000 Green]");

// A palette document around one "Palette" object, compact.
QString WithPalette(const char *PaletteObject)
{
    return QStringLiteral("{\"Palette\":%1}").arg(QLatin1StringView(PaletteObject));
}

} // namespace

// Both fixtures hold the same palette in the two layouts. SaveToJsonFileWritesExampleBytes_data
// calls this too, so a column changed here has to be changed in both tests.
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
    TColorPalette palette;
    FillWebBasics(palette);
    const QByteArray expected = ReadAll(fixture);
    // An empty fixture is reported as such here, before the comparison could blame the writer.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(palette.AsJsonStr(compact), expected);
}

void tst_JsonPalette::SaveToJsonFileWritesExampleBytes_data()
{
    // Calling the other data slot fills the table of the test now running, so text in memory and
    // text on disk are held to the same fixtures.
    WritesExampleTexts_data();
}

void tst_JsonPalette::SaveToJsonFileWritesExampleBytes()
{
    QFETCH(bool, compact);
    QFETCH(QString, fixture);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A longer old file is replaced, not overwritten in place.
    const QString path = WriteTestFile(dir, u"out.hueset", QByteArray(4096, 'x'));
    TColorPalette palette;
    FillWebBasics(palette);
    palette.SaveToJsonFile(path, compact);
    // The whole file is compared, so any of the 4096 old bytes left behind the new text would fail
    // the test.
    QCOMPARE(ReadAll(path), ReadAll(fixture));
    QCOMPARE(palette.PaletteDataType(), pdtUnknown); // saving does not change it
}

void tst_JsonPalette::EmptyPaletteAndEmptyGroup()
{
    TColorPalette palette;
    // A palette without any data still writes every info member, as empty text, and the format
    // version 1.0. The compact form ends at the last brace with no line break.
    QCOMPARE(palette.AsJsonStr(true),
             QByteArray("{\"FormatInfo\":{\"Version\":\"1.0\"},\"AppInfo\":{\"Name\":\"\",\"Version\":\"\"},"
                        "\"PaletteInfo\":{\"Author\":\"\",\"Name\":\"\",\"Comment\":\"\"},\"Palette\":{}}"));
    // An empty object stays on one line even in the indented layout, and here the text ends in a
    // line break.
    QVERIFY(palette.AsJsonStr(false).endsWith("\t\"Palette\": {}\n}\n"));
    // A group without colours still gets its "Colors" member, as an empty array. The reader does
    // without it, but the written form is fixed.
    palette.AddGroup(QStringLiteral("G"));
    QVERIFY(palette.AsJsonStr(false).endsWith("\t\"Palette\": {\n"
                                              "\t\t\"ColorGroup_0\": {\n"
                                              "\t\t\t\"Name\": \"G\",\n"
                                              "\t\t\t\"Colors\": []\n"
                                              "\t\t}\n"
                                              "\t}\n"
                                              "}\n"));
}

void tst_JsonPalette::GroupMembersAreNumberedFromZero()
{
    // Twelve groups take the numbers to 11, so the switch to two digits is covered as well.
    TColorPalette palette;
    for (int i = 0; i < 12; ++i)
        palette.AddGroup(QStringLiteral("g%1").arg(i));
    const QByteArray text = palette.AsJsonStr(true);
    QVERIFY(text.contains("{\"ColorGroup_0\":{\"Name\":\"g0\",\"Colors\":[]},\"ColorGroup_1\":"));
    // The last group is followed by three braces, which close the group, "Palette" and the root.
    // Nothing may come after number 11.
    QVERIFY(text.contains(",\"ColorGroup_11\":{\"Name\":\"g11\",\"Colors\":[]}}}"));
    QVERIFY(!text.contains("ColorGroup_12"));
}

// Colour types travel as int and are cast back in the test, so the enum needs no registration as a
// meta type.
void tst_JsonPalette::ExportColorTypeDecidesColorText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<int>("reloaded");
    // Red is 255 in memory, with red in the low byte. HTML text puts red first, hence #FF0000,
    // while the Pascal forms below write the number itself: $000000FF or 255.
    QTest::newRow("HTML") << int(ctHtml) << QByteArray("[\"#FF0000\",\"Red\"]") << clRed;
    QTest::newRow("Pascal HEX") << int(ctDelphiHex) << QByteArray("[\"$000000FF\",\"Red\"]") << clRed;
    QTest::newRow("Pascal INT") << int(ctDelphiInt) << QByteArray("[\"255\",\"Red\"]") << clRed;
    // Each part is padded to three digits.
    QTest::newRow("RGB") << int(ctRgb) << QByteArray("[\"255,000,000\",\"Red\"]") << clRed;
    // BGR text is read as RGB, so red and blue swap.
    QTest::newRow("BGR") << int(ctBgr) << QByteArray("[\"000,000,255\",\"Red\"]") << clBlue;
}

void tst_JsonPalette::ExportColorTypeDecidesColorText()
{
    QFETCH(int, type);
    QFETCH(QByteArray, written);
    QFETCH(int, reloaded);
    TColorPalette palette;
    TColorGroup &group = palette.AddGroup(QStringLiteral("G"));
    // The export type belongs to the group and must be set before AsJsonStr, which turns the
    // colours into text.
    group.SetExportColorType(static_cast<TColorType>(type));
    group.AddColor(clRed, QStringLiteral("Red"));
    const QByteArray text = palette.AsJsonStr(true);
    // The brackets around the entry show that it is the only one in the array. On failure the
    // whole text is printed.
    QVERIFY2(text.contains("\"Colors\":[" + written + "]"), text.constData());

    TColorPalette loaded;
    QVERIFY(loaded.LoadFromJsonStr(QString::fromUtf8(text), true));
    // The notation is not stored in the file, so the reader has to tell it from the colour text
    // alone. For BGR that gives blue instead of red.
    QCOMPARE(loaded.GetColorGroup(0).GetColorItem(0).Color, reloaded);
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
    TColorPalette palette;
    // One character of two UTF-8 bytes and one of three.
    palette.SetPaletteName(QStringLiteral("Name \u00E9\u4E2D"));
    palette.SetAuthor(QStringLiteral("Author"));
    // Line breaks and tabs may not stand raw in a JSON string, so this text survives only if it is
    // escaped on writing and restored on reading.
    palette.SetComment(QStringLiteral("line 1\r\nline 2\ttab"));
    palette.SetAppName(QStringLiteral("Hueset"));
    palette.SetAppVersion(QStringLiteral("1.0 BETA 2"));
    // The colours are added before the next AddGroup, so the test does not rely on the reference
    // staying valid while the palette grows.
    TColorGroup &a = palette.AddGroup(QStringLiteral("A"));
    // Three different bytes, so that any swap of channels shows up; black and white would hide it.
    a.AddColor(0x123456, QStringLiteral("first"));
    a.AddColor(clBlack, QString());
    a.AddColor(clWhite, QStringLiteral("white"));
    // A group with neither name nor colours must keep its place between A and C, not be dropped.
    palette.AddGroup(QString());
    palette.AddGroup(QStringLiteral("C")).AddColor(0x00FF80, QStringLiteral("\"quoted\" \\ back"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.hueset"));
    palette.SaveToJsonFile(path, compact);
    TColorPalette loaded;
    // This loader works out the format itself, so the test also shows that both written layouts
    // are recognised as JSON.
    QVERIFY(loaded.TryLoadFromFile(path));
    QCOMPARE(loaded.PaletteDataType(), pdtJson);
    QCOMPARE(DescribePalette(loaded), DescribePalette(palette));
    QCOMPARE(loaded.ColorGroupCount(), 3);
}

void tst_JsonPalette::FormatVersionIsNotRead()
{
    TColorPalette palette;
    palette.SetFormatVersion(QStringLiteral("7.3"));
    const QByteArray text = palette.AsJsonStr(false);
    QVERIFY(text.contains("\"Version\": \"7.3\""));
    TColorPalette loaded;
    loaded.SetFormatVersion(QStringLiteral("9"));
    QVERIFY(loaded.LoadFromJsonStr(QString::fromUtf8(text), true));
    QCOMPARE(loaded.FormatVersion(), QStringLiteral("1.0"));
}

void tst_JsonPalette::EscapedTextsReadBack_data()
{
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QByteArray("\"Comment\":\"a\\r\\nb\"");
    QTest::newRow("quote and backslash")
        << QStringLiteral("say \"hi\" \\o/") << QByteArray("\"Comment\":\"say \\\"hi\\\" \\\\o/\"");
    QTest::newRow("e acute") << QStringLiteral("caf\u00E9") << QByteArray("\"Comment\":\"caf\xC3\xA9\"");
    // Inside a string this character is ordinary text. Only at the very start of a file do the
    // same three bytes mark the encoding.
    QTest::newRow("leading byte-order mark character")
        << QStringLiteral("\uFEFFx") << QByteArray("\"Comment\":\"\xEF\xBB\xBFx\"");
    // The z also ends the C++ \x escape; a hex digit in its place would be taken as part of the
    // character code.
    QTest::newRow("control character") << QStringLiteral("a\x01z") << QByteArray("\"Comment\":\"a\\u0001z\"");
    QTest::newRow("U+07FF, last of two bytes")
        << QStringLiteral("\u07FF") << QByteArray("\"Comment\":\"\xDF\xBF\"");
    QTest::newRow("U+0800, first of three bytes")
        << QStringLiteral("\u0800") << QByteArray("\"Comment\":\"\xE0\xA0\x80\"");
    // Needs a surrogate pair in UTF-16, 0xDBFF 0xDFFF, which must come out as one sequence of four
    // bytes.
    QTest::newRow("U+10FFFF, high surrogate 0xDBFF")
        << QString::fromUcs4(U"\U0010FFFF") << QByteArray("\"Comment\":\"\xF4\x8F\xBF\xBF\"");
}

// The bytes are checked before the text is read back, since a writer and reader with the same
// mistake would still agree with each other.
void tst_JsonPalette::EscapedTextsReadBack()
{
    QFETCH(QString, comment);
    QFETCH(QByteArray, written);
    TColorPalette palette;
    palette.SetComment(comment);
    const QByteArray text = palette.AsJsonStr(true);
    QVERIFY2(text.contains(written), text.constData());
    TColorPalette loaded;
    QVERIFY(loaded.LoadFromJsonStr(QString::fromUtf8(text), true));
    QCOMPARE(loaded.Comment(), comment);
}

// Every row here must load. A container of the wrong type counts as absent, a bad colour entry
// drops only itself, and a plain value where text is wanted is turned into text. Objects and
// arrays in place of text are another matter; see TextMemberHoldingObjectOrArrayFailsTheLoad.
void tst_JsonPalette::ReaderRules_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("expected");
    // How a palette without info texts and groups is described; rows add the groups they expect.
    const QString noInfo = QStringLiteral("app=/ info=// groups=");

    QTest::newRow("no Palette member") << QStringLiteral("{}") << noInfo;
    QTest::newRow("Palette is a string") << WithPalette("\"x\"") << noInfo;
    QTest::newRow("Palette is an array") << WithPalette("[{\"Name\":\"G\"}]") << noInfo;
    QTest::newRow("group without Colors keeps its name")
        << WithPalette("{\"g\":{\"Name\":\"G\"}}") << noInfo + "[G: ]";
    // An entry may consist of the colour alone, and the name is then empty. #000001 is blue 1,
    // which sits in the high byte: 010000.
    QTest::newRow("group without Name")
        << WithPalette("{\"g\":{\"Colors\":[[\"#000001\"]]}}") << noInfo + "[: 010000 ]";
    // Only b and e hold objects. They keep their order, and the skipped members leave no empty
    // groups behind.
    QTest::newRow("non-object members skipped")
        << WithPalette("{\"a\":1,\"b\":{\"Name\":\"B\"},\"c\":[],\"d\":\"s\",\"e\":{\"Name\":\"E\"}}")
        << noInfo + "[B: ][E: ]";
    QTest::newRow("Colors not an array")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":{\"a\":[\"#F00\"]}}}") << noInfo + "[G: ]";
    // Each digit of the short form is doubled: #00F becomes #0000FF, which is ff0000 in memory.
    QTest::newRow("single string #00F is blue")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[\"#00F\"]]}}") << noInfo + "[G: ff0000 ]";
    // "Red" is a colour name, not one of the notations read, so that entry goes while the one
    // after it stays.
    QTest::newRow("empty entry and bad colour skipped")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[],[\"Red\",\"r\"],[\"#FF0000\",\"ok\"]]}}")
        << noInfo + "[G: 0000ff ok]";
    QTest::newRow("entry that is no array skipped")
        << WithPalette(
               "{\"g\":{\"Name\":\"G\",\"Colors\":[\"#FF0000\",{\"0\":\"#FF0000\"},null,[\"#0F0\",\"g\"]]}}")
        << noInfo + "[G: 00ff00 g]";
    // A JSON number is taken as the value in memory, so 255 is the low byte, red.
    QTest::newRow("number 255 is red")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[255,\"r\"]]}}") << noInfo + "[G: 0000ff r]";
    // -1 has bit 31 set, so AddColor takes it for a system colour (unknown index: black).
    QTest::newRow("negative number") << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[-1,\"w\"]]}}")
                                     << noInfo + "[G: 000000 w]";
    // A number written as a real counts when its value is whole: 100 is 0x64. The 12.5 of the next
    // row is not, so its entry is dropped.
    QTest::newRow("real 1e2 reads as 100")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[1e2,\"x\"]]}}") << noInfo + "[G: 000064 x]";
    QTest::newRow("real 12.5 is no colour")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[12.5,\"x\"]]}}") << noInfo + "[G: ]";
    QTest::newRow("true and null are no colours")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[true,\"t\"],[null,\"n\"]]}}") << noInfo + "[G: ]";
    // Numbers and booleans become the text they are written as, and null becomes an empty name.
    QTest::newRow("name from number, bool, null")
        << WithPalette(
               "{\"g\":{\"Name\":12,\"Colors\":[[\"#000000\",7],[\"#000000\",false],[\"#000000\",null]]}}")
        << noInfo + "[12: 000000 7, 000000 false, 000000 ]";
    // From the third element on nothing is looked at. The same object in second place would fail
    // the whole load.
    QTest::newRow("further elements ignored")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[\"#FF0000\",\"r\",{\"x\":1},[1]]]}}")
        << noInfo + "[G: 0000ff r]";
    QTest::newRow("colour text trimmed")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[\"  #FF0000 \",\"r\"]]}}")
        << noInfo + "[G: 0000ff r]";
    // 26367 is 0x0066FF and is used as it stands. The entry of four numbers is dropped, since CMYK
    // text is not read.
    QTest::newRow("other notations")
        << WithPalette("{\"g\":{\"Name\":\"G\",\"Colors\":[[\"$00FF0000\",\"h\"],"
                       "[\"0,255,0\",\"rgb\"],[\"26367\",\"i\"],[\"0,60,100,0\",\"cmyk\"]]}}")
        << noInfo + "[G: ff0000 h, 00ff00 rgb, 0066ff i]";
    QTest::newRow("info texts") << QStringLiteral(
                                       "{\"AppInfo\":{\"Name\":\"N\",\"Version\":2},"
                                       "\"PaletteInfo\":{\"Author\":\"A\",\"Name\":\"P\",\"Comment\":null}}")
                                << QStringLiteral("app=N/2 info=A/P/ groups=");
    QTest::newRow("info objects of wrong type ignored")
        << QStringLiteral("{\"AppInfo\":\"N\",\"PaletteInfo\":[\"A\"],\"Palette\":{}}") << noInfo;
    QTest::newRow("names are case-sensitive")
        << QStringLiteral("{\"appinfo\":{\"Name\":\"N\"},\"PaletteInfo\":{\"name\":\"P\"},"
                          "\"palette\":{\"g\":{\"Name\":\"G\"}}}")
        << noInfo;
    // At the root the first of two equal names is used. Groups differ: members of "Palette" are
    // walked one by one, so equal names there each give a group.
    QTest::newRow("first of two root members counts")
        << QStringLiteral("{\"PaletteInfo\":{\"Name\":\"first\"},\"PaletteInfo\":{\"Name\":\"second\"}}")
        << QStringLiteral("app=/ info=/first/ groups=");
    // The version member holds an object, which would fail the load in any text member that is
    // read. This one is not read, so nothing happens.
    QTest::newRow("unknown members ignored")
        << QStringLiteral(
               "{\"Extra\":[1,2,{\"a\":null}],\"FormatInfo\":{\"Version\":{}},\"AppInfo\":{\"Name\":\"N\"}}")
        << QStringLiteral("app=N/ info=// groups=");
    QTest::newRow("escaped member names match")
        << QStringLiteral("{\"\\u0050alette\":{\"g\":{\"\\u004Eame\":\"G\"}}}") << noInfo + "[G: ]";
    QTest::newRow("white space everywhere")
        << QStringLiteral(
               " \r\n{ \"Palette\" :\t{ \"g\" : { \"Name\" : \"G\" , \"Colors\" : [ [ \"#FFF\" ] ] } } } \n")
        << noInfo + "[G: ffffff ]";
}

// Each text is loaded twice into fresh palettes, once for either value of the second argument, and
// both must give the same palette.
void tst_JsonPalette::ReaderRules()
{
    QFETCH(QString, json);
    QFETCH(QString, expected);
    TColorPalette palette;
    QVERIFY(palette.LoadFromJsonStr(json, true));
    QCOMPARE(palette.PaletteDataType(), pdtJson);
    QCOMPARE(DescribePalette(palette), expected);
    QCOMPARE(palette.FormatVersion(), QStringLiteral("1.0"));

    TColorPalette utf16;
    QVERIFY(utf16.LoadFromJsonStr(json, false));
    QCOMPARE(DescribePalette(utf16), expected);
}

// The whole text must be valid JSON with an object as its root, even in parts the reader would
// skip. The array, string and number roots are valid JSON and fail only by the second rule.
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
    // The load never uses this member, yet its bad literal is enough to fail it.
    QTest::newRow("bad literal in skipped member") << QStringLiteral("{\"FormatInfo\":{\"Version\":tru}}");
    // The C++ \t puts a real tab into the JSON string, where characters below 0x20 must be
    // escaped.
    QTest::newRow("raw control character in string") << QStringLiteral("{\"AppInfo\":{\"Name\":\"a\tb\"}}");
    QTest::newRow("single quotes") << QStringLiteral("{'Palette':{}}");
    // The brackets match, so this is well-formed and only the limit on depth refuses it. An array
    // as "Palette" would otherwise just be ignored.
    QTest::newRow("nested too deep") << QStringLiteral("{\"Palette\":") + QString(5000, u'[') +
                                            QString(5000, u']') + u'}';
}

void tst_JsonPalette::UnparsableTextFails()
{
    QFETCH(QString, json);
    TColorPalette palette;
    // Starting from a filled palette shows that a failed load clears it instead of leaving the old
    // contents.
    QVERIFY(palette.LoadFromJsonFile(TestDataFile("web_basics.hueset")));
    QVERIFY(!palette.LoadFromJsonStr(json, true));
    QCOMPARE(StateOf(palette), EmptyState);
}

// Each row puts an object or array where a text is read. There is no sensible text for those, so
// the whole load fails, unlike with numbers, booleans and null. Empty ones count too.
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
    // The first group is fine, so this row shows that groups already read are thrown away when a
    // later one fails.
    QTest::newRow("second group fails")
        << WithPalette("{\"a\":{\"Name\":\"A\",\"Colors\":[[\"#FF0000\",\"r\"]]},\"b\":{\"Name\":[]}}");
}

void tst_JsonPalette::TextMemberHoldingObjectOrArrayFailsTheLoad()
{
    QFETCH(QString, json);
    TColorPalette palette;
    palette.SetPaletteName(QStringLiteral("old"));
    palette.AddGroup(QStringLiteral("old"));
    QVERIFY(!palette.LoadFromJsonStr(json, true));
    QCOMPARE(StateOf(palette), EmptyState);

    // The same text in a file: a failed load, not an error of another kind.
    QTemporaryDir dir;
    // Each row begins with a brace and a known member name, so detection takes the file for JSON
    // and the refusal comes from the reader.
    QVERIFY(!palette.TryLoadFromFile(WriteTestFile(dir, u"bad.hueset", json.toUtf8())));
    QCOMPARE(StateOf(palette), EmptyState);
}

// Looking a group up again by its member name would find the first one twice and give "Second" the
// colours of "First". The two groups have different numbers of colours, so such a mix-up cannot go
// unseen.
void tst_JsonPalette::GroupsWithSameMemberNameEachLoadOwnColors()
{
    const QString json =
        WithPalette("{\"ColorGroup_0\":{\"Name\":\"First\",\"Colors\":[[\"#FF0000\",\"Red\"]]},"
                    "\"ColorGroup_0\":{\"Name\":\"Second\",\"Colors\":[[\"#00FF00\",\"Lime\"],"
                    "[\"#0000FF\",\"Blue\"]]}}");
    TColorPalette palette;
    QVERIFY(palette.LoadFromJsonStr(json, true));
    QCOMPARE(DescribePalette(palette),
             QStringLiteral("app=/ info=// groups=[First: 0000ff Red][Second: 00ff00 Lime, ff0000 Blue]"));
}

void tst_JsonPalette::LoadFromJsonFile()
{
    TColorPalette palette;
    QVERIFY(palette.LoadFromJsonFile(TestDataFile("web_basics.hueset")));
    QCOMPARE(DescribePalette(palette), WebBasics);
    QCOMPARE(palette.PaletteDataType(), pdtJson);

    QTemporaryDir dir;
    const QString withBom = WriteTestFile(
        dir, u"bom.hueset", "\xEF\xBB\xBF" + ReadAll(TestDataFile("web_basics_compact.hueset")));
    // The palette still holds the first load. The description matches only if loading replaces the
    // old groups and the byte-order mark is skipped.
    QVERIFY(palette.LoadFromJsonFile(withBom));
    QCOMPARE(DescribePalette(palette), WebBasics);
}

void tst_JsonPalette::SaveIntoMissingFolderThrows()
{
    QTemporaryDir dir;
    TColorPalette palette;
    FillWebBasics(palette);
    const QString path = dir.filePath(QStringLiteral("no/such/folder/p.hueset"));
    // Saving does not create folders. Unlike a failed load, which returns false, a failed save
    // throws.
    QVERIFY_THROWS_EXCEPTION(EFileError, palette.SaveToJsonFile(path, false));
    QVERIFY(!QFile::exists(path));
}

// These tests need no application object. The .moc file must be included because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(tst_JsonPalette)
#include "tst_JsonPalette.moc"
