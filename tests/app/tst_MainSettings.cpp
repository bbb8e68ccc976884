/*
 * Checks how the main window's preferences pass between the [MAIN] section of a settings file and
 * TMainPreferences. The read cases put text into a TMemIniFile, call LoadMainSettings with
 * preferences to fall back on, and compare fields. The save cases call SaveMainSettings and mostly
 * compare the whole text, so that key order, line ends and the blank line closing a section count
 * too. The UTF-16 case goes through a real file with TSettingsFile, which brings the encoding into
 * the round trip.
 */
#include "app/MainSettings.h"

#include "storage/MemIniFile.h"
#include "storage/SettingsFile.h"
#include "storage/TextEncoding.h"

#include "TestFiles.h"

#include <QTemporaryDir>

#include <QTest>

namespace {

// The fallback for the table-driven reads. No row writes this grey, so a colour that was kept can
// be told from one that was read.
const TMainPreferences Current{true, RgbToColor(51, 51, 51)};

} // namespace

// QTest carries column values in a QVariant, which needs the enum to be a known metatype.
Q_DECLARE_METATYPE(TTextEncoding)

class tst_MainSettings : public QObject {
    Q_OBJECT

private slots:
    void MissingSectionKeepsTheCurrentValues();
    void SectionIsRead_data();
    void SectionIsRead();
    void SaveKeepsOtherSections();
    void ShowContrastIsWrittenOnlyWhileOn();
    void CopyFormatIsReadByItsKey_data();
    void CopyFormatIsReadByItsKey();
    void CopySettingsAreWrittenOnlyWhenChanged();
    void Utf16FileIsReadAndWrittenBackInUtf16_data();
    void Utf16FileIsReadAndWrittenBackInUtf16();
};

void tst_MainSettings::MissingSectionKeepsTheCurrentValues()
{
    // Each value is unlike what Current gives, so a load that ignored its second argument and
    // returned fixed preferences would fail.
    const TMainPreferences current{false, RgbToColor(1, 2, 3), true};
    const TMainPreferences read = LoadMainSettings(TMemIniFile(), current);
    QCOMPARE(read.MoreConverters, false);
    QCOMPARE(read.LastColor, RgbToColor(1, 2, 3));
    QCOMPARE(read.ShowContrast, true);
}

// Main holds only the lines below the header; the other columns are the expected result. An empty
// Main therefore means a section without keys, not a missing section.
void tst_MainSettings::SectionIsRead_data()
{
    QTest::addColumn<QByteArray>("Main");
    QTest::addColumn<bool>("More");
    QTest::addColumn<TColor>("Color");
    QTest::addColumn<bool>("Contrast");
    QTest::newRow("both") << QByteArray("MoreColorConv=0\r\nLastColor=#FF0000\r\n") << false
                          << RgbToColor(255, 0, 0) << false;
    QTest::newRow("missing keys keep the current values")
        << QByteArray() << true << RgbToColor(51, 51, 51) << false;
    // The rgb() form is not accepted for LastColor, so the grey of Current stays instead of 1,2,3.
    QTest::newRow("no colour keeps the current one")
        << QByteArray("LastColor=rgb(1,2,3)\r\n") << true << RgbToColor(51, 51, 51) << false;
    // Three digits without the # sign are enough: each digit is doubled, F60 becoming FF 66 00,
    // which is 255,102,0.
    QTest::newRow("short form") << QByteArray("LastColor=F60\r\n") << true << RgbToColor(255, 102, 0)
                                << false;
    QTest::newRow("contrast") << QByteArray("ShowContrast=1\r\n") << true << RgbToColor(51, 51, 51) << true;
    // A word does not switch the flag on; only the row with 1 does.
    QTest::newRow("contrast not a flag")
        << QByteArray("ShowContrast=yes\r\n") << true << RgbToColor(51, 51, 51) << false;
}

void tst_MainSettings::SectionIsRead()
{
    QFETCH(QByteArray, Main);
    QFETCH(bool, More);
    QFETCH(TColor, Color);
    QFETCH(bool, Contrast);
    TMemIniFile ini;
    ini.SetText(QString::fromLatin1("[MAIN]\r\n" + Main));
    const TMainPreferences read = LoadMainSettings(ini, Current);
    QCOMPARE(read.MoreConverters, More);
    QCOMPARE(read.LastColor, Color);
    QCOMPARE(read.ShowContrast, Contrast);
}

