/*
 * Checks how a palette's format is recognised and what a load leaves behind when the input is odd,
 * damaged, huge or no regular file. Detection is tested first on plain text, then through the
 * loaders, which must either give the expected palette or return false with the palette empty. The
 * last tests bound the memory a load uses and read /proc/self, so they need Linux. The
 * address-space limit and the peak-memory mark belong to the whole process, so a test that changes
 * the limit must put it back before its checks can return early.
 */
#include "palette/ColorPalette.h"
#include "palette/PaletteDescription.h"
#include "storage/MemIniFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <fstream>
#include <string>
#include <utility>

class tst_PaletteDetection : public QObject {
    Q_OBJECT

private slots:
    void Detect_data();
    void Detect();
    void MarkerOnFortiethLineIsFound();
    void JsonFilesLoad_data();
    void JsonFilesLoad();
    void UnknownTextsDoNotLoad_data();
    void UnknownTextsDoNotLoad();
    void BadInputNeverLoadsGarbage_data();
    void BadInputNeverLoadsGarbage();
    void InvalidUtf8IsReplaced_data();
    void InvalidUtf8IsReplaced();
    void LongLines_data();
    void LongLines();
    void FailedLoadLeavesPaletteEmpty_data();
    void FailedLoadLeavesPaletteEmpty();
    void FailedLoadKeepsItsReason_data();
    void FailedLoadKeepsItsReason();
#ifndef HUESET_SANITIZED
    // Declared only where HUESET_SANITIZED is not set, with the definitions below under the same
    // condition. Sanitizers reserve huge ranges of address space, which does not go together with
    // a tight limit on it.
    void RunningOutOfMemoryFailsTheLoad_data();
    void RunningOutOfMemoryFailsTheLoad();
#endif
    void LoadFromBytesMatchesFile();
    void TextWithNulIsRefused_data();
    void TextWithNulIsRefused();
    void NulsAreRefusedBeforeTheFileIsRead();
    void ReadingHoldsAtMostThreeTimesTheFile_data();
    void ReadingHoldsAtMostThreeTimesTheFile();
};

namespace {

// The file name is fixed, so two calls with the same folder refer to the same file.
QString WriteTemp(const QTemporaryDir &Dir, const QByteArray &Bytes)
{
    return WriteTestFile(Dir, u"p.hueset", Bytes);
}

// The loaders that read a file or bytes, as a table column.
enum TLoader { lTryLoadFromFile, lLoadFromJsonFile, lLoadFromIniFile, lTryLoadFromBytes };

// The description of a palette with nothing in it. Rows add "[: ]" for a single group without name
// and colours.
const QString EmptyPalette = QStringLiteral("app=/ info=// groups=");

} // namespace

