/*
 * Computes pixel positions for the panel's decoration without painting or keeping state.
 * PanelBorderWidths reduces the four borders to side widths, which the bar, line and caption
 * functions take so that their offsets count from inside the borders. The background goes through
 * PanelGradientArea, whose result PanelGradientRects divides in two, while BorderLines and
 * BarFrameOutlines break wide frames into one-pixel strokes. Right and bottom edges are one past
 * the last pixel, and results are not clipped to the rectangle.
 */
#include "controls/PanelGeometry.h"

#include "controls/Canvas.h"

namespace {

int SideWidth(const TQHPanelBorder &Border)
{
    return Border.Visible() && Border.Pen().width() > 0 ? Border.Pen().width() : 0;
}

} // namespace

TPanelBorderWidths PanelBorderWidths(const TQHPanelBorders &Borders)
{
    return {SideWidth(*Borders.Left()), SideWidth(*Borders.Right()), SideWidth(*Borders.Top()),
            SideWidth(*Borders.Bottom())};
}

QRect PanelGradientArea(const QRect &R, const TQHPanelAppearance &Appearance)
{
    const int margin = Appearance.BorderToGradientMargin();
    // Without a positive margin the gradients fill all of R and run under the borders. With one,
    // the border width is added to it: margin 2 and a visible 1-pixel left border start the area 3
    // pixels in.
    if (margin <= 0)
        return R;
    const TQHPanelBorders &b = *Appearance.Borders();
    auto inset = [margin](const TQHPanelBorder &border) {
        return margin + (border.Visible() ? border.Pen().width() : 0);
    };
    return RectLTRB(R.x() + inset(*b.Left()), R.y() + inset(*b.Top()), RightOf(R) - inset(*b.Right()),
                    BottomOf(R) - inset(*b.Bottom()));
}

std::pair<QRect, QRect> PanelGradientRects(const QRect &G, int UpperGradientPercent)
{
    // Not clamped: above 100 percent the upper part reaches past the area.
    const int upper = RoundHalfEven(G.height() * static_cast<double>(UpperGradientPercent) / 100.0);
    // Both rectangles share this edge, so no row is skipped or covered twice. A height of 5 at 50
    // percent gives 2.5, rounded to the even 2: two rows above, three below. At 150 percent the
    // bottom rectangle is inverted.
    const int split = G.y() + upper;
    return {RectLTRB(G.x(), G.y(), RightOf(G), split), RectLTRB(G.x(), split, RightOf(G), BottomOf(G))};
}

QRect HorizontalBarRect(const QRect &R, const TPanelBorderWidths &B, const TQHPanelHorizontalBar &Bar)
{
    const int x1 = R.x() + B.Left + Bar.LeftMargin();
    const int x2 = RightOf(R) - B.Right - Bar.RightMargin();
    const int h = R.height();
    // PosY read as a percentage of the height between the borders: with h 104 and borders of 2, a
    // PosY of 25 gives 25 pixels. The other positions take PosY as pixels or, for hbpCenter,
    // ignore it.
    const int percent = RoundHalfEven(Bar.PosY() * static_cast<double>(h - B.Top - B.Bottom) / 100.0);
    int y = 0;
    switch (Bar.BarPosition()) {
    case hbpFromTop:
        y = R.y() + B.Top + Bar.PosY();
        break;
    case hbpCenter:
        y = h / 2 + B.Top - Bar.Height() / 2 - B.Bottom;
        break;
    case hbpFromBottom:
        y = BottomOf(R) - B.Bottom - Bar.PosY() - Bar.Height();
        break;
    case hbpPercentFromTop:
        y = R.y() + B.Top + percent;
        break;
    case hbpPercentFromBottom:
        // The bar's height is subtracted too, so the distance is measured to its lower edge, not
        // its top.
        y = BottomOf(R) - B.Bottom - percent - Bar.Height();
        break;
    }
    return RectLTRB(x1, y, x2, y + Bar.Height());
}

