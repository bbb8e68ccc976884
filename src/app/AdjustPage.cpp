/*
 * Edits one colour through two sets of sliders, OKLCH and HSL, and through six step commands.
 * FColor is the rounded colour, while FLch and the HSL fields hold the slider figures, which can
 * carry more than FColor does, such as the hue of a gray. A colour from outside enters by
 * SetColor, which stores it and leaves the display to FRefresh; a slider move enters by
 * SliderMoved, which updates the other set and the display at once. Both slider moves and commands
 * end in ColorChosen, but SetColor itself emits nothing.
 */
#include "app/AdjustPage.h"

#include "app/PageRefresh.h"
#include "color/ColorSpaces.h"
#include "controls/ColorTrackSlider.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Slider units: lightness and chroma in thousandths, hues in degrees, HSL
// saturation and lightness in percent.
constexpr double Thousandths = 1000;
// Upper end of the chroma slider, which therefore runs from 0 to 400 in thousandths.
constexpr double MaxChroma = 0.4;

struct TCommand {
    TColorAdjustment Adjustment;
    const char16_t *Text;
    const char *Name;
    QKeyCombination Key;
    const char16_t *Hint;
};

// FActions is filled in this order and Action looks entries up by the same index, so the two must
// stay parallel. The buttons go two to a row, which puts each pair of opposites side by side.
const TCommand Commands[] = {
    {TColorAdjustment::Lighter, u"&Lighter", "actLighter", Qt::ALT | Qt::Key_Up,
     u"Raise the OKLCH lightness of the active color by 0.05"},
    {TColorAdjustment::Darker, u"&Darker", "actDarker", Qt::ALT | Qt::Key_Down,
     u"Lower the OKLCH lightness of the active color by 0.05"},
    {TColorAdjustment::MoreSaturated, u"&More saturated", "actMoreSaturated", Qt::ALT | Qt::Key_Right,
     u"Raise the OKLCH chroma of the active color by 0.02"},
    {TColorAdjustment::LessSaturated, u"L&ess saturated", "actLessSaturated", Qt::ALT | Qt::Key_Left,
     u"Lower the OKLCH chroma of the active color by 0.02"},
    {TColorAdjustment::Warmer, u"&Warmer", "actWarmer", Qt::ALT | Qt::Key_PageUp,
     u"Turn the hue of the active color 10 degrees toward orange"},
    {TColorAdjustment::Cooler, u"&Cooler", "actCooler", Qt::ALT | Qt::Key_PageDown,
     u"Turn the hue of the active color 10 degrees toward blue"},
};

} // namespace

TAdjustPage::TAdjustPage(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("SheetAdjust"));
    // The callback touches every slider and value label, so it may run only after the rest of the
    // constructor has created them.
    FRefresh = new TPageRefresh(*this, [this] { ShowValues(); });
    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    // The slider's enum value is also its grid row, so the order of TSlider is the order on the
    // page.
    const auto add = [&](TSlider Which, const QString &Label, int Maximum, int Step, int Page) {
        auto *slider = AddSlider(Which, Label, Maximum, Step, Page);
        auto *label = new QLabel(Label, this);
        label->setBuddy(slider);
        FValues[Which] = new QLabel(this);
        // Reserves room for a typical figure, so the column does not change width, and the sliders
        // with it, as the digits change.
        FValues[Which]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0.000 ")));
        grid->addWidget(label, Which, 0);
        grid->addWidget(slider, Which, 1);
        grid->addWidget(FValues[Which], Which, 2);
    };
    add(OkL, QStringLiteral("OKLCH &lightness:"), 1000, 10, 50);
    add(OkC, QStringLiteral("OKLCH c&hroma:"), int(MaxChroma * Thousandths), 5, 20);
    add(OkH, QStringLiteral("OKLCH h&ue:"), 360, 1, 15);
    add(HslH, QStringLiteral("HSL hu&e:"), 359, 1, 15);
    add(HslS, QStringLiteral("HSL &saturation:"), 100, 1, 10);
    add(HslL, QStringLiteral("HSL l&ightness:"), 100, 1, 10);

    auto *buttons = new QGridLayout;
    int i = 0;
    for (const TCommand &command : Commands) {
        auto *action = new QAction(QString::fromUtf16(command.Text), this);
        action->setObjectName(QString::fromLatin1(command.Name));
        action->setShortcut(QKeySequence(command.Key));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setStatusTip(QString::fromUtf16(command.Hint));
        action->setToolTip(action->statusTip());
        // The step starts from FColor at the time of the click; only the kind of adjustment is
        // fixed in the lambda.
        connect(action, &QAction::triggered, this,
                [this, adjustment = command.Adjustment] { Choose(AdjustColor(FColor, adjustment)); });
        FActions << action;
        auto *button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(button, i / 2, i % 2);
        ++i;
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->addStretch(1);
}

TColorTrackSlider *TAdjustPage::AddSlider(TSlider Which, const QString &Label, int Maximum, int Step,
                                          int Page)
{
    auto *slider = new TColorTrackSlider(this);
    slider->setObjectName(QStringLiteral("slAdjust%1").arg(int(Which)));
    // The ampersand marks the label's shortcut key and would be noise in the accessible name.
    slider->setAccessibleName(QString(Label).remove(u'&'));
    slider->setRange(0, Maximum);
    slider->setSingleStep(Step);
    slider->setPageStep(Page);
    // The track is painted with the same ColorAt that SliderMoved uses, so the colour under the
    // handle is the one a move there selects.
    slider->SetTrackColor([this, Which](int Value) { return ColorAt(Which, Value); });
    connect(slider, &QSlider::valueChanged, this, [this, Which] { SliderMoved(Which); });
    FSliders[Which] = slider;
    return slider;
}

