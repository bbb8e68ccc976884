/*
 * Checks a strip of three panels that shows the active color, its inversion and a bar diagram of
 * its channels. Most tests build their own strip, pass a color to SetActiveColor, then read back
 * panel properties, captions and hints, or render a panel and probe single pixels. Other tests
 * send mouse and context menu events and look at the CopyRequested signal or at what reaches the
 * parent widget. No strip outlives its test or data row, so the tests do not depend on one
 * another's order.
 */
#include "app/ActiveColorIndicators.h"
#include "app/ColorHints.h"
#include "color/Contrast.h"
#include "color/Notations.h"
#include "colors/QtColor.h"

#include "TextFit.h"
#include "controls/WidgetPixels.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QTest>

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot it is named after, which then runs once per row.
class tst_ActiveColorIndicators : public QObject {
    Q_OBJECT

private slots:
    void layoutOfTheStrip();
    void redShowsOnBothIndicators();
    void indicatorPixels();
    void midGreyTextIsBlackOrWhite_data();
    void midGreyTextIsBlackOrWhite();
    void bars_data();
    void bars();
    void barPixels();
    void diagramHintFollowsTheColor();
    void mouseUpCopies_data();
    void mouseUpCopies();
    void rightClickOpensNoMenuOfTheHost();
    void accessibleNames();
    void captionsFitTheIndicators_data();
    void captionsFitTheIndicators();
};

namespace {

// The two are inversions of each other (255 - 255 = 0, 255 - 0 = 255), so with red active this
// pair gives the background and text colors of both indicators.
constexpr TColor Red = RgbToColor(255, 0, 0);
constexpr TColor Cyan = RgbToColor(0, 255, 255);

// Side picks from the array below and must be 0 to 3, in the order left, right, top, bottom;
// callers loop over all four.
QPen BorderPen(const TQHPanel &Panel, int Side)
{
    const TQHPanelBorders &b = *Panel.Appearance()->Borders();
    const TQHPanelBorder *borders[] = {b.Left(), b.Right(), b.Top(), b.Bottom()};
    return borders[Side]->Pen();
}

// Whether some pixel of the rectangle is within Tolerance of Color.
bool HasPixelNear(const QImage &Image, const QRect &Rect, TColor Color, int Tolerance)
{
    // Converted once to the QRgb form that QImage::pixel returns. The loops include right() and
    // bottom(), which for a QRect are the last column and row inside it: QRect(8, 2, 64, 12) scans
    // columns 8 to 71 and rows 2 to 13.
    const QRgb want = ToQColor(Color).rgb();
    for (int y = Rect.top(); y <= Rect.bottom(); ++y)
        for (int x = Rect.left(); x <= Rect.right(); ++x)
            if (Near(Image.pixel(x, y), want, Tolerance))
                return true;
    return false;
}

} // namespace

void tst_ActiveColorIndicators::layoutOfTheStrip()
{
    TActiveColorIndicators strip;
    QCOMPARE(strip.objectName(), QStringLiteral("pnMainToolbarBg"));
    QCOMPARE(strip.size(), QSize(311, 28));
    // The panels adjoin without gaps and end at the strip's right edge: 71 + 80 = 151, 151 + 80 =
    // 231, 231 + 80 = 311.
    QCOMPARE(strip.pnCurrentColorDiag->geometry(), QRect(71, 0, 80, 28));
    QCOMPARE(strip.pnToolbarActiveColor->geometry(), QRect(151, 0, 80, 28));
    QCOMPARE(strip.pnToolbarActiveColorInverted->geometry(), QRect(231, 0, 80, 28));
    QVERIFY(!strip.Appearance()->DrawBorder());
    QCOMPARE(strip.Appearance()->UpperGradientPercent(), 100);
    // In hexadecimal these gradient ends are EEEEEE and D4D4D4. All the literal colors in this
    // test are greys with three equal bytes, so the channel order of TColor does not matter to
    // them.
    QCOMPARE(strip.Appearance()->UpperGradient()->ColorFrom(), 15658734);
    QCOMPARE(strip.Appearance()->UpperGradient()->ColorTo(), 13948116);
    const TQHPanelAppearance &diag = *strip.pnCurrentColorDiag->Appearance();
    QCOMPARE(diag.UpperGradient()->Orientation(), dgdAngle);
    QCOMPARE(diag.UpperGradient()->BalanceMode(), bmMirror);
    QCOMPARE(diag.UpperGradient()->ColorFrom(), 13092807);
    QCOMPARE(diag.UpperGradient()->ColorTo(), 13816530);
    for (int side = 0; side < 4; ++side)
        QCOMPARE(FromQColor(BorderPen(*strip.pnCurrentColorDiag, side).color()), 12303291);
}

