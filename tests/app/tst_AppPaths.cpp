/*
 * Checks where the program keeps its settings file and its palettes folder for a given executable
 * path. There are two outcomes: beside the executable when its folder is writable, or in the
 * user's standard folders when it is not or when the program counts as installed. Most tests pass
 * the path in and build the matching tree in a temporary folder. The last ones instead set the
 * running executable's path, a process-wide override that cleanup() clears again, and see what the
 * controls derive from it.
 */
#include "storage/AppPaths.h"

#include "controls/Splitter.h"
#include "forms/FormIniStorage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class tst_AppPaths : public QObject {
    Q_OBJECT

private slots:
    // Test mode redirects the standard locations to folders kept apart for tests. It must be on
    // before any test runs, because one of them deletes the palettes folder recursively and would
    // otherwise delete the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs after every test function and data row, also after a failed one, so an override can't
    // leak into the next test.
    void cleanup() { SetRunningExeFilePath(QString()); }
    void NormalizeFolderDropsTrailingDelimiterAndDot_data();
    void NormalizeFolderDropsTrailingDelimiterAndDot();
    void IniFileReplacesTheExtension_data();
    void IniFileReplacesTheExtension();
    void SettingsStayBesideWritableExecutable();
    void SettingsMoveToUserFolderWhenExecutableFolderIsNotWritable();
    void PalettesFolderIsBesideWritableExecutable();
    void PalettesFolderMovesToUserDataFolderWhenExecutableFolderIsNotWritable();
    void InstalledProgramKeepsItsFilesInTheUserFolders_data();
    void InstalledProgramKeepsItsFilesInTheUserFolders();
    void ExeFilePathIsTheRunningProgramUntilFixed();
    void ControlsTakeTheExecutableFromTheAppPaths();
    void SplitterDerivesNoFileOfItsOwn();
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
    // Both endings are dropped in turn: the last delimiter leaves "/opt/hueset/.", and then "/."
    // goes as well.
    QTest::newRow("delimiter after dot") << "/opt/hueset/./"
                                         << "/opt/hueset";
    QTest::newRow("dot in name") << "/opt/hueset.d"
                                 << "/opt/hueset.d";
    // The last part is "..", which names the parent folder, so its final dot must not be taken for
    // a "." part.
    QTest::newRow("two dots") << "/opt/.."
                              << "/opt/..";
    QTest::newRow("empty") << ""
                           << "";
    // Nothing is left once the dot and its delimiter are gone, so the root comes out as an empty
    // string and not as "/".
    QTest::newRow("root's dot") << "/."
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
    // Only the part after the last dot is replaced: "hueset.1.0.bin" loses "bin" and keeps "1.0".
    QTest::newRow("last extension only") << "/opt/hueset/hueset.1.0.bin"
                                         << "/opt/hueset/hueset.1.0.ini";
    // The extension is looked for in the file name alone. A search through the whole path would
    // find the folder's dot and give "/opt/hue.ini".
    QTest::newRow("dotted folder") << "/opt/hue.set/hueset"
                                   << "/opt/hue.set/hueset.ini";
    // A leading dot starts the extension, as it does anywhere else in the name.
    QTest::newRow("name starting with a dot") << "/opt/hueset/.hueset"
                                              << "/opt/hueset/.ini";
    QTest::newRow("dot name with an extension") << "/opt/hueset/.hueset.bin"
                                                << "/opt/hueset/.hueset.ini";
}

void tst_AppPaths::IniFileReplacesTheExtension()
{
    QFETCH(QString, Exe);
    QFETCH(QString, Ini);
    QCOMPARE(IniFileNameBeside(Exe), Ini);
}

void tst_AppPaths::SettingsStayBesideWritableExecutable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // No file named "hueset" is created, so the answer depends on the folder and not on the
    // executable being there.
    QCOMPARE(SettingsFileName(dir.filePath("hueset")), dir.filePath("hueset.ini"));
}

void tst_AppPaths::SettingsMoveToUserFolderWhenExecutableFolderIsNotWritable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder that does not exist cannot be written, whoever runs the test.
    const QString exe = dir.filePath("missing/hueset");
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // An empty location would turn the expected path into "/hueset.ini" and make the comparison
    // below meaningless.
    QVERIFY(!userFolder.isEmpty());
    QCOMPARE(SettingsFileName(exe), userFolder + "/hueset.ini");
}

void tst_AppPaths::PalettesFolderIsBesideWritableExecutable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(PalettesFolder(dir.filePath("hueset")), dir.filePath("palettes"));
    // The executable's folder is normalized: no "/." left before "palettes".
    QCOMPARE(PalettesFolder(dir.path() + "/./hueset"), dir.filePath("palettes"));
    // Working out the path has no side effect: the folder is not created.
    QVERIFY(!QFileInfo::exists(dir.filePath("palettes")));
    QVERIFY(!PalettesFolderIsPerUser(dir.filePath("hueset")));
}

