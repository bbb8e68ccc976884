/*
 * Creates the widgets of the main window, places them in nested layouts and gives them their
 * looks. The constructor works from the left column over the splitter to the tabs, styles the
 * splitter and the tab bar as soon as each exists, and links the focus order at the end. The two
 * PrepareControlLooks methods aren't called here: they need finished buttons and hand the
 * appearance of one to others.
 */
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
#include "colors/QtColor.h"
#include "controls/BasicSpeedButton.h"
#include "controls/Canvas.h"
#include "controls/ColorComboBox.h"
#include "controls/Panel.h"
#include "controls/PngButton.h"
#include "controls/Splitter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int LeftColumnWidth = 437;
constexpr int SplitterWidth = 6;
// The caption strip and the first samples of the preview; below it the column scrolls.
constexpr int PreviewMinimumHeight = 121;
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

// Gives the "#rrggbb" form a style sheet takes: TabStrip, 4934475 or 0x4B4B4B, becomes "#4b4b4b".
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
    auto *clientLayout = new QHBoxLayout(Client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);

    pnLeftBg = new TQHPanel(Client);
    pnLeftBg->setObjectName(QStringLiteral("pnLeftBg"));
    pnLeftBg->Appearance()->SetDrawGradient(false);
    pnLeftBg->Appearance()->SetDrawBorder(false);
    pnLeftBg->Appearance()->SetBackgroundColor(LeftBackground);
    // With a fixed width the column keeps its size when the window grows; the right side gets the
    // rest.
    pnLeftBg->setFixedWidth(LeftColumnWidth);
    auto *columnLayout = new QVBoxLayout(pnLeftBg);
    columnLayout->setContentsMargins(0, 0, 0, 0);

    // The sections scroll when the window is too low for them; at the design size they fit.
    sbLeftColumn = new QScrollArea(pnLeftBg);
    sbLeftColumn->setObjectName(QStringLiteral("sbLeftColumn"));
    sbLeftColumn->setFrameShape(QFrame::NoFrame);
    // The column is resized with the viewport, so spare height reaches the preview; otherwise it
    // would stay at its own size.
    sbLeftColumn->setWidgetResizable(true);
    sbLeftColumn->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbLeftColumn->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    sbLeftColumn->setFocusPolicy(Qt::NoFocus);
    sbLeftColumn->viewport()->setAutoFillBackground(false);
    // Has no parent yet; setWidget below hands it to the scroll area, which then owns it.
    pnLeftColumn = new QWidget;
    pnLeftColumn->setObjectName(QStringLiteral("pnLeftColumn"));
    pnLeftColumn->setAutoFillBackground(false);
    auto *leftLayout = new QVBoxLayout(pnLeftColumn);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);

    fpColorPicker = new TColorPickerPanel(pnLeftColumn);
    fpSetColor = new TConverterPanel(pnLeftColumn);
    fpAddColor = new TAddColorPanel(pnLeftColumn);
    chAllowDuplicates = fpAddColor->chAllowDuplicates;
    Preview = new TPreviewPanel(pnLeftColumn);
    Preview->setMinimumHeight(PreviewMinimumHeight);
    for (QWidget *section : {static_cast<QWidget *>(fpColorPicker), static_cast<QWidget *>(fpSetColor),
                             static_cast<QWidget *>(fpAddColor)})
        leftLayout->addWidget(section);
    // Only the preview has a stretch factor, so it takes the height the three sections leave over.
    leftLayout->addWidget(Preview, 1);
    sbLeftColumn->setWidget(pnLeftColumn);
    columnLayout->addWidget(sbLeftColumn);

    QHAdvSplitter1 = new TQHAdvSplitter(Client);
    QHAdvSplitter1->setObjectName(QStringLiteral("QHAdvSplitter1"));
    PrepareSplitter();

    pnRightBg = new TQHPanel(Client);
    pnRightBg->setObjectName(QStringLiteral("pnRightBg"));
    pnRightBg->Appearance()->SetDrawGradient(false);
    pnRightBg->Appearance()->SetBackgroundColor(RightBackground);
    auto *rightLayout = new QVBoxLayout(pnRightBg);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    pc = new QTabWidget(pnRightBg);
    pc->setObjectName(QStringLiteral("pc"));
    pc->setDocumentMode(true);
    // Needs its own layout although it is empty here: TMainPalette adds the grid through
    // SheetPalette->layout(), which would be null without one.
    SheetPalette = new QWidget(pc);
    SheetPalette->setObjectName(QStringLiteral("SheetPalette"));
    (new QVBoxLayout(SheetPalette))->setContentsMargins(0, 0, 0, 0);
    SheetInfo = new TPaletteInfoPage(pc);
    pc->addTab(SheetPalette, QStringLiteral("Color Palette"));
    pc->addTab(SheetInfo, QStringLiteral("Info"));
    rightLayout->addWidget(pc);
    PreparePageControl();

    clientLayout->addWidget(pnLeftBg);
    clientLayout->addWidget(QHAdvSplitter1);
    clientLayout->addWidget(pnRightBg, 1);
    Window->setCentralWidget(Client);
    // Runs last, because it reads the sections and the preview, and setTabOrder links only widgets
    // of the same window.
    SetTabOrder();
}

void TMainLayout::SetSettings(TMemIniFile *Ini)
{
    // PrepareSplitter has already switched the saving on; this supplies the place for it, and must
    // come before the first show, when the width is read.
    QHAdvSplitter1->Persist().Ini = Ini;
}

