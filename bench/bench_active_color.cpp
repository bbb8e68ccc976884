// SetActiveColor on the built main window, which runs on every choice in the
// colour combo box and every grid row selection, against the colour dialog's
// setCurrentColor on a shown QColorDialog, the peer that shows one colour in
// as many controls.

#include "app/FormMain.h"
#include "forms/FormIniStorage.h"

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
    static const std::vector<TColor> colors = [] {
        QRandomGenerator random(8);
        std::vector<TColor> result(1024);
        for (TColor &color : result)
            color = static_cast<TColor>(random.bounded(0x1000000));
        return result;
    }();
    return colors;
}

// Range 1: the window repaints after each call, as it does between two clicks.
void BM_SetActiveColor(benchmark::State &State)
{
    QTemporaryDir dir;
    TFormMain form(dir.filePath(QStringLiteral("hueset")), QStringList());
    form.findChild<TQHFormIniStorage *>(QStringLiteral("QHFormIniStorage1"))->SetEnabled(false);
    form.show();
    QCoreApplication::processEvents();
    const bool paint = State.range(0) != 0;
    std::size_t index = 0;
    for (auto _ : State) {
        form.SetActiveColor(Colors()[index++ % Colors().size()]);
        if (paint)
            QCoreApplication::processEvents();
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_SetActiveColor)->ArgName("painted")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_QColorDialogSetCurrentColor(benchmark::State &State)
{
    QColorDialog dialog;
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.show();
    QCoreApplication::processEvents();
    const bool paint = State.range(0) != 0;
    std::size_t index = 0;
    for (auto _ : State) {
        const TColor color = Colors()[index++ % Colors().size()];
        dialog.setCurrentColor(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
        if (paint)
            QCoreApplication::processEvents();
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_QColorDialogSetCurrentColor)->ArgName("painted")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
