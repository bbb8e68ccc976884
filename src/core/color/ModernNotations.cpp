/*
 * Finds a notation's table row by an exact, case-sensitive name and formats a colour through it.
 */
#include "color/ModernNotations.h"

#include "color/Notations.h"

const TModernNotationInfo *FindModernNotationByName(QStringView Name)
{
    for (const TModernNotationInfo &info : ModernNotationTable) {
        if (info.Name == Name)
            return &info;
    }
    return nullptr;
}

bool TryFormatByNotationName(QStringView Name, TColor Color, QString &Text)
{
    // The nine are searched first, so they win a name present in both tables; Text stays untouched
    // when neither has it.
    if (const TNotationInfo *nine = FindNotationByName(Name)) {
        Text = FormatNotation(nine->Notation, Color);
        return true;
    }
    if (const TModernNotationInfo *modern = FindModernNotationByName(Name)) {
        Text = FormatModernNotation(modern->Notation, Color);
        return true;
    }
    return false;
}
