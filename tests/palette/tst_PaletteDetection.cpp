#include "palette/ColorPalette.h"
#include "palette/PaletteDescription.h"
#include "settings/MemIniFileBase.h"

#include <QDir>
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
    void RunningOutOfMemoryFailsTheLoad_data();
    void RunningOutOfMemoryFailsTheLoad();
    void LoadFromBytesMatchesFile();
};

namespace {

QString WriteTemp(const QTemporaryDir &Dir, const QByteArray &Bytes)
{
    return WriteTestFile(Dir, u"p.hueset", Bytes);
}

// The loaders that read a file or bytes, as a table column.
enum TLoader { lTryLoadFromFile, lLoadFromJsonFile, lLoadFromIniFile, lTryLoadFromBytes };

const QString EmptyPalette = QStringLiteral("app=/ info=// groups=");

} // namespace

void tst_PaletteDetection::Detect_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("expected");
    QTest::newRow("INI after comment lines")
        << QStringLiteral("; palette\n// test\n[Color_1]\nColor=1") << 40 << int(pdtIni);
    QTest::newRow("indented JSON on its second line")
        << QStringLiteral("{\n\t\"FormatInfo\": {\n") << 40 << int(pdtJson);
    QTest::newRow("compact JSON") << QStringLiteral("{\"FormatInfo\":{\"Version\":\"1.0\"}}") << 40
                                  << int(pdtJson);
    QTest::newRow("compact JSON with blanks")
        << QStringLiteral("{ \t \"Palette\": {}}") << 40 << int(pdtJson);
    QTest::newRow("quoted AppInfo") << QStringLiteral("\"AppInfo\": {") << 40 << int(pdtJson);
    QTest::newRow("quoted PaletteInfo") << QStringLiteral("\"PaletteInfo\"") << 40 << int(pdtJson);
    QTest::newRow("quoted Palette") << QStringLiteral("  \"Palette\": {") << 40 << int(pdtJson);
    QTest::newRow("Palette without closing quote")
        << QStringLiteral("\"Palettes\": {") << 1 << int(pdtUnknown);
    QTest::newRow("lower-case name") << QStringLiteral("\"palette\": {") << 1 << int(pdtUnknown);
    QTest::newRow("name without quotes") << QStringLiteral("Palette: {") << 1 << int(pdtUnknown);
    QTest::newRow("other quoted name") << QStringLiteral("{\"Colors\": []}") << 1 << int(pdtUnknown);
    QTest::newRow("two braces") << QStringLiteral("{{\"Palette\": {}}") << 1 << int(pdtUnknown);
    QTest::newRow("[] is INI") << QStringLiteral("[]") << 40 << int(pdtIni);
    QTest::newRow("blanks around section") << QStringLiteral("  [Color_1]  \r\n") << 40 << int(pdtIni);
    QTest::newRow("comment after section") << QStringLiteral("[Color_1] ; comment") << 1 << int(pdtUnknown);
    QTest::newRow("lone bracket") << QStringLiteral("[") << 1 << int(pdtUnknown);
    QTest::newRow("INI test before JSON test") << QStringLiteral("[\"Palette\"]") << 1 << int(pdtIni);
    QTest::newRow("first deciding line wins") << QStringLiteral("x\n\"Palette\"\n[a]") << 40 << int(pdtJson);
    QTest::newRow("zero lines still examines one") << QStringLiteral("\n\n;c\n[a]") << 0 << int(pdtIni);
    QTest::newRow("zero lines examines only one") << QStringLiteral("x\n[a]") << 0 << int(pdtUnknown);
    QTest::newRow("second line beyond one") << QStringLiteral("{\n\"Palette\"") << 1 << int(pdtUnknown);
    QTest::newRow("second line within two") << QStringLiteral("{\n\"Palette\"") << 2 << int(pdtJson);
    QTest::newRow("empty") << QString() << 40 << int(pdtUnknown);
    QTest::newRow("only blank and comment lines")
        << QStringLiteral("\n \n;x\n//y\n\t\r\n") << 40 << int(pdtUnknown);
    QTest::newRow("CR line ends") << QStringLiteral("x\ry\r[a]") << 40 << int(pdtIni);
    QTest::newRow("control characters trimmed") << QStringLiteral("\x01\x1F[a]\x7F") << 40 << int(pdtUnknown);
    QTest::newRow("codes up to 32 trimmed") << QStringLiteral("\x01\x1F[a]\x0B") << 40 << int(pdtIni);
    QTest::newRow("byte-order mark is not trimmed") << QStringLiteral("\uFEFF[a]") << 40 << int(pdtUnknown);
    QTest::newRow("no-break space is not trimmed") << QStringLiteral("\u00A0[a]") << 40 << int(pdtUnknown);
}

