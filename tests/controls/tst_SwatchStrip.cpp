/*
 * Tests TSwatchStrip, a single widget that draws a row of swatches and answers for each by its
 * index. A fixture gives every test its own strip of three swatches, which is then driven by
 * mouse, keys or the accessibility interface, and the emitted colours are compared with the list
 * it was filled from. SwatchRect turns an index into the place to click or sample. The strip is
 * shown only where focus or screen position matters.
 */
#include "controls/SwatchStrip.h"

#include "WidgetPixels.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

class tst_SwatchStrip : public QObject {
    Q_OBJECT
private slots:
    void PaintsEachColourAndCaption();
    void ClickChoosesTheSwatchUnderTheMouse();
    void KeysMoveChooseAndCopy();
    void SwatchesAreAccessibleButtons();
    void FewerSwatchesLeaveNoStaleChildren();
    void SizeKeepsToTheCountNotTheCaptions();
};

namespace {

// Index i in one list belongs to index i in the other. Red is the low byte of a TColor, so
// 0x00BD7E is red 7E, green BD, blue 00 and has the caption #7EBD00.
const QList<TColor> Colors{0x0066FF, 0x00BD7E, 0x7E00BD};
const QStringList Captions{"#FF6600", "#7EBD00", "#BD007E"};

struct TStripFixture {
    TSwatchStrip Strip;
    TStripFixture()
    {
        Strip.SetTitle("Triadic");
        Strip.SetSwatches(Colors, Captions);
        // Sized after the swatches are set, because the size hint grows with their number.
        Strip.resize(Strip.sizeHint());
    }
};

} // namespace

void tst_SwatchStrip::PaintsEachColourAndCaption()
{
    TStripFixture f;
    const QImage image = Render(f.Strip);
    for (int i = 0; i < Colors.size(); ++i) {
        const QRect cell = f.Strip.SwatchRect(i);
        QCOMPARE(PixelAt(image, cell.center().x(), TSwatchStrip::SwatchSize.height() / 2), Colors[i]);
        // The caption's line holds text: pixels of the text colour, not only the background.
        const QColor text = f.Strip.palette().color(QPalette::WindowText);
        bool inked = false;
        // Starts two pixels below the swatch and stops at the first pixel close to the text
        // colour; an exact match could miss glyphs drawn with smoothed edges.
        for (int y = TSwatchStrip::SwatchSize.height() + 2; y < f.Strip.height() && !inked; ++y)
            for (int x = cell.left(); x <= cell.right() && !inked; ++x)
                inked = Near(image.pixel(x, y), text.rgb(), 40);
        QVERIFY2(inked, qPrintable(Captions[i]));
    }
    // A new colour is painted in place of the old.
    f.Strip.SetSwatches({0x123456, 0x00BD7E, 0x7E00BD}, Captions);
    QCOMPARE(PixelAt(Render(f.Strip), f.Strip.SwatchRect(0).center().x(), 10), 0x123456);
}

void tst_SwatchStrip::ClickChoosesTheSwatchUnderTheMouse()
{
    TStripFixture f;
    QSignalSpy chosen(&f.Strip, &TSwatchStrip::ColorChosen);
    QTest::mouseClick(&f.Strip, Qt::LeftButton, {}, f.Strip.SwatchRect(2).center());
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0][0].value<TColor>(), Colors[2]);
    QCOMPARE(f.Strip.CurrentIndex(), 2);
    // Pressed on one swatch and let go over another chooses nothing.
    QTest::mousePress(&f.Strip, Qt::LeftButton, {}, f.Strip.SwatchRect(0).center());
    QCOMPARE(f.Strip.PressedIndex(), 0);
    // The release still ends the press: the count stays at the 1 from the click above, and
    // PressedIndex goes back from 0 to -1.
    QTest::mouseRelease(&f.Strip, Qt::LeftButton, {}, f.Strip.SwatchRect(1).center());
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(f.Strip.PressedIndex(), -1);
    QCOMPARE(f.Strip.SwatchAt(QPoint(f.Strip.width() + 5, 5)), -1);
}

