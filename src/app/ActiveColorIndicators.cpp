/*
 * Builds the toolbar strip and keeps its three-bar diagram and two colour indicators in step with
 * one active colour. The constructor creates the child panels with their bars and captions, and
 * SetActiveColor afterwards only changes those existing items, finding them by index. The captions
 * double as the store for copying: a mouse release on an indicator reaches eventFilter, which
 * reads the text back through IndicatorCopyText and emits CopyRequested. The order in which bars
 * and captions are added is therefore part of the contract between these methods.
 */
#include "app/ActiveColorIndicators.h"

#include "app/ColorHints.h"
#include "app/HintRenderer.h"
#include "app/UiFonts.h"
#include "color/Contrast.h"
#include "color/Notations.h"
#include "colors/QtColor.h"
#include "controls/Canvas.h"

#include <QMouseEvent>

#include <array>

namespace {

constexpr QSize StripSize(311, 28);
constexpr QSize IndicatorSize(80, 28);
constexpr TColor StripFrom = 15658734;
constexpr TColor StripTo = 13948116;
constexpr TColor DiagFrom = 13092807;
constexpr TColor DiagTo = 13816530;
constexpr TColor DiagBorder = 12303291;
constexpr TColor BottomFrom = 15000804;
constexpr TColor BottomTo = 14211288;

// Place and colour of one diagram bar. The bar's index in Bars, not a field, decides which channel
// it shows.
struct TBarDef {
    int PosY;
    TColor Color;
};
// The order must stay red, green, blue, because UpdateRGBDiag pairs bar i with channel i. TColor
// keeps red in its low byte: 5395189 is 0x5252F5, so red is 0xF5 = 245 and green and blue are 0x52
// = 82. With a height of 6 the bars cover rows 2 to 7, 10 to 15 and 18 to 23, which leaves two
// free rows between them.
constexpr std::array<TBarDef, 3> Bars = {{
    {2, 5395189},  // red, RGB(245, 82, 82)
    {10, 5557567}, // green, RGB(63, 205, 84)
    {18, 14917184} // blue, RGB(64, 158, 227)
}};

void SetBottomGradient(TQHPanel &Panel)
{
    Panel.Appearance()->BottomGradient()->SetColorFrom(BottomFrom);
    Panel.Appearance()->BottomGradient()->SetColorTo(BottomTo);
}

// Compares each side's pen first, so sides that already have the colour are not set again when the
// same colour is shown twice.
void SetBorderPens(TQHPanel &Panel, TColor Color)
{
    TQHPanelBorders &borders = *Panel.Appearance()->Borders();
    for (TQHPanelBorder *border : {borders.Left(), borders.Right(), borders.Top(), borders.Bottom()})
        if (border->Pen().color() != ToQColor(Color))
            border->SetPenColor(Color);
}

TQHPanel *MakeIndicator(const char *Name, const QString &AccessibleName, const QString &Description,
                        QWidget *Parent)
{
    auto *panel = new TQHPanel(Parent);
    panel->setObjectName(QLatin1String(Name));
    panel->resize(IndicatorSize);
    panel->setAccessibleName(AccessibleName);
    panel->setAccessibleDescription(Description);
    SetBottomGradient(*panel);
    InstallHintRenderer(panel);
    return panel;
}

// Adds two empty captions, the upper at 1 and the lower at 13. ShowIndicator and IndicatorCopyText
// rely on this order: caption 0 is the RGB text and caption 1 the HTML text. Call it once per
// panel, since a second call would append two more.
void AddIndicatorCaptions(TQHPanel &Panel)
{
    const QFont font = UiFont(u"Segoe UI", 8);
    for (int posY : {1, 13}) {
        TQHPanelCaption *caption = Panel.Captions()->Add();
        caption->SetFont(font);
        caption->SetPosY(posY);
        caption->SetHorizontalPosition(thpCenter);
        caption->SetVerticalPosition(tvpFromTop);
    }
}

void ShowCaption(TQHPanelCaption &Caption, const QString &Text, TColor Color)
{
    if (Caption.Text() != Text)
        Caption.SetText(Text);
    if (Caption.FontColor() != Color)
        Caption.SetFontColor(Color);
}

} // namespace

