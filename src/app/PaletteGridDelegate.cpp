/*
 * Draws the cells of a palette table and supplies their in-place editors. SetPaintState stores
 * focus and selection count; paint passes them to ngCellColoring, fills the cell, adds a swatch or
 * one line of text, and draws the grid lines last. An edit goes through createEditor,
 * updateEditorGeometry and setModelData, which writes to the model. ColumnFont serves painting and
 * editing alike, so a text keeps its font when its editor opens.
 */
#include "app/PaletteGridDelegate.h"

#include "colors/QtColor.h"
#include "controls/Canvas.h"
#include "palette/PaletteGridModel.h"

#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>

#include <limits>

namespace {

constexpr TColor TextColor = clBlack;
constexpr TColor SelectedTextColor = clWhite;
// Same value as GridSelectionColor: with focus and one selected row the grid lines merge into the
// fill. Change both together to keep that.
constexpr TColor GridLineSelected = 11370183;
constexpr TColor GridLineMultiSelected = 10512822;
constexpr TColor GridLineNoFocus = 14858974;
constexpr int TextMargin = 2;
constexpr int NameMargin = 4;

bool IsChannel(int Column)
{
    return Column == colRed || Column == colGreen || Column == colBlue;
}

const char *EditorName(int Column)
{
    switch (Column) {
    case colRed:
        return "spedRed";
    case colGreen:
        return "spedGreen";
    case colBlue:
        return "spedBlue";
    default:
        return "nxedInplaceEdit";
    }
}

} // namespace

TColor ColumnColor(int Column)
{
    switch (Column) {
    case colRed:
        return 14540287;
    case colGreen:
        return 15595494;
    case colBlue:
        return 16707296;
    default:
        return 16448250;
    }
}

// Focus is tested before the row count, so without focus one and many selected rows get the same
// line colour. With RowCount 5, an unselected row 4 takes its column's colour and row 5 the empty
// grid's background.
TCellColors ngCellColoring(int Column, int Row, int RowCount, bool Selected, bool GridFocused,
                           int SelectedRowCount)
{
    if (!Selected)
        return {Row >= RowCount ? GridBackgroundColor : ColumnColor(Column), GridLineColor};
    if (!GridFocused)
        return {clNone, GridLineNoFocus};
    return {clNone, SelectedRowCount >= 2 ? GridLineMultiSelected : GridLineSelected};
}

TPaletteGridDelegate::TPaletteGridDelegate(QObject *Parent) : QStyledItemDelegate(Parent)
{
}

QFont TPaletteGridFonts::DefaultMonoFont()
{
    const TMonoFont mono = ChooseMonoFont(IsFontFamilyInstalled);
    return UiFont(mono.Name, mono.Size);
}

// Columns not listed fall back to the grid's own font.
QFont TPaletteGridDelegate::ColumnFont(int Column) const
{
    switch (Column) {
    case colNo:
    case colColor:
    case colName:
        return FFonts.Cells;
    case colHtml:
    case colRed:
    case colGreen:
    case colBlue:
    case colDelphiHex:
    case colDelphiInt:
        return FFonts.Mono;
    default:
        return FFonts.Grid;
    }
}

// Only stores the values and requests no repaint; cells already on screen keep their look until
// the view paints them again.
void TPaletteGridDelegate::SetPaintState(bool GridFocused, int SelectedRowCount)
{
    FGridFocused = GridFocused;
    FSelectedRowCount = SelectedRowCount;
}