void tst_ActiveColorIndicators::redShowsOnBothIndicators()
{
    TActiveColorIndicators strip;
    strip.SetActiveColor(Red);
    const TQHPanel &active = *strip.pnToolbarActiveColor;
    const TQHPanel &inverted = *strip.pnToolbarActiveColorInverted;
    QVERIFY(!active.Appearance()->DrawGradient());
    QCOMPARE(active.Appearance()->BackgroundColor(), Red);
    QCOMPARE(inverted.Appearance()->BackgroundColor(), Cyan);
    // Caption 0 holds the decimal notation, padded to three digits per channel, and caption 1 the
    // hexadecimal one; mouseUpCopies expects the same two texts from the clicks.
    QCOMPARE(active.Captions()->Items(0)->Text(), QStringLiteral("255,000,000"));
    QCOMPARE(active.Captions()->Items(1)->Text(), QStringLiteral("#FF0000"));
    QCOMPARE(inverted.Captions()->Items(0)->Text(), QStringLiteral("000,255,255"));
    QCOMPARE(inverted.Captions()->Items(1)->Text(), QStringLiteral("#00FFFF"));
    for (int i = 0; i < 2; ++i) {
        // Each panel writes in the other panel's background color. That holds for red and cyan
        // because they contrast enough; midGreyTextIsBlackOrWhite covers colors where it does not.
        QCOMPARE(active.Captions()->Items(i)->FontColor(), Cyan);
        QCOMPARE(inverted.Captions()->Items(i)->FontColor(), Red);
        QCOMPARE(active.Captions()->Items(i)->HorizontalPosition(), thpCenter);
        QCOMPARE(active.Captions()->Items(i)->PosY(), i == 0 ? 1 : 13);
    }
    for (int side = 0; side < 4; ++side) {
        // The border is the background averaged with grey, so it follows the active color and has
        // to be checked again for each indicator.
        QCOMPARE(FromQColor(BorderPen(active, side).color()), AvgColor(Red, clGray));
        QCOMPARE(FromQColor(BorderPen(inverted, side).color()), AvgColor(Cyan, clGray));
    }
    QCOMPARE(active.toolTip(), ActiveColorHint(Red));
    QCOMPARE(inverted.toolTip(), InvertedColorHint(Cyan));
}

void tst_ActiveColorIndicators::indicatorPixels()
{
    TActiveColorIndicators strip;
    strip.SetActiveColor(Red);
    const QImage active = Render(*strip.pnToolbarActiveColor);
    const QImage inverted = Render(*strip.pnToolbarActiveColorInverted);
    QCOMPARE(PixelAt(active, 0, 14), AvgColor(Red, clGray)); // border
    QCOMPARE(PixelAt(active, 79, 27), AvgColor(Red, clGray));
    // Column 2 lies inside the border and left of the area searched for text, which starts at
    // column 8, so this pixel shows plain background.
    QCOMPARE(PixelAt(active, 2, 8), Red);
    QCOMPARE(PixelAt(inverted, 2, 8), Cyan);
    QCOMPARE(PixelAt(inverted, 0, 0), AvgColor(Cyan, clGray));
    // The text is drawn in the other indicator's colour, in both caption rows.
    QVERIFY(HasPixelNear(active, QRect(8, 2, 64, 12), Cyan, 30));
    // The second row of text starts at 14, the one-pixel border plus the caption's PosY of 13, and
    // its 13 rows end at 26, just above the bottom border at 27.
    QVERIFY(HasPixelNear(active, QRect(8, 14, 64, 13), Cyan, 30));
    QVERIFY(HasPixelNear(inverted, QRect(8, 2, 64, 12), Red, 30));
}

void tst_ActiveColorIndicators::midGreyTextIsBlackOrWhite_data()
{
    QTest::addColumn<TColor>("Color");
    QTest::addColumn<TColor>("ActiveText");
    QTest::addColumn<TColor>("InvertedText");
    // #808080 and its inversion #7F7F7F are 1.02:1 apart: both texts are black, which
    // contrasts more than white on either.
    QTest::newRow("#808080") << RgbToColor(128, 128, 128) << clBlack << clBlack;
    // The inversion is (155, 155, 155), still too close to serve as text. The darker active panel
    // therefore takes white and the lighter inverted one black, so the two texts can differ.
    QTest::newRow("#646464") << RgbToColor(100, 100, 100) << clWhite << clBlack;
    // Far enough apart, each text keeps the other indicator's colour.
    QTest::newRow("#333333") << RgbToColor(51, 51, 51) << RgbToColor(204, 204, 204) << RgbToColor(51, 51, 51);
}