void tst_AppPaths::PalettesFolderMovesToUserDataFolderWhenExecutableFolderIsNotWritable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Palettes go to the data location, while the settings file goes to the configuration
    // location. On some platforms these are different folders.
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(!userFolder.isEmpty());
    const QString palettes = PalettesFolder(dir.filePath("missing/hueset"));
    QCOMPARE(palettes, userFolder + "/palettes");
    // Asking for the folder does not make it; its first use does.
    QDir(palettes).removeRecursively();
    // The result is dropped on purpose. The folder was just removed, in case an earlier run had
    // left one, so if it exists afterwards this call made it.
    PalettesFolder(dir.filePath("missing/hueset"));
    QVERIFY(!QFileInfo::exists(palettes));
    QVERIFY(PalettesFolderIsPerUser(dir.filePath("missing/hueset")));
}

void tst_AppPaths::InstalledProgramKeepsItsFilesInTheUserFolders_data()
{
    // The executable below the temporary folder, and what the tree holds besides it.
    QTest::addColumn<QString>("Exe");
    QTest::addColumn<QString>("Entry");
    QTest::addColumn<bool>("EntryIsFolder");
    QTest::addColumn<bool>("Installed");
    // An installed program sits in a "bin" folder and has its own desktop entry under
    // "share/applications" beside that folder. Each of the rows that follow breaks one part of
    // this.
    QTest::newRow("installed") << "prefix/bin/hueset"
                               << "prefix/share/applications/org.hueset.Hueset.desktop" << false << true;
    // The null string means that no entry is created at all.
    QTest::newRow("bin without the desktop entry") << "prefix/bin/hueset" << QString() << false << false;
    QTest::newRow("entry of another program")
        << "prefix/bin/hueset"
        << "prefix/share/applications/org.example.Other.desktop" << false << false;
    QTest::newRow("a folder in the entry's place")
        << "prefix/bin/hueset"
        << "prefix/share/applications/org.hueset.Hueset.desktop" << true << false;
    // The entry is just where it would be for an installed program, one level up from the
    // executable's folder. What differs is that this folder is called "build" and not "bin".
    QTest::newRow("build folder") << "build/hueset"
                                  << "share/applications/org.hueset.Hueset.desktop" << false << false;
}

void tst_AppPaths::InstalledProgramKeepsItsFilesInTheUserFolders()
{
    QFETCH(QString, Exe);
    QFETCH(QString, Entry);
    QFETCH(bool, EntryIsFolder);
    QFETCH(bool, Installed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString exe = dir.filePath(Exe);
    QVERIFY(QDir().mkpath(QFileInfo(exe).path()));
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement. The content plays no part.
    QVERIFY(QFile(exe).open(QIODevice::WriteOnly));
    if (!Entry.isEmpty()) {
        const QString entry = dir.filePath(Entry);
        // For the folder case the entry's full path is made as a directory; otherwise only its
        // parent is, and the file is created next.
        QVERIFY(QDir().mkpath(EntryIsFolder ? entry : QFileInfo(entry).path()));
        if (!EntryIsFolder)
            QVERIFY(QFile(entry).open(QIODevice::WriteOnly));
    }
    // This is checked before the derived paths, so a wrong detection shows up as such and not as a
    // wrong file name.
    QCOMPARE(IsInstalledProgram(exe), Installed);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString folder = QFileInfo(exe).path();
    // The folder is writable either way: only the installation decides.
    QCOMPARE(SettingsFileName(exe), Installed ? config + "/hueset.ini" : folder + "/hueset.ini");
    // In the first row the palettes are expected below the data location although "prefix/bin" is
    // writable; in the other rows they stay in the executable's folder.
    QCOMPARE(PalettesFolder(exe), Installed ? data + "/palettes" : folder + "/palettes");
    QCOMPARE(PalettesFolderIsPerUser(exe), Installed);
}

void tst_AppPaths::ExeFilePathIsTheRunningProgramUntilFixed()
{
    QCOMPARE(RunningExeFilePath(), QCoreApplication::applicationFilePath());
    SetRunningExeFilePath("/opt/hueset/hueset");
    QCOMPARE(RunningExeFilePath(), QString("/opt/hueset/hueset"));
    // An empty path removes the override, which is also how cleanup() restores the normal state.
    SetRunningExeFilePath(QString());
    QCOMPARE(RunningExeFilePath(), QCoreApplication::applicationFilePath());
}

void tst_AppPaths::ControlsTakeTheExecutableFromTheAppPaths()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString exe = dir.filePath("hueset");
    // The storage below is given no path, so both values it reports have to come from this
    // override.
    SetRunningExeFilePath(exe);
    const TQHFormIniStorage storage;
    QCOMPARE(storage.ExeFilePath(), exe);
    QCOMPARE(storage.ExpandedFileName(), dir.filePath("hueset.ini"));
}

void tst_AppPaths::SplitterDerivesNoFileOfItsOwn()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // With an executable folder that can't be written, a splitter that did derive a path would be
    // expected to name one in the user's folder.
    SetRunningExeFilePath(dir.filePath("missing/hueset"));
    TQHAdvSplitter splitter;
    QCOMPARE(splitter.PersistFileName(), QString());
    // Changing the location to the registry must not make a file name appear either.
    splitter.Persist().Location = plRegistry;
    QCOMPARE(splitter.PersistFileName(), QString());
}

// QTEST_MAIN also creates the application object, which applicationFilePath() needs to name the
// running program.
QTEST_MAIN(tst_AppPaths)
#include "tst_AppPaths.moc"
