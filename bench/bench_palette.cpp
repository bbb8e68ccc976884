// Palette files of 100 000 colours in one group: saving and loading JSON and
// INI, with Python 3's json.load / json.dump(indent="\t") on the same JSON file
// as the peer, measured in the same run by bench/palette_json.py. The JSON
// benchmarks report the peer's median and the speed-up over it as counters.
// A last benchmark loads a 1 000 000-colour file and reports the peak memory.
// BM_LoadGpl loads the same palette as a GIMP palette and sets its time per colour
// beside the JSON loader's, measured in the same benchmark.

#include "color/Color.h"
#include "palette/ColorPalette.h"
#include "palette/PaletteFormats.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Also the divisor of the per-colour counters and the count the load benchmarks check, so the
// files and the figures stay in step.
constexpr int ColorCount = 100000;
constexpr int MillionColorCount = 1000000;

// Zero means not measured: ReportPeer() then leaves the Python counters out, and the Python
// benchmarks report an error when Valid is false.
struct TPythonTimes {
    double Load = 0; // seconds, median
    double Dump = 0;
    bool Valid = false;
};

// Created on first use and removed with all files in it at program exit.
QTemporaryDir &ScratchDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString ScratchFile(const char *Name)
{
    return ScratchDir().filePath(QLatin1StringView(Name));
}

// Fills the palette with the same content on each call for a given count, so the JSON, INI and
// GIMP files made from it hold the same colours and names.
void FillPalette(TColorPalette &Palette, int Count)
{
    Palette.Clear();
    Palette.SetPaletteName(QStringLiteral("Benchmark"));
    Palette.SetAuthor(QStringLiteral("bench_palette"));
    Palette.SetComment(QStringLiteral("Generated\r\npalette"));
    Palette.SetAppName(QStringLiteral("Hueset"));
    Palette.SetAppVersion(QStringLiteral("1.0 BETA 2"));
    TColorGroup &group = Palette.AddGroup(QStringLiteral("Group1"));
    // Reserving first avoids repeated growth while the colours are added.
    group.ReserveColors(Count);
    std::uint32_t state = 2026;
    for (int i = 0; i < Count; ++i) {
        // Wraps at 32 bits by design. From the seed 2026 the first state is 91264577, and the
        // shift by 8 gives colour 0x057096 with the name "Color 0".
        state = state * 1664525u + 1013904223u;
        group.AddColor(static_cast<TColor>((state >> 8) & 0xFFFFFF), QStringLiteral("Color %1").arg(i));
    }
}

const QString &JsonFile()
{
    // The file is written on the first call only. Callers fetch the path before their timed loop,
    // so creating the file does not enter their figures.
    static const QString path = [] {
        TColorPalette palette;
        FillPalette(palette, ColorCount);
        const QString file = ScratchFile("palette.hueset");
        palette.SaveToJsonFile(file, false);
        return file;
    }();
    return path;
}

const QString &IniFile()
{
    static const QString path = [] {
        TColorPalette palette;
        FillPalette(palette, ColorCount);
        const QString file = ScratchFile("palette.ini");
        palette.SaveToIniFile(file);
        return file;
    }();
    return path;
}

const QString &GplFile()
{
    // Made from the same palette as the JSON file, which is what makes the times per colour
    // comparable.
    static const QString path = [] {
        TColorPalette palette;
        FillPalette(palette, ColorCount);
        const QString file = ScratchFile("palette.gpl");
        ExportPaletteFile(file, palette, TPaletteFileFormat::Gpl);
        return file;
    }();
    return path;
}

const TPythonTimes &PythonTimes()
{
    // The script runs once per process and its result is kept, so the JSON benchmarks and the two
    // Python benchmarks all quote the same run. The first caller waits for it, up to ten minutes.
    static const TPythonTimes times = [] {
        TPythonTimes result;
        QProcess python;
        // The macro has to be a string literal, since it is joined with the script name at compile
        // time. JsonFile() is evaluated before the start, so the file exists when Python opens it.
        python.start(QStringLiteral("python3"),
                     {QStringLiteral(HUESET_BENCH_DIR "/palette_json.py"), JsonFile(), QStringLiteral("7")});
        // A missing interpreter, a timeout and a non-zero exit code all end here, with the times
        // at zero and Valid false.
        if (!python.waitForFinished(600000) || python.exitCode() != 0)
            return result;
        for (const QByteArray &line : python.readAllStandardOutput().split('\n')) {
            // A result line is a word and a number, such as "load 0.25", which sets Load to 0.25
            // seconds. Lines with another number of parts, including the empty piece after the
            // last line end, are skipped.
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 2)
                continue;
            if (parts[0] == "load")
                result.Load = parts[1].toDouble();
            else if (parts[0] == "dump")
                result.Dump = parts[1].toDouble();
        }
        // A number that does not parse becomes 0, so this test also catches unreadable output.
        result.Valid = result.Load > 0 && result.Dump > 0;
        return result;
    }();
    return times;
}

