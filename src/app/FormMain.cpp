#include "app/FormMain.h"

#include "app/ActiveColorIndicators.h"
#include "app/AddColorPanel.h"
#include "app/AppError.h"
#include "app/Captions.h"
#include "app/ColorPickerPanel.h"
#include "app/ContrastMatrixDialog.h"
#include "app/ContrastPage.h"
#include "app/ConverterPanel.h"
#include "app/CopyTemplatesMenu.h"
#include "app/CopyTemplatesPanel.h"
#include "app/DesignTabs.h"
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
#include "color/PasteDetection.h"
#include "color/TextHelpers.h"
#include "colors/ColorComboBox.h"
#include "colors/QtColor.h"
#include "controls/Canvas.h"
#include "forms/FormIniStorage.h"
#include "image/ImageDecoding.h"
#include "picker/ScreenPicker.h"
#include "storage/AppPaths.h"
#include "storage/FileError.h"
#include "storage/MemIniFileBase.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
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

// Why the combo box's paste button took nothing: the text, shortened to what a message box shows.
QString PasteRejectedMessage(const QString &Text)
{
    constexpr qsizetype ShownLength = 64;
    QString text = TrimText(Text).toString();
    if (text.isEmpty())
        return PasteFailedMessage;
    if (text.size() > ShownLength) {
        text.truncate(text.at(ShownLength - 1).isHighSurrogate() ? ShownLength - 1 : ShownLength);
        text.append(QChar(0x2026));
    }
    return CannotConvertMessage(text);
}

} // namespace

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

    // Keeps the window's bounds and check boxes in the settings file.
    QHFormIniStorage1 = new TQHFormIniStorage(this);
    PrepareFormIniStorage();

    FActions = std::make_unique<TMainActions>(this);
    FActions->CreateMenus(this);
    FLayout = std::make_unique<TMainLayout>(this);
    FActions->CreateToolbar(this, FLayout->pnMainToolbarBg);
    ConnectRegions();
    BindActions();
    ConnectPaletteSide();
    ConnectNotationsPage();
    ConnectDesignTabs();

    // The stored state comes back once the controls exist, before the set-up.
    RunGuarded([this] { LoadStoredState(); });
    RunGuarded([this] { FormCreate(); });
    CreateScreenPicker();
    FDesign->StartRecording();
}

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
    TQHFormIniStorage *storage = QHFormIniStorage1;
    storage->setObjectName(QStringLiteral("QHFormIniStorage1"));
    storage->SetExeFilePath(FExeFilePath);
    storage->SetEndoding(teUTF8);
    storage->SetSection(QStringLiteral("<FormName>"));
    // The window's section goes into the same file as "MAIN", wherever that is.
    if (SettingsFileName(FExeFilePath) == IniFileNameBeside(FExeFilePath))
        storage->SetFileName(QStringLiteral("<ExeDir>") + QDir::separator() +
                             QStringLiteral("<ExeName>.ini"));
    else
        storage->SetFileName(SettingsFileName(FExeFilePath));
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
    FormScreenPicker = FScreenPicker.get();
    FormScreenPicker->PrepareButtonLooks(*btnScreenPicker);
    connect(FormScreenPicker, &TFormScreenPicker::ColorAccepted, this,
            [this](TColor Color) { RunGuarded([this, Color] { FormScreenPickerColorAccepted(Color); }); });
}

void TFormMain::actScreenPickerExecute()
{
    FormScreenPicker->Execute();
}

void TFormMain::FormScreenPickerColorAccepted(TColor Color)
{
    SelectColor(Color);
    SetActiveColor(SelectedColor());
    SetAppCaptions();
}

void TFormMain::ConnectRegions()
{
    chAllowDuplicates = FLayout->chAllowDuplicates;
    fpColorPicker = FLayout->fpColorPicker;
    cbColors = fpColorPicker->cbColors;
    btnScreenPicker = fpColorPicker->btnScreenPicker;
    fpSetColor = FLayout->fpSetColor;
    fpAddColor = FLayout->fpAddColor;
    Preview = FLayout->Preview;
    pnCaptionsToolbar = Preview->pnCaptionsToolbar;
    pnColor = Preview->pnColor;
    pnMainToolbarBg = FLayout->pnMainToolbarBg;
    pnCurrentColorDiag = pnMainToolbarBg->pnCurrentColorDiag;
    pnToolbarActiveColor = pnMainToolbarBg->pnToolbarActiveColor;
    pnToolbarActiveColorInverted = pnMainToolbarBg->pnToolbarActiveColorInverted;

    fpColorPicker->BindActions(*this);
    fpSetColor->BindActions(*this);
    connect(cbColors, &TQHColorComboBox::OnChange, this,
            [this] { RunGuarded([this] { cbColorsChange(); }); });
    connect(cbColors, &TQHColorComboBox::PasteRejected, this, [this](const QString &Text) {
        RunGuarded([&Text] { throw EAppError(PasteRejectedMessage(Text)); });
    });
    connect(fpSetColor, &TConverterPanel::MoreConvertersChanged, FState, &TMainState::SetMoreConverters);
    connect(pnMainToolbarBg, &TActiveColorIndicators::CopyRequested, this,
            [this](const QString &Text) { RunGuarded([&Text] { SetClipboardText(Text); }); });
    connect(Preview, &TPreviewPanel::ContrastToggled, this, &TFormMain::SetShowContrast);
}

