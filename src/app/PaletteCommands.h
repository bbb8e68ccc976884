#pragma once

// The palette commands on the grid's rows, each recorded as one undo step with
// a text naming it ("Remove 3 colors"), and the palette's modified state: the
// rows differ from the last load or save while the undo stack is away from its
// clean index, or the Info texts were edited since.

#include "color/Color.h"
#include "palette/PaletteGridModel.h"

#include <QObject>
#include <QStringView>

#include <vector>

class IPaletteDialogs;
class QAction;
class QUndoStack;

class TPaletteCommands : public QObject, public IPaletteGridChanges {
    Q_OBJECT

public:
    /// Records Model's changes (Model must outlive the commands) and routes its view edits here.
    explicit TPaletteCommands(TPaletteGridModel *Model, QObject *Parent = nullptr);
    ~TPaletteCommands() override;

    TPaletteGridModel *Model() const { return FModel; }
    QUndoStack *UndoStack() const { return FUndoStack; }

    /// "Undo <step>" with Ctrl+Z, and "Redo <step>" with Ctrl+Shift+Z and Ctrl+Y.
    QAction *CreateUndoAction(QObject *Parent) const;
    QAction *CreateRedoAction(QObject *Parent) const;

    // The grid's row operations

    /// Appends a row (ParentRow is always -1: rows have no parents).
    void ngAddColor(TColor Color, const QString &ColorName, int ParentRow = -1);
    /// Appends the rows as one step of the undo history, named UndoText; nothing for none.
    void AppendRows(std::vector<TPaletteRow> Rows, const QString &UndoText);
    /// Writes the colour cells of one row; its name stays.
    void ngSetRowColor(int Row, TColor Color);
    /// Writes the name of one row.
    void ngSetRowColorName(int Row, const QString &ColorName);
    /// Appends the rows of an imported file as one step ("Import 3 colors").
    void ImportRows(std::vector<TPaletteRow> Rows);

    // The commands

    /// Appends Color with the trimmed NameText unless it is already there and duplicates are not
    /// allowed; true when a row was added. An empty name becomes the nearest named colour's.
    bool actAddColorToPaletteExecute(TColor Color, QStringView NameText, bool AllowDuplicates);
    /// Gives SelectedRow the colour Color unless it is already in the palette and duplicates are
    /// not allowed, or no row is selected; true when the row changed.
    bool actReplaceSelectedColorExecute(int SelectedRow, TColor Color, bool AllowDuplicates);
    /// Appends Rows, a group of colours named GroupName, as one undo step; true when there were any.
    bool actAddGroupExecute(const QString &GroupName, std::vector<TPaletteRow> Rows);
    /// Removes the rows (any order, duplicates ignored); true when any was removed.
    bool actRemoveSelectedExecute(std::vector<int> SelectedRows);
    /// Moves the rows (any order, duplicates ignored) one place up (Step -1) or down (Step 1),
    /// gathered behind the first of them; true when they moved. Nothing moves at the edge.
    bool MoveSelectedRows(std::vector<int> SelectedRows, int Step);
    /// Asks the clear question; on Yes removes every row. True when rows were removed.
    bool actClearPaletteExecute(IPaletteDialogs &Dialogs);

    // IPaletteGridChanges: the view's edits, drag-moves and sorts

    void EditRow(int Row, int Column, const TPaletteRow &NewRow) override;
    void MoveRows(const std::vector<int> &Rows, int Destination) override;
    void SortRows(int Column, Qt::SortOrder Order) override;

    // Modified state

    /// Whether the palette differs from the last loaded or saved file.
    bool Modified() const;
    /// The Info texts were edited.
    void MarkInfoEdited();
    /// The palette was saved: the current step becomes the clean one.
    void MarkSaved();
    /// A palette was loaded or started: no history, not modified.
    void ResetHistory();

signals:
    /// Modified() changed.
    void ModifiedChanged(bool Modified);

private:
    void UpdateModified();

    TPaletteGridModel *FModel;
    QUndoStack *FUndoStack;
    bool FInfoEdited = false;
    bool FModified = false;
};
