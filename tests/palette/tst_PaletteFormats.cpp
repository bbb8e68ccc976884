/*
 * Tests how palettes are written to and recognised from files: the table of formats, the choice of
 * a format by file name or by content, round trips, and what a failed export leaves behind. Slots
 * ending in _data fill rows, and Qt Test then runs the slot of the same name once per row. The
 * typical path is a palette filled by a helper, ExportPaletteFile into a QTemporaryDir,
 * TryLoadFromFile into a fresh palette, and a comparison of the two. Tests that touch the disk
 * make their own folder, so they do not depend on one another's files. The file-size limit is
 * process-wide and is therefore confined to a small scope.
 */
#include "PaletteDescription.h"
#include "palette/AsePalette.h"
#include "palette/ColorPalette.h"
#include "palette/PaletteFormats.h"
#include "storage/FileError.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/resource.h>

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// row-filling slot must be named exactly like its test plus _data, or its test runs without rows.
class tst_PaletteFormats : public QObject {
    Q_OBJECT

private slots:
    void FormatTable();
    void DataTypeNames();
    void ExportFormatOfFileName_data();
    void ExportFormatOfFileName();
    void DetectedByContentNotByName_data();
    void DetectedByContentNotByName();
    void AseHeaderWinsOverIniLookingBytes();
    void JsonAndIniMarkersComeFirst();
    void RoundTrips_data();
    void RoundTrips();
    void EmptyPaletteRoundTripsOrIsRefused_data();
    void EmptyPaletteRoundTripsOrIsRefused();
    void ExportWritesJsonAndIniAsTheirSavers();
    void ExportReportsUnwritableFile();
};

