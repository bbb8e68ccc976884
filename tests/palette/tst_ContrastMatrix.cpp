/*
 * Checks a matrix of text and background colour pairs against the functions that rate a single
 * pair, then its pass marks and its CSV and HTML exports. Sample() feeds the pair and CSV tests,
 * which address its colours by index, so its order matters. The export tests compare literal text,
 * so separators, rounding and escaping are part of what they fix.
 */
#include "color/Apca.h"
#include "color/Contrast.h"
#include "palette/ContrastMatrix.h"

#include <QTest>

class TContrastMatrixTest : public QObject {
    Q_OBJECT
private slots:
    void PairsMatchTheSingleFunctions();
    void Marks_data();
    void Marks();
    void CsvHasOneLinePerOrderedPair();
    void CsvQuotesNames();
    void HtmlEscapesNamesAndHasATable();
    void EmptyAndSingleColour();
};

namespace {

// Values are $00BBGGRR, so 0x0066FF is red 255, green 102, blue 0. The grey has no name, which
// makes the exports show a bare hex code.
QList<TNamedColor> Sample()
{
    return {{0xFFFFFF, "White"}, {0x000000, "Black"}, {0x888888, ""}, {0x0066FF, "Orange"}};
}

} // namespace

void TContrastMatrixTest::PairsMatchTheSingleFunctions()
{
    const TContrastMatrix matrix(Sample());
    QCOMPARE(matrix.Count(), 4);
    // Both orders of a pair and the diagonal are covered, because Lc depends on which colour is
    // the text.
    for (qsizetype t = 0; t < 4; ++t)
        for (qsizetype b = 0; b < 4; ++b) {
            const TColor text = matrix.ColorAt(t).Color;
            const TColor background = matrix.ColorAt(b).Color;
            QVERIFY(std::abs(matrix.Ratio(t, b) - ContrastRatio(text, background)) < 1e-12);
            QVERIFY(std::abs(matrix.Lc(t, b) - ApcaContrast(text, background)) < 1e-9);
        }
    QCOMPARE(matrix.Ratio(0, 1), 21.0);
    QVERIFY(matrix.Lc(2, 0) > 63 && matrix.Lc(2, 0) < 63.1);
}

void TContrastMatrixTest::Marks_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("marks");
    // Values sit at and just below the limits 3, 4.5 and 7. At 4.5 two marks change together, AA
    // and large AAA.
    QTest::newRow("2.99") << 2.99 << "----";
    QTest::newRow("3") << 3.0 << "-L--";
    QTest::newRow("4.49") << 4.49 << "-L--";
    QTest::newRow("4.5") << 4.5 << "AL-l";
    QTest::newRow("6.99") << 6.99 << "AL-l";
    QTest::newRow("7") << 7.0 << "ALXl";
}

void TContrastMatrixTest::Marks()
{
    QFETCH(double, ratio);
    QFETCH(QString, marks);
    const TContrastMarks m = ContrastMarksOf(ratio);
    const QString got = QString(m.Aa ? u'A' : u'-') + (m.AaLarge ? u'L' : u'-') + (m.Aaa ? u'X' : u'-') +
                        (m.AaaLarge ? u'l' : u'-');
    QCOMPARE(got, marks);
}

void TContrastMatrixTest::CsvHasOneLinePerOrderedPair()
{
    const QStringList lines = TContrastMatrix(Sample()).ToCsv().split(u'\n', Qt::SkipEmptyParts);
    // Each of the 4 colours meets the 3 others, 12 lines plus the header; a colour on itself is
    // left out.
    QCOMPARE(lines.size(), 1 + 4 * 3);
    QCOMPARE(lines[0], "text,background,ratio,AA,AA large,AAA,AAA large,APCA Lc");
    QVERIFY(lines.contains("#000000 Black,#FFFFFF White,21.00,pass,pass,pass,pass,106.0"));
    QVERIFY(lines.contains("#888888,#FFFFFF White,3.54,fail,pass,fail,fail,63.1"));
}

void TContrastMatrixTest::CsvQuotesNames()
{
    const QString csv = TContrastMatrix({{0xFFFFFF, "Snow, \"bright\""}, {0, ""}}).ToCsv();
    // A comma or quote puts the whole field in quotes, with inner quotes doubled.
    QVERIFY(csv.contains("\"#FFFFFF Snow, \"\"bright\"\"\",#000000,21.00"));
}

void TContrastMatrixTest::HtmlEscapesNamesAndHasATable()
{
    const QString html = TContrastMatrix({{0xFFFFFF, "<b>"}, {0, "Ink"}}).ToHtml("Web & print");
    QVERIFY(html.startsWith("<!DOCTYPE html>"));
    QVERIFY(html.contains("<title>Web &amp; print</title>"));
    QVERIFY(html.contains("#FFFFFF &lt;b&gt;"));
    QVERIFY(!html.contains("<b>"));
    QVERIFY(html.contains(
        "style=\"color: #000000; background: #FFFFFF\">21.00:1 AA pass AAA pass Lc 106.0</td>"));
    // Two colours must give four cells, as many as a full 2 by 2 grid has.
    QCOMPARE(html.count("<td"), 4);
}

void TContrastMatrixTest::EmptyAndSingleColour()
{
    QCOMPARE(TContrastMatrix({}).ToCsv(), "text,background,ratio,AA,AA large,AAA,AAA large,APCA Lc\n");
    const TContrastMatrix one({{0x123456, "One"}});
    QCOMPARE(one.Ratio(0, 0), 1.0);
    QCOMPARE(one.ToCsv().count(u'\n'), 1);
}

QTEST_GUILESS_MAIN(TContrastMatrixTest)
#include "tst_ContrastMatrix.moc"
