// The glyph effects against Qt's own image operations of the same size, and a
// full repaint of the two buttons against Qt's push and tool buttons.

#include "controls/BasicSpeedButton.h"
#include "controls/GlyphEffects.h"
#include "controls/PngButton.h"

#include <QApplication>
#include <QColorSpace>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

// A glyph with a ramp of colours and alphas, Size x Size pixels.
QImage Glyph(int Size)
{
    QImage image(Size, Size, QImage::Format_ARGB32);
    // Row 0 and column 0 come out fully transparent, because alpha is x * y mod 256. At size 16
    // alpha peaks at 15 * 15 = 225 and does not wrap; at 256 it wraps many times. Pixel (8, 8) of
    // a 16-pixel glyph is red 127, green 127, blue 127, alpha 64.
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            image.setPixel(x, y, qRgba(x * 255 / Size, y * 255 / Size, (x + y) * 127 / Size, (x * y) % 256));
    return image;
}

void BM_GammaCorrectPng(benchmark::State &State)
{
    const QImage source = Glyph(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        // QImage is implicitly shared, so this copies no pixels yet; the first write through image
        // detaches it, and that deep copy falls inside the timed loop. Each pass therefore starts
        // from the same untouched glyph.
        QImage image = source;
        GammaCorrectPng(image, 1.3f);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GammaCorrectPng)->ArgName("size")->Arg(16)->Arg(256);

// Qt's colour-space conversion applies a gamma curve to every pixel as well.
void BM_QtColorSpaceGamma(benchmark::State &State)
{
    QImage source = Glyph(static_cast<int>(State.range(0)));
    // This only tags the pixels as linear and changes none of them. Source and target share the
    // sRGB primaries, so the conversion differs in the transfer curve alone.
    source.setColorSpace(QColorSpace(QColorSpace::Primaries::SRgb, 1.0f));
    const QColorSpace target(QColorSpace::Primaries::SRgb, 1.3f);
    for (auto _ : State) {
        QImage image = source.convertedToColorSpace(target);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QtColorSpaceGamma)->ArgName("size")->Arg(16)->Arg(256);

void BM_GrayscalePng(benchmark::State &State)
{
    const QImage source = Glyph(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        QImage image = source;
        GrayscalePng(image, 255);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GrayscalePng)->ArgName("size")->Arg(16)->Arg(256);

void BM_QtGrayscaleConversion(benchmark::State &State)
{
    const QImage source = Glyph(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        // The result has one byte per pixel and no alpha channel, and it goes into a newly
        // allocated image while source stays as it was.
        QImage image = source.convertToFormat(QImage::Format_Grayscale8);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QtGrayscaleConversion)->ArgName("size")->Arg(16)->Arg(256);

void BM_FadePngAlpha(benchmark::State &State)
{
    const QImage source = Glyph(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        QImage image = source;
        // 127 of 255 is about one half, the counterpart of setOpacity(0.5) in BM_QtPainterOpacity.
        FadePngAlpha(image, 127);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FadePngAlpha)->ArgName("size")->Arg(16)->Arg(256);

// The same fade with a painter at half opacity into a cleared image.
void BM_QtPainterOpacity(benchmark::State &State)
{
    const QImage source = Glyph(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        QImage image(source.size(), QImage::Format_ARGB32);
        // A QImage built from a size has undefined pixels, and the painter blends over what is
        // there, so the image has to be cleared first.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setOpacity(0.5);
        p.drawImage(0, 0, source);
        // The painter must finish before the pixels are read. Its set-up and end are part of each
        // timed pass.
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QtPainterOpacity)->ArgName("size")->Arg(16)->Arg(256);

template <typename Button> void RenderLoop(benchmark::State &State, Button &B)
{
    B.resize(75, 25);
    QImage target(B.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : State) {
        // Without DrawWindowBackground the render flags leave out the window's background fill, so
        // the time goes to the button's own painting. Each pass paints over the previous one.
        B.render(&target, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::ClobberMemory();
    }
}

void BM_PngButtonPaint(benchmark::State &State)
{
    TQHPngButton b(QStringLiteral("Pick color..."));
    b.SetPngImage(Glyph(16));
    b.setEnabled(State.range(0) == 0);
    RenderLoop(State, b);
}
BENCHMARK(BM_PngButtonPaint)->ArgName("disabled")->Arg(0)->Arg(1);

void BM_QtPushButtonPaint(benchmark::State &State)
{
    QPushButton b(QStringLiteral("Pick color..."));
    // The icon holds a single normal-mode pixmap, so in the disabled run Qt derives the greyed
    // picture from it.
    b.setIcon(QIcon(QPixmap::fromImage(Glyph(16))));
    b.setEnabled(State.range(0) == 0);
    RenderLoop(State, b);
}
BENCHMARK(BM_QtPushButtonPaint)->ArgName("disabled")->Arg(0)->Arg(1);

void BM_SpeedButtonPaint(benchmark::State &State)
{
    TQHBasicSpeedButton b;
    b.SetCaption(QStringLiteral("OK"));
    b.SetPngImage(Glyph(16));
    RenderLoop(State, b);
}
BENCHMARK(BM_SpeedButtonPaint);

void BM_QtToolButtonPaint(benchmark::State &State)
{
    QToolButton b;
    b.setText(QStringLiteral("OK"));
    b.setIcon(QIcon(QPixmap::fromImage(Glyph(16))));
    // A tool button with an icon shows no text by default; this makes it draw both, as the caption
    // and glyph set on the speed button call for.
    b.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b.setAutoRaise(true);
    RenderLoop(State, b);
}
BENCHMARK(BM_QtToolButtonPaint);

} // namespace
