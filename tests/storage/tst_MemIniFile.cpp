/*
 * Checks an INI store that is held in memory, filled from text, a list of strings or a file, and
 * written back by UpdateFile. Names are matched without regard to case, and among duplicates the
 * first one answers. Lookup tests run with few and with many entries, because large counts are
 * looked up through an index that has to follow later writes and deletions. Several file tests
 * compare exact bytes on disk, since the encoding can come from a byte-order mark, from the caller
 * or from the ANSI default.
 */
#include "storage/FileError.h"
#include "storage/MemIniFile.h"

#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<TTextEncoding>)

namespace {

// The returned object has no file name, so it works purely in memory; calling UpdateFile on it
// would raise.
TMemIniFile FromText(const QString &Text)
{
    TMemIniFile ini;
    ini.SetText(Text);
    return ini;
}

} // namespace

class tst_MemIniFile : public QObject {
    Q_OBJECT

private slots:
    void ParsesLinesByTheTextRules();
    void ReadStringFindsFirstOccurrence_data();
    void ReadStringFindsFirstOccurrence();
    void NamesIgnoreCaseBeyondAscii_data();
    void NamesIgnoreCaseBeyondAscii();
    void WriteStringReplacesInPlaceOrAppends();
    void WritesGoToTheFirstDuplicateAndBothAreWritten();
    void ReadInteger_data();
    void ReadInteger();
    void ReadBool_data();
    void ReadBool();
    void WriteIntegerAndBoolForms();
    void SectionQueries();
    void EraseSectionRemovesOnlyTheFirst_data();
    void EraseSectionRemovesOnlyTheFirst();
    void DeleteKeyRemovesTheFirstLine();
    void StringsRoundTrip();
    void SetStringsSplitsEmbeddedLineBreaks();
    void ReadsFixture_data();
    void ReadsFixture();
    void MarkedFileIsWrittenBackInItsEncoding_data();
    void MarkedFileIsWrittenBackInItsEncoding();
    void UpdateFileWritesEncodingWithMark_data();
    void UpdateFileWritesEncodingWithMark();
    void FileRoundTripPerEncoding_data();
    void FileRoundTripPerEncoding();
    void LeadingBlanksAreTrimmedOnReread();
    void UpdateFileReplacesTheWholeFile();
    void MissingFileGivesEmptyContent();
    void UnreadableFileRaises_data();
    void UnreadableFileRaises();
    void OversizedFileRaisesWithoutReading();
    void UpdateFileFailureRaisesAndKeepsTarget();
    void UpdateFileWithoutNameRaises();
    void SplitTextLines_data();
    void SplitTextLines();
};

void tst_MemIniFile::ParsesLinesByTheTextRules()
{
    TMemIniFile ini(TestDataFile("mixed_lines.ini"));
    // "orphan=1" comes before any section and is dropped; the comment too.
    QCOMPARE(ini.ReadSections(), (QStringList{"Spaced Name", "spaced name"}));
    QCOMPARE(ini.ReadSectionValues("Spaced Name"), (QStringList{"key one=value", "noequals line", "k=a=b"}));
    // Section and key are both found in other case. Of the two sections whose names differ only in
    // case, the first answers; ReadStringAt below reaches the second by its index.
    QCOMPARE(ini.ReadString("SPACED NAME", "KEY ONE", "-"), QString("value"));
    QCOMPARE(ini.ReadString("Spaced Name", "k", "-"), QString("a=b"));
    // A line without "=" has no key.
    QCOMPARE(ini.ReadString("Spaced Name", "noequals line", "-"), QString("-"));
    QCOMPARE(ini.ReadSection("Spaced Name"), (QStringList{"key one", "k"}));
    QCOMPARE(ini.ReadStringAt(1, "key one", "-"), QString("second"));
}

