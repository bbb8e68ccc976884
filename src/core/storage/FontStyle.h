#pragma once

#include <QFlags>
#include <QString>

// The four font styles as a core value; the widget layer maps them to QFont.
enum TFontStyle : unsigned {
    fsBold = 0x1,
    fsItalic = 0x2,
    fsUnderline = 0x4,
    fsStrikeOut = 0x8,
};
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

/// "Bold", "Italic", "Underline", "StrikeOut" of the styles present, in that order, joined by ",".
QString FontStyleToStr(TFontStyles FontStyles);

/// The styles whose upper-case names occur anywhere in the upper-cased text.
TFontStyles StrToFontStyle(const QString &Text);
