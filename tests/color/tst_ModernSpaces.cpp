// The modern colour spaces against published figures and the reference values of the
// sixteen CSS basic colours. The published rows are the figures that CSS colour
// libraries document and the worked examples of CSS Color 4, compared at the precision
// they were published with; the basic colours come from data/css_reference.py, an
// implementation of its own of the CSS sample formulas, to 1e-6.

#include "color/CieLab.h"
#include "color/DisplayP3.h"
#include "color/HsvHwb.h"

#include <QTest>

#include <cmath>
#include <cstdlib>

// Two tables of expected figures go through one path: a data slot adds rows by colour and space
// name, InSpace converts the colour, and Near compares the three components. The remaining slots
// need no reference figures and check inverses, greys, hand-worked hues and gamut limits. Tables
// and helpers agree on the order of the columns, so a new column has to be added in both.
class TModernSpacesTest : public QObject {
    Q_OBJECT
private slots:
    void PublishedFigures_data();
    void PublishedFigures();
    void BasicColours_data();
    void BasicColours();
    void InversesRoundTrip();
    void WhitesAndGreys();
    void HsvAndHwb_data();
    void HsvAndHwb();
    void HsvAndHwbRoundTrip();
    void DisplayP3Gamut();
};

namespace {

// Splits a web-order number into channels. The green and blue arguments still carry the bits above
// them, so the result depends on RgbToColor using only the low byte.
constexpr TColor Hex(unsigned RRGGBB)
{
    return RgbToColor(static_cast<int>(RRGGBB >> 16), static_cast<int>(RRGGBB >> 8),
                      static_cast<int>(RRGGBB));
}

// Holds three components in the order in which CSS writes them for the space. The hue is therefore
// C for lch and oklch but A for hwb, and it is NaN for a grey.
struct TTriple {
    double A = 0;
    double B = 0;
    double C = 0;
};

// The colour in a space by its name in the tables.
TTriple InSpace(TColor Color, const QString &Space)
{
    // The space is chosen by its text, so a name in the tables must match one of these exactly, in
    // lower case.
    if (Space == u"lab") {
        const TLab v = ColorToLab(Color);
        return {v.L, v.A, v.B};
    }
    if (Space == u"lch") {
        const TLch v = ColorToLch(Color);
        return {v.L, v.C, v.H};
    }
    if (Space == u"oklab") {
        const TOklab v = ColorToOklab(Color);
        return {v.L, v.A, v.B};
    }
    if (Space == u"oklch") {
        const TOklch v = ColorToOklch(Color);
        return {v.L, v.C, v.H};
    }
    if (Space == u"xyz-d65") {
        const TXyz v = ColorToXyzD65(Color);
        return {v.X, v.Y, v.Z};
    }
    if (Space == u"xyz-d50") {
        const TXyz v = ColorToXyzD50(Color);
        return {v.X, v.Y, v.Z};
    }
    if (Space == u"display-p3") {
        const TRgbF v = ColorToDisplayP3(Color);
        return {v.R, v.G, v.B};
    }
    if (Space == u"srgb-linear") {
        const TRgbF v = ColorToLinearRgbF(Color);
        return {v.R, v.G, v.B};
    }
    // HWB is computed from the encoded channels, not from linear light. Whiteness and blackness
    // come back as fractions of 1, the hue in degrees.
    if (Space == u"hwb") {
        const THwb v = RgbFToHwb(ColorToRgbF(Color));
        return {v.H, v.W, v.B};
    }
    // A misspelt space ends the whole test program. qFatal does not return, so the function needs
    // no value here.
    qFatal("unknown space");
}

// Equal within Tolerance; NaN (a powerless hue) only equals NaN.
bool Near(double Actual, double Expected, double Tolerance)
{
    // A comparison with NaN is false, so without this branch a grey could not match its expected
    // NaN hue. The branch also makes a number fail where NaN is expected, and the reverse.
    if (std::isnan(Expected) || std::isnan(Actual))
        return std::isnan(Expected) && std::isnan(Actual);
    return std::abs(Actual - Expected) <= Tolerance;
}

// Streams the values in the order of AddColumns. Qt Test checks the type of each value against its
// column, hence the conversion of the space name to QString.
void Row(const char *Name, unsigned RRGGBB, const char *Space, double A, double B, double C)
{
    QTest::newRow(Name) << Hex(RRGGBB) << QString::fromLatin1(Space) << A << B << C;
}

// A published figure's tolerance: half a unit of its last digit, plus 1e-6.
double Tolerance(const char *Figure)
{
    // Works on the text because the number of published decimals is lost once the figure is a
    // double.
    const QString text = QString::fromLatin1(Figure);
    const qsizetype dot = text.indexOf(u'.');
    // For "75.59" this is 5 - 2 - 1 = 2 decimals, which allows 0.005 + 1e-6. A figure without a
    // dot, such as "120", has none and allows 0.5 + 1e-6.
    const qsizetype decimals = dot < 0 ? 0 : text.size() - dot - 1;
    return 0.5 * std::pow(10.0, -static_cast<double>(decimals)) + 1e-6;
}

// Passes the figures as strings, so that the value and its tolerance come from the same text. Rows
// need the tolerance columns ta, tb and tc after those of AddColumns. atof reports no errors: a
// figure that does not start with a number would be read as 0.
void Published(const char *Name, unsigned RRGGBB, const char *Space, const char *A, const char *B,
               const char *C)
{
    QTest::newRow(Name) << Hex(RRGGBB) << QString::fromLatin1(Space) << std::atof(A) << std::atof(B)
                        << std::atof(C) << Tolerance(A) << Tolerance(B) << Tolerance(C);
}

// Has to run before the first row is added. CheckRow fetches these columns by name, so both tables
// can share it.
void AddColumns()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QString>("space");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
}

