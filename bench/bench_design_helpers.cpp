// The design helpers against straightforward peers in the same run:
// - all harmonies and an 11-step scale of one colour (recomputed on every colour
//   change) against the same five harmonies built with QColor's HSL hue rotation;
// - the contrast matrix of 1 000 colours (1 000 000 pairs, WCAG and APCA) against
//   calling ContrastRatio and ApcaContrast once per pair;
// - colour-vision simulation of 100 000 swatches against QColor's float
//   channels with std::pow for both transfer directions.

#include "color/Apca.h"
#include "color/ColorSchemes.h"
#include "color/ColorVision.h"
#include "color/Contrast.h"
#include "palette/ContrastMatrix.h"

#include <QColor>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A linear congruential generator with a fixed seed: equal counts give equal lists, so a benchmark
// and its peer work on the same colours, and a shorter list is the start of a longer one.
std::vector<TColor> PseudoRandomColors(int Count)
{
    std::vector<TColor> colors;
    colors.reserve(Count);
    std::uint32_t state = 2024;
    for (int i = 0; i < Count; ++i) {
        // The unsigned product wraps modulo 2^32 by definition. The shift below drops the low
        // eight bits, which repeat with short periods in such a generator, and leaves 24 bits of
        // colour.
        state = state * 1664525u + 1013904223u;
        colors.push_back(static_cast<TColor>(state >> 8) & 0xFFFFFF);
    }
    return colors;
}

// The order matches the offset lists in BM_PeerQColorHslHarmonies, from {180} for Complementary to
// {90, 180, 270} for Tetradic. A kind added here needs a list there, or the two loops no longer do
// comparable work.
const TSchemeKind Harmonies[] = {TSchemeKind::Complementary, TSchemeKind::Split, TSchemeKind::Analogous,
                                 TSchemeKind::Triadic, TSchemeKind::Tetradic};

void BM_AllHarmoniesAndScale(benchmark::State &State)
{
    const std::vector<TColor> colors = PseudoRandomColors(64);
    std::size_t i = 0;
    for (auto _ : State) {
        const TColor color = colors[i++ % colors.size()];
        for (TSchemeKind kind : Harmonies)
            benchmark::DoNotOptimize(ColorScheme(kind, color));
        benchmark::DoNotOptimize(ColorScheme(TSchemeKind::Tints, color, DefaultScaleSteps));
    }
}
BENCHMARK(BM_AllHarmoniesAndScale)->Unit(benchmark::kMicrosecond);

void BM_PeerQColorHslHarmonies(benchmark::State &State)
{
    const std::vector<TColor> colors = PseudoRandomColors(64);
    const std::vector<std::vector<int>> offsets{{180}, {150, 210}, {-30, 30}, {120, 240}, {90, 180, 270}};
    std::size_t i = 0;
    for (auto _ : State) {
        const TColor color = colors[i++ % colors.size()];
        // TColor keeps red in the lowest byte, so 0x0000FF is pure red; QRgb has the opposite
        // order, hence the unpacking.
        const QColor base = QColor::fromRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
        int h = 0, s = 0, l = 0;
        base.getHsl(&h, &s, &l);
        // Adding 360 before the modulo keeps the hue from going negative: hue 10 with offset -30
        // gives 340. For a grey, getHsl reports hue -1, which gives 329 here; with saturation 0
        // the hue has no effect.
        for (const auto &kind : offsets)
            for (int offset : kind)
                benchmark::DoNotOptimize(QColor::fromHsl((h + offset + 360) % 360, s, l).rgb());
        // Lightness climbs from l towards 255 without reaching it, as the last step is
        // DefaultScaleSteps - 1. With 11 steps and l = 100, step 10 gives 100 + 155 * 10 / 11 =
        // 240.
        for (int step = 0; step < DefaultScaleSteps; ++step)
            benchmark::DoNotOptimize(QColor::fromHsl(h, s, l + (255 - l) * step / DefaultScaleSteps).rgb());
    }
}
BENCHMARK(BM_PeerQColorHslHarmonies)->Unit(benchmark::kMicrosecond);

