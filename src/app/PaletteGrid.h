#pragma once

// The palette grid `ng`: a table view over the palette's rows with the
// columns, widths, fonts, colours and behaviour of the main window's grid.
// It says what the user did (a row selected, a colour cell edited); the
// window decides what follows.

#include "app/PaletteGridDelegate.h"
#include "color/Color.h"

#include <QTableView>

#include <vector>

class QMenu;
class TPaletteGridModel;

class TPaletteGrid : public QTableView {
    Q_OBJECT

public:
    static constexpr int RowHeight = 22;
    static constexpr int HeaderHeight = 22;
    static constexpr int IndicatorWidth = 12;
    static constexpr int NameMinimumWidth = 48;
    /// The colour of the empty grid's hint, RGB(90, 90, 90): 6:1 on the grid's background.
    static constexpr TColor EmptyHintColor = RgbToColor(90, 90, 90);

    /// The width a column starts with; 0 for hidden columns, -1 for the platform default.
    static int DesignColumnWidth(int Column);
    /// The background of a column's header.
    static TColor HeaderColor(int Column);

    explicit TPaletteGrid(TPaletteGridModel *Model, QWidget *Parent = nullptr);
    ~TPaletteGrid() override;

    TPaletteGridModel *PaletteModel() const { return FModel; }
    TPaletteGridDelegate *Delegate() const { return FDelegate; }

    /// The fonts of the grid (the window picks installed equivalents of the design fonts).
    void SetFonts(const TPaletteGridFonts &Fonts);
    const TPaletteGridFonts &Fonts() const { return FDelegate->Fonts(); }

    /// The pop-up menu `popNg` shown on a right click; not owned.
    void SetPopupMenu(QMenu *Menu) { FPopupMenu = Menu; }

    /// The row with the focus cell, or -1.
    int SelectedRow() const;
    /// The selected rows, ascending.
    std::vector<int> SelectedRows() const;
    int SelectedRowCount() const;
    /// The text an empty grid shows in its middle: how to add a colour or open a palette.
    static QString EmptyHint();
    /// Selects every row (actSelectAllExecute).
    void actSelectAllExecute();

signals:
    /// The user moved the focus to a cell of a row, by mouse or keyboard (ngSelectCell).
    void RowColorSelected(TColor Color);
    /// The user committed a Red, Green or Blue edit; Color is the row's new colour (ngEdit).
    void ColorCellEdited(TColor Color);

protected:
    void currentChanged(const QModelIndex &Current, const QModelIndex &Previous) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;
    void startDrag(Qt::DropActions SupportedActions) override;

private:
    void UpdateNameColumnWidth();
    void OnHeaderClicked(int Column);

    TPaletteGridModel *FModel;
    TPaletteGridDelegate *FDelegate;
    QMenu *FPopupMenu = nullptr;
    int FUserInput = 0;
    bool FAdjustingName = false;
};
