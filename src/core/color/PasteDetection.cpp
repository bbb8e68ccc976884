/*
 * Chains colour readers over one text; the first to accept it ends the search.
 */
#include "color/PasteDetection.h"

#include "color/CssColor.h"
#include "color/Notations.h"

#include <QString>

bool TryPasteStrToColor(QStringView Text, TColor &Color)
{
    if (TryStrToColorOrCss(Text, Color))
        return true;
    for (const TNotation notation : {TNotation::CppHex, TNotation::Hsl, TNotation::Cmyk}) {
        // Each pass prepares the original Text afresh for its own notation.
        if (TryParseNotationText(notation, NotationParserText(notation, Text), Color))
            return true;
    }
    return false;
}
