/*
 * Turns user-written copy templates into text for a given colour. Parsing walks the template once
 * and produces a list of parts, each either literal text or an index into a fixed placeholder
 * table plus its format settings. Formatting then replays that list for one colour, taking numbers
 * from a per-call cache, so a colour space used by several placeholders is converted once. Syntax
 * faults are all reported while parsing, with a position and a reason, which leaves formatting
 * with no failure path. The remaining functions wrap parser results and placeholder names for
 * display.
 */
#include "color/CopyTemplate.h"

#include "color/CieLab.h"
#include "color/ColorSpaces.h"
#include "color/DisplayP3.h"
#include "color/HsvHwb.h"
#include "color/NearestName.h"
#include "color/Oklab.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Decides which formats the parser lets through: Text refuses a format altogether, and hexadecimal
// needs Integer. It also picks how Format writes a number that has no type letter.
enum class TKind { Integer, Real, Text };

// The numeric value of an enumerator is its slot in TValues::FCache, so the array there has to
// grow when one is added here. A new numeric source also needs a case in TValues::Compute,
// otherwise it yields zeros.
enum class TSource {
    Rgb8,
    RgbF,
    HexUpper,
    HexLower,
    Name,
    Oklch,
    Oklab,
    Lab,
    Lch,
    Hsl,
    Hsv,
    Hwb,
    Cmyk,
    XyzD65,
    XyzD50,
    P3,
    SrgbLinear
};

struct TPlaceholder {
    QStringView Name;
    TKind Kind;
    TSource Source;
    // Position of the value inside the four-element array that TValues::Compute returns for
    // Source, so 0..3. The Text rows carry 0, which Format does not read.
    int Index;
};

// In the order of the list in CopyTemplate.h; aliases after the names they stand for.
constexpr std::array<TPlaceholder, 52> Placeholders = {{
    {u"r", TKind::Integer, TSource::Rgb8, 0},
    {u"g", TKind::Integer, TSource::Rgb8, 1},
    {u"b", TKind::Integer, TSource::Rgb8, 2},
    {u"rf", TKind::Real, TSource::RgbF, 0},
    {u"gf", TKind::Real, TSource::RgbF, 1},
    {u"bf", TKind::Real, TSource::RgbF, 2},
    {u"HEX", TKind::Text, TSource::HexUpper, 0},
    {u"hex", TKind::Text, TSource::HexLower, 0},
    {u"name", TKind::Text, TSource::Name, 0},
    {u"oklch.l", TKind::Real, TSource::Oklch, 0},
    {u"oklch.c", TKind::Real, TSource::Oklch, 1},
    {u"oklch.h", TKind::Real, TSource::Oklch, 2},
    {u"oklab.l", TKind::Real, TSource::Oklab, 0},
    {u"oklab.a", TKind::Real, TSource::Oklab, 1},
    {u"oklab.b", TKind::Real, TSource::Oklab, 2},
    {u"lab.l", TKind::Real, TSource::Lab, 0},
    {u"lab.a", TKind::Real, TSource::Lab, 1},
    {u"lab.b", TKind::Real, TSource::Lab, 2},
    {u"lch.l", TKind::Real, TSource::Lch, 0},
    {u"lch.c", TKind::Real, TSource::Lch, 1},
    {u"lch.h", TKind::Real, TSource::Lch, 2},
    {u"hsl.h", TKind::Real, TSource::Hsl, 0},
    {u"hsl.s", TKind::Real, TSource::Hsl, 1},
    {u"hsl.l", TKind::Real, TSource::Hsl, 2},
    {u"hsv.h", TKind::Real, TSource::Hsv, 0},
    {u"hsv.s", TKind::Real, TSource::Hsv, 1},
    {u"hsv.v", TKind::Real, TSource::Hsv, 2},
    {u"hwb.h", TKind::Real, TSource::Hwb, 0},
    {u"hwb.w", TKind::Real, TSource::Hwb, 1},
    {u"hwb.b", TKind::Real, TSource::Hwb, 2},
    {u"cmyk.c", TKind::Real, TSource::Cmyk, 0},
    {u"cmyk.m", TKind::Real, TSource::Cmyk, 1},
    {u"cmyk.y", TKind::Real, TSource::Cmyk, 2},
    {u"cmyk.k", TKind::Real, TSource::Cmyk, 3},
    {u"xyz.x", TKind::Real, TSource::XyzD65, 0},
    {u"xyz.y", TKind::Real, TSource::XyzD65, 1},
    {u"xyz.z", TKind::Real, TSource::XyzD65, 2},
    {u"xyz-d65.x", TKind::Real, TSource::XyzD65, 0},
    {u"xyz-d65.y", TKind::Real, TSource::XyzD65, 1},
    {u"xyz-d65.z", TKind::Real, TSource::XyzD65, 2},
    {u"xyz-d50.x", TKind::Real, TSource::XyzD50, 0},
    {u"xyz-d50.y", TKind::Real, TSource::XyzD50, 1},
    {u"xyz-d50.z", TKind::Real, TSource::XyzD50, 2},
    {u"p3.r", TKind::Real, TSource::P3, 0},
    {u"p3.g", TKind::Real, TSource::P3, 1},
    {u"p3.b", TKind::Real, TSource::P3, 2},
    {u"display-p3.r", TKind::Real, TSource::P3, 0},
    {u"display-p3.g", TKind::Real, TSource::P3, 1},
    {u"display-p3.b", TKind::Real, TSource::P3, 2},
    {u"srgb-linear.r", TKind::Real, TSource::SrgbLinear, 0},
    {u"srgb-linear.g", TKind::Real, TSource::SrgbLinear, 1},
    {u"srgb-linear.b", TKind::Real, TSource::SrgbLinear, 2},
}};

