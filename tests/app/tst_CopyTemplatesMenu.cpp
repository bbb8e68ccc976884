/*
 * Checks the template entries of a "Copy as" menu with a bare QMenu and panel, without the main
 * window. The entries are brought into line with the panel's templates when the menu emits
 * aboutToShow or Rebuild() is called, and triggering one comes back as the panel's CopyRequested
 * signal with the finished text.
 */
#include "app/CopyTemplatesMenu.h"
#include "app/CopyTemplatesPanel.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

class tst_CopyTemplatesMenu : public QObject {
    Q_OBJECT

private slots:
    void EntriesFollowTheTemplatesWhenTheMenuOpens();
    void EntryCopiesItsTemplateForTheActiveColour();
};

void tst_CopyTemplatesMenu::EntriesFollowTheTemplatesWhenTheMenuOpens()
{
    QMenu menu;
    menu.addAction("RGB")->setObjectName("actCopyAs_RGB");
    TCopyTemplatesPanel panel;
    TCopyTemplatesMenu templates(&menu, &panel);
    emit menu.aboutToShow();
    QCOMPARE(menu.actions().size(), 1);

    panel.SetTemplateTexts({"R&D {r}", "{nope}"});
    emit menu.aboutToShow();
    // "RGB", a separator and two templates. Without templates the separator goes as well, which is
    // why the count ends at 1.
    QCOMPARE(menu.actions().size(), 4);
    QVERIFY(menu.actions()[1]->isSeparator());
    QCOMPARE(templates.Entries().size(), 2);
    QCOMPARE(templates.Entries()[0]->text(), QString("Template &1: R&&D {r}"));
    QCOMPARE(templates.Entries()[0]->objectName(), QString("actCopyAs_Template1"));
    QVERIFY(templates.Entries()[0]->isEnabled());
    // A template that does not parse cannot be chosen.
    QVERIFY(!templates.Entries()[1]->isEnabled());

    panel.SetTemplateTexts({"{b}"});
    emit menu.aboutToShow();
    QCOMPARE(menu.actions().size(), 3);
    QCOMPARE(templates.Entries()[0]->text(), QString("Template &1: {b}"));
    panel.SetTemplateTexts({});
    emit menu.aboutToShow();
    QCOMPARE(menu.actions().size(), 1);
}

void tst_CopyTemplatesMenu::EntryCopiesItsTemplateForTheActiveColour()
{
    QMenu menu;
    TCopyTemplatesPanel panel;
    TCopyTemplatesMenu templates(&menu, &panel);
    panel.SetTemplateTexts({"{r}", "0x{HEX}"});
    panel.SetColor(RgbToColor(171, 205, 239));
    // Lists the entries without the menu opening; the signal is not emitted here.
    templates.Rebuild();
    QSignalSpy copied(&panel, &TCopyTemplatesPanel::CopyRequested);
    templates.Entries()[1]->trigger();
    QCOMPARE(copied.count(), 1);
    // 171, 205, 239 are AB, CD, EF in hex.
    QCOMPARE(copied.at(0).at(0).toString(), QString("0xABCDEF"));
}

QTEST_MAIN(tst_CopyTemplatesMenu)
#include "tst_CopyTemplatesMenu.moc"
