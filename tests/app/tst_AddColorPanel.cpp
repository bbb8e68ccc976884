/*
 * Exercises the Add/Replace Color panel on its own, outside any main window. Each test builds a
 * fresh panel, so no state passes from one to the next. The tests of geometry, clicks and painting
 * first resize the panel to a known width, then show it and wait until it is exposed, so that
 * their coordinates refer to a finished layout. Controls are reached through the panel's public
 * members or by object name, which makes both part of what the tests hold fixed.
 */
#include "app/AddColorPanel.h"

#include "controls/BasicSpeedButton.h"
#include "controls/Panel.h"
#include "controls/WidgetPixels.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// Where the check box's box and text show, in its parent: a screen reader reports that place.
QPoint ShownPlace(QCheckBox &Box)
{
    // The accessible rectangle is in screen coordinates, so it is mapped back into the parent's.
    // Box must have a parent and be on screen for the result to mean anything.
    return Box.parentWidget()->mapFromGlobal(QAccessible::queryAccessibleInterface(&Box)->rect().topLeft());
}

} // namespace

class tst_AddColorPanel : public QObject {
    Q_OBJECT

private slots:
    void HasItsCaptionHeightAndControls();
    void AccessibleNamesAreTheLabels();
    void ControlsSitAtTheirPlaces_data();
    void ControlsSitAtTheirPlaces();
    void WiderPanelStretchesTheEditAndMovesTheButtons();
    void ButtonsRunTheirActions();
    void NameAndDuplicatesAreRead();
    void BodyIsPaintedAsAGradient();
};

void tst_AddColorPanel::HasItsCaptionHeightAndControls()
{
    TAddColorPanel panel;
    QCOMPARE(panel.objectName(), QStringLiteral("fpAddColor"));
    QCOMPARE(panel.Caption(), QStringLiteral("ADD / REPLACE  COLOR"));
    QCOMPARE(panel.height(), 131);
    QCOMPARE(panel.HeaderHeight(), 20);
    // The body is found again by object name in other code paths of this test class, so the names
    // are checked along with the texts.
    QCOMPARE(panel.pnAddColor->objectName(), QStringLiteral("pnAddColor"));
    QCOMPARE(panel.lbColorName->text(), QStringLiteral("Color name:"));
    QCOMPARE(panel.lbColorName->buddy(), panel.edColorName);
    QVERIFY(panel.edColorName->text().isEmpty());
    QCOMPARE(panel.sbtnAddColor->Caption(), QStringLiteral("Add selected color to current palette"));
    QCOMPARE(panel.sbtnReplaceColor->Caption(), QStringLiteral("Replace selected color"));
    QCOMPARE(panel.chAllowDuplicates->objectName(), QStringLiteral("chAllowDuplicates"));
    QCOMPARE(panel.chAllowDuplicates->text(), QStringLiteral("Allow duplicates"));
    QVERIFY(!panel.chAllowDuplicates->isChecked());
}

void tst_AddColorPanel::AccessibleNamesAreTheLabels()
{
    TAddColorPanel panel;
    // The edit has no text of its own to announce, so it carries the label's text, colon included.
    QCOMPARE(panel.edColorName->accessibleName(), QStringLiteral("Color name:"));
    QCOMPARE(panel.sbtnAddColor->accessibleName(), QStringLiteral("Add selected color to current palette"));
    QCOMPARE(panel.sbtnReplaceColor->accessibleName(), QStringLiteral("Replace selected color"));
}

void tst_AddColorPanel::ControlsSitAtTheirPlaces_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QRect>("Expected");
    QTest::newRow("edColorName") << QStringLiteral("edColorName") << QRect(11, 21, 385, 21);
    // All three rectangles end at the same right edge: 11 + 385, 149 + 247 and 235 + 161 all give
    // 396.
    QTest::newRow("sbtnAddColor") << QStringLiteral("sbtnAddColor") << QRect(149, 49, 247, 25);
    QTest::newRow("sbtnReplaceColor") << QStringLiteral("sbtnReplaceColor") << QRect(235, 79, 161, 25);
}

