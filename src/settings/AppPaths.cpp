/*
 * Works out where the program's settings file and palettes go, starting from the path of the
 * executable. SettingsFileName and PalettesFolder test the executable's folder on each call: if it
 * is writable the files go beside the program, otherwise into the user's standard folders.
 */
#include "settings/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString &FixedExeFilePath()
{
    // Shared by the getter and the setter below; while it is empty, the path reported by Qt is
    // used.
    static QString Path;
    return Path;
}

bool IsDelimiter(QChar C)
{
    return C == u'/' || C == QDir::separator();
}

// Files the program writes go beside it only where it may write, as in a
// folder unpacked by hand; an installed program writes into the user's folders.
bool ExeFolderIsWritable(const QString &ExeFilePath)
{
    const QFileInfo Folder(QFileInfo(ExeFilePath).path());
    return Folder.isDir() && Folder.isWritable();
}

} // namespace

QString RunningExeFilePath()
{
    const QString &Fixed = FixedExeFilePath();
    return Fixed.isEmpty() ? QCoreApplication::applicationFilePath() : Fixed;
}

void SetRunningExeFilePath(const QString &Path)
{
    FixedExeFilePath() = Path;
}

QString NormalizeFolder(QString Folder)
{
    // At most one delimiter goes, then one "/." pair: "/opt/app/./" becomes "/opt/app/." and then
    // "/opt/app". A lone "/" becomes empty, and PalettesFolder still gets a valid "/palettes" from
    // it.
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
    // Only the last extension is replaced: "tool.v2.exe" gives "tool.v2.ini", and "tool" gives
    // "tool.ini".
    const qsizetype Dot = Name.lastIndexOf(u'.');
    if (Dot >= 0)
        Name.truncate(Dot);
    return QDir::toNativeSeparators(Info.path() + u'/' + Name + QStringLiteral(".ini"));
}

QString SettingsFileName(const QString &ExeFilePath)
{
    const QString Beside = IniFileNameBeside(ExeFilePath);
    if (ExeFolderIsWritable(ExeFilePath))
        return Beside;
    const QString UserFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir::toNativeSeparators(UserFolder + u'/' + QFileInfo(Beside).fileName());
}

QString PalettesFolder(const QString &ExeFilePath)
{
    const QString Folder = ExeFolderIsWritable(ExeFilePath)
                               ? NormalizeFolder(QFileInfo(ExeFilePath).path())
                               : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir::toNativeSeparators(Folder + QStringLiteral("/palettes"));
}

bool PalettesFolderIsPerUser(const QString &ExeFilePath)
{
    return !ExeFolderIsWritable(ExeFilePath);
}
