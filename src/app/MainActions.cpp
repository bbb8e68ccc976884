/*
 * Creates the window's actions and places them in the menu bar, the grid's pop-up menu and the
 * toolbar. The constructor walks ActionDefs and stores each new action through a member pointer,
 * so the other methods depend on it. CreateMenus must also come before AddPaletteHistory, which
 * extends three menus built there. One QAction is shared by the places that show it, so a change
 * to its enabled state appears in them all. What an action does is connected outside, as in
 * TFormMain::BindAction; only menu entries that stand for another action are connected here.
 */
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

constexpr int MenuBarHeight = 25;

// One row of the action table. A hint of nullptr means none; the toolbar text
// is the short label of the buttons that show image and text.
struct TActionDef {
    // The place in TMainActions that receives the action; a new command needs a pointer there as
    // well as a row in the table.
    QAction *TMainActions::*Member;
    // Becomes the object name, by which menu entries refer to the action they trigger; its prefix
    // also decides the category.
    const char *Name;
    const char *Caption;
    const char *Hint;
    const char *Shortcut;
    // An index for MainImage; -1 leaves the action without an icon.
    int Image;
    const char *ToolbarText;
};

const char *const SetColorCategory = "Set & Copy Color";
const char *const CopyCaption = "Copy color to the Clipboard";

// The size must equal the number of rows. Too many rows do not compile; a missing one leaves a
// zeroed row, whose null Member the constructor would write through.
const std::array<TActionDef, 41> ActionDefs = {{
    {&TMainActions::actEsc, "actEsc", "", nullptr, "Esc", -1, nullptr},
    {&TMainActions::actOpenPalette, "actOpenPalette", "&Open palette...", "Open file with color palette...",
     "Ctrl+O", miOpen, "Open"},
    {&TMainActions::actSavePalette, "actSavePalette", "&Save palette", "Save palette", "Ctrl+S", miSave,
     "Save"},
    {&TMainActions::actSaveAs, "actSaveAs", "Save &as...", "Save current palette", "Ctrl+Shift+S", miSaveAs,
     nullptr},
    {&TMainActions::actImportPalette, "actImportPalette", "&Import palette...",
     "Import a palette from a GIMP, Adobe Swatch Exchange or hex list file...", "Ctrl+I", -1, nullptr},
    {&TMainActions::actExportPalette, "actExportPalette", "&Export palette...",
     "Export the palette as a GIMP, Adobe Swatch Exchange, CSS or hex list file...", "Ctrl+E", -1, nullptr},
    {&TMainActions::actNewPalette, "actNewPalette", "&New palette", "Create new color palette", "Ctrl+N",
     miNew, "New"},
    {&TMainActions::actClearPalette, "actClearPalette", "&Clear palette", "Clear palette", nullptr, miDelete,
     nullptr},
    {&TMainActions::actSelectAll, "actSelectAll", "Select &all colors", "Select all colors", "Ctrl+A",
     miSelectAll, nullptr},
    {&TMainActions::actRemoveSelected, "actRemoveSelected", "Re&move selected colors",
     "Remove selected colors form list", "Del", miRemoveColor, "Remove"},
    {&TMainActions::actMoveRowsUp, "actMoveRowsUp", "Move u&p", "Move the selected colors up one row",
     "Ctrl+Up", -1, nullptr},
    {&TMainActions::actMoveRowsDown, "actMoveRowsDown", "Move do&wn", "Move the selected colors down one row",
     "Ctrl+Down", -1, nullptr},
    {&TMainActions::actAddColorToPalette, "actAddColorToPalette", "Add selected color to current pa&lette",
     "Add selected color to current palette", "Ctrl+Return", miAddButton, nullptr},
    {&TMainActions::actReplaceSelectedColor, "actReplaceSelectedColor", "R&eplace selected color", nullptr,
     nullptr, -1, nullptr},
    {&TMainActions::actExit, "actExit", "E&xit", nullptr, nullptr, miCloseWindow, nullptr},
    {&TMainActions::actStayOnTop, "actStayOnTop", "S&tay on top", "Stay on top", nullptr, miPinGreen,
     nullptr},
    {&TMainActions::actPasteColorFromClipboard, "actPasteColorFromClipboard",
     "&Paste color from the Clipboard", "Paste color from the Clipboard", "Ctrl+Shift+V", miClipboardPaste,
     "Paste"},
    {&TMainActions::actScreenPicker, "actScreenPicker", "&Get color from screen", "Pick color from screen",
     "Ctrl+Shift+P", -1, nullptr},
    {&TMainActions::actOpenImageToPick, "actOpenImageToPick", "Open image to pic&k...",
     "Pick a color from the pixels of an image file", nullptr, -1, nullptr},
    {&TMainActions::actPaletteFromImage, "actPaletteFromImage", "Palette &from image...",
     "Take the dominant colors of an image as a palette", nullptr, -1, nullptr},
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
    {&TMainActions::actShowPanelCaptions, "actShowPanelCaptions", "Show &captions", "Show panel captions",
     nullptr, -1, nullptr},
    {&TMainActions::actHidePanelCaptions, "actHidePanelCaptions", "&Hide captions", "Hide panel captions",
     nullptr, -1, nullptr},
}};

