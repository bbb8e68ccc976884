/*
 * Checks the functions that write a colour in a notation, read it back, and guess the notation of
 * a text. Most tests pick a formatter or parser by a short notation name from two lookup
 * functions, so one table can cover several notations. Fixed tables pin the exact texts and the
 * accepted and refused input, then round trips over many sample colours check that writing and
 * reading agree. The last tests compare the one-pass text clean-up of the parsers with plain
 * step-by-step replacements.
 */
#include "color/ColorNotations.h"
#include "color/ColorSpaces.h"
#include "color/NotationReplacements.h"

#include <QLocale>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// As a number this is 0x0066FF or 26367, because red is the lowest byte; the Pascal and C++ rows
// below depend on that order.
constexpr TColor Orange = RgbToColor(255, 102, 0);
constexpr TColor Navy = RgbToColor(18, 52, 86);
// Preset before parsing to show whether a parser wrote to its output. Its high byte is not zero,
// so no colour built from three channels can equal it.
constexpr TColor Untouched = 0x12345678;

using TFormatter = std::function<QString(TColor)>;
using TParser = std::function<bool(QStringView, TColor &)>;

// The formatters and parsers with the arguments the main window passes.
TFormatter MainWindowFormatter(const QString &Notation)
{
    if (Notation == "rgb")
        return [](TColor c) { return ColorToRgbStr(c, 3, u'0', u","); };
    if (Notation == "rgb%")
        return [](TColor c) { return ColorToRgbPercentStr(c, 3, u'0', u","); };
    if (Notation == "bgr")
        return [](TColor c) { return ColorToBgrStr(c, 3, u'0', u","); };
    if (Notation == "html")
        return [](TColor c) { return ColorToHtmlStr(c, u"#", true); };
    if (Notation == "pascal-hex")
        return [](TColor c) { return ColorToDelphiHexStr(c, u"$"); };
    if (Notation == "pascal-int")
        return [](TColor c) { return ColorToDelphiIntStr(c); };
    if (Notation == "cpp-hex")
        return [](TColor c) { return ColorToCppHexStr(c); };
    if (Notation == "cmyk")
        return [](TColor c) { return ColorToCmykStr(c, 0, u'0', u","); };
    if (Notation == "hsl")
        return [](TColor c) { return ColorToHslStr(c, 360, 100, 100, true, 0, u' ', u","); };
    // An unknown name gives an empty function, and calling that throws std::bad_function_call. A
    // notation added to a test table therefore needs a branch here as well.
    return {};
}

// Parsers return whether the text was valid and put the colour in the second argument. The name
// "auto" exists only here, since detection has no formatter of its own.
TParser MainWindowParser(const QString &Notation)
{
    if (Notation == "rgb")
        return TryRgbStrToColor;
    if (Notation == "rgb%")
        return TryRgbPercentStrToColor;
    if (Notation == "bgr")
        return TryBgrStrToColor;
    if (Notation == "html")
        return TryHtmlStrToColor;
    if (Notation == "pascal-hex")
        return TryDelphiHexStrToColor;
    if (Notation == "pascal-int")
        return TryDelphiIntStrToColor;
    if (Notation == "cpp-hex")
        return TryCppHexStrToColor;
    // CMYK and HSL need a separator, and HSL its three scales too, so lambdas bind them to fit
    // TParser; the other parsers already have that signature.
    if (Notation == "cmyk")
        return [](QStringView t, TColor &c) { return TryCmykStrToColor(t, c, u","); };
    if (Notation == "hsl")
        return [](QStringView t, TColor &c) { return TryHslStrToColor(t, c, u",", 360, 100, 100); };
    if (Notation == "auto")
        return TryStrToColor;
    return {};
}

const QStringList AllNotations = {"rgb",        "rgb%",    "bgr",  "html", "pascal-hex",
                                  "pascal-int", "cpp-hex", "cmyk", "hsl"};

// Returns the largest difference in a single channel, not a sum: 18,52,86 against 18,51,84 gives
// 2.
int MaxChannelDistance(TColor A, TColor B)
{
    const TRgbChannels a = GetRgbChannels(A);
    const TRgbChannels b = GetRgbChannels(B);
    return std::max({qAbs(a.R - b.R), qAbs(a.G - b.G), qAbs(a.B - b.B)});
}

// The round-trip colours: all combinations of every eighth channel value and the
// edges, and every value of each channel with the other two at 0, 127 or 255.
std::vector<TColor> SampleColors()
{
    std::vector<int> values;
    for (int v = 0; v < 256; v += 8)
        values.push_back(v);
    // Steps of eight end at 248, so these add the values next to 0, 128 and 255. 128 is in both
    // lists, which only repeats some colours.
    for (const int v : {1, 2, 127, 128, 129, 253, 254, 255})
        values.push_back(v);
    std::vector<TColor> colors;
    // 40 values for each channel give 64000 colours.
    for (const int r : values) {
        for (const int g : values) {
            for (const int b : values)
                colors.push_back(RgbToColor(r, g, b));
        }
    }
    // Here one channel takes all 256 values while the other two are fixed in nine ways, which adds
    // 256 * 9 * 3 = 6912 colours.
    for (int v = 0; v < 256; ++v) {
        for (const int a : {0, 127, 255}) {
            for (const int b : {0, 127, 255}) {
                colors.push_back(RgbToColor(v, a, b));
                colors.push_back(RgbToColor(a, v, b));
                colors.push_back(RgbToColor(a, b, v));
            }
        }
    }
    return colors;
}

} // namespace

