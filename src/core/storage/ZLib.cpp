/*
 * Packs and unpacks byte arrays as zlib streams held wholly in memory. Both directions run the
 * same kind of loop: FeedInput hands zlib the next piece of input, the output buffer grows when it
 * is full, and produced counts the bytes written until zlib reports the end of the stream. Errors
 * leave as exceptions, and the throws and returns after a successful start end the z_stream first,
 * since zlib's own state would leak otherwise.
 */
#include "storage/ZLib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

// zlib counts in uInt; feed large buffers in pieces of at most this size.
constexpr qsizetype ZChunk = qsizetype(1) << 30;

QString ZMessage(const z_stream &Stream, int Code)
{
    // zlib leaves msg null for some errors; the general text for the code then stands in.
    if (Stream.msg)
        return QString::fromLatin1(Stream.msg);
    return QString::fromLatin1(zError(Code));
}

// Gives zlib the next piece of the input once it has used up the last one.
void FeedInput(z_stream &Stream, const Bytef *&In, qsizetype &InLeft)
{
    // Waiting until avail_in is 0 matters: replacing next_in earlier would lose bytes zlib has not
    // read yet.
    if (Stream.avail_in != 0 || InLeft == 0)
        return;
    const qsizetype piece = std::min(InLeft, ZChunk);
    Stream.next_in = const_cast<Bytef *>(In);
    Stream.avail_in = static_cast<uInt>(piece);
    In += piece;
    InLeft -= piece;
}

} // namespace

QByteArray ZCompress(QByteArrayView Data)
{
    z_stream stream{};
    const int start = deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    if (start != Z_OK)
        throw EZLibError(QStringLiteral("Cannot start zlib compression: %1").arg(ZMessage(stream, start)));
    QByteArray result;
    const uLong bound = deflateBound(&stream, static_cast<uLong>(std::min<qsizetype>(Data.size(), ZChunk)));
    // For input above ZChunk the bound covers one piece only, so the loop may still have to double
    // the buffer.
    result.resize(static_cast<qsizetype>(bound) + 64);
    auto *in = reinterpret_cast<const Bytef *>(Data.data());
    qsizetype inLeft = Data.size();
    qsizetype produced = 0;
    int code = Z_OK;
    do {
        FeedInput(stream, in, inLeft);
        if (produced == result.size())
            result.resize(result.size() * 2);
        const qsizetype room = std::min(result.size() - produced, ZChunk);
        stream.next_out = reinterpret_cast<Bytef *>(result.data() + produced);
        stream.avail_out = static_cast<uInt>(room);
        // Z_FINISH may be given only once the last piece has been handed over, and is then
        // repeated until Z_STREAM_END. An input of 2.5 GiB goes in as pieces of 1, 1 and 0.5 GiB,
        // the last one with Z_FINISH.
        code = deflate(&stream, inLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
        produced += room - static_cast<qsizetype>(stream.avail_out);
    } while (code != Z_STREAM_END && (code == Z_OK || code == Z_BUF_ERROR));
    if (code != Z_STREAM_END) {
        const QString message = ZMessage(stream, code);
        deflateEnd(&stream);
        throw EZLibError(QStringLiteral("Cannot compress the data: %1").arg(message));
    }
    deflateEnd(&stream);
    result.truncate(produced);
    return result;
}

QByteArray ZDecompress(QByteArrayView Data, qsizetype MaxSize)
{
    z_stream stream{};
    const int start = inflateInit(&stream);
    if (start != Z_OK)
        throw EZDecompressionError(
            QStringLiteral("Cannot start zlib decompression: %1").arg(ZMessage(stream, start)));
    QByteArray result;
    // Start from a guess that fits most inputs; grow geometrically up to MaxSize.
    qsizetype capacity = std::clamp<qsizetype>(Data.size() * 4, 256, std::max<qsizetype>(MaxSize, 1));
    result.resize(capacity);
    auto *in = reinterpret_cast<const Bytef *>(Data.data());
    qsizetype inLeft = Data.size();
    qsizetype produced = 0;
    int code = Z_OK;
    for (;;) {
        FeedInput(stream, in, inLeft);
        if (produced == result.size()) {
            if (result.size() >= MaxSize) {
                // Full: the stream is acceptable only if it ends right here.
                unsigned char probe = 0;
                // The one-byte probe lets zlib read the stream's trailer; if the byte gets
                // written, the output is longer than MaxSize.
                stream.next_out = &probe;
                stream.avail_out = 1;
                code = inflate(&stream, Z_NO_FLUSH);
                if (code == Z_STREAM_END && stream.avail_out == 1)
                    break;
                inflateEnd(&stream);
                throw EZDecompressionError(QStringLiteral("Decompressed data exceeds %1 bytes").arg(MaxSize));
            }
            // An input of 1000 bytes starts with 4000 bytes of room, then 8000, 16000 and so on,
            // the last step cut to MaxSize.
            result.resize(std::min(result.size() * 2, MaxSize));
        }
        const qsizetype room = std::min(result.size() - produced, ZChunk);
        stream.next_out = reinterpret_cast<Bytef *>(result.data() + produced);
        stream.avail_out = static_cast<uInt>(room);
        code = inflate(&stream, Z_NO_FLUSH);
        produced += room - static_cast<qsizetype>(stream.avail_out);
        if (code == Z_STREAM_END)
            break;
        // Z_BUF_ERROR alone means only that no progress was possible; with no input left either,
        // the end of the stream can never come.
        if (code == Z_BUF_ERROR && stream.avail_in == 0 && inLeft == 0) {
            inflateEnd(&stream);
            throw EZDecompressionError(QStringLiteral("Compressed data is truncated"));
        }
        if (code != Z_OK && code != Z_BUF_ERROR) {
            const QString message = ZMessage(stream, code);
            inflateEnd(&stream);
            throw EZDecompressionError(QStringLiteral("Compressed data is damaged: %1").arg(message));
        }
    }
    inflateEnd(&stream);
    result.truncate(produced);
    return result;
}