// The column "lines" says how many lines may be examined. Lines are trimmed first, and blank lines
// and those starting with ; or // do not count. A line decides for INI if it starts with [ and
// ends with ], and for JSON if a known member name in quotes comes first, with or without one
// brace before it.
void tst_PaletteDetection::Detect_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("expected");
    QTest::newRow("INI after comment lines")
        << QStringLiteral("; palette\n// test\n[Color_1]\nColor=1") << 40 << int(pdtIni);
    // The brace alone decides nothing; the name on the next line does.
    QTest::newRow("indented JSON on its second line")
        << QStringLiteral("{\n\t\"FormatInfo\": {\n") << 40 << int(pdtJson);
    QTest::newRow("compact JSON") << QStringLiteral("{\"FormatInfo\":{\"Version\":\"1.0\"}}") << 40
                                  << int(pdtJson);
    QTest::newRow("compact JSON with blanks")
        << QStringLiteral("{ \t \"Palette\": {}}") << 40 << int(pdtJson);
    QTest::newRow("quoted AppInfo") << QStringLiteral("\"AppInfo\": {") << 40 << int(pdtJson);
    QTest::newRow("quoted PaletteInfo") << QStringLiteral("\"PaletteInfo\"") << 40 << int(pdtJson);
    QTest::newRow("quoted Palette") << QStringLiteral("  \"Palette\": {") << 40 << int(pdtJson);
    // The closing quote belongs to the match, so a longer name that merely starts the same is not
    // taken.
    QTest::newRow("Palette without closing quote")
        << QStringLiteral("\"Palettes\": {") << 1 << int(pdtUnknown);
    QTest::newRow("lower-case name") << QStringLiteral("\"palette\": {") << 1 << int(pdtUnknown);
    QTest::newRow("name without quotes") << QStringLiteral("Palette: {") << 1 << int(pdtUnknown);
    QTest::newRow("other quoted name") << QStringLiteral("{\"Colors\": []}") << 1 << int(pdtUnknown);
    QTest::newRow("two braces") << QStringLiteral("{{\"Palette\": {}}") << 1 << int(pdtUnknown);
    QTest::newRow("[] is INI") << QStringLiteral("[]") << 40 << int(pdtIni);
    QTest::newRow("blanks around section") << QStringLiteral("  [Color_1]  \r\n") << 40 << int(pdtIni);
    // The line no longer ends in ], so it is no section header to the detector.
    QTest::newRow("comment after section") << QStringLiteral("[Color_1] ; comment") << 1 << int(pdtUnknown);
    QTest::newRow("lone bracket") << QStringLiteral("[") << 1 << int(pdtUnknown);
    // This could also be a JSON array, but the bracket test runs first.
    QTest::newRow("INI test before JSON test") << QStringLiteral("[\"Palette\"]") << 1 << int(pdtIni);
    QTest::newRow("first deciding line wins") << QStringLiteral("x\n\"Palette\"\n[a]") << 40 << int(pdtJson);
    // Zero is treated as one. The blank lines and the comment are free, so [a] is the first line
    // that counts.
    QTest::newRow("zero lines still examines one") << QStringLiteral("\n\n;c\n[a]") << 0 << int(pdtIni);
    // Here x uses up the only line, and [a] is never reached.
    QTest::newRow("zero lines examines only one") << QStringLiteral("x\n[a]") << 0 << int(pdtUnknown);
    QTest::newRow("second line beyond one") << QStringLiteral("{\n\"Palette\"") << 1 << int(pdtUnknown);
    QTest::newRow("second line within two") << QStringLiteral("{\n\"Palette\"") << 2 << int(pdtJson);
    QTest::newRow("empty") << QString() << 40 << int(pdtUnknown);
    QTest::newRow("only blank and comment lines")
        << QStringLiteral("\n \n;x\n//y\n\t\r\n") << 40 << int(pdtUnknown);
    QTest::newRow("CR line ends") << QStringLiteral("x\ry\r[a]") << 40 << int(pdtIni);
    // DEL is 127 and trimming stops at 32, so the line ends in DEL instead of ]. In the next row
    // 0x0B is trimmed and the section is found.
    QTest::newRow("control characters trimmed") << QStringLiteral("\x01\x1F[a]\x7F") << 40 << int(pdtUnknown);
    QTest::newRow("codes up to 32 trimmed") << QStringLiteral("\x01\x1F[a]\x0B") << 40 << int(pdtIni);
    // Detection does not drop the mark itself. The loaders skip one at the start of the data,
    // which is why a file with a single mark still loads.
    QTest::newRow("byte-order mark is not trimmed") << QStringLiteral("\uFEFF[a]") << 40 << int(pdtUnknown);
    QTest::newRow("no-break space is not trimmed") << QStringLiteral("\u00A0[a]") << 40 << int(pdtUnknown);
}

void tst_PaletteDetection::Detect()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(int, expected);
    QCOMPARE(int(TColorPalette::DetectPaletteDataType(text, lines)), expected);
    // The overload for bytes must give the same answer as the one for QString. The temporary from
    // toUtf8 lives until the call is done, so the view stays valid.
    QCOMPARE(int(TColorPalette::DetectPaletteDataType(QByteArrayView(text.toUtf8()), lines)), expected);
}

// The loop adds 39 lines that count, each followed by a blank line and two comments, so the text
// has 156 lines but the next one is number 40. With an x in between, the marker is number 41 and
// is found only when 41 lines are allowed.
void tst_PaletteDetection::MarkerOnFortiethLineIsFound()
{
    QString text;
    for (int i = 1; i < 40; ++i)
        text += QStringLiteral("line %1\n\n; comment\n// comment\n").arg(i);
    QCOMPARE(TColorPalette::DetectPaletteDataType(text + "[a]", 40), pdtIni);
    QCOMPARE(TColorPalette::DetectPaletteDataType(text + "x\n[a]", 40), pdtUnknown);
    QCOMPARE(TColorPalette::DetectPaletteDataType(text + "x\n[a]", 41), pdtIni);
    QCOMPARE(TColorPalette::DetectPaletteDataType(text + "\"Palette\"", 40), pdtJson);
    QCOMPARE(TColorPalette::DetectPaletteDataType(text + "x\n\"Palette\"", 40), pdtUnknown);
}

