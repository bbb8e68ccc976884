#include "palette/ColorPalette.h"
#include "palette/PaletteGridModel.h"

#include "Version.h"
#include "palette/PaletteRows.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using TInts = std::vector<int>;

QStringList ColumnTexts(const TPaletteGridModel &Model, int Column)
{
    QStringList Result;
    for (int Row = 0; Row < Model.rowCount(); ++Row)
        Result << Model.index(Row, Column).data().toString();
    return Result;
}

// Records what the model asks its router to do, applying nothing.
class TRecordingRouter : public IPaletteGridChanges {
public:
    void EditRow(int Row, int Column, const TPaletteRow &NewRow) override
    {
        Edits.push_back({Row, Column, NewRow});
    }
    void MoveRows(const std::vector<int> &Rows, int Destination) override
    {
        Moves.push_back({Rows, Destination});
    }
    void SortRows(int Column, Qt::SortOrder Order) override { Sorts.push_back({Column, Order}); }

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
    TPaletteGridModel Model;
    QCOMPARE(Model.columnCount(), 10);
    QStringList Headers;
    for (int Column = 0; Column < Model.columnCount(); ++Column)
        Headers << Model.headerData(Column, Qt::Horizontal).toString();
    QCOMPARE(Headers, (QStringList{"No", "Color", "HTML", "Red", "Green", "Blue", "Delphi (hex)",
                                   "Delphi (int)", " Name", ""}));
}

void tst_PaletteGridModel::CellsShowTheRowsColour_data()
{
    QTest::addColumn<int>("Color");
    QTest::addColumn<QStringList>("Cells");
    QTest::newRow("black") << int(clBlack)
                           << QStringList{"1", "", "#000000", "0", "0", "0", "$00000000", "0", "n", "0"};
    QTest::newRow("orange") << int(RgbToColor(255, 128, 0))
                            << QStringList{"1", "",          "#FF8000", "255", "128",
                                           "0", "$000080FF", "33023",   "n",   "0"};
    QTest::newRow("high byte set") << int(0x7F00FF80)
                                   << QStringList{"1", "",          "#80FF00",    "128", "255",
                                                  "0", "$0000FF80", "2130771840", "n",   "0"};
    QTest::newRow("clNone") << int(clNone) << QStringList{"1",   "",          "",          "255", "255",
                                                          "255", "$00FFFFFF", "536870911", "n",   "0"};
}

void tst_PaletteGridModel::CellsShowTheRowsColour()
{
    QFETCH(int, Color);
    QFETCH(QStringList, Cells);
    TPaletteGridModel Model;
    Model.AppendRow({Color, QStringLiteral("n")});
    QStringList Shown;
    for (int Column = 0; Column < PaletteColumnCount; ++Column)
        Shown << Model.index(0, Column).data().toString();
    QCOMPARE(Shown, Cells);
    QCOMPARE(Model.index(0, colColor).data(TPaletteGridModel::ColorRole).toInt(), Color);
}

void tst_PaletteGridModel::AccessibleTextOfTheSwatchIsItsHtml()
{
    TPaletteGridModel Model;
    Model.AppendRow({RgbToColor(1, 2, 3), QStringLiteral("dark")});
    QCOMPARE(Model.index(0, colColor).data(Qt::AccessibleTextRole).toString(), QStringLiteral("#010203"));
    QCOMPARE(Model.index(0, colName).data(Qt::AccessibleTextRole).toString(), QStringLiteral("dark"));
    QCOMPARE(Model.index(0, colRed).data(Qt::AccessibleTextRole).toString(), QStringLiteral("1"));
}

void tst_PaletteGridModel::OnlyChannelsAndNameAreEditable()
{
    TPaletteGridModel Model;
    Model.AppendRow({clBlack, {}});
    QList<int> Editable;
    for (int Column = 0; Column < PaletteColumnCount; ++Column)
        if (Model.flags(Model.index(0, Column)) & Qt::ItemIsEditable)
            Editable << Column;
    QCOMPARE(Editable, (QList<int>{colRed, colGreen, colBlue, colName}));
    QVERIFY(!Model.setData(Model.index(0, colHtml), QStringLiteral("#FFFFFF")));
    QCOMPARE(Model.Row(0).Color, clBlack);
}

