#include "app/MainActions.h"

#include "app/KeyCommands.h"
#include "app/MainImages.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <array>

namespace {

// One row of the action table. A hint of nullptr means none; the toolbar text
// is the short label of the buttons that show image and text.
struct TActionDef {
    QAction *TMainActions::*Member;
    const char *Name;
    const char *Caption;
    const char *Hint;
    const char *Shortcut;
    int Image;
    const char *ToolbarText;
};

const char *const SetColorCategory = "Set & Copy Color";
const char *const CopyCaption = "Copy color to the Clipboard";

const std::array<TActionDef, 37> ActionDefs = {{
    {&TMainActions::actEsc, "actEsc", "", nullptr, "Esc", -1, nullptr},
    {&TMainActions::actOpenPalette, "actOpenPalette", "Open palette...", "Open file with color palette...",
     "Ctrl+O", miOpen, "Open"},
    {&TMainActions::actSavePalette, "actSavePalette", "Save palette", "Save palette", "Ctrl+S", miSave,
     "Save"},
    {&TMainActions::actSaveAs, "actSaveAs", "Save as...", "Save current palette", "Ctrl+Shift+S", miSaveAs,
     nullptr},
    {&TMainActions::actImportPalette, "actImportPalette", "Import palette...",
     "Import a palette from a GIMP, Adobe Swatch Exchange or hex list file...", nullptr, -1, nullptr},
    {&TMainActions::actExportPalette, "actExportPalette", "Export palette...",
     "Export the palette as a GIMP, Adobe Swatch Exchange, CSS or hex list file...", nullptr, -1, nullptr},
    {&TMainActions::actNewPalette, "actNewPalette", "New palette", "Create new color palette", nullptr, miNew,
     "New"},
    {&TMainActions::actClearPalette, "actClearPalette", "Clear palette", "Clear palette", nullptr, miDelete,
     nullptr},
    {&TMainActions::actSelectAll, "actSelectAll", "Select all colors", "Select all colors", nullptr,
     miSelectAll, nullptr},
    {&TMainActions::actRemoveSelected, "actRemoveSelected", "Remove selected colors",
     "Remove selected colors form list", nullptr, miRemoveColor, "Remove"},
    {&TMainActions::actAddColorToPalette, "actAddColorToPalette", "Add selected color to current palette",
     "Add selected color to current palette", "Ctrl+Return", miAddButton, nullptr},
    {&TMainActions::actReplaceSelectedColor, "actReplaceSelectedColor", "Replace selected color", nullptr,
     nullptr, -1, nullptr},
    {&TMainActions::actExit, "actExit", "Exit", nullptr, nullptr, miCloseWindow, nullptr},
    {&TMainActions::actStayOnTop, "actStayOnTop", "Stay on top", "Stay on top", nullptr, miPinGreen, nullptr},
    {&TMainActions::actPasteColorFromClipboard, "actPasteColorFromClipboard",
     "Paste color from the Clipboard", "Paste color from the Clipboard", "Ctrl+Shift+V", miClipboardPaste,
     "Paste"},
    {&TMainActions::actScreenPicker, "actScreenPicker", "Get color from screen", "Pick color from screen",
     nullptr, -1, nullptr},
    {&TMainActions::actSetColor_RGB, "actSetColor_RGB", "OK", "Set color", nullptr, miOk, nullptr},
    {&TMainActions::actSetColor_RgbPercent, "actSetColor_RgbPercent", "OK", nullptr, nullptr, miOk, nullptr},
    {&TMainActions::actSetColor_BGR, "actSetColor_BGR", "OK", nullptr, nullptr, miOk, nullptr},
    {&TMainActions::actSetColor_Html, "actSetColor_Html", "OK", "Set color", nullptr, miOk, nullptr},
    {&TMainActions::actSetColor_DelphiHex, "actSetColor_DelphiHex", "OK", nullptr, nullptr, miOk, nullptr},
    {&TMainActions::actSetColor_DelphiInt, "actSetColor_DelphiInt", "OK", nullptr, nullptr, miOk, nullptr},
    {&TMainActions::actSetColor_CMYK, "actSetColor_CMYK", "OK", nullptr, nullptr, miOk, nullptr},
    {&TMainActions::actSetColor_HSL, "actSetColor_HSL", "OK", nullptr, nullptr, miOk, nullptr},
    {&TMainActions::actSetColor_CppHex, "actSetColor_CppHex", "OK", nullptr, nullptr, miOk, nullptr},
    {&TMainActions::actCopyColor_RGB, "actCopyColor_RGB", CopyCaption, CopyCaption, nullptr, miClipboardCopy,
     nullptr},
    {&TMainActions::actCopyColor_RgbPercent, "actCopyColor_RgbPercent", CopyCaption, CopyCaption, nullptr,
     miClipboardCopy, nullptr},
    {&TMainActions::actCopyColor_BGR, "actCopyColor_BGR", CopyCaption, CopyCaption, nullptr, miClipboardCopy,
     nullptr},
    {&TMainActions::actCopyColor_Html, "actCopyColor_Html", CopyCaption, CopyCaption, nullptr,
     miClipboardCopy, nullptr},
    {&TMainActions::actCopyColor_DelphiHex, "actCopyColor_DelphiHex", CopyCaption, CopyCaption, nullptr,
     miClipboardCopy, nullptr},
    {&TMainActions::actCopyColor_DelphiInt, "actCopyColor_DelphiInt", CopyCaption, CopyCaption, nullptr,
     miClipboardCopy, nullptr},
    {&TMainActions::actCopyColor_CMYK, "actCopyColor_CMYK", CopyCaption, CopyCaption, nullptr,
     miClipboardCopy, nullptr},
    {&TMainActions::actCopyColor_HSL, "actCopyColor_HSL", CopyCaption, CopyCaption, nullptr, miClipboardCopy,
     nullptr},
    {&TMainActions::actCopyColor_CppHex, "actCopyColor_CppHex", CopyCaption, CopyCaption, nullptr,
     miClipboardCopy, nullptr},
    {&TMainActions::actSwitchMoreColorConverter, "actSwitchMoreColorConverter", "", nullptr, nullptr, -1,
     nullptr},
    {&TMainActions::actShowPanelCaptions, "actShowPanelCaptions", "Show captions", "Show panel captions",
     nullptr, -1, nullptr},
    {&TMainActions::actHidePanelCaptions, "actHidePanelCaptions", "Hide captions", "Hide panel captions",
     nullptr, -1, nullptr},
}};

// The entries of "Copy as": one per notation, each running that notation's copy action.
struct TCopyAsDef {
    QAction *TMainActions::*Member;
    const char *Name;
    const char *Caption;
};

const std::array<TCopyAsDef, 9> CopyAsDefs = {{
    {&TMainActions::actCopyColor_RGB, "actCopyAs_RGB", "RGB"},
    {&TMainActions::actCopyColor_RgbPercent, "actCopyAs_RgbPercent", "RGB %"},
    {&TMainActions::actCopyColor_BGR, "actCopyAs_BGR", "BGR"},
    {&TMainActions::actCopyColor_Html, "actCopyAs_Html", "HTML"},
    {&TMainActions::actCopyColor_DelphiHex, "actCopyAs_DelphiHex", "Pascal HEX"},
    {&TMainActions::actCopyColor_DelphiInt, "actCopyAs_DelphiInt", "Pascal INT"},
    {&TMainActions::actCopyColor_CppHex, "actCopyAs_CppHex", "C++ HEX"},
    {&TMainActions::actCopyColor_CMYK, "actCopyAs_CMYK", "CMYK"},
    {&TMainActions::actCopyColor_HSL, "actCopyAs_HSL", "HSL"},
}};

bool IsSetOrCopyAction(const char *Name)
{
    const QLatin1String N(Name);
    return N.startsWith(QLatin1String("actSetColor_")) || N.startsWith(QLatin1String("actCopyColor_"));
}

} // namespace

