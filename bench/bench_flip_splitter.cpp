// Full repaints of the flip panel and the splitter against the Qt widgets that
// play the same part: a group box with a title, and a splitter's handle.

#include "controls/FlipPanel.h"
#include "controls/Splitter.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QSplitter>
#include <QStyleFactory>

#include <benchmark/benchmark.h>

namespace {

void RenderLoop(benchmark::State &State, QWidget &Widget)
{
    QImage image(Widget.size(), QImage::Format_RGB32);
    for (auto _ : State) {
        Widget.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_FlipPanelRender(benchmark::State &State)
{
    TQHNxFlipPanel panel;
    panel.SetAdaptiveColors(false);
    panel.SetHeaderStyle(hsGradient);
    panel.SetHeaderHeight(20);
    panel.SetHeaderColor(0xC1C1C1);
    panel.SetHeaderColorTo(0xB9B9B9);
    panel.SetCaption(QStringLiteral("SET / COPY  COLOR"));
    panel.resize(437, 213);
    RenderLoop(State, panel);
}
BENCHMARK(BM_FlipPanelRender);

void BM_QGroupBoxRender(benchmark::State &State)
{
    QGroupBox box(QStringLiteral("SET / COPY  COLOR"));
    box.setCheckable(true); // a header the user can click, as the panel's
    box.resize(437, 213);
    RenderLoop(State, box);
}
BENCHMARK(BM_QGroupBoxRender);

// Arg 1: a stepped face of 64 bands; 0: the main window's flat face.
void BM_SplitterRender(benchmark::State &State)
{
    TQHAdvSplitter splitter;
    splitter.Appearance()->SetColorTo(State.range(0) ? 0x808080 : clWhite);
    splitter.SetGripStyle(sgFlatDots);
    splitter.resize(6, 647);
    RenderLoop(State, splitter);
}
BENCHMARK(BM_SplitterRender)->ArgName("stepped")->Arg(0)->Arg(1);

void BM_QSplitterHandleRender(benchmark::State &State)
{
    QSplitter splitter;
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    splitter.setHandleWidth(6);
    splitter.resize(1048, 647);
    splitter.handle(1)->resize(6, 647);
    RenderLoop(State, *splitter.handle(1));
}
BENCHMARK(BM_QSplitterHandleRender);

} // namespace
