/*
 * Turns gradient parameters into solid fills and paints them. PlanGradient reduces orientation,
 * balance and speed to one or two parts, GradientBands or GradientRings cut a part into coloured
 * rectangles or ellipses, and PaintBands or PaintRings put those on the painter, merged into one
 * image where possible. The angle orientation paints a horizontal plan into a square picture,
 * turns it in place and draws it centred on the target. TQHGradientEx holds the parameters, marks
 * that picture stale on a change and lets Draw reuse it while the target's diagonal stays the
 * same.
 */
#include "controls/Gradient.h"

#include "colors/QtColor.h"
#include "controls/Canvas.h"
#include "controls/PropertySetters.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>

int MulDiv(int A, int B, int C)
{
    // The error value -1 is also a legitimate result, so a caller cannot tell the two apart and
    // has to rule out C == 0 and overflow itself.
    if (C == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(A) * B;
    const std::int64_t divisor = C;
    std::int64_t quotient = product / divisor;
    const std::int64_t remainder = product % divisor;
    // Integer division truncates towards zero, so a remainder of at least half the divisor moves
    // the quotient one further out: 5 / 2 goes from 2 to 3. The direction comes from the operands
    // because the quotient may be 0 and carry no sign: -1 / 2 truncates to 0 and becomes -1.
    if (2 * std::llabs(remainder) >= std::llabs(divisor))
        quotient += ((product < 0) != (divisor < 0)) ? -1 : 1;
    if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(quotient);
}

TColor GrayColor(int Level)
{
    const int level = ClampInt(Level, 0, 255);
    return level + level * 256 + level * 65536;
}

TColor ChangeColorBrightness(TColor Color, int Percent, bool Lighten)
{
    const TRgbChannels c = GetRgbChannels(ColorToRGB(Color));
    auto change = [&](int channel) {
        // The division truncates, so small channels may not move at all: 5 at 10 percent gives d =
        // 0, and black stays black when lightened. A channel of 200 lightened by 50 percent
        // reaches 300 and is clamped to 255.
        const int d = channel * Percent / 100;
        return ClampInt(Lighten ? channel + d : channel - d, 0, 255);
    };
    return RgbToColor(change(c.R), change(c.G), change(c.B));
}

namespace {

// Signed channel differences b - a of two resolved colours.
struct TChannelDelta {
    int R = 0;
    int G = 0;
    int B = 0;
};

TChannelDelta Delta(const TRgbChannels &a, const TRgbChannels &b)
{
    return {b.R - a.R, b.G - a.G, b.B - a.B};
}

// a + MulDiv(Step, delta, Count) per channel, wrapped to a byte.
TColor StepColor(const TRgbChannels &a, const TChannelDelta &d, int Step, int Count)
{
    // Count must not be 0, or MulDiv adds -1 to each channel. Both callers step only inside loops
    // that run when their count is positive. With Step == Count the result is exactly the end
    // colour.
    return RgbToColor(a.R + MulDiv(Step, d.R, Count), a.G + MulDiv(Step, d.G, Count),
                      a.B + MulDiv(Step, d.B, Count));
}

int LeftOf(const QRect &R)
{
    return R.x();
}
int TopOf(const QRect &R)
{
    return R.y();
}

void PaintFills(QPainter &P, const std::vector<TGradientFill> &Fills)
{
    for (const TGradientFill &fill : Fills) {
        if (fill.Ellipse)
            FillEllipse(P, fill.Rect, fill.Color);
        else
            FillRect(P, fill.Rect, fill.Color);
    }
}

// Bands as one strip of their colours repeated across the rectangle: a single
// fill instead of one per band, with the same pixels.
void PaintBands(QPainter &P, const QRect &Rect, const std::vector<TGradientFill> &Bands, TGradientAxis Axis)
{
    const bool vertical = Axis == gaVertical;
    const int extent = vertical ? Rect.height() : Rect.width();
    // Rows are cheap fills already; columns are merged into one strip.
    if (vertical || Bands.size() < 4 || Rect.width() <= 0 || Rect.height() <= 0) {
        PaintFills(P, Bands);
        return;
    }
    // The strip is one pixel high and as wide as the rectangle; the brush repeats it downwards. It
    // needs no clearing, because bands from GradientBands adjoin and together span the whole
    // width.
    QImage strip(extent, 1, QImage::Format_RGB32);
    if (strip.isNull()) {
        PaintFills(P, Bands);
        return;
    }
    auto *line = reinterpret_cast<QRgb *>(strip.scanLine(0));
    for (const TGradientFill &band : Bands) {
        const QRgb rgb = ToQColor(band.Color).rgb();
        const int from = band.Rect.x() - Rect.x();
        std::fill(line + from, line + from + band.Rect.width(), rgb);
    }
    QBrush brush(strip);
    // A texture brush is anchored at the coordinate origin, not at the filled rectangle. Without
    // this shift a rectangle at x = 10 would start with the colour of strip column 10.
    brush.setTransform(QTransform::fromTranslate(Rect.x(), Rect.y()));
    P.fillRect(Rect, brush);
}

// The columns [Left, Right) of row Y that an ellipse inscribed in R covers
// (pixel centres inside the ellipse); a filled rectangle covers all its columns.
std::pair<int, int> RingSpan(const TGradientFill &Ring, int Y)
{
    // An empty span is returned as {0, 0}, so callers test left < right before using it.
    const QRect &r = Ring.Rect;
    if (r.width() <= 0 || r.height() <= 0 || Y < r.y() || Y >= BottomOf(r))
        return {0, 0};
    if (!Ring.Ellipse)
        return {r.x(), RightOf(r)};
    // Solves the ellipse equation for the row's pixel centre. For a 4 x 4 ellipse at the origin
    // and Y = 0, v = -0.75, q = 0.4375 and half is about 1.32, which gives columns 1 and 2, the
    // span [1, 3). Y = 1 covers the full [0, 4).
    const double a = r.width() / 2.0, b = r.height() / 2.0;
    const double cx = r.x() + a, v = (Y + 0.5 - (r.y() + b)) / b;
    const double q = 1.0 - v * v;
    if (q < 0)
        return {0, 0};
    const double half = a * std::sqrt(q);
    // The 0.5 terms turn the exact edges into the first and last pixel centres inside them; the +
    // 1 makes the right end exclusive. The clamps keep floating-point error from leaving the
    // rectangle.
    const int left = std::max(r.x(), static_cast<int>(std::ceil(cx - half - 0.5)));
    const int right = std::min(RightOf(r), static_cast<int>(std::floor(cx + half - 0.5)) + 1);
    return left < right ? std::pair{left, right} : std::pair{0, 0};
}

// Rings rasterised row by row into a layer that is drawn once: each pixel ends
// with the colour of the last ring covering it, as if every ring had been
// filled in turn, but each ring writes only what the next one leaves.
void PaintRings(QPainter &P, const std::vector<TGradientFill> &Rings)
{
    if (Rings.empty())
        return;
    // Starts null, and uniting a null rectangle with another yields the other one. Rings without
    // area are left out; an empty centre is normal for even sizes.
    QRect bounds;
    for (const TGradientFill &ring : Rings)
        if (ring.Rect.width() > 0 && ring.Rect.height() > 0)
            bounds |= ring.Rect;
    // Only the part the painter can show, in device pixels under a plain translation.
    const QTransform &t = P.worldTransform();
    // The row spans are whole pixels, which holds only while one logical unit is one device pixel.
    // Under scaling or rotation each ring is filled separately through the painter.
    if (t.type() > QTransform::TxTranslate || !P.device()) {
        PaintFills(P, Rings);
        return;
    }
    // The device rectangle is mapped back to logical coordinates, the system the rings and the
    // clip bounds use. This bounds the layer's size however far the rings reach outside the view.
    QRect visible = t.inverted().mapRect(QRect(0, 0, P.device()->width(), P.device()->height()));
    if (P.hasClipping())
        visible &= P.clipBoundingRect().toAlignedRect();
    bounds &= visible;
    if (bounds.isEmpty())
        return;
    QImage layer(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull()) {
        PaintFills(P, Rings);
        return;
    }
    // A new QImage has undefined pixels. Transparent ones let the background show wherever no ring
    // covers the layer, such as the corners around an outer ellipse.
    layer.fill(Qt::transparent);
    std::vector<QRgb> colors;
    colors.reserve(Rings.size());
    for (const TGradientFill &ring : Rings)
        colors.push_back(ToQColor(ring.Color).rgb());
    std::vector<std::pair<int, int>> spans(Rings.size());
    for (int y = bounds.y(); y < BottomOf(bounds); ++y) {
        auto *line = reinterpret_cast<QRgb *>(layer.scanLine(y - bounds.y()));
        auto put = [&](int from, int to, QRgb rgb) {
            from = std::max(from, bounds.x());
            to = std::min(to, RightOf(bounds));
            if (from < to)
                std::fill(line + (from - bounds.x()), line + (to - bounds.x()), rgb);
        };
        // The spans of the whole row are worked out first because each ring below looks at the
        // span of its successor.
        for (std::size_t j = 0; j < Rings.size(); ++j)
            spans[j] = RingSpan(Rings[j], y);
        for (std::size_t j = 0; j < Rings.size(); ++j) {
            const auto [l, r] = spans[j];
            if (l >= r)
                continue;
            if (j + 1 < Rings.size()) {
                const auto [nl, nr] = spans[j + 1];
                // The next ring will overwrite the middle, so only the two sides are written: [0,
                // 10) followed by [3, 7) writes [0, 3) and [7, 10). If the next span is empty or
                // sticks out, the full span is written and painting order settles the overlap.
                if (nl < nr && l <= nl && nr <= r) {
                    put(l, nl, colors[j]);
                    put(nr, r, colors[j]);
                    continue;
                }
            }
            put(l, r, colors[j]);
        }
    }
    P.drawImage(bounds.topLeft(), layer);
}

void PaintPlan(QPainter &P, const TGradientPlan &Plan)
{
    // The underlay has to come first: it supplies the colour in the corners of a radial gradient,
    // which the outer circle does not reach.
    if (!Plan.Underlay.isEmpty())
        FillRect(P, Plan.Underlay, Plan.UnderlayColor);
    // The order of the parts matters for rings. The second part lies on the Inner area of the
    // first and must be painted over it.
    for (const TGradientPart &part : Plan.Parts) {
        if (Plan.Rings)
            FillGradientRings(P, part.Rect, part.ColorA, part.ColorB, part.Steps, part.Inner, Plan.Shape);
        else
            FillGradientBands(P, part.Rect, part.ColorA, part.ColorB, part.Steps, Plan.Axis);
    }
}

void DrawAngleBitmap(QPainter &P, const QRect &Rect, const QImage &Bitmap, bool ClipToRect)
{
    if (Bitmap.isNull())
        return;
    // The picture is square, so its width alone places it. For a 30 x 40 target the side is 50 and
    // the picture overhangs by 10 pixels left and right and 5 above and below, unless it is
    // clipped.
    const QPoint origin = AngleOrigin(Rect, Bitmap.width());
    if (ClipToRect) {
        TClipScope clip(P, Rect);
        P.drawImage(origin, Bitmap);
    } else {
        P.drawImage(origin, Bitmap);
    }
}

} // namespace

std::vector<TGradientFill> GradientBands(const QRect &Rect, TColor ColorA, TColor ColorB, int Steps,
                                         TGradientAxis Axis)
{
    std::vector<TGradientFill> bands;
    const TRgbChannels a = GetRgbChannels(ColorToRGB(ColorA));
    const TChannelDelta d = Delta(a, GetRgbChannels(ColorToRGB(ColorB)));
    const bool vertical = Axis == gaVertical;
    const int extent = vertical ? Rect.height() : Rect.width();
    // Never more bands than pixels, so each band is at least one pixel thick. Zero steps or an
    // empty rectangle yield no bands, which is how a split part with no steps disappears.
    const int n = extent < Steps ? extent : Steps;
    if (n <= 0)
        return bands;
    const int start = vertical ? TopOf(Rect) : LeftOf(Rect);
    bands.reserve(static_cast<std::size_t>(n));
    // Each band starts where the previous one ended, so rounding leaves no gaps: extent 10 in 3
    // steps has edges 0, 3, 7 and 10. Colours count from 1, so a channel going from 0 to 30 takes
    // 10, 20 and 30 and never shows ColorA itself.
    for (int k = 1; k <= n; ++k) {
        const int from = start + MulDiv(k - 1, extent, n);
        const int to = k == n ? start + extent : start + MulDiv(k, extent, n);
        const QRect band = vertical ? RectLTRB(Rect.x(), from, RightOf(Rect), to)
                                    : RectLTRB(from, Rect.y(), to, BottomOf(Rect));
        bands.push_back({band, StepColor(a, d, k, n), false});
    }
    return bands;
}

std::vector<TGradientFill> GradientRings(const QRect &Outer, TColor ColorA, TColor ColorB, int Steps,
                                         const QRect &Inner, TGradientRingShape Shape)
{
    std::vector<TGradientFill> rings;
    const TRgbChannels a = GetRgbChannels(ColorToRGB(ColorA));
    const TChannelDelta d = Delta(a, GetRgbChannels(ColorToRGB(ColorB)));
    // The insets per side, across and down, that lead from Outer to Inner. Their larger one limits
    // the ring count, since more rings would repeat the same rectangles: 100 pixels shrinking to 0
    // gives m = 50 and at most 51 rings.
    const int e = std::abs(Outer.width() - Inner.width()) / 2;
    const int g = std::abs(Outer.height() - Inner.height()) / 2;
    const int m = std::max(e, g);
    const int n = Steps > m ? m + 1 : Steps;
    const bool ellipses = Shape == grsEllipses;
    for (int j = 0; j < n; ++j) {
        // Tested before the last-ring case, so a single ring is Outer in ColorA and Inner is not
        // painted.
        if (j == 0) {
            rings.push_back({Outer, ColorToRGB(ColorA) & 0xFFFFFF, ellipses});
        } else if (j == n - 1) {
            // A centre one pixel wide or high is filled as a plain rectangle, so all of its pixels
            // get ColorB.
            const bool onePixel = Inner.width() == 1 || Inner.height() == 1;
            rings.push_back({Inner, ColorToRGB(ColorB) & 0xFFFFFF, ellipses && !onePixel});
        } else {
            // Ring j moves in by j/n of the full inset, and its colour by the same fraction. With
            // e = 50 and n = 5, ring 2 is inset by 20 and is two fifths of the way to ColorB.
            const int dx = MulDiv(j, e, n);
            const int dy = MulDiv(j, g, n);
            rings.push_back({Outer.adjusted(dx, dy, -dx, -dy), StepColor(a, d, j, n), ellipses});
        }
    }
    return rings;
}

void FillGradientBands(QPainter &P, const QRect &Rect, TColor ColorA, TColor ColorB, int Steps,
                       TGradientAxis Axis)
{
    PaintBands(P, Rect, GradientBands(Rect, ColorA, ColorB, Steps, Axis), Axis);
}

void FillGradientRings(QPainter &P, const QRect &Outer, TColor ColorA, TColor ColorB, int Steps,
                       const QRect &Inner, TGradientRingShape Shape)
{
    PaintRings(P, GradientRings(Outer, ColorA, ColorB, Steps, Inner, Shape));
}

TGradientMidColors GradientMidColors(TColor ColorFrom, TColor ColorTo, int SpeedPercent)
{
    const TRgbChannels f = GetRgbChannels(ColorToRGB(ColorFrom));
    const TRgbChannels t = GetRgbChannels(ColorToRGB(ColorTo));
    // Both colours move inwards by (SpeedPercent - 50) percent of the difference. For a channel
    // from 0 to 200, speed 100 gives 100 and 100, a seamless join; 75 gives 50 and 150; 50 gives 0
    // and 200, so both parts are flat. Speed 0 gives -100 and 300, which wrap to 156 and 44.
    const int dr = MulDiv(t.R - f.R, SpeedPercent - 50, 100);
    const int dg = MulDiv(t.G - f.G, SpeedPercent - 50, 100);
    const int db = MulDiv(t.B - f.B, SpeedPercent - 50, 100);
    // RgbToColor keeps the low byte: the wrap-around below speed 50.
    return {RgbToColor(f.R + dr, f.G + dg, f.B + db), RgbToColor(t.R - dr, t.G - dg, t.B - db)};
}

QRect GradientCentre(const QRect &Rect)
{
    // Halving truncates, so each dimension ends as 0 for an even size and 1 for an odd one: width
    // 101 gives halfW = 50 and the columns from 50 up to 51.
    const int halfW = Rect.width() / 2;
    const int halfH = Rect.height() / 2;
    return RectLTRB(Rect.x() + halfW, Rect.y() + halfH, RightOf(Rect) - halfW, BottomOf(Rect) - halfH);
}

QRect RadialOuter(const QRect &Rect, const QRect &Centre)
{
    // One margin for all four sides keeps the growth even, so the rings are circles or nearly so.
    // For a 100 x 50 rectangle m is 50 and the result runs from y = -25 to 75, beyond Rect above
    // and below.
    const int m =
        std::max({std::abs(Centre.x() - Rect.x()), std::abs(Centre.y() - Rect.y()),
                  std::abs(RightOf(Centre) - RightOf(Rect)), std::abs(BottomOf(Centre) - BottomOf(Rect))});
    return RectLTRB(Centre.x() - m, Centre.y() - m, RightOf(Centre) + m, BottomOf(Centre) + m);
}

QRect RingMiddle(const QRect &Outer, const QRect &Centre, int Balance)
{
    // Balance 0 returns Outer and 100 returns Centre. At 30, a left edge going from 0 to 50 lands
    // on 15, and a right edge going from 100 to 50 on 85.
    const double f = Balance / 100.0;
    auto toward = [f](int from, int to) { return from + RoundHalfEven(f * (to - from)); };
    return RectLTRB(toward(Outer.x(), Centre.x()), toward(Outer.y(), Centre.y()),
                    toward(RightOf(Outer), RightOf(Centre)), toward(BottomOf(Outer), BottomOf(Centre)));
}

int AngleDiagonal(const QRect &Rect)
{
    // The circle through the corners of Rect has this diameter, so a square with this side covers
    // Rect at whatever angle it is turned, to within the rounding. A 30 x 40 rectangle gives 50.
    const double w = Rect.width();
    const double h = Rect.height();
    return RoundHalfEven(std::sqrt(w * w + h * h));
}

QPoint AngleOrigin(const QRect &Rect, int D)
{
    return QPoint(Rect.x() + (Rect.width() - D) / 2, Rect.y() + (Rect.height() - D) / 2);
}

TGradientPlan PlanGradient(const QRect &Rect, TColor ColorFrom, TColor ColorTo, TDgradOrientation Orientation,
                           int Balance, TDgradBalanceMode BalanceMode, int MaxDegrade, int SpeedPercent)
{
    TGradientPlan plan;
    QRect area = Rect;
    QRect centre;
    switch (Orientation) {
    case dgdVertical:
        plan.Axis = gaVertical;
        break;
    case dgdHorizontal:
    // The angle plan is an ordinary left-to-right gradient; the turn is applied to the finished
    // picture in PaintGradient.
    case dgdAngle:
        plan.Axis = gaHorizontal;
        break;
    case dgdRadial:
    case dgdRectangle:
        plan.Rings = true;
        plan.Shape = Orientation == dgdRadial ? grsEllipses : grsRectangles;
        plan.Underlay = Rect;
        plan.UnderlayColor = ColorFrom;
        centre = GradientCentre(Rect);
        if (Orientation == dgdRadial)
            area = RadialOuter(Rect, centre);
        break;
    }

    // The common case needs no split, since the two halves would meet in the middle colour anyway.
    // For bands the centre is still a null rectangle and is not read.
    if (Balance == 50 && BalanceMode == bmNormal && SpeedPercent == 100) {
        plan.Parts.push_back({area, centre, ColorFrom, ColorTo, MaxDegrade});
        return plan;
    }

    // The second count is the remainder, so the two add up to MaxDegrade whatever the rounding:
    // 255 at balance 30 gives 77 and 178.
    const int steps1 = MulDiv(MaxDegrade, Balance, 100);
    const int steps2 = MaxDegrade - steps1;
    const TGradientMidColors mid =
        BalanceMode == bmMirror ? TGradientMidColors{} : GradientMidColors(ColorFrom, ColorTo, SpeedPercent);

    TGradientPart first;
    TGradientPart second;
    // Each mode only chooses end colours; the rectangles follow below. With a channel from 0 to
    // 200 at speed 100 both middle colours are 100, and the parts run: normal 0-100 and 100-200,
    // mirror 0-200 and 200-0, reverse 0-100 and 200-100, reverse from colour 0-100 and 200-0,
    // invert reverse 100-200 and 100-0, invert reverse from colour 0-200 and 100-0.
    switch (BalanceMode) {
    case bmNormal:
        first = {{}, {}, ColorFrom, mid.A, steps1};
        second = {{}, {}, mid.B, ColorTo, steps2};
        break;
    case bmMirror:
        first = {{}, {}, ColorFrom, ColorTo, steps1};
        second = {{}, {}, ColorTo, ColorFrom, steps2};
        break;
    case bmReverse:
        first = {{}, {}, ColorFrom, mid.A, steps1};
        second = {{}, {}, ColorTo, mid.B, steps2};
        break;
    case bmReverseFromColor:
        first = {{}, {}, ColorFrom, mid.A, steps1};
        second = {{}, {}, ColorTo, ColorFrom, steps2};
        break;
    case bmInvertReverse:
        first = {{}, {}, mid.B, ColorTo, steps1};
        second = {{}, {}, mid.A, ColorFrom, steps2};
        break;
    case bmInvertReverseFromColor:
        first = {{}, {}, ColorFrom, ColorTo, steps1};
        second = {{}, {}, mid.A, ColorFrom, steps2};
        break;
    }

    if (plan.Rings) {
        // The middle rectangle is both the end of the first part and the start of the second, so
        // the ring sets join without a gap.
        const QRect middle = RingMiddle(area, centre, Balance);
        first.Rect = area;
        first.Inner = middle;
        second.Rect = middle;
        second.Inner = centre;
    } else if (plan.Axis == gaVertical) {
        // Both parts use the same split coordinate, so they neither overlap nor leave a row free.
        const int split = Rect.y() + MulDiv(Balance, Rect.height(), 100);
        first.Rect = RectLTRB(Rect.x(), Rect.y(), RightOf(Rect), split);
        second.Rect = RectLTRB(Rect.x(), split, RightOf(Rect), BottomOf(Rect));
    } else {
        const int split = Rect.x() + MulDiv(Balance, Rect.width(), 100);
        first.Rect = RectLTRB(Rect.x(), Rect.y(), split, BottomOf(Rect));
        second.Rect = RectLTRB(split, Rect.y(), RightOf(Rect), BottomOf(Rect));
    }
    plan.Parts.push_back(first);
    plan.Parts.push_back(second);
    return plan;
}

TParallelogram RotationParallelogram(int W, int H, int AngleDegree)
{
    // Angle, sine, cosine and origin are held in single precision, the sums
    // computed in double from those values.
    const float theta = static_cast<float>(AngleDegree * std::numbers::pi / 180.0);
    const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
    const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
    const double w = W;
    const double h = H;
    // The origin is chosen so that the centre (w/2, h/2) maps to itself. For 10 x 10 at 90 degrees
    // it is (10, 0), with P1 = (10, 10) and P2 = (0, 0): the upper-left corner has moved to the
    // upper right, clockwise as y points down.
    const float x0 = static_cast<float>((w - w * c + h * s) / 2.0);
    const float y0 = static_cast<float>((h - w * s - h * c) / 2.0);
    return {QPoint(RoundHalfEven(x0), RoundHalfEven(y0)),
            QPoint(RoundHalfEven(x0 + w * c), RoundHalfEven(y0 + w * s)),
            QPoint(RoundHalfEven(x0 - h * s), RoundHalfEven(y0 + h * c))};
}

QTransform ParallelogramTransform(int W, int H, const TParallelogram &Corners)
{
    const double w = W;
    const double h = H;
    // The first two pairs are the images of a unit step right and a unit step down, the last is
    // the shift. W and H must not be 0; RotateSquareBitmap returns earlier in that case.
    return QTransform((Corners.P1.x() - Corners.P0.x()) / w, (Corners.P1.y() - Corners.P0.y()) / w,
                      (Corners.P2.x() - Corners.P0.x()) / h, (Corners.P2.y() - Corners.P0.y()) / h,
                      Corners.P0.x(), Corners.P0.y());
}

void RotateSquareBitmap(QImage &Bitmap, int AngleDegree)
{
    const int w = Bitmap.width();
    const int h = Bitmap.height();
    if (w <= 0 || h <= 0)
        return;
    const QTransform map = ParallelogramTransform(w, h, RotationParallelogram(w, h, AngleDegree));
    if (map.isIdentity())
        return;
    // Painting overwrites Bitmap while the picture is being read, so the pixels come from a
    // separate copy.
    const QImage source = Bitmap.copy();
    QPainter p(&Bitmap);
    // Without smoothing each target pixel takes one source pixel, which keeps the bands in their
    // solid colours.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setTransform(map);
    p.drawImage(0, 0, source);
}

void PaintGradient(QPainter &P, const QRect &Rect, TColor ColorFrom, TColor ColorTo,
                   TDgradOrientation Orientation, int Balance, int AngleDegree, TDgradBalanceMode BalanceMode,
                   int MaxDegrade, int SpeedPercent, bool ClipToRect, QImage *CacheBitmap)
{
    if (Orientation != dgdAngle) {
        PaintPlan(P, PlanGradient(Rect, ColorFrom, ColorTo, Orientation, Balance, BalanceMode, MaxDegrade,
                                  SpeedPercent));
        return;
    }
    const int d = AngleDiagonal(Rect);
    QImage temporary;
    // With a cache the caller keeps the turned picture; otherwise it lives only for this call. An
    // image of the right size is painted again without a new allocation.
    QImage &bitmap = CacheBitmap ? *CacheBitmap : temporary;
    if (bitmap.width() != d || bitmap.height() != d)
        bitmap = QImage(d, d, QImage::Format_RGB32);
    if (bitmap.isNull())
        return; // an empty square, or no memory for it: nothing to draw
    {
        // This painter has to end with the block, because RotateSquareBitmap opens its own on the
        // same image and a paint device takes only one at a time.
        QPainter square(&bitmap);
        PrepareCanvas(square);
        PaintPlan(square, PlanGradient(QRect(0, 0, d, d), ColorFrom, ColorTo, dgdAngle, Balance, BalanceMode,
                                       MaxDegrade, SpeedPercent));
    }
    RotateSquareBitmap(bitmap, AngleDegree);
    DrawAngleBitmap(P, Rect, bitmap, ClipToRect);
}

TQHGradientEx::TQHGradientEx(QObject *Parent) : QObject(Parent)
{
}

TQHGradientEx::~TQHGradientEx() = default;

void TQHGradientEx::Changed()
{
    // Set before the signal, so a slot that draws at once does not get the outdated picture.
    FAngleViewModified = true;
    emit OnChange();
}

void TQHGradientEx::SetAngleDegree(int Value)
{
    // The range test comes first and ends the chain, so a rejected value is never stored. 360 is
    // ignored, not folded to 0.
    if (Value < 0 || Value >= 360 || !StoreChanged(FAngleDegree, Value))
        return;
    Changed();
}

void TQHGradientEx::SetBalance(int Value)
{
    if (Value < 0 || Value > 100 || !StoreChanged(FBalance, Value))
        return;
    Changed();
}

void TQHGradientEx::SetBalanceMode(TDgradBalanceMode Value)
{
    if (Value < bmNormal || Value > bmInvertReverseFromColor || !StoreChanged(FBalanceMode, Value))
        return;
    Changed();
}

void TQHGradientEx::SetMaxDegrade(int Value)
{
    if (Value < 1 || Value > 255 || !StoreChanged(FMaxDegrade, Value))
        return;
    Changed();
}

void TQHGradientEx::SetOrientation(TDgradOrientation Value)
{
    if (Value < dgdVertical || Value > dgdRectangle || !StoreChanged(FOrientation, Value))
        return;
    // The new image is null with width 0; the next Draw has PaintGradient allocate and fill it.
    // This happens before Changed, so slots already find the cache matching the orientation.
    if (Value == dgdAngle)
        FAngleViewCache = std::make_unique<QImage>();
    else
        FAngleViewCache.reset();
    Changed();
}

void TQHGradientEx::SetSpeedPercent(int Value)
{
    if (Value < 0 || Value > 100 || !StoreChanged(FSpeedPercent, Value))
        return;
    Changed();
}

void TQHGradientEx::SetColorFrom(TColor Value)
{
    if (!StoreChanged(FColorFrom, Value))
        return;
    Changed();
}

void TQHGradientEx::SetColorTo(TColor Value)
{
    if (!StoreChanged(FColorTo, Value))
        return;
    Changed();
}

void TQHGradientEx::Assign(const QObject *Source)
{
    const auto *source = qobject_cast<const TQHGradientEx *>(Source);
    if (!source)
        return;
    // Field by field: the orientation neither creates nor frees the cache here.
    FAngleDegree = source->FAngleDegree;
    FBalance = source->FBalance;
    FColorFrom = source->FColorFrom;
    FColorTo = source->FColorTo;
    FBalanceMode = source->FBalanceMode;
    FOrientation = source->FOrientation;
    FSpeedPercent = source->FSpeedPercent;
    // One notification for the whole set, sent even when no value differs. It also marks an
    // existing picture stale.
    Changed();
}

void TQHGradientEx::Draw(QPainter &P, const QRect &Rect)
{
    // Equal end colours make the middle colours equal too, so each mode and orientation comes down
    // to one solid fill.
    if (FColorTo == FColorFrom) {
        FillRect(P, Rect, FColorFrom);
        return;
    }
    if (FOrientation != dgdAngle) {
        PaintGradient(P, Rect, FColorFrom, FColorTo, FOrientation, FBalance, FAngleDegree, FBalanceMode,
                      FMaxDegrade, FSpeedPercent);
        return;
    }
    // Comparing the side is enough, because the picture depends on the target only through its
    // diagonal: 30 x 40 and 40 x 30 share one of side 50. Clipping is applied when drawing, so a
    // change of AngleClipRect needs no rebuild.
    if (FAngleViewCache && !FAngleViewModified && FAngleViewCache->width() == AngleDiagonal(Rect)) {
        DrawAngleBitmap(P, Rect, *FAngleViewCache, AngleClipRect);
        return;
    }
    // The cache pointer may be null, for instance when Assign brought in the angle orientation;
    // the picture is then temporary and rebuilt on each Draw. If an allocation fails, the width
    // stays different from the diagonal and the next Draw tries again.
    PaintGradient(P, Rect, FColorFrom, FColorTo, FOrientation, FBalance, FAngleDegree, FBalanceMode,
                  FMaxDegrade, FSpeedPercent, AngleClipRect, FAngleViewCache.get());
    FAngleViewModified = false;
}
