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
#include <string>
#include <vector>

namespace {

constexpr int ColorCount = 100000;
constexpr int MillionColorCount = 1000000;

struct TPythonTimes {
    double Load = 0; // seconds, median
    double Dump = 0;
    bool Valid = false;
};

QTemporaryDir &ScratchDir()
{
    static QTemporaryDir Dir;
    return Dir;
}

QString ScratchFile(const char *Name)
{
    return ScratchDir().filePath(QLatin1StringView(Name));
}

void FillPalette(TColorPalette &Palette, int Count)
{
    Palette.Clear();
    Palette.SetPaletteName(QStringLiteral("Benchmark"));
    Palette.SetAuthor(QStringLiteral("bench_palette"));
    Palette.SetComment(QStringLiteral("Generated\r\npalette"));
    Palette.SetAppName(QStringLiteral("Hueset"));
    Palette.SetAppVersion(QStringLiteral("1.0 BETA 2"));
    TColorGroup &Group = Palette.AddGroup(QStringLiteral("Group1"));
    Group.ReserveColors(Count);
    std::uint32_t State = 2026;
    for (int I = 0; I < Count; ++I) {
        State = State * 1664525u + 1013904223u;
        Group.AddColor(static_cast<TColor>((State >> 8) & 0xFFFFFF), QStringLiteral("Color %1").arg(I));
    }
}

const QString &JsonFile()
{
    static const QString Path = [] {
        TColorPalette Palette;
        FillPalette(Palette, ColorCount);
        const QString File = ScratchFile("palette.hueset");
        Palette.SaveToJsonFile(File, false);
        return File;
    }();
    return Path;
}

const QString &IniFile()
{
    static const QString Path = [] {
        TColorPalette Palette;
        FillPalette(Palette, ColorCount);
        const QString File = ScratchFile("palette.ini");
        Palette.SaveToIniFile(File);
        return File;
    }();
    return Path;
}

const QString &GplFile()
{
    static const QString Path = [] {
        TColorPalette Palette;
        FillPalette(Palette, ColorCount);
        const QString File = ScratchFile("palette.gpl");
        ExportPaletteFile(File, Palette, TPaletteFileFormat::Gpl);
        return File;
    }();
    return Path;
}

const TPythonTimes &PythonTimes()
{
    static const TPythonTimes Times = [] {
        TPythonTimes Result;
        QProcess Python;
        Python.start(QStringLiteral("python3"),
                     {QStringLiteral(HUESET_BENCH_DIR "/palette_json.py"), JsonFile(), QStringLiteral("7")});
        if (!Python.waitForFinished(600000) || Python.exitCode() != 0)
            return Result;
        for (const QByteArray &Line : Python.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> Parts = Line.split(' ');
            if (Parts.size() != 2)
                continue;
            if (Parts[0] == "load")
                Result.Load = Parts[1].toDouble();
            else if (Parts[0] == "dump")
                Result.Dump = Parts[1].toDouble();
        }
        Result.Valid = Result.Load > 0 && Result.Dump > 0;
        return Result;
    }();
    return Times;
}

// Times each iteration itself, so that the median can be set beside the peer's median.
class TMedianTimer {
public:
    void Start() { FStart = std::chrono::steady_clock::now(); }
    void Stop()
    {
        FSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count());
    }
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

void ReportPeer(benchmark::State &State, double OurMedian, double PeerMedian)
{
    State.counters["median_ms"] = OurMedian * 1e3;
    if (PeerMedian > 0 && OurMedian > 0) {
        State.counters["python_ms"] = PeerMedian * 1e3;
        State.counters["x_faster_than_python"] = PeerMedian / OurMedian;
    }
}

void BM_SaveJsonIndented(benchmark::State &State)
{
    TColorPalette Palette;
    FillPalette(Palette, ColorCount);
    const QString File = ScratchFile("save.hueset");
    TMedianTimer Timer;
    for (auto _ : State) {
        Timer.Start();
        Palette.SaveToJsonFile(File, false);
        Timer.Stop();
    }
    ReportPeer(State, Timer.Median(), PythonTimes().Dump);
    State.counters["bytes"] = static_cast<double>(QFile(File).size());
}

void BM_LoadJson(benchmark::State &State)
{
    const QString &File = JsonFile();
    TMedianTimer Timer;
    for (auto _ : State) {
        Timer.Start();
        TColorPalette Palette;
        const bool Loaded = Palette.TryLoadFromFile(File);
        benchmark::DoNotOptimize(Loaded);
        if (!Loaded || Palette.AllColorCount() != ColorCount)
            State.SkipWithError("the JSON file did not load");
        Timer.Stop();
    }
    ReportPeer(State, Timer.Median(), PythonTimes().Load);
}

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
    const auto Start = std::chrono::steady_clock::now();
    TColorPalette Palette;
    const bool Loaded = Palette.TryLoadFromFile(File);
    benchmark::DoNotOptimize(Loaded);
    if (!Loaded || Palette.AllColorCount() != ColorCount)
        State.SkipWithError("the palette file did not load");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

void BM_LoadGpl(benchmark::State &State)
{
    const QString &Gpl = GplFile();
    const QString &Json = JsonFile();
    std::vector<double> GplSeconds;
    std::vector<double> JsonSeconds;
    for (auto _ : State) {
        GplSeconds.push_back(TimedLoad(Gpl, State));
        State.PauseTiming();
        JsonSeconds.push_back(TimedLoad(Json, State)); // the peer, alternating with the GIMP loads
        State.ResumeTiming();
    }
    auto Median = [](std::vector<double> &V) {
        std::nth_element(V.begin(), V.begin() + V.size() / 2, V.end());
        return V[V.size() / 2];
    };
    const double GplMedian = Median(GplSeconds);
    const double JsonMedian = Median(JsonSeconds);
    State.counters["gpl_ns_per_colour"] = GplMedian * 1e9 / ColorCount;
    State.counters["json_ns_per_colour"] = JsonMedian * 1e9 / ColorCount;
    State.counters["x_faster_than_json"] = JsonMedian / GplMedian;
    State.counters["bytes"] = static_cast<double>(QFile(Gpl).size());
}

void BM_SaveIni(benchmark::State &State)
{
    TColorPalette Palette;
    FillPalette(Palette, ColorCount);
    const QString File = ScratchFile("save.ini");
    for (auto _ : State)
        Palette.SaveToIniFile(File);
}

void BM_LoadIni(benchmark::State &State)
{
    const QString &File = IniFile();
    for (auto _ : State) {
        TColorPalette Palette;
        const bool Loaded = Palette.TryLoadFromFile(File);
        benchmark::DoNotOptimize(Loaded);
        if (!Loaded || Palette.AllColorCount() != ColorCount)
            State.SkipWithError("the INI file did not load");
    }
}

// Resident set size figures of this process from /proc/self/status, in MiB.
double StatusMiB(const char *Field)
{
    std::ifstream Status("/proc/self/status");
    std::string Line;
    const std::string Prefix = std::string(Field) + ":";
    while (std::getline(Status, Line))
        if (Line.rfind(Prefix, 0) == 0)
            return std::stod(Line.substr(Prefix.size())) / 1024.0;
    return 0;
}

// Resets the peak resident size (VmHWM) to the current one.
void ResetPeakRss()
{
    std::FILE *ClearRefs = std::fopen("/proc/self/clear_refs", "w");
    if (ClearRefs) {
        std::fputs("5", ClearRefs);
        std::fclose(ClearRefs);
    }
}

void BM_LoadJsonMillion(benchmark::State &State)
{
    const QString File = ScratchFile("million.hueset");
    {
        TColorPalette Palette;
        FillPalette(Palette, MillionColorCount);
        Palette.SaveToJsonFile(File, false);
    }
    TMedianTimer Timer;
    double PeakRise = 0;
    double Peak = 0;
    for (auto _ : State) {
        malloc_trim(0); // hand the heap freed so far back, so the peak is this load's own
        ResetPeakRss();
        const double Before = StatusMiB("VmRSS");
        Timer.Start();
        {
            TColorPalette Palette;
            const bool Loaded = Palette.TryLoadFromFile(File);
            benchmark::DoNotOptimize(Loaded);
            if (!Loaded || Palette.AllColorCount() != MillionColorCount)
                State.SkipWithError("the JSON file did not load");
        }
        Timer.Stop();
        const double Hwm = StatusMiB("VmHWM");
        Peak = std::max(Peak, Hwm);
        PeakRise = std::max(PeakRise, Hwm - Before);
    }
    State.counters["median_ms"] = Timer.Median() * 1e3;
    State.counters["peak_rss_mib"] = Peak;
    State.counters["load_peak_rise_mib"] = PeakRise;
    State.counters["bytes"] = static_cast<double>(QFile(File).size());
    QFile::remove(File);
}

} // namespace

BENCHMARK(BM_LoadJsonMillion)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveJsonIndented)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PythonJsonDump)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_LoadJson)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PythonJsonLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_LoadGpl)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SaveIni)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadIni)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