void tst_MemIniFile::ReadStringFindsFirstOccurrence_data()
{
    // Both sizes: below and above the count where lookups switch to an index.
    QTest::addColumn<int>("padding");
    // [Dup] and [dup] come on top of the padding, so 9 gives 11 sections and 10 gives 12. The keys
    // of [Dup] grow alike: 10 padding keys plus Name and NAME make 12.
    QTest::newRow("few sections and keys") << 2;
    QTest::newRow("eleven sections, looked up one by one") << 9;
    QTest::newRow("twelve sections, the first count looked up by index") << 10;
    QTest::newRow("many sections and keys") << 40;
}

void tst_MemIniFile::ReadStringFindsFirstOccurrence()
{
    QFETCH(int, padding);
    QString text;
    for (int i = 0; i < padding; ++i)
        text += QString("[Pad%1]\nk=%1\n").arg(i);
    text += "[Dup]\n";
    for (int i = 0; i < padding; ++i)
        text += QString("Key%1=v%1\n").arg(i);
    text += "Name=first\nNAME=second\n[dup]\nName=other section\nOnlyHere=x\n";
    TMemIniFile ini = FromText(text);
    QCOMPARE(ini.ReadString("dup", "name", "-"), QString("first"));
    QCOMPARE(ini.ReadString("DUP", "Key0", "-"), QString("v0"));
    // The search stays in the first matching section: OnlyHere stands in the second one and counts
    // as missing.
    QCOMPARE(ini.ReadString("Dup", "OnlyHere", "-"), QString("-"));
    QCOMPARE(ini.ReadString("Missing", "Name", "-"), QString("-"));
    QCOMPARE(ini.ReadString(QString("pad%1").arg(padding - 1), "K", "-"), QString::number(padding - 1));
    QVERIFY(ini.ValueExists("dup", "KEY1"));
    QVERIFY(!ini.ValueExists("dup", "onlyhere"));

    // A new section after the lookups is found again, and the next write goes into it.
    ini.WriteString("New", "a", "1");
    QCOMPARE(ini.ReadString("NEW", "A", "-"), QString("1"));
    ini.WriteString("new", "b", "2");
    // The padding, the two Dup sections and New make padding + 3; a write under "new" that opened
    // another section would add one more.
    QCOMPARE(ini.SectionCount(), padding + 3);
    QCOMPARE(ini.ReadSectionValues("New"), (QStringList{"a=1", "b=2"}));
}

void tst_MemIniFile::NamesIgnoreCaseBeyondAscii_data()
{
    QTest::addColumn<int>("padding");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("asked");
    // Without padding the one section is compared directly; 40 more sections and keys bring the
    // same names into the indexed lookup, so both ways must agree on case.
    for (int padding : {0, 40}) {
        const QByteArray p = padding ? " (indexed)" : " (linear)";
        QTest::newRow(("umlaut" + p).constData())
            << padding << QString::fromUtf8("Ärger") << QString::fromUtf8("äRGER");
        QTest::newRow(("greek" + p).constData())
            << padding << QString::fromUtf8("ΣΟΦΊΑ") << QString::fromUtf8("σοφία");
        // U+212A, the kelvin sign, folds to a plain k.
        QTest::newRow(("kelvin sign" + p).constData()) << padding << QString::fromUtf8("\u212Aey") << "key";
        // U+10400 and U+10428 are an upper and lower case pair that takes two UTF-16 units each,
        // so folding unit by unit would miss it.
        QTest::newRow(("outside the BMP" + p).constData())
            << padding << QString::fromUtf8("\U00010400x") << QString::fromUtf8("\U00010428X");
    }
}

void tst_MemIniFile::NamesIgnoreCaseBeyondAscii()
{
    QFETCH(int, padding);
    QFETCH(QString, stored);
    QFETCH(QString, asked);
    QString text;
    for (int i = 0; i < padding; ++i)
        text += QString("[P%1]\n").arg(i);
    text += "[" + stored + "]\n";
    for (int i = 0; i < padding; ++i)
        text += QString("k%1=%1\n").arg(i);
    text += stored + "=found\n";
    TMemIniFile ini = FromText(text);
    QCOMPARE(ini.ReadString(asked, asked, "-"), QString("found"));
    QCOMPARE(ini.ReadString(asked, "other", "-"), QString("-"));
    ini.WriteString(asked, asked, "replaced");
    // The replaced line is made of the key as given, "=" and the value.
    QCOMPARE(ini.ReadSectionValues(stored).last(), asked + "=replaced");
    QCOMPARE(ini.SectionCount(), padding + 1);
}

