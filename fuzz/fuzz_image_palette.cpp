// Arbitrary bytes as raw pixels for the colour extraction: the first three bytes
// choose the width, the number of colours and the order, the rest are RGBA or
// BGRA pixels. The palette must be deterministic, hold at most the colours asked
// for with shares adding up to one, and place each marker on an opaque pixel.
#include "color/ColorExtraction.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    if (Size < 3)
        return 0;
    const int width = 1 + Data[0];
    const int count = Data[1] % 70; // below, inside and above 2..64
    const bool byHue = Data[2] & 1;
    const TChannelOrder order = Data[2] & 2 ? TChannelOrder::Bgra : TChannelOrder::Rgba;
    const std::uint8_t *pixels = Data + 3;
    const std::size_t bytes = Size - 3;
    const int height = static_cast<int>(bytes / (static_cast<std::size_t>(width) * 4));
    const TRgbaPixels input{pixels, width, height, std::ptrdiff_t(width) * 4, order};
    const TExtractedOrder sort = byHue ? TExtractedOrder::ByHue : TExtractedOrder::ByShare;

    const std::vector<TExtractedColor> colors = ExtractColors(input, count, sort);
    Check(colors == ExtractColors(input, count, sort));
    Check(static_cast<int>(colors.size()) <= std::clamp(count, MinExtractedColors, MaxExtractedColors));
    bool anyOpaque = false;
    for (int i = 0; i < width * height; ++i)
        anyOpaque = anyOpaque || pixels[i * 4 + 3] >= OpaqueAlpha;
    Check(colors.empty() == !anyOpaque);
    double total = 0;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const TExtractedColor &color = colors[i];
        Check(color.Share > 0 && color.Share <= 1);
        total += color.Share;
        Check(!color.Name.isEmpty() && !ExtractedColorCaption(color).isEmpty());
        Check(color.X >= 0 && color.X < width && color.Y >= 0 && color.Y < height);
        // Small inputs are not downsampled: the marker's pixel is one of the colour's own.
        Check(pixels[(static_cast<std::size_t>(color.Y) * width + color.X) * 4 + 3] >= OpaqueAlpha);
        if (!byHue && i > 0)
            Check(colors[i - 1].Share >= color.Share);
    }
    Check(colors.empty() || std::abs(total - 1) < 1e-9);
    return 0;
}
