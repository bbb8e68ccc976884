/*
 * Checks a panel control on three levels: pure geometry functions against hand-worked coordinates,
 * painted pixels, and signals. The pixel tests set up a panel, mostly through MakeFlat, paint it
 * into an image without showing a window, and then probe single pixels or the bounding box from
 * InkBox. The signal tests count notifications with QSignalSpy as properties, collections and
 * events change. Where a test has a partner ending in _data, Qt Test runs that partner first and
 * calls the test once per row. RectLTRB takes exclusive right and bottom edges, so neighbouring
 * rectangles share a number without overlapping.
 */
#include "colors/QtColor.h"
#include "controls/Canvas.h"
#include "controls/Panel.h"
#include "controls/PanelGeometry.h"
#include "controls/WidgetPixels.h"

#include <QApplication>
#include <QDropEvent>
#include <QEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Qt Test keeps the cells of a data table as QVariant values, so these types must be known to the
// meta-type system before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(TQHHorizontalBarPosition)
Q_DECLARE_METATYPE(TQHVerticalLinePosition)
Q_DECLARE_METATYPE(TQHHorizontalLinePosition)
Q_DECLARE_METATYPE(TQHTextHorizontalPosition)
Q_DECLARE_METATYPE(TQHTextVerticalPosition)
Q_DECLARE_METATYPE(TPanelSide)
Q_DECLARE_METATYPE(TLineEnds)

namespace {

// The three test colours differ from each other and from the black that Render starts with, so a
// probed pixel tells which drawing step produced it.
constexpr TColor Paper = RgbToColor(250, 250, 245);
constexpr TColor Ink = RgbToColor(20, 30, 40);
constexpr TColor Shade = RgbToColor(90, 60, 30);

// Paints through PaintTo directly, so the panel needs no window and the widget's automatic
// background fill does not take part. The result holds just what the panel itself draws.
QImage Render(TQHBasePanel &panel)
{
    // RGB32 has no alpha channel, so a pixel read back is a plain colour that can be compared for
    // equality.
    QImage image(panel.size(), QImage::Format_RGB32);
    // A new QImage has undefined contents. Black makes an area that the panel leaves unpainted
    // show up as a difference from Paper.
    image.fill(Qt::black);
    QPainter p(&image);
    PrepareCanvas(p);
    panel.PaintTo(p);
    return image;
}

// A panel with a flat background and visible one-pixel borders.
void MakeFlat(TQHPanel &panel, int w, int h)
{
    // The size is needed before painting because Render takes the image size from the panel. The
    // border settings stay at their defaults, so a test that wants bare edges must call
    // SetDrawBorder(false) itself.
    panel.resize(w, h);
    panel.Appearance()->SetDrawGradient(false);
    panel.Appearance()->SetBackgroundColor(Paper);
}

// The box that holds every pixel differing from the background colour.
QRect InkBox(const QImage &image, TColor background)
{
    // A null QRect united with another gives the other, so the first differing pixel starts the
    // box. With no differing pixel the result stays null, which is why tests for "nothing drawn"
    // compare with QRect().
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Replaces the drawing of the panel's own text with a counter, so a test can tell whether the
// paint pass reached that step without looking at glyphs.
class TTextPanel : public TQHPanel {
public:
    int TextCalls = 0;

protected:
    void DrawPanelText(QPainter &, const QRect &) override { ++TextCalls; }
};

// Drop events reach a widget from the application only during a real drag;
// the test hands them to the widget's event handler directly.
class TDropPanel : public TQHPanel {
public:
    using TQHPanel::event;
};

} // namespace

// Qt Test finds the private slots through the meta-object and runs them as tests, in the order of
// declaration. A _data slot is not a test of its own; it fills the table for the slot with the
// same name.
class tst_Panel : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test.
    void initTestCase();

    void AppearanceDefaults();
    void ItemDefaults();
    void BorderWidthsCountVisiblePens_data();
    void BorderWidthsCountVisiblePens();
    void GradientAreaAndSplit_data();
    void GradientAreaAndSplit();
    void BarRectByPosition_data();
    void BarRectByPosition();
    void LineEnds();
    void CaptionOriginByPosition_data();
    void CaptionOriginByPosition();
    void BorderLinesStepInward_data();
    void BorderLinesStepInward();

    void RgbDiagramBars_data();
    void RgbDiagramBars();
    void BordersCoverTheirEdges();
    void WideBordersMitredOrParallel_data();
    void WideBordersMitredOrParallel();
    void HiddenBordersStillOffsetDecorations();
    void BarsNotDrawn_data();
    void BarsNotDrawn();
    void BarFrameAndGradient();
    void LinesPixels();
    void DottedLineHasGaps();
    void CaptionsPixels();
    void BlankCaptionNotDrawn();
    void CaptionTailHasItsOwnColour();
    void GradientBackgroundWithMargin();
    void UpperGradientTakesAll();
    void PaintOrderAndEvents();

    void AppearanceSettersNotifyWithoutComparing();
    void ChangesRepaintThePanel_data();
    void ChangesRepaintThePanel();
    void CollectionsAddDeleteAssign();
    void ItemAssign();
    void TagExtDefaults();
    void MouseAndVisibilityEvents();
    void DroppedFilesAreReported();
};

void tst_Panel::initTestCase()
{
    // Asks for a fixed font, so that text sizes do not follow the default font of the desktop the
    // tests run on.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    // Lets QSignalSpy record the QPainter pointer that the OnPaint signal carries.
    qRegisterMetaType<QPainter *>();
}

// Pins the values a fresh appearance and a fresh panel start with. Other tests lean on them: the
// geometry cases count on visible borders one pixel wide, and the notification test sets these
// same values again.
void tst_Panel::AppearanceDefaults()
{
    const TQHPanelAppearance a;
    // The two gradients join without a step: the upper one ends in 228, the value the bottom one
    // starts from.
    QCOMPARE(a.UpperGradient()->ColorFrom(), RgbToColor(252, 252, 252));
    QCOMPARE(a.UpperGradient()->ColorTo(), RgbToColor(228, 228, 228));
    QCOMPARE(a.BottomGradient()->ColorFrom(), RgbToColor(228, 228, 228));
    QCOMPARE(a.BottomGradient()->ColorTo(), RgbToColor(216, 216, 216));
    QCOMPARE(a.UpperGradient()->Orientation(), dgdVertical);
    QCOMPARE(a.UpperGradientPercent(), 50);
    QCOMPARE(a.BorderToGradientMargin(), 0);
    QCOMPARE(a.BackgroundColor(), clBtnFace);
    QVERIFY(a.DrawGradient());
    QVERIFY(a.DrawBorder());
    // Left and top are light while right and bottom are dark, which gives the raised look. The
    // pixel tests for the borders expect the same pairing.
    QCOMPARE(a.Borders()->Left()->Pen().color(), ToQColor(clBtnHighlight));
    QCOMPARE(a.Borders()->Top()->Pen().color(), ToQColor(clBtnHighlight));
    QCOMPARE(a.Borders()->Right()->Pen().color(), ToQColor(clBtnShadow));
    QCOMPARE(a.Borders()->Bottom()->Pen().color(), ToQColor(clBtnShadow));
    QCOMPARE(a.Borders()->Left()->Pen().width(), 1);
    QVERIFY(a.Borders()->Left()->Visible());
    QVERIFY(a.Borders()->Left()->Border3D());

    const TQHPanel panel;
    QCOMPARE(panel.Layout(), tlCenter);
    QCOMPARE(panel.Alignment(), Qt::AlignCenter);
    QCOMPARE(panel.BevelOuter(), bvRaised);
    QVERIFY(panel.FullRepaint());
    // The automatic fill supplies the control's colour wherever the panel paints nothing itself,
    // such as the strip between border and gradient.
    QVERIFY(panel.autoFillBackground());
    QCOMPARE(panel.Color(), clBtnFace);
}