void tst_PaletteDetection::Detect()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(int, expected);
    QCOMPARE(int(TColorPalette::DetectPaletteDataType(text, lines)), expected);
    QCOMPARE(int(TColorPalette::DetectPaletteDataType(QByteArrayView(text.toUtf8()), lines)), expected);
}

void tst_PaletteDetection::MarkerOnFortiethLineIsFound()
{
    QString Text;
    for (int I = 1; I < 40; ++I)
        Text += QStringLiteral("line %1\n\n; comment\n// comment\n").arg(I);
    QCOMPARE(TColorPalette::DetectPaletteDataType(Text + "[a]", 40), pdtIni);
    QCOMPARE(TColorPalette::DetectPaletteDataType(Text + "x\n[a]", 40), pdtUnknown);
    QCOMPARE(TColorPalette::DetectPaletteDataType(Text + "x\n[a]", 41), pdtIni);
    QCOMPARE(TColorPalette::DetectPaletteDataType(Text + "\"Palette\"", 40), pdtJson);
    QCOMPARE(TColorPalette::DetectPaletteDataType(Text + "x\n\"Palette\"", 40), pdtUnknown);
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
    TColorPalette Palette;
    QVERIFY(Palette.TryLoadFromFile(file));
    QCOMPARE(Palette.PaletteDataType(), pdtJson);
    QCOMPARE(DescribePalette(Palette), QStringLiteral("app=Hueset/1.0 BETA 2 info=/Web basics/Two colors "
                                                      "groups=[Group1: 0000ff Red, 008000 Green]"));
}

void tst_PaletteDetection::UnknownTextsDoNotLoad_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("UTF-8 BOM only") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("plain text") << QByteArray("red green blue\n");
    QTest::newRow("JSON without a palette member first") << QByteArray("{\"Colors\": [], \"Palette\": {}}");
    QTest::newRow("forty-one lines before the marker") << QByteArray("x\n").repeated(40) + "[a]\n";
    QTest::newRow("UTF-16 LE BOM") << QByteArray("\xFF\xFE[\0a\0]\0\n\0", 10);
    QTest::newRow("UTF-16 BE BOM") << QByteArray("\xFE\xFF\0[\0a\0]\0\n", 10);
    QTest::newRow("UTF-32 LE BOM") << QByteArray("\xFF\xFE\0\0[\0\0\0]\0\0\0", 12);
    QTest::newRow("two UTF-8 BOMs") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[a]");
}

void tst_PaletteDetection::UnknownTextsDoNotLoad()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir Dir;
    TColorPalette Palette;
    QVERIFY(!Palette.TryLoadFromFile(WriteTemp(Dir, bytes)));
    QCOMPARE(StateOf(Palette), EmptyState);
}

void tst_PaletteDetection::BadInputNeverLoadsGarbage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("expected");

    const QByteArray Indented = ReadAll(TestDataFile("web_basics.hueset"));
    QTest::newRow("truncated JSON") << Indented.left(Indented.size() / 2) << false << EmptyPalette;
    QTest::newRow("JSON without last brace") << Indented.chopped(2) << false << EmptyPalette;
    QTest::newRow("JSON with NUL byte") << QByteArray(Indented).insert(40, '\0') << false << EmptyPalette;
    QTest::newRow("JSON followed by garbage") << Indented + "x" << false << EmptyPalette;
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
    // NUL is a code up to 32, so the reader trims it from the ends of values.
    QTest::newRow("INI with NUL bytes") << QByteArrayLiteral("[a]\nColor=#FF0000\0\nName=x\0y\n") << true
                                        << EmptyPalette + "[: 0000ff x" + QChar(0) + "y]";
    QTest::newRow("INI section without lines") << QByteArray("[a]") << true << EmptyPalette + "[: ]";
    QByteArray Binary(65536, Qt::Uninitialized);
    QRandomGenerator Random(20261219);
    for (char &C : Binary)
        C = char(Random.bounded(256));
    QTest::newRow("binary data") << Binary << false << EmptyPalette;
    QTest::newRow("binary data after JSON marker") << "{\"Palette\":" + Binary << false << EmptyPalette;
    QTest::newRow("binary data after INI marker") << "[a]\n" + Binary << true << QString();
}

void tst_PaletteDetection::BadInputNeverLoadsGarbage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    QFETCH(QString, expected);
    QTemporaryDir Dir;
    TColorPalette Palette;
    QCOMPARE(Palette.TryLoadFromFile(WriteTemp(Dir, bytes)), loads);
    QCOMPARE(Palette.PaletteDataType(), loads ? pdtIni : pdtUnknown);
    if (!expected.isEmpty())
        QCOMPARE(DescribePalette(Palette), expected);
    if (!loads)
        QCOMPARE(Palette.ColorGroupCount(), 0);
    else
        QCOMPARE(Palette.ColorGroupCount(), 1);
}

