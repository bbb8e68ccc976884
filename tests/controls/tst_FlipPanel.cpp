/*
 * Tests a collapsible panel with a clickable header: how its header, toggle button and body are
 * painted, and how clicks, keys and code fold it. Painting tests render a panel to an image and
 * compare single pixels with colours worked out here, often by Blend. Input tests use a shown
 * TWindow and wait until it is exposed, and also active where keys are sent, before they send
 * events. Many expected positions rest on the look set by ApplyWindowLook, a 20 pixel header on a
 * panel 437 pixels wide, so changing that look shifts numbers throughout.
 */
#include "colors/QtColor.h"
#include "controls/Canvas.h"
#include "controls/FlipPanel.h"
#include "controls/WidgetPixels.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr TColor HeaderFrom = 0xC1C1C1;
constexpr TColor HeaderTo = 0xB9B9B9;
constexpr TColor HotFrom = 0xC8C8C8;
constexpr TColor HotTo = 0xAAAAAA;
constexpr TColor TriangleColor = 0x6D4738;
constexpr TColor TriangleHotColor = 0xC67200;
constexpr TColor CaptionColor = 3155491;

// The header settings the program's main window gives its three sections.
void ApplyWindowLook(TQHNxFlipPanel &Panel)
{
    Panel.SetAdaptiveColors(false);
    Panel.SetHeaderColor(HeaderFrom);
    Panel.SetHeaderColorTo(HeaderTo);
    Panel.SetHeaderHotColor(HotFrom);
    Panel.SetHeaderHotColorTo(HotTo);
    Panel.SetHeaderHotTrack(true);
    // With no hot border, row 0 of a hot header shows HotFrom itself; HotBorderAroundHeader raises
    // the size to 2 for its own checks.
    Panel.SetHeaderHotBorderSize(0);
    Panel.SetHeaderTopGradientSize(1);
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels, not points, keeps the caption's height independent of the screen's DPI.
    font.setPixelSize(11);
    font.setBold(true);
    Panel.SetHeaderFont(font);
    Panel.SetHeaderFontColor(CaptionColor);
    // This height is the 20 passed as N to Blend and as the row count in the tests that use this
    // look.
    Panel.SetHeaderHeight(20);
    Panel.SetHeaderStyle(hsGradient);
    Panel.SetToggleTriangleColor(TriangleColor);
    Panel.SetToggleTriangleCollapsedDeltaY(1);
}

// The colour of row I of N of a header gradient.
TColor Blend(TColor From, TColor To, int I, int N)
{
    const TRgbChannels a = GetRgbChannels(From), b = GetRgbChannels(To);
    const double t = static_cast<double>(I) / N;
    auto mix = [t](int c1, int c2) { return RoundHalfEven((1.0 - t) * c1 + t * c2); };
    return RgbToColor(mix(a.R, b.R), mix(a.G, b.G), mix(a.B, b.B));
}

// The leftmost column at or after FromX in rows 0 .. Rows-1 that holds a pixel
// differing from the plain header row colour, or -1.
int LeftmostInk(const QImage &Image, int FromX, int Rows, TColor From, TColor To)
{
    for (int x = FromX; x < Image.width(); ++x)
        for (int y = 0; y < Rows; ++y)
            if (PixelAt(Image, x, y) != Blend(From, To, y, Rows))
                return x;
    return -1;
}

// Counts paint events of one widget.
class TPaintCounter : public QObject {
public:
    // The filter is not a child of the widget. Tests declare it after their TWindow, so it is
    // destroyed first, and QObject then drops it from the widget's filters.
    explicit TPaintCounter(QWidget *Widget) { Widget->installEventFilter(this); }
    // Tests reset this directly, since Render also makes the panel paint and so adds to the count.
    int Count = 0;

protected:
    bool eventFilter(QObject *, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint)
            ++Count;
        // Returning false passes the event on, so the widget still paints while it is being
        // counted.
        return false;
    }
};

// A shown window holding a panel at the top and a plain widget below it.
struct TWindow {
    QWidget Window;
    TQHNxFlipPanel *Panel;
    QWidget *Below;

    TWindow()
    {
        Window.resize(437, 400);
        Panel = new TQHNxFlipPanel(&Window);
        ApplyWindowLook(*Panel);
        Panel->setGeometry(0, 0, 437, 213);
        Panel->SetCaption(QStringLiteral("COLOR  PICKER"));
        Below = new QWidget(&Window);
        Below->setGeometry(0, 300, 437, 100);
        // Keeps the panel unfocused, so no focus frame is painted.
        Below->setFocusPolicy(Qt::StrongFocus);
        Below->setFocus();
        // Both children exist by now, so they are shown along with the window. Being shown is not
        // yet being exposed, so the tests still wait for that before sending input.
        Window.show();
    }
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the test of the same name, which then runs once per row. Every test builds its own panels, so no
// state passes from one to the next.
class tst_FlipPanel : public QObject {
    Q_OBJECT

private slots:
    void DefaultGlyphsAreNineByNine();
    void DefaultGlyphsKeepTheirLook_data();
    void DefaultGlyphsKeepTheirLook();
    void GlyphButtonsAreDrawnFromSvgAtThePixelRatio_data();
    void GlyphButtonsAreDrawnFromSvgAtThePixelRatio();
    void GlyphSetByTheHostIsDrawnAsGiven();
    void ToggleButtonGeometry_data();
    void ToggleButtonGeometry();
    void ExpandedTriangleFillsLowerRightHalf();
    void CollapsedTrianglePointsRight();
    void CaptionStartsAfterButton_data();
    void CaptionStartsAfterButton();
    void CaptionCollapsedFallsBackToCaption();
    void HeaderStyles_data();
    void HeaderStyles();
    void BodyBackground();
    void GlyphButtons();
    void ClassicButtons();
    void GlyphAtRightEndOfHeader();
    void NonClientBorder();
    void CollapseRemembersFullHeight();
    void CollapseWhileLoadingKeepsHeight();
    void AllowFlipFalseBlocksEverything();
    void ClickFlips_data();
    void ClickFlips();
    void HoverRepaintsHeaderOnceInHotColours();
    void TriangleCoolsDownWithoutHotTrack();
    void HotBorderAroundHeader();
    void HeaderCoolsDownOverChild();
    void SpaceOrEnterFlipsFocusedPanel_data();
    void SpaceOrEnterFlipsFocusedPanel();
    void KeysLeftByFocusedChildDoNotFlip_data();
    void KeysLeftByFocusedChildDoNotFlip();
    void CaptionAcceleratorUnderlined();
    void FocusRectAroundHeader();
    void AcceleratorFlips();
    void NestedPanelGrowsAndShrinksOuter();
    void AutoCollapseCollapsesSiblings();
    void StackedPanelsInLayoutMoveUp();
    void ChildrenLieBelowHeader();
    void HeaderFontFollowsFont();
    void ChangeScaleScalesHeights();
};

void tst_FlipPanel::DefaultGlyphsAreNineByNine()
{
    TQHNxFlipPanel panel;
    QCOMPARE(panel.ExpandGlyph().size(), QSize(9, 9));
    QCOMPARE(panel.CollapseGlyph().size(), QSize(9, 9));
    // QImage compares contents here, so two separate copies of the same picture would fail.
    QVERIFY(panel.ExpandGlyph() != panel.CollapseGlyph());
}

void tst_FlipPanel::DefaultGlyphsKeepTheirLook_data()
{
    QTest::addColumn<bool>("expand");
    QTest::newRow("plus") << true;
    QTest::newRow("minus") << false;
}

void tst_FlipPanel::DefaultGlyphsKeepTheirLook()
{
    // A grey frame, seven inner rows shading from near white to light grey and
    // a blue plus or minus, pixel for pixel at ratio 1.
    QFETCH(bool, expand);
    TQHNxFlipPanel panel;
    // The expand glyph is the plus, shown while the panel is collapsed; the collapse glyph is the
    // minus, shown while it is expanded.
    const QImage glyph = expand ? panel.ExpandGlyph() : panel.CollapseGlyph();
    QCOMPARE(glyph.devicePixelRatio(), 1.0);
    QVERIFY(!glyph.hasAlphaChannel());
    // One shade per inner row, top to bottom. Row y uses shades[y - 1], so row 1 is 0xFC and row 7
    // is 0xD6.
    const int shades[7] = {0xFC, 0xF6, 0xEF, 0xE9, 0xE3, 0xDC, 0xD6};
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            TColor expected = RgbToColor(0x8C, 0x8C, 0x8C);
            // The minus is five pixels wide in row 4. The plus adds a stem of five pixels in
            // column 4, and the two cross at (4, 4). The sign is tested before the shading, so it
            // wins over it.
            const bool bar = y == 4 && x >= 2 && x <= 6;
            const bool stem = expand && x == 4 && y >= 2 && y <= 6;
            if (bar || stem)
                expected = RgbToColor(0x26, 0x54, 0xAA);
            else if (x > 0 && x < 8 && y > 0 && y < 8)
                expected = RgbToColor(shades[y - 1], shades[y - 1], shades[y - 1]);
            QCOMPARE(FromQColor(glyph.pixelColor(x, y)), expected);
        }
    }
}

