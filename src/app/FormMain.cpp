/*
 * Assembles the main window from its parts and carries the active colour between them. A colour
 * from the pickers, a grid row, the pages or the clipboard goes through SelectColor into cbColors,
 * then out as ActiveColorChanged, which Qt delivers to the regions in the order they were
 * connected. Commands bound with BindAction run inside RunGuarded, where an exception becomes a
 * message box. FSettings is read once in the constructor, shared with other units through its
 * Ini(), and written once in FormClose.
 */
#include "app/FormMain.h"

#include "app/ActiveColorIndicators.h"
#include "app/AddColorPanel.h"
#include "app/AppError.h"
#include "app/Captions.h"
#include "app/ColorPickerPanel.h"
#include "app/ContrastMatrixDialog.h"
#include "app/ContrastPage.h"
#include "app/ConverterPanel.h"
#include "app/CopyFormatMenu.h"
#include "app/CopyTemplatesMenu.h"
#include "app/CopyTemplatesPanel.h"
#include "app/DesignTabs.h"
#include "app/EscapeFilter.h"
#include "app/HarmoniesPage.h"
#include "app/HintRenderer.h"
#include "app/HistoryPage.h"
#include "app/HistorySettings.h"
#include "app/ImageCommands.h"
#include "app/MainActions.h"
#include "app/MainLayout.h"
#include "app/MainPalette.h"
#include "app/MainSettings.h"
#include "app/MainState.h"
#include "app/NotationsPage.h"
#include "app/NotationsSettings.h"
#include "app/PaletteCommands.h"
#include "app/PaletteFileCommands.h"
#include "app/PaletteGrid.h"
#include "app/PaletteGridDelegate.h"
#include "app/PaletteInfoPage.h"
#include "app/PreviewPanel.h"
#include "app/Skins.h"
#include "app/UiFonts.h"
#include "color/NearestName.h"
#include "color/Notations.h"
#include "color/PasteDetection.h"
#include "color/TextHelpers.h"
#include "colors/QtColor.h"
#include "controls/Canvas.h"
#include "controls/ColorComboBox.h"
#include "controls/Splitter.h"
#include "forms/FormIniStorage.h"
#include "image/ImageDecoding.h"
#include "picker/ScreenPicker.h"
#include "storage/AppPaths.h"
#include "storage/FileError.h"
#include "storage/SettingsFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>

#include <array>

namespace {

constexpr int HintHidePause = 8000;
constexpr int MinimumWindowHeight = 460;
constexpr QSize DesignClientSize(1048, 704);
constexpr TColor FormBackground = 14079702;
constexpr TColor StartColor = RgbToColor(51, 51, 51);
const QString PasteFailedMessage =
    QStringLiteral("There is no text in the clipboard that can be converted to color!");

void SetClipboardText(const QString &Text)
{
    QGuiApplication::clipboard()->setText(Text);
}

// The colour in a copy format or template on the clipboard; an EAppError, and the
// clipboard left as it was, when the template cannot give a text.
void CopyColorAs(const TCopyChoice &Choice, const TCopyTemplatesPanel &Templates, TColor Color)
{
    // FormatCopyChoice reports a failure in Error; turning it into an exception before the
    // clipboard call is what leaves the old contents in place. The templates' texts are read
    // afresh on every copy, so an edit just typed counts.
    const TCopyText copy = FormatCopyChoice(Choice, Templates.TemplateTexts(), Color);
    if (!copy.Error.isEmpty())
        throw EAppError(copy.Error);
    SetClipboardText(copy.Text);
}

// The set and copy actions of each converter row.
struct TNotationActions {
    // Pointers to members rather than to actions let the table be built before any TMainActions
    // exists; BindActions applies them to its own object with a.*row.Set.
    QAction *TMainActions::*Set;
    QAction *TMainActions::*Copy;
    TNotation Notation;
};

// Each line must name the two actions and the notation of one converter row. The array size has to
// match the lines: a missing one would leave null member pointers, which BindActions dereferences.
const std::array<TNotationActions, 9> NotationActions = {{
    {&TMainActions::actSetColor_RGB, &TMainActions::actCopyColor_RGB, TNotation::Rgb},
    {&TMainActions::actSetColor_RgbPercent, &TMainActions::actCopyColor_RgbPercent, TNotation::RgbPercent},
    {&TMainActions::actSetColor_BGR, &TMainActions::actCopyColor_BGR, TNotation::Bgr},
    {&TMainActions::actSetColor_Html, &TMainActions::actCopyColor_Html, TNotation::Html},
    {&TMainActions::actSetColor_DelphiHex, &TMainActions::actCopyColor_DelphiHex, TNotation::DelphiHex},
    {&TMainActions::actSetColor_DelphiInt, &TMainActions::actCopyColor_DelphiInt, TNotation::DelphiInt},
    {&TMainActions::actSetColor_CMYK, &TMainActions::actCopyColor_CMYK, TNotation::Cmyk},
    {&TMainActions::actSetColor_HSL, &TMainActions::actCopyColor_HSL, TNotation::Hsl},
    {&TMainActions::actSetColor_CppHex, &TMainActions::actCopyColor_CppHex, TNotation::CppHex},
}};

// Why the combo box's paste button took nothing: the text, shortened to what a message box shows.
QString PasteRejectedMessage(const QString &Text)
{
    constexpr qsizetype ShownLength = 64;
    QString text = TrimText(Text).toString();
    if (text.isEmpty())
        return PasteFailedMessage;
    if (text.size() > ShownLength) {
        // A cut after 64 UTF-16 units could split a surrogate pair, so if the 64th unit is a high
        // surrogate, only 63 are kept. A text of 100 plain letters becomes its first 64 and the
        // ellipsis, 65 in all; one of exactly 64 is left whole.
        text.truncate(text.at(ShownLength - 1).isHighSurrogate() ? ShownLength - 1 : ShownLength);
        text.append(QChar(0x2026));
    }
    return CannotConvertMessage(text);
}

} // namespace