void TPaletteGridDelegate::paint(QPainter *Painter, const QStyleOptionViewItem &Option,
                                 const QModelIndex &Index) const
{
    const int column = Index.column();
    const bool selected = Option.state & QStyle::State_Selected;
    const TCellColors colors = ngCellColoring(column, Index.row(), Index.model()->rowCount(), selected,
                                              FGridFocused, FSelectedRowCount);
    const QRect r = Option.rect;
    // The cell without its grid lines (right and bottom edge).
    const QRect inner = RectLTRB(r.left(), r.top(), RightOf(r) - 1, BottomOf(r) - 1);
    // The view's painter is shared with the cells that follow, so the font and pen set below must
    // not leak out.
    Painter->save();
    // A selected cell's CellColor is clNone, a marker and not a fill, so the selection colour is
    // picked here by focus.
    const TColor fill =
        selected ? (FGridFocused ? GridSelectionColor : GridSelectionColorNoFocus) : colors.CellColor;
    FillRect(*Painter, inner, fill);
    // The swatch covers the selection fill too, so a selected colour is still seen untinted; only
    // its grid lines show the selection.
    if (column == colColor) {
        FillRect(*Painter, inner,
                 SimulateColorVision(FVision, Index.data(TPaletteGridModel::ColorRole).toInt()));
    } else {
        const int margin = column == colName ? NameMargin : TextMargin;
        const QRect textRect = inner.adjusted(margin, 0, -margin, 0);
        const auto alignment = Qt::Alignment(Index.data(Qt::TextAlignmentRole).toInt());
        Painter->setFont(ColumnFont(column));
        Painter->setPen(ToQColor(selected ? SelectedTextColor : TextColor));
        // One line: line breaks in a name must not spill into the next rows.
        QString text = Index.data(Qt::DisplayRole).toString();
        // Works on a copy of the text, so the model keeps its control characters. Each one becomes
        // one space: CR LF gives two.
        for (QChar &ch : text)
            if (ch.unicode() < 0x20)
                ch = QLatin1Char(' ');
        // Measured with the painter's current font, so setFont has to come first or the text would
        // be cut at the wrong width.
        const QString shown = Painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
        Painter->drawText(textRect, int(alignment) | Qt::TextSingleLine, shown);
    }
    // Drawn after the fill and on the edge that inner leaves out, so neither covers the other.
    DrawLine(*Painter, QPoint(RightOf(r) - 1, r.top()), QPoint(RightOf(r) - 1, BottomOf(r)),
             colors.GridColor);
    DrawLine(*Painter, QPoint(r.left(), BottomOf(r) - 1), QPoint(RightOf(r), BottomOf(r) - 1),
             colors.GridColor);
    Painter->restore();
}

// Channels get a spin box limited to 0..255 and names a line edit. For other columns the null
// result means that the view opens no editor.
QWidget *TPaletteGridDelegate::createEditor(QWidget *Parent, const QStyleOptionViewItem &Option,
                                            const QModelIndex &Index) const
{
    Q_UNUSED(Option)
    const int column = Index.column();
    if (IsChannel(column)) {
        auto *spin = new QSpinBox(Parent);
        spin->setObjectName(QLatin1String(EditorName(column)));
        spin->setRange(0, 255);
        spin->setSingleStep(1);
        spin->setFrame(false);
        spin->setFont(ColumnFont(column));
        spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return spin;
    }
    if (column == colName) {
        auto *edit = new QLineEdit(Parent);
        edit->setObjectName(QLatin1String(EditorName(column)));
        // Names of any length survive an edit (the default cuts at 32767).
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->setFrame(false);
        edit->setFont(ColumnFont(column));
        // 4 - 2 = 2: QLineEdit keeps a small horizontal margin of its own, so the full NameMargin
        // would shift the text to the right when editing starts.
        edit->setTextMargins(NameMargin - 2, 0, 0, 0);
        return edit;
    }
    return nullptr;
}

void TPaletteGridDelegate::setModelData(QWidget *Editor, QAbstractItemModel *Model,
                                        const QModelIndex &Index) const
{
    if (auto *spin = qobject_cast<QSpinBox *>(Editor)) {
        // Takes in text that is still being typed; otherwise value() could return the number from
        // before it.
        spin->interpretText();
        // ChannelEdited is raised only after the model has accepted the value, so a listener reads
        // the new colour. A name edit raises no signal here.
        if (Model->setData(Index, spin->value(), Qt::EditRole))
            emit ChannelEdited(Index.row());
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(Editor))
        Model->setData(Index, edit->text(), Qt::EditRole);
}

// The editor ends one pixel short at the right and bottom, which leaves the cell's grid lines
// visible around it.
void TPaletteGridDelegate::updateEditorGeometry(QWidget *Editor, const QStyleOptionViewItem &Option,
                                                const QModelIndex &Index) const
{
    Q_UNUSED(Index)
    Editor->setGeometry(Option.rect.adjusted(0, 0, -1, -1));
}
