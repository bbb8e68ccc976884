/*
 * Drives a palette grid as a user would, with real key, mouse, drop and context menu events, and
 * checks what it paints, reports and changes. Each test builds its own fixture of model, commands
 * and grid, so no state passes from one test to the next. Painting is checked by rendering the
 * whole grid to an image and reading single pixels, so points in viewport coordinates are first
 * mapped to the grid. Edits, drops and header clicks are checked in the model's rows and the undo
 * stack, and signals are counted with spies. Editors are found by object name and commit later,
 * hence the retrying checks after Return.
 */
#include "app/PaletteCommands.h"
#include "app/PaletteGrid.h"
#include "color/Contrast.h"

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
    // Declared before the commands and the grid, which both take its address: members are built in
    // this order and destroyed in reverse, so the model outlives both of its users.
    TPaletteGridModel Model;
    TPaletteCommands Commands{&Model};
    TScriptedPaletteDialogs Dialogs;
    TPaletteGrid Grid{&Model};

    // Without arguments the grid holds the five standard rows at 520 x 200 pixels. Several tests
    // rely on that size, on the row order and on the colours and names of those rows.
    explicit TFixture(TRows Rows = FiveRows(), QSize Size = QSize(520, 200))
    {
        Model.SetRows(std::move(Rows));
        // Comes after the rows are set, so that a test starts with an empty, unmodified history.
        // The tests that count undo steps or ask for Modified() depend on it.
        Commands.ResetHistory();
        Grid.resize(Size);
        Grid.show();
        QApplication::setActiveWindow(&Grid);
        // Focus and key handling need an active window, and activation arrives asynchronously. A
        // timeout only prints a warning, so a later focus check may then be the one that fails.
        if (!QTest::qWaitForWindowActive(&Grid))
            qWarning("grid window not active");
        Grid.setFocus();
    }

    // A point inside a cell, in viewport coordinates, DX pixels from its left edge (negative:
    // from its right edge).
    QPoint CellPoint(int Row, int Column, int DX = -1) const
    {
        const QRect r = Grid.visualRect(Model.index(Row, Column));
        // The right edge counts as exclusive: DX = -1 is the last pixel column of the cell, while
        // DX = 0 is the first. The height is always the middle of the row.
        return QPoint(DX >= 0 ? r.left() + DX : RightOf(r) + DX, r.top() + r.height() / 2);
    }
    // The same point in the rendered image of the whole grid.
    QPoint ImagePoint(int Row, int Column, int DX = -1) const
    {
        // The viewport starts right of the vertical header and below the horizontal one, so a
        // viewport point has to be shifted before it can index an image of the whole grid.
        return Grid.viewport()->mapTo(&Grid, CellPoint(Row, Column, DX));
    }
    QPoint GridLinePoint(int Row, int Column) const
    {
        const QRect r = Grid.visualRect(Model.index(Row, Column));
        // The horizontal grid line is looked for in the last pixel row of the cell itself, three
        // pixels in from its left edge.
        return Grid.viewport()->mapTo(&Grid, QPoint(r.left() + 3, BottomOf(r) - 1));
    }
    void SelectRows(std::initializer_list<int> Rows)
    {
        // Starts from an empty selection and then adds whole rows one by one. It works on the
        // selection model alone, so the current index stays where it was.
        Grid.clearSelection();
        for (int row : Rows)
            Grid.selectionModel()->select(Model.index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

} // namespace

// Qt Test runs each private slot as one test, in the order of declaration.
class tst_PaletteGrid : public QObject {
    Q_OBJECT

private slots:
    void ColumnsHaveTheirWidthsAndHiddenOnes();
    void NameColumnFillsTheGridButKeepsItsMinimum();
    void RowsAndHeaderAre22High();
    // A slot ending in _data fills a table for the slot of the same name without the ending. Qt
    // Test then runs that test once per table row, so both have to use the same column names and
    // types.
    void PaintedCellColours_data();
    void PaintedCellColours();
    void PaintedSelectionColours_data();
    void PaintedSelectionColours();
    void PaintedHeaderColours();
    void EmptyGridSaysHowToFillIt();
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
    TFixture f;
    QCOMPARE(f.Grid.objectName(), QStringLiteral("ng"));
    QCOMPARE(f.Grid.columnWidth(colNo), 32);
    QCOMPARE(f.Grid.columnWidth(colColor), 90);
    QCOMPARE(f.Grid.columnWidth(colRed), 46);
    QCOMPARE(f.Grid.columnWidth(colGreen), 48);
    QCOMPARE(f.Grid.columnWidth(colBlue), 46);
    // Collected in ascending column order, so the comparison also fails if a further column gets
    // hidden or one of the three is shown.
    QList<int> hidden;
    for (int column = 0; column < PaletteColumnCount; ++column)
        if (f.Grid.isColumnHidden(column))
            hidden << column;
    QCOMPARE(hidden, (QList<int>{colDelphiHex, colDelphiInt, colType}));
    QCOMPARE(f.Grid.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(f.Grid.selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(f.Grid.frameShape(), QFrame::NoFrame);
}

void tst_PaletteGrid::NameColumnFillsTheGridButKeepsItsMinimum()
{
    TFixture f;
    // The right edge of the name column in viewport coordinates. If it equals the viewport width,
    // the columns fill the grid with neither a gap nor an overhang.
    const auto nameRight = [&f] {
        return f.Grid.columnViewportPosition(colName) + f.Grid.columnWidth(colName);
    };
    QCOMPARE(nameRight(), f.Grid.viewport()->width());
    f.Grid.resize(700, 200);
    QCOMPARE(nameRight(), f.Grid.viewport()->width());
    // The fixed columns alone need 32 + 90 + 46 + 48 + 46 = 262 pixels, more than the whole grid
    // now has. Nothing is left for the name, so it has to stop at its minimum.
    f.Grid.resize(150, 200);
    QCOMPARE(f.Grid.columnWidth(colName), TPaletteGrid::NameMinimumWidth);
    f.Grid.resize(520, 200);
    // Without any resize of the grid, the colour column gives up 90 - 40 = 50 pixels, and the name
    // column has to take them at once.
    f.Grid.setColumnWidth(colColor, 40);
    QCOMPARE(nameRight(), f.Grid.viewport()->width());
}

void tst_PaletteGrid::RowsAndHeaderAre22High()
{
    TFixture f;
    for (int row = 0; row < 5; ++row)
        QCOMPARE(f.Grid.rowHeight(row), 22);
    QCOMPARE(f.Grid.horizontalHeader()->height(), 22);
    QVERIFY(f.Grid.verticalHeader()->isVisible());
    // The vertical header is kept visible as a narrow strip of fixed width, which also shifts the
    // viewport to the right.
    QCOMPARE(f.Grid.verticalHeader()->width(), TPaletteGrid::IndicatorWidth);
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
    // 45 is the middle of the 90 pixel wide colour column. The two edge rows further down check
    // that the swatch reaches the sides of its cell as well.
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
    TFixture f;
    // No row is selected here and the focus is taken away, so the cells show their plain colours
    // without selection or focus marks.
    f.Grid.clearFocus();
    const QImage image = Render(f.Grid);
    const QPoint p = f.ImagePoint(Row, Column, DX);
    QCOMPARE(PixelAt(image, p.x(), p.y()), Expected);
    // The grid line under each cell, and the background below the last row.
    const QPoint line = f.GridLinePoint(Row, Column);
    QCOMPARE(PixelAt(image, line.x(), line.y()), TColor(15461355));
    // Five rows of 22 pixels end at 110, so y = 120 lies 10 pixels below the last row and still
    // inside the viewport.
    const QPoint below = f.Grid.viewport()->mapTo(&f.Grid, QPoint(5, 5 * 22 + 10));
    QCOMPARE(PixelAt(image, below.x(), below.y()), GridBackgroundColor);
}

void tst_PaletteGrid::PaintedSelectionColours_data()
{
    QTest::addColumn<bool>("Focused");
    QTest::addColumn<bool>("TwoRows");
    QTest::addColumn<int>("Fill");
    QTest::addColumn<int>("GridLine");
    // With focus and one selected row, the line under it has the colour of the fill and vanishes
    // into it. With two rows the line gets a colour of its own. Without focus the number of rows
    // makes no difference.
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
    TFixture f;
    if (TwoRows)
        f.SelectRows({1, 3});
    else
        f.SelectRows({1});
    if (!Focused) {
        // Another window takes the focus away, as happens when the user works elsewhere. It is
        // destroyed at the end of this block, so the comparison after it confirms the focus state
        // again just before rendering.
        QLineEdit other;
        other.show();
        QApplication::setActiveWindow(&other);
        other.setFocus();
        QTRY_VERIFY(!f.Grid.hasFocus());
    }
    QCOMPARE(f.Grid.hasFocus(), Focused);
    const QImage image = Render(f.Grid);
    const QPoint p = f.ImagePoint(1, colRed, 2);
    QCOMPARE(PixelAt(image, p.x(), p.y()), Fill);
    const QPoint line = f.GridLinePoint(1, colName);
    QCOMPARE(PixelAt(image, line.x(), line.y()), GridLine);
    // The rows around keep their own colours.
    const QPoint other = f.ImagePoint(2, colRed, 2);
    QCOMPARE(PixelAt(image, other.x(), other.y()), TColor(14540287));
    // Selected text is white: some pixel of the Red cell's number is.
    const QRect cell = f.Grid.visualRect(f.Model.index(1, colRed)).translated(f.Grid.viewport()->pos());
    bool white = false;
    for (int x = cell.left(); x < RightOf(cell) && !white; ++x)
        for (int y = cell.top(); y < BottomOf(cell) && !white; ++y)
            white = PixelAt(image, x, y) == clWhite;
    QVERIFY(white);
}

void tst_PaletteGrid::EmptyGridSaysHowToFillIt()
{
    // Pixels of the hint's colour in the middle of the viewport.
    const auto hintPixels = [](TFixture &F) {
        const QImage image = Render(F.Grid);
        const QRect middle(F.Grid.viewport()->mapTo(&F.Grid, QPoint(0, 0)), F.Grid.viewport()->size());
        int count = 0;
        for (int y = middle.top(); y < BottomOf(middle); ++y)
            for (int x = middle.left(); x < RightOf(middle); ++x)
                count += PixelAt(image, x, y) == TPaletteGrid::EmptyHintColor ? 1 : 0;
        return count;
    };
    TFixture empty(TRows{});
    QVERIFY(hintPixels(empty) > 50);
    QVERIFY(TPaletteGrid::EmptyHint().contains("Add selected color to current palette"));
    QVERIFY(TPaletteGrid::EmptyHint().contains("Open palette..."));
    // A ratio of 4.5 is the usual accessibility minimum for normal text against its background.
    QVERIFY(ContrastRatio(TPaletteGrid::EmptyHintColor, GridBackgroundColor) >= 4.5);
    // A colour added, the hint is gone; removed again, it is back.
    empty.Commands.ngAddColor(RgbToColor(1, 2, 3), "one");
    QVERIFY(hintPixels(empty) < 10); // a stray anti-aliased pixel of the row texts at most
    empty.Commands.actRemoveSelectedExecute({0});
    QVERIFY(hintPixels(empty) > 50);
    TFixture full;
    QVERIFY(hintPixels(full) < 10);
}

void tst_PaletteGrid::PaintedHeaderColours()
{
    TFixture F;
    const QImage Image = Render(F.Grid);
    QHeaderView *header = F.Grid.horizontalHeader();
    const auto headerPixel = [&](int Column) {
        // The section position is in the header's own coordinates and has to be mapped to the
        // grid, since the image covers the whole grid.
        const QPoint p = header->mapTo(&F.Grid, QPoint(header->sectionViewportPosition(Column) + 2, 4));
        return PixelAt(Image, p.x(), p.y());
    };
    QCOMPARE(headerPixel(colNo), TColor(13816530));
    QCOMPARE(headerPixel(colColor), TColor(13816530));
    QCOMPARE(headerPixel(colRed), TColor(12369139));
    QCOMPARE(headerPixel(colGreen), TColor(12901817));
    QCOMPARE(headerPixel(colBlue), TColor(15845280));
    QCOMPARE(headerPixel(colName), TColor(13816530));
    QCOMPARE(header->model()->headerData(colName, Qt::Horizontal).toString(), QStringLiteral(" Name"));
}

void tst_PaletteGrid::NameWithLineBreaksIsDrawnOnOneLine()
{
    TFixture f({{clBlack, QStringLiteral("top\nbottom\nmore")}, {clBlack, QStringLiteral("next")}});
    f.Grid.clearFocus();
    const QImage image = Render(f.Grid);
    // Nothing of the first name reaches into the second row's name cell beyond its own text.
    const QRect second = f.Grid.visualRect(f.Model.index(1, colName)).translated(f.Grid.viewport()->pos());
    int dark = 0;
    // The first 60 pixels are skipped because the second row's own text stands there, and the last
    // pixel row because it holds the grid line. Any other pixel that differs from the plain cell
    // background counts as spill from the name above.
    for (int x = second.left() + 60; x < RightOf(second) - 1; ++x)
        for (int y = second.top(); y < BottomOf(second) - 1; ++y)
            if (PixelAt(image, x, y) != TColor(16448250))
                ++dark;
    QCOMPARE(dark, 0);
}

void tst_PaletteGrid::RowSelectedByKeyboardReportsItsColour()
{
    TFixture f;
    QSignalSpy selected(&f.Grid, &TPaletteGrid::RowColorSelected);
    // Ctrl+Home puts the current cell in row 0 whatever it was before, so two steps down end in
    // row 2, the blue one.
    QTest::keyClick(&f.Grid, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&f.Grid, Qt::Key_Down);
    QTest::keyClick(&f.Grid, Qt::Key_Down);
    QCOMPARE(f.Grid.SelectedRow(), 2);
    // The two Down keys must each report. Whether Ctrl+Home reports too is left open, so only the
    // lower bound and the last colour are checked.
    QVERIFY(selected.count() >= 2);
    QCOMPARE(selected.last()[0].value<TColor>(), RgbToColor(0, 0, 255));
    QCOMPARE(f.Grid.SelectedRows(), (std::vector<int>{2}));
}

void tst_PaletteGrid::RowSelectedByMouseReportsItsColour()
{
    TFixture f;
    QSignalSpy selected(&f.Grid, &TPaletteGrid::RowColorSelected);
    QTest::mouseClick(f.Grid.viewport(), Qt::LeftButton, {}, f.CellPoint(3, colHtml, 10));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected[0][0].value<TColor>(), RgbToColor(10, 20, 30));
    QCOMPARE(f.Grid.SelectedRows(), (std::vector<int>{3}));
    QCOMPARE(f.Grid.SelectedRow(), 3);
}

void tst_PaletteGrid::FocusMovedByTheProgramReportsNothing()
{
    TFixture f;
    QSignalSpy selected(&f.Grid, &TPaletteGrid::RowColorSelected);
    // Three ways to move the current row without key or mouse: setting it directly, removing the
    // very row it stands on, and sorting. None may emit the signal, which is kept for choices made
    // by the user.
    f.Grid.setCurrentIndex(f.Model.index(4, colName));
    QVERIFY(f.Commands.actRemoveSelectedExecute({4}));
    f.Model.sort(colName, Qt::AscendingOrder);
    QCOMPARE(selected.count(), 0);
}

void tst_PaletteGrid::EditOfRedGivesMagentaAndReportsIt()
{
    TFixture f;
    // Row 2 is blue, (0, 0, 255). Raising red from 0 to 255 gives (255, 0, 255), which the HTML
    // column shows as #FF00FF.
    f.Grid.setCurrentIndex(f.Model.index(2, colRed));
    QSignalSpy selected(&f.Grid, &TPaletteGrid::RowColorSelected);
    QSignalSpy edited(&f.Grid, &TPaletteGrid::ColorCellEdited);
    QTest::keyClick(&f.Grid, Qt::Key_F2);
    auto *spin = f.Grid.findChild<QSpinBox *>(QStringLiteral("spedRed"));
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), 0);
    QCOMPARE(spin->maximum(), 255);
    QCOMPARE(spin->value(), 0);
    spin->setValue(255);
    QTest::keyClick(spin, Qt::Key_Return);
    // The delegate commits on its next event round.
    QTRY_COMPARE(f.Model.index(2, colHtml).data().toString(), QStringLiteral("#FF00FF"));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited[0][0].value<TColor>(), RgbToColor(255, 0, 255));
    // An edit reports through ColorCellEdited alone. A listener to both signals would otherwise
    // handle the same change twice.
    QCOMPARE(selected.count(), 0);
    QVERIFY(f.Commands.Modified());
    QCOMPARE(f.Commands.UndoStack()->undoText(), QStringLiteral("Edit Red"));
}