// Times each iteration itself, so that the median can be set beside the peer's median.
class TMedianTimer {
public:
    // Start() and Stop() come in pairs, and each Stop() adds one sample measured from the latest
    // Start(). The steady clock is used because it does not jump when the system time is set.
    void Start() { FStart = std::chrono::steady_clock::now(); }
    void Stop()
    {
        FSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count());
    }
    // Only the middle element is put in place, which is cheaper than a full sort but reorders the
    // samples. With an even count the upper of the two middle values is taken: 1, 2, 3, 4 gives 3.
    // Without samples the result is 0, which ReportPeer() treats as no measurement.
    double Median()
    {
        if (FSeconds.empty())
            return 0;
        std::nth_element(FSeconds.begin(), FSeconds.begin() + FSeconds.size() / 2, FSeconds.end());
        return FSeconds[FSeconds.size() / 2];
    }

private:
    std::chrono::steady_clock::time_point FStart;
    std::vector<double> FSeconds;
};

// Takes seconds and reports milliseconds. Medians of 0.05 s for us and 0.2 s for the peer give
// python_ms 200 and a factor of 4.
void ReportPeer(benchmark::State &State, double OurMedian, double PeerMedian)
{
    State.counters["median_ms"] = OurMedian * 1e3;
    // Keeps a failed Python run from showing up as a zero time and guards the division.
    if (PeerMedian > 0 && OurMedian > 0) {
        State.counters["python_ms"] = PeerMedian * 1e3;
        State.counters["x_faster_than_python"] = PeerMedian / OurMedian;
    }
}

void BM_SaveJsonIndented(benchmark::State &State)
{
    TColorPalette palette;
    FillPalette(palette, ColorCount);
    const QString file = ScratchFile("save.hueset");
    TMedianTimer timer;
    for (auto _ : State) {
        timer.Start();
        palette.SaveToJsonFile(file, false);
        timer.Stop();
    }
    // Called after the loop because the first call to PythonTimes() runs the whole script.
    ReportPeer(State, timer.Median(), PythonTimes().Dump);
    // The size is read from the file the last iteration left.
    State.counters["bytes"] = static_cast<double>(QFile(file).size());
}

void BM_LoadJson(benchmark::State &State)
{
    const QString &file = JsonFile();
    TMedianTimer timer;
    for (auto _ : State) {
        timer.Start();
        TColorPalette palette;
        const bool loaded = palette.TryLoadFromFile(file);
        benchmark::DoNotOptimize(loaded);
        // Checking the count as well keeps a partial load from passing as a fast one.
        if (!loaded || palette.AllColorCount() != ColorCount)
            State.SkipWithError("the JSON file did not load");
        // The palette is still alive here, so freeing it is not part of the median, though it is
        // part of the time the library reports for the iteration.
        timer.Stop();
    }
    ReportPeer(State, timer.Median(), PythonTimes().Load);
}

// Does no work of its own: it presents the stored Python median as a benchmark time, so that it
// appears as a row beside ours. This needs UseManualTime() in the registration.
void BM_PythonJsonLoad(benchmark::State &State)
{
    for (auto _ : State) {
        if (!PythonTimes().Valid) {
            State.SkipWithError("python3 or bench/palette_json.py failed");
            break;
        }
        State.SetIterationTime(PythonTimes().Load);
    }
}

// The counterpart for writing, taken from the same Python run.
void BM_PythonJsonDump(benchmark::State &State)
{
    for (auto _ : State) {
        if (!PythonTimes().Valid) {
            State.SkipWithError("python3 or bench/palette_json.py failed");
            break;
        }
        State.SetIterationTime(PythonTimes().Dump);
    }
}

