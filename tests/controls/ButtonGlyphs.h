#pragma once

// The glyph the button tests paint with, and glyph factors that show whether a
// button hands its own factors to the glyph effects.

#include "controls/GlyphEffects.h"

#include <QImage>

constexpr QRgb GlyphPixel = 0xFF8040C8; // opaque (128, 64, 200)

/// A square glyph of one colour.
inline QImage SolidGlyph(QRgb Pixel = GlyphPixel, int Size = 16)
{
    QImage image(Size, Size, QImage::Format_ARGB32);
    image.fill(Pixel);
    return image;
}

/// Factors unlike the defaults and unlike each other, so that a swapped or
/// ignored one shows.
constexpr int TestHotGammaFactor = 200;
constexpr int TestGrayscaleFactor = 128;
constexpr int TestBlendFactor = 63;

template <typename TAppearance> void SetTestGlyphFactors(TAppearance &Appearance)
{
    Appearance.SetGlyphHotGammaFactor(TestHotGammaFactor);
    Appearance.SetGlyphDisabledGrayscaleFactor(TestGrayscaleFactor);
    Appearance.SetGlyphDisabledBlendFactor(TestBlendFactor);
}

/// A pixel of SolidGlyph() as the glyph effects show it in Look with the test factors.
inline QRgb TestGlyphPixel(TGlyphLook Look)
{
    return GlyphForLook(SolidGlyph(), Look, TestHotGammaFactor, TestGrayscaleFactor, TestBlendFactor)
        .pixel(0, 0);
}

/// How many pixels of an image are fully transparent and how many fully opaque.
struct TAlphaCounts {
    int Transparent = 0;
    int Opaque = 0;
};

inline TAlphaCounts CountAlpha(const QImage &Image)
{
    TAlphaCounts counts;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) {
            counts.Transparent += qAlpha(Image.pixel(x, y)) == 0;
            counts.Opaque += qAlpha(Image.pixel(x, y)) == 255;
        }
    return counts;
}
