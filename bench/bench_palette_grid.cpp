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
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(Field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stod(line.substr(prefix.size())) / 1024.0;
    return 0;
}

void FillPalette(TColorPalette &Palette, int Count)
{
    TColorGroup &group = Palette.AddGroup(QStringLiteral("Group1"));
    group.ReserveColors(Count);
    std::uint32_t state = 2026;
    for (int i = 0; i < Count; ++i) {
        state = state * 1664525u + 1013904223u;
        group.AddColor(static_cast<TColor>((state >> 8) & 0xFFFFFF), QStringLiteral("Color %1").arg(i));
    }
}

const TColorPalette &Palette()
{
    static const auto *result = [] {
        auto *p = new TColorPalette;
        FillPalette(*p, ColorCount);
        return p;
    }();
    return *result;
}

// The peer's rows: the same cells as our grid shows, one item each.
std::unique_ptr<QStandardItemModel> PeerModel(const TColorPalette &Source)
{
    auto model = std::make_unique<QStandardItemModel>(0, PaletteColumnCount);
    const TColorGroup &group = Source.GetColorGroup(0);
    for (int i = 0; i < group.Count(); ++i) {
        const TColorItem item = group.GetColorItem(i);
        const TRgbChannels c = GetRgbChannels(item.Color);
        QList<QStandardItem *> row;
        row << new QStandardItem(QString::number(i + 1));
        auto *swatch = new QStandardItem;
        swatch->setData(QColor(c.R, c.G, c.B), Qt::DecorationRole);
        row << swatch << new QStandardItem(ColorToHtmlStr(item.Color, u"#", true));
        for (int channel : {int(c.R), int(c.G), int(c.B)}) {
            auto *cell = new QStandardItem;
            cell->setData(channel, Qt::DisplayRole);
            row << cell;
        }
        row << new QStandardItem(ColorToDelphiHexStr(item.Color, u"$"))
            << new QStandardItem(ColorToDelphiIntStr(item.Color)) << new QStandardItem(item.Name)
            << new QStandardItem(QStringLiteral("0"));
        model->appendRow(row);
    }
    return model;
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
    const TColorPalette &source = Palette();
    for (auto _ : State) {
        const auto start = TClock::now();
        auto ours = std::make_unique<TOurGrid>();
        ours->Model.LoadGridFromColorPalette(source);
        ShowAndPaint(ours->Grid, ours->Grid.viewport());
        State.SetIterationTime(SecondsSince(start));
        if (ours->Model.rowCount() != ColorCount)
            State.SkipWithError("rows missing");
        State.PauseTiming();
        ours.reset();
        State.ResumeTiming();
    }
}

void BM_PeerLoadAndFirstPaint(benchmark::State &State)
{
    const TColorPalette &source = Palette();
    for (auto _ : State) {
        const auto start = TClock::now();
        auto peer = std::make_unique<TPeerGrid>();
        peer->Model = PeerModel(source);
        peer->View.setModel(peer->Model.get());
        ShowAndPaint(peer->View, peer->View.viewport());
        State.SetIterationTime(SecondsSince(start));
        State.PauseTiming();
        peer.reset();
        State.ResumeTiming();
    }
}

void BM_GridSortByName(benchmark::State &State)
{
    TOurGrid ours;
    ours.Model.LoadGridFromColorPalette(Palette());
    ShowAndPaint(ours.Grid, ours.Grid.viewport());
    const std::vector<TPaletteRow> original = ours.Model.Rows();
    for (auto _ : State) {
        const auto start = TClock::now();
        // Through the undo stack, as a click on the header does.
        ours.Commands.SortRows(colName, Qt::AscendingOrder);
        ours.Grid.viewport()->repaint();
        State.SetIterationTime(SecondsSince(start));
        State.PauseTiming();
        ours.Model.SetRows(original);
        ours.Commands.ResetHistory();
        State.ResumeTiming();
    }
}

