/*
 * Tests a list of recently used palette files, newest first and at most ten long, and the menu
 * built from such a list. Add tidies a path and turns down names that an INI line could not carry,
 * so that LoadFromIni gets back the list SaveToIni wrote. The menu tests pass paths and a callback
 * straight to FillRecentPalettesMenu, one of them with a real file in a temporary directory,
 * because entries are enabled by what is on disk.
 */
#include "app/RecentPalettes.h"
#include "storage/MemIniFile.h"

#include "TestFiles.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

class tst_RecentPalettes : public QObject {
    Q_OBJECT

private slots:
    void MostRecentFirstWithoutDuplicates();
    void KeepsTheLastTen();
    void NamesAnIniLineCannotHoldAreLeftOut();
    void RoundTripThroughItsOwnSection();
    void OtherSectionsSurviveTheWrite();
    void MenuGreysOutMissingFiles();
    void EmptyMenuSaysSo();
};

void tst_RecentPalettes::MostRecentFirstWithoutDuplicates()
{
    TRecentPalettes recent;
    recent.Add(QStringLiteral("/p/a.hueset"));
    recent.Add(QStringLiteral("/p/b.hueset"));
    // Add resolves the dots first, which gives /p/a.hueset. That name is already listed, so it
    // moves to the front instead of appearing twice.
    recent.Add(QStringLiteral("/p/./x/../a.hueset"));
    QCOMPARE(recent.Files(), (QStringList{"/p/a.hueset", "/p/b.hueset"}));
}

void tst_RecentPalettes::KeepsTheLastTen()
{
    TRecentPalettes recent;
    for (int i = 1; i <= 12; ++i)
        recent.Add(QStringLiteral("/p/%1.hueset").arg(i));
    // Of 12 names the two oldest fall off the end, which leaves 12 down to 3.
    QCOMPARE(recent.Files().size(), 10);
    QCOMPARE(recent.Files().first(), QStringLiteral("/p/12.hueset"));
    QCOMPARE(recent.Files().last(), QStringLiteral("/p/3.hueset"));
}

void tst_RecentPalettes::NamesAnIniLineCannotHoldAreLeftOut()
{
    TRecentPalettes recent;
    // A line break, a leading blank and an empty name are turned down by Add itself and do not get
    // as far as SaveToIni.
    recent.Add(QStringLiteral("/p/line\nbreak.hueset"));
    recent.Add(QStringLiteral(" /p/blank.hueset"));
    recent.Add(QString());
    QVERIFY(recent.Files().isEmpty());
}

void tst_RecentPalettes::RoundTripThroughItsOwnSection()
{
    TRecentPalettes recent;
    // The equals sign also separates key and value in an INI line, yet the name has to come back
    // whole.
    recent.Add(QStringLiteral("/p/b=c.hueset"));
    recent.Add(QStringLiteral("/p/Grün ä.hueset"));
    TMemIniFile ini;
    recent.SaveToIni(ini);
    // File1 is the newest entry, and loading has to keep that order rather than turn it round.
    QCOMPARE(ini.ReadString(QStringLiteral("RecentPalettes"), QStringLiteral("File1"), {}),
             QStringLiteral("/p/Grün ä.hueset"));
    TRecentPalettes read;
    read.LoadFromIni(ini);
    QCOMPARE(read.Files(), recent.Files());
    // Loading replaces the list, so an ini without the section leaves it empty.
    read.LoadFromIni(TMemIniFile());
    QVERIFY(read.Files().isEmpty());
}

void tst_RecentPalettes::OtherSectionsSurviveTheWrite()
{
    TMemIniFile ini;
    ini.SetText(QStringLiteral("[MAIN]\r\nLastColor=#FF6600\r\n\r\n[RecentPalettes]\r\nFile1=/old\r\n"
                               "File2=/older\r\n\r\n"));
    TRecentPalettes recent;
    recent.Add(QStringLiteral("/new.hueset"));
    recent.SaveToIni(ini);
    QCOMPARE(ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("LastColor"), {}),
             QStringLiteral("#FF6600"));
    // Two old entries against one new: File2 must go, or the old name would return with the next
    // load.
    QCOMPARE(ini.ReadSection(QStringLiteral("RecentPalettes")), QStringList{QStringLiteral("File1")});
}

void tst_RecentPalettes::MenuGreysOutMissingFiles()
{
    QTemporaryDir dir;
    const QString present = dir.filePath(QStringLiteral("here & now.hueset"));
    QVERIFY(WriteAll(present, "{}"));
    const QString missing = dir.filePath(QStringLiteral("gone.hueset"));
    QMenu menu(QStringLiteral("Open recent"));
    QString opened;
    // The third path exists but is a directory, and it is greyed out like the missing file.
    FillRecentPalettesMenu(menu, {present, missing, dir.path()}, [&opened](const QString &F) { opened = F; });
    const QList<QAction *> actions = menu.actions();
    QCOMPARE(actions.size(), 3);
    QVERIFY(actions[0]->isEnabled());
    QVERIFY(!actions[1]->isEnabled());
    QVERIFY(!actions[2]->isEnabled());
    // A single ampersand in a menu text marks the shortcut key, here the number; the one in the
    // file name is doubled to show as itself.
    QCOMPARE(actions[0]->text(), QStringLiteral("&1 ") + QDir::toNativeSeparators(present).replace(
                                                             QLatin1Char('&'), QStringLiteral("&&")));
    actions[0]->trigger();
    // The callback gets the path as it was passed in, not the label with its doubled ampersand.
    QCOMPARE(opened, present);
    // Filling again replaces the entries.
    FillRecentPalettesMenu(menu, {missing}, [](const QString &) {});
    QCOMPARE(menu.actions().size(), 1);
}

void tst_RecentPalettes::EmptyMenuSaysSo()
{
    QMenu menu;
    FillRecentPalettesMenu(menu, {}, [](const QString &) {});
    QCOMPARE(menu.actions().size(), 1);
    QVERIFY(!menu.actions().first()->isEnabled());
}

QTEST_MAIN(tst_RecentPalettes)
#include "tst_RecentPalettes.moc"