void tst_PaletteDetection::JsonFilesLoad_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("compact layout loads again") << TestDataFile("web_basics_compact.hueset");
    QTest::newRow("indented layout") << TestDataFile("web_basics.hueset");
}

void tst_PaletteDetection::JsonFilesLoad()
{
    QFETCH(QString, file);
    TColorPalette palette;
    QVERIFY(palette.TryLoadFromFile(file));
    QCOMPARE(palette.PaletteDataType(), pdtJson);
    // Both layouts must give this same description, so the layout has no influence on what is
    // loaded.
    QCOMPARE(DescribePalette(palette), QStringLiteral("app=Hueset/1.0 BETA 2 info=/Web basics/Two colors "
                                                      "groups=[Group1: 0000ff Red, 008000 Green]"));
}

// None of these has a marker the detector accepts, so each load must fail and leave the palette in
// its empty state.
void tst_PaletteDetection::UnknownTextsDoNotLoad_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("UTF-8 BOM only") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("plain text") << QByteArray("red green blue\n");
    // Only the first member on a line is looked at, so "Palette" further along does not help.
    QTest::newRow("JSON without a palette member first") << QByteArray("{\"Colors\": [], \"Palette\": {}}");
    QTest::newRow("forty-one lines before the marker") << QByteArray("x\n").repeated(40) + "[a]\n";
    // The length is given because the text holds NUL bytes, at which a plain C string would end.
    // The same goes for the next two rows.
    QTest::newRow("UTF-16 LE BOM") << QByteArray("\xFF\xFE[\0a\0]\0\n\0", 10);
    QTest::newRow("UTF-16 BE BOM") << QByteArray("\xFE\xFF\0[\0a\0]\0\n", 10);
    QTest::newRow("UTF-32 LE BOM") << QByteArray("\xFF\xFE\0\0[\0\0\0]\0\0\0", 12);
    // One mark is skipped, and the second remains in front of the bracket as text that is not
    // trimmed.
    QTest::newRow("two UTF-8 BOMs") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[a]");
}

void tst_PaletteDetection::UnknownTextsDoNotLoad()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    TColorPalette palette;
    QVERIFY(!palette.TryLoadFromFile(WriteTemp(dir, bytes)));
    QCOMPARE(StateOf(palette), EmptyState);
}

// Damaged or hostile data must fail cleanly or, in the few rows that load, give one empty INI
// group. The nested rows go 100000 levels deep, so a reader that recursed without a limit would
// run out of stack.
void tst_PaletteDetection::BadInputNeverLoadsGarbage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("expected");

    const QByteArray indented = ReadAll(TestDataFile("web_basics.hueset"));
    QTest::newRow("truncated JSON") << indented.left(indented.size() / 2) << false << EmptyPalette;
    // The file ends in a brace and a line break, so both have to go to leave the root object open.
    QTest::newRow("JSON without last brace") << indented.chopped(2) << false << EmptyPalette;
    // Inserts into a copy, as the other rows need the unchanged text.
    QTest::newRow("JSON with NUL byte") << QByteArray(indented).insert(40, '\0') << false << EmptyPalette;
    QTest::newRow("JSON followed by garbage") << indented + "x" << false << EmptyPalette;
    QTest::newRow("deeply nested arrays")
        << "{\"Palette\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}" << false << EmptyPalette;
    QTest::newRow("deeply nested objects")
        << "{\"Palette\":" + QByteArray("{\"a\":").repeated(100000) + "1" + QByteArray(100001, '}') << false
        << EmptyPalette;
    QTest::newRow("deep nesting without end")
        << "{\"Palette\":" + QByteArray(100000, '[') << false << EmptyPalette;
    // A single line of brackets looks like an INI section header.
    QTest::newRow("nested arrays on one line")
        << QByteArray(100000, '[') + QByteArray(100000, ']') << true << EmptyPalette + "[: ]";
    // No text palette holds a NUL byte.
    QTest::newRow("INI with NUL bytes")
        << QByteArrayLiteral("[a]\nColor=#FF0000\0\nName=x\0y\n") << false << EmptyPalette;
    QTest::newRow("INI section without lines") << QByteArray("[a]") << true << EmptyPalette + "[: ]";
    QByteArray binary(65536, Qt::Uninitialized);
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator random(20261219);
    for (char &c : binary)
        c = char(random.bounded(256));
    QTest::newRow("binary data") << binary << false << EmptyPalette;
    // With a marker in front, detection succeeds and the random bytes reach the later stages of
    // the load too.
    QTest::newRow("binary data after JSON marker") << "{\"Palette\":" + binary << false << EmptyPalette;
    QTest::newRow("binary data after INI marker") << "[a]\n" + binary << false << EmptyPalette;
}