// Items can be created without a panel or collection. The defaults fixed here are what an item
// holds right after Add() as long as a test does not set the property.
void tst_Panel::ItemDefaults()
{
    const TQHPanelHorizontalBar bar;
    QCOMPARE(bar.Height(), 20);
    QCOMPARE(bar.PosY(), 20);
    QCOMPARE(bar.BarPosition(), hbpFromTop);
    QCOMPARE(bar.BackgroundColor(), clBtnFace);
    QVERIFY(bar.DrawGradient());
    QVERIFY(bar.Visible());
    QCOMPARE(bar.Border(), QPen(Qt::black, 1, Qt::SolidLine));
    QCOMPARE(bar.Gradient()->ColorFrom(), clWhite);

    const TQHPanelCaption caption;
    QCOMPARE(caption.PosX(), 10);
    QCOMPARE(caption.PosY(), 10);
    QCOMPARE(caption.VerticalPosition(), tvpFromTop);
    QCOMPARE(caption.HorizontalPosition(), thpFromLeft);
    QVERIFY(caption.Text().isEmpty());
    QVERIFY(caption.Visible());

    const TQHPanelHorizontalLine h;
    QCOMPARE(h.PosY(), 10);
    QCOMPARE(h.LinePosition(), hlpFromTop);
    const TQHPanelVerticalLine v;
    QCOMPARE(v.PosX(), 10);
    QCOMPARE(v.LinePosition(), vlpFromLeft);
    QCOMPARE(v.Pen().width(), 1);
}

// A border counts with its pen width while it is visible and with 0 when hidden, so decorations
// move outward when a side is switched off.
void tst_Panel::BorderWidthsCountVisiblePens_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("counted");
    QTest::newRow("default") << 1 << true << 1;
    QTest::newRow("wide") << 3 << true << 3;
    QTest::newRow("hidden") << 3 << false << 0;
    QTest::newRow("no width") << 0 << true << 0;
}

void tst_Panel::BorderWidthsCountVisiblePens()
{
    QFETCH(int, width);
    QFETCH(bool, visible);
    QFETCH(int, counted);
    TQHPanelBorders borders;
    borders.Top()->SetPenWidth(width);
    borders.Top()->SetVisible(visible);
    borders.Right()->SetPenWidth(2);
    // The widths are in the order left, right, top, bottom. Right is set to 2 and left and bottom
    // keep their default of 1, so a mix-up of top with right would show.
    QCOMPARE(PanelBorderWidths(borders), (TPanelBorderWidths{1, 2, counted, 1}));
}

// The area is 80 x 28 with one-pixel borders. With margin 0 the gradient covers the whole
// rectangle, underneath the borders; with a margin above 0 the border widths are added to it, so
// margin 2 gives 1 + 2 = 3 on each visible side.
void tst_Panel::GradientAreaAndSplit_data()
{
    QTest::addColumn<int>("margin");
    QTest::addColumn<bool>("leftVisible");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QRect>("upper");
    QTest::addColumn<QRect>("bottom");
    QTest::newRow("no margin, halves") << 0 << true << 50 << QRect(0, 0, 80, 14) << QRect(0, 14, 80, 14);
    QTest::newRow("margin 2 inside borders")
        << 2 << true << 50 << RectLTRB(3, 3, 77, 14) << RectLTRB(3, 14, 77, 25);
    // A hidden left border has width 0, so the left edge is 0 + 2 = 2 while the other sides keep
    // 3.
    QTest::newRow("margin 2, hidden left")
        << 2 << false << 50 << RectLTRB(2, 3, 77, 14) << RectLTRB(2, 14, 77, 25);
    // The area runs from 3 to 25, 22 rows. A quarter is 5.5, rounded to 6, so the split lies at 3
    // + 6 = 9.
    QTest::newRow("25 percent of 22 rounds 5.5 to 6")
        << 2 << true << 25 << RectLTRB(3, 3, 77, 9) << RectLTRB(3, 9, 77, 25);
    // The area runs from 5 to 23, 18 rows. A quarter is 4.5 and becomes 4: halves go to the even
    // neighbour, so this row and the one before together rule out plain rounding up or down.
    QTest::newRow("25 percent of 18 rounds 4.5 to 4")
        << 4 << true << 25 << RectLTRB(5, 5, 75, 9) << RectLTRB(5, 9, 75, 23);
    // The bottom part has no height here but keeps its position at the lower edge, at row 28.
    QTest::newRow("all upper") << 0 << true << 100 << QRect(0, 0, 80, 28) << RectLTRB(0, 28, 80, 28);
    // An 8-bit percent above 100 makes the upper part reach past the area.
    QTest::newRow("150 percent") << 0 << true << 150 << QRect(0, 0, 80, 42) << RectLTRB(0, 42, 80, 28);
}

void tst_Panel::GradientAreaAndSplit()
{
    QFETCH(int, margin);
    QFETCH(bool, leftVisible);
    QFETCH(int, percent);
    QFETCH(QRect, upper);
    QFETCH(QRect, bottom);
    TQHPanelAppearance a;
    a.SetBorderToGradientMargin(margin);
    a.Borders()->Left()->SetVisible(leftVisible);
    // The two functions are chained as area first, then split, because the percentage applies to
    // the height left after margin and borders, not to the height of the panel.
    const auto rects = PanelGradientRects(PanelGradientArea(QRect(0, 0, 80, 28), a), percent);
    QCOMPARE(rects.first, upper);
    QCOMPARE(rects.second, bottom);
}

// Between the borders there are 26 rows, and the percent positions are taken from these: 50
// percent is 13, plus the top border of 1 gives 14.
void tst_Panel::BarRectByPosition_data()
{
    QTest::addColumn<TQHHorizontalBarPosition>("position");
    QTest::addColumn<int>("posY");
    QTest::addColumn<int>("top");
    // 80 x 28 with one-pixel borders, bars 6 high.
    QTest::newRow("from top") << hbpFromTop << 2 << 3;
    // Centring uses the full height and ignores PosY: 28 / 2 - 6 / 2 = 11.
    QTest::newRow("center") << hbpCenter << 2 << 11;
    // Measured from the lower edge, the border, PosY and the bar's own height are all taken off:
    // 28 - 1 - 2 - 6 = 19.
    QTest::newRow("from bottom") << hbpFromBottom << 2 << 19;
    QTest::newRow("percent from top") << hbpPercentFromTop << 50 << 14;
    // 25 percent of 26 is 6.5, which goes to the even 6, so the top is 28 - 1 - 6 - 6 = 15.
    QTest::newRow("percent from bottom, 6.5 to 6") << hbpPercentFromBottom << 25 << 15;
    QTest::newRow("percent from top, 7.8 to 8") << hbpPercentFromTop << 30 << 9;
}