void BM_PeerSortByName(benchmark::State &State)
{
    TPeerGrid peer;
    peer.Model = PeerModel(Palette());
    peer.View.setModel(peer.Model.get());
    ShowAndPaint(peer.View, peer.View.viewport());
    for (auto _ : State) {
        const auto start = TClock::now();
        peer.Model->sort(colName, Qt::AscendingOrder);
        peer.View.viewport()->repaint();
        State.SetIterationTime(SecondsSince(start));
        State.PauseTiming();
        // Back to the original order: the position column sorts numerically as text here, so
        // rebuild the model instead.
        peer.View.setModel(nullptr);
        peer.Model = PeerModel(Palette());
        peer.View.setModel(peer.Model.get());
        peer.View.viewport()->repaint();
        State.ResumeTiming();
    }
}

// One press of Down on the focused grid: the focus row moves, the row is
// selected and (ours) its colour is reported.
void BM_GridSelectRow(benchmark::State &State)
{
    TOurGrid ours;
    ours.Model.LoadGridFromColorPalette(Palette());
    ShowAndPaint(ours.Grid, ours.Grid.viewport());
    TColor last = clNone;
    QObject::connect(&ours.Grid, &TPaletteGrid::RowColorSelected, [&last](TColor Color) { last = Color; });
    ours.Grid.setFocus();
    ours.Grid.setCurrentIndex(ours.Model.index(0, colName));
    for (auto _ : State) {
        QTest::keyClick(&ours.Grid, Qt::Key_Down);
        if (ours.Grid.SelectedRow() >= ColorCount - 1)
            ours.Grid.setCurrentIndex(ours.Model.index(0, colName));
        ours.Grid.viewport()->repaint();
    }
    benchmark::DoNotOptimize(last);
    if (last == clNone)
        State.SkipWithError("no row colour reported");
}

void BM_PeerSelectRow(benchmark::State &State)
{
    TPeerGrid peer;
    peer.Model = PeerModel(Palette());
    peer.View.setModel(peer.Model.get());
    peer.View.setSelectionBehavior(QAbstractItemView::SelectRows);
    ShowAndPaint(peer.View, peer.View.viewport());
    peer.View.setFocus();
    peer.View.setCurrentIndex(peer.Model->index(0, colName));
    for (auto _ : State) {
        QTest::keyClick(&peer.View, Qt::Key_Down);
        if (peer.View.currentIndex().row() >= ColorCount - 1)
            peer.View.setCurrentIndex(peer.Model->index(0, colName));
        peer.View.viewport()->repaint();
    }
}

// The resident memory 100 000 rows add, loaded and shown. Each round reads a
// palette of its own and drops it after the load, as the program does, so the
// names the rows share with it count as the rows' own.
template <typename TMake> void MeasureMemory(benchmark::State &State, TMake Make)
{
    double added = 0;
    for (auto _ : State) {
        malloc_trim(0);
        const double before = StatusMiB("VmRSS");
        auto shown = Make();
        QCoreApplication::processEvents();
        malloc_trim(0); // the palette read for the load is gone again
        added = StatusMiB("VmRSS") - before;
        State.PauseTiming();
        shown.reset();
        State.ResumeTiming();
    }
    State.counters["added_mib"] = added;
}

void BM_GridMemory(benchmark::State &State)
{
    MeasureMemory(State, [] {
        auto ours = std::make_unique<TOurGrid>();
        {
            TColorPalette source;
            FillPalette(source, ColorCount);
            ours->Model.LoadGridFromColorPalette(source);
        }
        ShowAndPaint(ours->Grid, ours->Grid.viewport());
        return ours;
    });
}

void BM_PeerMemory(benchmark::State &State)
{
    MeasureMemory(State, [] {
        auto peer = std::make_unique<TPeerGrid>();
        {
            TColorPalette source;
            FillPalette(source, ColorCount);
            peer->Model = PeerModel(source);
        }
        peer->View.setModel(peer->Model.get());
        ShowAndPaint(peer->View, peer->View.viewport());
        return peer;
    });
}

void BM_GridLoadMillion(benchmark::State &State)
{
    TColorPalette million;
    FillPalette(million, MillionColorCount);
    for (auto _ : State) {
        const auto start = TClock::now();
        auto ours = std::make_unique<TOurGrid>();
        ours->Model.LoadGridFromColorPalette(million);
        ShowAndPaint(ours->Grid, ours->Grid.viewport());
        State.SetIterationTime(SecondsSince(start));
        State.PauseTiming();
        ours.reset();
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