// Finds the first local URL that is not a folder and returns its path, or an empty string.
// Existence is not checked: a path to nothing passes, as isDir() is false for it. dragEnterEvent
// and dropEvent both ask here, so a drag is accepted by the same test as the drop.
QString FirstDroppedFile(const QMimeData *Data)
{
    if (!Data || !Data->hasUrls())
        return {};
    for (const QUrl &url : Data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (!QFileInfo(path).isDir())
            return path;
    }
    return {};
}

// The order of the calls matters. The actions come before the copy formats, which need the Color
// and "Copy as" menus, and the layout before the toolbar, which needs its panel. ConnectRegions
// fills the pointers that later steps use, and the notations page is connected before the design
// tabs so that it gets each colour first.
TFormMain::TFormMain(const QString &ExeFilePath, const QStringList &Arguments, QWidget *Parent)
    : QMainWindow(Parent), FExeFilePath(ExeFilePath), FArguments(Arguments), FApplicationTitle(AppName),
      FState(new TMainState(this))
{
    setObjectName(QStringLiteral("FormMain"));
    setFont(UiFont(u"Segoe UI", 8));
    InstallHintRendererAppWide();
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, ToQColor(FormBackground));
    setPalette(windowPalette);
    setAcceptDrops(true);
    setWindowIcon(QIcon(QStringLiteral(":/app/org.hueset.Hueset.svg")));
    resize(DesignClientSize);
    connect(FState, &TMainState::Changed, this, &TFormMain::SetAppCaptions);
    // Escape closes open lists, menus and editors before it reaches actEsc.
    qApp->installEventFilter(new TEscapeFilter(this));

    // The one settings object: read here, written once on close.
    FSettings = std::make_unique<TSettingsFile>(SettingsFileName(FExeFilePath));
    if (const std::optional<EFileError> &error = FSettings->ReadError())
        qWarning("%s", error->what());
    // Keeps the window's bounds and check boxes in the settings.
    QHFormIniStorage1 = new TQHFormIniStorage(this);
    PrepareFormIniStorage();

    FActions = std::make_unique<TMainActions>(this);
    FActions->CreateMenus(this);
    ConnectCopyFormats();
    FLayout = std::make_unique<TMainLayout>(this);
    FActions->CreateToolbar(this, FLayout->pnMainToolbarBg);
    ConnectRegions();
    BindActions();
    ConnectPaletteSide();
    ConnectNotationsPage();
    ConnectDesignTabs();

    // The stored state comes back once the controls exist, before the set-up. Settings
    // that could not be read count as missing; the save on close reports the trouble.
    RunGuarded([this] { QHFormIniStorage1->LoadFromFile(); });
    // FormCreate selects colours and loads state, so the connections have to be in place by now.
    // Guarded, a failure such as an unreadable palette from the command line shows a message and
    // the window is still built.
    RunGuarded([this] { FormCreate(); });
    CreateScreenPicker();
    // Recording starts last: StartColor and the stored last colour have passed through ShowColor
    // by now without being queued for the history.
    FDesign->StartRecording();
}

