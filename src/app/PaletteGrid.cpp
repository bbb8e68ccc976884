#include "app/PaletteGrid.h"

#include "color/QtColor.h"
#include "controls/Canvas.h"
#include "palette/PaletteGridModel.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr TColor HeaderGridColor = 11645361;
constexpr TColor IndicatorBackground = 13816530;
constexpr TColor IndicatorGrid = 11645361;
constexpr TColor IndicatorGridSelected = 8205481;
constexpr TColor IndicatorTriangle = 4210752;
constexpr TColor HeaderTextColor = clBlack;
constexpr TColor SortTriangleColor = 8421504;

// Counts the user's own input while it runs, so that only its focus moves
// are reported as a selected row.
class TUserInput {
public:
    explicit TUserInput(int &Counter) : FCounter(Counter) { ++FCounter; }
    ~TUserInput() { --FCounter; }

private:
    int &FCounter;
};

// A flat header with a colour per column and grid-coloured borders; vertically
// it is the row indicator column with a triangle at the focus row.
class TPaletteGridHeader : public QHeaderView {
public:
    TPaletteGridHeader(Qt::Orientation Orientation, QTableView *View)
        : QHeaderView(Orientation, View), FView(View)
    {
    }

protected:
    void paintSection(QPainter *Painter, const QRect &Rect, int Section) const override
    {
        if (!Rect.isValid())
            return;
        Painter->save();
        if (orientation() == Qt::Horizontal)
            PaintColumnHeader(*Painter, Rect, Section);
        else
            PaintIndicator(*Painter, Rect, Section);
        Painter->restore();
    }

private:
    void PaintColumnHeader(QPainter &P, const QRect &R, int Section) const
    {
        FillRect(P, R, TPaletteGrid::HeaderColor(Section));
        DrawLine(P, QPoint(RightOf(R) - 1, R.top()), QPoint(RightOf(R) - 1, BottomOf(R)), HeaderGridColor);
        DrawLine(P, QPoint(R.left(), BottomOf(R) - 1), QPoint(RightOf(R), BottomOf(R) - 1), HeaderGridColor);
        const QString Text = model() ? model()->headerData(Section, Qt::Horizontal).toString() : QString();
        P.setFont(font());
        P.setPen(ToQColor(HeaderTextColor));
        QRect TextRect = R.adjusted(3, 0, -3, -1);
        if (isSortIndicatorShown() && sortIndicatorSection() == Section) {
            const int S = 7;
            const int X = RightOf(TextRect) - S;
            const int Y = R.top() + (R.height() - S / 2) / 2;
            QPolygon Triangle;
            if (sortIndicatorOrder() == Qt::AscendingOrder)
                Triangle << QPoint(X, Y + S / 2) << QPoint(X + S, Y + S / 2) << QPoint(X + S / 2, Y - 1);
            else
                Triangle << QPoint(X, Y) << QPoint(X + S, Y) << QPoint(X + S / 2, Y + S / 2 + 1);
            P.setPen(Qt::NoPen);
            P.setBrush(ToQColor(SortTriangleColor));
            P.drawPolygon(Triangle);
            P.setPen(ToQColor(HeaderTextColor));
            TextRect.setRight(X - 2);
        }
        P.drawText(TextRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   P.fontMetrics().elidedText(Text, Qt::ElideRight, TextRect.width()));
    }

    void PaintIndicator(QPainter &P, const QRect &R, int Section) const
    {
        FillRect(P, R, IndicatorBackground);
        const bool Selected = FView->selectionModel() && FView->selectionModel()->isRowSelected(Section, {});
        const TColor Line = Selected ? IndicatorGridSelected : IndicatorGrid;
        DrawLine(P, QPoint(RightOf(R) - 1, R.top()), QPoint(RightOf(R) - 1, BottomOf(R)), IndicatorGrid);
        DrawLine(P, QPoint(R.left(), BottomOf(R) - 1), QPoint(RightOf(R) - 1, BottomOf(R) - 1), Line);
        if (FView->currentIndex().isValid() && FView->currentIndex().row() == Section) {
            const int Cx = R.left() + 3;
            const int Cy = R.top() + R.height() / 2 - 1;
            QPolygon Triangle;
            Triangle << QPoint(Cx, Cy - 4) << QPoint(Cx + 4, Cy) << QPoint(Cx, Cy + 4);
            P.setPen(Qt::NoPen);
            P.setBrush(ToQColor(IndicatorTriangle));
            P.drawPolygon(Triangle);
        }
    }

