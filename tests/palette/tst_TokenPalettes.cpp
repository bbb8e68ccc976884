/*
 * Checks the three text exports of a palette: design tokens as JSON, Sass variables and a Tailwind
 * theme block. One sample palette is compared with exact expected output in each format, which
 * pins the naming, the order and the comment line. A second palette full of unusable names is
 * checked against the naming rules of each format and for uniqueness. Both are built by the Fill
 * helpers, and the JSON is parsed back with Qt instead of being compared as text.
 */
#include "PaletteDescription.h"
#include "palette/ColorPalette.h"
#include "palette/TokenPalettes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

class tst_TokenPalettes : public QObject {
    Q_OBJECT

private slots:
    void DesignTokensParseBack();
    void DesignTokensOfAnEmptyPalette();
    void ScssLines();
    void TailwindLines();
    void BadNamesGiveValidUniqueNames_data();
    void BadNamesGiveValidUniqueNames();
};

namespace {

// Web basics, a second group with a repeated name, a clNone colour and a name Sass reads
// as another one.
void FillSample(TColorPalette &Palette)
{
    // These colours come first, so the expected lists open with red and green, and the later "red"
    // is the one that has to give way and become red-2.
    FillWebBasics(Palette);
    TColorGroup &second = Palette.AddGroup(QStringLiteral("Second"));
    second.AddColor(RgbToColor(0xAB, 0x0C, 0xEF), QStringLiteral("Sky Blue"));
    // Has no colour value to write, so it is missing from every expected list below.
    second.AddColor(clNone, QStringLiteral("none"));
    second.AddColor(RgbToColor(1, 2, 3), QStringLiteral("red"));
    second.AddColor(RgbToColor(4, 5, 6), QStringLiteral("sky_blue"));
    // The percent sign and the space collapse into one hyphen: 50-gray. Sass also needs a prefix,
    // because the name starts with a digit.
    second.AddColor(RgbToColor(7, 8, 9), QStringLiteral("50% gray"));
}

// Names nobody should give a colour, 40 of each kind.
void FillBadNames(TColorPalette &Palette)
{
    TColorGroup &group = Palette.AddGroup(QString());
    // Green numbers the kind of name and red the repetition, so no two colours in the loop are
    // equal. The loop adds 6 * 40 = 240 colours and the two long names make 242.
    for (int i = 0; i < 40; ++i) {
        group.AddColor(RgbToColor(i, 0, 0), QString());
        group.AddColor(RgbToColor(i, 1, 0), QStringLiteral("same"));
        group.AddColor(RgbToColor(i, 2, 0), QStringLiteral("!!! ... {}$\"\\"));
        // A plain number can clash with the numbers appended to make other names unique.
        group.AddColor(RgbToColor(i, 3, 0), QStringLiteral("1"));
        group.AddColor(RgbToColor(i, 4, 0), QStringLiteral("a_b"));
        group.AddColor(RgbToColor(i, 5, 0), QStringLiteral("a-b"));
    }
    group.AddColor(RgbToColor(9, 9, 9), QString(100000, u'n'));
    group.AddColor(RgbToColor(9, 9, 8), QString(100000, u'.'));
}

// Counts what an export has to write: clNone entries add 0, other colours add 1.
int ColorCount(const TColorPalette &Palette)
{
    int count = 0;
    for (int g = 0; g < Palette.ColorGroupCount(); ++g)
        for (int i = 0; i < Palette.GetColorGroup(g).Count(); ++i)
            count += Palette.GetColorGroup(g).GetColorItem(i).Color != clNone;
    return count;
}

} // namespace

void tst_TokenPalettes::DesignTokensParseBack()
{
    TColorPalette palette;
    FillSample(palette);
    // The quotes, the line break and the accented letter must survive JSON escaping and UTF-8 and
    // come back unchanged.
    palette.SetPaletteName(QStringLiteral("Web \"basics\"\n\u00E9"));
    const QByteArray bytes = DesignTokensPaletteBytes(palette);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QVERIFY(document.isObject());
    const QJsonObject root = document.object();
    QCOMPARE(root.value(QStringLiteral("$description")).toString(), palette.PaletteName());
    const QList<std::pair<QString, QString>> expected = {
        {"red", "#ff0000"},   {"green", "#008000"},    {"sky-blue", "#ab0cef"},
        {"red-2", "#010203"}, {"sky_blue", "#040506"}, {"50-gray", "#070809"},
    };
    // One more than the colours, for $description. Two tokens with the same name would merge into
    // one key and make this too small.
    QCOMPARE(root.size(), expected.size() + 1);
    for (const auto &[name, value] : expected) {
        const QJsonObject token = root.value(name).toObject();
        QCOMPARE(token.size(), 2);
        QCOMPARE(token.value(QStringLiteral("$type")).toString(), QStringLiteral("color"));
        QCOMPARE(token.value(QStringLiteral("$value")).toString(), value);
    }
    // The palette's order is the file's order.
    qsizetype at = 0;
    // QJsonObject sorts its keys, so the order can only be seen in the raw bytes.
    for (const auto &[name, value] : expected) {
        const qsizetype next = bytes.indexOf("\"" + name.toUtf8() + "\": {");
        // indexOf gives -1 for a missing name, which fails here as well. The quotes in the search
        // text keep "red" from matching "red-2".
        QVERIFY2(next > at, qPrintable(name));
        at = next;
    }
}