void TFormMain::BindActions()
{
    BindAction(FActions->actScreenPicker, &TFormMain::actScreenPickerExecute);
    BindAction(FActions->actStayOnTop, &TFormMain::actStayOnTopExecute);
    BindAction(FActions->actEsc, &TFormMain::actEscExecute);
    BindAction(FActions->actExit, &TFormMain::actExitExecute);
    BindAction(FActions->actSetColor_RGB, &TFormMain::actSetColor_RGBExecute);
    BindAction(FActions->actSetColor_RgbPercent, &TFormMain::actSetColor_RgbPercentExecute);
    BindAction(FActions->actSetColor_BGR, &TFormMain::actSetColor_BGRExecute);
    BindAction(FActions->actSetColor_Html, &TFormMain::actSetColor_HtmlExecute);
    BindAction(FActions->actSetColor_DelphiHex, &TFormMain::actSetColor_DelphiHexExecute);
    BindAction(FActions->actSetColor_DelphiInt, &TFormMain::actSetColor_DelphiIntExecute);
    BindAction(FActions->actSetColor_CMYK, &TFormMain::actSetColor_CMYKExecute);
    BindAction(FActions->actSetColor_HSL, &TFormMain::actSetColor_HSLExecute);
    BindAction(FActions->actSetColor_CppHex, &TFormMain::actSetColor_CppHexExecute);
    BindAction(FActions->actCopyColor_RGB, &TFormMain::actCopyColor_RGBExecute);
    BindAction(FActions->actCopyColor_RgbPercent, &TFormMain::actCopyColor_RgbPercentExecute);
    BindAction(FActions->actCopyColor_BGR, &TFormMain::actCopyColor_BGRExecute);
    BindAction(FActions->actCopyColor_Html, &TFormMain::actCopyColor_HtmlExecute);
    BindAction(FActions->actCopyColor_DelphiHex, &TFormMain::actCopyColor_DelphiHexExecute);
    BindAction(FActions->actCopyColor_DelphiInt, &TFormMain::actCopyColor_DelphiIntExecute);
    BindAction(FActions->actCopyColor_CMYK, &TFormMain::actCopyColor_CMYKExecute);
    BindAction(FActions->actCopyColor_HSL, &TFormMain::actCopyColor_HSLExecute);
    BindAction(FActions->actCopyColor_CppHex, &TFormMain::actCopyColor_CppHexExecute);
    BindAction(FActions->actPasteColorFromClipboard, &TFormMain::actPasteColorFromClipboardExecute);
    BindAction(FActions->actSwitchMoreColorConverter, &TFormMain::actSwitchMoreColorConverterExecute);
    BindAction(FActions->actShowPanelCaptions, &TFormMain::actShowPanelCaptionsExecute);
    BindAction(FActions->actHidePanelCaptions, &TFormMain::actHidePanelCaptionsExecute);
}

void TFormMain::BindAction(QAction *Action, void (TFormMain::*Handler)())
{
    connect(Action, &QAction::triggered, this,
            [this, Handler] { RunGuarded([this, Handler] { (this->*Handler)(); }); });
}

void TFormMain::LoadStoredState()
{
    // A settings file that cannot be read counts as missing; saving it on
    // close reports the trouble once, when the window can show it.
    try {
        QHFormIniStorage1->LoadFromFile();
    } catch (const EFileError &error) {
        qWarning("%s", error.what());
    }
}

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
    const QString firstArgument = FArguments.value(0);
    if (!firstArgument.isEmpty() && QFileInfo(firstArgument).isFile())
        LoadPaletteFromFile(firstArgument);
}

void TFormMain::PrepareSkins()
{
    FSkins = std::make_unique<TSkinManager>();
    ::PrepareSkins(*this, *FSkins);
}

void TFormMain::InitAppParams()
{
    FIniFileName = SettingsFileName(FExeFilePath);
    FCaptionSpacing = 25;
    FLayout->SetSettingsFileName(FIniFileName);
}

