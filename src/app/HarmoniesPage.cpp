/*
 * Builds a scrolling page of swatch rows and fills them from two colours: FColor, which the rest
 * of the program sets, and FBlendColor, which the page's own controls can change too. SetColor
 * just marks the page stale and leaves the timing to FRefresh, while the step boxes, the blend
 * space and the blend colour call Recompute directly. Recompute reads the controls and hands each
 * row its new list of colours. What the user does on a row leaves the page as a signal; the page
 * copies nothing and changes no palette itself.
 */
#include "app/HarmoniesPage.h"

#include "app/PageRefresh.h"
#include "app/SwatchRow.h"
#include "color/ColorNotations.h"
#include "color/CssColor.h"
#include "color/TextHelpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Steps of the scales and the blend as the tab offers them; the command line goes further.
constexpr int MaxPageSteps = 30;

QString Html(TColor Color)
{
    return ColorToHtmlStr(Color, u"#", false);
}

} // namespace

THarmoniesPage::THarmoniesPage(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("SheetHarmonies"));
    // Recompute reads the spin boxes and FBlendRow, which do not exist yet at this point, so this
    // callback must not run before the constructor has finished.
    FRefresh = new TPageRefresh(*this, [this] { Recompute(); });
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The rows inside take the focus; the scroll area itself need not.
    scroll->setFocusPolicy(Qt::NoFocus);
    FContent = new QWidget(scroll);
    auto *content = new QVBoxLayout(FContent);

    for (TSchemeKind kind :
         {TSchemeKind::Complementary, TSchemeKind::Split, TSchemeKind::Analogous, TSchemeKind::Triadic,
          TSchemeKind::Tetradic, TSchemeKind::Tints, TSchemeKind::Shades, TSchemeKind::Tones}) {
        // The step box is created on reaching the first scale, which puts it between the harmonies
        // and the three scale rows.
        if (kind == TSchemeKind::Tints) {
            FScaleSteps = new QSpinBox(FContent);
            FScaleSteps->setObjectName(QStringLiteral("seScaleSteps"));
            FScaleSteps->setRange(2, MaxPageSteps);
            FScaleSteps->setValue(DefaultScaleSteps);
            FScaleSteps->setAccessibleName(QStringLiteral("Scale steps:"));
            auto *label = new QLabel(QStringLiteral("Scale &steps:"), FContent);
            label->setBuddy(FScaleSteps);
            auto *line = new QHBoxLayout;
            line->addWidget(label);
            line->addWidget(FScaleSteps);
            line->addStretch(1);
            content->addLayout(line);
            // Connected after setValue on purpose: an earlier connection would run Recompute while
            // FBlendRow and FBlendSteps are still null.
            connect(FScaleSteps, &QSpinBox::valueChanged, this, &THarmoniesPage::Recompute);
        }
        FRows << std::pair{kind, AddRow(SchemeKindTitle(kind).toString())};
        content->addWidget(FRows.back().second);
    }

    auto *blendBox = new QWidget(FContent);
    auto *blendForm = new QFormLayout(blendBox);
    blendForm->setContentsMargins(0, 8, 0, 0);
    FBlendEdit = new QLineEdit(Html(FBlendColor), blendBox);
    FBlendEdit->setObjectName(QStringLiteral("edBlendColor"));
    auto *fromGrid = new QPushButton(QStringLiteral("From &grid"), blendBox);
    fromGrid->setObjectName(QStringLiteral("btnBlendFromGrid"));
    fromGrid->setAccessibleName(QStringLiteral("Blend with the grid's color"));
    auto *colorLine = new QHBoxLayout;
    colorLine->addWidget(FBlendEdit, 1);
    colorLine->addWidget(fromGrid);
    auto *blendLabel = new QLabel(QStringLiteral("&Blend with:"), blendBox);
    // The field sits in a layout together with the button, and QFormLayout sets no buddy for a
    // layout, so the label's shortcut needs this call.
    blendLabel->setBuddy(FBlendEdit);
    blendForm->addRow(blendLabel, colorLine);
    FBlendSteps = new QSpinBox(blendBox);
    FBlendSteps->setObjectName(QStringLiteral("seBlendSteps"));
    FBlendSteps->setRange(2, MaxPageSteps);
    FBlendSteps->setValue(5);
    blendForm->addRow(QStringLiteral("Ble&nd steps:"), FBlendSteps);
    FBlendSpace = new QComboBox(blendBox);
    FBlendSpace->setObjectName(QStringLiteral("cbBlendSpace"));
    // The enum value travels as item data and Recompute casts it back, so the entries can be
    // reordered without touching the calculation.
    for (TBlendSpace space :
         {TBlendSpace::Oklch, TBlendSpace::Oklab, TBlendSpace::LinearSrgb, TBlendSpace::Srgb})
        FBlendSpace->addItem(BlendSpaceName(space).toString(), int(space));
    blendForm->addRow(QStringLiteral("Blend s&pace:"), FBlendSpace);
    FBlendEdit->setAccessibleName(QStringLiteral("Blend with:"));
    FBlendSteps->setAccessibleName(QStringLiteral("Blend steps:"));
    FBlendSpace->setAccessibleName(QStringLiteral("Blend space:"));
    content->addWidget(blendBox);
    FBlendRow = AddRow(QStringLiteral("Blend"));
    content->addWidget(FBlendRow);
    content->addStretch(1);

    // These connections come last because adding the first entry to an empty combo box changes its
    // current index, which would call Recompute before FBlendRow exists.
    connect(FBlendEdit, &QLineEdit::editingFinished, this, &THarmoniesPage::ApplyBlendText);
    connect(fromGrid, &QPushButton::clicked, this, &THarmoniesPage::BlendColorFromGridRequested);
    connect(FBlendSteps, &QSpinBox::valueChanged, this, &THarmoniesPage::Recompute);
    connect(FBlendSpace, &QComboBox::currentIndexChanged, this, &THarmoniesPage::Recompute);

    // The content gets its layout and rows before it is handed over, as QScrollArea requires; the
    // scroll area then owns it.
    scroll->setWidget(FContent);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

