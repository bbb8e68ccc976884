/*
 * Drives TPaletteGridModel, a Qt table model with one row per palette colour, through the standard
 * model calls and through its own row operations. Tests that change rows compare names, cell texts
 * or whole rows afterwards, and several count signals to pin how a change is announced. With a
 * change router set, edits and sorts become requests to the router and the rows stay as they were;
 * without one the model applies them itself. Slots ending in _data feed the slot of the same name
 * through QFETCH. Each test builds its own model, so the tests share no state and need no order.
 */
#include "palette/ColorPalette.h"
#include "palette/PaletteGridModel.h"

#include "Version.h"
#include "palette/PaletteRows.h"

#include <QAbstractItemModelTester>
#include <QDataStream>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using TInts = std::vector<int>;

// Reads through index() and data() with the default display role, so the texts compared are those
// a view would paint, not the stored rows.
QStringList ColumnTexts(const TPaletteGridModel &Model, int Column)
{
    QStringList result;
    for (int row = 0; row < Model.rowCount(); ++row)
        result << Model.index(row, Column).data().toString();
    return result;
}

// Records what the model asks its router to do, applying nothing.
class TRecordingRouter : public IPaletteGridChanges {
public:
    void EditRow(int Row, int Column, const TPaletteRow &NewRow) override
    {
        // The row is kept by value, so a test can inspect it after setData has returned and the
        // reference passed in is gone.
        Edits.push_back({Row, Column, NewRow});
    }
    void MoveRows(const std::vector<int> &Rows, int Destination) override
    {
        Moves.push_back({Rows, Destination});
    }
    void SortRows(int Column, Qt::SortOrder Order) override { Sorts.push_back({Column, Order}); }

    // NewRow is the complete row after the edit, both colour and name, whichever column was
    // edited.
    struct TEdit {
        int Row;
        int Column;
        TPaletteRow NewRow;
    };
    std::vector<TEdit> Edits;
    std::vector<std::pair<TInts, int>> Moves;
    std::vector<std::pair<int, Qt::SortOrder>> Sorts;
};

} // namespace

// QVariant must know the type before addColumn and QFETCH can carry the dragged rows. The macro
// has to stand outside any namespace, hence its place after the anonymous one.
Q_DECLARE_METATYPE(TInts)

class tst_PaletteGridModel : public QObject {
    Q_OBJECT

private slots:
    void HeadersAreTheTenColumnsInOrder();
    void CellsShowTheRowsColour_data();
    void CellsShowTheRowsColour();
    void AccessibleTextOfTheSwatchIsItsHtml();
    void OnlyChannelsAndNameAreEditable();
    void EditOfAChannelKeepsTheOthers_data();
    void EditOfAChannelKeepsTheOthers();
    void EditOfAChannelOutsideTheByteIsRejected_data();
    void EditOfAChannelOutsideTheByteIsRejected();
    void RenameKeepsLineBreaksAndControlCharacters();
    void EditsGoToTheRouterWhenOneIsSet();
    void UnchangedEditAsksNothing();
    void NumberColumnFollowsPositionAfterRemoval();
    void RemovalOfManyScatteredRowsKeepsTheRest();
    void InsertRowsAtUndoesARemoval();
    void SortIsStableAndByKind_data();
    void SortIsStableAndByKind();
    void SortGoesToTheRouter();
    void DragMoveRearrangesRows_data();
    void DragMoveRearrangesRows();
    void DropOfForeignOrDamagedDataIsRefused();
    void PersistentIndexesFollowAReorder();
    void ContainsColorComparesAll32Bits();
    void LoadPutsAllGroupsOneAfterAnother();
    void LoadResetsOnceForManyRows();
    void SaveWritesOneGroupWithInfoAndVersion();
    void TwoGroupsSaveAsOneGroup1();
    void ModelTesterAcceptsEveryChange();
    void NumberColumnIsAnnouncedAfterMiddleChanges();
};

void tst_PaletteGridModel::HeadersAreTheTenColumnsInOrder()
{
    TPaletteGridModel model;
    QCOMPARE(model.columnCount(), 10);
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers << model.headerData(column, Qt::Horizontal).toString();
    // The comparison is exact, including the leading space in " Name" and the empty title of the
    // last column.
    QCOMPARE(headers, (QStringList{"No", "Color", "HTML", "Red", "Green", "Blue", "Delphi (hex)",
                                   "Delphi (int)", " Name", ""}));
}

