#include "app/PaletteCommands.h"

#include "ScriptedPaletteDialogs.h"
#include "palette/PaletteRows.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

namespace {

// A model and its commands, with rows loaded as from a file.
struct TFixture {
    TPaletteGridModel Model;
    TPaletteCommands Commands{&Model};
    TScriptedPaletteDialogs Dialogs;

    explicit TFixture(TRows Rows = {})
    {
        Model.SetRows(std::move(Rows));
        Commands.ResetHistory();
    }
    QString UndoText() const { return Commands.UndoStack()->undoText(); }
};

enum TChange { chAdd, chReplace, chSetColor, chEditRed, chRename, chRemove, chMove, chSort, chClear };

} // namespace

Q_DECLARE_METATYPE(TChange)

class tst_PaletteCommands : public QObject {
    Q_OBJECT

private slots:
    void AddBlackIntoAnEmptyGrid();
    void SameColourTwice_data();
    void SameColourTwice();
    void ReplaceOnTheRowHoldingTheColourChangesNothing();
    void ReplaceWithoutASelectedRowChangesNothing_data();
    void ReplaceWithoutASelectedRowChangesNothing();
    void ReplaceKeepsNumberAndName();
    void ReplaceWithAColourOfAnotherRow_data();
    void ReplaceWithAColourOfAnotherRow();
    void RemoveRowsTwoAndFourOfFive();
    void RemoveWithoutRowsLeavesNoStep();
    void ClearAnsweredNoChangesNothing();
    void ClearOfAnEmptyGridIsNoChange();
    void ClearRemovesEveryRow();
    void EditOfRedThroughTheModel();
    void EveryChangeUndoesAndRedoes_data();
    void EveryChangeUndoesAndRedoes();
    void UndoBackToTheSavedStateClearsModified();
    void UndoBeyondTheSavedStateSetsModifiedAgain();
    void InfoEditKeepsModifiedThroughUndo();
    void ResetHistoryForgetsEverything();
    void ModifiedChangedIsRaisedOnEachFlip();
    void UnchangedOrderLeavesNoStep();
    void UndoAndRedoActionsNameTheStep();
};

void tst_PaletteCommands::AddBlackIntoAnEmptyGrid()
{
    TFixture F;
    QVERIFY(F.Commands.actAddColorToPaletteExecute(clBlack, u"  Night \t", false));
    QCOMPARE(F.Model.RowCount(), 1);
    QCOMPARE(F.Model.index(0, colNo).data().toString(), QStringLiteral("1"));
    QCOMPARE(F.Model.index(0, colHtml).data().toString(), QStringLiteral("#000000"));
    for (int Column : {colRed, colGreen, colBlue})
        QCOMPARE(F.Model.index(0, Column).data().toString(), QStringLiteral("0"));
    QCOMPARE(F.Model.Row(0).Name, QStringLiteral("Night"));
    QVERIFY(F.Commands.Modified());
    QCOMPARE(F.UndoText(), QStringLiteral("Add color"));
}

void tst_PaletteCommands::SameColourTwice_data()
{
    QTest::addColumn<bool>("AllowDuplicates");
    QTest::addColumn<int>("Rows");
    QTest::newRow("duplicates off") << false << 1;
    QTest::newRow("duplicates on") << true << 2;
}

void tst_PaletteCommands::SameColourTwice()
{
    QFETCH(bool, AllowDuplicates);
    QFETCH(int, Rows);
    TFixture F;
    const TColor Orange = RgbToColor(255, 128, 0);
    QVERIFY(F.Commands.actAddColorToPaletteExecute(Orange, u"a", AllowDuplicates));
    QCOMPARE(F.Commands.actAddColorToPaletteExecute(Orange, u"b", AllowDuplicates), AllowDuplicates);
    QCOMPARE(F.Model.RowCount(), Rows);
    QCOMPARE(F.Commands.UndoStack()->count(), Rows);
}

void tst_PaletteCommands::ReplaceOnTheRowHoldingTheColourChangesNothing()
{
    TFixture F(FiveRows());
    QVERIFY(!F.Commands.actReplaceSelectedColorExecute(2, RgbToColor(0, 0, 255), false));
    QCOMPARE(F.Model.Rows(), FiveRows());
    QVERIFY(!F.Commands.Modified());
    QCOMPARE(F.Commands.UndoStack()->count(), 0);
}

