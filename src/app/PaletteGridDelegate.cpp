#include "app/PaletteGridDelegate.h"

#include "color/QtColor.h"
#include "controls/Canvas.h"
#include "palette/PaletteGridModel.h"

#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>

#include <limits>

namespace {

constexpr TColor TextColor = clBlack;
constexpr TColor SelectedTextColor = clWhite;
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

void TPaletteGridDelegate::SetPaintState(bool GridFocused, int SelectedRowCount)
{
    FGridFocused = GridFocused;
    FSelectedRowCount = SelectedRowCount;
}

void TPaletteGridDelegate::paint(QPainter *Painter, const QStyleOptionViewItem &Option,
                                 const QModelIndex &Index) const
{
    const int Column = Index.column();
    const bool Selected = Option.state & QStyle::State_Selected;
    const TCellColors Colors = ngCellColoring(Column, Index.row(), Index.model()->rowCount(), Selected,
                                              FGridFocused, FSelectedRowCount);
    const QRect R = Option.rect;
    // The cell without its grid lines (right and bottom edge).
    const QRect Inner = RectLTRB(R.left(), R.top(), RightOf(R) - 1, BottomOf(R) - 1);
    Painter->save();
    const TColor Fill =
        Selected ? (FGridFocused ? GridSelectionColor : GridSelectionColorNoFocus) : Colors.CellColor;
    FillRect(*Painter, Inner, Fill);
    if (Column == colColor) {
        FillRect(*Painter, Inner, Index.data(TPaletteGridModel::ColorRole).toInt());
    } else {
        const int Margin = Column == colName ? NameMargin : TextMargin;
        const QRect TextRect = Inner.adjusted(Margin, 0, -Margin, 0);
        const auto Alignment = Qt::Alignment(Index.data(Qt::TextAlignmentRole).toInt());
        Painter->setFont(ColumnFont(Column));
        Painter->setPen(ToQColor(Selected ? SelectedTextColor : TextColor));
        // One line: line breaks in a name must not spill into the next rows.
        QString Text = Index.data(Qt::DisplayRole).toString();
        for (QChar &Ch : Text)
            if (Ch.unicode() < 0x20)
                Ch = QLatin1Char(' ');
        const QString Shown = Painter->fontMetrics().elidedText(Text, Qt::ElideRight, TextRect.width());
        Painter->drawText(TextRect, int(Alignment) | Qt::TextSingleLine, Shown);
    }
    DrawLine(*Painter, QPoint(RightOf(R) - 1, R.top()), QPoint(RightOf(R) - 1, BottomOf(R)),
             Colors.GridColor);
    DrawLine(*Painter, QPoint(R.left(), BottomOf(R) - 1), QPoint(RightOf(R), BottomOf(R) - 1),
             Colors.GridColor);
    Painter->restore();
}

QWidget *TPaletteGridDelegate::createEditor(QWidget *Parent, const QStyleOptionViewItem &Option,
                                            const QModelIndex &Index) const
{
    Q_UNUSED(Option)
    const int Column = Index.column();
    if (IsChannel(Column)) {
        auto *Spin = new QSpinBox(Parent);
        Spin->setObjectName(QLatin1String(EditorName(Column)));
        Spin->setRange(0, 255);
        Spin->setSingleStep(1);
        Spin->setFrame(false);
        Spin->setFont(ColumnFont(Column));
        Spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return Spin;
    }
    if (Column == colName) {
        auto *Edit = new QLineEdit(Parent);
        Edit->setObjectName(QLatin1String(EditorName(Column)));
        // Names of any length survive an edit (the default cuts at 32767).
        Edit->setMaxLength(std::numeric_limits<int>::max());
        Edit->setFrame(false);
        Edit->setFont(ColumnFont(Column));
        Edit->setTextMargins(NameMargin - 2, 0, 0, 0);
        return Edit;
    }
    return nullptr;
}

void TPaletteGridDelegate::setModelData(QWidget *Editor, QAbstractItemModel *Model,
                                        const QModelIndex &Index) const
{
    if (auto *Spin = qobject_cast<QSpinBox *>(Editor)) {
        Spin->interpretText();
        if (Model->setData(Index, Spin->value(), Qt::EditRole))
            emit ChannelEdited(Index.row());
        return;
    }
    if (auto *Edit = qobject_cast<QLineEdit *>(Editor))
        Model->setData(Index, Edit->text(), Qt::EditRole);
}

void TPaletteGridDelegate::updateEditorGeometry(QWidget *Editor, const QStyleOptionViewItem &Option,
                                                const QModelIndex &Index) const
{
    Q_UNUSED(Index)
    Editor->setGeometry(Option.rect.adjusted(0, 0, -1, -1));
}