void tst_PaletteGridModel::EditOfAChannelKeepsTheOthers_data()
{
    QTest::addColumn<int>("Color");
    QTest::addColumn<int>("Column");
    QTest::addColumn<QVariant>("Value");
    QTest::addColumn<QString>("Html");
    QTest::newRow("red of blue to 255")
        << int(RgbToColor(0, 0, 255)) << int(colRed) << QVariant(255) << QStringLiteral("#FF00FF");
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
    TPaletteGridModel Model;
    Model.AppendRow({Color, QStringLiteral("keep")});
    QSignalSpy Changed(&Model, &QAbstractItemModel::dataChanged);
    QVERIFY(Model.setData(Model.index(0, Column), Value));
    QCOMPARE(Model.index(0, colHtml).data().toString(), Html);
    QCOMPARE(Model.Row(0).Name, QStringLiteral("keep"));
    QCOMPARE(Model.index(0, colDelphiHex).data().toString().size(), 9);
    QCOMPARE(Changed.count(), 1);
}

void tst_PaletteGridModel::EditOfAChannelOutsideTheByteIsRejected_data()
{
    QTest::addColumn<QVariant>("Value");
    QTest::newRow("256") << QVariant(256);
    QTest::newRow("-1") << QVariant(-1);
    QTest::newRow("text") << QVariant(QStringLiteral("abc"));
    QTest::newRow("empty") << QVariant(QString());
    QTest::newRow("invalid") << QVariant();
}

void tst_PaletteGridModel::EditOfAChannelOutsideTheByteIsRejected()
{
    QFETCH(QVariant, Value);
    TPaletteGridModel Model;
    Model.AppendRow({RgbToColor(5, 6, 7), {}});
    QVERIFY(!Model.setData(Model.index(0, colGreen), Value));
    QCOMPARE(Model.Row(0).Color, RgbToColor(5, 6, 7));
}

void tst_PaletteGridModel::RenameKeepsLineBreaksAndControlCharacters()
{
    TPaletteGridModel Model;
    Model.AppendRow({clBlack, QStringLiteral("old")});
    QString Name =
        QStringLiteral("a\r\nb\tc") + QChar(0x0001) + QChar(0x0000) + QString(100000, QLatin1Char('x'));
    QVERIFY(Model.setData(Model.index(0, colName), Name));
    QCOMPARE(Model.Row(0).Name, Name);
    QCOMPARE(Model.index(0, colName).data().toString(), Name);
    QCOMPARE(Model.Row(0).Color, clBlack);
}

void tst_PaletteGridModel::EditsGoToTheRouterWhenOneIsSet()
{
    TPaletteGridModel Model;
    TRecordingRouter Router;
    Model.SetChangeRouter(&Router);
    Model.SetRows(FiveRows());
    QVERIFY(Model.setData(Model.index(2, colRed), 255));
    QVERIFY(Model.setData(Model.index(1, colName), QStringLiteral("renamed")));
    // Nothing is applied by the model itself.
    QCOMPARE(Model.Rows(), FiveRows());
    QCOMPARE(Router.Edits.size(), 2u);
    QCOMPARE(Router.Edits[0].Row, 2);
    QCOMPARE(Router.Edits[0].Column, int(colRed));
    QCOMPARE(Router.Edits[0].NewRow, (TPaletteRow{RgbToColor(255, 0, 255), QStringLiteral("three")}));
    QCOMPARE(Router.Edits[1].NewRow, (TPaletteRow{RgbToColor(0, 255, 0), QStringLiteral("renamed")}));
}

void tst_PaletteGridModel::UnchangedEditAsksNothing()
{
    TPaletteGridModel Model;
    TRecordingRouter Router;
    Model.SetChangeRouter(&Router);
    Model.SetRows(FiveRows());
    QVERIFY(Model.setData(Model.index(0, colRed), 255));
    QVERIFY(Model.setData(Model.index(0, colName), QStringLiteral("one")));
    QVERIFY(Router.Edits.empty());
}

