// The notation formatters and parsers, with QColor's HTML form as the peer:
// QColor::name() against ColorToHtmlStr and QColor::fromString against
// TryHtmlStrToColor, measured in the same run.

#include "color/ColorNotations.h"
#include "color/Notations.h"

#include <QColor>
#include <QString>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Small enough to prepare before each loop, yet varied enough that a loop does not repeat a single
// value.
constexpr int SampleCount = 256;

// The seed is fixed, so each call returns the same colours in the same order. Formatters, parsers
// and the QColor peers therefore work on identical input.
std::vector<TColor> SampleColors()
{
    std::vector<TColor> colors;
    std::uint32_t state = 12345;
    for (int i = 0; i < SampleCount; ++i) {
        // A linear congruential step that relies on unsigned wrap-around at 32 bits. The low bits
        // of such a generator repeat quickly, so the shift below drops eight of them and leaves a
        // 24-bit value: the first state is 87628868, which gives colour 0x05391C.
        state = state * 1664525u + 1013904223u;
        colors.push_back(static_cast<TColor>(state >> 8));
    }
    return colors;
}

// The parser input comes from the matching formatter, so each parser is measured on text in its
// own notation.
std::vector<QString> SampleTexts(TNotation Notation)
{
    std::vector<QString> texts;
    for (const TColor color : SampleColors())
        texts.push_back(FormatNotation(Notation, color));
    return texts;
}

void BenchFormat(benchmark::State &State, TNotation Notation)
{
    const std::vector<TColor> colors = SampleColors();
    std::size_t i = 0;
    for (auto _ : State) {
        // The index runs through the samples and starts again after the last one. The string is
        // created and destroyed inside the loop, so its allocation counts as part of formatting.
        QString text = FormatNotation(Notation, colors[i++ % colors.size()]);
        benchmark::DoNotOptimize(text);
    }
}

void BenchParse(benchmark::State &State, TNotation Notation)
{
    const std::vector<QString> texts = SampleTexts(Notation);
    std::size_t i = 0;
    for (auto _ : State) {
        // Reset for each parse, so no result carries over from the previous text. Both the flag
        // and the colour are handed to DoNotOptimize() to keep the whole parse alive.
        TColor color = 0;
        bool ok = TryParseNotationText(Notation, texts[i++ % texts.size()], color);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(color);
    }
}

// Measures the parser that is not told the notation. The texts stay grouped by notation, 4 x 256 =
// 1024 in all: indexes 0 to 255 are Rgb, 256 to 511 Html, and so on.
void BenchTryStrToColor(benchmark::State &State)
{
    std::vector<QString> texts;
    for (const TNotation notation :
         {TNotation::Rgb, TNotation::Html, TNotation::DelphiHex, TNotation::DelphiInt}) {
        for (const QString &text : SampleTexts(notation))
            texts.push_back(text);
    }
    std::size_t i = 0;
    for (auto _ : State) {
        TColor color = 0;
        bool ok = TryStrToColor(texts[i++ % texts.size()], color);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(color);
    }
}

void BenchSnippet(benchmark::State &State, bool Hex)
{
    const std::vector<TColor> colors = SampleColors();
    std::size_t i = 0;
    for (auto _ : State) {
        const TColor color = colors[i++ % colors.size()];
        // Size and font are the same in both forms, so the two registered runs differ only in the
        // snippet function.
        QString text =
            Hex ? ColorToHtmlHexSnippet(color, 10, u"Verdana") : ColorToHtmlRgbSnippet(color, 10, u"Verdana");
        benchmark::DoNotOptimize(text);
    }
}

void BenchStrByType(benchmark::State &State, TColorType ColorType)
{
    const std::vector<TColor> colors = SampleColors();
    std::size_t i = 0;
    for (auto _ : State) {
        QString text = ColorToStrByType(colors[i++ % colors.size()], ColorType);
        benchmark::DoNotOptimize(text);
    }
}

void BenchQColorName(benchmark::State &State)
{
    // The QColor objects are built before the loop, so splitting a TColor into channels is not
    // charged to QColor::name().
    std::vector<QColor> colors;
    for (const TColor color : SampleColors()) {
        const TRgbChannels ch = GetRgbChannels(color);
        colors.emplace_back(ch.R, ch.G, ch.B);
    }
    std::size_t i = 0;
    for (auto _ : State) {
        QString text = colors[i++ % colors.size()].name();
        benchmark::DoNotOptimize(text);
    }
}

void BenchQColorFromString(benchmark::State &State)
{
    // Uses the same strings as the parse benchmark for TNotation::Html, so both parsers see equal
    // input.
    const std::vector<QString> texts = SampleTexts(TNotation::Html);
    std::size_t i = 0;
    for (auto _ : State) {
        QColor color = QColor::fromString(texts[i++ % texts.size()]);
        benchmark::DoNotOptimize(color);
    }
}

} // namespace

// A main() of its own is needed because the benchmarks are registered at run time: a notation
// added to NotationTable gets a format and a parse benchmark without a change here.
int main(int argc, char **argv)
{
    for (const TNotationInfo &info : NotationTable) {
        const std::string name = info.Name.toString().toStdString();
        // The joined name is a temporary that lives until the end of the call, which is enough
        // because the library keeps its own copy.
        benchmark::RegisterBenchmark(("Format/" + name).c_str(), BenchFormat, info.Notation);
        benchmark::RegisterBenchmark(("Parse/" + name).c_str(), BenchParse, info.Notation);
    }
    benchmark::RegisterBenchmark("Parse/TryStrToColor", BenchTryStrToColor);
    benchmark::RegisterBenchmark("Format/ColorToStrByType(ctCmyk)", BenchStrByType, ctCmyk);
    benchmark::RegisterBenchmark("Format/ColorToStrByType(ctRgb)", BenchStrByType, ctRgb);
    benchmark::RegisterBenchmark("Format/ColorToHtmlRgbSnippet", BenchSnippet, false);
    benchmark::RegisterBenchmark("Format/ColorToHtmlHexSnippet", BenchSnippet, true);
    benchmark::RegisterBenchmark("Peer/Format/QColor::name", BenchQColorName);
    benchmark::RegisterBenchmark("Peer/Parse/QColor::fromString", BenchQColorFromString);
    // Initialize() takes the library's flags out of argv, so what remains beyond the program name
    // is unknown and ends the program with 1. Registration comes before the run, since only
    // registered benchmarks can be selected.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