void tst_Panel::BarRectByPosition()
{
    QFETCH(TQHHorizontalBarPosition, position);
    QFETCH(int, posY);
    QFETCH(int, top);
    TQHPanelHorizontalBar bar;
    bar.SetBarPosition(position);
    bar.SetPosY(posY);
    bar.SetHeight(6);
    bar.SetLeftMargin(1);
    bar.SetRightMargin(10);
    // The horizontal extent does not depend on the position mode: left is 1 + 1 = 2 and right is
    // 80 - 1 - 10 = 69 in every row.
    QCOMPARE(HorizontalBarRect(QRect(0, 0, 80, 28), {1, 1, 1, 1}, bar), RectLTRB(2, top, 69, top + 6));
}

void tst_Panel::LineEnds()
{
    const QRect r(0, 0, 100, 60);
    // Four different widths, in the order left 2, right 3, top 1, bottom 4, so that using the
    // wrong side changes the result.
    const TPanelBorderWidths b{2, 3, 1, 4};
    TQHPanelVerticalLine v;
    v.SetPosX(7);
    v.SetTopMargin(5);
    v.SetBottomMargin(6);
    // The x is 2 + 7 = 9, and the line runs from 1 + 5 = 6 to 60 - 4 - 6 = 50. The second point is
    // exclusive: the last pixel drawn is in row 49.
    QCOMPARE(VerticalLineEnds(r, b, v), (TLineEnds{QPoint(9, 6), QPoint(9, 50)}));
    v.SetLinePosition(vlpCenter);
    // Centred lines ignore PosX but shift by the difference of the border widths: 100 / 2 + 2 - 3
    // = 49.
    QCOMPARE(VerticalLineEnds(r, b, v).From.x(), 49);
    v.SetLinePosition(vlpFromRight);
    // From the right the border and the position are subtracted: 100 - 3 - 7 = 90.
    QCOMPARE(VerticalLineEnds(r, b, v).From.x(), 90);

    TQHPanelHorizontalLine h;
    h.SetPosY(7);
    h.SetLeftMargin(5);
    h.SetRightMargin(6);
    // The same rules with the axes swapped: y is 1 + 7 = 8, and x runs from 2 + 5 = 7 to 100 - 3 -
    // 6 = 91.
    QCOMPARE(HorizontalLineEnds(r, b, h), (TLineEnds{QPoint(7, 8), QPoint(91, 8)}));
    h.SetLinePosition(hlpCenter);
    // 60 / 2 + 1 - 4 = 27, again without PosY.
    QCOMPARE(HorizontalLineEnds(r, b, h).From.y(), 27);
    h.SetLinePosition(hlpFromBottom);
    // 60 - 4 - 7 = 49.
    QCOMPARE(HorizontalLineEnds(r, b, h).From.y(), 49);
}

void tst_Panel::CaptionOriginByPosition_data()
{
    QTest::addColumn<TQHTextHorizontalPosition>("horizontal");
    QTest::addColumn<TQHTextVerticalPosition>("vertical");
    QTest::addColumn<QSize>("text");
    QTest::addColumn<QPoint>("origin");
    // 100 x 60, borders 2/3/1/4, PosX 7, PosY 5, MarginX 2, MarginY 3.
    const QSize even(30, 12);
    // Border, position and margin add up: 2 + 7 + 2 = 11 across and 1 + 5 + 3 = 9 down.
    QTest::newRow("left, top") << thpFromLeft << tvpFromTop << even << QPoint(11, 9);
    // Centred, position and margin drop out and the border difference remains: 50 - 15 + 2 - 3 =
    // 34 and 30 - 6 + 1 - 4 = 21.
    QTest::newRow("center, center") << thpCenter << tvpCenter << even << QPoint(34, 21);
    // From the far sides the text size comes off as well: 100 - 3 - 7 - 2 - 30 = 58 and 60 - 4 - 5
    // - 3 - 12 = 36.
    QTest::newRow("right, bottom") << thpFromRight << tvpFromBottom << even << QPoint(58, 36);
    // Each half is rounded down on its own: 100 div 2 - 31 div 2 + 2 - 3, 60 div 2 - 13 div 2 + 1 - 4.
    QTest::newRow("center, center, odd text") << thpCenter << tvpCenter << QSize(31, 13) << QPoint(34, 21);
}

void tst_Panel::CaptionOriginByPosition()
{
    QFETCH(TQHTextHorizontalPosition, horizontal);
    QFETCH(TQHTextVerticalPosition, vertical);
    QFETCH(QSize, text);
    QFETCH(QPoint, origin);
    TQHPanelCaption c;
    c.SetHorizontalPosition(horizontal);
    c.SetVerticalPosition(vertical);
    c.SetPosX(7);
    c.SetPosY(5);
    c.SetMarginX(2);
    c.SetMarginY(3);
    QCOMPARE(CaptionOrigin(QRect(0, 0, 100, 60), {2, 3, 1, 4}, c, text), origin);
}

// The lines go round the rectangle clockwise: left upward, top to the right, right downward,
// bottom to the left. Each end point lies one pixel outside the rectangle, because the end is not
// drawn; that is where the -1, 8 and 10 come from.
void tst_Panel::BorderLinesStepInward_data()
{
    QTest::addColumn<TPanelSide>("side");
    QTest::addColumn<bool>("border3D");
    QTest::addColumn<TLineEnds>("first");
    QTest::addColumn<TLineEnds>("second");
    // On (0, 0, 10, 8), two lines.
    QTest::newRow("left") << psLeft << false << TLineEnds{{0, 7}, {0, -1}} << TLineEnds{{1, 7}, {1, -1}};
    // With the 3D style each further line is shorter by one pixel at both ends. The second left
    // line starts in row 6 instead of 7 and stops before row 0 instead of -1, which makes the
    // corner a diagonal.
    QTest::newRow("left 3D") << psLeft << true << TLineEnds{{0, 7}, {0, -1}} << TLineEnds{{1, 6}, {1, 0}};
    QTest::newRow("right") << psRight << false << TLineEnds{{9, 0}, {9, 8}} << TLineEnds{{8, 0}, {8, 8}};
    QTest::newRow("right 3D") << psRight << true << TLineEnds{{9, 0}, {9, 8}} << TLineEnds{{8, 1}, {8, 7}};
    QTest::newRow("top") << psTop << false << TLineEnds{{0, 0}, {10, 0}} << TLineEnds{{0, 1}, {10, 1}};
    QTest::newRow("top 3D") << psTop << true << TLineEnds{{0, 0}, {10, 0}} << TLineEnds{{1, 1}, {9, 1}};
    QTest::newRow("bottom") << psBottom << false << TLineEnds{{9, 7}, {-1, 7}} << TLineEnds{{9, 6}, {-1, 6}};
    QTest::newRow("bottom 3D") << psBottom << true << TLineEnds{{9, 7}, {-1, 7}} << TLineEnds{{8, 6}, {0, 6}};
}

