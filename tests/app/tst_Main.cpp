/*
 * Runs the application's real main window under Qt Test and checks what it shows, holds and writes
 * to disk. For each test a new temporary folder, a set of scripted palette dialogs and a window
 * are made, and the window is given an executable path inside that folder so that its settings
 * land there. Tests then trigger actions, send keys, clicks or drops, and compare titles, widgets,
 * palette rows, the clipboard and files. Message boxes block the call that opens them, so
 * timer-driven helpers record and close them from inside. Restart tests close one window and build
 * the next on the same settings file, which is why the old window has to finish writing before
 * that file is prepared or removed.
 */
#include "app/ActiveColorIndicators.h"
#include "app/AddColorPanel.h"
#include "app/AppError.h"
#include "app/ColorHints.h"
#include "app/ColorPickerPanel.h"
#include "app/ConverterPanel.h"
#include "app/HintRenderer.h"
#include "app/Main.h"
#include "app/MainPalette.h"
#include "app/MainState.h"
#include "app/PreviewPanel.h"

#include "app/PaletteCommands.h"
#include "app/PaletteGrid.h"
#include "app/PaletteInfoPage.h"
#include "app/RecentPalettes.h"
#include "color/ColorComboBox.h"
#include "color/ColorNotations.h"
#include "controls/BasicSpeedButton.h"
#include "controls/FlipPanel.h"
#include "controls/Panel.h"
#include "controls/PngButton.h"
#include "controls/Splitter.h"
#include "palette/ColorPalette.h"
#include "palette/PaletteGridModel.h"
#include "picker/ScreenPicker.h"
#include "settings/AppPaths.h"

#include "settings/FileError.h"
#include "settings/FormIniStorage.h"
#include "settings/MemIniFileBase.h"

#include "IconPixels.h"
#include "ScriptedPaletteDialogs.h"
#include "TestFiles.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// Lets a std::function travel in a QVariant, which addColumn and QFETCH need for the "Raise"
// column of ErrorsAreShownByKind. The macro specialises a Qt template, so it has to stand outside
// the anonymous namespace and ahead of the first use.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// The entries of a menu or toolbar: action names, "-" for separators, object
// names for hosted widgets.
QStringList EntryNames(const QList<QAction *> &Actions, const QToolBar *Bar = nullptr)
{
    // The order of the tests below matters: a submenu's entry is named after its QMenu, even if
    // the action has a name of its own. Hosted widgets are looked up through Bar, so without a Bar
    // such an entry becomes "?". An entry that cannot be named still takes a place in the list, so
    // a comparison shows it instead of passing over it.
    QStringList Names;
    for (const QAction *Action : Actions) {
        if (Action->isSeparator())
            Names << QStringLiteral("-");
        else if (Action->menu())
            Names << Action->menu()->objectName();
        else if (!Action->objectName().isEmpty())
            Names << Action->objectName();
        else if (Bar && Bar->widgetForAction(const_cast<QAction *>(Action)))
            Names << Bar->widgetForAction(const_cast<QAction *>(Action))->objectName();
        else
            Names << QStringLiteral("?");
    }
    return Names;
}

// Whether two speed buttons carry the same look in every state.
bool SameLook(const TQHBasicSpeedButton &A, const TQHBasicSpeedButton &B)
{
    // The four states are compared value by value and the first difference ends the search.
    // MoveWhenDown is held once for the whole appearance, not per state, so it is compared after
    // the loop.
    for (TQHBasicSpeedButtonState State : {bssNormal, bssOver, bssDown, bssDisabled}) {
        const TQHBasicSpeedButtonStateParams &X = *A.Appearance()->StateParams(State);
        const TQHBasicSpeedButtonStateParams &Y = *B.Appearance()->StateParams(State);
        if (X.Color() != Y.Color() || X.FontColor() != Y.FontColor() || X.BorderColor() != Y.BorderColor() ||
            X.BorderWidth() != Y.BorderWidth() || X.TransparentBorder() != Y.TransparentBorder() ||
            X.TransparentBackground() != Y.TransparentBackground())
            return false;
    }
    return A.Appearance()->MoveWhenDown() == B.Appearance()->MoveWhenDown();
}

// Whether two image buttons carry the same look in every state, with the same font.
bool SamePngLook(const TQHPngButton &A, const TQHPngButton &B)
{
    // The state parameters have a font of their own, compared whole, while of the widgets' own
    // fonts just the family and point size count. Two buttons that differ in the weight of the
    // widget font alone would still be taken as alike.
    const TQHButtonAppearance &X = *A.Appearance();
    const TQHButtonAppearance &Y = *B.Appearance();
    const auto SameState = [](const TQHItemStateParams &P, const TQHItemStateParams &Q) {
        return P.Color() == Q.Color() && P.FontColor() == Q.FontColor() && P.Font() == Q.Font() &&
               P.Border() == Q.Border() && P.GradientEnabled() == Q.GradientEnabled();
    };
    return SameState(*X.Normal(), *Y.Normal()) && SameState(*X.Hot(), *Y.Hot()) &&
           SameState(*X.Down(), *Y.Down()) && SameState(*X.Disabled(), *Y.Disabled()) &&
           A.font().family() == B.font().family() && A.font().pointSize() == B.font().pointSize();
}

// What one message box showed, read while it was open.
struct TShownBox {
    // The values are copied out of the box while it is open, because the box may be destroyed by
    // the time the test looks at them.
    QString Title;
    QString Text;
    QMessageBox::StandardButtons Buttons;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    // True when the box has a parent and the parent's top-level window was visible at that moment.
    // It stays false for a box without a parent, so a test can tell a box shown over the window
    // from one shown while the window was still being built.
    bool OverVisibleWindow = false;
};

// Records and closes, with OK, every message box shown while it lives, also
// those shown while the window is still being built.
class TMessageBoxWatcher : public QObject {
public:
    TMessageBoxWatcher()
    {
        // A modal message box runs its own event loop inside the call that opens it, so the test's
        // next line cannot run until the box closes. A timer keeps firing in that nested loop and
        // can reach the box from there. The watcher therefore has to exist before the call that
        // may show one.
        connect(&FTimer, &QTimer::timeout, this, &TMessageBoxWatcher::CloseShownBox);
        FTimer.start(5);
    }

    // One entry per box, in the order they appeared. A test reads it after the call under test has
    // returned, when the box is already closed.
    QList<TShownBox> Shown;

private:
    void CloseShownBox()
    {
        // With no modal widget, or one that is not a message box, the cast gives null and this
        // tick does nothing. The visibility test leaves out a box that has not been shown yet or
        // is already closing, so one box is not recorded twice.
        auto *Box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!Box || !Box->isVisible())
            return;
        const QWidget *Owner = Box->parentWidget();
        // Recorded before the click, since the click closes the box and lets the waiting code go
        // on.
        Shown.append(TShownBox{Box->windowTitle(), Box->text(), Box->standardButtons(), Box->icon(),
                               Owner && Owner->window()->isVisible()});
        // Needs a box that has an OK button, as QMessageBox::button gives null for a standard
        // button the box does not have. Questions with Yes, No and Cancel belong to
        // TMessageBoxAnswerer.
        Box->button(QMessageBox::Ok)->click();
    }

    QTimer FTimer;
};

// Answers each message box shown while it lives with the next button of its
// list, recording what the box showed and what its buttons read.
class TMessageBoxAnswerer : public QObject {
public:
    // The answers are used up from the front, one for each box. A list of {Cancel} answers the
    // first box with Cancel and leaves later ones alone.
    explicit TMessageBoxAnswerer(QList<QMessageBox::StandardButton> Answers) : FAnswers(std::move(Answers))
    {
        connect(&FTimer, &QTimer::timeout, this, &TMessageBoxAnswerer::Answer);
        FTimer.start(5);
    }

    QList<TShownBox> Shown;
    QList<QStringList> ButtonNames;

private:
    void Answer()
    {
        auto *Box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Once the list is used up, further boxes are neither recorded nor closed, and the call
        // that opened them keeps waiting. The list must therefore have an answer for each box the
        // test expects.
        if (!Box || !Box->isVisible() || FAnswers.isEmpty())
            return;
        const QWidget *Owner = Box->parentWidget();
        Shown.append(TShownBox{Box->windowTitle(), Box->text(), Box->standardButtons(), Box->icon(),
                               Owner && Owner->window()->isVisible()});
        QStringList Names;
        // The names are read as a screen reader gets them, not from the button's text, which may
        // contain a mnemonic mark. They are sorted because the order of the buttons in a box
        // depends on the platform's style.
        for (QAbstractButton *Button : Box->buttons())
            Names << QAccessible::queryAccessibleInterface(Button)->text(QAccessible::Name);
        Names.sort();
        ButtonNames.append(Names);
        // takeFirst both chooses the button and shortens the list, so the next box meets the next
        // answer.
        Box->button(FAnswers.takeFirst())->click();
    }

    QList<QMessageBox::StandardButton> FAnswers;
    QTimer FTimer;
};

// One row of the action table: what each action carries and shows.
struct TActionRow {
    // Name is the action's object name, by which the tests find it. It also gives the data row its
    // name, so it has to be unique in the table.
    const char *Name;
    const char *Caption;
    // Compared with the status tip, and with the tool tip too when it is not empty.
    const char *Hint;
    QKeySequence Shortcut;
    // Whether the action has an icon. For true, the icon must also draw something visible.
    bool Image;
    const char *Toolbar; // nullptr: not on the toolbar; "": image only; else the text beside it
};

// Caption and hint alike of the nine actCopyColor_ rows.
const char *const CopyCaption = "Copy color to the Clipboard";

// The expected state of the window's named actions, used from two sides: ActionsFollowTheirTable
// looks up an action for each row, and EveryActionHasATableRow looks for a row for each named
// action. A new named action in the window thus needs a row here. The table is a local static, so
// its key sequences are built at the first call, when the application object exists.
const std::vector<TActionRow> &ActionRows()
{
    static const std::vector<TActionRow> Rows = {
        {"actEsc", "", "", QKeySequence(Qt::Key_Escape), false, nullptr},
        {"actOpenPalette", "Open palette...", "Open file with color palette...",
         QKeySequence(Qt::CTRL | Qt::Key_O), true, "Open"},
        {"actSavePalette", "Save palette", "Save palette", QKeySequence(Qt::CTRL | Qt::Key_S), true, "Save"},
        {"actSaveAs", "Save as...", "Save current palette", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         true, nullptr},
        {"actImportPalette",
         "Import palette...",
         "Import a palette from a GIMP, Adobe Swatch Exchange or hex list file...",
         {},
         false,
         nullptr},
        {"actExportPalette",
         "Export palette...",
         "Export the palette as a GIMP, Adobe Swatch Exchange, CSS or hex list file...",
         {},
         false,
         nullptr},
        {"actNewPalette", "New palette", "Create new color palette", {}, true, "New"},
        {"actClearPalette", "Clear palette", "Clear palette", {}, true, nullptr},
        {"actSelectAll", "Select all colors", "Select all colors", {}, true, ""},
        {"actRemoveSelected",
         "Remove selected colors",
         "Remove selected colors form list",
         {},
         true,
         "Remove"},
        {"actAddColorToPalette", "Add selected color to current palette",
         "Add selected color to current palette", QKeySequence(Qt::CTRL | Qt::Key_Return), true, nullptr},
        {"actReplaceSelectedColor", "Replace selected color", "", {}, false, nullptr},
        {"actExit", "Exit", "", {}, true, nullptr},
        {"actStayOnTop", "Stay on top", "Stay on top", {}, true, ""},
        {"actPasteColorFromClipboard", "Paste color from the Clipboard", "Paste color from the Clipboard",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), true, "Paste"},
        {"actScreenPicker", "Get color from screen", "Pick color from screen", {}, false, nullptr},
        {"actSetColor_RGB", "OK", "Set color", {}, true, nullptr},
        {"actSetColor_RgbPercent", "OK", "", {}, true, nullptr},
        {"actSetColor_BGR", "OK", "", {}, true, nullptr},
        {"actSetColor_Html", "OK", "Set color", {}, true, nullptr},
        {"actSetColor_DelphiHex", "OK", "", {}, true, nullptr},
        {"actSetColor_DelphiInt", "OK", "", {}, true, nullptr},
        {"actSetColor_CMYK", "OK", "", {}, true, nullptr},
        {"actSetColor_HSL", "OK", "", {}, true, nullptr},
        {"actSetColor_CppHex", "OK", "", {}, true, nullptr},
        {"actCopyColor_RGB", CopyCaption, CopyCaption, {}, true, nullptr},
        {"actCopyColor_RgbPercent", CopyCaption, CopyCaption, {}, true, nullptr},
        {"actCopyColor_BGR", CopyCaption, CopyCaption, {}, true, nullptr},
        {"actCopyColor_Html", CopyCaption, CopyCaption, {}, true, nullptr},
        {"actCopyColor_DelphiHex", CopyCaption, CopyCaption, {}, true, nullptr},
        {"actCopyColor_DelphiInt", CopyCaption, CopyCaption, {}, true, nullptr},
        {"actCopyColor_CMYK", CopyCaption, CopyCaption, {}, true, nullptr},
        {"actCopyColor_HSL", CopyCaption, CopyCaption, {}, true, nullptr},
        {"actCopyColor_CppHex", CopyCaption, CopyCaption, {}, true, nullptr},
        {"actSwitchMoreColorConverter", "", "", {}, false, nullptr},
        {"actShowPanelCaptions", "Show captions", "Show panel captions", {}, false, nullptr},
        {"actHidePanelCaptions", "Hide captions", "Hide panel captions", {}, false, nullptr},
        {"actUndo", "Undo", "", QKeySequence(Qt::CTRL | Qt::Key_Z), false, nullptr},
        {"actRedo", "Redo", "", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), false, nullptr},
        // The entries of "Copy as" in the Color menu.
        {"actCopyAs_RGB", "RGB", "", {}, false, nullptr},
        {"actCopyAs_RgbPercent", "RGB %", "", {}, false, nullptr},
        {"actCopyAs_BGR", "BGR", "", {}, false, nullptr},
        {"actCopyAs_Html", "HTML", "", {}, false, nullptr},
        {"actCopyAs_DelphiHex", "Pascal HEX", "", {}, false, nullptr},
        {"actCopyAs_DelphiInt", "Pascal INT", "", {}, false, nullptr},
        {"actCopyAs_CppHex", "C++ HEX", "", {}, false, nullptr},
        {"actCopyAs_CMYK", "CMYK", "", {}, false, nullptr},
        {"actCopyAs_HSL", "HSL", "", {}, false, nullptr},
        {"actMoreLessConverters", "More / less converters", "", {}, false, nullptr},
    };
    return Rows;
}

// The UTF-8 byte order mark. The tests expect the window to write its settings file with this in
// front, and the helpers that prepare a file put it there as well.
const QByteArray Bom = "\xEF\xBB\xBF";

// The colour the window falls back to when the settings hold no usable one. 51 is 0x33, so the
// same colour reads #333333 in the settings file and 051,051,051 in the RGB edit.
constexpr TColor StartColor = RgbToColor(51, 51, 51);

// The nine edits by name, in the order of the notation table.
const QStringList EditNames = {"edRgb",       "edRgbPercent", "edBgr",  "edHtml", "edDelphiHex",
                               "edDelphiInt", "edCppHex",     "edCmyk", "edHsl"};

// Gives the texts of hidden captions as well, since visibility is not looked at. That lets a test
// compare the texts before and after hiding and showing them.
QStringList CaptionTexts(const TQHPanel &Panel)
{
    QStringList Texts;
    for (int Index = 0; Index < Panel.Captions()->Count(); ++Index)
        Texts << Panel.Captions()->Items(Index)->Text();
    return Texts;
}

using TRows = std::vector<TPaletteRow>;

const TRows TwoRows = {{RgbToColor(255, 0, 0), "red"}, {RgbToColor(0, 0, 255), "blue"}};
// Differs from TwoRows in both count and content, so a test that starts with one and loads the
// other can tell which of them the window holds.
const TRows ThreeRows = {
    {RgbToColor(1, 1, 1), "one"}, {RgbToColor(2, 2, 2), "two"}, {RgbToColor(3, 3, 3), "three"}};

// The colours and names a palette file holds, all groups in order.
TRows ReadRows(const QString &FileName)
{
    // Reads through a palette of its own and not through the window, so the result shows what is
    // on disk. An unreadable file and a palette without colours both give an empty list; compared
    // with a non-empty expected list, either one fails the test.
    TColorPalette Palette;
    TRows Result;
    if (!Palette.TryLoadFromFile(FileName))
        return Result;
    for (int G = 0; G < Palette.ColorGroupCount(); ++G)
        for (int I = 0; I < Palette.GetColorGroup(G).Count(); ++I) {
            const TColorItem Item = Palette.GetColorGroup(G).GetColorItem(I);
            Result.push_back({Item.Color, Item.Name});
        }
    return Result;
}

// The title bar text expected for a palette: Title("/a/b.hueset", true) ends in "/a/b.hueset *".
// One arg call fills in both values, so a percent sign in a path is not taken for the second place
// marker.
QString Title(const QString &FileName, bool Modified = false)
{
    return QStringLiteral("Hueset 1.0 BETA 2 - %1%2").arg(FileName, Modified ? " *" : "");
}

// The commands that ask before they replace or leave a modified palette.
enum TAskingCommand { askNew, askOpen, askDrop, askRecent, askExit, askEsc, askClose, askImport };

} // namespace

// Needed for the "Answer" column of AskingCommandsFollowTheAnswer. It stands after the anonymous
// namespace has been closed, as the macro must be used at global scope.
Q_DECLARE_METATYPE(TSaveChangesAnswer)

