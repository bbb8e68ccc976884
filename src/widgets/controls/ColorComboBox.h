#pragma once

// The named-colour drop-down: owner-drawn rows of a swatch and a name, a first
// row "Custom..." that opens the colour dialog, a hatched "-" row before the
// colours added later, and a bound label and three side buttons (change, copy,
// paste) that live beside it in its parent and follow it there.

#include "color/Color.h"
#include "controls/BasicSpeedButton.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

class QPainter;

/// The drawing parameters of the rows.
struct TColorComboParams {
    int ColorRectWidth = 24;     // x within the row where the swatch ends
    int LeftMargin = 4;          // x where the swatch begins
    int ColorToDescDistance = 0; // extra gap between swatch end and text
    bool ShowRGB = false;        // the RGB triple in front of the name
    friend bool operator==(const TColorComboParams &, const TColorComboParams &) = default;
};

enum TLabelPosition : int { lpAbove, lpBelow, lpLeft, lpRight };

/// The label bound to a colour combo box: named "SubLabel", with the box as its
/// buddy. The box places it; SetCaption sizes it to its text.
class TQHComboBoundLabel : public QLabel {
    Q_OBJECT

public:
    TQHComboBoundLabel(QWidget *Owner, QWidget *Parent);

    QString Caption() const { return text(); }
    /// Sets the text, resizes the label to it and raises CaptionChanged.
    void SetCaption(const QString &Value);

signals:
    void CaptionChanged();

protected:
    void changeEvent(QEvent *Event) override;
};

/// A side button of the colour combo box, with a Visible flag of its own: the
/// button shows while the flag is set and its box is shown.
class TQHComboButton : public TQHBasicSpeedButton {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible NOTIFY OnVisibleChanged)

public:
    explicit TQHComboButton(QWidget *Parent = nullptr);

    bool Visible() const { return FVisible; }
    /// Shows or hides the button, then raises OnVisibleChanged.
    void SetVisible(bool Value);
    /// Whether the owning box is shown; set by the box.
    void SetOwnerShown(bool Value);

signals:
    void OnVisibleChanged();

private:
    void ApplyVisibility();

    bool FVisible = true;
    bool FOwnerShown = true;
};

/// The combo box. Selected is the colour it holds; the rows compare with it on
/// their low 24 bits, so a value with bits 24-31 set selects the row of its RGB
/// and adds none of its own.
class TQHColorComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(TColor Selected READ Selected)
    Q_PROPERTY(int Param_ColorRectWidth READ Param_ColorRectWidth WRITE SetParam_ColorRectWidth)
    Q_PROPERTY(int Param_LeftMargin READ Param_LeftMargin WRITE SetParam_LeftMargin)
    Q_PROPERTY(
        int Param_ColorToDescDistance READ Param_ColorToDescDistance WRITE SetParam_ColorToDescDistance)
    Q_PROPERTY(bool Param_ShowRGB READ Param_ShowRGB WRITE SetParam_ShowRGB)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_PROPERTY(int BoundLabelSpacing READ BoundLabelSpacing WRITE SetBoundLabelSpacing)
    Q_PROPERTY(int ButtonsSpacing READ ButtonsSpacing WRITE SetButtonsSpacing)

