/*
 * Computes where a button's glyph and caption go, and recolours glyph images for the hot and
 * disabled looks. The layout overload that takes a font and an image only measures them and hands
 * the sizes to the arithmetic one. The effects change an image in place, choosing between pixels
 * and palette by its format; GlyphForLook chains them on a copy of its own. The true-colour paths
 * convert to a 32-bit format before running the shared pixel loop.
 */
#include "controls/GlyphEffects.h"

#include "color/Color.h"
#include "controls/Canvas.h"

#include <QColorSpace>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QPixmap>

#include <array>
#include <cmath>

namespace {

// Brings a true-colour image to ARGB32 (with alpha) or RGB32 (without), the
// two formats the pixel loops work on.
void ToWorkingFormat(QImage &Image)
{
    // Both formats hold colour that is not multiplied by alpha, so the loops can change colour and
    // alpha independently.
    const QImage::Format wanted = Image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (Image.format() != wanted)
        Image.convertTo(wanted);
}

// Image must already be in a 32-bit format, because each line is read as QRgb values. Lines are
// stepped by bytesPerLine rather than by width.
template <typename PerPixel> void ForEachPixel(QImage &Image, PerPixel Fn)
{
    const int w = Image.width(), h = Image.height();
    uchar *bits = Image.bits(); // detaches once
    const qsizetype stride = Image.bytesPerLine();
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(bits + y * stride);
        for (int x = 0; x < w; ++x)
            line[x] = Fn(line[x]);
    }
}

// The brightening table of a gamma value. The last one is kept: buttons ask
// for the same value on every repaint.
const std::array<int, 256> &GammaTable(float Gamma)
{
    // The starting 0 matches no request, since GammaCorrectPng raises Gamma to at least 0.1, so
    // the first call fills the table. Each thread has its own table and needs no lock, but the
    // returned reference changes content at the next call with another gamma.
    thread_local float cachedGamma = 0.0f;
    thread_local std::array<int, 256> table{};
    if (cachedGamma != Gamma) {
        for (int i = 0; i < 256; ++i) {
            // With Gamma 2, channel 64 becomes sqrt(64 / 255) x 255 = 127.75, stored as 128; 0 and
            // 255 stay put.
            double v = std::pow(i / 255.0, 1.0 / static_cast<double>(Gamma)) * 255.0;
            if (v > 255.0)
                v = 255.0;
            table[i] = RoundHalfEven(v);
        }
        cachedGamma = Gamma;
    }
    return table;
}

QRgb GrayscaleRgb(QRgb Pixel, int Amount)
{
    const int r = qRed(Pixel), g = qGreen(Pixel), b = qBlue(Pixel);
    // The weights add up to 256, so the shift brings the sum back to 0..255. Pure red gives 77 x
    // 255 >> 8 = 76, and Amount 255 then sets all three channels to 76.
    const int gray = (77 * r + 150 * g + 29 * b) >> 8;
    auto mix = [&](int c) { return ((255 - Amount) * c + Amount * gray + 128) >> 8; };
    return qRgba(mix(r), mix(g), mix(b), qAlpha(Pixel));
}

} // namespace

bool IsGrayFormat(QImage::Format Format)
{
    return Format == QImage::Format_Grayscale8 || Format == QImage::Format_Grayscale16;
}

bool IsPaletteFormat(QImage::Format Format)
{
    return Format == QImage::Format_Indexed8 || Format == QImage::Format_Mono ||
           Format == QImage::Format_MonoLSB;
}