void tst_Panel::BorderLinesStepInward()
{
    QFETCH(TPanelSide, side);
    QFETCH(bool, border3D);
    QFETCH(TLineEnds, first);
    QFETCH(TLineEnds, second);
    // The line count equals the pen width passed in, here 2, and the first line is the outermost
    // one.
    const auto lines = BorderLines(QRect(0, 0, 10, 8), side, 2, border3D);
    QCOMPARE(int(lines.size()), 2);
    QCOMPARE(lines[0], first);
    QCOMPARE(lines[1], second);
}

void tst_Panel::RgbDiagramBars_data()
{
    QTest::addColumn<int>("rightMargin");
    QTest::newRow("full length") << 0;
    QTest::newRow("margin 20") << 20;
    // The right edge is 80 - 1 - 76 = 3 and the left edge is 1 + 1 = 2, so column 2 is the
    // narrowest bar that is still drawn.
    QTest::newRow("margin 76, one column") << 76;
}

void tst_Panel::RgbDiagramBars()
{
    QFETCH(int, rightMargin);
    TQHPanel panel;
    MakeFlat(panel, 80, 28);
    const TColor colors[] = {clRed, clLime, clBlue};
    // Bars six rows high at these positions cover rows 3 to 8, 11 to 16 and 19 to 24, with two
    // free rows between neighbours.
    const int posY[] = {2, 10, 18};
    for (int i = 0; i < 3; ++i) {
        TQHPanelHorizontalBar *bar = panel.HorizontalBars()->Add();
        bar->SetLeftMargin(1);
        bar->SetHeight(6);
        bar->SetPosY(posY[i]);
        bar->SetDrawGradient(false);
        bar->SetBackgroundColor(colors[i]);
        // The frame has the same colour as the fill, so the corner pixels probed below have the
        // bar's colour whether frame or fill painted them.
        bar->SetBorder(QPen(ToQColor(colors[i]), 1));
        bar->SetRightMargin(rightMargin);
    }
    const QImage image = Render(panel);
    const int end = 79 - rightMargin; // first column not covered
    for (int i = 0; i < 3; ++i) {
        const int top = posY[i] + 1, bottom = posY[i] + 6;
        QCOMPARE(PixelAt(image, 2, top), colors[i]);
        QCOMPARE(PixelAt(image, end - 1, bottom), colors[i]);
        QCOMPARE(PixelAt(image, 1, top), Paper);
        // At full length the bar ends right at the right border, so the next column, 79, shows the
        // border's shadow colour instead of the background.
        QCOMPARE(PixelAt(image, end, top), end == 79 ? ColorToRGB(clBtnShadow) : Paper);
        QCOMPARE(PixelAt(image, 2, top - 1), Paper);
        QCOMPARE(PixelAt(image, 2, bottom + 1), Paper);
    }
    // The copy cuts off the one-pixel borders, which would otherwise fill the box. It also shifts
    // the coordinates by one: left 2 becomes 1, top 3 becomes 2 and the exclusive bottom 25
    // becomes 24.
    QCOMPARE(InkBox(image.copy(1, 1, 78, 26), Paper), RectLTRB(1, 2, end - 1, 24));
}

void tst_Panel::BordersCoverTheirEdges()
{
    TQHPanel panel;
    MakeFlat(panel, 30, 20);
    const QImage image = Render(panel);
    // The system colours are resolved with ColorToRGB first, as the pixels hold final RGB values.
    const TColor light = ColorToRGB(clBtnHighlight), dark = ColorToRGB(clBtnShadow);
    // Left and right first, then top and bottom over the corners.
    QCOMPARE(PixelAt(image, 0, 10), light);
    QCOMPARE(PixelAt(image, 29, 10), dark);
    QCOMPARE(PixelAt(image, 15, 0), light);
    QCOMPARE(PixelAt(image, 15, 19), dark);
    QCOMPARE(PixelAt(image, 0, 0), light);
    QCOMPARE(PixelAt(image, 29, 0), light);
    QCOMPARE(PixelAt(image, 0, 19), dark);
    QCOMPARE(PixelAt(image, 29, 19), dark);
    QCOMPARE(PixelAt(image, 1, 1), Paper);
    QCOMPARE(PixelAt(image, 28, 18), Paper);
}

void tst_Panel::WideBordersMitredOrParallel_data()
{
    QTest::addColumn<bool>("border3D");
    QTest::newRow("3D") << true;
    QTest::newRow("flat") << false;
}

// Probes the upper left corner of borders three pixels wide, where the red left and the blue top
// border meet. The top is painted later and wins wherever both cover a pixel.
void tst_Panel::WideBordersMitredOrParallel()
{
    QFETCH(bool, border3D);
    TQHPanel panel;
    MakeFlat(panel, 30, 20);
    TQHPanelBorders *b = panel.Appearance()->Borders();
    for (TQHPanelBorder *side : {b->Left(), b->Right(), b->Top(), b->Bottom()}) {
        side->SetPenWidth(3);
        side->SetBorder3D(border3D);
    }
    b->Left()->SetPenColor(clRed);
    b->Top()->SetPenColor(clBlue);
    const QImage image = Render(panel);
    // Columns 0 to 2 belong to the left border and column 3 is already background; the rows below
    // check the top border in the same way.
    QCOMPARE(PixelAt(image, 2, 10), clRed);
    QCOMPARE(PixelAt(image, 3, 10), Paper);
    QCOMPARE(PixelAt(image, 15, 2), clBlue);
    QCOMPARE(PixelAt(image, 15, 3), Paper);
    // The corner (2, 1): with mitres the left border's third line starts at
    // row 2, so the top border's second line shows; flat lines run through.
    QCOMPARE(PixelAt(image, 1, 0), clBlue);
    QCOMPARE(PixelAt(image, 2, 1), clBlue);
    QCOMPARE(PixelAt(image, 2, 2), clBlue);
    // The one probe that tells the styles apart. Mitred, the top border's third line starts at
    // column 2 and leaves (1, 2) to the left border; flat, it starts at column 0 and covers it.
    QCOMPARE(PixelAt(image, 1, 2), border3D ? clRed : clBlue);
    QCOMPARE(PixelAt(image, 2, 3), clRed);
}