// Some slots have the same name as the free function they test, for example ColorToStrByType.
// Inside the class that name means the slot, so those calls need a leading :: to reach the
// function.
class tst_ColorNotations : public QObject {
    Q_OBJECT

private slots:
    void MainWindowTexts_data();
    void MainWindowTexts();
    void HtmlStrOfNone();
    void RgbStrPadding_data();
    void RgbStrPadding();
    void CustomSeparatorsAndPadding();
    void HslStrEdges_data();
    void HslStrEdges();
    void HighByteIsNotWritten_data();
    void HighByteIsNotWritten();
    void ColorToStrByType_data();
    void ColorToStrByType();
    void HtmlSnippets();
    void Parsers_data();
    void Parsers();
    void CmykSeparatorAndLocale();
    void HslScalesAndSeparator();
    void DetectColorType_data();
    void DetectColorType();
    void ExactRoundTrips_data();
    void ExactRoundTrips();
    void NearRoundTrips_data();
    void NearRoundTrips();
    void ParsersAreTotal();
    void RewritingMatchesReplacements_data();
    void RewritingMatchesReplacements();
    void RewritingMatchesReplacementsOnRandomTexts();
};

void tst_ColorNotations::MainWindowTexts_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<int>("color");
    QTest::addColumn<QString>("expected");
    // The expected texts are rounded. For 18,52,86 the CMYK key is 1 - 86/255 = 66%, cyan is (86 -
    // 18)/86 = 79% and magenta (86 - 52)/86 = 40%. For HSL the lightness is (86 + 18)/510 = 20%
    // and the saturation 68/104 = 65%.
    const struct {
        const char *Notation;
        const char *Orange;
        const char *Navy;
    } rows[] = {
        {"rgb", "255,102,000", "018,052,086"},    {"rgb%", "100,040,000", "007,020,034"},
        {"bgr", "000,102,255", "086,052,018"},    {"html", "#FF6600", "#123456"},
        {"pascal-hex", "$000066FF", "$00563412"}, {"pascal-int", "26367", "5649426"},
        {"cpp-hex", "0x000066FF", "0x00563412"},  {"cmyk", "0,60,100,0", "79,40,0,66"},
        {"hsl", "24,100%,50%", "210,65%,20%"},
    };
    // The values go into the int column as they are. Qt Test checks the type of each value against
    // its column, so this relies on TColor being int.
    for (const auto &row : rows) {
        QTest::addRow("%s orange", row.Notation) << row.Notation << Orange << row.Orange;
        QTest::addRow("%s 18,52,86", row.Notation) << row.Notation << Navy << row.Navy;
    }
    QTest::newRow("cmyk black") << "cmyk" << clBlack << "0,0,0,100";
    QTest::newRow("cmyk white") << "cmyk" << clWhite << "0,0,0,0";
    // Gray is 128, not 127.5, so the key is 49.8% and is written as 50.
    QTest::newRow("cmyk gray") << "cmyk" << clGray << "0,0,0,50";
    QTest::newRow("hsl gray") << "hsl" << clGray << "0,0%,50%";
    QTest::newRow("rgb% gray") << "rgb%" << clGray << "050,050,050";
    QTest::newRow("html lower hex digits upper cased") << "html" << RgbToColor(0xAB, 0xCD, 0xEF) << "#ABCDEF";
}

void tst_ColorNotations::MainWindowTexts()
{
    QFETCH(QString, notation);
    QFETCH(int, color);
    QFETCH(QString, expected);
    QCOMPARE(MainWindowFormatter(notation)(color), expected);
}

void tst_ColorNotations::HtmlStrOfNone()
{
    // The last argument decides what clNone becomes: an empty text when true, or the hex digits of
    // its low three bytes when false.
    QCOMPARE(ColorToHtmlStr(clNone, u"#", true), QString());
    QCOMPARE(ColorToHtmlStr(clNone, u"#", false), QString("#FFFFFF"));
    // Only clNone itself is empty: another value with the same low bytes is written.
    QCOMPARE(ColorToHtmlStr(0x00FFFFFF, u"#", true), QString("#FFFFFF"));
    QCOMPARE(ColorToHtmlStr(Orange, u"", true), QString("FF6600"));
}

// The pad length is a minimum width for each channel, so longer numbers are written whole.
void tst_ColorNotations::RgbStrPadding_data()
{
    QTest::addColumn<int>("padLen");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0: none") << 0 << "255,102,0";
    QTest::newRow("2 never cuts 255") << 2 << "255,102,00";
    QTest::newRow("3") << 3 << "255,102,000";
    QTest::newRow("5") << 5 << "00255,00102,00000";
}

void tst_ColorNotations::RgbStrPadding()
{
    QFETCH(int, padLen);
    QFETCH(QString, expected);
    // The column holds an int because table values must match the column type exactly; the cast
    // narrows it to the 8-bit parameter, so rows must stay within 0 to 255.
    QCOMPARE(ColorToRgbStr(Orange, static_cast<std::uint8_t>(padLen), u'0', u","), expected);
}

