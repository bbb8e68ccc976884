#include "app/Main.h"

#include "app/AppError.h"
#include "app/AppPaths.h"
#include "app/MainImages.h"
#include "color/ColorNotations.h"
#include "color/QtColor.h"
#include "settings/FormIniStorage.h"
#include "settings/MemIniFileBase.h"

#include "Version.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <array>

namespace {

const QString AppCaption = QStringLiteral("Hueset " HUESET_VERSION_TEXT);
const QString SectionMain = QStringLiteral("MAIN");
constexpr int HintHidePause = 8000;
constexpr int MinimumWindowHeight = 460;
constexpr QSize DesignClientSize(1048, 704);
constexpr TColor FormBackground = 14079702;
constexpr TColor StartColor = RgbToColor(51, 51, 51);

// One row of the action table. A hint of nullptr means none; the toolbar text
// is the short label of the buttons that show image and text.
struct TActionDef {
    QAction *TFormMain::*Member;
    const char *Name;
    const char *Caption;
    const char *Hint;
    const char *Shortcut;
    int Image;
    const char *ToolbarText;
};

const char *const SetColorCategory = "Set & Copy Color";

const std::array<TActionDef, 35> ActionDefs = {{
    {&TFormMain::actEsc, "actEsc", "", nullptr, "Esc", -1, nullptr},
    {&TFormMain::actOpenPalette, "actOpenPalette", "Open palette...", "Open file with color palette...",
     "Ctrl+O", miOpen, "Open"},
    {&TFormMain::actSavePalette, "actSavePalette", "Save palette", "Save palette", "Ctrl+S", miSave, "Save"},
    {&TFormMain::actSaveAs, "actSaveAs", "Save as...", "Save current palette", "Ctrl+Shift+S", miSaveAs,
     nullptr},
    {&TFormMain::actNewPalette, "actNewPalette", "New palette", "Create new color palette", nullptr, miNew,
     "New"},
    {&TFormMain::actClearPalette, "actClearPalette", "Clear palette", "Clear palette", nullptr, miDelete,
     nullptr},
    {&TFormMain::actSelectAll, "actSelectAll", "Select all colors", "Select all colors", nullptr, miSelectAll,
     nullptr},
    {&TFormMain::actRemoveSelected, "actRemoveSelected", "Remove selected colors",
     "Remove selected colors form list", nullptr, miRemoveColor, "Remove"},
    {&TFormMain::actAddColorToPalette, "actAddColorToPalette", "Add selected color to current palette",
     "Add selected color to current palette", nullptr, miAddButton, nullptr},
    {&TFormMain::actReplaceSelectedColor, "actReplaceSelectedColor", "Replace selected color", nullptr,
     nullptr, -1, nullptr},
    {&TFormMain::actExit, "actExit", "Exit", nullptr, nullptr, miCloseWindow, nullptr},
    {&TFormMain::actStayOnTop, "actStayOnTop", "Stay on top", "Stay on top", nullptr, miPinGreen, nullptr},
    {&TFormMain::actPasteColorFromClipboard, "actPasteColorFromClipboard", "Paste color from the Clipboard",
     "Paste color from the Clipboard", nullptr, miClipboardPaste, "Paste"},
    {&TFormMain::actScreenPicker, "actScreenPicker", "Get color from screen", "Pick color from screen",
     nullptr, -1, nullptr},
    {&TFormMain::actSetColor_RGB, "actSetColor_RGB", "OK", "Set color", nullptr, miOk, nullptr},
    {&TFormMain::actSetColor_RgbPercent, "actSetColor_RgbPercent", "OK", nullptr, nullptr, miOk, nullptr},
    {&TFormMain::actSetColor_BGR, "actSetColor_BGR", "OK", nullptr, nullptr, miOk, nullptr},
    {&TFormMain::actSetColor_Html, "actSetColor_Html", "OK", "Set color", nullptr, miOk, nullptr},
    {&TFormMain::actSetColor_DelphiHex, "actSetColor_DelphiHex", "OK", nullptr, nullptr, miOk, nullptr},
    {&TFormMain::actSetColor_DelphiInt, "actSetColor_DelphiInt", "OK", nullptr, nullptr, miOk, nullptr},
    {&TFormMain::actSetColor_CMYK, "actSetColor_CMYK", "OK", nullptr, nullptr, miOk, nullptr},
    {&TFormMain::actSetColor_HSL, "actSetColor_HSL", "OK", nullptr, nullptr, miOk, nullptr},
    {&TFormMain::actSetColor_CppHex, "actSetColor_CppHex", "OK", nullptr, nullptr, miOk, nullptr},
    {&TFormMain::actCopyColor_RGB, "actCopyColor_RGB", "Copy color to the Clipboard",
     "Copy color to the Clipboard", nullptr, miClipboardCopy, nullptr},
    {&TFormMain::actCopyColor_RgbPercent, "actCopyColor_RgbPercent", "Copy color to the Clipboard",
     "Copy color to the Clipboard", nullptr, miClipboardCopy, nullptr},
    {&TFormMain::actCopyColor_BGR, "actCopyColor_BGR", "Copy color to the Clipboard",
     "Copy color to the Clipboard", nullptr, miClipboardCopy, nullptr},
    {&TFormMain::actCopyColor_Html, "actCopyColor_Html", "Copy color to the Clipboard",
     "Copy color to the Clipboard", nullptr, miClipboardCopy, nullptr},
    {&TFormMain::actCopyColor_DelphiHex, "actCopyColor_DelphiHex", "Copy color to the Clipboard",
     "Copy color to the Clipboard", nullptr, miClipboardCopy, nullptr},
    {&TFormMain::actCopyColor_DelphiInt, "actCopyColor_DelphiInt", "Copy color to the Clipboard",
     "Copy color to the Clipboard", nullptr, miClipboardCopy, nullptr},
    {&TFormMain::actCopyColor_CMYK, "actCopyColor_CMYK", "Copy color to the Clipboard",
     "Copy color to the Clipboard", nullptr, miClipboardCopy, nullptr},
    {&TFormMain::actCopyColor_HSL, "actCopyColor_HSL", "Copy color to the Clipboard",
     "Copy color to the Clipboard", nullptr, miClipboardCopy, nullptr},
    {&TFormMain::actCopyColor_CppHex, "actCopyColor_CppHex", "Copy color to the Clipboard",
     "Copy color to the Clipboard", nullptr, miClipboardCopy, nullptr},
    {&TFormMain::actSwitchMoreColorConverter, "actSwitchMoreColorConverter", "", nullptr, nullptr, -1,
     nullptr},
    {&TFormMain::actShowPanelCaptions, "actShowPanelCaptions", "Show captions", "Show panel captions",
     nullptr, -1, nullptr},
    {&TFormMain::actHidePanelCaptions, "actHidePanelCaptions", "Hide captions", "Hide panel captions",
     nullptr, -1, nullptr},
}};

bool IsSetOrCopyAction(const char *Name)
{
    const QLatin1String N(Name);
    return N.startsWith(QLatin1String("actSetColor_")) || N.startsWith(QLatin1String("actCopyColor_"));
}

// A plain coloured surface standing for a region of the window.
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
    : QMainWindow(Parent), FExeFilePath(ExeFilePath), FArguments(Arguments), FSelectedColor(StartColor)
{
    setObjectName(QStringLiteral("FormMain"));
    setFont(QFont(QStringLiteral("Segoe UI"), 8));
    QPalette Palette = palette();
    Palette.setColor(QPalette::Window, ToQColor(FormBackground));
    setPalette(Palette);
    setAcceptDrops(true);
    resize(DesignClientSize);

    // Keeps the window's bounds and check boxes in the settings file.
    QHFormIniStorage1 = new TQHFormIniStorage(this);
    PrepareFormIniStorage();

    CreateActions();
    CreateMenus();
    CreateToolbar();
    CreateRegions();

    // The stored state comes back once the controls exist, before the set-up.
    RunGuarded([this] { QHFormIniStorage1->LoadFromFile(); });
    RunGuarded([this] { FormCreate(); });
}

TFormMain::~TFormMain() = default;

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

void TFormMain::CreateActions()
{
    for (const TActionDef &Def : ActionDefs) {
        auto *Action = new QAction(QString::fromUtf8(Def.Caption), this);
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
        // Shortcuts work whether or not a menu or button shows the action.
        addAction(Action);
    }
    actStayOnTop->setCheckable(true);

    BindAction(actStayOnTop, &TFormMain::actStayOnTopExecute);
    BindAction(actEsc, &TFormMain::actEscExecute);
    BindAction(actExit, &TFormMain::actExitExecute);
}

void TFormMain::BindAction(QAction *Action, void (TFormMain::*Handler)())
{
    connect(Action, &QAction::triggered, this,
            [this, Handler] { RunGuarded([this, Handler] { (this->*Handler)(); }); });
}

void TFormMain::CreateMenus()
{
    QMenuBar *Bar = menuBar();
    Bar->setObjectName(QStringLiteral("tbMenu"));

    FMenuFile = Bar->addMenu(QStringLiteral("&File"));
    FMenuFile->setObjectName(QStringLiteral("mnuFile"));
    FMenuFile->addAction(actNewPalette);
    FMenuFile->addAction(actOpenPalette);
    FMenuFile->addSeparator();
    FMenuFile->addAction(actSavePalette);
    FMenuFile->addAction(actSaveAs);
    FMenuFile->addSeparator();
    FMenuFile->addAction(actStayOnTop);
    FMenuFile->addSeparator();
    FMenuFile->addAction(actExit);

    FMenuPalette = Bar->addMenu(QStringLiteral("&Palette"));
    FMenuPalette->setObjectName(QStringLiteral("mnuPalette"));
    FMenuPalette->addAction(actSelectAll);
    FMenuPalette->addAction(actRemoveSelected);
    FMenuPalette->addSeparator();
    FMenuPalette->addAction(actClearPalette);

    popNg = new QMenu(this);
    popNg->setObjectName(QStringLiteral("popNg"));
    popNg->addAction(actSelectAll);
    popNg->addAction(actRemoveSelected);
    popNg->addSeparator();
    popNg->addAction(actClearPalette);
}

void TFormMain::CreateToolbar()
{
    tbMain = new QToolBar(QStringLiteral("Toolbar"), this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setMovable(false);
    tbMain->setFloatable(false);
    tbMain->setFixedHeight(32);
    tbMain->setIconSize(QSize(20, 20));
    tbMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, tbMain);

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

    QWidget *Strip = MakePanel("pnMainToolbarBg", 15658734, tbMain);
    Strip->setFixedSize(311, 28);
    tbMain->addWidget(Strip);

    auto *Spacer = new QWidget(tbMain);
    Spacer->setObjectName(QStringLiteral("tbMainSpacer"));
    Spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tbMain->addWidget(Spacer);
    tbMain->addAction(actStayOnTop);
}

void TFormMain::CreateRegions()
{
    QHAdvSplitter1 = new QSplitter(Qt::Horizontal, this);
    QHAdvSplitter1->setObjectName(QStringLiteral("QHAdvSplitter1"));
    QHAdvSplitter1->setHandleWidth(6);
    QHAdvSplitter1->setOpaqueResize(true);
    QHAdvSplitter1->setChildrenCollapsible(false);

    QWidget *LeftBg = MakePanel("pnLeftBg", 12171705, QHAdvSplitter1);
    auto *LeftLayout = new QVBoxLayout(LeftBg);
    LeftLayout->setContentsMargins(0, 0, 0, 0);
    LeftLayout->setSpacing(0);
    const auto AddFixed = [&](const char *Name, int Height) {
        QWidget *Region = MakePanel(Name, 13816530, LeftBg);
        Region->setFixedHeight(Height);
        LeftLayout->addWidget(Region);
        return Region;
    };
    AddFixed("fpColorPicker", 87);
    AddFixed("fpSetColor", 213);
    QWidget *AddColor = AddFixed("fpAddColor", 131);
    auto *AddColorLayout = new QVBoxLayout(AddColor);
    AddColorLayout->setContentsMargins(8, 8, 8, 8);
    chAllowDuplicates = new QCheckBox(QStringLiteral("Allow duplicates"), AddColor);
    chAllowDuplicates->setObjectName(QStringLiteral("chAllowDuplicates"));
    AddColorLayout->addWidget(chAllowDuplicates, 0, Qt::AlignLeft | Qt::AlignBottom);
    AddFixed("pnCaptionsToolbar", 21);
    LeftLayout->addWidget(MakePanel("pnColor", 15263976, LeftBg), 1);

    QWidget *RightBg = MakePanel("pnRightBg", 14737632, QHAdvSplitter1);
    auto *RightLayout = new QVBoxLayout(RightBg);
    RightLayout->setContentsMargins(0, 0, 0, 0);
    pc = new QTabWidget(RightBg);
    pc->setObjectName(QStringLiteral("pc"));
    pc->setDocumentMode(true);
    auto *SheetPalette = new QWidget(pc);
    SheetPalette->setObjectName(QStringLiteral("SheetPalette"));
    auto *SheetInfo = new QWidget(pc);
    SheetInfo->setObjectName(QStringLiteral("SheetInfo"));
    pc->addTab(SheetPalette, QStringLiteral("Color Palette"));
    pc->addTab(SheetInfo, QStringLiteral("Info"));
    RightLayout->addWidget(pc);

    QHAdvSplitter1->addWidget(LeftBg);
    QHAdvSplitter1->addWidget(RightBg);
    QHAdvSplitter1->setStretchFactor(0, 0);
    QHAdvSplitter1->setStretchFactor(1, 1);
    QHAdvSplitter1->setSizes({437, DesignClientSize.width() - 437 - 6});
    setCentralWidget(QHAdvSplitter1);
}

void TFormMain::FormCreate()
{
    setWindowTitle(AppCaption);
    FApplicationTitle = QStringLiteral("Hueset");
    for (QWidget *Child : findChildren<QWidget *>())
        Child->setToolTipDuration(HintHidePause);
    setMinimumHeight(MinimumWindowHeight);
    InitAppParams();
    StayOnTop = false;
    ModifiedMarker = QStringLiteral(" *");
    UntitledName = QStringLiteral("UNTITLED");
    PalettesDir = PalettesFolder(FExeFilePath);
    PrepareControls();
    MoreConverters = true;
    LoadSettingsFromIni();
    const QString FirstArgument = FArguments.value(0);
    if (!FirstArgument.isEmpty() && QFileInfo(FirstArgument).isFile())
        LoadPaletteFromFile(FirstArgument);
}

void TFormMain::InitAppParams()
{
    IniFileName = SettingsFileName(FExeFilePath);
    CaptionSpacing = 25;
}

void TFormMain::PrepareControls()
{
    MoreConverters = true;
    const TMonoFont Mono =
        ChooseMonoFont([](const QString &Family) { return QFontDatabase::hasFamily(Family); });
    MonoFontName = Mono.Name;
    MonoFontSize = Mono.Size;
    SelectColor(StartColor);
    SetAppCaptions();
}

void TFormMain::SelectColor(TColor Color)
{
    FSelectedColor = Color;
}

void TFormMain::SetAppCaptions()
{
    const QString Prefix = AppCaption + QStringLiteral(" - ");
    QString Caption;
    QString Title;
    if (!PaletteFileName.isEmpty()) {
        Caption = Prefix + PaletteFileName;
        Title = Prefix + QFileInfo(PaletteFileName).fileName();
    } else {
        Caption = Prefix + UntitledName;
        Title = Caption;
    }
    if (PaletteModified) {
        Caption += ModifiedMarker;
        Title += ModifiedMarker;
    }
    setWindowTitle(Caption);
    FApplicationTitle = Title;
}

void TFormMain::ShowLessColorConverters()
{
    if (!MoreConverters)
        return;
    MoreConverters = false;
}

void TFormMain::LoadSettingsFromIni()
{
    if (!QFileInfo::exists(IniFileName))
        return;
    const TMemIniFile Ini(IniFileName, TTextEncoding::Utf8);
    if (!Ini.ReadBool(SectionMain, QStringLiteral("MoreColorConv"), MoreConverters))
        ShowLessColorConverters();
    const QString LastColor =
        Ini.ReadString(SectionMain, QStringLiteral("LastColor"), ColorToHtmlStr(SelectedColor(), u"#", true));
    TColor Color = clNone;
    if (TryHtmlStrToColor(LastColor, Color))
        SelectColor(Color);
}

void TFormMain::SaveSettingsToIni()
{
    TMemIniFile Ini(IniFileName, TTextEncoding::Utf8);
    Ini.WriteBool(SectionMain, QStringLiteral("MoreColorConv"), MoreConverters);
    Ini.WriteString(SectionMain, QStringLiteral("LastColor"), ColorToHtmlStr(SelectedColor(), u"#", true));
    // The per-user folder may not exist yet; the folder beside the program does.
    QDir().mkpath(QFileInfo(IniFileName).path());
    Ini.UpdateFile();
}

void TFormMain::LoadPaletteFromFile(const QString &FileName)
{
    // The palette grid and its file commands are not part of the window yet;
    // until they are, there is nothing to load the file into.
    Q_UNUSED(FileName)
}

void TFormMain::RunGuarded(const std::function<void()> &Handler)
{
    QString Message;
    try {
        Handler();
        return;
    } catch (const EHuesetError &Error) {
        Message = Error.Message();
    } catch (const std::exception &Error) {
        Message = QString::fromUtf8(Error.what());
    }
    QMessageBox Box(QMessageBox::Critical, FApplicationTitle, Message, QMessageBox::Ok, this);
    Box.exec();
}

void TFormMain::actStayOnTopExecute()
{
    const bool WasVisible = isVisible();
    const QRect Bounds = geometry();
    StayOnTop = !StayOnTop;
    setWindowFlag(Qt::WindowStaysOnTopHint, StayOnTop);
    if (WasVisible) {
        setGeometry(Bounds);
        show();
    }
    actStayOnTop->setChecked(StayOnTop);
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
    // A failed save is reported, but never keeps the program from closing.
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
    FormDropFilesDropFiles({File});
}

void TFormMain::FormDropFilesDropFiles(const QStringList &Files)
{
    RunGuarded([this, &Files] { LoadPaletteFromFile(Files.value(0)); });
}
