#pragma once

// Whole-file reads and writes for tests that set up or inspect files on disk.

#include <QByteArray>
#include <QFile>
#include <QString>

/// The file's bytes, or empty when it cannot be read.
inline QByteArray ReadAll(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

/// Replaces the file's content; false when it cannot be written whole.
inline bool WriteAll(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}