void tst_ColorNotations::CustomSeparatorsAndPadding()
{
    QCOMPARE(ColorToBgrStr(Orange, 4, u'.', u" - "), QString("...0 - .102 - .255"));
    // With no separator the percentages 100, 40 and 0 run together.
    QCOMPARE(ColorToRgbPercentStr(Orange, 0, u'0', u""), QString("100400"));
    QCOMPARE(ColorToCmykStr(Orange, 3, u'0', u","), QString("000,060,100,000"));
    // The percent sign does not count towards the width: 50 is padded to 050 and the sign follows.
    QCOMPARE(ColorToHslStr(Orange, 360, 100, 100, true, 3, u'0', u";"), QString("024;100%;050%"));
    QCOMPARE(ColorToHslStr(Orange, 360, 100, 100, false, 0, u' ', u","), QString("24,100,50"));
    // The scales set the range of each part. Hue 24 of 360 becomes 24 * 240 / 360 = 16, full
    // saturation becomes 240 and half lightness 120.
    QCOMPARE(ColorToHslStr(Orange, 240, 240, 240, false, 4, u' ', u","), QString("  16, 240, 120"));
    QCOMPARE(ColorToDelphiHexStr(Orange, u"0x"), QString("0x000066FF"));
    QCOMPARE(ColorToDelphiHexStr(Orange, u""), QString("000066FF"));
    // A null view is an empty text.
    QCOMPARE(ColorToRgbPercentStr(Orange, 0, u'0', QStringView()), QString("100400"));
    QCOMPARE(ColorToHtmlStr(Orange, QStringView(), true), QString("FF6600"));
    // Long prefixes, separators and paddings are written whole.
    const QString longText(1000, u'p');
    QCOMPARE(ColorToHtmlStr(Orange, longText, true), longText + "FF6600");
    QCOMPARE(ColorToRgbStr(Orange, 3, u'0', longText), "255" + longText + "102" + longText + "000");
    // 255 is the largest pad length a std::uint8_t can hold. The three-digit channels get 252
    // zeros in front, and the zero channel becomes 255 zeros.
    QCOMPARE(ColorToRgbStr(Orange, 255, u'0', u","),
             QString(252, u'0') + "255," + QString(252, u'0') + "102," + QString(255, u'0'));
    QVERIFY(ColorToHtmlHexSnippet(Orange, 10, longText)
                .endsWith("face=\"" + longText + "\" color=\"#256CBC\"><b>00</b></font>"));
}

void tst_ColorNotations::HslStrEdges_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<QString>("expected");
    QTest::newRow("white") << clWhite << "0,0%,100%";
    QTest::newRow("black") << clBlack << "0,0%,0%";
    // The hue is 360 - 60/255 = 359.76 degrees, which rounds to 360. It is written like that and
    // not wrapped to 0.
    QTest::newRow("255,0,1 is 360, not 0") << RgbToColor(255, 0, 1) << "360,100%,50%";
    QTest::newRow("green") << RgbToColor(0, 255, 0) << "120,100%,50%";
}

void tst_ColorNotations::HslStrEdges()
{
    QFETCH(int, color);
    QFETCH(QString, expected);
    QCOMPARE(ColorToHslStr(color, 360, 100, 100, true, 0, u' ', u","), expected);
}

// The colour under test is 0x8000000F: the top bit is set and red is 15. In CMYK that is a key of
// 1 - 15/255 = 94%, with full magenta and yellow.
void tst_ColorNotations::HighByteIsNotWritten_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pascal-hex") << "pascal-hex"
                                << "$0000000F";
    QTest::newRow("cpp-hex") << "cpp-hex"
                             << "0x0000000F";
    // The decimal form is the exception: it writes the signed 32-bit value, and 2147483663 -
    // 4294967296 = -2147483633.
    QTest::newRow("pascal-int keeps all bits") << "pascal-int"
                                               << "-2147483633";
    QTest::newRow("html") << "html"
                          << "#0F0000";
    QTest::newRow("rgb") << "rgb"
                         << "015,000,000";
    QTest::newRow("bgr") << "bgr"
                         << "000,000,015";
    QTest::newRow("cmyk") << "cmyk"
                          << "0,100,100,94";
}

void tst_ColorNotations::HighByteIsNotWritten()
{
    QFETCH(QString, notation);
    QFETCH(QString, expected);
    QCOMPARE(MainWindowFormatter(notation)(static_cast<TColor>(0x8000000Fu)), expected);
}

// The type alone chooses the text here, with fixed arguments that are not all those of the main
// window: CMYK is padded to three digits. ctHsl gives an empty text, as ctUnknown does.
void tst_ColorNotations::ColorToStrByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ctUnknown") << int(ctUnknown) << "";
    QTest::newRow("ctDelphiHex") << int(ctDelphiHex) << "$000066FF";
    QTest::newRow("ctDelphiInt") << int(ctDelphiInt) << "26367";
    QTest::newRow("ctHtml") << int(ctHtml) << "#FF6600";
    QTest::newRow("ctRgb") << int(ctRgb) << "255,102,000";
    QTest::newRow("ctBgr") << int(ctBgr) << "000,102,255";
    QTest::newRow("ctCmyk") << int(ctCmyk) << "000,060,100,000";
    QTest::newRow("ctHsl") << int(ctHsl) << "";
}