void tst_PaletteGridModel::CellsShowTheRowsColour_data()
{
    QTest::addColumn<int>("Color");
    QTest::addColumn<QStringList>("Cells");
    QTest::newRow("black") << int(clBlack)
                           << QStringList{"1", "", "#000000", "0", "0", "0", "$00000000", "0", "n", "0"};
    // Red sits in the lowest byte of a colour: 255 + 128 * 256 = 33023, which is $000080FF. The
    // HTML text has red first, so the same colour reads #FF8000.
    QTest::newRow("orange") << int(RgbToColor(255, 128, 0))
                            << QStringList{"1", "",          "#FF8000", "255", "128",
                                           "0", "$000080FF", "33023",   "n",   "0"};
    // The high byte 7F shows up in the integer column alone. Red is the low byte 80 (128) and
    // green is FF (255), and the hex column masks the value to its low 24 bits.
    QTest::newRow("high byte set") << int(0x7F00FF80)
                                   << QStringList{"1", "",          "#80FF00",    "128", "255",
                                                  "0", "$0000FF80", "2130771840", "n",   "0"};
    // clNone is no real colour, so its HTML cell is empty while the channels read as white. The
    // integer cell still shows the full value, 536870911.
    QTest::newRow("clNone") << int(clNone) << QStringList{"1",   "",          "",          "255", "255",
                                                          "255", "$00FFFFFF", "536870911", "n",   "0"};
}

void tst_PaletteGridModel::CellsShowTheRowsColour()
{
    QFETCH(int, Color);
    QFETCH(QStringList, Cells);
    TPaletteGridModel model;
    model.AppendRow({Color, QStringLiteral("n")});
    QStringList shown;
    for (int column = 0; column < PaletteColumnCount; ++column)
        shown << model.index(0, column).data().toString();
    QCOMPARE(shown, Cells);
    // The swatch cell has no display text, so the colour travels in ColorRole, unmasked: the row
    // with the high byte set must come back with that byte.
    QCOMPARE(model.index(0, colColor).data(TPaletteGridModel::ColorRole).toInt(), Color);
}

// The swatch has an empty display text, which would leave assistive tools nothing to read, so it
// borrows the HTML text. The name and red cells answer with their ordinary text.
void tst_PaletteGridModel::AccessibleTextOfTheSwatchIsItsHtml()
{
    TPaletteGridModel model;
    model.AppendRow({RgbToColor(1, 2, 3), QStringLiteral("dark")});
    QCOMPARE(model.index(0, colColor).data(Qt::AccessibleTextRole).toString(), QStringLiteral("#010203"));
    QCOMPARE(model.index(0, colName).data(Qt::AccessibleTextRole).toString(), QStringLiteral("dark"));
    QCOMPARE(model.index(0, colRed).data(Qt::AccessibleTextRole).toString(), QStringLiteral("1"));
}

void tst_PaletteGridModel::OnlyChannelsAndNameAreEditable()
{
    TPaletteGridModel model;
    model.AppendRow({clBlack, {}});
    QList<int> editable;
    for (int column = 0; column < PaletteColumnCount; ++column)
        if (model.flags(model.index(0, column)) & Qt::ItemIsEditable)
            editable << column;
    QCOMPARE(editable, (QList<int>{colRed, colGreen, colBlue, colName}));
    // setData must refuse a read-only column by itself, because callers can reach it without
    // asking flags() first.
    QVERIFY(!model.setData(model.index(0, colHtml), QStringLiteral("#FFFFFF")));
    QCOMPARE(model.Row(0).Color, clBlack);
}

void tst_PaletteGridModel::EditOfAChannelKeepsTheOthers_data()
{
    QTest::addColumn<int>("Color");
    QTest::addColumn<int>("Column");
    QTest::addColumn<QVariant>("Value");
    QTest::addColumn<QString>("Html");
    // Blue is (0, 0, 255); raising red to 255 while green and blue stay gives (255, 0, 255), or
    // #FF00FF.
    QTest::newRow("red of blue to 255")
        << int(RgbToColor(0, 0, 255)) << int(colRed) << QVariant(255) << QStringLiteral("#FF00FF");
    // An editor may hand over text instead of a number. "16" is read as decimal, giving hex 10
    // between the untouched 01 and 03.
    QTest::newRow("green as text") << int(RgbToColor(1, 2, 3)) << int(colGreen)
                                   << QVariant(QStringLiteral("16")) << QStringLiteral("#011003");
    QTest::newRow("blue to 0") << int(RgbToColor(9, 9, 9)) << int(colBlue) << QVariant(0)
                               << QStringLiteral("#090900");
    // The edited colour is built from its three channels; a high byte goes.
    QTest::newRow("high byte dropped")
        << int(0x7F000000 | RgbToColor(1, 2, 3)) << int(colRed) << QVariant(1) << QStringLiteral("#010203");
}