void tst_MemIniFile::WriteStringReplacesInPlaceOrAppends()
{
    TMemIniFile ini = FromText("[A]\nx=1\ny=2\nz=3\n");
    // The blanks around the value stay, since a write does not trim. The line takes over the
    // spelling of the call, so y=2 becomes "Y= new " in its old place.
    ini.WriteString("a", "Y", " new ");
    ini.WriteString("A", "w", "4");
    ini.WriteString("B", "k", "v");
    QCOMPARE(ini.ReadSectionValues("A"), (QStringList{"x=1", "Y= new ", "z=3", "w=4"}));
    QCOMPARE(ini.ReadSections(), (QStringList{"A", "B"}));
    QCOMPARE(ini.ReadString("b", "K", "-"), QString("v"));

    // Many keys: the index must follow appends and in-place writes.
    for (int i = 0; i < 50; ++i)
        ini.WriteString("Big", QString("Key%1").arg(i), QString::number(i));
    // This rewrites keys 0, 7, 14 and so on up to 49. Key48 is no multiple of 7 and keeps its
    // value, and Key15 keeps its spelling next to the rewritten key14.
    for (int i = 0; i < 50; i += 7)
        ini.WriteString("BIG", QString("key%1").arg(i), "changed");
    QCOMPARE(ini.ReadSection("Big").size(), 50);
    QCOMPARE(ini.ReadString("big", "KEY48", "-"), QString("48"));
    QCOMPARE(ini.ReadString("big", "KEY14", "-"), QString("changed"));
    QCOMPARE(ini.ReadSection("Big")[14], QString("key14"));
    QCOMPARE(ini.ReadSection("Big")[15], QString("Key15"));
    ini.DeleteKey("Big", "KEY14");
    QVERIFY(!ini.ValueExists("big", "key14"));
    QCOMPARE(ini.ReadSection("Big").size(), 49);
}

void tst_MemIniFile::WritesGoToTheFirstDuplicateAndBothAreWritten()
{
    TMemIniFile ini = FromText("[S]\na=1\n[s]\na=2\n");
    ini.WriteString("S", "a", "9");
    ini.WriteString("S", "b", "8");
    // An empty line follows each section in the text although the input had none. The new key b
    // stands before that line, directly after a, and the second section is left as it was.
    QCOMPARE(ini.Text(), QString("[S]\r\na=9\r\nb=8\r\n\r\n[s]\r\na=2\r\n\r\n"));
    QCOMPARE(ini.SectionValuesAt(1), QStringList{"a=2"});
}

void tst_MemIniFile::ReadInteger_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << "42" << 42;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("plus") << "+7" << 7;
    QTest::newRow("0x hex") << "0x1F" << 31;
    QTest::newRow("0X hex") << "0X1f" << 31;
    QTest::newRow("dollar hex") << "$1F" << 31;
    QTest::newRow("negative dollar hex") << "-$1F" << -31;
    // Hex digits fill 32 bits as a pattern: $FFFFFFFF is 4294967295, which as a signed int is -1.
    // $100000000 needs 33 bits and gives the default, as does a decimal number above the maximum,
    // which does not wrap.
    QTest::newRow("dollar hex wraps to 32 bits") << "$FFFFFFFF" << -1;
    QTest::newRow("0x alone") << "0x" << -99;
    QTest::newRow("dollar alone") << "$" << -99;
    QTest::newRow("0x bad digits") << "0x1G" << -99;
    QTest::newRow("word") << "yes" << -99;
    QTest::newRow("empty") << "" << -99;
    QTest::newRow("int max") << "2147483647" << 2147483647;
    // The value is built by a subtraction because 2147483648 does not fit an int, so the plain
    // literal would have a wider type.
    QTest::newRow("int min") << "-2147483648" << int(-2147483647 - 1);
    QTest::newRow("above int max") << "2147483648" << -99;
    QTest::newRow("hex beyond 32 bits") << "$100000000" << -99;
    QTest::newRow("long digit run") << QString(400, u'9') << -99;
    QTest::newRow("leading blank") << " 12" << 12;
    QTest::newRow("trailing text") << "12px" << -99;
    QTest::newRow("real") << "1.5" << -99;
}

