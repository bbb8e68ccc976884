// The palette grid with 100 000 colours (offscreen platform, Fusion style):
// the load into the model with the first paint of the shown view, a sort by
// name, selecting a row, and the memory the rows add. The peer, measured in
// the same run, holds the same rows in a QStandardItemModel on a QTableView,
// as a straightforward Qt program does. A last benchmark loads and paints
// 1 000 000 colours.

#include "app/PaletteCommands.h"
#include "app/PaletteGrid.h"
#include "color/ColorNotations.h"
#include "palette/ColorPalette.h"
#include "palette/PaletteGridModel.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int ColorCount = 100000;
constexpr int MillionColorCount = 1000000;
constexpr QSize ViewSize(800, 600);

using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point Start)
{
    return std::chrono::duration<double>(TClock::now() - Start).count();
}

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

void FillPalette(TColorPalette &Palette, int Count)
{
    TColorGroup &Group = Palette.AddGroup(QStringLiteral("Group1"));
    Group.ReserveColors(Count);
    std::uint32_t State = 2026;
    for (int I = 0; I < Count; ++I) {
        State = State * 1664525u + 1013904223u;
        Group.AddColor(static_cast<TColor>((State >> 8) & 0xFFFFFF), QStringLiteral("Color %1").arg(I));
    }
}

const TColorPalette &Palette()
{
    static const auto *Result = [] {
        auto *P = new TColorPalette;
        FillPalette(*P, ColorCount);
        return P;
    }();
    return *Result;
}

// The peer's rows: the same cells as our grid shows, one item each.
std::unique_ptr<QStandardItemModel> PeerModel(const TColorPalette &Source)
{
    auto Model = std::make_unique<QStandardItemModel>(0, PaletteColumnCount);
    const TColorGroup &Group = Source.GetColorGroup(0);
    for (int I = 0; I < Group.Count(); ++I) {
        const TColorItem Item = Group.GetColorItem(I);
        const TRgbChannels C = GetRgbChannels(Item.Color);
        QList<QStandardItem *> Row;
        Row << new QStandardItem(QString::number(I + 1));
        auto *Swatch = new QStandardItem;
        Swatch->setData(QColor(C.R, C.G, C.B), Qt::DecorationRole);
        Row << Swatch << new QStandardItem(ColorToHtmlStr(Item.Color, u"#", true));
        for (int Channel : {int(C.R), int(C.G), int(C.B)}) {
            auto *Cell = new QStandardItem;
            Cell->setData(Channel, Qt::DisplayRole);
            Row << Cell;
        }
        Row << new QStandardItem(ColorToDelphiHexStr(Item.Color, u"$"))
            << new QStandardItem(ColorToDelphiIntStr(Item.Color)) << new QStandardItem(Item.Name)
            << new QStandardItem(QStringLiteral("0"));
        Model->appendRow(Row);
    }
    return Model;
}

void ShowAndPaint(QWidget &View, QWidget *Viewport)
{
    View.resize(ViewSize);
    View.show();
    Viewport->repaint();
    QCoreApplication::processEvents();
}

// Our model and grid, loaded from the palette.
struct TOurGrid {
    TPaletteGridModel Model;
    TPaletteCommands Commands{&Model};
    TPaletteGrid Grid{&Model};
};

struct TPeerGrid {
    std::unique_ptr<QStandardItemModel> Model;
    QTableView View;
};

void BM_GridLoadAndFirstPaint(benchmark::State &State)
{
    const TColorPalette &Source = Palette();
    for (auto _ : State) {
        const auto Start = TClock::now();
        auto Ours = std::make_unique<TOurGrid>();
        Ours->Model.LoadGridFromColorPalette(Source);
        ShowAndPaint(Ours->Grid, Ours->Grid.viewport());
        State.SetIterationTime(SecondsSince(Start));
        if (Ours->Model.rowCount() != ColorCount)
            State.SkipWithError("rows missing");
        State.PauseTiming();
        Ours.reset();
        State.ResumeTiming();
    }
}

void BM_PeerLoadAndFirstPaint(benchmark::State &State)
{
    const TColorPalette &Source = Palette();
    for (auto _ : State) {
        const auto Start = TClock::now();
        auto Peer = std::make_unique<TPeerGrid>();
        Peer->Model = PeerModel(Source);
        Peer->View.setModel(Peer->Model.get());
        ShowAndPaint(Peer->View, Peer->View.viewport());
        State.SetIterationTime(SecondsSince(Start));
        State.PauseTiming();
        Peer.reset();
        State.ResumeTiming();
    }
}

void BM_GridSortByName(benchmark::State &State)
{
    TOurGrid Ours;
    Ours.Model.LoadGridFromColorPalette(Palette());
    ShowAndPaint(Ours.Grid, Ours.Grid.viewport());
    const std::vector<TPaletteRow> Original = Ours.Model.Rows();
    for (auto _ : State) {
        const auto Start = TClock::now();
        // Through the undo stack, as a click on the header does.
        Ours.Commands.SortRows(colName, Qt::AscendingOrder);
        Ours.Grid.viewport()->repaint();
        State.SetIterationTime(SecondsSince(Start));
        State.PauseTiming();
        Ours.Model.SetRows(Original);
        Ours.Commands.ResetHistory();
        State.ResumeTiming();
    }
}

