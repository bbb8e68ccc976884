#pragma once

#include "color/Color.h"
#include "controls/GlyphCaption.h"

#include <QAbstractButton>

/// A button that shows a colour as a swatch with a caption under it (its HTML
/// text, say). Space or a click presses it; Ctrl+C asks for the colour to be
/// copied. Its accessible name follows the caption unless another one is set.
class TSwatchButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit TSwatchButton(QWidget *Parent = nullptr);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

    QString Caption() const { return FCaption.Text(); }
    void SetCaption(const QString &Value);

    /// The swatch's size; the caption's line is added below it.
    static constexpr QSize SwatchSize{56, 28};

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void CopyRequested(TColor Color);

protected:
    void paintEvent(QPaintEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    TColor FColor = clBlack;
    TGlyphCaption FCaption;
    mutable int FCaptionWidthHint = -1; ///< measured once per font
};