void tst_PaletteGridModel::NumberColumnFollowsPositionAfterRemoval()
{
    TPaletteGridModel Model;
    Model.SetRows(FiveRows());
    Model.RemoveRowsAt({1, 3});
    QCOMPARE(Names(Model), (QStringList{"one", "three", "five"}));
    QCOMPARE(ColumnTexts(Model, colNo), (QStringList{"1", "2", "3"}));
    Model.ApplyOrder({2, 0, 1});
    QCOMPARE(Names(Model), (QStringList{"five", "one", "three"}));
    QCOMPARE(ColumnTexts(Model, colNo), (QStringList{"1", "2", "3"}));
}

void tst_PaletteGridModel::RemovalOfManyScatteredRowsKeepsTheRest()
{
    TPaletteGridModel Model;
    TRows Rows;
    for (int I = 0; I < 1000; ++I)
        Rows.push_back({I, QString::number(I)});
    Model.SetRows(Rows);
    TInts Odd;
    for (int I = 1; I < 1000; I += 2)
        Odd.push_back(I);
    QSignalSpy Reset(&Model, &QAbstractItemModel::modelReset);
    Model.RemoveRowsAt(Odd);
    QCOMPARE(Reset.count(), 1);
    QCOMPARE(Model.RowCount(), 500);
    for (int I = 0; I < 500; ++I)
        QCOMPARE(Model.Row(I).Color, 2 * I);
}

void tst_PaletteGridModel::InsertRowsAtUndoesARemoval()
{
    TPaletteGridModel Model;
    Model.SetRows(FiveRows());
    Model.RemoveRowsAt({0, 2, 3});
    Model.InsertRowsAt({0, 2, 3}, {FiveRows()[0], FiveRows()[2], FiveRows()[3]});
    QCOMPARE(Model.Rows(), FiveRows());
}

void tst_PaletteGridModel::SortIsStableAndByKind_data()
{
    QTest::addColumn<int>("Column");
    QTest::addColumn<int>("Order");
    QTest::addColumn<QStringList>("Expected");
    // Rows: "b" 10, "a" 9, "B" 100, "c" 9, "a" 2 (red channel).
    QTest::newRow("name ascending, ties keep order")
        << int(colName) << int(Qt::AscendingOrder) << QStringList{"a9", "a2", "b10", "B100", "c9"};
    QTest::newRow("name descending, ties keep order")
        << int(colName) << int(Qt::DescendingOrder) << QStringList{"c9", "b10", "B100", "a9", "a2"};
    QTest::newRow("red numerically") << int(colRed) << int(Qt::AscendingOrder)
                                     << QStringList{"a2", "a9", "c9", "b10", "B100"};
    QTest::newRow("red descending, ties keep order")
        << int(colRed) << int(Qt::DescendingOrder) << QStringList{"B100", "b10", "a9", "c9", "a2"};
    // As texts "#020000" < "#090000" < "#0A0000" < "#640000".
    QTest::newRow("html alphabetically")
        << int(colHtml) << int(Qt::AscendingOrder) << QStringList{"a2", "a9", "c9", "b10", "B100"};
    QTest::newRow("position descending")
        << int(colNo) << int(Qt::DescendingOrder) << QStringList{"a2", "c9", "B100", "a9", "b10"};
    QTest::newRow("type keeps order")
        << int(colType) << int(Qt::DescendingOrder) << QStringList{"b10", "a9", "B100", "c9", "a2"};
}

void tst_PaletteGridModel::SortIsStableAndByKind()
{
    QFETCH(int, Column);
    QFETCH(int, Order);
    QFETCH(QStringList, Expected);
    TPaletteGridModel Model;
    Model.SetRows({{RgbToColor(10, 0, 0), QStringLiteral("b")},
                   {RgbToColor(9, 0, 0), QStringLiteral("a")},
                   {RgbToColor(100, 0, 0), QStringLiteral("B")},
                   {RgbToColor(9, 0, 0), QStringLiteral("c")},
                   {RgbToColor(2, 0, 0), QStringLiteral("a")}});
    Model.sort(Column, Qt::SortOrder(Order));
    QStringList Shown;
    for (const TPaletteRow &Row : Model.Rows())
        Shown << Row.Name + QString::number(GetRgbChannels(Row.Color).R);
    QCOMPARE(Shown, Expected);
}