void tst_PaletteGridModel::EditOfAChannelKeepsTheOthers()
{
    QFETCH(int, Color);
    QFETCH(int, Column);
    QFETCH(QVariant, Value);
    QFETCH(QString, Html);
    TPaletteGridModel model;
    model.AppendRow({Color, QStringLiteral("keep")});
    // The spy starts after AppendRow, so it sees the edit and nothing of the set-up.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(model.index(0, Column), Value));
    QCOMPARE(model.index(0, colHtml).data().toString(), Html);
    QCOMPARE(model.Row(0).Name, QStringLiteral("keep"));
    // A dollar sign and eight hex digits make nine characters, whatever the value.
    QCOMPARE(model.index(0, colDelphiHex).data().toString().size(), 9);
    // HTML, hex and integer cells change along with the channel, yet the edit must be announced in
    // a single dataChanged.
    QCOMPARE(changed.count(), 1);
}

void tst_PaletteGridModel::EditOfAChannelOutsideTheByteIsRejected_data()
{
    QTest::addColumn<QVariant>("Value");
    // 256 and -1 are the nearest values outside 0 to 255. The other rows do not convert to a
    // number at all and must be refused, not taken as 0.
    QTest::newRow("256") << QVariant(256);
    QTest::newRow("-1") << QVariant(-1);
    QTest::newRow("text") << QVariant(QStringLiteral("abc"));
    QTest::newRow("empty") << QVariant(QString());
    QTest::newRow("invalid") << QVariant();
}

void tst_PaletteGridModel::EditOfAChannelOutsideTheByteIsRejected()
{
    QFETCH(QVariant, Value);
    TPaletteGridModel model;
    // Green starts at 6, so a bad value that was clamped or read as 0 would show up as a changed
    // colour.
    model.AppendRow({RgbToColor(5, 6, 7), {}});
    QVERIFY(!model.setData(model.index(0, colGreen), Value));
    QCOMPARE(model.Row(0).Color, RgbToColor(5, 6, 7));
}

void tst_PaletteGridModel::RenameKeepsLineBreaksAndControlCharacters()
{
    TPaletteGridModel model;
    model.AppendRow({clBlack, QStringLiteral("old")});
    // The name holds CR LF, a tab, U+0001, U+0000 and 100000 letters, 100008 characters in total.
    // The embedded null would cut the name short if it ever passed through a null-terminated
    // string.
    QString name =
        QStringLiteral("a\r\nb\tc") + QChar(0x0001) + QChar(0x0000) + QString(100000, QLatin1Char('x'));
    QVERIFY(model.setData(model.index(0, colName), name));
    QCOMPARE(model.Row(0).Name, name);
    QCOMPARE(model.index(0, colName).data().toString(), name);
    QCOMPARE(model.Row(0).Color, clBlack);
}

void tst_PaletteGridModel::EditsGoToTheRouterWhenOneIsSet()
{
    TPaletteGridModel model;
    TRecordingRouter router;
    model.SetChangeRouter(&router);
    // SetRows fills the model directly even with a router set; the router is asked about user
    // edits, not about loading.
    model.SetRows(FiveRows());
    // True here means that the edit was accepted and passed on, not that the row has changed.
    QVERIFY(model.setData(model.index(2, colRed), 255));
    QVERIFY(model.setData(model.index(1, colName), QStringLiteral("renamed")));
    // Nothing is applied by the model itself.
    QCOMPARE(model.Rows(), FiveRows());
    QCOMPARE(router.Edits.size(), 2u);
    QCOMPARE(router.Edits[0].Row, 2);
    QCOMPARE(router.Edits[0].Column, int(colRed));
    // Row 2 is blue (0, 0, 255) named "three". The request joins the new red with the old green,
    // blue and name, so the router can store the row as it is.
    QCOMPARE(router.Edits[0].NewRow, (TPaletteRow{RgbToColor(255, 0, 255), QStringLiteral("three")}));
    QCOMPARE(router.Edits[1].NewRow, (TPaletteRow{RgbToColor(0, 255, 0), QStringLiteral("renamed")}));
}

