/*
 * Shows how the active colour reads as text on a second colour and offers the nearest shade that
 * reaches a chosen contrast level. All output comes from Update, which reads FColor, FBackground
 * and the level box and rewrites the labels, the swatch and the button. A new text colour only
 * marks the page stale, while a new background or level runs Update at once. The page does not
 * adopt a shade itself: a click emits ColorChosen, and the colour comes back only if the owner
 * calls SetColor.
 */
#include "app/ContrastPage.h"

#include "app/PageRefresh.h"
#include "color/Apca.h"
#include "color/ColorNotations.h"
#include "color/Contrast.h"
#include "color/CssColor.h"
#include "color/TextHelpers.h"
#include "controls/SwatchButton.h"
#include "palette/ContrastMatrix.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Html(TColor Color)
{
    return ColorToHtmlStr(Color, u"#", false);
}

QString Mark(bool Passes)
{
    return Passes ? QStringLiteral("pass") : QStringLiteral("fail");
}

struct TLevelChoice {
    const char16_t *Text;
    TContrastLevel Level;
};

// The position in this table is also the index in the level box: the constructor adds the texts in
// this order and ChosenLevel looks the level up by index. Rows may be added or moved here without
// touching either.
const TLevelChoice Levels[] = {
    {u"WCAG AA (4.5:1)", {TContrastLevel::Aa}},  {u"WCAG AAA (7:1)", {TContrastLevel::Aaa}},
    {u"APCA Lc 60", {TContrastLevel::Apca, 60}}, {u"APCA Lc 75", {TContrastLevel::Apca, 75}},
    {u"APCA Lc 90", {TContrastLevel::Apca, 90}},
};

} // namespace