// Widths and precisions beyond these are refused: no copy text needs them.
constexpr int MaxWidth = 64;
// Without a type letter a real starts from four decimals and then loses its trailing zeros, so
// this is an upper bound and not a fixed count.
constexpr int MaxPrecision = 15;
constexpr int DefaultRealDecimals = 4;

// Accepts the ASCII characters that occur in table names, including the dot of "lab.l" and the
// hyphen of "xyz-d50.x". The colon must stay outside this set, because TryParse relies on the scan
// stopping there to find the format.
bool IsNameChar(QChar C)
{
    const char16_t c = C.unicode();
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
           c == u'-';
}

// The comparison is case-sensitive, which is what keeps "HEX" and "hex" apart. The result points
// into Placeholders, and TryParse subtracts the start of the table from it to get an index.
const TPlaceholder *FindPlaceholder(QStringView Name)
{
    for (const TPlaceholder &p : Placeholders) {
        if (p.Name == Name)
            return &p;
    }
    return nullptr;
}

// Returns false in every case so that a parser branch can record the fault and leave in a single
// return statement.
bool Fail(TTemplateError &Error, qsizetype Position, const QString &Reason)
{
    Error.Position = Position;
    Error.Reason = Reason;
    return false;
}

// Applied when a component is read, so a NaN from any conversion is written as 0 and not as "nan".
double NoNaN(double X)
{
    return std::isnan(X) ? 0 : X;
}

// The values of one colour, each space computed when first asked for.
class TValues {
public:
    explicit TValues(TColor Color) : FColor(Color) {}

    // Source must be one of the numeric sources and Index below 4. The first request for a space
    // converts the colour and fills the slot; a template such as "{lab.l} {lab.a} {lab.b}"
    // therefore runs ColorToLab once and reads the slot three times.
    double Real(TSource Source, int Index)
    {
        auto &slot = FCache[static_cast<std::size_t>(Source)];
        if (!slot.Done) {
            slot.V = Compute(Source);
            slot.Done = true;
        }
        return NoNaN(slot.V[static_cast<std::size_t>(Index)]);
    }

private:
    // Done is kept apart from the values because four zeros are a legitimate result, for example
    // for black, and could not mark an empty slot.
    struct TSlot {
        std::array<double, 4> V{};
        bool Done = false;
    };