namespace {

// Limits the size of the files this process writes while it lives; a write past
// the limit fails with EFBIG instead of raising SIGXFSZ.
class TFileSizeLimit {
public:
    // The caller must ask IsSet() afterwards, because a failure of getrlimit or setrlimit is only
    // recorded, not raised.
    explicit TFileSizeLimit(rlim_t Bytes)
    {
        // Ignoring the signal comes before lowering the limit: the default action of SIGXFSZ ends
        // the process, so an oversized write in between would kill the test run.
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        FSet = getrlimit(RLIMIT_FSIZE, &FOld) == 0;
        if (FSet) {
            rlimit limit = FOld;
            // Only the soft limit is lowered. The hard limit stays, so the destructor can raise
            // the soft one again without privileges.
            limit.rlim_cur = Bytes;
            FSet = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
    }
    ~TFileSizeLimit()
    {
        // The limit goes back before the signal handler does; in the reverse order a write between
        // the two calls could still end the process.
        if (FSet)
            setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    bool IsSet() const { return FSet; }
    // A copy would restore the limit and the handler a second time, possibly while another object
    // still relies on them.
    TFileSizeLimit(const TFileSizeLimit &) = delete;
    TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;

private:
    // Holds real values only if getrlimit succeeded; the destructor reads it only when FSet is
    // true.
    rlimit FOld{};
    void (*FOldHandler)(int) = SIG_DFL;
    bool FSet = false;
};

// Replaces a file of that name and returns its full path. Failure aborts the whole run through
// qFatal, since a helper that returns a value cannot use QVERIFY. The file is closed on return, so
// callers can read it at once.
QString WriteTemp(const QTemporaryDir &Dir, const QString &Name, const QByteArray &Bytes)
{
    const QString path = Dir.filePath(Name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(Bytes) != Bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Several groups, names with blanks and non-ASCII letters, repeated colours.
void FillSample(TColorPalette &Palette)
{
    Palette.Clear();
    Palette.SetPaletteName(QStringLiteral("Sample \u00E9"));
    // The first group is filled completely before the second AddGroup, so this reference is not
    // used after the palette has grown.
    TColorGroup &first = Palette.AddGroup(QStringLiteral("First"));
    first.AddColor(RgbToColor(255, 0, 0), QStringLiteral("Red"));
    first.AddColor(RgbToColor(0, 128, 0), QStringLiteral("Dark green"));
    // Same colour as the entry before but another name, with characters outside Latin-1: a format
    // that merges equal colours or narrows the text fails the comparison in RoundTrips.
    first.AddColor(RgbToColor(0, 128, 0), QStringLiteral("Gr\u00FCn \u540D\u524D"));
    TColorGroup &second = Palette.AddGroup(QStringLiteral("Second"));
    // Three different channel values, so that a reader or writer swapping channels is noticed.
    second.AddColor(RgbToColor(1, 2, 3), QStringLiteral("Almost black"));
    second.AddColor(RgbToColor(254, 253, 252), QStringLiteral("Almost white"));
}

// The colours of all groups in order, with or without their names.
QStringList Colors(const TColorPalette &Palette, bool WithNames)
{
    // Group borders leave no trace in the result. That lets RoundTrips compare a two-group palette
    // with a reloaded one whose colours all sit in a single group.
    QStringList result;
    for (int g = 0; g < Palette.ColorGroupCount(); ++g)
        for (int i = 0; i < Palette.GetColorGroup(g).Count(); ++i) {
            const TColorItem item = Palette.GetColorGroup(g).GetColorItem(i);
            result << QString::number(item.Color, 16) + (WithNames ? u' ' + item.Name : QString());
        }
    return result;
}

} // namespace

void tst_PaletteFormats::FormatTable()
{
    QSet<QString> names;
    for (const TPaletteFileFormatInfo &info : PaletteFileFormats()) {
        QVERIFY(!names.contains(info.Name.toString()));
        names.insert(info.Name.toString());
        // Compares addresses, not contents: the lookup has to return the table's own entry, not a
        // copy of it.
        QCOMPARE(FindPaletteFileFormat(info.Name), &info);
        // For the suffix "gpl" the filter must end in "(*.gpl)", so a format's own filter offers
        // one pattern, unlike the import filter below, which may list several.
        QVERIFY2(info.DialogFilter.endsWith(QString(QStringLiteral("(*.") + info.Suffix.toString() + u')')),
                 qPrintable(info.DialogFilter.toString()));
    }
    // Compared as a set, so the table's order does not matter here; the export names below are
    // compared as a list, where it does.
    QCOMPARE(names, (QSet<QString>{"json", "json-compact", "ini", "gpl", "ase", "css", "hex", "tokens",
                                   "scss", "tailwind"}));
    QStringList exportNames;
    for (const TPaletteFileFormatInfo &info : PaletteExportFormats())
        exportNames << info.Name.toString();
    QCOMPARE(exportNames, (QStringList{"gpl", "ase", "css", "hex", "tokens", "scss", "tailwind"}));
    // Lookup by name is case-sensitive, whereas the suffix of a file name is not: "B.GPL" is
    // expected to give gpl.
    QCOMPARE(FindPaletteFileFormat(u"GPL"), nullptr);
    QCOMPARE(FindPaletteFileFormat(u""), nullptr);
    // All palette files first, one filter per format, all files last.
    QCOMPARE(
        PaletteImportFilter().split(QStringLiteral(";;")),
        (QStringList{"Palette files (*.hueset *.json *.ini *.gpl *.ase *.hex *.txt)",
                     "Hueset palette (*.hueset *.json)", "INI palette (*.ini)", "GIMP palette (*.gpl)",
                     "Adobe Swatch Exchange (*.ase)", "Hex colour list (*.hex *.txt)", "All files (*)"}));
}

void tst_PaletteFormats::ExportFormatOfFileName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("format"); // empty: no export format's suffix
    QTest::newRow("gpl") << "/a/b.gpl"
                         << "gpl";
    QTest::newRow("upper case") << "B.GPL"
                                << "gpl";
    QTest::newRow("ase") << "b.ase"
                         << "ase";
    // The suffix fits two export formats, css and tailwind, and the answer has to be css.
    QTest::newRow("css before tailwind") << "theme.css"
                                         << "css";
    QTest::newRow("hex") << "b.hex"
                         << "hex";
    QTest::newRow("tokens") << "b.tokens.json"
                            << "tokens";
    // The json palette formats are not among the export formats, so a bare ".json" falls to
    // tokens, just as ".tokens.json" does.
    QTest::newRow("plain json is tokens") << "b.json"
                                          << "tokens";
    QTest::newRow("scss") << "b.scss"
                          << "scss";
    // The dot belongs to the folder; only the last part of the path may count.
    QTest::newRow("no suffix") << "/a.gpl/b"
                               << "";
    QTest::newRow("other suffix") << "b.txt"
                                  << "";
    // A name made of nothing but the suffix has no base name and counts as having no format.
    QTest::newRow("suffix alone") << ".gpl"
                                  << "";
    QTest::newRow("suffix without the dot") << "bgpl"
                                            << "";
    QTest::newRow("hueset") << "b.hueset"
                            << "";
}

void tst_PaletteFormats::ExportFormatOfFileName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, format);
    // The leading :: is needed, because inside the class the plain name means this test slot and
    // hides the free function.
    const TPaletteFileFormatInfo *info = ::ExportFormatOfFileName(fileName);
    // A null result becomes a null QString, which compares equal to the empty string in the rows
    // without a format.
    QCOMPARE(info ? info->Name.toString() : QString(), format);
    if (info)
        QVERIFY(FileNameFitsFormat(fileName, info->Format));
    // Both CSS writers take ".css".
    QCOMPARE(FileNameFitsFormat(fileName, TPaletteFileFormat::Tailwind), format == u"css");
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
    TColorPalette sample;
    FillSample(sample);
    QTest::newRow("gpl") << QByteArray("GIMP Palette\n1 2 3 x\n") << int(pdtGpl);
    // The bytes come from the writer itself, as the binary format cannot be spelled out readably
    // like the text samples.
    QTest::newRow("ase") << AsePaletteBytes(sample) << int(pdtAse);
    QTest::newRow("hex") << QByteArray("ff0000\n") << int(pdtHex);
    QTest::newRow("json") << sample.AsJsonStr(false) << int(pdtJson);
    QTest::newRow("ini") << QByteArray("[a]\nColor=#FF0000\n") << int(pdtIni);
    QTest::newRow("nothing") << QByteArray("red\n") << int(pdtUnknown);
}

void tst_PaletteFormats::DetectedByContentNotByName()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, type);
    QTemporaryDir dir;
    // The same bytes are loaded under seven names, six with suffixes that mostly contradict the
    // content and one without any, so a loader that looks at the name fails in some of them.
    for (const char *name : {"p.gpl", "p.ase", "p.hex", "p.hueset", "p.ini", "p.css", "p"}) {
        // A new palette per name, so that a type left from the previous load cannot satisfy the
        // check.
        TColorPalette palette;
        const QString path = WriteTemp(dir, QLatin1StringView(name), bytes);
        QCOMPARE(palette.TryLoadFromFile(path), type != pdtUnknown);
        QCOMPARE(int(palette.PaletteDataType()), type);
    }
}