void TFormMain::PrepareControls()
{
    FState->SetMoreConverters(true);
    FLayout->PrepareControlLooksFirstHalf();
    const TMonoFont mono = ChooseMonoFont(IsFontFamilyInstalled);
    FMonoFontName = mono.Name;
    FMonoFontSize = mono.Size;
    CreateDefaultCaptions();
    cbColors->FillItems();
    SelectColor(clGray);
    SelectColor(StartColor);
    SetActiveColor(SelectedColor());
    SetAppCaptions();
    PreparePaletteControls();
    FLayout->PrepareControlLooksSecondHalf();
    FNotations->CopyButtonLooks(*fpSetColor->SetButton(TNotation::Rgb),
                                *fpSetColor->CopyButton(TNotation::Rgb));
}

TColor TFormMain::SelectedColor() const
{
    return cbColors->Selected();
}

void TFormMain::SelectColor(TColor Color)
{
    cbColors->SetActiveColor(Color);
}

void TFormMain::SetActiveColor(TColor Color)
{
    UpdateRGBDiag(Color);
    Preview->ShowColor(Color);
    pnMainToolbarBg->SetActiveColor(Color);
    fpSetColor->ShowColor(Color);
    FNotations->ShowColor(Color);
    if (FDesign)
        FDesign->ShowColor(Color);
}

void TFormMain::UpdateRGBDiag(TColor Color)
{
    pnMainToolbarBg->UpdateRGBDiag(Color);
}

void TFormMain::SetColorFromEdit(TNotation Notation)
{
    SelectColor(fpSetColor->ColorFromEdit(Notation));
    SetActiveColor(SelectedColor());
}

void TFormMain::CopyColorFromEdit(TNotation Notation)
{
    SetClipboardText(fpSetColor->CopyText(Notation));
}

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
    SetActiveColor(SelectedColor());
}

void TFormMain::cbColorsChange()
{
    SetActiveColor(SelectedColor());
}

void TFormMain::ShowMoreColorConverters()
{
    fpSetColor->ShowMoreColorConverters();
}

void TFormMain::actSwitchMoreColorConverterExecute()
{
    fpSetColor->SwitchMoreColorConverters();
}

void TFormMain::CreateDefaultCaptions()
{
    Preview->SetCaptionSpacing(FCaptionSpacing);
    Preview->CreateDefaultCaptions();
}

void TFormMain::AssignCaptionsToPanel(bool bShowRgbColors, bool bShowHtmlColors)
{
    Preview->AssignCaptionsToPanel(bShowRgbColors, bShowHtmlColors);
}

void TFormMain::actShowPanelCaptionsExecute()
{
    Preview->ShowPanelCaptions();
}

void TFormMain::actHidePanelCaptionsExecute()
{
    Preview->HidePanelCaptions();
}

bool TFormMain::ShowContrast() const
{
    return Preview->ContrastChecked();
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

void TFormMain::ShowLessColorConverters()
{
    fpSetColor->ShowLessColorConverters();
}

void TFormMain::LoadSettingsFromIni()
{
    std::optional<TMainPreferences> read;
    try {
        read = LoadMainSettings(FIniFileName, {MoreConverters(), SelectedColor(), ShowContrast()});
    } catch (const EFileError &error) {
        // Unreadable counts as missing, as for the window's own section.
        qWarning("%s", error.what());
    }
    if (!read)
        return;
    if (!read->MoreConverters)
        ShowLessColorConverters();
    if (read->LastColor != SelectedColor()) {
        SelectColor(read->LastColor);
        SetActiveColor(SelectedColor());
    }
    if (read->ShowContrast)
        SetShowContrast(true);
    try {
        const TNotationsPreferences notations = LoadNotationsSettings(FIniFileName);
        FNotations->RestoreProfile(notations.CmykProfile);
        FNotations->Templates()->SetTemplateTexts(notations.Templates);
    } catch (const EFileError &error) {
        qWarning("%s", error.what());
    }
    try {
        FDesign->History()->SetHistory(ReadHistory(TMemIniFile(FIniFileName, TTextEncoding::Utf8)));
    } catch (const EFileError &error) {
        qWarning("%s", error.what());
    }
}

void TFormMain::SaveSettingsToIni()
{
    SaveMainSettings(FIniFileName, {MoreConverters(), SelectedColor(), ShowContrast()});
    SaveNotationsSettings(FIniFileName,
                          {FNotations->ProfileFileName(), FNotations->Templates()->TemplateTexts()});
    FDesign->FlushHistory();
    TMemIniFile ini(FIniFileName, TTextEncoding::Utf8);
    WriteHistory(ini, FDesign->History()->History());
    ini.UpdateFile();
}

void TFormMain::LoadPaletteFromFile(const QString &FileName)
{
    FPalette->FileCommands()->LoadPaletteFromFile(FileName);
}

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
    QMessageBox box(QMessageBox::Critical, FApplicationTitle, message, QMessageBox::Ok, this);
    box.exec();
}

