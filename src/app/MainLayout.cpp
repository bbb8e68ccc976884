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
#include "controls/Splitter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int LeftColumnWidth = 437;
constexpr int SplitterWidth = 6;
constexpr TColor LeftBackground = 12171705;
constexpr TColor RightBackground = 14737632;

// The page control's tabs: light text on a dark strip, the active tab light with bold black text.
constexpr TColor TabText = 13092807;
constexpr TColor ActiveTab = 14145495;
constexpr TColor TabStrip = 4934475;

// The splitter of the main window: a flat face that darkens under the mouse, outlined dots.
constexpr TColor SplitterFace = 14079702;
constexpr TColor SplitterFaceHot = 12369084;
constexpr TColor SplitterGripPen = 7960953;

QString CssColor(TColor Color)
{
    return ToQColor(Color).name();
}

} // namespace

TMainLayout::TMainLayout(QMainWindow *Window)
{
    pnMainToolbarBg = new TActiveColorIndicators(Window);

    Client = new QWidget(Window);
    Client->setObjectName(QStringLiteral("ClientArea"));
    auto *ClientLayout = new QHBoxLayout(Client);
    ClientLayout->setContentsMargins(0, 0, 0, 0);
    ClientLayout->setSpacing(0);

    pnLeftBg = new TQHPanel(Client);
    pnLeftBg->setObjectName(QStringLiteral("pnLeftBg"));
    pnLeftBg->Appearance()->SetDrawGradient(false);
    pnLeftBg->Appearance()->SetDrawBorder(false);
    pnLeftBg->Appearance()->SetBackgroundColor(LeftBackground);
    pnLeftBg->setFixedWidth(LeftColumnWidth);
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

    QHAdvSplitter1 = new TQHAdvSplitter(Client);
    QHAdvSplitter1->setObjectName(QStringLiteral("QHAdvSplitter1"));
    PrepareSplitter();

    pnRightBg = new TQHPanel(Client);
    pnRightBg->setObjectName(QStringLiteral("pnRightBg"));
    pnRightBg->Appearance()->SetDrawGradient(false);
    pnRightBg->Appearance()->SetBackgroundColor(RightBackground);
    auto *RightLayout = new QVBoxLayout(pnRightBg);
    RightLayout->setContentsMargins(0, 0, 0, 0);
    pc = new QTabWidget(pnRightBg);
    pc->setObjectName(QStringLiteral("pc"));
    pc->setDocumentMode(true);
    SheetPalette = new QWidget(pc);
    SheetPalette->setObjectName(QStringLiteral("SheetPalette"));
    (new QVBoxLayout(SheetPalette))->setContentsMargins(0, 0, 0, 0);
    SheetInfo = new TPaletteInfoPage(pc);
    pc->addTab(SheetPalette, QStringLiteral("Color Palette"));
    pc->addTab(SheetInfo, QStringLiteral("Info"));
    RightLayout->addWidget(pc);
    PreparePageControl();

    ClientLayout->addWidget(pnLeftBg);
    ClientLayout->addWidget(QHAdvSplitter1);
    ClientLayout->addWidget(pnRightBg, 1);
    Window->setCentralWidget(Client);
    SetTabOrder();
}

void TMainLayout::SetSettingsFileName(const QString &FileName)
{
    QHAdvSplitter1->Persist().Key = FileName;
}

void TMainLayout::PrepareSplitter()
{
    TQHAdvSplitter &Splitter = *QHAdvSplitter1;
    Splitter.SetAlign(TQHAdvCustomSplitter::alLeft);
    Splitter.setFixedWidth(SplitterWidth);
    Splitter.SetGripStyle(sgFlatDots);
    TSplitterAppearance &Look = *Splitter.Appearance();
    Look.SetColor(SplitterFace);
    Look.SetColorTo(SplitterFace);
    Look.SetColorHot(SplitterFaceHot);
    Look.SetColorHotTo(SplitterFaceHot);
    Look.SetBorderColor(clNone);
    Look.SetBorderColorHot(clNone);
    Look.SetGripBrushColor(clNone);
    Look.SetGripPenColor(SplitterGripPen);
    Splitter.setAccessibleName(QStringLiteral("Resize the left column"));
    Splitter.Persist().Enable = true;
}

void TMainLayout::PreparePageControl()
{
    QTabBar &Tabs = *pc->tabBar();
    Tabs.setObjectName(QStringLiteral("pcTabs"));
    Tabs.setUsesScrollButtons(false);
    Tabs.setExpanding(false);
    Tabs.setDrawBase(false);
    Tabs.setFont(UiFont(u"Segoe UI", 8));
    Tabs.setAutoFillBackground(true);
    QPalette Strip = Tabs.palette();
    Strip.setColor(QPalette::Window, ToQColor(TabStrip));
    Tabs.setPalette(Strip);
    Tabs.setStyleSheet(
        QStringLiteral("QTabBar { background: %1; border: 0; }"
                       "QTabBar::tab { color: %2; background: %1; border: 0;"
                       " padding: 4px 14px; margin: 3px 1px 0 1px; }"
                       "QTabBar::tab:selected { color: black; background: %3; font-weight: bold; }"
                       "QTabBar::tab:!selected:hover { color: white; }")
            .arg(CssColor(TabStrip), CssColor(TabText), CssColor(ActiveTab)));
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
    // The page control, the Info tab's panels and the sections' inner panels
    // fill their parents through their layouts.
    TQHPngButton &Picker = *fpColorPicker->btnScreenPicker;
    Picker.setText(QStringLiteral("Pick Color..."));
    Picker.SetFontNameAndSize(QStringLiteral("Segoe UI"), 8);

    TQHBasicSpeedButton &Show = *Preview->sbtnShowCaptions;
    Show.Appearance()->Normal()->SetTransparentBorder(true);
    Preview->sbtnHideCaptions->SetAppearance(*Show.Appearance());
    fpAddColor->sbtnReplaceColor->SetAppearance(*fpAddColor->sbtnAddColor->Appearance());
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
