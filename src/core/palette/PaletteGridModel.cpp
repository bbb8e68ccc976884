/*
 * Keeps the colour rows of a grid in one flat vector and shows them to Qt views, with cell texts
 * computed from each row's colour and name on request. Edits, drops and sorts from a view are
 * checked first and then passed to a Request method, which hands them to FRouter when one is set
 * and otherwise applies them directly. The methods that change the vector send the matching Qt
 * notifications themselves. Lists of rows must be ascending without duplicates, and an order
 * holds, for each new position, the old index of the row that goes there.
 */
#include "palette/PaletteGridModel.h"

#include "color/ColorNotations.h"
#include "palette/ColorPalette.h"

#include "Version.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include <algorithm>
#include <numeric>

namespace {

// Above this many separate blocks a removal resets the model instead of
// announcing each block (each announcement moves the rest of the vector).
constexpr std::size_t MaxRemovedBlocks = 64;

// Columns other than red and green give blue, so callers must rule out the non-channel columns
// first.
int ChannelOf(TColor Color, int Column)
{
    const TRgbChannels channels = GetRgbChannels(Color);
    switch (Column) {
    case colRed:
        return channels.R;
    case colGreen:
        return channels.G;
    default:
        return channels.B;
    }
}

bool IsChannelColumn(int Column)
{
    return Column == colRed || Column == colGreen || Column == colBlue;
}

// Runs of consecutive indexes in an ascending list, as (first, last) pairs.
std::vector<std::pair<int, int>> Blocks(const std::vector<int> &Rows)
{
    // Rows 2, 3, 4, 7 give (2, 4) and (7, 7). The list must ascend, because a row is compared only
    // with the end of the latest run.
    std::vector<std::pair<int, int>> result;
    for (int row : Rows) {
        if (!result.empty() && result.back().second + 1 == row)
            result.back().second = row;
        else
            result.emplace_back(row, row);
    }
    return result;
}

} // namespace

const QString TPaletteGridModel::RowsMimeType = QStringLiteral("application/x-hueset-palette-rows");

TPaletteGridModel::TPaletteGridModel(QObject *Parent) : QAbstractTableModel(Parent)
{
}

TPaletteGridModel::~TPaletteGridModel() = default;

bool TPaletteGridModel::ContainsColor(TColor Color) const
{
    return std::any_of(FRows.begin(), FRows.end(),
                       [Color](const TPaletteRow &R) { return R.Color == Color; });
}

QString TPaletteGridModel::CellText(int Row, int Column) const
{
    // The parameter Row hides the method of the same name, hence this->. The row number must be
    // valid; data checks it before calling.
    const TPaletteRow &r = this->Row(Row);
    switch (Column) {
    case colNo:
        return QString::number(Row + 1);
    case colColor:
        return {};
    case colHtml:
        return ColorToHtmlStr(r.Color, u"#", true);
    case colRed:
    case colGreen:
    case colBlue:
        return QString::number(ChannelOf(r.Color, Column));
    case colDelphiHex:
        return ColorToDelphiHexStr(r.Color, u"$");
    case colDelphiInt:
        return ColorToDelphiIntStr(r.Color);
    case colName:
        return r.Name;
    case colType:
        return QStringLiteral("0");
    default:
        return {};
    }
}

void TPaletteGridModel::SetRows(std::vector<TPaletteRow> Rows)
{
    // A reset makes views drop their selection and current cell, and invalidates persistent
    // indexes, so it suits a full replacement and not a small change.
    beginResetModel();
    FRows = std::move(Rows);
    endResetModel();
}

// Positions are the indexes the new rows will have afterwards, ascending, with Rows in the same
// order. Inserting at 1 and 3 into A, B, C gives A, new, B, new, C.
void TPaletteGridModel::InsertRowsAt(const std::vector<int> &Positions, const std::vector<TPaletteRow> &Rows)
{
    Q_ASSERT(Positions.size() == Rows.size());
    std::size_t next = 0;
    // Blocks go in from front to back: a final position is right only once all the rows before it
    // are in place.
    for (const auto &[First, Last] : Blocks(Positions)) {
        beginInsertRows({}, First, Last);
        const auto from = Rows.begin() + static_cast<std::ptrdiff_t>(next);
        const auto count = static_cast<std::ptrdiff_t>(Last - First + 1);
        FRows.insert(FRows.begin() + First, from, from + count);
        next += static_cast<std::size_t>(count);
        endInsertRows();
    }
    // The rows behind the first insertion have moved down, so their number cells need a repaint.
    if (!Positions.empty())
        NumbersChangedFrom(Positions.front() + 1);
}

