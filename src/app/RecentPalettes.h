#pragma once

// The last palette files opened or saved, most recent first, kept in a
// section of their own in the settings file; and the "Open recent" menu.

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class TMemIniFile;

class TRecentPalettes {
public:
    static constexpr int MaxCount = 10;
    static const QString Section;

    const QStringList &Files() const { return FFiles; }
    /// Puts FileName first (once; the same file under another spelling of its path counts as
    /// the same), keeping at most MaxCount. Names that an INI line cannot hold are left out.
    void Add(const QString &FileName);
    void Clear() { FFiles.clear(); }

    /// Reads the list from its section ("File1", "File2", ...); a missing section gives none.
    void LoadFromIni(const TMemIniFile &Ini);
    /// Replaces the section by the list.
    void SaveToIni(TMemIniFile &Ini) const;

private:
    QStringList FFiles;
};

/// Fills Menu ("Open recent") with one entry per file, numbered, disabled when the file is
/// missing; Open runs with the file of a chosen entry. An empty list gives one disabled entry.
void FillRecentPalettesMenu(QMenu &Menu, const QStringList &Files,
                            const std::function<void(const QString &)> &Open);