void tst_FlipPanel::GlyphButtonsAreDrawnFromSvgAtThePixelRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("expanded");
    // Only ratios above 1 are listed, as the look at ratio 1 is covered pixel by pixel in
    // DefaultGlyphsKeepTheirLook.
    for (const qreal ratio : {2.0, 3.0}) {
        QTest::addRow("expanded at %g", ratio) << ratio << true;
        QTest::addRow("collapsed at %g", ratio) << ratio << false;
    }
}

void tst_FlipPanel::GlyphButtonsAreDrawnFromSvgAtThePixelRatio()
{
    // The glyph on the header must be the SVG rendered at the device size: a
    // 9 x 9 bitmap scaled up shows only seven inner shades (or blends at its
    // edges when scaled smoothly).
    QFETCH(qreal, ratio);
    QFETCH(bool, expanded);
    TQHNxFlipPanel panel;
    ApplyWindowLook(panel);
    panel.resize(437, 213);
    // The window look draws a triangle as its toggle button, so it has to be switched off before a
    // glyph appears.
    panel.SetToggleTriangle(false);
    panel.SetExpanded(expanded);
    // At ratio 2 the image has 874 x 426 device pixels, but the panel still paints in its logical
    // 437 x 213 coordinates because the ratio is set on the image.
    QImage image(QSize(437, 213) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // Magenta is in neither the header nor the glyph, so a pixel the panel leaves unpainted fails
    // the comparison below.
    image.fill(Qt::magenta);
    panel.render(&image);

    // 18 device pixels at ratio 2 and 27 at ratio 3.
    const int side = qRound(9 * ratio);
    QImage expected(side, side, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        // The button shows what a click would do, so an expanded panel carries the collapse
        // picture.
        QSvgRenderer renderer(expanded ? QStringLiteral(":/controls/QHCOLLAPSE.svg")
                                       : QStringLiteral(":/controls/QHFLIPPLUS.svg"));
        QVERIFY(renderer.isValid());
        QPainter p(&expected);
        renderer.render(&p, QRectF(0, 0, side, side));
    }
    // The logical position becomes device pixels: (4, 5) is (8, 10) at ratio 2. The comparison
    // reads image by device pixel, which pixelColor does whatever ratio is set.
    const QPoint origin = panel.ToggleButtonPos() * ratio;
    QSet<TColor> shades;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const TColor shown = FromQColor(image.pixelColor(origin.x() + x, origin.y() + y));
            QCOMPARE(shown, FromQColor(expected.pixelColor(x, y)));
            shades.insert(shown);
        }
    }
    // The 9 x 9 bitmap has nine colours (frame, sign, seven shades); the SVG shades finer.
    QVERIFY2(shades.size() > 9, qPrintable(QString::number(shades.size())));
}

void tst_FlipPanel::GlyphSetByTheHostIsDrawnAsGiven()
{
    TQHNxFlipPanel panel;
    ApplyWindowLook(panel);
    panel.resize(437, 213);
    panel.SetToggleTriangle(false);
    // A 7 x 7 glyph at ratio 2 takes 7 x 7 logical pixels and is drawn pixel for pixel.
    QImage glyph(14, 14, QImage::Format_RGB32);
    // A checkerboard of single device pixels shows up any scaling or shift by a pixel, since
    // either would change nearly every square.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x)
            glyph.setPixelColor(x, y, (x + y) % 2 ? Qt::black : Qt::white);
    glyph.setDevicePixelRatio(2);
    // Both glyphs are set to the same picture, so the result does not depend on whether the panel
    // is expanded.
    panel.SetCollapseGlyph(glyph);
    panel.SetExpandGlyph(glyph);
    // The hit area follows the glyph's logical size, 14 / 2 = 7, and not its pixel count or the
    // default 9 x 9.
    QCOMPARE(panel.ToggleButtonRect().size(), QSize(7, 7));
    // An equal cache key means the panel hands back the same image data, not a converted or
    // rescaled version.
    QCOMPARE(panel.ExpandGlyph().cacheKey(), glyph.cacheKey());
    QImage image(QSize(437, 213) * 2, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    panel.render(&image);
    const QPoint origin = panel.ToggleButtonPos() * 2;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x)
            QCOMPARE(image.pixelColor(origin + QPoint(x, y)), glyph.pixelColor(x, y));
}