void tst_MemIniFile::ReadInteger()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    TMemIniFile ini;
    // WriteString keeps blanks, so " 12" reaches ReadInteger with its leading blank, which the
    // conversion itself has to skip. The default -99 is none of the valid results in the table, so
    // it shows a refused text.
    ini.WriteString("S", "v", stored);
    QCOMPARE(ini.ReadInteger("S", "v", -99), expected);
}

void tst_MemIniFile::ReadBool_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");
    // The value is read as a number: 1, 2 and 0x1F are true, 0 is false. The rows with numbers
    // take the opposite as default, so the result cannot come from it.
    QTest::newRow("1") << "1" << false << true;
    QTest::newRow("0") << "0" << true << false;
    QTest::newRow("2") << "2" << false << true;
    QTest::newRow("0x1F") << "0x1F" << false << true;
    // Text that is no number gives the default, so "yes" is false or true depending on what the
    // caller passes.
    QTest::newRow("yes, default false") << "yes" << false << false;
    QTest::newRow("yes, default true") << "yes" << true << true;
    QTest::newRow("empty, default true") << "" << true << true;
}

void tst_MemIniFile::ReadBool()
{
    QFETCH(QString, stored);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    TMemIniFile ini;
    ini.WriteString("S", "b", stored);
    QCOMPARE(ini.ReadBool("S", "b", defaultValue), expected);
    QCOMPARE(ini.ReadBool("S", "missing", defaultValue), defaultValue);
}

void tst_MemIniFile::WriteIntegerAndBoolForms()
{
    TMemIniFile ini;
    ini.WriteInteger("S", "i", -123);
    ini.WriteBool("S", "t", true);
    ini.WriteBool("S", "f", false);
    QCOMPARE(ini.ReadSectionValues("S"), (QStringList{"i=-123", "t=1", "f=0"}));
    QCOMPARE(ini.ReadBool("S", "t", false), true);
    QCOMPARE(ini.ReadInteger("S", "i", 0), -123);
}

void tst_MemIniFile::SectionQueries()
{
    const TMemIniFile ini = FromText("[One]\na=1\n[Two]\n[One]\nb=2\n");
    QVERIFY(ini.SectionExists("two"));
    QVERIFY(!ini.SectionExists("Three"));
    QVERIFY(ini.ValueExists("ONE", "A"));
    QVERIFY(!ini.ValueExists("One", "b"));
    // An empty section and a missing one both give an empty list; SectionExists tells them apart.
    QVERIFY(ini.ReadSectionValues("Two").isEmpty());
    QVERIFY(ini.ReadSectionValues("Three").isEmpty());
    QCOMPARE(ini.SectionCount(), 3);
    QCOMPARE(ini.SectionName(2), QString("One"));
}

void tst_MemIniFile::EraseSectionRemovesOnlyTheFirst_data()
{
    QTest::addColumn<int>("padding");
    QTest::newRow("few sections") << 0;
    QTest::newRow("many sections") << 30;
}