public:
    /// Asks for a colour starting from Initial; no value when the user cancels.
    using TColorDialogFunc = std::function<std::optional<TColor>(TColor Initial, QWidget *Parent)>;

    explicit TQHColorComboBox(QWidget *Parent = nullptr);
    ~TQHColorComboBox() override;

    TColor Selected() const { return FSelected; }

    const TColorComboParams &Params() const { return FParams; }
    int Param_ColorRectWidth() const { return FParams.ColorRectWidth; }
    int Param_LeftMargin() const { return FParams.LeftMargin; }
    int Param_ColorToDescDistance() const { return FParams.ColorToDescDistance; }
    bool Param_ShowRGB() const { return FParams.ShowRGB; }
    /// Each stores and repaints when the value changes.
    void SetParams(const TColorComboParams &Value);
    void SetParam_ColorRectWidth(int Value);
    void SetParam_LeftMargin(int Value);
    void SetParam_ColorToDescDistance(int Value);
    void SetParam_ShowRGB(bool Value);

    /// The height of a row in the drop-down list (16 by default).
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value);

    TQHComboBoundLabel *BoundLabel() const { return FBoundLabel; }
    TLabelPosition BoundLabelPosition() const { return FBoundLabelPosition; }
    int BoundLabelSpacing() const { return FBoundLabelSpacing; }
    /// Each places the label again.
    void SetBoundLabelPosition(TLabelPosition Value);
    void SetBoundLabelSpacing(int Value);

    TQHComboButton *ButtonChangeColor() const { return FButtonChangeColor; }
    TQHComboButton *ButtonCopyColor() const { return FButtonCopyColor; }
    TQHComboButton *ButtonPasteColor() const { return FButtonPasteColor; }
    int ButtonsSpacing() const { return FButtonsSpacing; }
    /// Places the buttons again.
    void SetButtonsSpacing(int Value);

    /// "Custom...", the 39 presets as "Name=R,G,B", then "-".
    void FillItems();
    /// Parses an item "Name=R,G,B" (trimmed): ColorName is set when there is a "=", Color
    /// only when two commas follow it (returns true then). A channel that is not an
    /// integer counts as 0; an integer gives its low 8 bits.
    static bool GetColorFromStr(QStringView sVal, QString &ColorName, TColor &Color);
    /// True when an item from row 1 on holds Color (on the low 24 bits); false for fewer
    /// than two items.
    bool ColorExists(TColor Color) const;
    /// Appends ColorName + "=R,G,B".
    void AddColor(const QString &ColorName, TColor Color);
    /// Selected := Color, a row "=R,G,B" appended when no row holds it, and the first row
    /// holding it selected. Raises no OnChange.
    void SetActiveColor(TColor Color);
    /// What follows the user's choice of a row: "Custom..." asks for a colour first; a
    /// colour row becomes Selected; OnChange follows, except on the "-" row.
    void Change();
    /// Asks for a colour starting from Selected and selects the answer, or Selected again
    /// when the user cancels.
    void ShowColorDlg();
    /// Replaces the colour dialog (tests answer it without a modal loop); an empty
    /// function restores QColorDialog.
    void SetColorDialog(TColorDialogFunc Value) { FColorDialog = std::move(Value); }

    /// Paints row Index into Rect, highlighted when Focused.
    void DrawItem(QPainter &P, int Index, const QRect &Rect, bool Focused) const;
    /// The swatch of a row painted into Rect.
    QRect ItemSwatchRect(const QRect &Rect) const;
    /// The left edge of the text of row Index painted into Rect.
    int ItemTextLeft(int Index, const QRect &Rect) const;
    /// The text row Index shows: "255,102,000 - Orange" with ShowRGB, "Orange" without,
    /// the triple alone for a row without a name; empty for the "-" row.
    QString ItemDisplayText(int Index) const;

    /// Sets the geometry and places the label and the buttons at once (also while hidden).
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    /// Places the label by BoundLabelPosition and BoundLabelSpacing.
    void PlaceBoundLabel();
    /// Places the visible buttons one after the other past the box's right edge.
    void SetButtonsPosition();

signals:
    void OnChange();
    /// The paste button found no integer in the clipboard's text (Text, as it stands;
    /// empty when the clipboard holds no text). Nothing else happened.
    void PasteRejected(const QString &Text);

protected:
    bool event(QEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void moveEvent(QMoveEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;

private:
    /// Gives rows First to Last the text they show as their accessible text.
    void UpdateAccessibleTexts(int First, int Last);
    void SetupInternalLabel();
    void SetupButtonChangeColor();
    void SetupButtonCopyColor();
    void SetupButtonPasteColor();
    TQHComboButton *CreateButton(const QString &Name, const QString &Caption, const QString &Hint);
    void CopyColor();
    void PasteColor();
    /// Gives the label and the buttons the box's parent, visibility, enabled state and direction.
    void SyncSiblings();
    void PlaceSiblings();
    int FindColorRow(TColor Color) const;
    void RepaintRows();

    TColor FSelected = clBlack;
    TColorComboParams FParams;
    int FItemHeight = 16;
    QPointer<TQHComboBoundLabel> FBoundLabel;
    TLabelPosition FBoundLabelPosition = lpLeft;
    int FBoundLabelSpacing = 4;
    QPointer<TQHComboButton> FButtonChangeColor;
    QPointer<TQHComboButton> FButtonCopyColor;
    QPointer<TQHComboButton> FButtonPasteColor;
    int FButtonsSpacing = 2;
    TColorDialogFunc FColorDialog;
    QString FLastObjectName;
    bool FUpdatingAccessibleTexts = false;
};