void tst_ColorNotations::ColorToStrByType()
{
    QFETCH(int, type);
    QFETCH(QString, expected);
    QCOMPARE(::ColorToStrByType(Orange, static_cast<TColorType>(type)), expected);
    // clNone is empty here, so this path writes HTML as if the flag of ColorToHtmlStr were true.
    QCOMPARE(::ColorToStrByType(clNone, ctHtml), QString());
    QCOMPARE(::ColorToStrByType(clBlack, ctCmyk), QString("000,000,000,100"));
}

void tst_ColorNotations::HtmlSnippets()
{
    // Each channel gets its own fixed text colour. Decimal channels have three digits and are
    // joined by a comma and a blank; the hex form has two digits, blanks between, and a hash in a
    // tag without a colour.
    QCOMPARE(ColorToHtmlRgbSnippet(Orange, 10, u"Verdana"),
             QString("<font size=\"10\" face=\"Verdana\" color=\"#FF5B5B\"><b>255</b></font>, "
                     "<font size=\"10\" face=\"Verdana\" color=\"#4BB470\"><b>102</b></font>, "
                     "<font size=\"10\" face=\"Verdana\" color=\"#256CBC\"><b>000</b></font>"));
    QCOMPARE(ColorToHtmlHexSnippet(Orange, 10, u"Verdana"),
             QString("<font size=\"10\" face=\"Verdana\">#</font>"
                     "<font size=\"10\" face=\"Verdana\" color=\"#FF5B5B\"><b>FF</b></font> "
                     "<font size=\"10\" face=\"Verdana\" color=\"#4BB470\"><b>66</b></font> "
                     "<font size=\"10\" face=\"Verdana\" color=\"#256CBC\"><b>00</b></font>"));
    // The font name goes in unchanged, the size in decimal.
    QCOMPARE(ColorToHtmlRgbSnippet(RgbToColor(1, 2, 3), 255, u"A \"B\""),
             QString("<font size=\"255\" face=\"A \"B\"\" color=\"#FF5B5B\"><b>001</b></font>, "
                     "<font size=\"255\" face=\"A \"B\"\" color=\"#4BB470\"><b>002</b></font>, "
                     "<font size=\"255\" face=\"A \"B\"\" color=\"#256CBC\"><b>003</b></font>"));
}