QList<TNamedColor> MatrixColors()
{
    QList<TNamedColor> colors;
    for (TColor color : PseudoRandomColors(1000))
        colors << TNamedColor{color, {}};
    return colors;
}

void BM_ContrastMatrix1000(benchmark::State &State)
{
    const QList<TNamedColor> colors = MatrixColors();
    for (auto _ : State) {
        // Building the matrix inside the loop puts the constructor's work in the measurement;
        // reading one entry afterwards gives it a used result.
        const TContrastMatrix matrix(colors);
        benchmark::DoNotOptimize(matrix.Lc(999, 0));
    }
}
BENCHMARK(BM_ContrastMatrix1000)->Unit(benchmark::kMillisecond);

void BM_PeerContrastPerPair1000(benchmark::State &State)
{
    const std::vector<TColor> colors = PseudoRandomColors(1000);
    // Both tables are allocated before the loop, so allocation is not timed. Row t, column b is
    // stored at t * 1000 + b: pair (2, 5) lies at 2005. Both orders of a pair are computed, since
    // APCA depends on which colour is the text.
    std::vector<double> ratio(colors.size() * colors.size());
    std::vector<double> lc(ratio.size());
    for (auto _ : State) {
        for (std::size_t t = 0; t < colors.size(); ++t)
            for (std::size_t b = 0; b < colors.size(); ++b) {
                ratio[t * colors.size() + b] = ContrastRatio(colors[t], colors[b]);
                lc[t * colors.size() + b] = ApcaContrast(colors[t], colors[b]);
            }
        benchmark::DoNotOptimize(lc.data());
    }
}
BENCHMARK(BM_PeerContrastPerPair1000)->Unit(benchmark::kMillisecond);

void BM_SimulateGrid100000(benchmark::State &State)
{
    const std::vector<TColor> source = PseudoRandomColors(100000);
    std::vector<TColor> colors(source.size());
    for (auto _ : State) {
        // The simulation works on this buffer in place, so it is refilled on each pass; otherwise
        // a pass would simulate the previous result. The sizes are equal, so the assignment needs
        // no new allocation, but the copy is timed.
        colors = source;
        SimulateColorVision(TColorVision::Deuteranopia, colors.data(), qsizetype(colors.size()));
        benchmark::DoNotOptimize(colors.data());
    }
}
BENCHMARK(BM_SimulateGrid100000)->Unit(benchmark::kMillisecond);

double PowLinear(double C)
{
    return C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
}

double PowEncoded(double C)
{
    // The matrix in BM_PeerQColorSimulate100000 can leave 0..1: full red and green with no blue
    // give 0.367322 + 0.860646 = 1.227968 for red, and pure blue gives -0.227968. Clamping brings
    // both back to displayable values.
    C = std::clamp(C, 0.0, 1.0);
    return C <= 0.0031308 ? C * 12.92 : 1.055 * std::pow(C, 1 / 2.4) - 0.055;
}

void BM_PeerQColorSimulate100000(benchmark::State &State)
{
    const std::vector<TColor> source = PseudoRandomColors(100000);
    std::vector<QRgb> out(source.size());
    for (auto _ : State) {
        for (std::size_t i = 0; i < source.size(); ++i) {
            const QColor c =
                QColor::fromRgb(source[i] & 0xFF, (source[i] >> 8) & 0xFF, (source[i] >> 16) & 0xFF);
            const double r = PowLinear(c.redF());
            const double g = PowLinear(c.greenF());
            const double b = PowLinear(c.blueF());
            // The weights act on linear light, hence the decoding before and the encoding after.
            // Each row sums to 1 within rounding, so white and greys keep their colour.
            out[i] = QColor::fromRgbF(float(PowEncoded(0.367322 * r + 0.860646 * g - 0.227968 * b)),
                                      float(PowEncoded(0.280085 * r + 0.672501 * g + 0.047413 * b)),
                                      float(PowEncoded(-0.011820 * r + 0.042940 * g + 0.968881 * b)))
                         .rgb();
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PeerQColorSimulate100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