// QFETCH reads the current row from Qt Test and therefore works in a helper too. A failed check
// returns from this function only and not from the test slot, so the callers keep the call as
// their last statement.
void CheckRow(double ToleranceA, double ToleranceB, double ToleranceC)
{
    QFETCH(TColor, color);
    QFETCH(QString, space);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    const TTriple v = InSpace(color, space);
    // Seven decimals make a miss of the 1e-6 tolerance visible in the message.
    const QString got = QString("%1 %2 %3").arg(v.A, 0, 'f', 7).arg(v.B, 0, 'f', 7).arg(v.C, 0, 'f', 7);
    QVERIFY2(Near(v.A, a, ToleranceA), qPrintable(got));
    QVERIFY2(Near(v.B, b, ToleranceB), qPrintable(got));
    QVERIFY2(Near(v.C, c, ToleranceC), qPrintable(got));
}

} // namespace

// Lch rows follow from the lab rows of the same colour. For red the chroma is sqrt(80.805^2 +
// 69.891^2) = 106.84 and the hue is atan2(69.891, 80.805) = 40.858 degrees.
void TModernSpacesTest::PublishedFigures_data()
{
    AddColumns();
    QTest::addColumn<double>("ta");
    QTest::addColumn<double>("tb");
    QTest::addColumn<double>("tc");
    // As published, each compared to half a unit of its last digit (plus 1e-6).
    Published("red lab", 0xFF0000, "lab", "54.291", "80.805", "69.891");
    Published("orange lab", 0xFFA500, "lab", "75.59", "27.516", "79.121");
    Published("yellow lab", 0xFFFF00, "lab", "97.607", "-15.75", "93.394");
    Published("green lab", 0x008000, "lab", "46.278", "-47.552", "48.586");
    Published("red lch", 0xFF0000, "lch", "54.291", "106.84", "40.858");
    Published("orange lch", 0xFFA500, "lch", "75.59", "83.769", "70.824");
    Published("yellow lch", 0xFFFF00, "lch", "97.607", "94.712", "99.572");
    Published("green lch", 0x008000, "lch", "46.278", "67.984", "134.38");
    Published("red xyz-d65", 0xFF0000, "xyz-d65", "0.41239", "0.21264", "0.01933");
    Published("orange xyz-d65", 0xFFA500, "xyz-d65", "0.54694", "0.48173", "0.06418");
    Published("red xyz-d50", 0xFF0000, "xyz-d50", "0.43607", "0.22249", "0.01392");
    Published("orange xyz-d50", 0xFFA500, "xyz-d50", "0.58098", "0.49223", "0.05045");
    Published("red display-p3", 0xFF0000, "display-p3", "0.91749", "0.20029", "0.13856");
    Published("orange display-p3", 0xFFA500, "display-p3", "0.94965", "0.6629", "0.23297");
    Published("red hwb", 0xFF0000, "hwb", "0", "0", "0");
    Published("orange hwb", 0xFFA500, "hwb", "38.824", "0", "0");
    Published("yellow hwb", 0xFFFF00, "hwb", "60", "0", "0");
    Published("lime hwb", 0x00FF00, "hwb", "120", "0", "0");
}