QAction *TAdjustPage::Action(TColorAdjustment Adjustment) const
{
    for (int i = 0; i < FActions.size(); ++i)
        if (Commands[i].Adjustment == Adjustment)
            return FActions[i];
    return nullptr;
}

// Gives the colour that results when one slider stands at Value and the other figures of its set
// stay as they are. It changes no state, so the track can ask for many values. For example, 650 on
// the lightness slider is L = 0.65, and 180 on the HSL hue slider is passed on as 0.5.
TColor TAdjustPage::ColorAt(TSlider Which, int Value) const
{
    TOklch lch = FLch;
    // A gray has no hue and may carry NaN here; 0 stands in so that the conversion gets a number.
    if (std::isnan(lch.H))
        lch.H = 0;
    switch (Which) {
    case OkL:
        lch.L = Value / Thousandths;
        return OklchToColorKeepingLightness(lch);
    case OkC:
        lch.C = Value / Thousandths;
        return OklchToColor(lch);
    case OkH:
        lch.H = Value;
        return OklchToColor(lch);
    case HslH:
        return HslToColor(Value / 360.0, FHslS / 100.0, FHslL / 100.0);
    case HslS:
        return HslToColor(FHslH / 360.0, Value / 100.0, FHslL / 100.0);
    case HslL:
        return HslToColor(FHslH / 360.0, FHslS / 100.0, Value / 100.0);
    case SliderCount:
        break;
    }
    return FColor;
}

void TAdjustPage::SliderMoved(TSlider Which)
{
    const int value = FSliders[Which]->value();
    const TColor color = ColorAt(Which, value);
    // The slider's own figure is kept as set, not as the rounded colour gives it
    // back, so a hue stays where it was put while the chroma is 0.
    switch (Which) {
    case OkL:
        FLch.L = value / Thousandths;
        break;
    case OkC:
        FLch.C = value / Thousandths;
        break;
    case OkH:
        FLch.H = value;
        break;
    case HslH:
        FHslH = value;
        break;
    case HslS:
        FHslS = value;
        break;
    case HslL:
        FHslL = value;
        break;
    case SliderCount:
        break;
    }
    // Relies on the three OKLCH sliders coming first in TSlider.
    const bool okSlider = Which <= OkH;
    FColor = color;
    if (okSlider) {
        const THslValues hsl = ColorToHsl(color, 360, 100, 100);
        // The HSL hue slider ends at 359, so a hue of 360 wraps to 0.
        FHslH = hsl.H % 360;
        FHslS = hsl.S;
        FHslL = hsl.L;
    } else {
        const TOklch lch = ColorToOklch(color);
        // When the HSL sliders reach a gray, the conversion yields no hue; the previous one is
        // kept, so the OKLCH hue slider does not jump.
        FLch = {lch.L, lch.C, std::isnan(lch.H) ? FLch.H : lch.H};
    }
    ShowValues();
    // Emitted last, so a receiver that reads Color() or the sliders finds them up to date.
    emit ColorChosen(color);
}

// Emits even if the colour did not change, and passes FColor, which SetColor has reduced to plain
// RGB.
void TAdjustPage::Choose(TColor Color)
{
    SetColor(Color);
    emit ColorChosen(FColor);
}

void TAdjustPage::SetColor(TColor Color)
{
    const TColor rgb = ColorToRGB(Color) & 0xFFFFFF;
    // A receiver of ColorChosen may hand the same colour back. Returning here keeps the exact
    // slider figures, which a new conversion from the rounded colour would overwrite.
    if (rgb == FColor && !FRefresh->IsStale())
        return;
    FColor = rgb;
    const TOklch lch = ColorToOklch(rgb);
    // A gray keeps the last known hue, or 0 if there is none yet, so raising the chroma again
    // returns to that hue.
    FLch = {lch.L, lch.C, std::isnan(lch.H) ? (std::isnan(FLch.H) ? 0 : FLch.H) : lch.H};
    const THslValues hsl = ColorToHsl(rgb, 360, 100, 100);
    FHslH = hsl.H % 360;
    FHslS = hsl.S;
    FHslL = hsl.L;
    FRefresh->MarkStale();
}

void TAdjustPage::Refresh()
{
    FRefresh->Now();
}

void TAdjustPage::ShowValues()
{
    const int values[SliderCount] = {int(std::lround(FLch.L * Thousandths)),
                                     int(std::lround(FLch.C * Thousandths)),
                                     int(std::lround(FLch.H)) % 360,
                                     FHslH,
                                     FHslS,
                                     FHslL};
    for (int i = 0; i < SliderCount; ++i) {
        // Without the blocker setValue would call SliderMoved, which would replace the stored
        // figures with rounded ones and emit ColorChosen for a mere display update.
        const QSignalBlocker blocker(FSliders[i]);
        FSliders[i]->setValue(values[i]);
        // Needed even where the value stays the same, because each track's colours depend on the
        // other figures too.
        FSliders[i]->InvalidateTrack();
    }
    FValues[OkL]->setText(QString::number(FLch.L, 'f', 3));
    FValues[OkC]->setText(QString::number(FLch.C, 'f', 3));
    FValues[OkH]->setText(QString::number(FLch.H, 'f', 1) + u'°');
    FValues[HslH]->setText(QString::number(FHslH) + u'°');
    FValues[HslS]->setText(QString::number(FHslS) + u'%');
    FValues[HslL]->setText(QString::number(FHslL) + u'%');
}
