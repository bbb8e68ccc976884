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

// Any column other than red and green yields blue, so callers must pass a channel column.
int ChannelOf(TColor Color, int Column)
{
    const TRgbChannels Channels = GetRgbChannels(Color);
    switch (Column) {
    case colRed:
        return Channels.R;
    case colGreen:
        return Channels.G;
    default:
        return Channels.B;
    }
}

bool IsChannelColumn(int Column)
{
    return Column == colRed || Column == colGreen || Column == colBlue;
}

// Runs of consecutive indexes in an ascending list, as (first, last) pairs.
std::vector<std::pair<int, int>> Blocks(const std::vector<int> &Rows)
{
    std::vector<std::pair<int, int>> Result;
    for (int Row : Rows) {
        // 2, 3, 4, 7 becomes (2, 4), (7, 7). A repeated index would open a second block over the
        // same row.
        if (!Result.empty() && Result.back().second + 1 == Row)
            Result.back().second = Row;
        else
            Result.emplace_back(Row, Row);
    }
    return Result;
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
    const TPaletteRow &R = this->Row(Row);
    switch (Column) {
    case colNo:
        // The number comes from the position, not from the row's data, so whatever shifts rows
        // must also report the numbers below as changed.
        return QString::number(Row + 1);
    case colColor:
        return {};
    case colHtml:
        return ColorToHtmlStr(R.Color, u"#", true);
    case colRed:
    case colGreen:
    case colBlue:
        return QString::number(ChannelOf(R.Color, Column));
    case colDelphiHex:
        return ColorToDelphiHexStr(R.Color, u"$");
    case colDelphiInt:
        return ColorToDelphiIntStr(R.Color);
    case colName:
        return R.Name;
    case colType:
        return QStringLiteral("0");
    default:
        return {};
    }
}

void TPaletteGridModel::SetRows(std::vector<TPaletteRow> Rows)
{
    beginResetModel();
    FRows = std::move(Rows);
    endResetModel();
}

// Positions are the final indexes, ascending, and Rows[I] ends up at Positions[I]. Working from
// the front makes this come out right: for positions 1, 2, 5 the first two rows go in at 1, and by
// the time the third goes in at 5 the rows behind them have already shifted.
void TPaletteGridModel::InsertRowsAt(const std::vector<int> &Positions, const std::vector<TPaletteRow> &Rows)
{
    Q_ASSERT(Positions.size() == Rows.size());
    std::size_t Next = 0;
    for (const auto &[First, Last] : Blocks(Positions)) {
        beginInsertRows({}, First, Last);
        const auto From = Rows.begin() + static_cast<std::ptrdiff_t>(Next);
        const auto Count = static_cast<std::ptrdiff_t>(Last - First + 1);
        FRows.insert(FRows.begin() + First, From, From + Count);
        Next += static_cast<std::size_t>(Count);
        endInsertRows();
    }
    // The row at the first position is new and gets drawn anyway; the rows after it may have a new
    // number.
    if (!Positions.empty())
        NumbersChangedFrom(Positions.front() + 1);
}

// Nothing shifts when a row is added at the end, so no other number needs announcing.
int TPaletteGridModel::AppendRow(const TPaletteRow &Row)
{
    const int Index = RowCount();
    beginInsertRows({}, Index, Index);
    FRows.push_back(Row);
    endInsertRows();
    return Index;
}

// Rows must be ascending, in range and free of duplicates.
void TPaletteGridModel::RemoveRowsAt(const std::vector<int> &Rows)
{
    const auto RowBlocks = Blocks(Rows);
    if (RowBlocks.size() > MaxRemovedBlocks) {
        // One pass over the vector replaces many erases. The price is that a reset invalidates
        // persistent indexes, so views lose their selection.
        beginResetModel();
        std::vector<TPaletteRow> Kept;
        Kept.reserve(FRows.size() - Rows.size());
        std::size_t Next = 0;
        for (std::size_t I = 0; I < FRows.size(); ++I) {
            // Rows is walked in step with FRows. With 3, 3, 5 the second 3 would never match
            // again, and row 5 would be kept.
            if (Next < Rows.size() && Rows[Next] == static_cast<int>(I))
                ++Next;
            else
                Kept.push_back(std::move(FRows[I]));
        }
        FRows = std::move(Kept);
        endResetModel();
        return;
    }
    // Going from the back keeps the indexes of the remaining blocks valid: with (1, 2) and (5, 5),
    // row 5 goes first, and rows 1 and 2 are still where the list says.
    for (auto It = RowBlocks.rbegin(); It != RowBlocks.rend(); ++It) {
        beginRemoveRows({}, It->first, It->second);
        FRows.erase(FRows.begin() + It->first, FRows.begin() + It->second + 1);
        endRemoveRows();
    }
    // The first removed index now belongs to the row that followed it, if there is one.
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
    // The whole row is announced because one colour feeds the swatch, the channel and the notation
    // columns alike.
    emit dataChanged(index(Index, 0), index(Index, PaletteColumnCount - 1));
}

