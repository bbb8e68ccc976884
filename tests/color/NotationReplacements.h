#pragma once

// The parsers' text rewriting written out as the plain replacement steps, one
// QString pass each: the reference the fused passes are compared with.

#include "color/ColorNotations_p.h"

#include <QString>

inline QString RgbByReplacements(QString Text)
{
    Text.replace("   ", " ").replace("  ", " ").replace(" ", ",").replace(",,", ",");
    Text.remove("rgb", Qt::CaseInsensitive).remove('(').remove(')');
    return Text;
}

inline QString BlankSeparatedByReplacements(QString Text)
{
    return Text.replace("   ", " ").replace("  ", " ").replace(" ", ",");
}

inline QString CmykByReplacements(QString Text)
{
    return Text.remove(' ').remove('%').remove("cmyk", Qt::CaseInsensitive).remove('(').remove(')');
}

inline QString HslByReplacements(QString Text)
{
    return Text.remove("hsl", Qt::CaseInsensitive).remove('(').remove(')').remove('%');
}

inline QString DelphiHexByReplacements(QString Text)
{
    Text.remove(' ');
    if (!Text.startsWith('$'))
        Text.prepend('$');
    return Text;
}

inline QString CppHexByReplacements(QString Text)
{
    const qsizetype at = Text.indexOf("0x00", 0, Qt::CaseInsensitive);
    if (at >= 0)
        Text.replace(at, 4, "$00");
    return DelphiHexByReplacements(Text);
}

inline QString Normalized(void (*Normalize)(QStringView, TNotationBuf &), QStringView Text)
{
    TNotationBuf out;
    Normalize(Text, out);
    return ViewOf(out).toString();
}

// Qt folds a few non-ASCII letters onto ASCII ones (KELVIN SIGN, LONG S); the parsers fold ASCII only.
inline bool HasNonAsciiFolding(QStringView Text)
{
    return Text.contains(QChar(0x212A)) || Text.contains(QChar(0x017F));
}
