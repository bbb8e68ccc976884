#pragma once

// The glyph-and-caption layout shared by the speed button and the PNG button,
// and the image effects of their hot and disabled glyphs. The effects take the
// PNG colour types apart by QImage format: grey (Grayscale8/16), palette
// (Indexed8, Mono), true colour without alpha and true colour with alpha.

#include <QFlags>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QFont;
class QIcon;

/// Image options of the buttons: how a standard-drawn button shows a disabled
/// glyph (the state looks have factors of their own).
enum TPngOption {
    pngBlendOnDisabled = 0x1,
    pngGrayscaleOnDisabled = 0x2,
};
Q_DECLARE_FLAGS(TPngOptions, TPngOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TPngOptions)

enum TButtonLayout {
    blGlyphLeft,
    blGlyphRight,
    blGlyphTop,
    blGlyphBottom,
};

/// Top-left corners of the glyph and of the caption inside a button.
struct TGlyphTextLayout {
    QPoint Glyph;
    QPoint Text;
    friend bool operator==(const TGlyphTextLayout &, const TGlyphTextLayout &) = default;
};

/// Places a glyph of GlyphSize and a caption of TextSize in R. Margin -1
/// centres the pair, Spacing -1 spreads it; Offset moves both by one pixel
/// right and down (a pressed button).
TGlyphTextLayout CalcGlyphTextLayout(QSize GlyphSize, QSize TextSize, const QRect &R, bool RightToLeft,
                                     int Spacing, int Margin, TButtonLayout Layout, bool Offset);

/// The same, measuring Text as a single line in Font (accelerator marks
/// removed) and taking the glyph size from Image (an empty image has none).
TGlyphTextLayout CalcGlyphTextLayout(const QFont &Font, const QImage &Image, const QRect &R,
                                     Qt::LayoutDirection Direction, int Spacing, int Margin,
                                     TButtonLayout Layout, const QString &Text, bool Offset);

/// Size of Text as a single line in Font; (0, 0) for an empty text.
QSize SingleLineTextSize(const QFont &Font, const QString &Text);

/// Brightens a true-colour image: each channel c becomes 255 x (c / 255)^(1 /
/// Gamma), rounded half to even; alpha is kept. Gamma below 0.1 counts as 0.1.
/// Other formats are left as they are. Returns false for an empty image.
bool GammaCorrectPng(QImage &Image, float Gamma);

/// Moves every colour towards its grey value by Amount / 255 (the palette of a
/// palette image, the pixels of a true-colour one); grey images stay.
void GrayscalePng(QImage &Image, int Amount);

/// Scales the alpha channel to (Amount + 1) / 256; images without alpha get
/// one first (grey and palette images: alpha Amount, transparent entries 0).
/// The result is always Format_ARGB32 for a non-empty image.
void FadePngAlpha(QImage &Image, int Amount);

/// Drops the gamma and colour-space information of a true-colour or palette
/// image, as the buttons do with every image they are given.
void RemovePngGamma(QImage &Image);

/// True for the image formats that play the part of grey PNG images.
bool IsGrayFormat(QImage::Format Format);

/// True for the image formats that play the part of palette PNG images.
bool IsPaletteFormat(QImage::Format Format);

/// How a button shows its glyph: as it is, brightened (hot or pressed) or
/// greyed and faded (disabled).
enum TGlyphLook {
    glPlain,
    glHot,
    glDisabled,
};

/// A copy of Image prepared for Look: glHot applies GammaCorrectPng with
/// HotGammaFactor / 100, glDisabled GrayscalePng and then FadePngAlpha.
QImage GlyphForLook(const QImage &Image, TGlyphLook Look, int HotGammaFactor, int GrayscaleFactor,
                    int BlendFactor);

/// The image a button takes from an action's icon: its first stored size, or
/// 16 x 16 when the icon stores none, at DevicePixelRatio. Null for a null icon.
QImage ImageFromIcon(const QIcon &Icon, qreal DevicePixelRatio);