// Loads File, which must hold ColorCount colours, and returns the seconds it took.
double TimedLoad(const QString &File, benchmark::State &State)
{
    const auto start = std::chrono::steady_clock::now();
    TColorPalette palette;
    const bool loaded = palette.TryLoadFromFile(File);
    benchmark::DoNotOptimize(loaded);
    if (!loaded || palette.AllColorCount() != ColorCount)
        State.SkipWithError("the palette file did not load");
    // The result is computed before the palette is destroyed, so the returned seconds leave out
    // freeing it.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LoadGpl(benchmark::State &State)
{
    // Both files are created here if necessary, ahead of the loop.
    const QString &gpl = GplFile();
    const QString &json = JsonFile();
    std::vector<double> gplSeconds;
    std::vector<double> jsonSeconds;
    for (auto _ : State) {
        gplSeconds.push_back(TimedLoad(gpl, State));
        // The JSON load is kept out of the library's time, which then covers the GIMP load only;
        // TimedLoad() still measures both. Alternating them spreads slow changes in machine load
        // over both series.
        State.PauseTiming();
        jsonSeconds.push_back(TimedLoad(json, State)); // the peer, alternating with the GIMP loads
        State.ResumeTiming();
    }
    // Needs at least one sample, which the loop provides.
    auto median = [](std::vector<double> &V) {
        std::nth_element(V.begin(), V.begin() + V.size() / 2, V.end());
        return V[V.size() / 2];
    };
    const double gplMedian = median(gplSeconds);
    const double jsonMedian = median(jsonSeconds);
    // Seconds for the whole file become nanoseconds per colour: 0.02 s over 100 000 colours is 200
    // ns.
    State.counters["gpl_ns_per_colour"] = gplMedian * 1e9 / ColorCount;
    State.counters["json_ns_per_colour"] = jsonMedian * 1e9 / ColorCount;
    State.counters["x_faster_than_json"] = jsonMedian / gplMedian;
    State.counters["bytes"] = static_cast<double>(QFile(gpl).size());
}

void BM_SaveIni(benchmark::State &State)
{
    TColorPalette palette;
    FillPalette(palette, ColorCount);
    // Each iteration overwrites the same file, so the figure is that of replacing an existing file
    // after the first round.
    const QString file = ScratchFile("save.ini");
    for (auto _ : State)
        palette.SaveToIniFile(file);
}

// There is no peer for INI files, so the library's own timing is enough and no median is kept.
void BM_LoadIni(benchmark::State &State)
{
    const QString &file = IniFile();
    for (auto _ : State) {
        TColorPalette palette;
        const bool loaded = palette.TryLoadFromFile(file);
        benchmark::DoNotOptimize(loaded);
        if (!loaded || palette.AllColorCount() != ColorCount)
            State.SkipWithError("the INI file did not load");
    }
}

// Resident set size figures of this process from /proc/self/status, in MiB.
double StatusMiB(const char *Field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon makes the field name match in full. A line such as "VmRSS:  204800 kB" leaves "
    // 204800 kB", of which std::stod() reads the number, and the division turns KiB into MiB: 200.
    // A missing file or field gives 0.
    const std::string prefix = std::string(Field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stod(line.substr(prefix.size())) / 1024.0;
    return 0;
}

// Resets the peak resident size (VmHWM) to the current one.
void ResetPeakRss()
{
    // If the file cannot be opened, the reset is skipped silently and VmHWM stays at the highest
    // value since the process started or was last reset.
    std::FILE *clearRefs = std::fopen("/proc/self/clear_refs", "w");
    if (clearRefs) {
        std::fputs("5", clearRefs);
        std::fclose(clearRefs);
    }
}

void BM_LoadJsonMillion(benchmark::State &State)
{
    const QString file = ScratchFile("million.hueset");
    {
        // The source palette is freed at the end of this block, so it does not sit in memory
        // during the measured loads.
        TColorPalette palette;
        FillPalette(palette, MillionColorCount);
        palette.SaveToJsonFile(file, false);
    }
    TMedianTimer timer;
    double peakRise = 0;
    double peak = 0;
    for (auto _ : State) {
        // The order matters: first return free heap pages to the system, then reset the peak to
        // that lower level, then read the baseline. Without the trim, the load could reuse memory
        // that is already resident and the rise would look too small.
        malloc_trim(0); // hand the heap freed so far back, so the peak is this load's own
        ResetPeakRss();
        const double before = StatusMiB("VmRSS");
        timer.Start();
        {
            // The inner block destroys the palette before Stop(), so unlike BM_LoadJson this
            // median includes freeing it.
            TColorPalette palette;
            const bool loaded = palette.TryLoadFromFile(file);
            benchmark::DoNotOptimize(loaded);
            if (!loaded || palette.AllColorCount() != MillionColorCount)
                State.SkipWithError("the JSON file did not load");
        }
        timer.Stop();
        // Reading the peak after the palette is gone is fine, because VmHWM keeps the highest
        // value reached since the reset.
        const double hwm = StatusMiB("VmHWM");
        // The highest peak and the highest rise are tracked separately and may come from different
        // iterations.
        peak = std::max(peak, hwm);
        peakRise = std::max(peakRise, hwm - before);
    }
    State.counters["median_ms"] = timer.Median() * 1e3;
    State.counters["peak_rss_mib"] = peak;
    State.counters["load_peak_rise_mib"] = peakRise;
    State.counters["bytes"] = static_cast<double>(QFile(file).size());
    // Deleted at once instead of at program exit because of its size, and only after the size has
    // been read for the counter.
    QFile::remove(file);
}

// Like TMedianTimer::Median(), but without a check for an empty vector, so callers need at least
// one sample. It reorders the caller's vector.
double Median(std::vector<double> &Seconds)
{
    std::nth_element(Seconds.begin(), Seconds.begin() + Seconds.size() / 2, Seconds.end());
    return Seconds[Seconds.size() / 2];
}

// Anything the callable creates is destroyed before the clock is read again, so the cost of
// freeing a result is included.
double SecondsOf(const std::function<void()> &Run)
{
    const auto start = std::chrono::steady_clock::now();
    Run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The CSS export of State.range(0) colours that all want the same property name: unnamed
// (range(1) 0) or all named "Red" (1), so each name but the first takes a suffix. The peer is
// the JSON export of the same palette, alternating with it.
void BM_ExportCssSameNames(benchmark::State &State)
{
    const int count = static_cast<int>(State.range(0));
    const QString name = State.range(1) ? QStringLiteral("Red") : QString();
    TColorPalette palette;
    TColorGroup &group = palette.AddGroup(QString());
    group.ReserveColors(count);
    // The multiplication wraps at 32 bits and happens before the mask. Its factor is odd, so the
    // low 24 bits differ for each i below 2^24: i = 1 gives 0x3779B1. The colours are thus
    // distinct and only the names collide.
    for (int i = 0; i < count; ++i)
        group.AddColor(static_cast<TColor>(i * 2654435761u & 0xFFFFFF), name);
    std::vector<double> css;
    std::vector<double> json;
    for (auto _ : State) {
        css.push_back(
            SecondsOf([&] { benchmark::DoNotOptimize(PaletteFileBytes(palette, TPaletteFileFormat::Css)); }));
        // Pausing keeps the JSON export out of the library's time, while SecondsOf() still
        // measures it for the counters.
        State.PauseTiming();
        json.push_back(SecondsOf(
            [&] { benchmark::DoNotOptimize(PaletteFileBytes(palette, TPaletteFileFormat::Json)); }));
        State.ResumeTiming();
    }
    const double cssMedian = Median(css);
    const double jsonMedian = Median(json);
    State.counters["css_ms"] = cssMedian * 1e3;
    State.counters["json_ms"] = jsonMedian * 1e3;
    // Compared across the registered counts, this shows how the search for free names scales: a
    // steady value means linear time, a growing one means more.
    State.counters["css_ns_per_colour"] = cssMedian * 1e9 / count;
    // The CSS time as a multiple of the JSON time, so here a smaller number is better, unlike in
    // the x_faster counters.
    State.counters["x_json_time"] = cssMedian / jsonMedian;
}

// Detection and the hex list reader over State.range(0) line ends (the text "\n" repeated, no
// palette), against splitting the same bytes into lines with QByteArray::split.
void BM_LoadHexLineEnds(benchmark::State &State)
{
    const qsizetype count = static_cast<qsizetype>(State.range(0));
    const QByteArray bytes(count, '\n');
    std::vector<double> ours;
    std::vector<double> peer;
    for (auto _ : State) {
        ours.push_back(SecondsOf([&] {
            TColorPalette palette;
            const bool loaded = palette.TryLoadFromBytes(bytes);
            benchmark::DoNotOptimize(loaded);
            // The expected result is a refusal. The benchmark times how long it takes to find that
            // the bytes hold no palette, so a successful load counts as an error.
            if (loaded)
                State.SkipWithError("line ends alone loaded as a palette");
        }));
        State.PauseTiming();
        // For n line ends the split creates n + 1 empty pieces, and reading the size keeps that
        // work from being dropped.
        peer.push_back(SecondsOf([&] { benchmark::DoNotOptimize(bytes.split('\n').size()); }));
        State.ResumeTiming();
    }
    const double ourMedian = Median(ours);
    const double peerMedian = Median(peer);
    State.counters["load_ms"] = ourMedian * 1e3;
    State.counters["split_ms"] = peerMedian * 1e3;
    State.counters["load_ns_per_line_end"] = ourMedian * 1e9 / double(count);
    State.counters["x_faster_than_split"] = peerMedian / ourMedian;
}

} // namespace

// The product of the two lists gives six runs; the first value arrives as State.range(0), the
// second as State.range(1).
BENCHMARK(BM_ExportCssSameNames)
    ->ArgsProduct({{5000, 20000, 100000}, {0, 1}})
    ->ArgNames({"colours", "named"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);
// The counts grow tenfold, so a steady load_ns_per_line_end from run to run means linear time.
BENCHMARK(BM_LoadHexLineEnds)
    ->Arg(20000)
    ->Arg(200000)
    ->Arg(2000000)
    ->ArgName("line_ends")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);
// The fixed count bounds the run time, since each iteration loads a million colours.
BENCHMARK(BM_LoadJsonMillion)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveJsonIndented)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// One iteration is enough, because repeating it would only return the same stored median.
BENCHMARK(BM_PythonJsonDump)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_LoadJson)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PythonJsonLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_LoadGpl)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SaveIni)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadIni)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
