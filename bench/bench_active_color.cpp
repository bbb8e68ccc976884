// SetActiveColor on the built main window, which runs on every choice in the
// colour combo box and every grid row selection, against the colour dialog's
// setCurrentColor on a shown QColorDialog, the peer that shows one colour in
// as many controls.

#include "app/Main.h"
#include "settings/FormIniStorage.h"

#include <QApplication>
#include <QColorDialog>
#include <QRandomGenerator>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The same pseudo-random colours for both, cycled through.
const std::vector<TColor> &Colors()
{
    static const std::vector<TColor> Colors = [] {
        QRandomGenerator Random(8);
        std::vector<TColor> Result(1024);
        for (TColor &Color : Result)
            Color = static_cast<TColor>(Random.bounded(0x1000000));
        return Result;
    }();
    return Colors;
}

// Range 1: the window repaints after each call, as it does between two clicks.
void BM_SetActiveColor(benchmark::State &State)
{
    QTemporaryDir Dir;
    TFormMain Form(Dir.filePath(QStringLiteral("hueset")), QStringList());
    Form.QHFormIniStorage1->SetEnabled(false);
    Form.show();
    QCoreApplication::processEvents();
    const bool Paint = State.range(0) != 0;
    std::size_t Index = 0;
    for (auto _ : State) {
        Form.SetActiveColor(Colors()[Index++ % Colors().size()]);
        if (Paint)
            QCoreApplication::processEvents();
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_SetActiveColor)->ArgName("painted")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_QColorDialogSetCurrentColor(benchmark::State &State)
{
    QColorDialog Dialog;
    Dialog.setOption(QColorDialog::DontUseNativeDialog);
    Dialog.show();
    QCoreApplication::processEvents();
    const bool Paint = State.range(0) != 0;
    std::size_t Index = 0;
    for (auto _ : State) {
        const TColor Color = Colors()[Index++ % Colors().size()];
        Dialog.setCurrentColor(QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF));
        if (Paint)
            QCoreApplication::processEvents();
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_QColorDialogSetCurrentColor)->ArgName("painted")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