void tst_ActiveColorIndicators::midGreyTextIsBlackOrWhite()
{
    QFETCH(TColor, Color);
    QFETCH(TColor, ActiveText);
    QFETCH(TColor, InvertedText);
    TActiveColorIndicators strip;
    strip.SetActiveColor(Color);
    const QImage active = Render(*strip.pnToolbarActiveColor);
    const QImage inverted = Render(*strip.pnToolbarActiveColorInverted);
    QCOMPARE(PixelAt(active, 2, 8), Color);
    QCOMPARE(PixelAt(inverted, 2, 8), InvertColor(Color));
    // Both caption rows show their text in the readable colour (its anti-aliased core).
    for (const QRect &row : {QRect(8, 2, 64, 12), QRect(8, 14, 64, 13)}) {
        QVERIFY(HasPixelNear(active, row, ActiveText, 30));
        QVERIFY(HasPixelNear(inverted, row, InvertedText, 30));
    }
    // These two checks look at the expected colors of the table, not at the strip: they keep a new
    // data row from demanding poorly readable text. The pixel checks above tie the same colors to
    // what is drawn.
    QVERIFY(ContrastRatio(ActiveText, Color) >= 3.0);
    QVERIFY(ContrastRatio(InvertedText, InvertColor(Color)) >= 3.0);
    // The texts stay what the clicks copy.
    QCOMPARE(strip.pnToolbarActiveColor->Captions()->Items(1)->Text(),
             FormatNotation(TNotation::Html, Color));
}

void tst_ActiveColorIndicators::bars_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("rightMargin");
    // W = 78: Len = RoundHalfEven(Pct x 78 / 100), margin W - Len - 1 below W, else 1.
    QTest::newRow("0") << 0 << false << 77;
    // A channel of 1 is about 0.4 percent, and 0.4 x 78 / 100 rounds to a length of 0, hence
    // margin 78 - 0 - 1 = 77 and no bar. A channel of 2 rounds up to length 1 and is the first to
    // show.
    QTest::newRow("1") << 1 << false << 77;
    QTest::newRow("2") << 2 << true << 76;
    QTest::newRow("128") << 128 << true << 38;
    // 252 is about 98.8 percent, length 77, margin 78 - 77 - 1 = 0. From length 78 on the margin
    // is fixed at 1, so it goes up again between this row and the next.
    QTest::newRow("252") << 252 << true << 0;
    QTest::newRow("254") << 254 << true << 1;
    QTest::newRow("255") << 255 << true << 1;
}

void tst_ActiveColorIndicators::bars()
{
    QFETCH(int, value);
    QFETCH(bool, visible);
    QFETCH(int, rightMargin);
    TActiveColorIndicators strip;
    // Red and blue get the tested value and green its complement, so one color checks bars 0 and 2
    // against the row while bar 1 moves the other way.
    strip.SetActiveColor(RgbToColor(value, 255 - value, value));
    const TQHPanelHorizontalBars &bars = *strip.pnCurrentColorDiag->HorizontalBars();
    QCOMPARE(bars.Count(), 3);
    QCOMPARE(bars[0]->Visible(), visible);
    QCOMPARE(bars[0]->RightMargin(), rightMargin);
    QCOMPARE(bars[2]->Visible(), visible);
    QCOMPARE(bars[2]->RightMargin(), rightMargin);
    // The same threshold as in the table, applied to the complement: for 254 green is 1 and its
    // bar is hidden, for 252 it is 3 and shows.
    QCOMPARE(bars[1]->Visible(), 255 - value > 1);
}

