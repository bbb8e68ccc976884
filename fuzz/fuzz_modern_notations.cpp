// The modern notations' parsers and the copy templates on arbitrary text. A text that
// parses gives a 24-bit colour that every modern formatter writes back to the same
// colour inside sRGB; the CSS fallback agrees with the modern parser; a template that
// parses formats any colour, and a refused one names a position inside the text.

#include "color/CopyTemplate.h"
#include "color/CssColor.h"
#include "color/ModernNotations.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

void CheckParsed(const TParsedColor &Parsed)
{
    Check((static_cast<std::uint32_t>(Parsed.Color) & 0xFF000000u) == 0);
    for (const TModernNotationInfo &info : ModernNotationTable) {
        if (info.Notation == TModernNotation::Name)
            continue;
        TParsedColor again;
        Check(TryParseModernColor(FormatModernNotation(info.Notation, Parsed.Color), again));
        Check(again.Color == Parsed.Color && !again.OutsideSrgb);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(Data), static_cast<qsizetype>(Size));

    TParsedColor parsed;
    const bool modern = TryParseModernColor(text, parsed);
    if (modern) {
        CheckParsed(parsed);
        TColor css = ~parsed.Color;
        Check(TryCssStrToColor(text, css) && css == parsed.Color);
    }
    for (const TModernNotationInfo &info : ModernNotationTable) {
        TParsedColor row;
        if (TryParseModernNotation(info.Notation, text, row))
            CheckParsed(row);
    }

    TCopyTemplate copyTemplate;
    TTemplateError error;
    if (TCopyTemplate::TryParse(text, copyTemplate, error)) {
        TColor raw = 0;
        std::memcpy(&raw, Data, std::min<std::size_t>(Size, sizeof raw));
        copyTemplate.Format(raw);
        Check(copyTemplate.Text() == text);
    } else {
        Check(error.Position >= 0 && error.Position <= text.size() && !error.Reason.isEmpty());
    }
    return 0;
}