void tst_PaletteCommands::ReplaceWithoutASelectedRowChangesNothing_data()
{
    QTest::addColumn<int>("Row");
    QTest::newRow("none") << -1;
    QTest::newRow("past the end") << 5;
}

void tst_PaletteCommands::ReplaceWithoutASelectedRowChangesNothing()
{
    QFETCH(int, Row);
    TFixture F(FiveRows());
    QVERIFY(!F.Commands.actReplaceSelectedColorExecute(Row, clWhite, true));
    QCOMPARE(F.Model.Rows(), FiveRows());
    QVERIFY(!F.Commands.Modified());
}

void tst_PaletteCommands::ReplaceKeepsNumberAndName()
{
    TFixture F(FiveRows());
    QVERIFY(F.Commands.actReplaceSelectedColorExecute(1, RgbToColor(1, 2, 3), false));
    QCOMPARE(F.Model.Row(1), (TPaletteRow{RgbToColor(1, 2, 3), QStringLiteral("two")}));
    QCOMPARE(F.Model.index(1, colNo).data().toString(), QStringLiteral("2"));
    QCOMPARE(F.Model.index(1, colHtml).data().toString(), QStringLiteral("#010203"));
    QCOMPARE(F.Model.index(1, colDelphiHex).data().toString(), QStringLiteral("$00030201"));
    QVERIFY(F.Commands.Modified());
    QCOMPARE(F.UndoText(), QStringLiteral("Replace color"));
}

void tst_PaletteCommands::ReplaceWithAColourOfAnotherRow_data()
{
    QTest::addColumn<bool>("AllowDuplicates");
    QTest::newRow("duplicates off") << false;
    QTest::newRow("duplicates on") << true;
}

void tst_PaletteCommands::ReplaceWithAColourOfAnotherRow()
{
    QFETCH(bool, AllowDuplicates);
    TFixture F(FiveRows());
    QCOMPARE(F.Commands.actReplaceSelectedColorExecute(0, RgbToColor(0, 0, 255), AllowDuplicates),
             AllowDuplicates);
    QCOMPARE(F.Model.Row(0).Color, AllowDuplicates ? RgbToColor(0, 0, 255) : RgbToColor(255, 0, 0));
    QCOMPARE(F.Commands.Modified(), AllowDuplicates);
}

void tst_PaletteCommands::RemoveRowsTwoAndFourOfFive()
{
    TFixture F(FiveRows());
    QVERIFY(F.Commands.actRemoveSelectedExecute({3, 1}));
    QCOMPARE(Names(F.Model), (QStringList{"one", "three", "five"}));
    QStringList Numbers;
    for (int Row = 0; Row < F.Model.rowCount(); ++Row)
        Numbers << F.Model.index(Row, colNo).data().toString();
    QCOMPARE(Numbers, (QStringList{"1", "2", "3"}));
    // Removing rows changes the palette, so it is marked modified.
    QVERIFY(F.Commands.Modified());
    QCOMPARE(F.UndoText(), QStringLiteral("Remove 2 colors"));
}

void tst_PaletteCommands::RemoveWithoutRowsLeavesNoStep()
{
    TFixture F(FiveRows());
    QVERIFY(!F.Commands.actRemoveSelectedExecute({}));
    QVERIFY(!F.Commands.actRemoveSelectedExecute({-1, 5, 99}));
    QCOMPARE(F.Model.RowCount(), 5);
    QVERIFY(!F.Commands.Modified());
    QVERIFY(F.Commands.actRemoveSelectedExecute({2, 2}));
    QCOMPARE(F.UndoText(), QStringLiteral("Remove color"));
}

void tst_PaletteCommands::ClearAnsweredNoChangesNothing()
{
    TFixture F(FiveRows());
    F.Dialogs.ClearAnswer = false;
    QVERIFY(!F.Commands.actClearPaletteExecute(F.Dialogs));
    QCOMPARE(F.Dialogs.ClearAsked, 1);
    QCOMPARE(F.Model.Rows(), FiveRows());
    QVERIFY(!F.Commands.Modified());
}

