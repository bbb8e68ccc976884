#include "PaletteDescription.h"
#include "palette/AsePalette.h"
#include "palette/ColorPalette.h"
#include "palette/PaletteFormats.h"
#include "settings/FileError.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class tst_PaletteFormats : public QObject {
    Q_OBJECT

private slots:
    void FormatTable();
    void DataTypeNames();
    void DetectedByContentNotByName_data();
    void DetectedByContentNotByName();
    void AseHeaderWinsOverIniLookingBytes();
    void JsonAndIniMarkersComeFirst();
    void RoundTrips_data();
    void RoundTrips();
    void ExportWritesJsonAndIniAsTheirSavers();
    void ExportReportsUnwritableFile();
};

namespace {

QString WriteTemp(const QTemporaryDir &Dir, const QString &Name, const QByteArray &Bytes)
{
    const QString Path = Dir.filePath(Name);
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate) || File.write(Bytes) != Bytes.size())
        qFatal("cannot write %s", qPrintable(Path));
    return Path;
}

// Several groups, names with blanks and non-ASCII letters, repeated colours.
void FillSample(TColorPalette &Palette)
{
    Palette.Clear();
    Palette.SetPaletteName(QStringLiteral("Sample \u00E9"));
    TColorGroup &First = Palette.AddGroup(QStringLiteral("First"));
    First.AddColor(RgbToColor(255, 0, 0), QStringLiteral("Red"));
    First.AddColor(RgbToColor(0, 128, 0), QStringLiteral("Dark green"));
    First.AddColor(RgbToColor(0, 128, 0), QStringLiteral("Gr\u00FCn \u540D\u524D"));
    TColorGroup &Second = Palette.AddGroup(QStringLiteral("Second"));
    Second.AddColor(RgbToColor(1, 2, 3), QStringLiteral("Almost black"));
    Second.AddColor(RgbToColor(254, 253, 252), QStringLiteral("Almost white"));
}

// The colours of all groups in order, with or without their names.
QStringList Colors(const TColorPalette &Palette, bool WithNames)
{
    QStringList Result;
    for (int G = 0; G < Palette.ColorGroupCount(); ++G)
        for (int I = 0; I < Palette.GetColorGroup(G).Count(); ++I) {
            const TColorItem Item = Palette.GetColorGroup(G).GetColorItem(I);
            Result << QString::number(Item.Color, 16) + (WithNames ? u' ' + Item.Name : QString());
        }
    return Result;
}

} // namespace

void tst_PaletteFormats::FormatTable()
{
    QSet<QString> Names;
    for (const TPaletteFileFormatInfo &Info : PaletteFileFormats()) {
        QVERIFY(!Names.contains(Info.Name.toString()));
        Names.insert(Info.Name.toString());
        QCOMPARE(FindPaletteFileFormat(Info.Name), &Info);
        QVERIFY2(Info.DialogFilter.endsWith(QString(QStringLiteral("(*.") + Info.Suffix.toString() + u')')),
                 qPrintable(Info.DialogFilter.toString()));
    }
    QCOMPARE(Names, (QSet<QString>{"json", "json-compact", "ini", "gpl", "ase", "css", "hex"}));
    QStringList Export;
    for (const TPaletteFileFormatInfo &Info : PaletteExportFormats())
        Export << Info.Name.toString();
    QCOMPARE(Export, (QStringList{"gpl", "ase", "css", "hex"}));
    QCOMPARE(FindPaletteFileFormat(u"GPL"), nullptr);
    QCOMPARE(FindPaletteFileFormat(u""), nullptr);
    for (const char *Suffix : {"*.hueset", "*.ini", "*.gpl", "*.ase", "*.hex", "All files (*)"})
        QVERIFY(PaletteImportFilter().contains(QLatin1StringView(Suffix)));
}