    QTableView *FView;
};

} // namespace

int TPaletteGrid::DesignColumnWidth(int Column)
{
    switch (Column) {
    case colNo:
        return 32;
    case colColor:
        return 90;
    case colRed:
        return 46;
    case colGreen:
        return 48;
    case colBlue:
        return 46;
    case colName:
        return NameMinimumWidth;
    case colDelphiHex:
    case colDelphiInt:
    case colType:
        return 0;
    default:
        return -1;
    }
}

TColor TPaletteGrid::HeaderColor(int Column)
{
    switch (Column) {
    case colRed:
        return 12369139;
    case colGreen:
        return 12901817;
    case colBlue:
        return 15845280;
    default:
        return 13816530;
    }
}

TPaletteGrid::TPaletteGrid(TPaletteGridModel *Model, QWidget *Parent)
    : QTableView(Parent), FModel(Model), FDelegate(new TPaletteGridDelegate(this))
{
    setObjectName(QStringLiteral("ng"));
    setAccessibleName(QStringLiteral("Color Palette"));
    setHorizontalHeader(new TPaletteGridHeader(Qt::Horizontal, this));
    setVerticalHeader(new TPaletteGridHeader(Qt::Vertical, this));
    setModel(Model);
    setItemDelegate(FDelegate);
    connect(FDelegate, &TPaletteGridDelegate::ChannelEdited, this,
            [this](int Row) { emit ColorCellEdited(FModel->Row(Row).Color); });

    setFrameShape(QFrame::NoFrame);
    setShowGrid(false); // the delegate draws the lines in the colours of ngCellColoring
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    // Rows move by dragging; the model takes only its own rows.
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    setDragDropOverwriteMode(false);

    QPalette Colors = palette();
    Colors.setColor(QPalette::Base, ToQColor(GridBackgroundColor));
    Colors.setColor(QPalette::Window, ToQColor(GridBackgroundColor));
    Colors.setColor(QPalette::Highlight, ToQColor(GridSelectionColor));
    Colors.setColor(QPalette::Inactive, QPalette::Highlight, ToQColor(GridSelectionColorNoFocus));
    Colors.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(Colors);

    QHeaderView *Rows = verticalHeader();
    Rows->setMinimumSectionSize(1);
    Rows->setDefaultSectionSize(RowHeight);
    Rows->setSectionResizeMode(QHeaderView::Fixed);
    Rows->setFixedWidth(IndicatorWidth);
    Rows->setSectionsClickable(true);
    Rows->setHighlightSections(false);

    QHeaderView *Columns = horizontalHeader();
    Columns->setMinimumSectionSize(1);
    Columns->setFixedHeight(HeaderHeight);
    Columns->setHighlightSections(false);
    Columns->setSectionsClickable(true);
    Columns->setSortIndicatorShown(false);
    Columns->setStretchLastSection(false);
    for (int Column = 0; Column < PaletteColumnCount; ++Column) {
        const int Width = DesignColumnWidth(Column);
        if (Width == 0)
            setColumnHidden(Column, true);
        else if (Width > 0)
            setColumnWidth(Column, Width);
    }
    Columns->setSectionResizeMode(colName, QHeaderView::Fixed);
    connect(Columns, &QHeaderView::sectionClicked, this, &TPaletteGrid::OnHeaderClicked);
    connect(Columns, &QHeaderView::sectionResized, this, [this](int Column) {
        if (Column != colName)
            UpdateNameColumnWidth();
    });

    SetFonts(TPaletteGridFonts());
}

TPaletteGrid::~TPaletteGrid() = default;

void TPaletteGrid::SetFonts(const TPaletteGridFonts &Fonts)
{
    FDelegate->SetFonts(Fonts);
    setFont(Fonts.Grid);
    horizontalHeader()->setFont(Fonts.Grid);
    viewport()->update();
}