void tst_PaletteCommands::ClearOfAnEmptyGridIsNoChange()
{
    TFixture F;
    F.Dialogs.ClearAnswer = true;
    QVERIFY(!F.Commands.actClearPaletteExecute(F.Dialogs));
    QCOMPARE(F.Dialogs.ClearAsked, 1);
    QVERIFY(!F.Commands.Modified());
    QCOMPARE(F.Commands.UndoStack()->count(), 0);
}

void tst_PaletteCommands::ClearRemovesEveryRow()
{
    TFixture F(FiveRows());
    F.Dialogs.ClearAnswer = true;
    QVERIFY(F.Commands.actClearPaletteExecute(F.Dialogs));
    QCOMPARE(F.Model.RowCount(), 0);
    QVERIFY(F.Commands.Modified());
    QCOMPARE(F.UndoText(), QStringLiteral("Clear palette"));
    F.Commands.UndoStack()->undo();
    QCOMPARE(F.Model.Rows(), FiveRows());
    QVERIFY(!F.Commands.Modified());
}

void tst_PaletteCommands::EditOfRedThroughTheModel()
{
    TFixture F(FiveRows());
    QVERIFY(F.Model.setData(F.Model.index(2, colRed), 255));
    QCOMPARE(F.Model.index(2, colHtml).data().toString(), QStringLiteral("#FF00FF"));
    QVERIFY(F.Commands.Modified());
    QCOMPARE(F.UndoText(), QStringLiteral("Edit Red"));
}

void tst_PaletteCommands::EveryChangeUndoesAndRedoes_data()
{
    QTest::addColumn<TChange>("Change");
    QTest::addColumn<QString>("Text");
    QTest::newRow("add") << chAdd << QStringLiteral("Add color");
    QTest::newRow("replace") << chReplace << QStringLiteral("Replace color");
    QTest::newRow("set colour") << chSetColor << QStringLiteral("Change color");
    QTest::newRow("edit red") << chEditRed << QStringLiteral("Edit Red");
    QTest::newRow("rename") << chRename << QStringLiteral("Rename color");
    QTest::newRow("remove") << chRemove << QStringLiteral("Remove 3 colors");
    QTest::newRow("move") << chMove << QStringLiteral("Move 2 colors");
    QTest::newRow("sort") << chSort << QStringLiteral("Sort by Name");
    QTest::newRow("clear") << chClear << QStringLiteral("Clear palette");
}

void tst_PaletteCommands::EveryChangeUndoesAndRedoes()
{
    QFETCH(TChange, Change);
    QFETCH(QString, Text);
    TFixture F(FiveRows());
    F.Dialogs.ClearAnswer = true;
    switch (Change) {
    case chAdd:
        F.Commands.ngAddColor(clWhite, QStringLiteral("white"));
        break;
    case chReplace:
        QVERIFY(F.Commands.actReplaceSelectedColorExecute(4, clWhite, false));
        break;
    case chSetColor:
        F.Commands.ngSetRowColor(0, clGray);
        break;
    case chEditRed:
        QVERIFY(F.Model.setData(F.Model.index(1, colRed), 7));
        break;
    case chRename:
        QVERIFY(F.Model.setData(F.Model.index(1, colName), QStringLiteral("renamed")));
        break;
    case chRemove:
        QVERIFY(F.Commands.actRemoveSelectedExecute({0, 2, 4}));
        break;
    case chMove:
        F.Commands.MoveRows({0, 1}, 5);
        break;
    case chSort:
        F.Model.sort(colName, Qt::AscendingOrder);
        break;
    case chClear:
        QVERIFY(F.Commands.actClearPaletteExecute(F.Dialogs));
        break;
    }
    const TRows After = F.Model.Rows();
    QVERIFY(After != FiveRows());
    QVERIFY(F.Commands.Modified());
    QCOMPARE(F.UndoText(), Text);
    F.Commands.UndoStack()->undo();
    QCOMPARE(F.Model.Rows(), FiveRows());
    QVERIFY(!F.Commands.Modified());
    QCOMPARE(F.Commands.UndoStack()->redoText(), Text);
    F.Commands.UndoStack()->redo();
    QCOMPARE(F.Model.Rows(), After);
    QVERIFY(F.Commands.Modified());
}