void tst_PaletteFormats::DataTypeNames()
{
    QCOMPARE(PaletteDataTypeName(pdtUnknown), u"unknown");
    QCOMPARE(PaletteDataTypeName(pdtJson), u"json");
    QCOMPARE(PaletteDataTypeName(pdtIni), u"ini");
    QCOMPARE(PaletteDataTypeName(pdtGpl), u"gpl");
    QCOMPARE(PaletteDataTypeName(pdtAse), u"ase");
    QCOMPARE(PaletteDataTypeName(pdtHex), u"hex");
    // The first three keep their values, so nothing that stored them changes meaning.
    QCOMPARE(int(pdtUnknown), 0);
    QCOMPARE(int(pdtJson), 1);
    QCOMPARE(int(pdtIni), 2);
}

void tst_PaletteFormats::DetectedByContentNotByName_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("type");
    TColorPalette Sample;
    FillSample(Sample);
    QTest::newRow("gpl") << QByteArray("GIMP Palette\n1 2 3 x\n") << int(pdtGpl);
    QTest::newRow("ase") << AsePaletteBytes(Sample) << int(pdtAse);
    QTest::newRow("hex") << QByteArray("ff0000\n") << int(pdtHex);
    QTest::newRow("json") << Sample.AsJsonStr(false) << int(pdtJson);
    QTest::newRow("ini") << QByteArray("[a]\nColor=#FF0000\n") << int(pdtIni);
    QTest::newRow("nothing") << QByteArray("red\n") << int(pdtUnknown);
}

void tst_PaletteFormats::DetectedByContentNotByName()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, type);
    QTemporaryDir Dir;
    for (const char *Name : {"p.gpl", "p.ase", "p.hex", "p.hueset", "p.ini", "p.css", "p"}) {
        TColorPalette Palette;
        const QString Path = WriteTemp(Dir, QLatin1StringView(Name), bytes);
        QCOMPARE(Palette.TryLoadFromFile(Path), type != pdtUnknown);
        QCOMPARE(int(Palette.PaletteDataType()), type);
    }
}

void tst_PaletteFormats::AseHeaderWinsOverIniLookingBytes()
{
    // A group name "\n[x]\n" puts bytes that trim to "[\0x\0]" on a line of their own.
    TColorPalette Palette;
    Palette.AddGroup(QStringLiteral("\n[x]\n")).AddColor(clRed, QStringLiteral("r"));
    const QByteArray Bytes = AsePaletteBytes(Palette);
    QCOMPARE(TColorPalette::DetectPaletteDataType(QByteArrayView(Bytes), 40), pdtIni);
    TColorPalette Reloaded;
    QVERIFY(Reloaded.TryLoadFromBytes(Bytes));
    QCOMPARE(Reloaded.PaletteDataType(), pdtAse);
    QCOMPARE(DescribePalette(Reloaded), DescribePalette(Palette));
}

void tst_PaletteFormats::JsonAndIniMarkersComeFirst()
{
    // The text detection decides before the other formats are tried.
    TColorPalette Palette;
    QVERIFY(Palette.TryLoadFromBytes("GIMP Palette\n[Color_1]\nColor=#0000FF\n"));
    QCOMPARE(Palette.PaletteDataType(), pdtIni);
    QCOMPARE(Palette.AllColorCount(), 1);
    // A JSON marker decides for JSON; the text does not parse, so it is not tried as a hex list.
    QVERIFY(!Palette.TryLoadFromBytes("ff0000\n\"Palette\": {}\n"));
    QCOMPARE(Palette.PaletteDataType(), pdtUnknown);
    QCOMPARE(Palette.ColorGroupCount(), 0);
}