    // Every space is widened to four doubles so that one cache type fits all of them. Only CMYK
    // uses the fourth element; the others fill it with 0. The order inside each return must match
    // the Index column of the placeholder table.
    std::array<double, 4> Compute(TSource Source) const
    {
        switch (Source) {
        case TSource::Rgb8: {
            const TRgbChannels ch = GetRgbChannels(FColor);
            return {double(ch.R), double(ch.G), double(ch.B), 0};
        }
        case TSource::RgbF: {
            const TRgbF v = ColorToRgbF(FColor);
            return {v.R, v.G, v.B, 0};
        }
        case TSource::Oklch: {
            const TOklch v = ColorToOklch(FColor);
            return {v.L, v.C, v.H, 0};
        }
        case TSource::Oklab: {
            const TOklab v = ColorToOklab(FColor);
            return {v.L, v.A, v.B, 0};
        }
        case TSource::Lab: {
            const TLab v = ColorToLab(FColor);
            return {v.L, v.A, v.B, 0};
        }
        case TSource::Lch: {
            const TLch v = ColorToLch(FColor);
            return {v.L, v.C, v.H, 0};
        }
        case TSource::Hsl: {
            const TRgbF rgb = ColorToRgbF(FColor);
            const double max = std::max({rgb.R, rgb.G, rgb.B});
            const double min = std::min({rgb.R, rgb.G, rgb.B});
            const double l = (max + min) / 2;
            const double d = max - min;
            // Saturation is the channel spread divided by the largest spread possible at this
            // lightness. With a maximum of 0.8 and a minimum of 0.4, l is 0.6 and d is 0.4, giving
            // 0.4 / (1 - 0.2) = 0.5. Equal channels are handled first because black and white
            // would otherwise divide 0 by 0.
            const double s = d <= 0 ? 0 : d / (1 - std::abs(2 * l - 1));
            // HSL and HSV share the same hue, so it is borrowed from the HSV conversion.
            return {RgbFToHsv(rgb).H, s, l, 0};
        }
        case TSource::Hsv: {
            const THsv v = RgbFToHsv(ColorToRgbF(FColor));
            return {v.H, v.S, v.V, 0};
        }
        case TSource::Hwb: {
            const THwb v = RgbFToHwb(ColorToRgbF(FColor));
            return {v.H, v.W, v.B, 0};
        }
        case TSource::Cmyk: {
            const TCmykValues v = RgbToCmyk(FColor);
            return {v.C, v.M, v.Y, v.K};
        }
        case TSource::XyzD65: {
            const TXyz v = ColorToXyzD65(FColor);
            return {v.X, v.Y, v.Z, 0};
        }
        case TSource::XyzD50: {
            const TXyz v = ColorToXyzD50(FColor);
            return {v.X, v.Y, v.Z, 0};
        }
        case TSource::P3: {
            const TRgbF v = ColorToDisplayP3(FColor);
            return {v.R, v.G, v.B, 0};
        }
        case TSource::SrgbLinear: {
            const TRgbF v = ColorToLinearRgbF(FColor);
            return {v.R, v.G, v.B, 0};
        }
        case TSource::HexUpper:
        case TSource::HexLower:
        case TSource::Name:
            break;
        }
        // Reached for the text sources, which have no numbers and which Format handles without
        // asking for them.
        return {};
    }

    TColor FColor;
    // One slot per TSource enumerator, 17 in all, including three that stay empty because their
    // sources are text.
    std::array<TSlot, 17> FCache{};
};

// Fixed decimals; a "-" before nothing but zeros dropped.
QString Fixed(double Value, int Decimals)
{
    // The sign can only be judged after rounding: -0.004 with two decimals becomes "-0.00" and is
    // returned as "0.00", while -0.006 stays "-0.01".
    QString text = QString::number(Value, 'f', Decimals);
    if (text.startsWith(u'-') &&
        std::all_of(text.cbegin() + 1, text.cend(), [](QChar C) { return C == u'0' || C == u'.'; }))
        text.remove(0, 1);
    return text;
}

QString TrimZeros(QString Text)
{
    // Text without a point must be left alone, or the loop below would turn "100" into "1".
    if (!Text.contains(u'.'))
        return Text;
    while (Text.endsWith(u'0'))
        Text.chop(1);
    // Once the decimals are gone the point goes too, so "1.0000" ends as "1" and "0.5000" as
    // "0.5".
    if (Text.endsWith(u'.'))
        Text.chop(1);
    return Text;
}

// Width is a minimum: longer text is returned whole, never cut. It counts the sign and a percent
// sign as well, so "-5" at width 4 with zeros becomes "-005" and "5%" becomes "005%".
QString Pad(const QString &Text, int Width, bool Zero)
{
    if (Text.size() >= Width)
        return Text;
    const qsizetype fill = Width - Text.size();
    if (!Zero)
        return QString(fill, u' ') + Text;
    // Zeros go after the sign.
    const qsizetype sign = Text.startsWith(u'-') ? 1 : 0;
    return Text.first(sign) + QString(fill, u'0') + Text.sliced(sign);
}

} // namespace