void tst_PaletteCommands::UndoBackToTheSavedStateClearsModified()
{
    TFixture F(FiveRows());
    F.Commands.ngAddColor(clWhite, QStringLiteral("white"));
    F.Commands.MarkSaved();
    QVERIFY(!F.Commands.Modified());
    F.Commands.ngSetRowColorName(0, QStringLiteral("first"));
    QVERIFY(F.Commands.Modified());
    F.Commands.UndoStack()->undo();
    QVERIFY(!F.Commands.Modified());
    QCOMPARE(F.Model.RowCount(), 6);
}

void tst_PaletteCommands::UndoBeyondTheSavedStateSetsModifiedAgain()
{
    TFixture F(FiveRows());
    F.Commands.ngAddColor(clWhite, QStringLiteral("white"));
    F.Commands.MarkSaved();
    F.Commands.UndoStack()->undo();
    QVERIFY(F.Commands.Modified());
    // A new step after that makes the saved state unreachable.
    F.Commands.ngSetRowColorName(0, QStringLiteral("first"));
    F.Commands.UndoStack()->undo();
    QVERIFY(F.Commands.Modified());
}

void tst_PaletteCommands::InfoEditKeepsModifiedThroughUndo()
{
    TFixture F(FiveRows());
    F.Commands.ngAddColor(clWhite, QStringLiteral("white"));
    F.Commands.MarkInfoEdited();
    F.Commands.UndoStack()->undo();
    QVERIFY(F.Commands.Modified());
    F.Commands.MarkSaved();
    QVERIFY(!F.Commands.Modified());
}

void tst_PaletteCommands::ResetHistoryForgetsEverything()
{
    TFixture F(FiveRows());
    F.Commands.ngAddColor(clWhite, QStringLiteral("white"));
    F.Commands.MarkInfoEdited();
    F.Commands.ResetHistory();
    QVERIFY(!F.Commands.Modified());
    QCOMPARE(F.Commands.UndoStack()->count(), 0);
    QVERIFY(!F.Commands.UndoStack()->canUndo());
}

void tst_PaletteCommands::ModifiedChangedIsRaisedOnEachFlip()
{
    TFixture F(FiveRows());
    QSignalSpy Spy(&F.Commands, &TPaletteCommands::ModifiedChanged);
    F.Commands.ngAddColor(clWhite, {});
    F.Commands.ngAddColor(clGray, {});
    F.Commands.MarkInfoEdited();
    QCOMPARE(Spy.count(), 1);
    QCOMPARE(Spy[0][0].toBool(), true);
    F.Commands.MarkSaved();
    QCOMPARE(Spy.count(), 2);
    QCOMPARE(Spy[1][0].toBool(), false);
}

void tst_PaletteCommands::UnchangedOrderLeavesNoStep()
{
    TFixture F(FiveRows());
    F.Commands.MoveRows({2}, 2);
    F.Commands.MoveRows({2}, 3);
    F.Model.sort(colNo, Qt::AscendingOrder);
    F.Commands.ngSetRowColor(0, RgbToColor(255, 0, 0));
    F.Commands.ngSetRowColorName(0, QStringLiteral("one"));
    QCOMPARE(F.Commands.UndoStack()->count(), 0);
    QVERIFY(!F.Commands.Modified());
}

void tst_PaletteCommands::UndoAndRedoActionsNameTheStep()
{
    TFixture F(FiveRows());
    QObject Owner;
    QAction *Undo = F.Commands.CreateUndoAction(&Owner);
    QAction *Redo = F.Commands.CreateRedoAction(&Owner);
    QCOMPARE(Undo->objectName(), QStringLiteral("actUndo"));
    QCOMPARE(Redo->objectName(), QStringLiteral("actRedo"));
    QCOMPARE(Undo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))}));
    QCOMPARE(Redo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                     QKeySequence(QStringLiteral("Ctrl+Y"))}));
    QVERIFY(!Undo->isEnabled());
    QVERIFY(F.Commands.actRemoveSelectedExecute({0, 1, 2}));
    QCOMPARE(Undo->text(), QStringLiteral("Undo Remove 3 colors"));
    QVERIFY(Undo->isEnabled());
    Undo->trigger();
    QCOMPARE(F.Model.RowCount(), 5);
    QCOMPARE(Redo->text(), QStringLiteral("Redo Remove 3 colors"));
    Redo->trigger();
    QCOMPARE(F.Model.RowCount(), 2);
}

QTEST_MAIN(tst_PaletteCommands)
#include "tst_PaletteCommands.moc"
