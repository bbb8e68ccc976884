/*
 * Checks that the harmonies page turns one colour into rows of related colours and passes the
 * user's choices on as signals. A colour goes in through SetColor. The rows are then read back
 * through Row and BlendRow and compared with ColorScheme and BlendColors, called directly with the
 * same input. A shown page defers the work to the event loop, so the tests call processEvents
 * between setting a colour and reading the rows. Each test builds its own page, so no state
 * carries over.
 */
#include "app/HarmoniesPage.h"
#include "app/SwatchRow.h"
#include "controls/SwatchStrip.h"

#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

class tst_HarmoniesPage : public QObject {
    Q_OBJECT
private slots:
    void RowsFollowTheColour();
    void HiddenPageWaitsUntilShown();
    void SwatchClickChoosesItsColour();
    void AddToPaletteNamesTheGroup();
    void BlendWithATypedColour();
};

namespace {

// TColor keeps red in the low byte, so the hex digits run in the opposite order to the HTML form.
constexpr TColor Orange = 0x0066FF; // #FF6600

} // namespace

void tst_HarmoniesPage::RowsFollowTheColour()
{
    THarmoniesPage page;
    page.show();
    page.SetColor(clBlue);
    QCoreApplication::processEvents();
    // A shown page recomputes on the next turn of the event loop, once for a burst.
    page.SetColor(clRed);
    page.SetColor(Orange);
    // Still blue although two colours were set since: without a turn of the event loop the rows
    // keep their old content.
    QCOMPARE(page.Row(TSchemeKind::Triadic)->Colors().front(), clBlue);
    QCoreApplication::processEvents();
    QCOMPARE(page.Row(TSchemeKind::Triadic)->Colors(), ColorScheme(TSchemeKind::Triadic, Orange));
    QCOMPARE(page.Row(TSchemeKind::Tetradic)->Colors().size(), 4);
    QCOMPARE(page.Row(TSchemeKind::Tints)->Colors().size(), DefaultScaleSteps);
    TSwatchStrip *triadic = page.Row(TSchemeKind::Triadic)->Strip();
    QCOMPARE(triadic->CaptionAt(0), "#FF6600");
    // The index counts from 0 but the spoken name from 1, so swatch 1 is "Triadic 2".
    QCOMPARE(triadic->SwatchName(1), "Triadic 2: " + triadic->CaptionAt(1));
    QAccessibleInterface *second = QAccessible::queryAccessibleInterface(triadic)->child(1);
    QVERIFY(second);
    QCOMPARE(second->text(QAccessible::Name), "Triadic 2: " + triadic->CaptionAt(1));
    // No processEvents follows: a new step count must reach the rows at once, unlike a new colour.
    page.ScaleSteps()->setValue(5);
    QCOMPARE(page.Row(TSchemeKind::Shades)->Colors(), ColorScheme(TSchemeKind::Shades, Orange, 5));
    QCOMPARE(page.Row(TSchemeKind::Shades)->Strip()->Count(), 5);
    QCOMPARE(QAccessible::queryAccessibleInterface(page.Row(TSchemeKind::Shades)->Strip())->childCount(), 5);
}

void tst_HarmoniesPage::HiddenPageWaitsUntilShown()
{
    THarmoniesPage page;
    page.SetColor(Orange);
    QVERIFY(page.Row(TSchemeKind::Triadic)->Colors().isEmpty());
    page.show();
    // The event loop is not run by hand here, so showing the page has to fill the rows itself.
    QCOMPARE(page.Row(TSchemeKind::Triadic)->Colors().size(), 3);
}

void tst_HarmoniesPage::SwatchClickChoosesItsColour()
{
    THarmoniesPage page;
    page.resize(500, 600);
    page.show();
    page.SetColor(Orange);
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCoreApplication::processEvents();
    QSignalSpy chosen(&page, &THarmoniesPage::ColorChosen);
    TSwatchStrip *strip = page.Row(TSchemeKind::Complementary)->Strip();
    // The strip needs its final geometry before SwatchRect is asked, hence the resize and the wait
    // above. The offset moves the click off the swatch's edge.
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->SwatchRect(1).topLeft() + QPoint(10, 10));
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0][0].value<TColor>(), page.Row(TSchemeKind::Complementary)->Colors()[1]);
}

void tst_HarmoniesPage::AddToPaletteNamesTheGroup()
{
    THarmoniesPage page;
    page.show();
    page.SetColor(Orange);
    QCoreApplication::processEvents();
    QSignalSpy added(&page, &THarmoniesPage::AddGroupRequested);
    page.Row(TSchemeKind::Triadic)->AddButton()->click();
    QCOMPARE(added.size(), 1);
    QCOMPARE(added[0][0].toString(), "Triadic of #FF6600");
    QCOMPARE(added[0][1].value<QList<TColor>>(), ColorScheme(TSchemeKind::Triadic, Orange));
    QCOMPARE(page.Row(TSchemeKind::Triadic)->AddButton()->accessibleName(), "Add Triadic to palette");
}

void tst_HarmoniesPage::BlendWithATypedColour()
{
    THarmoniesPage page;
    page.show();
    page.SetColor(clBlack);
    QCoreApplication::processEvents();
    QCOMPARE(page.BlendRow()->Colors().back(), clWhite);
    page.BlendEdit()->setText("rgb(0 0 255)");
    // setText does not emit editingFinished, so the end of typing is signalled by hand.
    emit page.BlendEdit()->editingFinished();
    QCOMPARE(page.BlendColor(), clBlue);
    // Also pins the defaults: five steps, blended in Oklch.
    QCOMPARE(page.BlendRow()->Colors(), BlendColors(clBlack, clBlue, 5, TBlendSpace::Oklch));
    page.BlendSpace()->setCurrentIndex(page.BlendSpace()->findText("srgb"));
    page.BlendSteps()->setValue(3);
    // Three steps put the middle one at one half: 255 / 2 = 127.5, which rounds to 128.
    QCOMPARE(page.BlendRow()->Colors(), (QList<TColor>{clBlack, RgbToColor(0, 0, 128), clBlue}));
    // A text that is no colour leaves the blend as it was.
    page.BlendEdit()->setText("not a colour");
    emit page.BlendEdit()->editingFinished();
    QCOMPARE(page.BlendColor(), clBlue);
}

QTEST_MAIN(tst_HarmoniesPage)
#include "tst_HarmoniesPage.moc"