// Works relative to R's corner and adds the corner at the end. The glyph is placed first, because
// the caption's position along the layout axis is derived from it.
TGlyphTextLayout CalcGlyphTextLayout(QSize GlyphSize, QSize TextSize, const QRect &R, bool RightToLeft,
                                     int Spacing, int Margin, TButtonLayout Layout, bool Offset)
{
    if (RightToLeft) {
        if (Layout == blGlyphLeft)
            Layout = blGlyphRight;
        else if (Layout == blGlyphRight)
            Layout = blGlyphLeft;
    }
    const int w = R.width(), h = R.height();
    const int gw = GlyphSize.width(), gh = GlyphSize.height();
    const int tw = TextSize.width(), th = TextSize.height();
    const bool horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;

    TGlyphTextLayout out;
    if (horizontal)
        out.Glyph.setY((h - gh + 1) / 2);
    else
        out.Glyph.setX((w - gw + 1) / 2);

    // With only one of the two present there is no gap. This has to come before the -1 tests, so
    // that a lone glyph with both values -1 is centred instead of placed a third of the way in.
    if (tw == 0 || gw == 0)
        Spacing = 0;

    // Extents along the layout axis.
    const int extent = horizontal ? w : h;
    const int glyph = horizontal ? gw : gh;
    const int text = horizontal ? tw : th;
    // Three equal gaps: extent 100, glyph 16 and text 54 leave 30, so the glyph starts at 10 and
    // the text at 36, ending at 90.
    if (Margin == -1 && Spacing == -1) {
        Margin = (extent - glyph - text) / 3;
        Spacing = Margin;
    } else if (Margin == -1) {
        // The same sizes with Spacing 4 give (100 - 74) / 2 = 13 on either side of the pair.
        Margin = (extent - (glyph + Spacing + text)) / 2;
    } else if (Spacing == -1) {
        // The caption is centred in what the margin and the glyph leave over. The result turns
        // negative, and the two overlap, when they do not fit.
        Spacing = ((extent - Margin - glyph) - text) / 2;
    }

    switch (Layout) {
    case blGlyphLeft:
        out.Glyph.setX(Margin);
        break;
    case blGlyphRight:
        out.Glyph.setX(w - Margin - gw);
        break;
    case blGlyphTop:
        out.Glyph.setY(Margin);
        break;
    case blGlyphBottom:
        out.Glyph.setY(h - Margin - gh);
        break;
    }

    if (horizontal)
        out.Text.setY((h - th) / 2);
    else
        out.Text.setX((w - tw) / 2);
    switch (Layout) {
    case blGlyphLeft:
        out.Text.setX(out.Glyph.x() + gw + Spacing);
        break;
    case blGlyphRight:
        out.Text.setX(out.Glyph.x() - Spacing - tw);
        break;
    case blGlyphTop:
        out.Text.setY(out.Glyph.y() + gh + Spacing);
        break;
    case blGlyphBottom:
        out.Text.setY(out.Glyph.y() - Spacing - th);
        break;
    }

    const QPoint shift = QPoint(R.left(), R.top()) + (Offset ? QPoint(1, 1) : QPoint(0, 0));
    out.Glyph += shift;
    out.Text += shift;
    return out;
}

QSize SingleLineTextSize(const QFont &Font, const QString &Text)
{
    // The height is 0 here too, although the font's line height would otherwise be returned.
    if (Text.isEmpty())
        return QSize(0, 0);
    const QFontMetrics fm(Font);
    QString line = StripAccelerator(Text);
    line.replace(u'\n', u' ').replace(u'\r', u' ');
    return QSize(fm.horizontalAdvance(line), fm.height());
}

TGlyphTextLayout CalcGlyphTextLayout(const QFont &Font, const QImage &Image, const QRect &R,
                                     Qt::LayoutDirection Direction, int Spacing, int Margin,
                                     TButtonLayout Layout, const QString &Text, bool Offset)
{
    // Layout uses logical units: a 32 x 32 image with a device pixel ratio of 2 counts as 16 x 16.
    const QSize glyph = Image.isNull() ? QSize(0, 0) : Image.deviceIndependentSize().toSize();
    return CalcGlyphTextLayout(glyph, SingleLineTextSize(Font, Text), R, Direction == Qt::RightToLeft,
                               Spacing, Margin, Layout, Offset);
}

bool GammaCorrectPng(QImage &Image, float Gamma)
{
    if (Image.isNull())
        return false;
    if (Gamma < 0.1f)
        Gamma = 0.1f;
    if (IsGrayFormat(Image.format()) || IsPaletteFormat(Image.format()))
        return true;

    const std::array<int, 256> &table = GammaTable(Gamma);
    ToWorkingFormat(Image);
    ForEachPixel(Image,
                 [&](QRgb p) { return qRgba(table[qRed(p)], table[qGreen(p)], table[qBlue(p)], qAlpha(p)); });
    return true;
}