void tst_MemIniFile::EraseSectionRemovesOnlyTheFirst()
{
    QFETCH(int, padding);
    QString text = "[X]\nv=first\n";
    for (int i = 0; i < padding; ++i)
        text += QString("[P%1]\n").arg(i);
    text += "[x]\nv=second\n";
    TMemIniFile ini = FromText(text);
    // With a lookup done before the erase, anything remembered about positions is already in place
    // and has to be corrected: the name must now lead to the second section, which moved up.
    QCOMPARE(ini.ReadString("X", "v", "-"), QString("first"));
    ini.EraseSection("x");
    QCOMPARE(ini.ReadString("X", "v", "-"), QString("second"));
    // The second call removes the remaining one, so of padding + 2 sections only the padding is
    // left. An unknown name changes nothing.
    ini.EraseSection("X");
    QVERIFY(!ini.SectionExists("X"));
    QCOMPARE(ini.SectionCount(), padding);
    ini.EraseSection("missing");
    QCOMPARE(ini.SectionCount(), padding);
}

void tst_MemIniFile::DeleteKeyRemovesTheFirstLine()
{
    QString text = "[S]\n";
    for (int i = 0; i < 20; ++i)
        text += QString("k%1=%1\n").arg(i);
    text += "k3=again\n";
    TMemIniFile ini = FromText(text);
    // Of the two k3 lines the first goes, and the later lines move up by one: k19 was at index 19
    // and is now at 18, yet must still be found. The second delete removes k3=again, after which
    // the key is gone.
    ini.DeleteKey("s", "K3");
    QCOMPARE(ini.ReadString("S", "k3", "-"), QString("again"));
    QCOMPARE(ini.ReadString("S", "k19", "-"), QString("19"));
    ini.DeleteKey("S", "k3");
    QVERIFY(!ini.ValueExists("S", "k3"));
}

void tst_MemIniFile::StringsRoundTrip()
{
    TMemIniFile ini;
    // Lines before the first section, comments and empty lines are dropped, and blanks around the
    // key and value are cut. " x = 1 " becomes x=1, while "plain" is kept although it has no key.
    ini.SetStrings({"junk", "[A]", " x = 1 ", "plain", "", "; c", "[B]"});
    const QStringList lines = ini.GetStrings();
    QCOMPARE(lines, (QStringList{"[A]", "x=1", "plain", "", "[B]", ""}));
    TMemIniFile again;
    // The empty strings after each section come from GetStrings. Parsing drops them and the next
    // GetStrings adds them again, so a second round gives the same list.
    again.SetStrings(lines);
    QCOMPARE(again.GetStrings(), lines);
    QCOMPARE(again.Text(), lines.join("\r\n") + "\r\n");
}

void tst_MemIniFile::SetStringsSplitsEmbeddedLineBreaks()
{
    TMemIniFile ini;
    ini.SetStrings({"[A]\r\nx=1\ry=2"});
    QCOMPARE(ini.ReadSectionValues("A"), (QStringList{"x=1", "y=2"}));
}

void tst_MemIniFile::ReadsFixture_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<std::optional<TTextEncoding>>("encoding");
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<TTextEncoding>>("readEncoding");
    const QString good = QString::fromUtf8("Grüße €");
    // Expected as the read encoding, this says that Encoding() stays empty when neither a mark nor
    // the caller names one, even though the text is then decoded as ANSI.
    const std::optional<TTextEncoding> none;
    const std::optional utf8(TTextEncoding::Utf8);
    const std::optional utf16(TTextEncoding::Utf16LE);
    // A byte-order mark decides the encoding, whatever was given.
    QTest::newRow("UTF-8 mark, none given") << TestDataFile("utf8_bom.ini") << none << good << utf8;
    QTest::newRow("UTF-8 mark, UTF-8 given") << TestDataFile("utf8_bom.ini") << utf8 << good << utf8;
    QTest::newRow("UTF-8 mark, ANSI given")
        << TestDataFile("utf8_bom.ini") << std::optional(TTextEncoding::Ansi) << good << utf8;
    QTest::newRow("UTF-8 without mark, UTF-8 given")
        << TestDataFile("utf8_nobom.ini") << utf8 << good << utf8;
    // Without a mark and without an encoding the ANSI code page is used.
    QTest::newRow("UTF-8 without mark, none given")
        << TestDataFile("utf8_nobom.ini") << none << QString::fromUtf8("GrÃ¼ÃŸe â‚¬") << none;
    QTest::newRow("UTF-16 LE mark, none given") << TestDataFile("utf16le.ini") << none << good << utf16;
    QTest::newRow("UTF-16 LE mark, UTF-16 given") << TestDataFile("utf16le.ini") << utf16 << good << utf16;
    QTest::newRow("UTF-16 LE mark, UTF-8 given") << TestDataFile("utf16le.ini") << utf8 << good << utf16;
    QTest::newRow("1252, none given") << TestDataFile("ansi1252.ini") << none << good << none;
    QTest::newRow("1252, ANSI given") << TestDataFile("ansi1252.ini") << std::optional(TTextEncoding::Ansi)
                                      << good << std::optional(TTextEncoding::Ansi);
}