void TFormMain::actStayOnTopExecute()
{
    const bool wasVisible = isVisible();
    const QRect bounds = geometry();
    FState->SetStayOnTop(!StayOnTop());
    setWindowFlag(Qt::WindowStaysOnTopHint, StayOnTop());
    if (wasVisible) {
        setGeometry(bounds);
        show();
    }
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
    bool mayClose = false;
    RunGuarded([this, &mayClose] { mayClose = QueryUnsavedChanges(); });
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
    fpAddColor->SetActions(FActions->actAddColorToPalette, FActions->actReplaceSelectedColor);
    FActions->AddPaletteHistory(FPalette->actUndo, FPalette->actRedo, FPalette->mnuOpenRecent);

    BindAction(FActions->actOpenPalette, &TFormMain::actOpenPaletteExecute);
    BindAction(FActions->actSavePalette, &TFormMain::actSavePaletteExecute);
    BindAction(FActions->actSaveAs, &TFormMain::actSaveAsExecute);
    BindAction(FActions->actNewPalette, &TFormMain::actNewPaletteExecute);
    BindAction(FActions->actImportPalette, &TFormMain::actImportPaletteExecute);
    BindAction(FActions->actExportPalette, &TFormMain::actExportPaletteExecute);
    BindAction(FActions->actAddColorToPalette, &TFormMain::actAddColorToPaletteExecute);
    BindAction(FActions->actReplaceSelectedColor, &TFormMain::actReplaceSelectedColorExecute);
    BindAction(FActions->actRemoveSelected, &TFormMain::actRemoveSelectedExecute);
    BindAction(FActions->actSelectAll, &TFormMain::actSelectAllExecute);
    BindAction(FActions->actClearPalette, &TFormMain::actClearPaletteExecute);
    FImages = new TImageCommands(this, *FPalette->Commands(), *FPalette->FileCommands());
    FImages->SetImagesDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    connect(FActions->actPaletteFromImage, &QAction::triggered, this,
            [this] { RunGuarded([this] { FImages->actPaletteFromImageExecute(); }); });
    connect(FActions->actOpenImageToPick, &QAction::triggered, this,
            [this] { RunGuarded([this] { FImages->actOpenImageToPickExecute(); }); });
    connect(FImages, &TImageCommands::ColorPicked, this,
            [this](TColor Color) { RunGuarded([this, Color] { FormScreenPickerColorAccepted(Color); }); });
    connect(FPalette.get(), &TMainPalette::RecentPaletteChosen, this, [this](const QString &FileName) {
        RunGuarded([this, &FileName] { OpenRecentPalette(FileName); });
    });
    connect(ng, &TPaletteGrid::RowColorSelected, this,
            [this](TColor Color) { RunGuarded([this, Color] { ngSelectCell(Color); }); });
    // A Red, Green or Blue cell edit shows its colour without selecting it in cbColors.
    connect(ng, &TPaletteGrid::ColorCellEdited, this,
            [this](TColor Color) { RunGuarded([this, Color] { SetActiveColor(Color); }); });
}

void TFormMain::ConnectNotationsPage()
{
    FNotations = new TNotationsPage(FLayout->pc);
    FLayout->pc->addTab(FNotations, QStringLiteral("Notations"));
    FNotations->SetGuard([this](const std::function<void()> &Command) { RunGuarded(Command); });
    connect(FNotations, &TNotationsPage::ColorEntered, this, [this](TColor Color) {
        RunGuarded([this, Color] {
            SelectColor(Color);
            SetActiveColor(SelectedColor());
        });
    });
    connect(FNotations, &TNotationsPage::CopyRequested, this,
            [this](const QString &Text) { RunGuarded([&Text] { SetClipboardText(Text); }); });
    new TCopyTemplatesMenu(FActions->mnuCopyAs, FNotations->Templates(), this);
}

void TFormMain::ConnectDesignTabs()
{
    FDesign = new TDesignTabs(*FLayout->pc, *FActions->mnuColor, *this);
    connect(FDesign, &TDesignTabs::ColorChosen, this, [this](TColor Color) {
        RunGuarded([this, Color] {
            SelectColor(Color);
            SetActiveColor(SelectedColor());
        });
    });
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

void TFormMain::actImportPaletteExecute()
{
    FPalette->FileCommands()->actImportPaletteExecute();
}

void TFormMain::actExportPaletteExecute()
{
    FPalette->FileCommands()->actExportPaletteExecute();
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

void TFormMain::OpenRecentPalette(const QString &FileName)
{
    FPalette->FileCommands()->OpenPaletteFile(FileName);
}

void TFormMain::ngSelectCell(TColor Color)
{
    SelectColor(Color);
    SetActiveColor(SelectedColor());
}

bool TFormMain::QueryUnsavedChanges()
{
    return FPalette->FileCommands()->QueryUnsavedChanges();
}
