/*
 * Exercises a draggable splitter widget from outside: the pixels it paints, the sibling it picks
 * to resize, the effect of drags and double clicks, and the storing of the size between runs.
 * Tests that need real surroundings build a TWindow, set options on its splitter, call Show where
 * input or restoring is involved, then act and compare geometry, signals or rendered pixels.
 * Options for persistence go in before Show, because the first show restores the size. Each test
 * builds its own widgets, so no state passes from one to the next.
 */
#include "colors/QtColor.h"
#include "controls/Canvas.h"
#include "controls/Splitter.h"
#include "controls/WidgetPixels.h"
#include "storage/QHMemIniFile.h"

#include "TestFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

constexpr TColor Face = 14079702;
constexpr TColor HotFace = 12369084;
constexpr TColor GripPen = 7960953;

using TAlign = TQHAdvCustomSplitter::TAlign;

// The look the program's main window gives its splitter.
void ApplyWindowLook(TQHAdvSplitter &Splitter)
{
    // Color and ColorTo are equal, and so are the two hot colours, so every gradient step yields
    // the same value. A test can then compare a face pixel with one constant wherever it lies.
    TSplitterAppearance *a = Splitter.Appearance();
    a->SetColor(Face);
    a->SetColorTo(Face);
    a->SetColorHot(HotFace);
    a->SetColorHotTo(HotFace);
    a->SetGripBrushColor(clNone);
    a->SetGripPenColor(GripPen);
    Splitter.SetGripStyle(sgFlatDots);
}

// Declared ahead of TWindow because TWindow::Drag calls it, while the definition stands after the
// struct.
void DragIn(QWindow *Window, QPoint Start, QPoint Delta);

// The main window's arrangement: a left column, the splitter, the right side.
struct TWindow {
    // Holds the three widgets below as its children and deletes them with itself, so the raw
    // pointers are valid exactly as long as the TWindow lives.
    QWidget Window;
    QWidget *Left;
    TQHAdvSplitter *Splitter;
    QWidget *Right;

    TWindow()
    {
        Window.resize(1048, 647);
        // The three children tile the window without gaps: 0 + 437 = 437, 437 + 6 = 443, 443 + 605
        // = 1048. No layout is involved, so the splitter itself must move its neighbour and its
        // own position. The expected numbers in the tests below derive from this 437.
        Left = new QWidget(&Window);
        Left->setGeometry(0, 0, 437, 647);
        Splitter = new TQHAdvSplitter(&Window);
        // The name matters for persistence: by default it serves as both the section and the key
        // under which the size is stored.
        Splitter->setObjectName(QStringLiteral("QHAdvSplitter1"));
        Splitter->setGeometry(437, 0, 6, 647);
        ApplyWindowLook(*Splitter);
        Right = new QWidget(&Window);
        Right->setGeometry(443, 0, 605, 647);
    }

    void Show()
    {
        // Has to run before Drag, which needs the native window that showing creates. It also
        // triggers the restoring of a stored size.
        Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Window));
    }

    // Presses on the splitter, moves by Delta and releases, through the window
    // system as a real mouse would.
    void Drag(QPoint Delta) { DragIn(Window.windowHandle(), Splitter->geometry().center(), Delta); }
};

// Start and Delta are in window coordinates, which suit a splitter that is a direct child of the
// window. The pointer travels in two steps, half of Delta and then all of it, so the splitter sees
// an intermediate position as in a real drag and must not add the two moves up.
void DragIn(QWindow *Window, QPoint Start, QPoint Delta)
{
    QTest::mousePress(Window, Qt::LeftButton, {}, Start);
    QTest::mouseMove(Window, Start + Delta / 2);
    QTest::mouseMove(Window, Start + Delta);
    QTest::mouseRelease(Window, Qt::LeftButton, {}, Start + Delta);
}

} // namespace

// Qt Test runs the private slots as tests in order of declaration. A slot whose name ends in _data
// is not a test itself: it fills the table for its namesake, which then runs once per row.
class tst_Splitter : public QObject {
    Q_OBJECT

private slots:
    void AppearanceNotifiesOnChangeOnly();
    void FlatFaceWithFlatDots();
    void HoverSwitchesToHotColours();
    void SteppedGradient_data();
    void SteppedGradient();
    void ZeroStepsCountAsOne();
    void GripStyles_data();
    void GripStyles();
    void HorizontalGrip();
    void GlyphReplacesGrip();
    void Border();
    void FindsNeighbour_data();
    void FindsNeighbour();
    void DragResizesNeighbour_data();
    void DragResizesNeighbour();
    void DragKeepsLimits_data();
    void DragKeepsLimits();
    void DragInLayout();
    void DragWithoutNeighbourReportsZero();
    void ClosedNeighbourIsFoundAgain();
    void DoubleClickDefault();
    void DoubleClickOpenClose();
    void ReopenAfterRestoringClosedSize_data();
    void ReopenAfterRestoringClosedSize();
    void PersistenceRoundTrip();
    void HandEditedSizeStaysInTheWindow_data();
    void HandEditedSizeStaysInTheWindow();
    void PersistenceSectionAndDefaults();
    void PersistenceDisabledWritesNothing();
    void SharedSettingsAreWrittenOnlyWhenAsked();
};