void tst_PaletteGridModel::SortGoesToTheRouter()
{
    TPaletteGridModel Model;
    TRecordingRouter Router;
    Model.SetChangeRouter(&Router);
    Model.SetRows(FiveRows());
    Model.sort(colName, Qt::DescendingOrder);
    QCOMPARE(Model.Rows(), FiveRows());
    QCOMPARE(Router.Sorts.size(), 1u);
    QCOMPARE(Router.Sorts[0], std::make_pair(int(colName), Qt::DescendingOrder));
}

void tst_PaletteGridModel::DragMoveRearrangesRows_data()
{
    QTest::addColumn<TInts>("Dragged");
    QTest::addColumn<int>("DropRow");
    QTest::addColumn<QStringList>("Expected");
    QTest::newRow("first to the end") << TInts{0} << -1 << QStringList{"two", "three", "four", "five", "one"};
    QTest::newRow("last to the top") << TInts{4} << 0 << QStringList{"five", "one", "two", "three", "four"};
    QTest::newRow("two down") << TInts{0, 1} << 3 << QStringList{"three", "one", "two", "four", "five"};
    QTest::newRow("scattered up") << TInts{1, 3} << 0 << QStringList{"two", "four", "one", "three", "five"};
    QTest::newRow("scattered into the middle")
        << TInts{0, 4} << 2 << QStringList{"two", "one", "five", "three", "four"};
    QTest::newRow("onto itself") << TInts{2} << 2 << QStringList{"one", "two", "three", "four", "five"};
    QTest::newRow("below itself") << TInts{2} << 3 << QStringList{"one", "two", "three", "four", "five"};
}

void tst_PaletteGridModel::DragMoveRearrangesRows()
{
    QFETCH(TInts, Dragged);
    QFETCH(int, DropRow);
    QFETCH(QStringList, Expected);
    TPaletteGridModel Model;
    Model.SetRows(FiveRows());
    QModelIndexList Indexes;
    for (int Row : Dragged)
        for (int Column = 0; Column < PaletteColumnCount; ++Column)
            Indexes << Model.index(Row, Column);
    std::unique_ptr<QMimeData> Data(Model.mimeData(Indexes));
    QVERIFY(Model.canDropMimeData(Data.get(), Qt::MoveAction, DropRow, 0, {}));
    QVERIFY(Model.dropMimeData(Data.get(), Qt::MoveAction, DropRow, 0, {}));
    QCOMPARE(Names(Model), Expected);
    QCOMPARE(ColumnTexts(Model, colNo), (QStringList{"1", "2", "3", "4", "5"}));
}

void tst_PaletteGridModel::DropOfForeignOrDamagedDataIsRefused()
{
    TPaletteGridModel Model;
    TPaletteGridModel Other;
    Model.SetRows(FiveRows());
    Other.SetRows(FiveRows());
    std::unique_ptr<QMimeData> Foreign(Other.mimeData({Other.index(0, 0)}));
    QVERIFY(!Model.dropMimeData(Foreign.get(), Qt::MoveAction, 3, 0, {}));
    std::unique_ptr<QMimeData> Own(Model.mimeData({Model.index(0, 0)}));
    QVERIFY(!Model.dropMimeData(Own.get(), Qt::CopyAction, 3, 0, {}));
    QVERIFY(!Model.dropMimeData(Own.get(), Qt::MoveAction, 0, 0, Model.index(2, 0)));
    QMimeData Damaged;
    Damaged.setData(TPaletteGridModel::RowsMimeType, Own->data(TPaletteGridModel::RowsMimeType).left(10));
    QVERIFY(!Model.dropMimeData(&Damaged, Qt::MoveAction, 3, 0, {}));
    QMimeData Text;
    Text.setText(QStringLiteral("0"));
    QVERIFY(!Model.dropMimeData(&Text, Qt::MoveAction, 3, 0, {}));
    // Rows of a drag that no longer exist.
    Model.RemoveRowsAt({1, 2, 3, 4});
    std::unique_ptr<QMimeData> Stale(Model.mimeData({Model.index(0, 0)}));
    Model.ClearRows();
    QVERIFY(!Model.dropMimeData(Stale.get(), Qt::MoveAction, 0, 0, {}));
}