void tst_PaletteDetection::BadInputNeverLoadsGarbage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    TColorPalette palette;
    QCOMPARE(palette.TryLoadFromFile(WriteTemp(dir, bytes)), loads);
    // The rows that load are all taken for INI, and a failed load must also reset the type.
    QCOMPARE(palette.PaletteDataType(), loads ? pdtIni : pdtUnknown);
    if (!expected.isEmpty())
        QCOMPARE(DescribePalette(palette), expected);
    // Counted separately from the description: no group may remain after a failure, and exactly
    // one is expected otherwise.
    if (!loads)
        QCOMPARE(palette.ColorGroupCount(), 0);
    else
        QCOMPARE(palette.ColorGroupCount(), 1);
}

// Bytes that are not valid UTF-8 do not fail a load. Each bad one becomes U+FFFD, and the text
// around it is kept.
void tst_PaletteDetection::InvalidUtf8IsReplaced_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::newRow("JSON, lone continuation byte")
        << QByteArray("{\"Palette\":{\"g\":{\"Name\":\"a\x80z\"}}}") << QStringLiteral("a\uFFFDz");
    // 0xE9 would begin a sequence of three bytes, but a quote follows. Only the one byte may be
    // replaced: if the quote were swallowed with it, the JSON string would have no end.
    QTest::newRow("JSON, Windows-1252 e acute")
        << QByteArray("{\"Palette\":{\"g\":{\"Name\":\"caf\xE9\"}}}") << QStringLiteral("caf\uFFFD");
    // Two bytes, two replacement characters. The pair must not be decoded to a slash, since UTF-8
    // allows only the shortest form.
    QTest::newRow("JSON, overlong slash")
        << QByteArray("{\"Palette\":{\"g\":{\"Name\":\"\xC0\xAF\"}}}") << QStringLiteral("\uFFFD\uFFFD");
    QTest::newRow("JSON, valid UTF-8 kept")
        << QByteArray("{\"Palette\":{\"g\":{\"Name\":\"caf\xC3\xA9\"}}}") << QStringLiteral("caf\u00E9");
    QTest::newRow("JSON, UTF-8 BOM skipped")
        << QByteArray("\xEF\xBB\xBF{\"Palette\":{\"g\":{\"Name\":\"G\"}}}") << QStringLiteral("G");
}

void tst_PaletteDetection::InvalidUtf8IsReplaced()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    TColorPalette palette;
    QVERIFY(palette.TryLoadFromBytes(bytes));
    QCOMPARE(palette.PaletteDataType(), pdtJson);
    QCOMPARE(palette.ColorGroupCount(), 1);
    QCOMPARE(palette.GetColorGroup(0).GroupName(), name);
}

// "nameLength" is the length of the long name if there is one, 0 in rows that do not load, and -1
// where the palette loads but its colour is rejected.
void tst_PaletteDetection::LongLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<int>("nameLength");
    const int length = 4 * 1024 * 1024;
    QTest::newRow("long line of letters") << QByteArray(length, 'a') << false << 0;
    QTest::newRow("long line of blanks") << QByteArray(length, ' ') << false << 0;
    // Four million blank lines and not one that counts: the detector has to walk through all of
    // them and still answer unknown.
    QTest::newRow("long line breaks only") << QByteArray(length, '\n') << false << 0;
    QTest::newRow("long JSON name") << "{\"Palette\":{\"g\":{\"Name\":\"" + QByteArray(length, 'n') + "\"}}}"
                                    << true << length;
    QTest::newRow("long INI name") << "[a]\nColor=1\nName=" + QByteArray(length, 'n') << true << length;
    // The section is valid, so the load succeeds; only the colour, a number of four million
    // digits, is left out.
    QTest::newRow("long INI colour") << "[a]\nColor=" + QByteArray(length, '1') << true << -1;
}