void tst_TokenPalettes::DesignTokensOfAnEmptyPalette()
{
    TColorPalette palette;
    // Without a palette name there is no $description either, just an empty object and a line end.
    QCOMPARE(DesignTokensPaletteBytes(palette), QByteArray("{}\n"));
    QVERIFY(QJsonDocument::fromJson(DesignTokensPaletteBytes(palette)).isObject());
}

void tst_TokenPalettes::ScssLines()
{
    TColorPalette palette;
    FillSample(palette);
    // A line break kept in the name would end the // comment and leave "basics" behind as Sass
    // code, so CR LF becomes one space.
    palette.SetPaletteName(QStringLiteral("Web\r\nbasics"));
    const QStringList expected = {
        "// Web basics",
        "$red: #ff0000;",
        "$green: #008000;",
        "$sky-blue: #ab0cef;",
        "$red-2: #010203;",
        // Sass takes sky_blue for sky-blue.
        "$sky-blue-2: #040506;",
        "$color-50-gray: #070809;",
        "",
    };
    // The empty last entry comes from the final line end, so a file without it fails.
    QCOMPARE(QString::fromUtf8(ScssPaletteBytes(palette)).split(u'\n'), expected);
}

void tst_TokenPalettes::TailwindLines()
{
    TColorPalette palette;
    FillSample(palette);
    // Left as it is, the name would close the CSS comment early; the expected text splits the two
    // characters with a space.
    palette.SetPaletteName(QStringLiteral("a */ b"));
    const QStringList expected = {
        "/* a * / b */",
        "@theme {",
        "  --color-red: #ff0000;",
        "  --color-green: #008000;",
        "  --color-sky-blue: #ab0cef;",
        "  --color-red-2: #010203;",
        "  --color-sky_blue: #040506;",
        "  --color-50-gray: #070809;",
        "}",
        "",
    };
    // CSS keeps sky_blue and sky-blue apart, so unlike in Sass no number is added. 50-gray needs
    // no extra prefix after --color-.
    QCOMPARE(QString::fromUtf8(TailwindPaletteBytes(palette)).split(u'\n'), expected);
}

void tst_TokenPalettes::BadNamesGiveValidUniqueNames_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("tokens") << "tokens";
    QTest::newRow("scss") << "scss";
    QTest::newRow("tailwind") << "tailwind";
}

void tst_TokenPalettes::BadNamesGiveValidUniqueNames()
{
    QFETCH(QString, format);
    TColorPalette palette;
    FillBadNames(palette);
    // The number of distinct names that must come out, 242 for this palette.
    const int colors = ColorCount(palette);
    QSet<QString> names;
    if (format == u"tokens") {
        const QJsonDocument document = QJsonDocument::fromJson(DesignTokensPaletteBytes(palette));
        QVERIFY(document.isObject());
        // The palette has no name, so the object holds tokens and no $description, which the
        // pattern below would reject.
        const QJsonObject root = document.object();
        // No name may start with "$" or hold "{", "}" or ".".
        static const QRegularExpression tokenName(QStringLiteral("^[^${}.][^{}.]*$"));
        for (auto it = root.begin(); it != root.end(); ++it) {
            QVERIFY2(tokenName.match(it.key()).hasMatch(), qPrintable(it.key().left(80)));
            QCOMPARE(it.value().toObject().value(QStringLiteral("$type")).toString(),
                     QStringLiteral("color"));
            names.insert(it.key());
        }
    } else {
        const bool scss = format == u"scss";
        const QByteArray bytes = scss ? ScssPaletteBytes(palette) : TailwindPaletteBytes(palette);
        // A Sass identifier cannot start with a digit; a Tailwind name follows "--color-".
        static const QRegularExpression scssLine(
            QStringLiteral("^\\$[-a-z_\\x{80}-\\x{10FFFF}][-_a-z0-9\\x{80}-\\x{10FFFF}]*: #[0-9a-f]{6};$"));
        static const QRegularExpression tailwindLine(
            QStringLiteral("^  --color-[-_a-z0-9\\x{80}-\\x{10FFFF}]+: #[0-9a-f]{6};$"));
        for (const QString &line : QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts)) {
            // The frame of the theme block carries no colour; the lines left over must each be a
            // declaration.
            if (!scss && (line == u"@theme {" || line == u"}"))
                continue;
            // Cut to 80 characters, since a failing line can hold a name of 100000.
            QVERIFY2((scss ? scssLine : tailwindLine).match(line).hasMatch(), qPrintable(line.left(80)));
            QString name = line.section(u':', 0, 0);
            // Sass treats "_" and "-" as the same character, so a_b and a-b must count as one name
            // here and a clash between them gets noticed.
            if (scss)
                name.replace(u'_', u'-');
            names.insert(name);
        }
    }
    // The set drops duplicates, so a single clash or a lost colour makes it smaller than the
    // number of colours.
    QCOMPARE(names.size(), colors);
}

// No application object is created; building and parsing these texts does not need one.
QTEST_APPLESS_MAIN(tst_TokenPalettes)
#include "tst_TokenPalettes.moc"
