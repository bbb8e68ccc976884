#include "palette/PaddedBytes.h"

#include <QFile>
#include <QStringDecoder>

#include <simdjson.h>

#include <cstring>

static_assert(TPaddedBytes::Padding >= simdjson::SIMDJSON_PADDING);

TPaddedBytes TPaddedBytes::Allocate(std::size_t Size)
{
    TPaddedBytes Bytes;
    Bytes.FBuffer = std::make_unique_for_overwrite<char[]>(Size + Padding);
    std::memset(Bytes.FBuffer.get() + Size, 0, Padding);
    Bytes.FSize = Size;
    return Bytes;
}

TPaddedBytes TPaddedBytes::Copy(QByteArrayView Data)
{
    TPaddedBytes Bytes = Allocate(static_cast<std::size_t>(Data.size()));
    if (!Data.isEmpty())
        std::memcpy(Bytes.FBuffer.get(), Data.data(), static_cast<std::size_t>(Data.size()));
    return Bytes;
}

bool TPaddedBytes::ReadFile(const QString &FileName, TPaddedBytes &Bytes)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return false;
    const qint64 Hint = File.isSequential() ? 0 : File.size();
    if (Hint < 0 || Hint > MaxFileSize)
        return false;
    std::size_t Capacity = static_cast<std::size_t>(Hint);
    TPaddedBytes Read = Allocate(Capacity);
    std::size_t Used = 0;
    for (;;) {
        if (Used == Capacity) {
            // Only a file that grows while read or a sequential device gets here.
            if (File.atEnd())
                break;
            const std::size_t Grown = Capacity < 4096 ? 4096 : Capacity * 2;
            if (Grown > static_cast<std::size_t>(MaxFileSize))
                return false;
            TPaddedBytes Larger = Allocate(Grown);
            if (Used > 0)
                std::memcpy(Larger.FBuffer.get(), Read.FBuffer.get(), Used);
            Read = std::move(Larger);
            Capacity = Grown;
        }
        const qint64 Got = File.read(Read.FBuffer.get() + Used, static_cast<qint64>(Capacity - Used));
        if (Got < 0)
            return false;
        if (Got == 0)
            break;
        Used += static_cast<std::size_t>(Got);
    }
    std::memset(Read.FBuffer.get() + Used, 0, Padding);
    Read.FSize = Used;
    Bytes = std::move(Read);
    return true;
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
    const QByteArray Valid = Utf8ToString(View()).toUtf8();
    *this = Copy(Valid);
}

void TPaddedBytes::Release()
{
    FBuffer.reset();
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