void tst_PaletteDetection::LongLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    QFETCH(int, nameLength);
    QTemporaryDir dir;
    TColorPalette palette;
    QCOMPARE(palette.TryLoadFromFile(WriteTemp(dir, bytes)), loads);
    // Nothing further to measure in these rows, as there is no group to ask for.
    if (!loads) {
        QCOMPARE(palette.ColorGroupCount(), 0);
        return;
    }
    QCOMPARE(palette.ColorGroupCount(), 1);
    const TColorGroup &group = palette.GetColorGroup(0);
    // The long text sits in different places: it is the group's name in the JSON row and the
    // colour's name in the INI row.
    if (nameLength < 0)
        QCOMPARE(group.Count(), 0); // the colour text is out of range
    else if (palette.PaletteDataType() == pdtJson)
        QCOMPARE(group.GroupName().size(), nameLength);
    else
        QCOMPARE(group.GetColorItem(0).Name.size(), nameLength);
}

void tst_PaletteDetection::FailedLoadLeavesPaletteEmpty_data()
{
    QTest::addColumn<int>("loader");
    QTest::addColumn<QString>("source"); // "bytes", "file", "no name" or a kind of MakeNoRegularFile
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("size"); // the file is made this long (sparse) when above zero

    // Each an INI palette when read whole: only the size cap keeps it out.
    const QByteArray ini("[a]\nColor=1\n");
    // One byte over the limit, the smallest size that has to be refused. The INI reader has a
    // limit of its own, hence the second value.
    const qint64 overPaletteCap = TColorPalette::MaxFileSize + 1;
    const qint64 overIniCap = TMemIniFile::MaxFileSize + 1;
    const QByteArray noBytes;
    QTest::newRow("bytes, text member holding an array")
        << int(lTryLoadFromBytes) << "bytes" << QByteArray("{\"Palette\":{\"g\":{\"Name\":[]}}}")
        << qint64(0);
    QTest::newRow("bytes, no palette")
        << int(lTryLoadFromBytes) << "bytes" << QByteArray("nothing") << qint64(0);
    QTest::newRow("JSON file, truncated")
        << int(lLoadFromJsonFile) << "file" << QByteArray("{\"Palette\":") << qint64(0);
    // Both loaders must refuse the same sources, so the rows are made once for each; the prefix
    // keeps the row names apart.
    for (const auto &[Loader, Name] :
         {std::pair{lTryLoadFromFile, "any format"}, std::pair{lLoadFromJsonFile, "JSON"}}) {
        const QByteArray prefix = QByteArray(Name) + ", ";
        QTest::newRow(prefix + "missing file") << int(Loader) << "missing" << noBytes << qint64(0);
        QTest::newRow(prefix + "folder") << int(Loader) << "folder" << noBytes << qint64(0);
        QTest::newRow(prefix + "no name") << int(Loader) << "no name" << noBytes << qint64(0);
        // Opening a FIFO for reading normally blocks until someone opens it for writing, so a
        // loader that just opened it would hang here.
        QTest::newRow(prefix + "FIFO without writer") << int(Loader) << "fifo" << noBytes << qint64(0);
        // Reading to the end would never finish, and the size reported for a device gives no
        // warning of that.
        QTest::newRow(prefix + "device that never ends")
            << int(Loader) << "/dev/zero" << noBytes << qint64(0);
        QTest::newRow(prefix + "oversized file refused unread")
            << int(Loader) << "file" << ini << overPaletteCap;
    }
    QTest::newRow("INI, folder") << int(lLoadFromIniFile) << "folder" << noBytes << qint64(0);
    QTest::newRow("INI, FIFO without writer") << int(lLoadFromIniFile) << "fifo" << noBytes << qint64(0);
    QTest::newRow("INI, device that never ends")
        << int(lLoadFromIniFile) << "/dev/zero" << noBytes << qint64(0);
    QTest::newRow("INI, oversized file refused unread")
        << int(lLoadFromIniFile) << "file" << ini << overIniCap;
}