void tst_Splitter::AppearanceNotifiesOnChangeOnly()
{
    TSplitterAppearance a;
    QSignalSpy changes(&a, &TSplitterAppearance::OnChange);
    a.SetColor(clWhite); // the default
    QCOMPARE(changes.count(), 0);
    // Three real changes give three signals. The two setters after them also change values, yet
    // the count stays at 3, so a grip pen colour or a direction type set alone announces nothing.
    a.SetColor(Face);
    a.SetColorHotTo(HotFace);
    a.SetDirection(gdVertical);
    QCOMPARE(changes.count(), 3);
    a.SetGripPenColor(clRed);
    a.SetDirectionType(dtFixed);
    QCOMPARE(changes.count(), 3);

    TSplitterAppearance b;
    // Assign copies only part of the look. The face colour, the hot end colour and the direction
    // arrive in b, while the grip pen colour and the direction type, both changed in a, keep their
    // defaults in b.
    b.Assign(a);
    QCOMPARE(b.Color(), Face);
    QCOMPARE(b.ColorHotTo(), HotFace);
    QCOMPARE(b.Direction(), gdVertical);
    QCOMPARE(b.GripPenColor(), TColor(0xA5A5A5));
    QCOMPARE(b.DirectionType(), dtAuto);
}

void tst_Splitter::FlatFaceWithFlatDots()
{
    TWindow w;
    const QImage image = Render(*w.Splitter);
    QCOMPARE(image.size(), QSize(6, 647));
    for (int x = 0; x < 6; ++x)
        QCOMPARE(PixelAt(image, x, 100), Face);
    // The grip is nine dots of 2 x 2 pixels at a pitch of 4, so it is 8 * 4 + 2 = 34 long. Centred
    // in 647 it starts at (647 - 34) / 2 + 1 = 306 + 1 = 307, with the division rounding down.
    QCOMPARE(w.Splitter->GripOrigin(), QPoint(2, 307));
    for (int k = 0; k < 9; ++k) {
        const int y = 307 + 4 * k;
        QCOMPARE(PixelAt(image, 2, y), GripPen);
        QCOMPARE(PixelAt(image, 3, y + 1), GripPen);
        QCOMPARE(PixelAt(image, 1, y), Face);
        QCOMPARE(PixelAt(image, 4, y), Face);
        QCOMPARE(PixelAt(image, 2, y + 2), Face);
    }
    // One pixel above the first dot, and the place where a tenth dot would start: 307 + 4 * 9 =
    // 343. Both must show the bare face, which pins the count at nine.
    QCOMPARE(PixelAt(image, 2, 306), Face);
    QCOMPARE(PixelAt(image, 2, 343), Face);
}

void tst_Splitter::HoverSwitchesToHotColours()
{
    TWindow w;
    w.Show();
    // Starts over the left column so that the next move really enters the splitter, which covers x
    // 437 to 442. The move to 700 then leaves it on the other side.
    QTest::mouseMove(&w.Window, QPoint(200, 300));
    QTest::mouseMove(&w.Window, QPoint(440, 300));
    QVERIFY(w.Splitter->Hot());
    QCOMPARE(PixelAt(Render(*w.Splitter), 0, 100), HotFace);
    QTest::mouseMove(&w.Window, QPoint(700, 300));
    QVERIFY(!w.Splitter->Hot());
    QCOMPARE(PixelAt(Render(*w.Splitter), 0, 100), Face);
}

void tst_Splitter::SteppedGradient_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("directionType");
    QTest::addColumn<int>("direction");
    // True when the colour changes from left to right, so that each band is a column; false when
    // it changes from top to bottom.
    QTest::addColumn<bool>("columns");
    // The rows with an automatic type carry the direction that would give the opposite result if
    // it were fixed. Left with gdVertical must still yield columns, although fixed gdVertical
    // yields rows, which proves that the automatic types go by the alignment and ignore the
    // direction.
    QTest::newRow("left, auto") << int(TQHAdvSplitter::alLeft) << int(dtAuto) << int(gdVertical) << true;
    QTest::newRow("top, auto") << int(TQHAdvSplitter::alTop) << int(dtAuto) << int(gdHorizontal) << false;
    QTest::newRow("left, inverse") << int(TQHAdvSplitter::alLeft) << int(dtAutoInvers) << int(gdHorizontal)
                                   << false;
    QTest::newRow("bottom, inverse") << int(TQHAdvSplitter::alBottom) << int(dtAutoInvers) << int(gdVertical)
                                     << true;
    // Without an alignment the splitter counts as an upright one, so the inverse type gives rows
    // just as it does for alLeft.
    QTest::newRow("none, inverse") << int(TQHAdvSplitter::alNone) << int(dtAutoInvers) << int(gdHorizontal)
                                   << false;
    QTest::newRow("left, fixed vertical")
        << int(TQHAdvSplitter::alLeft) << int(dtFixed) << int(gdVertical) << false;
    QTest::newRow("top, fixed horizontal")
        << int(TQHAdvSplitter::alTop) << int(dtFixed) << int(gdHorizontal) << true;
}

