// Every notation parser on arbitrary text. A text an exact parser accepts must
// come back to the same colour through its formatter; the other notations must
// at least parse their own text again to a near colour. The parsers' one-pass
// text rewriting must equal the step-by-step replacements. The CSS parser gives
// 24-bit colours only, agrees with the HTML parser on "#rrggbb", and leaves the
// detection's answers alone. The paste reading keeps the answers of both and only adds
// to them; every copy form of a colour pastes back as that colour.

#include "color/ColorNotations.h"
#include "color/CopyFormats.h"
#include "color/CssColor.h"
#include "color/NotationReplacements.h" // from tests/
#include "color/Notations.h"
#include "color/PasteDetection.h"
#include "color/TextHelpers.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The first byte chooses how the rest becomes a text: UTF-8, raw UTF-16 or Latin-1.
QString TextOf(const std::uint8_t *Data, std::size_t Size)
{
    if (Size == 0)
        return QString();
    const char *rest = reinterpret_cast<const char *>(Data + 1);
    const auto n = static_cast<qsizetype>(Size - 1);
    switch (Data[0] % 3) {
    case 0:
        return QString::fromUtf8(rest, n);
    case 1: {
        QString text(n / 2, Qt::Uninitialized);
        std::memcpy(text.data(), rest, static_cast<std::size_t>(n / 2) * 2);
        return text;
    }
    default:
        return QString::fromLatin1(rest, n);
    }
}

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

int Distance(TColor A, TColor B)
{
    const TRgbChannels a = GetRgbChannels(A);
    const TRgbChannels b = GetRgbChannels(B);
    return std::max({std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B)});
}

template <typename Parse, typename Format>
void CheckExact(const QString &Text, Parse parse, Format format, std::uint32_t Mask)
{
    TColor color = 0;
    if (!parse(Text, color))
        return;
    TColor again = ~color;
    Check(parse(format(color), again));
    Check((static_cast<std::uint32_t>(again) & Mask) == (static_cast<std::uint32_t>(color) & Mask));
}

template <typename Parse, typename Format>
void CheckNear(const QString &Text, Parse parse, Format format, int Tolerance)
{
    TColor color = 0;
    if (!parse(Text, color))
        return;
    TColor again = 0;
    Check(parse(format(color), again));
    Check(Distance(again, color) <= Tolerance);
}

void CheckCss(const QString &Text)
{
    TColor css = 0;
    if (TryCssStrToColor(Text, css)) {
        Check((static_cast<std::uint32_t>(css) & 0xFF000000u) == 0);
        const QStringView trimmed = TrimText(Text);
        if (trimmed.size() == 7 && trimmed.front() == u'#') {
            TColor html = ~css;
            Check(TryHtmlStrToColor(trimmed, html) && html == css);
        }
    }
    TColor detected = 0;
    const bool detectedOk = TryStrToColor(Text, detected);
    TColor either = 0;
    const bool eitherOk = TryStrToColorOrCss(Text, either);
    Check(eitherOk == (detectedOk || TryCssStrToColor(Text, css)));
    if (detectedOk)
        Check(either == detected);
    else if (eitherOk)
        Check(either == css);
    TColor pasted = 0;
    const bool pastedOk = TryPasteStrToColor(Text, pasted);
    Check(pastedOk || !eitherOk);
    if (eitherOk)
        Check(pasted == either);
}

