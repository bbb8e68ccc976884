/*
 * Checks how a grid delegate colours cells, picks fonts, creates editors and writes edits back.
 * Colouring is tested as a plain function over a table, without widgets. No view is present to
 * drive the delegate, so the editor tests make the view's calls by hand: createEditor first, then
 * setEditorData or setModelData. What a commit did is read from the model and from a spy on the
 * delegate's signal.
 */
#include "app/PaletteGridDelegate.h"
#include "palette/PaletteGridModel.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

class tst_PaletteGridDelegate : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs these private slots itself; one ending in _data fills the table for the slot it
    // is named after, which then runs once per row.
    void CellColoring_data();
    void CellColoring();
    void ColumnsHaveTheirFonts();
    void EditorsPerColumn_data();
    void EditorsPerColumn();
    void ChannelCommitIsReported();
};

void tst_PaletteGridDelegate::CellColoring_data()
{
    QTest::addColumn<int>("Column");
    QTest::addColumn<int>("Row");
    QTest::addColumn<bool>("Selected");
    QTest::addColumn<bool>("Focused");
    QTest::addColumn<int>("SelectedRows");
    QTest::addColumn<int>("Cell");
    QTest::addColumn<int>("Grid");
    QTest::newRow("No") << int(colNo) << 0 << false << true << 0 << 16448250 << 15461355;
    // This row and the green one are not selected although 1 and 3 rows are, and they expect their
    // ordinary colours: the count matters for selected cells only.
    QTest::newRow("Color") << int(colColor) << 1 << false << true << 1 << 16448250 << 15461355;
    QTest::newRow("HTML") << int(colHtml) << 1 << false << false << 0 << 16448250 << 15461355;
    QTest::newRow("Red") << int(colRed) << 2 << false << true << 0 << 14540287 << 15461355;
    QTest::newRow("Green") << int(colGreen) << 2 << false << true << 3 << 15595494 << 15461355;
    QTest::newRow("Blue") << int(colBlue) << 2 << false << false << 0 << 16707296 << 15461355;
    QTest::newRow("Name") << int(colName) << 0 << false << true << 0 << 16448250 << 15461355;
    // The test passes a row count of 5, so rows 0 to 4 exist and row 5 is the first past the end;
    // it loses the red column's own 14540287.
    QTest::newRow("beyond the last row") << int(colRed) << 5 << false << true << 0 << 15921906 << 15461355;
    // With focus the grid colour tells one selected row from several, 11370183 against 10512822;
    // without focus 1 and 4 rows give the same 14858974.
    QTest::newRow("selected, focus, one row")
        << int(colRed) << 0 << true << true << 1 << int(clNone) << 11370183;
    QTest::newRow("selected, focus, two rows")
        << int(colName) << 0 << true << true << 2 << int(clNone) << 10512822;
    QTest::newRow("selected, no focus") << int(colName) << 0 << true << false << 1 << int(clNone) << 14858974;
    QTest::newRow("selected, no focus, many rows")
        << int(colName) << 0 << true << false << 4 << int(clNone) << 14858974;
}

void tst_PaletteGridDelegate::CellColoring()
{
    QFETCH(int, Column);
    QFETCH(int, Row);
    QFETCH(bool, Selected);
    QFETCH(bool, Focused);
    QFETCH(int, SelectedRows);
    QFETCH(int, Cell);
    QFETCH(int, Grid);
    const TCellColors colors = ngCellColoring(Column, Row, 5, Selected, Focused, SelectedRows);
    QCOMPARE(colors.CellColor, Cell);
    QCOMPARE(colors.GridColor, Grid);
}

void tst_PaletteGridDelegate::ColumnsHaveTheirFonts()
{
    TPaletteGridDelegate delegate;
    TPaletteGridFonts fonts;
    // The families need not be installed, because comparing QFont objects compares what was
    // requested, not the face found.
    fonts.Grid = QFont(QStringLiteral("GridFace"), 9);
    fonts.Cells = QFont(QStringLiteral("CellFace"), 8);
    fonts.Mono = QFont(QStringLiteral("MonoFace"), 10);
    delegate.SetFonts(fonts);
    for (int column : {colNo, colColor, colName})
        QCOMPARE(delegate.ColumnFont(column), fonts.Cells);
    for (int column : {colHtml, colRed, colGreen, colBlue, colDelphiHex, colDelphiInt})
        QCOMPARE(delegate.ColumnFont(column), fonts.Mono);
}