// Each turn of the main loop consumes a doubled brace, one literal character or a whole
// placeholder. Literal text collects until a placeholder or the end flushes it, which keeps the
// parts in template order. Everything is built in locals, so an early return on a fault leaves
// Template as it was.
bool TCopyTemplate::TryParse(QStringView Text, TCopyTemplate &Template, TTemplateError &Error)
{
    if (Text.isEmpty())
        return Fail(Error, 0, QStringLiteral("the template is empty"));
    if (Text.size() > MaxLength)
        return Fail(Error, MaxLength,
                    QStringLiteral("the template is longer than %1 characters").arg(MaxLength));
    QList<TPart> parts;
    QString literal;
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Text[i];
        if (c == u'}') {
            // The next character is looked at before a lone brace is called a fault, so "}}"
            // yields one brace. The extra increment skips the second one.
            if (i + 1 < n && Text[i + 1] == u'}') {
                literal += u'}';
                ++i;
                continue;
            }
            return Fail(Error, i, QStringLiteral("a single \"}\" (write \"}}\" for a brace)"));
        }
        if (c != u'{') {
            literal += c;
            continue;
        }
        if (i + 1 < n && Text[i + 1] == u'{') {
            literal += u'{';
            ++i;
            continue;
        }
        // Kept for the "not closed" faults, which point at the opening brace because the place
        // where the text ran out would tell the user little.
        const qsizetype open = i;
        qsizetype j = i + 1;
        while (j < n && IsNameChar(Text[j]))
            ++j;
        const QStringView name = Text.sliced(i + 1, j - i - 1);
        // Has to come before the checks that follow, since they read Text[j].
        if (j == n)
            return Fail(Error, open, QStringLiteral("\"{\" is not closed"));
        if (name.isEmpty())
            return Fail(Error, j,
                        Text[j] == u'}' ? QStringLiteral("empty placeholder")
                                        : QStringLiteral("unexpected \"%1\" in a placeholder").arg(Text[j]));
        const TPlaceholder *placeholder = FindPlaceholder(name);
        if (!placeholder)
            return Fail(Error, i + 1, QStringLiteral("unknown placeholder \"%1\"").arg(name));
        TPart part;
        // The index, not the name, is stored, so Format needs no lookup. A value of 0 or more also
        // marks the part as a placeholder.
        part.Channel = static_cast<int>(placeholder - Placeholders.data());
        if (Text[j] == u':') {
            if (placeholder->Kind == TKind::Text)
                return Fail(Error, j, QStringLiteral("\"%1\" takes no format").arg(name));
            ++j;
            // A leading zero is the padding flag and not a digit of the width: "03" means zero
            // padding to width 3, and "0" alone sets the flag with width 0, which pads nothing.
            if (j < n && Text[j] == u'0') {
                part.ZeroPad = true;
                ++j;
            }
            const qsizetype widthStart = j;
            // QChar::isDigit also accepts digits of other scripts, for which subtracting '0' would
            // give nonsense, hence the ASCII limit.
            while (j < n && Text[j].isDigit() && Text[j].unicode() < 128) {
                part.Width = part.Width * 10 + (Text[j].unicode() - u'0');
                // Tested after each digit, so the number stops growing just past the limit and a
                // long run of digits cannot overflow the int.
                if (part.Width > MaxWidth)
                    return Fail(Error, widthStart, QStringLiteral("width above %1").arg(MaxWidth));
                ++j;
            }
            if (j < n && Text[j] == u'.') {
                const qsizetype dot = j++;
                // Switches from -1, which means "not given", so that an explicit ".0" stays
                // distinct from no precision at all.
                part.Precision = 0;
                const qsizetype start = j;
                while (j < n && Text[j].unicode() >= u'0' && Text[j].unicode() <= u'9') {
                    part.Precision = part.Precision * 10 + (Text[j].unicode() - u'0');
                    if (part.Precision > MaxPrecision)
                        return Fail(Error, start, QStringLiteral("precision above %1").arg(MaxPrecision));
                    ++j;
                }
                if (j == start)
                    return Fail(Error, dot, QStringLiteral("a precision needs digits after \".\""));
            }
            if (j < n && Text[j] != u'}') {
                const char16_t t = Text[j].unicode();
                if (t != u'f' && t != u'%' && t != u'd' && t != u'x' && t != u'X')
                    return Fail(Error, j,
                                QStringLiteral("unknown format type \"%1\" (f, %, d, x or X)").arg(Text[j]));
                if ((t == u'x' || t == u'X') && placeholder->Kind != TKind::Integer)
                    return Fail(Error, j,
                                QStringLiteral("\"%1\" is for the integers r, g and b").arg(Text[j]));
                // A precision of 0 counts as given, so "{r:.0d}" is refused too.
                if ((t == u'd' || t == u'x' || t == u'X') && part.Precision >= 0)
                    return Fail(Error, j, QStringLiteral("\"%1\" takes no precision").arg(Text[j]));
                part.Type = t;
                ++j;
            }
        }
        if (j == n)
            return Fail(Error, open, QStringLiteral("\"{\" is not closed"));
        // Catches whatever follows a complete name or format, such as the space in "{r g}" or the
        // second letter in "{r:dd}".
        if (Text[j] != u'}')
            return Fail(Error, j, QStringLiteral("unexpected \"%1\" in a placeholder").arg(Text[j]));
        if (!literal.isEmpty()) {
            TPart text;
            text.Literal = literal;
            parts.append(text);
            literal.clear();
        }
        parts.append(part);
        // Leaves i on the closing brace; the loop's own increment then moves past it.
        i = j;
    }
    if (!literal.isEmpty()) {
        TPart text;
        text.Literal = literal;
        parts.append(text);
    }
    // The only writes to Template, made once no fault can occur any more.
    Template.FText = Text.toString();
    Template.FParts = std::move(parts);
    return true;
}

