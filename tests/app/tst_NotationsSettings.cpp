/*
 * Checks how the notation preferences, a CMYK profile path and an ordered list of copy templates,
 * travel to and from an INI file. Each test works in its own temporary folder, so no state passes
 * between them. A file is written by SaveNotationsSettings or laid down as raw text, then read
 * back with LoadNotationsSettings or compared byte for byte.
 */
#include "app/NotationsSettings.h"
#include "storage/FileError.h"

#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

class tst_NotationsSettings : public QObject {
    Q_OBJECT

private slots:
    void MissingFileGivesNothing();
    void RoundTripKeepsOrderAndBlanks();
    void SavingKeepsOtherSectionsAndDropsOldTemplates();
    void GapEndsTheTemplates();
    void UnreadableFileRaises();
};

void tst_NotationsSettings::MissingFileGivesNothing()
{
    QTemporaryDir dir;
    QCOMPARE(LoadNotationsSettings(dir.filePath("none.ini")), TNotationsPreferences());
}

void tst_NotationsSettings::RoundTripKeepsOrderAndBlanks()
{
    QTemporaryDir dir;
    // Nothing here creates the folder "sub", so the save has to make it before it can write.
    const QString ini = dir.filePath("sub/hueset.ini");
    // The templates hold what an INI reader could trim or take for syntax: outer blanks, quotes,
    // "=", ";" and brackets.
    const TNotationsPreferences written{"/profiles/print.icc",
                                        {"{r}, {g}, {b}", " 0x{HEX} ", "\"{name}\"", "a=b; [c]"}};
    SaveNotationsSettings(ini, written);
    QCOMPARE(LoadNotationsSettings(ini), written);
    const QByteArray bytes = ReadAll(ini);
    QVERIFY(bytes.contains("[NOTATIONS]\r\nCmykProfile=/profiles/print.icc\r\n"));
    QVERIFY(bytes.contains("[COPY TEMPLATES]\r\nTemplate1=\"{r}, {g}, {b}\"\r\nTemplate2=\" 0x{HEX} \"\r\n"));
}

void tst_NotationsSettings::SavingKeepsOtherSectionsAndDropsOldTemplates()
{
    QTemporaryDir dir;
    const QString ini = WriteTestFile(dir, u"hueset.ini",
                                      "[MAIN]\r\nLastColor=#123456\r\n[COPY TEMPLATES]\r\nTemplate1=\"a\"\r\n"
                                      "Template2=\"b\"\r\nTemplate3=\"c\"\r\n");
    SaveNotationsSettings(ini, {QString(), {"only"}});
    QCOMPARE(LoadNotationsSettings(ini), (TNotationsPreferences{QString(), {"only"}}));
    const QByteArray bytes = ReadAll(ini);
    QVERIFY(bytes.contains("[MAIN]\r\nLastColor=#123456\r\n"));
    // An empty profile path leaves no key at all, not a key with an empty value.
    QVERIFY(!bytes.contains("CmykProfile"));
    QVERIFY(!bytes.contains("Template2"));
}

void tst_NotationsSettings::GapEndsTheTemplates()
{
    QTemporaryDir dir;
    // Template2 is absent, so reading stops after Template1, which also shows that a value without
    // quotes is accepted.
    const QString ini = WriteTestFile(dir, u"hueset.ini",
                                      "[COPY TEMPLATES]\r\nTemplate1=plain\r\nTemplate3=\"after a gap\"\r\n");
    QCOMPARE(LoadNotationsSettings(ini).Templates, QStringList({"plain"}));
}

void tst_NotationsSettings::UnreadableFileRaises()
{
    QTemporaryDir dir;
    // Opening a FIFO for reading can block until a writer comes, so the load has to raise
    // EFileError instead of waiting.
    const QString fifo = MakeNoRegularFile(dir, "fifo");
    QVERIFY(!fifo.isEmpty());
    QVERIFY(ReturnsWithoutWaitingOnFifo(
        fifo, [&fifo] { QVERIFY_THROWS_EXCEPTION(EFileError, LoadNotationsSettings(fifo)); }));
}

QTEST_GUILESS_MAIN(tst_NotationsSettings)
#include "tst_NotationsSettings.moc"
