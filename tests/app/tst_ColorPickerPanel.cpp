/*
 * Checks TColorPickerPanel as it stands after construction and after its action is bound. Each
 * test builds its own panel, so nothing carries over from one test to the next. The header and
 * part of the body gradients are compared with a TConverterPanel instead of fixed values, which
 * ties the looks of the two sections together, while sizes, places and texts are compared with
 * literals. Only the action test calls BindActions, and it does so once the action has its name
 * and state.
 */
#include "app/ColorPickerPanel.h"
#include "app/ConverterPanel.h"

#include "controls/ColorComboBox.h"
#include "controls/Panel.h"
#include "controls/PngButton.h"

#include "TextFit.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

class tst_ColorPickerPanel : public QObject {
    Q_OBJECT

private slots:
    void sectionSharesTheHeaderOfTheOthers();
    void comboBoxIsConfigured();
    void placesOfTheControls();
    void pickerButtonFollowsItsAction();
    void textsFit();
};

void tst_ColorPickerPanel::sectionSharesTheHeaderOfTheOthers()
{
    TColorPickerPanel picker;
    TConverterPanel setColor;
    QCOMPARE(picker.objectName(), QStringLiteral("fpColorPicker"));
    QCOMPARE(picker.Caption(), QStringLiteral("COLOR  PICKER"));
    QCOMPARE(picker.accessibleName(), QStringLiteral("COLOR  PICKER"));
    QCOMPARE(picker.Height(), 87);
    QCOMPARE(picker.HeaderHeight(), setColor.HeaderHeight());
    QCOMPARE(picker.HeaderStyle(), setColor.HeaderStyle());
    QCOMPARE(picker.HeaderColor(), setColor.HeaderColor());
    QCOMPARE(picker.HeaderColorTo(), setColor.HeaderColorTo());
    QCOMPARE(picker.HeaderHotColor(), setColor.HeaderHotColor());
    QCOMPARE(picker.HeaderFont(), setColor.HeaderFont());
    QCOMPARE(picker.HeaderFontColor(), setColor.HeaderFontColor());
    // The two upper gradient colours are the literals here: 13816530 is 0xD2D2D2 and 15132390 is
    // 0xE6E6E6. tst_ConverterPanel expects the same two numbers of pnSetColor, so a new shade
    // means a change in both tests.
    const TQHPanelAppearance &body = *picker.pnPicker->Appearance();
    const TQHPanelAppearance &other = *setColor.pnSetColor->Appearance();
    QCOMPARE(body.UpperGradient()->ColorFrom(), TColor(13816530));
    QCOMPARE(body.UpperGradient()->ColorTo(), TColor(15132390));
    QCOMPARE(body.UpperGradient()->Orientation(), other.UpperGradient()->Orientation());
    QCOMPARE(body.UpperGradient()->BalanceMode(), other.UpperGradient()->BalanceMode());
    QCOMPARE(body.BottomGradient()->ColorFrom(), other.BottomGradient()->ColorFrom());
}

void tst_ColorPickerPanel::comboBoxIsConfigured()
{
    TColorPickerPanel picker;
    const TQHColorComboBox &combo = *picker.cbColors;
    QCOMPARE(combo.objectName(), QStringLiteral("cbColors"));
    QCOMPARE(combo.ItemHeight(), 20);
    QCOMPARE(combo.maxVisibleItems(), 24);
    QCOMPARE(combo.Param_ColorRectWidth(), 56);
    QVERIFY(combo.Param_ShowRGB());
    QCOMPARE(combo.BoundLabel()->Caption(), QStringLiteral("Color:"));
    QCOMPARE(combo.BoundLabelPosition(), lpLeft);
    QCOMPARE(combo.ButtonsSpacing(), 1);
}

void tst_ColorPickerPanel::placesOfTheControls()
{
    TColorPickerPanel picker;
    const TQHColorComboBox &combo = *picker.cbColors;
    QCOMPARE(combo.parentWidget(), picker.pnPicker);
    QCOMPARE(combo.geometry(), QRect(49, 8, 263, 26));
    // Neighbours stand one pixel apart, the ButtonsSpacing of 1: the combo box ends at 49 + 263 =
    // 312, so the buttons start at 313, at 313 + 28 + 1 = 342 and at 342 + 28 + 1 = 371.
    QCOMPARE(combo.ButtonChangeColor()->geometry(), QRect(313, 8, 28, 26));
    QCOMPARE(combo.ButtonCopyColor()->geometry(), QRect(342, 8, 28, 26));
    QCOMPARE(combo.ButtonPasteColor()->geometry(), QRect(371, 8, 28, 26));
    const QRect label = combo.BoundLabel()->geometry();
    // QRect::right() is left + width - 1, so the + 1 gives the first column after the label; the 4
    // is the gap up to the combo box at 49.
    QCOMPARE(label.right() + 1 + 4, 49);
    QCOMPARE(label.center().y(), QRect(49, 8, 263, 26).center().y());
    QCOMPARE(picker.btnScreenPicker->geometry(), QRect(49, 40, 115, 22));
    QCOMPARE(picker.btnScreenPicker->text(), QStringLiteral("Pick Color..."));
    QVERIFY(!picker.btnScreenPicker->PngImage().isNull());
}

void tst_ColorPickerPanel::pickerButtonFollowsItsAction()
{
    TColorPickerPanel picker;
    QObject owner;
    auto *action = new QAction(QStringLiteral("Get color from screen"), &owner);
    // BindActions is handed just the owner, so this name is what identifies the action; it has to
    // be set before the call.
    action->setObjectName(QStringLiteral("actScreenPicker"));
    action->setToolTip(QStringLiteral("Pick color from screen"));
    action->setEnabled(false);
    picker.BindActions(owner);
    QPushButton &button = *picker.btnScreenPicker;
    QVERIFY(!button.isEnabled());
    QCOMPARE(button.toolTip(), QStringLiteral("Pick color from screen"));
    QSignalSpy triggered(action, &QAction::triggered);
    // click() does nothing on a disabled button, so a count of 0 here and 1 further down shows
    // that the button follows the action in both directions.
    button.click();
    QCOMPARE(triggered.count(), 0);
    action->setEnabled(true);
    QVERIFY(button.isEnabled());
    button.click();
    QCOMPARE(triggered.count(), 1);
    // The action's caption is not the button's.
    action->setText(QStringLiteral("Other"));
    QCOMPARE(button.text(), QStringLiteral("Pick Color..."));
}

void tst_ColorPickerPanel::textsFit()
{
    TColorPickerPanel picker;
    const QLabel &label = *picker.cbColors->BoundLabel();
    QVERIFY2(TextFits(label.font(), label.text(), label.size()),
             FitReport(label.font(), label.text(), label.size()));
    const QPushButton &button = *picker.btnScreenPicker;
    // For the button of 115 by 22 this leaves 85 by 20 for the text.
    const QSize room = button.size() - QSize(20 + 4 + 6, 2); // the glyph, its gap and the frame
    QVERIFY2(TextFits(button.font(), button.text(), room), FitReport(button.font(), button.text(), room));
}

QTEST_MAIN(tst_ColorPickerPanel)
#include "tst_ColorPickerPanel.moc"
