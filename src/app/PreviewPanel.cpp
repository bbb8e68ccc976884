/*
 * Builds a strip of buttons over a colour area and keeps the sample texts on that area in step
 * with the caption list. FCaptionList holds the samples' own data and pnColor the copy on display:
 * AssignCaptionsToPanel rebuilds the copy, after which PlaceCaptions fits it to the height and
 * ApplyColorVision recolours it. ShowColor and SetCaptionSuffix take the lighter path through
 * UpdateCaptionTexts, which changes only texts. An event filter on pnColor repeats the placing on
 * resize and show.
 */
#include "app/PreviewPanel.h"

#include "app/HintRenderer.h"
#include "app/UiFonts.h"
#include "colors/QtColor.h"
#include "controls/BasicSpeedButton.h"
#include "controls/Canvas.h"
#include "controls/Panel.h"
#include "controls/PanelGeometry.h"

#include <QEvent>
#include <QFontMetrics>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr TColor StripFrom = 13816530;
constexpr TColor StripTo = 12961221;
constexpr TColor SeparatorColor = 11974326;
constexpr TColor LabelFrom = 6974058;
constexpr TColor LabelTo = 4276545;
constexpr TColor LabelText = 15263976;
constexpr TColor BottomFrom = 15000804;
constexpr TColor BottomTo = 14211288;
constexpr TColor DesignColor = 15263976;
constexpr int LabelWidth = 67;
constexpr QSize ButtonSize(60, 18);
constexpr int ButtonTop = 1;
// Each button starts one separator after the previous one ends: 69 + 60 + 1 = 130 and 130 + 60 + 1
// = 191. A change to ButtonSize's width must be carried through to HideX and ContrastX.
constexpr int ShowX = 69;
constexpr int HideX = 130;
constexpr int ContrastX = 191;

void SetBottomGradient(TQHPanel &Panel, TColor From, TColor To)
{
    Panel.Appearance()->BottomGradient()->SetColorFrom(From);
    Panel.Appearance()->BottomGradient()->SetColorTo(To);
}

// The strip's gradient shows through the button in its normal state, since border and background
// are transparent there.
TQHBasicSpeedButton *MakeStripButton(const char *Name, const QString &Caption, const QString &Hint, int X,
                                     QWidget *Parent)
{
    auto *button = new TQHBasicSpeedButton(Parent);
    button->setObjectName(QLatin1String(Name));
    button->setGeometry(QRect(QPoint(X, ButtonTop), ButtonSize));
    button->setFont(UiFont(u"Segoe UI", 8));
    button->SetCaption(Caption);
    button->setAccessibleName(Caption);
    button->setToolTip(Hint);
    button->Appearance()->Normal()->SetTransparentBorder(true);
    button->Appearance()->Normal()->SetTransparentBackground(true);
    InstallHintRenderer(button);
    return button;
}

} // namespace