class tst_Main : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls these three by name: initTestCase once before the first test, init and cleanup
    // around each test function and around each row of its data. So two rows of one table share
    // neither window nor folder.
    void initTestCase();
    void init();
    void cleanup();

    void ActionsFollowTheirTable_data();
    void ActionsFollowTheirTable();
    void EveryActionHasATableRow();
    void MenusListTheirEntriesInOrder();
    void MenusOpenFromTheKeyboard_data();
    void MenusOpenFromTheKeyboard();
    void ToolbarListsItsEntriesInOrder();
    void ShortcutTriggersItsAction();
    void StartsUntitledAtDesignSize();
    void TitleFollowsTheStateWithoutBeingAsked();
    void PalettesFolderIsBesideExecutable();
    void PalettesFolderOfAnInstalledProgramIsPerUserAndNotMadeAtStart();
    void StayOnTopTogglesHintAndTick();
    void StayOnTopKeepsBounds();
    void EscClosesWindow();
    void ExitClosesWindow();
    void ErrorOfACommandIsShownWithOk();
    void ErrorsAreShownByKind_data();
    void ErrorsAreShownByKind();
    void CommandWithoutErrorShowsNoBox();
    void SettingsPathThatIsAFolderGivesOneMessageOverTheWindow();
    void DragOfLocalFileIsAccepted_data();
    void DragOfLocalFileIsAccepted();
    void FirstDroppedFileSkipsFoldersAndRemoteItems();
    void SettingsAreWrittenOnClose();
    void SettingsAreReadAtStart_data();
    void SettingsAreReadAtStart();
    void OtherSectionsSurviveTheSave();
    void FailedSaveIsReportedAndWindowStillCloses();
    void FormStorageIsSetUpForTheSettingsFile();
    void BoundsAndAllowDuplicatesSurviveARestart();
    void MaximizedWindowRestartsMaximized();
    void FormStorageFollowsTheSettingsFileToTheUserFolder();
    void EditsAndComboBoxesOfTheWindowAreNotStored();
    void HintsStayEightSeconds();
    void StartColourIsShownEverywhere();
    void StartSettingsActThroughTheRegions_data();
    void StartSettingsActThroughTheRegions();
    void SetActionsMakeTheEditsColourCurrent_data();
    void SetActionsMakeTheEditsColourCurrent();
    void EnterInAnEditSetsItsColour();
    void PasteTakesTheClipboardsColour_data();
    void PasteTakesTheClipboardsColour();
    void CopyTakesWhatTheEditHolds();
    void CopyAsEntriesRunTheirNotationsCopy_data();
    void CopyAsEntriesRunTheirNotationsCopy();
    void CtrlShiftCInAnEditCopiesItsText_data();
    void CtrlShiftCInAnEditCopiesItsText();
    void ColorCommandsHaveTheirKeys();
    void IndicatorClicksCopyTheirCaptions_data();
    void IndicatorClicksCopyTheirCaptions();
    void ComboBoxChoiceBecomesActive();
    void MoreAndLessFollowTheStateAndTheSettings();
    void CaptionButtonsAndActionsShowAndHide();
    void ContrastToggleAppendsRatiosAndIsKept();
    void ButtonsTakeTheLookOfTheRgbOkButton();
    void ScreenPickerButtonOpensThePicker();
    void PickerOkMakesTheColorCurrent();
    void RegionsHaveTheirPlaces_data();
    void RegionsHaveTheirPlaces();
    void RegionsHaveTheirSettings();
    void SplitterKeepsTheLeftColumnWidth();
    void TabFollowsTheLeftColumn();
    void AccessibleNamesOfTheRegions();
    void HintsOfEveryWidgetAreRendered();

    void PaletteRegionsSitInTheirPlaces();
    void PaletteControlsCarryTheirAccessibleNames();
    void GridIsATableAScreenReaderCanRead();
    void TabOrderRunsThroughThePaletteControls();
    void GridShowsPopNgOnARightClick();
    void PaletteOnTheCommandLineIsShown_data();
    void PaletteOnTheCommandLineIsShown();
    void BrokenPaletteOnTheCommandLineIsReported();
    void DroppedPaletteIsShown();
    void AddReplaceAndRemoveThroughTheActions();
    void AddHonoursAllowDuplicates();
    void SelectAllAndClearThroughTheActions();
    void SelectedRowBecomesTheCurrentColor();
    void MarkerFollowsChangesSavesAndUndo();
    void InfoEditMarksThePaletteModified();
    void UndoAndRedoNameTheStep();
    void SaveAsWritesJsonAndBecomesCurrent();
    void AskingCommandsFollowTheAnswer_data();
    void AskingCommandsFollowTheAnswer();
    void UnmodifiedPaletteIsNotAsked();
    void QuestionIsAStandardBoxAndEscCancelKeepsTheWindow();
    void FailedSaveOnCloseKeepsTheWindowOpen();
    void RecentPalettesAreListedKeptAndGreyed();
    void PerUserPalettesFolderIsMadeForTheFirstDialog();
    void AllowDuplicatesIsThePanelsOwnCheckBox();
    void EscInACellEditorLeavesTheEditOnly();
    void ImportThroughTheFileMenu();
    void BrokenImportIsShownAndChangesNothing();
    void ExportThroughTheFileMenuKeepsTheTitle();

private:
    // Searches the window's whole object tree by name. The result is null for an unknown name and
    // the callers mostly use it at once, so a renamed action has to be renamed in the tests too.
    QAction *Action(const char *Name) const { return FForm->findChild<QAction *>(QLatin1String(Name)); }
    QLineEdit *Edit(const QString &Name) const { return FForm->findChild<QLineEdit *>(Name); }
    TQHBasicSpeedButton *Button(const QString &Name) const
    {
        return FForm->findChild<TQHBasicSpeedButton *>(Name);
    }
    /// The nine edit texts, in the order of EditNames.
    QStringList EditTexts() const;
    /// Color is shown everywhere and held by cbColors.
    void VerifyShows(TColor Color) const;
    /// A new window on a settings file holding Main as its section "MAIN".
    void RestartWith(const QByteArray &Main);
    // Both lie in the test's own temporary folder. Nothing is ever created at ExePath; the window
    // gets the path to work out where its settings file and palettes folder belong.
    QString IniPath() const { return FDir->filePath(QStringLiteral("hueset.ini")); }
    QString ExePath() const { return FDir->filePath(QStringLiteral("hueset")); }

    // A window whose palette dialogs FDialogs answers.
    void NewForm(const QStringList &Arguments = {}, const QString &Exe = {});
    QString WriteJson(const QString &Name, const std::vector<TPaletteRow> &Rows) const;
    QString WriteIni(const QString &Name, const std::vector<TPaletteRow> &Rows) const;
    // Rows counts through the grid's model and Model goes through the palette object.
    // PaletteRegionsSitInTheirPlaces checks that these are one and the same model, so the two may
    // be mixed within a test.
    int Rows() const { return FForm->ng->model()->rowCount(); }
    const TPaletteGridModel &Model() const { return *FForm->Palette().Model(); }
    // Adds a colour through the action, as the button does.
    void AddColor(TColor Color, const QString &Name = {});
    // Drags the file onto Target (the window when none) and drops it there.
    void Drop(const QString &FileName, QWidget *Target = nullptr);
    QAction *RecentEntry(const QString &FileName) const;
    void RunAsking(int Command);

    // The order of these members matters. They are destroyed from the last to the first, so the
    // window goes before the dialogs it points to and before the folder it writes its settings
    // into.
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TScriptedPaletteDialogs> FDialogs;
    std::unique_ptr<TFormMain> FForm;
};

// Turns the per-user folders that QStandardPaths reports into separate test locations. Some tests
// delete the per-user settings file and palettes folder, so this must run before the first window
// is built, or a developer's real files would be used.
void tst_Main::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// A failed QVERIFY returns from here at once, and Qt Test then leaves out the test function, so no
// test runs against a window that was not built.
void tst_Main::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    NewForm();
}

// Takes the three apart in the order the member declarations demand: window, dialogs, folder. The
// window may still write its settings while it goes, and the folder has to exist until then.
void tst_Main::cleanup()
{
    FForm.reset();
    FDialogs.reset();
    FDir.reset();
}

void tst_Main::NewForm(const QStringList &Arguments, const QString &Exe)
{
    // The old window is destroyed before its dialogs, as it still holds a pointer to them. New
    // dialogs also start with empty records and counts. Files in the folder stay, so a second call
    // within a test acts as a restart on the settings the last window wrote. The dialogs are
    // handed over after construction, so an error met while the window is being built cannot reach
    // them and appears as a real message box.
    FForm.reset();
    FDialogs = std::make_unique<TScriptedPaletteDialogs>();
    FForm = std::make_unique<TFormMain>(Exe.isEmpty() ? ExePath() : Exe, Arguments);
    FForm->SetPaletteDialogs(FDialogs.get());
}

void tst_Main::ActionsFollowTheirTable_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Caption");
    QTest::addColumn<QString>("Hint");
    QTest::addColumn<QKeySequence>("Shortcut");
    QTest::addColumn<bool>("Image");
    QTest::addColumn<QString>("Category");
    QTest::addColumn<QString>("Toolbar");
    for (const TActionRow &Row : ActionRows()) {
        const QString Name = QString::fromLatin1(Row.Name);
        // The category is worked out from the name's prefix and not kept in the table.
        // actCopyColor_RGB belongs to "Set & Copy Color", while actCopyAs_RGB matches neither
        // prefix and is expected to have no category.
        const bool SetOrCopy = Name.startsWith("actSetColor_") || Name.startsWith("actCopyColor_");
        // The last column keeps three cases apart: a null QString for an action that is not on the
        // toolbar, an empty but non-null one for a button with just an image, and a text for a
        // button with words beside it. QString::fromLatin1 of "" is empty without being null,
        // which the test relies on.
        QTest::newRow(Row.Name) << Name << QString::fromLatin1(Row.Caption) << QString::fromLatin1(Row.Hint)
                                << Row.Shortcut << Row.Image
                                << (SetOrCopy ? QString("Set & Copy Color") : QString())
                                << (Row.Toolbar ? QString::fromLatin1(Row.Toolbar) : QString());
    }
}