// FSettings is a member and is destroyed before the storage, a child object that the base class
// deletes later; without the reset the storage would hold a pointer into freed settings in
// between.
TFormMain::~TFormMain()
{
    // Closed or not, nothing stores into the settings once they are gone.
    QHFormIniStorage1->SetEnabled(false);
    QHFormIniStorage1->SetIniFile(nullptr);
}

void TFormMain::PrepareFormIniStorage()
{
    TQHFormIniStorage *storage = QHFormIniStorage1;
    storage->setObjectName(QStringLiteral("QHFormIniStorage1"));
    storage->SetExeFilePath(FExeFilePath);
    storage->SetEncoding(teUTF8);
    storage->SetSection(QStringLiteral("<FormName>"));
    // The storage works on the Ini() of FSettings instead of a file of its own, so what it stores
    // reaches the disk with FSettings->Save() in FormClose.
    storage->SetIniFile(&FSettings->Ini());
    // The window keeps its bounds and check boxes; what its edits and combo
    // boxes hold is the colour and palette state, which lives elsewhere.
    for (TQHStorageParams *params : {&storage->ParamsToLoad(), &storage->ParamsToStore()}) {
        params->ComboBoxes.ItemIndex = false;
        params->ComboBoxes.Text = false;
        params->Edits.Text = false;
    }
}

void TFormMain::CreateScreenPicker()
{
    // A top-level dialog of its own: it stays up while this window is hidden.
    FScreenPicker = std::make_unique<TFormScreenPicker>(this);
    FScreenPicker->PrepareButtonLooks(*fpColorPicker->btnScreenPicker);
    connect(FScreenPicker.get(), &TFormScreenPicker::ColorAccepted, this, [this](TColor Color) {
        RunGuarded([this, Color] {
            SelectColor(Color);
            SetAppCaptions();
        });
    });
    BindAction(FActions->actScreenPicker, [this] { FScreenPicker->Execute(); });
    connect(FScreenPicker.get(), &TFormScreenPicker::ColorPicked, this, [this](TColor Color) {
        // The switch, the copy choice and the templates are read at the moment of the pick. Color
        // comes from the signal instead of Preview, so the copy does not depend on whether the
        // picked colour has been selected yet.
        if (FCopyFormats->CopyPickedColor())
            RunGuarded(
                [this, Color] { CopyColorAs(FCopyFormats->CopyChoice(), *FNotations->Templates(), Color); });
    });
}

// Runs before the preview pointer and the notations page are set, which works because the handler
// reads FNotations and Preview only when a copy is asked for. The colour copied is the preview's,
// which can differ from SelectedColor() after a cell edit in the grid.
void TFormMain::ConnectCopyFormats()
{
    FCopyFormats = new TCopyFormatMenu(this, FActions->mnuColor, FActions->mnuCopyAs);
    connect(FCopyFormats, &TCopyFormatMenu::CopyRequested, this, [this](const TCopyChoice &Choice) {
        RunGuarded([this, Choice] { CopyColorAs(Choice, *FNotations->Templates(), Preview->Color()); });
    });
}