void tst_PaletteFormats::RoundTrips_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("names");
    QTest::addColumn<bool>("groups");
    QTest::newRow("json") << int(TPaletteFileFormat::Json) << int(pdtJson) << true << true;
    QTest::newRow("json-compact") << int(TPaletteFileFormat::JsonCompact) << int(pdtJson) << true << true;
    QTest::newRow("ini") << int(TPaletteFileFormat::Ini) << int(pdtIni) << true << false;
    QTest::newRow("gpl") << int(TPaletteFileFormat::Gpl) << int(pdtGpl) << true << false;
    QTest::newRow("ase") << int(TPaletteFileFormat::Ase) << int(pdtAse) << true << true;
    QTest::newRow("hex") << int(TPaletteFileFormat::Hex) << int(pdtHex) << false << false;
}

void tst_PaletteFormats::RoundTrips()
{
    QFETCH(int, format);
    QFETCH(int, type);
    QFETCH(bool, names);
    QFETCH(bool, groups);
    TColorPalette Palette;
    FillSample(Palette);
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("out"));
    ExportPaletteFile(Path, Palette, TPaletteFileFormat(format));
    TColorPalette Reloaded;
    QVERIFY(Reloaded.TryLoadFromFile(Path));
    QCOMPARE(int(Reloaded.PaletteDataType()), type);
    QCOMPARE(Colors(Reloaded, names), Colors(Palette, names));
    if (groups) {
        QCOMPARE(Reloaded.ColorGroupCount(), 2);
        QCOMPARE(Reloaded.GetColorGroup(1).GroupName(), QStringLiteral("Second"));
    } else {
        QCOMPARE(Reloaded.ColorGroupCount(), 1);
    }
    if (type == pdtGpl || type == pdtJson)
        QCOMPARE(Reloaded.PaletteName(), Palette.PaletteName());
}

void tst_PaletteFormats::ExportWritesJsonAndIniAsTheirSavers()
{
    TColorPalette Palette;
    FillWebBasics(Palette);
    QTemporaryDir Dir;
    const QString Exported = Dir.filePath(QStringLiteral("exported"));
    const QString Saved = Dir.filePath(QStringLiteral("saved"));
    ExportPaletteFile(Exported, Palette, TPaletteFileFormat::Json);
    QCOMPARE(ReadAll(Exported), ReadAll(QStringLiteral(HUESET_TEST_DATA_DIR "/web_basics.hueset")));
    ExportPaletteFile(Exported, Palette, TPaletteFileFormat::JsonCompact);
    QCOMPARE(ReadAll(Exported),
             ReadAll(QStringLiteral(HUESET_TEST_DATA_DIR "/web_basics_compact.hueset")));
    ExportPaletteFile(Exported, Palette, TPaletteFileFormat::Ini);
    Palette.SaveToIniFile(Saved);
    QCOMPARE(ReadAll(Exported), ReadAll(Saved));
    QCOMPARE(ReadAll(Exported), ReadAll(QStringLiteral(HUESET_TEST_DATA_DIR "/red_green.ini")));
}

void tst_PaletteFormats::ExportReportsUnwritableFile()
{
    TColorPalette Palette;
    FillWebBasics(Palette);
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("no/such/folder/p.gpl"));
    for (const TPaletteFileFormatInfo &Info : PaletteFileFormats()) {
        bool Raised = false;
        try {
            ExportPaletteFile(Path, Palette, Info.Format);
        } catch (const EFileError &) {
            Raised = true;
        }
        QVERIFY2(Raised, qPrintable(Info.Name.toString()));
        QVERIFY(!QFile::exists(Path));
    }
    // A failed export leaves the old file as it was.
    const QString Old = WriteTemp(Dir, QStringLiteral("old.gpl"), "old");
    QFile::setPermissions(Dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    bool Raised = false;
    try {
        ExportPaletteFile(Old, Palette, TPaletteFileFormat::Gpl);
    } catch (const EFileError &) {
        Raised = true;
    }
    QFile::setPermissions(Dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!Raised)
        QSKIP("the folder stays writable (running as root)");
    QCOMPARE(ReadAll(Old), QByteArray("old"));
}

QTEST_APPLESS_MAIN(tst_PaletteFormats)
#include "tst_PaletteFormats.moc"