void tst_Splitter::SteppedGradient()
{
    QFETCH(int, align);
    QFETCH(int, directionType);
    QFETCH(int, direction);
    QFETCH(bool, columns);
    TQHAdvSplitter splitter;
    splitter.SetAlign(TAlign(align));
    splitter.SetGripStyle(sgNone);
    splitter.Appearance()->SetColor(clWhite);
    splitter.Appearance()->SetColorTo(clBlack);
    splitter.Appearance()->SetDirectionType(TDirectionType(directionType));
    splitter.Appearance()->SetDirection(TGradientDirection(direction));
    QCOMPARE(splitter.BandsAreColumns(), columns);
    // Band i starts at pixel i and is overpainted from i + 1 on by the next band, so pixel i shows
    // 255 - round(i * 255 / 64). For i = 63 that is 255 - 251 = 4. Pixel 64 has no band of its own
    // and shows the second pixel of band 63.
    splitter.resize(65, 65); // one step per pixel, each band two pixels thick
    const QImage image = Render(splitter);
    auto at = [&](int i) { return columns ? PixelAt(image, i, 30) : PixelAt(image, 30, i); };
    QCOMPARE(at(0), clWhite);
    QCOMPARE(at(1), RgbToColor(251, 251, 251));  // 255 - round(255 / 64)
    QCOMPARE(at(32), RgbToColor(127, 127, 127)); // 255 - round(127.5), half to even
    QCOMPARE(at(63), RgbToColor(4, 4, 4));
    QCOMPARE(at(64), RgbToColor(4, 4, 4)); // the last band is never pure black
    // Across the bands the colour does not change.
    for (int i = 0; i < 65; ++i)
        QCOMPARE(columns ? PixelAt(image, 10, i) : PixelAt(image, i, 10), at(10));
}

void tst_Splitter::ZeroStepsCountAsOne()
{
    TQHAdvSplitter splitter;
    splitter.SetGripStyle(sgNone);
    splitter.Appearance()->SetColorTo(clBlack);
    // Zero must not lead to a division by zero or an unpainted face. With a single step the whole
    // face keeps the start colour, white by default, and the black end colour never appears.
    splitter.Appearance()->SetSteps(0);
    splitter.resize(6, 100);
    const QImage image = Render(splitter);
    for (int x = 0; x < 6; ++x)
        QCOMPARE(PixelAt(image, x, 50), clWhite);
}

void tst_Splitter::GripStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<TColor>("expected");
    const TColor shadow = ColorToRGB(clBtnShadow);
    // A raised dot is built around its origin, the first at (2, 307): white reaches one pixel down
    // and right, black one pixel up and left, and the end colour fills the centre. Black is
    // painted after white and wins where they overlap. The ninth dot starts at 307 + 32 = 339, so
    // its white corner is at 340.
    QTest::newRow("dots, white") << int(sgDots) << QPoint(3, 308) << clWhite;
    QTest::newRow("dots, black") << int(sgDots) << QPoint(1, 306) << clBlack;
    QTest::newRow("dots, black over white") << int(sgDots) << QPoint(1, 307) << clBlack;
    QTest::newRow("dots, centre") << int(sgDots) << QPoint(2, 307) << TColor(0x00C0C0);
    QTest::newRow("dots, last") << int(sgDots) << QPoint(3, 340) << clWhite;
    // Both line styles cover y 307 to 342, so 306 and 343 are face. The single line is two
    // touching columns, light at x 2 and shadow at x 3; the double line is two pen columns at x 2
    // and 4 with the face showing between them.
    QTest::newRow("single, near") << int(sgSingleLine) << QPoint(2, 307) << clWhite;
    QTest::newRow("single, far") << int(sgSingleLine) << QPoint(3, 342) << shadow;
    QTest::newRow("single, beyond") << int(sgSingleLine) << QPoint(2, 343) << Face;
    QTest::newRow("double, first") << int(sgDoubleLine) << QPoint(2, 307) << GripPen;
    QTest::newRow("double, gap") << int(sgDoubleLine) << QPoint(3, 320) << Face;
    QTest::newRow("double, second") << int(sgDoubleLine) << QPoint(4, 342) << GripPen;
    QTest::newRow("double, before") << int(sgDoubleLine) << QPoint(4, 306) << Face;
    QTest::newRow("none") << int(sgNone) << QPoint(2, 307) << Face;
}

