#include "app/RecentPalettes.h"

#include "color/TextHelpers.h"
#include "settings/MemIniFileBase.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

QString Normalized(const QString &FileName)
{
    return QDir::cleanPath(QFileInfo(FileName).absoluteFilePath());
}

// An INI value is one line and loses its outer blanks.
bool FitsAnIniLine(const QString &FileName)
{
    if (FileName.isEmpty() || TrimText(FileName).size() != FileName.size())
        return false;
    for (QChar Ch : FileName)
        if (Ch.unicode() < 0x20)
            return false;
    return true;
}

} // namespace

const QString TRecentPalettes::Section = QStringLiteral("RecentPalettes");

void TRecentPalettes::Add(const QString &FileName)
{
    if (!FitsAnIniLine(FileName))
        return;
    const QString Path = Normalized(FileName);
    FFiles.removeIf([&Path](const QString &File) { return Normalized(File) == Path; });
    FFiles.prepend(Path);
    while (FFiles.size() > MaxCount)
        FFiles.removeLast();
}

void TRecentPalettes::LoadFromIni(const TMemIniFile &Ini)
{
    FFiles.clear();
    for (int I = MaxCount; I >= 1; --I) {
        const QString File = Ini.ReadString(Section, QStringLiteral("File%1").arg(I), QString());
        if (!File.isEmpty())
            Add(File);
    }
}

void TRecentPalettes::SaveToIni(TMemIniFile &Ini) const
{
    Ini.EraseSection(Section);
    for (int I = 0; I < FFiles.size(); ++I)
        Ini.WriteString(Section, QStringLiteral("File%1").arg(I + 1), FFiles[I]);
}

void TRecentPalettes::ReadFromFile(const QString &IniFileName)
{
    if (!QFileInfo::exists(IniFileName)) {
        FFiles.clear();
        return;
    }
    LoadFromIni(TMemIniFile(IniFileName, TTextEncoding::Utf8));
}

void TRecentPalettes::WriteToFile(const QString &IniFileName) const
{
    TMemIniFile Ini(IniFileName, TTextEncoding::Utf8);
    SaveToIni(Ini);
    QDir().mkpath(QFileInfo(IniFileName).path());
    Ini.UpdateFile();
}

void FillRecentPalettesMenu(QMenu &Menu, const QStringList &Files,
                            const std::function<void(const QString &)> &Open)
{
    Menu.clear();
    if (Files.isEmpty()) {
        QAction *None = Menu.addAction(QStringLiteral("No recent palettes"));
        None->setEnabled(false);
        return;
    }
    for (int I = 0; I < Files.size(); ++I) {
        const QString File = Files[I];
        // "&&" shows an ampersand of the path instead of making it an accelerator.
        QString Text = QDir::toNativeSeparators(File);
        Text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *Action = Menu.addAction(I < 9 ? QStringLiteral("&%1 %2").arg(I + 1).arg(Text)
                                               : QStringLiteral("1&0 %1").arg(Text));
        Action->setData(File);
        Action->setEnabled(QFileInfo(File).isFile());
        QObject::connect(Action, &QAction::triggered, &Menu, [Open, File] { Open(File); });
    }
}
