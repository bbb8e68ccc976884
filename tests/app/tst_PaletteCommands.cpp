/*
 * Drives the palette's editing commands on a real grid model and checks that rows, undo stack and
 * modified flag stay in step. Each test builds a fresh TFixture, whose loaded rows count as
 * unmodified with nothing to undo. A change then goes in through TPaletteCommands or through the
 * model's own setData and sort, and the result is read back from the model, the undo text and
 * Modified. Refused or pointless changes have to leave rows, stack and flag as they were. Scripted
 * dialogs answer the question that clearing asks.
 */
#include "app/PaletteCommands.h"
#include "color/NearestName.h"

#include "ScriptedPaletteDialogs.h"
#include "palette/PaletteRows.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

namespace {

// A model and its commands, with rows loaded as from a file.
struct TFixture {
    // Commands keeps a pointer to Model, so Model has to be declared first: it is then built
    // before Commands and destroyed after it.
    TPaletteGridModel Model;
    TPaletteCommands Commands{&Model};
    TScriptedPaletteDialogs Dialogs;

    explicit TFixture(TRows Rows = {})
    {
        // Rows go in before the history is reset, so that loading them is neither a step to undo
        // nor a modification. In the other order a test could start on a palette already marked as
        // changed.
        Model.SetRows(std::move(Rows));
        Commands.ResetHistory();
    }
    QString UndoText() const { return Commands.UndoStack()->undoText(); }
};

// Each value selects one branch of the switch in EveryChangeUndoesAndRedoes. A new kind of change
// needs a value here, a branch there and a data row with its undo text.
enum TChange { chAdd, chReplace, chSetColor, chEditRed, chRename, chRemove, chMove, chSort, chClear };

} // namespace

// QFETCH needs the enum as a metatype. The macro specializes a Qt template, so it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(TChange)

class tst_PaletteCommands : public QObject {
    Q_OBJECT

private slots:
    void AddBlackIntoAnEmptyGrid();
    void AddWithoutANameTakesTheNearestName_data();
    void AddWithoutANameTakesTheNearestName();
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
    TFixture f;
    // Blanks and tabs around the name are dropped, so "  Night \t" is kept as "Night".
    QVERIFY(f.Commands.actAddColorToPaletteExecute(clBlack, u"  Night \t", false));
    QCOMPARE(f.Model.RowCount(), 1);
    // The number column counts from 1 and follows the position, so row 0 shows "1".
    QCOMPARE(f.Model.index(0, colNo).data().toString(), QStringLiteral("1"));
    QCOMPARE(f.Model.index(0, colHtml).data().toString(), QStringLiteral("#000000"));
    for (int column : {colRed, colGreen, colBlue})
        QCOMPARE(f.Model.index(0, column).data().toString(), QStringLiteral("0"));
    QCOMPARE(f.Model.Row(0).Name, QStringLiteral("Night"));
    QVERIFY(f.Commands.Modified());
    QCOMPARE(f.UndoText(), QStringLiteral("Add color"));
}

void tst_PaletteCommands::AddWithoutANameTakesTheNearestName_data()
{
    QTest::addColumn<int>("Color");
    QTest::addColumn<QString>("NameText");
    QTest::addColumn<QString>("Name");
    QTest::newRow("exact CSS name") << int(RgbToColor(255, 99, 71)) << ""
                                    << "tomato";
    // The expected name comes from NameForUnnamedColor itself, so this row proves that a name of
    // blanks counts as no name, not which name is nearest.
    QTest::newRow("near, blanks only")
        << int(RgbToColor(250, 100, 70)) << " \t " << NameForUnnamedColor(RgbToColor(250, 100, 70));
    QTest::newRow("own name wins") << int(RgbToColor(255, 99, 71)) << "Mine"
                                   << "Mine";
}