void tst_FlipPanel::ToggleButtonGeometry_data()
{
    QTest::addColumn<bool>("themes");
    // The direction travels through the table as an int and is cast back to TDrawDirection in the
    // test.
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("headerHeight");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("window look") << true << int(diLeftToRight) << 20 << QRect(4, 5, 9, 9);
    QTest::newRow("default height") << true << int(diLeftToRight) << 18 << QRect(4, 4, 9, 9);
    // Mirrored, the button keeps its gap of 4 from the right edge: 437 - 9 - 4 = 424.
    QTest::newRow("right to left") << true << int(diRightToLeft) << 20 << QRect(437 - 9 - 4, 5, 9, 9);
    QTest::newRow("classic") << false << int(diLeftToRight) << 20 << QRect(4, 5, 9, 9);
    // An odd height tells apart ways of centring that agree at 20. Plain centring would give (25 -
    // 9) div 2 = 8, but the expected top is 7; at height 20 it gives 5, the same as expected.
    QTest::newRow("classic odd height") << false << int(diLeftToRight) << 25 << QRect(4, 7, 9, 9);
}

void tst_FlipPanel::ToggleButtonGeometry()
{
    QFETCH(bool, themes);
    QFETCH(int, direction);
    QFETCH(int, headerHeight);
    QFETCH(QRect, expected);
    TQHNxFlipPanel panel;
    panel.resize(437, 213);
    panel.SetThemesActive(themes);
    panel.SetDrawDirection(TDrawDirection(direction));
    panel.SetHeaderHeight(headerHeight);
    panel.SetCaptionDeltaY(3); // moves the drawing, not the hit area
    QCOMPARE(panel.ToggleButtonRect(), expected);
    // In the first row the hit area stays at (4, 5) while the drawing moves to (4, 8).
    QCOMPARE(panel.ToggleButtonPos(), expected.topLeft() + QPoint(0, 3));
}

// Inside the box the filled pixels are those with x + y of at least 17. So (8, 9) lies on the edge
// and is filled, while (7, 9), at 16, shows the header. The last two checks look one pixel beyond
// the box, to the right and above.
void tst_FlipPanel::ExpandedTriangleFillsLowerRightHalf()
{
    TQHNxFlipPanel panel;
    ApplyWindowLook(panel);
    panel.resize(437, 213);
    const QImage image = Render(panel);
    // Box at (4, 5), 9 x 9: right angle at (12, 13).
    QCOMPARE(PixelAt(image, 12, 5), TriangleColor);
    QCOMPARE(PixelAt(image, 4, 13), TriangleColor);
    QCOMPARE(PixelAt(image, 12, 13), TriangleColor);
    QCOMPARE(PixelAt(image, 8, 9), TriangleColor); // on the hypotenuse
    QCOMPARE(PixelAt(image, 7, 9), Blend(HeaderFrom, HeaderTo, 9, 20));
    QCOMPARE(PixelAt(image, 4, 5), Blend(HeaderFrom, HeaderTo, 5, 20));
    QCOMPARE(PixelAt(image, 13, 13), Blend(HeaderFrom, HeaderTo, 13, 20));
    QCOMPARE(PixelAt(image, 12, 4), Blend(HeaderFrom, HeaderTo, 4, 20));
}

void tst_FlipPanel::CollapsedTrianglePointsRight()
{
    TQHNxFlipPanel panel;
    ApplyWindowLook(panel);
    panel.resize(437, 213);
    panel.SetExpanded(false);
    // The height falls to the bare header, as this look sets no inner margins.
    QCOMPARE(panel.height(), 20);
    const QImage image = Render(panel);
    // Top at 5 - 9 div 2 + 1 + 1 = 3, apex 7 to the right at row 10, 14 rows high.
    QCOMPARE(PixelAt(image, 4, 3), TriangleColor);
    QCOMPARE(PixelAt(image, 11, 10), TriangleColor);
    QCOMPARE(PixelAt(image, 4, 17), TriangleColor);
    // Four header pixels just outside the shape: right of the apex, beside the top corner, above
    // it and below the bottom corner.
    QCOMPARE(PixelAt(image, 12, 10), Blend(HeaderFrom, HeaderTo, 10, 20));
    QCOMPARE(PixelAt(image, 5, 3), Blend(HeaderFrom, HeaderTo, 3, 20));
    QCOMPARE(PixelAt(image, 4, 2), Blend(HeaderFrom, HeaderTo, 2, 20));
    QCOMPARE(PixelAt(image, 4, 18), Blend(HeaderFrom, HeaderTo, 18, 20));
}

void tst_FlipPanel::CaptionStartsAfterButton_data()
{
    QTest::addColumn<bool>("showButtons");
    QTest::addColumn<int>("deltaX");
    QTest::addColumn<int>("start");
    // The button's box starts at 4 and is 9 wide, so it ends before column 13, and the caption
    // follows after another 4: 4 + 9 + 4 = 17.
    QTest::newRow("window look") << true << 0 << 17;
    QTest::newRow("moved right") << true << 10 << 27;
    // Without a button the caption takes its place and starts at the button's own left margin.
    QTest::newRow("no button") << false << 0 << 4;
}

// Finds the caption by rendering the header with and without it and taking the leftmost column
// that differs. The toggle button is the same in both images, so it drops out of the comparison.
void tst_FlipPanel::CaptionStartsAfterButton()
{
    QFETCH(bool, showButtons);
    QFETCH(int, deltaX);
    QFETCH(int, start);
    TQHNxFlipPanel panel;
    ApplyWindowLook(panel);
    panel.resize(437, 213);
    panel.SetShowButtons(showButtons);
    panel.SetCaptionDeltaX(deltaX);
    panel.SetCaption(QStringLiteral("I"));
    const QImage withCaption = Render(panel);
    // "I" has a small left bearing; measure it with the reference rendering.
    panel.SetCaption(QString());
    const QImage without = Render(panel);
    int first = -1;
    for (int x = 0; x < 437 && first < 0; ++x)
        for (int y = 0; y < 20; ++y)
            if (withCaption.pixel(x, y) != without.pixel(x, y)) {
                first = x;
                // This leaves only the loop over rows; the outer loop ends because first is no
                // longer negative.
                break;
            }
    QFont font = panel.HeaderFont();
    const int bearing = QFontMetrics(font).leftBearing(u'I');
    // The letter's ink starts after its left bearing, which is added to the expected start. A
    // negative bearing is counted as zero.
    QCOMPARE(first, start + qMax(0, bearing));
    // Without a caption the header must be plain gradient: from column 13, just right of the
    // button's box, or from column 0 when no button is shown.
    QCOMPARE(LeftmostInk(without, showButtons ? 13 : 0, 20, HeaderFrom, HeaderTo), -1);
}

void tst_FlipPanel::CaptionCollapsedFallsBackToCaption()
{
    TQHNxFlipPanel panel;
    ApplyWindowLook(panel);
    panel.resize(437, 213);
    panel.SetCaption(QStringLiteral("COLOR  PICKER"));
    // The strip starts at column 17, past the toggle triangle, which changes shape when the panel
    // folds. What is left, 437 - 17 = 420 columns, differs only if the caption does.
    const QImage expanded = Render(panel).copy(17, 0, 420, 20);
    panel.SetExpanded(false);
    QCOMPARE(Render(panel).copy(17, 0, 420, 20), expanded);
    // Once set, the collapsed caption replaces the normal one only while the panel is folded;
    // expanding it again below brings back the first image.
    panel.SetCaptionCollapsed(QStringLiteral("PICKER (hidden)"));
    QVERIFY(Render(panel).copy(17, 0, 420, 20) != expanded);
    panel.SetExpanded(true);
    QCOMPARE(Render(panel).copy(17, 0, 420, 20), expanded);
}