void tst_ActiveColorIndicators::barPixels()
{
    TActiveColorIndicators strip;
    // The tints are the same for white and for (128, 0, 255) below: the length of a bar, not its
    // shade, tells the channel value.
    constexpr TColor redBar = RgbToColor(245, 82, 82);
    constexpr TColor greenBar = RgbToColor(63, 205, 84);
    constexpr TColor blueBar = RgbToColor(64, 158, 227);

    strip.SetActiveColor(clWhite);
    QImage image = Render(*strip.pnCurrentColorDiag);
    // Right margin 1: columns 2 to 77, rows PosY + 1 to PosY + 6.
    for (const auto &[top, color] : {std::pair{3, redBar}, {11, greenBar}, {19, blueBar}}) {
        QCOMPARE(PixelAt(image, 2, top), color);
        QCOMPARE(PixelAt(image, 77, top + 5), color);
        // The four pixels just outside the bar, right, left, above and below, must differ, which
        // pins its exact extent and not only that it is there.
        QVERIFY(PixelAt(image, 78, top) != color);
        QVERIFY(PixelAt(image, 1, top) != color);
        QVERIFY(PixelAt(image, 40, top - 1) != color);
        QVERIFY(PixelAt(image, 40, top + 6) != color);
    }

    strip.SetActiveColor(RgbToColor(128, 0, 255));
    image = Render(*strip.pnCurrentColorDiag);
    QCOMPARE(PixelAt(image, 40, 3), redBar); // 79 - 38 = 41 is the first column left out
    QVERIFY(PixelAt(image, 41, 3) != redBar);
    // Row 13 lies within the green bar's rows 11 to 16. Green is 0 here, so the whole row between
    // the borders must be free of its tint, while blue at 255 still reaches column 77.
    for (int x = 1; x < 79; ++x)
        QVERIFY(PixelAt(image, x, 13) != greenBar);
    QCOMPARE(PixelAt(image, 77, 20), blueBar);

    strip.SetActiveColor(clBlack);
    image = Render(*strip.pnCurrentColorDiag);
    // Scans everything inside the one-pixel border, since with all channels at 0 no bar may leave
    // a trace anywhere.
    for (int y = 1; y < 27; ++y)
        for (int x = 1; x < 79; ++x)
            QVERIFY(PixelAt(image, x, y) != redBar && PixelAt(image, x, y) != greenBar &&
                    PixelAt(image, x, y) != blueBar);
}

void tst_ActiveColorIndicators::diagramHintFollowsTheColor()
{
    TActiveColorIndicators strip;
    strip.SetActiveColor(clBlack);
    QCOMPARE(strip.pnCurrentColorDiag->toolTip(), RgbDiagramHint(clBlack));
    // The channel value is padded with spaces to three places inside the bold tag, so 0 becomes
    // two spaces and a digit.
    QVERIFY(strip.pnCurrentColorDiag->toolTip().contains(QStringLiteral("<b>  0</b>")));
    strip.SetActiveColor(clWhite);
    const QStringList lines = strip.pnCurrentColorDiag->toolTip().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 3);
    // One line per channel. The percentage has one decimal with the locale's separator, so the
    // expected text is put together from QLocale() and the test passes under any regional setting.
    for (const QString &line : lines)
        QVERIFY2(line.contains(QStringLiteral("<b>255</b>  100") + QLocale().decimalPoint() +
                               QStringLiteral("0%   0xFF</font>")),
                 qPrintable(line));
}

void tst_ActiveColorIndicators::mouseUpCopies_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<bool>("inverted");
    // Stored as int and cast back to Qt::MouseButton at the click.
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("copied");
    QTest::newRow("right on inverted, black") << clBlack << true << int(Qt::RightButton) << "#FFFFFF";
    QTest::newRow("left on inverted, black") << clBlack << true << int(Qt::LeftButton) << "255,255,255";
    QTest::newRow("left on active, red") << Red << false << int(Qt::LeftButton) << "255,000,000";
    QTest::newRow("right on active, red") << Red << false << int(Qt::RightButton) << "#FF0000";
    QTest::newRow("middle copies nothing") << Red << false << int(Qt::MiddleButton) << "";
}

void tst_ActiveColorIndicators::mouseUpCopies()
{
    QFETCH(TColor, color);
    QFETCH(bool, inverted);
    QFETCH(int, button);
    QFETCH(QString, copied);
    TActiveColorIndicators strip;
    strip.SetActiveColor(color);
    // The spy has to be connected before the click, as it records only signals emitted after that.
    QSignalSpy spy(&strip, &TActiveColorIndicators::CopyRequested);
    TQHPanel *panel = inverted ? strip.pnToolbarActiveColorInverted : strip.pnToolbarActiveColor;
    QTest::mouseClick(panel, Qt::MouseButton(button), {}, QPoint(40, 14));
    // Rows with nothing to copy require that no signal comes at all; the others require exactly
    // one, so a click that copied twice would fail.
    if (copied.isEmpty()) {
        QCOMPARE(spy.count(), 0);
    } else {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), copied);
    }
}

