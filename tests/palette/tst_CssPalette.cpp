/*
 * Checks the export of a palette as CSS custom properties, both the whole text and the names made
 * from colour names. The name tests call CssPropertyNames, which answers one name per colour
 * across all groups, in palette order. The last test goes through CssPaletteBytes instead and
 * parses its lines back, so a name that breaks the syntax or appears twice fails there.
 */
#include "PaletteDescription.h"
#include "palette/ColorPalette.h"
#include "palette/CssPalette.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

class tst_CssPalette : public QObject {
    Q_OBJECT

private slots:
    void WritesCustomProperties();
    void Identifiers_data();
    void Identifiers();
    void NamesAreUnique();
    void SuffixesSkipTakenNames();
    void EveryNameIsAValidCustomProperty();
};

void tst_CssPalette::WritesCustomProperties()
{
    TColorPalette palette;
    FillWebBasics(palette);
    TColorGroup &second = palette.AddGroup(QStringLiteral("Second"));
    second.AddColor(RgbToColor(0xAB, 0x0C, 0xEF), QStringLiteral("Sky Blue"));
    // A clNone entry has no colour to write, so it must leave no line behind. Both groups share
    // the single :root block and the group title is not written.
    second.AddColor(clNone, QStringLiteral("none"));
    QCOMPARE(CssPaletteBytes(palette), QByteArray("/* Web basics */\n"
                                                  ":root {\n"
                                                  "  --red: #ff0000;\n"
                                                  "  --green: #008000;\n"
                                                  "  --sky-blue: #ab0cef;\n"
                                                  "}\n"));
    TColorPalette untitled;
    untitled.SetPaletteName(QStringLiteral("a */ b"));
    QCOMPARE(CssPaletteBytes(untitled), QByteArray("/* a * / b */\n:root {\n}\n"));
}

void tst_CssPalette::Identifiers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("property");
    QTest::newRow("lower case") << "Sky Blue"
                                << "--sky-blue";
    // Each run of unusable characters becomes one dash, and runs at the start or end vanish.
    QTest::newRow("runs of other characters") << "  a!!b  .. c??"
                                              << "--a-b-c";
    QTest::newRow("kept punctuation") << "snake_case-kebab"
                                      << "--snake_case-kebab";
    QTest::newRow("dashes at both ends") << "--x--"
                                         << "--x";
    // A leading digit needs no escape, since the "--" prefix already starts the identifier.
    QTest::newRow("digit first") << "50% gray"
                                 << "--50-gray";
    // With nothing left to use, the name falls back to "color", so a bare "--" is not written.
    QTest::newRow("empty") << ""
                           << "--color";
    QTest::newRow("nothing usable") << "!!! ***"
                                    << "--color";
    QTest::newRow("non-ASCII letters")
        << QStringLiteral("Gr\u00FCn \u540D\u524D") << QStringLiteral("--gr\u00FCn-\u540D\u524D");
    // The emoji and the letter in the next row both take two UTF-16 units. They must be judged as
    // whole code points: the emoji turns into a dash, the letter stays.
    QTest::newRow("emoji is not a letter") << QStringLiteral("a\U0001F3A8b") << "--a-b";
    QTest::newRow("letter beyond the BMP")
        << QStringLiteral("A\U0001D49C b") << QStringLiteral("--a\U0001D49C-b");
    QTest::newRow("lone surrogate") << QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") << "--a-b";
    QTest::newRow("quotes and braces") << "a\"b'c{d}e;f:g"
                                       << "--a-b-c-d-e-f-g";
    QTest::newRow("line break") << "a\r\nb"
                                << "--a-b";
}

void tst_CssPalette::Identifiers()
{
    QFETCH(QString, name);
    QFETCH(QString, property);
    TColorPalette palette;
    palette.AddGroup(QString()).AddColor(clRed, name);
    const std::vector<QString> names = CssPropertyNames(palette);
    QCOMPARE(names.size(), std::size_t(1));
    QCOMPARE(names[0], property);
}

void tst_CssPalette::NamesAreUnique()
{
    TColorPalette palette;
    TColorGroup &group = palette.AddGroup(QString());
    // Names clash after conversion, not before: "Red", "red" and "RED!" give --red, --red-2 and
    // --red-3. The literal "red-2" then finds its name taken and gets a suffix of its own,
    // --red-2-2. Counting runs across groups, so the last "red" becomes --red-5.
    for (const char *name : {"Red", "red", "RED!", "red-2", "", "", "Red"})
        group.AddColor(clRed, QString::fromLatin1(name));
    palette.AddGroup(QStringLiteral("other")).AddColor(clBlue, QStringLiteral("red"));
    const std::vector<QString> names = CssPropertyNames(palette);
    const std::vector<QString> expected = {"--red",   "--red-2",   "--red-3", "--red-2-2",
                                           "--color", "--color-2", "--red-4", "--red-5"};
    QCOMPARE(names, expected);
}

// Suffixes continue where the name's last one stopped, past names that were taken first.
void tst_CssPalette::SuffixesSkipTakenNames()
{
    TColorPalette palette;
    TColorGroup &group = palette.AddGroup(QString());
    // After --x-2 the next "x" would be --x-3, which the first colour holds, so it gets --x-4. The
    // same happens at --x-5, giving --x-6. "x 2" converts to the taken --x-2 and ends as --x-2-2.
    for (const char *name : {"x-3", "x", "x", "x", "x-5", "x", "x", "x 2"})
        group.AddColor(clRed, QString::fromLatin1(name));
    const std::vector<QString> expected = {"--x-3", "--x",   "--x-2", "--x-4",
                                           "--x-5", "--x-6", "--x-7", "--x-2-2"};
    QCOMPARE(CssPropertyNames(palette), expected);
}

void tst_CssPalette::EveryNameIsAValidCustomProperty()
{
    TColorPalette palette;
    TColorGroup &group = palette.AddGroup(QString());
    // Samples every seventh code unit from 0 to 0x2FFD, control characters included. It stands on
    // both sides of the "x" to try the start and the end of a name. Many names shrink to plain
    // "x", which also puts the suffixes under load.
    for (char16_t c = 0; c < 0x3000; c += 7)
        group.AddColor(clRed, QString(QChar(c)) + QStringLiteral("x") + QString(QChar(c)));
    const QByteArray css = CssPaletteBytes(palette);
    // A declaration per colour; "--" then letters, digits, "_", "-" or non-ASCII only.
    static const QRegularExpression declaration(
        QStringLiteral("^  --[-_a-z0-9\\x{80}-\\x{10FFFF}]+: #[0-9a-f]{6};$"));
    const QStringList lines = QString::fromUtf8(css).split(u'\n');
    QSet<QString> seen;
    int declarations = 0;
    for (const QString &line : lines) {
        // The palette has no name, so a title comment is not expected and would fail the match
        // below.
        if (line.isEmpty() || line == u":root {" || line == u"}")
            continue;
        QVERIFY2(declaration.match(line).hasMatch(), qPrintable(line));
        const QString name = line.section(u':', 0, 0);
        QVERIFY2(!seen.contains(name), qPrintable(name));
        seen.insert(name);
        ++declarations;
    }
    // Equal counts prove that no colour was dropped or written twice.
    QCOMPARE(declarations, group.Count());
}

QTEST_APPLESS_MAIN(tst_CssPalette)
#include "tst_CssPalette.moc"