void tst_FlipPanel::HeaderStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("solid") << int(hsSolid);
    QTest::newRow("gradient") << int(hsGradient);
    QTest::newRow("inverse gradient") << int(hsInverseGradient);
    QTest::newRow("fade away") << int(hsFadeAway);
    QTest::newRow("top gradient") << int(hsTopGradient);
}

// Checks one pixel in each of the 18 header rows against the colour the style should give there.
// The solid style has no case in the switch and keeps the starting value, from.
void tst_FlipPanel::HeaderStyles()
{
    QFETCH(int, style);
    constexpr TColor from = 0xC0C0C0, to = 0x808080;
    TQHNxFlipPanel panel; // default colours $C0C0C0 and $808080, 18 rows
    panel.SetHeaderStyle(THeaderStyle(style));
    panel.SetHeaderTopGradientSize(4);
    panel.resize(300, 100);
    const QImage image = Render(panel);
    const int n = 18;
    for (int i = 0; i < n; ++i) {
        const int x = 250, y = i; // right of the caption, any row
        TColor expected = from;
        switch (style) {
        case hsGradient:
            expected = Blend(from, to, i, n);
            break;
        case hsInverseGradient:
            expected = Blend(to, from, i, n);
            break;
        case hsTopGradient:
            // The blend takes up only the first 4 rows and the rest are plain to: row 3 is 192 -
            // 64 * 3 / 4 = 144, or 0x90, and row 4 is 0x80.
            expected = i < 4 ? Blend(from, to, i, 4) : to;
            break;
        case hsFadeAway:
            // This style runs across the width instead of down the rows, so every row expects the
            // same colour. At column 250 of 300 the channel is 128 + 64 * 250 / 300, rounded to
            // 181.
            expected = Blend(to, from, x, 300);
            break;
        default:
            break;
        }
        QCOMPARE(PixelAt(image, x, y), expected);
    }
    if (style == hsGradient)
        QCOMPARE(PixelAt(image, 250, 9), TColor(0xA0A0A0)); // half way
    if (style == hsFadeAway) {
        // The left edge is exactly to, and column 150 of 300 is half way between the two colours.
        QCOMPARE(PixelAt(image, 0, 10), to);
        QCOMPARE(PixelAt(image, 150, 10), TColor(0xA0A0A0));
    }
    // The body is painted over whatever the header style left below the header.
    QCOMPARE(PixelAt(image, 250, 18), ColorToRGB(clWindow));
}

void tst_FlipPanel::BodyBackground()
{
    TQHNxFlipPanel panel;
    // With the default header of 18 rows this leaves a body of exactly 100 rows, so body row i is
    // i percent of the way through the gradient.
    panel.resize(100, 118);
    panel.SetColor(0x00FF00);
    QCOMPARE(PixelAt(Render(panel), 50, 60), TColor(0x00FF00));
    panel.SetBackgroundColor(0x0000FF);
    panel.SetBackgroundStyle(bsVertGradient);
    const QImage image = Render(panel);
    // The gradient runs from the colour set by SetColor to the one set by SetBackgroundColor and
    // is counted from the top of the body, not of the panel.
    QCOMPARE(PixelAt(image, 50, 18), TColor(0x00FF00));
    QCOMPARE(PixelAt(image, 50, 18 + 50), Blend(0x00FF00, 0x0000FF, 50, 100));
    // The last row is number 99 of 100, so it comes close to the second colour without reaching
    // it.
    QCOMPARE(PixelAt(image, 50, 117), Blend(0x00FF00, 0x0000FF, 99, 100));
}

void tst_FlipPanel::GlyphButtons()
{
    TQHNxFlipPanel panel;
    ApplyWindowLook(panel);
    panel.resize(437, 213);
    panel.SetToggleTriangle(false);
    // Taken while the panel is expanded, when this is the glyph on the header, and kept to show
    // below that collapsing swaps it.
    const QImage collapse = panel.CollapseGlyph();
    QImage image = Render(panel);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            QCOMPARE(PixelAt(image, 4 + x, 5 + y), FromQColor(collapse.pixelColor(x, y)));
    panel.SetExpanded(false);
    image = Render(panel);
    // Pixel (8, 7) is (4, 2) within the glyph, as the button starts at (4, 5). The plus has its
    // stem there and the minus only shading, so this one pixel tells them apart.
    QCOMPARE(PixelAt(image, 8, 7), FromQColor(panel.ExpandGlyph().pixelColor(4, 2))); // the plus' stem
    QVERIFY(PixelAt(image, 8, 7) != FromQColor(collapse.pixelColor(4, 2)));
    // Transparent buttons leave out the colour of the bottom-left pixel: the frame.
    panel.SetTransparentButtons(true);
    image = Render(panel);
    // The frame pixel now shows row 5 of the header gradient, while the sign has another colour
    // and stays.
    QCOMPARE(PixelAt(image, 4, 5), Blend(HeaderFrom, HeaderTo, 5, 20));
    QCOMPARE(PixelAt(image, 8, 7), FromQColor(panel.ExpandGlyph().pixelColor(4, 2)));
}

void tst_FlipPanel::ClassicButtons()
{
    TQHNxFlipPanel panel;
    ApplyWindowLook(panel);
    panel.resize(437, 213);
    panel.SetToggleTriangle(false);
    // With themes off the button is drawn as a grey box with a black sign, and the glyph images
    // are not used.
    panel.SetThemesActive(false);
    QImage image = Render(panel);
    const TColor gray = ColorToRGB(clGrayText);
    // Opposite corners of the box, which covers columns 4 to 12 and rows 5 to 13.
    QCOMPARE(PixelAt(image, 4, 5), gray);
    QCOMPARE(PixelAt(image, 12, 13), gray);
    // The minus runs from column 6 to column 10 in row 9.
    QCOMPARE(PixelAt(image, 6, 9), clBlack);
    QCOMPARE(PixelAt(image, 10, 9), clBlack);
    QVERIFY(PixelAt(image, 11, 9) != clBlack); // the end point is not drawn
    QVERIFY(PixelAt(image, 8, 7) != clBlack);
    panel.SetExpanded(false);
    image = Render(panel);
    // The stem of the plus covers rows 7 to 11 of column 8, where the minus had nothing in row 7.
    // Like the bar, it stops before its end point.
    QCOMPARE(PixelAt(image, 8, 7), clBlack);
    QCOMPARE(PixelAt(image, 8, 11), clBlack);
    QVERIFY(PixelAt(image, 8, 12) != clBlack);
}

