/*
 * Shows the palette's rows as a table with custom-painted headers, lets the user select, edit,
 * drag and sort them, and reports the user's own actions through signals. Cells are drawn by the
 * delegate, which receives the focus state and the selection count at the start of each paint.
 * Input handlers raise FUserInput while the base class runs, and currentChanged reads it to tell
 * the user's moves from programmatic ones. The name column takes the width that the other visible
 * columns leave. The row data stay in the model, which also does the sorting.
 */
#include "app/PaletteGrid.h"

#include "colors/QtColor.h"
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
    // Counting lets scopes nest: an inner one that ends first leaves the count above zero for the
    // outer one. The destructor lowers it even when a handler leaves by an exception.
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
        const QString text = model() ? model()->headerData(Section, Qt::Horizontal).toString() : QString();
        P.setFont(font());
        P.setPen(ToQColor(HeaderTextColor));
        QRect textRect = R.adjusted(3, 0, -3, -1);
        if (isSortIndicatorShown() && sortIndicatorSection() == Section) {
            // With the 22 pixel header, y is top + (22 - 3) / 2 = top + 9. Ascending puts the base
            // at top + 12 and the tip at top + 8, pointing up; descending puts the base at top + 9
            // and the tip at top + 13, pointing down.
            const int s = 7;
            const int x = RightOf(textRect) - s;
            const int y = R.top() + (R.height() - s / 2) / 2;
            QPolygon triangle;
            if (sortIndicatorOrder() == Qt::AscendingOrder)
                triangle << QPoint(x, y + s / 2) << QPoint(x + s, y + s / 2) << QPoint(x + s / 2, y - 1);
            else
                triangle << QPoint(x, y) << QPoint(x + s, y) << QPoint(x + s / 2, y + s / 2 + 1);
            P.setPen(Qt::NoPen);
            P.setBrush(ToQColor(SortTriangleColor));
            P.drawPolygon(triangle);
            P.setPen(ToQColor(HeaderTextColor));
            textRect.setRight(x - 2);
        }
        P.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   P.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    }

    void PaintIndicator(QPainter &P, const QRect &R, int Section) const
    {
        FillRect(P, R, IndicatorBackground);
        // True only when the whole row is selected; it recolours just the bottom line, while the
        // triangle below follows the current index and can sit on an unselected row.
        const bool selected = FView->selectionModel() && FView->selectionModel()->isRowSelected(Section, {});
        const TColor line = selected ? IndicatorGridSelected : IndicatorGrid;
        DrawLine(P, QPoint(RightOf(R) - 1, R.top()), QPoint(RightOf(R) - 1, BottomOf(R)), IndicatorGrid);
        DrawLine(P, QPoint(R.left(), BottomOf(R) - 1), QPoint(RightOf(R) - 1, BottomOf(R) - 1), line);
        if (FView->currentIndex().isValid() && FView->currentIndex().row() == Section) {
            // In a 22 pixel row cy is top + 10, so the triangle runs from top + 6 to top + 14 with
            // its tip at left + 7, inside the 12 pixel indicator column.
            const int cx = R.left() + 3;
            const int cy = R.top() + R.height() / 2 - 1;
            QPolygon triangle;
            triangle << QPoint(cx, cy - 4) << QPoint(cx + 4, cy) << QPoint(cx, cy + 4);
            P.setPen(Qt::NoPen);
            P.setBrush(ToQColor(IndicatorTriangle));
            P.drawPolygon(triangle);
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
        // The same value as IndicatorBackground, so the plain headers match the row indicator
        // column; change both together.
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

    QPalette colors = palette();
    colors.setColor(QPalette::Base, ToQColor(GridBackgroundColor));
    colors.setColor(QPalette::Window, ToQColor(GridBackgroundColor));
    colors.setColor(QPalette::Highlight, ToQColor(GridSelectionColor));
    // Must follow the line above, which sets the colour for all groups, the inactive one included.
    colors.setColor(QPalette::Inactive, QPalette::Highlight, ToQColor(GridSelectionColorNoFocus));
    colors.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(colors);

    QHeaderView *rows = verticalHeader();
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(RowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setFixedWidth(IndicatorWidth);
    rows->setSectionsClickable(true);
    rows->setHighlightSections(false);

    QHeaderView *columns = horizontalHeader();
    columns->setMinimumSectionSize(1);
    columns->setFixedHeight(HeaderHeight);
    columns->setHighlightSections(false);
    columns->setSectionsClickable(true);
    columns->setSortIndicatorShown(false);
    columns->setStretchLastSection(false);
    // Runs after setModel, since the header has sections to hide or size only once it has a model.
    // It also runs before sectionResized is connected, so these widths do not each trigger a
    // recalculation.
    for (int column = 0; column < PaletteColumnCount; ++column) {
        const int width = DesignColumnWidth(column);
        if (width == 0)
            setColumnHidden(column, true);
        else if (width > 0)
            setColumnWidth(column, width);
    }
    // Fixed stops the user from dragging this column, whose width is calculated; resizing another
    // column makes it take up the difference.
    columns->setSectionResizeMode(colName, QHeaderView::Fixed);
    connect(columns, &QHeaderView::sectionClicked, this, &TPaletteGrid::OnHeaderClicked);
    connect(columns, &QHeaderView::sectionResized, this, [this](int Column) {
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
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

std::vector<int> TPaletteGrid::SelectedRows() const
{
    std::vector<int> rows;
    if (!selectionModel())
        return rows;
    // Ranges can come in any order and several can touch one row: 5-6, 2-3 and 5-5 collect 5, 6,
    // 2, 3, 5. Sorting first puts equal numbers side by side, as std::unique needs, and the result
    // is 2, 3, 5, 6.
    for (const QItemSelectionRange &range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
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
    // The vertical header paints the focus triangle from the current index, so it is repainted to
    // move the triangle.
    verticalHeader()->viewport()->update();
    // Zero means that code moved the focus, which is not reported. A move between cells of one row
    // does emit again, with the same row's colour.
    if (FUserInput > 0 && Current.isValid())
        emit RowColorSelected(FModel->Row(Current.row()).Color);
}

void TPaletteGrid::mousePressEvent(QMouseEvent *Event)
{
    // The base handler moves the current index synchronously, so currentChanged runs while this
    // object is alive. Another handler that moves the focus for the user would need the same
    // guard.
    TUserInput input(FUserInput);
    QTableView::mousePressEvent(Event);
}

void TPaletteGrid::mouseMoveEvent(QMouseEvent *Event)
{
    TUserInput input(FUserInput);
    QTableView::mouseMoveEvent(Event);
}

void TPaletteGrid::keyPressEvent(QKeyEvent *Event)
{
    TUserInput input(FUserInput);
    QTableView::keyPressEvent(Event);
}

QString TPaletteGrid::EmptyHint()
{
    return QStringLiteral(
        "The palette is empty.\n"
        "Add the active color with \"Add selected color to current palette\" (Ctrl+Return),\n"
        "or open a palette with \"Open palette...\" (Ctrl+O) or by dropping its file here.");
}

void TPaletteGrid::paintEvent(QPaintEvent *Event)
{
    // Has to precede the base call, which paints the cells through the delegate; counting the
    // selection here does it once per paint instead of once per cell.
    FDelegate->SetPaintState(hasFocus(), SelectedRowCount());
    QTableView::paintEvent(Event);
    if (FModel->RowCount() > 0)
        return;
    // An empty grid says how to fill it.
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(ToQColor(EmptyHintColor));
    painter.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                     EmptyHint());
}

void TPaletteGrid::resizeEvent(QResizeEvent *Event)
{
    QTableView::resizeEvent(Event);
    UpdateNameColumnWidth();
}

void TPaletteGrid::focusInEvent(QFocusEvent *Event)
{
    QTableView::focusInEvent(Event);
    // The delegate's paint state includes the focus, so the whole viewport is repainted and not
    // just the focus cell; focusOutEvent does the same.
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
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    QMimeData *data = FModel->mimeData(rows);
    if (!data)
        return;
    // QDrag takes ownership of data, and Qt deletes the drag object itself after exec, so neither
    // is deleted here.
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    // The drop has moved the rows itself; unlike the base class nothing is removed here.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void TPaletteGrid::UpdateNameColumnWidth()
{
    // setColumnWidth below can lead back here through a resize event, for instance when a scroll
    // bar changes the viewport's size; the flag ends that recursion at once.
    if (FAdjustingName)
        return;
    FAdjustingName = true;
    int others = 0;
    for (int column = 0; column < PaletteColumnCount; ++column)
        if (column != colName && !isColumnHidden(column))
            others += columnWidth(column);
    // The viewport excludes the indicator column. With 500 pixels and 362 taken by the others the
    // name gets 138; with 400 only 38 remain, so it keeps 48 and the grid scrolls sideways.
    const int room = viewport()->width() - others;
    setColumnWidth(colName, std::max(NameMinimumWidth, room));
    FAdjustingName = false;
}

void TPaletteGrid::OnHeaderClicked(int Column)
{
    // The header has flipped its indicator already: ascending first, then each click turns it.
    QHeaderView *header = horizontalHeader();
    header->setSortIndicatorShown(true);
    // Sorts the model once per click; the view's own sorting is not switched on here, so later
    // changes do not make the grid sort again by itself.
    FModel->sort(Column, header->sortIndicatorSection() == Column ? header->sortIndicatorOrder()
                                                                  : Qt::AscendingOrder);
}