TActiveColorIndicators::TActiveColorIndicators(QWidget *Parent) : TQHPanel(Parent)
{
    setObjectName(QStringLiteral("pnMainToolbarBg"));
    setFixedSize(StripSize);
    TQHPanelAppearance &look = *Appearance();
    look.SetUpperGradientPercent(100);
    look.SetDrawBorder(false);
    look.UpperGradient()->SetColorFrom(StripFrom);
    look.UpperGradient()->SetColorTo(StripTo);
    SetBottomGradient(*this);

    pnCurrentColorDiag = MakeIndicator(
        "pnCurrentColorDiag", QStringLiteral("RGB diagram"),
        QStringLiteral("The red, green and blue channels of the active color as three bars"), this);
    TQHPanelAppearance &diag = *pnCurrentColorDiag->Appearance();
    diag.UpperGradient()->SetOrientation(dgdAngle);
    diag.UpperGradient()->SetBalanceMode(bmMirror);
    diag.UpperGradient()->SetColorFrom(DiagFrom);
    diag.UpperGradient()->SetColorTo(DiagTo);
    SetBorderPens(*pnCurrentColorDiag, DiagBorder);
    // The bars get everything but their length here; right margin and visibility follow from the
    // colour in UpdateRGBDiag.
    for (const TBarDef &def : Bars) {
        TQHPanelHorizontalBar *bar = pnCurrentColorDiag->HorizontalBars()->Add();
        bar->SetHeight(6);
        bar->SetPosY(def.PosY);
        bar->SetLeftMargin(1);
        bar->SetDrawGradient(false);
        bar->SetBackgroundColor(def.Color);
        bar->SetBorder(QPen(ToQColor(def.Color), 1));
    }

    pnToolbarActiveColor = MakeIndicator(
        "pnToolbarActiveColor", QStringLiteral("Active color"),
        QStringLiteral("The active color in RGB and HTML notation; a left click copies the RGB text, a "
                       "right click the HTML text"),
        this);
    pnToolbarActiveColorInverted = MakeIndicator(
        "pnToolbarActiveColorInverted", QStringLiteral("Inverted color"),
        QStringLiteral("The inverted active color in RGB and HTML notation; a left click copies the RGB "
                       "text, a right click the HTML text"),
        this);
    // Both pointers are assigned before the filter is installed, because eventFilter recognises
    // the indicators by comparing against them. The diagram gets no filter, so clicks on it copy
    // nothing.
    for (TQHPanel *indicator : {pnToolbarActiveColor, pnToolbarActiveColorInverted}) {
        indicator->Appearance()->SetDrawGradient(false);
        AddIndicatorCaptions(*indicator);
        indicator->installEventFilter(this);
    }

    // The right button copies here; no context menu of a parent (the window's menu of its
    // bars) may open over the strip and take the button's release.
    setContextMenuPolicy(Qt::PreventContextMenu);

    // Right-aligned on the strip: diagram, active colour, inverted colour.
    const int right = StripSize.width();
    // With a strip of 311 and indicators of 80 the left edges are 231, 151 and 71, which leaves
    // the first 71 pixels of the strip free.
    pnToolbarActiveColorInverted->move(right - IndicatorSize.width(), 0);
    pnToolbarActiveColor->move(right - 2 * IndicatorSize.width(), 0);
    pnCurrentColorDiag->move(right - 3 * IndicatorSize.width(), 0);
}

// Scales the channel's percentage to W pixels and rounds to a whole pixel. With W = 78, 50 percent
// gives 39. The product is formed in double, so the float percentage loses no further precision
// before rounding.
int TActiveColorIndicators::BarLength(int Value, int W)
{
    const float pct = ChannelPercent(Value);
    return RoundHalfEven(static_cast<double>(pct) * W / 100);
}