// SetDrawBorder(false) switches off the painting of all borders, but their widths still count in
// the layout. This differs from hiding a single border with SetVisible(false), which makes its
// width 0.
void tst_Panel::HiddenBordersStillOffsetDecorations()
{
    TQHPanel panel;
    MakeFlat(panel, 40, 20);
    panel.Appearance()->SetDrawBorder(false);
    TQHPanelHorizontalBar *bar = panel.HorizontalBars()->Add();
    bar->SetPosY(0);
    bar->SetHeight(3);
    bar->SetDrawGradient(false);
    bar->SetBackgroundColor(Ink);
    bar->SetBorder(QPen(ToQColor(Ink), 1));
    const QImage image = Render(panel);
    QCOMPARE(PixelAt(image, 0, 0), Paper); // no border drawn
    QCOMPARE(PixelAt(image, 39, 19), Paper);
    // The bar still starts at 1 and ends at 39 although no border can be seen. Its default side
    // margins add nothing here.
    QCOMPARE(InkBox(image, Paper), RectLTRB(1, 1, 39, 4));
}

void tst_Panel::BarsNotDrawn_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("rightMargin");
    QTest::newRow("height 0") << 0 << true << 0;
    QTest::newRow("hidden") << 6 << false << 0;
    // The right edge would be 40 - 1 - 90 = -51, left of the left edge at 1.
    QTest::newRow("margins beyond the width") << 6 << true << 90;
    // The right edge is 40 - 1 - 38 = 1, equal to the left edge, so the width is exactly 0.
    QTest::newRow("margins meet") << 6 << true << 38;
}

void tst_Panel::BarsNotDrawn()
{
    QFETCH(int, height);
    QFETCH(bool, visible);
    QFETCH(int, rightMargin);
    TQHPanel panel;
    MakeFlat(panel, 40, 20);
    panel.Appearance()->SetDrawBorder(false);
    TQHPanelHorizontalBar *bar = panel.HorizontalBars()->Add();
    bar->SetPosY(2);
    bar->SetHeight(height);
    bar->SetVisible(visible);
    bar->SetRightMargin(rightMargin);
    // A thick frame and an angled gradient in colours far from Paper make sure that drawing
    // anything for an empty bar would be noticed.
    bar->SetBorder(QPen(ToQColor(Ink), 2));
    bar->Gradient()->SetColorFrom(Ink);
    bar->Gradient()->SetColorTo(Shade);
    bar->Gradient()->SetOrientation(dgdAngle);
    QCOMPARE(InkBox(Render(panel), Paper), QRect());
}

// The panel is 60 x 30, so the bar runs from 1 + 3 = 4 to 60 - 1 - 5 = 54 across and from 1 + 4 =
// 5 to 25 down.
void tst_Panel::BarFrameAndGradient()
{
    TQHPanel panel;
    MakeFlat(panel, 60, 30);
    panel.Appearance()->SetDrawBorder(false);
    TQHPanelHorizontalBar *bar = panel.HorizontalBars()->Add();
    bar->SetPosY(4);
    bar->SetHeight(20);
    bar->SetLeftMargin(3);
    bar->SetRightMargin(5);
    bar->SetBorder(QPen(ToQColor(Ink), 2));
    bar->Gradient()->SetColorFrom(clWhite);
    bar->Gradient()->SetColorTo(clBlack);
    // As many steps as the bar has rows, so that a row can be matched with exactly one step.
    bar->Gradient()->SetMaxDegrade(20);
    QImage image = Render(panel);
    // Bar (4, 5, 54, 25), the frame two pixels thick.
    QCOMPARE(InkBox(image, Paper), RectLTRB(4, 5, 54, 25));
    for (QPoint p :
         {QPoint(4, 5), QPoint(5, 6), QPoint(53, 24), QPoint(52, 23), QPoint(30, 5), QPoint(4, 15)})
        QCOMPARE(PixelAt(image, p.x(), p.y()), Ink);
    // Inside: the vertical gradient, one row per step, down to black.
    QCOMPARE(PixelAt(image, 30, 7), StepColor(clWhite, clBlack, 3, 20));
    QCOMPARE(PixelAt(image, 30, 22), StepColor(clWhite, clBlack, 18, 20));

    // A dotted frame of width 0 draws nothing; the background and gradient stay.
    bar->SetBorder(QPen(ToQColor(Ink), 0, Qt::DotLine));
    bar->SetDrawGradient(false);
    bar->SetBackgroundColor(Shade);
    image = Render(panel);
    QCOMPARE(PixelAt(image, 4, 5), Shade);
    QCOMPARE(PixelAt(image, 53, 24), Shade);
    QCOMPARE(InkBox(image, Paper), RectLTRB(4, 5, 54, 25));
}

void tst_Panel::LinesPixels()
{
    TQHPanel panel;
    MakeFlat(panel, 50, 40);
    panel.Appearance()->SetDrawBorder(false);
    TQHPanelVerticalLine *v = panel.VerticalLines()->Add();
    v->SetPen(QPen(ToQColor(Ink), 1));
    v->SetPosX(5);
    v->SetTopMargin(2);
    v->SetBottomMargin(3);
    TQHPanelHorizontalLine *h = panel.HorizontalLines()->Add();
    h->SetPen(QPen(ToQColor(Shade), 1));
    h->SetPosY(30);
    h->SetLeftMargin(10);
    h->SetRightMargin(4);
    TQHPanelHorizontalLine *skipped = panel.HorizontalLines()->Add();
    // A line without a pen style is skipped; the probe in row 21 below lies where it would have
    // been, at 20 + 1.
    skipped->SetPen(QPen(Qt::NoPen));
    skipped->SetPosY(20);
    QImage image = Render(panel);
    // Vertical: x = 5 + 1, rows 1 + 2 = 3 up to 40 - 1 - 3 = 36 (not drawn).
    QCOMPARE(PixelAt(image, 6, 3), Ink);
    QCOMPARE(PixelAt(image, 6, 35), Ink);
    QCOMPARE(PixelAt(image, 6, 36), Paper);
    QCOMPARE(PixelAt(image, 6, 2), Paper);
    // Horizontal: y = 31, columns 11 up to 45 (not drawn); drawn after the vertical line.
    QCOMPARE(PixelAt(image, 11, 31), Shade);
    QCOMPARE(PixelAt(image, 44, 31), Shade);
    QCOMPARE(PixelAt(image, 45, 31), Paper);
    QCOMPARE(PixelAt(image, 10, 31), Paper);
    // The box combines both lines: left, top and bottom come from the vertical line, right from
    // the horizontal one.
    QCOMPARE(InkBox(image, Paper), RectLTRB(6, 3, 45, 36));
    QCOMPARE(PixelAt(image, 20, 21), Paper);

    v->SetVisible(false);
    // Hiding the item and giving its pen the width 0 are two separate ways to draw nothing, and
    // each is tried on one line.
    h->SetPen(QPen(ToQColor(Shade), 0));
    QCOMPARE(InkBox(Render(panel), Paper), QRect());
}