TPreviewPanel::TPreviewPanel(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("PreviewPanel"));

    pnCaptionsToolbar = new TQHPanel(this);
    pnCaptionsToolbar->setObjectName(QStringLiteral("pnCaptionsToolbar"));
    pnCaptionsToolbar->setFixedHeight(StripHeight);
    TQHPanelAppearance &strip = *pnCaptionsToolbar->Appearance();
    strip.SetUpperGradientPercent(100);
    strip.UpperGradient()->SetColorFrom(StripFrom);
    strip.UpperGradient()->SetColorTo(StripTo);
    SetBottomGradient(*pnCaptionsToolbar, BottomFrom, BottomTo);
    // Separators right of "Show", "Hide" and "Contrast", at these x in the strip.
    const int borderLeft = strip.Borders()->Left()->Visible() ? strip.Borders()->Left()->Pen().width() : 0;
    // Gives x = 129, 190 and 251, the free pixel right of each button.
    for (int x : {HideX - 1, ContrastX - 1, ContrastX + ButtonSize.width()}) {
        TQHPanelVerticalLine *line = pnCaptionsToolbar->VerticalLines()->Add();
        line->SetPen(QPen(ToQColor(SeparatorColor), 1));
        // Line positions count from inside the left border: with a border 1 wide, x = 129 is set
        // as 128.
        line->SetPosX(x - borderLeft);
    }

    pnCaptionLabel = new TQHPanel(pnCaptionsToolbar);
    pnCaptionLabel->setObjectName(QStringLiteral("pnCaptionLabel"));
    pnCaptionLabel->setGeometry(0, 0, LabelWidth, StripHeight);
    pnCaptionLabel->Appearance()->UpperGradient()->SetColorFrom(LabelFrom);
    pnCaptionLabel->Appearance()->UpperGradient()->SetColorTo(LabelTo);
    // The colours are swapped against the upper gradient, so the lower part runs back to the shade
    // the upper one began with.
    SetBottomGradient(*pnCaptionLabel, LabelTo, LabelFrom);
    TQHPanelCaption *label = pnCaptionLabel->Captions()->Add();
    label->SetText(QStringLiteral("CAPTIONS"));
    label->SetFont(UiFont(u"Segoe UI", 8, fsBold));
    label->SetFontColor(LabelText);
    label->SetHorizontalPosition(thpCenter);
    label->SetVerticalPosition(tvpCenter);

    sbtnShowCaptions = MakeStripButton("sbtnShowCaptions", QStringLiteral("Show"),
                                       QStringLiteral("Show panel captions"), ShowX, pnCaptionsToolbar);
    sbtnHideCaptions = MakeStripButton("sbtnHideCaptions", QStringLiteral("Hide"),
                                       QStringLiteral("Hide panel captions"), HideX, pnCaptionsToolbar);
    connect(sbtnShowCaptions, &TQHBasicSpeedButton::OnClick, this, &TPreviewPanel::ShowPanelCaptions);
    connect(sbtnHideCaptions, &TQHBasicSpeedButton::OnClick, this, &TPreviewPanel::HidePanelCaptions);

    sbtnContrast = new QToolButton(pnCaptionsToolbar);
    sbtnContrast->setObjectName(QStringLiteral("sbtnContrast"));
    sbtnContrast->setGeometry(QRect(QPoint(ContrastX, ButtonTop), ButtonSize));
    sbtnContrast->setFont(UiFont(u"Segoe UI", 8));
    sbtnContrast->setText(QStringLiteral("Contrast"));
    sbtnContrast->setAccessibleName(QStringLiteral("Contrast"));
    sbtnContrast->setToolTip(QStringLiteral("Show the contrast ratio of each sample text"));
    sbtnContrast->setCheckable(true);
    sbtnContrast->setAutoRaise(true);
    InstallHintRenderer(sbtnContrast);
    // toggled also fires when SetContrastChecked changes the state, so ContrastToggled is not
    // limited to clicks.
    connect(sbtnContrast, &QToolButton::toggled, this, &TPreviewPanel::ContrastToggled);

    pnColor = new TQHPanel(this);
    pnColor->setObjectName(QStringLiteral("pnColor"));
    pnColor->Appearance()->SetDrawGradient(false);
    SetBottomGradient(*pnColor, BottomFrom, BottomTo);
    // FColor still holds clNone, so the early return in ShowColor is not taken and the background
    // is really set.
    ShowColor(DesignColor);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnCaptionsToolbar);
    layout->addWidget(pnColor, 1);
    pnColor->installEventFilter(this);
}

// Placing depends on both the height and the visibility of pnColor, hence the two event types. The
// base class result is returned, so pnColor still handles the event itself.
bool TPreviewPanel::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == pnColor && (Event->type() == QEvent::Resize || Event->type() == QEvent::Show))
        PlaceCaptions();
    return QWidget::eventFilter(Watched, Event);
}

// The tallest caption font decides the room kept for the last line. With 8 captions 20 apart, a
// line height of 15 and a room of 160, the top is 160 - 140 - 15 = 5, if FirstCaptionY is not
// smaller. A room of 100 gives -55, which is clamped to 0, and the last samples then run past the
// bottom.
void TPreviewPanel::PlaceCaptions()
{
    TQHPanelCaptions &captions = *pnColor->Captions();
    const int count = captions.Count();
    if (count == 0)
        return;
    int lineHeight = 0;
    for (int i = 0; i < count; ++i)
        lineHeight = std::max(lineHeight, QFontMetrics(captions.Items(i)->Font()).height());
    const TPanelBorderWidths borders = PanelBorderWidths(*pnColor->Appearance()->Borders());
    const int room = pnColor->height() - borders.Top - borders.Bottom;
    // Until it is shown the preview has no height of its own yet: the design places.
    const int top = pnColor->isVisible()
                        ? std::clamp(room - (count - 1) * FCaptionSpacing - lineHeight, 0, FirstCaptionY)
                        : FirstCaptionY;
    bool moved = false;
    {
        // Keeps the captions from signalling every single move; the one update() below repaints
        // them together.
        const QSignalBlocker block(captions);
        for (int i = 0; i < count; ++i) {
            TQHPanelCaption &caption = *captions.Items(i);
            if (caption.PosY() != top + i * FCaptionSpacing) {
                caption.SetPosY(top + i * FCaptionSpacing);
                moved = true;
            }
        }
    }
    if (moved)
        pnColor->update();
}

