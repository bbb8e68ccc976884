#pragma once

// Where a decorated panel puts each part of its picture, as pure functions of
// the client rectangle and the decoration settings.

#include "controls/PanelAppearance.h"
#include "controls/PanelItems.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <utility>
#include <vector>

/// The widths the borders take from each side: a visible border's pen width
/// when positive, else 0 (whether or not borders are drawn).
struct TPanelBorderWidths {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
    friend bool operator==(const TPanelBorderWidths &, const TPanelBorderWidths &) = default;
};
TPanelBorderWidths PanelBorderWidths(const TQHPanelBorders &Borders);

/// The area the two background gradients share.
QRect PanelGradientArea(const QRect &R, const TQHPanelAppearance &Appearance);

/// The upper and bottom gradient rectangles of the gradient area G.
std::pair<QRect, QRect> PanelGradientRects(const QRect &G, int UpperGradientPercent);

/// The rectangle of a bar (empty or inverted when the margins leave no room).
QRect HorizontalBarRect(const QRect &R, const TPanelBorderWidths &B, const TQHPanelHorizontalBar &Bar);

/// The first and the (not drawn) end point of a line.
struct TLineEnds {
    QPoint From;
    QPoint To;
    friend bool operator==(const TLineEnds &, const TLineEnds &) = default;
};
TLineEnds VerticalLineEnds(const QRect &R, const TPanelBorderWidths &B, const TQHPanelVerticalLine &Line);
TLineEnds HorizontalLineEnds(const QRect &R, const TPanelBorderWidths &B, const TQHPanelHorizontalLine &Line);

/// Top-left corner of a caption whose text measures TextSize.
QPoint CaptionOrigin(const QRect &R, const TPanelBorderWidths &B, const TQHPanelCaption &Caption,
                     QSize TextSize);

enum TPanelSide { psLeft, psRight, psTop, psBottom };

/// The one-pixel lines of a border Count pixels wide, outermost first.
std::vector<TLineEnds> BorderLines(const QRect &R, TPanelSide Side, int Count, bool Border3D);

/// The closed one-pixel outlines of a bar frame Count pixels wide, outermost first.
std::vector<QRect> BarFrameOutlines(const QRect &Bar, int Count);
