#include "app/MainLayout.h"

#include "app/ActiveColorIndicators.h"
#include "app/AddColorPanel.h"
#include "app/ColorPickerPanel.h"
#include "app/ConverterPanel.h"
#include "app/PaletteInfoPage.h"
#include "app/PreviewPanel.h"
#include "app/SectionLook.h"
#include "app/UiFonts.h"
#include "color/Color.h"
#include "color/ColorComboBox.h"
#include "color/QtColor.h"
#include "controls/BasicSpeedButton.h"
#include "controls/Canvas.h"
#include "controls/Panel.h"
#include "controls/PngButton.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int LeftColumnWidth = 437;
constexpr int SplitterWidth = 6;
constexpr TColor LeftBackground = 12171705;
constexpr TColor RightBackground = 14737632;

// A plain coloured surface standing for a region not built yet.
QWidget *MakePanel(const char *Name, TColor Background, QWidget *Parent)
{
    auto *Panel = new QWidget(Parent);
    Panel->setObjectName(QLatin1String(Name));
    Panel->setAutoFillBackground(true);
    QPalette Palette = Panel->palette();
    Palette.setColor(QPalette::Window, ToQColor(Background));
    Panel->setPalette(Palette);
    return Panel;
}

} // namespace

TMainLayout::TMainLayout(QMainWindow *Window)
{
    pnMainToolbarBg = new TActiveColorIndicators(Window);

    QHAdvSplitter1 = new QSplitter(Qt::Horizontal, Window);
    QHAdvSplitter1->setObjectName(QStringLiteral("QHAdvSplitter1"));
    QHAdvSplitter1->setHandleWidth(SplitterWidth);
    QHAdvSplitter1->setOpaqueResize(true);
    QHAdvSplitter1->setChildrenCollapsible(false);

    pnLeftBg = new TQHPanel(QHAdvSplitter1);
    pnLeftBg->setObjectName(QStringLiteral("pnLeftBg"));
    pnLeftBg->Appearance()->SetDrawGradient(false);
    pnLeftBg->Appearance()->SetDrawBorder(false);
    pnLeftBg->Appearance()->SetBackgroundColor(LeftBackground);
    auto *LeftLayout = new QVBoxLayout(pnLeftBg);
    LeftLayout->setContentsMargins(0, 0, 0, 0);
    LeftLayout->setSpacing(0);

    fpColorPicker = new TColorPickerPanel(pnLeftBg);
    fpSetColor = new TConverterPanel(pnLeftBg);
    fpAddColor = new TAddColorPanel(pnLeftBg);
    chAllowDuplicates = fpAddColor->chAllowDuplicates;
    Preview = new TPreviewPanel(pnLeftBg);
    for (QWidget *Section : {static_cast<QWidget *>(fpColorPicker), static_cast<QWidget *>(fpSetColor),
                             static_cast<QWidget *>(fpAddColor)})
        LeftLayout->addWidget(Section);
    LeftLayout->addWidget(Preview, 1);

    QWidget *RightBg = MakePanel("pnRightBg", RightBackground, QHAdvSplitter1);
    auto *RightLayout = new QVBoxLayout(RightBg);
    RightLayout->setContentsMargins(0, 0, 0, 0);
    pc = new QTabWidget(RightBg);
    pc->setObjectName(QStringLiteral("pc"));
    pc->setDocumentMode(true);
    SheetPalette = new QWidget(pc);
    SheetPalette->setObjectName(QStringLiteral("SheetPalette"));
    (new QVBoxLayout(SheetPalette))->setContentsMargins(0, 0, 0, 0);
    SheetInfo = new TPaletteInfoPage(pc);
    pc->addTab(SheetPalette, QStringLiteral("Color Palette"));
    pc->addTab(SheetInfo, QStringLiteral("Info"));
    RightLayout->addWidget(pc);

    QHAdvSplitter1->addWidget(pnLeftBg);
    QHAdvSplitter1->addWidget(RightBg);
    QHAdvSplitter1->setStretchFactor(0, 0);
    QHAdvSplitter1->setStretchFactor(1, 1);
    QHAdvSplitter1->setSizes({LeftColumnWidth, Window->width() - LeftColumnWidth - SplitterWidth});
    Window->setCentralWidget(QHAdvSplitter1);
    SetTabOrder();
}

void TMainLayout::SetTabOrder()
{
    // Left to right, top to bottom, down the left column.
    // Each section's header takes the focus before its controls, so it can be
    // folded from the keyboard.
    QList<QWidget *> Chain = {fpColorPicker, fpColorPicker->cbColors, fpColorPicker->btnScreenPicker,
                              fpSetColor};
    for (const TConverterRowDef &Row : ConverterRows)
        Chain << fpSetColor->Edit(Row.Notation);
    Chain << fpAddColor << fpAddColor->edColorName << chAllowDuplicates << Preview->sbtnContrast;
    for (qsizetype Index = 1; Index < Chain.size(); ++Index)
        QWidget::setTabOrder(Chain[Index - 1], Chain[Index]);
}

void TMainLayout::PrepareControlLooksFirstHalf()
{
    TQHBasicSpeedButton &Show = *Preview->sbtnShowCaptions;
    Show.Appearance()->Normal()->SetTransparentBorder(true);
    Preview->sbtnHideCaptions->SetAppearance(*Show.Appearance());
}

void TMainLayout::PrepareControlLooksSecondHalf()
{
    TQHBasicSpeedButton &SetRgb = *fpSetColor->SetButton(TNotation::Rgb);
    TQHBasicSpeedButton &CopyRgb = *fpSetColor->CopyButton(TNotation::Rgb);
    SetRgb.Appearance()->Normal()->SetTransparentBorder(true);
    for (const TConverterRowDef &Row : ConverterRows) {
        TQHBasicSpeedButton *SetButton = fpSetColor->SetButton(Row.Notation);
        TQHBasicSpeedButton *CopyButton = fpSetColor->CopyButton(Row.Notation);
        if (SetButton != &SetRgb) {
            SetButton->SetAppearance(*SetRgb.Appearance());
            SetButton->SetPngImage(SetRgb.PngImage());
        }
        CopyButton->SetAppearance(*SetRgb.Appearance());
        if (CopyButton != &CopyRgb)
            CopyButton->SetPngImage(CopyRgb.PngImage());
    }

    TQHColorComboBox &Combo = *fpColorPicker->cbColors;
    TQHComboButton &Change = *Combo.ButtonChangeColor();
    Change.SetAppearance(*SetRgb.Appearance());
    Change.Appearance()->SetShowCaption(true);
    for (TQHComboButton *Button : {Combo.ButtonCopyColor(), Combo.ButtonPasteColor()}) {
        Button->SetAppearance(*Change.Appearance());
        Button->Appearance()->SetShowCaption(Button->PngImage().isNull());
    }
}