// Rows name the parser, the text, whether it must be taken and the colour it must give. The groups
// differ on purpose, because each parser has its own rules for blanks, prefixes and signs.
void tst_ColorNotations::Parsers_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("expected");
    auto good = [](const char *notation, const QString &text, TColor color) {
        QTest::addRow("%s \"%s\"", notation, qPrintable(text)) << notation << text << true << color;
    };
    // The 0 only fills the column: for a failing row Parsers compares the colour with Untouched
    // instead.
    auto bad = [](const char *notation, const QString &text) {
        QTest::addRow("%s \"%s\" fails", notation, qPrintable(text)) << notation << text << false << 0;
    };

    good("rgb", "255,102,0", Orange);
    good("rgb", "255, 102, 0", Orange);
    good("rgb", "255 102 0", Orange);
    // A run of blanks separates like one comma, and a blank may follow a comma.
    good("rgb", "255    102    0", Orange);
    good("rgb", "rgb(255, 102, 0)", Orange);
    good("rgb", "RgB(255,102,0)", Orange);
    // The closing bracket is not required.
    good("rgb", "(255,102,0", Orange);
    good("rgb", "255,102,000", Orange);
    // A dollar sign marks a hex number, so $FF is 255 and $66 is 102.
    good("rgb", "$FF,$66,0", Orange);
    // A blank before a comma is refused, although one after it is fine.
    bad("rgb", "255 , 102 , 0");
    bad("rgb", "255,102,0,5");
    bad("rgb", "255,102");
    bad("rgb", "256,0,0");
    bad("rgb", "-1,0,0");
    bad("rgb", " 255,102,0");
    bad("rgb", "255\t102\t0");
    bad("rgb", "rgb 255 102 0");
    bad("rgb", "");

    good("bgr", "0,102,255", Orange);
    good("bgr", "0 102 255", Orange);
    // Stricter than RGB: commas or single blanks separate, but not both together, and the wrapper
    // with a name is refused.
    bad("bgr", "0, 102, 255");
    bad("bgr", "rgb(0,102,255)");
    bad("bgr", "0,102,256");

    good("rgb%", "100,40,0", Orange);
    good("rgb%", "100 40 0", Orange);
    // 50% of 255 is 127.5, which rounds up to 128.
    good("rgb%", "50,50,50", RgbToColor(128, 128, 128));
    // This is the text written for 18,52,86. Whole percentages lose detail: 20% gives 51 and 34%
    // gives 86.7, so 87.
    good("rgb%", "007,020,034", RgbToColor(18, 51, 87));
    bad("rgb%", "100%,40%,0%");
    bad("rgb%", "101,0,0");
    bad("rgb%", "200,0,0");
    bad("rgb%", "100,40");

    good("html", "#FF6600", Orange);
    // Three digits are doubled one by one, so F60 means FF6600.
    good("html", "#F60", Orange);
    good("html", "F60", Orange);
    good("html", "# FF 66 00", Orange);
    good("html", "##FF6600", Orange);
    good("html", "#ff6600", Orange);
    good("html", "abc", RgbToColor(0xAA, 0xBB, 0xCC));
    // Six characters make three pairs here, and each $F is the hex number 15. It is not the short
    // form, which would give 255.
    good("html", "$F$F$F", RgbToColor(15, 15, 15));
    bad("html", "#FF660");
    bad("html", "#FF66001");
    bad("html", "#GG6600");
    // Six characters as well, but a sign is not a hex digit.
    bad("html", "+F6600");
    bad("html", "\tFF6600");
    bad("html", "xyz");
    bad("html", "#");
    bad("html", "");

    good("pascal-hex", "$000066FF", 26367);
    // Fewer than eight digits are allowed, unlike in the C++ notation below.
    good("pascal-hex", "66FF", Orange);
    good("pascal-hex", "$00 00 66 FF", Orange);
    good("pascal-hex", "$ff", 255);
    // All 32 bits are kept, so a set top bit makes the colour negative: 0xFF000000 is -16777216.
    good("pascal-hex", "$FF000000", -16777216);
    // Nine significant digits no longer fit in 32 bits.
    bad("pascal-hex", "$1000066FF");
    bad("pascal-hex", "$");
    bad("pascal-hex", "");
    bad("pascal-hex", "-1");
    bad("pascal-hex", "0x66FF");
    bad("pascal-hex", "$$66FF");

    good("pascal-int", "26367", Orange);
    good("pascal-int", "-1", static_cast<TColor>(0xFFFFFFFFu));
    // A leading blank is allowed, a trailing one is not.
    good("pascal-int", " 12", 12);
    good("pascal-int", "$FF", 255);
    good("pascal-int", "+26367", Orange);
    // One more than the largest 32-bit signed integer.
    bad("pascal-int", "2147483648");
    bad("pascal-int", "12 ");
    bad("pascal-int", "12.5");

    good("cpp-hex", "0x000066FF", Orange);
    good("cpp-hex", "0X000066ff", Orange);
    good("cpp-hex", "0X00FF8800", 0x00FF8800);
    good("cpp-hex", "0x00 00 66 FF", Orange);
    good("cpp-hex", "$000066FF", Orange);
    // Too short: the accepted texts all have eight digits after the prefix.
    bad("cpp-hex", "0x66FF");
    bad("cpp-hex", "0x000066FF0x00");

    good("cmyk", "0,60,100,0", Orange);
    good("cmyk", "cmyk(0%, 60%, 100%, 0%)", Orange);
    good("cmyk", "CMYK(0,60,100,0)", Orange);
    // One separator at the end is ignored, but an extra one at the start or in the middle makes
    // the text invalid.
    good("cmyk", "0,60,100,0,", Orange);
    good("cmyk", "0,6 0,100,0", Orange);
    good("cmyk", "0,60.0,100,0", Orange);
    good("cmyk", "0,+60,1e2,0", Orange);
    good("cmyk", "0,6E1,100.,0", Orange);
    good("cmyk", "-0,60,100,0", Orange);
    // .5e2 is 50, so green is 255 * 0.5 = 127.5, rounded to 128.
    good("cmyk", "0,.5e2,100,0", RgbToColor(255, 128, 0));
    // A key of 5% leaves 255 * 0.95 = 242.25 for red, and 40% of that, 96.9, for green.
    good("cmyk", "0,60,100,5.", RgbToColor(242, 97, 0));
    // Too small for a double, so it counts as 0; 1e400 below is too large and is refused.
    good("cmyk", "0,60,100,1e-400", Orange);
    good("cmyk", "79,40,0,66", RgbToColor(18, 52, 87));
    bad("cmyk", "0,60,100");
    bad("cmyk", "0,60,100,0,0");
    bad("cmyk", ",0,60,100,0");
    bad("cmyk", "0,,60,100");
    bad("cmyk", "0,60,101,0");
    bad("cmyk", "-1,60,100,0");
    bad("cmyk", "0,60,1e400,0");
    bad("cmyk", "0,nan,100,0");
    bad("cmyk", "0,inf,100,0");
    bad("cmyk", "0,60,100,.");
    bad("cmyk", "0,60,100,0x");
    bad("cmyk", "0,60,100,1e");
    bad("cmyk", "0,60,100,0x10");
    bad("cmyk", "0;60;100;0");

    good("hsl", "24,100%,50%", Orange);
    good("hsl", "hsl(24, 100%, 50%)", Orange);
    good("hsl", "HSL(24,100,50)", Orange);
    good("hsl", "24,100,50", Orange);
    good("hsl", "24,100,50,", Orange);
    // Saturation and lightness outside their scale are clamped: 150 counts as 100 and -20 as 0.
    // The hue is wrapped instead.
    good("hsl", "24,150,50", Orange);
    good("hsl", "210,65%,20%", RgbToColor(18, 51, 84));
    good("hsl", "0,0,50", RgbToColor(128, 128, 128));
    good("hsl", "99,-20,50", RgbToColor(128, 128, 128));
    good("hsl", "24,100,-5", clBlack);
    good("hsl", "24,100,500", clWhite);
    good("hsl", "360,100,50", RgbToColor(255, 0, 0));
    // The hue wraps by full turns in both directions: 384 - 360, 744 - 720, -336 + 360 and -3576 +
    // 3600 are all 24.
    good("hsl", "384,100,50", Orange);
    good("hsl", "744,100,50", Orange);
    good("hsl", "-336,100,50", Orange);
    good("hsl", "-3576,100,50", Orange);
    good("hsl", "$18,100,50", Orange);
    // The largest int is 5965232 full turns plus 127 degrees. The smallest one in the next row
    // leaves -128, which becomes 232, so wrapping must not overflow at either end.
    good("hsl", "2147483647,100,50", HslToColor(127.0 / 360, 1, 0.5));
    good("hsl", "-2147483648,100,50", HslToColor(232.0 / 360, 1, 0.5));
    bad("hsl", "24 ,100,50");
    bad("hsl", "24,100");
    bad("hsl", "24,,100,50");
    bad("hsl", ",24,100,50");
    bad("hsl", "24,100,50,0");
    bad("hsl", "24.5,100,50");
    bad("hsl", "");

    good("auto", "ff6600", Orange);
    good("auto", "26367", Orange);
    // Only decimal digits, so this is read as an integer and not as HTML gray: 808080 is 0x0C5490,
    // which is red 0x90, green 0x54 and blue 0x0C.
    good("auto", "808080", RgbToColor(144, 84, 12));
    // The e is a hex letter, which makes this the short HTML form 11EE55 and not a real number.
    good("auto", "1e5", RgbToColor(0x11, 0xEE, 0x55));
    good("auto", "+26367", Orange);
    good("auto", "  #FF6600  ", Orange);
    good("auto", "\t#FF6600\r\n", Orange);
    good("auto", "$000066FF", Orange);
    good("auto", "255,102,0", Orange);
    good("auto", "255 102 0", Orange);
    // Three numbers are always taken as RGB; nothing in the text could tell BGR apart.
    good("auto", "0,102,255", RgbToColor(0, 102, 255));
    good("auto", "-1", static_cast<TColor>(0xFFFFFFFFu));
    bad("auto", "12.5");
    // The b in rgb is a hex letter, so detection chooses HTML, which cannot read this text.
    bad("auto", "rgb(255,102,0)");
    bad("auto", "0x000066FF");
    bad("auto", "0,60,100,0");
    bad("auto", "xyz");
    bad("auto", "");
    bad("auto", " \t ");
}