void tst_PaletteGrid::TypingIntoAChannelCellStartsTheEditor()
{
    TFixture f;
    f.Grid.setCurrentIndex(f.Model.index(0, colBlue));
    // The key that opens the editor must also reach it as input. Row 0 is (255, 0, 0), so a typed
    // 7 in blue gives (255, 0, 7); a lost key would leave blue at 0.
    QTest::keyClick(&f.Grid, Qt::Key_7);
    auto *spin = f.Grid.findChild<QSpinBox *>(QStringLiteral("spedBlue"));
    QVERIFY(spin);
    QTest::keyClick(spin, Qt::Key_Return);
    QTRY_COMPARE(f.Model.Row(0).Color, RgbToColor(255, 0, 7));
}

void tst_PaletteGrid::SecondClickIntoASelectedCellStartsTheEditor()
{
    TFixture f;
    const QPoint p = f.CellPoint(1, colGreen, 5);
    QTest::mouseClick(f.Grid.viewport(), Qt::LeftButton, {}, p);
    QVERIFY(!f.Grid.findChild<QSpinBox *>(QStringLiteral("spedGreen")));
    // Waits past the double-click interval so that the next click counts as a second single click
    // into a selected cell and not as half of a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(f.Grid.viewport(), Qt::LeftButton, {}, p);
    // The editor may open with a delay after the click, so the check retries. The first click must
    // not have opened one at all.
    QTRY_VERIFY(f.Grid.findChild<QSpinBox *>(QStringLiteral("spedGreen")));
}