QString TCopyTemplate::Format(TColor Color) const
{
    TValues values(Color);
    QString out;
    for (const TPart &part : FParts) {
        if (part.Channel < 0) {
            out += part.Literal;
            continue;
        }
        // Channel was taken from this same table while parsing, so it is in range.
        const TPlaceholder &p = Placeholders[static_cast<std::size_t>(part.Channel)];
        QString text;
        switch (p.Source) {
        case TSource::HexUpper:
        case TSource::HexLower: {
            const TRgbChannels ch = GetRgbChannels(Color);
            // Each channel takes two digits with a leading zero, so 5, 160, 255 gives "05a0ff".
            text = QStringLiteral("%1%2%3")
                       .arg(ch.R, 2, 16, QChar(u'0'))
                       .arg(ch.G, 2, 16, QChar(u'0'))
                       .arg(ch.B, 2, 16, QChar(u'0'));
            text = p.Source == TSource::HexUpper ? text.toUpper() : text;
            break;
        }
        case TSource::Name:
            text = NameForUnnamedColor(Color);
            break;
        default: {
            const double v = values.Real(p.Source, p.Index);
            switch (part.Type) {
            case u'f':
                text = Fixed(v, part.Precision < 0 ? 6 : part.Precision);
                break;
            case u'%':
                // Scales before rounding, so 0.125 with one decimal becomes "12.5%". The sign is
                // added before padding and so counts towards the width.
                text = Fixed(v * 100, part.Precision < 0 ? 0 : part.Precision) + u'%';
                break;
            case u'd':
                // std::round takes halves away from zero, so 2.5 gives 3. A result of negative
                // zero, as from -0.4, comes out of Fixed as "0".
                text = Fixed(std::round(v), 0);
                break;
            case u'x':
            case u'X':
                text = QString::number(static_cast<int>(v), 16);
                if (part.Type == u'X')
                    text = text.toUpper();
                break;
            default:
                if (p.Kind == TKind::Integer)
                    text = QString::number(static_cast<int>(v));
                else
                    text = TrimZeros(Fixed(v, part.Precision < 0 ? DefaultRealDecimals : part.Precision));
                if (text == u"-0")
                    text = QStringLiteral("0");
                break;
            }
            // Only numbers are padded. The text placeholders accept no format, so they have no
            // width to honour.
            text = Pad(text, part.Width, part.ZeroPad);
        }
        }
        out += text;
    }
    return out;
}

// Position is a zero-based index and is shown counted from 1. Reason is inserted last, so a
// percent sign quoted in it is not taken for a marker.
QString TemplateErrorMessage(const TTemplateError &Error)
{
    return QStringLiteral("Position %1: %2").arg(Error.Position + 1).arg(Error.Reason);
}

std::optional<TCopyTemplate> ParseTemplateText(QStringView Text, QString &Error)
{
    // Handled ahead of the parser, whose own message for an empty text would carry a "Position 1"
    // prefix that means nothing here.
    if (Text.isEmpty()) {
        Error = QStringLiteral("The template is empty.");
        return std::nullopt;
    }
    TCopyTemplate parsed;
    TTemplateError error;
    if (!TCopyTemplate::TryParse(Text, parsed, error)) {
        Error = TemplateErrorMessage(error);
        return std::nullopt;
    }
    // Removes a message left over from an earlier attempt, so an empty Error goes with a parsed
    // template.
    Error.clear();
    return parsed;
}

// Aliases are rows of their own, so both "p3.r" and "display-p3.r" are listed, in table order.
QStringList CopyTemplatePlaceholders()
{
    QStringList names;
    for (const TPlaceholder &p : Placeholders) {
        if (!names.contains(p.Name))
            names << p.Name.toString();
    }
    return names;
}