void tst_PaletteGridModel::PersistentIndexesFollowAReorder()
{
    TPaletteGridModel Model;
    Model.SetRows(FiveRows());
    const QPersistentModelIndex Three(Model.index(2, colName));
    Model.sort(colName, Qt::AscendingOrder); // five four one three two
    QCOMPARE(Three.row(), 3);
    QCOMPARE(Three.data().toString(), QStringLiteral("three"));
}

void tst_PaletteGridModel::ContainsColorComparesAll32Bits()
{
    TPaletteGridModel Model;
    Model.AppendRow({RgbToColor(1, 2, 3), {}});
    QVERIFY(Model.ContainsColor(RgbToColor(1, 2, 3)));
    QVERIFY(!Model.ContainsColor(0x01000000 | RgbToColor(1, 2, 3)));
    QVERIFY(!Model.ContainsColor(RgbToColor(1, 2, 4)));
}

void tst_PaletteGridModel::LoadPutsAllGroupsOneAfterAnother()
{
    TColorPalette Palette;
    TColorGroup &First = Palette.AddGroup(QStringLiteral("warm"));
    First.AddColor(RgbToColor(255, 0, 0), QStringLiteral("r"));
    First.AddColor(RgbToColor(255, 128, 0), QStringLiteral("o"));
    Palette.AddGroup(QStringLiteral("empty"));
    TColorGroup &Third = Palette.AddGroup(QStringLiteral("cold"));
    Third.AddColor(RgbToColor(0, 0, 255), QStringLiteral("b"));
    TPaletteGridModel Model;
    Model.AppendRow({clWhite, QStringLiteral("replaced")});
    Model.LoadGridFromColorPalette(Palette);
    QCOMPARE(Names(Model), (QStringList{"r", "o", "b"}));
    QCOMPARE(ColumnTexts(Model, colHtml), (QStringList{"#FF0000", "#FF8000", "#0000FF"}));
}

void tst_PaletteGridModel::LoadResetsOnceForManyRows()
{
    TColorPalette Palette;
    TColorGroup &Group = Palette.AddGroup(QStringLiteral("g"));
    for (int I = 0; I < 100000; ++I)
        Group.AddColor(I, QStringLiteral("c"));
    TPaletteGridModel Model;
    QSignalSpy Reset(&Model, &QAbstractItemModel::modelReset);
    QSignalSpy Inserted(&Model, &QAbstractItemModel::rowsInserted);
    Model.LoadGridFromColorPalette(Palette);
    QCOMPARE(Reset.count(), 1);
    QCOMPARE(Inserted.count(), 0);
    QCOMPARE(Model.rowCount(), 100000);
    QCOMPARE(Model.Row(99999).Color, 99999);
}

void tst_PaletteGridModel::SaveWritesOneGroupWithInfoAndVersion()
{
    TPaletteGridModel Model;
    Model.SetRows(FiveRows());
    TColorPalette Palette;
    Palette.AddGroup(QStringLiteral("stale"));
    Palette.SetAppName(QStringLiteral("other"));
    Model.SaveGridToColorPalette(Palette,
                                 {QStringLiteral("Name"), QStringLiteral("Me"), QStringLiteral("a\r\nb")});
    QCOMPARE(Palette.PaletteName(), QStringLiteral("Name"));
    QCOMPARE(Palette.Author(), QStringLiteral("Me"));
    QCOMPARE(Palette.Comment(), QStringLiteral("a\r\nb"));
    QCOMPARE(Palette.AppName(), QStringLiteral("Hueset"));
    QCOMPARE(Palette.AppVersion(), QStringLiteral("1.0 BETA 2"));
    QCOMPARE(Palette.AppVersion(), QStringLiteral(HUESET_VERSION_TEXT));
    QCOMPARE(Palette.ColorGroupCount(), 1);
    const TColorGroup &Group = Palette.GetColorGroup(0);
    QCOMPARE(Group.GroupName(), QStringLiteral("Group1"));
    QCOMPARE(Group.Count(), 5);
    for (int I = 0; I < 5; ++I)
        QCOMPARE(Group.GetColorItem(I),
                 (TColorItem{FiveRows()[std::size_t(I)].Color, FiveRows()[std::size_t(I)].Name}));
}