void tst_ColorNotations::Parsers()
{
    QFETCH(QString, notation);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, expected);
    TColor color = Untouched;
    QCOMPARE(MainWindowParser(notation)(text, color), ok);
    // A parser must leave its output alone when it fails, so callers can keep their previous
    // colour.
    QCOMPARE(color, ok ? expected : Untouched);
}

void tst_ColorNotations::CmykSeparatorAndLocale()
{
    TColor color = Untouched;
    QVERIFY(TryCmykStrToColor(u"0;60;100;0", color, u";"));
    QCOMPARE(color, Orange);
    color = Untouched;
    // The separator may be longer than one character. Blanks around it and a single one at the end
    // are accepted here too.
    QVERIFY(TryCmykStrToColor(u"0 :: 60 :: 100 :: 0 ::", color, u"::"));
    QCOMPARE(color, Orange);
    // An empty separator gives one piece, never four.
    QVERIFY(!TryCmykStrToColor(u"0,60,100,0", color, u""));

    // A default-constructed QLocale is a copy of the current default. It is kept so that the
    // default can be put back after the changes below.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    color = Untouched;
    // With a German default, 60,5 is 60.5%, so green is 255 * 0.395 = 100.7, rounded to 101. The
    // point form is accepted as well, as the next check shows.
    QVERIFY(TryCmykStrToColor(u"0;60,5;100;0", color, u";"));
    QCOMPARE(color, RgbToColor(255, 101, 0));
    color = Untouched;
    QVERIFY(TryCmykStrToColor(u"0;60.5;100;0", color, u";"));
    QCOMPARE(color, RgbToColor(255, 101, 0));
    // The locale's "," is the field separator here, so it cannot be a decimal point.
    QVERIFY(!TryCmykStrToColor(u"0,60,5,100,0", color, u","));
    color = Untouched;
    QVERIFY(TryCmykStrToColor(u"0,60.5,100,0", color, u","));
    QCOMPARE(color, RgbToColor(255, 101, 0));
    QLocale::setDefault(QLocale::c());
    // The same text fails under the C locale, where a comma is not a decimal point.
    QVERIFY(!TryCmykStrToColor(u"0;60,5;100;0", color, u";"));
    QLocale::setDefault(saved);
}