void tst_PaletteCommands::AddWithoutANameTakesTheNearestName()
{
    QFETCH(int, Color);
    QFETCH(QString, NameText);
    QFETCH(QString, Name);
    TFixture f;
    QVERIFY(f.Commands.actAddColorToPaletteExecute(Color, NameText, false));
    QCOMPARE(f.Model.Row(0).Name, Name);
    // The nearest name, as a palette keeps it: no "≈" and no distance.
    QVERIFY(!f.Model.Row(0).Name.contains(u'\u2248'));
    // An empty name would pass the check for the sign above, so it is ruled out separately.
    QVERIFY(!f.Model.Row(0).Name.isEmpty());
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
    TFixture f;
    const TColor orange = RgbToColor(255, 128, 0);
    QVERIFY(f.Commands.actAddColorToPaletteExecute(orange, u"a", AllowDuplicates));
    // The second add succeeds just when duplicates are allowed. When they are not, it returns
    // false and leaves one row and one undo step, still those of the first add.
    QCOMPARE(f.Commands.actAddColorToPaletteExecute(orange, u"b", AllowDuplicates), AllowDuplicates);
    QCOMPARE(f.Model.RowCount(), Rows);
    QCOMPARE(f.Commands.UndoStack()->count(), Rows);
}

void tst_PaletteCommands::ReplaceOnTheRowHoldingTheColourChangesNothing()
{
    TFixture f(FiveRows());
    // Row 2 is already blue, so replacing it with blue is refused: no step is pushed, although no
    // other row is involved.
    QVERIFY(!f.Commands.actReplaceSelectedColorExecute(2, RgbToColor(0, 0, 255), false));
    QCOMPARE(f.Model.Rows(), FiveRows());
    QVERIFY(!f.Commands.Modified());
    QCOMPARE(f.Commands.UndoStack()->count(), 0);
}

void tst_PaletteCommands::ReplaceWithoutASelectedRowChangesNothing_data()
{
    QTest::addColumn<int>("Row");
    // -1 stands for no selection, and 5 is the first index beyond five rows. Duplicates are
    // allowed in the call, so the refusal can come from the row alone.
    QTest::newRow("none") << -1;
    QTest::newRow("past the end") << 5;
}

void tst_PaletteCommands::ReplaceWithoutASelectedRowChangesNothing()
{
    QFETCH(int, Row);
    TFixture f(FiveRows());
    QVERIFY(!f.Commands.actReplaceSelectedColorExecute(Row, clWhite, true));
    QCOMPARE(f.Model.Rows(), FiveRows());
    QVERIFY(!f.Commands.Modified());
}

void tst_PaletteCommands::ReplaceKeepsNumberAndName()
{
    TFixture f(FiveRows());
    QVERIFY(f.Commands.actReplaceSelectedColorExecute(1, RgbToColor(1, 2, 3), false));
    QCOMPARE(f.Model.Row(1), (TPaletteRow{RgbToColor(1, 2, 3), QStringLiteral("two")}));
    QCOMPARE(f.Model.index(1, colNo).data().toString(), QStringLiteral("2"));
    QCOMPARE(f.Model.index(1, colHtml).data().toString(), QStringLiteral("#010203"));
    // The Delphi notation puts blue first and red last, so red 1, green 2, blue 3 reads $00030201
    // here but #010203 in HTML.
    QCOMPARE(f.Model.index(1, colDelphiHex).data().toString(), QStringLiteral("$00030201"));
    QVERIFY(f.Commands.Modified());
    QCOMPARE(f.UndoText(), QStringLiteral("Replace color"));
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
    TFixture f(FiveRows());
    QCOMPARE(f.Commands.actReplaceSelectedColorExecute(0, RgbToColor(0, 0, 255), AllowDuplicates),
             AllowDuplicates);
    // With duplicates off, the blue of row 2 blocks the change and row 0 stays red. With
    // duplicates on, both rows are blue.
    QCOMPARE(f.Model.Row(0).Color, AllowDuplicates ? RgbToColor(0, 0, 255) : RgbToColor(255, 0, 0));
    QCOMPARE(f.Commands.Modified(), AllowDuplicates);
}

