#pragma once

// Paints and edits the palette grid's cells: the column's background or the
// selection colour, the colour swatch, texts in the column's font, grid lines
// in the colours of ngCellColoring; spin editors for Red, Green and Blue and a
// line editor for the name.

#include "app/UiFonts.h"
#include "color/Color.h"
#include "color/ColorVision.h"

#include <QFont>
#include <QStyledItemDelegate>

/// The fonts of the grid: the grid's own (headers), the number and name cells, the notations.
/// By default those of the window: its design faces in the installed families (app/UiFonts).
struct TPaletteGridFonts {
    QFont Grid = UiFont(u"Segoe UI", 9);
    QFont Cells = UiFont(u"Segoe UI", 8);
    QFont Mono = DefaultMonoFont();

    /// The fixed-pitch face the window picks at start-up, as it draws it.
    static QFont DefaultMonoFont();
};

/// A cell's fill and grid-line colours.
struct TCellColors {
    TColor CellColor = clNone;
    TColor GridColor = clNone;
    friend bool operator==(const TCellColors &, const TCellColors &) = default;
};

inline constexpr TColor GridBackgroundColor = 15921906;
inline constexpr TColor GridLineColor = 15461355;
inline constexpr TColor GridSelectionColor = 11370183;
inline constexpr TColor GridSelectionColorNoFocus = 15127270;

/// The background of a column's cells.
TColor ColumnColor(int Column);

/// The colours of one cell. Selected cells keep the selection colour (CellColor is then clNone);
/// their grid line tells focus and a multi-row selection apart.
TCellColors ngCellColoring(int Column, int Row, int RowCount, bool Selected, bool GridFocused,
                           int SelectedRowCount);

class TPaletteGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TPaletteGridDelegate(QObject *Parent = nullptr);

    void SetFonts(const TPaletteGridFonts &Value) { FFonts = Value; }
    const TPaletteGridFonts &Fonts() const { return FFonts; }
    /// The font of a column's cells.
    QFont ColumnFont(int Column) const;

    /// The grid's state for the next paint.
    void SetPaintState(bool GridFocused, int SelectedRowCount);

    /// Paints the colour cells as seen with the colour-vision deficiency.
    void SetColorVision(TColorVision Vision) { FVision = Vision; }
    TColorVision ColorVision() const { return FVision; }

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option,
               const QModelIndex &Index) const override;
    QWidget *createEditor(QWidget *Parent, const QStyleOptionViewItem &Option,
                          const QModelIndex &Index) const override;
    void setModelData(QWidget *Editor, QAbstractItemModel *Model, const QModelIndex &Index) const override;
    void updateEditorGeometry(QWidget *Editor, const QStyleOptionViewItem &Option,
                              const QModelIndex &Index) const override;

signals:
    /// A Red, Green or Blue edit was committed to the row.
    void ChannelEdited(int Row) const;

private:
    TPaletteGridFonts FFonts;
    bool FGridFocused = false;
    TColorVision FVision = TColorVision::Normal;
    int FSelectedRowCount = 0;
};