TLineEnds VerticalLineEnds(const QRect &R, const TPanelBorderWidths &B, const TQHPanelVerticalLine &Line)
{
    int x = 0;
    switch (Line.LinePosition()) {
    case vlpFromLeft:
        x = Line.PosX() + B.Left;
        break;
    case vlpCenter:
        x = R.width() / 2 + B.Left - B.Right;
        break;
    case vlpFromRight:
        x = RightOf(R) - Line.PosX() - B.Right;
        break;
    }
    // The second point is one past the last painted pixel: for a height of 100, a bottom border of
    // 1 and a margin of 5 it is 94, and painting stops at row 93.
    return {QPoint(x, R.y() + B.Top + Line.TopMargin()),
            QPoint(x, BottomOf(R) - B.Bottom - Line.BottomMargin())};
}

TLineEnds HorizontalLineEnds(const QRect &R, const TPanelBorderWidths &B, const TQHPanelHorizontalLine &Line)
{
    int y = 0;
    switch (Line.LinePosition()) {
    case hlpFromTop:
        y = Line.PosY() + B.Top;
        break;
    case hlpCenter:
        y = R.height() / 2 + B.Top - B.Bottom;
        break;
    case hlpFromBottom:
        y = BottomOf(R) - Line.PosY() - B.Bottom;
        break;
    }
    return {QPoint(R.x() + B.Left + Line.LeftMargin(), y),
            QPoint(RightOf(R) - B.Right - Line.RightMargin(), y)};
}

QPoint CaptionOrigin(const QRect &R, const TPanelBorderWidths &B, const TQHPanelCaption &Caption,
                     QSize TextSize)
{
    const int w = TextSize.width();
    const int h = TextSize.height();
    int x = 0;
    switch (Caption.HorizontalPosition()) {
    case thpFromLeft:
        x = R.x() + Caption.PosX() + B.Left + Caption.MarginX();
        break;
    case thpCenter:
        x = R.width() / 2 - w / 2 + B.Left - B.Right;
        break;
    case thpFromRight:
        // The text width comes off as well because the result is the left edge: 200 wide, PosX 10,
        // border 1, margin 4 and text 50 give 135.
        x = RightOf(R) - Caption.PosX() - B.Right - Caption.MarginX() - w;
        break;
    }
    int y = 0;
    switch (Caption.VerticalPosition()) {
    case tvpFromTop:
        y = R.y() + Caption.PosY() + B.Top + Caption.MarginY();
        break;
    case tvpCenter:
        y = R.height() / 2 - h / 2 + B.Top - B.Bottom;
        break;
    case tvpFromBottom:
        y = BottomOf(R) - Caption.PosY() - B.Bottom - Caption.MarginY() - h;
        break;
    }
    return QPoint(x, y);
}

std::vector<TLineEnds> BorderLines(const QRect &R, TPanelSide Side, int Count, bool Border3D)
{
    std::vector<TLineEnds> lines;
    for (int i = 0; i < Count; ++i) {
        // With mitred corners the working rectangle shrinks on every side;
        // without, the line only steps inward.
        const int s = Border3D ? i : 0;
        // Line i lies i pixels deep either way, through s or through step, never both. In a 10 by
        // 10 rectangle the third left line is column 2, covering rows 7 to 2 when mitred and 9 to
        // 0 when not.
        const int l = R.x() + s, t = R.y() + s, r = RightOf(R) - s, b = BottomOf(R) - s;
        const int step = Border3D ? 0 : i;
        switch (Side) {
        case psLeft:
            lines.push_back({QPoint(l + step, b - 1), QPoint(l + step, t - 1)});
            break;
        case psRight:
            lines.push_back({QPoint(r - 1 - step, t), QPoint(r - 1 - step, b)});
            break;
        case psTop:
            lines.push_back({QPoint(l, t + step), QPoint(r, t + step)});
            break;
        case psBottom:
            lines.push_back({QPoint(r - 1, b - 1 - step), QPoint(l - 1, b - 1 - step)});
            break;
        }
    }
    return lines;
}

std::vector<QRect> BarFrameOutlines(const QRect &Bar, int Count)
{
    std::vector<QRect> outlines;
    QRect r = Bar;
    for (int i = 0; i < Count; ++i) {
        outlines.push_back(r);
        // Each edge moves in by one, so both dimensions lose 2 per pass: a bar 6 high gives 6, 4,
        // 2, then 0. The loop follows Count alone and does not stop when the bar is used up.
        r.adjust(1, 1, -1, -1);
    }
    return outlines;
}