// The caller still has to put the returned row into a layout. FColor is read when the row asks to
// be added, not when the row is made, so the group name follows the current colour.
TSwatchRow *THarmoniesPage::AddRow(const QString &Title)
{
    auto *row = new TSwatchRow(Title, FContent);
    connect(row, &TSwatchRow::ColorChosen, this, &THarmoniesPage::ColorChosen);
    connect(row, &TSwatchRow::CopyRequested, this, &THarmoniesPage::CopyRequested);
    connect(row, &TSwatchRow::AddRequested, this,
            [this](const QString &RowTitle, const QList<TColor> &Colors) {
                emit AddGroupRequested(QStringLiteral("%1 of %2").arg(RowTitle, Html(FColor)), Colors);
            });
    return row;
}

// Returns null for a kind that the constructor gave no row.
TSwatchRow *THarmoniesPage::Row(TSchemeKind Kind) const
{
    for (const auto &[kind, row] : FRows)
        if (kind == Kind)
            return row;
    return nullptr;
}

void THarmoniesPage::SetColor(TColor Color)
{
    // The mask keeps the low 24 bits, so FColor holds plain red, green and blue without flag bits.
    FColor = ColorToRGB(Color) & 0xFFFFFF;
    FRefresh->MarkStale();
}

void THarmoniesPage::Refresh()
{
    FRefresh->Now();
}

// setText does not emit editingFinished, so ApplyBlendText does not run from here and the rows
// have to be recomputed explicitly. Unlike SetColor, this does not go through FRefresh.
void THarmoniesPage::SetBlendColor(TColor Color)
{
    FBlendColor = ColorToRGB(Color) & 0xFFFFFF;
    FBlendEdit->setText(Html(FBlendColor));
    Recompute();
}

void THarmoniesPage::ApplyBlendText()
{
    TColor color = clBlack;
    // Text that does not parse leaves the last good colour and the rows as they are. The
    // comparison saves a recalculation when the field is merely left, since editingFinished also
    // comes on loss of focus.
    if (TryStrToColorOrCss(TrimText(FBlendEdit->text()), color) && color != FBlendColor) {
        FBlendColor = color;
        Recompute();
    }
}

// The step count goes to ColorScheme for the harmonies as well as the scales, so one loop serves
// all kinds.
void THarmoniesPage::Recompute()
{
    for (const auto &[kind, row] : FRows)
        row->SetColors(ColorScheme(kind, FColor, FScaleSteps->value()));
    FBlendRow->SetColors(BlendColors(FColor, FBlendColor, FBlendSteps->value(),
                                     TBlendSpace(FBlendSpace->currentData().toInt())));
}