void tst_AddColorPanel::ControlsSitAtTheirPlaces()
{
    QFETCH(QString, Name);
    QFETCH(QRect, Expected);
    TAddColorPanel panel;
    panel.resize(TAddColorPanel::DesignBodyWidth, 131);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The expected rectangles are relative to the body, so they hold only if the body takes the
    // panel's full width.
    QCOMPARE(panel.pnAddColor->width(), TAddColorPanel::DesignBodyWidth);
    // The lookup is by object name. A renamed control gives null here and fails on the next line
    // instead of crashing on geometry().
    auto *control = panel.pnAddColor->findChild<QWidget *>(Name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), Expected);
    // The check box is compared by where it shows, not by geometry(), because a style may draw the
    // box and text inside a larger widget rectangle.
    QCOMPARE(ShownPlace(*panel.chAllowDuplicates), QPoint(11, 82));
    // The label stands above the edit.
    QVERIFY(panel.lbColorName->geometry().bottom() < panel.edColorName->y());
    QCOMPARE(panel.lbColorName->x(), 11);
}

void tst_AddColorPanel::WiderPanelStretchesTheEditAndMovesTheButtons()
{
    TAddColorPanel panel;
    panel.resize(TAddColorPanel::DesignBodyWidth + 50, 131);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The 50 extra pixels go into the edit's width, 385 to 435, while its left edge stays at 11.
    QCOMPARE(panel.edColorName->geometry(), QRect(11, 21, 435, 21));
    // The buttons keep their size and move by the same 50 pixels: 149 becomes 199 and 235 becomes
    // 285, so their right edge stays level with the edit's at 446.
    QCOMPARE(panel.sbtnAddColor->geometry(), QRect(199, 49, 247, 25));
    QCOMPARE(panel.sbtnReplaceColor->geometry(), QRect(285, 79, 161, 25));
    QCOMPARE(ShownPlace(*panel.chAllowDuplicates), QPoint(11, 82));
}

void tst_AddColorPanel::ButtonsRunTheirActions()
{
    TAddColorPanel panel;
    // Both actions are locals declared after the panel, so they are destroyed before it. The panel
    // may refer to them but must not own them.
    QAction add(QStringLiteral("Add selected color to current palette"));
    QAction replace(QStringLiteral("Replace selected color"));
    panel.SetActions(&add, &replace);
    QSignalSpy added(&add, &QAction::triggered);
    QSignalSpy replaced(&replace, &QAction::triggered);
    QSignalSpy clicked(&panel, &TAddColorPanel::AddColorClicked);
    panel.resize(TAddColorPanel::DesignBodyWidth, 131);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The point is in the button's own coordinates and lies well inside its 247 by 25 area.
    QTest::mouseClick(panel.sbtnAddColor, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(added.count(), 1);
    // One click must give one trigger of the action and one AddColorClicked. A count of 2 would
    // mean that the click reaches the action by two routes.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(replaced.count(), 0);
    QTest::mouseClick(panel.sbtnReplaceColor, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(replaced.count(), 1);
}

void tst_AddColorPanel::NameAndDuplicatesAreRead()
{
    TAddColorPanel panel;
    panel.show();
    QTest::keyClicks(panel.edColorName, QStringLiteral("  Sky "));
    // The name comes back exactly as typed, with its leading and trailing spaces. A caller that
    // wants it trimmed has to do that itself.
    QCOMPARE(panel.ColorName(), QStringLiteral("  Sky "));
    panel.chAllowDuplicates->setChecked(true);
    QVERIFY(panel.AllowDuplicates());
}

void tst_AddColorPanel::BodyIsPaintedAsAGradient()
{
    TAddColorPanel panel;
    panel.resize(TAddColorPanel::DesignBodyWidth, 131);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const QImage image = Render(*panel.pnAddColor);
    // An empty spot of the body, between the edit and the buttons: a colour between the two ends.
    const QColor c = image.pixelColor(60, 60);
    // The two ends have red values 0xD2 and 0xE6, that is 210 and 230. One unit of slack on each
    // side allows for rounding in the gradient, so 209 to 231 passes.
    QVERIFY(c.red() >= 0xD2 - 1 && c.red() <= 0xE6 + 1);
    QVERIFY(c != QColor(255, 0, 255));
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(tst_AddColorPanel)
#include "tst_AddColorPanel.moc"