void tst_PaletteGridModel::UnchangedEditAsksNothing()
{
    TPaletteGridModel model;
    TRecordingRouter router;
    model.SetChangeRouter(&router);
    model.SetRows(FiveRows());
    // Row 0 already has red 255 and the name "one". Setting the same value again succeeds but must
    // not reach the router, where it would count as a change.
    QVERIFY(model.setData(model.index(0, colRed), 255));
    QVERIFY(model.setData(model.index(0, colName), QStringLiteral("one")));
    QVERIFY(router.Edits.empty());
}

void tst_PaletteGridModel::NumberColumnFollowsPositionAfterRemoval()
{
    TPaletteGridModel model;
    model.SetRows(FiveRows());
    // Both positions refer to the rows before the call. Taking out 1 and then 3 one at a time
    // would remove "two" and "five" instead of "two" and "four".
    model.RemoveRowsAt({1, 3});
    QCOMPARE(Names(model), (QStringList{"one", "three", "five"}));
    QCOMPARE(ColumnTexts(model, colNo), (QStringList{"1", "2", "3"}));
    // Entry i of the order names the old row that moves to position i: {2, 0, 1} puts old row 2,
    // "five", first, then "one" and "three".
    model.ApplyOrder({2, 0, 1});
    QCOMPARE(Names(model), (QStringList{"five", "one", "three"}));
    QCOMPARE(ColumnTexts(model, colNo), (QStringList{"1", "2", "3"}));
}

void tst_PaletteGridModel::RemovalOfManyScatteredRowsKeepsTheRest()
{
    TPaletteGridModel model;
    TRows rows;
    for (int i = 0; i < 1000; ++i)
        rows.push_back({i, QString::number(i)});
    model.SetRows(rows);
    TInts odd;
    for (int i = 1; i < 1000; i += 2)
        odd.push_back(i);
    // Created after SetRows, so the reset counted below can come from the removal alone.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.RemoveRowsAt(odd);
    // The 500 removed rows are 500 separate runs. They must reach views as one reset and not as a
    // signal for each run.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.RowCount(), 500);
    // Every colour was set to its original row number and the even rows remain, so row i holds 2 *
    // i; row 3, for example, holds 6.
    for (int i = 0; i < 500; ++i)
        QCOMPARE(model.Row(i).Color, 2 * i);
}

void tst_PaletteGridModel::InsertRowsAtUndoesARemoval()
{
    TPaletteGridModel model;
    model.SetRows(FiveRows());
    model.RemoveRowsAt({0, 2, 3});
    // Positions are those the rows have in the result, in ascending order. From "two, five",
    // inserting at 0, 2 and 3 gives "one, two, three, four, five", so the list given to
    // RemoveRowsAt can be reused unchanged.
    model.InsertRowsAt({0, 2, 3}, {FiveRows()[0], FiveRows()[2], FiveRows()[3]});
    QCOMPARE(model.Rows(), FiveRows());
}

void tst_PaletteGridModel::SortIsStableAndByKind_data()
{
    QTest::addColumn<int>("Column");
    QTest::addColumn<int>("Order");
    // Each expected entry is the name followed by the red value, which tells apart rows whose
    // names are equal when case is ignored.
    QTest::addColumn<QStringList>("Expected");
    // Rows: "b" 10, "a" 9, "B" 100, "c" 9, "a" 2 (red channel).
    QTest::newRow("name ascending, ties keep order")
        << int(colName) << int(Qt::AscendingOrder) << QStringList{"a9", "a2", "b10", "B100", "c9"};
    // Descending is not the ascending result reversed: b10 stays before B100 and a9 before a2,
    // because tied rows keep their original order in both directions.
    QTest::newRow("name descending, ties keep order")
        << int(colName) << int(Qt::DescendingOrder) << QStringList{"c9", "b10", "B100", "a9", "a2"};
    // Compared as texts, "10" and "100" would come before "2"; the channel columns must compare
    // numbers.
    QTest::newRow("red numerically") << int(colRed) << int(Qt::AscendingOrder)
                                     << QStringList{"a2", "a9", "c9", "b10", "B100"};
    QTest::newRow("red descending, ties keep order")
        << int(colRed) << int(Qt::DescendingOrder) << QStringList{"B100", "b10", "a9", "c9", "a2"};
    // As texts "#020000" < "#090000" < "#0A0000" < "#640000".
    QTest::newRow("html alphabetically")
        << int(colHtml) << int(Qt::AscendingOrder) << QStringList{"a2", "a9", "c9", "b10", "B100"};
    // "No" is the position itself, so descending order turns the whole list round and no ties can
    // occur.
    QTest::newRow("position descending")
        << int(colNo) << int(Qt::DescendingOrder) << QStringList{"a2", "c9", "B100", "a9", "b10"};
    // The type cell is the same for these rows, so the sort is one large tie and must leave them
    // where they are, even when descending.
    QTest::newRow("type keeps order")
        << int(colType) << int(Qt::DescendingOrder) << QStringList{"b10", "a9", "B100", "c9", "a2"};
}

