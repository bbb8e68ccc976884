#include "app/MainSettings.h"

#include "storage/FileError.h"
#include "storage/TextEncoding.h"

#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QByteArray Bom = "\xEF\xBB\xBF";
const TMainPreferences Current{true, RgbToColor(51, 51, 51)};

} // namespace

Q_DECLARE_METATYPE(TTextEncoding)

class tst_MainSettings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void MissingFileGivesNothing();
    void SectionIsRead_data();
    void SectionIsRead();
    void UnreadableFileRaisesFileError();
    void SaveKeepsOtherSectionsAndMakesTheFolder();
    void ShowContrastIsWrittenOnlyWhileOn();
    void CopyFormatIsReadByItsKey_data();
    void CopyFormatIsReadByItsKey();
    void CopySettingsAreWrittenOnlyWhenChanged();
    void Utf16FileIsReadAndWrittenBackInUtf16_data();
    void Utf16FileIsReadAndWrittenBackInUtf16();

private:
    QString IniPath() const { return FDir->filePath("hueset.ini"); }
    std::unique_ptr<QTemporaryDir> FDir;
};

void tst_MainSettings::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
}

void tst_MainSettings::MissingFileGivesNothing()
{
    QVERIFY(!LoadMainSettings(IniPath(), Current).has_value());
}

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
    QTest::newRow("no colour keeps the current one")
        << QByteArray("LastColor=rgb(1,2,3)\r\n") << true << RgbToColor(51, 51, 51) << false;
    QTest::newRow("short form") << QByteArray("LastColor=F60\r\n") << true << RgbToColor(255, 102, 0)
                                << false;
    QTest::newRow("contrast") << QByteArray("ShowContrast=1\r\n") << true << RgbToColor(51, 51, 51) << true;
    QTest::newRow("contrast not a flag")
        << QByteArray("ShowContrast=yes\r\n") << true << RgbToColor(51, 51, 51) << false;
}

void tst_MainSettings::SectionIsRead()
{
    QFETCH(QByteArray, Main);
    QFETCH(bool, More);
    QFETCH(TColor, Color);
    QFETCH(bool, Contrast);
    QVERIFY(WriteAll(IniPath(), Bom + "[MAIN]\r\n" + Main));
    const std::optional<TMainPreferences> read = LoadMainSettings(IniPath(), Current);
    QVERIFY(read.has_value());
    QCOMPARE(read->MoreConverters, More);
    QCOMPARE(read->LastColor, Color);
    QCOMPARE(read->ShowContrast, Contrast);
}

void tst_MainSettings::UnreadableFileRaisesFileError()
{
    QVERIFY(QDir(FDir->path()).mkdir("hueset.ini"));
    QVERIFY_THROWS_EXCEPTION(EFileError, LoadMainSettings(IniPath(), Current));
}

void tst_MainSettings::SaveKeepsOtherSectionsAndMakesTheFolder()
{
    const QString nested = FDir->filePath("user/config/hueset.ini");
    SaveMainSettings(nested, {false, RgbToColor(1, 2, 3)});
    QCOMPARE(ReadAll(nested), Bom + "[MAIN]\r\nMoreColorConv=0\r\nLastColor=#010203\r\n\r\n");

    QVERIFY(WriteAll(IniPath(), Bom + "[FormMain]\r\nFormMain.Width=900\r\n\r\n"));
    SaveMainSettings(IniPath(), {true, RgbToColor(255, 102, 0)});
    QCOMPARE(ReadAll(IniPath()), Bom + "[FormMain]\r\nFormMain.Width=900\r\n\r\n"
                                       "[MAIN]\r\nMoreColorConv=1\r\nLastColor=#FF6600\r\n\r\n");
}

void tst_MainSettings::ShowContrastIsWrittenOnlyWhileOn()
{
    SaveMainSettings(IniPath(), {true, RgbToColor(1, 2, 3), true});
    QCOMPARE(ReadAll(IniPath()),
             Bom + "[MAIN]\r\nMoreColorConv=1\r\nLastColor=#010203\r\nShowContrast=1\r\n\r\n");
    SaveMainSettings(IniPath(), {true, RgbToColor(1, 2, 3), false});
    QCOMPARE(ReadAll(IniPath()), Bom + "[MAIN]\r\nMoreColorConv=1\r\nLastColor=#010203\r\n\r\n");
}