void TFormMain::ConnectRegions()
{
    fpColorPicker = FLayout->fpColorPicker;
    cbColors = fpColorPicker->cbColors;
    fpSetColor = FLayout->fpSetColor;
    fpAddColor = FLayout->fpAddColor;
    Preview = FLayout->Preview;
    pnMainToolbarBg = FLayout->pnMainToolbarBg;

    // The regions that show the active colour, in their documented order.
    connect(this, &TFormMain::ActiveColorChanged, pnMainToolbarBg, &TActiveColorIndicators::UpdateRGBDiag);
    connect(this, &TFormMain::ActiveColorChanged, Preview, &TPreviewPanel::ShowColor);
    connect(this, &TFormMain::ActiveColorChanged, pnMainToolbarBg, &TActiveColorIndicators::SetActiveColor);
    connect(this, &TFormMain::ActiveColorChanged, fpSetColor, &TConverterPanel::ShowColor);

    fpColorPicker->BindActions(*this);
    fpSetColor->BindActions(*this);
    connect(cbColors, &TQHColorComboBox::OnChange, this,
            [this] { RunGuarded([this] { cbColorsChange(); }); });
    connect(cbColors, &TQHColorComboBox::PasteRejected, this, [this](const QString &Text) {
        // The box only reports the rejected text; throwing inside RunGuarded sends the message
        // down the same path as other errors. Capturing Text by reference holds, as RunGuarded
        // calls the handler before it returns.
        RunGuarded([&Text] { throw EAppError(PasteRejectedMessage(Text)); });
    });
    connect(fpSetColor, &TConverterPanel::ColorEntered, this, &TFormMain::SelectColor);
    connect(fpSetColor, &TConverterPanel::MoreConvertersChanged, FState, &TMainState::SetMoreConverters);
    connect(pnMainToolbarBg, &TActiveColorIndicators::CopyRequested, this,
            [this](const QString &Text) { RunGuarded([&Text] { SetClipboardText(Text); }); });
    connect(Preview, &TPreviewPanel::ContrastToggled, this, &TFormMain::SetShowContrast);
}

void TFormMain::BindActions()
{
    TMainActions &a = *FActions;
    BindAction(a.actStayOnTop, [this] { actStayOnTopExecute(); });
    // Escape and Exit go through closeEvent, so unsaved palette changes can still stop them.
    BindAction(a.actEsc, [this] { close(); });
    BindAction(a.actExit, [this] { close(); });
    for (const TNotationActions &row : NotationActions) {
        const TNotation notation = row.Notation;
        BindAction(a.*row.Set, [this, notation] { fpSetColor->SetColorFromEdit(notation); });
        BindAction(a.*row.Copy, [this, notation] { SetClipboardText(fpSetColor->CopyText(notation)); });
    }
    BindAction(a.actPasteColorFromClipboard, [this] { actPasteColorFromClipboardExecute(); });
    BindAction(a.actSwitchMoreColorConverter, [this] { fpSetColor->SwitchMoreColorConverters(); });
    BindAction(a.actShowPanelCaptions, [this] { Preview->ShowPanelCaptions(); });
    BindAction(a.actHidePanelCaptions, [this] { Preview->HidePanelCaptions(); });
}

// The handler lives in the connection and runs on each trigger. Going through RunGuarded keeps its
// errors from travelling out of the slot into Qt's event dispatch, which does not support
// exceptions; the checked state that triggered carries is dropped.
void TFormMain::BindAction(QAction *Action, std::function<void()> Handler)
{
    connect(Action, &QAction::triggered, this, [this, Handler = std::move(Handler)] { RunGuarded(Handler); });
}

// The steps build on each other: the caption spacing from InitAppParams and FPalettesDir are set
// before PrepareControls, which uses both, and LoadSettingsFromIni comes after it so that stored
// values replace the starting ones.
void TFormMain::FormCreate()
{
    setWindowTitle(AppCaption);
    FApplicationTitle = AppName;
    for (QWidget *child : findChildren<QWidget *>())
        child->setToolTipDuration(HintHidePause);
    setMinimumHeight(MinimumWindowHeight);
    InitAppParams();
    FState->SetStayOnTop(false);
    FState->SetModifiedMarker(QStringLiteral(" *"));
    FState->SetUntitledName(QStringLiteral("UNTITLED"));
    FPalettesDir = PalettesFolder(FExeFilePath);
    PrepareSkins();
    PrepareControls();
    FState->SetMoreConverters(true);
    LoadSettingsFromIni();
    // value(0) is empty when there are no arguments, and an argument that names no existing file
    // is passed over in silence. The palette is opened last, so an error in it leaves the controls
    // and settings already set up.
    const QString firstArgument = FArguments.value(0);
    if (!firstArgument.isEmpty() && QFileInfo(firstArgument).isFile())
        FPalette->FileCommands()->LoadPaletteFromFile(firstArgument);
}

void TFormMain::PrepareSkins()
{
    FSkins = std::make_unique<TSkinManager>();
    ::PrepareSkins(*this, *FSkins);
}

void TFormMain::InitAppParams()
{
    FIniFileName = FSettings->FileName();
    FCaptionSpacing = 25;
    FLayout->SetSettings(&FSettings->Ini());
}