void tst_MemIniFile::ReadsFixture()
{
    QFETCH(QString, file);
    QFETCH(std::optional<TTextEncoding>, encoding);
    QFETCH(QString, name);
    QFETCH(std::optional<TTextEncoding>, readEncoding);
    const TMemIniFile ini(file, encoding);
    QCOMPARE(ini.ReadSections(), (QStringList{"MAIN", "Other"}));
    QCOMPARE(ini.ReadString("main", "name", "-"), name);
    QCOMPARE(ini.ReadInteger("MAIN", "Number", 0), 42);
    QCOMPARE(ini.Encoding(), readEncoding);
}

// A settings file saved in UTF-16 (either byte order) or UTF-8 with a mark is read in that
// encoding although UTF-8 is asked for, and written back in it, keys and values intact.
void tst_MemIniFile::MarkedFileIsWrittenBackInItsEncoding_data()
{
    QTest::addColumn<TTextEncoding>("marked");
    QTest::newRow("UTF-8") << TTextEncoding::Utf8;
    QTest::newRow("UTF-16 LE") << TTextEncoding::Utf16LE;
    QTest::newRow("UTF-16 BE") << TTextEncoding::Utf16BE;
}

void tst_MemIniFile::MarkedFileIsWrittenBackInItsEncoding()
{
    QFETCH(TTextEncoding, marked);
    QTemporaryDir dir;
    const QString name = dir.filePath("hueset.ini");
    // The text already has the form that is written: CR LF breaks and an empty line after the
    // section. That is why a file saved without changes can match byte for byte. The emoji needs
    // two units in UTF-16, and the key itself is not ASCII.
    const QString text = QString::fromUtf8("[MAIN]\r\nNamé=Grüße € 😀\r\nNumber=42\r\n\r\n");
    const QByteArray original = ByteOrderMark(marked).toByteArray() + EncodeText(text, marked);
    QVERIFY(WriteAll(name, original));
    {
        TMemIniFile ini(name, TTextEncoding::Utf8);
        QCOMPARE(ini.Encoding(), std::optional(marked));
        QCOMPARE(ini.ReadSection("MAIN"), (QStringList{QString::fromUtf8("Namé"), "Number"}));
        QCOMPARE(ini.ReadString("MAIN", QString::fromUtf8("Namé"), "-"), QString::fromUtf8("Grüße € 😀"));
        ini.UpdateFile();
    }
    QCOMPARE(ReadAll(name), original);
    TMemIniFile ini(name, TTextEncoding::Utf8);
    ini.WriteInteger("MAIN", "Number", 7);
    ini.UpdateFile();
    QCOMPARE(ReadAll(name),
             ByteOrderMark(marked).toByteArray() + EncodeText(QString(text).replace("=42", "=7"), marked));
}