void tst_FlipPanel::GlyphAtRightEndOfHeader()
{
    TQHNxFlipPanel panel;
    ApplyWindowLook(panel);
    panel.resize(437, 213);
    QImage glyph(6, 6, QImage::Format_RGB32);
    glyph.fill(QColor(255, 0, 0));
    glyph.setPixelColor(0, 5, QColor(0, 0, 255)); // bottom-left: the transparent colour
    panel.SetGlyph(glyph);
    QImage image = Render(panel);
    // The glyph keeps 2 pixels free at the right and is centred on row 10, so it covers columns
    // 429 to 434 and rows 7 to 12. Column 428 in the next check is already header.
    QCOMPARE(PixelAt(image, 437 - 6 - 2, 10 - 3), clRed);
    QCOMPARE(PixelAt(image, 437 - 6 - 3, 10 - 3), Blend(HeaderFrom, HeaderTo, 7, 20));
    // The glyph's own pixel (0, 5) lands here. While the glyph is opaque the blue is drawn; once
    // it is transparent, row 12 of the header shows through.
    QCOMPARE(PixelAt(image, 429, 12), clBlue);
    panel.SetTransparentGlyph(true);
    image = Render(panel);
    QCOMPARE(PixelAt(image, 429, 12), Blend(HeaderFrom, HeaderTo, 12, 20));
    QCOMPARE(PixelAt(image, 430, 12), clRed);
    panel.SetShowGlyph(false);
    QCOMPARE(PixelAt(Render(panel), 430, 12), Blend(HeaderFrom, HeaderTo, 12, 20));
}

void tst_FlipPanel::NonClientBorder()
{
    TQHNxFlipPanel panel;
    ApplyWindowLook(panel);
    panel.resize(200, 100);
    panel.SetBorderWidth(2);
    panel.SetBorderColor(clRed);
    const QImage image = Render(panel);
    // The image covers the whole widget, so the 2 pixel border lies in columns 0 and 1 and reaches
    // the last pixel at (199, 99).
    QCOMPARE(PixelAt(image, 0, 50), clRed);
    QCOMPARE(PixelAt(image, 1, 50), clRed);
    QCOMPARE(PixelAt(image, 199, 99), clRed);
    QCOMPARE(PixelAt(image, 100, 2), HeaderFrom); // client area starts inside the border
    // Both borders and the header come off the size: 200 - 2 * 2 = 196 wide and 100 - 2 * 2 - 20 =
    // 76 high, starting at 2 + 20 = 22. This rectangle counts from the widget's corner, unlike the
    // one in the next check.
    QCOMPARE(panel.AdjustClientRect(), QRect(2, 22, 196, 76));
    QCOMPARE(panel.ToggleButtonRect(), QRect(4, 5, 9, 9)); // client coordinates
}

void tst_FlipPanel::CollapseRemembersFullHeight()
{
    TQHNxFlipPanel panel;
    panel.SetHeaderHeight(20);
    panel.resize(437, 213);
    QSignalSpy changes(&panel, &TQHNxFlipPanel::OnChange);
    panel.SetExpanded(false);
    QCOMPARE(panel.height(), 20);
    // The height from before folding is remembered here and is what Flip restores below.
    QCOMPARE(panel.FullHeight(), 213);
    QVERIFY(!panel.Expanded());
    QCOMPARE(changes.count(), 1);
    panel.SetExpanded(false); // no change, no notification
    QCOMPARE(changes.count(), 1);
    panel.Flip();
    QCOMPARE(panel.height(), 213);
    QVERIFY(panel.Expanded());
    QCOMPARE(changes.count(), 2);
    // Folding changes only the height.
    QCOMPARE(panel.width(), 437);
}

void tst_FlipPanel::CollapseWhileLoadingKeepsHeight()
{
    TQHNxFlipPanel panel;
    panel.SetHeaderHeight(20);
    panel.SetInnerMargins(QMargins(0, 5, 0, 0));
    panel.resize(437, 213);
    panel.SetLoading(true);
    // While loading, the state changes but the height does not, so a panel can be marked as
    // collapsed before its size is final.
    panel.SetExpanded(false);
    QCOMPARE(panel.height(), 213);
    QCOMPARE(panel.FullHeight(), 213);
    QVERIFY(!panel.Expanded());
    panel.SetLoading(false);
    // The panel already counts as collapsed, so it has to be expanded first; a second
    // SetExpanded(false) would be no change and would leave the height alone.
    panel.SetExpanded(true);
    panel.SetExpanded(false);
    QCOMPARE(panel.height(), 25); // header plus the top inner margin
    panel.SetExpanded(true);
    // Smaller than the collapsed height of 20 + 5 = 25. Collapsing now must raise the remembered
    // height to 25 instead of storing 10.
    panel.resize(437, 10);
    panel.SetExpanded(false);
    QCOMPARE(panel.FullHeight(), 25); // never less than the collapsed height
}

// Tries each way of folding in turn: a click on the button, a click on the header, Flip and
// SetExpanded. The state, the height and the number of notifications must all stay as they were.
void tst_FlipPanel::AllowFlipFalseBlocksEverything()
{
    TWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.Window));
    w.Panel->SetAllowFlip(false);
    QSignalSpy changes(w.Panel, &TQHNxFlipPanel::OnChange);
    QTest::mouseClick(w.Panel, Qt::LeftButton, {}, QPoint(8, 9));
    QTest::mouseClick(w.Panel, Qt::LeftButton, {}, QPoint(200, 10));
    w.Panel->Flip();
    w.Panel->SetExpanded(false);
    QVERIFY(w.Panel->Expanded());
    QCOMPARE(w.Panel->height(), 213);
    QCOMPARE(changes.count(), 0);
}

void tst_FlipPanel::ClickFlips_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("flips");
    const int left = Qt::LeftButton;
    QTest::newRow("header right of caption") << int(fkHeaderAndButton) << QPoint(400, 10) << left << true;
    QTest::newRow("header on button") << int(fkHeaderAndButton) << QPoint(8, 9) << left << true;
    // Rows 0 to 19 make up the header, so 19 is the last that flips and 20, in the next row of the
    // table, belongs to the body.
    QTest::newRow("header last row") << int(fkHeaderAndButton) << QPoint(100, 19) << left << true;
    QTest::newRow("header, body") << int(fkHeaderAndButton) << QPoint(100, 20) << left << false;
    QTest::newRow("header, right button")
        << int(fkHeaderAndButton) << QPoint(400, 10) << int(Qt::RightButton) << false;
    QTest::newRow("button kind, header") << int(fkButton) << QPoint(400, 10) << left << false;
    QTest::newRow("button kind, button") << int(fkButton) << QPoint(8, 9) << left << true;
    // The four rows from here test the edges of the button's box, which covers columns 4 to 12 and
    // rows 5 to 13: both corners flip, and one pixel to the right or below does not.
    QTest::newRow("button kind, top left") << int(fkButton) << QPoint(4, 5) << left << true;
    QTest::newRow("button kind, bottom right") << int(fkButton) << QPoint(12, 13) << left << true;
    QTest::newRow("button kind, right of box") << int(fkButton) << QPoint(13, 9) << left << false;
    QTest::newRow("button kind, below box") << int(fkButton) << QPoint(8, 14) << left << false;
    QTest::newRow("none, button") << int(fkNone) << QPoint(8, 9) << left << false;
    QTest::newRow("none, header") << int(fkNone) << QPoint(400, 10) << left << false;
}