void GrayscalePng(QImage &Image, int Amount)
{
    if (Image.isNull() || IsGrayFormat(Image.format()))
        return;
    Amount = ClampInt(Amount, 0, 255);
    if (IsPaletteFormat(Image.format())) {
        // Changing the entries recolours every pixel that refers to them, so the indexes and the
        // format stay as they are.
        QList<QRgb> table = Image.colorTable();
        for (QRgb &entry : table)
            entry = GrayscaleRgb(entry, Amount);
        Image.setColorTable(table);
        return;
    }
    ToWorkingFormat(Image);
    ForEachPixel(Image, [&](QRgb p) { return GrayscaleRgb(p, Amount); });
}

void FadePngAlpha(QImage &Image, int Amount)
{
    if (Image.isNull())
        return;
    Amount = ClampInt(Amount, 0, 255);
    // Partial alpha in a palette is replaced, not scaled: an entry with alpha 128 also ends up
    // with Amount.
    if (IsGrayFormat(Image.format()) || IsPaletteFormat(Image.format())) {
        // Every pixel gets alpha Amount, a fully transparent palette entry 0.
        Image.convertTo(QImage::Format_ARGB32);
        ForEachPixel(
            Image, [&](QRgb p) { return qRgba(qRed(p), qGreen(p), qBlue(p), qAlpha(p) == 0 ? 0 : Amount); });
        return;
    }
    // An image without alpha comes out of this conversion opaque, so the table below then scales
    // from 255.
    Image.convertTo(QImage::Format_ARGB32);
    // a / 256 x (Amount + 1), rounded half to even, in integers.
    std::array<int, 256> table{};
    for (int a = 0; a < 256; ++a) {
        // Amount 255 multiplies by 256 and leaves alpha unchanged. With Amount 127 an opaque pixel
        // gives 32640, that is q 127 and r 128, a tie that goes up to the even 128.
        const int n = a * (Amount + 1);
        const int q = n >> 8, r = n & 0xFF;
        table[a] = q + ((r > 128 || (r == 128 && (q & 1))) ? 1 : 0);
    }
    ForEachPixel(Image, [&](QRgb p) { return qRgba(qRed(p), qGreen(p), qBlue(p), table[qAlpha(p)]); });
}

void RemovePngGamma(QImage &Image)
{
    // Only the colour-space tag is dropped; the pixel values are not converted.
    if (!Image.isNull() && !IsGrayFormat(Image.format()))
        Image.setColorSpace(QColorSpace());
}

QImage GlyphForLook(const QImage &Image, TGlyphLook Look, int HotGammaFactor, int GrayscaleFactor,
                    int BlendFactor)
{
    // QImage shares its data until written to, so the plain look copies no pixels and the effects
    // leave the caller's image alone.
    QImage glyph = Image;
    switch (Look) {
    case glPlain:
        break;
    case glHot:
        GammaCorrectPng(glyph, static_cast<float>(HotGammaFactor) / 100.0f);
        break;
    case glDisabled:
        // Greying comes first, while a palette image still has its colour table to edit; fading
        // turns it into ARGB32.
        GrayscalePng(glyph, GrayscaleFactor);
        FadePngAlpha(glyph, BlendFactor);
        break;
    }
    return glyph;
}

QImage ImageFromIcon(const QIcon &Icon, qreal DevicePixelRatio)
{
    if (Icon.isNull())
        return QImage();
    const QList<QSize> sizes = Icon.availableSizes();
    // The size is in logical units, so 16 x 16 at a ratio of 2 asks for up to 32 x 32 pixels.
    const QSize size = sizes.isEmpty() ? QSize(16, 16) : sizes.first();
    QImage image = Icon.pixmap(size, DevicePixelRatio).toImage();
    if (!image.isNull() && image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_ARGB32);
    return image;
}