void tst_Main::ActionsFollowTheirTable()
{
    QFETCH(QString, Name);
    QFETCH(QString, Caption);
    QFETCH(QString, Hint);
    QFETCH(QKeySequence, Shortcut);
    QFETCH(bool, Image);
    QFETCH(QString, Category);
    QFETCH(QString, Toolbar);

    // Looks for all actions of that name and wants exactly one, since findChild would quietly
    // return the first of two.
    const QList<QAction *> Found = FForm->findChildren<QAction *>(Name);
    QCOMPARE(Found.size(), 1);
    QAction *Action = Found.front();
    QCOMPARE(Action->text(), Caption);
    QCOMPARE(Action->statusTip(), Hint);
    // QAction::toolTip falls back to the action's text when no tool tip is set, so for a row
    // without a hint the tool tip says nothing and only the status tip is compared.
    if (!Hint.isEmpty())
        QCOMPARE(Action->toolTip(), Hint);
    QCOMPARE(Action->shortcut(), Shortcut);
    QCOMPARE(Action->property("category").toString(), Category);

    QCOMPARE(!Action->icon().isNull(), Image);
    // An icon can be non-null and still draw nothing, for example when its image cannot be
    // rendered. Drawn at 20 x 20, that is 400 pixels, more than 20 of them have to be opaque.
    if (Image)
        QVERIFY(OpaquePixels(Action->icon().pixmap(QSize(20, 20)).toImage()) > 20);

    // widgetForAction gives null for an action the toolbar does not hold, and isNull, unlike
    // isEmpty, is false for the image-only rows. With "" expected, the button must exist but its
    // text is not compared.
    auto *Bar = FForm->findChild<QToolBar *>("tbMain");
    auto *Button = qobject_cast<QToolButton *>(Bar->widgetForAction(Action));
    QCOMPARE(Button != nullptr, !Toolbar.isNull());
    if (!Button)
        return;
    QCOMPARE(Button->toolButtonStyle(),
             Toolbar.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    if (!Toolbar.isEmpty())
        QCOMPARE(Button->text(), Toolbar);
}

void tst_Main::EveryActionHasATableRow()
{
    // The counterpart of ActionsFollowTheirTable: it finds actions the window has and the table
    // lacks. Actions without a name, such as separators, are passed over. Both lists are sorted,
    // as the order in the object tree does not matter here, and a name used twice in the window
    // still shows as a difference.
    QStringList Rows;
    for (const TActionRow &Row : ActionRows())
        Rows << QString::fromLatin1(Row.Name);
    QStringList Named;
    for (const QAction *Action : FForm->findChildren<QAction *>())
        if (!Action->objectName().isEmpty())
            Named << Action->objectName();
    Rows.sort();
    Named.sort();
    QCOMPARE(Named, Rows);
}

void tst_Main::MenusListTheirEntriesInOrder()
{
    const QList<QAction *> Menus = FForm->menuBar()->actions();
    QCOMPARE(Menus.size(), 3);
    // The shown titles; "&" only marks the key that opens the menu.
    QCOMPARE(Menus[0]->text().remove(u'&'), QString("File"));
    QCOMPARE(Menus[1]->text().remove(u'&'), QString("Palette"));
    QCOMPARE(Menus[2]->text().remove(u'&'), QString("Color"));
    // "mnuOpenRecent" is a submenu, listed under the object name of its QMenu. The position of the
    // separators is part of the comparison.
    QCOMPARE(
        EntryNames(Menus[0]->menu()->actions()),
        QStringList({"actNewPalette", "actOpenPalette", "mnuOpenRecent", "-", "actSavePalette", "actSaveAs",
                     "-", "actImportPalette", "actExportPalette", "-", "actStayOnTop", "-", "actExit"}));
    QCOMPARE(EntryNames(Menus[1]->menu()->actions()),
             QStringList(
                 {"actUndo", "actRedo", "-", "actSelectAll", "actRemoveSelected", "-", "actClearPalette"}));
    // The grid's context menu must offer the same entries as the Palette menu, in the same order.
    // An entry added to one of them has to be added to the other as well.
    const auto *Pop = FForm->findChild<QMenu *>("popNg");
    QVERIFY(Pop);
    QCOMPARE(EntryNames(Pop->actions()), QStringList({"actUndo", "actRedo", "-", "actSelectAll",
                                                      "actRemoveSelected", "-", "actClearPalette"}));
    QCOMPARE(FForm->findChild<QMenu *>("mnuOpenRecent")->title(), QString("Open recent"));
    // "mnuCopyAs" is again a submenu; its own entries are compared further down.
    QCOMPARE(EntryNames(Menus[2]->menu()->actions()),
             QStringList({"actPasteColorFromClipboard", "actScreenPicker", "-", "actAddColorToPalette",
                          "actReplaceSelectedColor", "mnuCopyAs", "-", "actShowPanelCaptions",
                          "actHidePanelCaptions", "actMoreLessConverters"}));
    const auto *CopyAs = FForm->findChild<QMenu *>("mnuCopyAs");
    QCOMPARE(CopyAs->title(), QString("Copy as"));
    QCOMPARE(EntryNames(CopyAs->actions()),
             QStringList({"actCopyAs_RGB", "actCopyAs_RgbPercent", "actCopyAs_BGR", "actCopyAs_Html",
                          "actCopyAs_DelphiHex", "actCopyAs_DelphiInt", "actCopyAs_CppHex", "actCopyAs_CMYK",
                          "actCopyAs_HSL"}));
}

void tst_Main::MenusOpenFromTheKeyboard_data()
{
    QTest::addColumn<int>("Key");
    QTest::addColumn<QString>("Menu");
    QTest::newRow("Alt+F") << int(Qt::Key_F) << "mnuFile";
    QTest::newRow("Alt+P") << int(Qt::Key_P) << "mnuPalette";
    QTest::newRow("Alt+C") << int(Qt::Key_C) << "mnuColor";
}

void tst_Main::MenusOpenFromTheKeyboard()
{
    QFETCH(int, Key);
    QFETCH(QString, Menu);
    // Alt with a letter is handled as a shortcut of the active window, so being shown is not
    // enough; the test waits until the window is active.
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    auto *Opened = FForm->findChild<QMenu *>(Menu);
    QVERIFY(Opened);
    QVERIFY(!Opened->isVisible());
    QTest::keyClick(FForm.get(), Qt::Key(Key), Qt::AltModifier);
    QTRY_VERIFY(Opened->isVisible());
    // An open popup menu takes the keyboard and mouse input, so it is closed before the test ends.
    Opened->close();
}

void tst_Main::ToolbarListsItsEntriesInOrder()
{
    const auto *Bar = FForm->findChild<QToolBar *>("tbMain");
    QVERIFY(Bar);
    // pnMainToolbarBg and tbMainSpacer are widgets placed in the toolbar. Their actions have no
    // names, so EntryNames finds them through the Bar passed here.
    QCOMPARE(EntryNames(Bar->actions(), Bar),
             QStringList({"actNewPalette", "actOpenPalette", "-", "actSavePalette",
                          "actPasteColorFromClipboard", "-", "actSelectAll", "actRemoveSelected", "-",
                          "pnMainToolbarBg", "tbMainSpacer", "actStayOnTop"}));
}

void tst_Main::ShortcutTriggersItsAction()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    // The spies are set up before the keys are sent, since a spy records just what is emitted
    // after its creation.
    QSignalSpy Open(Action("actOpenPalette"), &QAction::triggered);
    QSignalSpy SaveAs(Action("actSaveAs"), &QAction::triggered);
    QTest::keyClick(FForm.get(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(FForm.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Open.size(), 1);
    QCOMPARE(SaveAs.size(), 1);
    // Each reached its command, which asked for a file in the palettes folder.
    QCOMPARE(FDialogs->OpenFolders, QStringList{FForm->PalettesDir()});
    QCOMPARE(FDialogs->SaveFolders, QStringList{FForm->PalettesDir()});
    // The palette has no file yet, so Ctrl+S has to ask for a name as "Save as..." does. The count
    // of save dialogs goes from 1 to 2.
    QTest::keyClick(FForm.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(FDialogs->SaveFolders.size(), 2);
}

void tst_Main::StartsUntitledAtDesignSize()
{
    // UNTITLED is a text for the title alone; the palette's file name, checked below, stays empty.
    QCOMPARE(FForm->windowTitle(), QString("Hueset 1.0 BETA 2 - UNTITLED"));
    QCOMPARE(FForm->ApplicationTitle(), QString("Hueset 1.0 BETA 2 - UNTITLED"));
    QCOMPARE(FForm->size(), QSize(1048, 704));
    QCOMPARE(FForm->minimumHeight(), 460);
    QCOMPARE(FForm->SelectedColor(), RgbToColor(51, 51, 51));
    QVERIFY(FForm->MoreConverters());
    QVERIFY(!FForm->StayOnTop());
    QVERIFY(!FForm->PaletteModified());
    QVERIFY(FForm->PaletteFileName().isEmpty());
    QCOMPARE(FForm->UntitledName(), QString("UNTITLED"));
    QCOMPARE(FForm->ModifiedMarker(), QString(" *"));
    QCOMPARE(FForm->CaptionSpacing(), 25);
    QCOMPARE(FForm->objectName(), QString("FormMain"));
}

void tst_Main::TitleFollowsTheStateWithoutBeingAsked()
{
    // The state object is changed directly and no file of that name is read. The window's title
    // must follow through the state's own notification. It holds the whole path, while the
    // application title has the bare file name, and both get the marker.
    TMainState &State = FForm->State();
    State.SetPaletteFileName("/pal/warm.hueset");
    QCOMPARE(FForm->windowTitle(), QString("Hueset 1.0 BETA 2 - /pal/warm.hueset"));
    QCOMPARE(FForm->ApplicationTitle(), QString("Hueset 1.0 BETA 2 - warm.hueset"));
    State.SetPaletteModified(true);
    QCOMPARE(FForm->windowTitle(), QString("Hueset 1.0 BETA 2 - /pal/warm.hueset *"));
    QCOMPARE(FForm->ApplicationTitle(), QString("Hueset 1.0 BETA 2 - warm.hueset *"));
    State.SetPaletteFileName(QString());
    QCOMPARE(FForm->windowTitle(), QString("Hueset 1.0 BETA 2 - UNTITLED *"));
    State.SetPaletteModified(false);
    QCOMPARE(FForm->windowTitle(), QString("Hueset 1.0 BETA 2 - UNTITLED"));
    QCOMPARE(FForm->ApplicationTitle(), QString("Hueset 1.0 BETA 2 - UNTITLED"));
}

void tst_Main::PalettesFolderIsBesideExecutable()
{
    // The folder is worked out from the executable's path but not created, so a start leaves
    // nothing behind in the program's folder.
    QCOMPARE(FForm->PalettesDir(), FDir->path() + "/palettes");
    QCOMPARE(FForm->IniFileName(), FDir->path() + "/hueset.ini");
    QVERIFY(!QFileInfo::exists(FForm->PalettesDir()));
}

void tst_Main::PalettesFolderOfAnInstalledProgramIsPerUserAndNotMadeAtStart()
{
    // The window from init is not wanted here. The folder removed next may be left over from an
    // earlier run and would make the "not made at start" check below fail for the wrong reason.
    FForm.reset();
    const QString Palettes = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/palettes";
    QDir(Palettes).removeRecursively();
    // A folder that does not exist cannot be written, as /usr/bin cannot.
    FForm = std::make_unique<TFormMain>(FDir->filePath("missing/hueset"), QStringList());
    QCOMPARE(FForm->PalettesDir(), Palettes);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QVERIFY(!QFileInfo::exists(Palettes));
    QVERIFY(FForm->close());
    // The window goes before its settings file is removed, because it may write the file again
    // while it is being destroyed.
    FForm.reset();
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/hueset.ini");
}

void tst_Main::StayOnTopTogglesHintAndTick()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QAction *StayOnTop = Action("actStayOnTop");
    StayOnTop->trigger();
    QVERIFY(FForm->StayOnTop());
    QVERIFY(FForm->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(StayOnTop->isChecked());
    // Qt hides a window when its flags change, so the command has to show it again. Without that
    // the hint and the tick would both be right and the window would be gone.
    QVERIFY(FForm->isVisible());

    StayOnTop->trigger();
    QVERIFY(!FForm->StayOnTop());
    QVERIFY(!FForm->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!StayOnTop->isChecked());
    QVERIFY(FForm->isVisible());
}

void tst_Main::StayOnTopKeepsBounds()
{
    FForm->setGeometry(120, 90, 900, 600);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // Read after the window is on screen, because the window system may have changed what
    // setGeometry asked for. Changing the flag hides and shows the window again, and that must not
    // move it in either direction.
    const QRect Before = FForm->geometry();
    Action("actStayOnTop")->trigger();
    QCOMPARE(FForm->geometry(), Before);
    Action("actStayOnTop")->trigger();
    QCOMPARE(FForm->geometry(), Before);
}

void tst_Main::EscClosesWindow()
{
    FForm->show();
    // The key works through a shortcut, which needs the active window. The palette is unmodified,
    // so closing asks nothing and the window is hidden as soon as keyClick returns.
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    QTest::keyClick(FForm.get(), Qt::Key_Escape);
    QVERIFY(!FForm->isVisible());
}

void tst_Main::ExitClosesWindow()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    Action("actExit")->trigger();
    QVERIFY(!FForm->isVisible());
}

void tst_Main::ErrorOfACommandIsShownWithOk()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    const QString TitleBefore = FForm->windowTitle();
    // Made before RunGuarded, which does not return until its box is closed.
    TMessageBoxWatcher Watcher;
    bool RanOn = false;
    // RunGuarded has to catch what the command throws and show it. RanOn stays false because the
    // throw leaves the lambda before the assignment; the command is neither repeated nor carried
    // on.
    FForm->RunGuarded([&RanOn] {
        throw EAppError(QStringLiteral("Cannot convert \"xyz\" to color"));
        RanOn = true;
    });
    QCOMPARE(Watcher.Shown.size(), 1);
    const TShownBox &Shown = Watcher.Shown.front();
    QCOMPARE(Shown.Text, QString("Cannot convert \"xyz\" to color"));
    QCOMPARE(Shown.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(Shown.Icon, QMessageBox::Critical);
    QCOMPARE(Shown.Title, FForm->ApplicationTitle());
    QVERIFY(Shown.OverVisibleWindow);
    QVERIFY(!RanOn);
    QVERIFY(FForm->isVisible());
    QCOMPARE(FForm->windowTitle(), TitleBefore);
}

void tst_Main::ErrorsAreShownByKind_data()
{
    // The "Raise" column holds a function that throws, as an exception object stored in the table
    // would not keep its type. The type decides how the error is worded: the project's three kinds
    // show their own text, the standard exceptions are prefixed with "Internal error: ".
    QTest::addColumn<std::function<void()>>("Raise");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<bool>("Internal");
    QTest::newRow("project's root error")
        << std::function<void()>([] { throw EHuesetError("Nothing to save"); }) << "Nothing to save" << false;
    QTest::newRow("file error") << std::function<void()>(
                                       [] { throw EFileError("Cannot create file /x.ini"); })
                                << "Cannot create file /x.ini" << false;
    QTest::newRow("command error") << std::function<void()>([] { throw EAppError("Cannot convert"); })
                                   << "Cannot convert" << false;
    QTest::newRow("index out of range")
        << std::function<void()>([] { throw std::out_of_range("row 7 of 3"); })
        << "Internal error: row 7 of 3" << true;
    QTest::newRow("broken invariant") << std::function<void()>([] { throw std::logic_error("two owners"); })
                                      << "Internal error: two owners" << true;
    // The text reads like the file error above, yet the error counts as internal, because the
    // class of the exception decides and not its wording.
    QTest::newRow("other exception") << std::function<void()>(
                                            [] { throw std::runtime_error("Cannot create file"); })
                                     << "Internal error: Cannot create file" << true;
}

void tst_Main::ErrorsAreShownByKind()
{
    QFETCH(std::function<void()>, Raise);
    QFETCH(QString, Text);
    QFETCH(bool, Internal);
    // A fault of the program goes to the log as well; QTest fails when it does not.
    if (Internal)
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(Text));
    TMessageBoxWatcher Watcher;
    FForm->RunGuarded(Raise);
    QCOMPARE(Watcher.Shown.size(), 1);
    QCOMPARE(Watcher.Shown.front().Text, Text);
    QCOMPARE(Watcher.Shown.front().Icon, QMessageBox::Critical);
}

void tst_Main::CommandWithoutErrorShowsNoBox()
{
    TMessageBoxWatcher Watcher;
    bool Ran = false;
    FForm->RunGuarded([&Ran] { Ran = true; });
    // 20 ms give the watcher's 5 ms timer several ticks, so a box that opened late would still be
    // recorded before the list is checked.
    QTest::qWait(20);
    QVERIFY(Ran);
    QVERIFY(Watcher.Shown.isEmpty());
}

void tst_Main::SettingsPathThatIsAFolderGivesOneMessageOverTheWindow()
{
    // The window has to go first: it writes hueset.ini as it is destroyed, and a folder of that
    // name cannot be made while the file is there.
    FForm.reset();
    // The window of init() stored its state on the way out.
    QFile::remove(IniPath());
    QVERIFY(QDir(FDir->path()).mkdir("hueset.ini"));
    TMessageBoxWatcher Watcher;
    // Built without NewForm, after the watcher, so that a message shown during construction would
    // be caught too.
    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    QTest::qWait(20);
    // Unreadable settings count as missing.
    QVERIFY(Watcher.Shown.isEmpty());
    QCOMPARE(FForm->SelectedColor(), RgbToColor(51, 51, 51));
    QVERIFY(FForm->MoreConverters());
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // Closing saves both the "MAIN" section and the window's own section to the same path, and
    // neither can be written. The user must still get a single message, not one for each part.
    FForm->close();
    FForm.reset();
    // Leaves time for a second box to appear before the count is taken, also one raised while the
    // window was being destroyed.
    QTest::qWait(20);
    QCOMPARE(Watcher.Shown.size(), 1);
    const TShownBox &Shown = Watcher.Shown.front();
    QVERIFY2(Shown.Title.startsWith("Hueset"), qPrintable(Shown.Title));
    QVERIFY2(Shown.Text.contains("hueset.ini"), qPrintable(Shown.Text));
    QVERIFY(Shown.OverVisibleWindow);
}

void tst_Main::DragOfLocalFileIsAccepted_data()
{
    QTest::addColumn<QString>("Kind");
    QTest::addColumn<bool>("Accepted");
    QTest::newRow("local file") << "file" << true;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("web address") << "web" << false;
    QTest::newRow("plain text") << "text" << false;
}

void tst_Main::DragOfLocalFileIsAccepted()
{
    QFETCH(QString, Kind);
    QFETCH(bool, Accepted);
    // The file must really exist, since the window tells a file from a folder by looking at the
    // disk. The last row passes this same path as plain text, which must not count as a dropped
    // file.
    const QString FilePath = FDir->filePath("warm.hueset");
    QVERIFY(WriteAll(FilePath, {}));

    QMimeData Data;
    if (Kind == "file")
        Data.setUrls({QUrl::fromLocalFile(FilePath)});
    else if (Kind == "folder")
        Data.setUrls({QUrl::fromLocalFile(FDir->path())});
    else if (Kind == "web")
        Data.setUrls({QUrl("https://example.org/warm.hueset")});
    else
        Data.setText(FilePath);

    QDragEnterEvent Enter(QPoint(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    // The flag is cleared first, so that an accepted event means the window accepted it and not
    // that the event began that way.
    Enter.setAccepted(false);
    QApplication::sendEvent(FForm.get(), &Enter);
    QCOMPARE(Enter.isAccepted(), Accepted);
}

void tst_Main::FirstDroppedFileSkipsFoldersAndRemoteItems()
{
    const QString First = FDir->filePath("first.hueset");
    const QString Second = FDir->filePath("second.hueset");
    for (const QString &Path : {First, Second})
        QVERIFY(WriteAll(Path, {}));
    QMimeData Data;
    // Two entries that do not count come before the first usable one: a web address and a folder.
    // The second file shows that the search stops at the first match.
    Data.setUrls({QUrl("https://example.org/a.hueset"), QUrl::fromLocalFile(FDir->path()),
                  QUrl::fromLocalFile(First), QUrl::fromLocalFile(Second)});
    QCOMPARE(FirstDroppedFile(&Data), First);

    QMimeData None;
    None.setUrls({QUrl::fromLocalFile(FDir->path())});
    QCOMPARE(FirstDroppedFile(&None), QString());
    // Mime data without a usable file and no mime data at all both give a null string, so a caller
    // needs one test for the two cases.
    QCOMPARE(FirstDroppedFile(nullptr), QString());
}

void tst_Main::SettingsAreWrittenOnClose()
{
    // Building the window writes no settings, so the file compared below comes from the close
    // alone. It is compared whole, down to line ends and the blank line after each section; a new
    // stored key needs a change here.
    QVERIFY(!QFile::exists(IniPath()));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QVERIFY(FForm->close());
    // "MAIN" is written by the close handler, the window's own section after it.
    QCOMPARE(ReadAll(IniPath()), Bom +
                                     "[MAIN]\r\nMoreColorConv=1\r\nLastColor=#333333\r\n\r\n"
                                     "[FormMain]\r\nFormMain.Maximized=0\r\nFormMain.Width=1048\r\n"
                                     "FormMain.Height=704\r\nFormMain.Left=0\r\nFormMain.Top=0\r\n"
                                     "chAllowDuplicates.AllowGrayed=0\r\nchAllowDuplicates.State=0\r\n\r\n");
}

void tst_Main::SettingsAreReadAtStart_data()
{
    QTest::addColumn<QByteArray>("Main");
    QTest::addColumn<TColor>("Color");
    QTest::addColumn<bool>("More");
    // What "MAIN" must hold after the window closes. Keys already in the file keep their place and
    // take a new value, and keys that were absent are appended, so the order depends on the input:
    // with LastColor given, MoreColorConv follows it.
    QTest::addColumn<QByteArray>("Written");
    QTest::newRow("red") << QByteArray("LastColor=#FF0000\r\n") << RgbToColor(255, 0, 0) << true
                         << QByteArray("LastColor=#FF0000\r\nMoreColorConv=1\r\n");
    // The short form doubles each digit: F60 becomes FF 66 00, which is 255,102,0. It is written
    // back in the long form with "#".
    QTest::newRow("short form") << QByteArray("LastColor=F60\r\n") << RgbToColor(255, 102, 0) << true
                                << QByteArray("LastColor=#FF6600\r\nMoreColorConv=1\r\n");
    QTest::newRow("no colour") << QByteArray("LastColor=rgb(1,2,3)\r\n") << RgbToColor(51, 51, 51) << true
                               << QByteArray("LastColor=#333333\r\nMoreColorConv=1\r\n");
    QTest::newRow("fewer converters")
        << QByteArray("MoreColorConv=0\r\nLastColor=#0000FF\r\n") << RgbToColor(0, 0, 255) << false
        << QByteArray("MoreColorConv=0\r\nLastColor=#0000FF\r\n");
    // "no" is not a number, so the default holds and the converters are shown. The value is then
    // replaced by 1 on saving.
    QTest::newRow("converters as text") << QByteArray("MoreColorConv=no\r\n") << RgbToColor(51, 51, 51)
                                        << true << QByteArray("MoreColorConv=1\r\nLastColor=#333333\r\n");
    QTest::newRow("empty section") << QByteArray() << RgbToColor(51, 51, 51) << true
                                   << QByteArray("MoreColorConv=1\r\nLastColor=#333333\r\n");
}

void tst_Main::SettingsAreReadAtStart()
{
    QFETCH(QByteArray, Main);
    QFETCH(TColor, Color);
    QFETCH(bool, More);
    QFETCH(QByteArray, Written);
    // Destroyed before the file is prepared; the old window would otherwise write its own settings
    // over it on the way out.
    FForm.reset();
    QVERIFY(WriteAll(IniPath(), Bom + "[MAIN]\r\n" + Main));
    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    QCOMPARE(FForm->SelectedColor(), Color);
    QCOMPARE(FForm->MoreConverters(), More);
    QVERIFY(FForm->close());
    // Just the start of the file is compared, up to the heading of the window's own section, whose
    // contents SettingsAreWrittenOnClose covers.
    const QByteArray After = ReadAll(IniPath());
    QVERIFY2(After.startsWith(Bom + "[MAIN]\r\n" + Written + "\r\n[FormMain]\r\n"), After.constData());
}

void tst_Main::OtherSectionsSurviveTheSave()
{
    FForm.reset();
    // Differs in two ways from what the window writes itself: there is no byte order mark, and
    // [FormMain] stands before [MAIN]. Saving must add the mark but keep the order of the
    // sections.
    QVERIFY(WriteAll(IniPath(), "[FormMain]\r\nFormMain.Width=900\r\n[MAIN]\r\nLastColor=#00FF00\r\n"));
    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    QCOMPARE(FForm->SelectedColor(), RgbToColor(0, 255, 0));
    FForm->SelectColor(RgbToColor(1, 2, 3));
    QVERIFY(FForm->close());
    const QByteArray After = ReadAll(IniPath());
    // The beginning and the end are checked apart, because the save adds further keys to
    // [FormMain] between them. The width given in the file is taken over by the window and written
    // back unchanged as 900.
    QVERIFY2(After.startsWith(Bom + "[FormMain]\r\nFormMain.Width=900\r\n"), After.constData());
    QVERIFY2(After.endsWith("\r\n\r\n[MAIN]\r\nLastColor=#010203\r\nMoreColorConv=1\r\n\r\n"),
             After.constData());
}

void tst_Main::FailedSaveIsReportedAndWindowStillCloses()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // A folder in the settings file's place can be neither read nor replaced.
    QVERIFY(QDir(FDir->path()).mkdir("hueset.ini"));
    TMessageBoxWatcher Watcher;
    // Here the folder appears while the window is running, so the settings were read normally and
    // just the save fails. A failed save of settings is reported but does not hold the window
    // open, unlike a failed save of a palette in FailedSaveOnCloseKeepsTheWindowOpen.
    FForm->close();
    QCOMPARE(Watcher.Shown.size(), 1);
    QVERIFY(Watcher.Shown.front().Text.contains("hueset.ini"));
    QVERIFY(!FForm->isVisible());
}

void tst_Main::FormStorageIsSetUpForTheSettingsFile()
{
    const TQHFormIniStorage *Storage = FForm->findChild<TQHFormIniStorage *>("QHFormIniStorage1");
    QVERIFY(Storage);
    QCOMPARE(Storage->Form(), FForm.get());
    QCOMPARE(Storage->Endoding(), teUTF8);
    // The section is given as a pattern that expands to the window's object name, FormMain.
    // Renaming the window would therefore make it lose the bounds stored so far.
    QCOMPARE(Storage->Section(), QString("<FormName>"));
    QCOMPARE(Storage->ExpandedSection(), QString("FormMain"));
    QCOMPARE(Storage->ExpandedFileName(), FForm->IniFileName());
    // Loading and storing have separate sets of flags and must agree. If they did not, values
    // would be written that are not read back, or looked for without having been written. Texts of
    // edits, memos and combo boxes are off, as they follow the current colour and the palette.
    for (const TQHStorageParams *Params : {&Storage->ParamsToLoad(), &Storage->ParamsToStore()}) {
        QVERIFY(!Params->ComboBoxes.ItemIndex);
        QVERIFY(!Params->ComboBoxes.Text);
        QVERIFY(!Params->Edits.Text);
        QVERIFY(!Params->Memos.Lines);
        QVERIFY(Params->CheckBoxes.State && Params->CheckBoxes.AllowGrayed && Params->Form.Maximized);
    }
    QCOMPARE(FForm->chAllowDuplicates->text(), QString("Allow duplicates"));
    QVERIFY(!FForm->chAllowDuplicates->isChecked());
}

void tst_Main::BoundsAndAllowDuplicatesSurviveARestart()
{
    FForm->setGeometry(120, 90, 900, 620);
    FForm->chAllowDuplicates->setChecked(true);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // pos() includes the window frame and size() does not. What matters is that the same pair is
    // read again after the restart.
    const QRect Bounds(FForm->pos(), FForm->size());
    QVERIFY(FForm->close());

    // The new window is built, and reads the settings, before the assignment destroys the old one.
    // That works because close() above has already written the file.
    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    QCOMPARE(QRect(FForm->pos(), FForm->size()), Bounds);
    QVERIFY(FForm->chAllowDuplicates->isChecked());
    QVERIFY(!FForm->windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(FForm->SelectedColor(), RgbToColor(51, 51, 51));
}

void tst_Main::MaximizedWindowRestartsMaximized()
{
    // Three windows follow each other here: one that stores normal bounds of 700 x 500, one that
    // starts from them and is closed maximized, and one that has to come back maximized.
    FForm->setGeometry(100, 80, 700, 500);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QVERIFY(FForm->close());
    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    FForm->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QTRY_VERIFY(FForm->isMaximized());
    QVERIFY(FForm->close());

    // The stored width and height are those of the window before it was maximized, not the size of
    // the screen. Otherwise a later return to the normal size would have nothing to go back to.
    const TMemIniFile Ini(IniPath(), TTextEncoding::Utf8);
    QCOMPARE(Ini.ReadString("FormMain", "FormMain.Maximized", ""), QString("1"));
    QCOMPARE(Ini.ReadInteger("FormMain", "FormMain.Width", 0), 700);
    QCOMPARE(Ini.ReadInteger("FormMain", "FormMain.Height", 0), 500);

    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    QVERIFY(FForm->windowState().testFlag(Qt::WindowMaximized));
    // The window has not been shown yet, so it still has the normal size from the settings and
    // just carries the maximized state.
    QCOMPARE(FForm->size(), QSize(700, 500));
}

void tst_Main::FormStorageFollowsTheSettingsFileToTheUserFolder()
{
    FForm.reset();
    // A folder that does not exist cannot be written.
    const QString Exe = FDir->filePath("missing/hueset");
    FForm = std::make_unique<TFormMain>(Exe, QStringList());
    // With no writable folder beside the executable, the settings go to the user's configuration
    // folder, which test mode has moved away from the real one.
    const QString UserIni =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/hueset.ini";
    QCOMPARE(FForm->IniFileName(), UserIni);
    // An earlier run may have left the file there, and its sections would then show up in the
    // comparison below.
    QFile::remove(UserIni);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QVERIFY(FForm->close());
    const TMemIniFile Ini(UserIni, TTextEncoding::Utf8);
    // The order shows who writes first: the close handler with "MAIN", then the form storage with
    // the window's section.
    QCOMPARE(Ini.ReadSections(), QStringList({"MAIN", "FormMain"}));
    // Destroyed first, so that the removal is final and no later test finds settings in the
    // per-user folder.
    FForm.reset();
    QVERIFY(QFile::remove(UserIni));
}

void tst_Main::EditsAndComboBoxesOfTheWindowAreNotStored()
{
    // The probes are named widgets inside the window, in a state worth storing, just what a form
    // storage would pick up if edits or combo boxes were switched on.
    auto *Edit = new QLineEdit(FForm->centralWidget());
    Edit->setObjectName("edProbe");
    Edit->setText("typed");
    auto *Combo = new QComboBox(FForm->centralWidget());
    Combo->setObjectName("cbProbe");
    Combo->addItems({"a", "b"});
    Combo->setCurrentIndex(1);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QVERIFY(FForm->close());
    const QStringList Keys = TMemIniFile(IniPath(), TTextEncoding::Utf8).ReadSection("FormMain");
    // Shows that the storage did run and wrote controls. Without this the loop below would also
    // pass on an empty section.
    QVERIFY(Keys.contains("chAllowDuplicates.State"));
    for (const QString &Key : Keys)
        QVERIFY2(!Key.startsWith("edProbe") && !Key.startsWith("cbProbe"), qPrintable(Key));
}

void tst_Main::HintsStayEightSeconds()
{
    const auto *Bar = FForm->findChild<QToolBar *>("tbMain");
    // The duration is in milliseconds and is a property of each widget, so the toolbar's buttons,
    // which Qt makes itself, have to be given it too.
    for (const char *Name : {"actNewPalette", "actStayOnTop", "actSelectAll"})
        QCOMPARE(Bar->widgetForAction(Action(Name))->toolTipDuration(), 8000);
    QCOMPARE(FForm->chAllowDuplicates->toolTipDuration(), 8000);
}

QStringList tst_Main::EditTexts() const
{
    QStringList Texts;
    for (const QString &Name : EditNames)
        Texts << Edit(Name)->text();
    return Texts;
}

// Compares each place that shows the current colour with the value expected for Color. The texts
// are formatted by the same function the window may use, so this checks that the places agree and
// not the notation itself; tests with literal texts do that. A failing QCOMPARE returns from this
// helper alone, and the calling test runs on, already marked as failed.
void tst_Main::VerifyShows(TColor Color) const
{
    for (const TConverterRowDef &Row : ConverterRows)
        QCOMPARE(FForm->fpSetColor->Edit(Row.Notation)->text(), FormatNotation(Row.Notation, Color));
    QCOMPARE(FForm->SelectedColor(), Color);
    QCOMPARE(FForm->cbColors->Selected(), Color);
    QCOMPARE(FForm->pnColor->Appearance()->BackgroundColor(), Color);
    QCOMPARE(FForm->pnToolbarActiveColor->Appearance()->BackgroundColor(), Color);
    QCOMPARE(FForm->pnToolbarActiveColorInverted->Appearance()->BackgroundColor(), InvertColor(Color));
    QCOMPARE(CaptionTexts(*FForm->pnToolbarActiveColor),
             QStringList({FormatNotation(TNotation::Rgb, Color), FormatNotation(TNotation::Html, Color)}));
}

// Unlike NewForm, this gives the window no scripted dialogs, so errors come up as message boxes.
// The old window is destroyed before the file is written, or its own save would replace Main.
void tst_Main::RestartWith(const QByteArray &Main)
{
    FForm.reset();
    QVERIFY(WriteAll(IniPath(), Bom + "[MAIN]\r\n" + Main));
    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
}

void tst_Main::StartColourIsShownEverywhere()
{
    QCOMPARE(Edit("edRgb")->text(), QString("051,051,051"));
    VerifyShows(StartColor);
    // The list starts with 41 preset colours and the start colour is one of them, so it is
    // selected in place and no entry is added.
    QCOMPARE(FForm->cbColors->currentIndex(), 2);
    QCOMPARE(FForm->cbColors->currentText(), QString("Gray 80%=51,51,51"));
    QCOMPARE(FForm->cbColors->count(), 41);
    for (const QString &Name : EditNames)
        QVERIFY2(Edit(Name)->isEnabled(), qPrintable(Name));
    QCOMPARE(FForm->pnCurrentColorDiag->toolTip(), RgbDiagramHint(StartColor));
    // The samples are there from the start, without a click on "Show".
    QCOMPARE(FForm->pnColor->Captions()->Count(), 8);
    QVERIFY(FForm->pnColor->Captions()->Items(0)->Visible());
}

void tst_Main::StartSettingsActThroughTheRegions_data()
{
    QTest::addColumn<QByteArray>("Main");
    QTest::addColumn<TColor>("Color");
    QTest::addColumn<QString>("Row");
    QTest::addColumn<int>("Rows");
    QTest::addColumn<bool>("More");
    QTest::newRow("red") << QByteArray("LastColor=#FF0000\r\n") << RgbToColor(255, 0, 0) << "Red=255,0,0"
                         << 41 << true;
    // #123456 is 18,52,86 and not among the presets. The box appends it as an entry without a
    // name, so the text begins with "=" and the count goes from 41 to 42.
    QTest::newRow("no preset") << QByteArray("LastColor=#123456\r\n") << RgbToColor(0x12, 0x34, 0x56)
                               << "=18,52,86" << 42 << true;
    QTest::newRow("no colour") << QByteArray("LastColor=#GG0000\r\n") << StartColor << "Gray 80%=51,51,51"
                               << 41 << true;
    // Control characters are not dropped to rescue the rest; the whole value counts as no colour
    // and the start colour is used.
    QTest::newRow("control characters")
        << QByteArray("LastColor=\x01#FF\x7F\r\n") << StartColor << "Gray 80%=51,51,51" << 41 << true;
    QTest::newRow("reduced") << QByteArray("MoreColorConv=0\r\n") << StartColor << "Gray 80%=51,51,51" << 41
                             << false;
    // One unusable value does not spoil its neighbour: the flag falls back to showing all
    // converters, while the colour of the same section is still taken.
    QTest::newRow("converters not a flag") << QByteArray("MoreColorConv=fewer\r\nLastColor=#00FF00\r\n")
                                           << RgbToColor(0, 255, 0) << "Lime=0,255,0" << 41 << true;
}

void tst_Main::StartSettingsActThroughTheRegions()
{
    QFETCH(QByteArray, Main);
    QFETCH(TColor, Color);
    QFETCH(QString, Row);
    QFETCH(int, Rows);
    QFETCH(bool, More);
    // Made before the restart, because a complaint about the settings would come up while the
    // window is being built.
    TMessageBoxWatcher Watcher;
    RestartWith(Main);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QVERIFY(Watcher.Shown.isEmpty());
    VerifyShows(Color);
    QCOMPARE(FForm->cbColors->currentText(), Row);
    QCOMPARE(FForm->cbColors->count(), Rows);
    QCOMPARE(FForm->MoreConverters(), More);
    QCOMPARE(FForm->fpSetColor->MoreConverters(), More);
    // Reduced, the panel keeps its header and the 40 pixel band with the RGB and HTML rows. The
    // edits of the hidden rows are disabled, so Tab does not lead into them.
    QCOMPARE(FForm->fpSetColor->Height(), More ? 213 : FForm->fpSetColor->HeaderHeight() + 40);
    QCOMPARE(Edit("edCmyk")->isEnabled(), More);
    QVERIFY(Edit("edRgb")->isEnabled() && Edit("edHtml")->isEnabled());
    // The caption is the letter for what a click would do: L for less while all rows are shown, M
    // for more while they are reduced.
    QCOMPARE(FForm->fpSetColor->sbtnMoreLess->Caption(), More ? QString("L") : QString("M"));
}

void tst_Main::SetActionsMakeTheEditsColourCurrent_data()
{
    QTest::addColumn<QString>("EditName");
    QTest::addColumn<QString>("ButtonName");
    QTest::addColumn<QString>("Typed");
    QTest::addColumn<TColor>("Color"); // clNone: the text names no colour
    QTest::addColumn<QString>("Message");
    QTest::newRow("rgb()") << "edRgb"
                           << "sbtnSetColor_RGB"
                           << "rgb(12, 34, 56)" << RgbToColor(12, 34, 56) << "";
    // This notation puts the channels in the order blue, green, red. 0x00FF8800 thus has blue FF,
    // green 88 and red 00, which is 0,136,255.
    QTest::newRow("C++ HEX upper case") << "edCppHex"
                                        << "sbtnSetColor_CppHex"
                                        << "0X00FF8800" << RgbToColor(0x00, 0x88, 0xFF) << "";
    QTest::newRow("HTML xyz") << "edHtml"
                              << "sbtnSetColor_Html"
                              << "xyz" << clNone << "Cannot convert \"xyz\" to color!";
    // Spaces around the text are ignored, and each digit of the short form is doubled: abc becomes
    // AABBCC.
    QTest::newRow("HTML short form") << "edHtml"
                                     << "sbtnSetColor_Html"
                                     << " abc " << RgbToColor(0xAA, 0xBB, 0xCC) << "";
    // The text is brought to a common form before it is read, with "$" in place of "0x". The
    // message quotes that form, not what was typed.
    QTest::newRow("C++ HEX shows the normalised text")
        << "edCppHex"
        << "sbtnSetColor_CppHex"
        << "0x00zz" << clNone << "Cannot convert \"$00zz\" to color!";
    QTest::newRow("HSL") << "edHsl"
                         << "sbtnSetColor_HSL"
                         << "120,100%,50%" << RgbToColor(0, 255, 0) << "";
    // Cyan and black are 0, so red stays 255. Magenta 60 % leaves 40 % of 255, which is 102 for
    // green, and yellow 100 % leaves 0 for blue.
    QTest::newRow("CMYK") << "edCmyk"
                          << "sbtnSetColor_CMYK"
                          << "0,60,100,0" << RgbToColor(255, 102, 0) << "";
    // Red is the lowest byte of the integer, so 255 is pure red and not blue.
    QTest::newRow("Pascal INT") << "edDelphiInt"
                                << "sbtnSetColor_DelphiInt"
                                << "255" << RgbToColor(255, 0, 0) << "";
    // An edit holds up to 32767 characters of a longer text.
    QTest::newRow("100 000 digits") << "edDelphiInt"
                                    << "sbtnSetColor_DelphiInt" << QString(100000, u'7') << clNone
                                    << "Cannot convert \"" + QString(32767, u'7') + "\" to color!";
    QTest::newRow("control character") << "edRgb"
                                       << "sbtnSetColor_RGB"
                                       << "12\a,34,56" << clNone << "Cannot convert \"12\a,34,56\" to color!";
    const QString Surrogate = QString(QChar(0xD800)) + "FF";
    QTest::newRow("lone surrogate") << "edHtml"
                                    << "sbtnSetColor_Html" << Surrogate << clNone
                                    << "Cannot convert \"" + Surrogate + "\" to color!";
    // The message quotes the trimmed text, which for two spaces is nothing between the quotes.
    QTest::newRow("empty") << "edBgr"
                           << "sbtnSetColor_BGR"
                           << "  " << clNone << "Cannot convert \"\" to color!";
}

void tst_Main::SetActionsMakeTheEditsColourCurrent()
{
    QFETCH(QString, EditName);
    QFETCH(QString, ButtonName);
    QFETCH(QString, Typed);
    QFETCH(TColor, Color);
    QFETCH(QString, Message);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // Texts and list length are kept from before the change, so that a refused text can be shown
    // to have touched nothing else.
    const QStringList Before = EditTexts();
    const int Rows = FForm->cbColors->count();
    Edit(EditName)->setText(Typed);
    // Read back from the edit, since what it holds may differ from Typed: of 100 000 digits it
    // keeps 32767.
    const QString Held = Edit(EditName)->text();
    TMessageBoxWatcher Watcher;
    QTest::mouseClick(Button(ButtonName), Qt::LeftButton, {}, QPoint(5, 5));
    if (Color == clNone) {
        // Refusal case: one error box, and current colour and list as before. The function returns
        // after these checks, so the ones further down are for accepted texts.
        QCOMPARE(Watcher.Shown.size(), 1);
        QCOMPARE(Watcher.Shown.front().Text, Message);
        QCOMPARE(Watcher.Shown.front().Icon, QMessageBox::Critical);
        QCOMPARE(FForm->SelectedColor(), StartColor);
        QCOMPARE(FForm->cbColors->count(), Rows);
        // The typed text stays for correcting; the others are as they were.
        QStringList Expected = Before;
        Expected[EditNames.indexOf(EditName)] = Held;
        QCOMPARE(EditTexts(), Expected);
        return;
    }
    QVERIFY(Watcher.Shown.isEmpty());
    VerifyShows(Color);
    // Compares the part after the first "=", which is the colour in plain decimal without leading
    // zeros. The part before it is a preset's name, or empty for a colour that is not in the list.
    QCOMPARE(FForm->cbColors->currentText().section(u'=', 1), QString("%1,%2,%3")
                                                                  .arg(GetRgbChannels(Color).R)
                                                                  .arg(GetRgbChannels(Color).G)
                                                                  .arg(GetRgbChannels(Color).B));
}

void tst_Main::EnterInAnEditSetsItsColour()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    QLineEdit *Rgb = Edit("edRgb");
    // Typing over the selected text and pressing Enter must do the same as the row's "OK" button.
    // The edit then shows its own notation again, with three digits per channel.
    Rgb->setFocus();
    Rgb->selectAll();
    QTest::keyClicks(Rgb, "rgb(12, 34, 56)");
    QTest::keyClick(Rgb, Qt::Key_Return);
    QCOMPARE(Rgb->text(), QString("012,034,056"));
    VerifyShows(RgbToColor(12, 34, 56));
}

void tst_Main::PasteTakesTheClipboardsColour_data()
{
    QTest::addColumn<QString>("Kind");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<TColor>("Color"); // clNone: nothing to paste
    QTest::addColumn<QString>("Row");
    QTest::newRow("CSS rgb()") << "text"
                               << "rgb(255, 102, 0)" << RgbToColor(255, 102, 0) << "Orange=255,102,0";
    // Blanks and line ends around the text are ignored. In $000000FF the last byte is red, so this
    // is 255,0,0.
    QTest::newRow("Pascal HEX") << "text"
                                << " $000000FF\n"
                                << RgbToColor(255, 0, 0) << "Red=255,0,0";
    // Names from CSS are understood even where the list has no preset for them; the entry then
    // appears without a name.
    QTest::newRow("CSS name") << "text"
                              << "RebeccaPurple" << RgbToColor(102, 51, 153) << "=102,51,153";
    QTest::newRow("no colour") << "text"
                               << "hello" << clNone << "";
    QTest::newRow("100 000 characters") << "text" << QString(100000, u'#') << clNone << "";
    QTest::newRow("lone surrogate") << "text" << QString(QChar(0xDC00)) + "#FF0000" << clNone << "";
    QTest::newRow("empty") << "empty"
                           << "" << clNone << "";
    QTest::newRow("image") << "image"
                           << "" << clNone << "";
}

void tst_Main::PasteTakesTheClipboardsColour()
{
    QFETCH(QString, Kind);
    QFETCH(QString, Text);
    QFETCH(TColor, Color);
    QFETCH(QString, Row);
    QClipboard *Clipboard = QGuiApplication::clipboard();
    // The clipboard is shared by all tests in the process and may hold text from an earlier one.
    // For the "empty" row nothing is put in after this, so the paste meets an empty clipboard.
    Clipboard->clear();
    if (Kind == "text") {
        Clipboard->setText(Text);
    } else if (Kind == "image") {
        QImage Image(4, 4, QImage::Format_RGB32);
        Image.fill(Qt::red);
        Clipboard->setImage(Image);
    }
    const QStringList Before = EditTexts();
    TMessageBoxWatcher Watcher;
    Action("actPasteColorFromClipboard")->trigger();
    // An empty clipboard, an image and a text without a colour are answered with the same message,
    // and neither the colour nor the edits change.
    if (Color == clNone) {
        QCOMPARE(Watcher.Shown.size(), 1);
        QCOMPARE(Watcher.Shown.front().Text,
                 QString("There is no text in the clipboard that can be converted to color!"));
        QCOMPARE(FForm->SelectedColor(), StartColor);
        QCOMPARE(EditTexts(), Before);
        return;
    }
    QVERIFY(Watcher.Shown.isEmpty());
    VerifyShows(Color);
    QCOMPARE(FForm->cbColors->currentText(), Row);
}

void tst_Main::CopyTakesWhatTheEditHolds()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QClipboard *Clipboard = QGuiApplication::clipboard();
    Edit("edRgb")->setText("rgb(12, 34, 56)");
    QTest::mouseClick(Button("sbtnSetColor_RGB"), Qt::LeftButton, {}, QPoint(5, 5));
    for (const TConverterRowDef &Row : ConverterRows) {
        // Cleared in each round, so a button that copies nothing cannot pass with the text of the
        // row before it.
        Clipboard->clear();
        QTest::mouseClick(Button(Row.CopyButtonName), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(Clipboard->text(), FormatNotation(Row.Notation, RgbToColor(12, 34, 56)));
    }
    // Worked out for 12,34,56: the largest channel is 56, so black is 1 - 56/255 = 78 %. Cyan is
    // (56 - 12)/56 = 79 %, magenta (56 - 34)/56 = 39 % and yellow 0.
    QCOMPARE(Clipboard->text(), QString("79,39,0,78")); // the last row's, as a sample
    // Typed without "OK": the typed text, trimmed, not the active colour.
    Edit("edCmyk")->setText("  1,2,3,4\t");
    Action("actCopyColor_CMYK")->trigger();
    QCOMPARE(Clipboard->text(), QString("1,2,3,4"));
    QCOMPARE(FForm->SelectedColor(), RgbToColor(12, 34, 56));
}

void tst_Main::CopyAsEntriesRunTheirNotationsCopy_data()
{
    QTest::addColumn<QString>("Entry");
    QTest::addColumn<QString>("CopyAction");
    for (const TConverterRowDef &Row : ConverterRows) {
        const QString Copy = QString::fromLatin1(Row.CopyActionName);
        // The entry's name is the copy action's name with another prefix: "actCopyColor_RGB" gives
        // "RGB" after the underscore and so "actCopyAs_RGB". The two sets of actions have to keep
        // the same endings.
        QTest::newRow(Row.CopyActionName) << "actCopyAs_" + Copy.mid(Copy.indexOf(u'_') + 1) << Copy;
    }
}

void tst_Main::CopyAsEntriesRunTheirNotationsCopy()
{
    QFETCH(QString, Entry);
    QFETCH(QString, CopyAction);
    const TConverterRowDef *Row = nullptr;
    for (const TConverterRowDef &R : ConverterRows)
        if (CopyAction == QLatin1String(R.CopyActionName))
            Row = &R;
    QVERIFY(Row);
    auto *CopyAs = FForm->findChild<QMenu *>("mnuCopyAs");
    QAction *EntryAction = nullptr;
    // Searched among the menu's own actions and not in the whole window, which also proves that
    // the entry sits in "Copy as".
    for (QAction *A : CopyAs->actions())
        if (A->objectName() == Entry)
            EntryAction = A;
    QVERIFY(EntryAction);
    Edit("edRgb")->setText("rgb(12, 34, 56)");
    Action("actSetColor_RGB")->trigger();
    QClipboard *Clipboard = QGuiApplication::clipboard();
    Clipboard->clear();
    // The spy is on the copy action, not on the entry: the entry has to run that action, so that
    // there is one implementation of copying per notation.
    QSignalSpy Copied(Action(Row->CopyActionName), &QAction::triggered);
    EntryAction->trigger();
    QCOMPARE(Copied.size(), 1);
    QCOMPARE(Clipboard->text(), FormatNotation(Row->Notation, RgbToColor(12, 34, 56)));
}

void tst_Main::CtrlShiftCInAnEditCopiesItsText_data()
{
    QTest::addColumn<QString>("EditName");
    QTest::addColumn<QString>("CopyAction");
    for (const TConverterRowDef &Row : ConverterRows)
        QTest::newRow(Row.EditName) << QString::fromLatin1(Row.EditName)
                                    << QString::fromLatin1(Row.CopyActionName);
}

void tst_Main::CtrlShiftCInAnEditCopiesItsText()
{
    QFETCH(QString, EditName);
    QFETCH(QString, CopyAction);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    QLineEdit *Target = Edit(EditName);
    QVERIFY(Target->accessibleDescription().contains("Ctrl+Shift+C"));
    // Each edit holds a text of its own, so that the clipboard shows which one was copied.
    for (const QString &Name : EditNames)
        Edit(Name)->setText(" typed in " + Name + "\t");
    QClipboard *Clipboard = QGuiApplication::clipboard();
    Clipboard->clear();
    Target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), Target);
    QSignalSpy Copied(FForm->findChild<QAction *>(CopyAction), &QAction::triggered);
    QTest::keyClick(Target, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Copied.size(), 1);
    QCOMPARE(Clipboard->text(), "typed in " + EditName);
    QCOMPARE(Target->text(), " typed in " + EditName + "\t");
    // The key belongs to the focused edit only.
    Clipboard->clear();
    // Moves the focus to a different edit, edHtml when edRgb was under test and edRgb otherwise.
    // The key then copies from there, and the first edit's action must not run a second time.
    Edit("edRgb" == EditName ? "edHtml" : "edRgb")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Copied.size(), 1);
}

