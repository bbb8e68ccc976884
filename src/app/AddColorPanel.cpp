/*
 * Lays out the section for adding or replacing a colour by hand, without a Qt layout, and passes
 * its button clicks on as signals. ControlRect computes the rectangles from the body's width, and
 * PlaceControls applies them and corrects for the font and style in use. Placement runs again
 * whenever the body is resized, which the event filter on pnAddColor notices, or the label's font
 * changes. PlaceControls uses every control, so all of them must exist before the filter is
 * installed or SetLabelFont is called.
 */
#include "app/AddColorPanel.h"

#include "app/SectionLook.h"

#include "controls/BasicSpeedButton.h"
#include "controls/Panel.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

constexpr int LabelSpacing = 3;
constexpr int EditHeight = 21;

TQHBasicSpeedButton *MakeButton(const char *Name, const char *Caption, QWidget *Parent)
{
    auto *button = new TQHBasicSpeedButton(Parent);
    button->setObjectName(QLatin1String(Name));
    button->SetCaption(QString::fromUtf8(Caption));
    button->setAccessibleName(QString::fromUtf8(Caption));
    return button;
}

} // namespace

TAddColorPanel::TAddColorPanel(QWidget *Parent) : TQHNxFlipPanel(Parent)
{
    PrepareSection(*this, "fpAddColor", QStringLiteral("ADD / REPLACE  COLOR"), DesignHeight);
    pnAddColor = AddSectionBody(*this, "pnAddColor");

    lbColorName = new QLabel(QStringLiteral("Color name:"), pnAddColor);
    lbColorName->setObjectName(QStringLiteral("lbColorName"));
    edColorName = new QLineEdit(pnAddColor);
    edColorName->setObjectName(QStringLiteral("edColorName"));
    edColorName->setAccessibleName(QStringLiteral("Color name:"));
    lbColorName->setBuddy(edColorName);
    sbtnAddColor = MakeButton("sbtnAddColor", "Add selected color to current palette", pnAddColor);
    sbtnReplaceColor = MakeButton("sbtnReplaceColor", "Replace selected color", pnAddColor);
    sbtnReplaceColor->SetAppearance(*sbtnAddColor->Appearance());
    chAllowDuplicates = new QCheckBox(QStringLiteral("Allow duplicates"), pnAddColor);
    chAllowDuplicates->setObjectName(QStringLiteral("chAllowDuplicates"));
    chAllowDuplicates->setAutoFillBackground(false);
    // Tab goes from the name straight to the check box, although the two buttons are created
    // between them.
    setTabOrder(edColorName, chAllowDuplicates);

    connect(sbtnAddColor, &TQHBasicSpeedButton::OnClick, this, &TAddColorPanel::AddColorClicked);
    connect(sbtnReplaceColor, &TQHBasicSpeedButton::OnClick, this, &TAddColorPanel::ReplaceColorClicked);

    SetLabelFont(QFont(QStringLiteral("Verdana"), 9));
    pnAddColor->installEventFilter(this);
    pnAddColor->resize(DesignBodyWidth, DesignHeight - HeaderHeight());
    // Qt holds back the resize event of a widget that is not yet shown, so the filter cannot be
    // relied on for the first placement and it is done directly.
    PlaceControls();
}

TAddColorPanel::~TAddColorPanel() = default;

// The actions come on top of the OnClick connections made in the constructor, which stay in place.
void TAddColorPanel::SetActions(QAction *AddColor, QAction *ReplaceColor)
{
    sbtnAddColor->SetAction(AddColor);
    sbtnReplaceColor->SetAction(ReplaceColor);
}

void TAddColorPanel::SetLabelFont(const QFont &Font)
{
    lbColorName->setFont(Font);
    PlaceControls();
}

QString TAddColorPanel::ColorName() const
{
    return edColorName->text();
}

bool TAddColorPanel::AllowDuplicates() const
{
    return chAllowDuplicates->isChecked();
}

// The numbers are for a body of 437, where the edit and both buttons end at x = 396. For a body of
// 500, grow is 63: the edit becomes 448 wide, the buttons start at 212 and 298, and all three end
// at 459. The edit never gets narrower than 20, and an unknown name gives a null rectangle.
QRect TAddColorPanel::ControlRect(const QString &Name, int BodyWidth)
{
    // Right-anchored controls keep their distance to the right edge; the edit stretches.
    const int grow = BodyWidth - DesignBodyWidth;
    if (Name == QLatin1String("edColorName"))
        return {11, 21, std::max(385 + grow, 20), EditHeight};
    if (Name == QLatin1String("sbtnAddColor"))
        return {149 + grow, 49, 247, 25};
    if (Name == QLatin1String("sbtnReplaceColor"))
        return {235 + grow, 79, 161, 25};
    if (Name == QLatin1String("chAllowDuplicates"))
        return {11, 82, 150, 17};
    return {};
}

bool TAddColorPanel::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == pnAddColor && Event->type() == QEvent::Resize)
        PlaceControls();
    return TQHNxFlipPanel::eventFilter(Watched, Event);
}

void TAddColorPanel::PlaceControls()
{
    if (!pnAddColor)
        return;
    const int width = pnAddColor->width();
    const QRect edit = ControlRect(QStringLiteral("edColorName"), width);
    edColorName->setGeometry(edit);
    const int labelHeight = lbColorName->sizeHint().height();
    // The label is placed upward from the edit, so a larger font moves its top and leaves the gap
    // of 3 alone. A label 15 high starts at 21 - 3 - 15 = 3.
    lbColorName->setGeometry(edit.left(), edit.top() - LabelSpacing - labelHeight, edit.width(), labelHeight);
    sbtnAddColor->setGeometry(ControlRect(QStringLiteral("sbtnAddColor"), width));
    sbtnReplaceColor->setGeometry(ControlRect(QStringLiteral("sbtnReplaceColor"), width));
    QRect check = ControlRect(QStringLiteral("chAllowDuplicates"), width);
    // The design size is a minimum; a font or style that needs more room enlarges the check box
    // instead of cutting off its text.
    check.setSize(chAllowDuplicates->sizeHint().expandedTo(check.size()));
    chAllowDuplicates->setGeometry(check);
    // The place is that of the box and its text, which the style centres in the widget.
    QStyleOptionButton option;
    // initFrom copies the widget's current rectangle, so this has to follow setGeometry; otherwise
    // the style would measure the old size.
    option.initFrom(chAllowDuplicates);
    option.text = chAllowDuplicates->text();
    const int shown = chAllowDuplicates->style()
                          ->subElementRect(QStyle::SE_CheckBoxClickRect, &option, chAllowDuplicates)
                          .top();
    // Moves the widget up by the empty space above its visible part. If the box and text start 2
    // pixels down, the widget goes from y = 82 to 80 and they appear at 82.
    if (shown != 0)
        chAllowDuplicates->move(check.x(), check.y() - shown);
}