TContrastPage::TContrastPage(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("SheetContrast"));
    // Update writes to the labels, the level box and the swatch created further down, so this
    // callback must not run before the constructor has finished.
    FRefresh = new TPageRefresh(*this, [this] { Update(); });
    auto *form = new QFormLayout;
    FText = new QLabel(this);
    FText->setObjectName(QStringLiteral("lbContrastText"));
    FText->setTextFormat(Qt::PlainText);
    form->addRow(QStringLiteral("Text:"), FText);

    FBackgroundEdit = new QLineEdit(Html(FBackground), this);
    FBackgroundEdit->setObjectName(QStringLiteral("edContrastBackground"));
    FBackgroundEdit->setAccessibleName(QStringLiteral("Background:"));
    auto *fromGrid = new QPushButton(QStringLiteral("From &grid"), this);
    fromGrid->setObjectName(QStringLiteral("btnContrastFromGrid"));
    fromGrid->setAccessibleName(QStringLiteral("Background from the grid's color"));
    auto *backgroundLine = new QHBoxLayout;
    backgroundLine->addWidget(FBackgroundEdit, 1);
    backgroundLine->addWidget(fromGrid);
    auto *backgroundLabel = new QLabel(QStringLiteral("&Background:"), this);
    backgroundLabel->setBuddy(FBackgroundEdit);
    form->addRow(backgroundLabel, backgroundLine);

    FFigures = new QLabel(this);
    FFigures->setObjectName(QStringLiteral("lbContrastFigures"));
    // Plain text on one line: it changes with every colour, and a selectable or
    // wrapped label is laid out as a document each time.
    FFigures->setTextFormat(Qt::PlainText);
    FFigures->setAccessibleName(QStringLiteral("Contrast"));
    form->addRow(QStringLiteral("Contrast:"), FFigures);

    FLevel = new QComboBox(this);
    FLevel->setObjectName(QStringLiteral("cbContrastLevel"));
    FLevel->setAccessibleName(QStringLiteral("Level:"));
    // The first item added makes itself current and emits currentIndexChanged. The box is
    // therefore filled before that signal is connected to Update, because FShade and FShadeNote
    // are still null here.
    for (const TLevelChoice &choice : Levels)
        FLevel->addItem(QString::fromUtf16(choice.Text));
    form->addRow(QStringLiteral("&Level:"), FLevel);

    FShade = new TSwatchButton(this);
    FShade->setObjectName(QStringLiteral("btnPassingShade"));
    FShadeNote = new QLabel(this);
    FShadeNote->setWordWrap(true);
    FShadeNote->setTextFormat(Qt::PlainText);
    FUseShade = new QPushButton(QStringLiteral("&Use this shade"), this);
    FUseShade->setObjectName(QStringLiteral("btnUsePassingShade"));
    auto *shadeLine = new QHBoxLayout;
    shadeLine->addWidget(FShade);
    shadeLine->addWidget(FShadeNote, 1);
    shadeLine->addWidget(FUseShade);
    form->addRow(QStringLiteral("Nearest passing shade:"), shadeLine);

    auto *matrix = new QPushButton(QStringLiteral("Palette contrast &matrix..."), this);
    matrix->setObjectName(QStringLiteral("btnContrastMatrix"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addWidget(matrix, 0, Qt::AlignLeft);
    layout->addStretch(1);

    // Runs on Enter and when the edit loses focus. Text that names no colour is left as typed and
    // FBackground keeps its value; a valid one, CSS names included, is rewritten by SetBackground
    // in HTML form. That setText does not emit editingFinished, so there is no loop.
    connect(FBackgroundEdit, &QLineEdit::editingFinished, this, [this] {
        TColor color = clBlack;
        if (TryStrToColorOrCss(TrimText(FBackgroundEdit->text()), color))
            SetBackground(color);
    });
    connect(fromGrid, &QPushButton::clicked, this, &TContrastPage::BackgroundFromGridRequested);
    connect(matrix, &QPushButton::clicked, this, &TContrastPage::MatrixRequested);
    connect(FLevel, &QComboBox::currentIndexChanged, this, &TContrastPage::Update);
    // Sends the colour the last Update put on the swatch. When no shade exists the swatch is
    // hidden and the button disabled, so the colour left from an earlier pair cannot be chosen.
    const auto useShade = [this] { emit ColorChosen(FShade->Color()); };
    connect(FShade, &QAbstractButton::clicked, this, useShade);
    connect(FUseShade, &QPushButton::clicked, this, useShade);
}

TContrastLevel TContrastPage::ChosenLevel() const
{
    // The index is -1 when the box has no current item; the clamp turns that into row 0, WCAG AA.
    const int index = std::clamp(FLevel->currentIndex(), 0, int(std::size(Levels)) - 1);
    return Levels[index].Level;
}

void TContrastPage::SetColor(TColor Color)
{
    // Only the low 24 bits are kept, so the figures and the comparison with the shade work on a
    // plain RGB value. The labels still show the former colour until the refresh runs; a caller
    // that needs them at once calls Refresh.
    FColor = ColorToRGB(Color) & 0xFFFFFF;
    FRefresh->MarkStale();
}

void TContrastPage::Refresh()
{
    FRefresh->Now();
}

void TContrastPage::SetBackground(TColor Color)
{
    // Stored first, then shown: the edit always ends up with the normalised text, whatever form
    // the colour was given in. Update also picks up an FColor that was still waiting for its
    // refresh.
    FBackground = ColorToRGB(Color) & 0xFFFFFF;
    FBackgroundEdit->setText(Html(FBackground));
    Update();
}

void TContrastPage::Update()
{
    FText->setText(Html(FColor));
    // The WCAG ratio is the same whichever colour comes first, but the APCA value depends on which
    // one is the text, so the order of text, then background has to be kept in these calls.
    const double ratio = ContrastRatio(FColor, FBackground);
    const TContrastMarks marks = ContrastMarksOf(ratio);
    FFigures->setText(QStringLiteral("WCAG %1:1, AA %2, AA large %3, AAA %4, AAA large %5; APCA Lc %6")
                          .arg(ContrastRatioText(ratio, 2), Mark(marks.Aa), Mark(marks.AaLarge),
                               Mark(marks.Aaa), Mark(marks.AaaLarge),
                               QString::number(ApcaContrast(FColor, FBackground), 'f', 1)));

    const std::optional<TColor> shade = NearestPassingShade(FColor, FBackground, ChosenLevel());
    FShade->setVisible(shade.has_value());
    // Disabled both when there is no shade and when the shade equals the text colour, where using
    // it would change nothing.
    FUseShade->setEnabled(shade && *shade != FColor);
    if (!shade) {
        FShadeNote->setText(
            QStringLiteral("No lightness of this hue reaches the level on %1.").arg(Html(FBackground)));
        return;
    }
    FShade->SetColor(*shade);
    FShade->SetCaption(Html(*shade));
    FShade->setAccessibleName(QStringLiteral("Nearest passing shade: %1").arg(Html(*shade)));
    // A shade equal to the text colour means that the pair already reaches the level; otherwise
    // the note gives the figures of the shade, not those of the current text colour.
    FShadeNote->setText(*shade == FColor
                            ? QStringLiteral("The pair passes already.")
                            : QStringLiteral("WCAG %1:1, APCA Lc %2")
                                  .arg(ContrastRatioText(ContrastRatio(*shade, FBackground), 2),
                                       QString::number(ApcaContrast(*shade, FBackground), 'f', 1)));
}