void tst_PaletteDetection::FailedLoadLeavesPaletteEmpty()
{
    QFETCH(int, loader);
    QFETCH(QString, source);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    QTemporaryDir dir;
    QString Path;
    // In the "no name" and "bytes" rows neither branch applies and Path stays empty. The first
    // passes that empty path to the loader, the second does not use it.
    if (source == u"file") {
        Path = WriteTemp(dir, bytes);
        if (size > 0) {
            QFile file(Path); // sparse: takes no space on disk
            QVERIFY(file.resize(size));
        }
    } else if (source != u"no name" && source != u"bytes") {
        Path = MakeNoRegularFile(dir, source);
        // An empty path means the folder, FIFO or device could not be provided. Going on would
        // quietly test the "no name" case instead.
        QVERIFY(!Path.isEmpty());
    }

    // Whatever was loaded before is gone after the failed load.
    TColorPalette palette;
    QVERIFY(palette.TryLoadFromFile(TestDataFile("web_basics.hueset")));
    // Starts as true, so the check below passes only if a loader really ran and returned false. A
    // loader number without a case would fail too.
    bool Loaded = true;
    // The load runs inside the helper, and the lambda works on Loaded and palette by reference so
    // that both can be checked afterwards.
    QVERIFY(ReturnsWithoutWaitingOnFifo(dir.filePath(QStringLiteral("fifo")), [&] {
        switch (loader) {
        case lTryLoadFromFile:
            Loaded = palette.TryLoadFromFile(Path);
            break;
        case lLoadFromJsonFile:
            Loaded = palette.LoadFromJsonFile(Path);
            break;
        case lLoadFromIniFile:
            Loaded = palette.LoadFromIniFile(Path);
            break;
        case lTryLoadFromBytes:
            Loaded = palette.TryLoadFromBytes(bytes);
            break;
        }
    }));
    QVERIFY(!Loaded);
    QCOMPARE(StateOf(palette), EmptyState);
}

void tst_PaletteDetection::FailedLoadKeepsItsReason_data()
{
    QTest::addColumn<QString>("source"); // "missing", "folder" or "no palette"
    QTest::addColumn<QString>("reason"); // what the reason holds; "%1" stands for the path
    QTest::newRow("missing file") << "missing"
                                  << "Cannot open file \"%1\". No such file or directory";
    QTest::newRow("folder") << "folder"
                            << "Cannot open file \"%1\". It is not a regular file.";
    QTest::newRow("no palette") << "no palette"
                                << "no palette in a format the program reads";
}

// The reason is matched as a part of LoadError, so text around it may change without breaking the
// test.
void tst_PaletteDetection::FailedLoadKeepsItsReason()
{
    QFETCH(QString, source);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // Never created, so the "missing" row uses it as it is; the other rows replace it.
    QString path = dir.filePath(QStringLiteral("missing.hueset"));
    if (source == u"folder")
        path = MakeNoRegularFile(dir, source);
    else if (source == u"no palette")
        path = WriteTemp(dir, "nothing");
    TColorPalette palette;
    QVERIFY(!palette.TryLoadFromFile(path));
    // arg is called only if there is a %1, because QString warns when it finds no place to insert.
    QVERIFY2(palette.LoadError().contains(reason.contains(u"%1") ? reason.arg(path) : reason),
             qPrintable(palette.LoadError()));
    // A load that succeeds has no reason left.
    QVERIFY(palette.TryLoadFromFile(TestDataFile("web_basics.hueset")));
    // The same palette has just failed, so this shows that the old reason is cleared.
    QCOMPARE(palette.LoadError(), QString());
}

#ifndef HUESET_SANITIZED
// Head and tail go around a very long name so that the file is a valid palette in each format.
// Only memory can make the load fail.
void tst_PaletteDetection::RunningOutOfMemoryFailsTheLoad_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("INI name") << QByteArray("[a]\nColor=1\nName=") << QByteArray("\n");
    QTest::newRow("JSON name") << QByteArray("{\"Palette\":{\"g\":{\"Name\":\"") << QByteArray("\"}}}");
}

