#include "app/RecentPalettes.h"
#include "settings/MemIniFileBase.h"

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
    TRecentPalettes Recent;
    Recent.Add(QStringLiteral("/p/a.hueset"));
    Recent.Add(QStringLiteral("/p/b.hueset"));
    Recent.Add(QStringLiteral("/p/./x/../a.hueset"));
    QCOMPARE(Recent.Files(), (QStringList{"/p/a.hueset", "/p/b.hueset"}));
}

void tst_RecentPalettes::KeepsTheLastTen()
{
    TRecentPalettes Recent;
    for (int I = 1; I <= 12; ++I)
        Recent.Add(QStringLiteral("/p/%1.hueset").arg(I));
    QCOMPARE(Recent.Files().size(), 10);
    QCOMPARE(Recent.Files().first(), QStringLiteral("/p/12.hueset"));
    QCOMPARE(Recent.Files().last(), QStringLiteral("/p/3.hueset"));
}

void tst_RecentPalettes::NamesAnIniLineCannotHoldAreLeftOut()
{
    TRecentPalettes Recent;
    Recent.Add(QStringLiteral("/p/line\nbreak.hueset"));
    Recent.Add(QStringLiteral(" /p/blank.hueset"));
    Recent.Add(QString());
    QVERIFY(Recent.Files().isEmpty());
}

void tst_RecentPalettes::RoundTripThroughItsOwnSection()
{
    QTemporaryDir Dir;
    const QString Ini = Dir.filePath(QStringLiteral("hueset.ini"));
    TRecentPalettes Recent;
    Recent.Add(QStringLiteral("/p/b=c.hueset"));
    Recent.Add(QStringLiteral("/p/Grün ä.hueset"));
    Recent.WriteToFile(Ini);
    const TMemIniFile File(Ini, TTextEncoding::Utf8);
    QCOMPARE(File.ReadString(QStringLiteral("RecentPalettes"), QStringLiteral("File1"), {}),
             QStringLiteral("/p/Grün ä.hueset"));
    TRecentPalettes Read;
    Read.ReadFromFile(Ini);
    QCOMPARE(Read.Files(), Recent.Files());
    Read.ReadFromFile(Dir.filePath(QStringLiteral("missing.ini")));
    QVERIFY(Read.Files().isEmpty());
}

void tst_RecentPalettes::OtherSectionsSurviveTheWrite()
{
    QTemporaryDir Dir;
    const QString Ini = Dir.filePath(QStringLiteral("hueset.ini"));
    QVERIFY(WriteAll(Ini, "\xEF\xBB\xBF[MAIN]\r\nLastColor=#FF6600\r\n\r\n[RecentPalettes]\r\nFile1=/old\r\n"
                          "File2=/older\r\n\r\n"));
    TRecentPalettes Recent;
    Recent.Add(QStringLiteral("/new.hueset"));
    Recent.WriteToFile(Ini);
    const TMemIniFile File(Ini, TTextEncoding::Utf8);
    QCOMPARE(File.ReadString(QStringLiteral("MAIN"), QStringLiteral("LastColor"), {}),
             QStringLiteral("#FF6600"));
    QCOMPARE(File.ReadSection(QStringLiteral("RecentPalettes")), QStringList{QStringLiteral("File1")});
}

void tst_RecentPalettes::MenuGreysOutMissingFiles()
{
    QTemporaryDir Dir;
    const QString Present = Dir.filePath(QStringLiteral("here & now.hueset"));
    QVERIFY(WriteAll(Present, "{}"));
    const QString Missing = Dir.filePath(QStringLiteral("gone.hueset"));
    QMenu Menu(QStringLiteral("Open recent"));
    QString Opened;
    FillRecentPalettesMenu(Menu, {Present, Missing, Dir.path()}, [&Opened](const QString &F) { Opened = F; });
    const QList<QAction *> Actions = Menu.actions();
    QCOMPARE(Actions.size(), 3);
    QVERIFY(Actions[0]->isEnabled());
    QVERIFY(!Actions[1]->isEnabled());
    QVERIFY(!Actions[2]->isEnabled());
    QCOMPARE(Actions[0]->text(), QStringLiteral("&1 ") + QDir::toNativeSeparators(Present).replace(
                                                             QLatin1Char('&'), QStringLiteral("&&")));
    Actions[0]->trigger();
    QCOMPARE(Opened, Present);
    // Filling again replaces the entries.
    FillRecentPalettesMenu(Menu, {Missing}, [](const QString &) {});
    QCOMPARE(Menu.actions().size(), 1);
}

void tst_RecentPalettes::EmptyMenuSaysSo()
{
    QMenu Menu;
    FillRecentPalettesMenu(Menu, {}, [](const QString &) {});
    QCOMPARE(Menu.actions().size(), 1);
    QVERIFY(!Menu.actions().first()->isEnabled());
}

QTEST_MAIN(tst_RecentPalettes)
#include "tst_RecentPalettes.moc"