// The leading :: picks the free function; inside the class the plain name would find this method
// again.
void TPreviewPanel::CreateDefaultCaptions()
{
    ::CreateDefaultCaptions(FCaptionList);
    AssignCaptionsToPanel(false, true);
}

void TPreviewPanel::AssignCaptionsToPanel(bool bShowRgbColors, bool bShowHtmlColors)
{
    // Remembered because UpdateCaptionTexts later builds the same texts without being passed the
    // flags.
    FShowRgbColors = bShowRgbColors;
    FShowHtmlColors = bShowHtmlColors;
    ::AssignCaptionsToPanel(FCaptionList, *pnColor, bShowRgbColors, bShowHtmlColors, FCaptionSpacing, FSuffix,
                            FColor);
    // The rebuild starts from the list's own positions and colours, so the fitting and any colour
    // simulation have to be applied again after it.
    PlaceCaptions();
    if (FVision != TColorVision::Normal)
        ApplyColorVision();
}

void TPreviewPanel::SetColorVision(TColorVision Vision)
{
    if (Vision == FVision)
        return;
    FVision = Vision;
    ApplyColorVision();
}

// Starts from FColor and the list's colours, not from those on the panel, so switching between
// deficiencies never simulates an already simulated colour.
void TPreviewPanel::ApplyColorVision()
{
    pnColor->Appearance()->SetBackgroundColor(SimulateColorVision(FVision, FColor));
    TQHPanelCaptions &captions = *pnColor->Captions();
    // Both counts bound the loop: CaptionList() lets callers change the list, and the panel
    // follows only at the next rebuild.
    for (int i = 0; i < captions.Count() && i < FCaptionList.Count(); ++i)
        captions.Items(i)->SetFontColor(SimulateColorVision(FVision, FCaptionList.GetItems(i).Font.Color));
}

// Show and Hide both go back to HTML notations without RGB values, whatever was displayed before.
void TPreviewPanel::ShowPanelCaptions()
{
    FCaptionList.SetCaptionsVisible(true);
    AssignCaptionsToPanel(false, true);
}

void TPreviewPanel::HidePanelCaptions()
{
    FCaptionList.SetCaptionsVisible(false);
    AssignCaptionsToPanel(false, true);
}

void TPreviewPanel::SetCaptionSuffix(TCaptionSuffix Suffix)
{
    // Noted before the move: removing a suffix must refresh the texts as well, while replacing
    // none by none needs no work.
    const bool hadSuffix = static_cast<bool>(FSuffix);
    FSuffix = std::move(Suffix);
    if (hadSuffix || FSuffix)
        UpdateCaptionTexts();
}

void TPreviewPanel::UpdateCaptionTexts()
{
    TQHPanelCaptions &captions = *pnColor->Captions();
    // Texts are matched by index, which needs equal counts; otherwise the panel is rebuilt from
    // the list.
    if (captions.Count() != FCaptionList.Count()) {
        AssignCaptionsToPanel(FShowRgbColors, FShowHtmlColors);
        return;
    }
    for (int i = 0; i < captions.Count(); ++i) {
        const QString text =
            CaptionPanelText(FCaptionList.GetItems(i), FShowRgbColors, FShowHtmlColors, FSuffix, FColor);
        if (captions.Items(i)->Text() != text)
            captions.Items(i)->SetText(text);
    }
}

void TPreviewPanel::ShowColor(TColor Color)
{
    if (Color == FColor)
        return;
    // Must be stored before UpdateCaptionTexts, which hands FColor to the suffix function.
    FColor = Color;
    pnColor->Appearance()->SetBackgroundColor(SimulateColorVision(FVision, Color));
    // Without a suffix the caption texts do not follow the shown colour, so the background is
    // enough.
    if (FSuffix)
        UpdateCaptionTexts();
}

bool TPreviewPanel::ContrastChecked() const
{
    return sbtnContrast->isChecked();
}

void TPreviewPanel::SetContrastChecked(bool Checked)
{
    sbtnContrast->setChecked(Checked);
}