void tst_PaletteDetection::RunningOutOfMemoryFailsTheLoad()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, tail);
    QTemporaryDir dir;
    // 64 MiB in the file become 128 MiB as UTF-16. Both together need 192 MiB, more than the 160
    // MiB allowed below.
    const int nameLength = 64 * 1024 * 1024;
    const QString path = WriteTemp(dir, head + QByteArray(nameLength, 'n') + tail);

    // The address space may grow by 160 MiB: enough to read the file, not to hold the text.
    std::ifstream status("/proc/self/status");
    std::string line;
    rlim_t used = 0;
    // The line reads like "VmSize: 12345 kB". The tag has seven characters, and stoull skips the
    // blanks and stops before the unit; 1024 turns KiB into bytes.
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            used = rlim_t(std::stoull(line.substr(7))) * 1024;
    // Without the present size the limit would come out far too low, possibly below what the
    // process already uses.
    QVERIFY(used > 0);
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_AS, &saved), 0);
    // Only the soft limit is lowered. Raising it again up to the unchanged hard limit needs no
    // special rights.
    rlimit small = saved;
    small.rlim_cur = used + rlim_t(160) * 1024 * 1024;
    QCOMPARE(setrlimit(RLIMIT_AS, &small), 0);
    TColorPalette palette;
    // The result is kept and checked only after the limit is restored. A failing QVERIFY returns
    // at once and would leave the remaining tests short of memory.
    const bool loaded = palette.TryLoadFromFile(path);
    setrlimit(RLIMIT_AS, &saved);

    QVERIFY(!loaded);
    QCOMPARE(palette.PaletteDataType(), pdtUnknown);
    QCOMPARE(palette.ColorGroupCount(), 0);
    // With the memory back, the same file loads.
    QVERIFY(palette.TryLoadFromFile(path));
}
#endif

// Covers both JSON layouts and two INI files. Bytes and file must agree on the detected format as
// well as on the contents.
void tst_PaletteDetection::LoadFromBytesMatchesFile()
{
    for (const char *name :
         {"web_basics.hueset", "web_basics_compact.hueset", "red_green.ini", "hand_written.ini"}) {
        TColorPalette fromFile;
        TColorPalette fromBytes;
        QVERIFY(fromFile.TryLoadFromFile(TestDataFile(name)));
        QVERIFY(fromBytes.TryLoadFromBytes(ReadAll(TestDataFile(name))));
        QCOMPARE(fromBytes.PaletteDataType(), fromFile.PaletteDataType());
        QCOMPARE(DescribePalette(fromBytes), DescribePalette(fromFile));
    }
}

// Each row is a good palette apart from its NUL bytes, placed after a header, before a row, in a
// value or at the very start. The test relies on this when it takes them out again.
void tst_PaletteDetection::TextWithNulIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray nuls(4096, '\0');
    QTest::newRow("NULs after the GIMP header") << "GIMP Palette\n" + nuls;
    // The literal is in two parts because \0 followed by the digit 1 would be read as one octal
    // escape. The length, 13 + 1 + 8 = 22, carries the text past the NUL.
    QTest::newRow("NUL before a GIMP row") << QByteArray("GIMP Palette\n\0"
                                                         "1 2 3 x\n",
                                                         22);
    QTest::newRow("NULs after an INI section") << "[a]\n" + nuls;
    QTest::newRow("NUL at the end of an INI value") << QByteArray("[a]\nColor=#FF0000\0\n", 20);
    QTest::newRow("NUL in front of a hex colour") << QByteArray("\0"
                                                                "ff0000\n",
                                                                8);
    QTest::newRow("NUL in a JSON name") << QByteArray("{\"Palette\":{\"g\":{\"Name\":\"a\0b\"}}}", 33);
}

// A text palette holding a NUL byte is no palette, whatever follows: refused without parsing.
void tst_PaletteDetection::TextWithNulIsRefused()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    TColorPalette palette;
    QVERIFY(!palette.TryLoadFromFile(WriteTemp(dir, bytes)));
    QCOMPARE(palette.PaletteDataType(), pdtUnknown);
    QCOMPARE(palette.ColorGroupCount(), 0);
    // The same bytes without a file, so the check cannot depend on how a file is read.
    QVERIFY(!palette.TryLoadFromBytes(bytes));
    // Without the NULs the same text is a palette.
    QByteArray clean = bytes;
    // Once the NULs are gone the load has to succeed, which proves that they were the reason for
    // the refusal and not some other fault in the row.
    clean.replace('\0', "");
    QVERIFY2(palette.TryLoadFromBytes(clean), clean.constData());
}