void tst_Main::ColorCommandsHaveTheirKeys()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    QGuiApplication::clipboard()->setText("#FF0000");
    // The focus is in the grid, away from the colour edits, to show that the paste key works for
    // the window as a whole.
    FForm->ng->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    VerifyShows(RgbToColor(255, 0, 0));
    // Typing a name, then Ctrl+Enter adds the colour under it.
    QLineEdit *Name = FForm->fpAddColor->edColorName;
    Name->setFocus();
    QTest::keyClicks(Name, "signal");
    QTest::keyClick(Name, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(Model().Rows(), (TRows{{RgbToColor(255, 0, 0), "signal"}}));
    // And from an edit of the set/copy panel.
    Edit("edHtml")->setFocus();
    QTest::keyClick(Edit("edHtml"), Qt::Key_Return, Qt::ControlModifier);
    // In a new window duplicates are not allowed, and the colour is already in the palette, so the
    // second Ctrl+Enter adds no row and the count stays 1.
    QCOMPARE(Rows(), FForm->chAllowDuplicates->isChecked() ? 2 : 1);
}

void tst_Main::IndicatorClicksCopyTheirCaptions_data()
{
    QTest::addColumn<TColor>("Color");
    QTest::addColumn<QString>("Indicator");
    QTest::addColumn<int>("MouseButton");
    QTest::addColumn<QString>("Copied");
    // The left button copies the first caption, the RGB text, and the right button the HTML text.
    // The inverse of black is white, hence #FFFFFF here.
    QTest::newRow("inverted, right, black")
        << clBlack << "pnToolbarActiveColorInverted" << int(Qt::RightButton) << "#FFFFFF";
    QTest::newRow("inverted, left, black")
        << clBlack << "pnToolbarActiveColorInverted" << int(Qt::LeftButton) << "255,255,255";
    QTest::newRow("active, left, black")
        << clBlack << "pnToolbarActiveColor" << int(Qt::LeftButton) << "000,000,000";
    QTest::newRow("active, right, red")
        << RgbToColor(255, 0, 0) << "pnToolbarActiveColor" << int(Qt::RightButton) << "#FF0000";
    // The middle button copies nothing, so the text put on the clipboard beforehand must still be
    // there.
    QTest::newRow("active, middle") << clBlack << "pnToolbarActiveColor" << int(Qt::MiddleButton) << "before";
}

