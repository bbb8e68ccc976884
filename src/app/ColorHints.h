#pragma once

// The hint texts of the active-colour regions, exactly as the hint renderer
// receives them. Lines end in CR LF where the texts break them.

#include "color/Color.h"

#include <QLocale>
#include <QString>

/// The hint of the active-colour indicator: its RGB and HTML notations as
/// coloured snippets and what a left and a right click copy.
QString ActiveColorHint(TColor Color);

/// The same for the inverted-colour indicator, built from the inverted colour.
QString InvertedColorHint(TColor Inverted);

/// The channel's share of 255 in percent, in single precision as the diagram keeps it.
float ChannelPercent(int Value);

/// One line of the diagram hint: the channel's value, percentage and hex byte.
/// Channel is 0 (red), 1 (green) or 2 (blue).
QString RgbDiagramHintLine(int Channel, int Value, const QLocale &Locale = QLocale());

/// The three-line hint of the RGB diagram (no line end after the last line).
QString RgbDiagramHint(TColor Color, const QLocale &Locale = QLocale());

/// The hint of the HSL edit: the order of the values and their ranges.
QString HslEditHint();

/// The hints of the More/Less toggle of the set/copy panel.
QString MoreConvertersHint(); // "More"
QString LessConvertersHint(); // "Less"

/// What the unlabelled buttons do, in full: the accessible descriptions their hints add.
QString ChangeColorDescription();    // "..."
QString CopyColorDescription();      // "C"
QString PasteColorDescription();     // "P"
QString MoreConvertersDescription(); // "M"
QString LessConvertersDescription(); // "L"
