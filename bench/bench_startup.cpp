// The main window from construction to its first shown frame, against an empty
// QMainWindow of the same size shown the same way: the start-up cost the
// program adds to Qt's own. The window started with a palette of 1 000 000
// colours, and a row selected in it.

#include "app/Main.h"
#include "app/PaletteGrid.h"
#include "palette/ColorPalette.h"
#include "settings/FormIniStorage.h"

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
        const auto Start = TClock::now();
        auto Window = std::make_unique<QMainWindow>();
        Window->resize(1048, 704);
        Window->show();
        QCoreApplication::processEvents();
        State.SetIterationTime(SecondsSince(Start));
    }
}
BENCHMARK(BM_EmptyMainWindowFirstShow)->UseManualTime()->Unit(benchmark::kMillisecond);

// With a settings file (range 1) or without one (range 0).
void BM_FormMainFirstShow(benchmark::State &State)
{
    QTemporaryDir Dir;
    const QString Exe = Dir.filePath(QStringLiteral("hueset"));
    const QByteArray Settings = "\xEF\xBB\xBF[MAIN]\r\nMoreColorConv=1\r\nLastColor=#FF6600\r\n\r\n"
                                "[FormMain]\r\nFormMain.Maximized=0\r\nFormMain.Width=900\r\n"
                                "FormMain.Height=620\r\nFormMain.Left=40\r\nFormMain.Top=30\r\n"
                                "chAllowDuplicates.AllowGrayed=0\r\nchAllowDuplicates.State=1\r\n\r\n";
    if (State.range(0) != 0) {
        QFile File(Dir.filePath(QStringLiteral("hueset.ini")));
        if (!File.open(QIODevice::WriteOnly) || File.write(Settings) != Settings.size())
            State.SkipWithError("cannot write the settings file");
    }
    for (auto _ : State) {
        const auto Start = TClock::now();
        auto Form = std::make_unique<TFormMain>(Exe, QStringList());
        Form->show();
        QCoreApplication::processEvents();
        State.SetIterationTime(SecondsSince(Start));
        // Leave the settings file as it was for the next round.
        Form->QHFormIniStorage1->SetEnabled(false);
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
    static QTemporaryDir Dir;
    static const QString File = [] {
        const QString Path = Dir.filePath(QStringLiteral("million.hueset"));
        TColorPalette Palette;
        TColorGroup &Group = Palette.AddGroup(QStringLiteral("Group1"));
        Group.ReserveColors(1000000);
        std::uint32_t Seed = 2026;
        for (int I = 0; I < 1000000; ++I) {
            Seed = Seed * 1664525u + 1013904223u;
            Group.AddColor(static_cast<TColor>((Seed >> 8) & 0xFFFFFF), QStringLiteral("Color %1").arg(I));
        }
        Palette.SaveToJsonFile(Path, false);
        return Path;
    }();
    return File;
}

// The window given the file on its command line: load, grid filled, shown, first paint.
void BM_FormMainOpensMillionColors(benchmark::State &State)
{
    const QString &File = MillionColorFile();
    QTemporaryDir Dir;
    const QString Exe = Dir.filePath(QStringLiteral("hueset"));
    for (auto _ : State) {
        const auto Start = TClock::now();
        auto Form = std::make_unique<TFormMain>(Exe, QStringList{File});
        Form->show();
        QCoreApplication::processEvents();
        State.SetIterationTime(SecondsSince(Start));
        if (Form->ng->model()->rowCount() != 1000000)
            State.SkipWithError("the palette was not loaded");
        Form->QHFormIniStorage1->SetEnabled(false);
    }
}
BENCHMARK(BM_FormMainOpensMillionColors)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One Down key in the grid of that window, with the repaint: the row becomes the current colour.
void BM_FormMainMillionRowsKeyDown(benchmark::State &State)
{
    QTemporaryDir Dir;
    auto Form =
        std::make_unique<TFormMain>(Dir.filePath(QStringLiteral("hueset")), QStringList{MillionColorFile()});
    Form->show();
    Form->ng->setFocus();
    QCoreApplication::processEvents();
    for (auto _ : State) {
        QTest::keyClick(Form->ng, Qt::Key_Down);
        QCoreApplication::processEvents();
    }
    benchmark::DoNotOptimize(Form->SelectedColor());
    Form->QHFormIniStorage1->SetEnabled(false);
}
BENCHMARK(BM_FormMainMillionRowsKeyDown)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