TMainActions::TMainActions(QMainWindow *Window)
{
    for (const TActionDef &Def : ActionDefs) {
        auto *Action = new QAction(QString::fromUtf8(Def.Caption), Window);
        Action->setObjectName(QLatin1String(Def.Name));
        if (Def.Hint) {
            Action->setToolTip(QString::fromUtf8(Def.Hint));
            Action->setStatusTip(QString::fromUtf8(Def.Hint));
        }
        if (Def.Shortcut)
            Action->setShortcut(QKeySequence(QString::fromLatin1(Def.Shortcut)));
        if (Def.Image >= 0)
            Action->setIcon(MainImage(Def.Image));
        if (Def.ToolbarText)
            Action->setIconText(QString::fromUtf8(Def.ToolbarText));
        if (IsSetOrCopyAction(Def.Name))
            Action->setProperty("category", QString::fromUtf8(SetColorCategory));
        this->*Def.Member = Action;
        Window->addAction(Action);
    }
    actStayOnTop->setCheckable(true);
}

void TMainActions::CreateMenus(QMainWindow *Window)
{
    QMenuBar *Bar = Window->menuBar();
    Bar->setObjectName(QStringLiteral("tbMenu"));

    QMenu *File = Bar->addMenu(QStringLiteral("&File"));
    File->setObjectName(QStringLiteral("mnuFile"));
    File->addAction(actNewPalette);
    File->addAction(actOpenPalette);
    File->addSeparator();
    File->addAction(actSavePalette);
    File->addAction(actSaveAs);
    File->addSeparator();
    File->addAction(actImportPalette);
    File->addAction(actExportPalette);
    File->addSeparator();
    File->addAction(actStayOnTop);
    File->addSeparator();
    File->addAction(actExit);
    mnuFile = File;

    QMenu *Palette = Bar->addMenu(QStringLiteral("&Palette"));
    Palette->setObjectName(QStringLiteral("mnuPalette"));
    Palette->addAction(actSelectAll);
    Palette->addAction(actRemoveSelected);
    Palette->addSeparator();
    Palette->addAction(actClearPalette);
    mnuPalette = Palette;

    // The colour commands otherwise sit on buttons that take no focus.
    QMenu *Color = Bar->addMenu(QStringLiteral("&Color"));
    Color->setObjectName(QStringLiteral("mnuColor"));
    Color->addAction(actPasteColorFromClipboard);
    Color->addAction(actScreenPicker);
    Color->addSeparator();
    Color->addAction(actAddColorToPalette);
    Color->addAction(actReplaceSelectedColor);
    // The nine copy actions share one caption; each entry names its notation and runs its action.
    mnuCopyAs = Color->addMenu(QStringLiteral("Copy as"));
    mnuCopyAs->setObjectName(QStringLiteral("mnuCopyAs"));
    for (const TCopyAsDef &Def : CopyAsDefs) {
        QAction *Target = this->*Def.Member;
        QAction *Entry = mnuCopyAs->addAction(QString::fromUtf8(Def.Caption));
        Entry->setObjectName(QLatin1String(Def.Name));
        Entry->setProperty(TriggersActionProperty, Target->objectName());
        QObject::connect(Entry, &QAction::triggered, Target, [Target] { Target->trigger(); });
    }
    // The preview's and the set/copy panel's switches, also on buttons that take no focus;
    // the converters' switch has no caption of its own.
    Color->addSeparator();
    Color->addAction(actShowPanelCaptions);
    Color->addAction(actHidePanelCaptions);
    QAction *MoreLess = Color->addAction(QStringLiteral("More / less converters"));
    MoreLess->setObjectName(QStringLiteral("actMoreLessConverters"));
    MoreLess->setProperty(TriggersActionProperty, actSwitchMoreColorConverter->objectName());
    QObject::connect(MoreLess, &QAction::triggered, actSwitchMoreColorConverter,
                     [this] { actSwitchMoreColorConverter->trigger(); });
    mnuColor = Color;

    popNg = new QMenu(Window);
    popNg->setObjectName(QStringLiteral("popNg"));
    popNg->addAction(actSelectAll);
    popNg->addAction(actRemoveSelected);
    popNg->addSeparator();
    popNg->addAction(actClearPalette);
}