void tst_Splitter::GripStyles()
{
    QFETCH(int, style);
    QFETCH(QPoint, pixel);
    QFETCH(TColor, expected);
    TWindow w;
    w.Splitter->Appearance()->SetColorTo(0x00C0C0); // only the raised dots use it
    w.Splitter->Appearance()->SetSteps(1);          // a flat face in Color
    w.Splitter->SetGripStyle(TSplitterGripStyle(style));
    QCOMPARE(PixelAt(Render(*w.Splitter), pixel.x(), pixel.y()), expected);
}

void tst_Splitter::HorizontalGrip()
{
    TQHAdvSplitter splitter;
    ApplyWindowLook(splitter);
    splitter.SetAlign(TQHAdvSplitter::alTop);
    splitter.Appearance()->SetGripBrushColor(clRed);
    splitter.resize(400, 6);
    // The same arithmetic as for the upright grip with the axes swapped: 366 / 2 + 1 = 184 along
    // the length, and 2 across. The second dot therefore starts at 188, and 187 lies in the gap.
    QCOMPARE(splitter.GripOrigin(), QPoint((400 - 34) / 2 + 1, 2));
    const QImage image = Render(splitter);
    QCOMPARE(PixelAt(image, 184, 2), GripPen);
    QCOMPARE(PixelAt(image, 185, 3), GripPen); // 2 x 2: nothing left inside the outline
    QCOMPARE(PixelAt(image, 188, 2), GripPen);
    QCOMPARE(PixelAt(image, 187, 2), Face);
}

void tst_Splitter::GlyphReplacesGrip()
{
    TWindow w;
    QImage glyph(4, 4, QImage::Format_RGB32);
    glyph.fill(QColor(255, 0, 0));
    // The bottom left pixel of the glyph names its transparent colour, so blue must vanish when
    // the glyph is drawn.
    glyph.setPixelColor(0, 3, QColor(0, 0, 255));
    w.Splitter->SetGlyph(glyph);
    const QImage image = Render(*w.Splitter);
    // Centred like the grip, at (2, 322). It covers y 322 to 325 and so stays clear of 307, where
    // the first grip dot would otherwise be.
    const QPoint at((6 - 4) / 2 + 1, (647 - 4) / 2 + 1);
    QCOMPARE(PixelAt(image, at.x(), at.y()), clRed);
    QCOMPARE(PixelAt(image, at.x() + 3, at.y() + 3), clRed);
    QCOMPARE(PixelAt(image, at.x(), at.y() + 3), Face); // the transparent colour
    QCOMPARE(PixelAt(image, 2, 307), Face);             // no grip
}

void tst_Splitter::Border()
{
    TWindow w;
    QCOMPARE(PixelAt(Render(*w.Splitter), 0, 0), Face);
    w.Splitter->Appearance()->SetBorderColor(clRed);
    QImage image = Render(*w.Splitter);
    // Opposite corners prove that the border runs round the whole widget, and (1, 100) that it is
    // one pixel wide.
    QCOMPARE(PixelAt(image, 0, 0), clRed);
    QCOMPARE(PixelAt(image, 5, 646), clRed);
    QCOMPARE(PixelAt(image, 1, 100), Face);
    w.Show();
    QTest::mouseMove(&w.Window, QPoint(200, 300));
    QTest::mouseMove(&w.Window, QPoint(440, 300));
    QVERIFY(w.Splitter->Hot());
    image = Render(*w.Splitter);
    QCOMPARE(PixelAt(image, 0, 0), HotFace); // the hot border is clNone
    w.Splitter->Appearance()->SetBorderColorHot(clBlue);
    QCOMPARE(PixelAt(Render(*w.Splitter), 5, 0), clBlue);
}