// The entries of "Copy as": one per notation, each running that notation's copy action.
struct TCopyAsDef {
    // The action must have a row in ActionDefs too, because CreateMenus reads it through this
    // pointer and uses it at once.
    QAction *TMainActions::*Member;
    const char *Name;
    const char *Caption;
};

const std::array<TCopyAsDef, 9> CopyAsDefs = {{
    {&TMainActions::actCopyColor_RGB, "actCopyAs_RGB", "&RGB"},
    {&TMainActions::actCopyColor_RgbPercent, "actCopyAs_RgbPercent", "R&GB %"},
    {&TMainActions::actCopyColor_BGR, "actCopyAs_BGR", "&BGR"},
    {&TMainActions::actCopyColor_Html, "actCopyAs_Html", "&HTML"},
    {&TMainActions::actCopyColor_DelphiHex, "actCopyAs_DelphiHex", "&Pascal HEX"},
    {&TMainActions::actCopyColor_DelphiInt, "actCopyAs_DelphiInt", "Pascal &INT"},
    {&TMainActions::actCopyColor_CppHex, "actCopyAs_CppHex", "C++ H&EX"},
    {&TMainActions::actCopyColor_CMYK, "actCopyAs_CMYK", "C&MYK"},
    {&TMainActions::actCopyColor_HSL, "actCopyAs_HSL", "HS&L"},
}};

// Compares only the start of the name, so another notation named in the same way joins the
// category without a change here. With the table as it stands, nine set and nine copy actions
// match.
bool IsSetOrCopyAction(const char *Name)
{
    const QLatin1String n(Name);
    return n.startsWith(QLatin1String("actSetColor_")) || n.startsWith(QLatin1String("actCopyColor_"));
}

} // namespace

TMainActions::TMainActions(QMainWindow *Window)
{
    for (const TActionDef &def : ActionDefs) {
        auto *action = new QAction(QString::fromUtf8(def.Caption), Window);
        action->setObjectName(QLatin1String(def.Name));
        // Without a hint Qt takes the tool tip from the caption, less its ampersand:
        // actReplaceSelectedColor shows "Replace selected color".
        if (def.Hint) {
            action->setToolTip(QString::fromUtf8(def.Hint));
            action->setStatusTip(QString::fromUtf8(def.Hint));
        }
        if (def.Shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(def.Shortcut)));
        if (def.Image >= 0)
            action->setIcon(MainImage(def.Image));
        // Without this text a button would derive its label from the caption: "&Open palette..."
        // would give "Open palette" in place of "Open".
        if (def.ToolbarText)
            action->setIconText(QString::fromUtf8(def.ToolbarText));
        if (IsSetOrCopyAction(def.Name))
            action->setProperty("category", QString::fromUtf8(SetColorCategory));
        this->*def.Member = action;
        // Being on the window lets a shortcut work without a menu or button. actEsc is put in no
        // menu or toolbar here and depends on this line.
        Window->addAction(action);
    }
    // Has to follow the loop, which sets the pointer. Each trigger flips the check mark, and
    // TFormMain then sets it from its own stay-on-top state.
    actStayOnTop->setCheckable(true);
}

