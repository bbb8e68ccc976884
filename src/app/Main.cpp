/*
 * Builds the main window and runs its commands. The constructor creates the state, the settings
 * storage, the actions, the layout and the palette side, then loads the stored state and calls
 * FormCreate for fonts, folders, preferences and a palette named on the command line. An action's
 * trigger passes through BindAction to RunGuarded, which turns an exception into a message box,
 * and the palette handlers forward to the palette's own objects. FSelectedColor links the parts:
 * choosing a grid row sets it, while adding, replacing and saving the settings read it.
 */
#include "app/Main.h"

#include "app/AddColorPanel.h"
#include "app/MainActions.h"
#include "app/MainLayout.h"
#include "app/MainPalette.h"
#include "app/MainSettings.h"
#include "app/MainState.h"
#include "app/PaletteCommands.h"
#include "app/PaletteFileCommands.h"
#include "app/PaletteGrid.h"
#include "app/PaletteInfoPage.h"
#include "app/UiFonts.h"
#include "color/QtColor.h"
#include "settings/AppPaths.h"
#include "settings/FileError.h"
#include "settings/FormIniStorage.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

#include <array>

namespace {

constexpr int HintHidePause = 8000;
constexpr int MinimumWindowHeight = 460;
constexpr QSize DesignClientSize(1048, 704);
constexpr TColor FormBackground = 14079702;
constexpr TColor StartColor = RgbToColor(51, 51, 51);

} // namespace

// Items are taken in order and unsuitable ones passed over: from a folder, a web link and a file,
// the file's path is returned. Both drag events ask here, so entry and drop judge the data by the
// same rule.
QString FirstDroppedFile(const QMimeData *Data)
{
    if (!Data || !Data->hasUrls())
        return {};
    for (const QUrl &Url : Data->urls()) {
        if (!Url.isLocalFile())
            continue;
        const QString Path = Url.toLocalFile();
        if (!QFileInfo(Path).isDir())
            return Path;
    }
    return {};
}

// The list is in order of preference: with both Lucida Console and Consolas installed, the former
// wins. Courier New is returned without asking IsInstalled, so the caller gets a name in every
// case.
TMonoFont ChooseMonoFont(const std::function<bool(const QString &)> &IsInstalled)
{
    static const std::array<TMonoFont, 3> Candidates = {{
        {QStringLiteral("PT Mono"), 9},
        {QStringLiteral("Lucida Console"), 9},
        {QStringLiteral("Consolas"), 10},
    }};
    for (const TMonoFont &Font : Candidates)
        if (IsInstalled(Font.Name))
            return Font;
    return {QStringLiteral("Courier New"), 9};
}

