/*
 * Hides bytes by subtracting a position-dependent amount from each one, and restores them by
 * adding the same amount. Both directions build the same table from the mode and the six key
 * bytes, which travel in the stream's header, so decoding needs nothing but the stream. The table
 * covers one block and is reused for every block. Decoding reports progress after each block and
 * hands over its result only once all blocks are done.
 */
#include "storage/Scramble.h"

#include <QtEndian>

#include <cmath>
#include <memory>

namespace {

constexpr char StreamMarker[4] = {'E', 'N', 'S', 'T'};
constexpr qsizetype ModeOffset = 4;
constexpr qsizetype SizeOffset = 5;
constexpr std::array<qsizetype, 6> KeyOffsets = {13, 17, 21, 25, 29, 33};

// Moduli of the extended transform's four corrections.
constexpr std::array<unsigned, 4> Moduli = {3, 7, 13, 19};

// What the descrambler adds to the byte at each block position (modulo 256); the
// scrambler subtracts the same. The data never enters the sum, so one table per key serves.
std::unique_ptr<std::uint8_t[]> DeltaTable(TScrambleMode Mode, const TScrambleKey &K)
{
    auto table = std::make_unique<std::uint8_t[]>(ScrambleBlockSize);
    for (qsizetype i = 0; i < ScrambleBlockSize; ++i) {
        // Unsigned arithmetic may wrap below zero here; only the low byte is kept. In the basic
        // mode with K[0] = 1, position 2 gives -1 - 2 = -3, stored as 253. The decoder then turns
        // 10 into 263 mod 256 = 7, and the encoder turns 7 back into 10.
        unsigned d = 0;
        if (Mode != smNone) {
            const auto pos = static_cast<unsigned>(i);
            d -= (pos & 1) ? K[1] : K[0];
            d -= pos;
            // Position 0 is divisible by all four moduli and is left out, or every correction
            // would apply to it. Several can apply at once: position 21 takes those for 3 and 7.
            if (Mode == smExtended && pos > 0) {
                if (pos % Moduli[0] == 0)
                    d += unsigned(K[2]) + K[3];
                if (pos % Moduli[1] == 0)
                    d -= unsigned(K[4]) - K[5];
                if (pos % Moduli[2] == 0)
                    d += unsigned(K[3]) - K[2];
                if (pos % Moduli[3] == 0)
                    d -= unsigned(K[5]) + K[4];
            }
        }
        table[i] = static_cast<std::uint8_t>(d & 0xFF);
    }
    return table;
}

bool KnownMode(unsigned Mode)
{
    return Mode == smNone || Mode == smBasic || Mode == smExtended;
}

} // namespace

bool TDec::DecodeStream(QByteArrayView Input, QByteArray &Output)
{
    Aborted = false;
    PercentComplete = 0;
    if (Input.size() < ScrambleHeaderSize)
        return false;
    const auto mode = static_cast<std::uint8_t>(Input[ModeOffset]);
    // Checked before the cast to TScrambleMode below, so DeltaTable only receives modes it
    // handles.
    if (!KnownMode(mode))
        return false;
    TScrambleKey key{};
    for (std::size_t k = 0; k < key.size(); ++k)
        key[k] = static_cast<std::uint8_t>(Input[KeyOffsets[k]]);
    const auto delta = DeltaTable(static_cast<TScrambleMode>(mode), key);

    const QByteArrayView data = Input.sliced(ScrambleHeaderSize);
    // A read shorter than a block ends the loop, so an exact multiple ends with an empty block.
    const qsizetype blocks = data.size() / ScrambleBlockSize + 1;
    QByteArray out(data.size(), Qt::Uninitialized);
    auto *dst = reinterpret_cast<std::uint8_t *>(out.data());
    const auto *src = reinterpret_cast<const std::uint8_t *>(data.data());
    for (qsizetype b = 0; b < blocks; ++b) {
        const qsizetype begin = b * ScrambleBlockSize;
        const qsizetype count = std::min(ScrambleBlockSize, data.size() - begin);
        for (qsizetype i = 0; i < count; ++i)
            dst[begin + i] = static_cast<std::uint8_t>(src[begin + i] + delta[i]);
        // 40000 bytes make two blocks and report 50, then 100. Empty data makes one empty block
        // and reports 100.
        PercentComplete =
            std::min(100, static_cast<int>(std::lround(double(b + 1) * 100.0 / double(blocks))));
        if (DecProc && !DecProc(PercentComplete))
            Aborted = true;
        // Tested apart from the callback's result, so a DecProc that sets Aborted itself also
        // stops the loop. Stopping after the last block still counts as failure.
        if (Aborted)
            return false;
    }
    Output = std::move(out);
    return true;
}

bool TDec::DecodeStream(QByteArray &Stream)
{
    // Decoding goes to a separate buffer because the input view points into Stream, which must
    // stay intact if decoding fails.
    QByteArray output;
    if (!DecodeStream(QByteArrayView(Stream), output))
        return false;
    Stream = std::move(output);
    return true;
}

QByteArray TEnc::EncodeStream(QByteArrayView Data, TScrambleMode Mode, const TScrambleKey &Key) const
{
    QByteArray result(ScrambleHeaderSize + Data.size(), '\0');
    std::copy(std::begin(StreamMarker), std::end(StreamMarker), result.begin());
    result[ModeOffset] = static_cast<char>(Mode);
    qToLittleEndian<quint64>(static_cast<quint64>(Data.size()), result.data() + SizeOffset);
    for (std::size_t k = 0; k < Key.size(); ++k)
        result[KeyOffsets[k]] = static_cast<char>(Key[k]);
    const auto delta = DeltaTable(Mode, Key);
    auto *dst = reinterpret_cast<std::uint8_t *>(result.data() + ScrambleHeaderSize);
    const auto *src = reinterpret_cast<const std::uint8_t *>(Data.data());
    // The remainder restarts the table at each block, as the decoder does: byte 32768 uses entry 0
    // again.
    for (qsizetype i = 0; i < Data.size(); ++i)
        dst[i] = static_cast<std::uint8_t>(src[i] - delta[i % ScrambleBlockSize]);
    return result;
}