void tst_Splitter::FindsNeighbour_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<QRect>("splitter");
    QTest::addColumn<QRect>("neighbour");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("size");
    const int left = TQHAdvSplitter::alLeft, right = TQHAdvSplitter::alRight;
    const int top = TQHAdvSplitter::alTop, bottom = TQHAdvSplitter::alBottom;
    QTest::newRow("left") << left << QRect(100, 0, 6, 200) << QRect(0, 0, 100, 200) << true << 100;
    // The neighbour is the sibling lying under a point just outside the splitter's edge, halfway
    // along its length. With the splitter at x 100 the point falls in a column covering 0 to 99.
    // With the splitter at 101 it falls on 100, which is outside, and nothing is found.
    QTest::newRow("left, gap") << left << QRect(101, 0, 6, 200) << QRect(0, 0, 100, 200) << false << 0;
    // The column touches the splitter but begins at y 101, below the middle of a splitter 200
    // high, so the probed point misses it.
    QTest::newRow("left, below middle")
        << left << QRect(100, 0, 6, 200) << QRect(0, 101, 100, 99) << false << 0;
    QTest::newRow("right") << right << QRect(100, 0, 6, 200) << QRect(106, 0, 50, 200) << true << 50;
    QTest::newRow("top") << top << QRect(0, 80, 300, 6) << QRect(0, 0, 300, 80) << true << 80;
    QTest::newRow("bottom") << bottom << QRect(0, 80, 300, 6) << QRect(0, 86, 300, 40) << true << 40;
    QTest::newRow("none") << int(TQHAdvSplitter::alNone) << QRect(100, 0, 6, 200) << QRect(0, 0, 100, 200)
                          << false << 0;
    // A rectangle of zero width contains no point, so a closed neighbour needs a test of its own.
    // One lying a pixel away from the splitter's edge still counts, with size 0.
    QTest::newRow("left, closed beside")
        << left << QRect(100, 0, 6, 200) << QRect(99, 0, 0, 200) << true << 0;
    QTest::newRow("right, closed beside")
        << right << QRect(100, 0, 6, 200) << QRect(107, 0, 0, 200) << true << 0;
}

void tst_Splitter::FindsNeighbour()
{
    QFETCH(int, align);
    QFETCH(QRect, splitter);
    QFETCH(QRect, neighbour);
    QFETCH(bool, found);
    QFETCH(int, size);
    QWidget parent;
    parent.resize(400, 300);
    // A sibling elsewhere in the parent, created first, so the search has to pass over it rather
    // than take the first child it meets.
    auto *other = new QWidget(&parent);
    other->setGeometry(300, 250, 10, 10);
    auto *n = new QWidget(&parent);
    n->setGeometry(neighbour);
    auto *s = new TQHAdvSplitter(&parent);
    s->SetAlign(TAlign(align));
    s->setGeometry(splitter);
    // The parent is never shown, so none of its children is visible on screen. The search must
    // therefore reject only a sibling that was itself hidden, not one that merely waits for its
    // parent.
    QCOMPARE(s->Neighbour(), found ? n : nullptr);
    QCOMPARE(s->NeighbourSize(), size);
    if (found) {
        n->hide();
        QCOMPARE(s->Neighbour(), nullptr);
        // Shown again first, so that being disabled is the only reason left for the next search to
        // fail.
        n->show();
        n->setEnabled(false);
        QCOMPARE(s->Neighbour(), nullptr);
    }
}

void tst_Splitter::DragResizesNeighbour_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<QPoint>("splitterAt");
    // Only the movement across the splitter counts: the 7 pixels downwards are dropped and the
    // width becomes 437 + 50 = 487.
    QTest::newRow("left, wider") << int(TQHAdvSplitter::alLeft) << QPoint(50, 7) << QRect(0, 0, 487, 647)
                                 << QPoint(487, 0);
    QTest::newRow("left, narrower") << int(TQHAdvSplitter::alLeft) << QPoint(-100, 0) << QRect(0, 0, 337, 647)
                                    << QPoint(337, 0);
    // On the right, moving left widens. The neighbour goes to x 443 - 40 = 403 and gains 40 to
    // reach 645, so its far edge stays at 1048.
    QTest::newRow("right, wider") << int(TQHAdvSplitter::alRight) << QPoint(-40, 0) << QRect(403, 0, 645, 647)
                                  << QPoint(397, 0);
}

void tst_Splitter::DragResizesNeighbour()
{
    QFETCH(int, align);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);
    QFETCH(QPoint, splitterAt);
    TWindow w;
    w.Splitter->SetAlign(TAlign(align));
    // Placed freely, a widened right neighbour would overlap the left column,
    // which comes first in the search.
    w.Left->setVisible(align != TQHAdvSplitter::alRight);
    w.Show();
    QSignalSpy moved(w.Splitter, &TQHAdvSplitter::OnMoved);
    // -1 stands for a size not yet determined, which is different from 0, a closed or absent
    // neighbour.
    QCOMPARE(w.Splitter->SplitterSize(), -1);
    w.Drag(delta);
    QWidget *neighbour = align == TQHAdvSplitter::alLeft ? w.Left : w.Right;
    QCOMPARE(neighbour->geometry(), expected);
    QCOMPARE(w.Splitter->pos(), splitterAt);
    QCOMPARE(w.Splitter->SplitterSize(), expected.width());
    // One signal for the whole drag, though the pointer moved twice.
    QCOMPARE(moved.count(), 1);
}