// The line can cover columns 1 to 48 in row 5 + 1 = 6. The bounds are loose, so the test asks for
// a mix of dots and gaps without fixing the exact pattern.
void tst_Panel::DottedLineHasGaps()
{
    TQHPanel panel;
    MakeFlat(panel, 50, 20);
    panel.Appearance()->SetDrawBorder(false);
    TQHPanelHorizontalLine *h = panel.HorizontalLines()->Add();
    h->SetPen(QPen(ToQColor(Ink), 1, Qt::DotLine));
    h->SetPosY(5);
    const QImage image = Render(panel);
    int on = 0;
    for (int x = 1; x < 49; ++x)
        on += PixelAt(image, x, 6) == Ink;
    QVERIFY(on > 10);
    QVERIFY(on < 40);
    // The pattern begins with a dot at the line's first pixel.
    QCOMPARE(PixelAt(image, 1, 6), Ink);
}

void tst_Panel::CaptionTailHasItsOwnColour()
{
    TQHPanel panel;
    MakeFlat(panel, 200, 40);
    panel.Appearance()->SetDrawBorder(false);
    TQHPanelCaption *c = panel.Captions()->Add();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    c->SetFont(font);
    c->SetText(QStringLiteral("HHH MMM"));
    c->SetFontColor(Ink);
    // The picture without a tail is the reference for everything that follows.
    const QImage whole = Render(panel);
    // A tail of 3 in another colour: the head stays where it was, the tail follows it.
    constexpr TColor tailColor = 0x00A000;
    // The last three characters, "MMM", take the tail colour. The space before them keeps the two
    // coloured areas apart, which the comparison of tail.left() with head.right() relies on.
    c->SetTailLength(3);
    c->SetTailColor(tailColor);
    const QImage split = Render(panel);
    QRect head, tail;
    for (int y = 0; y < split.height(); ++y)
        for (int x = 0; x < split.width(); ++x) {
            const TColor pixel = PixelAt(split, x, y);
            // Pixels count only when they have exactly one of the two colours; a blended pixel at
            // a glyph's edge would join neither box.
            if (pixel == Ink)
                head |= QRect(x, y, 1, 1);
            else if (pixel == tailColor)
                tail |= QRect(x, y, 1, 1);
        }
    QVERIFY(!head.isEmpty() && !tail.isEmpty());
    QVERIFY(tail.left() > head.right());
    // Splitting the text must not move or resize it, so the ink takes up the same box as when it
    // was drawn in one go.
    QCOMPARE(InkBox(split, Paper), InkBox(whole, Paper));
    // No tail colour, or a tail of 0: drawn as one text.
    c->SetTailColor(clNone);
    // Compares whole images, so even a shift of one pixel would fail.
    QCOMPARE(Render(panel), whole);
    c->SetTailColor(tailColor);
    c->SetTailLength(0);
    QCOMPARE(Render(panel), whole);
}

// Ties the painted glyphs to the computed position: for three placements the ink must lie inside
// the rectangle made of CaptionOrigin and the measured text size.
void tst_Panel::CaptionsPixels()
{
    TQHPanel panel;
    MakeFlat(panel, 160, 60);
    panel.Appearance()->SetDrawBorder(false);
    TQHPanelCaption *c = panel.Captions()->Add();
    c->SetText(QStringLiteral("Hgh"));
    c->SetFontColor(Ink);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    c->SetFont(font);
    // Measured once, since the size depends on font and text and neither changes in the loop.
    const QSize size(TextWidth(font, c->Text()), TextHeight(font, c->Text()));
    const TPanelBorderWidths b{1, 1, 1, 1};
    for (auto [hp, vp] : {std::pair{thpFromLeft, tvpFromTop}, std::pair{thpCenter, tvpCenter},
                          std::pair{thpFromRight, tvpFromBottom}}) {
        c->SetHorizontalPosition(hp);
        c->SetVerticalPosition(vp);
        // The centred case gets a large position and margin on purpose. If they took part, the
        // origin would move far from the middle.
        c->SetPosX(hp == thpCenter ? 70 : 7);
        c->SetMarginX(hp == thpCenter ? 30 : 2);
        const QPoint origin = CaptionOrigin(panel.rect(), b, *c, size);
        const QRect box = InkBox(Render(panel), Paper);
        QVERIFY(!box.isEmpty());
        QVERIFY2(QRect(origin, size).contains(box), qPrintable(QStringLiteral("%1").arg(int(hp))));
        // The glyph "H" starts within a pixel or two of the origin.
        QVERIFY(box.x() - origin.x() <= 2);
    }
    // Centred ignores PosX and MarginX: 160 / 2 - w / 2 + 1 - 1.
    c->SetHorizontalPosition(thpCenter);
    QCOMPARE(CaptionOrigin(panel.rect(), b, *c, size).x(), 80 - size.width() / 2);
}

// Text made up of white space alone counts as blank, while white space around a visible character
// does not stop the drawing. The borders are on in this test, so every check first cuts the outer
// pixel off the 100 x 40 image.
void tst_Panel::BlankCaptionNotDrawn()
{
    TQHPanel panel;
    MakeFlat(panel, 100, 40);
    TQHPanelCaption *c = panel.Captions()->Add();
    c->SetFontColor(Ink);
    c->SetText(QStringLiteral(" \t "));
    QCOMPARE(InkBox(Render(panel).copy(1, 1, 98, 38), Paper), QRect());
    c->SetText(QStringLiteral(" x "));
    QVERIFY(!InkBox(Render(panel).copy(1, 1, 98, 38), Paper).isEmpty());
    c->SetVisible(false);
    QCOMPARE(InkBox(Render(panel).copy(1, 1, 98, 38), Paper), QRect());
}

void tst_Panel::GradientBackgroundWithMargin()
{
    TQHPanel panel;
    panel.resize(40, 40);
    panel.SetColor(Paper);
    TQHPanelAppearance *a = panel.Appearance();
    a->SetBorderToGradientMargin(2);
    a->UpperGradient()->SetColorFrom(clWhite);
    a->UpperGradient()->SetColorTo(clBlack);
    // The gradient area is 40 - 2 * 3 = 34 rows high and half of that is 17, so each step fills
    // one row and row 19 is the last, fully black one.
    a->UpperGradient()->SetMaxDegrade(17);
    a->BottomGradient()->SetColorFrom(clRed);
    a->BottomGradient()->SetColorTo(clRed);
    // Uses grab() instead of Render because the strip around the gradient gets its colour from the
    // widget's automatic background fill, which PaintTo on its own does not include.
    const QImage image = panel.grab().toImage();
    // Gradient area (3, 3, 37, 37): upper rows 3..19 (17 steps, one row each), bottom 20..36.
    QCOMPARE(PixelAt(image, 3, 3), StepColor(clWhite, clBlack, 1, 17));
    QCOMPARE(PixelAt(image, 36, 19), clBlack);
    QCOMPARE(PixelAt(image, 20, 20), clRed);
    QCOMPARE(PixelAt(image, 36, 36), clRed);
    // The strip between border and gradient keeps the control's colour.
    QCOMPARE(PixelAt(image, 1, 20), Paper);
    QCOMPARE(PixelAt(image, 2, 20), Paper);
    QCOMPARE(PixelAt(image, 20, 37), Paper);
    QCOMPARE(PixelAt(image, 37, 20), Paper);
    // Column 0 is the border itself; the strip begins right after it.
    QCOMPARE(PixelAt(image, 0, 20), ColorToRGB(clBtnHighlight));
}