// The tolerances come from the row, because the precision differs from figure to figure, even
// within one colour.
void TModernSpacesTest::PublishedFigures()
{
    QFETCH(double, ta);
    QFETCH(double, tb);
    QFETCH(double, tc);
    CheckRow(ta, tb, tc);
}

// Sixteen colours in eight spaces give 128 rows. HWB is not among them, as the published figures
// and HsvAndHwb cover it.
void TModernSpacesTest::BasicColours_data()
{
    AddColumns();
    Row("black lab", 0x000000, "lab", 0.000000, 0.000000, 0.000000);
    // Black has no chroma and therefore no hue, so NaN is expected and not 0. The same holds for
    // silver, gray and white.
    Row("black lch", 0x000000, "lch", 0.000000, 0.000000, qQNaN());
    Row("black oklab", 0x000000, "oklab", 0.000000, 0.000000, 0.000000);
    Row("black oklch", 0x000000, "oklch", 0.000000, 0.000000, qQNaN());
    Row("black xyz-d65", 0x000000, "xyz-d65", 0.000000, 0.000000, 0.000000);
    Row("black xyz-d50", 0x000000, "xyz-d50", 0.000000, 0.000000, 0.000000);
    Row("black display-p3", 0x000000, "display-p3", 0.000000, 0.000000, 0.000000);
    Row("black srgb-linear", 0x000000, "srgb-linear", 0.000000, 0.000000, 0.000000);
    Row("silver lab", 0xC0C0C0, "lab", 77.704364, 0.000000, 0.000000);
    Row("silver lch", 0xC0C0C0, "lch", 77.704364, 0.000000, qQNaN());
    // For a grey, OKLab lightness is the cube root of the linear channel: 0.527115^(1/3) =
    // 0.807796. CIE lightness uses the same root: 116 * 0.807796 - 16 = 77.7044.
    Row("silver oklab", 0xC0C0C0, "oklab", 0.807796, 0.000000, 0.000000);
    Row("silver oklch", 0xC0C0C0, "oklch", 0.807796, 0.000000, qQNaN());
    Row("silver xyz-d65", 0xC0C0C0, "xyz-d65", 0.501000, 0.527115, 0.574059);
    Row("silver xyz-d50", 0xC0C0C0, "xyz-d50", 0.508295, 0.527115, 0.434925);
    // Display P3 shares the white point and the transfer curve of sRGB, so a grey keeps its
    // encoded value of 192 / 255 = 0.752941 in all three channels.
    Row("silver display-p3", 0xC0C0C0, "display-p3", 0.752941, 0.752941, 0.752941);
    Row("silver srgb-linear", 0xC0C0C0, "srgb-linear", 0.527115, 0.527115, 0.527115);
    Row("gray lab", 0x808080, "lab", 53.585013, 0.000000, 0.000000);
    Row("gray lch", 0x808080, "lch", 53.585013, 0.000000, qQNaN());
    Row("gray oklab", 0x808080, "oklab", 0.599871, 0.000000, 0.000000);
    Row("gray oklch", 0x808080, "oklch", 0.599871, 0.000000, qQNaN());
    Row("gray xyz-d65", 0x808080, "xyz-d65", 0.205166, 0.215861, 0.235085);
    Row("gray xyz-d50", 0x808080, "xyz-d50", 0.208153, 0.215861, 0.178107);
    Row("gray display-p3", 0x808080, "display-p3", 0.501961, 0.501961, 0.501961);
    Row("gray srgb-linear", 0x808080, "srgb-linear", 0.215861, 0.215861, 0.215861);
    Row("white lab", 0xFFFFFF, "lab", 100.000000, 0.000000, 0.000000);
    Row("white lch", 0xFFFFFF, "lch", 100.000000, 0.000000, qQNaN());
    Row("white oklab", 0xFFFFFF, "oklab", 1.000000, 0.000000, 0.000000);
    Row("white oklch", 0xFFFFFF, "oklch", 1.000000, 0.000000, qQNaN());
    // Y is 1 for white under both illuminants. Only X and Z change between this row and the next
    // one.
    Row("white xyz-d65", 0xFFFFFF, "xyz-d65", 0.950456, 1.000000, 1.089058);
    Row("white xyz-d50", 0xFFFFFF, "xyz-d50", 0.964296, 1.000000, 0.825105);
    Row("white display-p3", 0xFFFFFF, "display-p3", 1.000000, 1.000000, 1.000000);
    Row("white srgb-linear", 0xFFFFFF, "srgb-linear", 1.000000, 1.000000, 1.000000);
    Row("maroon lab", 0x800000, "lab", 26.165244, 48.472517, 39.439291);
    // The hue differs from the 40.857657 of red although maroon is the same colour with less
    // light. Its Z relative to white is about 0.0036, below the limit of 0.008856 where Lab
    // switches from the cube root to a straight line. The two rows together exercise both
    // branches.
    Row("maroon lch", 0x800000, "lch", 26.165244, 62.490340, 39.133260);
    Row("maroon oklab", 0x800000, "oklab", 0.376692, 0.134889, 0.075492);
    // OKLab has no such straight part, so the hue equals that of red. L and C are those of red
    // times the cube root of 0.215861, which is 0.599871: 0.627955 * 0.599871 = 0.376692.
    Row("maroon oklch", 0x800000, "oklch", 0.376692, 0.154577, 29.233885);
    Row("maroon xyz-d65", 0x800000, "xyz-d65", 0.089019, 0.045900, 0.004173);
    Row("maroon xyz-d50", 0x800000, "xyz-d50", 0.094129, 0.048027, 0.003006);
    Row("maroon display-p3", 0x800000, "display-p3", 0.458400, 0.079772, 0.047185);
    Row("maroon srgb-linear", 0x800000, "srgb-linear", 0.215861, 0.000000, 0.000000);
    Row("red lab", 0xFF0000, "lab", 54.290541, 80.804928, 69.890965);
    Row("red lch", 0xFF0000, "lch", 54.290541, 106.837182, 40.857657);
    Row("red oklab", 0xFF0000, "oklab", 0.627955, 0.224863, 0.125846);
    Row("red oklch", 0xFF0000, "oklch", 0.627955, 0.257683, 29.233885);
    Row("red xyz-d65", 0xFF0000, "xyz-d65", 0.412391, 0.212639, 0.019331);
    Row("red xyz-d50", 0xFF0000, "xyz-d50", 0.436066, 0.222493, 0.013924);
    Row("red display-p3", 0xFF0000, "display-p3", 0.917488, 0.200287, 0.138561);
    Row("red srgb-linear", 0xFF0000, "srgb-linear", 1.000000, 0.000000, 0.000000);
    Row("purple lab", 0x800080, "lab", 29.691524, 56.111667, -36.292665);
    // Here b is negative, so atan2 gives -32.894529 degrees. The expected 327.105471 shows that
    // hues are brought into the range from 0 to 360.
    Row("purple lch", 0x800080, "lch", 29.691524, 66.825719, 327.105471);
    Row("purple oklab", 0x800080, "oklab", 0.420914, 0.164704, -0.101472);
    Row("purple oklch", 0x800080, "oklch", 0.420914, 0.193453, 328.363418);
    Row("purple xyz-d65", 0x800080, "xyz-d65", 0.127978, 0.061484, 0.209355);
    Row("purple xyz-d50", 0x800080, "xyz-d50", 0.125014, 0.061113, 0.157151);
    Row("purple display-p3", 0x800080, "display-p3", 0.458400, 0.079772, 0.484791);
    Row("purple srgb-linear", 0x800080, "srgb-linear", 0.215861, 0.000000, 0.215861);
    Row("fuchsia lab", 0xFF00FF, "lab", 60.168941, 93.539586, -60.500803);
    Row("fuchsia lch", 0xFF00FF, "lch", 60.168941, 111.400186, 327.105471);
    Row("fuchsia oklab", 0xFF00FF, "oklab", 0.701674, 0.274566, -0.169156);
    Row("fuchsia oklch", 0xFF00FF, "oklch", 0.701674, 0.322491, 328.363418);
    Row("fuchsia xyz-d65", 0xFF00FF, "xyz-d65", 0.592872, 0.284831, 0.969863);
    Row("fuchsia xyz-d50", 0xFF00FF, "xyz-d50", 0.579144, 0.283113, 0.728023);
    Row("fuchsia display-p3", 0xFF00FF, "display-p3", 0.917488, 0.200287, 0.967476);
    Row("fuchsia srgb-linear", 0xFF00FF, "srgb-linear", 1.000000, 0.000000, 1.000000);
    Row("green lab", 0x008000, "lab", 46.277708, -47.552395, 48.586285);
    Row("green lch", 0x008000, "lch", 46.277708, 67.984243, 134.383856);
    Row("green oklab", 0x008000, "oklab", 0.519752, -0.140302, 0.107676);
    Row("green oklch", 0x008000, "oklch", 0.519752, 0.176858, 142.495339);
    Row("green xyz-d65", 0x008000, "xyz-d65", 0.077188, 0.154377, 0.025729);
    Row("green xyz-d50", 0x008000, "xyz-d50", 0.083139, 0.154748, 0.020956);
    Row("green display-p3", 0x008000, "display-p3", 0.216037, 0.494182, 0.131513);
    Row("green srgb-linear", 0x008000, "srgb-linear", 0.000000, 0.215861, 0.000000);
    Row("lime lab", 0x00FF00, "lab", 87.818534, -79.271061, 80.994581);
    Row("lime lch", 0x00FF00, "lch", 87.818534, 113.331475, 134.383856);
    Row("lime oklab", 0x00FF00, "oklab", 0.866440, -0.233888, 0.179498);
    Row("lime oklch", 0x00FF00, "oklch", 0.866440, 0.294827, 142.495339);
    Row("lime xyz-d65", 0x00FF00, "xyz-d65", 0.357584, 0.715169, 0.119195);
    Row("lime xyz-d50", 0x00FF00, "xyz-d50", 0.385152, 0.716887, 0.097081);
    Row("lime display-p3", 0x00FF00, "display-p3", 0.458402, 0.985265, 0.298295);
    Row("lime srgb-linear", 0x00FF00, "srgb-linear", 0.000000, 1.000000, 0.000000);
    Row("olive lab", 0x808000, "lab", 52.149527, -9.447862, 56.024088);
    Row("olive lch", 0x808000, "lch", 52.149527, 56.815144, 99.572255);
    Row("olive oklab", 0x808000, "oklab", 0.580665, -0.042812, 0.119116);
    Row("olive oklch", 0x808000, "oklch", 0.580665, 0.126576, 109.769232);
    Row("olive xyz-d65", 0x808000, "xyz-d65", 0.166207, 0.200277, 0.029902);
    Row("olive xyz-d50", 0x808000, "xyz-d50", 0.177268, 0.202775, 0.023962);
    Row("olive display-p3", 0x808000, "display-p3", 0.501961, 0.501961, 0.148725);
    Row("olive srgb-linear", 0x808000, "srgb-linear", 0.215861, 0.215861, 0.000000);
    Row("yellow lab", 0xFFFF00, "lab", 97.607008, -15.749828, 93.393591);
    Row("yellow lch", 0xFFFF00, "lch", 97.607008, 94.712301, 99.572255);
    Row("yellow oklab", 0xFFFF00, "oklab", 0.967983, -0.071369, 0.198570);
    Row("yellow oklch", 0xFFFF00, "oklch", 0.967983, 0.211006, 109.769232);
    Row("yellow xyz-d65", 0xFFFF00, "xyz-d65", 0.769975, 0.927808, 0.138526);
    Row("yellow xyz-d50", 0xFFFF00, "xyz-d50", 0.821217, 0.939380, 0.111005);
    Row("yellow display-p3", 0xFFFF00, "display-p3", 1.000000, 1.000000, 0.330897);
    Row("yellow srgb-linear", 0xFFFF00, "srgb-linear", 1.000000, 1.000000, 0.000000);
    Row("navy lab", 0x000080, "lab", 11.335094, 40.963596, -67.203352);
    Row("navy lch", 0x000080, "lch", 11.335094, 78.703918, 301.364268);
    Row("navy oklab", 0x000080, "oklab", 0.271150, -0.019470, -0.186877);
    Row("navy oklch", 0x000080, "oklch", 0.271150, 0.187888, 264.052021);
    Row("navy xyz-d65", 0x000080, "xyz-d65", 0.038959, 0.015583, 0.205182);
    Row("navy xyz-d50", 0x000080, "xyz-d50", 0.030885, 0.013085, 0.154146);
    // A tiny negative remainder is printed as -0.000000. The sign does not matter, since Near
    // looks at the size of the difference.
    Row("navy display-p3", 0x000080, "display-p3", -0.000000, -0.000000, 0.480626);
    Row("navy srgb-linear", 0x000080, "srgb-linear", 0.000000, 0.000000, 0.215861);
    Row("blue lab", 0x0000FF, "lab", 29.568302, 68.287365, -112.029710);
    Row("blue lch", 0x0000FF, "lch", 29.568302, 131.201448, 301.364268);
    Row("blue oklab", 0x0000FF, "oklab", 0.452014, -0.032457, -0.311528);
    Row("blue oklch", 0x0000FF, "oklch", 0.452014, 0.313214, 264.052021);
    Row("blue xyz-d65", 0x0000FF, "xyz-d65", 0.180481, 0.072192, 0.950532);
    Row("blue xyz-d50", 0x0000FF, "xyz-d50", 0.143078, 0.060620, 0.714099);
    // sRGB and Display P3 have the same blue primary, so red and green vanish here. P3 is scaled
    // differently, which leaves blue below 1.
    Row("blue display-p3", 0x0000FF, "display-p3", 0.000000, -0.000000, 0.959588);
    Row("blue srgb-linear", 0x0000FF, "srgb-linear", 0.000000, 0.000000, 1.000000);
    Row("teal lab", 0x008080, "lab", 47.985827, -30.387358, -8.975070);
    Row("teal lch", 0x008080, "lch", 47.985827, 31.685066, 196.454789);
    Row("teal oklab", 0x008080, "oklab", 0.543123, -0.089647, -0.023634);
    Row("teal oklch", 0x008080, "oklch", 0.543123, 0.092710, 194.768948);
    Row("teal xyz-d65", 0x008080, "xyz-d65", 0.116147, 0.169960, 0.230912);
    Row("teal xyz-d50", 0x008080, "xyz-d50", 0.114024, 0.167833, 0.175102);
    Row("teal display-p3", 0x008080, "display-p3", 0.216037, 0.494182, 0.497977);
    Row("teal srgb-linear", 0x008080, "srgb-linear", 0.000000, 0.215861, 0.215861);
    Row("aqua lab", 0x00FFFF, "lab", 90.666012, -50.656505, -14.961671);
    Row("aqua lch", 0x00FFFF, "lch", 90.666012, 52.819817, 196.454789);
    Row("aqua oklab", 0x00FFFF, "oklab", 0.905399, -0.149444, -0.039398);
    Row("aqua oklch", 0x00FFFF, "oklch", 0.905399, 0.154550, 194.768948);
    Row("aqua xyz-d65", 0x00FFFF, "xyz-d65", 0.538065, 0.787361, 1.069727);
    Row("aqua xyz-d50", 0x00FFFF, "xyz-d50", 0.528230, 0.777507, 0.811181);
    Row("aqua display-p3", 0x00FFFF, "display-p3", 0.458402, 0.985265, 0.992453);
    Row("aqua srgb-linear", 0x00FFFF, "srgb-linear", 0.000000, 1.000000, 1.000000);
}

