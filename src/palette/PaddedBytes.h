#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <memory>

// The bytes of a palette file in one buffer that stays readable for Padding
// bytes past the end, as the JSON parser requires.
class TPaddedBytes {
public:
    static constexpr std::size_t Padding = 64;
    /// Larger palette files are refused unread.
    static constexpr qint64 MaxFileSize = qint64(1) << 30;

    TPaddedBytes() = default;

    /// A padded copy of Data.
    static TPaddedBytes Copy(QByteArrayView Data);

    /// Reads the whole file; false when it cannot be opened or is larger than MaxFileSize.
    static bool ReadFile(const QString &FileName, TPaddedBytes &Bytes);

    const char *Data() const { return FBuffer.get() + FOffset; }
    std::size_t Size() const { return FSize; }
    QByteArrayView View() const { return QByteArrayView(Data(), static_cast<qsizetype>(FSize)); }

    /// Drops a leading UTF-8 byte-order mark.
    void SkipUtf8Bom();

    /// Replaces invalid UTF-8 sequences by U+FFFD, as decoding the text would.
    void MakeValidUtf8();

    /// Frees the buffer.
    void Release();

private:
    static TPaddedBytes Allocate(std::size_t Size);

    std::unique_ptr<char[]> FBuffer;
    std::size_t FOffset = 0;
    std::size_t FSize = 0;
};

/// Decodes UTF-8 with invalid sequences as U+FFFD; unlike QString::fromUtf8, a leading U+FEFF is kept.
QString Utf8ToString(QByteArrayView Utf8);