void tst_PaletteCommands::RemoveRowsTwoAndFourOfFive()
{
    TFixture f(FiveRows());
    // The indexes count from 0 and come in descending order: 3 and 1 are the fourth and second
    // rows. Removal must not let the loss of one row shift the index of the other, or a wrong name
    // would be missing below.
    QVERIFY(f.Commands.actRemoveSelectedExecute({3, 1}));
    QCOMPARE(Names(f.Model), (QStringList{"one", "three", "five"}));
    // The numbers close up after the removal, since they follow the position and are not kept with
    // the row.
    QStringList numbers;
    for (int row = 0; row < f.Model.rowCount(); ++row)
        numbers << f.Model.index(row, colNo).data().toString();
    QCOMPARE(numbers, (QStringList{"1", "2", "3"}));
    // Removing rows changes the palette, so it is marked modified.
    QVERIFY(f.Commands.Modified());
    QCOMPARE(f.UndoText(), QStringLiteral("Remove 2 colors"));
}

void tst_PaletteCommands::RemoveWithoutRowsLeavesNoStep()
{
    TFixture f(FiveRows());
    QVERIFY(!f.Commands.actRemoveSelectedExecute({}));
    // All three indexes lie outside 0 to 4, so nothing is left to remove and no empty step is
    // pushed.
    QVERIFY(!f.Commands.actRemoveSelectedExecute({-1, 5, 99}));
    QCOMPARE(f.Model.RowCount(), 5);
    QVERIFY(!f.Commands.Modified());
    // A repeated index counts once: {2, 2} removes one row, and the text is "Remove color" instead
    // of "Remove 2 colors".
    QVERIFY(f.Commands.actRemoveSelectedExecute({2, 2}));
    QCOMPARE(f.UndoText(), QStringLiteral("Remove color"));
}

void tst_PaletteCommands::ClearAnsweredNoChangesNothing()
{
    TFixture f(FiveRows());
    f.Dialogs.ClearAnswer = false;
    QVERIFY(!f.Commands.actClearPaletteExecute(f.Dialogs));
    // The question is put exactly once, and a No stops the command before it touches the model.
    QCOMPARE(f.Dialogs.ClearAsked, 1);
    QCOMPARE(f.Model.Rows(), FiveRows());
    QVERIFY(!f.Commands.Modified());
}

void tst_PaletteCommands::ClearOfAnEmptyGridIsNoChange()
{
    TFixture f;
    // Even a Yes changes nothing when there are no rows. The question is still asked, but no step
    // is pushed that would undo to the same empty grid.
    f.Dialogs.ClearAnswer = true;
    QVERIFY(!f.Commands.actClearPaletteExecute(f.Dialogs));
    QCOMPARE(f.Dialogs.ClearAsked, 1);
    QVERIFY(!f.Commands.Modified());
    QCOMPARE(f.Commands.UndoStack()->count(), 0);
}

void tst_PaletteCommands::ClearRemovesEveryRow()
{
    TFixture f(FiveRows());
    f.Dialogs.ClearAnswer = true;
    QVERIFY(f.Commands.actClearPaletteExecute(f.Dialogs));
    QCOMPARE(f.Model.RowCount(), 0);
    QVERIFY(f.Commands.Modified());
    QCOMPARE(f.UndoText(), QStringLiteral("Clear palette"));
    // One undo brings back all five rows in order and returns to the state the fixture started
    // from, so the palette is unmodified again.
    f.Commands.UndoStack()->undo();
    QCOMPARE(f.Model.Rows(), FiveRows());
    QVERIFY(!f.Commands.Modified());
}

void tst_PaletteCommands::EditOfRedThroughTheModel()
{
    TFixture f(FiveRows());
    // The edit goes to the model, not to Commands, yet has to become an undo step. Row 2 is blue,
    // so setting its red to 255 gives #FF00FF.
    QVERIFY(f.Model.setData(f.Model.index(2, colRed), 255));
    QCOMPARE(f.Model.index(2, colHtml).data().toString(), QStringLiteral("#FF00FF"));
    QVERIFY(f.Commands.Modified());
    QCOMPARE(f.UndoText(), QStringLiteral("Edit Red"));
}