void tst_PaletteGrid::RenameThroughTheEditorIsAnUndoStep()
{
    TFixture f;
    QSignalSpy edited(&f.Grid, &TPaletteGrid::ColorCellEdited);
    f.Grid.setCurrentIndex(f.Model.index(1, colName));
    QTest::keyClick(&f.Grid, Qt::Key_F2);
    auto *edit = f.Grid.findChild<QLineEdit *>(QStringLiteral("nxedInplaceEdit"));
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("two"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Spring"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(f.Model.Row(1).Name, QStringLiteral("Spring"));
    // ColorCellEdited is for changes of the colour; a new name goes to the undo stack without it.
    QCOMPARE(edited.count(), 0);
    QCOMPARE(f.Commands.UndoStack()->undoText(), QStringLiteral("Rename color"));
    f.Commands.UndoStack()->undo();
    QCOMPARE(f.Model.Row(1).Name, QStringLiteral("two"));
}

void tst_PaletteGrid::LongNameSurvivesTheEditor()
{
    // 100000 letters, six characters of line break, word and tab, and one control character make
    // 100007. That is beyond QLineEdit's default limit of 32767, and the control characters must
    // come back unchanged as well.
    const QString name = QString(100000, QLatin1Char('n')) + QStringLiteral("\r\nend\t") + QChar(0x0007);
    TFixture f({{clBlack, name}});
    f.Grid.setCurrentIndex(f.Model.index(0, colName));
    QTest::keyClick(&f.Grid, Qt::Key_F2);
    auto *edit = f.Grid.findChild<QLineEdit *>(QStringLiteral("nxedInplaceEdit"));
    QVERIFY(edit);
    QCOMPARE(edit->text().size(), name.size());
    QTest::keyClick(edit, Qt::Key_Return);
    // Waits until the editor is gone, so the commit is over before the name is compared.
    QTRY_VERIFY(!f.Grid.findChild<QLineEdit *>(QStringLiteral("nxedInplaceEdit")));
    QCOMPARE(f.Model.Row(0).Name.size(), name.size());
    QCOMPARE(f.Model.Row(0).Name, name);
    // Confirming an unchanged name must not leave an undo step. This would also catch an editor
    // that alters the text on the way.
    QCOMPARE(f.Commands.UndoStack()->count(), 0);
}

void tst_PaletteGrid::RowsMoveByDropping()
{
    TFixture f;
    f.SelectRows({0});
    // The caller owns what mimeData() returns, and the events only point to it, so it has to live
    // until the drop has been handled.
    std::unique_ptr<QMimeData> data(f.Model.mimeData(f.Grid.selectionModel()->selectedRows()));
    // Onto the upper part of row 3: the row goes before it.
    const QRect target = f.Grid.visualRect(f.Model.index(3, colHtml));
    // Three pixels into a row 22 high is clearly the upper part, which means "insert before". Row
    // 0 dropped before row 3 ends at index 2, because taking it out shifts the rows in between up
    // by one.
    const QPointF at(target.left() + 10, target.top() + 3);
    // Enter, move and drop are sent in the order of a real drag. The move has to be accepted, as a
    // real drag would not end in a drop otherwise.
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(f.Grid.viewport(), &enter);
    QDragMoveEvent move(at.toPoint(), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(f.Grid.viewport(), &move);
    QVERIFY(move.isAccepted());
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(f.Grid.viewport(), &drop);
    QCOMPARE(Names(f.Model), (QStringList{"two", "three", "one", "four", "five"}));
    // The number column follows the position and does not travel with the row: the moved first row
    // now reads 3.
    QCOMPARE(f.Model.index(2, colNo).data().toString(), QStringLiteral("3"));
    QCOMPARE(f.Commands.UndoStack()->undoText(), QStringLiteral("Move color"));
    QVERIFY(f.Commands.Modified());
    f.Commands.UndoStack()->undo();
    QCOMPARE(f.Model.Rows(), FiveRows());
}

void tst_PaletteGrid::HeaderClickSortsAndTurns()
{
    TFixture f;
    QHeaderView *header = f.Grid.horizontalHeader();
    const QPoint nameHeader(header->sectionViewportPosition(colName) + 10, 10);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
    QCOMPARE(Names(f.Model), (QStringList{"five", "four", "one", "three", "two"}));
    QCOMPARE(f.Commands.UndoStack()->undoText(), QStringLiteral("Sort by Name"));
    // A second click on the same header turns the order to descending. The click on another column
    // further down starts ascending again.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
    QCOMPARE(Names(f.Model), (QStringList{"two", "three", "one", "four", "five"}));
    const QPoint redHeader(header->sectionViewportPosition(colRed) + 10, 10);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, redHeader);
    // Red values are 0, 0, 10, 40 and 255. Rows "two" and "three" tie at 0 and keep the order they
    // had before the sort.
    QCOMPARE(Names(f.Model), (QStringList{"two", "three", "four", "five", "one"}));
    // Each header click is an undo step of its own, so three clicks take three undos. Back at the
    // start, the palette must also count as unmodified.
    f.Commands.UndoStack()->undo();
    f.Commands.UndoStack()->undo();
    f.Commands.UndoStack()->undo();
    QCOMPARE(f.Model.Rows(), FiveRows());
    QVERIFY(!f.Commands.Modified());
}

void tst_PaletteGrid::RemoveRowsTwoAndFourSelectedByCtrlClick()
{
    TFixture f;
    QTest::mouseClick(f.Grid.viewport(), Qt::LeftButton, {}, f.CellPoint(1, colHtml, 10));
    QTest::mouseClick(f.Grid.viewport(), Qt::LeftButton, Qt::ControlModifier, f.CellPoint(3, colHtml, 10));
    QCOMPARE(f.Grid.SelectedRows(), (std::vector<int>{1, 3}));
    // Both indices refer to the rows as they stand before the removal. If row 1 went first and 3
    // were then applied to the shortened list, "five" would vanish instead of "four".
    QVERIFY(f.Commands.actRemoveSelectedExecute(f.Grid.SelectedRows()));
    QCOMPARE(Names(f.Model), (QStringList{"one", "three", "five"}));
    QStringList numbers;
    for (int row = 0; row < f.Model.rowCount(); ++row)
        numbers << f.Model.index(row, colNo).data().toString();
    // Numbers are counted anew after the removal and leave no gaps.
    QCOMPARE(numbers, (QStringList{"1", "2", "3"}));
    QCOMPARE(f.Grid.model()->rowCount(), 3);
}

void tst_PaletteGrid::SelectAllSelectsEveryRow()
{
    TFixture f;
    f.Grid.actSelectAllExecute();
    QCOMPARE(f.Grid.SelectedRows(), (std::vector<int>{0, 1, 2, 3, 4}));
    QCOMPARE(f.Grid.SelectedRowCount(), 5);
}

void tst_PaletteGrid::AddBlackIntoAnEmptyGridShowsTheRow()
{
    // The braces matter: with round brackets this would declare a function named f instead of
    // creating a fixture.
    TFixture f{TRows()};
    QVERIFY(f.Commands.actAddColorToPaletteExecute(clBlack, u" Black ", false));
    // The same colour is refused the second time although its name differs, and the row count
    // stays at 1. The blanks around the first name are trimmed, as the last check shows.
    QVERIFY(!f.Commands.actAddColorToPaletteExecute(clBlack, u"again", false));
    QCOMPARE(f.Grid.model()->rowCount(), 1);
    // The added row is neither selected nor current.
    QCOMPARE(f.Grid.SelectedRowCount(), 0);
    f.Grid.clearFocus();
    const QImage image = Render(f.Grid);
    const QPoint p = f.ImagePoint(0, colColor, 45);
    QCOMPARE(PixelAt(image, p.x(), p.y()), clBlack);
    QCOMPARE(f.Model.index(0, colHtml).data().toString(), QStringLiteral("#000000"));
    QCOMPARE(f.Model.index(0, colName).data().toString(), QStringLiteral("Black"));
}

void tst_PaletteGrid::ScreenReaderReadsTableAndCells()
{
    TFixture f;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&f.Grid);
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Color Palette"));
    QAccessibleTableInterface *cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), 5);
    QAccessibleInterface *html = cells->cellAt(2, colHtml);
    QVERIFY(html);
    QCOMPARE(html->text(QAccessible::Name), QStringLiteral("#0000FF"));
    // The colour cell paints a swatch, which a screen reader can't convey, so it has to offer the
    // HTML value as its text.
    QCOMPARE(cells->cellAt(2, colColor)->text(QAccessible::Name), QStringLiteral("#0000FF"));
    QCOMPARE(cells->cellAt(2, colName)->text(QAccessible::Name), QStringLiteral("three"));
    QCOMPARE(cells->columnDescription(colRed), QStringLiteral("Red"));
}

void tst_PaletteGrid::RightClickShowsThePopupMenu()
{
    TFixture f;
    QMenu menu;
    menu.setObjectName(QStringLiteral("popNg"));
    menu.addAction(QStringLiteral("Select all colors"));
    f.Grid.SetPopupMenu(&menu);
    const QPoint p = f.CellPoint(0, colHtml, 5);
    // The event carries the point twice, in viewport coordinates to find the cell and in global
    // ones to place the menu.
    QContextMenuEvent event(QContextMenuEvent::Mouse, p, f.Grid.viewport()->mapToGlobal(p));
    QApplication::sendEvent(f.Grid.viewport(), &event);
    // This line is reached only if the menu opens without blocking, since sendEvent() returns
    // after the handler is done.
    QTRY_VERIFY(menu.isVisible());
    menu.close();
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_PaletteGrid)
#include "tst_PaletteGrid.moc"
