#pragma once

// A labelled row of colour swatches with their HTML texts and an "Add to palette"
// button, as the harmonies and the blend show them.

#include "color/Color.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class TSwatchStrip;

class TSwatchRow : public QWidget {
    Q_OBJECT

public:
    /// Title is the row's label ("Triadic"); it also names the swatches and the button
    /// for screen readers ("Triadic 2: #00BD7E", "Add Triadic to palette").
    explicit TSwatchRow(const QString &Title, QWidget *Parent = nullptr);

    QString Title() const { return FTitle; }
    const QList<TColor> &Colors() const { return FColors; }
    void SetColors(const QList<TColor> &Colors);

    /// The swatches, painted by one widget.
    TSwatchStrip *Strip() const { return FStrip; }
    QPushButton *AddButton() const { return FAdd; }

signals:
    void ColorChosen(TColor Color);
    void CopyRequested(TColor Color);
    void AddRequested(const QString &Title, const QList<TColor> &Colors);

private:
    QString FTitle;
    QList<TColor> FColors;
    QLabel *FLabel = nullptr;
    TSwatchStrip *FStrip = nullptr;
    QPushButton *FAdd = nullptr;
};