void tst_SwatchStrip::KeysMoveChooseAndCopy()
{
    TStripFixture f;
    QCOMPARE(f.Strip.focusPolicy(), Qt::StrongFocus);
    f.Strip.show();
    // A hidden widget cannot hold the focus, so the strip must be on screen before setFocus and
    // the index and frame checks that follow.
    QVERIFY(QTest::qWaitForWindowExposed(&f.Strip));
    f.Strip.setFocus();
    QCOMPARE(f.Strip.CurrentIndex(), 0);
    QSignalSpy chosen(&f.Strip, &TSwatchStrip::ColorChosen);
    QSignalSpy copy(&f.Strip, &TSwatchStrip::CopyRequested);
    QTest::keyClick(&f.Strip, Qt::Key_Right);
    QCOMPARE(f.Strip.CurrentIndex(), 1);
    QTest::keyClick(&f.Strip, Qt::Key_Space);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0][0].value<TColor>(), Colors[1]);
    QTest::keyClick(&f.Strip, Qt::Key_End);
    QTest::keyClick(&f.Strip, Qt::Key_Right); // stays on the last
    QCOMPARE(f.Strip.CurrentIndex(), 2);
    QTest::keyClick(&f.Strip, Qt::Key_Return);
    QCOMPARE(chosen.size(), 2);
    QCOMPARE(chosen[1][0].value<TColor>(), Colors[2]);
    QTest::keyClick(&f.Strip, Qt::Key_Home);
    QTest::keyClick(&f.Strip, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(copy.size(), 1);
    QCOMPARE(copy[0][0].value<TColor>(), Colors[0]);
    // Still 2, from Space and Return: the copy chose nothing.
    QCOMPARE(chosen.size(), 2);
    // The focused swatch is framed (as the style frames a focus reached by keys).
    f.Strip.setAttribute(Qt::WA_KeyboardFocusChange);
    const QRect cell = f.Strip.SwatchRect(0);
    const QImage focused = Render(f.Strip);
    f.Strip.clearFocus();
    const QImage unfocused = Render(f.Strip);
    // The swatches are the same in both images, so a difference inside the cell comes from the
    // focus.
    QVERIFY(focused.copy(cell) != unfocused.copy(cell));
}

void tst_SwatchStrip::SwatchesAreAccessibleButtons()
{
    TStripFixture f;
    f.Strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Strip));
    QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(&f.Strip);
    QVERIFY(strip);
    QCOMPARE(strip->childCount(), 3);
    QAccessibleInterface *second = strip->child(1);
    QVERIFY(second && second->isValid());
    QCOMPARE(second->role(), QAccessible::Button);
    // Children are counted from 0 but named from 1, so child 1 is read out as "Triadic 2".
    QCOMPARE(second->text(QAccessible::Name), "Triadic 2: #7EBD00");
    QCOMPARE(second->parent(), strip);
    QCOMPARE(strip->indexOfChild(second), 1);
    // Accessible rectangles are in screen coordinates, hence mapToGlobal; childAt takes a screen
    // point too, so the centre of this rectangle must lead back to the same child.
    QCOMPARE(second->rect(),
             QRect(f.Strip.mapToGlobal(f.Strip.SwatchRect(1).topLeft()), f.Strip.SwatchRect(1).size()));
    QCOMPARE(strip->childAt(second->rect().center().x(), second->rect().center().y()), second);
    QVERIFY(second->state().focusable);
    QVERIFY(!second->state().focused);

    QAccessibleActionInterface *actions = second->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QSignalSpy chosen(&f.Strip, &TSwatchStrip::ColorChosen);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0][0].value<TColor>(), Colors[1]);

    f.Strip.setFocus();
    // The press action made index 1 current as well, so focusing the strip reports this swatch as
    // focused, not the first.
    QVERIFY(second->state().focused);
    QCOMPARE(strip->focusChild(), second);
    // Without a title a swatch is named by its caption.
    f.Strip.SetTitle(QString());
    QCOMPARE(second->text(QAccessible::Name), "#7EBD00");
}

void tst_SwatchStrip::FewerSwatchesLeaveNoStaleChildren()
{
    TStripFixture f;
    QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(&f.Strip);
    // Kept across SetSwatches: the interface must stay callable after its swatch is gone and
    // answer that it is no longer valid.
    QAccessibleInterface *third = strip->child(2);
    QVERIFY(third->isValid());
    f.Strip.SetSwatches({clRed}, {"#FF0000"});
    QCOMPARE(strip->childCount(), 1);
    QVERIFY(!third->isValid());
    QVERIFY(!strip->child(2));
    QCOMPARE(strip->child(0)->text(QAccessible::Name), "Triadic 1: #FF0000");
    QCOMPARE(f.Strip.CurrentIndex(), -1);
}

void tst_SwatchStrip::SizeKeepsToTheCountNotTheCaptions()
{
    TStripFixture f;
    const QSize before = f.Strip.sizeHint();
    f.Strip.SetSwatches({clRed, clLime, clBlue}, {"#FF0000", "#00FF00", "#0000FF"});
    QCOMPARE(f.Strip.sizeHint(), before);
    f.Strip.SetSwatches({clRed, clLime, clBlue, clBlack}, {"#FF0000", "#00FF00", "#0000FF", "#000000"});
    QVERIFY(f.Strip.sizeHint().width() > before.width());
    // Squeezed, the swatches share the width that is left and stay apart.
    f.Strip.resize(f.Strip.minimumSizeHint());
    // QRect::right() is left + width - 1, so the last column of a fitting cell is below the
    // strip's width.
    QVERIFY(f.Strip.SwatchRect(3).right() < f.Strip.width());
    QVERIFY(f.Strip.SwatchRect(0).right() < f.Strip.SwatchRect(1).left());
}

QTEST_MAIN(tst_SwatchStrip)
#include "tst_SwatchStrip.moc"
