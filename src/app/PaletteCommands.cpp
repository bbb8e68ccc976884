/*
 * Turns changes to the palette's rows into undo commands pushed on a QUndoStack. A push runs the
 * command's redo at once, so the grid model changes there and not in the method that builds the
 * command. Requests arrive as direct calls or, through the change router set in the constructor,
 * from the grid model. Commands remember row indices, which stay right because the stack undoes
 * and redoes them strictly in order; rows changed outside it would break that. The modified state
 * joins the stack's clean state with a flag for Info edits.
 */
#include "app/PaletteCommands.h"

#include "app/PaletteDialogs.h"
#include "color/NearestName.h"
#include "color/TextHelpers.h"

#include <QAction>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>

namespace {

// A single colour is named without a number: "Remove color", but "Remove 3 colors".
QString CountedText(const char *Verb, std::size_t Count)
{
    return Count == 1 ? QStringLiteral("%1 color").arg(QLatin1String(Verb))
                      : QStringLiteral("%1 %2 colors").arg(QLatin1String(Verb)).arg(Count);
}

// Rows put back where they were; undone by removing them again.
class TInsertRowsCommand : public QUndoCommand {
public:
    TInsertRowsCommand(TPaletteGridModel &Model, std::vector<int> Positions, std::vector<TPaletteRow> Rows,
                       const QString &Text)
        : QUndoCommand(Text), FModel(Model), FPositions(std::move(Positions)), FRows(std::move(Rows))
    {
    }
    void redo() override { FModel.InsertRowsAt(FPositions, FRows); }
    void undo() override { FModel.RemoveRowsAt(FPositions); }

private:
    TPaletteGridModel &FModel;
    // FPositions and FRows run in parallel: entry i of one belongs to entry i of the other.
    std::vector<int> FPositions;
    std::vector<TPaletteRow> FRows;
};

// Copies the rows while it is built, because after redo the model no longer has them. The
// positions must therefore be valid at that moment; the callers here pass them ascending and
// without duplicates.
class TRemoveRowsCommand : public QUndoCommand {
public:
    TRemoveRowsCommand(TPaletteGridModel &Model, std::vector<int> Positions, const QString &Text)
        : QUndoCommand(Text), FModel(Model), FPositions(std::move(Positions))
    {
        FRows.reserve(FPositions.size());
        for (int row : FPositions)
            FRows.push_back(Model.Row(row));
    }
    void redo() override { FModel.RemoveRowsAt(FPositions); }
    void undo() override { FModel.InsertRowsAt(FPositions, FRows); }

private:
    TPaletteGridModel &FModel;
    std::vector<int> FPositions;
    std::vector<TPaletteRow> FRows;
};

// Keeps the whole row as it was and as it will be, so one command serves colour changes, renames
// and cell edits. The old row is read in the constructor, before the push runs redo.
class TSetRowCommand : public QUndoCommand {
public:
    TSetRowCommand(TPaletteGridModel &Model, int Row, TPaletteRow NewRow, const QString &Text)
        : QUndoCommand(Text), FModel(Model), FRow(Row), FOld(Model.Row(Row)), FNew(std::move(NewRow))
    {
    }
    void redo() override { FModel.SetRow(FRow, FNew); }
    void undo() override { FModel.SetRow(FRow, FOld); }

private:
    TPaletteGridModel &FModel;
    int FRow;
    TPaletteRow FOld;
    TPaletteRow FNew;
};

// Stores only the permutation and no rows. Undo applies the inverse: the order 1, 2, 0 is taken
// back by 2, 0, 1.
class TReorderCommand : public QUndoCommand {
public:
    TReorderCommand(TPaletteGridModel &Model, std::vector<int> Order, const QString &Text)
        : QUndoCommand(Text), FModel(Model), FOrder(std::move(Order))
    {
    }
    void redo() override { FModel.ApplyOrder(FOrder); }
    void undo() override { FModel.ApplyOrder(TPaletteGridModel::InverseOrder(FOrder)); }

private:
    TPaletteGridModel &FModel;
    std::vector<int> FOrder;
};

bool IsRowIndex(const TPaletteGridModel &Model, int Row)
{
    return Row >= 0 && Row < Model.RowCount();
}

} // namespace

TPaletteCommands::TPaletteCommands(TPaletteGridModel *Model, QObject *Parent)
    : QObject(Parent), FModel(Model), FUndoStack(new QUndoStack(this))
{
    FModel->SetChangeRouter(this);
    // A push, undo or redo can each leave or reach the clean index; this one connection covers
    // them all.
    connect(FUndoStack, &QUndoStack::cleanChanged, this, &TPaletteCommands::UpdateModified);
}

TPaletteCommands::~TPaletteCommands()
{
    // The model outlives this object and must not keep a pointer to it.
    FModel->SetChangeRouter(nullptr);
}