void tst_ColorNotations::HslScalesAndSeparator()
{
    TColor color = Untouched;
    QVERIFY(TryHslStrToColor(u"16;240;120", color, u";", 240, 240, 240));
    QCOMPARE(color, Orange);
    color = Untouched;
    // The wrap follows the given hue scale and not 360: 256 - 240 = 16, which is 24 degrees.
    QVERIFY(TryHslStrToColor(u"256;240;120", color, u";", 240, 240, 240));
    QCOMPARE(color, Orange);
    color = Untouched;
    // A scale of zero or below and an empty separator make the call fail before it writes a
    // colour.
    QVERIFY(!TryHslStrToColor(u"24,100,50", color, u",", 0, 100, 100));
    QVERIFY(!TryHslStrToColor(u"24,100,50", color, u",", 360, 0, 100));
    QVERIFY(!TryHslStrToColor(u"24,100,50", color, u",", 360, 100, -1));
    QVERIFY(!TryHslStrToColor(u"24,100,50", color, u"", 360, 100, 100));
    QCOMPARE(color, Untouched);
}

// The rows pin the order of the tests: a dollar sign or hash comes first, then any hex letter,
// then a comma or blank, and last a plain integer. A text that fits an earlier rule never reaches
// a later one.
void tst_ColorNotations::DetectColorType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("dollar") << "$1" << int(ctDelphiHex);
    QTest::newRow("dollar before hex letters") << "$abc" << int(ctDelphiHex);
    QTest::newRow("hash") << "#1" << int(ctHtml);
    QTest::newRow("hash before comma") << "#1,2" << int(ctHtml);
    QTest::newRow("hex letters") << "1e5" << int(ctHtml);
    QTest::newRow("hex letters before comma") << "rgb(1,2,3)" << int(ctHtml);
    QTest::newRow("comma") << "1,2" << int(ctRgb);
    QTest::newRow("blank") << "1 2" << int(ctRgb);
    QTest::newRow("integer") << "808080" << int(ctDelphiInt);
    QTest::newRow("negative integer") << "-12" << int(ctDelphiInt);
    QTest::newRow("real") << "12.5" << int(ctUnknown);
    QTest::newRow("letters without hex") << "xyz" << int(ctUnknown);
    QTest::newRow("empty") << "" << int(ctUnknown);
}

void tst_ColorNotations::DetectColorType()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(int(::DetectColorType(text)), expected);
}

// These notations keep all three channels in full, so a colour must come back unchanged. Detection
// is tried only with the RGB and HTML texts; BGR texts, for example, would be read as RGB.
void tst_ColorNotations::ExactRoundTrips_data()
{
    QTest::addColumn<QString>("notation");
    for (const char *n : {"rgb", "bgr", "html", "pascal-hex", "pascal-int", "cpp-hex"})
        QTest::newRow(n) << n;
    QTest::newRow("auto from rgb") << "auto-rgb";
    QTest::newRow("auto from html") << "auto-html";
}

void tst_ColorNotations::ExactRoundTrips()
{
    QFETCH(QString, notation);
    TFormatter format = MainWindowFormatter(notation);
    TParser parse = MainWindowParser(notation);
    // The two "auto" names are unknown to the lookups above, which return empty functions for
    // them. Both functions must be replaced here before the loop calls them.
    if (notation == "auto-rgb") {
        format = MainWindowFormatter("rgb");
        parse = TryStrToColor;
    } else if (notation == "auto-html") {
        format = MainWindowFormatter("html");
        parse = TryStrToColor;
    }
    for (const TColor color : SampleColors()) {
        const QString text = format(color);
        TColor parsed = Untouched;
        // A plain test with QFAIL reports the text that failed, which QCOMPARE on the colours
        // would not show.
        if (!parse(text, parsed) || parsed != color)
            QFAIL(qPrintable(QString("%1 gave %2").arg(text).arg(parsed)));
    }
}

// Whole percentages and degrees cannot hold all colours: 18,52,86 is written as 210,65%,20% in HSL
// and comes back as 18,51,84, a distance of 2.
void tst_ColorNotations::NearRoundTrips_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<int>("tolerance");
    // The largest channel distances over all 2^24 colours.
    QTest::newRow("rgb%") << "rgb%" << 1;
    QTest::newRow("cmyk") << "cmyk" << 2;
    QTest::newRow("hsl") << "hsl" << 5;
}

void tst_ColorNotations::NearRoundTrips()
{
    QFETCH(QString, notation);
    QFETCH(int, tolerance);
    const TFormatter format = MainWindowFormatter(notation);
    const TParser parse = MainWindowParser(notation);
    for (const TColor color : SampleColors()) {
        const QString text = format(color);
        TColor parsed = Untouched;
        if (!parse(text, parsed) || MaxChannelDistance(parsed, color) > tolerance)
            QFAIL(qPrintable(QString("%1 of %2 gave %3").arg(text).arg(color).arg(parsed)));
    }
    // Grays and the primaries come back exactly.
    for (const TColor color : {clBlack, clWhite, clRed, clLime, clBlue}) {
        TColor parsed = Untouched;
        QVERIFY(parse(format(color), parsed));
        QCOMPARE(parsed, color);
    }
}