void BM_PeerSortByName(benchmark::State &State)
{
    TPeerGrid Peer;
    Peer.Model = PeerModel(Palette());
    Peer.View.setModel(Peer.Model.get());
    ShowAndPaint(Peer.View, Peer.View.viewport());
    for (auto _ : State) {
        const auto Start = TClock::now();
        Peer.Model->sort(colName, Qt::AscendingOrder);
        Peer.View.viewport()->repaint();
        State.SetIterationTime(SecondsSince(Start));
        State.PauseTiming();
        // Back to the original order: the position column sorts numerically as text here, so
        // rebuild the model instead.
        Peer.View.setModel(nullptr);
        Peer.Model = PeerModel(Palette());
        Peer.View.setModel(Peer.Model.get());
        Peer.View.viewport()->repaint();
        State.ResumeTiming();
    }
}

// One press of Down on the focused grid: the focus row moves, the row is
// selected and (ours) its colour is reported.
void BM_GridSelectRow(benchmark::State &State)
{
    TOurGrid Ours;
    Ours.Model.LoadGridFromColorPalette(Palette());
    ShowAndPaint(Ours.Grid, Ours.Grid.viewport());
    TColor Last = clNone;
    QObject::connect(&Ours.Grid, &TPaletteGrid::RowColorSelected, [&Last](TColor Color) { Last = Color; });
    Ours.Grid.setFocus();
    Ours.Grid.setCurrentIndex(Ours.Model.index(0, colName));
    for (auto _ : State) {
        QTest::keyClick(&Ours.Grid, Qt::Key_Down);
        if (Ours.Grid.SelectedRow() >= ColorCount - 1)
            Ours.Grid.setCurrentIndex(Ours.Model.index(0, colName));
        Ours.Grid.viewport()->repaint();
    }
    benchmark::DoNotOptimize(Last);
    if (Last == clNone)
        State.SkipWithError("no row colour reported");
}

void BM_PeerSelectRow(benchmark::State &State)
{
    TPeerGrid Peer;
    Peer.Model = PeerModel(Palette());
    Peer.View.setModel(Peer.Model.get());
    Peer.View.setSelectionBehavior(QAbstractItemView::SelectRows);
    ShowAndPaint(Peer.View, Peer.View.viewport());
    Peer.View.setFocus();
    Peer.View.setCurrentIndex(Peer.Model->index(0, colName));
    for (auto _ : State) {
        QTest::keyClick(&Peer.View, Qt::Key_Down);
        if (Peer.View.currentIndex().row() >= ColorCount - 1)
            Peer.View.setCurrentIndex(Peer.Model->index(0, colName));
        Peer.View.viewport()->repaint();
    }
}

// The resident memory 100 000 rows add, loaded and shown. Each round reads a
// palette of its own and drops it after the load, as the program does, so the
// names the rows share with it count as the rows' own.
template <typename TMake> void MeasureMemory(benchmark::State &State, TMake Make)
{
    double Added = 0;
    for (auto _ : State) {
        malloc_trim(0);
        const double Before = StatusMiB("VmRSS");
        auto Shown = Make();
        QCoreApplication::processEvents();
        malloc_trim(0); // the palette read for the load is gone again
        Added = StatusMiB("VmRSS") - Before;
        State.PauseTiming();
        Shown.reset();
        State.ResumeTiming();
    }
    State.counters["added_mib"] = Added;
}

void BM_GridMemory(benchmark::State &State)
{
    MeasureMemory(State, [] {
        auto Ours = std::make_unique<TOurGrid>();
        {
            TColorPalette Source;
            FillPalette(Source, ColorCount);
            Ours->Model.LoadGridFromColorPalette(Source);
        }
        ShowAndPaint(Ours->Grid, Ours->Grid.viewport());
        return Ours;
    });
}

void BM_PeerMemory(benchmark::State &State)
{
    MeasureMemory(State, [] {
        auto Peer = std::make_unique<TPeerGrid>();
        {
            TColorPalette Source;
            FillPalette(Source, ColorCount);
            Peer->Model = PeerModel(Source);
        }
        Peer->View.setModel(Peer->Model.get());
        ShowAndPaint(Peer->View, Peer->View.viewport());
        return Peer;
    });
}

void BM_GridLoadMillion(benchmark::State &State)
{
    TColorPalette Million;
    FillPalette(Million, MillionColorCount);
    for (auto _ : State) {
        const auto Start = TClock::now();
        auto Ours = std::make_unique<TOurGrid>();
        Ours->Model.LoadGridFromColorPalette(Million);
        ShowAndPaint(Ours->Grid, Ours->Grid.viewport());
        State.SetIterationTime(SecondsSince(Start));
        State.PauseTiming();
        Ours.reset();
        State.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_GridLoadAndFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_PeerLoadAndFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GridSortByName)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_PeerSortByName)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GridSelectRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerSelectRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridMemory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PeerMemory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GridLoadMillion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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