void tst_FlipPanel::ClickFlips()
{
    QFETCH(int, kind);
    QFETCH(QPoint, pos);
    QFETCH(int, button);
    QFETCH(bool, flips);
    TWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.Window));
    w.Panel->SetFlipKind(TFlipKind(kind));
    QTest::mouseClick(w.Panel, Qt::MouseButton(button), {}, pos);
    // The panel starts expanded, so a click that flips must leave it collapsed.
    QCOMPARE(w.Panel->Expanded(), !flips);
    QCOMPARE(w.Panel->height(), flips ? 20 : 213);
}

// Follows the pointer from the body to the header, along the header and out of the panel, counting
// paints at each stage. Only crossing the edge of the header may repaint; each processEvents call
// lets pending paint events arrive before they are counted.
void tst_FlipPanel::HoverRepaintsHeaderOnceInHotColours()
{
    TWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.Window));
    TPaintCounter paints(w.Panel);
    QTest::mouseMove(w.Panel, QPoint(200, 100)); // body
    QCoreApplication::processEvents();
    QVERIFY(w.Panel->MouseInControl());
    QVERIFY(!w.Panel->MouseInHeader());
    QVERIFY(!w.Panel->HotPainted());
    paints.Count = 0;

    QTest::mouseMove(w.Panel, QPoint(200, 10)); // header
    QCoreApplication::processEvents();
    QVERIFY(w.Panel->MouseInHeader());
    QCOMPARE(paints.Count, 1);
    QVERIFY(w.Panel->HotPainted());
    const QImage hot = Render(*w.Panel);
    QCOMPARE(PixelAt(hot, 300, 0), HotFrom);
    QCOMPARE(PixelAt(hot, 300, 10), Blend(HotFrom, HotTo, 10, 20));
    // Corner pixel of the triangle, filled while the panel is expanded, so it shows the triangle's
    // current colour.
    QCOMPARE(PixelAt(hot, 12, 5), TriangleHotColor);
    paints.Count = 1; // rendering for the checks painted as well

    QTest::mouseMove(w.Panel, QPoint(250, 12)); // still in the header
    QCoreApplication::processEvents();
    // Still 1, because a move within the header changes nothing that is drawn.
    QCOMPARE(paints.Count, 1);

    QTest::mouseMove(w.Below, QPoint(10, 10)); // out of the panel
    QCoreApplication::processEvents();
    QVERIFY(!w.Panel->MouseInControl());
    QVERIFY(!w.Panel->MouseInHeader());
    QCOMPARE(paints.Count, 2);
    QVERIFY(!w.Panel->HotPainted());
    const QImage normal = Render(*w.Panel);
    QCOMPARE(PixelAt(normal, 300, 0), HeaderFrom);
    QCOMPARE(PixelAt(normal, 12, 5), TriangleColor);
}

// The triangle has a hot colour of its own that works even when the header does not light up. A
// repaint on entering or leaving the header must therefore not depend on hot tracking.
void tst_FlipPanel::TriangleCoolsDownWithoutHotTrack()
{
    TWindow w;
    w.Panel->SetHeaderHotTrack(false);
    QVERIFY(QTest::qWaitForWindowExposed(&w.Window));
    TPaintCounter paints(w.Panel);
    QTest::mouseMove(w.Panel, QPoint(200, 100));
    QTest::mouseMove(w.Panel, QPoint(200, 10));
    QCoreApplication::processEvents();
    QVERIFY(paints.Count >= 1);
    // HotPainted speaks of the header's colours only: it stays false here although the triangle is
    // drawn hot.
    QVERIFY(!w.Panel->HotPainted());
    QImage image = Render(*w.Panel);
    QCOMPARE(PixelAt(image, 12, 5), TriangleHotColor);
    QCOMPARE(PixelAt(image, 300, 0), HeaderFrom);

    // Leaving the header for the body must repaint the triangle in its normal colour.
    paints.Count = 0;
    QTest::mouseMove(w.Panel, QPoint(200, 100));
    QCoreApplication::processEvents();
    QCOMPARE(paints.Count, 1);
    image = Render(*w.Panel);
    QCOMPARE(PixelAt(image, 12, 5), TriangleColor);
}

void tst_FlipPanel::HeaderCoolsDownOverChild()
{
    // The body is covered by the section's content: moving onto it leaves the
    // panel's own surface, so the header must not stay hot.
    TWindow w;
    auto *layout = new QVBoxLayout(w.Panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    layout->addWidget(content);
    QVERIFY(QTest::qWaitForWindowExposed(&w.Window));
    // The layout gives the child everything below the header: 213 - 20 = 193 rows.
    QCOMPARE(content->geometry(), QRect(0, 20, 437, 193));
    // Moves go to the window, not to a widget, so Qt itself works out which widget is under the
    // pointer and sends the enter and leave events. Row 250 lies in the empty strip between the
    // panel and Below.
    QTest::mouseMove(w.Window.windowHandle(), QPoint(200, 250));
    QTest::mouseMove(w.Window.windowHandle(), QPoint(200, 10));
    QCoreApplication::processEvents();
    QVERIFY(w.Panel->HotPainted());
    QTest::mouseMove(w.Window.windowHandle(), QPoint(200, 100));
    QCoreApplication::processEvents();
    // Over a child the pointer no longer counts as in the panel, although it is still within the
    // panel's rectangle.
    QVERIFY(!w.Panel->MouseInControl());
    QVERIFY(!w.Panel->HotPainted());
    QTest::mouseMove(w.Window.windowHandle(), QPoint(200, 12));
    QCoreApplication::processEvents();
    QVERIFY(w.Panel->MouseInControl());
    QVERIFY(w.Panel->HotPainted());
}

void tst_FlipPanel::HotBorderAroundHeader()
{
    TWindow w;
    w.Panel->SetHeaderHotBorderSize(2);
    w.Panel->SetHeaderHotBorderColor(clRed);
    QVERIFY(QTest::qWaitForWindowExposed(&w.Window));
    QTest::mouseMove(w.Panel, QPoint(200, 100));
    QTest::mouseMove(w.Panel, QPoint(200, 10));
    QCoreApplication::processEvents();
    QImage image = Render(*w.Panel);
    QCOMPARE(PixelAt(image, 200, 0), clRed);
    QCOMPARE(PixelAt(image, 200, 1), clRed);
    // The border is painted over the gradient and does not squeeze it: the first free row is still
    // row 2 of 20.
    QCOMPARE(PixelAt(image, 200, 2), Blend(HotFrom, HotTo, 2, 20));
    QCOMPARE(PixelAt(image, 200, 19), clRed);
    QCOMPARE(PixelAt(image, 436, 10), clRed);
    // The pointer has not moved, so this shows that the border depends on hot tracking and not
    // just on the pointer being in the header.
    w.Panel->SetHeaderHotTrack(false);
    image = Render(*w.Panel);
    QCOMPARE(PixelAt(image, 200, 0), HeaderFrom);
}

void tst_FlipPanel::SpaceOrEnterFlipsFocusedPanel_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter") << int(Qt::Key_Enter);
}