// Pairs each change with the text its undo step must carry. The counts in the texts match the rows
// the test passes: three for {0, 2, 4}, two for {0, 1}.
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
    TFixture f(FiveRows());
    // Used by the clear branch alone, which would otherwise depend on the default answer of the
    // dialogs.
    f.Dialogs.ClearAnswer = true;
    switch (Change) {
    case chAdd:
        f.Commands.ngAddColor(clWhite, QStringLiteral("white"));
        break;
    case chReplace:
        QVERIFY(f.Commands.actReplaceSelectedColorExecute(4, clWhite, false));
        break;
    case chSetColor:
        f.Commands.ngSetRowColor(0, clGray);
        break;
    case chEditRed:
        QVERIFY(f.Model.setData(f.Model.index(1, colRed), 7));
        break;
    case chRename:
        QVERIFY(f.Model.setData(f.Model.index(1, colName), QStringLiteral("renamed")));
        break;
    case chRemove:
        QVERIFY(f.Commands.actRemoveSelectedExecute({0, 2, 4}));
        break;
    case chMove:
        // The target is a gap between rows, counted before the move, so 5 is the gap behind the
        // last of five rows and the first two rows go to the end.
        f.Commands.MoveRows({0, 1}, 5);
        break;
    case chSort:
        f.Model.sort(colName, Qt::AscendingOrder);
        break;
    case chClear:
        QVERIFY(f.Commands.actClearPaletteExecute(f.Dialogs));
        break;
    }
    const TRows after = f.Model.Rows();
    // Without this check a change that did nothing would pass the comparison after undo.
    QVERIFY(after != FiveRows());
    QVERIFY(f.Commands.Modified());
    QCOMPARE(f.UndoText(), Text);
    f.Commands.UndoStack()->undo();
    QCOMPARE(f.Model.Rows(), FiveRows());
    QVERIFY(!f.Commands.Modified());
    // The step keeps its text when it passes from undo to redo.
    QCOMPARE(f.Commands.UndoStack()->redoText(), Text);
    f.Commands.UndoStack()->redo();
    QCOMPARE(f.Model.Rows(), after);
    QVERIFY(f.Commands.Modified());
}

void tst_PaletteCommands::UndoBackToTheSavedStateClearsModified()
{
    TFixture f(FiveRows());
    f.Commands.ngAddColor(clWhite, QStringLiteral("white"));
    // Saving makes the state after one step the clean one. Undoing the later rename returns to it,
    // so six rows are left and Modified is false, although the stack can still undo the add.
    f.Commands.MarkSaved();
    QVERIFY(!f.Commands.Modified());
    f.Commands.ngSetRowColorName(0, QStringLiteral("first"));
    QVERIFY(f.Commands.Modified());
    f.Commands.UndoStack()->undo();
    QVERIFY(!f.Commands.Modified());
    QCOMPARE(f.Model.RowCount(), 6);
}

void tst_PaletteCommands::UndoBeyondTheSavedStateSetsModifiedAgain()
{
    TFixture f(FiveRows());
    f.Commands.ngAddColor(clWhite, QStringLiteral("white"));
    f.Commands.MarkSaved();
    // This goes back past the save: the file would hold six rows and the grid has five, so the
    // palette is modified again.
    f.Commands.UndoStack()->undo();
    QVERIFY(f.Commands.Modified());
    // A new step after that makes the saved state unreachable.
    f.Commands.ngSetRowColorName(0, QStringLiteral("first"));
    // The grid is back at its five first rows, but the save was made with six. The new step
    // replaced the redo of the add, so no undo or redo leads to the saved rows any more.
    f.Commands.UndoStack()->undo();
    QVERIFY(f.Commands.Modified());
}

