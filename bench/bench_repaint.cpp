// One full repaint of the finished main window, against a window of the same
// size built from stock Qt widgets of the same number and kind (group boxes for
// the panels, line edits, tool buttons, a table view), painted the same way.

#include "app/FormMain.h"
#include "controls/Panel.h"
#include "forms/FormIniStorage.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QSize WindowSize(1048, 704);

// Counts of the controls the peer gets, taken from the built main window.
struct TControlCounts {
    int Panels = 0;
    int Edits = 0;
    int Buttons = 0;
};

TControlCounts CountControls(const QWidget &Window)
{
    TControlCounts counts;
    counts.Panels = int(Window.findChildren<TQHPanel *>().size());
    counts.Edits = int(Window.findChildren<QLineEdit *>().size());
    counts.Buttons = int(Window.findChildren<QAbstractButton *>().size());
    return counts;
}

std::unique_ptr<QMainWindow> StockWindow(const TControlCounts &Counts)
{
    auto window = std::make_unique<QMainWindow>();
    auto *central = new QWidget(window.get());
    auto *layout = new QHBoxLayout(central);
    auto *left = new QWidget(central);
    auto *grid = new QGridLayout(left);
    for (int i = 0; i < Counts.Panels; ++i) {
        auto *box = new QGroupBox(QStringLiteral("Panel %1").arg(i), left);
        grid->addWidget(box, i / 4, i % 4);
    }
    for (int i = 0; i < Counts.Edits; ++i)
        grid->addWidget(new QLineEdit(QStringLiteral("255,102,000"), left), Counts.Panels / 4 + 1 + i / 4,
                        i % 4);
    for (int i = 0; i < Counts.Buttons; ++i)
        grid->addWidget(new QToolButton(left), Counts.Panels / 4 + Counts.Edits / 4 + 2 + i / 6, i % 4);
    // The main window starts with an empty palette: the table has its header only.
    auto *model = new QStandardItemModel(0, 6, window.get());
    auto *table = new QTableView(central);
    table->setModel(model);
    layout->addWidget(left);
    layout->addWidget(table, 1);
    window->setCentralWidget(central);
    window->resize(WindowSize);
    return window;
}

void Repaint(benchmark::State &State, QWidget &Window)
{
    Window.show();
    QCoreApplication::processEvents();
    QImage target(Window.size(), QImage::Format_ARGB32_Premultiplied);
    Window.render(&target);
    for (auto _ : State) {
        Window.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void BM_FormMainRepaint(benchmark::State &State)
{
    QTemporaryDir dir;
    TFormMain form(dir.filePath(QStringLiteral("hueset")), {});
    form.resize(WindowSize);
    Repaint(State, form);
    form.findChild<TQHFormIniStorage *>(QStringLiteral("QHFormIniStorage1"))->SetEnabled(false);
}
BENCHMARK(BM_FormMainRepaint)->Unit(benchmark::kMillisecond);

void BM_StockWidgetsRepaint(benchmark::State &State)
{
    QTemporaryDir dir;
    TControlCounts counts;
    {
        TFormMain form(dir.filePath(QStringLiteral("hueset")), {});
        counts = CountControls(form);
        form.findChild<TQHFormIniStorage *>(QStringLiteral("QHFormIniStorage1"))->SetEnabled(false);
    }
    std::unique_ptr<QMainWindow> window = StockWindow(counts);
    Repaint(State, *window);
    State.counters["panels"] = counts.Panels;
    State.counters["edits"] = counts.Edits;
    State.counters["buttons"] = counts.Buttons;
}
BENCHMARK(BM_StockWidgetsRepaint)->Unit(benchmark::kMillisecond);

} // namespace