namespace {

// A host (as the toolbar and the window are) that counts the context menus asked of it.
class THost : public QWidget {
public:
    int Menus = 0;

protected:
    void contextMenuEvent(QContextMenuEvent *Event) override
    {
        ++Menus;
        // Accepting ends the event here, so it does not travel on to a parent.
        Event->accept();
    }
};

} // namespace

// Qt passes a context menu event that a widget ignores on to its parent. A count of 0 on the host
// thus shows that the panels and the strip keep the event to themselves.
void tst_ActiveColorIndicators::rightClickOpensNoMenuOfTheHost()
{
    THost host;
    // The host owns the strip and deletes it when it goes out of scope.
    auto *strip = new TActiveColorIndicators(&host);
    for (QWidget *target :
         {static_cast<QWidget *>(strip->pnToolbarActiveColor),
          static_cast<QWidget *>(strip->pnToolbarActiveColorInverted),
          static_cast<QWidget *>(strip->pnCurrentColorDiag), static_cast<QWidget *>(strip)}) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(40, 14),
                                target->mapToGlobal(QPoint(40, 14)));
        QApplication::sendEvent(target, &event);
        QCOMPARE(host.Menus, 0);
    }
    // The host's own context menu is not touched elsewhere.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), host.mapToGlobal(QPoint(1, 1)));
    // The counter check: sent straight to the host, the event is counted, so the zeros above are
    // not due to a host that never counts.
    QApplication::sendEvent(&host, &event);
    QCOMPARE(host.Menus, 1);
}

// No color is set here, so the names and descriptions must be in place from construction.
// Descriptions are matched by a fragment, which leaves the rest of their wording free.
void tst_ActiveColorIndicators::accessibleNames()
{
    TActiveColorIndicators strip;
    QCOMPARE(strip.pnToolbarActiveColor->accessibleName(), QStringLiteral("Active color"));
    QCOMPARE(strip.pnToolbarActiveColorInverted->accessibleName(), QStringLiteral("Inverted color"));
    QCOMPARE(strip.pnCurrentColorDiag->accessibleName(), QStringLiteral("RGB diagram"));
    QVERIFY(strip.pnToolbarActiveColor->accessibleDescription().contains(QStringLiteral("click copies")));
    QVERIFY(strip.pnToolbarActiveColorInverted->accessibleDescription().contains(QStringLiteral("inverted")));
    QVERIFY(strip.pnCurrentColorDiag->accessibleDescription().contains(QStringLiteral("bars")));
}

void tst_ActiveColorIndicators::captionsFitTheIndicators_data()
{
    QTest::addColumn<TColor>("color");
    QTest::newRow("black") << clBlack;
    QTest::newRow("white") << clWhite;
    QTest::newRow("mixed") << RgbToColor(188, 88, 208);
    QTest::newRow("wide digits") << RgbToColor(200, 200, 200);
}

void tst_ActiveColorIndicators::captionsFitTheIndicators()
{
    QFETCH(TColor, color);
    TActiveColorIndicators strip;
    strip.SetActiveColor(color);
    for (const TQHPanel *panel : {strip.pnToolbarActiveColor, strip.pnToolbarActiveColorInverted}) {
        // Inside the one-pixel borders: caption 0 from its top to caption 1, caption 1 to the bottom border.
        const TQHPanelCaption &first = *panel->Captions()->Items(0);
        const TQHPanelCaption &second = *panel->Captions()->Items(1);
        // For the 80 x 28 panels with captions at 1 and 13 this gives 78 columns, 13 - 1 = 12 rows
        // for the first text and 28 - 1 - (1 + 13) = 13 rows for the second.
        const int inner = panel->width() - 2;
        const QSize firstRoom(inner, second.PosY() - first.PosY());
        const QSize secondRoom(inner, panel->height() - 1 - (1 + second.PosY()));
        QVERIFY2(TextFits(first.Font(), first.Text(), firstRoom),
                 FitReport(first.Font(), first.Text(), firstRoom));
        QVERIFY2(TextFits(second.Font(), second.Text(), secondRoom),
                 FitReport(second.Font(), second.Text(), secondRoom));
    }
}

// QTEST_MAIN creates the QApplication that widgets need before any strip is built. The moc include
// after it is required because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(tst_ActiveColorIndicators)
#include "tst_ActiveColorIndicators.moc"
