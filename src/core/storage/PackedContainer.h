#pragma once

#include "storage/HuesetError.h"
#include "storage/Scramble.h"

#include <QByteArray>
#include <QByteArrayView>

// The packed container: a 47-byte header (payload size P as unsigned 64-bit at
// offset 25, name length N at 42 and second text length M at 44 as unsigned
// 16-bit, scramble flag at 46), the name, the second text, then the payload: a
// zlib stream, or a scrambled stream of one when the flag is not 0.

inline constexpr int pcrOk = 0;
inline constexpr int pcrInvalidContainer = 40;
inline constexpr qsizetype ContainerHeaderSize = 47;

/// Replaces a container by its unpacked bytes and returns pcrOk; returns pcrInvalidContainer,
/// the stream unchanged, unless its size is exactly 47 + N + M + P. Damaged compressed data raises
/// EZDecompressionError, the stream unchanged.
int UnpackContainer(QByteArray &Stream);

// Raised when a container cannot hold what it is asked to.
class EPackError : public EHuesetError {
public:
    using EHuesetError::EHuesetError;
};

// How PackContainer builds a container.
struct TPackOptions {
    QByteArray ItemName = "main";
    QByteArray SecondText;
    bool Scramble = true;
    TScrambleMode Mode = smExtended;
    TScrambleKey Key = HuesetSkinKey;
};

/// A container holding Data that UnpackContainer reads back; EPackError when the item
/// name or the second text is longer than 65535 bytes.
QByteArray PackContainer(QByteArrayView Data, const TPackOptions &Options = TPackOptions());
