#pragma once

// Whole-file reads with a size cap and atomic whole-file writes: the one place
// where the core touches files. Every failure raises EFileError with the
// message the user is shown.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

class QIODevice;

/// Reads the whole regular file FileName (a symbolic link is followed). Anything else (a
/// folder, a FIFO, a device) is refused without being opened for reading, so the call never
/// blocks. TrailingZeros zero bytes follow the content in the result, for parsers that read
/// ahead. EFileError when the file is missing, not a regular file, larger than MaxSize or
/// cannot be read.
QByteArray ReadWholeFile(const QString &FileName, qint64 MaxSize, qsizetype TrailingZeros = 0);

/// Looks at the bytes read so far (Read), of which Piece came last: an empty text to read on,
/// else the reason to stop.
using TReadCheck = std::function<QString(QByteArrayView Read, QByteArrayView Piece)>;

/// ReadWholeFile in pieces of at most PieceSize bytes, each handed to Check as it arrives: a
/// file that Check refuses is not read further (EFileError with Check's reason).
QByteArray ReadWholeFile(const QString &FileName, qint64 MaxSize, qsizetype TrailingZeros,
                         const TReadCheck &Check, qint64 PieceSize = qint64(4) * 1024 * 1024);

/// Reads an open device (standard input, a pipe) to its end in pieces, never holding more than
/// MaxSize bytes; Name stands for it in messages. A device whose size is known (a redirected
/// file) and larger than MaxSize is refused unread. TrailingZeros as ReadWholeFile.
QByteArray ReadWholeDevice(QIODevice &Device, const QString &Name, qint64 MaxSize,
                           qsizetype TrailingZeros = 0);

/// Replaces FileName with Bytes atomically (QSaveFile): the old file stays as it was unless the
/// whole new content was written. A symbolic link to a regular file replaces its target. EFileError
/// when the target exists and is not a regular file, or cannot be created or written.
void WriteFileAtomically(const QString &FileName, QByteArrayView Bytes);