void tst_PaletteGridModel::SortIsStableAndByKind()
{
    QFETCH(int, Column);
    QFETCH(int, Order);
    QFETCH(QStringList, Expected);
    TPaletteGridModel model;
    model.SetRows({{RgbToColor(10, 0, 0), QStringLiteral("b")},
                   {RgbToColor(9, 0, 0), QStringLiteral("a")},
                   {RgbToColor(100, 0, 0), QStringLiteral("B")},
                   {RgbToColor(9, 0, 0), QStringLiteral("c")},
                   {RgbToColor(2, 0, 0), QStringLiteral("a")}});
    model.sort(Column, Qt::SortOrder(Order));
    QStringList shown;
    for (const TPaletteRow &row : model.Rows())
        shown << row.Name + QString::number(GetRgbChannels(row.Color).R);
    QCOMPARE(shown, Expected);
}

void tst_PaletteGridModel::SortGoesToTheRouter()
{
    TPaletteGridModel model;
    TRecordingRouter router;
    model.SetChangeRouter(&router);
    model.SetRows(FiveRows());
    model.sort(colName, Qt::DescendingOrder);
    // The view asked for a sort, but the rows must not move until the router acts on the request.
    QCOMPARE(model.Rows(), FiveRows());
    QCOMPARE(router.Sorts.size(), 1u);
    QCOMPARE(router.Sorts[0], std::make_pair(int(colName), Qt::DescendingOrder));
}

void tst_PaletteGridModel::DragMoveRearrangesRows_data()
{
    QTest::addColumn<TInts>("Dragged");
    // DropRow is a gap counted in the rows before the move: 0 is above the first row, 3 is between
    // rows 2 and 3, and -1 means no row was hit and stands for the end.
    QTest::addColumn<int>("DropRow");
    QTest::addColumn<QStringList>("Expected");
    QTest::newRow("first to the end") << TInts{0} << -1 << QStringList{"two", "three", "four", "five", "one"};
    QTest::newRow("last to the top") << TInts{4} << 0 << QStringList{"five", "one", "two", "three", "four"};
    // The dragged rows leave a gap above the target: of the rows before 3 only "three" stays, so
    // "one" and "two" land behind it, at positions 1 and 2.
    QTest::newRow("two down") << TInts{0, 1} << 3 << QStringList{"three", "one", "two", "four", "five"};
    QTest::newRow("scattered up") << TInts{1, 3} << 0 << QStringList{"two", "four", "one", "three", "five"};
    // Rows from both sides of the gap gather there in their old order: "two" stays above it, then
    // come "one" and "five", then "three" and "four".
    QTest::newRow("scattered into the middle")
        << TInts{0, 4} << 2 << QStringList{"two", "one", "five", "three", "four"};
    // Gaps 2 and 3 both border row 2, so dropping there changes nothing, but the drop still counts
    // as accepted.
    QTest::newRow("onto itself") << TInts{2} << 2 << QStringList{"one", "two", "three", "four", "five"};
    QTest::newRow("below itself") << TInts{2} << 3 << QStringList{"one", "two", "three", "four", "five"};
}