// With 100 percent the bottom part is empty. Its red would show if even one row of it were
// painted, so the check looks for any pixel that is not blue.
void tst_Panel::UpperGradientTakesAll()
{
    TQHPanel panel;
    panel.resize(20, 30);
    TQHPanelAppearance *a = panel.Appearance();
    a->SetDrawBorder(false);
    a->SetUpperGradientPercent(100);
    a->UpperGradient()->SetColorFrom(clBlue);
    a->UpperGradient()->SetColorTo(clBlue);
    a->BottomGradient()->SetColorFrom(clRed);
    a->BottomGradient()->SetColorTo(clRed);
    const QImage image = Render(panel);
    QCOMPARE(InkBox(image, clBlue), QRect());
}

// Follows one paint pass: background with borders first, then OnAfterDrawBackground, then OnPaint.
// The panel's own text step runs only when a caption is set.
void tst_Panel::PaintOrderAndEvents()
{
    TTextPanel panel;
    MakeFlat(panel, 30, 20);
    QStringList order;
    TColor afterBackground = clNone;
    connect(&panel, &TQHBasePanel::OnAfterDrawBackground, this, [&](QPainter *canvas) {
        order << "background";
        // Borders are part of the background pass.
        QImage *image = static_cast<QImage *>(canvas->device());
        afterBackground = PixelAt(*image, 0, 10);
        // A handler may draw on the canvas it receives. The spot is still there in the finished
        // image, so nothing painted later clears it.
        FillRect(*canvas, QRect(5, 5, 2, 2), Ink);
    });
    connect(&panel, &TQHBasePanel::OnPaint, this, [&](QPainter *) { order << "paint"; });
    QImage image = Render(panel);
    QCOMPARE(order, QStringList({"background", "paint"}));
    QCOMPARE(afterBackground, ColorToRGB(clBtnHighlight));
    QCOMPARE(PixelAt(image, 5, 5), Ink);
    // The caption is still empty here, so the text step has been left out.
    QCOMPARE(panel.TextCalls, 0);
    panel.SetCaption(QStringLiteral("x"));
    Render(panel);
    QCOMPARE(panel.TextCalls, 1);
}

// Setters report a change even when the new value equals the old one, so a caller that sets values
// in a loop triggers a notification each time. All five calls here repeat the defaults.
void tst_Panel::AppearanceSettersNotifyWithoutComparing()
{
    TQHPanelAppearance a;
    QSignalSpy spy(&a, &TQHPanelAppearance::OnChange);
    a.SetBackgroundColor(clBtnFace);
    a.SetDrawGradient(true);
    a.SetUpperGradientPercent(50);
    a.SetBorderToGradientMargin(0);
    a.SetDrawBorder(true);
    QCOMPARE(spy.count(), 5);
    // A change in a border is passed up through the collection of borders to the appearance's own
    // signal, once per call.
    a.Borders()->Bottom()->SetVisible(true);
    QCOMPARE(spy.count(), 6);
    // Replacing colour and width together by way of SetPen counts as a single change.
    a.Borders()->Left()->SetPen(QPen(Qt::red, 2));
    QCOMPARE(spy.count(), 7);

    TQHPanelCaption c;
    QSignalSpy item(&c, &TQHPanelCaption::OnChange);
    c.SetPosX(10);
    c.SetText(QString());
    QCOMPARE(item.count(), 2);
}

// Each row names one change; the test maps the name to a call. Together they cover the paths by
// which a change in a nested object must reach the panel.
void tst_Panel::ChangesRepaintThePanel_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("appearance") << "appearance";
    QTest::newRow("border") << "border";
    QTest::newRow("upper gradient") << "upper gradient";
    QTest::newRow("bottom gradient") << "bottom gradient";
    QTest::newRow("added caption") << "caption";
    QTest::newRow("added bar") << "bar";
    QTest::newRow("bar gradient") << "bar gradient";
    QTest::newRow("vertical line") << "vertical line";
    QTest::newRow("horizontal line") << "horizontal line";
    QTest::newRow("layout") << "layout";
}

void tst_Panel::ChangesRepaintThePanel()
{
    QFETCH(QString, change);
    TQHPanel panel;
    panel.resize(60, 30);
    // The items are added before the window is shown, so the rows for caption, bar and lines test
    // a change to an item that is already there.
    TQHPanelCaption *caption = panel.Captions()->Add();
    TQHPanelHorizontalBar *bar = panel.HorizontalBars()->Add();
    TQHPanelVerticalLine *v = panel.VerticalLines()->Add();
    TQHPanelHorizontalLine *h = panel.HorizontalLines()->Add();
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // Works off the paint events caused by showing the window before the spy starts counting.
    QApplication::processEvents();
    QSignalSpy painted(&panel, &TQHBasePanel::OnPaint);
    QApplication::processEvents();
    // Proves that the panel is at rest. Without this a late repaint from showing the window could
    // pass for the effect of the change.
    QCOMPARE(painted.count(), 0);

    if (change == "appearance")
        panel.Appearance()->SetBackgroundColor(clRed);
    else if (change == "border")
        panel.Appearance()->Borders()->Left()->SetBorder3D(false);
    else if (change == "upper gradient")
        panel.Appearance()->UpperGradient()->SetBalance(20);
    else if (change == "bottom gradient")
        panel.Appearance()->BottomGradient()->SetColorTo(clRed);
    else if (change == "caption")
        caption->SetText(QStringLiteral("x"));
    else if (change == "bar")
        bar->SetRightMargin(5);
    else if (change == "bar gradient")
        bar->Gradient()->SetOrientation(dgdHorizontal);
    else if (change == "vertical line")
        v->SetPosX(3);
    else if (change == "horizontal line")
        h->SetPosY(3);
    else if (change == "layout")
        panel.SetLayout(tlTop);
    QApplication::processEvents();
    // Qt may merge or split repaints, so the test asks for at least one and not for an exact
    // number.
    QVERIFY(painted.count() >= 1);
}

