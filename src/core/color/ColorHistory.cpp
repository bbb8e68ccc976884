/*
 * Keeps a list of distinct colours, newest first, and converts it to and from lines of text.
 * Adding a colour and reading the texts back both keep each colour once and stop at MaxEntries.
 * Writing and reading share one order, so a saved history comes back in the same sequence.
 */
#include "color/ColorHistory.h"

#include "color/ColorNotations.h"
#include "color/TextHelpers.h"

#include <optional>

namespace {

std::optional<THistoryEntry> ParseEntry(QStringView Text)
{
    const qsizetype comma = Text.indexOf(u',');
    // A comma at index 7 leaves room for exactly "#" and six digits, and proves the text is not
    // empty before front() is called.
    if (comma != 7 || Text.front() != u'#')
        return std::nullopt;
    int rgb = 0;
    for (QChar c : Text.mid(1, 6)) {
        const int digit = HexDigitValue(c.unicode());
        if (digit < 0)
            return std::nullopt;
        rgb = rgb * 16 + digit;
    }
    const QDateTime taken = QDateTime::fromString(Text.mid(comma + 1).toString(), Qt::ISODate);
    if (!taken.isValid())
        return std::nullopt;
    return THistoryEntry{RgbToColor(int(rgb >> 16), int(rgb >> 8), int(rgb)), taken};
}

} // namespace

bool TColorHistory::Push(TColor Color, const QDateTime &Taken)
{
    const TColor rgb = Color & 0xFFFFFF;
    // Taking the newest colour again changes nothing, not even its stored time.
    if (!FEntries.isEmpty() && FEntries.front().Color == rgb)
        return false;
    // The older entry goes before the new one is added, so the colour keeps a single place and
    // gets the new time.
    FEntries.removeIf([rgb](const THistoryEntry &Entry) { return Entry.Color == rgb; });
    FEntries.prepend({rgb, Taken});
    if (FEntries.size() > MaxEntries)
        FEntries.resize(MaxEntries);
    return true;
}

QStringList TColorHistory::ToTexts() const
{
    QStringList texts;
    texts.reserve(FEntries.size());
    for (const THistoryEntry &entry : FEntries)
        texts << ColorToHtmlStr(entry.Color, u"#", false) + u',' + entry.Taken.toUTC().toString(Qt::ISODate);
    return texts;
}

TColorHistory TColorHistory::FromTexts(const QStringList &Texts)
{
    TColorHistory history;
    for (const QString &text : Texts) {
        if (history.FEntries.size() == MaxEntries)
            break;
        const std::optional<THistoryEntry> entry = ParseEntry(text);
        // A malformed text is skipped and does not end the reading.
        if (!entry)
            continue;
        const bool repeated =
            std::any_of(history.FEntries.cbegin(), history.FEntries.cend(),
                        [&](const THistoryEntry &Known) { return Known.Color == entry->Color; });
        // The first occurrence wins, which is the newest in texts written by ToTexts.
        if (!repeated)
            history.FEntries.append(*entry);
    }
    return history;
}
