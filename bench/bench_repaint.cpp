// One full repaint of the finished main window, against a window of the same
// size built from stock Qt widgets of the same number and kind (group boxes for
// the panels, line edits, tool buttons, a table view), painted the same way.

#include "app/Main.h"
#include "controls/Panel.h"
#include "settings/FormIniStorage.h"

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
    TControlCounts Counts;
    Counts.Panels = int(Window.findChildren<TQHPanel *>().size());
    Counts.Edits = int(Window.findChildren<QLineEdit *>().size());
    Counts.Buttons = int(Window.findChildren<QAbstractButton *>().size());
    return Counts;
}

std::unique_ptr<QMainWindow> StockWindow(const TControlCounts &Counts)
{
    auto Window = std::make_unique<QMainWindow>();
    auto *Central = new QWidget(Window.get());
    auto *Layout = new QHBoxLayout(Central);
    auto *Left = new QWidget(Central);
    auto *Grid = new QGridLayout(Left);
    for (int I = 0; I < Counts.Panels; ++I) {
        auto *Box = new QGroupBox(QStringLiteral("Panel %1").arg(I), Left);
        Grid->addWidget(Box, I / 4, I % 4);
    }
    for (int I = 0; I < Counts.Edits; ++I)
        Grid->addWidget(new QLineEdit(QStringLiteral("255,102,000"), Left), Counts.Panels / 4 + 1 + I / 4,
                        I % 4);
    for (int I = 0; I < Counts.Buttons; ++I)
        Grid->addWidget(new QToolButton(Left), Counts.Panels / 4 + Counts.Edits / 4 + 2 + I / 6, I % 4);
    // The main window starts with an empty palette: the table has its header only.
    auto *Model = new QStandardItemModel(0, 6, Window.get());
    auto *Table = new QTableView(Central);
    Table->setModel(Model);
    Layout->addWidget(Left);
    Layout->addWidget(Table, 1);
    Window->setCentralWidget(Central);
    Window->resize(WindowSize);
    return Window;
}

void Repaint(benchmark::State &State, QWidget &Window)
{
    Window.show();
    QCoreApplication::processEvents();
    QImage Target(Window.size(), QImage::Format_ARGB32_Premultiplied);
    Window.render(&Target);
    for (auto _ : State) {
        Window.render(&Target);
        benchmark::DoNotOptimize(Target.constBits());
    }
}

void BM_FormMainRepaint(benchmark::State &State)
{
    QTemporaryDir Dir;
    TFormMain Form(Dir.filePath(QStringLiteral("hueset")), {});
    Form.resize(WindowSize);
    Repaint(State, Form);
    Form.QHFormIniStorage1->SetEnabled(false);
}
BENCHMARK(BM_FormMainRepaint)->Unit(benchmark::kMillisecond);

void BM_StockWidgetsRepaint(benchmark::State &State)
{
    QTemporaryDir Dir;
    TControlCounts Counts;
    {
        TFormMain Form(Dir.filePath(QStringLiteral("hueset")), {});
        Counts = CountControls(Form);
        Form.QHFormIniStorage1->SetEnabled(false);
    }
    std::unique_ptr<QMainWindow> Window = StockWindow(Counts);
    Repaint(State, *Window);
    State.counters["panels"] = Counts.Panels;
    State.counters["edits"] = Counts.Edits;
    State.counters["buttons"] = Counts.Buttons;
}
BENCHMARK(BM_StockWidgetsRepaint)->Unit(benchmark::kMillisecond);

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
