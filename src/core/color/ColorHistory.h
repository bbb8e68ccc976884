#pragma once

#include "color/Color.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

// The colours that became active, newest first, with the time each was taken.
// A colour taken again moves to the front instead of being added twice.

struct THistoryEntry {
    TColor Color = clBlack;
    QDateTime Taken;

    friend bool operator==(const THistoryEntry &, const THistoryEntry &) = default;
};

class TColorHistory {
public:
    static constexpr int MaxEntries = 100;

    const QList<THistoryEntry> &Entries() const { return FEntries; }
    bool IsEmpty() const { return FEntries.isEmpty(); }

    /// Puts the colour (its three low bytes) at the front; true when that changed
    /// the history (the colour was not already the newest).
    bool Push(TColor Color, const QDateTime &Taken);
    void Clear() { FEntries.clear(); }

    /// One "#RRGGBB,<ISO 8601 UTC time>" text per entry, newest first.
    QStringList ToTexts() const;
    /// Reads such texts in order; texts that are not entries, repeats and what
    /// comes after MaxEntries good ones are dropped.
    static TColorHistory FromTexts(const QStringList &Texts);

private:
    QList<THistoryEntry> FEntries;
};
