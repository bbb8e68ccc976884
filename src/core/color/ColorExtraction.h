#pragma once

// The dominant colours of an image: k-means in OKLab over a downsampled copy of
// the pixels, seeded by k-means++ on a fixed pseudo-random sequence, so the same
// pixels always give the same palette. Raw RGBA bytes in; decoding is the
// caller's business.

#include "color/Color.h"
#include "color/Oklab.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int DefaultExtractedColors = 8;
inline constexpr int MinExtractedColors = 2;
inline constexpr int MaxExtractedColors = 64;
/// The downsampled copy holds at most this many pixels.
inline constexpr std::int64_t MaxSamplePixels = 250'000;
/// Pixels with less alpha than this count as transparent and are ignored.
inline constexpr int OpaqueAlpha = 128;

/// The byte order of a pixel's four 8-bit channels.
enum class TChannelOrder {
    Rgba,
    Bgra, ///< a 32-bit 0xAARRGGBB word on a little-endian machine
};

/// Four 8-bit channels per pixel, alpha not premultiplied.
struct TRgbaPixels {
    const std::uint8_t *Data = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t BytesPerLine = 0;
    TChannelOrder Order = TChannelOrder::Rgba;
};

/// The pixels prepared once per image: the downsampled copy binned in OKLab.
class TImageSamples {
public:
    /// The source's size.
    int Width = 0;
    int Height = 0;
    /// Each sample averages a Step x Step block of the source (in linear light).
    int Step = 1;
    int SampleWidth = 0;
    int SampleHeight = 0;

    struct TBin {
        TOklab Lab;        // the mean of the samples in the bin
        double Weight = 0; // opaque source pixels
    };
    std::vector<TBin> Bins;
    /// Per sample (row-major), its bin or NoBin when it holds no opaque pixel.
    std::vector<std::uint32_t> SampleBins;
    static constexpr std::uint32_t NoBin = 0xFFFFFFFFu;
    /// The opaque source pixels in all.
    double TotalWeight = 0;

    bool IsEmpty() const { return Bins.empty(); }
};

/// Downsamples (area-averaged in linear light, at most MaxSamplePixels) and bins Pixels.
/// Large images are averaged on several threads; the result does not depend on them.
TImageSamples PrepareImageSamples(const TRgbaPixels &Pixels);

enum class TExtractedOrder {
    ByShare, ///< largest share first
    ByHue,   ///< greys first from dark to light, then by OKLCH hue
};

struct TExtractedColor {
    TColor Color = clBlack;
    TOklab Lab;
    double Share = 0; ///< of the opaque pixels, 0..1
    QString Name;     ///< the nearest CSS colour name by DeltaEOk
    /// A source pixel where the colour sits.
    int X = 0;
    int Y = 0;

    friend bool operator==(const TExtractedColor &First, const TExtractedColor &Second)
    {
        return First.Color == Second.Color && First.Lab.L == Second.Lab.L && First.Lab.A == Second.Lab.A &&
               First.Lab.B == Second.Lab.B && First.Share == Second.Share && First.Name == Second.Name &&
               First.X == Second.X && First.Y == Second.Y;
    }
};

/// At most Count (clamped to MinExtractedColors..MaxExtractedColors) dominant colours;
/// fewer when the image holds fewer distinct colours, none when nothing is opaque.
std::vector<TExtractedColor> ExtractColors(const TImageSamples &Samples, int Count,
                                           TExtractedOrder Order = TExtractedOrder::ByShare);

/// PrepareImageSamples and ExtractColors in one.
std::vector<TExtractedColor> ExtractColors(const TRgbaPixels &Pixels, int Count,
                                           TExtractedOrder Order = TExtractedOrder::ByShare);

/// Orders Colors in place.
void SortExtractedColors(std::vector<TExtractedColor> &Colors, TExtractedOrder Order);

/// "tomato, 23 %".
QString ExtractedColorCaption(const TExtractedColor &Color);
