/*
 * Fills, trims and repairs a byte buffer whose content is followed by Padding extra bytes; the
 * view starts at FOffset and spans FSize.
 */
#include "palette/PaddedBytes.h"

#include "storage/FileIo.h"

#include <QStringDecoder>

#include <simdjson.h>

#include <cstring>

static_assert(TPaddedBytes::Padding >= simdjson::SIMDJSON_PADDING);

TPaddedBytes TPaddedBytes::Copy(QByteArrayView Data)
{
    TPaddedBytes bytes;
    bytes.FSize = static_cast<std::size_t>(Data.size());
    bytes.FBuffer = QByteArray(Data.size() + qsizetype(Padding), Qt::Uninitialized);
    if (!Data.isEmpty())
        std::memcpy(bytes.FBuffer.data(), Data.data(), bytes.FSize);
    std::memset(bytes.FBuffer.data() + bytes.FSize, 0, Padding);
    return bytes;
}

TPaddedBytes TPaddedBytes::ReadFile(const QString &FileName, qint64 MaxSize, const TReadCheck &Check)
{
    TPaddedBytes bytes;
    bytes.FBuffer = Check ? ReadWholeFile(FileName, MaxSize, qsizetype(Padding), Check)
                          : ReadWholeFile(FileName, MaxSize, qsizetype(Padding));
    // The padding requested from ReadWholeFile counts in the buffer's size, so it is taken off
    // here.
    bytes.FSize = static_cast<std::size_t>(bytes.FBuffer.size()) - Padding;
    return bytes;
}

void TPaddedBytes::SkipUtf8Bom()
{
    // Moving the offset avoids shifting the content and leaves the padding where it is.
    if (FSize >= 3 && std::memcmp(Data(), "\xEF\xBB\xBF", 3) == 0) {
        FOffset += 3;
        FSize -= 3;
    }
}

void TPaddedBytes::MakeValidUtf8()
{
    if (simdjson::validate_utf8(Data(), FSize))
        return;
    // Replacement can change the length, so the text is copied into a newly padded buffer, which
    // also resets the offset.
    const QByteArray valid = Utf8ToString(View()).toUtf8();
    *this = Copy(valid);
}

void TPaddedBytes::Release()
{
    FBuffer = QByteArray();
    FOffset = 0;
    FSize = 0;
}

QString Utf8ToString(QByteArrayView Utf8)
{
    // QString::fromUtf8 would drop a leading byte-order mark, so only that case takes the decoder.
    if (!Utf8.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(Utf8);
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(Utf8);
}