void tst_Splitter::DragKeepsLimits_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<bool>("autoSnap");
    QTest::addColumn<int>("width");
    // The minimum is 30 and half of it 15. Dragging by -422 asks for exactly 15 and is held at 30;
    // -423 asks for 14, falls below half and snaps to 0. Without snapping even 437 - 430 = 7 is
    // held at 30.
    QTest::newRow("at the minimum") << -407 << true << 30;
    QTest::newRow("held at the minimum") << -417 << true << 30;
    QTest::newRow("held at exactly half the minimum") << -422 << true << 30;
    QTest::newRow("snapped shut") << -423 << true << 0;
    QTest::newRow("no snap") << -430 << false << 30;
    // The far side keeps the minimum too: 1048 less 30 for it and 6 for the splitter leaves 1012.
    QTest::newRow("right limit") << 900 << true << 1048 - 30 - 6;
}

void tst_Splitter::DragKeepsLimits()
{
    QFETCH(int, dx);
    QFETCH(bool, autoSnap);
    QFETCH(int, width);
    TWindow w;
    w.Splitter->SetAutoSnap(autoSnap);
    w.Show();
    w.Drag(QPoint(dx, 0));
    QCOMPARE(w.Left->width(), width);
    QCOMPARE(w.Splitter->SplitterSize(), width);
}

void tst_Splitter::DragInLayout()
{
    QWidget window;
    window.resize(1048, 647);
    auto *layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *left = new QWidget;
    // A fixed width also limits later resizing, so the column can reach 487 only if the drag
    // changes that limit and not just the geometry. The layout then places the others: the
    // splitter at 487 and the right side at 487 + 6 = 493.
    left->setFixedWidth(437);
    auto *splitter = new TQHAdvSplitter;
    splitter->setFixedWidth(6);
    auto *right = new QWidget;
    layout->addWidget(left);
    layout->addWidget(splitter);
    layout->addWidget(right, 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(splitter->geometry(), QRect(437, 0, 6, 647));
    DragIn(window.windowHandle(), QPoint(440, 300), QPoint(50, 0));
    QCOMPARE(left->width(), 487);
    QCOMPARE(splitter->x(), 487);
    QCOMPARE(right->x(), 493);
    QCOMPARE(splitter->SplitterSize(), 487);
    QTest::mouseDClick(splitter, Qt::LeftButton, {}, QPoint(3, 300));
    QCOMPARE(left->width(), 487); // default action without a default size
    splitter->SetDefaultSize(200);
    QTest::mouseDClick(splitter, Qt::LeftButton, {}, QPoint(3, 300));
    QCOMPARE(left->width(), 200);
    QCOMPARE(right->x(), 206);
}

void tst_Splitter::DragWithoutNeighbourReportsZero()
{
    TWindow w;
    w.Left->hide();
    w.Show();
    QSignalSpy moved(w.Splitter, &TQHAdvSplitter::OnMoved);
    w.Drag(QPoint(30, 0));
    // The press looked for a neighbour and found none, so the size turns from -1 to 0. The
    // splitter stays put and no move is announced.
    QCOMPARE(w.Splitter->SplitterSize(), 0);
    QCOMPARE(w.Splitter->pos(), QPoint(437, 0));
    QCOMPARE(moved.count(), 0);
}

void tst_Splitter::ClosedNeighbourIsFoundAgain()
{
    TWindow w;
    w.Show();
    w.Drag(QPoint(-437, 0)); // snaps shut
    QCOMPARE(w.Left->width(), 0);
    QCOMPARE(w.Splitter->x(), 0);
    QCOMPARE(w.Splitter->SplitterSize(), 0); // the closed neighbour is out of reach until pressed
    // Starts from the splitter's new place at the window's edge. The press has to find the column
    // of zero width again, and the drag counts from 0, giving 200.
    w.Drag(QPoint(200, 0));
    QCOMPARE(w.Left->width(), 200);
    QCOMPARE(w.Splitter->SplitterSize(), 200);
}

void tst_Splitter::DoubleClickDefault()
{
    TWindow w;
    w.Show();
    QSignalSpy moved(w.Splitter, &TQHAdvSplitter::OnMoved);
    QSignalSpy dbl(w.Splitter, &TQHAdvSplitter::OnDblClick);
    // No default size is set yet, so the double click is reported but changes nothing. Once there
    // is one, it applies the size and also announces a move.
    QTest::mouseDClick(w.Splitter, Qt::LeftButton, {}, QPoint(3, 300));
    QCOMPARE(dbl.count(), 1);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(w.Left->width(), 437);
    w.Splitter->SetDefaultSize(250);
    QTest::mouseDClick(w.Splitter, Qt::LeftButton, {}, QPoint(3, 300));
    QCOMPARE(dbl.count(), 2);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(w.Left->width(), 250);
    QCOMPARE(w.Splitter->x(), 250);
    QCOMPARE(w.Splitter->SplitterSize(), 250);
}

void tst_Splitter::DoubleClickOpenClose()
{
    TWindow w;
    w.Splitter->SetDblClickAction(dbaOpenClose);
    w.Show();
    QSignalSpy moved(w.Splitter, &TQHAdvSplitter::OnMoved);
    QTest::mouseDClick(w.Splitter, Qt::LeftButton, {}, QPoint(3, 300));
    // Closing by double click goes to one above the minimum, 30 + 1, not to zero as snapping does.
    // The former 437 is kept in PreviousSize, and the next double click returns to it.
    QCOMPARE(w.Left->width(), 31);
    QCOMPARE(w.Splitter->SplitterSize(), 31);
    QCOMPARE(w.Splitter->PreviousSize(), 437);
    QTest::mouseDClick(w.Splitter, Qt::LeftButton, {}, QPoint(3, 300));
    QCOMPARE(w.Left->width(), 437);
    QCOMPARE(w.Splitter->SplitterSize(), 437);
    QCOMPARE(moved.count(), 2);
    // The closed size follows the current minimum: 50 + 1 = 51.
    w.Splitter->SetMinSize(50);
    QTest::mouseDClick(w.Splitter, Qt::LeftButton, {}, QPoint(3, 300));
    QCOMPARE(w.Left->width(), 51);
}

void tst_Splitter::ReopenAfterRestoringClosedSize_data()
{
    QTest::addColumn<int>("defaultSize");
    QTest::addColumn<int>("reopened");
    QTest::newRow("to the default size") << 250 << 250;
    QTest::newRow("stays closed without one") << 0 << 31;
}

void tst_Splitter::ReopenAfterRestoringClosedSize()
{
    // A size restored closed has no former size to reopen to: never "reopen" to -1.
    QFETCH(int, defaultSize);
    QFETCH(int, reopened);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("closed.ini"));
    // 31 is the closed size for the default minimum of 30, so the first double click takes the
    // column for closed and tries to open it.
    QVERIFY(WriteAll(file, "[QHAdvSplitter1]\r\nQHAdvSplitter1=31\r\n"));
    TWindow w;
    w.Splitter->Persist().Enable = true;
    w.Splitter->Persist().Key = file;
    w.Splitter->SetDblClickAction(dbaOpenClose);
    w.Splitter->SetDefaultSize(defaultSize);
    w.Show();
    QCOMPARE(w.Left->width(), 31);
    QTest::mouseDClick(w.Splitter, Qt::LeftButton, {}, QPoint(3, 300));
    QCOMPARE(w.Left->width(), reopened);
    QCOMPARE(w.Splitter->SplitterSize(), reopened);
}

