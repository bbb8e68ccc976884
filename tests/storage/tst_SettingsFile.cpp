/*
 * Pins down how TSettingsFile carries settings between an INI file and memory. Construction reads
 * the file and keeps a failure for ReadError() instead of throwing, Ini() gives access to the
 * values in memory, and Save() writes them out. The tests that save successfully compare raw
 * bytes, so the byte order mark, the CRLF line ends and the blank line after a section are part of
 * what is checked.
 */
#include "storage/SettingsFile.h"

#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray Bom = "\xEF\xBB\xBF";

} // namespace

class tst_SettingsFile : public QObject {
    Q_OBJECT

private slots:
    void MissingFileGivesEmptySettingsAndSaveMakesTheFolder();
    void UnchangedSettingsAreWrittenBackByteForByte_data();
    void UnchangedSettingsAreWrittenBackByteForByte();
    void ChangesAreWrittenOnlyBySave();
    void UnreadableFileIsNotReplaced();
};

void tst_SettingsFile::MissingFileGivesEmptySettingsAndSaveMakesTheFolder()
{
    QTemporaryDir dir;
    // Neither "user" nor "config" exists in the fresh temporary folder, so Save() has to make both
    // levels.
    const QString path = dir.filePath("user/config/hueset.ini");
    TSettingsFile settings(path);
    QCOMPARE(settings.FileName(), path);
    QVERIFY(!settings.ReadError());
    QCOMPARE(settings.Ini().SectionCount(), 0);
    settings.Ini().WriteBool("MAIN", "MoreColorConv", false);
    settings.Save();
    QCOMPARE(ReadAll(path), Bom + "[MAIN]\r\nMoreColorConv=0\r\n\r\n");
}

void tst_SettingsFile::UnchangedSettingsAreWrittenBackByteForByte_data()
{
    QTest::addColumn<QByteArray>("Content");
    QTest::newRow("as the program writes it")
        << Bom + "[MAIN]\r\nMoreColorConv=1\r\nLastColor=#333333\r\n\r\n"
                 "[FormMain]\r\nFormMain.Maximized=0\r\nFormMain.Width=1048\r\n\r\n"
                 "[QHAdvSplitter1]\r\nQHAdvSplitter1=400\r\n\r\n";
    QTest::newRow("recent palettes with non-ASCII names")
        << Bom + "[RecentPalettes]\r\nFile1=/home/j\xC3\xBCrgen/warm.hueset\r\n\r\n";
}

void tst_SettingsFile::UnchangedSettingsAreWrittenBackByteForByte()
{
    QFETCH(QByteArray, Content);
    QTemporaryDir dir;
    const QString path = dir.filePath("hueset.ini");
    QVERIFY(WriteAll(path, Content));
    // Nothing is changed between reading and saving, so a differing byte can only come from
    // parsing or formatting. The const object also requires Save() to stay a const method.
    const TSettingsFile settings(path);
    QVERIFY(!settings.ReadError());
    settings.Save();
    QCOMPARE(ReadAll(path), Content);
}

void tst_SettingsFile::ChangesAreWrittenOnlyBySave()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("hueset.ini");
    const QByteArray before = Bom + "[FormMain]\r\nFormMain.Width=900\r\n\r\n";
    QVERIFY(WriteAll(path, before));
    TSettingsFile settings(path);
    settings.Ini().WriteString("MAIN", "LastColor", "#FF6600");
    QCOMPARE(ReadAll(path), before);
    settings.Save();
    // The new section goes behind the existing one, whose bytes stay as they were.
    QCOMPARE(ReadAll(path), before + "[MAIN]\r\nLastColor=#FF6600\r\n\r\n");
}

void tst_SettingsFile::UnreadableFileIsNotReplaced()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("hueset.ini");
    // A folder under the file's name makes reading fail even for a user whom file permissions
    // would not stop.
    QVERIFY(QDir(dir.path()).mkdir("hueset.ini"));
    TSettingsFile settings(path);
    QVERIFY(settings.ReadError());
    QVERIFY2(settings.ReadError()->Message().contains("hueset.ini"),
             qPrintable(settings.ReadError()->Message()));
    QCOMPARE(settings.Ini().SectionCount(), 0);
    settings.Ini().WriteBool("MAIN", "MoreColorConv", true);
    // After the failed read the memory holds just the value written above. Saving that would
    // replace content nobody could read, so Save() must throw.
    QVERIFY_THROWS_EXCEPTION(EFileError, settings.Save());
    QVERIFY(QFileInfo(path).isDir());
}

QTEST_GUILESS_MAIN(tst_SettingsFile)
#include "tst_SettingsFile.moc"