// The inputs cover long runs, overflowing numbers, NUL characters, a surrogate pair and digits
// that are not ASCII. The literal with 2\0 is split in two because \055 would otherwise be read as
// one octal escape; its length is given because it contains a NUL.
void tst_ColorNotations::ParsersAreTotal()
{
    // Texts no parser takes, however long or strange; the colour stays as it was.
    const QString texts[] = {
        QString(100000, u' '),
        QString(100000, u','),
        QString(100000, u'9'),
        QString(100000, u'0') + "x",
        QString::fromUtf16(u"\0\0\0", 3),
        QString::fromUtf16(u"2\0"
                           "55,1,1",
                           8),
        QString::fromUtf16(u"\xD800\xDC00,\xFFFF"),
        QString::fromUtf16(u"\u0662\u0665\u0665,1,1"),
    };
    for (const QString &text : texts) {
        for (const QString &notation : AllNotations + QStringList{"auto"}) {
            TColor color = Untouched;
            QVERIFY2(!MainWindowParser(notation)(text, color), qPrintable(notation));
            QCOMPARE(color, Untouched);
        }
    }
    // Leading zeros do not limit the length of a valid field.
    TColor color = Untouched;
    // The temporary QString lives until the end of the full expression, so the view passed to the
    // parser stays valid during the call.
    QVERIFY(TryRgbStrToColor(QString(100000, u'0') + "255,102,0", color));
    QCOMPARE(color, Orange);
}

namespace {

// Pairs two functions that must give the same text for one notation: Fused writes its result into
// a buffer, and Plain does the same work by successive replacements and serves as the reference.
struct TRewriting {
    const char *Name;
    void (*Fused)(QStringView, TNotationBuf &);
    QString (*Plain)(QString);
};

// Both rewriting tests loop over this table, so a new pair added here is covered by the fixed and
// the random texts alike.
const TRewriting Rewritings[] = {
    {"rgb", NormalizeRgbText, RgbByReplacements},
    {"blank separated", NormalizeBlankSeparatedText, BlankSeparatedByReplacements},
    {"cmyk", NormalizeCmykText, CmykByReplacements},
    {"hsl", NormalizeHslText, HslByReplacements},
    {"pascal hex", NormalizeDelphiHexText, DelphiHexByReplacements},
    {"c++ hex", NormalizeCppHexText, CppHexByReplacements},
};

} // namespace

// Many texts hide one word inside another: taking rgb out of rrgbgb once leaves rgb again, and
// cm%yk becomes cmyk only after the percent sign is gone. Such texts show whether the single pass
// keeps the order of the separate steps. The runs of blanks and commas do the same for collapsing.
void tst_ColorNotations::RewritingMatchesReplacements_data()
{
    QTest::addColumn<QString>("text");
    const char *texts[] = {
        "",
        " ",
        "  ",
        "   ",
        "    ",
        "     ",
        "      ",
        "       ",
        "         ",
        ",",
        ",,",
        ",,,",
        " , ",
        ", ,",
        " ,, ,  ,   ,",
        "255 , 102 , 0",
        "rrgbgb",
        "RgBrgb(",
        "r(gb",
        "c m y k",
        "cm%yk",
        "c(myk",
        "cmcmykyk",
        "hhslsl",
        "h%sl",
        "0x000x00",
        "00x00",
        "0X0 0",
        "$ 1",
        " $1",
        "hsl(24, 100%, 50%)",
        "cmyk(0%, 60%, 100%, 0%)",
        "rgb(255,   102,    0)",
    };
    for (const char *text : texts)
        QTest::addRow("\"%s\"", text) << QString(text);
    QTest::newRow("long blank run") << QString(1000, u' ');
}

void tst_ColorNotations::RewritingMatchesReplacements()
{
    QFETCH(QString, text);
    // All rewritings get every text, including those meant for another notation.
    for (const TRewriting &rewriting : Rewritings)
        QCOMPARE(Normalized(rewriting.Fused, text), rewriting.Plain(text));
}

void tst_ColorNotations::RewritingMatchesReplacementsOnRandomTexts()
{
    // Texts from the characters the rewriting steps look at, with a fixed seed.
    const QString alphabet = " , ,  rgbRGBcmykCMYKhslHSL()%0xX$1";
    // A linear congruential generator in 32-bit unsigned arithmetic, where overflow simply wraps.
    // The fixed start value gives the same texts on each run, so a failure can be repeated.
    std::uint32_t state = 2024;
    for (int round = 0; round < 20000; ++round) {
        QString text;
        state = state * 1664525u + 1013904223u;
        // The top five bits give a length from 0 to 31, so empty texts occur as well.
        const int length = int(state >> 27);
        for (int i = 0; i < length; ++i) {
            state = state * 1664525u + 1013904223u;
            // The low bits of such a generator repeat after short periods, so the index is taken
            // from bit 16 upwards. Blanks and commas appear several times in the alphabet and are
            // therefore drawn more often.
            text += alphabet[int((state >> 16) % alphabet.size())];
        }
        for (const TRewriting &rewriting : Rewritings) {
            // The message passes both values to one arg call. With chained calls a %1 inside the
            // random text, which the alphabet allows, could be taken for a placeholder.
            if (Normalized(rewriting.Fused, text) != rewriting.Plain(text))
                QFAIL(qPrintable(QString("%1 of \"%2\"").arg(rewriting.Name, text)));
        }
    }
}

QTEST_GUILESS_MAIN(tst_ColorNotations)
#include "tst_ColorNotations.moc"