void TMainActions::CreateMenus(QMainWindow *Window)
{
    QMenuBar *bar = Window->menuBar();
    bar->setObjectName(QStringLiteral("tbMenu"));
    // The window's menu of its bars would let a right click hide the toolbar.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setFixedHeight(MenuBarHeight);

    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(actNewPalette);
    file->addAction(actOpenPalette);
    file->addSeparator();
    file->addAction(actSavePalette);
    file->addAction(actSaveAs);
    file->addSeparator();
    file->addAction(actImportPalette);
    file->addAction(actExportPalette);
    file->addSeparator();
    file->addAction(actStayOnTop);
    file->addSeparator();
    file->addAction(actExit);
    // Kept so that AddPaletteHistory can find the menu again and place the recent files in it.
    mnuFile = file;

    QMenu *palette = bar->addMenu(QStringLiteral("&Palette"));
    palette->setObjectName(QStringLiteral("mnuPalette"));
    palette->addAction(actSelectAll);
    palette->addAction(actRemoveSelected);
    palette->addAction(actMoveRowsUp);
    palette->addAction(actMoveRowsDown);
    palette->addSeparator();
    palette->addAction(actClearPalette);
    palette->addSeparator();
    palette->addAction(actPaletteFromImage);
    mnuPalette = palette;

    // The colour commands otherwise sit on buttons that take no focus.
    QMenu *color = bar->addMenu(QStringLiteral("&Color"));
    color->setObjectName(QStringLiteral("mnuColor"));
    color->addAction(actPasteColorFromClipboard);
    color->addAction(actScreenPicker);
    color->addAction(actOpenImageToPick);
    color->addSeparator();
    color->addAction(actAddColorToPalette);
    color->addAction(actReplaceSelectedColor);
    // The nine copy actions share one caption; each entry names its notation and runs its action.
    mnuCopyAs = color->addMenu(QStringLiteral("Copy &as"));
    mnuCopyAs->setObjectName(QStringLiteral("mnuCopyAs"));
    for (const TCopyAsDef &def : CopyAsDefs) {
        QAction *target = this->*def.Member;
        // A separate action, because adding the target itself would show the shared caption. The
        // row "&BGR", for instance, gives an entry named actCopyAs_BGR whose property holds
        // actCopyColor_BGR.
        QAction *entry = mnuCopyAs->addAction(QString::fromUtf8(def.Caption));
        entry->setObjectName(QLatin1String(def.Name));
        entry->setProperty(TriggersActionProperty, target->objectName());
        // Triggers the target instead of repeating its work, so whatever is connected to the copy
        // action runs here too. The target is also the context object: if it is deleted, the
        // connection ends. The pointer is copied into the lambda because the loop is long over
        // when the user clicks.
        QObject::connect(entry, &QAction::triggered, target, [target] { target->trigger(); });
    }
    // The preview's and the set/copy panel's switches, also on buttons that take no focus;
    // the converters' switch has no caption of its own.
    color->addSeparator();
    color->addAction(actShowPanelCaptions);
    color->addAction(actHidePanelCaptions);
    QAction *moreLess = color->addAction(QStringLiteral("&More / less converters"));
    moreLess->setObjectName(QStringLiteral("actMoreLessConverters"));
    moreLess->setProperty(TriggersActionProperty, actSwitchMoreColorConverter->objectName());
    // Unlike the lambda in the loop, this one reads the member through this at each click, so the
    // TMainActions object must live as long as the menu is in use.
    QObject::connect(moreLess, &QAction::triggered, actSwitchMoreColorConverter,
                     [this] { actSwitchMoreColorConverter->trigger(); });
    mnuColor = color;

    // Hangs on no menu bar, so the window becomes its parent; TFormMain hands it to the grid. Its
    // entries are the same action objects as in the Palette menu, not copies.
    popNg = new QMenu(Window);
    popNg->setObjectName(QStringLiteral("popNg"));
    popNg->addAction(actSelectAll);
    popNg->addAction(actRemoveSelected);
    popNg->addAction(actMoveRowsUp);
    popNg->addAction(actMoveRowsDown);
    popNg->addSeparator();
    popNg->addAction(actClearPalette);
}