void TFormMain::PrepareControls()
{
    FState->SetMoreConverters(true);
    FLayout->PrepareControlLooksFirstHalf();
    const TMonoFont mono = ChooseMonoFont(IsFontFamilyInstalled);
    FMonoFontName = mono.Name;
    FMonoFontSize = mono.Size;
    Preview->SetCaptionSpacing(FCaptionSpacing);
    Preview->CreateDefaultCaptions();
    cbColors->FillItems();
    cbColors->SetActiveColor(clGray);
    // Goes through the whole chain, so every connected region gets a first colour, 51 for each of
    // red, green and blue.
    SelectColor(StartColor);
    SetAppCaptions();
    PreparePaletteControls();
    FLayout->PrepareControlLooksSecondHalf();
    FNotations->CopyButtonLooks(*fpSetColor->SetButton(TNotation::Rgb),
                                *fpSetColor->CopyButton(TNotation::Rgb));
}

// The colour held by cbColors, which is not always the active one: a Red, Green or Blue cell edit
// calls SetActiveColor alone, and until the next selection the regions show that colour while this
// still returns the former. The settings store this one.
TColor TFormMain::SelectedColor() const
{
    return cbColors->Selected();
}

// Puts Color into the box and announces what the box then reports, not the argument, so that the
// regions and the box agree.
void TFormMain::SelectColor(TColor Color)
{
    cbColors->SetActiveColor(Color);
    SetActiveColor(SelectedColor());
}

void TFormMain::SetActiveColor(TColor Color)
{
    emit ActiveColorChanged(Color);
}

// Text that converts to a colour wins when the clipboard also holds an image. Without such text an
// image goes to the image commands and no colour is selected; with neither, the throw ends in the
// message box of RunGuarded.
void TFormMain::actPasteColorFromClipboardExecute()
{
    TColor color = clNone;
    if (!TryPasteStrToColor(QGuiApplication::clipboard()->text(), color)) {
        // An image on the clipboard is offered for a palette instead.
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        if (data && data->hasImage()) {
            FImages->PaletteFromImage(qvariant_cast<QImage>(data->imageData()),
                                      QStringLiteral("Pasted image"));
            return;
        }
        throw EAppError(PasteFailedMessage);
    }
    SelectColor(color);
}

// The box already holds the user's choice, so it is announced without being written back as
// SelectColor would do.
void TFormMain::cbColorsChange()
{
    SetActiveColor(SelectedColor());
}

void TFormMain::SetShowContrast(bool Value)
{
    // The toggle reports its own switches here; the suffix follows once either way.
    Preview->SetContrastChecked(Value);
    Preview->SetCaptionSuffix(Value ? TCaptionSuffix(ContrastCaptionSuffix) : TCaptionSuffix());
}

void TFormMain::SetAppCaptions()
{
    const TMainTitles titles = FState->Titles();
    setWindowTitle(titles.Caption);
    FApplicationTitle = titles.ApplicationTitle;
}

void TFormMain::LoadSettingsFromIni()
{
    const TMainPreferences read = LoadMainSettings(
        FSettings->Ini(), {FState->MoreConverters(), SelectedColor(), Preview->ContrastChecked(),
                           FCopyFormats->CopyChoice(), FCopyFormats->CopyPickedColor()});
    // Only false needs a step, as FormCreate has switched the state to true just before.
    if (!read.MoreConverters)
        fpSetColor->ShowLessColorConverters();
    if (read.LastColor != SelectedColor())
        SelectColor(read.LastColor);
    if (read.ShowContrast)
        SetShowContrast(true);
    FCopyFormats->SetCopyPickedColor(read.CopyPickedColor);
    const TNotationsPreferences notations = LoadNotationsSettings(FSettings->Ini());
    FNotations->RestoreProfile(notations.CmykProfile);
    // The templates are restored before the choice that may point at one. With two templates in
    // the file, a stored index of 2 fails the test 2 < 2 and the default format is taken, while 1
    // is kept.
    FNotations->Templates()->SetTemplateTexts(notations.Templates);
    // A choice of a template the file does not hold falls back to the default format.
    FCopyFormats->SetCopyChoice(read.CopyChoice.Template < notations.Templates.size() ? read.CopyChoice
                                                                                      : TCopyChoice());
    FDesign->History()->SetHistory(ReadHistory(FSettings->Ini()));
}

