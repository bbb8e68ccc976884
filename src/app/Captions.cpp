/*
 * Holds the list of sample texts and turns it into captions on a panel. CreateDefaultCaptions
 * fills a TCaptionList, and AssignCaptionsToPanel rebuilds the panel's captions from it, composing
 * each text with CaptionPanelText. The list is not linked to the panel, so a change to it shows
 * only after the next assignment.
 */
#include "app/Captions.h"

#include "app/UiFonts.h"
#include "color/Apca.h"
#include "color/ColorNotations.h"
#include "color/Contrast.h"
#include "controls/Gradient.h"
#include "controls/Panel.h"

#include <QSignalBlocker>

#include <array>

namespace {

struct TSample {
    const char16_t *Suffix;
    int Gray;
};

// The percentages count toward black while Gray counts toward white: "Gray 80%" is 51, a fifth of
// 255.
constexpr std::array<TSample, 8> Samples = {{
    {u" - White", 255},
    {u" - Gray 5%", 242},
    {u" - Gray 15%", 217},
    {u" - Gray 25%", 192},
    {u" - Gray 35%", 165},
    {u" - Gray 50%", 128},
    {u" - Gray 80%", 51},
    {u" - Black", 0},
}};

constexpr int SampleFontSize = 9;

} // namespace

void TCaptionList::AddColor(const QString &Text, TColor FontColor, const QString &FontName, int FontSize,
                            TFontStyles FontStyle)
{
    FItems.push_back({Text, true, {FontName, FontColor, FontSize, FontStyle}});
}

void TCaptionList::SetCaptionsFontSize(int FontSize)
{
    for (TCaptionParams &item : FItems)
        item.Font.Size = FontSize;
}

void TCaptionList::SetCaptionsVisible(bool Visible)
{
    for (TCaptionParams &item : FItems)
        item.Visible = Visible;
}

// Replaces whatever the list held, so calling it again does not double the samples.
void CreateDefaultCaptions(TCaptionList &List)
{
    List.Clear();
    for (const TSample &sample : Samples)
        List.AddColor(QStringLiteral("Sample Text") + QString::fromUtf16(sample.Suffix),
                      GrayColor(sample.Gray), QStringLiteral("Verdana"), SampleFontSize, {});
    List.SetCaptionsFontSize(SampleFontSize);
}

// Starts with its own " - " because CaptionPanelText puts no separator before a suffix. The text
// colour is passed before the background; APCA depends on which is which, so swapping them would
// change the Lc figure.
QString ContrastCaptionSuffix(const TCaptionParams &Caption, TColor Background)
{
    return QStringLiteral(" - ") + ContrastSummary(Caption.Font.Color, Background) + QStringLiteral(", Lc ") +
           QString::number(ApcaContrast(Caption.Font.Color, Background), 'f', 1);
}

QString CaptionPanelText(const TCaptionParams &Caption, bool bShowRgbColors, bool bShowHtmlColors,
                         const TCaptionSuffix &Suffix, TColor Background)
{
    QString text = Caption.Text;
    if (bShowRgbColors)
        text += QStringLiteral(" - ") + ColorToRgbStr(Caption.Font.Color, 3, u'0', u",");
    if (bShowHtmlColors)
        text += QStringLiteral(" - ") + ColorToHtmlStr(Caption.Font.Color, u"#", false);
    // The suffix is optional; an empty function adds nothing, and Background is then unused.
    if (Suffix)
        text += Suffix(Caption, Background);
    return text;
}

void AssignCaptionsToPanel(const TCaptionList &List, TQHCustomPanel &Panel, bool bShowRgbColors,
                           bool bShowHtmlColors, int CaptionSpacing, const TCaptionSuffix &Suffix,
                           TColor Background)
{
    TQHPanelCaptions &captions = *Panel.Captions();
    {
        // One repaint for the whole rebuild.
        const QSignalBlocker block(captions);
        captions.Clear();
        int y = FirstCaptionY;
        for (int i = 0; i < List.Count(); ++i) {
            const TCaptionParams item = List.GetItems(i);
            TQHPanelCaption *caption = captions.Add();
            caption->SetText(CaptionPanelText(item, bShowRgbColors, bShowHtmlColors, Suffix, Background));
            caption->SetVisible(item.Visible);
            caption->SetFont(UiFont(item.Font.Name, item.Font.Size, item.Font.Style));
            caption->SetFontColor(item.Font.Color);
            caption->SetPosY(y);
            caption->SetHorizontalPosition(thpCenter);
            caption->SetVerticalPosition(tvpFromTop);
            caption->SetPosX(0);
            caption->SetMarginX(0);
            caption->SetMarginY(0);
            // Advances for hidden captions as well, so hiding one leaves a gap and the others stay
            // put. With a spacing of 20 the third caption sits at FirstCaptionY + 40.
            y += CaptionSpacing;
        }
    }
    Panel.update();
}