int TPaletteGrid::SelectedRow() const
{
    const QModelIndex Current = currentIndex();
    return Current.isValid() ? Current.row() : -1;
}

std::vector<int> TPaletteGrid::SelectedRows() const
{
    std::vector<int> Rows;
    if (!selectionModel())
        return Rows;
    for (const QItemSelectionRange &Range : selectionModel()->selection())
        for (int Row = Range.top(); Row <= Range.bottom(); ++Row)
            Rows.push_back(Row);
    std::sort(Rows.begin(), Rows.end());
    Rows.erase(std::unique(Rows.begin(), Rows.end()), Rows.end());
    return Rows;
}

int TPaletteGrid::SelectedRowCount() const
{
    return static_cast<int>(SelectedRows().size());
}

void TPaletteGrid::actSelectAllExecute()
{
    selectAll();
}

void TPaletteGrid::currentChanged(const QModelIndex &Current, const QModelIndex &Previous)
{
    QTableView::currentChanged(Current, Previous);
    verticalHeader()->viewport()->update();
    if (FUserInput > 0 && Current.isValid())
        emit RowColorSelected(FModel->Row(Current.row()).Color);
}

void TPaletteGrid::mousePressEvent(QMouseEvent *Event)
{
    TUserInput Input(FUserInput);
    QTableView::mousePressEvent(Event);
}

void TPaletteGrid::mouseMoveEvent(QMouseEvent *Event)
{
    TUserInput Input(FUserInput);
    QTableView::mouseMoveEvent(Event);
}

void TPaletteGrid::keyPressEvent(QKeyEvent *Event)
{
    TUserInput Input(FUserInput);
    QTableView::keyPressEvent(Event);
}

void TPaletteGrid::paintEvent(QPaintEvent *Event)
{
    FDelegate->SetPaintState(hasFocus(), SelectedRowCount());
    QTableView::paintEvent(Event);
}

void TPaletteGrid::resizeEvent(QResizeEvent *Event)
{
    QTableView::resizeEvent(Event);
    UpdateNameColumnWidth();
}

void TPaletteGrid::focusInEvent(QFocusEvent *Event)
{
    QTableView::focusInEvent(Event);
    viewport()->update();
}

void TPaletteGrid::focusOutEvent(QFocusEvent *Event)
{
    QTableView::focusOutEvent(Event);
    viewport()->update();
}

void TPaletteGrid::contextMenuEvent(QContextMenuEvent *Event)
{
    if (!FPopupMenu) {
        QTableView::contextMenuEvent(Event);
        return;
    }
    FPopupMenu->popup(Event->globalPos());
    Event->accept();
}

void TPaletteGrid::startDrag(Qt::DropActions SupportedActions)
{
    Q_UNUSED(SupportedActions)
    const QModelIndexList Rows = selectionModel()->selectedRows();
    if (Rows.isEmpty())
        return;
    QMimeData *Data = FModel->mimeData(Rows);
    if (!Data)
        return;
    auto *Drag = new QDrag(this);
    Drag->setMimeData(Data);
    // The drop has moved the rows itself; unlike the base class nothing is removed here.
    Drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void TPaletteGrid::UpdateNameColumnWidth()
{
    if (FAdjustingName)
        return;
    FAdjustingName = true;
    int Others = 0;
    for (int Column = 0; Column < PaletteColumnCount; ++Column)
        if (Column != colName && !isColumnHidden(Column))
            Others += columnWidth(Column);
    const int Room = viewport()->width() - Others;
    setColumnWidth(colName, std::max(NameMinimumWidth, Room));
    FAdjustingName = false;
}

void TPaletteGrid::OnHeaderClicked(int Column)
{
    // The header has flipped its indicator already: ascending first, then each click turns it.
    QHeaderView *Header = horizontalHeader();
    Header->setSortIndicatorShown(true);
    FModel->sort(Column, Header->sortIndicatorSection() == Column ? Header->sortIndicatorOrder()
                                                                  : Qt::AscendingOrder);
}