// Uses one fixed tolerance for the whole table, since its figures all have six decimals.
void TModernSpacesTest::BasicColours()
{
    // The reference rounds to 6 decimals.
    CheckRow(0.5e-6 + 1e-6, 0.5e-6 + 1e-6, 0.5e-6 + 1e-6);
}

// Stays in linear floating-point channels from start to end. No 8-bit rounding hides an error, so
// the limit can be as tight as 1e-9.
void TModernSpacesTest::InversesRoundTrip()
{
    // Every channel level on its own and a stratified set of mixtures.
    for (int i = 0; i < 20000; ++i) {
        // The products reach 16 779 161, slightly above the number of colours, so the last three
        // samples wrap around: i = 19997 gives 267.
        const TColor color = static_cast<TColor>((i * 839) % 0x1000000);
        const TRgbF linear = ColorToLinearRgbF(color);
        const TRgbF viaLab = LabToLinearSrgb(LinearSrgbToLab(linear));
        // Read from the inside out: linear sRGB to XYZ under D65, adapted to D50, adapted back,
        // then to linear sRGB. Both adaptation matrices have to be inverses of each other to the
        // same precision.
        const TRgbF viaXyz = XyzD65ToLinearSrgb(XyzD50ToD65(XyzD65ToD50(LinearSrgbToXyzD65(linear))));
        // Covers the polar form as well. Black, the first sample, gets a NaN hue on the way, which
        // LchToLab has to turn into zero a and b. A NaN that got through would fail the comparison
        // below.
        const TRgbF viaLch = LabToLinearSrgb(LchToLab(LabToLch(LinearSrgbToLab(linear))));
        const TRgbF viaP3 = LinearP3ToLinearSrgb(LinearSrgbToLinearP3(linear));
        // Takes the way through XYZ in both directions, while the line above uses the direct
        // matrices. A direct matrix that differed from its counterparts would be caught by the
        // reference rows.
        const TRgbF viaP3Xyz =
            XyzD65ToLinearSrgb(LinearP3ToXyzD65(XyzD65ToLinearP3(LinearSrgbToXyzD65(linear))));
        for (const TRgbF &back : {viaLab, viaXyz, viaLch, viaP3, viaP3Xyz}) {
            // NaN fails these comparisons too, so a conversion that breaks down cannot pass. The
            // message shows the raw TColor number in hexadecimal.
            QVERIFY2(std::abs(back.R - linear.R) < 1e-9 && std::abs(back.G - linear.G) < 1e-9 &&
                         std::abs(back.B - linear.B) < 1e-9,
                     qPrintable(QString::number(color, 16)));
        }
    }
}

