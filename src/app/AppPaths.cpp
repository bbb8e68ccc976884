/*
 * Derives the settings and palettes paths from the executable's path by text and folder checks,
 * creating no folder or file.
 */
#include "app/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

bool IsDelimiter(QChar C)
{
    return C == u'/' || C == QDir::separator();
}

} // namespace

// Removes one delimiter, then a final "/.", so "app/./" becomes "app". The root "/" becomes empty,
// and PalettesFolder still gets "/palettes" from it.
QString NormaliseFolder(QString Folder)
{
    if (!Folder.isEmpty() && IsDelimiter(Folder.back()))
        Folder.chop(1);
    if (Folder.size() >= 2 && Folder.back() == u'.' && IsDelimiter(Folder[Folder.size() - 2]))
        Folder.chop(2);
    return Folder;
}

QString IniFileNameBeside(const QString &ExeFilePath)
{
    const QFileInfo Info(ExeFilePath);
    QString Name = Info.fileName();
    // Only the last extension goes: "a.b.exe" gives "a.b.ini", and a name without a dot just gains
    // ".ini".
    const qsizetype Dot = Name.lastIndexOf(u'.');
    if (Dot >= 0)
        Name.truncate(Dot);
    return QDir::toNativeSeparators(Info.path() + u'/' + Name + QStringLiteral(".ini"));
}

QString SettingsFileName(const QString &ExeFilePath)
{
    const QString Beside = IniFileNameBeside(ExeFilePath);
    const QFileInfo Folder(QFileInfo(Beside).path());
    // Tested on each call, so the answer can change with the folder's permissions.
    if (Folder.isDir() && Folder.isWritable())
        return Beside;
    const QString UserFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir::toNativeSeparators(UserFolder + u'/' + QFileInfo(Beside).fileName());
}

QString PalettesFolder(const QString &ExeFilePath)
{
    const QString Folder = NormaliseFolder(QFileInfo(ExeFilePath).path());
    return QDir::toNativeSeparators(Folder + QStringLiteral("/palettes"));
}
