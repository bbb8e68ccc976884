#pragma once

// The text rewriting steps of the notation parsers, each done in one or two
// passes with the same result as the step-by-step replacements. Private to the
// notation parsers; the tests compare them with the plain replacements.

#include <QStringView>
#include <QVarLengthArray>

using TNotationBuf = QVarLengthArray<char16_t, 64>;

// "   " -> " ", "  " -> " ", " " -> ",", ",," -> ",", then "rgb" (any case), "(", ")" removed.
void NormalizeRgbText(QStringView Text, TNotationBuf &Out);

// "   " -> " ", "  " -> " ", " " -> "," (BGR and RGB %).
void NormalizeBlankSeparatedText(QStringView Text, TNotationBuf &Out);

// Blanks, "%", "cmyk" (any case), "(" and ")" removed, in this order.
void NormalizeCmykText(QStringView Text, TNotationBuf &Out);

// "hsl" (any case), "(", ")" and "%" removed, in this order.
void NormalizeHslText(QStringView Text, TNotationBuf &Out);

// Blanks removed, then "$" put in front unless the text begins with it.
void NormalizeDelphiHexText(QStringView Text, TNotationBuf &Out);

// Position of the first "0x00" (any case), or -1.
qsizetype FindCppHexPrefix(QStringView Text);

// The first "0x00" (any case) replaced by "$00", then NormalizeDelphiHexText.
void NormalizeCppHexText(QStringView Text, TNotationBuf &Out);

inline QStringView ViewOf(const TNotationBuf &Buf)
{
    return QStringView(Buf.constData(), Buf.size());
}
