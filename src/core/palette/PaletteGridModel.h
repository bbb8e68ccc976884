#pragma once

// The palette grid's rows: one colour and name per row, kept in a vector and
// shown as a table of ten columns. Changes a view asks for (a cell edit, a
// drag-move, a header sort) go to the change router when one is set, so that
// they can be recorded for undo; without one they are applied at once.

#include "color/Color.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

class TColorPalette;

/// The grid's columns, in display order.
enum TPaletteColumn {
    colNo,
    colColor,
    colHtml,
    colRed,
    colGreen,
    colBlue,
    colDelphiHex,
    colDelphiInt,
    colName,
    colType,
    PaletteColumnCount,
};

/// One row of the grid.
struct TPaletteRow {
    TColor Color = clBlack;
    QString Name;

    friend bool operator==(const TPaletteRow &, const TPaletteRow &) = default;
};

/// The descriptive texts that travel with a palette file.
struct TPaletteInfo {
    QString PaletteName;
    QString Author;
    QString Comment;

    friend bool operator==(const TPaletteInfo &, const TPaletteInfo &) = default;
};

/// Carries out the changes a view asks of the model (for example as undo commands).
class IPaletteGridChanges {
public:
    virtual ~IPaletteGridChanges() = default;
    /// Row's colour or name becomes NewRow (Column is the edited column).
    virtual void EditRow(int Row, int Column, const TPaletteRow &NewRow) = 0;
    /// The rows (ascending, distinct) move before the row Destination of the current order.
    virtual void MoveRows(const std::vector<int> &Rows, int Destination) = 0;
    /// The rows are sorted stably by Column.
    virtual void SortRows(int Column, Qt::SortOrder Order) = 0;
};

class TPaletteGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    /// The whole colour value of a row (TColor) in any column.
    static constexpr int ColorRole = Qt::UserRole + 1;
    /// The MIME type of dragged rows.
    static const QString RowsMimeType;

    explicit TPaletteGridModel(QObject *Parent = nullptr);
    ~TPaletteGridModel() override;

    /// Where view-requested changes go; nullptr applies them directly.
    void SetChangeRouter(IPaletteGridChanges *Router) { FRouter = Router; }

    // Reading

    int RowCount() const { return static_cast<int>(FRows.size()); }
    const TPaletteRow &Row(int Index) const { return FRows[static_cast<std::size_t>(Index)]; }
    const std::vector<TPaletteRow> &Rows() const { return FRows; }
    /// Whether any row holds exactly Color (all 32 bits).
    bool ContainsColor(TColor Color) const;
    /// The text a cell shows; empty for the swatch column.
    QString CellText(int Row, int Column) const;

    // Direct changes (no undo); each tells attached views.

    /// Replaces all rows.
    void SetRows(std::vector<TPaletteRow> Rows);
    /// Inserts Rows so that Rows[i] ends up at index Positions[i] (ascending, distinct).
    void InsertRowsAt(const std::vector<int> &Positions, const std::vector<TPaletteRow> &Rows);
    /// Appends one row and returns its index.
    int AppendRow(const TPaletteRow &Row);
    /// Removes the rows at the given indexes (ascending, distinct).
    void RemoveRowsAt(const std::vector<int> &Rows);
    /// Removes every row.
    void ClearRows();
    /// Sets one row's colour and name.
    void SetRow(int Index, const TPaletteRow &Row);
    /// Rearranges the rows: new row i is old row Order[i] (a permutation of 0..RowCount()-1).
    void ApplyOrder(const std::vector<int> &Order);

    // Orders, as permutations for ApplyOrder

    /// The stable order of the rows by Column: numbers numerically, texts alphabetically.
    std::vector<int> SortedOrder(int Column, Qt::SortOrder Order) const;
    /// The order that moves Rows (ascending, distinct) before Destination (0..RowCount()).
    std::vector<int> MovedOrder(const std::vector<int> &Rows, int Destination) const;
    /// The order that undoes Order.
    static std::vector<int> InverseOrder(const std::vector<int> &Order);
    /// Whether Order leaves every row where it is.
    static bool IsIdentityOrder(const std::vector<int> &Order);

    // Palettes

    /// Replaces all rows by the colours of every group in order.
    void LoadGridFromColorPalette(const TColorPalette &Palette);
    /// Clears Palette and fills it with Info, the program's name and version and one group
    /// "Group1" holding every row in order.
    void SaveGridToColorPalette(TColorPalette &Palette, const TPaletteInfo &Info) const;

    // QAbstractTableModel

    int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &Index) const override;
    bool setData(const QModelIndex &Index, const QVariant &Value, int Role = Qt::EditRole) override;
    void sort(int Column, Qt::SortOrder Order = Qt::AscendingOrder) override;

    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &Indexes) const override;
    bool canDropMimeData(const QMimeData *Data, Qt::DropAction Action, int Row, int Column,
                         const QModelIndex &Parent) const override;
    bool dropMimeData(const QMimeData *Data, Qt::DropAction Action, int Row, int Column,
                      const QModelIndex &Parent) override;

    /// The rows a drag of this model carries; empty for foreign or damaged data.
    std::vector<int> DraggedRows(const QMimeData *Data) const;

    /// A header's text.
    static QString ColumnHeader(int Column);
    /// Whether a column sorts numerically.
    static bool IsNumberColumn(int Column);

private:
    // The "No" cells from Row to the end show new positions.
    void NumbersChangedFrom(int Row);
    void RequestEdit(int Row, int Column, const TPaletteRow &NewRow);
    void RequestMove(const std::vector<int> &Rows, int Destination);
    void RequestSort(int Column, Qt::SortOrder Order);

    std::vector<TPaletteRow> FRows;
    IPaletteGridChanges *FRouter = nullptr;
};
