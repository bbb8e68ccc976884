/*
 * Checks the list of recently taken colours, both as a page and as a section of the settings file.
 * Push feeds the page, and its list shows the newest colour first. Clicks, keys and buttons come
 * back as signals that carry the colours. WriteHistory and ReadHistory are tested without a page,
 * on a TMemIniFile in memory, including a damaged section.
 */
#include "app/HistoryPage.h"
#include "app/HistorySettings.h"
#include "storage/MemIniFile.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class tst_HistoryPage : public QObject {
    Q_OBJECT
private slots:
    void ShowsNewestFirst();
    void ClickAndEnterChooseAColour();
    void CtrlCAsksForACopy();
    void AddAllAndClear();
    void SettingsSectionRoundTrips();
    void DamagedSectionKeepsTheGoodEntries();
};

namespace {

QStringList ItemTexts(const QListWidget &List)
{
    QStringList texts;
    for (int i = 0; i < List.count(); ++i)
        texts << List.item(i)->text();
    return texts;
}

} // namespace

void tst_HistoryPage::ShowsNewestFirst()
{
    THistoryPage page;
    page.Push(0x0000FF);
    page.Push(0x00FF00);
    // Red is pushed a second time: it moves back to the front and is not listed twice.
    page.Push(0x0000FF);
    QCOMPARE(ItemTexts(*page.List()), (QStringList{"#FF0000", "#00FF00"}));
    QVERIFY(page.List()->item(0)->toolTip().startsWith("#FF0000<br>taken "));
    QVERIFY(!page.List()->item(0)->icon().isNull());
}

void tst_HistoryPage::ClickAndEnterChooseAColour()
{
    THistoryPage page;
    page.Push(0x336699);
    page.Push(0x0066FF);
    page.resize(400, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy chosen(&page, &THistoryPage::ColorChosen);
    const QRect second = page.List()->visualItemRect(page.List()->item(1));
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    QTest::mouseClick(page.List()->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0][0].value<TColor>(), 0x336699);
    page.List()->setCurrentRow(0);
    QTest::keyClick(page.List(), Qt::Key_Return);
    QCOMPARE(chosen.size(), 2);
    // Row 0 is still the colour pushed last: choosing the older one by click did not reorder the
    // list.
    QCOMPARE(chosen[1][0].value<TColor>(), 0x0066FF);
}

void tst_HistoryPage::CtrlCAsksForACopy()
{
    THistoryPage page;
    page.Push(0x123456);
    page.List()->setCurrentRow(0);
    QSignalSpy copy(&page, &THistoryPage::CopyRequested);
    QTest::keyClick(page.List(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(copy.size(), 1);
    QCOMPARE(copy[0][0].value<TColor>(), 0x123456);
}

void tst_HistoryPage::AddAllAndClear()
{
    THistoryPage page;
    auto *addAll = page.findChild<QPushButton *>("btnHistoryAddAll");
    auto *clear = page.findChild<QPushButton *>("btnHistoryClear");
    QVERIFY(!addAll->isEnabled());
    page.Push(1);
    page.Push(2);
    QSignalSpy added(&page, &THistoryPage::AddAllRequested);
    // click() does nothing on a disabled button, so the signal also proves that the pushes enabled
    // it.
    addAll->click();
    QCOMPARE(added.size(), 1);
    QCOMPARE(added[0][0].value<QList<TColor>>(), (QList<TColor>{2, 1}));
    clear->click();
    QCOMPARE(page.List()->count(), 0);
    QVERIFY(page.History().IsEmpty());
    QVERIFY(!clear->isEnabled());
}

void tst_HistoryPage::SettingsSectionRoundTrips()
{
    TColorHistory history;
    // A fixed UTC time makes the written text the same in every time zone.
    const QDateTime noon(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);
    history.Push(0x0066FF, noon);
    history.Push(0x996633, noon.addSecs(60));
    TMemIniFile ini;
    ini.WriteString("MAIN", "LastColor", "#336699");
    WriteHistory(ini, history);
    QCOMPARE(ini.ReadSection("HISTORY"), (QStringList{"Color1", "Color2"}));
    // Color1 is the newest entry, one minute after noon. Its value 0x996633 has red in the low
    // byte, which gives #336699.
    QCOMPARE(ini.ReadString("HISTORY", "Color1", ""), "#336699,2026-12-19T12:01:00Z");
    QCOMPARE(ReadHistory(ini).Entries(), history.Entries());
    // Writing a shorter history leaves no old keys behind.
    WriteHistory(ini, TColorHistory());
    QVERIFY(!ini.SectionExists("HISTORY"));
    // Only the history section is removed; other settings in the same file stay.
    QCOMPARE(ini.ReadString("MAIN", "LastColor", ""), "#336699");
}

void tst_HistoryPage::DamagedSectionKeepsTheGoodEntries()
{
    TMemIniFile ini;
    QString text = "[HISTORY]\r\nColor1=#FF0000,2026-12-19T12:00:00Z\r\nColor2=rubbish\r\nNotAColor=#00FF00,"
                   "2026-12-19T12:00:00Z\r\nColor3=#0000FF,2026-12-19T11:00:00Z\r\n";
    // Goes on with Color4 to Color203. The loop index is the colour, so all 200 differ and merging
    // duplicates cannot hide a missing limit.
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("Color%1=#%2,2026-12-19T10:00:00Z\r\n").arg(i + 4).arg(i, 6, 16, QChar(u'0'));
    ini.SetText(text);
    const TColorHistory history = ReadHistory(ini);
    QCOMPARE(history.Entries().size(), TColorHistory::MaxEntries);
    QCOMPARE(history.Entries()[0].Color, 0x0000FF);
    // Blue from Color3 comes second: the rubbish value was skipped, and so was the green one,
    // which is well formed but stands under a foreign key.
    QCOMPARE(history.Entries()[1].Color, 0xFF0000);
}

QTEST_MAIN(tst_HistoryPage)
#include "tst_HistoryPage.moc"