void tst_PaletteCommands::InfoEditKeepsModifiedThroughUndo()
{
    TFixture f(FiveRows());
    f.Commands.ngAddColor(clWhite, QStringLiteral("white"));
    f.Commands.MarkInfoEdited();
    // This undoes the only step, which alone would clear Modified. The info edit is no step on the
    // stack, so its mark stays until MarkSaved or ResetHistory drops it.
    f.Commands.UndoStack()->undo();
    QVERIFY(f.Commands.Modified());
    f.Commands.MarkSaved();
    QVERIFY(!f.Commands.Modified());
}

void tst_PaletteCommands::ResetHistoryForgetsEverything()
{
    TFixture f(FiveRows());
    f.Commands.ngAddColor(clWhite, QStringLiteral("white"));
    f.Commands.MarkInfoEdited();
    // Modified has two causes here, a step on the stack and the info mark, and the reset has to
    // forget both.
    f.Commands.ResetHistory();
    QVERIFY(!f.Commands.Modified());
    QCOMPARE(f.Commands.UndoStack()->count(), 0);
    QVERIFY(!f.Commands.UndoStack()->canUndo());
}

void tst_PaletteCommands::ModifiedChangedIsRaisedOnEachFlip()
{
    TFixture f(FiveRows());
    QSignalSpy spy(&f.Commands, &TPaletteCommands::ModifiedChanged);
    f.Commands.ngAddColor(clWhite, {});
    f.Commands.ngAddColor(clGray, {});
    f.Commands.MarkInfoEdited();
    // Three changes raise one signal, since only the first turns Modified from false to true.
    // MarkSaved then clears both the steps and the info mark with one more signal.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].toBool(), true);
    f.Commands.MarkSaved();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy[1][0].toBool(), false);
}

void tst_PaletteCommands::UnchangedOrderLeavesNoStep()
{
    TFixture f(FiveRows());
    // Gap 2 lies just before row 2 and gap 3 just after it, so both moves leave the row where it
    // is.
    f.Commands.MoveRows({2}, 2);
    f.Commands.MoveRows({2}, 3);
    // The number is the position itself, so sorting by it in ascending order keeps the present
    // order.
    f.Model.sort(colNo, Qt::AscendingOrder);
    // Row 0 is already red and already named "one", so neither of these two calls pushes a step.
    f.Commands.ngSetRowColor(0, RgbToColor(255, 0, 0));
    f.Commands.ngSetRowColorName(0, QStringLiteral("one"));
    QCOMPARE(f.Commands.UndoStack()->count(), 0);
    QVERIFY(!f.Commands.Modified());
}

void tst_PaletteCommands::UndoAndRedoActionsNameTheStep()
{
    TFixture f(FiveRows());
    QObject owner;
    QAction *undo = f.Commands.CreateUndoAction(&owner);
    QAction *redo = f.Commands.CreateRedoAction(&owner);
    QCOMPARE(undo->objectName(), QStringLiteral("actUndo"));
    QCOMPARE(redo->objectName(), QStringLiteral("actRedo"));
    QCOMPARE(undo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))}));
    QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                     QKeySequence(QStringLiteral("Ctrl+Y"))}));
    QVERIFY(!undo->isEnabled());
    QVERIFY(f.Commands.actRemoveSelectedExecute({0, 1, 2}));
    // The action's text follows the top step of the stack. The text is a copy, so removing the
    // mnemonic sign for the comparison leaves the action alone.
    QCOMPARE(undo->text().remove(u'&'), QStringLiteral("Undo Remove 3 colors"));
    QVERIFY(undo->isEnabled());
    // Triggering the actions has to move the same stack as the direct calls: undo gives back five
    // rows, and redo removes three again, leaving two.
    undo->trigger();
    QCOMPARE(f.Model.RowCount(), 5);
    QCOMPARE(redo->text().remove(u'&'), QStringLiteral("Redo Remove 3 colors"));
    redo->trigger();
    QCOMPARE(f.Model.RowCount(), 2);
}

QTEST_MAIN(tst_PaletteCommands)
#include "tst_PaletteCommands.moc"