void tst_PaletteGridDelegate::EditorsPerColumn_data()
{
    QTest::addColumn<int>("Column");
    QTest::addColumn<QString>("Editor");
    QTest::newRow("Red") << int(colRed) << QStringLiteral("spedRed");
    QTest::newRow("Green") << int(colGreen) << QStringLiteral("spedGreen");
    QTest::newRow("Blue") << int(colBlue) << QStringLiteral("spedBlue");
    QTest::newRow("Name") << int(colName) << QStringLiteral("nxedInplaceEdit");
    QTest::newRow("HTML") << int(colHtml) << QString();
    QTest::newRow("No") << int(colNo) << QString();
}

void tst_PaletteGridDelegate::EditorsPerColumn()
{
    QFETCH(int, Column);
    QFETCH(QString, Editor);
    TPaletteGridModel model;
    // Three different channel values, so that the spin box shows which channel its column reads: 1
    // for red, 2 for green, 3 for blue.
    model.AppendRow({RgbToColor(1, 2, 3), QStringLiteral("n")});
    TPaletteGridDelegate delegate;
    QWidget parent;
    // The parent would delete the editor too, but this pointer is declared later and goes first,
    // and a deleted child takes itself off its parent.
    std::unique_ptr<QWidget> created(delegate.createEditor(&parent, {}, model.index(0, Column)));
    if (Editor.isEmpty()) {
        QVERIFY(!created);
        return;
    }
    QVERIFY(created);
    QCOMPARE(created->objectName(), Editor);
    if (auto *spin = qobject_cast<QSpinBox *>(created.get())) {
        QCOMPARE(spin->minimum(), 0);
        QCOMPARE(spin->maximum(), 255);
        QCOMPARE(spin->singleStep(), 1);
        delegate.setEditorData(spin, model.index(0, Column));
        QCOMPARE(spin->value(), Column == colRed ? 1 : Column == colGreen ? 2 : 3);
    } else {
        auto *edit = qobject_cast<QLineEdit *>(created.get());
        QVERIFY(edit);
        // QLineEdit stops at 32767 characters by default, so the delegate has to raise the limit.
        QVERIFY(edit->maxLength() >= 100000);
        delegate.setEditorData(edit, model.index(0, Column));
        QCOMPARE(edit->text(), QStringLiteral("n"));
    }
}

void tst_PaletteGridDelegate::ChannelCommitIsReported()
{
    TPaletteGridModel model;
    model.AppendRow({RgbToColor(0, 0, 255), QStringLiteral("n")});
    TPaletteGridDelegate delegate;
    QSignalSpy edited(&delegate, &TPaletteGridDelegate::ChannelEdited);
    QWidget parent;
    std::unique_ptr<QWidget> spin(delegate.createEditor(&parent, {}, model.index(0, colRed)));
    // Only red changes, so 0, 0, 255 must become 255, 0, 255; a commit that dropped the other
    // channels would show.
    static_cast<QSpinBox *>(spin.get())->setValue(255);
    delegate.setModelData(spin.get(), &model, model.index(0, colRed));
    QCOMPARE(model.Row(0).Color, RgbToColor(255, 0, 255));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited[0][0].toInt(), 0);
    std::unique_ptr<QWidget> edit(delegate.createEditor(&parent, {}, model.index(0, colName)));
    static_cast<QLineEdit *>(edit.get())->setText(QStringLiteral("m"));
    delegate.setModelData(edit.get(), &model, model.index(0, colName));
    QCOMPARE(model.Row(0).Name, QStringLiteral("m"));
    // Still 1 from the red commit: a name edit reaches the model without raising this signal.
    QCOMPARE(edited.count(), 1);
}

// A class with Q_OBJECT that is declared in a source file needs its moc output included there, or
// the program does not link.
QTEST_MAIN(tst_PaletteGridDelegate)
#include "tst_PaletteGridDelegate.moc"
