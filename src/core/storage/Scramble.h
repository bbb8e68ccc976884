#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <functional>

// The scrambled stream: a 52-byte header ("ENST", the mode at offset 4, the six
// key bytes at offsets 13, 17, ..., 33), then the data transformed per byte in
// blocks of 32768, the position restarting at 0 in every block.

/// The scramble modes: bytes unchanged, the basic transform, the extended transform.
enum TScrambleMode : std::uint8_t {
    smNone = 0,
    smBasic = 1,
    smExtended = 2,
};

/// The six one-byte parameters of the transform.
using TScrambleKey = std::array<std::uint8_t, 6>;

inline constexpr qsizetype ScrambleHeaderSize = 52;
inline constexpr qsizetype ScrambleBlockSize = 32768;

/// The key the program's own resources are scrambled with.
inline constexpr TScrambleKey HuesetSkinKey = {0x5B, 0xC3, 0x27, 0x91, 0x6E, 0xD4};

// The descrambler.
class TDec {
public:
    /// Called after every block with the percentage done; returning false aborts.
    std::function<bool(int)> DecProc;
    bool Aborted = false;
    int PercentComplete = 0;

    /// Replaces a scrambled stream by its data; false (stream unchanged) when it is shorter
    /// than its header, its mode is unknown, or DecProc aborted.
    bool DecodeStream(QByteArray &Stream);
    /// Writes the data of the scrambled stream Input to Output; false as above.
    bool DecodeStream(QByteArrayView Input, QByteArray &Output);
};

// The scrambler: the inverse of TDec.
class TEnc {
public:
    /// A scrambled stream of Data in Mode with Key (the key is stored in the header).
    QByteArray EncodeStream(QByteArrayView Data, TScrambleMode Mode, const TScrambleKey &Key) const;
};