void tst_Splitter::PersistenceRoundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("hueset.ini"));
    QVERIFY(WriteAll(file, "[MAIN]\r\nMoreConverters=1\r\n"));
    {
        // The inner scope ends the window's life before the file is read, because the splitter
        // writes its size when it is destroyed.
        TWindow w;
        w.Splitter->Persist().Enable = true;
        w.Splitter->Persist().Key = file;
        w.Show();
        QCOMPARE(w.Left->width(), 437); // nothing stored yet
        w.Drag(QPoint(-137, 0));
        QCOMPARE(w.Left->width(), 300);
    }
    const TMemIniFile ini(file, TTextEncoding::Utf8);
    QCOMPARE(ini.ReadInteger(QStringLiteral("QHAdvSplitter1"), QStringLiteral("QHAdvSplitter1"), -1), 300);
    // Writing the size must leave the other sections of a shared file as they were.
    QCOMPARE(ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("MoreConverters"), QString()),
             QStringLiteral("1"));

    TWindow again;
    again.Splitter->Persist().Enable = true;
    again.Splitter->Persist().Key = file;
    again.Show(); // the first show restores the size
    QCOMPARE(again.Left->width(), 300);
    QCOMPARE(again.Splitter->x(), 300);
    QCOMPARE(again.Splitter->SplitterSize(), 300);
}

void tst_Splitter::HandEditedSizeStaysInTheWindow_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("width");
    // Cut to what a drag could reach: the window less the splitter and the far side's minimum.
    QTest::newRow("far too wide") << "99999" << 1048 - 6 - 30;
    // Adding anything to this value would overflow an int, so it has to be cut down before it
    // enters any sum of positions.
    QTest::newRow("largest int") << "2147483647" << 1048 - 6 - 30;
    // A negative or unreadable entry is ignored and the column keeps its 437. Zero is a valid
    // stored size, the closed state, and is not raised to the minimum.
    QTest::newRow("negative") << "-250" << 437;
    QTest::newRow("not a number") << "wide" << 437;
    QTest::newRow("zero") << "0" << 0;
}