void tst_PaletteGridModel::DragMoveRearrangesRows()
{
    QFETCH(TInts, Dragged);
    QFETCH(int, DropRow);
    QFETCH(QStringList, Expected);
    TPaletteGridModel model;
    model.SetRows(FiveRows());
    QModelIndexList indexes;
    // A view with whole rows selected passes one index per cell. The model must reduce the ten
    // indexes of a row to a single entry, since a payload that names a row twice is refused.
    for (int row : Dragged)
        for (int column = 0; column < PaletteColumnCount; ++column)
            indexes << model.index(row, column);
    // mimeData returns a new object that belongs to the caller.
    std::unique_ptr<QMimeData> data(model.mimeData(indexes));
    QVERIFY(model.canDropMimeData(data.get(), Qt::MoveAction, DropRow, 0, {}));
    QVERIFY(model.dropMimeData(data.get(), Qt::MoveAction, DropRow, 0, {}));
    QCOMPARE(Names(model), Expected);
    QCOMPARE(ColumnTexts(model, colNo), (QStringList{"1", "2", "3", "4", "5"}));
}

void tst_PaletteGridModel::DropOfForeignOrDamagedDataIsRefused()
{
    TPaletteGridModel model;
    TPaletteGridModel other;
    model.SetRows(FiveRows());
    other.SetRows(FiveRows());
    // The other model has equal rows, so nothing but the origin of the drag can tell this payload
    // apart. Its row numbers mean nothing in this model.
    std::unique_ptr<QMimeData> foreign(other.mimeData({other.index(0, 0)}));
    QVERIFY(!model.dropMimeData(foreign.get(), Qt::MoveAction, 3, 0, {}));
    std::unique_ptr<QMimeData> own(model.mimeData({model.index(0, 0)}));
    // Drags are for reordering, so the model's own data is refused as well when the action is a
    // copy.
    QVERIFY(!model.dropMimeData(own.get(), Qt::CopyAction, 3, 0, {}));
    // A valid parent means a drop onto a cell instead of between rows, and a flat table has no
    // children to receive it.
    QVERIFY(!model.dropMimeData(own.get(), Qt::MoveAction, 0, 0, model.index(2, 0)));
    QMimeData damaged;
    // Cut to ten bytes, the payload ends too early to be read in full.
    damaged.setData(TPaletteGridModel::RowsMimeType, own->data(TPaletteGridModel::RowsMimeType).left(10));
    QVERIFY(!model.dropMimeData(&damaged, Qt::MoveAction, 3, 0, {}));
    QMimeData text;
    text.setText(QStringLiteral("0"));
    QVERIFY(!model.dropMimeData(&text, Qt::MoveAction, 3, 0, {}));
    // A payload naming a row twice: the header of a real drag, then rows 1 and 1.
    QByteArray twice = own->data(TPaletteGridModel::RowsMimeType);
    // The payload ends with a quint32 row count followed by one qint32 per row. The drag carries
    // one row, so cutting the last 8 bytes leaves just the header.
    const qsizetype rowsAt = twice.size() - qsizetype(sizeof(qint32)) - qsizetype(sizeof(quint32));
    twice.truncate(rowsAt);
    {
        // Append keeps the header in front of the new count and rows; the inner scope ends the
        // stream before the array is used.
        QDataStream stream(&twice, QIODevice::WriteOnly | QIODevice::Append);
        stream << quint32(2) << qint32(1) << qint32(1);
    }
    QMimeData repeated;
    repeated.setData(TPaletteGridModel::RowsMimeType, twice);
    // canDropMimeData must refuse it too, so that a view does not offer a drop that would then
    // fail.
    QVERIFY(!model.canDropMimeData(&repeated, Qt::MoveAction, 3, 0, {}));
    QVERIFY(!model.dropMimeData(&repeated, Qt::MoveAction, 3, 0, {}));
    QCOMPARE(Names(model), (QStringList{"one", "two", "three", "four", "five"}));
    // Rows of a drag that no longer exist.
    model.RemoveRowsAt({1, 2, 3, 4});
    std::unique_ptr<QMimeData> stale(model.mimeData({model.index(0, 0)}));
    model.ClearRows();
    // The payload is well formed and comes from this model, but row 0 is gone, so row numbers must
    // be checked against the current row count.
    QVERIFY(!model.dropMimeData(stale.get(), Qt::MoveAction, 0, 0, {}));
}