void tst_PaletteFormats::AseHeaderWinsOverIniLookingBytes()
{
    // A group name "\n[x]\n" puts bytes that trim to "[\0x\0]" on a line of their own.
    TColorPalette palette;
    // In big-endian UTF-16, as ASE stores names, this one is 00 0A 00 5B 00 78 00 5D 00 0A.
    // Between the two 0A bytes lies what looks like an INI section header.
    palette.AddGroup(QStringLiteral("\n[x]\n")).AddColor(clRed, QStringLiteral("r"));
    const QByteArray bytes = AsePaletteBytes(palette);
    // Establishes the conflict: text detection alone calls these bytes INI. Without this check the
    // test could pass on data that no longer clashes.
    QCOMPARE(TColorPalette::DetectPaletteDataType(QByteArrayView(bytes), 40), pdtIni);
    TColorPalette reloaded;
    QVERIFY(reloaded.TryLoadFromBytes(bytes));
    QCOMPARE(reloaded.PaletteDataType(), pdtAse);
    QCOMPARE(DescribePalette(reloaded), DescribePalette(palette));
}

void tst_PaletteFormats::JsonAndIniMarkersComeFirst()
{
    // The text detection decides before the other formats are tried.
    TColorPalette palette;
    // The first line is a GIMP header, yet the section and its Color key make the result INI.
    QVERIFY(palette.TryLoadFromBytes("GIMP Palette\n[Color_1]\nColor=#0000FF\n"));
    QCOMPARE(palette.PaletteDataType(), pdtIni);
    QCOMPARE(palette.AllColorCount(), 1);
    // A JSON marker decides for JSON; the text does not parse, so it is not tried as a hex list.
    QVERIFY(!palette.TryLoadFromBytes("ff0000\n\"Palette\": {}\n"));
    // The palette still held one colour from the load above, so these checks also show that a
    // failed load empties it and resets its type.
    QCOMPARE(palette.PaletteDataType(), pdtUnknown);
    QCOMPARE(palette.ColorGroupCount(), 0);
}

