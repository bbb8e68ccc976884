/*
 * Keeps palette bytes in a buffer with Padding spare bytes behind them, filled by a copy or from a
 * file, for simdjson to parse. Skipping the byte-order mark only moves FOffset and FSize, so
 * nothing is copied.
 */
#include "palette/PaddedBytes.h"

#include "settings/FileIo.h"

#include <QStringDecoder>

#include <simdjson.h>

#include <cstring>

static_assert(TPaddedBytes::Padding >= simdjson::SIMDJSON_PADDING);

TPaddedBytes TPaddedBytes::Copy(QByteArrayView Data)
{
    TPaddedBytes Bytes;
    Bytes.FSize = static_cast<std::size_t>(Data.size());
    Bytes.FBuffer = QByteArray(Data.size() + qsizetype(Padding), Qt::Uninitialized);
    if (!Data.isEmpty())
        std::memcpy(Bytes.FBuffer.data(), Data.data(), Bytes.FSize);
    std::memset(Bytes.FBuffer.data() + Bytes.FSize, 0, Padding);
    return Bytes;
}

TPaddedBytes TPaddedBytes::ReadFile(const QString &FileName, qint64 MaxSize)
{
    TPaddedBytes Bytes;
    Bytes.FBuffer = ReadWholeFile(FileName, MaxSize, qsizetype(Padding));
    // The buffer's size includes the padding asked for: a 100-byte file gives 164 bytes and FSize
    // 100.
    Bytes.FSize = static_cast<std::size_t>(Bytes.FBuffer.size()) - Padding;
    return Bytes;
}

void TPaddedBytes::SkipUtf8Bom()
{
    if (FSize >= 3 && std::memcmp(Data(), "\xEF\xBB\xBF", 3) == 0) {
        FOffset += 3;
        FSize -= 3;
    }
}

void TPaddedBytes::MakeValidUtf8()
{
    if (simdjson::validate_utf8(Data(), FSize))
        return;
    // Copy builds a fresh buffer with FOffset 0, so pointers and views taken before this call must
    // not be used after it.
    const QByteArray Valid = Utf8ToString(View()).toUtf8();
    *this = Copy(Valid);
}

void TPaddedBytes::Release()
{
    FBuffer = QByteArray();
    FOffset = 0;
    FSize = 0;
}

QString Utf8ToString(QByteArrayView Utf8)
{
    if (!Utf8.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(Utf8);
    QStringDecoder Decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return Decoder.decode(Utf8);
}
