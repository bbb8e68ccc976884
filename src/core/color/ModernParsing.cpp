/*
 * Reads a modern colour notation from text and turns it into a TParsedColor. A text is trimmed,
 * split at its first "(" into a name and arguments, and the name picks a TFunctionRule that says
 * how each of the three components is read. TryArguments applies the rule and hands the components
 * to ModernComponentsToColor; color() first takes its space from the arguments.
 * TryParseModernNotation puts more lenient attempts around this: preset names, bare components
 * without their function, and last TryCssStrToColor. Result is written only on success, so a
 * failed attempt leaves it as it was for the next one.
 */
#include "color/ModernNotations.h"

#include "color/CssColor.h"
#include "color/CssTokens.h"
#include "color/DisplayP3.h"
#include "color/ModernSpaces_p.h"
#include "color/NamedColors.h"
#include "color/TextHelpers.h"

#include <QString>

#include <cmath>
#include <limits>

using namespace Css;

namespace {

// Longer texts are refused before any work: no colour text comes near it.
constexpr qsizetype MaxTextLength = 1000;

enum class TComponentKind { Hue, Value, Percent };

// How one component is read. Reference matters only for Value: TryComponent does not look at it
// for Hue and Percent, which is why those two constants carry 0.
struct TComponentRule {
    TComponentKind Kind = TComponentKind::Value;
    double Reference = 1; // what 100% stands for (Value)
};

// The components stand in the order in which they are written, and that order and their units must
// be what ModernComponentsToColor expects for Space. The hue, for example, comes last in OKLCH and
// LCh but first in HWB and HSV.
struct TFunctionRule {
    TModernSpace Space;
    TComponentRule Components[3];
    bool CommasAllowed = false;
};

constexpr TComponentRule Hue{TComponentKind::Hue, 0};
constexpr TComponentRule Percent{TComponentKind::Percent, 0};
constexpr TComponentRule Value(double Reference)
{
    return {TComponentKind::Value, Reference};
}

// With these references "50%" as an OKLCH chroma gives 50 * 0.4 / 100 = 0.2, while the plain
// number 0.2 is taken as it is.
constexpr TFunctionRule OklchRule{TModernSpace::Oklch, {Value(1), Value(0.4), Hue}};
constexpr TFunctionRule OklabRule{TModernSpace::Oklab, {Value(1), Value(0.4), Value(0.4)}};
constexpr TFunctionRule LabRule{TModernSpace::Lab, {Value(100), Value(125), Value(125)}};
constexpr TFunctionRule LchRule{TModernSpace::Lch, {Value(100), Value(150), Hue}};
constexpr TFunctionRule HwbRule{TModernSpace::Hwb, {Hue, Percent, Percent}};
constexpr TFunctionRule HsvRule{TModernSpace::Hsv, {Hue, Percent, Percent}, true};

constexpr TFunctionRule ColorRule(TModernSpace Space)
{
    return {Space, {Value(1), Value(1), Value(1)}};
}

// One component: numbers and percentages by the rule, `none` as 0 (a hue: powerless).
bool TryComponent(const TToken &Token, const TComponentRule &Rule, double &Value)
{
    if (Token.Kind == TTokenKind::None) {
        // NaN goes on as the hue into the conversion, where OklchToOklab answers it with a = b =
        // 0: "oklch(0.5 0.2 none)" is a grey in spite of its chroma.
        Value = Rule.Kind == TComponentKind::Hue ? std::numeric_limits<double>::quiet_NaN() : 0;
        return true;
    }
    switch (Rule.Kind) {
    case TComponentKind::Hue:
        return TryHue(Token, Value);
    case TComponentKind::Value:
        if (Token.Kind == TTokenKind::Number)
            Value = Token.Value;
        else if (Token.Kind == TTokenKind::Percentage)
            Value = FromPercent(Token.Value, Rule.Reference);
        else
            return false;
        return true;
    case TComponentKind::Percent:
        // Whiteness, blackness, saturation and value: a percentage or a number of percent.
        if (Token.Kind != TTokenKind::Number && Token.Kind != TTokenKind::Percentage)
            return false;
        // "30" and "30%" both give 0.3, the 0..1 scale that ModernComponentsToColor clamps these
        // components to.
        Value = Token.Value / 100;
        return true;
    }
    return false;
}

bool TryArguments(QStringView Inner, const TFunctionRule &Rule, TParsedColor &Result)
{
    TTokens tokens;
    TArguments args;
    if (!Tokenize(Inner, tokens) || !SplitArguments(tokens, args))
        return false;
    // Of the rules here only HSV takes the comma form; the others refuse it even when the
    // arguments are otherwise good.
    if (args.Legacy && !Rule.CommasAllowed)
        return false;
    // A fourth value is the alpha. It is checked but goes no further: neither the conversion nor
    // Result receives it.
    if (!IsAlpha(args.Count == 4 ? args.Values[3] : nullptr))
        return false;
    TModernComponents components;
    for (int i = 0; i < 3; ++i) {
        // The first three values are dereferenced unchecked, so SplitArguments must succeed only
        // with at least three of them.
        if (!TryComponent(*args.Values[static_cast<std::size_t>(i)], Rule.Components[i], components.V[i]))
            return false;
    }
    const TModernResult r = ModernComponentsToColor(Rule.Space, components);
    // The reset comes after the last check that can fail, and it clears flags left from an earlier
    // parse, such as IsDisplayP3.
    Result = {};
    Result.Color = r.Color;
    Result.OutsideSrgb = r.OutsideSrgb;
    if (Rule.Space == TModernSpace::DisplayP3) {
        Result.IsDisplayP3 = true;
        // The channels are tested as written, since r.Color is already an 8-bit sRGB colour and no
        // longer tells where in P3 it came from.
        Result.InsideP3 = IsInsideP3({components.V[0], components.V[1], components.V[2]});
    }
    return true;
}

bool IsIdentChar(char16_t C)
{
    return IsAsciiLetter(C) || IsDigit(C) || C == u'-';
}

// color(<space> c1 c2 c3 [/ alpha]): Inner is the text between the parentheses.
bool TryColorArguments(QStringView Inner, TParsedColor &Result)
{
    qsizetype i = 0;
    while (i < Inner.size() && IsCssSpace(Inner[i].unicode()))
        ++i;
    const qsizetype start = i;
    while (i < Inner.size() && IsIdentChar(Inner[i].unicode()))
        ++i;
    // White space must follow the space's name. "srgb 1 0 0" stops at index 4 and goes on with " 1
    // 0 0"; "srgb" alone and "srgb/1" are refused.
    if (i == start || i == Inner.size() || !IsCssSpace(Inner[i].unicode()))
        return false;
    const QStringView space = Inner.sliced(start, i - start);
    TModernSpace s;
    if (EqualsKeyword(space, u"srgb"))
        s = TModernSpace::Srgb;
    else if (EqualsKeyword(space, u"srgb-linear"))
        s = TModernSpace::SrgbLinear;
    else if (EqualsKeyword(space, u"display-p3"))
        s = TModernSpace::DisplayP3;
    else if (EqualsKeyword(space, u"xyz") || EqualsKeyword(space, u"xyz-d65"))
        s = TModernSpace::XyzD65;
    else if (EqualsKeyword(space, u"xyz-d50"))
        s = TModernSpace::XyzD50;
    else
        return false;
    return TryArguments(Inner.sliced(i), ColorRule(s), Result);
}

const TFunctionRule *FunctionRule(QStringView Name)
{
    if (EqualsKeyword(Name, u"oklch"))
        return &OklchRule;
    if (EqualsKeyword(Name, u"oklab"))
        return &OklabRule;
    if (EqualsKeyword(Name, u"lab"))
        return &LabRule;
    if (EqualsKeyword(Name, u"lch"))
        return &LchRule;
    if (EqualsKeyword(Name, u"hwb"))
        return &HwbRule;
    if (EqualsKeyword(Name, u"hsv"))
        return &HsvRule;
    return nullptr;
}

// The function's name in front of the text's first "(", as the notation writes it.
QStringView FunctionNameOf(TModernNotation Notation)
{
    // The color() prefixes end in a space because TryColorArguments needs one after the name: "0.3
    // 0.4 0.5" becomes "color(xyz-d65 0.3 0.4 0.5)". Name has no function, and its empty view
    // tells the caller not to wrap.
    switch (Notation) {
    case TModernNotation::Oklch:
        return u"oklch(";
    case TModernNotation::Oklab:
        return u"oklab(";
    case TModernNotation::Lab:
        return u"lab(";
    case TModernNotation::Lch:
        return u"lch(";
    case TModernNotation::Hwb:
        return u"hwb(";
    case TModernNotation::Hsv:
        return u"hsv(";
    case TModernNotation::XyzD65:
        return u"color(xyz-d65 ";
    case TModernNotation::XyzD50:
        return u"color(xyz-d50 ";
    case TModernNotation::DisplayP3:
        return u"color(display-p3 ";
    case TModernNotation::SrgbLinear:
        return u"color(srgb-linear ";
    case TModernNotation::Name:
        break;
    }
    return {};
}

bool TryPresetName(QStringView Text, TColor &Color)
{
    for (const TNamedColor &named : NamedColorTable) {
        // The whole text must match, with its inner spaces and percent sign: "gray 80%" is found,
        // "gray" is not.
        if (Text.compare(named.Name, Qt::CaseInsensitive) == 0) {
            Color = named.Color;
            return true;
        }
    }
    return false;
}

} // namespace