void tst_PaletteFormats::RoundTrips_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("type");
    // The last two columns tell what survives in the format: colour names, and the division into
    // groups. INI and GPL keep names but flatten the groups; hex keeps the colours alone.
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
    TColorPalette palette;
    FillSample(palette);
    QTemporaryDir dir;
    // No suffix, so the reload has to recognise the format from the content.
    const QString path = dir.filePath(QStringLiteral("out"));
    ExportPaletteFile(path, palette, TPaletteFileFormat(format));
    TColorPalette reloaded;
    QVERIFY(reloaded.TryLoadFromFile(path));
    QCOMPARE(int(reloaded.PaletteDataType()), type);
    QCOMPARE(Colors(reloaded, names), Colors(palette, names));
    if (groups) {
        QCOMPARE(reloaded.ColorGroupCount(), 2);
        QCOMPARE(reloaded.GetColorGroup(1).GroupName(), QStringLiteral("Second"));
    } else {
        // The five colours of both sample groups come back in one group, their order already
        // checked by the comparison above.
        QCOMPARE(reloaded.ColorGroupCount(), 1);
    }
    if (type == pdtGpl || type == pdtJson)
        QCOMPARE(reloaded.PaletteName(), palette.PaletteName());
}

void tst_PaletteFormats::EmptyPaletteRoundTripsOrIsRefused_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("onlyNone");
    QTest::addColumn<bool>("written");
    for (const TPaletteFileFormatInfo &info : PaletteFileFormats()) {
        // Rows are made from the table, so a format added there is tested as well and is expected
        // to be written unless it is named here.
        const bool refused = info.Format == TPaletteFileFormat::Hex || info.Format == TPaletteFileFormat::Ini;
        QTest::addRow("%s, empty", qPrintable(info.Name.toString())) << int(info.Format) << false << !refused;
    }
    // The hex list leaves out clNone, so such a palette writes nothing either.
    QTest::newRow("hex, clNone only") << int(TPaletteFileFormat::Hex) << true << false;
    // Unlike hex, INI does write clNone, so the file has one colour and must load again.
    QTest::newRow("ini, clNone only") << int(TPaletteFileFormat::Ini) << true << true;
}