TFormMain::TFormMain(const QString &ExeFilePath, const QStringList &Arguments, QWidget *Parent)
    : QMainWindow(Parent), FExeFilePath(ExeFilePath), FArguments(Arguments), FApplicationTitle(AppName),
      FSelectedColor(StartColor), FState(new TMainState(this))
{
    setObjectName(QStringLiteral("FormMain"));
    setFont(QFont(QStringLiteral("Segoe UI"), 8));
    QPalette Palette = palette();
    Palette.setColor(QPalette::Window, ToQColor(FormBackground));
    setPalette(Palette);
    setAcceptDrops(true);
    resize(DesignClientSize);
    // Connected before the set-up, so state changes made in FormCreate already reach the title.
    connect(FState, &TMainState::Changed, this, &TFormMain::SetAppCaptions);

    // Keeps the window's bounds and check boxes in the settings file.
    QHFormIniStorage1 = new TQHFormIniStorage(this);
    PrepareFormIniStorage();

    FActions = std::make_unique<TMainActions>(this);
    // The menus must exist before ConnectPaletteSide, which adds undo, redo and the recent files
    // to them; the layout must exist before CreateToolbar, which takes the indicator strip from
    // it.
    FActions->CreateMenus(this);
    FLayout = std::make_unique<TMainLayout>(this);
    FActions->CreateToolbar(this, FLayout->pnMainToolbarBg);
    BindActions();
    ConnectPaletteSide();

    // The stored state comes back once the controls exist, before the set-up.
    RunGuarded([this] { LoadStoredState(); });
    // Guarded separately from the step above, so a failure there still lets FormCreate run, and a
    // failure here still leaves a constructed window.
    RunGuarded([this] { FormCreate(); });
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs their full types. FPalette is declared last and so is destroyed first, while
// the layout and the state it was given still exist.
TFormMain::~TFormMain() = default;

const QString &TFormMain::PaletteFileName() const
{
    return FState->PaletteFileName();
}

bool TFormMain::PaletteModified() const
{
    return FState->PaletteModified();
}

bool TFormMain::StayOnTop() const
{
    return FState->StayOnTop();
}

bool TFormMain::MoreConverters() const
{
    return FState->MoreConverters();
}

const QString &TFormMain::UntitledName() const
{
    return FState->UntitledName();
}

const QString &TFormMain::ModifiedMarker() const
{
    return FState->ModifiedMarker();
}

void TFormMain::PrepareFormIniStorage()
{
    TQHFormIniStorage *Storage = QHFormIniStorage1;
    Storage->setObjectName(QStringLiteral("QHFormIniStorage1"));
    Storage->SetExeFilePath(FExeFilePath);
    Storage->SetEndoding(teUTF8);
    Storage->SetSection(QStringLiteral("<FormName>"));
    // The window's section goes into the same file as "MAIN", wherever that is.
    if (SettingsFileName(FExeFilePath) == IniFileNameBeside(FExeFilePath))
        Storage->SetFileName(QStringLiteral("<ExeDir>") + QDir::separator() +
                             QStringLiteral("<ExeName>.ini"));
    else
        Storage->SetFileName(SettingsFileName(FExeFilePath));
    // The window keeps its bounds and check boxes; what its edits and combo
    // boxes hold is the colour and palette state, which lives elsewhere.
    for (TQHStorageParams *Params : {&Storage->ParamsToLoad(), &Storage->ParamsToStore()}) {
        Params->ComboBoxes.ItemIndex = false;
        Params->ComboBoxes.Text = false;
        Params->Edits.Text = false;
    }
}

void TFormMain::BindActions()
{
    BindAction(FActions->actStayOnTop, &TFormMain::actStayOnTopExecute);
    BindAction(FActions->actEsc, &TFormMain::actEscExecute);
    BindAction(FActions->actExit, &TFormMain::actExitExecute);
}

// Handler is copied into the lambda, which outlives this call. Without RunGuarded an exception
// from a command would escape into Qt's event handling.
void TFormMain::BindAction(QAction *Action, void (TFormMain::*Handler)())
{
    connect(Action, &QAction::triggered, this,
            [this, Handler] { RunGuarded([this, Handler] { (this->*Handler)(); }); });
}

// Only EFileError ends here; other errors go on to the RunGuarded call in the constructor.
void TFormMain::LoadStoredState()
{
    // A settings file that cannot be read counts as missing; saving it on
    // close reports the trouble once, when the window can show it.
    try {
        QHFormIniStorage1->LoadFromFile();
    } catch (const EFileError &Error) {
        qWarning("%s", Error.what());
    }
}

void TFormMain::FormCreate()
{
    setWindowTitle(AppCaption);
    FApplicationTitle = AppName;
    for (QWidget *Child : findChildren<QWidget *>())
        Child->setToolTipDuration(HintHidePause);
    setMinimumHeight(MinimumWindowHeight);
    // Order matters from here. PrepareControls passes on the settings file name, set by
    // InitAppParams, and the palettes folder, set just before it. LoadSettingsFromIni has to
    // follow PrepareControls, which would otherwise put the start colour back over the stored one.
    InitAppParams();
    FState->SetStayOnTop(false);
    FState->SetModifiedMarker(QStringLiteral(" *"));
    FState->SetUntitledName(QStringLiteral("UNTITLED"));
    FPalettesDir = PalettesFolder(FExeFilePath);
    PrepareControls();
    FState->SetMoreConverters(true);
    LoadSettingsFromIni();
    // value(0) gives an empty string when there are no arguments, and an argument that names no
    // existing file is passed over without a message. Loading comes last, so if it throws, the
    // rest of the window is already prepared.
    const QString FirstArgument = FArguments.value(0);
    if (!FirstArgument.isEmpty() && QFileInfo(FirstArgument).isFile())
        LoadPaletteFromFile(FirstArgument);
}

void TFormMain::InitAppParams()
{
    FIniFileName = SettingsFileName(FExeFilePath);
    FCaptionSpacing = 25;
}

void TFormMain::PrepareControls()
{
    FState->SetMoreConverters(true);
    const TMonoFont Mono =
        ChooseMonoFont([](const QString &Family) { return QFontDatabase::hasFamily(Family); });
    FMonoFontName = Mono.Name;
    FMonoFontSize = Mono.Size;
    SelectColor(StartColor);
    SetAppCaptions();
    PreparePaletteControls();
}

// Only stores the colour and notifies nobody; the commands read it later through SelectedColor().
void TFormMain::SelectColor(TColor Color)
{
    FSelectedColor = Color;
}

// Runs at each TMainState::Changed and once from PrepareControls. The application title kept here
// also heads the error boxes of RunGuarded.
void TFormMain::SetAppCaptions()
{
    const TMainTitles Titles = FState->Titles();
    setWindowTitle(Titles.Caption);
    FApplicationTitle = Titles.ApplicationTitle;
}

void TFormMain::ShowLessColorConverters()
{
    FState->SetMoreConverters(false);
}

void TFormMain::LoadSettingsFromIni()
{
    // Stays empty when reading throws; then, as when LoadMainSettings returns nothing, the start
    // values remain.
    std::optional<TMainPreferences> Read;
    try {
        Read = LoadMainSettings(FIniFileName, {MoreConverters(), SelectedColor()});
    } catch (const EFileError &Error) {
        // Unreadable counts as missing, as for the window's own section.
        qWarning("%s", Error.what());
    }
    if (!Read)
        return;
    // Only the switched-off case needs work, as FormCreate has set the state to true before its
    // call.
    if (!Read->MoreConverters)
        ShowLessColorConverters();
    SelectColor(Read->LastColor);
}

void TFormMain::SaveSettingsToIni()
{
    SaveMainSettings(FIniFileName, {MoreConverters(), SelectedColor()});
}

void TFormMain::LoadPaletteFromFile(const QString &FileName)
{
    FPalette->FileCommands()->LoadPaletteFromFile(FileName);
}

void TFormMain::RunGuarded(const std::function<void()> &Handler)
{
    // Filled by a handler below but shown only after that handler has ended: exec() runs an event
    // loop of its own, and by then the failed command is fully unwound.
    QString Message;
    try {
        Handler();
        return;
    } catch (const EHuesetError &Error) {
        Message = Error.Message();
    } catch (const std::exception &Error) {
        // Handlers are tried in order, so this one sees only what the project's own handler did
        // not match; swapped, ordinary errors would be reported as internal ones.
        qCritical("Internal error: %s", Error.what());
        Message = QStringLiteral("Internal error: %1").arg(QString::fromUtf8(Error.what()));
    }
    QMessageBox Box(QMessageBox::Critical, FApplicationTitle, Message, QMessageBox::Ok, this);
    Box.exec();
}

void TFormMain::actStayOnTopExecute()
{
    // Changing a window flag makes Qt hide a shown window, so visibility and bounds are noted
    // first and restored afterwards. A window that was hidden stays hidden.
    const bool WasVisible = isVisible();
    const QRect Bounds = geometry();
    FState->SetStayOnTop(!StayOnTop());
    setWindowFlag(Qt::WindowStaysOnTopHint, StayOnTop());
    if (WasVisible) {
        setGeometry(Bounds);
        show();
    }
    // A click on the checkable action has already flipped its mark, a direct call has not; setting
    // it from the state suits both. setChecked does not emit triggered, so this handler is not
    // entered again.
    FActions->actStayOnTop->setChecked(StayOnTop());
}

void TFormMain::actEscExecute()
{
    close();
}

void TFormMain::actExitExecute()
{
    close();
}

void TFormMain::FormClose()
{
    SaveSettingsToIni();
}

void TFormMain::closeEvent(QCloseEvent *Event)
{
    // Unsaved palette changes keep the window open when the user cancels or
    // their save fails (RunGuarded has shown why).
    bool MayClose = false;
    // MayClose changes only if the query returns. When a save inside it throws, the assignment is
    // skipped, the value stays false and the event is ignored.
    RunGuarded([this, &MayClose] { MayClose = QueryUnsavedChanges(); });
    if (!MayClose) {
        Event->ignore();
        return;
    }
    // A failed save of the settings is reported, but never keeps the program from closing.
    RunGuarded([this] { FormClose(); });
    Event->accept();
}

void TFormMain::dragEnterEvent(QDragEnterEvent *Event)
{
    if (!FirstDroppedFile(Event->mimeData()).isEmpty())
        Event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent *Event)
{
    const QString File = FirstDroppedFile(Event->mimeData());
    if (File.isEmpty())
        return;
    Event->acceptProposedAction();
    // One file goes on even if several were dropped. Drops do not come through BindAction, so
    // FormDropFilesDropFiles has its own guard.
    FormDropFilesDropFiles({File});
}

void TFormMain::FormDropFilesDropFiles(const QStringList &Files)
{
    RunGuarded([this, &Files] { FPalette->FileCommands()->FormDropFilesDropFiles(Files); });
}

// --- The palette side -------------------------------------------------------

void TFormMain::ConnectPaletteSide()
{
    // Needs the menus and the layout. The public pointers ng, fpAddColor and chAllowDuplicates are
    // null until the lines below.
    FPalette = std::make_unique<TMainPalette>(this, *FLayout, *FState);
    ng = FPalette->Grid();
    fpAddColor = FLayout->fpAddColor;
    chAllowDuplicates = fpAddColor->chAllowDuplicates;
    ng->SetPopupMenu(FActions->popNg);
    fpAddColor->SetActions(FActions->actAddColorToPalette, FActions->actReplaceSelectedColor);
    FActions->AddPaletteHistory(FPalette->actUndo, FPalette->actRedo, FPalette->mnuOpenRecent);

    BindAction(FActions->actOpenPalette, &TFormMain::actOpenPaletteExecute);
    BindAction(FActions->actSavePalette, &TFormMain::actSavePaletteExecute);
    BindAction(FActions->actSaveAs, &TFormMain::actSaveAsExecute);
    BindAction(FActions->actNewPalette, &TFormMain::actNewPaletteExecute);
    BindAction(FActions->actAddColorToPalette, &TFormMain::actAddColorToPaletteExecute);
    BindAction(FActions->actReplaceSelectedColor, &TFormMain::actReplaceSelectedColorExecute);
    BindAction(FActions->actRemoveSelected, &TFormMain::actRemoveSelectedExecute);
    BindAction(FActions->actSelectAll, &TFormMain::actSelectAllExecute);
    BindAction(FActions->actClearPalette, &TFormMain::actClearPaletteExecute);
    // The inner lambda may take FileName by reference: RunGuarded calls it before returning, while
    // the signal's argument is still alive.
    connect(FPalette.get(), &TMainPalette::RecentPaletteChosen, this, [this](const QString &FileName) {
        RunGuarded([this, &FileName] { OpenRecentPalette(FileName); });
    });
    connect(ng, &TPaletteGrid::RowColorSelected, this,
            [this](TColor Color) { RunGuarded([this, Color] { ngSelectCell(Color); }); });
}

void TFormMain::PreparePaletteControls()
{
    // PrepareControls: the Info texts and the colour name start empty, the code
    // columns take the fixed-pitch font, the file dialogs start in PalettesDir.
    TPaletteInfoPage *Info = FPalette->InfoPage();
    Info->Clear();
    Info->SetFonts(
        {UiFont(u"Verdana", 11), UiFont(u"Verdana", 10), UiFont(u"Segoe UI", 10), UiFont(u"Segoe UI", 8)});
    ng->SetFonts({UiFont(u"Segoe UI", 9), UiFont(u"Segoe UI", 8), UiFont(FMonoFontName, FMonoFontSize)});
    fpAddColor->SetHeaderFont(UiFontPixels(u"Segoe UI", 11, fsBold));
    fpAddColor->SetLabelFont(UiFont(u"Verdana", 9));
    fpAddColor->edColorName->clear();
    FPalette->SetPalettesDir(FPalettesDir, PalettesFolderIsPerUser(FExeFilePath));
    FPalette->SetIniFileName(FIniFileName);
}

void TFormMain::SetPaletteDialogs(IPaletteDialogs *Dialogs)
{
    FPalette->SetDialogs(Dialogs);
}

void TFormMain::SavePaletteToFile(const QString &FileName)
{
    FPalette->FileCommands()->SavePaletteToFile(FileName);
}

// The palette handlers catch nothing themselves: reached by an action they are guarded by
// BindAction, while a direct caller gets the exception.
void TFormMain::actOpenPaletteExecute()
{
    FPalette->FileCommands()->actOpenPaletteExecute();
}

void TFormMain::actSavePaletteExecute()
{
    FPalette->FileCommands()->actSavePaletteExecute();
}

void TFormMain::actSaveAsExecute()
{
    FPalette->FileCommands()->actSaveAsExecute();
}

void TFormMain::actNewPaletteExecute()
{
    FPalette->FileCommands()->actNewPaletteExecute();
}

void TFormMain::actAddColorToPaletteExecute()
{
    FPalette->Commands()->actAddColorToPaletteExecute(SelectedColor(), fpAddColor->ColorName(),
                                                      fpAddColor->AllowDuplicates());
}

void TFormMain::actReplaceSelectedColorExecute()
{
    FPalette->Commands()->actReplaceSelectedColorExecute(ng->SelectedRow(), SelectedColor(),
                                                         fpAddColor->AllowDuplicates());
}

void TFormMain::actRemoveSelectedExecute()
{
    // Works on the whole selection, unlike replacing, which takes the one row from SelectedRow().
    FPalette->Commands()->actRemoveSelectedExecute(ng->SelectedRows());
}

void TFormMain::actSelectAllExecute()
{
    ng->actSelectAllExecute();
}

void TFormMain::actClearPaletteExecute()
{
    FPalette->Commands()->actClearPaletteExecute(FPalette->Dialogs());
}

// Takes OpenPaletteFile, not the plain load used at start-up, because a palette with unsaved
// changes may be open by now.
void TFormMain::OpenRecentPalette(const QString &FileName)
{
    FPalette->FileCommands()->OpenPaletteFile(FileName);
}

// From now on adding or replacing uses this row's colour, and closing the window stores it as the
// last colour.
void TFormMain::ngSelectCell(TColor Color)
{
    SelectColor(Color);
}

bool TFormMain::QueryUnsavedChanges()
{
    return FPalette->FileCommands()->QueryUnsavedChanges();
}
