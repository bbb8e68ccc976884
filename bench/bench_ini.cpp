// Reading and writing a large INI file (20 000 palette-style sections plus a
// settings section): TQHMemIniFile against QSettings with IniFormat on the same
// file. Each iteration reads a fresh copy so that QSettings' parsed-file cache
// cannot answer from memory.
#include "storage/QHMemIniFile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Shared by the generated input file and both write benchmarks, so reading and writing cover the
// same number of colour sections.
constexpr int SectionCount = 20000;

// Created on the first call and deleted with its content at program exit, so benchmarks may leave
// files behind in it.
QTemporaryDir &Dir()
{
    static QTemporaryDir dir;
    return dir;
}

const QByteArray &FileBytes()
{
    // Built once, on the first call, and shared by reference afterwards. The read benchmarks first
    // get here through FreshCopy() while their timing is paused, so building the text is not
    // measured.
    static const QByteArray bytes = [] {
        QByteArray b = "[MAIN]\r\nMoreColorConv=1\r\nLastColor=#333333\r\n\r\n";
        for (int i = 1; i <= SectionCount; ++i) {
            b += "[Color_" + QByteArray::number(i) + "]\r\n";
            // The product and the modulo are evaluated before the addition: i = 1 gives 0x10000 +
            // 37, written as "#10025". For the whole range of i the value keeps five hex digits,
            // so the Color lines are equally long.
            b += "Color=#" + QByteArray::number(0x10000 + i * 37 % 0xEFFFFF, 16).toUpper() + "\r\n";
            b += "Name=Colour number " + QByteArray::number(i) + "\r\n\r\n";
        }
        return b;
    }();
    return bytes;
}

// A new file name with the test content for every call.
QString FreshCopy()
{
    // The counter lives as long as the process, so names do not repeat between iterations, between
    // benchmarks or when the library calls a benchmark function again.
    static int counter = 0;
    const QString name = Dir().filePath(QString("copy%1.ini").arg(counter++));
    QFile file(name);
    // A short write is as fatal as a failed open, because a truncated file would give a time for
    // less work. The file closes when the function returns, so the bytes are flushed before the
    // caller opens the name.
    if (!file.open(QIODevice::WriteOnly) || file.write(FileBytes()) != FileBytes().size())
        qFatal("cannot write the benchmark file");
    return name;
}

void BM_Read_MemIniFile(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString name = FreshCopy();
        state.ResumeTiming();
        // Declared inside the loop body, so parsing, the lookups and, after the last
        // ResumeTiming(), the destruction of the object are all timed.
        const TQHMemIniFile ini(name, TTextEncoding::Utf8);
        qsizetype total = 0;
        for (const QString &section : ini.ReadSections()) {
            total += ini.ReadString(section, "Color", QString()).size();
            total += ini.ReadString(section, "Name", QString()).size();
        }
        // Summing the lengths and handing over the total keeps the compiler from dropping the
        // lookups.
        benchmark::DoNotOptimize(total);
        state.PauseTiming();
        // Deleted untimed, so that thousands of copies do not pile up in the directory.
        QFile::remove(name);
        state.ResumeTiming();
    }
    // Gives the throughput in bytes per second, which needs each iteration to read exactly one
    // copy of FileBytes().
    state.SetBytesProcessed(state.iterations() * FileBytes().size());
}

void BM_Read_QSettings(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString name = FreshCopy();
        state.ResumeTiming();
        const QSettings settings(name, QSettings::IniFormat);
        qsizetype total = 0;
        // Does the same lookups as the other reader, with group and key joined by a slash. [MAIN]
        // has neither key, so it adds nothing to the total.
        for (const QString &group : settings.childGroups()) {
            total += settings.value(group + "/Color").toString().size();
            total += settings.value(group + "/Name").toString().size();
        }
        benchmark::DoNotOptimize(total);
        state.PauseTiming();
        QFile::remove(name);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * FileBytes().size());
}

// Start-up case: the small settings file, one value read.
void BM_ReadSmall_MemIniFile(benchmark::State &state)
{
    const QString name = Dir().filePath("small.ini");
    {
        // The inner block ends the writer's life before the timed loop starts to read the file.
        TQHMemIniFile ini(name, TTextEncoding::Utf8);
        ini.WriteBool("MAIN", "MoreColorConv", true);
        ini.WriteString("MAIN", "LastColor", "#333333");
        ini.WriteInteger("FormMain", "FormMain.Width", 1064);
        ini.WriteInteger("FormMain", "FormMain.Height", 743);
        ini.UpdateFile();
    }
    for (auto _ : state) {
        const TQHMemIniFile ini(name, TTextEncoding::Utf8);
        benchmark::DoNotOptimize(ini.ReadInteger("FormMain", "FormMain.Width", 0));
    }
}

void BM_ReadSmall_QSettings(benchmark::State &state)
{
    // This is the file BM_ReadSmall_MemIniFile writes, so that benchmark has to run earlier in the
    // same process.
    const QString name = Dir().filePath("small.ini");
    // QSettings would answer a repeated file from its cache: give it a new copy each time.
    for (auto _ : state) {
        state.PauseTiming();
        const QString copy = Dir().filePath("small-copy.ini");
        // QFile::copy() does not overwrite an existing file, so the target has to be gone first.
        QFile::remove(copy);
        QFile::copy(name, copy);
        state.ResumeTiming();
        const QSettings settings(copy, QSettings::IniFormat);
        benchmark::DoNotOptimize(settings.value("FormMain/FormMain.Width").toInt());
        state.PauseTiming();
        QFile::remove(copy);
        state.ResumeTiming();
    }
}

void BM_Write_MemIniFile(benchmark::State &state)
{
    const QString name = Dir().filePath("write-mem.ini");
    for (auto _ : state) {
        // Each iteration starts from a new object and fills it completely; the target name is set
        // separately before the writes.
        TQHMemIniFile ini(QString(), TTextEncoding::Utf8);
        ini.SetFileName(name);
        for (int i = 1; i <= SectionCount; ++i) {
            const QString section = QStringLiteral("Color_%1").arg(i);
            ini.WriteString(section, "Color", "#112233");
            ini.WriteString(section, "Name", QStringLiteral("Colour number %1").arg(i));
        }
        ini.UpdateFile();
    }
}

void BM_Write_QSettings(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString name = Dir().filePath("write-qs.ini");
        // QSettings would read a file left by the last iteration and merge the new values into it,
        // so each iteration starts without one.
        QFile::remove(name);
        state.ResumeTiming();
        QSettings settings(name, QSettings::IniFormat);
        for (int i = 1; i <= SectionCount; ++i) {
            const QString section = QStringLiteral("Color_%1").arg(i);
            settings.setValue(section + "/Color", "#112233");
            settings.setValue(section + "/Name", QStringLiteral("Colour number %1").arg(i));
        }
        // Forces the write to disk inside the timed part instead of leaving it to the destructor.
        settings.sync();
    }
}

} // namespace

BENCHMARK(BM_Read_MemIniFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_QSettings)->Unit(benchmark::kMillisecond);
// Benchmarks run in the order of registration; this one stays ahead of BM_ReadSmall_QSettings
// because it creates small.ini.
BENCHMARK(BM_ReadSmall_MemIniFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadSmall_QSettings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Write_MemIniFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write_QSettings)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
