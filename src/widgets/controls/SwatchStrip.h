#pragma once

#include "color/Color.h"
#include "controls/GlyphCaption.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <vector>

/// A row of colour swatches, each with a caption under it (its HTML text, say),
/// painted by one widget. It is one stop in the tab order: the arrow keys, Home
/// and End move between the swatches; a click, Space or Enter chooses one; Ctrl+C
/// asks for the current one's colour to be copied. A swatch's tool tip is its
/// caption. Assistive technology sees each swatch as a button child named
/// "<title> <n>: <caption>", or by its caption alone while the strip has no title.
class TSwatchStrip : public QWidget {
    Q_OBJECT

public:
    explicit TSwatchStrip(QWidget *Parent = nullptr);

    QString Title() const { return FTitle; }
    void SetTitle(const QString &Value);

    /// The swatches: one caption per colour (missing captions are empty).
    void SetSwatches(const QList<TColor> &Colors, const QStringList &Captions);
    int Count() const { return int(FColors.size()); }
    TColor ColorAt(int Index) const { return FColors.value(Index, clNone); }
    QString CaptionAt(int Index) const;
    /// What a screen reader calls swatch Index.
    QString SwatchName(int Index) const;

    /// The part of the widget swatch Index and its caption take; empty for no swatch.
    QRect SwatchRect(int Index) const;
    /// The swatch at Point, or -1.
    int SwatchAt(const QPoint &Point) const;

    /// The swatch the keys act on; -1 while there is none.
    int CurrentIndex() const { return FCurrent; }
    void SetCurrentIndex(int Index);
    /// The swatch that shows pressed (mouse or Space held down); -1 for none.
    int PressedIndex() const { return FPressedInside ? FPressed : -1; }

    /// Chooses swatch Index as a click does.
    void Choose(int Index);

    /// The coloured part of each swatch; the caption's line is added below it.
    static constexpr QSize SwatchSize{56, 28};
    static constexpr int Spacing = 2;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void ColorChosen(TColor Color);
    void CopyRequested(TColor Color);

protected:
    bool event(QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    int PreferredCellWidth() const;
    int CellWidth() const;
    void SetPressed(int Index, bool Inside);
    void UpdateSwatch(int Index);
    void NotifyFocus();

    QString FTitle;
    QList<TColor> FColors;
    std::vector<TGlyphCaption> FCaptions;
    int FCurrent = -1;
    int FPressed = -1;
    bool FPressedInside = false;
    mutable int FPreferredCellWidth = -1; ///< measured once per font
};
