#pragma once

// The focusable push button with a PNG glyph. It paints its own face from one
// of the five state looks of its TQHButtonAppearance, with the glyph and the
// caption on top.

#include "color/Color.h"
#include "controls/ActionLink.h"
#include "controls/ButtonAppearance.h"
#include "controls/ButtonColorMap.h"
#include "controls/GlyphEffects.h"
#include "controls/TagExt.h"

#include <QImage>
#include <QPushButton>

class QAction;
class QPainter;
class QShortcut;

/// The standard kinds of a bitmap button. Each but bkCustom brings a caption,
/// a glyph and a modal result of its own.
enum TBitBtnKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll,
};

/// Results a button can end its dialog with (QDialog::done); mrOk equals
/// QDialog::Accepted, mrNone ends nothing.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,
    mrHelp = 9,
    mrTryAgain = 10,
    mrContinue = 11,
    mrAll = 12,
};

/// The standard caption of a kind ("&Yes", ...); empty for bkCustom.
QString BitBtnKindCaption(TBitBtnKind Kind);

/// The modal result a kind sets: mrNone for bkCustom, bkHelp and bkClose.
int BitBtnKindModalResult(TBitBtnKind Kind);

/// The 16 x 16 glyph of a kind, drawn from its SVG at PixelRatio; null for bkCustom.
QImage BitBtnKindGlyph(TBitBtnKind Kind, qreal PixelRatio = 1.0);

/// The tag of a PNG button.
class TQHButtonTagExt : public TQHTagExt {};

/// The state look a PNG button paints with.
enum TQHPngButtonLook {
    pblNormal,
    pblHot,
    pblDown,
    pblFocused,
    pblDisabled,
};

class TQHPngButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QImage PngImage READ PngImage WRITE SetPngImage NOTIFY PngImageChanged)
    Q_PROPERTY(int PngOptions READ PngOptionsValue WRITE SetPngOptionsValue NOTIFY PngOptionsChanged)
    Q_PROPERTY(TQHButtonAppearance *Appearance READ Appearance CONSTANT)
    Q_PROPERTY(
        TQHButtonColorMapType ColorMapType READ ColorMapType WRITE SetColorMapType NOTIFY ColorMapTypeChanged)
    Q_PROPERTY(TButtonLayout Layout READ Layout WRITE SetLayout NOTIFY LayoutChanged)
    Q_PROPERTY(int Margin READ Margin WRITE SetMargin NOTIFY MarginChanged)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing NOTIFY SpacingChanged)
    Q_PROPERTY(bool ThemesActive READ ThemesActive WRITE SetThemesActive)
    Q_PROPERTY(TBitBtnKind Kind READ Kind WRITE SetKind NOTIFY KindChanged)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel NOTIFY CancelChanged)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult NOTIFY ModalResultChanged)
    Q_PROPERTY(QAction *Action READ Action WRITE SetAction)

public:
    explicit TQHPngButton(QWidget *Parent = nullptr);
    explicit TQHPngButton(const QString &Text, QWidget *Parent = nullptr);
    ~TQHPngButton() override;

    QImage PngImage() const { return FPngImage; }
    TPngOptions PngOptions() const { return FPngOptions; }
    TQHButtonAppearance *Appearance() const { return FAppearance; }
    TQHButtonColorMapType ColorMapType() const { return FColorMapType; }
    TButtonLayout Layout() const { return FLayout; }
    int Margin() const { return FMargin; }
    int Spacing() const { return FSpacing; }
    bool ThemesActive() const { return FThemesActive; }
    QAction *Action() const { return FActionLink.Action(); }
    TBitBtnKind Kind() const { return FKind; }
    bool Cancel() const { return FCancel; }
    int ModalResult() const { return FModalResult; }
    /// A free-use tag for the button's host.
    TQHButtonTagExt &TagExt() { return FTagExt; }
    const TQHButtonTagExt &TagExt() const { return FTagExt; }

    /// Takes a copy (a null image clears it) without its gamma information.
    void SetPngImage(const QImage &Value);
    void SetPngOptions(TPngOptions Value);
    /// Copies another appearance into this button's own.
    void SetAppearance(const TQHButtonAppearance &Value) { FAppearance->Assign(Value); }
    /// Stores the type and, unless it is cmtCustom, applies its predefined map.
    void SetColorMapType(TQHButtonColorMapType Value);
    void SetLayout(TButtonLayout Value);
    void SetMargin(int Value); // -1 centres; values below -1 are ignored
    void SetSpacing(int Value);
    /// With themes, hovering repaints without raising OnMouseEnter / OnMouseLeave.
    void SetThemesActive(bool Value) { FThemesActive = Value; }

    /// A kind other than bkCustom sets the kind's caption, glyph and modal
    /// result, makes bkOK and bkYes the default button and bkCancel and bkNo
    /// the cancel button (and every other kind neither). bkCustom only stores.
    void SetKind(TBitBtnKind Value);
    /// A cancel button is clicked by Esc anywhere in its window while it is
    /// visible and enabled.
    void SetCancel(bool Value);
    /// A click ends the button's QDialog with this result; mrNone does not.
    /// A bkClose button closes its window instead.
    void SetModalResult(int Value);

    /// Links an action: the button follows its text, tooltip, enabled state,
    /// visibility and (while the button has no image of its own) its icon,
    /// and a click triggers it. nullptr unlinks.
    void SetAction(QAction *Value);

    /// Recolours all state looks and both frame pens.
    void ApplyColorMap(const TQHButtonColorMap &Map) { FAppearance->ApplyColorMap(Map); }

    /// Sets font family and point size on the button and on all five state looks.
    void SetFontNameAndSize(const QString &Name, int Size);

    /// True while the button is the default button.
    bool IsFocused() const { return isDefault(); }
    /// True while the mouse is over the button.
    bool Over() const { return FOver; }
    bool ImageFromAction() const { return FImageFromAction; }

    /// The look the next paint uses, and its state parameters.
    TQHPngButtonLook CurrentLook() const;
    TQHItemStateParams *LookParams(TQHPngButtonLook Look) const;

    /// Where glyph and caption go in the current state.
    TGlyphTextLayout GlyphTextLayout() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void OnMouseEnter();
    void OnMouseLeave();
    void PngImageChanged();
    void PngOptionsChanged();
    void ColorMapTypeChanged();
    void LayoutChanged();
    void MarginChanged();
    void SpacingChanged();
    void KindChanged();
    void CancelChanged();
    void ModalResultChanged();

protected:
    void paintEvent(QPaintEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    int PngOptionsValue() const { return static_cast<int>(FPngOptions); }
    void SetPngOptionsValue(int Value) { SetPngOptions(TPngOptions(Value)); }
    void ActionChanged(const QAction &Action);
    void EndWindow();
    void DrawStateLook(QPainter &P);
    void DrawStandardFace(QPainter &P);
    QString ShownText() const;

    bool FOver = false;
    QImage FPngImage;
    TPngOptions FPngOptions = pngBlendOnDisabled;
    bool FImageFromAction = false;
    bool FMouseInControl = false;
    TQHButtonAppearance *FAppearance;
    TQHButtonColorMapType FColorMapType = cmtCustom;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    bool FThemesActive = false;
    TActionLink FActionLink{*this, [this](const QAction &A) { ActionChanged(A); }};
    TQHButtonTagExt FTagExt;
    TBitBtnKind FKind = bkCustom;
    bool FCancel = false;
    int FModalResult = mrNone;
    QShortcut *FCancelShortcut = nullptr;
};