// Order must be a permutation of all row indexes, since rows are moved out of FRows and an index
// listed twice would pick up an emptied row. Order 2, 0, 1 turns rows A, B, C into C, A, B.
void TPaletteGridModel::ApplyOrder(const std::vector<int> &Order)
{
    Q_ASSERT(Order.size() == FRows.size());
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<TPaletteRow> Reordered;
    Reordered.reserve(FRows.size());
    for (int From : Order)
        Reordered.push_back(std::move(FRows[static_cast<std::size_t>(From)]));
    FRows = std::move(Reordered);
    // Persistent indexes hold old rows, so they need the opposite mapping: with Order 2, 0, 1 the
    // old row 2 is now row 0. The list is fetched after layoutAboutToBeChanged, as views may
    // create such indexes in response to it, and is remapped before layoutChanged so that the
    // selection follows its rows.
    const std::vector<int> NewRowOf = InverseOrder(Order);
    const QModelIndexList Persistent = persistentIndexList();
    QModelIndexList Moved;
    Moved.reserve(Persistent.size());
    for (const QModelIndex &Old : Persistent)
        Moved.append(index(NewRowOf[static_cast<std::size_t>(Old.row())], Old.column()));
    changePersistentIndexList(Persistent, Moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Sorts indexes and leaves the rows alone; the result is meant for ApplyOrder.
std::vector<int> TPaletteGridModel::SortedOrder(int Column, Qt::SortOrder Order) const
{
    std::vector<int> Result(FRows.size());
    std::iota(Result.begin(), Result.end(), 0);
    const bool Descending = Order == Qt::DescendingOrder;
    const auto SortBy = [&](const auto &Less) {
        // Swapping the arguments, rather than reversing an ascending result, lets rows with equal
        // keys keep their present order in both directions.
        if (Descending)
            std::stable_sort(Result.begin(), Result.end(), [&](int A, int B) { return Less(B, A); });
        else
            std::stable_sort(Result.begin(), Result.end(), Less);
    };
    if (IsNumberColumn(Column)) {
        std::vector<qint64> Keys(FRows.size());
        for (std::size_t I = 0; I < FRows.size(); ++I) {
            const TColor Color = FRows[I].Color;
            switch (Column) {
            case colNo:
                // The key is the present position, so ascending changes nothing and descending
                // reverses the rows.
                Keys[I] = static_cast<qint64>(I);
                break;
            case colColor:
                Keys[I] = Color;
                break;
            case colType:
                // Equal keys under a stable sort leave the order as it is.
                Keys[I] = 0;
                break;
            default:
                Keys[I] = ChannelOf(Color, Column);
            }
        }
        SortBy([&Keys](int A, int B) { return Keys[std::size_t(A)] < Keys[std::size_t(B)]; });
    } else if (Column == colName) {
        SortBy([this](int A, int B) {
            return QString::compare(FRows[std::size_t(A)].Name, FRows[std::size_t(B)].Name,
                                    Qt::CaseInsensitive) < 0;
        });
    } else {
        // The HTML and Delphi columns compare as text. Each text is built once here instead of
        // twice in every comparison.
        std::vector<QString> Keys(FRows.size());
        for (std::size_t I = 0; I < FRows.size(); ++I)
            Keys[I] = CellText(static_cast<int>(I), Column);
        SortBy([&Keys](int A, int B) {
            return QString::compare(Keys[std::size_t(A)], Keys[std::size_t(B)], Qt::CaseInsensitive) < 0;
        });
    }
    return Result;
}

// Destination is a gap between rows, counted before the move: 0 lies in front of the first row,
// RowCount() behind the last. With five rows, moving 1 and 3 to gap 4 gives 0, 2, 1, 3, 4.
std::vector<int> TPaletteGridModel::MovedOrder(const std::vector<int> &Rows, int Destination) const
{
    std::vector<int> Result;
    Result.reserve(FRows.size());
    std::vector<bool> IsMoved(FRows.size(), false);
    for (int Row : Rows)
        IsMoved[static_cast<std::size_t>(Row)] = true;
    const int Count = RowCount();
    for (int I = 0; I < Destination && I < Count; ++I)
        if (!IsMoved[std::size_t(I)])
            Result.push_back(I);
    Result.insert(Result.end(), Rows.begin(), Rows.end());
    // A negative Destination acts like 0, and one beyond the end like RowCount(), so no row is
    // lost or listed twice as long as Rows has no duplicates.
    for (int I = std::max(Destination, 0); I < Count; ++I)
        if (!IsMoved[std::size_t(I)])
            Result.push_back(I);
    return Result;
}

// Turns "which old row is here" into "where did the old row go": 2, 0, 1 gives 1, 2, 0.
std::vector<int> TPaletteGridModel::InverseOrder(const std::vector<int> &Order)
{
    std::vector<int> Result(Order.size());
    for (std::size_t I = 0; I < Order.size(); ++I)
        Result[static_cast<std::size_t>(Order[I])] = static_cast<int>(I);
    return Result;
}

bool TPaletteGridModel::IsIdentityOrder(const std::vector<int> &Order)
{
    for (std::size_t I = 0; I < Order.size(); ++I)
        if (Order[I] != static_cast<int>(I))
            return false;
    return true;
}

void TPaletteGridModel::LoadGridFromColorPalette(const TColorPalette &Palette)
{
    std::vector<TPaletteRow> Rows;
    Rows.reserve(static_cast<std::size_t>(Palette.AllColorCount()));
    for (int G = 0; G < Palette.ColorGroupCount(); ++G) {
        const TColorGroup &Group = Palette.GetColorGroup(G);
        for (int I = 0; I < Group.Count(); ++I) {
            TColorItem Item = Group.GetColorItem(I);
            // Item is a local copy, so moving its name out leaves the palette untouched.
            Rows.push_back({Item.Color, std::move(Item.Name)});
        }
    }
    SetRows(std::move(Rows));
}

// All rows go into one group, however many groups they were loaded from, and the application
// fields name this program instead of the one that wrote the loaded palette.
void TPaletteGridModel::SaveGridToColorPalette(TColorPalette &Palette, const TPaletteInfo &Info) const
{
    Palette.Clear();
    Palette.SetPaletteName(Info.PaletteName);
    Palette.SetAuthor(Info.Author);
    Palette.SetComment(Info.Comment);
    Palette.SetAppName(QStringLiteral("Hueset"));
    Palette.SetAppVersion(QStringLiteral(HUESET_VERSION_TEXT));
    TColorGroup &Group = Palette.AddGroup(QStringLiteral("Group1"));
    Group.ReserveColors(RowCount());
    for (const TPaletteRow &Row : FRows)
        Group.AddColor(Row.Color, Row.Name);
}

int TPaletteGridModel::rowCount(const QModelIndex &Parent) const
{
    // Cells have no children; a count for a valid parent would make the table look like a tree.
    return Parent.isValid() ? 0 : RowCount();
}

int TPaletteGridModel::columnCount(const QModelIndex &Parent) const
{
    return Parent.isValid() ? 0 : PaletteColumnCount;
}

QVariant TPaletteGridModel::data(const QModelIndex &Index, int Role) const
{
    // Turns away the root, foreign indexes and indexes out of range before FRows is accessed.
    if (!checkIndex(Index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int Row = Index.row();
    const int Column = Index.column();
    switch (Role) {
    case Qt::DisplayRole:
        return CellText(Row, Column);
    case Qt::EditRole:
        // An integer instead of text makes Qt's default delegate offer a number editor.
        if (IsChannelColumn(Column))
            return ChannelOf(this->Row(Row).Color, Column);
        return CellText(Row, Column);
    case Qt::AccessibleTextRole:
        // The swatch shows no text; a screen reader reads the colour's HTML notation.
        return Column == colColor ? CellText(Row, colHtml) : CellText(Row, Column);
    case Qt::TextAlignmentRole:
        if (Column == colColor)
            return int(Qt::AlignCenter);
        return int((IsNumberColumn(Column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case ColorRole:
        return this->Row(Row).Color;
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
    Qt::ItemFlags Result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    // These must remain the columns that setData accepts.
    if (IsChannelColumn(Index.column()) || Index.column() == colName)
        Result |= Qt::ItemIsEditable;
    return Result;
}

bool TPaletteGridModel::setData(const QModelIndex &Index, const QVariant &Value, int Role)
{
    if (Role != Qt::EditRole ||
        !checkIndex(Index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const int Row = Index.row();
    const int Column = Index.column();
    // Changes are made to a copy, so a refused value leaves the row as it was, and the request
    // carries a complete new row.
    TPaletteRow NewRow = this->Row(Row);
    if (IsChannelColumn(Column)) {
        bool Ok = false;
        const int Channel = Value.toInt(&Ok);
        if (!Ok || Channel < 0 || Channel > 255)
            return false;
        const TColor Old = NewRow.Color;
        // The two channels not being edited come from the old colour: 128 entered under Green
        // turns (10, 20, 30) into (10, 128, 30).
        const int R = Column == colRed ? Channel : ChannelOf(Old, colRed);
        const int G = Column == colGreen ? Channel : ChannelOf(Old, colGreen);
        const int B = Column == colBlue ? Channel : ChannelOf(Old, colBlue);
        NewRow.Color = RgbToColor(R, G, B);
    } else if (Column == colName) {
        if (!Value.canConvert<QString>())
            return false;
        NewRow.Name = Value.toString();
    } else {
        return false;
    }
    // Entering the same value again counts as accepted but makes no request.
    if (NewRow != this->Row(Row))
        RequestEdit(Row, Column, NewRow);
    return true;
}

void TPaletteGridModel::sort(int Column, Qt::SortOrder Order)
{
    // Column -1, which Qt uses for no sorting, leaves the rows as they are.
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
    std::vector<int> Rows;
    for (const QModelIndex &Index : Indexes)
        if (Index.isValid() && Index.model() == this)
            Rows.push_back(Index.row());
    // Indexes come per cell, so a fully selected row appears once for each column. DraggedRows
    // also insists on strictly ascending rows.
    std::sort(Rows.begin(), Rows.end());
    Rows.erase(std::unique(Rows.begin(), Rows.end()), Rows.end());
    QByteArray Bytes;
    QDataStream Stream(&Bytes, QIODevice::WriteOnly);
    // The rows only mean something to this model in this process.
    Stream << QCoreApplication::applicationPid() << quint64(reinterpret_cast<quintptr>(this))
           << quint32(Rows.size());
    for (int Row : Rows)
        Stream << qint32(Row);
    // Ownership passes to the caller, as Qt expects of mimeData.
    auto *Data = new QMimeData;
    Data->setData(RowsMimeType, Bytes);
    return Data;
}

// Reads the fields in the order mimeData writes them: process, model, count, rows. Anything that
// does not fit gives an empty list, which canDropMimeData takes as a refusal.
std::vector<int> TPaletteGridModel::DraggedRows(const QMimeData *Data) const
{
    if (!Data || !Data->hasFormat(RowsMimeType))
        return {};
    QDataStream Stream(Data->data(RowsMimeType));
    qint64 Pid = 0;
    quint64 Model = 0;
    quint32 Count = 0;
    Stream >> Pid >> Model >> Count;
    // The address identifies a model only within one process, hence the process id beside it.
    // Count is checked before it is used to reserve memory.
    if (Stream.status() != QDataStream::Ok || Pid != QCoreApplication::applicationPid() ||
        Model != quint64(reinterpret_cast<quintptr>(this)) || Count > quint32(RowCount()))
        return {};
    std::vector<int> Rows;
    Rows.reserve(Count);
    for (quint32 I = 0; I < Count; ++I) {
        qint32 Row = -1;
        Stream >> Row;
        // MovedOrder relies on valid rows without duplicates, so a list such as 2, 5, 5 is refused
        // as a whole.
        if (Stream.status() != QDataStream::Ok || Row < 0 || Row >= RowCount() ||
            (!Rows.empty() && Row <= Rows.back()))
            return {};
        Rows.push_back(Row);
    }
    return Rows;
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
    // Qt passes -1 when the drop is not between two rows, for example on the empty area below
    // them; the rows then go to the end.
    const int Destination = Row < 0 || Row > RowCount() ? RowCount() : Row;
    RequestMove(DraggedRows(Data), Destination);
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

// Decides both the right alignment and whether sorting uses integer keys.
bool TPaletteGridModel::IsNumberColumn(int Column)
{
    return Column == colNo || Column == colColor || IsChannelColumn(Column) || Column == colType;
}

void TPaletteGridModel::NumbersChangedFrom(int Row)
{
    // After a change at the very end Row equals RowCount(), and there is no cell left to announce.
    if (Row < RowCount())
        emit dataChanged(index(Row, colNo), index(RowCount() - 1, colNo), {Qt::DisplayRole});
}

void TPaletteGridModel::RequestEdit(int Row, int Column, const TPaletteRow &NewRow)
{
    // With a router set, FRows is not changed here; carrying out the edit is left to the router.
    if (FRouter)
        FRouter->EditRow(Row, Column, NewRow);
    else
        SetRow(Row, NewRow);
}

void TPaletteGridModel::RequestMove(const std::vector<int> &Rows, int Destination)
{
    const std::vector<int> Order = MovedOrder(Rows, Destination);
    // Dropping rows 2 and 3 at gap 2, 3 or 4 leaves everything in place, so neither the router nor
    // the views hear of it.
    if (IsIdentityOrder(Order))
        return;
    if (FRouter)
        FRouter->MoveRows(Rows, Destination);
    else
        ApplyOrder(Order);
}

void TPaletteGridModel::RequestSort(int Column, Qt::SortOrder Order)
{
    // The router receives every sort request, even for rows already in order; only the direct path
    // below checks for that.
    if (FRouter) {
        FRouter->SortRows(Column, Order);
        return;
    }
    const std::vector<int> Sorted = SortedOrder(Column, Order);
    if (!IsIdentityOrder(Sorted))
        ApplyOrder(Sorted);
}