void TModernSpacesTest::WhitesAndGreys()
{
    // D65 white adapts to the D50 white of CSS; greys have no hue.
    const TXyz d50 = ColorToXyzD50(clWhite);
    // The D50 white has the chromaticity x = 0.3457, y = 0.3585. With Y = 1 that gives X = x / y =
    // 0.964296 and Z = (1 - x - y) / y = 0.825105.
    QVERIFY(std::abs(d50.X - 0.3457 / 0.3585) < 1e-4);
    QVERIFY(std::abs(d50.Z - (1 - 0.3457 - 0.3585) / 0.3585) < 1e-4);
    const TLab white = ColorToLab(clWhite);
    QVERIFY(std::abs(white.L - 100) < 1e-6);
    // Rounding in the matrices can leave a grey with a tiny a and b instead of exact zeros. The
    // hue must be NaN for all 256 greys, so such leftovers have to count as no chroma.
    for (int v = 0; v < 256; ++v) {
        const TLch lch = ColorToLch(RgbToColor(v, v, v));
        QVERIFY2(std::isnan(lch.H), qPrintable(QString::number(v)));
        // For HSV and HWB the channels of a grey are equal, so max - min is exactly 0 and no hue
        // can be divided out.
        QVERIFY(std::isnan(RgbFToHsv(ColorToRgbF(RgbToColor(v, v, v))).H));
        QVERIFY(std::isnan(RgbFToHwb(ColorToRgbF(RgbToColor(v, v, v))).H));
    }
    // A powerless hue converts as no chroma at all.
    const TLab lab = LchToLab({50, 10, qQNaN()});
    // QCOMPARE allows a relative error only, and relative to 0 that is none: a and b must be
    // exactly 0, although the chroma given was 10.
    QCOMPARE(lab.A, 0.0);
    QCOMPARE(lab.B, 0.0);
}

