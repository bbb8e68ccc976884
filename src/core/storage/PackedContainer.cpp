/*
 * Packs bytes into one self-contained block and takes them out again. Packing compresses the data,
 * scrambles the result if asked, and puts a header and two text fields in front. Unpacking checks
 * the header's sizes against the stream, then undoes the two layers in reverse order. No state is
 * kept between calls, and the header's numbers are little-endian.
 */
#include "storage/PackedContainer.h"

#include "storage/ZLib.h"

#include <QtEndian>

namespace {

constexpr char ContainerMagic[4] = {'Q', 'H', 'S', 'Z'};
constexpr qsizetype VersionOffset = 4;
constexpr qsizetype UnpackedSizeOffset = 5;
constexpr qsizetype PayloadSizeOffset = 25;
constexpr qsizetype NameLengthOffset = 42;
constexpr qsizetype TextLengthOffset = 44;
constexpr qsizetype FlagOffset = 46;

} // namespace

int UnpackContainer(QByteArray &Stream)
{
    const QByteArray copy = Stream;
    if (copy.size() < ContainerHeaderSize)
        return pcrInvalidContainer;
    const auto *header = reinterpret_cast<const uchar *>(copy.constData());
    const quint64 payloadSize = qFromLittleEndian<quint64>(header + PayloadSizeOffset);
    const qsizetype nameLength = qFromLittleEndian<quint16>(header + NameLengthOffset);
    const qsizetype textLength = qFromLittleEndian<quint16>(header + TextLengthOffset);
    // 47 + N + M cannot overflow; compare P with what is left instead of adding it.
    const qsizetype payloadOffset = ContainerHeaderSize + nameLength + textLength;
    // The first test keeps the subtraction from going negative, which the unsigned cast would turn
    // into a huge size. With N = 4, M = 0 and P = 100 the payload starts at 51 and the stream must
    // be 151 bytes long.
    if (copy.size() < payloadOffset || payloadSize != quint64(copy.size() - payloadOffset))
        return pcrInvalidContainer;

    QByteArray payload = copy.sliced(payloadOffset);
    if (header[FlagOffset] != 0) {
        TDec dec;
        dec.DecodeStream(payload); // unchecked: a bad stream fails as compressed data below
    }
    Stream = ZDecompress(payload);
    return pcrOk;
}

QByteArray PackContainer(QByteArrayView Data, const TPackOptions &Options)
{
    if (Options.ItemName.size() > 0xFFFF || Options.SecondText.size() > 0xFFFF)
        throw EPackError(QStringLiteral("container text fields are limited to 65535 bytes"));
    QByteArray payload = ZCompress(Data);
    if (Options.Scramble)
        payload = TEnc().EncodeStream(payload, Options.Mode, Options.Key);

    QByteArray result(ContainerHeaderSize, '\0');
    std::copy(std::begin(ContainerMagic), std::end(ContainerMagic), result.begin());
    auto *header = reinterpret_cast<uchar *>(result.data());
    header[VersionOffset] = 1;
    qToLittleEndian<quint64>(quint64(Data.size()), header + UnpackedSizeOffset);
    // P is taken after scrambling, so it includes the scrambled stream's own 52-byte header.
    qToLittleEndian<quint64>(quint64(payload.size()), header + PayloadSizeOffset);
    qToLittleEndian<quint16>(quint16(Options.ItemName.size()), header + NameLengthOffset);
    qToLittleEndian<quint16>(quint16(Options.SecondText.size()), header + TextLengthOffset);
    header[FlagOffset] = Options.Scramble ? 1 : 0;
    // Appending can move the buffer, so header must not be used from here on.
    result += Options.ItemName;
    result += Options.SecondText;
    result += payload;
    return result;
}
