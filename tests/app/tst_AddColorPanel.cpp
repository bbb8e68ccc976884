#include "app/AddColorPanel.h"

#include "controls/BasicSpeedButton.h"
#include "controls/Panel.h"
#include "controls/WidgetPixels.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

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
    TAddColorPanel Panel;
    QCOMPARE(Panel.objectName(), QStringLiteral("fpAddColor"));
    QCOMPARE(Panel.Caption(), QStringLiteral("ADD / REPLACE  COLOR"));
    QCOMPARE(Panel.height(), 131);
    QCOMPARE(Panel.HeaderHeight(), 20);
    QCOMPARE(Panel.pnAddColor->objectName(), QStringLiteral("pnAddColor"));
    QCOMPARE(Panel.lbColorName->text(), QStringLiteral("Color name:"));
    QCOMPARE(Panel.lbColorName->buddy(), Panel.edColorName);
    QVERIFY(Panel.edColorName->text().isEmpty());
    QCOMPARE(Panel.sbtnAddColor->Caption(), QStringLiteral("Add selected color to current palette"));
    QCOMPARE(Panel.sbtnReplaceColor->Caption(), QStringLiteral("Replace selected color"));
    QCOMPARE(Panel.chAllowDuplicates->objectName(), QStringLiteral("chAllowDuplicates"));
    QCOMPARE(Panel.chAllowDuplicates->text(), QStringLiteral("Allow duplicates"));
    QVERIFY(!Panel.chAllowDuplicates->isChecked());
}

void tst_AddColorPanel::AccessibleNamesAreTheLabels()
{
    TAddColorPanel Panel;
    QCOMPARE(Panel.edColorName->accessibleName(), QStringLiteral("Color name:"));
    QCOMPARE(Panel.sbtnAddColor->accessibleName(), QStringLiteral("Add selected color to current palette"));
    QCOMPARE(Panel.sbtnReplaceColor->accessibleName(), QStringLiteral("Replace selected color"));
}

void tst_AddColorPanel::ControlsSitAtTheirPlaces_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QRect>("Expected");
    QTest::newRow("edColorName") << QStringLiteral("edColorName") << QRect(11, 21, 385, 21);
    QTest::newRow("sbtnAddColor") << QStringLiteral("sbtnAddColor") << QRect(149, 49, 247, 25);
    QTest::newRow("sbtnReplaceColor") << QStringLiteral("sbtnReplaceColor") << QRect(235, 79, 161, 25);
}

void tst_AddColorPanel::ControlsSitAtTheirPlaces()
{
    QFETCH(QString, Name);
    QFETCH(QRect, Expected);
    TAddColorPanel Panel;
    Panel.resize(TAddColorPanel::DesignBodyWidth, 131);
    Panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Panel));
    QCOMPARE(Panel.pnAddColor->width(), TAddColorPanel::DesignBodyWidth);
    auto *Control = Panel.pnAddColor->findChild<QWidget *>(Name);
    QVERIFY(Control);
    QCOMPARE(Control->geometry(), Expected);
    QCOMPARE(Panel.chAllowDuplicates->pos(), QPoint(11, 82));
    // The label stands above the edit.
    QVERIFY(Panel.lbColorName->geometry().bottom() < Panel.edColorName->y());
    QCOMPARE(Panel.lbColorName->x(), 11);
}

void tst_AddColorPanel::WiderPanelStretchesTheEditAndMovesTheButtons()
{
    TAddColorPanel Panel;
    Panel.resize(TAddColorPanel::DesignBodyWidth + 50, 131);
    Panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Panel));
    QCOMPARE(Panel.edColorName->geometry(), QRect(11, 21, 435, 21));
    QCOMPARE(Panel.sbtnAddColor->geometry(), QRect(199, 49, 247, 25));
    QCOMPARE(Panel.sbtnReplaceColor->geometry(), QRect(285, 79, 161, 25));
    QCOMPARE(Panel.chAllowDuplicates->pos(), QPoint(11, 82));
}

void tst_AddColorPanel::ButtonsRunTheirActions()
{
    TAddColorPanel Panel;
    QAction Add(QStringLiteral("Add selected color to current palette"));
    QAction Replace(QStringLiteral("Replace selected color"));
    Panel.SetActions(&Add, &Replace);
    QSignalSpy Added(&Add, &QAction::triggered);
    QSignalSpy Replaced(&Replace, &QAction::triggered);
    QSignalSpy Clicked(&Panel, &TAddColorPanel::AddColorClicked);
    Panel.resize(TAddColorPanel::DesignBodyWidth, 131);
    Panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Panel));
    QTest::mouseClick(Panel.sbtnAddColor, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(Added.count(), 1);
    QCOMPARE(Clicked.count(), 1);
    QCOMPARE(Replaced.count(), 0);
    QTest::mouseClick(Panel.sbtnReplaceColor, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(Replaced.count(), 1);
}

void tst_AddColorPanel::NameAndDuplicatesAreRead()
{
    TAddColorPanel Panel;
    Panel.show();
    QTest::keyClicks(Panel.edColorName, QStringLiteral("  Sky "));
    QCOMPARE(Panel.ColorName(), QStringLiteral("  Sky "));
    Panel.chAllowDuplicates->setChecked(true);
    QVERIFY(Panel.AllowDuplicates());
}

void tst_AddColorPanel::BodyIsPaintedAsAGradient()
{
    TAddColorPanel Panel;
    Panel.resize(TAddColorPanel::DesignBodyWidth, 131);
    Panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Panel));
    const QImage Image = Render(*Panel.pnAddColor);
    // An empty spot of the body, between the edit and the buttons: a colour between the two ends.
    const QColor C = Image.pixelColor(60, 60);
    QVERIFY(C.red() >= 0xD2 - 1 && C.red() <= 0xE6 + 1);
    QVERIFY(C != QColor(255, 0, 255));
}

QTEST_MAIN(tst_AddColorPanel)
#include "tst_AddColorPanel.moc"