void tst_Main::IndicatorClicksCopyTheirCaptions()
{
    QFETCH(TColor, Color);
    QFETCH(QString, Indicator);
    QFETCH(int, MouseButton);
    QFETCH(QString, Copied);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // The colour is set through an edit and its action, as a user would, so the indicators'
    // captions are brought up to date the normal way.
    Edit("edHtml")->setText(ColorToHtmlStr(Color, u"#", true));
    Action("actSetColor_Html")->trigger();
    QCOMPARE(FForm->SelectedColor(), Color);
    QGuiApplication::clipboard()->setText("before");
    // The point is the middle of an indicator, which is 80 x 28 pixels.
    QTest::mouseClick(FForm->findChild<TQHPanel *>(Indicator), Qt::MouseButton(MouseButton), {},
                      QPoint(40, 14));
    QCOMPARE(QGuiApplication::clipboard()->text(), Copied);
}

void tst_Main::ComboBoxChoiceBecomesActive()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    FForm->cbColors->setFocus();
    // The box starts on the third entry, Gray 80%, so one step down lands on the next preset.
    // Moving through the closed list is enough to change the current colour.
    QTest::keyClick(FForm->cbColors, Qt::Key_Down);
    QCOMPARE(FForm->cbColors->currentText(), QString("Gray 50%=128,128,128"));
    VerifyShows(RgbToColor(128, 128, 128));
    // The box's own paste button takes a Pascal INT or HEX integer.
    QGuiApplication::clipboard()->setText("$FF");
    // $FF is 255, and as red is the lowest byte the result is 255,0,0. This paste goes through the
    // combo box's own button and not through the window's paste action.
    QTest::mouseClick(FForm->cbColors->ButtonPasteColor(), Qt::LeftButton, {}, QPoint(5, 5));
    VerifyShows(RgbToColor(255, 0, 0));
    QCOMPARE(FForm->cbColors->currentText(), QString("Red=255,0,0"));
}

void tst_Main::MoreAndLessFollowTheStateAndTheSettings()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    TConverterPanel &Panel = *FForm->fpSetColor;
    Action("actSwitchMoreColorConverter")->trigger();
    QVERIFY(!FForm->MoreConverters());
    // Height() gives the new height at once, while the widget's real height() may take a while to
    // get there. That is why the next check retries until it matches.
    QCOMPARE(Panel.Height(), Panel.HeaderHeight() + 40);
    QTRY_COMPARE(Panel.height(), Panel.HeaderHeight() + 40);
    QVERIFY(!Edit("edHsl")->isEnabled());
    QCOMPARE(Panel.sbtnMoreLess->toolTip(), QString("More"));
    // The section below moves up.
    QTRY_COMPARE(FForm->fpAddColor->y(), 87 + Panel.HeaderHeight() + 40);
    // The section above the panel is 87 pixels high, so the section below it starts at 87 plus the
    // panel's reduced height. Each switch from here on takes another way to the same state: the
    // button, the menu entry and the window's own functions.
    QTest::mouseClick(Panel.sbtnMoreLess, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(FForm->MoreConverters());
    QVERIFY(Edit("edHsl")->isEnabled());
    // The Color menu's entry switches as the button does.
    QAction *MenuEntry = FForm->findChild<QMenu *>("mnuColor")->actions().constLast();
    QCOMPARE(MenuEntry->objectName(), QString("actMoreLessConverters"));
    MenuEntry->trigger();
    QVERIFY(!FForm->MoreConverters());
    MenuEntry->trigger();
    QVERIFY(FForm->MoreConverters());
    // Left in the reduced form on purpose, so that the value written on closing differs from the
    // default and the next window has something to restore.
    FForm->ShowLessColorConverters();
    QVERIFY(FForm->close());
    QVERIFY(ReadAll(IniPath()).contains("[MAIN]\r\nMoreColorConv=0\r\n"));
    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    QVERIFY(!FForm->MoreConverters());
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    FForm->ShowMoreColorConverters();
    QVERIFY(FForm->MoreConverters());
    QTRY_COMPARE(FForm->fpSetColor->Height(), 213);
}

void tst_Main::CaptionButtonsAndActionsShowAndHide()
{
    const QStringList Shown = CaptionTexts(*FForm->pnColor);
    QCOMPARE(Shown.front(), QString("Sample Text - White - #FFFFFF"));
    QCOMPARE(Shown.back(), QString("Sample Text - Black - #000000"));
    // Counts the visible captions. Hiding must not remove them, as their texts and positions are
    // compared again once they are back.
    const auto Visible = [this] {
        int Count = 0;
        for (int Index = 0; Index < FForm->pnColor->Captions()->Count(); ++Index)
            Count += FForm->pnColor->Captions()->Items(Index)->Visible() ? 1 : 0;
        return Count;
    };
    Action("actHidePanelCaptions")->trigger();
    QCOMPARE(Visible(), 0);
    Action("actShowPanelCaptions")->trigger();
    QCOMPARE(Visible(), 8);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QTest::mouseClick(FForm->Preview->sbtnHideCaptions, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(Visible(), 0);
    QTest::mouseClick(FForm->Preview->sbtnShowCaptions, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(Visible(), 8);
    QCOMPARE(CaptionTexts(*FForm->pnColor), Shown);
    // The captions stand one below the other, 25 pixels apart from 10 on: 10, 35, 60 and so on to
    // 185. The spacing is the window's CaptionSpacing.
    for (int Index = 0; Index < 8; ++Index)
        QCOMPARE(FForm->pnColor->Captions()->Items(Index)->PosY(), 10 + 25 * Index);
}

void tst_Main::ContrastToggleAppendsRatiosAndIsKept()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // Off by default; the texts get their ratio once the toggle is pressed.
    QVERIFY(!FForm->ShowContrast());
    QToolButton *Toggle = FForm->Preview->sbtnContrast;
    QTest::mouseClick(Toggle, Qt::LeftButton);
    QVERIFY(FForm->ShowContrast());
    QStringList Texts = CaptionTexts(*FForm->pnColor);
    // The ratio is that of the lighter to the darker luminance, each with 0.05 added. #333333 has
    // a luminance of about 0.033, so white gives 1.05 / 0.083 = 12.6. Black gives 0.083 / 0.05 =
    // 1.66, shown as 1.6: the figure is cut off and not rounded up.
    QCOMPARE(Texts.front(), QString("Sample Text - White - #FFFFFF - 12.6:1 AAA"));
    QCOMPARE(Texts.back(), QString("Sample Text - Black - #000000 - 1.6:1 Fail"));
    // Every SetActiveColor brings the ratios up to date.
    Edit("edHtml")->setText("#FFFFFF");
    Action("actSetColor_Html")->trigger();
    Texts = CaptionTexts(*FForm->pnColor);
    // White on white has the lowest possible ratio, 1.0, and black on white the highest, 21.0.
    // Gray 50% reaches about 3.9, which is enough for large text alone.
    QCOMPARE(Texts.front(), QString("Sample Text - White - #FFFFFF - 1.0:1 Fail"));
    QCOMPARE(Texts[5], QString("Sample Text - Gray 50% - #808080 - 3.9:1 AA Large"));
    QCOMPARE(Texts.back(), QString("Sample Text - Black - #000000 - 21.0:1 AAA"));
    QVERIFY(FForm->close());
    QVERIFY2(ReadAll(IniPath()).contains("LastColor=#FFFFFF\r\nShowContrast=1\r\n"),
             ReadAll(IniPath()).constData());

    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    QVERIFY(FForm->ShowContrast());
    QVERIFY(FForm->Preview->sbtnContrast->isChecked());
    // The ratios belong to the colour from the settings, so both the flag and LastColor must have
    // been applied before the texts were made.
    QCOMPARE(CaptionTexts(*FForm->pnColor).front(), QString("Sample Text - White - #FFFFFF - 1.0:1 Fail"));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QTest::mouseClick(FForm->Preview->sbtnContrast, Qt::LeftButton);
    QVERIFY(!FForm->ShowContrast());
    QCOMPARE(CaptionTexts(*FForm->pnColor).front(), QString("Sample Text - White - #FFFFFF"));
    QVERIFY(FForm->close());
    // Switched off, the flag is not stored as 0 but taken out of the file, so the settings look as
    // they did before the toggle was used.
    QVERIFY(!ReadAll(IniPath()).contains("ShowContrast"));
}

void tst_Main::ButtonsTakeTheLookOfTheRgbOkButton()
{
    const TQHBasicSpeedButton *SetRgb = Button("sbtnSetColor_RGB");
    const TQHBasicSpeedButton *CopyRgb = Button("sbtnCopyColor_RGB");
    // A check on one known value. The comparisons below show merely that the buttons are alike,
    // which would also be true if none of them had been given a look.
    QVERIFY(SetRgb->Appearance()->Normal()->TransparentBorder());
    for (const TConverterRowDef &Row : ConverterRows) {
        const TQHBasicSpeedButton *SetButton = Button(Row.SetButtonName);
        const TQHBasicSpeedButton *CopyButton = Button(Row.CopyButtonName);
        QVERIFY2(SameLook(*SetButton, *SetRgb), Row.SetButtonName);
        QVERIFY2(SameLook(*CopyButton, *SetRgb), Row.CopyButtonName);
        // The set and copy buttons show an image and no words, one image for setting and another
        // for copying. Their captions still exist, and the combo box's three buttons, checked
        // next, do show theirs.
        QVERIFY(!SetButton->Appearance()->ShowCaption());
        QCOMPARE(SetButton->PngImage(), SetRgb->PngImage());
        QCOMPARE(CopyButton->PngImage(), CopyRgb->PngImage());
        QVERIFY(!SetButton->PngImage().isNull() && SetButton->PngImage() != CopyButton->PngImage());
    }
    const TQHColorComboBox &Combo = *FForm->cbColors;
    for (const TQHComboButton *Side :
         {Combo.ButtonChangeColor(), Combo.ButtonCopyColor(), Combo.ButtonPasteColor()}) {
        QVERIFY2(SameLook(*Side, *SetRgb), qPrintable(Side->objectName()));
        QVERIFY(Side->Appearance()->ShowCaption());
    }
    QCOMPARE(Combo.ButtonChangeColor()->Caption(), QString("..."));
    // The caption strip's buttons look alike.
    QVERIFY(SameLook(*FForm->Preview->sbtnHideCaptions, *FForm->Preview->sbtnShowCaptions));
    QVERIFY(FForm->Preview->sbtnShowCaptions->Appearance()->Normal()->TransparentBorder());
    // "Replace" looks like "Add".
    QVERIFY(SameLook(*FForm->fpAddColor->sbtnReplaceColor, *FForm->fpAddColor->sbtnAddColor));
}

void tst_Main::ScreenPickerButtonOpensThePicker()
{
    QAction *Picker = Action("actScreenPicker");
    TQHPngButton *PickerButton = FForm->btnScreenPicker;
    QVERIFY(Picker->isEnabled());
    QVERIFY(PickerButton->isEnabled());
    QCOMPARE(PickerButton->text(), QString("Pick Color..."));
    QVERIFY(!PickerButton->PngImage().isNull());
    QCOMPARE(PickerButton->font().family(), QString("Segoe UI"));
    // The dialog exists from the start and is hidden. It is made once and opened when needed, so
    // its buttons can be compared before it has been used.
    TFormScreenPicker *Dialog = FForm->FormScreenPicker;
    QVERIFY(Dialog);
    QVERIFY(!Dialog->isVisible());
    // The dialog's buttons take the look of "Pick Color...".
    for (const TQHPngButton *Button : {Dialog->btnOK, Dialog->btnClose, Dialog->btnPickColor})
        QVERIFY2(SamePngLook(*Button, *PickerButton), qPrintable(Button->objectName()));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // The button has to go through the action, so that menu and button behave alike. Its text is
    // checked again afterwards because connecting an action may replace a button's caption.
    QSignalSpy Triggered(Picker, &QAction::triggered);
    QTest::mouseClick(PickerButton, Qt::LeftButton);
    QCOMPARE(Triggered.size(), 1);
    QCOMPARE(PickerButton->text(), QString("Pick Color..."));
    // The window makes way for the dialog; a hidden dialog starts no pick.
    QVERIFY(!FForm->isVisible());
    QVERIFY(Dialog->isVisible());
    Dialog->hide();
}

void tst_Main::PickerOkMakesTheColorCurrent()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    constexpr TColor Orange = RgbToColor(255, 102, 0);
    QSignalSpy Changed(&FForm->State(), &TMainState::Changed);
    // Puts the two windows into the state they are in while a colour is being picked: dialog open,
    // main window hidden.
    FForm->FormScreenPicker->show();
    FForm->hide();
    // Emitting the dialog's signal takes the place of a real pick and a press of OK, which would
    // need to read pixels from the screen. The dialog is still open at this point; the colour is
    // taken over before it closes.
    emit FForm->FormScreenPicker->ColorAccepted(Orange);
    QCOMPARE(FForm->SelectedColor(), Orange);
    QCOMPARE(FForm->cbColors->Selected(), Orange);
    QCOMPARE(Edit("edRgb")->text(), QString("255,102,000"));
    QCOMPARE(Edit("edHtml")->text(), QString("#FF6600"));
    QCOMPARE(FForm->pnColor->Appearance()->BackgroundColor(), Orange);
    QCOMPARE(FForm->windowTitle(), FForm->State().Titles().Caption);
    // Closing the dialog brings the window back.
    FForm->FormScreenPicker->reject();
    QVERIFY(FForm->isVisible());
}

