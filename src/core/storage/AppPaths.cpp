/*
 * Derives the settings file and the palettes folder from the executable path a caller passes in.
 * KeepsFilesBeside chooses between the program's folder and the user's for both, so they agree; it
 * asks the file system on each call, so changed permissions can change the answer. The running
 * executable's path is separate state, shared by its getter and setter.
 */
#include "storage/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString &FixedExeFilePath()
{
    static QString path;
    return path;
}

bool IsDelimiter(QChar C)
{
    return C == u'/' || C == QDir::separator();
}

// Files the program writes go beside it only in portable use and where it may
// write; an installed program writes into the user's folders.
bool KeepsFilesBeside(const QString &ExeFilePath)
{
    // Tested first, so that an installed program's files stay out of bin even where that folder is
    // writable.
    if (IsInstalledProgram(ExeFilePath))
        return false;
    const QFileInfo folder(QFileInfo(ExeFilePath).path());
    return folder.isDir() && folder.isWritable();
}

} // namespace

const QString DesktopEntryName = QStringLiteral("org.hueset.Hueset.desktop");

QString ProcessExeFilePath(const char *Argv0)
{
    // Linux names the running executable here, as Qt itself reads it.
    const QString linked = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    // The canonical path is empty when the link does not exist. Argv0 is then resolved against the
    // current directory, so a relative one must be handled before that directory changes.
    if (!linked.isEmpty())
        return linked;
    return QFileInfo(QString::fromLocal8Bit(Argv0 ? Argv0 : "")).absoluteFilePath();
}

bool IsInstalledProgram(const QString &ExeFilePath)
{
    const QDir folder = QFileInfo(ExeFilePath).absoluteDir();
    if (folder.dirName() != QLatin1String("bin"))
        return false;
    return QFileInfo(folder.filePath(QStringLiteral("../share/applications/") + DesktopEntryName)).isFile();
}

QString RunningExeFilePath()
{
    const QString &fixed = FixedExeFilePath();
    return fixed.isEmpty() ? QCoreApplication::applicationFilePath() : fixed;
}

void SetRunningExeFilePath(const QString &Path)
{
    FixedExeFilePath() = Path;
}

QString NormalizeFolder(QString Folder)
{
    // At most one delimiter goes, then one "/.": "/a/b/./" becomes "/a/b", but "/a/b//" keeps a
    // slash. "/" becomes empty, to which PalettesFolder can still append "/palettes".
    if (!Folder.isEmpty() && IsDelimiter(Folder.back()))
        Folder.chop(1);
    if (Folder.size() >= 2 && Folder.back() == u'.' && IsDelimiter(Folder[Folder.size() - 2]))
        Folder.chop(2);
    return Folder;
}

QString IniFileNameBeside(const QString &ExeFilePath)
{
    const QFileInfo info(ExeFilePath);
    QString name = info.fileName();
    // Searching the file name alone leaves dots in folder names untouched. Only the last extension
    // goes: app.1.exe gives app.1.ini, and app gives app.ini.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return QDir::toNativeSeparators(info.path() + u'/' + name + QStringLiteral(".ini"));
}

QString SettingsFileName(const QString &ExeFilePath)
{
    const QString beside = IniFileNameBeside(ExeFilePath);
    if (KeepsFilesBeside(ExeFilePath))
        return beside;
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir::toNativeSeparators(userFolder + u'/' + QFileInfo(beside).fileName());
}

QString PalettesFolder(const QString &ExeFilePath)
{
    const QString folder = KeepsFilesBeside(ExeFilePath)
                               ? NormalizeFolder(QFileInfo(ExeFilePath).path())
                               : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir::toNativeSeparators(folder + QStringLiteral("/palettes"));
}

bool PalettesFolderIsPerUser(const QString &ExeFilePath)
{
    return !KeepsFilesBeside(ExeFilePath);
}