int TPaletteGridModel::AppendRow(const TPaletteRow &Row)
{
    const int index = RowCount();
    beginInsertRows({}, index, index);
    FRows.push_back(Row);
    endInsertRows();
    return index;
}

// Rows must be ascending, distinct and in range. Both ways of removing rely on this, and so does
// the reserve below, which subtracts the two sizes.
void TPaletteGridModel::RemoveRowsAt(const std::vector<int> &Rows)
{
    const auto rowBlocks = Blocks(Rows);
    // Exactly 64 blocks are still announced one by one; from 65 on, one pass copies the kept rows
    // and the views are reset, at the cost of their selection.
    if (rowBlocks.size() > MaxRemovedBlocks) {
        beginResetModel();
        std::vector<TPaletteRow> kept;
        kept.reserve(FRows.size() - Rows.size());
        std::size_t next = 0;
        for (std::size_t i = 0; i < FRows.size(); ++i) {
            // Both lists ascend, so a single cursor into Rows is enough to tell removed rows from
            // kept ones.
            if (next < Rows.size() && Rows[next] == static_cast<int>(i))
                ++next;
            else
                kept.push_back(std::move(FRows[i]));
        }
        FRows = std::move(kept);
        endResetModel();
        return;
    }
    // Blocks go from back to front, so that erasing one does not shift the indexes of those still
    // to be erased.
    for (auto it = rowBlocks.rbegin(); it != rowBlocks.rend(); ++it) {
        beginRemoveRows({}, it->first, it->second);
        FRows.erase(FRows.begin() + it->first, FRows.begin() + it->second + 1);
        endRemoveRows();
    }
    if (!Rows.empty())
        NumbersChangedFrom(Rows.front());
}

void TPaletteGridModel::ClearRows()
{
    SetRows({});
}

void TPaletteGridModel::SetRow(int Index, const TPaletteRow &Row)
{
    FRows[static_cast<std::size_t>(Index)] = Row;
    // The whole row is announced because one colour feeds the swatch, the channel cells and the
    // notation cells alike.
    emit dataChanged(index(Index, 0), index(Index, PaletteColumnCount - 1));
}