void tst_Main::RegionsHaveTheirPlaces_data()
{
    // Place and size within an ancestor; -1: not fixed, Far: reaches the ancestor's far edge.
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Within");
    QTest::addColumn<QRect>("Place");
    // RegionsHaveTheirPlaces has a constant of the same name, and the two must keep the same
    // value. It has to be negative and different from -1, as sizes from 0 up are real ones.
    constexpr int Far = -2;
    const auto Row = [](const char *Name, const char *Within, QRect Place) {
        QTest::addRow("%s", Name) << QString::fromLatin1(Name) << QString::fromLatin1(Within) << Place;
    };
    // The client area: the left column, the splitter right of it, the right-hand area.
    Row("pnLeftBg", "ClientArea", {0, 0, 437, Far});
    // The three columns join without a gap: 437 for the left column plus 6 for the splitter is
    // 443, where the right-hand area starts. It takes the rest of the design width of 1048.
    Row("QHAdvSplitter1", "ClientArea", {437, 0, 6, Far});
    Row("pnRightBg", "ClientArea", {443, 0, 1048 - 443, Far});
    Row("pc", "pnRightBg", {0, 0, 1048 - 443, Far});
    // The left column's sections, the caption strip and the preview, top to bottom.
    Row("fpColorPicker", "pnLeftBg", {0, 0, 437, 87});
    // Each section starts where the one above ends: 87, then 87 + 213 = 300, 300 + 131 = 431 and
    // 431 + 21 = 452. Changing one height moves the rows after it in this table.
    Row("fpSetColor", "pnLeftBg", {0, 87, 437, 213});
    Row("fpAddColor", "pnLeftBg", {0, 300, 437, 131});
    Row("pnCaptionsToolbar", "pnLeftBg", {0, 431, 437, 21});
    Row("pnColor", "pnLeftBg", {0, 452, 437, Far});
    // Color picker.
    Row("cbColors", "pnPicker", {49, 8, 263, 26});
    Row("BtnChangeColor", "pnPicker", {313, 8, 28, 26});
    Row("BtnCopyColor", "pnPicker", {342, 8, 28, 26});
    Row("BtnPasteColor", "pnPicker", {371, 8, 28, 26});
    Row("btnScreenPicker", "pnPicker", {49, 40, 115, 22});
    // Set / copy colour: the band of the RGB and HTML rows.
    Row("pnRgbHtmlBg", "pnSetColor", {0, 0, 437, 40});
    // Add / replace colour: the buttons keep to the right edge and the edit stretches with the panel.
    Row("edColorName", "pnAddColor", {11, 21, -1, -1});
    Row("sbtnAddColor", "pnAddColor", {-1, 49, 247, 25});
    Row("sbtnReplaceColor", "pnAddColor", {-1, 79, 161, 25});
    Row("chAllowDuplicates", "pnAddColor", {11, 82, -1, -1});
    // The caption strip.
    Row("pnCaptionLabel", "pnCaptionsToolbar", {0, 0, 67, 21});
    Row("sbtnShowCaptions", "pnCaptionsToolbar", {69, -1, 60, 18});
    Row("sbtnHideCaptions", "pnCaptionsToolbar", {130, -1, 60, 18});
    // The toolbar's strip with its three indicators.
    Row("pnMainToolbarBg", "FormMain", {-1, -1, 311, 28});
    Row("pnCurrentColorDiag", "pnMainToolbarBg", {-1, 0, 80, 28});
    Row("pnToolbarActiveColor", "pnMainToolbarBg", {-1, 0, 80, 28});
    Row("pnToolbarActiveColorInverted", "pnMainToolbarBg", {-1, 0, 80, 28});
    // The Info tab.
    Row("pnInfoTopBg", "SheetInfo", {0, 0, 1048 - 443, 79});
}

void tst_Main::RegionsHaveTheirPlaces()
{
    QFETCH(QString, Name);
    QFETCH(QString, Within);
    QFETCH(QRect, Place);
    constexpr int Far = -2;
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // The places in the table hold for the design size alone, so a window of another size is
    // reported here and not as a list of misplaced regions.
    QCOMPARE(FForm->size(), QSize(1048, 704));
    // Brings the Info page to the front, since a page in the background may not have been laid out
    // yet.
    FForm->findChild<QTabWidget *>("pc")->setCurrentIndex(1);
    const QList<QWidget *> Found = FForm->findChildren<QWidget *>(Name);
    QCOMPARE(Found.size(), 1);
    const QWidget *Widget = Found.front();
    // findChild looks below the window and would not find the window itself, so its name is
    // handled separately.
    const QWidget *Ancestor =
        Within == FForm->objectName() ? FForm.get() : FForm->findChild<QWidget *>(Within);
    QVERIFY(Ancestor);
    QVERIFY(Ancestor->isAncestorOf(Widget));
    // Translated into the ancestor's coordinates, so the region may be nested several levels below
    // it.
    const QRect Actual(Widget->mapTo(Ancestor, QPoint(0, 0)), Widget->size());
    // Far stands for "up to the end of the ancestor": pnColor starts 452 pixels down, so its
    // height must be that of pnLeftBg less 452. For x and y there is no such meaning, hence the 0
    // passed there.
    const auto Check = [](int ActualValue, int Wanted, int FarValue) {
        return Wanted == -1 || ActualValue == (Wanted == Far ? FarValue : Wanted);
    };
    QVERIFY2(Check(Actual.x(), Place.x(), 0) && Check(Actual.y(), Place.y(), 0) &&
                 Check(Actual.width(), Place.width(), Ancestor->width() - Actual.x()) &&
                 Check(Actual.height(), Place.height(), Ancestor->height() - Actual.y()),
             qPrintable(QStringLiteral("%1 at %2,%3 %4 x %5")
                            .arg(Name)
                            .arg(Actual.x())
                            .arg(Actual.y())
                            .arg(Actual.width())
                            .arg(Actual.height())));
}

void tst_Main::RegionsHaveTheirSettings()
{
    // The application icon, drawn from its SVG at any size.
    const QImage Icon = FForm->windowIcon().pixmap(QSize(48, 48)).toImage();
    QVERIFY(!Icon.isNull());
    // At least a quarter of the 48 x 48 pixels, 576 of them, must be covered, so an icon that
    // loads but draws next to nothing does not pass.
    QVERIFY(OpaquePixels(Icon) > 48 * 48 / 4);

    QCOMPARE(FForm->fpColorPicker->Caption(), QString("COLOR  PICKER"));
    QCOMPARE(FForm->fpAddColor->Caption(), QString("ADD / REPLACE  COLOR"));
    QCOMPARE(FForm->fpAddColor->HeaderHeight(), FForm->fpSetColor->HeaderHeight());
    QCOMPARE(FForm->fpColorPicker->HeaderColor(), FForm->fpSetColor->HeaderColor());

    const TQHColorComboBox &Combo = *FForm->cbColors;
    QCOMPARE(Combo.BoundLabel()->text(), QString("Color:"));
    // QRect::right() is the last pixel inside, so adding 1 gives the edge. The combo box starts at
    // 49 and the label ends 4 pixels before it, at 45.
    QCOMPARE(Combo.BoundLabel()->geometry().right() + 1, 49 - 4);
    QCOMPARE(Combo.ItemHeight(), 20);
    QCOMPARE(Combo.maxVisibleItems(), 24);
    QCOMPARE(Combo.Param_ColorRectWidth(), 56);
    QVERIFY(Combo.Param_ShowRGB());
}

void tst_Main::SplitterKeepsTheLeftColumnWidth()
{
    auto *Splitter = FForm->findChild<TQHAdvSplitter *>("QHAdvSplitter1");
    QVERIFY(Splitter);
    QCOMPARE(Splitter->GripStyle(), sgFlatDots);
    QCOMPARE(Splitter->Appearance()->Color(), TColor(14079702));
    QCOMPARE(Splitter->Appearance()->ColorTo(), TColor(14079702));
    QCOMPARE(Splitter->Appearance()->ColorHot(), TColor(12369084));
    QCOMPARE(Splitter->Appearance()->ColorHotTo(), TColor(12369084));
    QCOMPARE(Splitter->Appearance()->BorderColor(), clNone);
    QCOMPARE(Splitter->Appearance()->GripBrushColor(), clNone);
    QCOMPARE(Splitter->Appearance()->GripPenColor(), TColor(7960953));
    // The splitter writes its position into the same settings file as the window, in a section of
    // its own.
    QCOMPARE(Splitter->PersistFileName(), IniPath());
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QWidget *Left = FForm->findChild<QWidget *>("pnLeftBg");
    // The splitter resizes one neighbour, the left column; the right-hand area takes what remains.
    QCOMPARE(Splitter->Neighbour(), Left);
    // Dragging redraws as it goes: the column follows every move.
    const QPoint Grip(3, Splitter->height() / 2);
    QTest::mousePress(Splitter, Qt::LeftButton, {}, Grip);
    QTest::mouseMove(Splitter, Grip + QPoint(-20, 0));
    QCOMPARE(Left->width(), 437 - 20);
    // The splitter has moved with the column: its own points are 20 further right now.
    QTest::mouseMove(Splitter, Grip + QPoint(-17, 0));
    QTest::mouseRelease(Splitter, Qt::LeftButton, {}, Grip + QPoint(-17, 0));
    // 437 less 20 less 17 is 400. The second move is given in the splitter's own coordinates,
    // which had already shifted with it.
    QCOMPARE(Left->width(), 400);
    QCOMPARE(Splitter->geometry().x(), 400);
    QVERIFY(FForm->close());
    // A restart on the same folder: NewForm replaces the window and the dialogs but leaves the
    // settings file.
    NewForm();
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QCOMPARE(FForm->findChild<QWidget *>("pnLeftBg")->width(), 400);
    // The "MAIN" section and the window's own section live beside it.
    const QString Ini = ReadAll(IniPath());
    QVERIFY(Ini.contains("[QHAdvSplitter1]"));
    QVERIFY(Ini.contains("QHAdvSplitter1=400"));
    QVERIFY(Ini.contains("[MAIN]"));
    QVERIFY(Ini.contains("[FormMain]"));
}

void tst_Main::TabFollowsTheLeftColumn()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    FForm->cbColors->setFocus();
    QStringList Visited = {QApplication::focusWidget()->objectName()};
    // 14 steps from the start give 15 names. The key goes to whichever widget has the focus at
    // that moment, as it would from a keyboard. The small "OK" and copy buttons do not appear,
    // since Tab passes them by.
    for (int Step = 0; Step < 14; ++Step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Visited << QApplication::focusWidget()->objectName();
    }
    // Each section's header comes before its controls.
    QCOMPARE(Visited, QStringList({"cbColors", "btnScreenPicker", "fpSetColor", "edRgb", "edHtml",
                                   "edRgbPercent", "edHsl", "edBgr", "edCppHex", "edDelphiHex", "edDelphiInt",
                                   "edCmyk", "fpAddColor", "edColorName", "chAllowDuplicates"}));
}

void tst_Main::AccessibleNamesOfTheRegions()
{
    // On Linux Qt names a combo box by its current text and points to its
    // label through a relation; the name it was given is "Color:" all the same.
    QCOMPARE(FForm->cbColors->accessibleName(), QString("Color:"));
    const auto Labels = QAccessible::queryAccessibleInterface(FForm->cbColors)->relations(QAccessible::Label);
    QCOMPARE(Labels.size(), 1);
    QCOMPARE(Labels.front().first->text(QAccessible::Name), QString("Color:"));
    QList<std::pair<QString, QString>> Expected = {
        {"BtnChangeColor", "Change color..."},
        {"BtnCopyColor", "Copy color"},
        {"BtnPasteColor", "Paste color"},
        {"btnScreenPicker", "Pick Color..."},
        {"pnToolbarActiveColor", "Active color"},
        {"pnToolbarActiveColorInverted", "Inverted color"},
        {"pnCurrentColorDiag", "RGB diagram"},
        {"sbtnShowCaptions", "Show"},
        {"sbtnHideCaptions", "Hide"},
        {"sbtnContrast", "Contrast"},
        {"sbtnMoreLess", "Less"},
    };
    for (const TConverterRowDef &Row : ConverterRows) {
        // The edit takes the label's text as it is, with its colon. For the buttons the colon is
        // cut off: "C++ HEX:" gives "Set C++ HEX" and "Copy C++ HEX".
        const QString Label = FForm->fpSetColor->Label(Row.Notation)->text();
        QString Name = Label;
        Name.chop(1);
        Name = Name.trimmed();
        Expected.append({QString::fromLatin1(Row.EditName), Label});
        Expected.append({QString::fromLatin1(Row.SetButtonName), "Set " + Name});
        Expected.append({QString::fromLatin1(Row.CopyButtonName), "Copy " + Name});
    }
    // Eleven fixed entries and three for each of the nine notations. The count makes sure the loop
    // over the rows really added its share.
    QCOMPARE(Expected.size(), 11 + 27);
    for (const auto &[ObjectName, Name] : Expected) {
        QWidget *Widget = FForm->findChild<QWidget *>(ObjectName);
        QVERIFY2(Widget, qPrintable(ObjectName));
        QAccessibleInterface *Face = QAccessible::queryAccessibleInterface(Widget);
        QVERIFY2(Face, qPrintable(ObjectName));
        QCOMPARE(Face->text(QAccessible::Name), Name);
    }
    // A literal text beside the derived ones, so that a wrong label could not make both sides
    // wrong in the same way without being noticed.
    QCOMPARE(QAccessible::queryAccessibleInterface(Button("sbtnSetColor_CppHex"))->text(QAccessible::Name),
             QString("Set C++ HEX"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Button("sbtnSetColor_RGB"))->role(), QAccessible::Button);
}

void tst_Main::HintsOfEveryWidgetAreRendered()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    const auto *Bar = FForm->findChild<QToolBar *>("tbMain");
    QWidget *NewButton = Bar->widgetForAction(Action("actNewPalette"));
    // Three kinds of widget that get their hints in different ways: a button made by the toolbar,
    // a panel, and a button inside the combo box.
    QWidget *Targets[] = {NewButton, FForm->pnToolbarActiveColor, FForm->cbColors->ButtonChangeColor()};
    for (QWidget *Target : Targets) {
        const QPoint At = Target->rect().center();
        // The event Qt sends after the mouse has rested on a widget is sent directly, so the test
        // does not depend on the pointer or on the delay.
        QHelpEvent Help(QEvent::ToolTip, At, Target->mapToGlobal(At));
        QApplication::sendEvent(Target, &Help);
        QTRY_VERIFY(QToolTip::isVisible());
        // The widget keeps its hint in raw form and the text on screen is the rendered one, so
        // something has to step in for each widget before Qt shows the hint.
        QCOMPARE(QToolTip::text(), RenderHint(Target->toolTip()));
        // Taken away before the next round, which would otherwise find the previous hint still
        // visible.
        QToolTip::hideText();
    }
    QCOMPARE(FForm->pnToolbarActiveColor->toolTip(), ActiveColorHint(StartColor));
    // The "OK" buttons without a hint of their own have none.
    QCOMPARE(Button("sbtnSetColor_CMYK")->toolTip(), QString());
    QCOMPARE(Button("sbtnSetColor_RGB")->toolTip(), QString("Set color"));
}

QString tst_Main::WriteJson(const QString &Name, const TRows &Rows) const
{
    // Name serves as file name and palette name, and author and comment are made from it, so a
    // test can tell from the Info page which file was loaded.
    TColorPalette Palette;
    Palette.SetPaletteName(Name);
    Palette.SetAuthor(QStringLiteral("Author of ") + Name);
    Palette.SetComment(QStringLiteral("Comment of ") + Name);
    TColorGroup &Group = Palette.AddGroup(QStringLiteral("G"));
    for (const TPaletteRow &Row : Rows)
        Group.AddColor(Row.Color, Row.Name);
    const QString Path = FDir->filePath(Name);
    // A warning and not a QVERIFY, because that macro returns without a value and so cannot be
    // used in a function that returns one. The test then fails when the file is loaded.
    if (!WriteAll(Path, Palette.AsJsonStr(false)))
        qWarning("cannot write %s", qPrintable(Path));
    return Path;
}

QString tst_Main::WriteIni(const QString &Name, const TRows &Rows) const
{
    // Writes the INI form of a palette, with one section per colour, numbered from 1. The names go
    // in as they are and must not contain line breaks. There is no palette name, author or comment
    // in this form.
    QByteArray Text = Bom;
    for (std::size_t I = 0; I < Rows.size(); ++I)
        Text += QStringLiteral("[Color_%1]\r\nColor=%2\r\nName=%3\r\n\r\n")
                    .arg(I + 1)
                    .arg(ColorToHtmlStr(Rows[I].Color, u"#", false))
                    .arg(Rows[I].Name)
                    .toUtf8();
    const QString Path = FDir->filePath(Name);
    if (!WriteAll(Path, Text))
        qWarning("cannot write %s", qPrintable(Path));
    return Path;
}

void tst_Main::AddColor(TColor Color, const QString &Name)
{
    // The action adds the current colour under the name in the edit, so both are set before it is
    // triggered. With duplicates off, a colour already in the palette is not added again; tests
    // that count rows therefore use new colours.
    FForm->SelectColor(Color);
    FForm->fpAddColor->edColorName->setText(Name);
    Action("actAddColorToPalette")->trigger();
}