void tst_FlipPanel::SpaceOrEnterFlipsFocusedPanel()
{
    QFETCH(int, key);
    TWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.Window));
    w.Window.activateWindow();
    // Only an active window has a focus widget, and the test sends its keys to that widget.
    QVERIFY(QTest::qWaitForWindowActive(&w.Window));
    // Keys go to the focus widget; the panel below the body keeps its state.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(w.Panel->Expanded());
    // From here the same key reaches the panel itself and flips it, once to fold and once to
    // unfold. Key A at the end shows that other keys are left alone.
    w.Panel->setFocus();
    QVERIFY(w.Panel->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(!w.Panel->Expanded());
    QCOMPARE(w.Panel->height(), 20);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(w.Panel->Expanded());
    QCOMPARE(w.Panel->height(), 213);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    QVERIFY(w.Panel->Expanded());
}

void tst_FlipPanel::KeysLeftByFocusedChildDoNotFlip_data()
{
    // Uses the same three keys, as the keys that flip a focused panel are the ones that must not
    // flip it through a child.
    SpaceOrEnterFlipsFocusedPanel_data();
}

void tst_FlipPanel::KeysLeftByFocusedChildDoNotFlip()
{
    QFETCH(int, key);
    TWindow w;
    // A focusable child that takes no keys, as a combo box leaves Enter.
    auto *child = new QWidget(w.Panel);
    child->setGeometry(10, 40, 100, 20);
    child->setFocusPolicy(Qt::StrongFocus);
    // The window is already visible, and a child added to a visible parent stays hidden until
    // shown. A hidden widget could not take the focus below.
    child->show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.Window));
    w.Window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.Window));
    child->setFocus();
    QVERIFY(child->hasFocus());
    // A plain QWidget ignores the key, so Qt passes the event on to the parent panel. The panel
    // must act only on keys that come while it has the focus itself.
    QTest::keyClick(child, Qt::Key(key));
    QVERIFY(w.Panel->Expanded());
    QCOMPARE(w.Panel->height(), 213);
}

void tst_FlipPanel::CaptionAcceleratorUnderlined()
{
    TQHNxFlipPanel panel;
    ApplyWindowLook(panel);
    panel.resize(437, 213);
    panel.SetCaption(QStringLiteral("COLOR  PICKER"));
    const QImage plain = Render(panel);
    panel.SetCaption(QStringLiteral("COLOR  &PICKER"));
    const QImage marked = Render(panel);
    // Only the underline below the "P" tells the two apart.
    QFont font = panel.HeaderFont();
    const QFontMetrics fm(font);
    // The underline is expected below the P: the caption starts at 17 and the P follows the width
    // of the text before it.
    const int px = 17 + fm.horizontalAdvance(QStringLiteral("COLOR  "));
    const int pw = fm.horizontalAdvance(QStringLiteral("P"));
    int differing = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 437; ++x)
            if (PixelAt(plain, x, y) != PixelAt(marked, x, y)) {
                QVERIFY2(x >= px && x < px + pw, qPrintable(QStringLiteral("at %1, %2").arg(x).arg(y)));
                QCOMPARE(PixelAt(marked, x, y), CaptionColor);
                ++differing;
            }
    // At least one full row of the letter's width must differ, so a missing or shortened underline
    // fails even though no stray pixel was found.
    QVERIFY(differing >= pw);
    // A caption cut with an ellipsis before its accelerator shows no underline.
    panel.resize(60, 213);
    const QImage cutPlain = Render(panel);
    panel.SetCaption(QStringLiteral("COLOR  PICKER"));
    QCOMPARE(Render(panel), cutPlain);
}

void tst_FlipPanel::FocusRectAroundHeader()
{
    TWindow w;
    // An empty caption keeps text out of the pixels compared along the header.
    w.Panel->SetCaption(QString());
    QVERIFY(QTest::qWaitForWindowExposed(&w.Window));
    w.Window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.Window));
    const QImage before = Render(*w.Panel);
    w.Panel->setFocus();
    const QImage image = Render(*w.Panel);
    // Dotted and inverted: every other pixel along the header's edge.
    QCOMPARE(PixelAt(image, 100, 0), InvertColor(PixelAt(before, 100, 0)));
    QCOMPARE(PixelAt(image, 101, 0), PixelAt(before, 101, 0));
    int leftDots = 0;
    for (int y = 0; y < 20; ++y)
        leftDots += PixelAt(image, 0, y) == InvertColor(PixelAt(before, 0, y));
    // Half of the 20 rows. Counting the dots leaves open whether they fall on even or odd rows.
    QCOMPARE(leftDots, 10);
    QCOMPARE(PixelAt(image, 100, 10), PixelAt(before, 100, 10));
    // Row 20 is the first body row, so the frame must end with the header and not surround the
    // whole panel.
    QCOMPARE(PixelAt(image, 100, 20), PixelAt(before, 100, 20));
}

void tst_FlipPanel::AcceleratorFlips()
{
    TWindow w;
    w.Panel->SetCaption(QStringLiteral("&Picker"));
    QVERIFY(QTest::qWaitForWindowExposed(&w.Window));
    w.Window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.Window));
    w.Below->setFocusPolicy(Qt::StrongFocus);
    w.Below->setFocus();
    // A letter that is not in the caption as an accelerator does nothing, even with Alt held.
    QTest::keyClick(&w.Window, Qt::Key_Q, Qt::AltModifier);
    QVERIFY(w.Panel->Expanded());
    // The focus is on Below, so the accelerator works from anywhere in the window and, unlike
    // Space and Enter, does not need the panel to be focused.
    QTest::keyClick(&w.Window, Qt::Key_P, Qt::AltModifier);
    QVERIFY(!w.Panel->Expanded());
    QTest::keyClick(&w.Window, Qt::Key_P, Qt::AltModifier);
    QVERIFY(w.Panel->Expanded());
    // Without the ampersand the old shortcut must be gone, or Alt+P would still fold the panel.
    w.Panel->SetCaption(QStringLiteral("Picker"));
    QTest::keyClick(&w.Window, Qt::Key_P, Qt::AltModifier);
    QVERIFY(w.Panel->Expanded());
}

