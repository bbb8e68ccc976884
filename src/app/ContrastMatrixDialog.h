#pragma once

// The palette's contrast matrix as a sortable table: one row per ordered pair
// of colours (text on background) with the WCAG ratio, the AA and AAA marks for
// normal and large text and the APCA Lc; exported as CSV or as an HTML page.

#include "palette/ContrastMatrix.h"

#include <QDialog>

class QTableView;
class TContrastPairsModel;

class TContrastMatrixDialog : public QDialog {
    Q_OBJECT

public:
    TContrastMatrixDialog(TContrastMatrix Matrix, const QString &Title, QWidget *Parent = nullptr);
    ~TContrastMatrixDialog() override;

    QTableView *Table() const { return FTable; }
    const TContrastMatrix &Matrix() const;

    /// Writes the matrix to the file (replaced atomically); raises EFileError.
    void ExportCsv(const QString &FileName) const;
    void ExportHtml(const QString &FileName) const;

private:
    void AskAndExport(bool Html);

    QString FTitle;
    TContrastPairsModel *FModel = nullptr;
    QTableView *FTable = nullptr;
};
