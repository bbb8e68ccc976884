#pragma once

// The sample texts of the preview: a list of caption records and their
// transfer onto a decorated panel's captions.

#include "color/Color.h"
#include "storage/FontStyle.h"

#include <QString>

#include <functional>
#include <vector>

class TQHCustomPanel;

struct TFontParams {
    QString Name;
    TColor Color = clBlack;
    int Size = 0;
    TFontStyles Style;
};

struct TCaptionParams {
    QString Text; // without the colour suffix
    bool Visible = true;
    TFontParams Font;
};

/// An ordered list of caption records; items are copied in and out.
class TCaptionList {
public:
    void Clear() { FItems.clear(); }
    /// Appends a visible item with the given text and font values.
    void AddColor(const QString &Text, TColor FontColor, const QString &FontName, int FontSize,
                  TFontStyles FontStyle);
    void SetCaptionsFontSize(int FontSize);
    void SetCaptionsVisible(bool Visible);
    int Count() const { return static_cast<int>(FItems.size()); }
    TCaptionParams GetItems(int Index) const { return FItems.at(static_cast<std::size_t>(Index)); }

private:
    std::vector<TCaptionParams> FItems;
};

/// More text appended to a sample's text, given the sample and the colour it is shown on.
using TCaptionSuffix = std::function<QString(const TCaptionParams &Caption, TColor Background)>;

/// " - ", the WCAG contrast of the caption's colour on Background with its grade,
/// and the APCA Lc: " - 12.6:1 AAA, Lc -95.6" for white on #333333.
QString ContrastCaptionSuffix(const TCaptionParams &Caption, TColor Background);

/// Fills List with the eight samples, white through six grays to black.
void CreateDefaultCaptions(TCaptionList &List);

/// The text a caption shows: its text, " - " and the RGB notation of its
/// colour when ShowRgbColors, " - " and the HTML notation when ShowHtmlColors,
/// then the suffix (if any) for the background.
QString CaptionPanelText(const TCaptionParams &Caption, bool bShowRgbColors, bool bShowHtmlColors,
                         const TCaptionSuffix &Suffix = {}, TColor Background = clNone);

/// The vertical distance between two captions on the panel.
inline constexpr int DefaultCaptionSpacing = 25;
/// Where the first caption stands below the panel's top border.
inline constexpr int FirstCaptionY = 10;

/// Rebuilds Panel's captions from List: from the top at y = 10, CaptionSpacing
/// apart, centred, in each item's font, colour and visibility.
void AssignCaptionsToPanel(const TCaptionList &List, TQHCustomPanel &Panel, bool bShowRgbColors,
                           bool bShowHtmlColors, int CaptionSpacing = DefaultCaptionSpacing,
                           const TCaptionSuffix &Suffix = {}, TColor Background = clNone);