void tst_MemIniFile::UpdateFileWritesEncodingWithMark_data()
{
    QTest::addColumn<std::optional<TTextEncoding>>("encoding");
    QTest::addColumn<QByteArray>("expected");
    const QString text = QString::fromUtf8("[S]\r\nk=é€\r\n\r\n");
    QTest::newRow("UTF-8") << std::optional(TTextEncoding::Utf8) << "\xEF\xBB\xBF" + text.toUtf8();
    QByteArray utf16("\xFF\xFE");
    // The low byte goes first. Each character of the text is a single UTF-16 unit; the euro sign
    // U+20AC gives the bytes AC 20.
    for (QChar c : text)
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    QTest::newRow("UTF-16 LE") << std::optional(TTextEncoding::Utf16LE) << utf16;
    // In code page 1252 "é" is E9 and the euro sign 80. This form and ASCII, where both become
    // "?", carry no mark.
    QTest::newRow("ANSI") << std::optional(TTextEncoding::Ansi) << QByteArray("[S]\r\nk=\xE9\x80\r\n\r\n");
    QTest::newRow("none means ANSI") << std::optional<TTextEncoding>()
                                     << QByteArray("[S]\r\nk=\xE9\x80\r\n\r\n");
    QTest::newRow("ASCII") << std::optional(TTextEncoding::Ascii) << QByteArray("[S]\r\nk=??\r\n\r\n");
}

void tst_MemIniFile::UpdateFileWritesEncodingWithMark()
{
    QFETCH(std::optional<TTextEncoding>, encoding);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    const QString name = dir.filePath("out.ini");
    TMemIniFile ini(name, encoding);
    ini.WriteString("S", "k", QString::fromUtf8("é€"));
    ini.UpdateFile();
    QCOMPARE(ReadAll(name), expected);
}

void tst_MemIniFile::FileRoundTripPerEncoding_data()
{
    QTest::addColumn<TTextEncoding>("encoding");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    const QString wide = QString::fromUtf8("Ω 日本 😀 é");
    QTest::newRow("UTF-8") << TTextEncoding::Utf8 << wide << wide;
    QTest::newRow("UTF-16 LE") << TTextEncoding::Utf16LE << wide << wide;
    // Each character that the code page lacks becomes one question mark. The emoji gives one as
    // well, though it is two UTF-16 units; "é" is in the code page and stays.
    QTest::newRow("ANSI replaces what it cannot hold") << TTextEncoding::Ansi << wide << QString("? ?? ? é");
    QTest::newRow("ASCII") << TTextEncoding::Ascii << wide << QString("? ?? ? ?");
}

void tst_MemIniFile::FileRoundTripPerEncoding()
{
    QFETCH(TTextEncoding, encoding);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString name = dir.filePath("round.ini");
    {
        TMemIniFile ini(name, encoding);
        ini.WriteString("Sec", "Key", value);
        ini.UpdateFile();
    }
    // ANSI and ASCII files carry no mark, so the second object has to be given the same encoding
    // as the first.
    const TMemIniFile again(name, encoding);
    QCOMPARE(again.ReadString("Sec", "Key", "-"), expected);
    QCOMPARE(again.ReadSections(), QStringList{"Sec"});
}

void tst_MemIniFile::LeadingBlanksAreTrimmedOnReread()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("blank.ini");
    TMemIniFile ini(name, TTextEncoding::Utf8);
    ini.WriteString("S", "k", "   padded\t ");
    // In memory the value is kept as written. The blanks are lost only through the file, because
    // parsing its lines trims them.
    QCOMPARE(ini.ReadString("S", "k", "-"), QString("   padded\t "));
    ini.UpdateFile();
    QCOMPARE(TMemIniFile(name, TTextEncoding::Utf8).ReadString("S", "k", "-"), QString("padded"));
}

void tst_MemIniFile::UpdateFileReplacesTheWholeFile()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("whole.ini");
    QVERIFY(WriteAll(name, QByteArray(5000, 'x')));
    TMemIniFile ini(name, TTextEncoding::Utf8);
    // The 5000 bytes were read when the object was made; Clear drops whatever came of them. The 15
    // bytes written must leave nothing of the old file.
    ini.Clear();
    ini.WriteString("A", "b", "c");
    ini.UpdateFile();
    QCOMPARE(ReadAll(name), QByteArray("\xEF\xBB\xBF[A]\r\nb=c\r\n\r\n"));
}