// The expected values are written as fractions of the channel values, which keeps them exact
// enough for the limit of 1e-9 in the test.
void TModernSpacesTest::HsvAndHwb_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("bk");
    // Hand-worked: V = max, S = (max - min) / max, W = min, B = 1 - max.
    QTest::newRow("orange FF6600") << Hex(0xFF6600) << 24.0 << 1.0 << 1.0 << 0.0 << 0.0;
    // Green and blue share the maximum of 128 here. Either formula gives the same hue: 120 + 60 *
    // 1 from green, 240 - 60 * 1 from blue.
    QTest::newRow("teal") << Hex(0x008080) << 180.0 << 1.0 << 128 / 255.0 << 0.0 << 127 / 255.0;
    // Red is the maximum and blue exceeds green, so the hue starts out negative: 60 * (192 - 203)
    // / 63 = -10.476, which becomes 349.524 after adding 360.
    QTest::newRow("pink FFC0CB") << Hex(0xFFC0CB) << 360.0 - 60.0 * 11 / 63 << 63 / 255.0 << 1.0
                                 << 192 / 255.0 << 0.0;
    // Blue is the maximum, so the hue counts from 240: 240 + 60 * (128 - 0) / 255 = 270.118.
    QTest::newRow("violet 8000FF") << Hex(0x8000FF) << 240.0 + 60.0 * 128 / 255 << 1.0 << 1.0 << 0.0 << 0.0;
}

