#include "app/AppPaths.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class tst_AppPaths : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void NormaliseFolderDropsTrailingDelimiterAndDot_data();
    void NormaliseFolderDropsTrailingDelimiterAndDot();
    void IniFileReplacesTheExtension_data();
    void IniFileReplacesTheExtension();
    void SettingsStayBesideWritableExecutable();
    void SettingsMoveToUserFolderWhenExecutableFolderIsNotWritable();
    void PalettesFolderIsBesideExecutable();
};

void tst_AppPaths::NormaliseFolderDropsTrailingDelimiterAndDot_data()
{
    QTest::addColumn<QString>("Folder");
    QTest::addColumn<QString>("Normalised");
    QTest::newRow("clean") << "/opt/hueset"
                           << "/opt/hueset";
    QTest::newRow("trailing delimiter") << "/opt/hueset/"
                                        << "/opt/hueset";
    QTest::newRow("trailing dot") << "/opt/hueset/."
                                  << "/opt/hueset";
    QTest::newRow("delimiter after dot") << "/opt/hueset/./"
                                         << "/opt/hueset";
    QTest::newRow("dot in name") << "/opt/hueset.d"
                                 << "/opt/hueset.d";
    QTest::newRow("two dots") << "/opt/.."
                              << "/opt/..";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_AppPaths::NormaliseFolderDropsTrailingDelimiterAndDot()
{
    QFETCH(QString, Folder);
    QFETCH(QString, Normalised);
    QCOMPARE(NormaliseFolder(Folder), Normalised);
}

void tst_AppPaths::IniFileReplacesTheExtension_data()
{
    QTest::addColumn<QString>("Exe");
    QTest::addColumn<QString>("Ini");
    QTest::newRow("no extension") << "/opt/hueset/hueset"
                                  << "/opt/hueset/hueset.ini";
    QTest::newRow("extension") << "/opt/hueset/hueset.exe"
                               << "/opt/hueset/hueset.ini";
    QTest::newRow("last extension only") << "/opt/hueset/hueset.1.0.bin"
                                         << "/opt/hueset/hueset.1.0.ini";
    QTest::newRow("dotted folder") << "/opt/hue.set/hueset"
                                   << "/opt/hue.set/hueset.ini";
}

void tst_AppPaths::IniFileReplacesTheExtension()
{
    QFETCH(QString, Exe);
    QFETCH(QString, Ini);
    QCOMPARE(IniFileNameBeside(Exe), Ini);
}

void tst_AppPaths::SettingsStayBesideWritableExecutable()
{
    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    QCOMPARE(SettingsFileName(Dir.filePath("hueset")), Dir.filePath("hueset.ini"));
}

void tst_AppPaths::SettingsMoveToUserFolderWhenExecutableFolderIsNotWritable()
{
    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    // A folder that does not exist cannot be written, whoever runs the test.
    const QString Exe = Dir.filePath("missing/hueset");
    const QString UserFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QVERIFY(!UserFolder.isEmpty());
    QCOMPARE(SettingsFileName(Exe), UserFolder + "/hueset.ini");
}

void tst_AppPaths::PalettesFolderIsBesideExecutable()
{
    QCOMPARE(PalettesFolder("/opt/hueset/hueset"), QString("/opt/hueset/palettes"));
    QCOMPARE(PalettesFolder("/hueset"), QString("/palettes"));
}

QTEST_MAIN(tst_AppPaths)
#include "tst_AppPaths.moc"
