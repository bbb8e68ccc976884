// The main window from construction to its first shown frame, against an empty
// QMainWindow of the same size shown the same way: the start-up cost the
// program adds to Qt's own. The window started with a palette of 1 000 000
// colours, and a row selected in it.

#include "app/FormMain.h"
#include "app/PaletteGrid.h"
#include "forms/FormIniStorage.h"
#include "palette/ColorPalette.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point Start)
{
    return std::chrono::duration<double>(TClock::now() - Start).count();
}

void BM_EmptyMainWindowFirstShow(benchmark::State &State)
{
    for (auto _ : State) {
        const auto start = TClock::now();
        auto window = std::make_unique<QMainWindow>();
        window->resize(1048, 704);
        window->show();
        QCoreApplication::processEvents();
        State.SetIterationTime(SecondsSince(start));
    }
}
BENCHMARK(BM_EmptyMainWindowFirstShow)->UseManualTime()->Unit(benchmark::kMillisecond);

// With a settings file (range 1) or without one (range 0).
void BM_FormMainFirstShow(benchmark::State &State)
{
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("hueset"));
    const QByteArray settings = "\xEF\xBB\xBF[MAIN]\r\nMoreColorConv=1\r\nLastColor=#FF6600\r\n\r\n"
                                "[FormMain]\r\nFormMain.Maximized=0\r\nFormMain.Width=900\r\n"
                                "FormMain.Height=620\r\nFormMain.Left=40\r\nFormMain.Top=30\r\n"
                                "chAllowDuplicates.AllowGrayed=0\r\nchAllowDuplicates.State=1\r\n\r\n";
    if (State.range(0) != 0) {
        QFile file(dir.filePath(QStringLiteral("hueset.ini")));
        if (!file.open(QIODevice::WriteOnly) || file.write(settings) != settings.size())
            State.SkipWithError("cannot write the settings file");
    }
    for (auto _ : State) {
        const auto start = TClock::now();
        auto form = std::make_unique<TFormMain>(exe, QStringList());
        form->show();
        QCoreApplication::processEvents();
        State.SetIterationTime(SecondsSince(start));
        // Leave the settings file as it was for the next round.
        form->findChild<TQHFormIniStorage *>(QStringLiteral("QHFormIniStorage1"))->SetEnabled(false);
    }
}
BENCHMARK(BM_FormMainFirstShow)
    ->ArgName("settings")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A palette file of 1 000 000 pseudo-random colours, written once per run.
const QString &MillionColorFile()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString path = dir.filePath(QStringLiteral("million.hueset"));
        TColorPalette palette;
        TColorGroup &group = palette.AddGroup(QStringLiteral("Group1"));
        group.ReserveColors(1000000);
        std::uint32_t seed = 2026;
        for (int i = 0; i < 1000000; ++i) {
            seed = seed * 1664525u + 1013904223u;
            group.AddColor(static_cast<TColor>((seed >> 8) & 0xFFFFFF), QStringLiteral("Color %1").arg(i));
        }
        palette.SaveToJsonFile(path, false);
        return path;
    }();
    return file;
}

// The window given the file on its command line: load, grid filled, shown, first paint.
void BM_FormMainOpensMillionColors(benchmark::State &State)
{
    const QString &file = MillionColorFile();
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("hueset"));
    for (auto _ : State) {
        const auto start = TClock::now();
        auto form = std::make_unique<TFormMain>(exe, QStringList{file});
        form->show();
        QCoreApplication::processEvents();
        State.SetIterationTime(SecondsSince(start));
        if (form->findChild<TPaletteGrid *>(QStringLiteral("ng"))->model()->rowCount() != 1000000)
            State.SkipWithError("the palette was not loaded");
        form->findChild<TQHFormIniStorage *>(QStringLiteral("QHFormIniStorage1"))->SetEnabled(false);
    }
}
BENCHMARK(BM_FormMainOpensMillionColors)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One Down key in the grid of that window, with the repaint: the row becomes the current colour.
void BM_FormMainMillionRowsKeyDown(benchmark::State &State)
{
    QTemporaryDir dir;
    auto form =
        std::make_unique<TFormMain>(dir.filePath(QStringLiteral("hueset")), QStringList{MillionColorFile()});
    form->show();
    form->findChild<TPaletteGrid *>(QStringLiteral("ng"))->setFocus();
    QCoreApplication::processEvents();
    for (auto _ : State) {
        QTest::keyClick(form->findChild<TPaletteGrid *>(QStringLiteral("ng")), Qt::Key_Down);
        QCoreApplication::processEvents();
    }
    benchmark::DoNotOptimize(form->SelectedColor());
    form->findChild<TQHFormIniStorage *>(QStringLiteral("QHFormIniStorage1"))->SetEnabled(false);
}
BENCHMARK(BM_FormMainMillionRowsKeyDown)->Unit(benchmark::kMicrosecond);

} // namespace