void tst_MemIniFile::MissingFileGivesEmptyContent()
{
    QTemporaryDir dir;
    // A missing file is no error here, unlike in ReadWholeFile, which raises for one. The name is
    // kept, so a later UpdateFile can create the file.
    const TMemIniFile ini(dir.filePath("none.ini"));
    QCOMPARE(ini.SectionCount(), 0);
    QCOMPARE(ini.ReadString("A", "b", "default"), QString("default"));
    QCOMPARE(ini.FileName(), dir.filePath("none.ini"));
}

void tst_MemIniFile::UnreadableFileRaises_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << QString("folder");
    QTest::newRow("FIFO without writer") << QString("fifo");
    QTest::newRow("device") << QString("/dev/zero");
}

void tst_MemIniFile::UnreadableFileRaises()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    // Something exists under the name but is no file to read; a FIFO is not waited on.
    const QString name = MakeNoRegularFile(dir, kind);
    QVERIFY(!name.isEmpty());
    bool raised = false;
    // The exception is caught inside the lambda, so the helper sees a plain return and the flag
    // alone tells whether the file was refused.
    QVERIFY(ReturnsWithoutWaitingOnFifo(dir.filePath("fifo"), [&] {
        try {
            TMemIniFile ini(name);
        } catch (const EFileError &) {
            raised = true;
        }
    }));
    QVERIFY(raised);
}

void tst_MemIniFile::OversizedFileRaisesWithoutReading()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("huge.ini");
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(TMemIniFile::MaxFileSize + 1)); // sparse: costs no disk space
    file.close();
    // Braces are needed here: as a statement, TMemIniFile(name) would declare a variable called
    // name.
    QVERIFY_THROWS_EXCEPTION(EFileError, TMemIniFile{name});
}

void tst_MemIniFile::UpdateFileFailureRaisesAndKeepsTarget()
{
    QTemporaryDir dir;
    // The target's folder does not exist.
    TMemIniFile missingFolder(dir.filePath("no/such/folder.ini"));
    missingFolder.WriteString("A", "b", "c");
    QVERIFY_THROWS_EXCEPTION(EFileError, missingFolder.UpdateFile());

    // The target is a directory: the replacement fails and the directory keeps its content.
    QVERIFY(QDir(dir.path()).mkpath("target.ini"));
    QVERIFY(WriteAll(dir.filePath("target.ini/keep"), "kept"));
    // The name is set afterwards because a constructor given the name of a folder raises, and
    // UpdateFile would never be reached.
    TMemIniFile onDirectory;
    onDirectory.SetFileName(dir.filePath("target.ini"));
    onDirectory.WriteString("A", "b", "c");
    QVERIFY_THROWS_EXCEPTION(EFileError, onDirectory.UpdateFile());
    QCOMPARE(ReadAll(dir.filePath("target.ini/keep")), QByteArray("kept"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void tst_MemIniFile::UpdateFileWithoutNameRaises()
{
    TMemIniFile ini;
    ini.WriteString("A", "b", "c");
    QVERIFY_THROWS_EXCEPTION(EFileError, ini.UpdateFile());
}

void tst_MemIniFile::SplitTextLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("one line") << "a" << QStringList{"a"};
    // A break ends a line rather than separating two, so a final one adds no empty line, and an
    // empty text has no lines at all.
    QTest::newRow("final break adds nothing") << "a\r\n" << QStringList{"a"};
    QTest::newRow("mixed breaks") << "a\rb\nc\r\nd" << QStringList{"a", "b", "c", "d"};
    // Only CR followed by LF is taken as one break. Here LF ends "a" and CR ends an empty line.
    QTest::newRow("LF CR is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
    QTest::newRow("empty lines kept") << "\r\n\r\n" << QStringList{"", ""};
}

void tst_MemIniFile::SplitTextLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    // The leading :: picks the free function; without it the name would mean this slot, which
    // takes no arguments.
    QCOMPARE(::SplitTextLines(text), expected);
}

QTEST_GUILESS_MAIN(tst_MemIniFile)
#include "tst_MemIniFile.moc"
