// PaintGradient for each orientation against Qt's own gradient fills of the
// same size, and a cached angle Draw against a plain image blit.

#include "colors/QtColor.h"
#include "controls/Canvas.h"
#include "controls/Gradient.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <benchmark/benchmark.h>

namespace {

constexpr int Width = 437;
constexpr int Height = 213;
const QRect Area(0, 0, Width, Height);
constexpr TColor From = RgbToColor(255, 255, 255);
constexpr TColor To = RgbToColor(40, 90, 160);

// One image shared by the benchmarks, created on first use. A paint device takes one active
// painter at a time, which holds because each benchmark's painter is a local that ends with its
// function.
QImage &Target()
{
    static QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    return image;
}

void BM_PaintGradient(benchmark::State &State)
{
    // The enumerators travel through Args as plain integers and are cast back here.
    const auto orientation = static_cast<TDgradOrientation>(State.range(0));
    const auto mode = static_cast<TDgradBalanceMode>(State.range(1));
    QPainter p(&Target());
    PrepareCanvas(p);
    for (auto _ : State) {
        PaintGradient(p, Area, From, To, orientation, 50, 45, mode, 255, 100);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintGradient)
    ->ArgNames({"orientation", "mode"})
    ->Args({dgdVertical, bmNormal})
    ->Args({dgdVertical, bmMirror})
    ->Args({dgdHorizontal, bmNormal})
    ->Args({dgdAngle, bmNormal})
    ->Args({dgdRadial, bmNormal})
    ->Args({dgdRectangle, bmNormal});

void BM_QtLinearGradient(benchmark::State &State)
{
    const bool vertical = State.range(0) == 0;
    // The gradient runs along one axis only: from (0, 0) to (0, 213) when vertical, to (437, 0)
    // when horizontal.
    QLinearGradient g(0, 0, vertical ? 0 : Width, vertical ? Height : 0);
    g.setColorAt(0, ToQColor(From));
    g.setColorAt(1, ToQColor(To));
    QPainter p(&Target());
    for (auto _ : State) {
        p.fillRect(Area, g);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_QtLinearGradient)->ArgName("horizontal")->Arg(0)->Arg(1);

void BM_QtRadialGradient(benchmark::State &State)
{
    // The radius is half the width, 218.5, while the corners lie about 243 from the centre. Beyond
    // the radius the default pad spread continues the outer colour, From.
    QRadialGradient g(Width / 2.0, Height / 2.0, Width / 2.0);
    g.setColorAt(0, ToQColor(To));
    g.setColorAt(1, ToQColor(From));
    QPainter p(&Target());
    for (auto _ : State) {
        p.fillRect(Area, g);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_QtRadialGradient);

// Repeated Draw of an unchanged angle gradient: the cached picture is copied.
void BM_AngleDrawCached(benchmark::State &State)
{
    TQHGradientEx gradient;
    gradient.SetOrientation(dgdAngle);
    gradient.SetColorFrom(From);
    gradient.SetColorTo(To);
    QPainter p(&Target());
    PrepareCanvas(p);
    gradient.Draw(p, Area); // renders the picture once
    for (auto _ : State) {
        gradient.Draw(p, Area);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AngleDrawCached);

// The peer: one drawImage of a picture of the same size (the diagonal square).
void BM_DrawImage(benchmark::State &State)
{
    const int d = AngleDiagonal(Area);
    // The picture is opaque, so drawing it needs no blending. Target clips it, so a pass writes at
    // most Width x Height pixels however large the square is.
    QImage picture(d, d, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QPoint origin = AngleOrigin(Area, d);
    QPainter p(&Target());
    for (auto _ : State) {
        p.drawImage(origin, picture);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawImage);

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen while the application object is constructed, so the variable
    // must be set before that. QGuiApplication is enough here, because the benchmarks paint into
    // images and create no widgets.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // This comes after the application has taken its own options out of argc and argv, and removes
    // the benchmark flags in turn.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