// The first save starts from an empty ini and has to create the section. The members left out of
// the braces keep their defaults and add no lines.
void tst_MainSettings::SaveKeepsOtherSections()
{
    TMemIniFile ini;
    SaveMainSettings(ini, {false, RgbToColor(1, 2, 3)});
    QCOMPARE(ini.Text(), QString("[MAIN]\r\nMoreColorConv=0\r\nLastColor=#010203\r\n\r\n"));

    ini.SetText("[FormMain]\r\nFormMain.Width=900\r\n\r\n");
    // [MAIN] is appended after the section that is already there, and that section's text must
    // come back unchanged.
    SaveMainSettings(ini, {true, RgbToColor(255, 102, 0)});
    QCOMPARE(ini.Text(), QString("[FormMain]\r\nFormMain.Width=900\r\n\r\n"
                                 "[MAIN]\r\nMoreColorConv=1\r\nLastColor=#FF6600\r\n\r\n"));
}

void tst_MainSettings::ShowContrastIsWrittenOnlyWhileOn()
{
    TMemIniFile ini;
    SaveMainSettings(ini, {true, RgbToColor(1, 2, 3), true});
    QCOMPARE(ini.Text(), QString("[MAIN]\r\nMoreColorConv=1\r\nLastColor=#010203\r\nShowContrast=1\r\n\r\n"));
    // The same ini is saved again, so the ShowContrast line from the save before has to be
    // removed. Were it left in place, the next load would switch the contrast on again.
    SaveMainSettings(ini, {true, RgbToColor(1, 2, 3), false});
    QCOMPARE(ini.Text(), QString("[MAIN]\r\nMoreColorConv=1\r\nLastColor=#010203\r\n\r\n"));
}

void tst_MainSettings::CopyFormatIsReadByItsKey_data()
{
    QTest::addColumn<QByteArray>("Main");
    QTest::addColumn<QString>("Choice"); // the key of what is read
    QTest::addColumn<bool>("CopyPicked");
    QTest::newRow("missing keeps the current") << QByteArray() << "rgb" << false;
    QTest::newRow("css-hsl") << QByteArray("CopyFormat=css-hsl\r\n") << "css-hsl" << false;
    QTest::newRow("cpp-hex") << QByteArray("CopyFormat=cpp-hex\r\n") << "cpp-hex" << false;
    // An unknown key is not treated like a missing one: the missing key keeps the current RGB,
    // while an unknown name falls back to HTML.
    QTest::newRow("unknown name is HTML") << QByteArray("CopyFormat=css-lab\r\n") << "html" << false;
    QTest::newRow("empty is HTML") << QByteArray("CopyFormat=\r\n") << "html" << false;
    QTest::newRow("case matters") << QByteArray("CopyFormat=CSS-HEX\r\n") << "html" << false;
    QTest::newRow("first template") << QByteArray("CopyFormat=template-1\r\n") << "template-1" << false;
    QTest::newRow("twelfth template") << QByteArray("CopyFormat=template-12\r\n") << "template-12" << false;
    // Template keys count from 1, so 0 names none. The rows below ask for plain digits after the
    // hyphen; QString::toInt alone would let a sign or leading blanks through.
    QTest::newRow("template 0 is HTML") << QByteArray("CopyFormat=template-0\r\n") << "html" << false;
    QTest::newRow("template without number") << QByteArray("CopyFormat=template-\r\n") << "html" << false;
    QTest::newRow("template with sign") << QByteArray("CopyFormat=template-+2\r\n") << "html" << false;
    QTest::newRow("template with blank") << QByteArray("CopyFormat=template- 2\r\n") << "html" << false;
    // Twenty digits do not fit even an unsigned 64-bit number, and the overflow must not end up
    // choosing some template.
    QTest::newRow("template beyond any number")
        << QByteArray("CopyFormat=template-99999999999999999999\r\n") << "html" << false;
    QTest::newRow("Template in upper case") << QByteArray("CopyFormat=Template-1\r\n") << "html" << false;
    QTest::newRow("copy picked") << QByteArray("CopyPickedColor=1\r\n") << "rgb" << true;
    QTest::newRow("copy picked not a flag") << QByteArray("CopyPickedColor=on\r\n") << "rgb" << false;
}