void TModernSpacesTest::HsvAndHwb()
{
    QFETCH(TColor, color);
    QFETCH(double, h);
    QFETCH(double, s);
    QFETCH(double, v);
    QFETCH(double, w);
    QFETCH(double, bk);
    // Both conversions start from the same encoded channels and are checked against one hue
    // column, since HSV and HWB define the hue alike.
    const THsv hsv = RgbFToHsv(ColorToRgbF(color));
    const THwb hwb = RgbFToHwb(ColorToRgbF(color));
    QVERIFY2(std::abs(hsv.H - h) < 1e-9, qPrintable(QString::number(hsv.H, 'f', 9)));
    QVERIFY(std::abs(hsv.S - s) < 1e-9);
    QVERIFY(std::abs(hsv.V - v) < 1e-9);
    QVERIFY(std::abs(hwb.H - h) < 1e-9);
    QVERIFY(std::abs(hwb.W - w) < 1e-9);
    QVERIFY(std::abs(hwb.B - bk) < 1e-9);
}

// The comparison is made after rounding to 8 bits, so small floating-point errors on the way are
// allowed. Anything that moves a channel by half a step or more is not.
void TModernSpacesTest::HsvAndHwbRoundTrip()
{
    for (int i = 0; i < 100000; ++i) {
        // The offset i % 167 grows by one from sample to sample, so the low channel does not
        // repeat with the step of 167. The sums stay below 16 700 000, so no colour comes twice.
        const TColor color = static_cast<TColor>((i * 167 + i % 167) % 0x1000000);
        const TRgbF rgb = ColorToRgbF(color);
        // The first sample is black, whose hue is NaN. The way back therefore has to cope with a
        // missing hue and still give a grey.
        QCOMPARE(RgbFToColor(HsvToRgbF(RgbFToHsv(rgb))), color);
        QCOMPARE(RgbFToColor(HwbToRgbF(RgbFToHwb(rgb))), color);
    }
    // Whiteness and blackness above 100% in all give a grey of their ratio, as CSS.
    const TRgbF grey = HwbToRgbF({120, 0.6, 0.6});
    // 0.6 / (0.6 + 0.6) = 0.5 for each channel, whatever the hue of 120 says.
    QCOMPARE(grey.R, 0.5);
    QCOMPARE(grey.G, 0.5);
    QCOMPARE(grey.B, 0.5);
}