void TMainLayout::PrepareSplitter()
{
    TQHAdvSplitter &splitter = *QHAdvSplitter1;
    splitter.SetAlign(TQHAdvCustomSplitter::alLeft);
    splitter.setFixedWidth(SplitterWidth);
    splitter.SetGripStyle(sgFlatDots);
    TSplitterAppearance &look = *splitter.Appearance();
    // Each gradient gets the same colour at both ends, so the face stays flat: 0xD6D6D6 at rest,
    // 0xBCBCBC under the mouse.
    look.SetColor(SplitterFace);
    look.SetColorTo(SplitterFace);
    look.SetColorHot(SplitterFaceHot);
    look.SetColorHotTo(SplitterFaceHot);
    look.SetBorderColor(clNone);
    look.SetBorderColorHot(clNone);
    look.SetGripBrushColor(clNone);
    look.SetGripPenColor(SplitterGripPen);
    splitter.setAccessibleName(QStringLiteral("Resize the left column"));
    splitter.Persist().Enable = true;
}

void TMainLayout::PreparePageControl()
{
    QTabBar &tabs = *pc->tabBar();
    tabs.setObjectName(QStringLiteral("pcTabs"));
    tabs.setUsesScrollButtons(false);
    tabs.setExpanding(false);
    tabs.setDrawBase(false);
    tabs.setFont(UiFont(u"Segoe UI", 8));
    tabs.setAutoFillBackground(true);
    // The strip colour is set twice, in the palette for the automatic fill and in the style sheet,
    // both from TabStrip, so one change reaches both.
    QPalette strip = tabs.palette();
    strip.setColor(QPalette::Window, ToQColor(TabStrip));
    tabs.setPalette(strip);
    // %1 stands twice in the text, and arg replaces both places with the strip colour, so an
    // unselected tab blends into the strip; %2 and %3 are the text and the active tab.
    tabs.setStyleSheet(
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
    QList<QWidget *> chain = {fpColorPicker, fpColorPicker->cbColors, fpColorPicker->btnScreenPicker,
                              fpSetColor};
    for (const TConverterRowDef &row : ConverterRows)
        chain << fpSetColor->Edit(row.Notation);
    chain << fpAddColor << fpAddColor->edColorName << chAllowDuplicates << Preview->sbtnContrast;
    // Starts at 1 because each step puts a widget right behind its predecessor: first cbColors
    // after fpColorPicker, then btnScreenPicker after cbColors.
    for (qsizetype index = 1; index < chain.size(); ++index)
        QWidget::setTabOrder(chain[index - 1], chain[index]);
}

void TMainLayout::PrepareControlLooksFirstHalf()
{
    // The page control, the Info tab's panels and the sections' inner panels
    // fill their parents through their layouts.
    TQHPngButton &picker = *fpColorPicker->btnScreenPicker;
    picker.setText(QStringLiteral("Pick Color..."));
    picker.SetFontNameAndSize(QStringLiteral("Segoe UI"), 8);

    TQHBasicSpeedButton &show = *Preview->sbtnShowCaptions;
    // The border is changed before the appearance is handed on, so that sbtnHideCaptions gets it
    // too.
    show.Appearance()->Normal()->SetTransparentBorder(true);
    Preview->sbtnHideCaptions->SetAppearance(*show.Appearance());
    fpAddColor->sbtnReplaceColor->SetAppearance(*fpAddColor->sbtnAddColor->Appearance());
}

void TMainLayout::PrepareControlLooksSecondHalf()
{
    TQHBasicSpeedButton &setRgb = *fpSetColor->SetButton(TNotation::Rgb);
    TQHBasicSpeedButton &copyRgb = *fpSetColor->CopyButton(TNotation::Rgb);
    // Set first, because the buttons below take their appearance from setRgb, directly or through
    // change.
    setRgb.Appearance()->Normal()->SetTransparentBorder(true);
    for (const TConverterRowDef &row : ConverterRows) {
        TQHBasicSpeedButton *setButton = fpSetColor->SetButton(row.Notation);
        TQHBasicSpeedButton *copyButton = fpSetColor->CopyButton(row.Notation);
        if (setButton != &setRgb) {
            setButton->SetAppearance(*setRgb.Appearance());
            setButton->SetPngImage(setRgb.PngImage());
        }
        copyButton->SetAppearance(*setRgb.Appearance());
        // copyRgb takes the appearance as the others do but keeps its own image, which is the one
        // they show.
        if (copyButton != &copyRgb)
            copyButton->SetPngImage(copyRgb.PngImage());
    }

    TQHColorComboBox &combo = *fpColorPicker->cbColors;
    TQHComboButton &change = *combo.ButtonChangeColor();
    change.SetAppearance(*setRgb.Appearance());
    // Comes after SetAppearance, which brings setRgb's setting; the two side buttons below start
    // from this appearance with the caption on.
    change.Appearance()->SetShowCaption(true);
    for (TQHComboButton *button : {combo.ButtonCopyColor(), combo.ButtonPasteColor()}) {
        button->SetAppearance(*change.Appearance());
        // Overrides the caption setting taken from change: a button with an image shows no
        // caption, one without an image shows it, so neither ends up blank.
        button->Appearance()->SetShowCaption(button->PngImage().isNull());
    }
}
