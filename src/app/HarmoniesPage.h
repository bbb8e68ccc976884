#pragma once

// The "Harmonies" tab: the harmonies and scales of the active colour in OKLCH,
// and a blend of it with a second colour, each a row of swatches.

#include "color/Color.h"
#include "color/ColorSchemes.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TPageRefresh;
class TSwatchRow;

class THarmoniesPage : public QWidget {
    Q_OBJECT

public:
    explicit THarmoniesPage(QWidget *Parent = nullptr);

    /// The colour the rows are built from; recomputed at once while the page is
    /// shown, else when it is next shown.
    void SetColor(TColor Color);
    TColor Color() const { return FColor; }

    /// The second colour of the blend.
    void SetBlendColor(TColor Color);
    TColor BlendColor() const { return FBlendColor; }

    TSwatchRow *Row(TSchemeKind Kind) const;
    TSwatchRow *BlendRow() const { return FBlendRow; }
    QSpinBox *ScaleSteps() const { return FScaleSteps; }
    QSpinBox *BlendSteps() const { return FBlendSteps; }
    QComboBox *BlendSpace() const { return FBlendSpace; }
    QLineEdit *BlendEdit() const { return FBlendEdit; }

    /// Brings a page whose colour changed up to date now rather than on the next
    /// turn of the event loop (a burst of colour changes is computed once).
    void Refresh();

signals:
    void ColorChosen(TColor Color);
    void CopyRequested(TColor Color);
    /// A row's "Add to palette": its colours as a group named Name ("Triadic of #FF6600").
    void AddGroupRequested(const QString &Name, const QList<TColor> &Colors);
    /// "From grid": the page wants the grid's current colour as the blend's second colour.
    void BlendColorFromGridRequested();

private:
    TSwatchRow *AddRow(const QString &Title);
    void Recompute();
    void ApplyBlendText();

    TColor FColor = clBlack;
    TColor FBlendColor = clWhite;
    TPageRefresh *FRefresh = nullptr;
    QList<std::pair<TSchemeKind, TSwatchRow *>> FRows;
    TSwatchRow *FBlendRow = nullptr;
    QSpinBox *FScaleSteps = nullptr;
    QSpinBox *FBlendSteps = nullptr;
    QComboBox *FBlendSpace = nullptr;
    QLineEdit *FBlendEdit = nullptr;
    QWidget *FContent = nullptr;
};
