/*
 * Scores a list of colours against each other as text on background and writes the scores out as
 * CSV or as an HTML page. The constructor does the pair arithmetic once, filling two flat tables
 * indexed by text * n + background; the two writers only look pairs up and format them. Pass marks
 * are not stored: each writer derives them from the ratio as it goes. Both build their colour
 * labels the same way, but each escapes them for its own format.
 */
#include "palette/ContrastMatrix.h"

#include "color/Apca.h"
#include "color/ColorNotations.h"
#include "color/Contrast.h"

#include <QStringBuilder>

namespace {

// A comma, quote or line break in a bare field would split the field or the row, so such text is
// quoted. Inner quotes are doubled before the outer pair goes on: a "b" becomes "a ""b""".
QString CsvField(const QString &Text)
{
    if (!Text.contains(u',') && !Text.contains(u'"') && !Text.contains(u'\n') && !Text.contains(u'\r'))
        return Text;
    QString quoted = Text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' % quoted % u'"';
}

QString Html(TColor Color)
{
    return ColorToHtmlStr(Color, u"#", false);
}

QString ColorLabel(const TNamedColor &Color)
{
    const QString html = Html(Color.Color);
    return Color.Name.isEmpty() ? html : html % u' ' % Color.Name;
}

QString Mark(bool Passes)
{
    return Passes ? QStringLiteral("pass") : QStringLiteral("fail");
}

QString LcText(double Lc)
{
    return QString::number(Lc, 'f', 1);
}

} // namespace

TContrastMarks ContrastMarksOf(double Ratio)
{
    // The small allowance lets a ratio that rounding left just under a limit still pass:
    // 4.4999999999 counts as 4.5, while 4.49 fails.
    const double r = Ratio + 1e-9;
    return {r >= 4.5, r >= 3, r >= 7, r >= 4.5};
}

TContrastMatrix::TContrastMatrix(QList<TNamedColor> Colors) : FColors(std::move(Colors))
{
    const qsizetype n = FColors.size();
    std::vector<double> luminance(n);
    std::vector<TApcaTerms> apca(n);
    for (qsizetype i = 0; i < n; ++i) {
        // WCAG divides (L1 + 0.05) by (L2 + 0.05). Adding the 0.05 here leaves one division per
        // pair: white on black gives 1.05 / 0.05 = 21.
        luminance[i] = RelativeLuminance(FColors[i].Color) + 0.05;
        apca[i] = ApcaTermsOf(ApcaLuminance(FColors[i].Color));
    }
    FRatio.resize(n * n);
    FLc.resize(n * n);
    for (qsizetype t = 0; t < n; ++t)
        for (qsizetype b = 0; b < n; ++b) {
            const double lt = luminance[t];
            const double lb = luminance[b];
            // The lighter colour is the numerator, so the ratio stays the same when text and
            // background swap; a colour on itself gives 1.
            FRatio[t * n + b] = lt > lb ? lt / lb : lb / lt;
            // APCA depends on which of the two is the text, so this table is not symmetric and the
            // argument order matters.
            FLc[t * n + b] = ApcaContrastOf(apca[t], apca[b]);
        }
}

QString TContrastMatrix::ToCsv() const
{
    QString csv = QStringLiteral("text,background,ratio,AA,AA large,AAA,AAA large,APCA Lc\n");
    for (qsizetype t = 0; t < Count(); ++t)
        for (qsizetype b = 0; b < Count(); ++b) {
            // Skipping the diagonal leaves n * (n - 1) rows, 6 for three colours. ToHtml keeps it,
            // since its table needs a cell in every column.
            if (t == b)
                continue;
            const double ratio = Ratio(t, b);
            const TContrastMarks marks = ContrastMarksOf(ratio);
            csv += CsvField(ColorLabel(FColors[t])) % u',' % CsvField(ColorLabel(FColors[b])) % u',' %
                   ContrastRatioText(ratio, 2) % u',' % Mark(marks.Aa) % u',' % Mark(marks.AaLarge) % u',' %
                   Mark(marks.Aaa) % u',' % Mark(marks.AaaLarge) % u',' % LcText(Lc(t, b)) % u'\n';
        }
    return csv;
}

QString TContrastMatrix::ToHtml(const QString &Title) const
{
    // Free text must be escaped before it enters the markup; this result serves both the title
    // element and the heading.
    const QString title = Title.toHtmlEscaped();
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>") %
        title %
        QStringLiteral("</title>\n<style>\n"
                       "table { border-collapse: collapse; font-family: sans-serif; }\n"
                       "th, td { border: 1px solid #999; padding: 4px 8px; text-align: left; }\n"
                       "td.pair { min-width: 8em; }\n"
                       "</style>\n</head>\n<body>\n<h1>") %
        title %
        QStringLiteral("</h1>\n<table>\n<caption>Text colour (rows) on background colour (columns): WCAG "
                       "ratio, AA and AAA for normal text, APCA Lc</caption>\n<thead>\n<tr><th "
                       "scope=\"col\">Text \\ background</th>");
    for (const TNamedColor &color : FColors)
        html += QStringLiteral("<th scope=\"col\">") % ColorLabel(color).toHtmlEscaped() %
                QStringLiteral("</th>");
    html += QStringLiteral("</tr>\n</thead>\n<tbody>\n");
    for (qsizetype t = 0; t < Count(); ++t) {
        html += QStringLiteral("<tr><th scope=\"row\">") % ColorLabel(FColors[t]).toHtmlEscaped() %
                QStringLiteral("</th>");
        for (qsizetype b = 0; b < Count(); ++b) {
            const double ratio = Ratio(t, b);
            const TContrastMarks marks = ContrastMarksOf(ratio);
            html += QStringLiteral("<td class=\"pair\" style=\"color: ") % Html(FColors[t].Color) %
                    QStringLiteral("; background: ") % Html(FColors[b].Color) % QStringLiteral("\">") %
                    ContrastRatioText(ratio, 2) % QStringLiteral(":1 AA ") % Mark(marks.Aa) %
                    QStringLiteral(" AAA ") % Mark(marks.Aaa) % QStringLiteral(" Lc ") % LcText(Lc(t, b)) %
                    QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</tbody>\n</table>\n</body>\n</html>\n");
    return html;
}