void tst_FlipPanel::NestedPanelGrowsAndShrinksOuter()
{
    TQHNxFlipPanel outer;
    outer.resize(400, 300);
    auto *inner = new TQHNxFlipPanel(&outer);
    inner->SetHeaderHeight(20);
    // The outer panel's default header is 18 high, so the inner one sits directly below it.
    inner->setGeometry(0, 18, 400, 100);
    inner->SetExpanded(false);
    QCOMPARE(inner->height(), 20);
    // The outer panel gives up exactly what the inner one lost: 300 - (100 - 20) = 220. It grows
    // by the same 80 when the inner one opens again.
    QCOMPARE(outer.height(), 220);
    inner->SetExpanded(true);
    QCOMPARE(inner->height(), 100);
    QCOMPARE(outer.height(), 300);
}

void tst_FlipPanel::AutoCollapseCollapsesSiblings()
{
    QWidget parent;
    TQHNxFlipPanel *panels[3];
    for (int i = 0; i < 3; ++i) {
        panels[i] = new TQHNxFlipPanel(&parent);
        // All three share one parent, which is what makes them siblings for the automatic
        // collapse.
        panels[i]->setGeometry(0, i * 100, 200, 100);
    }
    panels[2]->SetExpanded(false);
    panels[2]->SetExpanded(true); // no auto-collapse yet
    QVERIFY(panels[0]->Expanded() && panels[1]->Expanded());
    // Collapsed again first, as siblings are folded when a panel goes from collapsed to expanded,
    // and a call that changes nothing would not do it.
    panels[2]->SetExpanded(false);
    panels[2]->SetAutoCollapse(true);
    panels[2]->SetExpanded(true);
    QVERIFY(panels[2]->Expanded());
    QVERIFY(!panels[0]->Expanded());
    QVERIFY(!panels[1]->Expanded());
    // The default header height, as no height was set here.
    QCOMPARE(panels[0]->height(), 18);
}

void tst_FlipPanel::StackedPanelsInLayoutMoveUp()
{
    QWidget column;
    column.resize(437, 600);
    auto *layout = new QVBoxLayout(&column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const int heights[] = {87, 213, 131};
    TQHNxFlipPanel *panels[3];
    for (int i = 0; i < 3; ++i) {
        panels[i] = new TQHNxFlipPanel;
        ApplyWindowLook(*panels[i]);
        panels[i]->SetHeight(heights[i]);
        // The panels are created without a parent; adding them to the layout makes them children
        // of column, which then owns and frees them.
        layout->addWidget(panels[i]);
    }
    // The stretch takes up the spare height at the bottom, so a folded panel lets those below it
    // move up instead of the space being shared out among them.
    layout->addStretch();
    column.show();
    QVERIFY(QTest::qWaitForWindowExposed(&column));
    QCOMPARE(panels[1]->geometry(), QRect(0, 87, 437, 213));
    // Sum of the heights above it: 87 + 213 = 300.
    QCOMPARE(panels[2]->y(), 300);
    panels[0]->SetExpanded(false);
    QCOMPARE(panels[0]->height(), 20);
    QCOMPARE(panels[0]->FullHeight(), 87);
    QCOMPARE(panels[1]->y(), 20);
    // The third panel now starts at 20 + 213 = 233. The positions are checked at once, without
    // running the event loop, so the layout must be up to date when SetExpanded returns.
    QCOMPARE(panels[2]->y(), 233);
    QTest::mouseClick(panels[1], Qt::LeftButton, {}, QPoint(300, 10));
    // Two folded headers lie above it now, 20 + 20; opening the first one again gives 87 + 20 =
    // 107.
    QCOMPARE(panels[2]->y(), 40);
    panels[0]->Flip();
    QCOMPARE(panels[0]->height(), 87);
    QCOMPARE(panels[2]->y(), 107);
}

void tst_FlipPanel::ChildrenLieBelowHeader()
{
    TQHNxFlipPanel panel;
    ApplyWindowLook(panel);
    panel.SetInnerMargins(QMargins(1, 2, 3, 4));
    panel.resize(437, 213);
    // Margins are given as left, top, right, bottom, so the top is 20 + 2 = 22, the width 437 - 1
    // - 3 = 433 and the height 213 - 20 - 2 - 4 = 187.
    QCOMPARE(panel.AdjustClientRect(), QRect(1, 22, 433, 187));
    auto *layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *child = new QWidget;
    layout->addWidget(child);
    // The panel is never shown, so the layout has to be told to place the child now.
    layout->activate();
    QCOMPARE(child->geometry(), QRect(1, 22, 433, 187));
    panel.SetHeaderHeight(30);
    layout->activate();
    // The child follows the new header height: 30 + 2 = 32.
    QCOMPARE(child->y(), 32);
}

// The header uses the panel's font as long as ParentHeaderFont is true, and setting a header font
// or its colour turns that off. The sizes 31, 9 and 40 all differ, so each check shows which font
// is in use.
void tst_FlipPanel::HeaderFontFollowsFont()
{
    TQHNxFlipPanel panel;
    QVERIFY(panel.ParentHeaderFont());
    QFont big = panel.font();
    big.setPixelSize(31);
    panel.setFont(big);
    QCOMPARE(panel.HeaderFont().pixelSize(), 31);
    QFont small = big;
    small.setPixelSize(9);
    panel.SetHeaderFont(small);
    QVERIFY(!panel.ParentHeaderFont());
    big.setPixelSize(40);
    panel.setFont(big);
    QCOMPARE(panel.HeaderFont().pixelSize(), 9);
    // Turning it back on takes up the panel's present font at once, without another setFont.
    panel.SetParentHeaderFont(true);
    QCOMPARE(panel.HeaderFont().pixelSize(), 40);
    panel.SetHeaderFontColor(clRed);
    QVERIFY(!panel.ParentHeaderFont());
}

void tst_FlipPanel::ChangeScaleScalesHeights()
{
    TQHNxFlipPanel panel;
    panel.SetHeaderHeight(20);
    panel.SetInnerMargins(QMargins(3, 5, 3, 3));
    panel.resize(437, 213);
    panel.SetExpanded(false);
    QCOMPARE(panel.height(), 25);
    // Scales by 3 / 2 while the panel is folded, so both the visible height and the remembered
    // full height have to change.
    panel.ChangeScale(3, 2);
    QCOMPARE(panel.HeaderHeight(), 30);
    // Only the top margin, which counts towards the folded height, is scaled: 5 * 3 / 2 = 7.5 is
    // cut to 7, and the other three stay at 3.
    QCOMPARE(panel.InnerMargins(), QMargins(3, 7, 3, 3));
    // 213 * 3 / 2 = 319.5, also cut down.
    QCOMPARE(panel.FullHeight(), 319);
    // The new header and top margin together: 30 + 7 = 37.
    QCOMPARE(panel.height(), 37);
    panel.SetExpanded(true);
    QCOMPARE(panel.height(), 319);
}

// Supplies main, with the QApplication that widgets need. The .moc include after it is required
// because a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(tst_FlipPanel)
#include "tst_FlipPanel.moc"