// Order must name each old row exactly once: rows are moved out of the old vector, so a repeated
// index would pick up a moved-from row.
void TPaletteGridModel::ApplyOrder(const std::vector<int> &Order)
{
    Q_ASSERT(Order.size() == FRows.size());
    // Must come before the rows move, as views and proxies use this signal to store their
    // positions as persistent indexes.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<TPaletteRow> reordered;
    reordered.reserve(FRows.size());
    for (int from : Order)
        reordered.push_back(std::move(FRows[static_cast<std::size_t>(from)]));
    FRows = std::move(reordered);
    // Order leads from new to old, while a persistent index knows its old row and needs the new
    // one, hence the inverse.
    const std::vector<int> newRowOf = InverseOrder(Order);
    const QModelIndexList persistent = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(persistent.size());
    for (const QModelIndex &old : persistent)
        moved.append(index(newRowOf[static_cast<std::size_t>(old.row())], old.column()));
    // Without this, the selection and current cell would stay at the old row numbers and point at
    // other colours.
    changePersistentIndexList(persistent, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::vector<int> TPaletteGridModel::SortedOrder(int Column, Qt::SortOrder Order) const
{
    std::vector<int> result(FRows.size());
    std::iota(result.begin(), result.end(), 0);
    const bool Descending = Order == Qt::DescendingOrder;
    // Descending swaps the arguments instead of reversing the result, so equal rows keep their
    // current order both ways. Names b, a, b give 1, 0, 2 ascending and 0, 2, 1 descending.
    const auto sortBy = [&](const auto &Less) {
        if (Descending)
            std::stable_sort(result.begin(), result.end(), [&](int A, int B) { return Less(B, A); });
        else
            std::stable_sort(result.begin(), result.end(), Less);
    };
    if (IsNumberColumn(Column)) {
        std::vector<qint64> keys(FRows.size());
        for (std::size_t i = 0; i < FRows.size(); ++i) {
            const TColor color = FRows[i].Color;
            switch (Column) {
            case colNo:
                keys[i] = static_cast<qint64>(i);
                break;
            case colColor:
                keys[i] = color;
                break;
            case colType:
                // Equal keys under a stable sort leave the rows as they are, matching the constant
                // text of this column.
                keys[i] = 0;
                break;
            default:
                keys[i] = ChannelOf(color, Column);
            }
        }
        sortBy([&keys](int A, int B) { return keys[std::size_t(A)] < keys[std::size_t(B)]; });
    } else if (Column == colName) {
        sortBy([this](int A, int B) {
            return QString::compare(FRows[std::size_t(A)].Name, FRows[std::size_t(B)].Name,
                                    Qt::CaseInsensitive) < 0;
        });
    } else {
        // The texts are made once per row, since a comparison would otherwise format two colours
        // each time.
        std::vector<QString> keys(FRows.size());
        for (std::size_t i = 0; i < FRows.size(); ++i)
            keys[i] = CellText(static_cast<int>(i), Column);
        sortBy([&keys](int A, int B) {
            return QString::compare(keys[std::size_t(A)], keys[std::size_t(B)], Qt::CaseInsensitive) < 0;
        });
    }
    return result;
}

// Destination counts in the present rows, before any are taken out. Moving rows 1 and 3 of five to
// 4 gives 0, 2, 1, 3, 4. Rows land in the order given, a negative destination means the front, and
// one past the end means the end.
std::vector<int> TPaletteGridModel::MovedOrder(const std::vector<int> &Rows, int Destination) const
{
    std::vector<int> result;
    result.reserve(FRows.size());
    std::vector<bool> isMoved(FRows.size(), false);
    for (int row : Rows)
        isMoved[static_cast<std::size_t>(row)] = true;
    const int count = RowCount();
    for (int i = 0; i < Destination && i < count; ++i)
        if (!isMoved[std::size_t(i)])
            result.push_back(i);
    result.insert(result.end(), Rows.begin(), Rows.end());
    for (int i = std::max(Destination, 0); i < count; ++i)
        if (!isMoved[std::size_t(i)])
            result.push_back(i);
    return result;
}

// For 2, 0, 1 the result is 1, 2, 0: old row 2 is now first, so entry 2 holds 0. The input must be
// a permutation, or an entry would be written outside the result or left at 0.
std::vector<int> TPaletteGridModel::InverseOrder(const std::vector<int> &Order)
{
    std::vector<int> result(Order.size());
    for (std::size_t i = 0; i < Order.size(); ++i)
        result[static_cast<std::size_t>(Order[i])] = static_cast<int>(i);
    return result;
}

bool TPaletteGridModel::IsIdentityOrder(const std::vector<int> &Order)
{
    for (std::size_t i = 0; i < Order.size(); ++i)
        if (Order[i] != static_cast<int>(i))
            return false;
    return true;
}

void TPaletteGridModel::LoadGridFromColorPalette(const TColorPalette &Palette)
{
    std::vector<TPaletteRow> rows;
    rows.reserve(static_cast<std::size_t>(Palette.AllColorCount()));
    // Groups are joined in palette order and their boundaries are not kept in the rows.
    for (int g = 0; g < Palette.ColorGroupCount(); ++g) {
        const TColorGroup &group = Palette.GetColorGroup(g);
        for (int i = 0; i < group.Count(); ++i) {
            TColorItem item = group.GetColorItem(i);
            rows.push_back({item.Color, std::move(item.Name)});
        }
    }
    SetRows(std::move(rows));
}

void TPaletteGridModel::SaveGridToColorPalette(TColorPalette &Palette, const TPaletteInfo &Info) const
{
    Palette.Clear();
    Palette.SetPaletteName(Info.PaletteName);
    Palette.SetAuthor(Info.Author);
    Palette.SetComment(Info.Comment);
    Palette.SetAppName(QStringLiteral("Hueset"));
    Palette.SetAppVersion(QStringLiteral(HUESET_VERSION_TEXT));
    // The grid has no groups, so all rows go into this one, whatever grouping they were loaded
    // from.
    TColorGroup &group = Palette.AddGroup(QStringLiteral("Group1"));
    group.ReserveColors(RowCount());
    for (const TPaletteRow &row : FRows)
        group.AddColor(row.Color, row.Name);
}

int TPaletteGridModel::rowCount(const QModelIndex &Parent) const
{
    // A table has children only under the root; a valid parent is a cell and has none.
    return Parent.isValid() ? 0 : RowCount();
}

int TPaletteGridModel::columnCount(const QModelIndex &Parent) const
{
    return Parent.isValid() ? 0 : PaletteColumnCount;
}

QVariant TPaletteGridModel::data(const QModelIndex &Index, int Role) const
{
    if (!checkIndex(Index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = Index.row();
    const int column = Index.column();
    switch (Role) {
    case Qt::DisplayRole:
        return CellText(row, column);
    case Qt::EditRole:
        // Channels are returned as integers for editing, so Qt's standard delegate offers a number
        // editor and not a text field.
        if (IsChannelColumn(column))
            return ChannelOf(this->Row(row).Color, column);
        return CellText(row, column);
    case Qt::AccessibleTextRole:
        // The swatch shows no text; a screen reader reads the colour's HTML notation.
        return column == colColor ? CellText(row, colHtml) : CellText(row, column);
    case Qt::TextAlignmentRole:
        if (column == colColor)
            return int(Qt::AlignCenter);
        return int((IsNumberColumn(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case ColorRole:
        return this->Row(row).Color;
    default:
        return {};
    }
}

QVariant TPaletteGridModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    if (Orientation != Qt::Horizontal || Section < 0 || Section >= PaletteColumnCount)
        return {};
    if (Role == Qt::DisplayRole || Role == Qt::AccessibleTextRole)
        return ColumnHeader(Section);
    return {};
}

Qt::ItemFlags TPaletteGridModel::flags(const QModelIndex &Index) const
{
    // Drops land between rows (on the root), never on a cell.
    if (!Index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (IsChannelColumn(Index.column()) || Index.column() == colName)
        result |= Qt::ItemIsEditable;
    return result;
}

// Returns true for an accepted value even when it equals the old one; only a real difference leads
// to an edit request.
bool TPaletteGridModel::setData(const QModelIndex &Index, const QVariant &Value, int Role)
{
    if (Role != Qt::EditRole ||
        !checkIndex(Index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const int row = Index.row();
    const int column = Index.column();
    // The change is made on a copy, so the model's row stays untouched until RequestEdit decides
    // where the new row goes.
    TPaletteRow newRow = this->Row(row);
    if (IsChannelColumn(column)) {
        bool ok = false;
        const int channel = Value.toInt(&ok);
        // Values outside 0 to 255 are refused and not clamped, so typing 300 leaves the colour as
        // it was.
        if (!ok || channel < 0 || channel > 255)
            return false;
        const TColor old = newRow.Color;
        // The two channels not being edited are carried over: setting green to 200 in (10, 20, 30)
        // gives (10, 200, 30).
        const int r = column == colRed ? channel : ChannelOf(old, colRed);
        const int g = column == colGreen ? channel : ChannelOf(old, colGreen);
        const int b = column == colBlue ? channel : ChannelOf(old, colBlue);
        newRow.Color = RgbToColor(r, g, b);
    } else if (column == colName) {
        if (!Value.canConvert<QString>())
            return false;
        newRow.Name = Value.toString();
    } else {
        return false;
    }
    if (newRow != this->Row(row))
        RequestEdit(row, column, newRow);
    return true;
}

void TPaletteGridModel::sort(int Column, Qt::SortOrder Order)
{
    // Qt passes column -1 to ask for no sorting; the rows then stay in their present order.
    if (Column < 0 || Column >= PaletteColumnCount)
        return;
    RequestSort(Column, Order);
}

Qt::DropActions TPaletteGridModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions TPaletteGridModel::supportedDragActions() const
{
    return Qt::MoveAction;
}

QStringList TPaletteGridModel::mimeTypes() const
{
    return {RowsMimeType};
}

QMimeData *TPaletteGridModel::mimeData(const QModelIndexList &Indexes) const
{
    std::vector<int> rows;
    for (const QModelIndex &index : Indexes)
        if (index.isValid() && index.model() == this)
            rows.push_back(index.row());
    // A view passes one index per selected cell, so a fully selected row appears many times.
    // DraggedRows accepts only strictly ascending rows.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The rows only mean something to this model in this process.
    stream << QCoreApplication::applicationPid() << quint64(reinterpret_cast<quintptr>(this))
           << quint32(rows.size());
    for (int row : rows)
        stream << qint32(row);
    auto *data = new QMimeData;
    data->setData(RowsMimeType, bytes);
    return data;
}

// Reads the fields in the order and with the widths that mimeData writes. An empty result stands
// for anything that is not a valid drag of this model's rows.
std::vector<int> TPaletteGridModel::DraggedRows(const QMimeData *Data) const
{
    if (!Data || !Data->hasFormat(RowsMimeType))
        return {};
    QDataStream stream(Data->data(RowsMimeType));
    qint64 pid = 0;
    quint64 model = 0;
    quint32 count = 0;
    stream >> pid >> model >> count;
    // The count is compared with the row number before memory is reserved for it. The process id
    // is needed beside the address, as another process can have a model at the same address.
    if (stream.status() != QDataStream::Ok || pid != QCoreApplication::applicationPid() ||
        model != quint64(reinterpret_cast<quintptr>(this)) || count > quint32(RowCount()))
        return {};
    std::vector<int> rows;
    rows.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        qint32 row = -1;
        stream >> row;
        // Rows must still exist and strictly ascend, which also excludes duplicates, so the list
        // can go to MovedOrder as it is.
        if (stream.status() != QDataStream::Ok || row < 0 || row >= RowCount() ||
            (!rows.empty() && row <= rows.back()))
            return {};
        rows.push_back(row);
    }
    return rows;
}

bool TPaletteGridModel::canDropMimeData(const QMimeData *Data, Qt::DropAction Action, int Row, int Column,
                                        const QModelIndex &Parent) const
{
    Q_UNUSED(Row)
    Q_UNUSED(Column)
    return Action == Qt::MoveAction && !Parent.isValid() && !DraggedRows(Data).empty();
}

bool TPaletteGridModel::dropMimeData(const QMimeData *Data, Qt::DropAction Action, int Row, int Column,
                                     const QModelIndex &Parent)
{
    if (!canDropMimeData(Data, Action, Row, Column, Parent))
        return false;
    // Qt gives row -1 for a drop that is not between two rows, such as on the empty area below
    // them; that appends.
    const int destination = Row < 0 || Row > RowCount() ? RowCount() : Row;
    RequestMove(DraggedRows(Data), destination);
    return true;
}

QString TPaletteGridModel::ColumnHeader(int Column)
{
    switch (Column) {
    case colNo:
        return QStringLiteral("No");
    case colColor:
        return QStringLiteral("Color");
    case colHtml:
        return QStringLiteral("HTML");
    case colRed:
        return QStringLiteral("Red");
    case colGreen:
        return QStringLiteral("Green");
    case colBlue:
        return QStringLiteral("Blue");
    case colDelphiHex:
        return QStringLiteral("Delphi (hex)");
    case colDelphiInt:
        return QStringLiteral("Delphi (int)");
    case colName:
        return QStringLiteral(" Name");
    default:
        return {};
    }
}

bool TPaletteGridModel::IsNumberColumn(int Column)
{
    // Decides both right alignment and sorting by numeric key, so changing it affects both. The
    // Delphi columns are absent and therefore sort as text.
    return Column == colNo || Column == colColor || IsChannelColumn(Column) || Column == colType;
}

void TPaletteGridModel::NumbersChangedFrom(int Row)
{
    // After rows are removed at the very end, nothing follows them and no signal is sent.
    if (Row < RowCount())
        emit dataChanged(index(Row, colNo), index(RowCount() - 1, colNo), {Qt::DisplayRole});
}

void TPaletteGridModel::RequestEdit(int Row, int Column, const TPaletteRow &NewRow)
{
    if (FRouter)
        FRouter->EditRow(Row, Column, NewRow);
    else
        SetRow(Row, NewRow);
}

void TPaletteGridModel::RequestMove(const std::vector<int> &Rows, int Destination)
{
    const std::vector<int> order = MovedOrder(Rows, Destination);
    // Dropping a row just before or after itself gives the identity order; it is stopped here, so
    // the router gets no move without effect.
    if (IsIdentityOrder(order))
        return;
    if (FRouter)
        FRouter->MoveRows(Rows, Destination);
    else
        ApplyOrder(order);
}

void TPaletteGridModel::RequestSort(int Column, Qt::SortOrder Order)
{
    // The router gets each sort request unfiltered; the identity test below covers only sorting
    // done by the model itself.
    if (FRouter) {
        FRouter->SortRows(Column, Order);
        return;
    }
    const std::vector<int> sorted = SortedOrder(Column, Order);
    if (!IsIdentityOrder(sorted))
        ApplyOrder(sorted);
}
