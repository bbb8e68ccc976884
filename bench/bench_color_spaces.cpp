// The modern colour spaces: sRGB 8-bit to CIE Lab (D50) for 1 000 000 colours against
// LittleCMS's cmsDoTransform (built-in sRGB profile to its D50 Lab profile, TYPE_RGB_8
// to TYPE_Lab_DBL) in the same run; sRGB to OKLCH text for 1 000 000 colours; and the
// text round trip (format, then parse) of all 16 777 216 colours in each notation.

#include "color/CieLab.h"
#include "color/ModernNotations.h"

#include <QString>

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int MillionColors = 1000000;
constexpr int AllColors = 1 << 24;

// A million colours spread over the cube by a fixed generator.
const std::vector<TColor> &Million()
{
    static const std::vector<TColor> colors = [] {
        std::vector<TColor> v(MillionColors);
        std::uint32_t state = 12345;
        for (TColor &c : v) {
            state = state * 1664525u + 1013904223u;
            c = static_cast<TColor>(state >> 8);
        }
        return v;
    }();
    return colors;
}

void BM_SrgbToLab_Hueset(benchmark::State &State)
{
    const std::vector<TColor> &colors = Million();
    std::vector<TLab> out(colors.size());
    for (auto _ : State) {
        for (std::size_t i = 0; i < colors.size(); ++i)
            out[i] = ColorToLab(colors[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    State.SetItemsProcessed(State.iterations() * MillionColors);
}
BENCHMARK(BM_SrgbToLab_Hueset)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SrgbToLab_LittleCms(benchmark::State &State)
{
    const std::vector<TColor> &colors = Million();
    std::vector<std::uint8_t> in(colors.size() * 3);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const TRgbChannels ch = GetRgbChannels(colors[i]);
        in[i * 3] = ch.R;
        in[i * 3 + 1] = ch.G;
        in[i * 3 + 2] = ch.B;
    }
    std::vector<cmsCIELab> out(colors.size());
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM transform =
        cmsCreateTransform(srgb, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    for (auto _ : State) {
        cmsDoTransform(transform, in.data(), out.data(), static_cast<cmsUInt32Number>(colors.size()));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // How far the two agree: the largest Lab distance over the million colours.
    double worst = 0;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const TLab ours = ColorToLab(colors[i]);
        worst = std::max(worst, std::hypot(ours.L - out[i].L, ours.A - out[i].a, ours.B - out[i].b));
    }
    State.counters["max_deltaE76_vs_hueset"] = worst;
    State.SetItemsProcessed(State.iterations() * MillionColors);
    cmsDeleteTransform(transform);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
}
BENCHMARK(BM_SrgbToLab_LittleCms)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SrgbToOklchText(benchmark::State &State)
{
    const std::vector<TColor> &colors = Million();
    std::size_t length = 0;
    for (auto _ : State) {
        for (const TColor c : colors) {
            const QString text = FormatModernNotation(TModernNotation::Oklch, c);
            length += static_cast<std::size_t>(text.size());
        }
    }
    benchmark::DoNotOptimize(length);
    State.SetItemsProcessed(State.iterations() * MillionColors);
}
BENCHMARK(BM_SrgbToOklchText)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Every 24-bit colour formatted and parsed back; "mismatches" must be 0.
void BM_FullRoundTrip(benchmark::State &State)
{
    const auto notation = static_cast<TModernNotation>(State.range(0));
    State.SetLabel(
        QString(ModernNotationTable[static_cast<std::size_t>(State.range(0))].Name.toString()).toStdString());
    std::int64_t mismatches = 0;
    for (auto _ : State) {
        mismatches = 0;
        for (int c = 0; c < AllColors; ++c) {
            TParsedColor parsed;
            if (!TryParseModernColor(FormatModernNotation(notation, c), parsed) || parsed.Color != c ||
                parsed.OutsideSrgb)
                ++mismatches;
        }
    }
    State.counters["mismatches"] = static_cast<double>(mismatches);
    State.SetItemsProcessed(State.iterations() * AllColors);
}
BENCHMARK(BM_FullRoundTrip)
    ->DenseRange(0, static_cast<int>(TModernNotation::SrgbLinear))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