void TActiveColorIndicators::UpdateRGBDiag(TColor Color)
{
    const TRgbChannels ch = GetRgbChannels(Color);
    const std::array<int, 3> values = {ch.R, ch.G, ch.B};
    // One pixel on each side is kept out of the room for the bars, so an 80 pixel diagram leaves
    // 78. The left one matches the left margin of 1 set in the constructor.
    const int w = pnCurrentColorDiag->width() - 2;
    for (int i = 0; i < 3; ++i) {
        TQHPanelHorizontalBar &bar = *pnCurrentColorDiag->HorizontalBars()->Items(i);
        const int len = BarLength(values[static_cast<std::size_t>(i)], w);
        // A bar has no length of its own; it is set through the space left on its right. At w = 78
        // a length of 39 gives a margin of 78 - 39 - 1 = 38, and a bar of full length gets a
        // margin of 1.
        const int margin = len < w ? w - len - 1 : 1;
        if (bar.RightMargin() != margin)
            bar.SetRightMargin(margin);
        // A channel that rounds to no pixels hides its bar altogether, as the margin alone does
        // not express an empty bar.
        if (bar.Visible() != (len > 0))
            bar.SetVisible(len > 0);
    }
    pnCurrentColorDiag->setToolTip(RgbDiagramHint(Color));
    pnCurrentColorDiag->update();
}

// Brings one indicator to the given colours and texts. Colours and captions are compared with what
// is already there and set only on a difference, so repeated calls with the same colour change
// little.
void TActiveColorIndicators::ShowIndicator(TQHPanel &Indicator, TColor Background, TColor TextColor,
                                           const QString &RgbText, const QString &HtmlText,
                                           const QString &Hint)
{
    if (Indicator.Appearance()->BackgroundColor() != Background)
        Indicator.Appearance()->SetBackgroundColor(Background);
    // The border is the average of the background and gray, so it follows the colour shown instead
    // of being fixed like the diagram's.
    SetBorderPens(Indicator, AvgColor(Background, clGray));
    ShowCaption(*Indicator.Captions()->Items(0), RgbText, TextColor);
    ShowCaption(*Indicator.Captions()->Items(1), HtmlText, TextColor);
    Indicator.setToolTip(Hint);
}

void TActiveColorIndicators::SetActiveColor(TColor Color)
{
    UpdateRGBDiag(Color);
    const TColor inverted = InvertColor(Color);
    // Each indicator's text is the other's colour, unless the two are too close to read.
    ShowIndicator(*pnToolbarActiveColor, Color, ReadableTextColor(Color, inverted),
                  FormatNotation(TNotation::Rgb, Color), FormatNotation(TNotation::Html, Color),
                  ActiveColorHint(Color));
    // The roles are swapped for the second indicator: the inverted colour is the background and
    // the active colour the wanted text. Its hint function takes the colour already inverted.
    ShowIndicator(*pnToolbarActiveColorInverted, inverted, ReadableTextColor(inverted, Color),
                  FormatNotation(TNotation::Rgb, inverted), FormatNotation(TNotation::Html, inverted),
                  InvertedColorHint(inverted));
}

// Reads the captions rather than a stored colour, so the copied text is exactly the one on
// display. A panel with fewer than two captions gives an empty text, which eventFilter takes as
// nothing to copy.
QString TActiveColorIndicators::IndicatorCopyText(const TQHPanel &Indicator, Qt::MouseButton Button)
{
    if (Indicator.Captions()->Count() < 2)
        return {};
    if (Button == Qt::LeftButton)
        return Indicator.Captions()->Items(0)->Text();
    if (Button == Qt::RightButton)
        return Indicator.Captions()->Items(1)->Text();
    return {};
}

bool TActiveColorIndicators::eventFilter(QObject *Watched, QEvent *Event)
{
    const bool indicator = Watched == pnToolbarActiveColor || Watched == pnToolbarActiveColorInverted;
    // The press is taken too, so that the release comes back to the indicator.
    if (indicator && Event->type() == QEvent::MouseButtonPress)
        return true;
    // The release is consumed for every button, including those that copy nothing; CopyRequested
    // is emitted only for a text that is not empty.
    if (indicator && Event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(Event);
        const QString text = IndicatorCopyText(*static_cast<TQHPanel *>(Watched), mouse->button());
        if (!text.isEmpty())
            emit CopyRequested(text);
        return true;
    }
    return TQHPanel::eventFilter(Watched, Event);
}
