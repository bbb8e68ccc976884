#include "app/AddColorPanel.h"

#include "controls/BasicSpeedButton.h"
#include "controls/Panel.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int LabelSpacing = 3;
constexpr int EditHeight = 21;

// The header look of the main window's sections.
void ApplySectionLook(TQHNxFlipPanel &Panel)
{
    Panel.SetAdaptiveColors(false);
    Panel.SetHeaderColor(0xC1C1C1);
    Panel.SetHeaderColorTo(0xB9B9B9);
    Panel.SetHeaderHotColor(0xC8C8C8);
    Panel.SetHeaderHotColorTo(0xAAAAAA);
    Panel.SetHeaderHotTrack(true);
    Panel.SetHeaderHotBorderSize(0);
    Panel.SetHeaderTopGradientSize(1);
    QFont Font(QStringLiteral("Segoe UI"));
    Font.setPixelSize(11);
    Font.setBold(true);
    Panel.SetHeaderFont(Font);
    Panel.SetHeaderFontColor(3155491);
    Panel.SetHeaderHeight(20);
    Panel.SetHeaderStyle(hsGradient);
    Panel.SetToggleTriangleColor(0x6D4738);
    Panel.SetToggleTriangleCollapsedDeltaY(1);
}

void ApplyBodyLook(TQHPanel &Panel)
{
    TQHPanelAppearance &Look = *Panel.Appearance();
    Look.SetDrawGradient(true);
    Look.SetUpperGradientPercent(100);
    Look.UpperGradient()->SetOrientation(dgdAngle);
    Look.UpperGradient()->SetBalanceMode(bmMirror);
    Look.UpperGradient()->SetColorFrom(13816530);
    Look.UpperGradient()->SetColorTo(15132390);
    Look.BottomGradient()->SetColorFrom(15000804);
    Look.BottomGradient()->SetColorTo(14211288);
}

TQHBasicSpeedButton *MakeButton(const char *Name, const char *Caption, QWidget *Parent)
{
    auto *Button = new TQHBasicSpeedButton(Parent);
    Button->setObjectName(QLatin1String(Name));
    Button->SetCaption(QString::fromUtf8(Caption));
    Button->setAccessibleName(QString::fromUtf8(Caption));
    return Button;
}

} // namespace

TAddColorPanel::TAddColorPanel(QWidget *Parent) : TQHNxFlipPanel(Parent)
{
    setObjectName(QStringLiteral("fpAddColor"));
    ApplySectionLook(*this);
    SetCaption(QStringLiteral("ADD / REPLACE  COLOR"));
    SetFullHeight(DesignHeight);
    SetHeight(DesignHeight);

    pnAddColor = new TQHPanel(this);
    pnAddColor->setObjectName(QStringLiteral("pnAddColor"));
    ApplyBodyLook(*pnAddColor);
    auto *Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(pnAddColor);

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
    setTabOrder(edColorName, chAllowDuplicates);

    connect(sbtnAddColor, &TQHBasicSpeedButton::OnClick, this, &TAddColorPanel::AddColorClicked);
    connect(sbtnReplaceColor, &TQHBasicSpeedButton::OnClick, this, &TAddColorPanel::ReplaceColorClicked);

    SetLabelFont(QFont(QStringLiteral("Verdana"), 9));
    pnAddColor->installEventFilter(this);
    pnAddColor->resize(DesignBodyWidth, DesignHeight - HeaderHeight());
    PlaceControls();
}

TAddColorPanel::~TAddColorPanel() = default;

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

QRect TAddColorPanel::ControlRect(const QString &Name, int BodyWidth)
{
    // Right-anchored controls keep their distance to the right edge; the edit stretches.
    const int Grow = BodyWidth - DesignBodyWidth;
    if (Name == QLatin1String("edColorName"))
        return {11, 21, std::max(385 + Grow, 20), EditHeight};
    if (Name == QLatin1String("sbtnAddColor"))
        return {149 + Grow, 49, 247, 25};
    if (Name == QLatin1String("sbtnReplaceColor"))
        return {235 + Grow, 79, 161, 25};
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
    const int Width = pnAddColor->width();
    const QRect Edit = ControlRect(QStringLiteral("edColorName"), Width);
    edColorName->setGeometry(Edit);
    const int LabelHeight = lbColorName->sizeHint().height();
    lbColorName->setGeometry(Edit.left(), Edit.top() - LabelSpacing - LabelHeight, Edit.width(), LabelHeight);
    sbtnAddColor->setGeometry(ControlRect(QStringLiteral("sbtnAddColor"), Width));
    sbtnReplaceColor->setGeometry(ControlRect(QStringLiteral("sbtnReplaceColor"), Width));
    QRect Check = ControlRect(QStringLiteral("chAllowDuplicates"), Width);
    Check.setSize(chAllowDuplicates->sizeHint().expandedTo(Check.size()));
    chAllowDuplicates->setGeometry(Check);
}