bool TryParseModernColor(QStringView Text, TParsedColor &Result)
{
    const QStringView text = TrimText(Text);
    if (text.size() > MaxTextLength)
        return false;
    const qsizetype open = text.indexOf(u'(');
    // This refuses both a text without "(" (-1) and one that starts with it (0).
    if (open <= 0 || !text.endsWith(u')'))
        return false;
    const QStringView name = text.first(open);
    // The 2 stands for the two outer parentheses. "lab(50 0 0)" has 11 characters and "(" at 3, so
    // 6 are taken from index 4: "50 0 0".
    const QStringView inner = text.sliced(open + 1, text.size() - open - 2);
    if (EqualsKeyword(name, u"color"))
        return TryColorArguments(inner, Result);
    const TFunctionRule *rule = FunctionRule(name);
    return rule && TryArguments(inner, *rule, Result);
}

bool TryParseModernNotation(TModernNotation Notation, QStringView Text, TParsedColor &Result)
{
    const QStringView text = TrimText(Text);
    if (text.size() > MaxTextLength)
        return false;
    TColor color = clBlack;
    // The presets come before the CSS names, and the two can differ: "Orange" is 255, 102, 0 here
    // but 255, 165, 0 in CSS. Other notations skip this table.
    if (Notation == TModernNotation::Name && TryPresetName(text, color)) {
        Result = {};
        Result.Color = color;
        return true;
    }
    const QStringView function = FunctionNameOf(Notation);
    // A text with a "(" is taken to bring its own function and is not wrapped.
    if (!function.isEmpty() && !text.isEmpty() && !text.contains(u'(')) {
        QString wrapped = function.toString();
        wrapped += text;
        wrapped += u')';
        if (TryParseModernColor(wrapped, Result))
            return true;
    }
    // Notation does not limit what is accepted here: "lab(50 20 30)" is read under Oklch too. A
    // text without "(" fails at once and goes on to the CSS parser.
    if (TryParseModernColor(text, Result))
        return true;
    if (!TryCssStrToColor(text, color))
        return false;
    Result = {};
    Result.Color = color;
    return true;
}