void TFormMain::SaveSettingsToIni()
{
    SaveMainSettings(FSettings->Ini(), {FState->MoreConverters(), SelectedColor(), Preview->ContrastChecked(),
                                        FCopyFormats->CopyChoice(), FCopyFormats->CopyPickedColor()});
    SaveNotationsSettings(FSettings->Ini(),
                          {FNotations->ProfileFileName(), FNotations->Templates()->TemplateTexts()});
    // A colour chosen less than HistoryDelayMs (400 ms) before closing is still waiting in
    // FPending; flushing first gets it into the list written next.
    FDesign->FlushHistory();
    WriteHistory(FSettings->Ini(), FDesign->History()->History());
}

// Runs Handler at once and returns whether or not it failed, so a caller that must know sets a
// flag inside, as closeEvent does. A project error shows its own message; another std::exception
// is also logged and marked as internal. Steps done before the throw are not undone.
void TFormMain::RunGuarded(const std::function<void()> &Handler)
{
    QString message;
    try {
        Handler();
        return;
    } catch (const EHuesetError &error) {
        message = error.Message();
    } catch (const std::exception &error) {
        qCritical("Internal error: %s", error.what());
        message = QStringLiteral("Internal error: %1").arg(QString::fromUtf8(error.what()));
    }
    // Shown outside the catch blocks, with only the text carried over. exec() runs its own event
    // loop, so the window's timers and signals can still fire while the box is open.
    QMessageBox box(QMessageBox::Critical, FApplicationTitle, message, QMessageBox::Ok, this);
    box.exec();
}

// Qt hides a top-level window when its flags change, so a visible one is shown again with its old
// bounds; a hidden one stays hidden. setChecked at the end brings the action's mark in line
// without raising triggered, so this does not run again.
void TFormMain::actStayOnTopExecute()
{
    const bool wasVisible = isVisible();
    const QRect bounds = geometry();
    FState->SetStayOnTop(!FState->StayOnTop());
    setWindowFlag(Qt::WindowStaysOnTopHint, FState->StayOnTop());
    if (wasVisible) {
        setGeometry(bounds);
        show();
    }
    FActions->actStayOnTop->setChecked(FState->StayOnTop());
}

// Called from closeEvent inside RunGuarded: an exception from a step goes to that guard, and the
// steps after it are not run.
void TFormMain::FormClose()
{
    // Every unit puts its state into the settings, in the order a new file
    // lists their sections; then the file is written once.
    SaveSettingsToIni();
    QHFormIniStorage1->Store();
    FLayout->QHAdvSplitter1->SavePersistedSize();
    FSettings->Save();
}

