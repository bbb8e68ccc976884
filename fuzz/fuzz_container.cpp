// Arbitrary bytes as a packed container; the descrambler alone on the same bytes.
#include "storage/PackedContainer.h"
#include "storage/ZLib.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    const QByteArray input(reinterpret_cast<const char *>(Data), qsizetype(Size));
    QByteArray stream = input;
    try {
        const int result = UnpackContainer(stream);
        // A refused container must leave the stream byte for byte as it was; the catch below holds
        // a decompression error to the same rule.
        if (result == pcrInvalidContainer && stream != input)
            __builtin_trap();
        if (result != pcrOk && result != pcrInvalidContainer)
            __builtin_trap();
    } catch (const EZDecompressionError &) {
        if (stream != input)
            __builtin_trap();
    }

    QByteArray scrambled = input;
    TDec dec;
    if (dec.DecodeStream(scrambled)) {
        // Decoding drops the header, so a success is shorter by exactly ScrambleHeaderSize and
        // ends with progress at 100.
        if (scrambled.size() != input.size() - ScrambleHeaderSize || dec.PercentComplete != 100)
            __builtin_trap();
        // Scrambling again with the stored mode and key gives the input back.
        TScrambleKey key{};
        // Key byte k sits at 13 + 4k, so k = 2 reads Data[21]; scrambled no longer holds the
        // header at this point.
        const int offsets[] = {13, 17, 21, 25, 29, 33};
        for (std::size_t k = 0; k < key.size(); ++k)
            key[k] = Data[offsets[k]];
        const QByteArray again = TEnc().EncodeStream(scrambled, TScrambleMode(Data[4]), key);
        // Only the bytes after the header must match; the two headers may differ.
        if (again.mid(ScrambleHeaderSize) != input.mid(ScrambleHeaderSize))
            __builtin_trap();
    }
    return 0;
}