void TMainActions::BindGridKeys(QWidget *Grid)
{
    // Delete, Ctrl+A and Ctrl+Up/Down belong to the edits and lists elsewhere in the window.
    for (QAction *action : {actRemoveSelected, actSelectAll, actMoveRowsUp, actMoveRowsDown}) {
        // This context fires only while a widget that carries the action has the focus. The window
        // carries it from the constructor, but the focus is usually in a child, so the grid must
        // be given the action itself. Ctrl+A in a text edit then selects its text, not the palette
        // rows.
        action->setShortcutContext(Qt::WidgetShortcut);
        Grid->addAction(action);
    }
}

void TMainActions::CreateToolbar(QMainWindow *Window, QWidget *IndicatorStrip)
{
    tbMain = new QToolBar(QStringLiteral("Toolbar"), Window);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setMovable(false);
    tbMain->setFloatable(false);
    tbMain->setFixedHeight(32);
    tbMain->setIconSize(QSize(20, 20));
    // The style for the whole bar; addWithText overrides it for single buttons.
    tbMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A right click on the toolbar opens no menu of the window: the indicators copy with it.
    tbMain->setContextMenuPolicy(Qt::PreventContextMenu);
    Window->addToolBar(Qt::TopToolBarArea, tbMain);

    // addAction creates the button, so it can be fetched and restyled only afterwards; the cast
    // skips an action shown by another kind of widget. The five actions passed here are those with
    // a toolbar text in ActionDefs; actSelectAll has none and stays a bare icon.
    const auto addWithText = [this](QAction *Action) {
        tbMain->addAction(Action);
        if (auto *button = qobject_cast<QToolButton *>(tbMain->widgetForAction(Action)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    };
    addWithText(actNewPalette);
    addWithText(actOpenPalette);
    tbMain->addSeparator();
    addWithText(actSavePalette);
    addWithText(actPasteColorFromClipboard);
    tbMain->addSeparator();
    tbMain->addAction(actSelectAll);
    addWithText(actRemoveSelected);
    tbMain->addSeparator();
    // The toolbar takes over the strip as its child, so the strip must be built before this call.
    tbMain->addWidget(IndicatorStrip);

    // Takes up the free width, so actStayOnTop, added after it, sits at the far end of the
    // toolbar.
    auto *spacer = new QWidget(tbMain);
    spacer->setObjectName(QStringLiteral("tbMainSpacer"));
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tbMain->addWidget(spacer);
    tbMain->addAction(actStayOnTop);
}

// Meant for one call after CreateMenus: a second call would add another separator to both menus.
void TMainActions::AddPaletteHistory(QAction *Undo, QAction *Redo, QMenu *OpenRecent)
{
    for (QMenu *menu : {mnuPalette, popNg}) {
        // Both menus start with actSelectAll, so inserting before it gives Undo, Redo, separator,
        // Select all colors. In an empty menu value(0) would be null, and Qt would append instead.
        QAction *first = menu->actions().value(0);
        menu->insertActions(first, {Undo, Redo});
        menu->insertSeparator(first);
    }
    const QList<QAction *> fileEntries = mnuFile->actions();
    // The menu starts with New palette at 0, Open palette at 1 and a separator at 2, so open + 1 =
    // 2 puts the submenu just before that separator. If Open palette were last, value() would give
    // null and the submenu would be appended.
    const qsizetype open = fileEntries.indexOf(actOpenPalette);
    mnuFile->insertMenu(fileEntries.value(open + 1), OpenRecent);
}