// An empty palette either comes back empty from the file written in a format, or that format
// refuses to write it (a hex list or an INI file without colours would not load); CSS,
// tokens, SCSS and Tailwind are only written.
void tst_PaletteFormats::EmptyPaletteRoundTripsOrIsRefused()
{
    QFETCH(int, format);
    QFETCH(bool, onlyNone);
    QFETCH(bool, written);
    TColorPalette palette;
    // Empty means without colours, not without groups: the palette has one unnamed group.
    palette.AddGroup(QString());
    if (onlyNone)
        palette.GetColorGroup(0).AddColor(clNone, QStringLiteral("none"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out"));
    // The prediction is checked before the export, and the export must then agree with it.
    QCOMPARE(WritesLoadableFile(palette, TPaletteFileFormat(format)), written);
    QString error;
    try {
        ExportPaletteFile(path, palette, TPaletteFileFormat(format));
    } catch (const EFileError &e) {
        error = e.Message();
    }
    if (!written) {
        // Uses the enum value as an index, so the table must stay in the order of
        // TPaletteFileFormat; otherwise the expected message would name another format.
        const QString name = PaletteFileFormats()[std::size_t(format)].Name.toString();
        QCOMPARE(error, QStringLiteral("Cannot write a palette without colours in the %1 format: "
                                       "such a file would not load again.")
                            .arg(name));
        // The refusal has to come before anything is created at the target path.
        QVERIFY(!QFile::exists(path));
        return;
    }
    QCOMPARE(error, QString());
    // The formats that are written only.
    if (!QList<TPaletteFileFormat>{TPaletteFileFormat::Json, TPaletteFileFormat::JsonCompact,
                                   TPaletteFileFormat::Gpl, TPaletteFileFormat::Ase, TPaletteFileFormat::Ini}
             .contains(TPaletteFileFormat(format)))
        return;
    // Hex never gets here, since both of its rows expect a refusal and have returned above.
    TColorPalette reloaded;
    QVERIFY(reloaded.TryLoadFromFile(path));
    QCOMPARE(reloaded.AllColorCount(), palette.AllColorCount());
}

void tst_PaletteFormats::ExportWritesJsonAndIniAsTheirSavers()
{
    TColorPalette palette;
    FillWebBasics(palette);
    QTemporaryDir dir;
    const QString exported = dir.filePath(QStringLiteral("exported"));
    const QString saved = dir.filePath(QStringLiteral("saved"));
    ExportPaletteFile(exported, palette, TPaletteFileFormat::Json);
    // Compared byte for byte with stored reference files, so a deliberate change to a writer's
    // output needs those files renewed too. HUESET_TEST_DATA_DIR must be a string literal, as it
    // is joined to the file name at compile time.
    QCOMPARE(ReadAll(exported), ReadAll(QStringLiteral(HUESET_TEST_DATA_DIR "/web_basics.hueset")));
    ExportPaletteFile(exported, palette, TPaletteFileFormat::JsonCompact);
    QCOMPARE(ReadAll(exported), ReadAll(QStringLiteral(HUESET_TEST_DATA_DIR "/web_basics_compact.hueset")));
    ExportPaletteFile(exported, palette, TPaletteFileFormat::Ini);
    palette.SaveToIniFile(saved);
    // Two checks together: the export equals what SaveToIniFile writes, and both equal the stored
    // file, so they cannot drift in step unnoticed.
    QCOMPARE(ReadAll(exported), ReadAll(saved));
    QCOMPARE(ReadAll(exported), ReadAll(QStringLiteral(HUESET_TEST_DATA_DIR "/red_green.ini")));
}

void tst_PaletteFormats::ExportReportsUnwritableFile()
{
    TColorPalette palette;
    FillWebBasics(palette);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A regular file that serves as the "folder" of the second path; its content is checked after
    // the loop.
    const QString file = WriteTemp(dir, QStringLiteral("file"), "x");
    // Neither path can be made, whoever runs the test: a missing folder, a file as the folder.
    for (const QString &path : {dir.filePath(QStringLiteral("no/such/folder/p.gpl")), file + "/p.gpl"}) {
        // Goes through the full table, so json and ini, which are not export formats, must report
        // the failure in the same way.
        for (const TPaletteFileFormatInfo &info : PaletteFileFormats()) {
            bool raised = false;
            try {
                ExportPaletteFile(path, palette, info.Format);
            } catch (const EFileError &) {
                raised = true;
            }
            QVERIFY2(raised, qPrintable(info.Name.toString() + u' ' + path));
            QVERIFY(!QFile::exists(path));
        }
    }
    QCOMPARE(ReadAll(file), QByteArray("x"));

    // A failed export leaves the old file as it was and no temporary file beside it. The
    // write fails on a file-size limit, which binds root too.
    const QString old = WriteTemp(dir, QStringLiteral("old.gpl"), "old");
    // Hidden files are listed too, since a leftover temporary file might have a name starting with
    // a dot.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    bool raised = false;
    {
        // The line "GIMP Palette" takes 13 bytes with its newline, so 16 bytes cannot hold the
        // palette. The inner block ends the limit before the checks below, as test output sent to
        // a file would be bound by it too.
        TFileSizeLimit limit(16);
        QVERIFY(limit.IsSet());
        try {
            ExportPaletteFile(old, palette, TPaletteFileFormat::Gpl);
        } catch (const EFileError &) {
            raised = true;
        }
    }
    QVERIFY(raised);
    QCOMPARE(ReadAll(old), QByteArray("old"));
    // The same list as before means that nothing was added beside the old file and that it was not
    // removed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
}

// Runs the tests without creating an application object. The .moc include after it is needed
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_APPLESS_MAIN(tst_PaletteFormats)
#include "tst_PaletteFormats.moc"