namespace {

// Under AddressSanitizer the resident size also holds shadow memory and freed blocks held back,
// so the memory bounds are checked in the other builds only; the loads are checked in all.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MeasuresMemory = false;
#else
constexpr bool MeasuresMemory = true;
#endif

// A field of /proc/self/status in KiB.
qint64 StatusKiB(const std::string &Field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon is part of the match, so a field whose name merely begins the same is not taken.
    // stoll skips the blanks before the number and stops at the unit.
    while (std::getline(status, line))
        if (line.rfind(Field + ":", 0) == 0)
            return std::stoll(line.substr(Field.size() + 1));
    // No such line was found; real values are never negative.
    return -1;
}

} // namespace

// A file near the size cap that is NUL bytes after the GIMP header is refused after the first
// piece read, without the whole file in memory. The file is sparse: it takes no disk.
void tst_PaletteDetection::NulsAreRefusedBeforeTheFileIsRead()
{
    QTemporaryDir dir;
    const QString path = WriteTemp(dir, "GIMP Palette\n");
    const qint64 size = qint64(768) * 1024 * 1024;
    {
        QFile file(path);
        // ReadWrite keeps the header already in the file, where WriteOnly would cut it off. The
        // block closes the file before it is loaded.
        QVERIFY(file.open(QIODevice::ReadWrite) && file.resize(size));
    }
    {
        // Writing 5 here sets the peak resident size, VmHWM, back to the present size. Without it
        // the peak would still hold earlier tests. The block closes the stream, so the reset has
        // taken place before the measuring starts.
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
    }
    const qint64 before = StatusKiB("VmRSS");
    TColorPalette palette;
    QVERIFY(!palette.TryLoadFromFile(path));
    // Peak minus starting size, in KiB, divided down to MiB. The peak is needed because memory
    // freed before the load returns no longer shows in VmRSS.
    const qint64 riseMiB = (StatusKiB("VmHWM") - before) / 1024;
    QCOMPARE(palette.PaletteDataType(), pdtUnknown);
    // Reading the whole file would add at least 768 MiB, so 64 MiB leaves room for noise and still
    // catches it.
    if (MeasuresMemory)
        QVERIFY2(riseMiB < 64, qPrintable(QString("peak rise %1 MiB for a file of 768 MiB").arg(riseMiB)));
}

// Each format holds exactly one colour, whose name fills the file; AllColorCount below depends on
// that.
void tst_PaletteDetection::ReadingHoldsAtMostThreeTimesTheFile_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("INI name") << QByteArray("[a]\nColor=1\nName=") << QByteArray("\n");
    QTest::newRow("GIMP name") << QByteArray("GIMP Palette\n1 2 3 ") << QByteArray("\n");
    QTest::newRow("JSON name") << QByteArray(
                                      "{\"Palette\":{\"g\":{\"Name\":\"G\",\"Colors\":[[\"#FF0000\",\"")
                               << QByteArray("\"]]}}}");
}

// The text of a file, a name of 24 MiB here, is held once as read and once as the palette's
// (UTF-16) text: the peak stays within three times the file's size.
void tst_PaletteDetection::ReadingHoldsAtMostThreeTimesTheFile()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, tail);
    QTemporaryDir dir;
    const qint64 fileSize = 24 * 1024 * 1024;
    // The name is sized to make the file exactly 24 MiB. For the INI row, head and tail take 17 +
    // 1 bytes, which leaves 25165806 letters.
    const QString path = WriteTemp(dir, head + QByteArray(fileSize - head.size() - tail.size(), 'n') + tail);
    {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
    }
    const qint64 before = StatusKiB("VmRSS");
    TColorPalette palette;
    QVERIFY(palette.TryLoadFromFile(path));
    const qint64 rise = (StatusKiB("VmHWM") - before) * 1024;
    // Guards the measurement itself: a field that could not be read, or a peak that did not move,
    // would otherwise pass the upper bound below.
    QVERIFY(before > 0 && rise > 0);
    QCOMPARE(palette.AllColorCount(), 1);
    // The bound is 72 MiB: 24 for the bytes as read and 48 for the same letters in UTF-16. One
    // more full copy of either would go over it. The message shifts by 20 to print MiB.
    if (MeasuresMemory)
        QVERIFY2(
            rise <= 3 * fileSize,
            qPrintable(QString("peak rise %1 MiB for a file of %2 MiB").arg(rise >> 20).arg(fileSize >> 20)));
}

QTEST_APPLESS_MAIN(tst_PaletteDetection)
#include "tst_PaletteDetection.moc"