QAction *TPaletteCommands::CreateUndoAction(QObject *Parent) const
{
    QAction *action = FUndoStack->createUndoAction(Parent, QStringLiteral("&Undo"));
    action->setObjectName(QStringLiteral("actUndo"));
    action->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    return action;
}

QAction *TPaletteCommands::CreateRedoAction(QObject *Parent) const
{
    QAction *action = FUndoStack->createRedoAction(Parent, QStringLiteral("&Redo"));
    action->setObjectName(QStringLiteral("actRedo"));
    action->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    return action;
}

// Position RowCount() is one past the last row, so the colour goes to the end. Duplicates are not
// looked for here; actAddColorToPaletteExecute does that before it calls.
void TPaletteCommands::ngAddColor(TColor Color, const QString &ColorName, int ParentRow)
{
    Q_UNUSED(ParentRow)
    FUndoStack->push(new TInsertRowsCommand(*FModel, {FModel->RowCount()}, {{Color, ColorName}},
                                            QStringLiteral("Add color")));
}

void TPaletteCommands::ImportRows(std::vector<TPaletteRow> Rows)
{
    // The text is made first, since the next statement moves Rows away.
    const QString text = CountedText("Import", Rows.size());
    AppendRows(std::move(Rows), text);
}

void TPaletteCommands::AppendRows(std::vector<TPaletteRow> Rows, const QString &UndoText)
{
    if (Rows.empty())
        return;
    // The positions are those the rows will have afterwards: three rows added to a palette of five
    // get 5, 6 and 7.
    std::vector<int> positions(Rows.size());
    for (std::size_t i = 0; i < Rows.size(); ++i)
        positions[i] = FModel->RowCount() + static_cast<int>(i);
    FUndoStack->push(new TInsertRowsCommand(*FModel, std::move(positions), std::move(Rows), UndoText));
}

void TPaletteCommands::ngSetRowColor(int Row, TColor Color)
{
    // An unchanged colour leaves no step, so it neither marks the palette modified nor drops the
    // steps that could still be redone.
    if (!IsRowIndex(*FModel, Row) || FModel->Row(Row).Color == Color)
        return;
    FUndoStack->push(
        new TSetRowCommand(*FModel, Row, {Color, FModel->Row(Row).Name}, QStringLiteral("Change color")));
}

void TPaletteCommands::ngSetRowColorName(int Row, const QString &ColorName)
{
    if (!IsRowIndex(*FModel, Row) || FModel->Row(Row).Name == ColorName)
        return;
    FUndoStack->push(new TSetRowCommand(*FModel, Row, {FModel->Row(Row).Color, ColorName},
                                        QStringLiteral("Rename color")));
}

bool TPaletteCommands::actAddColorToPaletteExecute(TColor Color, QStringView NameText, bool AllowDuplicates)
{
    if (!AllowDuplicates && FModel->ContainsColor(Color))
        return false;
    // Trimming comes before the test, so a name made only of blanks also counts as empty.
    QString name = TrimText(NameText).toString();
    if (name.isEmpty())
        name = NameForUnnamedColor(Color);
    ngAddColor(Color, name, -1);
    return true;
}

bool TPaletteCommands::actReplaceSelectedColorExecute(int SelectedRow, TColor Color, bool AllowDuplicates)
{
    if (!IsRowIndex(*FModel, SelectedRow))
        return false;
    if (!AllowDuplicates && FModel->ContainsColor(Color))
        return false;
    // Matters when duplicates are allowed: giving the row the colour it already has would record a
    // step without effect.
    if (FModel->Row(SelectedRow).Color == Color)
        return false;
    FUndoStack->push(new TSetRowCommand(*FModel, SelectedRow, {Color, FModel->Row(SelectedRow).Name},
                                        QStringLiteral("Replace color")));
    return true;
}

bool TPaletteCommands::actAddGroupExecute(const QString &GroupName, std::vector<TPaletteRow> Rows)
{
    if (Rows.empty())
        return false;
    AppendRows(std::move(Rows), QStringLiteral("Add group %1").arg(GroupName));
    return true;
}

bool TPaletteCommands::actRemoveSelectedExecute(std::vector<int> SelectedRows)
{
    // unique drops only equal neighbours, so the sort has to come first. In a palette of ten rows,
    // 4, 1, 99, 4 becomes 1, 4, 99 and then 1, 4. The count in the undo text is taken after that,
    // so it tells how many rows really go.
    std::sort(SelectedRows.begin(), SelectedRows.end());
    SelectedRows.erase(std::unique(SelectedRows.begin(), SelectedRows.end()), SelectedRows.end());
    SelectedRows.erase(std::remove_if(SelectedRows.begin(), SelectedRows.end(),
                                      [this](int Row) { return !IsRowIndex(*FModel, Row); }),
                       SelectedRows.end());
    if (SelectedRows.empty())
        return false;
    const QString text = CountedText("Remove", SelectedRows.size());
    FUndoStack->push(new TRemoveRowsCommand(*FModel, std::move(SelectedRows), text));
    return true;
}

