#include "storage/SettingsFile.h"

#include <QDir>
#include <QFileInfo>

TSettingsFile::TSettingsFile(const QString &FileName) : FFileName(FileName)
{
    try {
        FIni = TQHMemIniFile(FileName, TTextEncoding::Utf8);
    } catch (const EFileError &error) {
        FReadError = error;
        FIni = TQHMemIniFile(QString(), TTextEncoding::Utf8);
        FIni.SetFileName(FileName);
    }
}

void TSettingsFile::Save() const
{
    if (FReadError)
        throw *FReadError;
    // The per-user folder may not exist yet; the folder beside the program does.
    QDir().mkpath(QFileInfo(FFileName).path());
    FIni.UpdateFile();
}