void tst_MainSettings::CopyFormatIsReadByItsKey()
{
    QFETCH(QByteArray, Main);
    QFETCH(QString, Choice);
    QFETCH(bool, CopyPicked);
    TMemIniFile ini;
    ini.SetText(QString::fromLatin1("[MAIN]\r\n" + Main));
    // The current format is not HTML, so a read that keeps it shows.
    TMainPreferences current = Current;
    current.CopyChoice = {TCopyFormat::Rgb};
    const TMainPreferences read = LoadMainSettings(ini, current);
    // The choice is turned back into its key, so the accepted rows also show that reading and
    // writing use the same names.
    QCOMPARE(CopyChoiceKey(read.CopyChoice), Choice);
    QCOMPARE(read.CopyPickedColor, CopyPicked);
}

void tst_MainSettings::CopySettingsAreWrittenOnlyWhenChanged()
{
    TMainPreferences preferences{true, RgbToColor(1, 2, 3)};
    preferences.CopyChoice = {TCopyFormat::CssRgbComma};
    preferences.CopyPickedColor = true;
    TMemIniFile ini;
    SaveMainSettings(ini, preferences);
    QCOMPARE(ini.Text(), QString("[MAIN]\r\nMoreColorConv=1\r\nLastColor=#010203\r\n"
                                 "CopyFormat=css-rgb-comma\r\nCopyPickedColor=1\r\n\r\n"));
    const TMainPreferences read = LoadMainSettings(ini, Current);
    QCOMPARE(read.CopyChoice, TCopyChoice{TCopyFormat::CssRgbComma});
    QVERIFY(read.CopyPickedColor);
    // A template is kept by its number, and read back as that template.
    preferences.CopyChoice = TCopyChoice::OfTemplate(2);
    // OfTemplate counts from 0 and the file from 1, so OfTemplate(2) is written as template-3.
    SaveMainSettings(ini, preferences);
    QVERIFY(ini.Text().contains(QStringLiteral("CopyFormat=template-3\r\n")));
    QCOMPARE(LoadMainSettings(ini, Current).CopyChoice, TCopyChoice::OfTemplate(2));
    // With the copy settings back at their defaults both keys have to vanish, leaving the same two
    // lines as a file that never had them.
    SaveMainSettings(ini, {true, RgbToColor(1, 2, 3)});
    QCOMPARE(ini.Text(), QString("[MAIN]\r\nMoreColorConv=1\r\nLastColor=#010203\r\n\r\n"));
}

void tst_MainSettings::Utf16FileIsReadAndWrittenBackInUtf16_data()
{
    QTest::addColumn<TTextEncoding>("Encoding");
    QTest::newRow("UTF-16 LE") << TTextEncoding::Utf16LE;
    QTest::newRow("UTF-16 BE") << TTextEncoding::Utf16BE;
}

// A settings file saved in UTF-16 by another editor: its settings are read, and saving keeps
// it UTF-16 with every other section intact (not UTF-8 keys holding NUL bytes).
void tst_MainSettings::Utf16FileIsReadAndWrittenBackInUtf16()
{
    QFETCH(TTextEncoding, Encoding);
    // The umlaut and the sharp s lie outside ASCII, so this section also shows whether the text
    // was decoded and encoded correctly.
    const QString other = QString::fromUtf8("[FormMain]\r\nFormMain.Caption=Grüße\r\n\r\n");
    const QString text = other + "[MAIN]\r\nMoreColorConv=0\r\nLastColor=#FF0000\r\n\r\n";
    QTemporaryDir dir;
    const QString path = dir.filePath("hueset.ini");
    // The byte order mark is put in front by hand, as EncodeText gives only the text.
    QVERIFY(WriteAll(path, ByteOrderMark(Encoding).toByteArray() + EncodeText(text, Encoding)));
    TSettingsFile settings(path);
    const TMainPreferences read = LoadMainSettings(settings.Ini(), Current);
    QCOMPARE(read.MoreConverters, false);
    QCOMPARE(read.LastColor, RgbToColor(255, 0, 0));

    SaveMainSettings(settings.Ini(), {true, RgbToColor(0, 128, 0)});
    // SaveMainSettings changes the ini in memory; the file on disk follows only with this call, so
    // it has to come before the bytes are read back.
    settings.Save();
    const QString saved = other + "[MAIN]\r\nMoreColorConv=1\r\nLastColor=#008000\r\n\r\n";
    // Compared as bytes, so that the mark, the byte order and the line ends count along with the
    // text. The new colour 0,128,0 appears as #008000.
    QCOMPARE(ReadAll(path), ByteOrderMark(Encoding).toByteArray() + EncodeText(saved, Encoding));
}

QTEST_GUILESS_MAIN(tst_MainSettings)
#include "tst_MainSettings.moc"
