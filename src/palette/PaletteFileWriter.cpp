/*
 * Writes through QSaveFile, which fills a temporary file and puts it in place of the target on
 * commit(); a short write throws before commit() is reached.
 */
#include "palette/PaletteFileWriter.h"

#include "settings/FileError.h"

#include <QSaveFile>

void WritePaletteFile(const QString &FileName, QByteArrayView Bytes)
{
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        throw EFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, File.errorString()));
    if (File.write(Bytes.data(), Bytes.size()) != Bytes.size() || !File.commit())
        throw EFileError(QStringLiteral("Cannot write file \"%1\". %2").arg(FileName, File.errorString()));
}