void tst_PaletteGridModel::PersistentIndexesFollowAReorder()
{
    TPaletteGridModel model;
    model.SetRows(FiveRows());
    // Taken before the sort: a persistent index is updated only if the model remaps it while
    // reordering, as a selection or current cell in a view needs.
    const QPersistentModelIndex three(model.index(2, colName));
    model.sort(colName, Qt::AscendingOrder); // five four one three two
    QCOMPARE(three.row(), 3);
    QCOMPARE(three.data().toString(), QStringLiteral("three"));
}

void tst_PaletteGridModel::ContainsColorComparesAll32Bits()
{
    TPaletteGridModel model;
    model.AppendRow({RgbToColor(1, 2, 3), {}});
    QVERIFY(model.ContainsColor(RgbToColor(1, 2, 3)));
    // The high byte counts: the same red, green and blue with 01 on top is a different colour.
    QVERIFY(!model.ContainsColor(0x01000000 | RgbToColor(1, 2, 3)));
    QVERIFY(!model.ContainsColor(RgbToColor(1, 2, 4)));
}

void tst_PaletteGridModel::LoadPutsAllGroupsOneAfterAnother()
{
    TColorPalette palette;
    TColorGroup &first = palette.AddGroup(QStringLiteral("warm"));
    first.AddColor(RgbToColor(255, 0, 0), QStringLiteral("r"));
    first.AddColor(RgbToColor(255, 128, 0), QStringLiteral("o"));
    // A group without colours adds no row and no gap between its neighbours.
    palette.AddGroup(QStringLiteral("empty"));
    TColorGroup &third = palette.AddGroup(QStringLiteral("cold"));
    third.AddColor(RgbToColor(0, 0, 255), QStringLiteral("b"));
    TPaletteGridModel model;
    // This row must be gone afterwards, since loading replaces the rows and does not append to
    // them.
    model.AppendRow({clWhite, QStringLiteral("replaced")});
    model.LoadGridFromColorPalette(palette);
    QCOMPARE(Names(model), (QStringList{"r", "o", "b"}));
    QCOMPARE(ColumnTexts(model, colHtml), (QStringList{"#FF0000", "#FF8000", "#0000FF"}));
}

void tst_PaletteGridModel::LoadResetsOnceForManyRows()
{
    TColorPalette palette;
    TColorGroup &group = palette.AddGroup(QStringLiteral("g"));
    // Each colour equals its index, so checking that the last row holds 99999 shows that order and
    // count survived.
    for (int i = 0; i < 100000; ++i)
        group.AddColor(i, QStringLiteral("c"));
    TPaletteGridModel model;
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.LoadGridFromColorPalette(palette);
    QCOMPARE(reset.count(), 1);
    // Inserting row by row would send views 100000 signals; loading must use the one reset
    // instead.
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(model.rowCount(), 100000);
    QCOMPARE(model.Row(99999).Color, 99999);
}

void tst_PaletteGridModel::SaveWritesOneGroupWithInfoAndVersion()
{
    TPaletteGridModel model;
    model.SetRows(FiveRows());
    TColorPalette palette;
    // The target palette starts with a group and an application name of its own, to show that
    // saving replaces both.
    palette.AddGroup(QStringLiteral("stale"));
    palette.SetAppName(QStringLiteral("other"));
    model.SaveGridToColorPalette(palette,
                                 {QStringLiteral("Name"), QStringLiteral("Me"), QStringLiteral("a\r\nb")});
    QCOMPARE(palette.PaletteName(), QStringLiteral("Name"));
    QCOMPARE(palette.Author(), QStringLiteral("Me"));
    QCOMPARE(palette.Comment(), QStringLiteral("a\r\nb"));
    QCOMPARE(palette.AppName(), QStringLiteral("Hueset"));
    // This literal and the macro compared next must agree, so a new version number has to be
    // entered here as well.
    QCOMPARE(palette.AppVersion(), QStringLiteral("1.0 BETA 2"));
    QCOMPARE(palette.AppVersion(), QStringLiteral(HUESET_VERSION_TEXT));
    QCOMPARE(palette.ColorGroupCount(), 1);
    const TColorGroup &group = palette.GetColorGroup(0);
    QCOMPARE(group.GroupName(), QStringLiteral("Group1"));
    QCOMPARE(group.Count(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(group.GetColorItem(i),
                 (TColorItem{FiveRows()[std::size_t(i)].Color, FiveRows()[std::size_t(i)].Name}));
}

void tst_PaletteGridModel::TwoGroupsSaveAsOneGroup1()
{
    TColorPalette loaded;
    QVERIFY(loaded.LoadFromJsonStr(QStringLiteral(R"({"Palette": {
        "ColorGroup_0": {"Name": "First", "Colors": [["#010101", "a"], ["#020202", "b"], ["#030303", "c"]]},
        "ColorGroup_1": {"Name": "Second", "Colors": [["#040404", "d"], ["#050505", "e"]]}}})"),
                                   true));
    TPaletteGridModel model;
    model.LoadGridFromColorPalette(loaded);
    TColorPalette saved;
    // Empty info is allowed. The grid holds no group names, so "First" and "Second" cannot come
    // back and all rows go into one group.
    model.SaveGridToColorPalette(saved, {});
    TColorPalette reread;
    // Goes through the JSON text and not just the object, so the written form is checked too.
    QVERIFY(reread.LoadFromJsonStr(QString::fromUtf8(saved.AsJsonStr(false)), true));
    QCOMPARE(reread.ColorGroupCount(), 1);
    const TColorGroup &group = reread.GetColorGroup(0);
    QCOMPARE(group.GroupName(), QStringLiteral("Group1"));
    QStringList items;
    // The red channel of the nth colour is n, so "d4" proves that name and colour stayed together
    // across the group border.
    for (int i = 0; i < group.Count(); ++i)
        items << group.GetColorItem(i).Name + QString::number(GetRgbChannels(group.GetColorItem(i).Color).R);
    QCOMPARE(items, (QStringList{"a1", "b2", "c3", "d4", "e5"}));
}

