#pragma once

#include "storage/FileIo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>

// The bytes of a palette file in one buffer that stays readable for Padding
// bytes past the end, as the JSON parser requires.
class TPaddedBytes {
public:
    static constexpr std::size_t Padding = 64;

    TPaddedBytes() = default;

    /// A padded copy of Data.
    static TPaddedBytes Copy(QByteArrayView Data);

    /// The whole regular file; EFileError when it cannot be read or is larger than MaxSize, or
    /// when Check (if given) refuses a piece of it as it is read.
    static TPaddedBytes ReadFile(const QString &FileName, qint64 MaxSize, const TReadCheck &Check = {});

    const char *Data() const { return FBuffer.constData() + FOffset; }
    std::size_t Size() const { return FSize; }
    QByteArrayView View() const { return QByteArrayView(Data(), static_cast<qsizetype>(FSize)); }

    /// Drops a leading UTF-8 byte-order mark.
    void SkipUtf8Bom();

    /// Replaces invalid UTF-8 sequences by U+FFFD, as decoding the text would.
    void MakeValidUtf8();

    /// Frees the buffer.
    void Release();

private:
    // The content followed by Padding zero bytes.
    QByteArray FBuffer;
    std::size_t FOffset = 0;
    std::size_t FSize = 0;
};

/// Decodes UTF-8 with invalid sequences as U+FFFD; unlike QString::fromUtf8, a leading U+FEFF is kept.
QString Utf8ToString(QByteArrayView Utf8);