void tst_Panel::CollectionsAddDeleteAssign()
{
    TQHPanel panel;
    TQHPanelCaptions *captions = panel.Captions();
    QCOMPARE(captions->Owner(), &panel);
    QSignalSpy spy(captions, &TQHPanelCollectionBase::OnChange);
    TQHPanelCaption *first = captions->Add();
    first->SetText(QStringLiteral("one"));
    first->SetPosX(33);
    captions->Add()->SetText(QStringLiteral("two"));
    QCOMPARE(captions->Count(), 2);
    QCOMPARE((*captions)[1]->Text(), QStringLiteral("two"));
    // In order: Add, SetText, SetPosX, Add, SetText.
    QCOMPARE(spy.count(), 5); // two adds, three item changes
    // The items behind the deleted one move up, so "two" is now found at index 0. The pointer in
    // first is not used after this point.
    captions->Delete(0);
    QCOMPARE(captions->Count(), 1);
    QCOMPARE(captions->Items(0)->Text(), QStringLiteral("two"));

    TQHPanel other;
    TQHPanelHorizontalBar *bar = other.HorizontalBars()->Add();
    bar->SetRightMargin(17);
    bar->SetBarPosition(hbpCenter);
    bar->Gradient()->SetColorFrom(clRed);
    bar->Gradient()->SetMaxDegrade(9);
    QSignalSpy bars(panel.HorizontalBars(), &TQHPanelCollectionBase::OnChange);
    panel.SetHorizontalBars(*other.HorizontalBars());
    // Replacing the whole contents is announced once, whatever happens to the single items during
    // the copy.
    QCOMPARE(bars.count(), 1);
    QCOMPARE(panel.HorizontalBars()->Count(), 1);
    TQHPanelHorizontalBar *copy = panel.HorizontalBars()->Items(0);
    // The panel gets items of its own. The settings, including those of the nested gradient, are
    // copied, and both panels can be changed independently afterwards.
    QVERIFY(copy != bar);
    QCOMPARE(copy->RightMargin(), 17);
    QCOMPARE(copy->BarPosition(), hbpCenter);
    QCOMPARE(copy->Gradient()->ColorFrom(), clRed);
    QCOMPARE(copy->Gradient()->MaxDegrade(), 9);
    // The copies are connected like added items.
    copy->SetHeight(3);
    QCOMPARE(bars.count(), 2);
}

// Assign copies different sets of properties depending on the item type. A caption takes over
// position, margins, font and colour but keeps its own text and visibility; a vertical line takes
// over visibility too.
void tst_Panel::ItemAssign()
{
    TQHPanelCaption source;
    source.SetText(QStringLiteral("source"));
    source.SetVisible(false);
    source.SetPosX(1);
    source.SetPosY(2);
    source.SetMarginX(3);
    source.SetMarginY(4);
    source.SetVerticalPosition(tvpFromBottom);
    source.SetHorizontalPosition(thpCenter);
    source.SetFontColor(clRed);
    QFont font = source.Font();
    font.setBold(true);
    source.SetFont(font);
    TQHPanelCaption target;
    target.SetText(QStringLiteral("kept"));
    QSignalSpy spy(&target, &TQHPanelCaption::OnChange);
    target.Assign(source);
    // Many properties change, but the target reports them as one change.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(target.Text(), QStringLiteral("kept"));
    // The source was hidden, so this shows that the flag was left alone and not just equal by
    // chance.
    QVERIFY(target.Visible());
    QCOMPARE(target.PosX(), 1);
    QCOMPARE(target.PosY(), 2);
    QCOMPARE(target.MarginX(), 3);
    QCOMPARE(target.MarginY(), 4);
    QCOMPARE(target.VerticalPosition(), tvpFromBottom);
    QCOMPARE(target.HorizontalPosition(), thpCenter);
    QCOMPARE(target.FontColor(), clRed);
    QVERIFY(target.Font().bold());

    TQHPanelVerticalLine line;
    line.SetPen(QPen(Qt::red, 3, Qt::DashLine));
    line.SetTopMargin(4);
    line.SetBottomMargin(5);
    line.SetVisible(false);
    line.SetPosX(6);
    line.SetLinePosition(vlpFromRight);
    TQHPanelVerticalLine copy;
    copy.Assign(line);
    QCOMPARE(copy.Pen(), line.Pen());
    QCOMPARE(copy.TopMargin(), 4);
    QCOMPARE(copy.BottomMargin(), 5);
    // Unlike the caption above, the line copies the hidden state.
    QVERIFY(!copy.Visible());
    QCOMPARE(copy.PosX(), 6);
    QCOMPARE(copy.LinePosition(), vlpFromRight);
}

// The date starts as the moment of construction. Times are taken before and after creating the
// panel, and the comparison includes both ends because all three can fall in the same millisecond.
void tst_Panel::TagExtDefaults()
{
    const QDateTime before = QDateTime::currentDateTime();
    TQHPanel panel;
    const QDateTime after = QDateTime::currentDateTime();
    const TQHPanelTagExt &tag = panel.TagExt();
    QCOMPARE(tag.IntValue(), 0);
    QVERIFY(tag.StrValue().isEmpty());
    QCOMPARE(tag.RealValue(), 0.0);
    QVERIFY(!tag.PointerValue());
    QVERIFY(tag.DateValue() >= before && tag.DateValue() <= after);
    panel.TagExt().SetIntValue(7);
    panel.TagExt().SetStrValue(QStringLiteral("s"));
    QCOMPARE(panel.TagExt().IntValue(), 7);
    QCOMPARE(panel.TagExt().StrValue(), QStringLiteral("s"));
}

void tst_Panel::MouseAndVisibilityEvents()
{
    QWidget host;
    host.resize(100, 100);
    // The host owns the panel as its child and deletes it, so the test must not.
    auto *panel = new TQHPanel(&host);
    panel->setGeometry(10, 10, 50, 50);
    QSignalSpy enter(panel, &TQHBasePanel::OnMouseEnter);
    QSignalSpy leave(panel, &TQHBasePanel::OnMouseLeave);
    QSignalSpy visible(panel, &TQHBasePanel::OnVisibleChanging);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Showing the parent makes the child visible without an explicit show() on the child, and this
    // is not reported as a visibility change.
    QCOMPARE(visible.count(), 0);
    // The panel sits at (10, 10), so the local point (5, 5) is (15, 15) in the host.
    QEnterEvent in(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(panel, &in);
    QCOMPARE(enter.count(), 1);
    QEvent out(QEvent::Leave);
    QApplication::sendEvent(panel, &out);
    QCOMPARE(leave.count(), 1);
    panel->hide();
    QCOMPARE(visible.count(), 1);
    panel->hide();
    // Hiding a panel that is already hidden changes nothing and is not reported.
    QCOMPARE(visible.count(), 1);
    panel->show();
    QCOMPARE(visible.count(), 2);
}

// Only local files are passed on, as plain paths. A web address in the same drop is left out, and
// a drop without any files emits no signal.
void tst_Panel::DroppedFilesAreReported()
{
    TDropPanel panel;
    panel.setAcceptDrops(true);
    QSignalSpy dropped(&panel, &TQHBasePanel::OnDragDropFiles);
    QMimeData data;
    data.setUrls(
        {QUrl::fromLocalFile(QStringLiteral("/tmp/a.hueset")), QUrl(QStringLiteral("https://x.y/z"))});
    // The event only refers to the mime data and does not own it, so data has to live until the
    // event has been handled.
    QDropEvent drop(QPointF(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    panel.event(&drop);
    QCOMPARE(dropped.count(), 1);
    // The list of paths is the signal's second argument, at index 1.
    QCOMPARE(dropped.at(0).at(1).toStringList(), QStringList({QStringLiteral("/tmp/a.hueset")}));

    QMimeData text;
    text.setText(QStringLiteral("no files"));
    QDropEvent none(QPointF(3, 3), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    panel.event(&none);
    QCOMPARE(dropped.count(), 1);
}

// Generates main() with a QApplication, which the widgets in these tests need. The moc file is
// included after it because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(tst_Panel)
#include "tst_Panel.moc"
