#pragma once

#include "storage/HuesetError.h"

#include <QByteArray>
#include <QByteArrayView>

// Raised when zlib itself fails (it cannot start, or gives up while packing).
class EZLibError : public EHuesetError {
public:
    using EHuesetError::EHuesetError;
};

// Raised for data that is not a complete zlib stream, or that unpacks beyond the allowed size.
class EZDecompressionError : public EZLibError {
public:
    using EZLibError::EZLibError;
};

/// The largest output ZDecompress produces unless told otherwise (64 MiB).
inline constexpr qsizetype ZMaxDecompressedSize = qsizetype(64) * 1024 * 1024;

/// A zlib stream (header and Adler-32 trailer) of Data at the default compression level; raises
/// EZLibError when zlib fails.
QByteArray ZCompress(QByteArrayView Data);

/// Unpacks a zlib stream; bytes after its end are ignored. Raises EZDecompressionError for
/// damaged or truncated data and for output longer than MaxSize.
QByteArray ZDecompress(QByteArrayView Data, qsizetype MaxSize = ZMaxDecompressedSize);
