#include "app/PaletteCommands.h"
#include "app/PaletteGrid.h"

#include "ScriptedPaletteDialogs.h"
#include "controls/WidgetPixels.h"
#include "palette/PaletteRows.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

// The grid over a model with commands, shown and active.
struct TFixture {
    TPaletteGridModel Model;
    TPaletteCommands Commands{&Model};
    TScriptedPaletteDialogs Dialogs;
    TPaletteGrid Grid{&Model};

    explicit TFixture(TRows Rows = FiveRows(), QSize Size = QSize(520, 200))
    {
        Model.SetRows(std::move(Rows));
        Commands.ResetHistory();
        Grid.resize(Size);
        Grid.show();
        QApplication::setActiveWindow(&Grid);
        if (!QTest::qWaitForWindowActive(&Grid))
            qWarning("grid window not active");
        Grid.setFocus();
    }

    // A point inside a cell, in viewport coordinates, DX pixels from its left edge (negative:
    // from its right edge).
    QPoint CellPoint(int Row, int Column, int DX = -1) const
    {
        const QRect R = Grid.visualRect(Model.index(Row, Column));
        return QPoint(DX >= 0 ? R.left() + DX : RightOf(R) + DX, R.top() + R.height() / 2);
    }
    // The same point in the rendered image of the whole grid.
    QPoint ImagePoint(int Row, int Column, int DX = -1) const
    {
        return Grid.viewport()->mapTo(&Grid, CellPoint(Row, Column, DX));
    }
    QPoint GridLinePoint(int Row, int Column) const
    {
        const QRect R = Grid.visualRect(Model.index(Row, Column));
        return Grid.viewport()->mapTo(&Grid, QPoint(R.left() + 3, BottomOf(R) - 1));
    }
    void SelectRows(std::initializer_list<int> Rows)
    {
        Grid.clearSelection();
        for (int Row : Rows)
            Grid.selectionModel()->select(Model.index(Row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

} // namespace

class tst_PaletteGrid : public QObject {
    Q_OBJECT

private slots:
    void ColumnsHaveTheirWidthsAndHiddenOnes();
    void NameColumnFillsTheGridButKeepsItsMinimum();
    void RowsAndHeaderAre22High();
    void PaintedCellColours_data();
    void PaintedCellColours();
    void PaintedSelectionColours_data();
    void PaintedSelectionColours();
    void PaintedHeaderColours();
    void NameWithLineBreaksIsDrawnOnOneLine();
    void RowSelectedByKeyboardReportsItsColour();
    void RowSelectedByMouseReportsItsColour();
    void FocusMovedByTheProgramReportsNothing();
    void EditOfRedGivesMagentaAndReportsIt();
    void TypingIntoAChannelCellStartsTheEditor();
    void SecondClickIntoASelectedCellStartsTheEditor();
    void RenameThroughTheEditorIsAnUndoStep();
    void LongNameSurvivesTheEditor();
    void RowsMoveByDropping();
    void HeaderClickSortsAndTurns();
    void RemoveRowsTwoAndFourSelectedByCtrlClick();
    void SelectAllSelectsEveryRow();
    void AddBlackIntoAnEmptyGridShowsTheRow();
    void ScreenReaderReadsTableAndCells();
    void RightClickShowsThePopupMenu();
};

void tst_PaletteGrid::ColumnsHaveTheirWidthsAndHiddenOnes()
{
    TFixture F;
    QCOMPARE(F.Grid.objectName(), QStringLiteral("ng"));
    QCOMPARE(F.Grid.columnWidth(colNo), 32);
    QCOMPARE(F.Grid.columnWidth(colColor), 90);
    QCOMPARE(F.Grid.columnWidth(colRed), 46);
    QCOMPARE(F.Grid.columnWidth(colGreen), 48);
    QCOMPARE(F.Grid.columnWidth(colBlue), 46);
    QList<int> Hidden;
    for (int Column = 0; Column < PaletteColumnCount; ++Column)
        if (F.Grid.isColumnHidden(Column))
            Hidden << Column;
    QCOMPARE(Hidden, (QList<int>{colDelphiHex, colDelphiInt, colType}));
    QCOMPARE(F.Grid.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(F.Grid.selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(F.Grid.frameShape(), QFrame::NoFrame);
}

void tst_PaletteGrid::NameColumnFillsTheGridButKeepsItsMinimum()
{
    TFixture F;
    const auto NameRight = [&F] {
        return F.Grid.columnViewportPosition(colName) + F.Grid.columnWidth(colName);
    };
    QCOMPARE(NameRight(), F.Grid.viewport()->width());
    F.Grid.resize(700, 200);
    QCOMPARE(NameRight(), F.Grid.viewport()->width());
    F.Grid.resize(150, 200);
    QCOMPARE(F.Grid.columnWidth(colName), TPaletteGrid::NameMinimumWidth);
    F.Grid.resize(520, 200);
    F.Grid.setColumnWidth(colColor, 40);
    QCOMPARE(NameRight(), F.Grid.viewport()->width());
}

void tst_PaletteGrid::RowsAndHeaderAre22High()
{
    TFixture F;
    for (int Row = 0; Row < 5; ++Row)
        QCOMPARE(F.Grid.rowHeight(Row), 22);
    QCOMPARE(F.Grid.horizontalHeader()->height(), 22);
    QVERIFY(F.Grid.verticalHeader()->isVisible());
    QCOMPARE(F.Grid.verticalHeader()->width(), TPaletteGrid::IndicatorWidth);
}

void tst_PaletteGrid::PaintedCellColours_data()
{
    QTest::addColumn<int>("Row");
    QTest::addColumn<int>("Column");
    QTest::addColumn<int>("DX");
    QTest::addColumn<int>("Expected");
    // Numbers are right-aligned, texts left-aligned: probe the other end.
    QTest::newRow("No") << 0 << int(colNo) << 2 << 16448250;
    QTest::newRow("HTML") << 0 << int(colHtml) << -4 << 16448250;
    QTest::newRow("Red") << 0 << int(colRed) << 2 << 14540287;
    QTest::newRow("Green") << 0 << int(colGreen) << 2 << 15595494;
    QTest::newRow("Blue") << 0 << int(colBlue) << 2 << 16707296;
    QTest::newRow("Name") << 0 << int(colName) << -4 << 16448250;
    QTest::newRow("swatch of red") << 0 << int(colColor) << 45 << int(RgbToColor(255, 0, 0));
    QTest::newRow("swatch of blue") << 2 << int(colColor) << 45 << int(RgbToColor(0, 0, 255));
    QTest::newRow("swatch left edge") << 3 << int(colColor) << 0 << int(RgbToColor(10, 20, 30));
    QTest::newRow("swatch right edge") << 4 << int(colColor) << -2 << int(RgbToColor(40, 50, 60));
}

void tst_PaletteGrid::PaintedCellColours()
{
    QFETCH(int, Row);
    QFETCH(int, Column);
    QFETCH(int, DX);
    QFETCH(int, Expected);
    TFixture F;
    F.Grid.clearFocus();
    const QImage Image = Render(F.Grid);
    const QPoint P = F.ImagePoint(Row, Column, DX);
    QCOMPARE(PixelAt(Image, P.x(), P.y()), Expected);
    // The grid line under each cell, and the background below the last row.
    const QPoint Line = F.GridLinePoint(Row, Column);
    QCOMPARE(PixelAt(Image, Line.x(), Line.y()), TColor(15461355));
    const QPoint Below = F.Grid.viewport()->mapTo(&F.Grid, QPoint(5, 5 * 22 + 10));
    QCOMPARE(PixelAt(Image, Below.x(), Below.y()), GridBackgroundColor);
}

void tst_PaletteGrid::PaintedSelectionColours_data()
{
    QTest::addColumn<bool>("Focused");
    QTest::addColumn<bool>("TwoRows");
    QTest::addColumn<int>("Fill");
    QTest::addColumn<int>("GridLine");
    QTest::newRow("focus, one row") << true << false << 11370183 << 11370183;
    QTest::newRow("focus, two rows") << true << true << 11370183 << 10512822;
    QTest::newRow("no focus, one row") << false << false << 15127270 << 14858974;
    QTest::newRow("no focus, two rows") << false << true << 15127270 << 14858974;
}

void tst_PaletteGrid::PaintedSelectionColours()
{
    QFETCH(bool, Focused);
    QFETCH(bool, TwoRows);
    QFETCH(int, Fill);
    QFETCH(int, GridLine);
    TFixture F;
    if (TwoRows)
        F.SelectRows({1, 3});
    else
        F.SelectRows({1});
    if (!Focused) {
        QLineEdit Other;
        Other.show();
        QApplication::setActiveWindow(&Other);
        Other.setFocus();
        QTRY_VERIFY(!F.Grid.hasFocus());
    }
    QCOMPARE(F.Grid.hasFocus(), Focused);
    const QImage Image = Render(F.Grid);
    const QPoint P = F.ImagePoint(1, colRed, 2);
    QCOMPARE(PixelAt(Image, P.x(), P.y()), Fill);
    const QPoint Line = F.GridLinePoint(1, colName);
    QCOMPARE(PixelAt(Image, Line.x(), Line.y()), GridLine);
    // The rows around keep their own colours.
    const QPoint Other = F.ImagePoint(2, colRed, 2);
    QCOMPARE(PixelAt(Image, Other.x(), Other.y()), TColor(14540287));
    // Selected text is white: some pixel of the Red cell's number is.
    const QRect Cell = F.Grid.visualRect(F.Model.index(1, colRed)).translated(F.Grid.viewport()->pos());
    bool White = false;
    for (int X = Cell.left(); X < RightOf(Cell) && !White; ++X)
        for (int Y = Cell.top(); Y < BottomOf(Cell) && !White; ++Y)
            White = PixelAt(Image, X, Y) == clWhite;
    QVERIFY(White);
}

void tst_PaletteGrid::PaintedHeaderColours()
{
    TFixture F;
    const QImage Image = Render(F.Grid);
    QHeaderView *Header = F.Grid.horizontalHeader();
    const auto HeaderPixel = [&](int Column) {
        const QPoint P = Header->mapTo(&F.Grid, QPoint(Header->sectionViewportPosition(Column) + 2, 4));
        return PixelAt(Image, P.x(), P.y());
    };
    QCOMPARE(HeaderPixel(colNo), TColor(13816530));
    QCOMPARE(HeaderPixel(colColor), TColor(13816530));
    QCOMPARE(HeaderPixel(colRed), TColor(12369139));
    QCOMPARE(HeaderPixel(colGreen), TColor(12901817));
    QCOMPARE(HeaderPixel(colBlue), TColor(15845280));
    QCOMPARE(HeaderPixel(colName), TColor(13816530));
    QCOMPARE(Header->model()->headerData(colName, Qt::Horizontal).toString(), QStringLiteral(" Name"));
}

void tst_PaletteGrid::NameWithLineBreaksIsDrawnOnOneLine()
{
    TFixture F({{clBlack, QStringLiteral("top\nbottom\nmore")}, {clBlack, QStringLiteral("next")}});
    F.Grid.clearFocus();
    const QImage Image = Render(F.Grid);
    // Nothing of the first name reaches into the second row's name cell beyond its own text.
    const QRect Second = F.Grid.visualRect(F.Model.index(1, colName)).translated(F.Grid.viewport()->pos());
    int Dark = 0;
    for (int X = Second.left() + 60; X < RightOf(Second) - 1; ++X)
        for (int Y = Second.top(); Y < BottomOf(Second) - 1; ++Y)
            if (PixelAt(Image, X, Y) != TColor(16448250))
                ++Dark;
    QCOMPARE(Dark, 0);
}

void tst_PaletteGrid::RowSelectedByKeyboardReportsItsColour()
{
    TFixture F;
    QSignalSpy Selected(&F.Grid, &TPaletteGrid::RowColorSelected);
    QTest::keyClick(&F.Grid, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&F.Grid, Qt::Key_Down);
    QTest::keyClick(&F.Grid, Qt::Key_Down);
    QCOMPARE(F.Grid.SelectedRow(), 2);
    QVERIFY(Selected.count() >= 2);
    QCOMPARE(Selected.last()[0].value<TColor>(), RgbToColor(0, 0, 255));
    QCOMPARE(F.Grid.SelectedRows(), (std::vector<int>{2}));
}

void tst_PaletteGrid::RowSelectedByMouseReportsItsColour()
{
    TFixture F;
    QSignalSpy Selected(&F.Grid, &TPaletteGrid::RowColorSelected);
    QTest::mouseClick(F.Grid.viewport(), Qt::LeftButton, {}, F.CellPoint(3, colHtml, 10));
    QCOMPARE(Selected.count(), 1);
    QCOMPARE(Selected[0][0].value<TColor>(), RgbToColor(10, 20, 30));
    QCOMPARE(F.Grid.SelectedRows(), (std::vector<int>{3}));
    QCOMPARE(F.Grid.SelectedRow(), 3);
}

void tst_PaletteGrid::FocusMovedByTheProgramReportsNothing()
{
    TFixture F;
    QSignalSpy Selected(&F.Grid, &TPaletteGrid::RowColorSelected);
    F.Grid.setCurrentIndex(F.Model.index(4, colName));
    QVERIFY(F.Commands.actRemoveSelectedExecute({4}));
    F.Model.sort(colName, Qt::AscendingOrder);
    QCOMPARE(Selected.count(), 0);
}

void tst_PaletteGrid::EditOfRedGivesMagentaAndReportsIt()
{
    TFixture F;
    F.Grid.setCurrentIndex(F.Model.index(2, colRed));
    QSignalSpy Selected(&F.Grid, &TPaletteGrid::RowColorSelected);
    QSignalSpy Edited(&F.Grid, &TPaletteGrid::ColorCellEdited);
    QTest::keyClick(&F.Grid, Qt::Key_F2);
    auto *Spin = F.Grid.findChild<QSpinBox *>(QStringLiteral("spedRed"));
    QVERIFY(Spin);
    QCOMPARE(Spin->minimum(), 0);
    QCOMPARE(Spin->maximum(), 255);
    QCOMPARE(Spin->value(), 0);
    Spin->setValue(255);
    QTest::keyClick(Spin, Qt::Key_Return);
    // The delegate commits on its next event round.
    QTRY_COMPARE(F.Model.index(2, colHtml).data().toString(), QStringLiteral("#FF00FF"));
    QCOMPARE(Edited.count(), 1);
    QCOMPARE(Edited[0][0].value<TColor>(), RgbToColor(255, 0, 255));
    QCOMPARE(Selected.count(), 0);
    QVERIFY(F.Commands.Modified());
    QCOMPARE(F.Commands.UndoStack()->undoText(), QStringLiteral("Edit Red"));
}

void tst_PaletteGrid::TypingIntoAChannelCellStartsTheEditor()
{
    TFixture F;
    F.Grid.setCurrentIndex(F.Model.index(0, colBlue));
    QTest::keyClick(&F.Grid, Qt::Key_7);
    auto *Spin = F.Grid.findChild<QSpinBox *>(QStringLiteral("spedBlue"));
    QVERIFY(Spin);
    QTest::keyClick(Spin, Qt::Key_Return);
    QTRY_COMPARE(F.Model.Row(0).Color, RgbToColor(255, 0, 7));
}

void tst_PaletteGrid::SecondClickIntoASelectedCellStartsTheEditor()
{
    TFixture F;
    const QPoint P = F.CellPoint(1, colGreen, 5);
    QTest::mouseClick(F.Grid.viewport(), Qt::LeftButton, {}, P);
    QVERIFY(!F.Grid.findChild<QSpinBox *>(QStringLiteral("spedGreen")));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(F.Grid.viewport(), Qt::LeftButton, {}, P);
    QTRY_VERIFY(F.Grid.findChild<QSpinBox *>(QStringLiteral("spedGreen")));
}

void tst_PaletteGrid::RenameThroughTheEditorIsAnUndoStep()
{
    TFixture F;
    QSignalSpy Edited(&F.Grid, &TPaletteGrid::ColorCellEdited);
    F.Grid.setCurrentIndex(F.Model.index(1, colName));
    QTest::keyClick(&F.Grid, Qt::Key_F2);
    auto *Edit = F.Grid.findChild<QLineEdit *>(QStringLiteral("nxedInplaceEdit"));
    QVERIFY(Edit);
    QCOMPARE(Edit->text(), QStringLiteral("two"));
    Edit->selectAll();
    QTest::keyClicks(Edit, QStringLiteral("Spring"));
    QTest::keyClick(Edit, Qt::Key_Return);
    QTRY_COMPARE(F.Model.Row(1).Name, QStringLiteral("Spring"));
    QCOMPARE(Edited.count(), 0);
    QCOMPARE(F.Commands.UndoStack()->undoText(), QStringLiteral("Rename color"));
    F.Commands.UndoStack()->undo();
    QCOMPARE(F.Model.Row(1).Name, QStringLiteral("two"));
}

void tst_PaletteGrid::LongNameSurvivesTheEditor()
{
    const QString Name = QString(100000, QLatin1Char('n')) + QStringLiteral("\r\nend\t") + QChar(0x0007);
    TFixture F({{clBlack, Name}});
    F.Grid.setCurrentIndex(F.Model.index(0, colName));
    QTest::keyClick(&F.Grid, Qt::Key_F2);
    auto *Edit = F.Grid.findChild<QLineEdit *>(QStringLiteral("nxedInplaceEdit"));
    QVERIFY(Edit);
    QCOMPARE(Edit->text().size(), Name.size());
    QTest::keyClick(Edit, Qt::Key_Return);
    QTRY_VERIFY(!F.Grid.findChild<QLineEdit *>(QStringLiteral("nxedInplaceEdit")));
    QCOMPARE(F.Model.Row(0).Name.size(), Name.size());
    QCOMPARE(F.Model.Row(0).Name, Name);
    QCOMPARE(F.Commands.UndoStack()->count(), 0);
}

void tst_PaletteGrid::RowsMoveByDropping()
{
    TFixture F;
    F.SelectRows({0});
    std::unique_ptr<QMimeData> Data(F.Model.mimeData(F.Grid.selectionModel()->selectedRows()));
    // Onto the upper part of row 3: the row goes before it.
    const QRect Target = F.Grid.visualRect(F.Model.index(3, colHtml));
    const QPointF At(Target.left() + 10, Target.top() + 3);
    QDragEnterEvent Enter(At.toPoint(), Qt::MoveAction, Data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(F.Grid.viewport(), &Enter);
    QDragMoveEvent Move(At.toPoint(), Qt::MoveAction, Data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(F.Grid.viewport(), &Move);
    QVERIFY(Move.isAccepted());
    QDropEvent Drop(At, Qt::MoveAction, Data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(F.Grid.viewport(), &Drop);
    QCOMPARE(Names(F.Model), (QStringList{"two", "three", "one", "four", "five"}));
    QCOMPARE(F.Model.index(2, colNo).data().toString(), QStringLiteral("3"));
    QCOMPARE(F.Commands.UndoStack()->undoText(), QStringLiteral("Move color"));
    QVERIFY(F.Commands.Modified());
    F.Commands.UndoStack()->undo();
    QCOMPARE(F.Model.Rows(), FiveRows());
}

void tst_PaletteGrid::HeaderClickSortsAndTurns()
{
    TFixture F;
    QHeaderView *Header = F.Grid.horizontalHeader();
    const QPoint NameHeader(Header->sectionViewportPosition(colName) + 10, 10);
    QTest::mouseClick(Header->viewport(), Qt::LeftButton, {}, NameHeader);
    QCOMPARE(Names(F.Model), (QStringList{"five", "four", "one", "three", "two"}));
    QCOMPARE(F.Commands.UndoStack()->undoText(), QStringLiteral("Sort by Name"));
    QTest::mouseClick(Header->viewport(), Qt::LeftButton, {}, NameHeader);
    QCOMPARE(Names(F.Model), (QStringList{"two", "three", "one", "four", "five"}));
    const QPoint RedHeader(Header->sectionViewportPosition(colRed) + 10, 10);
    QTest::mouseClick(Header->viewport(), Qt::LeftButton, {}, RedHeader);
    QCOMPARE(Names(F.Model), (QStringList{"two", "three", "four", "five", "one"}));
    F.Commands.UndoStack()->undo();
    F.Commands.UndoStack()->undo();
    F.Commands.UndoStack()->undo();
    QCOMPARE(F.Model.Rows(), FiveRows());
    QVERIFY(!F.Commands.Modified());
}

void tst_PaletteGrid::RemoveRowsTwoAndFourSelectedByCtrlClick()
{
    TFixture F;
    QTest::mouseClick(F.Grid.viewport(), Qt::LeftButton, {}, F.CellPoint(1, colHtml, 10));
    QTest::mouseClick(F.Grid.viewport(), Qt::LeftButton, Qt::ControlModifier, F.CellPoint(3, colHtml, 10));
    QCOMPARE(F.Grid.SelectedRows(), (std::vector<int>{1, 3}));
    QVERIFY(F.Commands.actRemoveSelectedExecute(F.Grid.SelectedRows()));
    QCOMPARE(Names(F.Model), (QStringList{"one", "three", "five"}));
    QStringList Numbers;
    for (int Row = 0; Row < F.Model.rowCount(); ++Row)
        Numbers << F.Model.index(Row, colNo).data().toString();
    QCOMPARE(Numbers, (QStringList{"1", "2", "3"}));
    QCOMPARE(F.Grid.model()->rowCount(), 3);
}

void tst_PaletteGrid::SelectAllSelectsEveryRow()
{
    TFixture F;
    F.Grid.actSelectAllExecute();
    QCOMPARE(F.Grid.SelectedRows(), (std::vector<int>{0, 1, 2, 3, 4}));
    QCOMPARE(F.Grid.SelectedRowCount(), 5);
}

void tst_PaletteGrid::AddBlackIntoAnEmptyGridShowsTheRow()
{
    TFixture F{TRows()};
    QVERIFY(F.Commands.actAddColorToPaletteExecute(clBlack, u" Black ", false));
    QVERIFY(!F.Commands.actAddColorToPaletteExecute(clBlack, u"again", false));
    QCOMPARE(F.Grid.model()->rowCount(), 1);
    // The added row is neither selected nor current.
    QCOMPARE(F.Grid.SelectedRowCount(), 0);
    F.Grid.clearFocus();
    const QImage Image = Render(F.Grid);
    const QPoint P = F.ImagePoint(0, colColor, 45);
    QCOMPARE(PixelAt(Image, P.x(), P.y()), clBlack);
    QCOMPARE(F.Model.index(0, colHtml).data().toString(), QStringLiteral("#000000"));
    QCOMPARE(F.Model.index(0, colName).data().toString(), QStringLiteral("Black"));
}

void tst_PaletteGrid::ScreenReaderReadsTableAndCells()
{
    TFixture F;
    QAccessibleInterface *Table = QAccessible::queryAccessibleInterface(&F.Grid);
    QVERIFY(Table);
    QCOMPARE(Table->role(), QAccessible::Table);
    QCOMPARE(Table->text(QAccessible::Name), QStringLiteral("Color Palette"));
    QAccessibleTableInterface *Cells = Table->tableInterface();
    QVERIFY(Cells);
    QCOMPARE(Cells->rowCount(), 5);
    QAccessibleInterface *Html = Cells->cellAt(2, colHtml);
    QVERIFY(Html);
    QCOMPARE(Html->text(QAccessible::Name), QStringLiteral("#0000FF"));
    QCOMPARE(Cells->cellAt(2, colColor)->text(QAccessible::Name), QStringLiteral("#0000FF"));
    QCOMPARE(Cells->cellAt(2, colName)->text(QAccessible::Name), QStringLiteral("three"));
    QCOMPARE(Cells->columnDescription(colRed), QStringLiteral("Red"));
}

void tst_PaletteGrid::RightClickShowsThePopupMenu()
{
    TFixture F;
    QMenu Menu;
    Menu.setObjectName(QStringLiteral("popNg"));
    Menu.addAction(QStringLiteral("Select all colors"));
    F.Grid.SetPopupMenu(&Menu);
    const QPoint P = F.CellPoint(0, colHtml, 5);
    QContextMenuEvent Event(QContextMenuEvent::Mouse, P, F.Grid.viewport()->mapToGlobal(P));
    QApplication::sendEvent(F.Grid.viewport(), &Event);
    QTRY_VERIFY(Menu.isVisible());
    Menu.close();
}

QTEST_MAIN(tst_PaletteGrid)
#include "tst_PaletteGrid.moc"