// Checks both sides of the gamut tests. Of the colours that must be inside, blue has red and green
// at 0 and white has all channels at 1, so they sit right on the border and rounding noise must
// not push them out.
void TModernSpacesTest::DisplayP3Gamut()
{
    // sRGB lies inside P3; P3's own primaries lie outside sRGB.
    for (TColor c : {clBlack, clWhite, clRed, clLime, clBlue, Hex(0x00FFFF)})
        QVERIFY(IsInsideP3(ColorToDisplayP3(c)));
    // Full P3 red needs more than 1 of sRGB red and less than 0 of green and blue. Neither the
    // conversion nor the encoding may cut these values, or the check below would see a colour
    // inside sRGB.
    const TRgbF p3Red = LinearP3ToLinearSrgb({1, 0, 0});
    QVERIFY(!IsInsideSrgb(LinearToEncoded(p3Red)));
    // An excess of 0.01 is about 2.5 steps of 8 bits, well above rounding noise, and has to count
    // as outside.
    QVERIFY(!IsInsideP3({1.01, 0, 0}));
}

// Needs no window system, as only a QCoreApplication is created. The include after it supplies the
// meta-object code for the class declared in this .cpp.
QTEST_GUILESS_MAIN(TModernSpacesTest)
#include "tst_ModernSpaces.moc"