bool TPaletteCommands::actClearPaletteExecute(IPaletteDialogs &Dialogs)
{
    if (!Dialogs.AskClearPalette())
        return false;
    // Clearing an empty grid changes nothing, so it leaves no step and no marker.
    if (FModel->RowCount() == 0)
        return false;
    // Clearing is a removal of every index in ascending order, so a single undo brings all the
    // rows back.
    std::vector<int> all(static_cast<std::size_t>(FModel->RowCount()));
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int>(i);
    FUndoStack->push(new TRemoveRowsCommand(*FModel, std::move(all), QStringLiteral("Clear palette")));
    return true;
}

void TPaletteCommands::EditRow(int Row, int Column, const TPaletteRow &NewRow)
{
    if (!IsRowIndex(*FModel, Row) || FModel->Row(Row) == NewRow)
        return;
    // A rename in the grid gets the same text as ngSetRowColorName; other columns are named by
    // their header.
    const QString text = Column == colName
                             ? QStringLiteral("Rename color")
                             : QStringLiteral("Edit %1").arg(TPaletteGridModel::ColumnHeader(Column));
    FUndoStack->push(new TSetRowCommand(*FModel, Row, NewRow, text));
}

bool TPaletteCommands::MoveSelectedRows(std::vector<int> SelectedRows, int Step)
{
    std::erase_if(SelectedRows, [this](int Row) { return !IsRowIndex(*FModel, Row); });
    std::sort(SelectedRows.begin(), SelectedRows.end());
    SelectedRows.erase(std::unique(SelectedRows.begin(), SelectedRows.end()), SelectedRows.end());
    if (SelectedRows.empty() || Step == 0)
        return false;
    const bool up = Step < 0;
    // One row at the edge holds back the whole selection: with rows 0 and 3 selected, a step up
    // moves neither.
    if (up ? SelectedRows.front() == 0 : SelectedRows.back() == FModel->RowCount() - 1)
        return false;
    // MoveRows returns nothing, so a changed stack index is the sign that it pushed a step.
    const int before = FUndoStack->index();
    // The destination is a gap between rows, counted before the move. For rows 2 and 5, up gives
    // 1, the gap before row 1, and down gives 7, the gap just after row 6.
    MoveRows(SelectedRows, up ? SelectedRows.front() - 1 : SelectedRows.back() + 2);
    return FUndoStack->index() != before;
}

void TPaletteCommands::MoveRows(const std::vector<int> &Rows, int Destination)
{
    std::vector<int> order = FModel->MovedOrder(Rows, Destination);
    // Rows dropped where they already lie give the identity order, which must not become a step.
    if (TPaletteGridModel::IsIdentityOrder(order))
        return;
    FUndoStack->push(new TReorderCommand(*FModel, std::move(order), CountedText("Move", Rows.size())));
}

void TPaletteCommands::SortRows(int Column, Qt::SortOrder Order)
{
    std::vector<int> sorted = FModel->SortedOrder(Column, Order);
    // A grid already in this order gets no step either.
    if (TPaletteGridModel::IsIdentityOrder(sorted))
        return;
    const QString text =
        QStringLiteral("Sort by %1").arg(TrimText(TPaletteGridModel::ColumnHeader(Column)).toString());
    FUndoStack->push(new TReorderCommand(*FModel, std::move(sorted), text));
}

bool TPaletteCommands::Modified() const
{
    // Info edits are not on the undo stack, so undoing back to the clean index does not take them
    // back; the flag falls only in MarkSaved and ResetHistory.
    return FInfoEdited || !FUndoStack->isClean();
}

void TPaletteCommands::MarkInfoEdited()
{
    FInfoEdited = true;
    UpdateModified();
}

void TPaletteCommands::MarkSaved()
{
    // Cleared before setClean, whose cleanChanged signal runs UpdateModified at once and would
    // otherwise still see the flag. The call at the end is needed for a stack that was already
    // clean, where no signal comes.
    FInfoEdited = false;
    FUndoStack->setClean();
    UpdateModified();
}

void TPaletteCommands::ResetHistory()
{
    FInfoEdited = false;
    // The old steps hold indices and rows of the previous palette and would not fit the new one.
    // An empty stack counts as clean.
    FUndoStack->clear();
    UpdateModified();
}

void TPaletteCommands::UpdateModified()
{
    const bool value = Modified();
    // FModified is the value last announced, so repeated calls send no second signal.
    if (value == FModified)
        return;
    FModified = value;
    emit ModifiedChanged(value);
}
