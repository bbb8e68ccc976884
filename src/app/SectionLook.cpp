/*
 * Gives flip panels one common header look and fills each with a single inner panel painted with a
 * gradient. PrepareSection styles and sizes the section itself, while AddSectionBody creates the
 * child panel, colours it through ApplySectionGradient and lays it out to the section's edges. The
 * constants hold what both steps share, so a change there reaches every section built here.
 */
#include "app/SectionLook.h"

#include "app/UiFonts.h"
#include "controls/FlipPanel.h"
#include "controls/Panel.h"

#include <QVBoxLayout>

namespace {

constexpr int SectionWidth = 437;
constexpr int SectionHeaderHeight = 20;
constexpr TColor SectionHeaderFontColor = 3155491;
// The four gradient colours are greys: in hexadecimal 0xD2D2D2, 0xE6E6E6, 0xE4E4E4 and 0xD8D8D8.
constexpr TColor BodyFrom = 13816530;
constexpr TColor BodyTo = 15132390;
constexpr TColor BottomFrom = 15000804;
constexpr TColor BottomTo = 14211288;

} // namespace

void PrepareSection(TQHNxFlipPanel &Section, const char *Name, const QString &Caption, int Height)
{
    Section.setObjectName(QLatin1String(Name));
    Section.SetCaption(Caption);
    Section.setAccessibleName(Caption);
    Section.SetAdaptiveColors(false);
    Section.SetHeaderStyle(hsGradient);
    Section.SetHeaderColor(0xC1C1C1);
    Section.SetHeaderColorTo(0xB9B9B9);
    Section.SetHeaderHotColor(0xC8C8C8);
    Section.SetHeaderHotColorTo(0xAAAAAA);
    Section.SetHeaderHotTrack(true);
    Section.SetHeaderHotBorderSize(0);
    Section.SetHeaderTopGradientSize(1);
    Section.SetHeaderHeight(SectionHeaderHeight);
    // UiFontPixels scales the 11 design pixels by 0.9375 to 10.3125 and rounds them to 10.
    Section.SetHeaderFont(UiFontPixels(u"Segoe UI", 11, fsBold));
    Section.SetHeaderFontColor(SectionHeaderFontColor);
    Section.SetToggleTriangleColor(0x6D4738);
    Section.SetToggleTriangleCollapsedDeltaY(1);
    Section.resize(SectionWidth, Height);
    Section.SetHeight(Height);
    Section.SetFullHeight(Height);
}

TQHPanel *AddSectionBody(TQHNxFlipPanel &Section, const char *Name)
{
    auto *body = new TQHPanel(&Section);
    body->setObjectName(QLatin1String(Name));
    ApplySectionGradient(*body, BodyFrom, BodyTo);
    // A widget holds one layout, so this function is meant to run once per section.
    auto *layout = new QVBoxLayout(&Section);
    layout->setContentsMargins(0, 0, 0, 0);
    // The section's height is its own (collapsed, reduced, full), not its content's.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(body);
    return body;
}

void ApplySectionGradient(TQHPanel &Panel, TColor From, TColor To)
{
    TQHPanelAppearance &look = *Panel.Appearance();
    look.UpperGradient()->SetOrientation(dgdAngle);
    look.UpperGradient()->SetBalanceMode(bmMirror);
    // The caller's colours go to the upper gradient alone; the bottom one gets fixed colours.
    look.UpperGradient()->SetColorFrom(From);
    look.UpperGradient()->SetColorTo(To);
    look.SetUpperGradientPercent(100);
    look.BottomGradient()->SetColorFrom(BottomFrom);
    look.BottomGradient()->SetColorTo(BottomTo);
}
