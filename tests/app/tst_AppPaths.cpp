#include "settings/AppPaths.h"

#include "controls/Splitter.h"
#include "settings/FormIniStorage.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class tst_AppPaths : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { SetRunningExeFilePath(QString()); }
    void NormalizeFolderDropsTrailingDelimiterAndDot_data();
    void NormalizeFolderDropsTrailingDelimiterAndDot();
    void IniFileReplacesTheExtension_data();
    void IniFileReplacesTheExtension();
    void SettingsStayBesideWritableExecutable();
    void SettingsMoveToUserFolderWhenExecutableFolderIsNotWritable();
    void PalettesFolderIsBesideWritableExecutable();
    void PalettesFolderMovesToUserDataFolderWhenExecutableFolderIsNotWritable();
    void ExeFilePathIsTheRunningProgramUntilFixed();
    void ControlsTakeTheExecutableFromTheAppPaths();
    void SplitterDefaultFileFollowsTheSettingsFileToTheUserFolder();
};

void tst_AppPaths::NormalizeFolderDropsTrailingDelimiterAndDot_data()
{
    QTest::addColumn<QString>("Folder");
    QTest::addColumn<QString>("Normalized");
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

void tst_AppPaths::NormalizeFolderDropsTrailingDelimiterAndDot()
{
    QFETCH(QString, Folder);
    QFETCH(QString, Normalized);
    QCOMPARE(NormalizeFolder(Folder), Normalized);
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

void tst_AppPaths::PalettesFolderIsBesideWritableExecutable()
{
    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    QCOMPARE(PalettesFolder(Dir.filePath("hueset")), Dir.filePath("palettes"));
    // The executable's folder is normalized: no "/." left before "palettes".
    QCOMPARE(PalettesFolder(Dir.path() + "/./hueset"), Dir.filePath("palettes"));
    QVERIFY(!QFileInfo::exists(Dir.filePath("palettes")));
    QVERIFY(!PalettesFolderIsPerUser(Dir.filePath("hueset")));
}

void tst_AppPaths::PalettesFolderMovesToUserDataFolderWhenExecutableFolderIsNotWritable()
{
    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    const QString UserFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(!UserFolder.isEmpty());
    const QString Palettes = PalettesFolder(Dir.filePath("missing/hueset"));
    QCOMPARE(Palettes, UserFolder + "/palettes");
    // Asking for the folder does not make it; its first use does.
    QDir(Palettes).removeRecursively();
    PalettesFolder(Dir.filePath("missing/hueset"));
    QVERIFY(!QFileInfo::exists(Palettes));
    QVERIFY(PalettesFolderIsPerUser(Dir.filePath("missing/hueset")));
}

void tst_AppPaths::ExeFilePathIsTheRunningProgramUntilFixed()
{
    QCOMPARE(RunningExeFilePath(), QCoreApplication::applicationFilePath());
    SetRunningExeFilePath("/opt/hueset/hueset");
    QCOMPARE(RunningExeFilePath(), QString("/opt/hueset/hueset"));
    SetRunningExeFilePath(QString());
    QCOMPARE(RunningExeFilePath(), QCoreApplication::applicationFilePath());
}

void tst_AppPaths::ControlsTakeTheExecutableFromTheAppPaths()
{
    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    const QString Exe = Dir.filePath("hueset");
    SetRunningExeFilePath(Exe);
    const TQHFormIniStorage Storage;
    QCOMPARE(Storage.ExeFilePath(), Exe);
    QCOMPARE(Storage.ExpandedFileName(), Dir.filePath("hueset.ini"));
    const TQHAdvSplitter Splitter;
    QCOMPARE(Splitter.PersistFileName(), Dir.filePath("hueset.ini"));
}

void tst_AppPaths::SplitterDefaultFileFollowsTheSettingsFileToTheUserFolder()
{
    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    const QString Exe = Dir.filePath("missing/hueset");
    SetRunningExeFilePath(Exe);
    TQHAdvSplitter Splitter;
    QCOMPARE(Splitter.PersistFileName(), SettingsFileName(Exe));
    QCOMPARE(Splitter.PersistFileName(),
             QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/hueset.ini");
    // The registry location shares the program's settings file.
    Splitter.Persist().Location = plRegistry;
    QCOMPARE(Splitter.PersistFileName(), SettingsFileName(Exe));
}

QTEST_MAIN(tst_AppPaths)
#include "tst_AppPaths.moc"