void tst_MainSettings::CopyFormatIsReadByItsKey_data()
{
    QTest::addColumn<QByteArray>("Main");
    QTest::addColumn<TCopyFormat>("Format");
    QTest::addColumn<bool>("CopyPicked");
    QTest::newRow("missing keeps the current") << QByteArray() << TCopyFormat::Rgb << false;
    QTest::newRow("css-hsl") << QByteArray("CopyFormat=css-hsl\r\n") << TCopyFormat::CssHsl << false;
    QTest::newRow("cpp-hex") << QByteArray("CopyFormat=cpp-hex\r\n") << TCopyFormat::CppHex << false;
    QTest::newRow("unknown name is HTML")
        << QByteArray("CopyFormat=css-lab\r\n") << TCopyFormat::Html << false;
    QTest::newRow("empty is HTML") << QByteArray("CopyFormat=\r\n") << TCopyFormat::Html << false;
    QTest::newRow("case matters") << QByteArray("CopyFormat=CSS-HEX\r\n") << TCopyFormat::Html << false;
    QTest::newRow("copy picked") << QByteArray("CopyPickedColor=1\r\n") << TCopyFormat::Rgb << true;
    QTest::newRow("copy picked not a flag")
        << QByteArray("CopyPickedColor=on\r\n") << TCopyFormat::Rgb << false;
}

void tst_MainSettings::CopyFormatIsReadByItsKey()
{
    QFETCH(QByteArray, Main);
    QFETCH(TCopyFormat, Format);
    QFETCH(bool, CopyPicked);
    QVERIFY(WriteAll(IniPath(), Bom + "[MAIN]\r\n" + Main));
    // The current format is not HTML, so a read that keeps it shows.
    TMainPreferences current = Current;
    current.CopyFormat = TCopyFormat::Rgb;
    const std::optional<TMainPreferences> read = LoadMainSettings(IniPath(), current);
    QVERIFY(read.has_value());
    QCOMPARE(read->CopyFormat, Format);
    QCOMPARE(read->CopyPickedColor, CopyPicked);
}

void tst_MainSettings::CopySettingsAreWrittenOnlyWhenChanged()
{
    TMainPreferences preferences{true, RgbToColor(1, 2, 3)};
    preferences.CopyFormat = TCopyFormat::CssRgbComma;
    preferences.CopyPickedColor = true;
    SaveMainSettings(IniPath(), preferences);
    QCOMPARE(ReadAll(IniPath()), Bom + "[MAIN]\r\nMoreColorConv=1\r\nLastColor=#010203\r\n"
                                       "CopyFormat=css-rgb-comma\r\nCopyPickedColor=1\r\n\r\n");
    const std::optional<TMainPreferences> read = LoadMainSettings(IniPath(), Current);
    QVERIFY(read.has_value());
    QCOMPARE(read->CopyFormat, TCopyFormat::CssRgbComma);
    QVERIFY(read->CopyPickedColor);
    SaveMainSettings(IniPath(), {true, RgbToColor(1, 2, 3)});
    QCOMPARE(ReadAll(IniPath()), Bom + "[MAIN]\r\nMoreColorConv=1\r\nLastColor=#010203\r\n\r\n");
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
    const QString other = QString::fromUtf8("[FormMain]\r\nFormMain.Caption=Grüße\r\n\r\n");
    const QString text = other + "[MAIN]\r\nMoreColorConv=0\r\nLastColor=#FF0000\r\n\r\n";
    QVERIFY(WriteAll(IniPath(), ByteOrderMark(Encoding).toByteArray() + EncodeText(text, Encoding)));
    const std::optional<TMainPreferences> read = LoadMainSettings(IniPath(), Current);
    QVERIFY(read.has_value());
    QCOMPARE(read->MoreConverters, false);
    QCOMPARE(read->LastColor, RgbToColor(255, 0, 0));

    SaveMainSettings(IniPath(), {true, RgbToColor(0, 128, 0)});
    const QString saved = other + "[MAIN]\r\nMoreColorConv=1\r\nLastColor=#008000\r\n\r\n";
    QCOMPARE(ReadAll(IniPath()), ByteOrderMark(Encoding).toByteArray() + EncodeText(saved, Encoding));
}

QTEST_GUILESS_MAIN(tst_MainSettings)
#include "tst_MainSettings.moc"
