#pragma once

#include "color/Color.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Copy templates: user-defined texts with placeholders in braces, such as
// "rgba({r}, {g}, {b}, 1)", "Color({rf:.3f}, {gf:.3f}, {bf:.3f})", "0x{HEX}" or
// "{oklch.l:.1%} {oklch.c:.3f} {oklch.h:.1f}". "{{" and "}}" stand for braces.
//
// Placeholders:
//   r g b            channels 0..255 (integers)
//   rf gf bf         channels 0..1
//   HEX hex          RRGGBB in upper or lower case (no format)
//   name             the nearest colour name, as NameForUnnamedColor (no format)
//   oklch.l .c .h    OKLCH: L 0..1, C, H degrees
//   oklab.l .a .b    OKLab: L 0..1
//   lab.l .a .b      CIE Lab D50: L 0..100
//   lch.l .c .h      CIE LCh D50
//   hsl.h .s .l      HSL: H degrees, S and L 0..1
//   hsv.h .s .v      HSV: H degrees, S and V 0..1
//   hwb.h .w .b      HWB: H degrees, W and B 0..1
//   cmyk.c .m .y .k  the naive CMYK, 0..1
//   xyz.x .y .z      CIE XYZ D65 (also xyz-d65.x ...), Y 0..1
//   xyz-d50.x .y .z  CIE XYZ D50
//   p3.r .g .b       Display P3, 0..1 (also display-p3.r ...)
//   srgb-linear.r .g .b  linear sRGB, 0..1
// Powerless hues are 0.
//
// A format follows a colon: [0][width][.precision][type], type one of
//   f  fixed, precision decimals (6 when not given)
//   %  100 x value, fixed, then "%" (precision 0 when not given)
//   d  rounded to an integer
//   x X  rounded to an integer, in hexadecimal (integers r, g, b only)
// Without a type an integer is written as it is and a real with up to 4 decimals
// (precision: up to that many), trailing zeros dropped. A width pads on the left
// with blanks, or with zeros after a leading "0".

struct TTemplateError {
    qsizetype Position = -1; ///< index in the template text of the character at fault
    QString Reason;          ///< "unknown placeholder \"foo\"", ...
};

class TCopyTemplate {
public:
    /// Templates are at most this many characters.
    static constexpr qsizetype MaxLength = 4096;

    /// Parses Text. On failure returns false, describes the first fault in Error and
    /// leaves Template untouched.
    static bool TryParse(QStringView Text, TCopyTemplate &Template, TTemplateError &Error);

    /// The template's text for the colour's three low bytes.
    QString Format(TColor Color) const;

    const QString &Text() const { return FText; }

private:
    struct TPart {
        QString Literal; ///< when Channel < 0
        int Channel = -1;
        int Width = 0;
        int Precision = -1;
        char16_t Type = 0;
        bool ZeroPad = false;
    };
    QString FText;
    QList<TPart> FParts;
};

/// "Position N: reason" for a message box or a tool tip (positions counted from 1).
QString TemplateErrorMessage(const TTemplateError &Error);

/// A template as the user keeps it: parsed, or nothing with Error saying what is wrong
/// ("The template is empty." for an empty text, else TemplateErrorMessage).
std::optional<TCopyTemplate> ParseTemplateText(QStringView Text, QString &Error);

/// Every placeholder name, in the order of the list above, for hints and completion.
QStringList CopyTemplatePlaceholders();
