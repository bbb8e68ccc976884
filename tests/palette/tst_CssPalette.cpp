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
    void EveryNameIsAValidCustomProperty();
};

void tst_CssPalette::WritesCustomProperties()
{
    TColorPalette Palette;
    FillWebBasics(Palette);
    TColorGroup &Second = Palette.AddGroup(QStringLiteral("Second"));
    Second.AddColor(RgbToColor(0xAB, 0x0C, 0xEF), QStringLiteral("Sky Blue"));
    Second.AddColor(clNone, QStringLiteral("none"));
    QCOMPARE(CssPaletteBytes(Palette), QByteArray("/* Web basics */\n"
                                                  ":root {\n"
                                                  "  --red: #ff0000;\n"
                                                  "  --green: #008000;\n"
                                                  "  --sky-blue: #ab0cef;\n"
                                                  "}\n"));
    TColorPalette Untitled;
    Untitled.SetPaletteName(QStringLiteral("a */ b"));
    QCOMPARE(CssPaletteBytes(Untitled), QByteArray("/* a * / b */\n:root {\n}\n"));
}

void tst_CssPalette::Identifiers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("property");
    QTest::newRow("lower case") << "Sky Blue"
                                << "--sky-blue";
    QTest::newRow("runs of other characters") << "  a!!b  .. c??"
                                              << "--a-b-c";
    QTest::newRow("kept punctuation") << "snake_case-kebab"
                                      << "--snake_case-kebab";
    QTest::newRow("dashes at both ends") << "--x--"
                                         << "--x";
    QTest::newRow("digit first") << "50% gray"
                                 << "--50-gray";
    QTest::newRow("empty") << ""
                           << "--color";
    QTest::newRow("nothing usable") << "!!! ***"
                                    << "--color";
    QTest::newRow("non-ASCII letters")
        << QStringLiteral("Gr\u00FCn \u540D\u524D") << QStringLiteral("--gr\u00FCn-\u540D\u524D");
    QTest::newRow("emoji is not a letter") << QStringLiteral("a\U0001F3A8b") << "--a-b";
    QTest::newRow("quotes and braces") << "a\"b'c{d}e;f:g"
                                       << "--a-b-c-d-e-f-g";
    QTest::newRow("line break") << "a\r\nb"
                                << "--a-b";
}

void tst_CssPalette::Identifiers()
{
    QFETCH(QString, name);
    QFETCH(QString, property);
    TColorPalette Palette;
    Palette.AddGroup(QString()).AddColor(clRed, name);
    const std::vector<QString> Names = CssPropertyNames(Palette);
    QCOMPARE(Names.size(), std::size_t(1));
    QCOMPARE(Names[0], property);
}

void tst_CssPalette::NamesAreUnique()
{
    TColorPalette Palette;
    TColorGroup &Group = Palette.AddGroup(QString());
    for (const char *Name : {"Red", "red", "RED!", "red-2", "", "", "Red"})
        Group.AddColor(clRed, QString::fromLatin1(Name));
    Palette.AddGroup(QStringLiteral("other")).AddColor(clBlue, QStringLiteral("red"));
    const std::vector<QString> Names = CssPropertyNames(Palette);
    const std::vector<QString> Expected = {"--red",   "--red-2",   "--red-3", "--red-2-2",
                                           "--color", "--color-2", "--red-4", "--red-5"};
    QCOMPARE(Names, Expected);
}

void tst_CssPalette::EveryNameIsAValidCustomProperty()
{
    TColorPalette Palette;
    TColorGroup &Group = Palette.AddGroup(QString());
    for (char16_t C = 0; C < 0x3000; C += 7)
        Group.AddColor(clRed, QString(QChar(C)) + QStringLiteral("x") + QString(QChar(C)));
    const QByteArray Css = CssPaletteBytes(Palette);
    // A declaration per colour; "--" then letters, digits, "_", "-" or non-ASCII only.
    static const QRegularExpression Declaration(
        QStringLiteral("^  --[-_a-z0-9\\x{80}-\\x{10FFFF}]+: #[0-9a-f]{6};$"));
    const QStringList Lines = QString::fromUtf8(Css).split(u'\n');
    QSet<QString> Seen;
    int Declarations = 0;
    for (const QString &Line : Lines) {
        if (Line.isEmpty() || Line == u":root {" || Line == u"}")
            continue;
        QVERIFY2(Declaration.match(Line).hasMatch(), qPrintable(Line));
        const QString Name = Line.section(u':', 0, 0);
        QVERIFY2(!Seen.contains(Name), qPrintable(Name));
        Seen.insert(Name);
        ++Declarations;
    }
    QCOMPARE(Declarations, Group.Count());
}

QTEST_APPLESS_MAIN(tst_CssPalette)
#include "tst_CssPalette.moc"