void tst_PaletteDetection::InvalidUtf8IsReplaced_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::newRow("JSON, lone continuation byte")
        << QByteArray("{\"Palette\":{\"g\":{\"Name\":\"a\x80z\"}}}") << QStringLiteral("a\uFFFDz");
    QTest::newRow("JSON, Windows-1252 e acute")
        << QByteArray("{\"Palette\":{\"g\":{\"Name\":\"caf\xE9\"}}}") << QStringLiteral("caf\uFFFD");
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
    TColorPalette Palette;
    QVERIFY(Palette.TryLoadFromBytes(bytes));
    QCOMPARE(Palette.PaletteDataType(), pdtJson);
    QCOMPARE(Palette.ColorGroupCount(), 1);
    QCOMPARE(Palette.GetColorGroup(0).GroupName(), name);
}

void tst_PaletteDetection::LongLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<int>("nameLength");
    const int Length = 4 * 1024 * 1024;
    QTest::newRow("long line of letters") << QByteArray(Length, 'a') << false << 0;
    QTest::newRow("long line of blanks") << QByteArray(Length, ' ') << false << 0;
    QTest::newRow("long line breaks only") << QByteArray(Length, '\n') << false << 0;
    QTest::newRow("long JSON name") << "{\"Palette\":{\"g\":{\"Name\":\"" + QByteArray(Length, 'n') + "\"}}}"
                                    << true << Length;
    QTest::newRow("long INI name") << "[a]\nColor=1\nName=" + QByteArray(Length, 'n') << true << Length;
    QTest::newRow("long INI colour") << "[a]\nColor=" + QByteArray(Length, '1') << true << -1;
}

void tst_PaletteDetection::LongLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    QFETCH(int, nameLength);
    QTemporaryDir Dir;
    TColorPalette Palette;
    QCOMPARE(Palette.TryLoadFromFile(WriteTemp(Dir, bytes)), loads);
    if (!loads) {
        QCOMPARE(Palette.ColorGroupCount(), 0);
        return;
    }
    QCOMPARE(Palette.ColorGroupCount(), 1);
    const TColorGroup &Group = Palette.GetColorGroup(0);
    if (nameLength < 0)
        QCOMPARE(Group.Count(), 0); // the colour text is out of range
    else if (Palette.PaletteDataType() == pdtJson)
        QCOMPARE(Group.GroupName().size(), nameLength);
    else
        QCOMPARE(Group.GetColorItem(0).Name.size(), nameLength);
}

void tst_PaletteDetection::FailedLoadLeavesPaletteEmpty_data()
{
    QTest::addColumn<int>("loader");
    QTest::addColumn<QString>("source"); // "bytes", "file", "no name" or a kind of MakeNoRegularFile
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("size"); // the file is made this long (sparse) when above zero

    // Each an INI palette when read whole: only the size cap keeps it out.
    const QByteArray Ini("[a]\nColor=1\n");
    const qint64 OverPaletteCap = TColorPalette::MaxFileSize + 1;
    const qint64 OverIniCap = TMemIniFile::MaxFileSize + 1;
    const QByteArray NoBytes;
    QTest::newRow("bytes, text member holding an array")
        << int(lTryLoadFromBytes) << "bytes" << QByteArray("{\"Palette\":{\"g\":{\"Name\":[]}}}")
        << qint64(0);
    QTest::newRow("bytes, no palette")
        << int(lTryLoadFromBytes) << "bytes" << QByteArray("nothing") << qint64(0);
    QTest::newRow("JSON file, truncated")
        << int(lLoadFromJsonFile) << "file" << QByteArray("{\"Palette\":") << qint64(0);
    for (const auto &[Loader, Name] :
         {std::pair{lTryLoadFromFile, "any format"}, std::pair{lLoadFromJsonFile, "JSON"}}) {
        const QByteArray Prefix = QByteArray(Name) + ", ";
        QTest::newRow(Prefix + "missing file") << int(Loader) << "missing" << NoBytes << qint64(0);
        QTest::newRow(Prefix + "folder") << int(Loader) << "folder" << NoBytes << qint64(0);
        QTest::newRow(Prefix + "no name") << int(Loader) << "no name" << NoBytes << qint64(0);
        QTest::newRow(Prefix + "FIFO without writer") << int(Loader) << "fifo" << NoBytes << qint64(0);
        QTest::newRow(Prefix + "device that never ends")
            << int(Loader) << "/dev/zero" << NoBytes << qint64(0);
        QTest::newRow(Prefix + "oversized file refused unread")
            << int(Loader) << "file" << Ini << OverPaletteCap;
    }
    QTest::newRow("INI, folder") << int(lLoadFromIniFile) << "folder" << NoBytes << qint64(0);
    QTest::newRow("INI, FIFO without writer") << int(lLoadFromIniFile) << "fifo" << NoBytes << qint64(0);
    QTest::newRow("INI, device that never ends")
        << int(lLoadFromIniFile) << "/dev/zero" << NoBytes << qint64(0);
    QTest::newRow("INI, oversized file refused unread")
        << int(lLoadFromIniFile) << "file" << Ini << OverIniCap;
}