void tst_PaletteGridModel::ModelTesterAcceptsEveryChange()
{
    // The tester expects column 0 of the rows around an insertion or removal to
    // stay as it was; "No" is the position, so those run at the end here and
    // in the middle in NumberColumnFollowsPositionAfterRemoval.
    TPaletteGridModel model;
    // Attached before the first change, the tester checks the model at each signal and reports a
    // broken rule as a failure of this test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetRows(FiveRows());
    model.AppendRow({clWhite, QStringLiteral("six")});
    // The model has six rows at this point, so 6 and 7 are positions at the end.
    model.InsertRowsAt({6, 7}, {{clBlack, QStringLiteral("seven")}, {clGray, QStringLiteral("eight")}});
    model.RemoveRowsAt({6, 7});
    model.SetRow(0, {clRed, QStringLiteral("red")});
    QVERIFY(model.setData(model.index(1, colBlue), 7));
    QVERIFY(model.setData(model.index(1, colName), QStringLiteral("renamed")));
    model.sort(colName, Qt::DescendingOrder);
    // MovedOrder turns a drag of rows 0 and 2 to the end into the kind of order ApplyOrder
    // expects.
    model.ApplyOrder(model.MovedOrder({0, 2}, model.RowCount()));
    model.ClearRows();
    QCOMPARE(model.rowCount(), 0);
}

void tst_PaletteGridModel::NumberColumnIsAnnouncedAfterMiddleChanges()
{
    TPaletteGridModel model;
    model.SetRows(FiveRows());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.RemoveRowsAt({1});
    QCOMPARE(changed.count(), 1);
    // Without "two", four rows remain. Row 0 keeps its number, while rows 1 to 3 moved up and must
    // be repainted.
    QCOMPARE(changed[0][0].toModelIndex(), model.index(1, colNo));
    QCOMPARE(changed[0][1].toModelIndex(), model.index(3, colNo));
    changed.clear();
    model.InsertRowsAt({0}, {{clBlack, QStringLiteral("zero")}});
    QCOMPARE(changed.count(), 1);
    // The new row 0 is announced by the insertion itself; the four rows pushed down, 1 to 4, have
    // new numbers.
    QCOMPARE(changed[0][0].toModelIndex(), model.index(1, colNo));
    QCOMPARE(changed[0][1].toModelIndex(), model.index(4, colNo));
    changed.clear();
    // Appending at row 5 and removing it again shifts no other row, so no number changes and no
    // dataChanged may be sent.
    model.AppendRow({clBlack, QStringLiteral("last")});
    model.RemoveRowsAt({5});
    QCOMPARE(changed.count(), 0);
}

// Runs with a core application only; models, signals and MIME data need no window system.
QTEST_GUILESS_MAIN(tst_PaletteGridModel)
#include "tst_PaletteGridModel.moc"
