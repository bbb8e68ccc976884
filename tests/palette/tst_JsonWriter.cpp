/*
 * Checks the JSON writer on its own, without a palette: where it puts commas, tabs and line
 * breaks, and how it escapes text. The layout tests make a fixed series of Begin, Key, String and
 * End calls, take the text with Finish and compare it in both layouts. The escape tests skip the
 * writer object and call the static AppendQuoted directly.
 */
#include "palette/JsonWriter.h"

#include <QTest>

#include <string>

class tst_JsonWriter : public QObject {
    Q_OBJECT

private slots:
    void EmptyContainers_data();
    void EmptyContainers();
    void NestedLayout_data();
    void NestedLayout();
    void Escapes_data();
    void Escapes();
};

namespace {

// Passes the length along, so a NUL inside the text would not cut it short, and gives QCOMPARE a
// type it can print.
QByteArray Bytes(const std::string &Text)
{
    return QByteArray(Text.data(), static_cast<qsizetype>(Text.size()));
}

} // namespace

// Empty containers close on the line they open on. Only the indented layout ends in a line break.
void tst_JsonWriter::EmptyContainers_data()
{
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("indented") << false << QByteArray("{\n\t\"o\": {},\n\t\"a\": []\n}\n");
    QTest::newRow("compact") << true << QByteArray("{\"o\":{},\"a\":[]}");
}

void tst_JsonWriter::EmptyContainers()
{
    QFETCH(bool, compact);
    QFETCH(QByteArray, expected);
    TJsonWriter writer(compact);
    writer.BeginObject();
    // A key must be followed by exactly one value, here a whole object; the comma before the next
    // key comes from the writer, not the caller.
    writer.Key(u"o");
    writer.BeginObject();
    writer.EndObject();
    writer.Key(u"a");
    writer.BeginArray();
    writer.EndArray();
    writer.EndObject();
    QCOMPARE(Bytes(writer.Finish()), expected);
}

// Covers each kind of value inside an array, and an array as the value of a key. Every level adds
// one tab, so the innermost {} has three, while a value after a key stays on the key's line.
void tst_JsonWriter::NestedLayout_data()
{
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("indented") << false
                              << QByteArray("[\n"
                                            "\t\"x\",\n"
                                            "\t[\n"
                                            "\t\t\"y\"\n"
                                            "\t],\n"
                                            "\t{\n"
                                            "\t\t\"k\": [\n"
                                            "\t\t\t{}\n"
                                            "\t\t]\n"
                                            "\t}\n"
                                            "]\n");
    QTest::newRow("compact") << true << QByteArray("[\"x\",[\"y\"],{\"k\":[{}]}]");
}

void tst_JsonWriter::NestedLayout()
{
    QFETCH(bool, compact);
    QFETCH(QByteArray, expected);
    TJsonWriter writer(compact);
    writer.BeginArray();
    writer.String(u"x");
    writer.BeginArray();
    writer.String(u"y");
    writer.EndArray();
    writer.BeginObject();
    writer.Key(u"k");
    writer.BeginArray();
    writer.BeginObject();
    writer.EndObject();
    writer.EndArray();
    writer.EndObject();
    writer.EndArray();
    QCOMPARE(Bytes(writer.Finish()), expected);
}

void tst_JsonWriter::Escapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("double quote") << QStringLiteral("a\"b") << QByteArray("\"a\\\"b\"");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QByteArray("\"a\\\\b\"");
    QTest::newRow("backspace") << QString(QChar(0x08)) << QByteArray("\"\\b\"");
    QTest::newRow("tab") << QStringLiteral("\t") << QByteArray("\"\\t\"");
    QTest::newRow("line feed") << QStringLiteral("\n") << QByteArray("\"\\n\"");
    QTest::newRow("form feed") << QStringLiteral("\f") << QByteArray("\"\\f\"");
    QTest::newRow("carriage return") << QStringLiteral("\r") << QByteArray("\"\\r\"");
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QByteArray("\"a\\r\\nb\"");
    QTest::newRow("NUL") << QString(QChar(0)) << QByteArray("\"\\u0000\"");
    QTest::newRow("0x1F") << QString(QChar(0x1F)) << QByteArray("\"\\u001f\"");
    QTest::newRow("0x0B") << QString(QChar(0x0B)) << QByteArray("\"\\u000b\"");
    QTest::newRow("slash unchanged") << QStringLiteral("a/b") << QByteArray("\"a/b\"");
    QTest::newRow("DEL unchanged") << QString(QChar(0x7F)) << QByteArray("\"\x7F\"");
    QTest::newRow("e acute in UTF-8") << QStringLiteral("\u00E9") << QByteArray("\"\xC3\xA9\"");
    QTest::newRow("U+07FF, last of two bytes") << QStringLiteral("\u07FF") << QByteArray("\"\xDF\xBF\"");
    QTest::newRow("U+0800, first of three bytes")
        << QStringLiteral("\u0800") << QByteArray("\"\xE0\xA0\x80\"");
    QTest::newRow("euro sign") << QStringLiteral("\u20AC") << QByteArray("\"\xE2\x82\xAC\"");
    // In UTF-16 this is 0xD83D 0xDE00. The two units must be joined into four bytes; encoding each
    // by itself would give six bytes that are not valid UTF-8.
    QTest::newRow("surrogate pair") << QString::fromUtf16(u"\U0001F600")
                                    << QByteArray("\"\xF0\x9F\x98\x80\"");
    QTest::newRow("U+10000, first surrogate pair")
        << QString::fromUcs4(U"\U00010000") << QByteArray("\"\xF0\x90\x80\x80\"");
    QTest::newRow("U+10FFFF, high surrogate 0xDBFF")
        << QString::fromUcs4(U"\U0010FFFF") << QByteArray("\"\xF4\x8F\xBF\xBF\"");
    // Half a pair has no UTF-8 form, so U+FFFD is written in its place.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("\"\xEF\xBF\xBD\"");
    QTest::newRow("empty") << QString() << QByteArray("\"\"");
}

void tst_JsonWriter::Escapes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    std::string out;
    // The text is appended to what the string holds. Starting empty, it ends up as just the quoted
    // text.
    TJsonWriter::AppendQuoted(out, text);
    QCOMPARE(Bytes(out), expected);
}

QTEST_APPLESS_MAIN(tst_JsonWriter)
#include "tst_JsonWriter.moc"
