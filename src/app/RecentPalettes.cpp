/*
 * Keeps a short list of file paths without duplicates, stores it as numbered INI values and turns
 * it into menu entries. Add holds the rules for names, order and length, and LoadFromIni goes
 * through it, so hand-edited settings obey them too.
 */
#include "app/RecentPalettes.h"

#include "color/TextHelpers.h"
#include "storage/MemIniFile.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

// Makes spellings comparable: "/a/b/../c" and "/a/c" both give "/a/c". Relative names are resolved
// against the current directory.
QString Normalized(const QString &FileName)
{
    return QDir::cleanPath(QFileInfo(FileName).absoluteFilePath());
}

// An INI value is one line and loses its outer blanks.
bool FitsAnIniLine(const QString &FileName)
{
    if (FileName.isEmpty() || TrimText(FileName).size() != FileName.size())
        return false;
    for (QChar ch : FileName)
        if (ch.unicode() < 0x20)
            return false;
    return true;
}

} // namespace

const QString TRecentPalettes::Section = QStringLiteral("RecentPalettes");

void TRecentPalettes::Add(const QString &FileName)
{
    if (!FitsAnIniLine(FileName))
        return;
    const QString path = Normalized(FileName);
    // Removing before prepending moves a known file to the front instead of listing it twice.
    FFiles.removeIf([&path](const QString &File) { return Normalized(File) == path; });
    FFiles.prepend(path);
    while (FFiles.size() > MaxCount)
        FFiles.removeLast();
}

void TRecentPalettes::LoadFromIni(const TMemIniFile &Ini)
{
    FFiles.clear();
    // Add puts each file first, so reading from the highest number down leaves File1 on top.
    // Missing numbers are skipped.
    for (int i = MaxCount; i >= 1; --i) {
        const QString file = Ini.ReadString(Section, QStringLiteral("File%1").arg(i), QString());
        if (!file.isEmpty())
            Add(file);
    }
}

void TRecentPalettes::SaveToIni(TMemIniFile &Ini) const
{
    // Without this, a list shrunk from 5 files to 3 would leave the old File4 and File5 behind.
    Ini.EraseSection(Section);
    for (int i = 0; i < FFiles.size(); ++i)
        Ini.WriteString(Section, QStringLiteral("File%1").arg(i + 1), FFiles[i]);
}

void FillRecentPalettesMenu(QMenu &Menu, const QStringList &Files,
                            const std::function<void(const QString &)> &Open)
{
    Menu.clear();
    if (Files.isEmpty()) {
        QAction *none = Menu.addAction(QStringLiteral("No recent palettes"));
        none->setEnabled(false);
        return;
    }
    for (int i = 0; i < Files.size(); ++i) {
        const QString file = Files[i];
        // "&&" shows an ampersand of the path instead of making it an accelerator.
        QString text = QDir::toNativeSeparators(file);
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Entries 1 to 9 use their digit as accelerator; the tenth shows 10 with 0 as its key.
        QAction *action = Menu.addAction(i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(text)
                                               : QStringLiteral("1&0 %1").arg(text));
        action->setData(file);
        // Checked once, while filling; refill the menu to notice files that come or go.
        action->setEnabled(QFileInfo(file).isFile());
        // Open and file are captured by value because the action outlives this call.
        QObject::connect(action, &QAction::triggered, &Menu, [Open, file] { Open(file); });
    }
}