void TFormMain::closeEvent(QCloseEvent *Event)
{
    // Unsaved palette changes keep the window open when the user cancels or
    // their save fails (RunGuarded has shown why).
    bool mayClose = false;
    // mayClose starts as false and is set only when the query returns, so an exception counts as a
    // no.
    RunGuarded([this, &mayClose] { mayClose = FPalette->FileCommands()->QueryUnsavedChanges(); });
    if (!mayClose) {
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
    const QString file = FirstDroppedFile(Event->mimeData());
    if (file.isEmpty())
        return;
    Event->acceptProposedAction();
    FormDropFilesDropFiles({file});
}

void TFormMain::FormDropFilesDropFiles(const QStringList &Files)
{
    RunGuarded([this, &Files] {
        // An image, told by its content, gives a palette; anything else opens as a palette file.
        if (IsImageFile(Files.value(0)))
            FImages->PaletteFromImageFile(Files.value(0));
        else
            FPalette->FileCommands()->FormDropFilesDropFiles(Files);
    });
}

// --- The palette side -------------------------------------------------------

void TFormMain::ConnectPaletteSide()
{
    FPalette = std::make_unique<TMainPalette>(this, *FLayout, *FState);
    ng = FPalette->Grid();
    ng->SetPopupMenu(FActions->popNg);
    FActions->BindGridKeys(ng);
    fpAddColor->SetActions(FActions->actAddColorToPalette, FActions->actReplaceSelectedColor);
    FActions->AddPaletteHistory(FPalette->actUndo, FPalette->actRedo, FPalette->mnuOpenRecent);

    TMainActions &a = *FActions;
    TPaletteFileCommands *files = FPalette->FileCommands();
    TPaletteCommands *commands = FPalette->Commands();
    BindAction(a.actOpenPalette, [files] { files->actOpenPaletteExecute(); });
    BindAction(a.actSavePalette, [files] { files->actSavePaletteExecute(); });
    BindAction(a.actSaveAs, [files] { files->actSaveAsExecute(); });
    BindAction(a.actNewPalette, [files] { files->actNewPaletteExecute(); });
    BindAction(a.actImportPalette, [files] { files->actImportPaletteExecute(); });
    BindAction(a.actExportPalette, [files] { files->actExportPaletteExecute(); });
    BindAction(a.actAddColorToPalette, [this, commands] {
        commands->actAddColorToPaletteExecute(SelectedColor(), fpAddColor->ColorName(),
                                              fpAddColor->AllowDuplicates());
    });
    BindAction(a.actReplaceSelectedColor, [this, commands] {
        commands->actReplaceSelectedColorExecute(ng->SelectedRow(), SelectedColor(),
                                                 fpAddColor->AllowDuplicates());
    });
    BindAction(a.actRemoveSelected,
               [this, commands] { commands->actRemoveSelectedExecute(ng->SelectedRows()); });
    BindAction(a.actSelectAll, [this] { ng->actSelectAllExecute(); });
    // Up and down share one handler, with a step of -1 or 1. Writing step = step makes a copy,
    // since a structured binding cannot be captured by plain name before C++20.
    for (const auto &[action, step] : {std::pair{a.actMoveRowsUp, -1}, std::pair{a.actMoveRowsDown, 1}})
        BindAction(action,
                   [this, commands, step = step] { commands->MoveSelectedRows(ng->SelectedRows(), step); });
    BindAction(a.actClearPalette,
               [this, commands] { commands->actClearPaletteExecute(FPalette->Dialogs()); });
    // actPasteColorFromClipboardExecute uses FImages as well; its action was bound earlier but
    // reads the pointer only when it runs.
    FImages = new TImageCommands(this, *commands, *files);
    FImages->SetImagesDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    BindAction(a.actPaletteFromImage, [this] { FImages->actPaletteFromImageExecute(); });
    BindAction(a.actOpenImageToPick, [this] { FImages->actOpenImageToPickExecute(); });
    connect(FImages, &TImageCommands::ColorPicked, this, [this](TColor Color) {
        RunGuarded([this, Color] {
            SelectColor(Color);
            SetAppCaptions();
        });
    });
    connect(FPalette.get(), &TMainPalette::RecentPaletteChosen, this, [this, files](const QString &FileName) {
        RunGuarded([files, &FileName] { files->OpenPaletteFile(FileName); });
    });
    // A row made current by mouse or keyboard selects its colour.
    connect(ng, &TPaletteGrid::RowColorSelected, this,
            [this](TColor Color) { RunGuarded([this, Color] { SelectColor(Color); }); });
    // A Red, Green or Blue cell edit shows its colour without selecting it in cbColors.
    connect(ng, &TPaletteGrid::ColorCellEdited, this,
            [this](TColor Color) { RunGuarded([this, Color] { SetActiveColor(Color); }); });
}

void TFormMain::ConnectNotationsPage()
{
    FNotations = new TNotationsPage(FLayout->pc);
    FLayout->pc->addTab(FNotations, QStringLiteral("Notations"));
    FNotations->SetGuard([this](const std::function<void()> &Command) { RunGuarded(Command); });
    // Follows the active colour after the set/copy panel, before the design tabs.
    connect(this, &TFormMain::ActiveColorChanged, FNotations, &TNotationsPage::ShowColor);
    connect(FNotations, &TNotationsPage::ColorEntered, this,
            [this](TColor Color) { RunGuarded([this, Color] { SelectColor(Color); }); });
    connect(FNotations, &TNotationsPage::CopyRequested, this,
            [this](const QString &Text) { RunGuarded([&Text] { SetClipboardText(Text); }); });
    new TCopyTemplatesMenu(FActions->mnuCopyAs, FNotations->Templates(), this);
    TCopyTemplatesPanel *templates = FNotations->Templates();
    FCopyFormats->SetTemplateSource([templates] { return templates->TemplateTexts(); });
    // The copy choice holds a template by index, so each removal has to reach it: with index 2
    // chosen, removing index 0 makes it 1, and removing index 2 brings back the default format.
    connect(templates, &TCopyTemplatesPanel::Removed, FCopyFormats, &TCopyFormatMenu::TemplateRemoved);
}

void TFormMain::ConnectDesignTabs()
{
    FDesign = new TDesignTabs(*FLayout->pc, *FActions->mnuColor, *this);
    // Last of the regions that show the active colour.
    connect(this, &TFormMain::ActiveColorChanged, FDesign, &TDesignTabs::ShowColor);
    connect(FDesign, &TDesignTabs::ColorChosen, this,
            [this](TColor Color) { RunGuarded([this, Color] { SelectColor(Color); }); });
    connect(FDesign, &TDesignTabs::CopyRequested, this,
            [](TColor Color) { SetClipboardText(FormatNotation(TNotation::Html, Color)); });
    connect(FDesign, &TDesignTabs::CopyTextRequested, this,
            [](const QString &Text) { SetClipboardText(Text); });
    connect(FDesign, &TDesignTabs::AddColorsRequested, this,
            [this](const QString &GroupName, const QList<TColor> &Colors) {
                RunGuarded([&] {
                    // A row of the group is named after it and its nearest colour name.
                    std::vector<TPaletteRow> rows;
                    for (TColor color : Colors)
                        rows.push_back(
                            {color, QStringLiteral("%1: %2").arg(GroupName, NameForUnnamedColor(color))});
                    FPalette->Commands()->actAddGroupExecute(GroupName, std::move(rows));
                });
            });
    connect(FDesign, &TDesignTabs::GridColorRequested, this, [this](bool Blend) {
        // Without a selected row, or with one past the end of the model, the request is dropped
        // and the page keeps its colour.
        const int row = ng->SelectedRow();
        if (row < 0 || row >= FPalette->Model()->RowCount())
            return;
        const TColor color = FPalette->Model()->Row(row).Color;
        if (Blend)
            FDesign->Harmonies()->SetBlendColor(color);
        else
            FDesign->Contrast()->SetBackground(color);
    });
    connect(FDesign, &TDesignTabs::MatrixRequested, this,
            [this] { RunGuarded([this] { ShowContrastMatrix(); }); });
    connect(FDesign, &TDesignTabs::VisionChanged, this,
            [this](TColorVision PreviewVision, TColorVision GridVision) {
                Preview->SetColorVision(PreviewVision);
                ng->Delegate()->SetColorVision(GridVision);
                ng->viewport()->update();
            });
}

void TFormMain::ShowContrastMatrix()
{
    // Two doubles per ordered pair: 2000 colours take 64 MB.
    constexpr int maxColors = 2000;
    const std::vector<TPaletteRow> &rows = FPalette->Model()->Rows();
    // Checked before anything is built: 2000 x 2000 pairs of two 8-byte doubles make 64,000,000
    // bytes, and the size grows with the square, so 4000 colours would take 256 MB. Exactly 2000
    // still passes.
    if (rows.size() > std::size_t(maxColors)) {
        QMessageBox::information(
            this, FApplicationTitle,
            QStringLiteral("The contrast matrix takes at most %1 colors; the palette has %2.")
                .arg(maxColors)
                .arg(rows.size()));
        return;
    }
    QList<TNamedColor> colors;
    for (const TPaletteRow &row : rows)
        colors << TNamedColor{row.Color, row.Name};
    TContrastMatrixDialog dialog(TContrastMatrix(colors), FPalette->InfoPage()->Info().PaletteName, this);
    dialog.exec();
}

// Runs from PrepareControls after the fixed-pitch font is chosen and after FormCreate has set
// FPalettesDir; both are passed on here.
void TFormMain::PreparePaletteControls()
{
    // PrepareControls: the Info texts and the colour name start empty, the code
    // columns take the fixed-pitch font, the file dialogs start in PalettesDir.
    TPaletteInfoPage *info = FPalette->InfoPage();
    info->Clear();
    info->SetFonts(
        {UiFont(u"Verdana", 11), UiFont(u"Verdana", 10), UiFont(u"Segoe UI", 10), UiFont(u"Segoe UI", 8)});
    ng->SetFonts({UiFont(u"Segoe UI", 9), UiFont(u"Segoe UI", 8), UiFont(FMonoFontName, FMonoFontSize)});
    fpAddColor->SetHeaderFont(UiFontPixels(u"Segoe UI", 11, fsBold));
    fpAddColor->SetLabelFont(UiFont(u"Verdana", 9));
    fpAddColor->edColorName->clear();
    FPalette->SetPalettesDir(FPalettesDir, PalettesFolderIsPerUser(FExeFilePath));
    FPalette->SetSettings(&FSettings->Ini());
}
