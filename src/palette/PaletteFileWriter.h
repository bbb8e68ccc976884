#pragma once

#include <QByteArrayView>
#include <QString>

/// Replaces FileName with Bytes atomically: the old file stays as it was unless the whole
/// new content was written. Throws EFileError when the file cannot be created or written.
void WritePaletteFile(const QString &FileName, QByteArrayView Bytes);
