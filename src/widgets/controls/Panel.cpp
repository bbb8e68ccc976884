/*
 * Paints panels in layers and reports their mouse, drop and visibility events as signals.
 * TQHBasePanel fixes the sequence in PaintTo: background, a signal for extra drawing, the caption
 * text, then a final signal. TQHCustomPanel supplies a background made of a solid or two-part
 * gradient, bars, lines, captions and borders, where later layers cover earlier ones. Changes in
 * its appearance, gradients or collections arrive through OnChange and only request a repaint, so
 * painting reads the current values each time.
 */
#include "controls/Panel.h"

#include "color/TextHelpers.h"
#include "colors/QtColor.h"
#include "controls/AccessibleControls.h"
#include "controls/Canvas.h"
#include "controls/PanelGeometry.h"

#include <algorithm>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

namespace {

// Web addresses and other non-file URLs are dropped. Missing data gives an empty list, which both
// drag handlers treat as nothing to accept.
QStringList LocalFiles(const QMimeData *Data)
{
    QStringList files;
    if (!Data || !Data->hasUrls())
        return files;
    for (const QUrl &url : Data->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

// The pen a one-pixel step of a wider pen is drawn with.
QPen OnePixel(const QPen &Pen)
{
    QPen pen = Pen;
    pen.setWidth(1);
    return pen;
}

} // namespace

TQHBasePanel::TQHBasePanel(QWidget *Parent) : QWidget(Parent)
{
    InstallAccessibleControls();
    setAutoFillBackground(true); // no parent background: the control's own colour
    // Stores the colour the field already has, for its side effect: the automatic background fill
    // uses the palette, which does not know FColor until now.
    SetColor(FColor);
}

void TQHBasePanel::SetLayout(TTextLayout Value)
{
    FLayout = Value;
    update();
}

void TQHBasePanel::SetWordWrap(bool Value)
{
    FWordWrap = Value;
    update();
}

void TQHBasePanel::SetCaption(const QString &Value)
{
    FCaption = Value;
    update();
    NotifyPanelTextChanged(this);
}

void TQHBasePanel::SetColor(TColor Value)
{
    FColor = Value;
    QPalette palette = this->palette();
    // The Window role is what the automatic background fill paints with, so changing FColor alone
    // would not show.
    palette.setColor(QPalette::Window, ToQColor(Value));
    setPalette(palette);
    update();
}

void TQHBasePanel::PaintTo(QPainter &P)
{
    const QRect r = rect();
    DrawBackground(P, r);
    // Slots draw above the background and below the caption text; those of OnPaint draw above
    // everything. In paintEvent the painter is a local object, so a slot must not keep the
    // pointer.
    emit OnAfterDrawBackground(&P);
    if (!FCaption.isEmpty())
        DrawPanelText(P, r);
    emit OnPaint(&P);
}

void TQHBasePanel::setVisible(bool Visible)
{
    // True exactly when the call changes the explicit state: showing a hidden panel or hiding one
    // that is not. isHidden is used rather than isVisible because a panel inside a hidden parent
    // is invisible without being hidden itself. The signal precedes the change, so slots still see
    // the old state.
    if (Visible == isHidden())
        emit OnVisibleChanging();
    QWidget::setVisible(Visible);
}

// Paints nothing by default, which leaves the palette fill visible.
void TQHBasePanel::DrawBackground(QPainter &, const QRect &)
{
}

// PaintTo calls this only when the caption is not empty; the base version draws no text.
void TQHBasePanel::DrawPanelText(QPainter &, const QRect &)
{
}

void TQHBasePanel::DoMouseEnter()
{
    emit OnMouseEnter();
}

void TQHBasePanel::DoMouseLeave()
{
    emit OnMouseLeave();
}

void TQHBasePanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PrepareCanvas(p);
    PaintTo(p);
}

void TQHBasePanel::enterEvent(QEnterEvent *Event)
{
    QWidget::enterEvent(Event);
    DoMouseEnter();
}

void TQHBasePanel::leaveEvent(QEvent *Event)
{
    QWidget::leaveEvent(Event);
    DoMouseLeave();
}

void TQHBasePanel::dragEnterEvent(QDragEnterEvent *Event)
{
    // Qt delivers the drop only to a widget that accepted the drag, so a drag without local files
    // is refused from the start.
    if (!LocalFiles(Event->mimeData()).isEmpty())
        Event->acceptProposedAction();
}

void TQHBasePanel::dropEvent(QDropEvent *Event)
{
    const QStringList files = LocalFiles(Event->mimeData());
    // The data is filtered again here, so the signal never carries an empty list.
    if (files.isEmpty())
        return;
    Event->acceptProposedAction();
    emit OnDragDropFiles(this, files);
}

TQHCustomPanel::TQHCustomPanel(QWidget *Parent)
    : TQHBasePanel(Parent), FAppearance(new TQHPanelAppearance(this)),
      FVerticalLines(new TQHPanelVerticalLines(this)), FHorizontalLines(new TQHPanelHorizontalLines(this)),
      FCaptions(new TQHPanelCaptions(this)), FHorizontalBars(new TQHPanelHorizontalBars(this))
{
    // Each connection uses this as its context object, so it ends together with the panel. Several
    // changes in a row cost little, since update() only schedules a repaint and Qt merges the
    // requests.
    auto repaint = [this] { update(); };
    connect(FAppearance, &TQHPanelAppearance::OnChange, this, repaint);
    // The gradients raise their own OnChange when a parameter is set on them directly, so they are
    // connected in addition to the appearance.
    connect(FAppearance->UpperGradient(), &TQHGradientEx::OnChange, this, repaint);
    connect(FAppearance->BottomGradient(), &TQHGradientEx::OnChange, this, repaint);
    connect(FVerticalLines, &TQHPanelCollectionBase::OnChange, this, repaint);
    connect(FHorizontalLines, &TQHPanelCollectionBase::OnChange, this, repaint);
    connect(FCaptions, &TQHPanelCollectionBase::OnChange, this, [this] {
        update();
        NotifyPanelTextChanged(this);
    });
    connect(FHorizontalBars, &TQHPanelCollectionBase::OnChange, this, repaint);
}

void TQHCustomPanel::DrawBackground(QPainter &P, const QRect &R)
{
    const TQHPanelAppearance &a = *FAppearance;
    if (!a.DrawGradient()) {
        FillRect(P, R, a.BackgroundColor());
    } else {
        const auto [upper, bottom] = PanelGradientRects(PanelGradientArea(R, a), a.UpperGradientPercent());
        a.UpperGradient()->Draw(P, upper);
        a.BottomGradient()->Draw(P, bottom);
    }

    // Computed once and handed to each item, so bars, lines and captions are all placed against
    // the same border widths.
    const TPanelBorderWidths b = PanelBorderWidths(*a.Borders());
    for (int i = 0; i < FHorizontalBars->Count(); ++i)
        DrawHorizontalBar(P, R, b, *FHorizontalBars->Items(i));
    for (int i = 0; i < FVerticalLines->Count(); ++i)
        DrawVerticalLine(P, R, b, *FVerticalLines->Items(i));
    for (int i = 0; i < FHorizontalLines->Count(); ++i)
        DrawHorizontalLine(P, R, b, *FHorizontalLines->Items(i));
    for (int i = 0; i < FCaptions->Count(); ++i)
        DrawCaption(P, R, b, *FCaptions->Items(i));
    // Comes last so that the borders lie on top of bars and lines that reach the panel's edge.
    DrawBorders(P, R);
}

void TQHCustomPanel::DrawHorizontalBar(QPainter &P, const QRect &R, const TPanelBorderWidths &B,
                                       TQHPanelHorizontalBar &Bar)
{
    if (!Bar.Visible() || Bar.Height() <= 0)
        return;
    const QRect bar = HorizontalBarRect(R, B, Bar);
    if (bar.width() <= 0)
        return; // the margins leave no room
    FillRect(P, bar, Bar.BackgroundColor());
    if (Bar.DrawGradient())
        Bar.Gradient()->Draw(P, bar);
    if (Bar.Border().width() <= 0)
        return;
    const QPen pen = OnePixel(Bar.Border());
    // A wide frame is drawn as a series of one-pixel outlines. RightOf and BottomOf are exclusive,
    // hence the - 1: an outline at x = 10 with width 5 ends in column 14. Each side starts at the
    // corner where the previous one stopped.
    for (const QRect &o : BarFrameOutlines(bar, Bar.Border().width())) {
        const QPoint tl(o.x(), o.y()), tr(RightOf(o) - 1, o.y());
        const QPoint br(RightOf(o) - 1, BottomOf(o) - 1), bl(o.x(), BottomOf(o) - 1);
        DrawPenLine(P, tl, tr, pen);
        DrawPenLine(P, tr, br, pen);
        DrawPenLine(P, br, bl, pen);
        DrawPenLine(P, bl, tl, pen);
    }
}

void TQHCustomPanel::DrawVerticalLine(QPainter &P, const QRect &R, const TPanelBorderWidths &B,
                                      const TQHPanelVerticalLine &Line)
{
    // The width has to be tested as well as the style, because Qt draws a pen of width 0 as a
    // one-pixel line.
    if (!Line.Visible() || Line.Pen().style() == Qt::NoPen || Line.Pen().width() <= 0)
        return;
    const TLineEnds ends = VerticalLineEnds(R, B, Line);
    DrawPenLine(P, ends.From, ends.To, Line.Pen());
}

void TQHCustomPanel::DrawHorizontalLine(QPainter &P, const QRect &R, const TPanelBorderWidths &B,
                                        const TQHPanelHorizontalLine &Line)
{
    if (!Line.Visible() || Line.Pen().style() == Qt::NoPen || Line.Pen().width() <= 0)
        return;
    const TLineEnds ends = HorizontalLineEnds(R, B, Line);
    DrawPenLine(P, ends.From, ends.To, Line.Pen());
}

void TQHCustomPanel::DrawCaption(QPainter &P, const QRect &R, const TPanelBorderWidths &B,
                                 const TQHPanelCaption &Caption)
{
    // A text of blanks alone is skipped, but any other text is measured and drawn with its blanks.
    if (!Caption.Visible() || TrimText(Caption.Text()).isEmpty())
        return;
    const QFont &font = Caption.Font();
    const QSize size(TextWidth(font, Caption.Text()), TextHeight(font, Caption.Text()));
    const QPoint origin = CaptionOrigin(R, B, Caption, size);
    P.save();
    P.setFont(font);
    P.setPen(ToQColor(Caption.FontColor()));
    P.setBrush(Qt::NoBrush);
    // drawText places text by its baseline, so the ascent is added to the origin to get from the
    // top of the text to that line.
    const QPoint baseline = origin + QPoint(0, QFontMetrics(font).ascent());
    // Keeps the split inside the text: a tail of 99 on a 5-character text becomes 5 and leaves an
    // empty head, and a negative one becomes 0. For "Total 1250" and a tail of 4 the head is
    // "Total " and the tail "1250".
    const qsizetype tail = std::clamp<qsizetype>(Caption.TailLength(), 0, Caption.Text().size());
    if (tail == 0 || Caption.TailColor() == clNone) {
        P.drawText(baseline, Caption.Text());
    } else {
        // The whole text keeps its place; its tail is drawn after the head in its own colour.
        const QString head = Caption.Text().left(Caption.Text().size() - tail);
        P.drawText(baseline, head);
        P.setPen(ToQColor(Caption.TailColor()));
        P.drawText(baseline + QPoint(QFontMetrics(font).horizontalAdvance(head), 0),
                   Caption.Text().right(tail));
    }
    P.restore();
}

void TQHCustomPanel::DrawBorders(QPainter &P, const QRect &R)
{
    if (!FAppearance->DrawBorder())
        return;
    const TQHPanelBorders &borders = *FAppearance->Borders();
    // The order decides the corners: where lines of two sides share pixels, top and bottom are
    // drawn over left and right.
    const std::pair<TPanelSide, const TQHPanelBorder *> sides[] = {{psLeft, borders.Left()},
                                                                   {psRight, borders.Right()},
                                                                   {psTop, borders.Top()},
                                                                   {psBottom, borders.Bottom()}};
    for (const auto &[side, border] : sides) {
        if (!border->Visible())
            continue;
        const QPen pen = OnePixel(border->Pen());
        // The full pen width goes into the geometry, while each resulting line is drawn with the
        // one-pixel pen.
        for (const TLineEnds &line : BorderLines(R, side, border->Pen().width(), border->Border3D()))
            DrawPenLine(P, line.From, line.To, pen);
    }
}

TQHPanel::TQHPanel(QWidget *Parent) : TQHCustomPanel(Parent)
{
}

void TQHPanel::SetAlignment(Qt::Alignment Value)
{
    // Stored without comparing, so setting the same value again still requests a repaint.
    FAlignment = Value;
    update();
}