void tst_Splitter::HandEditedSizeStaysInTheWindow()
{
    QFETCH(QString, stored);
    QFETCH(int, width);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("edited.ini"));
    QVERIFY(WriteAll(file, "[QHAdvSplitter1]\r\nQHAdvSplitter1=" + stored.toUtf8() + "\r\n"));
    TWindow w;
    w.Splitter->Persist().Enable = true;
    w.Splitter->Persist().Key = file;
    QCOMPARE(w.Splitter->MinSize(), 30);
    w.Show();
    QCOMPARE(w.Left->width(), width);
    QVERIFY(RightOf(w.Splitter->geometry()) <= w.Window.width());
}

void tst_Splitter::PersistenceSectionAndDefaults()
{
    TQHAdvSplitter splitter;
    splitter.setObjectName(QStringLiteral("QHAdvSplitter1"));
    // No file of its own making: without a key nothing is kept.
    QCOMPARE(splitter.PersistFileName(), QString());
    QCOMPARE(splitter.PersistSection(), QStringLiteral("QHAdvSplitter1"));
    splitter.Persist().Section = QStringLiteral("Layout");
    splitter.Persist().Key = QStringLiteral("/somewhere/else.ini");
    QCOMPARE(splitter.PersistSection(), QStringLiteral("Layout"));
    QCOMPARE(splitter.PersistFileName(), QStringLiteral("/somewhere/else.ini"));
    // The file name applies to file storage only; with the registry as location it is empty even
    // though Key is still set.
    splitter.Persist().Location = plRegistry;
    QCOMPARE(splitter.PersistFileName(), QString());
    QCOMPARE(TQHAdvSplitter::Version(), QStringLiteral("1.5.0.0"));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("layout.ini"));
    QVERIFY(WriteAll(file, "[Layout]\r\nQHAdvSplitter1=222\r\n"));
    TWindow w;
    w.Splitter->Persist().Enable = true;
    w.Splitter->Persist().Key = file;
    w.Splitter->Persist().Section = QStringLiteral("Layout");
    // Applies the stored size directly, without the window being shown. The replaced section is
    // used, while the key inside it remains the object name.
    w.Splitter->Loaded();
    QCOMPARE(w.Left->width(), 222);
    QCOMPARE(w.Splitter->SplitterSize(), 222);
}

void tst_Splitter::PersistenceDisabledWritesNothing()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("off.ini"));
    {
        TWindow w;
        // Enable is left at its default, so a file name alone neither restores nor writes
        // anything. The check for the file waits until the window is gone, since destruction is
        // when a size would be saved.
        w.Splitter->Persist().Key = file;
        w.Show();
        w.Drag(QPoint(20, 0));
        QCOMPARE(w.Splitter->SplitterSize(), 457);
    }
    QVERIFY(!QFile::exists(file));
    {
        TWindow w; // enabled, but no size was ever determined
        w.Splitter->Persist().Key = file;
        w.Splitter->Persist().Enable = true;
        w.Show();
    }
    QVERIFY(!QFile::exists(file));
}

void tst_Splitter::SharedSettingsAreWrittenOnlyWhenAsked()
{
    // Declared outside the inner scope so that it outlives the splitter, which only holds a
    // pointer to it.
    TMemIniFile ini;
    ini.SetText(QStringLiteral("[QHAdvSplitter1]\r\nQHAdvSplitter1=222\r\n"));
    {
        TWindow w;
        w.Splitter->Persist().Enable = true;
        w.Splitter->Persist().Ini = &ini;
        w.Show();
        QCOMPARE(w.Left->width(), 222);
        w.Drag(QPoint(-22, 0));
        QCOMPARE(w.Splitter->SplitterSize(), 200);
        // The size goes into the settings when their owner asks, not with every drag.
        QCOMPARE(ini.ReadInteger(QStringLiteral("QHAdvSplitter1"), QStringLiteral("QHAdvSplitter1"), -1),
                 222);
        w.Splitter->SavePersistedSize();
        QCOMPARE(ini.ReadInteger(QStringLiteral("QHAdvSplitter1"), QStringLiteral("QHAdvSplitter1"), -1),
                 200);
        // A marker: had the destructor saved as it does with a file, it would replace this 5 with
        // 200.
        ini.WriteInteger(QStringLiteral("QHAdvSplitter1"), QStringLiteral("QHAdvSplitter1"), 5);
    }
    // Nor on destruction: the owner has asked already.
    QCOMPARE(ini.ReadInteger(QStringLiteral("QHAdvSplitter1"), QStringLiteral("QHAdvSplitter1"), -1), 5);
}

// Supplies main with the application object the widgets need. The include after it brings in the
// generated meta-object code, required here because the Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_MAIN(tst_Splitter)
#include "tst_Splitter.moc"