void tst_PaletteGridModel::TwoGroupsSaveAsOneGroup1()
{
    TColorPalette Loaded;
    QVERIFY(Loaded.LoadFromJsonStr(QStringLiteral(R"({"Palette": {
        "ColorGroup_0": {"Name": "First", "Colors": [["#010101", "a"], ["#020202", "b"], ["#030303", "c"]]},
        "ColorGroup_1": {"Name": "Second", "Colors": [["#040404", "d"], ["#050505", "e"]]}}})"),
                                   true));
    TPaletteGridModel Model;
    Model.LoadGridFromColorPalette(Loaded);
    TColorPalette Saved;
    Model.SaveGridToColorPalette(Saved, {});
    TColorPalette Reread;
    QVERIFY(Reread.LoadFromJsonStr(QString::fromUtf8(Saved.AsJsonStr(false)), true));
    QCOMPARE(Reread.ColorGroupCount(), 1);
    const TColorGroup &Group = Reread.GetColorGroup(0);
    QCOMPARE(Group.GroupName(), QStringLiteral("Group1"));
    QStringList Items;
    for (int I = 0; I < Group.Count(); ++I)
        Items << Group.GetColorItem(I).Name + QString::number(GetRgbChannels(Group.GetColorItem(I).Color).R);
    QCOMPARE(Items, (QStringList{"a1", "b2", "c3", "d4", "e5"}));
}

void tst_PaletteGridModel::ModelTesterAcceptsEveryChange()
{
    // The tester expects column 0 of the rows around an insertion or removal to
    // stay as it was; "No" is the position, so those run at the end here and
    // in the middle in NumberColumnFollowsPositionAfterRemoval.
    TPaletteGridModel Model;
    QAbstractItemModelTester Tester(&Model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Model.SetRows(FiveRows());
    Model.AppendRow({clWhite, QStringLiteral("six")});
    Model.InsertRowsAt({6, 7}, {{clBlack, QStringLiteral("seven")}, {clGray, QStringLiteral("eight")}});
    Model.RemoveRowsAt({6, 7});
    Model.SetRow(0, {clRed, QStringLiteral("red")});
    QVERIFY(Model.setData(Model.index(1, colBlue), 7));
    QVERIFY(Model.setData(Model.index(1, colName), QStringLiteral("renamed")));
    Model.sort(colName, Qt::DescendingOrder);
    Model.ApplyOrder(Model.MovedOrder({0, 2}, Model.RowCount()));
    Model.ClearRows();
    QCOMPARE(Model.rowCount(), 0);
}

void tst_PaletteGridModel::NumberColumnIsAnnouncedAfterMiddleChanges()
{
    TPaletteGridModel Model;
    Model.SetRows(FiveRows());
    QSignalSpy Changed(&Model, &QAbstractItemModel::dataChanged);
    Model.RemoveRowsAt({1});
    QCOMPARE(Changed.count(), 1);
    QCOMPARE(Changed[0][0].toModelIndex(), Model.index(1, colNo));
    QCOMPARE(Changed[0][1].toModelIndex(), Model.index(3, colNo));
    Changed.clear();
    Model.InsertRowsAt({0}, {{clBlack, QStringLiteral("zero")}});
    QCOMPARE(Changed.count(), 1);
    QCOMPARE(Changed[0][0].toModelIndex(), Model.index(1, colNo));
    QCOMPARE(Changed[0][1].toModelIndex(), Model.index(4, colNo));
    Changed.clear();
    Model.AppendRow({clBlack, QStringLiteral("last")});
    Model.RemoveRowsAt({5});
    QCOMPARE(Changed.count(), 0);
}

QTEST_GUILESS_MAIN(tst_PaletteGridModel)
#include "tst_PaletteGridModel.moc"
