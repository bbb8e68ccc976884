#pragma once

#include "color/Color.h"

#include <QList>
#include <QString>

#include <vector>

// Every ordered pair of a list of colours as text on background: the WCAG 2
// ratio, its AA and AAA marks for normal and large text, and the APCA Lc.

struct TNamedColor {
    TColor Color = clBlack;
    QString Name;
};

struct TContrastMarks {
    bool Aa = false;       ///< 4.5:1
    bool AaLarge = false;  ///< 3:1
    bool Aaa = false;      ///< 7:1
    bool AaaLarge = false; ///< 4.5:1
};

TContrastMarks ContrastMarksOf(double Ratio);

class TContrastMatrix {
public:
    /// Computes all Count x Count pairs; the luminances are worked out once per colour.
    explicit TContrastMatrix(QList<TNamedColor> Colors);

    qsizetype Count() const { return FColors.size(); }
    const TNamedColor &ColorAt(qsizetype Index) const { return FColors[Index]; }

    double Ratio(qsizetype Text, qsizetype Background) const { return FRatio[Text * Count() + Background]; }
    double Lc(qsizetype Text, qsizetype Background) const { return FLc[Text * Count() + Background]; }

    /// One line per ordered pair of two different entries, behind a header line:
    /// "text,background,ratio,AA,AA large,AAA,AAA large,APCA Lc"; colours as HTML
    /// followed by the name when there is one; fields quoted as CSV requires.
    QString ToCsv() const;

    /// A self-contained HTML page with the pairs as a table, each cell showing the
    /// text colour on the background colour with its figures.
    QString ToHtml(const QString &Title) const;

private:
    QList<TNamedColor> FColors;
    std::vector<double> FRatio;
    std::vector<double> FLc;
};