void tst_PaletteDetection::FailedLoadLeavesPaletteEmpty()
{
    QFETCH(int, loader);
    QFETCH(QString, source);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    QTemporaryDir Dir;
    QString Path;
    if (source == u"file") {
        Path = WriteTemp(Dir, bytes);
        if (size > 0) {
            QFile File(Path); // sparse: takes no space on disk
            QVERIFY(File.resize(size));
        }
    } else if (source != u"no name" && source != u"bytes") {
        Path = MakeNoRegularFile(Dir, source);
        QVERIFY(!Path.isEmpty());
    }

    // Whatever was loaded before is gone after the failed load.
    TColorPalette Palette;
    QVERIFY(Palette.TryLoadFromFile(TestDataFile("web_basics.hueset")));
    bool Loaded = true;
    QVERIFY(ReturnsWithoutWaitingOnFifo(Dir.filePath(QStringLiteral("fifo")), [&] {
        switch (loader) {
        case lTryLoadFromFile:
            Loaded = Palette.TryLoadFromFile(Path);
            break;
        case lLoadFromJsonFile:
            Loaded = Palette.LoadFromJsonFile(Path);
            break;
        case lLoadFromIniFile:
            Loaded = Palette.LoadFromIniFile(Path);
            break;
        case lTryLoadFromBytes:
            Loaded = Palette.TryLoadFromBytes(bytes);
            break;
        }
    }));
    QVERIFY(!Loaded);
    QCOMPARE(StateOf(Palette), EmptyState);
}

void tst_PaletteDetection::RunningOutOfMemoryFailsTheLoad_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("INI name") << QByteArray("[a]\nColor=1\nName=") << QByteArray("\n");
    QTest::newRow("JSON name") << QByteArray("{\"Palette\":{\"g\":{\"Name\":\"") << QByteArray("\"}}}");
}

void tst_PaletteDetection::RunningOutOfMemoryFailsTheLoad()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer reserves more address space than the limit allows");
#else
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, tail);
    QTemporaryDir Dir;
    const int NameLength = 64 * 1024 * 1024;
    const QString Path = WriteTemp(Dir, head + QByteArray(NameLength, 'n') + tail);

    // The address space may grow by 160 MiB: enough to read the file, not to hold the text.
    std::ifstream Status("/proc/self/status");
    std::string Line;
    rlim_t Used = 0;
    while (std::getline(Status, Line))
        if (Line.rfind("VmSize:", 0) == 0)
            Used = rlim_t(std::stoull(Line.substr(7))) * 1024;
    QVERIFY(Used > 0);
    rlimit Saved{};
    QCOMPARE(getrlimit(RLIMIT_AS, &Saved), 0);
    rlimit Small = Saved;
    Small.rlim_cur = Used + rlim_t(160) * 1024 * 1024;
    QCOMPARE(setrlimit(RLIMIT_AS, &Small), 0);
    TColorPalette Palette;
    const bool Loaded = Palette.TryLoadFromFile(Path);
    setrlimit(RLIMIT_AS, &Saved);

    QVERIFY(!Loaded);
    QCOMPARE(Palette.PaletteDataType(), pdtUnknown);
    QCOMPARE(Palette.ColorGroupCount(), 0);
    // With the memory back, the same file loads.
    QVERIFY(Palette.TryLoadFromFile(Path));
#endif
}

void tst_PaletteDetection::LoadFromBytesMatchesFile()
{
    for (const char *Name :
         {"web_basics.hueset", "web_basics_compact.hueset", "red_green.ini", "hand_written.ini"}) {
        TColorPalette FromFile;
        TColorPalette FromBytes;
        QVERIFY(FromFile.TryLoadFromFile(TestDataFile(Name)));
        QVERIFY(FromBytes.TryLoadFromBytes(ReadAll(TestDataFile(Name))));
        QCOMPARE(FromBytes.PaletteDataType(), FromFile.PaletteDataType());
        QCOMPARE(DescribePalette(FromBytes), DescribePalette(FromFile));
    }
}

QTEST_APPLESS_MAIN(tst_PaletteDetection)
#include "tst_PaletteDetection.moc"