void CheckCopyForms(TColor Color)
{
    const TColor color = Color & 0xFFFFFF;
    for (const TCopyFormat format :
         {TCopyFormat::Html, TCopyFormat::CppHex, TCopyFormat::DelphiHex, TCopyFormat::CssHex,
          TCopyFormat::CssHexUpper, TCopyFormat::CssRgb, TCopyFormat::CssRgbComma, TCopyFormat::CssHsl,
          TCopyFormat::CssHslComma}) {
        TColor pasted = ~color;
        Check(TryPasteStrToColor(FormatCopyText(format, color), pasted) && pasted == color);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    const QString text = TextOf(Data, Size);
    constexpr std::uint32_t Low24 = 0xFFFFFF;

    CheckExact(
        text, TryRgbStrToColor, [](TColor c) { return ColorToRgbStr(c, 3, u'0', u","); }, Low24);
    CheckExact(
        text, TryBgrStrToColor, [](TColor c) { return ColorToBgrStr(c, 3, u'0', u","); }, Low24);
    CheckExact(
        text, TryHtmlStrToColor, [](TColor c) { return ColorToHtmlStr(c, u"#", false); }, Low24);
    CheckExact(
        text, TryDelphiHexStrToColor, [](TColor c) { return ColorToDelphiHexStr(c, u"$"); }, Low24);
    CheckExact(text, TryCppHexStrToColor, ColorToCppHexStr, Low24);
    CheckExact(text, TryDelphiIntStrToColor, ColorToDelphiIntStr, 0xFFFFFFFF);
    CheckExact(
        text, TryStrToColor, [](TColor c) { return ColorToHtmlStr(c, u"#", false); }, Low24);

    CheckNear(
        text, TryRgbPercentStrToColor, [](TColor c) { return ColorToRgbPercentStr(c, 3, u'0', u","); }, 1);
    CheckNear(
        text, [](QStringView t, TColor &c) { return TryCmykStrToColor(t, c, u","); },
        [](TColor c) { return ColorToCmykStr(c, 0, u'0', u","); }, 2);
    CheckNear(
        text, [](QStringView t, TColor &c) { return TryHslStrToColor(t, c, u",", 360, 100, 100); },
        [](TColor c) { return ColorToHslStr(c, 360, 100, 100, true, 0, u' ', u","); }, 5);

    CheckCss(text);

    // The parsers' one-pass rewriting against the step-by-step replacements.
    if (!HasNonAsciiFolding(text)) {
        Check(Normalized(NormalizeRgbText, text) == RgbByReplacements(text));
        Check(Normalized(NormalizeBlankSeparatedText, text) == BlankSeparatedByReplacements(text));
        Check(Normalized(NormalizeCmykText, text) == CmykByReplacements(text));
        Check(Normalized(NormalizeHslText, text) == HslByReplacements(text));
        Check(Normalized(NormalizeDelphiHexText, text) == DelphiHexByReplacements(text));
        Check(Normalized(NormalizeCppHexText, text) == CppHexByReplacements(text));
    }

    TColor color = 0;
    TryCmykStrToColor(text, color, u";");
    TryHslStrToColor(text, color, u"; ", 240, 240, 240);
    for (const TNotationInfo &info : NotationTable)
        TryParseNotationText(info.Notation, NotationParserText(info.Notation, text), color);

    // The text helpers on the same text; the formatters on its first four bytes as a colour.
    std::int64_t value = 0;
    int byte = 0;
    TryStrToInt64(text, value);
    TryHexStrToByte(text, byte);
    IsIntegerStr(text, true);
    SplitStr(text, u",");
    DetectColorType(TrimText(text));
    TColor raw = 0;
    std::memcpy(&raw, Data, std::min<std::size_t>(Size, sizeof raw));
    for (const TNotationInfo &info : NotationTable)
        FormatNotation(info.Notation, raw);
    CheckCopyForms(raw);
    for (const TCopyFormatInfo &info : CopyFormatTable)
        FormatCopyText(info.Format, raw);
    for (int type = ctUnknown; type <= ctHsl; ++type)
        ColorToStrByType(raw, static_cast<TColorType>(type));
    ColorToHtmlHexSnippet(raw, static_cast<std::uint8_t>(Size), text);
    ColorToHslStr(raw, static_cast<int>(value), byte, -byte, false, static_cast<std::uint8_t>(Size), u'0',
                  text);
    return 0;
}