void TMainActions::CreateToolbar(QMainWindow *Window, QWidget *IndicatorStrip)
{
    tbMain = new QToolBar(QStringLiteral("Toolbar"), Window);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setMovable(false);
    tbMain->setFloatable(false);
    tbMain->setFixedHeight(32);
    tbMain->setIconSize(QSize(20, 20));
    tbMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Window->addToolBar(Qt::TopToolBarArea, tbMain);

    const auto AddWithText = [this](QAction *Action) {
        tbMain->addAction(Action);
        if (auto *Button = qobject_cast<QToolButton *>(tbMain->widgetForAction(Action)))
            Button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    };
    AddWithText(actNewPalette);
    AddWithText(actOpenPalette);
    tbMain->addSeparator();
    AddWithText(actSavePalette);
    AddWithText(actPasteColorFromClipboard);
    tbMain->addSeparator();
    tbMain->addAction(actSelectAll);
    AddWithText(actRemoveSelected);
    tbMain->addSeparator();
    tbMain->addWidget(IndicatorStrip);

    auto *Spacer = new QWidget(tbMain);
    Spacer->setObjectName(QStringLiteral("tbMainSpacer"));
    Spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tbMain->addWidget(Spacer);
    tbMain->addAction(actStayOnTop);
}

void TMainActions::AddPaletteHistory(QAction *Undo, QAction *Redo, QMenu *OpenRecent)
{
    for (QMenu *Menu : {mnuPalette, popNg}) {
        QAction *First = Menu->actions().value(0);
        Menu->insertActions(First, {Undo, Redo});
        Menu->insertSeparator(First);
    }
    const QList<QAction *> FileEntries = mnuFile->actions();
    const qsizetype Open = FileEntries.indexOf(actOpenPalette);
    mnuFile->insertMenu(FileEntries.value(Open + 1), OpenRecent);
}
