#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <stdexcept>

// Raised for data that is not a complete zlib stream, or that unpacks beyond the allowed size.
class EZDecompressionError : public std::runtime_error {
public:
    explicit EZDecompressionError(const QString &Message) : std::runtime_error(Message.toStdString()) {}

    /// The message as a QString.
    QString Message() const { return QString::fromUtf8(what()); }
};

/// The largest output ZDecompress produces unless told otherwise (64 MiB).
inline constexpr qsizetype ZMaxDecompressedSize = qsizetype(64) * 1024 * 1024;

/// A zlib stream (header and Adler-32 trailer) of Data at the default compression level.
QByteArray ZCompress(QByteArrayView Data);

/// Unpacks a zlib stream; bytes after its end are ignored. Raises EZDecompressionError for
/// damaged or truncated data and for output longer than MaxSize.
QByteArray ZDecompress(QByteArrayView Data, qsizetype MaxSize = ZMaxDecompressedSize);
