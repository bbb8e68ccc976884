#pragma once

// The "Contrast" tab: the active colour as text on a second colour with the
// WCAG ratio, its AA and AAA marks and the APCA Lc, the nearest passing shade of
// a failing pair, and the way to the palette's contrast matrix.

#include "color/Color.h"
#include "color/PassingShade.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TPageRefresh;
class TSwatchButton;

class TContrastPage : public QWidget {
    Q_OBJECT

public:
    explicit TContrastPage(QWidget *Parent = nullptr);

    /// The text colour: the active one.
    void SetColor(TColor Color);
    void SetBackground(TColor Color);
    TColor Background() const { return FBackground; }

    QLabel *Figures() const { return FFigures; }
    QComboBox *Level() const { return FLevel; }
    TSwatchButton *Shade() const { return FShade; }
    QPushButton *UseShade() const { return FUseShade; }
    QLineEdit *BackgroundEdit() const { return FBackgroundEdit; }

    /// Brings a page whose colour changed up to date now rather than on the next
    /// turn of the event loop (a burst of colour changes is computed once).
    void Refresh();

signals:
    void ColorChosen(TColor Color);
    void BackgroundFromGridRequested();
    void MatrixRequested();

private:
    void Update();
    TContrastLevel ChosenLevel() const;

    TColor FColor = clBlack;
    TColor FBackground = clWhite;
    TPageRefresh *FRefresh = nullptr;
    QLabel *FText = nullptr;
    QLineEdit *FBackgroundEdit = nullptr;
    QLabel *FFigures = nullptr;
    QComboBox *FLevel = nullptr;
    TSwatchButton *FShade = nullptr;
    QLabel *FShadeNote = nullptr;
    QPushButton *FUseShade = nullptr;
};