void tst_Main::Drop(const QString &FileName, QWidget *Target)
{
    if (!Target)
        Target = FForm.get();
    // The events hold just a pointer to this data. That is fine here because sendEvent handles
    // them before it returns, while Data still exists.
    QMimeData Data;
    Data.setUrls({QUrl::fromLocalFile(FileName)});
    // As a drag does: an accepted enter, then the drop.
    QDragEnterEvent Enter(QPoint(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Target, &Enter);
    QDropEvent Event(QPointF(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Target, &Event);
}

QAction *tst_Main::RecentEntry(const QString &FileName) const
{
    auto *Menu = FForm->findChild<QMenu *>("mnuOpenRecent");
    // Qt emits this signal just before it opens a menu. Sending it by hand lets the entries be
    // brought up to date without a menu on screen.
    emit Menu->aboutToShow();
    // The path is compared with the entry's data, as the visible text may be shortened or
    // numbered. The result is null when the file is not listed.
    for (QAction *Entry : Menu->actions())
        if (Entry->data().toString() == FileName)
            return Entry;
    return nullptr;
}

void tst_Main::PaletteRegionsSitInTheirPlaces()
{
    auto *Pages = FForm->findChild<QTabWidget *>("pc");
    QVERIFY(Pages);
    QCOMPARE(Pages->count(), 2);
    QCOMPARE(Pages->tabText(0), QString("Color Palette"));
    QCOMPARE(Pages->tabText(1), QString("Info"));
    QCOMPARE(Pages->widget(0)->objectName(), QString("SheetPalette"));
    QVERIFY(qobject_cast<TPaletteInfoPage *>(Pages->widget(1)));
    QCOMPARE(Pages->widget(1)->objectName(), QString("SheetInfo"));
    QCOMPARE(FForm->ng->parentWidget(), Pages->widget(0));
    QCOMPARE(FForm->ng->objectName(), QString("ng"));
    // The grid and the palette object share one model, which lets the tests read rows through
    // either.
    QCOMPARE(FForm->ng->model(), FForm->Palette().Model());

    // The add/replace section stands where its placeholder stood, between the set/copy
    // section and the caption strip, and is the only region of that name.
    QCOMPARE(FForm->findChildren<QWidget *>("fpAddColor").size(), 1);
    QWidget *Left = FForm->findChild<QWidget *>("pnLeftBg");
    QCOMPARE(FForm->fpAddColor->parentWidget(), Left);
    // The neighbours are looked up by their position in the layout. The item after the section is
    // a container, and the caption strip lies inside it, hence the search among its children.
    const int Index = Left->layout()->indexOf(FForm->fpAddColor);
    QCOMPARE(Left->layout()->itemAt(Index - 1)->widget()->objectName(), QString("fpSetColor"));
    QVERIFY(Left->layout()->itemAt(Index + 1)->widget()->findChild<QWidget *>("pnCaptionsToolbar"));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QCOMPARE(FForm->fpAddColor->height(), TAddColorPanel::DesignHeight);
    QCOMPARE(FForm->fpAddColor->Caption(), QString("ADD / REPLACE  COLOR"));
    // The grid fills its tab.
    QCOMPARE(FForm->ng->size(), Pages->widget(0)->size());
}

void tst_Main::PaletteControlsCarryTheirAccessibleNames()
{
    // Reads the name a screen reader would announce. The edits are named by their labels, colon
    // included, and the speed buttons by their action's caption.
    const auto NameOf = [](QWidget *Widget) {
        return QAccessible::queryAccessibleInterface(Widget)->text(QAccessible::Name);
    };
    auto *Info = FForm->findChild<TPaletteInfoPage *>("SheetInfo");
    QCOMPARE(NameOf(FForm->ng), QString("Color Palette"));
    QCOMPARE(NameOf(FForm->fpAddColor->edColorName), QString("Color name:"));
    QCOMPARE(NameOf(FForm->fpAddColor->sbtnAddColor), QString("Add selected color to current palette"));
    QCOMPARE(NameOf(FForm->fpAddColor->sbtnReplaceColor), QString("Replace selected color"));
    QCOMPARE(NameOf(FForm->chAllowDuplicates), QString("Allow duplicates"));
    QCOMPARE(NameOf(Info->edInfoName), QString("Palette name:"));
    QCOMPARE(NameOf(Info->edInfoAuthor), QString("Author:"));
    QCOMPARE(NameOf(Info->meInfoComment), QString("Comment:"));
}

void tst_Main::GridIsATableAScreenReaderCanRead()
{
    // The window is never shown in this test; the table can be read through the accessibility
    // interface all the same.
    FForm->LoadPaletteFromFile(WriteJson("two.hueset", TwoRows));
    QAccessibleInterface *Grid = QAccessible::queryAccessibleInterface(FForm->ng);
    QCOMPARE(Grid->role(), QAccessible::Table);
    QAccessibleTableInterface *Table = Grid->tableInterface();
    QVERIFY(Table);
    QCOMPARE(Table->rowCount(), 2);
    // The visible columns: No, Color, HTML, Red, Green, Blue, Name.
    QCOMPARE(Table->columnCount(), PaletteColumnCount);
    QAccessibleInterface *Name = Table->cellAt(1, colName);
    QVERIFY(Name);
    QCOMPARE(Name->text(QAccessible::Name), QString("blue"));
    QCOMPARE(Table->cellAt(0, colHtml)->text(QAccessible::Name), QString("#FF0000"));
    QCOMPARE(Table->columnDescription(colName).trimmed(), QString("Name"));
    // The same interface object is asked again after a row was added, so it must look at the model
    // each time and not keep a count of its own.
    AddColor(RgbToColor(0, 255, 0), "lime");
    QCOMPARE(Table->rowCount(), 3);
}

void tst_Main::TabOrderRunsThroughThePaletteControls()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    // Sets the focus, sends Tab to whatever then has it, and returns where it went. The key goes
    // to the focused widget and not to Widget, because a widget may pass its focus on to another
    // one.
    const auto TabFrom = [](QWidget *Widget) {
        Widget->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    QCOMPARE(TabFrom(FForm->fpAddColor), FForm->fpAddColor->edColorName);
    QCOMPARE(TabFrom(FForm->fpAddColor->edColorName), FForm->chAllowDuplicates);
    // Past the caption strip's toggle, on to the page control's tabs and into the grid.
    QCOMPARE(TabFrom(FForm->chAllowDuplicates), FForm->Preview->sbtnContrast);
    auto *Pages = FForm->findChild<QTabWidget *>("pc");
    QWidget *Next = TabFrom(FForm->Preview->sbtnContrast);
    QVERIFY2(Pages->isAncestorOf(Next), qPrintable(Next->metaObject()->className()));
    // The first stop within the page control may be its tab bar or the grid itself. In the first
    // case one more Tab has to reach the grid.
    if (Next != FForm->ng)
        QCOMPARE(TabFrom(Next), FForm->ng);

    auto *Info = FForm->findChild<TPaletteInfoPage *>("SheetInfo");
    // The edits of the Info page can take the focus only while their page is in front.
    Pages->setCurrentIndex(1);
    QCOMPARE(TabFrom(Info->edInfoName), Info->edInfoAuthor);
    QCOMPARE(TabFrom(Info->edInfoAuthor), Info->meInfoComment);
}

void tst_Main::GridShowsPopNgOnARightClick()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    auto *Pop = FForm->findChild<QMenu *>("popNg");
    QVERIFY(!Pop->isVisible());
    QWidget *Cells = FForm->ng->viewport();
    QContextMenuEvent Event(QContextMenuEvent::Mouse, QPoint(20, 20), Cells->mapToGlobal(QPoint(20, 20)));
    // Sent to the viewport, which is where a real right click in the cells arrives. The call has
    // to return with the menu still open; a menu that waited for a choice here would stop the
    // test, as nothing would close it.
    QApplication::sendEvent(Cells, &Event);
    QTRY_VERIFY(Pop->isVisible());
    Pop->close();
}

void tst_Main::PaletteOnTheCommandLineIsShown_data()
{
    QTest::addColumn<QString>("Format");
    QTest::newRow("JSON") << "json";
    QTest::newRow("INI") << "ini";
}

void tst_Main::PaletteOnTheCommandLineIsShown()
{
    QFETCH(QString, Format);
    const QString Path =
        Format == "json" ? WriteJson("three.hueset", ThreeRows) : WriteIni("three.ini", ThreeRows);
    // Made before the window, because the file is loaded while the window is built and a complaint
    // could come up then.
    TMessageBoxWatcher Watcher;
    NewForm({Path});
    QCOMPARE(FForm->windowTitle(), Title(Path));
    QCOMPARE(FForm->PaletteFileName(), Path);
    QCOMPARE(Rows(), 3);
    QCOMPARE(Model().Rows(), ThreeRows);
    QCOMPARE(FForm->ng->model()->index(2, colHtml).data().toString(), QString("#030303"));
    QVERIFY(!FForm->PaletteModified());
    // The INI form written by WriteIni holds no palette name, so the Info page is compared for
    // JSON alone.
    if (Format == "json")
        QCOMPARE(FForm->findChild<TPaletteInfoPage *>("SheetInfo")->edInfoName->text(),
                 QString("three.hueset"));
    QTest::qWait(20);
    QVERIFY(Watcher.Shown.isEmpty());
    // Saving rewrites the file as JSON, whatever it was.
    Action("actSavePalette")->trigger();
    // A JSON file starts with an opening brace and an INI file with a byte order mark or a
    // bracket. The file keeps its name, even with the ending .ini.
    QVERIFY(ReadAll(Path).startsWith("{"));
    QCOMPARE(ReadRows(Path), ThreeRows);
}

void tst_Main::BrokenPaletteOnTheCommandLineIsReported()
{
    const QString Path = FDir->filePath("broken.hueset");
    // The JSON text breaks off after the opening bracket, so the parser has to refuse it.
    QVERIFY(WriteAll(Path, "{\"Palette\": ["));
    // The error comes up during construction, before NewForm hands over the scripted dialogs, so
    // it appears as a real message box and has to be closed by the watcher.
    TMessageBoxWatcher Watcher;
    NewForm({Path});
    QTest::qWait(20);
    QCOMPARE(Watcher.Shown.size(), 1);
    QCOMPARE(Watcher.Shown.front().Text,
             QString("Could not load the color palette from the file \"%1\".").arg(Path));
    QCOMPARE(Watcher.Shown.front().Icon, QMessageBox::Critical);
    QCOMPARE(FForm->windowTitle(), Title("UNTITLED"));
    QCOMPARE(Rows(), 0);
}

void tst_Main::DroppedPaletteIsShown()
{
    const QString Json = WriteJson("two.hueset", TwoRows);
    const QString Ini = WriteIni("three.ini", ThreeRows);
    Drop(Json);
    // The title is compared right after the drop, as the events are handled before Drop returns.
    QCOMPARE(FForm->windowTitle(), Title(Json));
    QCOMPARE(Model().Rows(), TwoRows);
    // The grid takes only its own rows; a file dropped on it goes on to the window.
    Drop(Ini, FForm->ng->viewport());
    QCOMPARE(FForm->windowTitle(), Title(Ini));
    QCOMPARE(Model().Rows(), ThreeRows);
    // Not modified, so nothing was asked.
    QCOMPARE(FDialogs->SaveChangesAsked, 0);

    // A dropped file that is no palette keeps the rows and says why.
    const QString Empty = FDir->filePath("empty.hueset");
    QVERIFY(WriteAll(Empty, {}));
    Drop(Empty);
    // By now the window has its scripted dialogs, so the error is recorded there and no message
    // box opens.
    QCOMPARE(FDialogs->Errors,
             QStringList{QString("Could not load the color palette from the file \"%1\".").arg(Empty)});
    QCOMPARE(Model().Rows(), ThreeRows);
    // The rows stay but no longer belong to a file, so the title returns to UNTITLED. A later
    // Ctrl+S thus cannot write them over the palette loaded before. A broken import, in
    // BrokenImportIsShownAndChangesNothing, keeps the title.
    QCOMPARE(FForm->windowTitle(), Title("UNTITLED"));
}

void tst_Main::AddReplaceAndRemoveThroughTheActions()
{
    AddColor(clBlack, "  black  ");
    QCOMPARE(Rows(), 1);
    // Blanks around the typed name are removed before it is stored.
    QCOMPARE(Model().Row(0), (TPaletteRow{clBlack, "black"}));
    QCOMPARE(FForm->ng->model()->index(0, colNo).data().toString(), QString("1"));
    QCOMPARE(FForm->ng->model()->index(0, colHtml).data().toString(), QString("#000000"));
    QCOMPARE(FForm->windowTitle(), Title("UNTITLED", true));
    // Adds four more rows named 1 to 4 under the black one, so row index and name agree from here
    // on: index 1 is "1".
    for (int Value = 1; Value <= 4; ++Value)
        AddColor(RgbToColor(Value, 0, 0), QString::number(Value));
    QCOMPARE(Rows(), 5);

    // Replace writes the current colour into the row with the focus; its name stays.
    FForm->ng->setCurrentIndex(FForm->ng->model()->index(1, colName));
    FForm->SelectColor(RgbToColor(9, 9, 9));
    Action("actReplaceSelectedColor")->trigger();
    QCOMPARE(Model().Row(1), (TPaletteRow{RgbToColor(9, 9, 9), "1"}));

    // Rows 2 and 4 of 5 go; the others are renumbered.
    QItemSelectionModel *Selection = FForm->ng->selectionModel();
    // Making a cell current has selected its row. The selection is emptied so that exactly the two
    // rows chosen next are removed.
    Selection->clearSelection();
    Selection->select(FForm->ng->model()->index(1, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Selection->select(FForm->ng->model()->index(3, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Action("actRemoveSelected")->trigger();
    // Indexes 1 and 3 are gone, the replaced row "1" and the row "3". Both have to be taken out by
    // their old positions; removing index 1 first and then looking at index 3 would hit "4".
    QCOMPARE(Model().Rows(),
             (TRows{{clBlack, "black"}, {RgbToColor(2, 0, 0), "2"}, {RgbToColor(4, 0, 0), "4"}}));
    // The number column is the row's position plus one, so the last of three rows now shows 3
    // although it was the fifth.
    QCOMPARE(FForm->ng->model()->index(2, colNo).data().toString(), QString("3"));

    // The buttons run the same actions.
    FForm->SelectColor(RgbToColor(7, 7, 7));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QTest::mouseClick(FForm->fpAddColor->sbtnAddColor, Qt::LeftButton);
    QCOMPARE(Rows(), 4);
    QCOMPARE(Model().Row(3).Color, RgbToColor(7, 7, 7));
}

void tst_Main::AddHonoursAllowDuplicates()
{
    AddColor(clBlack);
    AddColor(clBlack);
    // The second add does nothing, since the box is not ticked in a new window. It also shows no
    // error.
    QCOMPARE(Rows(), 1);
    FForm->chAllowDuplicates->setChecked(true);
    AddColor(clBlack);
    QCOMPARE(Rows(), 2);
}

void tst_Main::SelectAllAndClearThroughTheActions()
{
    FForm->LoadPaletteFromFile(WriteJson("three.hueset", ThreeRows));
    Action("actSelectAll")->trigger();
    QCOMPARE(FForm->ng->SelectedRowCount(), 3);

    // The question is asked through the scripted dialogs. A refusal must leave the rows and the
    // modified state as they were.
    FDialogs->ClearAnswer = false;
    Action("actClearPalette")->trigger();
    QCOMPARE(FDialogs->ClearAsked, 1);
    QCOMPARE(Rows(), 3);
    QVERIFY(!FForm->PaletteModified());

    FDialogs->ClearAnswer = true;
    Action("actClearPalette")->trigger();
    QCOMPARE(Rows(), 0);
    QVERIFY(FForm->PaletteModified());
    // Clearing empties the palette but keeps its file, so Save would write the empty palette
    // there. A new palette, in contrast, has no file.
    QCOMPARE(FForm->PaletteFileName(), FDir->filePath("three.hueset"));
}

void tst_Main::SelectedRowBecomesTheCurrentColor()
{
    FForm->LoadPaletteFromFile(WriteJson("three.hueset", ThreeRows));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // The click goes to the place of the second row's name cell, which can be worked out only once
    // the grid is shown and laid out.
    QTest::mouseClick(FForm->ng->viewport(), Qt::LeftButton, {},
                      FForm->ng->visualRect(FForm->ng->model()->index(1, colName)).center());
    QCOMPARE(FForm->SelectedColor(), RgbToColor(2, 2, 2));
    QTest::keyClick(FForm->ng, Qt::Key_Down);
    QCOMPARE(FForm->SelectedColor(), RgbToColor(3, 3, 3));
    // A selection the program makes itself is no choice of the user's.
    FForm->ng->setCurrentIndex(FForm->ng->model()->index(0, colName));
    QCOMPARE(FForm->SelectedColor(), RgbToColor(3, 3, 3));
}

void tst_Main::MarkerFollowsChangesSavesAndUndo()
{
    const QString Path = WriteJson("two.hueset", TwoRows);
    FForm->LoadPaletteFromFile(Path);
    QCOMPARE(FForm->windowTitle(), Title(Path));
    AddColor(RgbToColor(5, 5, 5));
    QCOMPARE(FForm->windowTitle(), Title(Path, true));
    // The application title carries the bare file name, without its folder, and the same marker.
    QCOMPARE(FForm->ApplicationTitle(), Title("two.hueset", true));

    // Ctrl+S on a titled palette writes in place, without a dialog, and the marker goes.
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    QTest::keyClick(FForm.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(FDialogs->SaveFolders.isEmpty());
    QCOMPARE(FForm->windowTitle(), Title(Path));
    // The save marks the state with three rows as clean. What follows walks around that point: 4
    // rows modified, 3 clean, 2 modified, 3 clean, 4 modified. The marker depends on the position
    // in the history and not on whether the last command was a change.
    QCOMPARE(ReadRows(Path).size(), std::size_t(3));

    // A change after the save, undone: back at the saved state, without a marker.
    AddColor(RgbToColor(6, 6, 6));
    QCOMPARE(FForm->windowTitle(), Title(Path, true));
    QTest::keyClick(FForm.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Rows(), 3);
    QCOMPARE(FForm->windowTitle(), Title(Path));
    // Undoing past the save differs from the file again.
    QTest::keyClick(FForm.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Rows(), 2);
    QCOMPARE(FForm->windowTitle(), Title(Path, true));
    // Redo has two keys, Ctrl+Y here and Ctrl+Shift+Z for the next step; both must move along the
    // same history.
    QTest::keyClick(FForm.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Rows(), 3);
    QCOMPARE(FForm->windowTitle(), Title(Path));
    QTest::keyClick(FForm.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Rows(), 4);
    QCOMPARE(FForm->windowTitle(), Title(Path, true));

    // New palette: untitled, empty, no marker and no history.
    FDialogs->SaveChangesAnswer = TSaveChangesAnswer::No;
    Action("actNewPalette")->trigger();
    QCOMPARE(FForm->windowTitle(), Title("UNTITLED"));
    QCOMPARE(Rows(), 0);
    // An undo that reached back into the old palette would bring its rows into the new one, so the
    // history has to be emptied.
    QVERIFY(!Action("actUndo")->isEnabled());
}

void tst_Main::InfoEditMarksThePaletteModified()
{
    const QString Path = WriteJson("two.hueset", TwoRows);
    FForm->LoadPaletteFromFile(Path);
    auto *Info = FForm->findChild<TPaletteInfoPage *>("SheetInfo");
    QCOMPARE(Info->edInfoAuthor->text(), QString("Author of two.hueset"));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    FForm->findChild<QTabWidget *>("pc")->setCurrentIndex(1);
    // The text is typed at the end of what is there. The title must change while typing, without
    // the edit losing the focus first.
    QTest::keyClicks(Info->edInfoAuthor, "!");
    QCOMPARE(FForm->windowTitle(), Title(Path, true));
    // Saved while the edit may still have the focus, so the file must get the text as it stands in
    // the edit.
    Action("actSavePalette")->trigger();
    QCOMPARE(FForm->windowTitle(), Title(Path));
    TColorPalette Saved;
    QVERIFY(Saved.TryLoadFromFile(Path));
    QCOMPARE(Saved.Author(), QString("Author of two.hueset!"));
}

void tst_Main::UndoAndRedoNameTheStep()
{
    FForm->LoadPaletteFromFile(WriteJson("three.hueset", ThreeRows));
    QAction *Undo = Action("actUndo");
    QAction *Redo = Action("actRedo");
    QVERIFY(!Undo->isEnabled());
    Action("actSelectAll")->trigger();
    Action("actRemoveSelected")->trigger();
    QCOMPARE(Undo->text(), QString("Undo Remove 3 colors"));
    // The context menu holds the very same action and not a copy, so its text and its enabled
    // state change along.
    QVERIFY(FForm->findChild<QMenu *>("popNg")->actions().contains(Undo));
    Undo->trigger();
    QCOMPARE(Model().Rows(), ThreeRows);
    QCOMPARE(Redo->text(), QString("Redo Remove 3 colors"));
    QCOMPARE(Redo->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                                     QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    // A new change after an undo replaces the step that could have been redone, and the undo text
    // now names the new one.
    AddColor(RgbToColor(4, 4, 4));
    QCOMPARE(Undo->text(), QString("Undo Add color"));
}

void tst_Main::SaveAsWritesJsonAndBecomesCurrent()
{
    AddColor(RgbToColor(1, 2, 3), "first");
    // Saving an untitled palette asks for the name; cancelling it changes nothing.
    Action("actSavePalette")->trigger();
    // SaveFileName has not been set, which the scripted dialogs pass on as a cancelled dialog.
    QCOMPARE(FDialogs->SaveFolders.size(), 1);
    QCOMPARE(FForm->windowTitle(), Title("UNTITLED", true));

    const QString Path = FDir->filePath("saved.hueset");
    FDialogs->SaveFileName = Path;
    Action("actSaveAs")->trigger();
    QCOMPARE(FForm->windowTitle(), Title(Path));
    QCOMPARE(ReadRows(Path), (TRows{{RgbToColor(1, 2, 3), "first"}}));
    // The file is written with line breaks and tabs, so it can be read by people, and not in one
    // line.
    QVERIFY(ReadAll(Path).contains("\n\t\"Palette\": {"));
    AddColor(RgbToColor(4, 5, 6));
    Action("actSavePalette")->trigger();
    // Still 2, one from the cancelled save and one from Save as. The palette has a file now, so
    // the last save wrote without asking.
    QCOMPARE(FDialogs->SaveFolders.size(), 2);
    QCOMPARE(ReadRows(Path).size(), std::size_t(2));
}

void tst_Main::RunAsking(int Command)
{
    // Each case starts the command the way a user would. The caller has to prepare what they need:
    // other.hueset on disk and in the recent list, the file names for the open and import dialogs,
    // and an active window for the Esc key.
    switch (Command) {
    case askNew:
        Action("actNewPalette")->trigger();
        break;
    case askOpen:
        Action("actOpenPalette")->trigger();
        break;
    case askDrop:
        Drop(FDir->filePath("other.hueset"));
        break;
    case askRecent:
        RecentEntry(FDir->filePath("other.hueset"))->trigger();
        break;
    case askExit:
        Action("actExit")->trigger();
        break;
    case askEsc:
        QTest::keyClick(FForm.get(), Qt::Key_Escape);
        break;
    case askClose:
        FForm->close();
        break;
    case askImport:
        Action("actImportPalette")->trigger();
        break;
    }
}

void tst_Main::AskingCommandsFollowTheAnswer_data()
{
    QTest::addColumn<int>("Command");
    QTest::addColumn<TSaveChangesAnswer>("Answer");
    const std::pair<int, const char *> Commands[] = {
        {askNew, "New"},   {askOpen, "Open"}, {askDrop, "drop"},   {askRecent, "recent"},
        {askExit, "Exit"}, {askEsc, "Esc"},   {askClose, "close"}, {askImport, "Import"}};
    const std::pair<TSaveChangesAnswer, const char *> Answers[] = {{TSaveChangesAnswer::Yes, "Yes"},
                                                                   {TSaveChangesAnswer::No, "No"},
                                                                   {TSaveChangesAnswer::Cancel, "Cancel"}};
    // Eight commands times three answers give 24 rows, named like "Open, Cancel". A new command in
    // the enum needs an entry here, a case in RunAsking and an expected result in the test.
    for (const auto &[Command, CommandName] : Commands)
        for (const auto &[Answer, AnswerName] : Answers)
            QTest::addRow("%s, %s", CommandName, AnswerName) << Command << Answer;
}

void tst_Main::AskingCommandsFollowTheAnswer()
{
    QFETCH(int, Command);
    QFETCH(TSaveChangesAnswer, Answer);
    const QString Other = WriteJson("other.hueset", ThreeRows);
    const QString Path = WriteJson("two.hueset", TwoRows);
    // Loading Other first puts it on the recent list, which the "recent" rows need. Path is loaded
    // after it and is the palette that gets modified.
    FForm->LoadPaletteFromFile(Other);
    FForm->LoadPaletteFromFile(Path);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    AddColor(RgbToColor(5, 5, 5), "added");
    // The two rows of the file and the added one. Compared with the file on disk later, it tells
    // whether the change was saved.
    const TRows Changed = Model().Rows();
    FDialogs->SaveChangesAnswer = Answer;
    // Set for every row, although just the open and import commands look at them.
    FDialogs->OpenFileName = Other;
    FDialogs->ImportFileName = Other;

    RunAsking(Command);

    QCOMPARE(FDialogs->SaveChangesAsked, 1);
    // Only Yes may write the file. After No and after Cancel it must still hold the two rows it
    // started with.
    QCOMPARE(ReadRows(Path), Answer == TSaveChangesAnswer::Yes ? Changed : TwoRows);
    if (Answer == TSaveChangesAnswer::Cancel) {
        QVERIFY(FForm->isVisible());
        QCOMPARE(Model().Rows(), Changed);
        QCOMPARE(FForm->windowTitle(), Title(Path, true));
        // The question comes before the file dialog, so a cancelled question means that no file
        // dialog was opened at all.
        QVERIFY(FDialogs->OpenFolders.isEmpty());
        QVERIFY(FDialogs->ImportFolders.isEmpty());
        return;
    }
    switch (Command) {
    case askNew:
        QCOMPARE(Rows(), 0);
        QCOMPARE(FForm->windowTitle(), Title("UNTITLED"));
        break;
    case askOpen:
    case askDrop:
    case askRecent:
        QCOMPARE(Model().Rows(), ThreeRows);
        QCOMPARE(FForm->windowTitle(), Title(Other));
        break;
    // An import brings in the rows of Other but not its name, so that a later save cannot
    // overwrite the imported file by accident.
    case askImport:
        QCOMPARE(Model().Rows(), ThreeRows);
        QCOMPARE(FForm->windowTitle(), Title("UNTITLED"));
        break;
    // Exit, Esc and close: once the question is settled, the window goes.
    default:
        QVERIFY(!FForm->isVisible());
    }
}

void tst_Main::UnmodifiedPaletteIsNotAsked()
{
    FForm->LoadPaletteFromFile(WriteJson("two.hueset", TwoRows));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    // Removing and sorting change the palette too; undone, they leave nothing to save.
    Action("actSelectAll")->trigger();
    Action("actRemoveSelected")->trigger();
    QVERIFY(FForm->PaletteModified());
    Action("actUndo")->trigger();
    QVERIFY(!FForm->PaletteModified());
    QTest::keyClick(FForm.get(), Qt::Key_Escape);
    QCOMPARE(FDialogs->SaveChangesAsked, 0);
    QVERIFY(!FForm->isVisible());
}

void tst_Main::QuestionIsAStandardBoxAndEscCancelKeepsTheWindow()
{
    const QString Path = WriteJson("two.hueset", TwoRows);
    FForm->LoadPaletteFromFile(Path);
    // Without scripted dialogs the window uses real message boxes, which are what this test is
    // about.
    FForm->SetPaletteDialogs(nullptr);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    AddColor(RgbToColor(5, 5, 5));
    {
        // Lives just for this block, so that its timer has stopped before the second answerer
        // starts. The box opens inside keyClick, which returns once the box has been answered.
        TMessageBoxAnswerer Answerer({QMessageBox::Cancel});
        QTest::keyClick(FForm.get(), Qt::Key_Escape);
        QCOMPARE(Answerer.Shown.size(), 1);
        const TShownBox &Shown = Answerer.Shown.front();
        QCOMPARE(Shown.Text, QString("Save changes to the color palette?"));
        QCOMPARE(Shown.Buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(Shown.Icon, QMessageBox::Question);
        QVERIFY(Shown.OverVisibleWindow);
        QCOMPARE(Answerer.ButtonNames.front(), QStringList({"Cancel", "No", "Yes"}));
    }
    QVERIFY(FForm->isVisible());
    QCOMPARE(ReadRows(Path), TwoRows);
    QCOMPARE(FForm->windowTitle(), Title(Path, true));
    // The box was the active window while it was open. The window has to be active again, or the
    // next Esc would not reach its shortcut.
    FForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    {
        TMessageBoxAnswerer Answerer({QMessageBox::Yes});
        QTest::keyClick(FForm.get(), Qt::Key_Escape);
        QCOMPARE(Answerer.Shown.size(), 1);
    }
    QVERIFY(!FForm->isVisible());
    // Yes saved the two rows of the file and the added one before the window closed.
    QCOMPARE(ReadRows(Path).size(), std::size_t(3));
}

void tst_Main::FailedSaveOnCloseKeepsTheWindowOpen()
{
    const QString Path = WriteJson("two.hueset", TwoRows);
    FForm->LoadPaletteFromFile(Path);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    AddColor(RgbToColor(5, 5, 5));
    // A folder in the file's place cannot be replaced.
    QVERIFY(QFile::remove(Path));
    QVERIFY(QDir(FDir->path()).mkdir("two.hueset"));
    // The question is answered by the scripted dialogs, but the error of the save itself comes up
    // as a message box, hence the watcher next to it.
    FDialogs->SaveChangesAnswer = TSaveChangesAnswer::Yes;
    TMessageBoxWatcher Watcher;
    // close() returns false when the window refuses. Closing after a failed save would lose the
    // change, so the window stays open with its rows and its marker.
    QVERIFY(!FForm->close());
    QCOMPARE(Watcher.Shown.size(), 1);
    QVERIFY2(Watcher.Shown.front().Text.contains("two.hueset"), qPrintable(Watcher.Shown.front().Text));
    QVERIFY(FForm->isVisible());
    QCOMPARE(FForm->windowTitle(), Title(Path, true));
    QCOMPARE(Rows(), 3);
    // The window did not close, so its settings were not written.
    QVERIFY(!TMemIniFile(IniPath(), TTextEncoding::Utf8).ReadSections().contains("MAIN"));

    // The save would fail again, so the user's way out is to answer No, and that has to work.
    FDialogs->SaveChangesAnswer = TSaveChangesAnswer::No;
    QVERIFY(FForm->close());
}

void tst_Main::RecentPalettesAreListedKeptAndGreyed()
{
    const QString First = WriteJson("first.hueset", TwoRows);
    const QString Second = WriteIni("second.ini", ThreeRows);
    FForm->LoadPaletteFromFile(First);
    Drop(Second);
    const QString Saved = FDir->filePath("saved.hueset");
    FForm->SavePaletteToFile(Saved);
    // The newest file comes first. Loading, dropping and saving under a new name each put their
    // file at the head of the list.
    QCOMPARE(FForm->Palette().Recent().Files(), QStringList({Saved, Second, First}));
    // Kept in a section of its own, at once.
    const TMemIniFile Ini(IniPath(), TTextEncoding::Utf8);
    QCOMPARE(Ini.ReadSection("RecentPalettes"), QStringList({"File1", "File2", "File3"}));
    // File2 is the second newest. The file is read while the window is still open, so the list
    // does not wait for the window to close.
    QCOMPARE(Ini.ReadString("RecentPalettes", "File2", ""), Second);

    QVERIFY(QFile::remove(First));
    QVERIFY(FForm->close());
    NewForm();
    // A file that has been removed stays on the list but cannot be chosen. It may come back, for
    // instance with a drive that is not connected.
    QAction *Missing = RecentEntry(First);
    QVERIFY(Missing);
    QVERIFY(!Missing->isEnabled());
    QAction *Present = RecentEntry(Second);
    QVERIFY(Present && Present->isEnabled());
    Present->trigger();
    QCOMPARE(FForm->windowTitle(), Title(Second));
    QCOMPARE(Model().Rows(), ThreeRows);
    // Opening a file from the list moves it to the front.
    QCOMPARE(FForm->Palette().Recent().Files().value(0), Second);
    // The window's other sections are still there.
    QVERIFY(FForm->close());
    QStringList Sections = TMemIniFile(IniPath(), TTextEncoding::Utf8).ReadSections();
    // Sorted, because the list of recent files was written before the other sections and so stands
    // first in the file; the order does not matter here.
    Sections.sort();
    QCOMPARE(Sections, QStringList({"FormMain", "MAIN", "RecentPalettes"}));
}

void tst_Main::PerUserPalettesFolderIsMadeForTheFirstDialog()
{
    // Beside the executable the folder is the user's to make.
    Action("actOpenPalette")->trigger();
    QCOMPARE(FDialogs->OpenFolders, QStringList{FDir->filePath("palettes")});
    QVERIFY(!QFileInfo::exists(FDir->filePath("palettes")));

    const QString Palettes = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/palettes";
    QDir(Palettes).removeRecursively();
    // A path in a folder that does not exist stands for an installed program, whose own folder
    // cannot be written to. NewForm sees to the scripted dialogs, so the folder they are given can
    // be read.
    NewForm({}, FDir->filePath("missing/hueset"));
    QVERIFY(PalettesFolderIsPerUser(FDir->filePath("missing/hueset")));
    QVERIFY(!QFileInfo::exists(Palettes));
    AddColor(clBlack);
    Action("actSaveAs")->trigger();
    QCOMPARE(FDialogs->SaveFolders, QStringList{Palettes});
    // The per-user folder is made just before the first dialog that opens in it, since a dialog
    // cannot start in a folder that does not exist.
    QVERIFY(QFileInfo(Palettes).isDir());
    // The window goes first, as it still writes its settings. Then both per-user leftovers are
    // removed, so that later tests start without them.
    FForm.reset();
    QDir(Palettes).removeRecursively();
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/hueset.ini");
}

void tst_Main::AllowDuplicatesIsThePanelsOwnCheckBox()
{
    const QList<QCheckBox *> Boxes = FForm->findChildren<QCheckBox *>("chAllowDuplicates");
    // The form storage writes controls by their object names, so a second box of that name would
    // share its stored state. The window's member must point to the panel's box and not to one of
    // its own.
    QCOMPARE(Boxes.size(), 1);
    QCOMPARE(Boxes.front(), FForm->fpAddColor->chAllowDuplicates);
    QCOMPARE(FForm->chAllowDuplicates, FForm->fpAddColor->chAllowDuplicates);
    QVERIFY(FForm->fpAddColor->isAncestorOf(FForm->chAllowDuplicates));
}

void tst_Main::EscInACellEditorLeavesTheEditOnly()
{
    FForm->LoadPaletteFromFile(WriteJson("two.hueset", TwoRows));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    FForm->ng->setFocus();
    FForm->ng->setCurrentIndex(FForm->ng->model()->index(0, colName));
    // F2 opens the editor of the name cell, which takes the focus. The editor is then found as the
    // focused widget.
    QTest::keyClick(FForm->ng, Qt::Key_F2);
    auto *Editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(Editor);
    QTest::keyClicks(Editor, "scarlet");
    // Esc is also the window's shortcut for closing. While a cell is being edited the editor must
    // get the key first, or a cancelled edit would close the program.
    QTest::keyClick(Editor, Qt::Key_Escape);
    QVERIFY(FForm->isVisible());
    // The focus returns to the grid once the editor is gone, which may take a pass through the
    // event loop.
    QTRY_COMPARE(QApplication::focusWidget(), FForm->ng);
    QCOMPARE(Model().Row(0).Name, QString("red"));
    QVERIFY(!FForm->PaletteModified());
    // The next Esc is the window's again.
    QTest::keyClick(FForm->ng, Qt::Key_Escape);
    QVERIFY(!FForm->isVisible());
}

void tst_Main::ImportThroughTheFileMenu()
{
    const QString Own = WriteJson("two.hueset", TwoRows);
    FForm->LoadPaletteFromFile(Own);
    const QString Gpl = FDir->filePath("warm.gpl");
    // The name of a colour may follow its three numbers after a tab, as in the first row, or after
    // a space. The comment line has to be skipped.
    QVERIFY(WriteAll(Gpl, "GIMP Palette\nName: Warm\n# note\n1 2 3\tone\n4 5 6 two\n"));
    FDialogs->ImportFileName = Gpl;
    Action("actImportPalette")->trigger();
    QCOMPARE(FDialogs->ImportFolders, QStringList{FForm->PalettesDir()});
    QCOMPARE(Model().Rows(), (TRows{{RgbToColor(1, 2, 3), "one"}, {RgbToColor(4, 5, 6), "two"}}));
    QCOMPARE(FForm->Palette().InfoPage()->Info().PaletteName, QString("Warm"));
    // An imported palette has no file of its own. It starts unmodified, and the imported file does
    // not go on the recent list.
    QCOMPARE(FForm->windowTitle(), Title("UNTITLED"));
    QVERIFY(!FForm->PaletteModified());
    QVERIFY(FDialogs->Messages.isEmpty());
    QVERIFY(!FForm->Palette().Recent().Files().contains(Gpl));

    // Swatches an ASE file holds in no known colour model are reported.
    const auto U16 = [](int V) { return QByteArray(1, char(V >> 8)) + QByteArray(1, char(V & 0xFF)); };
    // Builds one colour block of an ASE file: block type 1, a four-byte length, then the body. The
    // body has the name's length with its closing zero, which is 2 for "a", the name, the model in
    // four characters, the values and the colour type. For the RGB swatch that is 2 + 4 + 4 + 12 +
    // 2 = 24 bytes. All numbers are big-endian, as U16 writes the high byte first.
    const auto Swatch = [&U16](const char *Model, QByteArray Values) {
        const QByteArray Body = U16(2) + U16('a') + U16(0) + QByteArray(Model, 4) + Values + U16(2);
        return U16(1) + U16(0) + U16(int(Body.size())) + Body;
    };
    const QByteArray One = QByteArray::fromHex("3f800000"); // 1.0f
    const QByteArray Zero(4, '\0');
    const QString Ase = FDir->filePath("mixed.ase");
    // The header is the signature, version 1.0 and a four-byte count of the blocks, here 2. Both
    // swatches are named "a"; they differ in their model, and just the RGB one can be turned into
    // a colour.
    QVERIFY(WriteAll(Ase, QByteArray("ASEF") + U16(1) + U16(0) + U16(0) + U16(2) +
                              Swatch("RGB ", One + Zero + Zero) + Swatch("XYZ ", One + One + One)));
    FDialogs->ImportFileName = Ase;
    Action("actImportPalette")->trigger();
    // The good swatch is kept even though the other cannot be. The loss is reported as a message,
    // not as an error.
    QCOMPARE(Model().Rows(), (TRows{{RgbToColor(255, 0, 0), "a"}}));
    QCOMPARE(FDialogs->Messages, QStringList{"1 swatch could not be kept (unknown colour model)."});
}

void tst_Main::BrokenImportIsShownAndChangesNothing()
{
    const QString Own = WriteJson("two.hueset", TwoRows);
    FForm->LoadPaletteFromFile(Own);
    const QString Broken = FDir->filePath("broken.gpl");
    QVERIFY(WriteAll(Broken, QByteArray("\x01\x02 no palette here", 20)));
    FDialogs->ImportFileName = Broken;
    TMessageBoxWatcher Watcher;
    Action("actImportPalette")->trigger();
    QCOMPARE(Watcher.Shown.size(), 1);
    QCOMPARE(Watcher.Shown.front().Text,
             QString("Could not load the color palette from the file \"%1\".").arg(Broken));
    QCOMPARE(Watcher.Shown.front().Icon, QMessageBox::Critical);
    // A failed import must leave the current palette alone, rows and title both, so the file has
    // to be read completely before anything is replaced.
    QCOMPARE(Model().Rows(), TwoRows);
    QCOMPARE(FForm->windowTitle(), Title(Own));
}

void tst_Main::ExportThroughTheFileMenuKeepsTheTitle()
{
    const QString Own = WriteJson("two.hueset", TwoRows);
    FForm->LoadPaletteFromFile(Own);
    AddColor(RgbToColor(7, 8, 9), "added");
    const QString Title_ = FForm->windowTitle();
    QCOMPARE(Title_, Title(Own, true));
    // The target has no ending; the chosen format adds its own, so the file becomes out.gpl.
    FDialogs->ExportTarget = {FDir->filePath("out"), TPaletteFileFormat::Gpl};
    TMessageBoxWatcher Watcher;
    Action("actExportPalette")->trigger();
    QVERIFY(Watcher.Shown.isEmpty());
    QCOMPARE(FDialogs->ExportFolders, QStringList{FForm->PalettesDir()});
    QVERIFY(ReadAll(FDir->filePath("out.gpl")).startsWith("GIMP Palette"));
    // ReadRows finds out the format for itself, so the export can be read back and compared with
    // the rows in the window.
    QCOMPARE(ReadRows(FDir->filePath("out.gpl")), Model().Rows());
    QCOMPARE(FForm->windowTitle(), Title_);
    // Exporting is not saving: the marker, the file name and the palette's own file all stay as
    // they were.
    QVERIFY(FForm->PaletteModified());
    QCOMPARE(FForm->PaletteFileName(), Own);
    QCOMPARE(ReadRows(Own), TwoRows);
    // A write that fails is shown; nothing else changes.
    FDialogs->ExportTarget = {FDir->filePath("missing/out.ase"), TPaletteFileFormat::Ase};
    Action("actExportPalette")->trigger();
    // The folder of this target does not exist, so the file cannot be created. The watcher's count
    // was 0 after the first export, so this one box belongs to the second.
    QCOMPARE(Watcher.Shown.size(), 1);
    QCOMPARE(FForm->windowTitle(), Title_);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_Main)
#include "tst_Main.moc"
