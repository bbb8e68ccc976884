// SetActiveColor on the built main window, which runs on every choice in the
// colour combo box and every grid row selection, against the colour dialog's
// setCurrentColor on a shown QColorDialog, the peer that shows one colour in
// as many controls.

#include "app/CopyTemplatesPanel.h"
#include "app/FormMain.h"
#include "forms/FormIniStorage.h"

#include <QApplication>
#include <QColorDialog>
#include <QRandomGenerator>
#include <QStyleFactory>
#include <QTabWidget>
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

// The right side's tabs a run can show: the grid, and the design tabs that
// recompute on every colour change while they are shown.
const char *const Tabs[] = {"Color Palette", "Harmonies", "Adjust", "Contrast", "Notations"};

void ShowTab(TFormMain &Form, const char *Title)
{
    auto *tabs = Form.findChild<QTabWidget *>(QStringLiteral("pc"));
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QLatin1String(Title))
            tabs->setCurrentIndex(i);
}

void RunSetActiveColor(benchmark::State &State, const char *Tab, bool Paint, const QStringList &Templates)
{
    QTemporaryDir dir;
    TFormMain form(dir.filePath(QStringLiteral("hueset")), QStringList());
    form.findChild<TQHFormIniStorage *>(QStringLiteral("QHFormIniStorage1"))->SetEnabled(false);
    if (!Templates.isEmpty())
        form.findChild<TCopyTemplatesPanel *>()->SetTemplateTexts(Templates);
    form.show();
    ShowTab(form, Tab);
    QCoreApplication::processEvents();
    std::size_t index = 0;
    for (auto _ : State) {
        form.SetActiveColor(Colors()[index++ % Colors().size()]);
        if (Paint)
            QCoreApplication::processEvents();
    }
    State.SetItemsProcessed(State.iterations());
}

// Range 0: the window repaints after each call, as it does between two clicks.
// Range 1: the tab shown on the right (an index of Tabs).
void BM_SetActiveColor(benchmark::State &State)
{
    RunSetActiveColor(State, Tabs[State.range(1)], State.range(0) != 0, {});
}
BENCHMARK(BM_SetActiveColor)
    ->ArgNames({"painted", "tab"})
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMicrosecond);

// The Notations tab with three copy templates, whose result lines follow the colour; painted.
void BM_SetActiveColorTemplates(benchmark::State &State)
{
    RunSetActiveColor(State, "Notations", true,
                      {QStringLiteral("rgb({r}, {g}, {b})"), QStringLiteral("0x{HEX}"),
                       QStringLiteral("{oklch.l:.1%} {oklch.c:.3f} {oklch.h:.1f}")});
}
BENCHMARK(BM_SetActiveColorTemplates)->Unit(benchmark::kMicrosecond);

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
