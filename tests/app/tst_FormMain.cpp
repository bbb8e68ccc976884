/*
 * Drives a whole TFormMain through its actions, keys, clicks, drops and dialogs, and checks what
 * the regions show, what the settings file holds and what reaches the palette, the clipboard or a
 * message box. init() gives each test a temporary folder and an unshown window on it; the
 * palette's file questions go to FDialogs, whose answers a test sets before it triggers a command.
 * Tables at the top hold the expected actions, edit names and sample rows, and VerifyShows()
 * compares the places that show the active colour. Restart tests close the window first, since the
 * next one reads the file that the close wrote.
 */
#include "app/ActiveColorIndicators.h"
#include "app/AddColorPanel.h"
#include "app/AppError.h"
#include "app/ColorHints.h"
#include "app/ColorPickerPanel.h"
#include "app/ConverterPanel.h"
#include "app/CopyTemplatesPanel.h"
#include "app/FormMain.h"
#include "app/HintRenderer.h"
#include "app/ImagePaletteDialog.h"
#include "app/MainPalette.h"
#include "app/MainState.h"
#include "app/PreviewPanel.h"

#include "app/PaletteCommands.h"
#include "app/PaletteFileCommands.h"
#include "app/PaletteGrid.h"
#include "app/PaletteInfoPage.h"
#include "app/RecentPalettes.h"
#include "color/ColorNotations.h"
#include "color/CopyFormats.h"
#include "controls/BasicSpeedButton.h"
#include "controls/ColorComboBox.h"
#include "controls/FlipPanel.h"
#include "controls/Panel.h"
#include "controls/PngButton.h"
#include "controls/Splitter.h"
#include "palette/ColorPalette.h"
#include "palette/PaletteGridModel.h"
#include "picker/ScreenPicker.h"
#include "storage/AppPaths.h"

#include "forms/FormIniStorage.h"
#include "storage/FileError.h"
#include "storage/MemIniFile.h"
#include "storage/SettingsFile.h"

#include "FormMainParts.h"
#include "IconPixels.h"
#include "MessageBoxWatcher.h"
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
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QUndoStack>
#include <QUrl>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// Lets QTest carry a callable as a column value, which ErrorsAreShownByKind() needs so that each
// row can throw an exception type of its own.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// The entries of a menu or toolbar: action names, "-" for separators, object
// names for hosted widgets.
QStringList EntryNames(const QList<QAction *> &Actions, const QToolBar *Bar = nullptr)
{
    // The cases are tried in this order because the action of a submenu or of a hosted widget can
    // lack a name of its own: the submenu is then known by its QMenu and the widget by the object
    // the bar shows for the action. A "?" keeps the place of an entry that fits no case, so a
    // nameless entry shows up in the compare instead of vanishing.
    QStringList names;
    for (const QAction *action : Actions) {
        if (action->isSeparator())
            names << QStringLiteral("-");
        else if (action->menu())
            names << action->menu()->objectName();
        else if (!action->objectName().isEmpty())
            names << action->objectName();
        else if (Bar && Bar->widgetForAction(const_cast<QAction *>(action)))
            names << Bar->widgetForAction(const_cast<QAction *>(action))->objectName();
        else
            names << QStringLiteral("?");
    }
    return names;
}

// Whether two speed buttons carry the same look in every state.
bool SameLook(const TQHBasicSpeedButton &A, const TQHBasicSpeedButton &B)
{
    // Compares the values of the four states one by one, so two buttons match by what their
    // appearances hold and not by sharing an object. A property added to
    // TQHBasicSpeedButtonStateParams has to be added here too, or buttons that differ in it still
    // count as alike.
    for (TQHBasicSpeedButtonState state : {bssNormal, bssOver, bssDown, bssDisabled}) {
        const TQHBasicSpeedButtonStateParams &x = *A.Appearance()->StateParams(state);
        const TQHBasicSpeedButtonStateParams &y = *B.Appearance()->StateParams(state);
        if (x.Color() != y.Color() || x.FontColor() != y.FontColor() || x.BorderColor() != y.BorderColor() ||
            x.BorderWidth() != y.BorderWidth() || x.TransparentBorder() != y.TransparentBorder() ||
            x.TransparentBackground() != y.TransparentBackground())
            return false;
    }
    // Belongs to the whole appearance and not to a state, hence outside the loop.
    return A.Appearance()->MoveWhenDown() == B.Appearance()->MoveWhenDown();
}

// Whether two image buttons carry the same look in every state, with the same font.
bool SamePngLook(const TQHPngButton &A, const TQHPngButton &B)
{
    const TQHButtonAppearance &x = *A.Appearance();
    const TQHButtonAppearance &y = *B.Appearance();
    // Covers the colours, font, border and gradient flag of one state. The font of the widget
    // itself is compared apart from it, by family and point size; its other attributes are not
    // part of the check.
    const auto sameState = [](const TQHItemStateParams &P, const TQHItemStateParams &Q) {
        return P.Color() == Q.Color() && P.FontColor() == Q.FontColor() && P.Font() == Q.Font() &&
               P.Border() == Q.Border() && P.GradientEnabled() == Q.GradientEnabled();
    };
    return sameState(*x.Normal(), *y.Normal()) && sameState(*x.Hot(), *y.Hot()) &&
           sameState(*x.Down(), *y.Down()) && sameState(*x.Disabled(), *y.Disabled()) &&
           A.font().family() == B.font().family() && A.font().pointSize() == B.font().pointSize();
}

// Answers each message box shown while it lives with the next button of its
// list, recording what the box showed and what its buttons read.
class TMessageBoxAnswerer : public QObject {
public:
    // Polls every 5 ms because a modal box runs an event loop of its own inside the call under
    // test: code after that call cannot answer the box, but a timer still fires in the nested
    // loop. The answers are used in order, one for each box.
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
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The list is checked here because takeFirst() below must not be called on an empty one; a
        // box that comes after the last answer stays open until something else closes it. A box
        // that is not visible yet is left for a later tick, when its text and owner can be
        // recorded as the user sees them.
        if (!box || !box->isVisible() || FAnswers.isEmpty())
            return;
        const QWidget *owner = box->parentWidget();
        Shown.append(TShownBox{box->windowTitle(), box->text(), box->standardButtons(), box->icon(),
                               owner && owner->window()->isVisible()});
        // The names come from the accessibility interface, so the test sees what a screen reader
        // reads out and not the raw button text.
        QStringList names;
        for (QAbstractButton *button : box->buttons())
            names << QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        // The order of the buttons in a QMessageBox depends on the platform, so the names are
        // sorted before they are kept. Expected lists have to be in alphabetical order as well, as
        // in Cancel, No, Yes.
        names.sort();
        ButtonNames.append(names);
        // The click ends the box's event loop and lets the call under test go on, so everything
        // about the box has to be recorded before this line.
        box->button(FAnswers.takeFirst())->click();
    }

    QList<QMessageBox::StandardButton> FAnswers;
    QTimer FTimer;
};

// One row of the action table: what each action carries and shows.
struct TActionRow {
    // The object name by which the action is looked up. It is also the tag of the data row, so it
    // has to be unique in the table.
    const char *Name;
    // Compared with "&" removed on both sides, so a row may give the mnemonic, as the adjusting
    // commands do, or leave it out.
    const char *Caption;
    // Compared with the status tip in every row, but with the tool tip only when it is not empty:
    // QAction answers toolTip() with its own text when none was set, so an action without a hint
    // has no empty tool tip to match.
    const char *Hint;
    // An empty sequence, written {}, means that the action must have no shortcut at all.
    QKeySequence Shortcut;
    bool Image;
    const char *Toolbar; // nullptr: not on the toolbar; "": image only; else the text beside it
};

// Caption and hint alike of the nine copy actions of the converter panel.
const char *const CopyCaption = "Copy color to the Clipboard";

// Built once on first use and handed out by reference to the two tests that read it. The order of
// the rows does not matter: one test looks the actions up by name and the other sorts the names.
// An action that gets an object name anywhere under the window needs a row here, or
// EveryActionHasATableRow() fails.
const std::vector<TActionRow> &ActionRows()
{
    static const std::vector<TActionRow> rows = {
        {"actEsc", "", "", QKeySequence(Qt::Key_Escape), false, nullptr},
        {"actOpenPalette", "Open palette...", "Open file with color palette...",
         QKeySequence(Qt::CTRL | Qt::Key_O), true, "Open"},
        {"actSavePalette", "Save palette", "Save palette", QKeySequence(Qt::CTRL | Qt::Key_S), true, "Save"},
        {"actSaveAs", "Save as...", "Save current palette", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         true, nullptr},
        {"actImportPalette", "Import palette...",
         "Import a palette from a GIMP, Adobe Swatch Exchange or hex list file...",
         QKeySequence(Qt::CTRL | Qt::Key_I), false, nullptr},
        {"actExportPalette", "Export palette...",
         "Export the palette as a GIMP, Adobe Swatch Exchange, CSS or hex list file...",
         QKeySequence(Qt::CTRL | Qt::Key_E), false, nullptr},
        {"actNewPalette", "New palette", "Create new color palette", QKeySequence(Qt::CTRL | Qt::Key_N), true,
         "New"},
        {"actClearPalette", "Clear palette", "Clear palette", {}, true, nullptr},
        {"actSelectAll", "Select all colors", "Select all colors", QKeySequence(Qt::CTRL | Qt::Key_A), true,
         ""},
        {"actRemoveSelected", "Remove selected colors", "Remove selected colors form list",
         QKeySequence(Qt::Key_Delete), true, "Remove"},
        {"actAddColorToPalette", "Add selected color to current palette",
         "Add selected color to current palette", QKeySequence(Qt::CTRL | Qt::Key_Return), true, nullptr},
        {"actReplaceSelectedColor", "Replace selected color", "", {}, false, nullptr},
        {"actExit", "Exit", "", {}, true, nullptr},
        {"actStayOnTop", "Stay on top", "Stay on top", {}, true, ""},
        {"actPasteColorFromClipboard", "Paste color from the Clipboard", "Paste color from the Clipboard",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), true, "Paste"},
        {"actScreenPicker", "Get color from screen", "Pick color from screen",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), false, nullptr},
        {"actMoveRowsUp", "Move up", "Move the selected colors up one row",
         QKeySequence(Qt::CTRL | Qt::Key_Up), false, nullptr},
        {"actMoveRowsDown", "Move down", "Move the selected colors down one row",
         QKeySequence(Qt::CTRL | Qt::Key_Down), false, nullptr},
        {"actCopyColor", "Copy color", "Copy the active color in the copy format",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C), false, nullptr},
        {"actCopyPickedColor",
         "Copy the picked colour",
         "Put a color picked from the screen on the clipboard at once",
         {},
         false,
         nullptr},
        {"actOpenImageToPick",
         "Open image to pick...",
         "Pick a color from the pixels of an image file",
         {},
         false,
         nullptr},
        {"actPaletteFromImage",
         "Palette from image...",
         "Take the dominant colors of an image as a palette",
         {},
         false,
         nullptr},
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
        {"actCopyAs_CssHex", "CSS hex", "", {}, false, nullptr},
        {"actCopyAs_CssHexUpper", "CSS hex, upper case", "", {}, false, nullptr},
        {"actCopyAs_CssRgb", "CSS rgb()", "", {}, false, nullptr},
        {"actCopyAs_CssRgbComma", "CSS rgb() with commas", "", {}, false, nullptr},
        {"actCopyAs_CssHsl", "CSS hsl()", "", {}, false, nullptr},
        {"actCopyAs_CssHslComma", "CSS hsl() with commas", "", {}, false, nullptr},
        // The entries of "Copy format".
        {"actCopyFormat_Rgb", "RGB", "", {}, false, nullptr},
        {"actCopyFormat_RgbPercent", "RGB %", "", {}, false, nullptr},
        {"actCopyFormat_Bgr", "BGR", "", {}, false, nullptr},
        {"actCopyFormat_Html", "HTML", "", {}, false, nullptr},
        {"actCopyFormat_PascalHex", "Pascal HEX", "", {}, false, nullptr},
        {"actCopyFormat_PascalInt", "Pascal INT", "", {}, false, nullptr},
        {"actCopyFormat_CppHex", "C++ HEX", "", {}, false, nullptr},
        {"actCopyFormat_Cmyk", "CMYK", "", {}, false, nullptr},
        {"actCopyFormat_Hsl", "HSL", "", {}, false, nullptr},
        {"actCopyFormat_CssHex", "CSS hex", "", {}, false, nullptr},
        {"actCopyFormat_CssHexUpper", "CSS hex, upper case", "", {}, false, nullptr},
        {"actCopyFormat_CssRgb", "CSS rgb()", "", {}, false, nullptr},
        {"actCopyFormat_CssRgbComma", "CSS rgb() with commas", "", {}, false, nullptr},
        {"actCopyFormat_CssHsl", "CSS hsl()", "", {}, false, nullptr},
        {"actCopyFormat_CssHslComma", "CSS hsl() with commas", "", {}, false, nullptr},
        {"actMoreLessConverters", "More / less converters", "", {}, false, nullptr},
        {"actLighter", "&Lighter", "Raise the OKLCH lightness of the active color by 0.05",
         QKeySequence(Qt::ALT | Qt::Key_Up), false, nullptr},
        {"actDarker", "&Darker", "Lower the OKLCH lightness of the active color by 0.05",
         QKeySequence(Qt::ALT | Qt::Key_Down), false, nullptr},
        {"actMoreSaturated", "&More saturated", "Raise the OKLCH chroma of the active color by 0.02",
         QKeySequence(Qt::ALT | Qt::Key_Right), false, nullptr},
        {"actLessSaturated", "L&ess saturated", "Lower the OKLCH chroma of the active color by 0.02",
         QKeySequence(Qt::ALT | Qt::Key_Left), false, nullptr},
        {"actWarmer", "&Warmer", "Turn the hue of the active color 10 degrees toward orange",
         QKeySequence(Qt::ALT | Qt::Key_PageUp), false, nullptr},
        {"actCooler", "&Cooler", "Turn the hue of the active color 10 degrees toward blue",
         QKeySequence(Qt::ALT | Qt::Key_PageDown), false, nullptr},
        {"actVisionNormal", "&Normal vision", "", {}, false, nullptr},
        {"actVisionProtanopia", "&Protanopia (no red cones)", "", {}, false, nullptr},
        {"actVisionDeuteranopia", "&Deuteranopia (no green cones)", "", {}, false, nullptr},
        {"actVisionTritanopia", "&Tritanopia (no blue cones)", "", {}, false, nullptr},
        {"actVisionAchromatopsia", "&Achromatopsia (no color)", "", {}, false, nullptr},
        {"actVisionInGrid", "Also in the palette &grid", "", {}, false, nullptr},
    };
    return rows;
}

// The UTF-8 byte order mark with which the program starts its settings file. Tests that compare
// the whole file or its beginning put it in front, and WriteIni() gives it to its palettes too.
const QByteArray Bom = "\xEF\xBB\xBF";

// The colour of a window whose settings name none. 51 is 0x33, hence #333333 in the saved file and
// 051,051,051 in the RGB edit.
constexpr TColor StartColor = RgbToColor(51, 51, 51);

// The nine edits by name, in the order of the notation table.
const QStringList EditNames = {"edRgb",       "edRgbPercent", "edBgr",  "edHtml", "edDelphiHex",
                               "edDelphiInt", "edCppHex",     "edCmyk", "edHsl"};

// Takes hidden captions in as well, since Visible() is not asked. A test that wants to know how
// many are shown has to count for itself.
QStringList CaptionTexts(const TQHPanel &Panel)
{
    QStringList texts;
    for (int index = 0; index < Panel.Captions()->Count(); ++index)
        texts << Panel.Captions()->Items(index)->Text();
    return texts;
}

using TRows = std::vector<TPaletteRow>;

// Pure red and pure blue: a mix-up of these two channels while reading or writing a file would
// exchange the rows' colours and fail the compare.
const TRows TwoRows = {{RgbToColor(255, 0, 0), "red"}, {RgbToColor(0, 0, 255), "blue"}};
// Greys one step apart, each with a name of its own, so that a lost, doubled or displaced row is
// seen by its colour and by its name.
const TRows ThreeRows = {
    {RgbToColor(1, 1, 1), "one"}, {RgbToColor(2, 2, 2), "two"}, {RgbToColor(3, 3, 3), "three"}};

// The colours and names a palette file holds, all groups in order.
TRows ReadRows(const QString &FileName)
{
    // Reads through TColorPalette instead of parsing the text, so one helper serves the saved JSON
    // files and the exported GIMP file alike. A file that cannot be loaded gives no rows, which a
    // compare with expected rows reports; a compare with an empty list could not tell a broken
    // file from an empty palette.
    TColorPalette palette;
    TRows result;
    if (!palette.TryLoadFromFile(FileName))
        return result;
    for (int g = 0; g < palette.ColorGroupCount(); ++g)
        for (int i = 0; i < palette.GetColorGroup(g).Count(); ++i) {
            const TColorItem item = palette.GetColorGroup(g).GetColorItem(i);
            result.push_back({item.Color, item.Name});
        }
    return result;
}

// The name goes in as given: the tests pass the full path where they expect the window title and
// the bare file name where they expect the application title. The marker, a blank and a star,
// follows the name.
QString Title(const QString &FileName, bool Modified = false)
{
    return QStringLiteral("Hueset 1.0 BETA 2 - %1%2").arg(FileName, Modified ? " *" : "");
}

// The commands that ask before they replace or leave a modified palette.
enum TAskingCommand { askNew, askOpen, askDrop, askRecent, askExit, askEsc, askClose, askImport };

} // namespace

// Needed for the QTest column in which AskingCommandsFollowTheAnswer_data() hands the answer over.
Q_DECLARE_METATYPE(TSaveChangesAnswer)

class tst_Main : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this once before all tests, init() and cleanup() around each test and each of
    // its data rows, and a slot ending in _data before the test of the same name, to fill its
    // table. It takes every other private slot for a test, so the helpers stand in a plain private
    // section below, where they are not run by themselves.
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
    void EachWayToAColourAnnouncesItOnce_data();
    void EachWayToAColourAnnouncesItOnce();
    void SettingsFileOfAFullRunIsPinned();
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
    void EnterWithAnotherNotationsTextSaysWhy_data();
    void EnterWithAnotherNotationsTextSaysWhy();
    void PasteButtonSaysWhatItCannotUse_data();
    void PasteButtonSaysWhatItCannotUse();
    void PasteTakesTheClipboardsColour_data();
    void PasteTakesTheClipboardsColour();
    void PasteOffersAnImagesPaletteInsteadOfTheMessage();
    void CopyTakesWhatTheEditHolds();
    void CopyAsEntriesRunTheirNotationsCopy_data();
    void CopyAsEntriesRunTheirNotationsCopy();
    void TemplateInCopyAsCopiesTheActiveColour();
    void CtrlShiftCInAnEditCopiesItsText_data();
    void CtrlShiftCInAnEditCopiesItsText();
    void ColorCommandsHaveTheirKeys();
    void IndicatorClicksCopyTheirCaptions_data();
    void IndicatorClicksCopyTheirCaptions();
    void ComboBoxChoiceBecomesActive();
    void MoreAndLessFollowTheStateAndTheSettings();
    void CaptionButtonsAndActionsShowAndHide();
    void AllEightSamplesShowAtTheDesignSize();
    void ContrastToggleAppendsRatiosAndIsKept();
    void ButtonsTakeTheLookOfTheRgbOkButton();
    void ScreenPickerButtonOpensThePicker();
    void PickerOkMakesTheColorCurrent();
    void RegionsHaveTheirPlaces_data();
    void RegionsHaveTheirPlaces();
    void RegionsHaveTheirSettings();
    void SplitterKeepsTheLeftColumnWidth();
    void LeftColumnScrollsWhenTheWindowIsLow();
    void TabFollowsTheLeftColumn();
    void AccessibleNamesOfTheRegions();
    void HintsOfEveryWidgetAreRendered();
    void UnlabelledButtonsSayWhatTheyDoInFull();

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
    void DeleteAndCtrlAActInTheGridOnly();
    void CtrlUpAndDownMoveTheSelectedRowsOneUndoStepEach();
    void WindowShortcutsRunTheirCommands_data();
    void WindowShortcutsRunTheirCommands();
    void SelectedRowBecomesTheCurrentColor();
    void MarkerFollowsChangesSavesAndUndo();
    void ImportAddedIsUndoneByCtrlZ();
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
    // Gives null when no action has that name, and many tests go on to trigger() at once.
    // EveryActionHasATableRow() holds the names in use against the table.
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
    QString IniPath() const { return FDir->filePath(QStringLiteral("hueset.ini")); }
    QString ExePath() const { return FDir->filePath(QStringLiteral("hueset")); }

    // A window whose palette dialogs FDialogs answers.
    void NewForm(const QStringList &Arguments = {}, const QString &Exe = {});
    QString WriteJson(const QString &Name, const std::vector<TPaletteRow> &Rows) const;
    QString WriteIni(const QString &Name, const std::vector<TPaletteRow> &Rows) const;
    int Rows() const { return Ng(*FForm)->model()->rowCount(); }
    // The typed rows, for comparing colours and names without the detour over the cell texts,
    // which the tests read through the grid's own model() where they want them.
    const TPaletteGridModel &Model() const { return *FForm->Palette().Model(); }
    // Adds a colour through the action, as the button does.
    void AddColor(TColor Color, const QString &Name = {});
    // Drags the file onto Target (the window when none) and drops it there.
    void Drop(const QString &FileName, QWidget *Target = nullptr);
    QAction *RecentEntry(const QString &FileName) const;
    void RunAsking(int Command);

    // Members are destroyed from the last to the first, so the window goes before the dialogs it
    // points to and before the folder it writes into. cleanup() keeps the same order.
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TScriptedPaletteDialogs> FDialogs;
    std::unique_ptr<TFormMain> FForm;
};

void tst_Main::initTestCase()
{
    // Redirects QStandardPaths to test locations for this process. Several tests delete the
    // per-user palettes folder and settings file, and these must not be the user's real ones.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_Main::init()
{
    // The folder comes first, as the window derives the places of its settings and palettes from a
    // path in it. The window is built but not shown: actions, state and files work unshown, and a
    // test that needs focus, keys or a finished layout shows it and waits until it is exposed or
    // active.
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    NewForm();
}

void tst_Main::cleanup()
{
    FForm.reset();
    FDialogs.reset();
    FDir.reset();
}

void tst_Main::NewForm(const QStringList &Arguments, const QString &Exe)
{
    // The old window is destroyed before its dialogs are replaced, as it holds a plain pointer to
    // them. The new one gets the scripted dialogs after it is built, so its constructor runs
    // without them.
    FForm.reset();
    FDialogs = std::make_unique<TScriptedPaletteDialogs>();
    // An empty Exe means the path in the temporary folder. A path in a folder that cannot be
    // written makes the window use the per-user folders instead, as for an installed program.
    FForm = std::make_unique<TFormMain>(Exe.isEmpty() ? ExePath() : Exe, Arguments);
    FForm->Palette().SetDialogs(FDialogs.get());
}

void tst_Main::ActionsFollowTheirTable_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Caption");
    QTest::addColumn<QString>("Hint");
    QTest::addColumn<QKeySequence>("Shortcut");
    QTest::addColumn<bool>("Image");
    QTest::addColumn<QString>("Category");
    // Carries two kinds of absence: a null string for an action that is not on the toolbar, an
    // empty one for a button that shows its image alone. QString::fromLatin1("") is empty but not
    // null, so the test can tell the two apart with isNull().
    QTest::addColumn<QString>("Toolbar");
    for (const TActionRow &row : ActionRows()) {
        const QString name = QString::fromLatin1(row.Name);
        // The category is derived from the name instead of standing in the table: the nine set and
        // nine copy actions of the converter panel have one. The trailing underscore matters, as
        // it keeps actCopyColor out, which has no category.
        const bool setOrCopy = name.startsWith("actSetColor_") || name.startsWith("actCopyColor_");
        QTest::newRow(row.Name) << name << QString::fromLatin1(row.Caption) << QString::fromLatin1(row.Hint)
                                << row.Shortcut << row.Image
                                << (setOrCopy ? QString("Set & Copy Color") : QString())
                                << (row.Toolbar ? QString::fromLatin1(row.Toolbar) : QString());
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

    const QList<QAction *> found = FForm->findChildren<QAction *>(Name);
    // Exactly one, because other tests fetch the action with findChild(), which would silently
    // pick one of several with the same name.
    QCOMPARE(found.size(), 1);
    QAction *action = found.front();
    // The shown caption; "&" marks the mnemonic, which every menu entry has.
    QCOMPARE(action->text().remove(u'&'), QString(Caption).remove(u'&'));
    bool inMenu = false;
    // associatedObjects() lists what the action was added to, toolbars as well as menus, hence the
    // cast: an action that is shown as a button alone needs no mnemonic.
    for (const QObject *shown : action->associatedObjects())
        inMenu = inMenu || qobject_cast<const QMenu *>(shown);
    if (inMenu)
        QVERIFY2(!QKeySequence::mnemonic(action->text()).isEmpty(), qPrintable(action->text()));
    QCOMPARE(action->statusTip(), Hint);
    if (!Hint.isEmpty())
        QCOMPARE(action->toolTip(), Hint);
    QCOMPARE(action->shortcut(), Shortcut);
    QCOMPARE(action->property("category").toString(), Category);

    QCOMPARE(!action->icon().isNull(), Image);
    // An icon can be non-null and still draw nothing. More than 20 of the 400 pixels of a 20 x 20
    // picture have to be opaque, which an empty picture fails.
    if (Image)
        QVERIFY(OpaquePixels(action->icon().pixmap(QSize(20, 20)).toImage()) > 20);

    auto *bar = FForm->findChild<QToolBar *>("tbMain");
    auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
    // The pointer is null when the action has no widget on the bar or one that is no QToolButton,
    // and this has to agree with a null Toolbar column. Rows without a button end after this
    // check.
    QCOMPARE(button != nullptr, !Toolbar.isNull());
    if (!button)
        return;
    QCOMPARE(button->toolButtonStyle(),
             Toolbar.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    if (!Toolbar.isEmpty())
        QCOMPARE(button->text(), Toolbar);
}

void tst_Main::EveryActionHasATableRow()
{
    // One compare of two sorted lists works both ways: an action without a row and a row without
    // an action both make them differ, and so does a name used twice. Actions without an object
    // name, such as separators, are left out.
    QStringList rows;
    for (const TActionRow &row : ActionRows())
        rows << QString::fromLatin1(row.Name);
    QStringList named;
    for (const QAction *action : FForm->findChildren<QAction *>())
        if (!action->objectName().isEmpty())
            named << action->objectName();
    rows.sort();
    named.sort();
    QCOMPARE(named, rows);
}

void tst_Main::MenusListTheirEntriesInOrder()
{
    const QList<QAction *> menus = FForm->menuBar()->actions();
    QCOMPARE(menus.size(), 3);
    // The shown titles; "&" only marks the key that opens the menu.
    QCOMPARE(menus[0]->text().remove(u'&'), QString("File"));
    QCOMPARE(menus[1]->text().remove(u'&'), QString("Palette"));
    QCOMPARE(menus[2]->text().remove(u'&'), QString("Color"));
    // Separators count as entries, so a command that slips across a line is caught as well as one
    // out of order. A submenu stands under the name of its QMenu, as EntryNames() gives it.
    QCOMPARE(
        EntryNames(menus[0]->menu()->actions()),
        QStringList({"actNewPalette", "actOpenPalette", "mnuOpenRecent", "-", "actSavePalette", "actSaveAs",
                     "-", "actImportPalette", "actExportPalette", "-", "actStayOnTop", "-", "actExit"}));
    QCOMPARE(EntryNames(menus[1]->menu()->actions()),
             QStringList({"actUndo", "actRedo", "-", "actSelectAll", "actRemoveSelected", "actMoveRowsUp",
                          "actMoveRowsDown", "-", "actClearPalette", "-", "actPaletteFromImage"}));
    const auto *pop = FForm->findChild<QMenu *>("popNg");
    QVERIFY(pop);
    // The popup repeats the Palette menu up to "Clear palette" and ends there, without the command
    // that takes a palette from an image.
    QCOMPARE(EntryNames(pop->actions()),
             QStringList({"actUndo", "actRedo", "-", "actSelectAll", "actRemoveSelected", "actMoveRowsUp",
                          "actMoveRowsDown", "-", "actClearPalette"}));
    QCOMPARE(FForm->findChild<QMenu *>("mnuOpenRecent")->title().remove(u'&'), QString("Open recent"));
    QCOMPARE(EntryNames(menus[2]->menu()->actions()),
             QStringList({"actPasteColorFromClipboard", "actScreenPicker", "actOpenImageToPick", "-",
                          "actAddColorToPalette", "actReplaceSelectedColor", "mnuCopyAs", "actCopyColor",
                          "mnuCopyFormat", "actCopyPickedColor", "-", "actShowPanelCaptions",
                          "actHidePanelCaptions", "actMoreLessConverters", "-", "mnuAdjust",
                          "mnuSimulateVision"}));
    const auto *copyAs = FForm->findChild<QMenu *>("mnuCopyAs");
    QCOMPARE(copyAs->title().remove(u'&'), QString("Copy as"));
    QCOMPARE(
        EntryNames(copyAs->actions()),
        QStringList({"actCopyAs_RGB", "actCopyAs_RgbPercent", "actCopyAs_BGR", "actCopyAs_Html",
                     "actCopyAs_DelphiHex", "actCopyAs_DelphiInt", "actCopyAs_CppHex", "actCopyAs_CMYK",
                     "actCopyAs_HSL", "-", "actCopyAs_CssHex", "actCopyAs_CssHexUpper", "actCopyAs_CssRgb",
                     "actCopyAs_CssRgbComma", "actCopyAs_CssHsl", "actCopyAs_CssHslComma"}));
    const auto *formats = FForm->findChild<QMenu *>("mnuCopyFormat");
    QCOMPARE(formats->title().remove(u'&'), QString("Copy format"));
    // Nine notations and six CSS forms, 9 + 6 = 15, with no separator between them; a separator
    // would be counted here as an action.
    QCOMPARE(formats->actions().size(), 15);
}

void tst_Main::MenusOpenFromTheKeyboard_data()
{
    QTest::addColumn<int>("Key");
    QTest::addColumn<QString>("Menu");
    // The letters are the mnemonics of the three titles. A title that gets another mnemonic breaks
    // its row here, while MenusListTheirEntriesInOrder() removes the "&" and does not notice.
    QTest::newRow("Alt+F") << int(Qt::Key_F) << "mnuFile";
    QTest::newRow("Alt+P") << int(Qt::Key_P) << "mnuPalette";
    QTest::newRow("Alt+C") << int(Qt::Key_C) << "mnuColor";
}

void tst_Main::MenusOpenFromTheKeyboard()
{
    QFETCH(int, Key);
    QFETCH(QString, Menu);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    auto *opened = FForm->findChild<QMenu *>(Menu);
    QVERIFY(opened);
    QVERIFY(!opened->isVisible());
    // Sent to the window and not to the menu bar, as a user's key would be. Mnemonics act as
    // shortcuts of the active window, which is why the test waits for the activation and not just
    // for the exposure.
    QTest::keyClick(FForm.get(), Qt::Key(Key), Qt::AltModifier);
    QTRY_VERIFY(opened->isVisible());
    // An open menu is a popup that takes the input, so it is closed before cleanup() destroys the
    // window.
    opened->close();
}

void tst_Main::ToolbarListsItsEntriesInOrder()
{
    const auto *bar = FForm->findChild<QToolBar *>("tbMain");
    QVERIFY(bar);
    // pnMainToolbarBg and tbMainSpacer are widgets hosted by the bar. Their actions have no name,
    // so EntryNames() needs the bar itself to find what they show.
    QCOMPARE(EntryNames(bar->actions(), bar),
             QStringList({"actNewPalette", "actOpenPalette", "-", "actSavePalette",
                          "actPasteColorFromClipboard", "-", "actSelectAll", "actRemoveSelected", "-",
                          "pnMainToolbarBg", "tbMainSpacer", "actStayOnTop"}));
}

void tst_Main::ShortcutTriggersItsAction()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    // The spies stand before the first key is sent. Each has to count one: a key that fires no
    // action leaves its spy at zero, and one that fires twice makes it two.
    QSignalSpy open(Action("actOpenPalette"), &QAction::triggered);
    QSignalSpy saveAs(Action("actSaveAs"), &QAction::triggered);
    QTest::keyClick(FForm.get(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(FForm.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(open.size(), 1);
    QCOMPARE(saveAs.size(), 1);
    // Each reached its command, which asked for a file in the palettes folder.
    QCOMPARE(FDialogs->OpenFolders, QStringList{FForm->PalettesDir()});
    QCOMPARE(FDialogs->SaveFolders, QStringList{FForm->PalettesDir()});
    // The palette is untitled, so Save has to ask for a file just as Save as does, and the second
    // entry comes from it. The scripted dialogs name no file here, which counts as a cancel, so
    // the Save as before did not give the palette a name.
    QTest::keyClick(FForm.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(FDialogs->SaveFolders.size(), 2);
}

void tst_Main::StartsUntitledAtDesignSize()
{
    // The two titles are equal as long as no file is open. With a file the window title shows the
    // whole path and the application title the bare name.
    QCOMPARE(FForm->windowTitle(), QString("Hueset 1.0 BETA 2 - UNTITLED"));
    QCOMPARE(FForm->ApplicationTitle(), QString("Hueset 1.0 BETA 2 - UNTITLED"));
    QCOMPARE(FForm->size(), QSize(1048, 704));
    QCOMPARE(FForm->minimumHeight(), 460);
    QCOMPARE(FForm->SelectedColor(), RgbToColor(51, 51, 51));
    QVERIFY(FForm->State().MoreConverters());
    QVERIFY(!FForm->State().StayOnTop());
    QVERIFY(!FForm->State().PaletteModified());
    QVERIFY(FForm->State().PaletteFileName().isEmpty());
    QCOMPARE(FForm->State().UntitledName(), QString("UNTITLED"));
    QCOMPARE(FForm->State().ModifiedMarker(), QString(" *"));
    // The step in pixels from one sample line of the preview to the next; the tests of the
    // captions count with the same 25.
    QCOMPARE(FForm->CaptionSpacing(), 25);
    QCOMPARE(FForm->objectName(), QString("FormMain"));
}

void tst_Main::TitleFollowsTheStateWithoutBeingAsked()
{
    TMainState &state = FForm->State();
    // Nothing but the state is changed, and no such file has to exist: the titles must follow the
    // change of the state without a call to the window.
    state.SetPaletteFileName("/pal/warm.hueset");
    QCOMPARE(FForm->windowTitle(), QString("Hueset 1.0 BETA 2 - /pal/warm.hueset"));
    QCOMPARE(FForm->ApplicationTitle(), QString("Hueset 1.0 BETA 2 - warm.hueset"));
    state.SetPaletteModified(true);
    QCOMPARE(FForm->windowTitle(), QString("Hueset 1.0 BETA 2 - /pal/warm.hueset *"));
    QCOMPARE(FForm->ApplicationTitle(), QString("Hueset 1.0 BETA 2 - warm.hueset *"));
    // An empty file name means untitled. The marker stays, as giving up the name does not save
    // anything.
    state.SetPaletteFileName(QString());
    QCOMPARE(FForm->windowTitle(), QString("Hueset 1.0 BETA 2 - UNTITLED *"));
    state.SetPaletteModified(false);
    QCOMPARE(FForm->windowTitle(), QString("Hueset 1.0 BETA 2 - UNTITLED"));
    QCOMPARE(FForm->ApplicationTitle(), QString("Hueset 1.0 BETA 2 - UNTITLED"));
}

void tst_Main::PalettesFolderIsBesideExecutable()
{
    QCOMPARE(FForm->PalettesDir(), FDir->path() + "/palettes");
    QCOMPARE(FForm->IniFileName(), FDir->path() + "/hueset.ini");
    // Knowing the folder's path must not create it: the window is built, but no dialog has asked
    // for the folder yet.
    QVERIFY(!QFileInfo::exists(FForm->PalettesDir()));
}

void tst_Main::PalettesFolderOfAnInstalledProgramIsPerUserAndNotMadeAtStart()
{
    FForm.reset();
    const QString palettes = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/palettes";
    // A folder left over from an earlier run would fail the last check although this window did
    // not make it, so it goes before the window is built.
    QDir(palettes).removeRecursively();
    // A folder that does not exist cannot be written, as /usr/bin cannot.
    FForm = std::make_unique<TFormMain>(FDir->filePath("missing/hueset"), QStringList());
    QCOMPARE(FForm->PalettesDir(), palettes);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QVERIFY(!QFileInfo::exists(palettes));
    QVERIFY(FForm->close());
    FForm.reset();
    // This window wrote its settings into the per-user folder, which the temporary folder does not
    // take along when it goes. Left there, the file would be read by the next test that falls back
    // to that folder.
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/hueset.ini");
}

void tst_Main::StayOnTopTogglesHintAndTick()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QAction *stayOnTop = Action("actStayOnTop");
    stayOnTop->trigger();
    QVERIFY(FForm->State().StayOnTop());
    // QWidget hides a window whose flags are changed with setWindowFlags(), so a toggle that does
    // not show it again leaves the user without it. That is why the visibility is checked after
    // switching on and again after switching off.
    QVERIFY(FForm->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(stayOnTop->isChecked());
    QVERIFY(FForm->isVisible());

    stayOnTop->trigger();
    QVERIFY(!FForm->State().StayOnTop());
    QVERIFY(!FForm->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!stayOnTop->isChecked());
    QVERIFY(FForm->isVisible());
}

void tst_Main::StayOnTopKeepsBounds()
{
    FForm->setGeometry(120, 90, 900, 600);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // Taken once the window is exposed, since the platform may move or fit it when it first
    // appears. What counts is that both toggles leave it at the place it has then.
    const QRect before = FForm->geometry();
    Action("actStayOnTop")->trigger();
    QCOMPARE(FForm->geometry(), before);
    Action("actStayOnTop")->trigger();
    QCOMPARE(FForm->geometry(), before);
}

void tst_Main::EscClosesWindow()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    // No popup or dialog is open, so this Escape is the window's own. The palette is unmodified,
    // so no question comes between the key and the close.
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
    const QString titleBefore = FForm->windowTitle();
    // Has to exist before the guarded call, which returns only after the box it shows is gone.
    TMessageBoxWatcher watcher;
    bool ranOn = false;
    FForm->RunGuarded([&ranOn] {
        throw EAppError(QStringLiteral("Cannot convert \"xyz\" to color"));
        ranOn = true;
    });
    // One box with OK as its single button, as an error leaves nothing to decide. The error ends
    // the command and not the program: the window stays open under its old title.
    QCOMPARE(watcher.Shown.size(), 1);
    const TShownBox &shown = watcher.Shown.front();
    QCOMPARE(shown.Text, QString("Cannot convert \"xyz\" to color"));
    QCOMPARE(shown.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(shown.Icon, QMessageBox::Critical);
    QCOMPARE(shown.Title, FForm->ApplicationTitle());
    QVERIFY(shown.OverVisibleWindow);
    QVERIFY(!ranOn);
    QVERIFY(FForm->isVisible());
    QCOMPARE(FForm->windowTitle(), titleBefore);
}

void tst_Main::ErrorsAreShownByKind_data()
{
    // Each row throws a type of its own, because the handler goes by the type and not by the
    // wording. EFileError and std::runtime_error both say "Cannot create file" here, yet the first
    // text is shown as it is and the second with "Internal error: " in front.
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
    TMessageBoxWatcher watcher;
    // Returns normally for every row: RunGuarded() catches the project's own errors and the
    // standard exceptions alike and lets none of them out to the caller.
    FForm->RunGuarded(Raise);
    QCOMPARE(watcher.Shown.size(), 1);
    QCOMPARE(watcher.Shown.front().Text, Text);
    QCOMPARE(watcher.Shown.front().Icon, QMessageBox::Critical);
}

void tst_Main::CommandWithoutErrorShowsNoBox()
{
    TMessageBoxWatcher watcher;
    bool ran = false;
    FForm->RunGuarded([&ran] { ran = true; });
    // Gives a box that might come up late the time to do so; without the wait an empty list would
    // prove little.
    QTest::qWait(20);
    QVERIFY(ran);
    QVERIFY(watcher.Shown.isEmpty());
}

void tst_Main::SettingsPathThatIsAFolderGivesOneMessageOverTheWindow()
{
    FForm.reset();
    // The window of init() stored its state on the way out.
    QFile::remove(IniPath());
    // A folder in the place of the file makes both the load and the save fail. Unlike taken-away
    // file permissions, this also works when the tests run as root, for whom permissions do not
    // count.
    QVERIFY(QDir(FDir->path()).mkdir("hueset.ini"));
    TMessageBoxWatcher watcher;
    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    QTest::qWait(20);
    // Unreadable settings count as missing.
    QVERIFY(watcher.Shown.isEmpty());
    QCOMPARE(FForm->SelectedColor(), RgbToColor(51, 51, 51));
    QVERIFY(FForm->State().MoreConverters());
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    FForm->close();
    FForm.reset();
    QTest::qWait(20);
    // One message for the whole shutdown. The window is closed and then destroyed, and both steps
    // may want to store something, but the user is to hear of the failure once. The wait before
    // this line gives a second box the time to appear.
    QCOMPARE(watcher.Shown.size(), 1);
    const TShownBox &shown = watcher.Shown.front();
    QVERIFY2(shown.Title.startsWith("Hueset"), qPrintable(shown.Title));
    QVERIFY2(shown.Text.contains("hueset.ini"), qPrintable(shown.Text));
    QVERIFY(shown.OverVisibleWindow);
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
    const QString filePath = FDir->filePath("warm.hueset");
    // The file is really created, though empty, because a path alone does not tell a file from a
    // folder.
    QVERIFY(WriteAll(filePath, {}));

    QMimeData data;
    if (Kind == "file")
        data.setUrls({QUrl::fromLocalFile(filePath)});
    else if (Kind == "folder")
        data.setUrls({QUrl::fromLocalFile(FDir->path())});
    else if (Kind == "web")
        data.setUrls({QUrl("https://example.org/warm.hueset")});
    else
        data.setText(filePath);

    // Handed straight to the window instead of starting a real drag, which would run an event loop
    // of its own until the mouse button is released.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Starts refused, so a handler in the window has to accept it for the first row to pass; an
    // event nobody looks at stays refused.
    enter.setAccepted(false);
    QApplication::sendEvent(FForm.get(), &enter);
    QCOMPARE(enter.isAccepted(), Accepted);
}

void tst_Main::FirstDroppedFileSkipsFoldersAndRemoteItems()
{
    const QString first = FDir->filePath("first.hueset");
    const QString second = FDir->filePath("second.hueset");
    for (const QString &path : {first, second})
        QVERIFY(WriteAll(path, {}));
    QMimeData data;
    // The two items in front, a remote address and a folder, have to be passed over without ending
    // the search. Of the two files the earlier one wins.
    data.setUrls({QUrl("https://example.org/a.hueset"), QUrl::fromLocalFile(FDir->path()),
                  QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    QCOMPARE(FirstDroppedFile(&data), first);

    QMimeData none;
    none.setUrls({QUrl::fromLocalFile(FDir->path())});
    QCOMPARE(FirstDroppedFile(&none), QString());
    // A drag that carries no data object at all gives the same empty result as one without files.
    QCOMPARE(FirstDroppedFile(nullptr), QString());
}

void tst_Main::SettingsAreWrittenOnClose()
{
    // The file must not exist beforehand: the compare below covers all of its bytes, so key order,
    // CRLF line ends and the blank line after each section are fixed along with the values. In an
    // existing file the keys would keep the places they had.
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

void tst_Main::SettingsFileOfAFullRunIsPinned()
{
    // Every unit that keeps state between runs has its section: the bytes of a
    // new file, and of the same file after a second run.
    const QString palette = WriteJson("warm.hueset", TwoRows);
    // Loading enters the file in the recent list of the settings at once, while the other sections
    // follow at the close. That is why [RecentPalettes] comes first in the new file.
    FForm->Palette().FileCommands()->LoadPaletteFromFile(palette);
    // Within the test platform's 800 x 600 screen, so the bounds come back as they were.
    FForm->setGeometry(60, 40, 700, 520);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    auto *splitter = FForm->findChild<TQHAdvSplitter *>("QHAdvSplitter1");
    QVERIFY(splitter);
    // The splitter is 6 pixels wide, so x = 3 lies in its middle. The single move of 37 to the
    // left takes the column from 437 to 400, the number stored for the splitter.
    const QPoint grip(3, splitter->height() / 2);
    QTest::mousePress(splitter, Qt::LeftButton, {}, grip);
    QTest::mouseMove(splitter, grip + QPoint(-37, 0));
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, grip + QPoint(-37, 0));
    FForm->findChild<QCheckBox *>("chAllowDuplicates")->setChecked(true);
    // Switched on in this run and off in the second. ShowContrast is written for the on state and
    // has to disappear from the file for the off state, which only a second run on the same file
    // can show.
    FForm->findChild<QToolButton *>("sbtnContrast")->click();
    FForm->SelectColor(RgbToColor(255, 102, 0));
    // Read before the close. The platform may have a say in where the frame stands, so its
    // position goes into the expected bytes as a measured number and not as a constant.
    const QPoint place = FForm->pos();
    QVERIFY(FForm->close());
    const QByteArray recent = "[RecentPalettes]\r\nFile1=" + palette.toUtf8() + "\r\n\r\n";
    const QByteArray window =
        "[FormMain]\r\nFormMain.Maximized=0\r\nFormMain.Width=700\r\nFormMain.Height=520\r\n"
        "FormMain.Left=" +
        QByteArray::number(place.x()) + "\r\nFormMain.Top=" + QByteArray::number(place.y()) +
        "\r\nchAllowDuplicates.AllowGrayed=0\r\nchAllowDuplicates.State=1\r\n\r\n";
    const QByteArray splitterSection = "[QHAdvSplitter1]\r\nQHAdvSplitter1=400\r\n\r\n";
    const auto written = [this] {
        // The times in the history are the run's own; everything else is pinned.
        QString text = QString::fromLatin1(ReadAll(IniPath())); // byte for byte
        // Looking behind and ahead limits the match to a UTC time between the comma after a colour
        // and the end of its line, while the comma and the CRLF stay in the text. The fraction of
        // a second is optional, as the time may be written with or without it.
        text.replace(
            QRegularExpression("(?<=,)\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(\\.\\d+)?Z(?=\\r\\n)"),
            "TIME");
        return text.toLatin1();
    };
    // Sections stand in the order in which they were first written: the recent list, then MAIN,
    // the history, the window's bounds and the splitter. A unit that writes at another moment
    // moves its section and fails here.
    QCOMPARE(written(), Bom + recent +
                            "[MAIN]\r\nMoreColorConv=1\r\nLastColor=#FF6600\r\nShowContrast=1\r\n\r\n" +
                            "[HISTORY]\r\nColor1=#FF6600,TIME\r\n\r\n" + window + splitterSection);

    NewForm();
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    FForm->findChild<QToolButton *>("sbtnContrast")->click();
    // A second colour goes to the front of the history: #010203 becomes Color1 and #FF6600 of the
    // first run moves to Color2.
    FForm->SelectColor(RgbToColor(1, 2, 3));
    QVERIFY(FForm->close());
    // The history is written anew, at the end.
    QCOMPARE(written(), Bom + recent + "[MAIN]\r\nMoreColorConv=1\r\nLastColor=#010203\r\n\r\n" + window +
                            splitterSection +
                            "[HISTORY]\r\nColor1=#010203,TIME\r\nColor2=#FF6600,TIME\r\n\r\n");
}

void tst_Main::SettingsAreReadAtStart_data()
{
    QTest::addColumn<QByteArray>("Main");
    QTest::addColumn<TColor>("Color");
    QTest::addColumn<bool>("More");
    // What the MAIN section has to hold after the close. Keys that were there keep their place and
    // missing ones are added behind them: a file that gives LastColor gets MoreColorConv after it,
    // and a file that gives MoreColorConv gets LastColor after that.
    QTest::addColumn<QByteArray>("Written");
    QTest::newRow("red") << QByteArray("LastColor=#FF0000\r\n") << RgbToColor(255, 0, 0) << true
                         << QByteArray("LastColor=#FF0000\r\nMoreColorConv=1\r\n");
    // The digits of the short form are doubled one by one, F60 to FF6600, and the save writes the
    // full form with the "#" that was missing.
    QTest::newRow("short form") << QByteArray("LastColor=F60\r\n") << RgbToColor(255, 102, 0) << true
                                << QByteArray("LastColor=#FF6600\r\nMoreColorConv=1\r\n");
    // The settings take no rgb() text, though the RGB edit of the window does. The window falls
    // back to the start colour, and that one is saved in place of the unusable text.
    QTest::newRow("no colour") << QByteArray("LastColor=rgb(1,2,3)\r\n") << RgbToColor(51, 51, 51) << true
                               << QByteArray("LastColor=#333333\r\nMoreColorConv=1\r\n");
    QTest::newRow("fewer converters")
        << QByteArray("MoreColorConv=0\r\nLastColor=#0000FF\r\n") << RgbToColor(0, 0, 255) << false
        << QByteArray("MoreColorConv=0\r\nLastColor=#0000FF\r\n");
    // A value that is not a number counts as missing and gives the default, all converters shown;
    // the save then replaces the text by 1.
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
    // Destroyed before the file is prepared, because a window stores its state on the way out and
    // would otherwise write over it.
    FForm.reset();
    QVERIFY(WriteAll(IniPath(), Bom + "[MAIN]\r\n" + Main));
    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    QCOMPARE(FForm->SelectedColor(), Color);
    QCOMPARE(FForm->State().MoreConverters(), More);
    QVERIFY(FForm->close());
    const QByteArray after = ReadAll(IniPath());
    // The blank line and [FormMain] right behind the expected keys show that nothing else was
    // added to MAIN. No [HISTORY] comes between them either: a colour that is read at the start is
    // not a pick.
    QVERIFY2(after.startsWith(Bom + "[MAIN]\r\n" + Written + "\r\n[FormMain]\r\n"), after.constData());
}

void tst_Main::OtherSectionsSurviveTheSave()
{
    FForm.reset();
    // Narrower than the test platform's 800-pixel screen, so the width comes back as it was.
    QVERIFY(WriteAll(IniPath(), "[FormMain]\r\nFormMain.Width=700\r\n[MAIN]\r\nLastColor=#00FF00\r\n"));
    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    QCOMPARE(FForm->SelectedColor(), RgbToColor(0, 255, 0));
    FForm->SelectColor(RgbToColor(1, 2, 3));
    QVERIFY(FForm->close());
    const QByteArray after = ReadAll(IniPath());
    // The file had no byte order mark and [FormMain] in front of [MAIN]. The save adds the mark,
    // keeps the order of the sections and leaves the width as it was.
    QVERIFY2(after.startsWith(Bom + "[FormMain]\r\nFormMain.Width=700\r\n"), after.constData());
    // The history of the colour chosen follows "MAIN".
    QVERIFY2(
        after.contains(
            "\r\n\r\n[MAIN]\r\nLastColor=#010203\r\nMoreColorConv=1\r\n\r\n[HISTORY]\r\nColor1=#010203,"),
        after.constData());
}

void tst_Main::FailedSaveIsReportedAndWindowStillCloses()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // A folder in the settings file's place can be neither read nor replaced.
    QVERIFY(QDir(FDir->path()).mkdir("hueset.ini"));
    TMessageBoxWatcher watcher;
    // Lost settings do not keep the user in the program: the error is shown and the close goes
    // through. A palette that cannot be saved is treated the other way round, see
    // FailedSaveOnCloseKeepsTheWindowOpen().
    FForm->close();
    QCOMPARE(watcher.Shown.size(), 1);
    QVERIFY(watcher.Shown.front().Text.contains("hueset.ini"));
    QVERIFY(!FForm->isVisible());
}

void tst_Main::FormStorageIsSetUpForTheSettingsFile()
{
    const TQHFormIniStorage *storage = FForm->findChild<TQHFormIniStorage *>("QHFormIniStorage1");
    QVERIFY(storage);
    QCOMPARE(storage->Form(), FForm.get());
    QCOMPARE(storage->Encoding(), teUTF8);
    // The text in angle brackets is a placeholder; ExpandedSection() replaces it with the object
    // name of the form.
    QCOMPARE(storage->Section(), QString("<FormName>"));
    QCOMPARE(storage->ExpandedSection(), QString("FormMain"));
    // Storage and window have to share one ini object in memory. With two copies of the same file,
    // the one saved last would undo the sections the other one wrote.
    QCOMPARE(storage->IniFile(), &FForm->Settings().Ini());
    QCOMPARE(FForm->Settings().FileName(), FForm->IniFileName());
    // What is loaded and what is stored are two separate sets that have to agree, or a value would
    // be written and never read back. The contents of edits, memos and combo boxes are off in
    // both; the state of check boxes and the maximized flag are on.
    for (const TQHStorageParams *params : {&storage->ParamsToLoad(), &storage->ParamsToStore()}) {
        QVERIFY(!params->ComboBoxes.ItemIndex);
        QVERIFY(!params->ComboBoxes.Text);
        QVERIFY(!params->Edits.Text);
        QVERIFY(!params->Memos.Lines);
        QVERIFY(params->CheckBoxes.State && params->CheckBoxes.AllowGrayed && params->Form.Maximized);
    }
    QCOMPARE(ChAllowDuplicates(*FForm)->text(), QString("Allow duplicates"));
    QVERIFY(!ChAllowDuplicates(*FForm)->isChecked());
}

void tst_Main::BoundsAndAllowDuplicatesSurviveARestart()
{
    // Within the test platform's 800 x 600 screen: larger bounds come back fitted to it.
    FForm->setGeometry(60, 40, 700, 520);
    ChAllowDuplicates(*FForm)->setChecked(true);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // pos() counts the window frame in and size() leaves it out. This pair is what the file holds
    // as Left, Top, Width and Height; geometry() would give the position without the frame.
    const QRect bounds(FForm->pos(), FForm->size());
    QVERIFY(FForm->close());

    // The new window is constructed before the assignment destroys the closed one, so it can rely
    // on nothing but what close() has already written.
    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    QCOMPARE(QRect(FForm->pos(), FForm->size()), bounds);
    QVERIFY(ChAllowDuplicates(*FForm)->isChecked());
    QVERIFY(!FForm->windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(FForm->SelectedColor(), RgbToColor(51, 51, 51));
}

void tst_Main::MaximizedWindowRestartsMaximized()
{
    FForm->setGeometry(100, 80, 700, 500);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // This first run stores ordinary bounds of 700 x 500. The second run is closed while maximized
    // and must leave these numbers in the file, or leaving the maximized state after a restart
    // would not lead back to the old size.
    QVERIFY(FForm->close());
    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    FForm->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QTRY_VERIFY(FForm->isMaximized());
    QVERIFY(FForm->close());

    const TMemIniFile ini(IniPath(), TTextEncoding::Utf8);
    QCOMPARE(ini.ReadString("FormMain", "FormMain.Maximized", ""), QString("1"));
    QCOMPARE(ini.ReadInteger("FormMain", "FormMain.Width", 0), 700);
    QCOMPARE(ini.ReadInteger("FormMain", "FormMain.Height", 0), 500);

    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    QVERIFY(FForm->windowState().testFlag(Qt::WindowMaximized));
    // The window is not shown yet, so it still has its normal size while the maximized state is
    // already set; the state takes effect when the window appears.
    QCOMPARE(FForm->size(), QSize(700, 500));
}

void tst_Main::FormStorageFollowsTheSettingsFileToTheUserFolder()
{
    FForm.reset();
    // A folder that does not exist cannot be written.
    const QString exe = FDir->filePath("missing/hueset");
    FForm = std::make_unique<TFormMain>(exe, QStringList());
    const QString userIni =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/hueset.ini";
    QCOMPARE(FForm->IniFileName(), userIni);
    // Removed after the window has been built, so that the file examined below can only come from
    // the close of this window and not from an earlier run.
    QFile::remove(userIni);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QVERIFY(FForm->close());
    const TMemIniFile ini(userIni, TTextEncoding::Utf8);
    // No colour was picked, no palette opened and the splitter not dragged, so there is no section
    // for the history, the recent files or the splitter.
    QCOMPARE(ini.ReadSections(), QStringList({"MAIN", "FormMain"}));
    FForm.reset();
    QVERIFY(QFile::remove(userIni));
}

void tst_Main::EditsAndComboBoxesOfTheWindowAreNotStored()
{
    // The two probes are children of the central widget, where the form storage would come across
    // them if it kept edits and combo boxes. Both hold a value other than their default, so they
    // are not missing merely because nothing had changed.
    auto *edit = new QLineEdit(FForm->centralWidget());
    edit->setObjectName("edProbe");
    edit->setText("typed");
    auto *combo = new QComboBox(FForm->centralWidget());
    combo->setObjectName("cbProbe");
    combo->addItems({"a", "b"});
    combo->setCurrentIndex(1);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QVERIFY(FForm->close());
    const QStringList keys = TMemIniFile(IniPath(), TTextEncoding::Utf8).ReadSection("FormMain");
    // Shows that the section was written at all; on an empty list of keys the loop below would
    // pass without checking anything.
    QVERIFY(keys.contains("chAllowDuplicates.State"));
    for (const QString &key : keys)
        QVERIFY2(!key.startsWith("edProbe") && !key.startsWith("cbProbe"), qPrintable(key));
}

void tst_Main::HintsStayEightSeconds()
{
    const auto *bar = FForm->findChild<QToolBar *>("tbMain");
    // The duration belongs to the widget and not to the action, so the button of each action is
    // asked for through the bar. The unit is milliseconds. Qt's default of -1 would derive the
    // time from the length of the text.
    for (const char *name : {"actNewPalette", "actStayOnTop", "actSelectAll"})
        QCOMPARE(bar->widgetForAction(Action(name))->toolTipDuration(), 8000);
    QCOMPARE(ChAllowDuplicates(*FForm)->toolTipDuration(), 8000);
}

QStringList tst_Main::EditTexts() const
{
    QStringList texts;
    // Follows EditNames, so the index of a name there is the index of its text here.
    // SetActionsMakeTheEditsColourCurrent() relies on this when it replaces the one entry that may
    // differ.
    for (const QString &name : EditNames)
        texts << Edit(name)->text();
    return texts;
}

void tst_Main::VerifyShows(TColor Color) const
{
    // The expected texts come from FormatNotation(), so this helper checks that the edits agree
    // with the active colour and not whether the formats are right; literal texts in other tests
    // do that.
    for (const TConverterRowDef &row : ConverterRows)
        QCOMPARE(FpSetColor(*FForm)->Edit(row.Notation)->text(), FormatNotation(row.Notation, Color));
    QCOMPARE(FForm->SelectedColor(), Color);
    QCOMPARE(CbColors(*FForm)->Selected(), Color);
    QCOMPARE(PreviewOf(*FForm)->pnColor->Appearance()->BackgroundColor(), Color);
    QCOMPARE(PnMainToolbarBg(*FForm)->pnToolbarActiveColor->Appearance()->BackgroundColor(), Color);
    // The second indicator shows the inverse and has to move with the first: for black it is
    // white.
    QCOMPARE(PnMainToolbarBg(*FForm)->pnToolbarActiveColorInverted->Appearance()->BackgroundColor(),
             InvertColor(Color));
    QCOMPARE(CaptionTexts(*PnMainToolbarBg(*FForm)->pnToolbarActiveColor),
             QStringList({FormatNotation(TNotation::Rgb, Color), FormatNotation(TNotation::Html, Color)}));
}

void tst_Main::EachWayToAColourAnnouncesItOnce_data()
{
    QTest::addColumn<QString>("Way");
    QTest::newRow("edit and OK") << "edit";
    QTest::newRow("paste") << "paste";
    QTest::newRow("grid row") << "row";
    QTest::newRow("cell edit") << "cell";
}

void tst_Main::EachWayToAColourAnnouncesItOnce()
{
    // The regions follow the one announcement; nothing shows a colour by a call of its own.
    QFETCH(QString, Way);
    const TColor color = RgbToColor(12, 34, 56);
    const QString palette = WriteJson("one.hueset", {{color, "navy"}, {RgbToColor(1, 1, 1), "black"}});
    FForm->Palette().FileCommands()->LoadPaletteFromFile(palette);
    // Made after the palette is loaded, so nothing the load may announce is counted.
    QSignalSpy announced(FForm.get(), &TFormMain::ActiveColorChanged);
    if (Way == "edit") {
        Edit("edRgb")->setText("rgb(12, 34, 56)");
        Action("actSetColor_RGB")->trigger();
    } else if (Way == "paste") {
        QGuiApplication::clipboard()->setText("#0C2238");
        Action("actPasteColorFromClipboard")->trigger();
    } else if (Way == "row") {
        // The grid's signals are raised by hand, as this test is about the window's answer to
        // them. That a click or an arrow key in the grid leads to the same result is checked in
        // SelectedRowBecomesTheCurrentColor().
        emit Ng(*FForm)->RowColorSelected(color);
    } else {
        emit Ng(*FForm)->ColorCellEdited(color);
    }
    QCOMPARE(announced.size(), 1);
    // The spy is a list of emissions and each emission a list of arguments: the first front() is
    // the one announcement, the second its colour.
    QCOMPARE(announced.front().front().value<TColor>(), color);
    if (Way == "cell") {
        // A Red, Green or Blue edit shows the colour but leaves cbColors as it was.
        QCOMPARE(FForm->SelectedColor(), StartColor);
        QCOMPARE(PreviewOf(*FForm)->pnColor->Appearance()->BackgroundColor(), color);
        QCOMPARE(FpSetColor(*FForm)->Edit(TNotation::Rgb)->text(), FormatNotation(TNotation::Rgb, color));
        return;
    }
    VerifyShows(color);
}

void tst_Main::RestartWith(const QByteArray &Main)
{
    // The old window may store its state when it goes, so the file is written after that.
    // SetDialogs() is not called for the new window; a test that needs FDialogs has to use
    // NewForm().
    FForm.reset();
    QVERIFY(WriteAll(IniPath(), Bom + "[MAIN]\r\n" + Main));
    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
}

void tst_Main::StartColourIsShownEverywhere()
{
    // The RGB edit pads each channel to three digits, while the row of the combo box gives the
    // same colour as 51,51,51.
    QCOMPARE(Edit("edRgb")->text(), QString("051,051,051"));
    VerifyShows(StartColor);
    // The third of 41 presets. ComboBoxChoiceBecomesActive() steps on from this row with the Down
    // key, so a changed order of the presets shows up there too.
    QCOMPARE(CbColors(*FForm)->currentIndex(), 2);
    QCOMPARE(CbColors(*FForm)->currentText(), QString("Gray 80%=51,51,51"));
    QCOMPARE(CbColors(*FForm)->count(), 41);
    for (const QString &name : EditNames)
        QVERIFY2(Edit(name)->isEnabled(), qPrintable(name));
    QCOMPARE(PnMainToolbarBg(*FForm)->pnCurrentColorDiag->toolTip(), RgbDiagramHint(StartColor));
    // The samples are there from the start, without a click on "Show".
    QCOMPARE(PreviewOf(*FForm)->pnColor->Captions()->Count(), 8);
    QVERIFY(PreviewOf(*FForm)->pnColor->Captions()->Items(0)->Visible());
}

void tst_Main::StartSettingsActThroughTheRegions_data()
{
    QTest::addColumn<QByteArray>("Main");
    QTest::addColumn<TColor>("Color");
    // The whole text of the selected row, the name and the channels joined by "=". A colour that
    // is no preset gets a row of its own without a name: #123456 is 18, 52, 86, so the text is
    // "=18,52,86" and the list grows from 41 rows to 42.
    QTest::addColumn<QString>("Row");
    QTest::addColumn<int>("Rows");
    QTest::addColumn<bool>("More");
    QTest::newRow("red") << QByteArray("LastColor=#FF0000\r\n") << RgbToColor(255, 0, 0) << "Red=255,0,0"
                         << 41 << true;
    QTest::newRow("no preset") << QByteArray("LastColor=#123456\r\n") << RgbToColor(0x12, 0x34, 0x56)
                               << "=18,52,86" << 42 << true;
    QTest::newRow("no colour") << QByteArray("LastColor=#GG0000\r\n") << StartColor << "Gray 80%=51,51,51"
                               << 41 << true;
    // Control characters around a broken colour. The window has to come up with the start colour,
    // and without a message like in the other rows.
    QTest::newRow("control characters")
        << QByteArray("LastColor=\x01#FF\x7F\r\n") << StartColor << "Gray 80%=51,51,51" << 41 << true;
    QTest::newRow("reduced") << QByteArray("MoreColorConv=0\r\n") << StartColor << "Gray 80%=51,51,51" << 41
                             << false;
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
    TMessageBoxWatcher watcher;
    RestartWith(Main);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // Settings that cannot be used are passed over in silence. The check comes after the window is
    // shown, as a message may be held back until then.
    QVERIFY(watcher.Shown.isEmpty());
    VerifyShows(Color);
    QCOMPARE(CbColors(*FForm)->currentText(), Row);
    QCOMPARE(CbColors(*FForm)->count(), Rows);
    QCOMPARE(FForm->State().MoreConverters(), More);
    QCOMPARE(FpSetColor(*FForm)->MoreConverters(), More);
    // 213 is the height of the section with all its rows. Reduced, it keeps its header and the 40
    // pixels that hold the RGB and HTML rows, which is why these two edits stay enabled while the
    // CMYK edit is not.
    QCOMPARE(FpSetColor(*FForm)->Height(), More ? 213 : FpSetColor(*FForm)->HeaderHeight() + 40);
    QCOMPARE(Edit("edCmyk")->isEnabled(), More);
    QVERIFY(Edit("edRgb")->isEnabled() && Edit("edHtml")->isEnabled());
    // The letter stands for what a click will do and not for the present state: L for less while
    // all converters are shown, M for more when the section is reduced.
    QCOMPARE(FpSetColor(*FForm)->sbtnMoreLess->Caption(), More ? QString("L") : QString("M"));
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
    // After the 0x00 the bytes stand for blue, green and red: FF is blue, 88 green and 00 red,
    // which gives (0, 136, 255). The prefix is taken with a capital X as well.
    QTest::newRow("C++ HEX upper case") << "edCppHex"
                                        << "sbtnSetColor_CppHex"
                                        << "0X00FF8800" << RgbToColor(0x00, 0x88, 0xFF) << "";
    QTest::newRow("HTML xyz") << "edHtml"
                              << "sbtnSetColor_Html"
                              << "xyz" << clNone << "Cannot convert \"xyz\" to color!";
    QTest::newRow("HTML short form") << "edHtml"
                                     << "sbtnSetColor_Html"
                                     << " abc " << RgbToColor(0xAA, 0xBB, 0xCC) << "";
    // The message quotes the text the conversion worked on and not the one typed: the prefix 0x
    // has become "$", so 0x00zz is reported as $00zz.
    QTest::newRow("C++ HEX shows the normalised text")
        << "edCppHex"
        << "sbtnSetColor_CppHex"
        << "0x00zz" << clNone << "Cannot convert \"$00zz\" to color!";
    // Hue 120 at full saturation and half lightness is pure green, (0, 255, 0).
    QTest::newRow("HSL") << "edHsl"
                         << "sbtnSetColor_HSL"
                         << "120,100%,50%" << RgbToColor(0, 255, 0) << "";
    // There is no black, so red is 255 * (1 - 0) = 255, green 255 * (1 - 0.60) = 102 and blue 255
    // * (1 - 1) = 0.
    QTest::newRow("CMYK") << "edCmyk"
                          << "sbtnSetColor_CMYK"
                          << "0,60,100,0" << RgbToColor(255, 102, 0) << "";
    // Red is in the low byte of the integer, so 255 is red and not blue.
    QTest::newRow("Pascal INT") << "edDelphiInt"
                                << "sbtnSetColor_DelphiInt"
                                << "255" << RgbToColor(255, 0, 0) << "";
    // An edit holds up to 32767 characters of a longer text.
    QTest::newRow("100 000 digits") << "edDelphiInt"
                                    << "sbtnSetColor_DelphiInt" << QString(100000, u'7') << clNone
                                    << "Cannot convert \"" + QString(32767, u'7') + "\" to color!";
    // A control character inside the text is neither dropped nor replaced: the edit keeps it and
    // the message quotes it.
    QTest::newRow("control character") << "edRgb"
                                       << "sbtnSetColor_RGB"
                                       << "12\a,34,56" << clNone << "Cannot convert \"12\a,34,56\" to color!";
    // 0xD800 is the first half of a UTF-16 pair whose second half is missing, so the string is not
    // valid Unicode. It has to come back unchanged in the message.
    const QString surrogate = QString(QChar(0xD800)) + "FF";
    QTest::newRow("lone surrogate") << "edHtml"
                                    << "sbtnSetColor_Html" << surrogate << clNone
                                    << "Cannot convert \"" + surrogate + "\" to color!";
    // Blanks are trimmed off before the conversion, so the message quotes an empty text and not
    // two spaces.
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
    const QStringList before = EditTexts();
    const int rows = CbColors(*FForm)->count();
    Edit(EditName)->setText(Typed);
    // Read back instead of taken from Typed, because the edit can hold less than it was given: of
    // the 100 000 digits it keeps 32767.
    const QString held = Edit(EditName)->text();
    TMessageBoxWatcher watcher;
    // A real click instead of a trigger, so the connection between the button and its action is
    // tested along with the conversion.
    QTest::mouseClick(Button(ButtonName), Qt::LeftButton, {}, QPoint(5, 5));
    if (Color == clNone) {
        QCOMPARE(watcher.Shown.size(), 1);
        QCOMPARE(watcher.Shown.front().Text, Message);
        QCOMPARE(watcher.Shown.front().Icon, QMessageBox::Critical);
        QCOMPARE(FForm->SelectedColor(), StartColor);
        // A colour that is no preset adds a row to the combo box; a text that names no colour must
        // not.
        QCOMPARE(CbColors(*FForm)->count(), rows);
        // The typed text stays for correcting; the others are as they were.
        QStringList expected = before;
        expected[EditNames.indexOf(EditName)] = held;
        QCOMPARE(EditTexts(), expected);
        return;
    }
    QVERIFY(watcher.Shown.isEmpty());
    VerifyShows(Color);
    // Takes what follows the "=", so the check holds for a preset and for a colour without a name:
    // rgb(12, 34, 56) ends in 12,34,56, without the padding of the RGB edit.
    QCOMPARE(CbColors(*FForm)->currentText().section(u'=', 1), QString("%1,%2,%3")
                                                                   .arg(GetRgbChannels(Color).R)
                                                                   .arg(GetRgbChannels(Color).G)
                                                                   .arg(GetRgbChannels(Color).B));
}

void tst_Main::EnterInAnEditSetsItsColour()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    QLineEdit *rgb = Edit("edRgb");
    rgb->setFocus();
    // Selects the old text, so that the typed characters replace it instead of joining it.
    rgb->selectAll();
    QTest::keyClicks(rgb, "rgb(12, 34, 56)");
    QTest::keyClick(rgb, Qt::Key_Return);
    // Enter also puts the text into the edit's own form: the rgb() text becomes three padded
    // numbers.
    QCOMPARE(rgb->text(), QString("012,034,056"));
    VerifyShows(RgbToColor(12, 34, 56));
}

void tst_Main::EnterWithAnotherNotationsTextSaysWhy_data()
{
    QTest::addColumn<QString>("EditName");
    QTest::addColumn<QString>("Typed");
    // In every row the text is a good colour in some notation, but not in that of the edit. A
    // conversion that guessed the notation would accept it and fail the test.
    QTest::newRow("CSS name in RGB") << "edRgb"
                                     << "rebeccapurple";
    QTest::newRow("CSS hex in RGB") << "edRgb"
                                    << "#3366cc";
    QTest::newRow("CMYK in HTML") << "edHtml"
                                  << "0,60,100,0";
    QTest::newRow("HTML in CMYK") << "edCmyk"
                                  << "#FF6600";
    QTest::newRow("C++ HEX in HSL") << "edHsl"
                                    << "0x000066FF";
}

void tst_Main::EnterWithAnotherNotationsTextSaysWhy()
{
    // The paste would take these texts; the edit does not, and says so.
    QFETCH(QString, EditName);
    QFETCH(QString, Typed);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    QLineEdit *edit = Edit(EditName);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, Typed);
    TMessageBoxWatcher watcher;
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(watcher.Shown.size(), 1);
    QCOMPARE(watcher.Shown.front().Text, "Cannot convert \"" + Typed + "\" to color!");
    QCOMPARE(FForm->SelectedColor(), StartColor);
    QCOMPARE(edit->text(), Typed);
}

void tst_Main::PasteTakesTheClipboardsColour_data()
{
    QTest::addColumn<QString>("Kind");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<TColor>("Color"); // clNone: nothing to paste
    QTest::addColumn<QString>("Row");
    QTest::newRow("CSS rgb()") << "text"
                               << "rgb(255, 102, 0)" << RgbToColor(255, 102, 0) << "Orange=255,102,0";
    // The Pascal form ends in the red byte, so the FF at its end is red. The blank in front and
    // the line break behind are passed over.
    QTest::newRow("Pascal HEX") << "text"
                                << " $000000FF\n"
                                << RgbToColor(255, 0, 0) << "Red=255,0,0";
    QTest::newRow("CSS name") << "text"
                              << "RebeccaPurple" << RgbToColor(102, 51, 153) << "=102,51,153";
    // Every copy form reads back, the window's own C++ HEX, HSL and CMYK texts among them;
    // BGR and RGB % texts look like RGB texts and are read as those.
    for (const TCopyFormatInfo &info : CopyFormatTable) {
        if (info.Format == TCopyFormat::Bgr || info.Format == TCopyFormat::RgbPercent)
            continue;
        // The rows come from CopyFormatTable, so a format added there is tested without a change
        // here. Its text then has to read back as the same orange, or the format needs an
        // exception like the two above.
        QTest::newRow(qPrintable("copied as " + info.Key.toString()))
            << "text" << FormatCopyText(info.Format, RgbToColor(255, 102, 0)) << RgbToColor(255, 102, 0)
            << "Orange=255,102,0";
    }
    QTest::newRow("no colour") << "text"
                               << "hello" << clNone << "";
    // A very long text without a colour has to be turned down with the same message as a short
    // one.
    QTest::newRow("100 000 characters") << "text" << QString(100000, u'#') << clNone << "";
    QTest::newRow("lone surrogate") << "text" << QString(QChar(0xDC00)) + "#FF0000" << clNone << "";
    QTest::newRow("empty") << "empty"
                           << "" << clNone << "";
}

void tst_Main::PasteTakesTheClipboardsColour()
{
    QFETCH(QString, Kind);
    QFETCH(QString, Text);
    QFETCH(TColor, Color);
    QFETCH(QString, Row);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Removes what an earlier row or test left behind. For the row "empty" this is the whole
    // preparation, since no text is set after it.
    clipboard->clear();
    if (Kind == "text") {
        clipboard->setText(Text);
    }
    const QStringList before = EditTexts();
    TMessageBoxWatcher watcher;
    Action("actPasteColorFromClipboard")->trigger();
    if (Color == clNone) {
        QCOMPARE(watcher.Shown.size(), 1);
        QCOMPARE(watcher.Shown.front().Text,
                 QString("There is no text in the clipboard that can be converted to color!"));
        QCOMPARE(FForm->SelectedColor(), StartColor);
        QCOMPARE(EditTexts(), before);
        return;
    }
    QVERIFY(watcher.Shown.isEmpty());
    VerifyShows(Color);
    QCOMPARE(CbColors(*FForm)->currentText(), Row);
}

void tst_Main::PasteOffersAnImagesPaletteInsteadOfTheMessage()
{
    // All 16 pixels have the same colour, so the result of the extraction is certain: a single
    // entry with a share of 100 %.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(image);
    const QStringList before = EditTexts();
    // The preview comes up instead of the message; cancelling it changes nothing.
    QStringList offered;
    QTimer cancel;
    // The dialog is modal and holds up the trigger below until it is closed. The timer waits for
    // it in the dialog's own event loop, notes the colours it offers and rejects it; a tick that
    // finds no such dialog does nothing.
    connect(&cancel, &QTimer::timeout, this, [&offered] {
        auto *dialog = qobject_cast<TImagePaletteDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        for (const TExtractedColor &color : dialog->Colors())
            offered << ExtractedColorCaption(color);
        dialog->reject();
    });
    cancel.start(5);
    TMessageBoxWatcher watcher;
    Action("actPasteColorFromClipboard")->trigger();
    QVERIFY(watcher.Shown.isEmpty());
    QCOMPARE(offered, QStringList{"red, 100 %"});
    QCOMPARE(FForm->SelectedColor(), StartColor);
    QCOMPARE(EditTexts(), before);
    QCOMPARE(Rows(), 0);
}

void tst_Main::CopyTakesWhatTheEditHolds()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QClipboard *clipboard = QGuiApplication::clipboard();
    Edit("edRgb")->setText("rgb(12, 34, 56)");
    QTest::mouseClick(Button("sbtnSetColor_RGB"), Qt::LeftButton, {}, QPoint(5, 5));
    for (const TConverterRowDef &row : ConverterRows) {
        // Without this, a button that copies nothing would pass with a text left by an earlier
        // copy.
        clipboard->clear();
        QTest::mouseClick(Button(row.CopyButtonName), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clipboard->text(), FormatNotation(row.Notation, RgbToColor(12, 34, 56)));
    }
    // By hand: 56 is the largest channel, so black is 1 - 56/255 = 78 %. The others follow from
    // their distance to it: cyan (56 - 12)/56 = 79 %, magenta (56 - 34)/56 = 39 %, yellow (56 -
    // 56)/56 = 0.
    QCOMPARE(clipboard->text(), QString("79,39,0,78")); // the last row's, as a sample
    // Typed without "OK": the typed text, trimmed, not the active colour.
    Edit("edCmyk")->setText("  1,2,3,4\t");
    Action("actCopyColor_CMYK")->trigger();
    QCOMPARE(clipboard->text(), QString("1,2,3,4"));
    QCOMPARE(FForm->SelectedColor(), RgbToColor(12, 34, 56));
}

void tst_Main::CopyAsEntriesRunTheirNotationsCopy_data()
{
    QTest::addColumn<QString>("Entry");
    QTest::addColumn<QString>("CopyAction");
    for (const TConverterRowDef &row : ConverterRows) {
        const QString copy = QString::fromLatin1(row.CopyActionName);
        // Derives the name of the menu entry from that of the copy action: what stands behind the
        // underscore is kept, so actCopyColor_RGB leads to actCopyAs_RGB.
        QTest::newRow(row.CopyActionName) << "actCopyAs_" + copy.mid(copy.indexOf(u'_') + 1) << copy;
    }
}

void tst_Main::CopyAsEntriesRunTheirNotationsCopy()
{
    QFETCH(QString, Entry);
    QFETCH(QString, CopyAction);
    const TConverterRowDef *row = nullptr;
    for (const TConverterRowDef &r : ConverterRows)
        if (CopyAction == QLatin1String(r.CopyActionName))
            row = &r;
    QVERIFY(row);
    auto *copyAs = FForm->findChild<QMenu *>("mnuCopyAs");
    QAction *entryAction = nullptr;
    // Searched among the entries of the menu and not with findChild(), so an action that exists
    // but was never put into the menu does not pass.
    for (QAction *a : copyAs->actions())
        if (a->objectName() == Entry)
            entryAction = a;
    QVERIFY(entryAction);
    Edit("edRgb")->setText("rgb(12, 34, 56)");
    Action("actSetColor_RGB")->trigger();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // The spy sits on the action of the copy button and not on the menu entry: the entry has to
    // run that action instead of copying by a way of its own.
    QSignalSpy copied(Action(row->CopyActionName), &QAction::triggered);
    entryAction->trigger();
    QCOMPARE(copied.size(), 1);
    QCOMPARE(clipboard->text(), FormatNotation(row->Notation, RgbToColor(12, 34, 56)));
}

void tst_Main::TemplateInCopyAsCopiesTheActiveColour()
{
    auto *templates = FForm->findChild<TCopyTemplatesPanel *>();
    QVERIFY(templates);
    templates->SetTemplateTexts({"vec3({rf:.2f}, {gf:.2f}, {bf:.2f})"});
    FForm->SelectColor(RgbToColor(255, 128, 0));
    auto *copyAs = FForm->findChild<QMenu *>("mnuCopyAs");
    // Raised by hand in place of opening the menu. The entries for the templates are looked up
    // after it, since a menu may fill itself when it is about to be shown.
    emit copyAs->aboutToShow();
    QAction *entry = nullptr;
    for (QAction *a : copyAs->actions())
        if (a->objectName() == "actCopyAs_Template1")
            entry = a;
    QVERIFY(entry);
    // "&1" makes the number the key of the entry. The text of the template follows as it was
    // written, with its placeholders not filled in.
    QCOMPARE(entry->text(), QString("Template &1: vec3({rf:.2f}, {gf:.2f}, {bf:.2f})"));
    QGuiApplication::clipboard()->clear();
    entry->trigger();
    // {rf}, {gf} and {bf} are the channels as fractions of 255, and .2f asks for two decimals:
    // 255/255 = 1.00, 128/255 = 0.502 shown as 0.50, and 0/255 = 0.00.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("vec3(1.00, 0.50, 0.00)"));
    templates->SetTemplateTexts({});
}

void tst_Main::CtrlShiftCInAnEditCopiesItsText_data()
{
    QTest::addColumn<QString>("EditName");
    QTest::addColumn<QString>("CopyAction");
    for (const TConverterRowDef &row : ConverterRows)
        QTest::newRow(row.EditName) << QString::fromLatin1(row.EditName)
                                    << QString::fromLatin1(row.CopyActionName);
}

void tst_Main::CtrlShiftCInAnEditCopiesItsText()
{
    QFETCH(QString, EditName);
    QFETCH(QString, CopyAction);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    QLineEdit *target = Edit(EditName);
    QVERIFY(target->accessibleDescription().contains("Ctrl+Shift+C"));
    // Each edit holds a text of its own, so that the clipboard shows which one was copied.
    for (const QString &name : EditNames)
        Edit(name)->setText(" typed in " + name + "\t");
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    target->setFocus();
    // Waits for the focus, because the key works for the edit that has it.
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QSignalSpy copied(FForm->findChild<QAction *>(CopyAction), &QAction::triggered);
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(copied.size(), 1);
    // The copy is trimmed while the edit itself keeps the blank and the tab, as the next line
    // checks.
    QCOMPARE(clipboard->text(), "typed in " + EditName);
    QCOMPARE(target->text(), " typed in " + EditName + "\t");
    // The key belongs to the focused edit only.
    clipboard->clear();
    // Another edit than the target: HTML where the target is RGB, otherwise RGB. The count of the
    // target's action has to stay at 1 when the key is pressed there.
    Edit("edRgb" == EditName ? "edHtml" : "edRgb")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(copied.size(), 1);
}

void tst_Main::ColorCommandsHaveTheirKeys()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    QGuiApplication::clipboard()->setText("#FF0000");
    // The grid has the focus for this key and edits have it for the next two: the commands belong
    // to the window and not to one control.
    Ng(*FForm)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    VerifyShows(RgbToColor(255, 0, 0));
    // Typing a name, then Ctrl+Enter adds the colour under it.
    QLineEdit *name = FpAddColor(*FForm)->edColorName;
    name->setFocus();
    QTest::keyClicks(name, "signal");
    QTest::keyClick(name, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(Model().Rows(), (TRows{{RgbToColor(255, 0, 0), "signal"}}));
    // And from an edit of the set/copy panel.
    Edit("edHtml")->setFocus();
    QTest::keyClick(Edit("edHtml"), Qt::Key_Return, Qt::ControlModifier);
    // The active colour is still red and already in the palette, so this second add is refused
    // while duplicates are not allowed, as in a new window.
    QCOMPARE(Rows(), ChAllowDuplicates(*FForm)->isChecked() ? 2 : 1);
}

void tst_Main::IndicatorClicksCopyTheirCaptions_data()
{
    QTest::addColumn<TColor>("Color");
    QTest::addColumn<QString>("Indicator");
    QTest::addColumn<int>("MouseButton");
    QTest::addColumn<QString>("Copied");
    // The inverse of black is white. The right button copies the second caption, the HTML text,
    // and the left button the first one, the RGB text. In the last row the middle button copies
    // nothing, so the clipboard still says "before".
    QTest::newRow("inverted, right, black")
        << clBlack << "pnToolbarActiveColorInverted" << int(Qt::RightButton) << "#FFFFFF";
    QTest::newRow("inverted, left, black")
        << clBlack << "pnToolbarActiveColorInverted" << int(Qt::LeftButton) << "255,255,255";
    QTest::newRow("active, left, black")
        << clBlack << "pnToolbarActiveColor" << int(Qt::LeftButton) << "000,000,000";
    QTest::newRow("active, right, red")
        << RgbToColor(255, 0, 0) << "pnToolbarActiveColor" << int(Qt::RightButton) << "#FF0000";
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
    // The colour goes in through the HTML edit, so the captions to be copied are filled by the
    // same way as in use.
    Edit("edHtml")->setText(ColorToHtmlStr(Color, u"#", true));
    Action("actSetColor_Html")->trigger();
    QCOMPARE(FForm->SelectedColor(), Color);
    QGuiApplication::clipboard()->setText("before");
    QTest::mouseClick(FForm->findChild<TQHPanel *>(Indicator), Qt::MouseButton(MouseButton), {},
                      QPoint(40, 14));
    QCOMPARE(QGuiApplication::clipboard()->text(), Copied);
}

void tst_Main::ComboBoxChoiceBecomesActive()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    CbColors(*FForm)->setFocus();
    // One step on from the row of the start colour, with the list closed. A choice made by key has
    // to count like one made in the open list.
    QTest::keyClick(CbColors(*FForm), Qt::Key_Down);
    QCOMPARE(CbColors(*FForm)->currentText(), QString("Gray 50%=128,128,128"));
    VerifyShows(RgbToColor(128, 128, 128));
    // The box's own paste button takes a Pascal INT or HEX integer.
    QGuiApplication::clipboard()->setText("$FF");
    QTest::mouseClick(CbColors(*FForm)->ButtonPasteColor(), Qt::LeftButton, {}, QPoint(5, 5));
    VerifyShows(RgbToColor(255, 0, 0));
    QCOMPARE(CbColors(*FForm)->currentText(), QString("Red=255,0,0"));
}

void tst_Main::PasteButtonSaysWhatItCannotUse_data()
{
    QTest::addColumn<QString>("Clipboard");
    QTest::addColumn<QString>("Message");
    // This button reads an integer, so an HTML text that the window's paste command would take is
    // turned down here. The message quotes it without the blanks around it.
    QTest::newRow("HTML text") << " #FF6600 "
                               << "Cannot convert \"#FF6600\" to color!";
    QTest::newRow("words") << "hello"
                           << "Cannot convert \"hello\" to color!";
    // Of the 100 000 characters the message keeps 64 and ends them with an ellipsis, U+2026, so
    // that the box stays readable.
    QTest::newRow("long text is shortened")
        << QString(100000, u'x') << "Cannot convert \"" + QString(64, u'x') + QChar(0x2026) + "\" to color!";
    // With nothing to quote, the button falls back to the message of the window's paste command.
    QTest::newRow("empty") << ""
                           << "There is no text in the clipboard that can be converted to color!";
}

void tst_Main::PasteButtonSaysWhatItCannotUse()
{
    QFETCH(QString, Clipboard);
    QFETCH(QString, Message);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QGuiApplication::clipboard()->setText(Clipboard);
    const QStringList before = EditTexts();
    TMessageBoxWatcher watcher;
    QTest::mouseClick(CbColors(*FForm)->ButtonPasteColor(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(watcher.Shown.size(), 1);
    QCOMPARE(watcher.Shown.front().Text, Message);
    QCOMPARE(FForm->SelectedColor(), StartColor);
    QCOMPARE(EditTexts(), before);
}

void tst_Main::MoreAndLessFollowTheStateAndTheSettings()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    TConverterPanel &panel = *FpSetColor(*FForm);
    Action("actSwitchMoreColorConverter")->trigger();
    QVERIFY(!FForm->State().MoreConverters());
    QCOMPARE(panel.Height(), panel.HeaderHeight() + 40);
    // Height() is the value the panel has been given and is right at once. The widget's real
    // height() may follow later, while events are processed, hence the retry.
    QTRY_COMPARE(panel.height(), panel.HeaderHeight() + 40);
    QVERIFY(!Edit("edHsl")->isEnabled());
    QCOMPARE(panel.sbtnMoreLess->toolTip(), QString("More"));
    // The section below moves up.
    QTRY_COMPARE(FpAddColor(*FForm)->y(), 87 + panel.HeaderHeight() + 40);
    QTest::mouseClick(panel.sbtnMoreLess, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(FForm->State().MoreConverters());
    QVERIFY(Edit("edHsl")->isEnabled());
    // The Color menu's entry switches as the button does.
    QAction *menuEntry = nullptr;
    // Searched in the Color menu itself, so that the entry is known to be there and not merely to
    // exist somewhere in the window.
    for (QAction *action : FForm->findChild<QMenu *>("mnuColor")->actions())
        if (action->objectName() == "actMoreLessConverters")
            menuEntry = action;
    QVERIFY(menuEntry);
    menuEntry->trigger();
    QVERIFY(!FForm->State().MoreConverters());
    menuEntry->trigger();
    QVERIFY(FForm->State().MoreConverters());
    // Called on the panel, past the actions and the state. The change has to find its way to the
    // state all the same, since the close stores 0 in the file.
    FpSetColor(*FForm)->ShowLessColorConverters();
    QVERIFY(FForm->close());
    QVERIFY(ReadAll(IniPath()).contains("[MAIN]\r\nMoreColorConv=0\r\n"));
    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    QVERIFY(!FForm->State().MoreConverters());
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // The same in the other direction: the panel is changed and the state has to follow.
    FpSetColor(*FForm)->ShowMoreColorConverters();
    QVERIFY(FForm->State().MoreConverters());
    QTRY_COMPARE(FpSetColor(*FForm)->Height(), 213);
}

void tst_Main::CaptionButtonsAndActionsShowAndHide()
{
    const QStringList shown = CaptionTexts(*PreviewOf(*FForm)->pnColor);
    QCOMPARE(shown.front(), QString("Sample Text - White - #FFFFFF"));
    QCOMPARE(shown.back(), QString("Sample Text - Black - #000000"));
    // Counts the captions that are switched on. Hiding does not remove them from the list, so
    // their number and texts stay the same, which the compare with shown further down relies on.
    const auto visible = [this] {
        int count = 0;
        for (int index = 0; index < PreviewOf(*FForm)->pnColor->Captions()->Count(); ++index)
            count += PreviewOf(*FForm)->pnColor->Captions()->Items(index)->Visible() ? 1 : 0;
        return count;
    };
    // Works on a window that has not been shown yet, as the switch belongs to the captions and not
    // to their painting.
    Action("actHidePanelCaptions")->trigger();
    QCOMPARE(visible(), 0);
    Action("actShowPanelCaptions")->trigger();
    QCOMPARE(visible(), 8);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QTest::mouseClick(PreviewOf(*FForm)->sbtnHideCaptions, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(visible(), 0);
    QTest::mouseClick(PreviewOf(*FForm)->sbtnShowCaptions, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(visible(), 8);
    QCOMPARE(CaptionTexts(*PreviewOf(*FForm)->pnColor), shown);
    // 25 pixels apart, from 10 down where the preview has the room (see the next test).
    const int first = PreviewOf(*FForm)->pnColor->Captions()->Items(0)->PosY();
    // 10 is the preferred start. In a preview that is too low for it the block begins higher up,
    // and the step of 25 stays the same in either case.
    QVERIFY(first <= 10);
    for (int index = 0; index < 8; ++index)
        QCOMPARE(PreviewOf(*FForm)->pnColor->Captions()->Items(index)->PosY(), first + 25 * index);
}

void tst_Main::AllEightSamplesShowAtTheDesignSize()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QCOMPARE(FForm->size(), QSize(1048, 704));
    // Magenta has red and blue at 255, so the search for dark ink below cannot mistake the
    // background for text.
    Edit("edHtml")->setText("#FF00FF");
    Action("actSetColor_Html")->trigger();
    auto *preview = FForm->findChild<TQHPanel *>("pnColor");
    QVERIFY(preview);
    // The preview reaches the window's bottom edge; every sample's line lies inside its borders.
    QCOMPARE(preview->mapTo(FForm.get(), QPoint(0, preview->height())).y(), FForm->height());
    const TQHPanelCaptions &captions = *preview->Captions();
    QCOMPARE(captions.Count(), 8);
    for (int index = 0; index < captions.Count(); ++index) {
        const TQHPanelCaption &caption = *captions.Items(index);
        // PosY() counts from inside the border of 1 pixel. The bottom comes from the caption's own
        // font, so a larger font is caught although no position has changed.
        const int top = 1 + caption.PosY();
        const int bottom = top + QFontMetrics(caption.Font()).height();
        QVERIFY2(top >= 1 && bottom <= preview->height() - 1, qPrintable(QStringLiteral("%1: %2 to %3 of %4")
                                                                             .arg(caption.Text())
                                                                             .arg(top)
                                                                             .arg(bottom)
                                                                             .arg(preview->height())));
        if (index > 0)
            QCOMPARE(caption.PosY() - captions.Items(index - 1)->PosY(), 25);
    }
    // The black sample's ink, and a row of the background under it above the border.
    const QImage image = preview->grab().toImage();
    // Goes through the picture from top to bottom and keeps the last row that has a pixel below 60
    // in all three channels. Dark sample text fulfils this and magenta does not. The value stays
    // at -1 when there is no such pixel, which the first check afterwards turns into a failure.
    int lowest = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) < 60 && qGreen(image.pixel(x, y)) < 60 &&
                qBlue(image.pixel(x, y)) < 60)
                lowest = y;
    QVERIFY(lowest > 0);
    QVERIFY2(lowest < image.height() - 2, qPrintable(QString::number(lowest)));
}

void tst_Main::ContrastToggleAppendsRatiosAndIsKept()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QVERIFY(!PreviewOf(*FForm)->ContrastChecked());
    QToolButton *toggle = PreviewOf(*FForm)->sbtnContrast;
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(PreviewOf(*FForm)->ContrastChecked());
    QStringList texts = CaptionTexts(*PreviewOf(*FForm)->pnColor);
    // White on #333333: the relative luminances are 1 and 0.033, so the ratio is (1 + 0.05) /
    // (0.033 + 0.05) = 12.6.
    QCOMPARE(texts.front(), QString("Sample Text - White - #FFFFFF - 12.6:1 AAA, Lc -102.0"));
    // Black on the same grey gives (0.033 + 0.05) / 0.05 = 1.66, and the expected text says 1.6:
    // the ratio is cut off after one decimal and not rounded up, so a value just under a limit
    // does not look as if it reached it.
    QCOMPARE(texts.back(), QString("Sample Text - Black - #000000 - 1.6:1 Fail, Lc 0.0"));
    // Every SetActiveColor brings the ratios up to date.
    Edit("edHtml")->setText("#FFFFFF");
    Action("actSetColor_Html")->trigger();
    texts = CaptionTexts(*PreviewOf(*FForm)->pnColor);
    QCOMPARE(texts.front(), QString("Sample Text - White - #FFFFFF - 1.0:1 Fail, Lc 0.0"));
    // Grey 128 has a luminance of 0.216, and 1.05 / 0.266 = 3.9. That is above the 3:1 asked for
    // large text and below the 4.5:1 for normal text, hence "AA Large".
    QCOMPARE(texts[5], QString("Sample Text - Gray 50% - #808080 - 3.9:1 AA Large, Lc 66.9"));
    QCOMPARE(texts.back(), QString("Sample Text - Black - #000000 - 21.0:1 AAA, Lc 106.0"));
    QVERIFY(FForm->close());
    QVERIFY2(ReadAll(IniPath()).contains("LastColor=#FFFFFF\r\nShowContrast=1\r\n"),
             ReadAll(IniPath()).constData());

    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    QVERIFY(PreviewOf(*FForm)->ContrastChecked());
    QVERIFY(PreviewOf(*FForm)->sbtnContrast->isChecked());
    QCOMPARE(CaptionTexts(*PreviewOf(*FForm)->pnColor).front(),
             QString("Sample Text - White - #FFFFFF - 1.0:1 Fail, Lc 0.0"));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QTest::mouseClick(PreviewOf(*FForm)->sbtnContrast, Qt::LeftButton);
    QVERIFY(!PreviewOf(*FForm)->ContrastChecked());
    QCOMPARE(CaptionTexts(*PreviewOf(*FForm)->pnColor).front(), QString("Sample Text - White - #FFFFFF"));
    QVERIFY(FForm->close());
    // The off state is stored by leaving the key out, so a file without the key starts with the
    // ratios hidden.
    QVERIFY(!ReadAll(IniPath()).contains("ShowContrast"));
}

void tst_Main::ButtonsTakeTheLookOfTheRgbOkButton()
{
    // The model that the other buttons are measured against. One of its properties is checked by
    // itself first, because a compare among equals would also pass if all of them were wrong in
    // the same way.
    const TQHBasicSpeedButton *setRgb = Button("sbtnSetColor_RGB");
    const TQHBasicSpeedButton *copyRgb = Button("sbtnCopyColor_RGB");
    QVERIFY(setRgb->Appearance()->Normal()->TransparentBorder());
    for (const TConverterRowDef &row : ConverterRows) {
        const TQHBasicSpeedButton *setButton = Button(row.SetButtonName);
        const TQHBasicSpeedButton *copyButton = Button(row.CopyButtonName);
        QVERIFY2(SameLook(*setButton, *setRgb), row.SetButtonName);
        QVERIFY2(SameLook(*copyButton, *setRgb), row.CopyButtonName);
        QVERIFY(!setButton->Appearance()->ShowCaption());
        // The set buttons share one picture and the copy buttons another. The last check of the
        // loop makes sure that the two differ and that the first is there at all.
        QCOMPARE(setButton->PngImage(), setRgb->PngImage());
        QCOMPARE(copyButton->PngImage(), copyRgb->PngImage());
        QVERIFY(!setButton->PngImage().isNull() && setButton->PngImage() != copyButton->PngImage());
    }
    const TQHColorComboBox &combo = *CbColors(*FForm);
    // The side buttons of the combo box have the same colours and borders, but show a caption
    // where the set buttons do not.
    for (const TQHComboButton *side :
         {combo.ButtonChangeColor(), combo.ButtonCopyColor(), combo.ButtonPasteColor()}) {
        QVERIFY2(SameLook(*side, *setRgb), qPrintable(side->objectName()));
        QVERIFY(side->Appearance()->ShowCaption());
    }
    QCOMPARE(combo.ButtonChangeColor()->Caption(), QString("..."));
    // The caption strip's buttons look alike.
    QVERIFY(SameLook(*PreviewOf(*FForm)->sbtnHideCaptions, *PreviewOf(*FForm)->sbtnShowCaptions));
    QVERIFY(PreviewOf(*FForm)->sbtnShowCaptions->Appearance()->Normal()->TransparentBorder());
    // "Replace" looks like "Add".
    QVERIFY(SameLook(*FpAddColor(*FForm)->sbtnReplaceColor, *FpAddColor(*FForm)->sbtnAddColor));
}

void tst_Main::ScreenPickerButtonOpensThePicker()
{
    QAction *picker = Action("actScreenPicker");
    TQHPngButton *pickerButton = FpColorPicker(*FForm)->btnScreenPicker;
    QVERIFY(picker->isEnabled());
    QVERIFY(pickerButton->isEnabled());
    QCOMPARE(pickerButton->text(), QString("Pick Color..."));
    QVERIFY(!pickerButton->PngImage().isNull());
    QCOMPARE(pickerButton->font().family(), QString("Segoe UI"));
    // The dialog exists, hidden, from the moment the window is built, so its buttons can be
    // compared before it has ever been opened.
    TFormScreenPicker *dialog = FormScreenPickerOf(*FForm);
    QVERIFY(dialog);
    QVERIFY(!dialog->isVisible());
    // The dialog's buttons take the look of "Pick Color...".
    for (const TQHPngButton *button : {dialog->btnOK, dialog->btnClose, dialog->btnPickColor})
        QVERIFY2(SamePngLook(*button, *pickerButton), qPrintable(button->objectName()));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QSignalSpy triggered(picker, &QAction::triggered);
    // The click hides the window and shows the dialog before it returns. What follows must not
    // count on a visible window.
    QTest::mouseClick(pickerButton, Qt::LeftButton);
    QCOMPARE(triggered.size(), 1);
    QCOMPARE(pickerButton->text(), QString("Pick Color..."));
    // The window makes way for the dialog; a hidden dialog starts no pick.
    QVERIFY(!FForm->isVisible());
    QVERIFY(dialog->isVisible());
    // Put away again, so that the dialog is not left open when cleanup() destroys the window.
    dialog->hide();
}

void tst_Main::PickerOkMakesTheColorCurrent()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    constexpr TColor orange = RgbToColor(255, 102, 0);
    QSignalSpy changed(&FForm->State(), &TMainState::Changed);
    // Brings about by hand the state in which a pick ends, dialog shown and window hidden, without
    // picking anything from the screen.
    FormScreenPickerOf(*FForm)->show();
    FForm->hide();
    // Stands for the dialog's OK. The window takes the colour while it is still hidden; showing
    // itself again is a matter of the dialog's closing, which the end of the test checks.
    emit FormScreenPickerOf(*FForm)->ColorAccepted(orange);
    QCOMPARE(FForm->SelectedColor(), orange);
    QCOMPARE(CbColors(*FForm)->Selected(), orange);
    QCOMPARE(Edit("edRgb")->text(), QString("255,102,000"));
    QCOMPARE(Edit("edHtml")->text(), QString("#FF6600"));
    QCOMPARE(PreviewOf(*FForm)->pnColor->Appearance()->BackgroundColor(), orange);
    QCOMPARE(FForm->windowTitle(), FForm->State().Titles().Caption);
    // Closing the dialog brings the window back.
    FormScreenPickerOf(*FForm)->reject();
    QVERIFY(FForm->isVisible());
}

void tst_Main::RegionsHaveTheirPlaces_data()
{
    // Place and size within an ancestor; -1: not fixed, Far: reaches the ancestor's far edge.
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Within");
    QTest::addColumn<QRect>("Place");
    // Has to be a value that no real size can take and that differs from -1. A QRect gives
    // negative widths and heights back unchanged, so both marks can travel in the same column as
    // the real numbers.
    constexpr int far = -2;
    const auto row = [](const char *Name, const char *Within, QRect Place) {
        // addRow() expects a printf format, hence "%s" for a name that is to be used as it stands.
        QTest::addRow("%s", Name) << QString::fromLatin1(Name) << QString::fromLatin1(Within) << Place;
    };
    // The menu bar and the toolbar above the client area.
    row("tbMenu", "FormMain", {0, 0, 1048, 25});
    row("tbMain", "FormMain", {0, 25, -1, 32});
    // The client area begins where the two bars end, 25 + 32 = 57.
    row("ClientArea", "FormMain", {0, 57, 1048, far});
    // The client area: the left column, the splitter right of it, the right-hand area.
    row("pnLeftBg", "ClientArea", {0, 0, 437, far});
    row("QHAdvSplitter1", "ClientArea", {437, 0, 6, far});
    // The three parts share the width: 437 and the 6 of the splitter make 443, and the right-hand
    // area takes the remaining 605 of 1048.
    row("pnRightBg", "ClientArea", {443, 0, 1048 - 443, far});
    row("pc", "pnRightBg", {0, 0, 1048 - 443, far});
    // The left column's sections, the caption strip and the preview, top to bottom.
    row("fpColorPicker", "pnLeftBg", {0, 0, 437, 87});
    // Each top is the sum of the heights above it: 87, then 87 + 213 = 300, 300 + 131 = 431 and
    // 431 + 21 = 452. A section that changes its height moves the rows below it as well.
    row("fpSetColor", "pnLeftBg", {0, 87, 437, 213});
    row("fpAddColor", "pnLeftBg", {0, 300, 437, 131});
    row("pnCaptionsToolbar", "pnLeftBg", {0, 431, 437, 21});
    row("pnColor", "pnLeftBg", {0, 452, 437, far});
    // Color picker.
    row("cbColors", "pnPicker", {49, 8, 263, 26});
    // The box ends at 49 + 263 = 312. The three side buttons follow with 1 pixel in front of each:
    // 313, 342 and 371, each 28 wide.
    row("BtnChangeColor", "pnPicker", {313, 8, 28, 26});
    row("BtnCopyColor", "pnPicker", {342, 8, 28, 26});
    row("BtnPasteColor", "pnPicker", {371, 8, 28, 26});
    row("btnScreenPicker", "pnPicker", {49, 40, 115, 22});
    // Set / copy colour: the band of the RGB and HTML rows.
    row("pnRgbHtmlBg", "pnSetColor", {0, 0, 437, 40});
    // Add / replace colour: the buttons keep to the right edge and the edit stretches with the panel.
    row("pnAddColor", "fpAddColor", {0, 20, 437, 111});
    // The edit and both buttons end on one line: 11 + 385, 149 + 247 and 235 + 161 are all 396,
    // which leaves 41 pixels to the right edge of the panel.
    row("edColorName", "pnAddColor", {11, 21, 385, 21});
    row("sbtnAddColor", "pnAddColor", {149, 49, 247, 25});
    row("sbtnReplaceColor", "pnAddColor", {235, 79, 161, 25});
    row("chAllowDuplicates", "pnAddColor", {11, 82, -1, -1});
    // The caption strip.
    row("pnCaptionLabel", "pnCaptionsToolbar", {0, 0, 67, 21});
    row("sbtnShowCaptions", "pnCaptionsToolbar", {69, -1, 60, 18});
    row("sbtnHideCaptions", "pnCaptionsToolbar", {130, -1, 60, 18});
    // The toolbar's strip with its three indicators.
    row("pnMainToolbarBg", "FormMain", {-1, -1, 311, 28});
    row("pnCurrentColorDiag", "pnMainToolbarBg", {-1, 0, 80, 28});
    row("pnToolbarActiveColor", "pnMainToolbarBg", {-1, 0, 80, 28});
    row("pnToolbarActiveColorInverted", "pnMainToolbarBg", {-1, 0, 80, 28});
    // The Info tab.
    row("pnInfoTopBg", "SheetInfo", {0, 0, 1048 - 443, 79});
}

void tst_Main::RegionsHaveTheirPlaces()
{
    QFETCH(QString, Name);
    QFETCH(QString, Within);
    QFETCH(QRect, Place);
    constexpr int far = -2;
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QCOMPARE(FForm->size(), QSize(1048, 704));
    // One row measures a part of the Info tab, and a page that was never shown may not have its
    // layout yet. The other rows do not depend on which tab is in front.
    FForm->findChild<QTabWidget *>("pc")->setCurrentIndex(1);
    const QList<QWidget *> found = FForm->findChildren<QWidget *>(Name);
    QCOMPARE(found.size(), 1);
    const QWidget *widget = found.front();
    // The window is its own ancestor in some rows, and findChild() called on it would look among
    // its children alone, hence the separate case.
    const QWidget *ancestor =
        Within == FForm->objectName() ? FForm.get() : FForm->findChild<QWidget *>(Within);
    QVERIFY(ancestor);
    QVERIFY(ancestor->isAncestorOf(widget));
    // mapTo() adds up the offsets of the parents in between, so the two widgets may be several
    // levels apart. It needs a true ancestor, which the check before this line ensures.
    QRect actual(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
    // A check box stands where its box and text show, as a screen reader reports it too.
    if (qobject_cast<const QCheckBox *>(widget)) {
        // The accessible rectangle is in screen coordinates, so its corner is mapped back to the
        // ancestor; its size is taken over as it is.
        const QRect shown = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(widget))->rect();
        actual = QRect(ancestor->mapFromGlobal(shown.topLeft()), shown.size());
    }
    // FarValue is what is left of the ancestor from the widget's own start. The preview starts at
    // 452, so its wanted height is that of the column less 452. For x and y a 0 is passed, as the
    // table does not use the far mark there.
    const auto check = [](int ActualValue, int Wanted, int FarValue) {
        return Wanted == -1 || ActualValue == (Wanted == far ? FarValue : Wanted);
    };
    QVERIFY2(check(actual.x(), Place.x(), 0) && check(actual.y(), Place.y(), 0) &&
                 check(actual.width(), Place.width(), ancestor->width() - actual.x()) &&
                 check(actual.height(), Place.height(), ancestor->height() - actual.y()),
             qPrintable(QStringLiteral("%1 at %2,%3 %4 x %5")
                            .arg(Name)
                            .arg(actual.x())
                            .arg(actual.y())
                            .arg(actual.width())
                            .arg(actual.height())));
}

void tst_Main::RegionsHaveTheirSettings()
{
    // The application icon, drawn from its SVG at any size.
    const QImage icon = FForm->windowIcon().pixmap(QSize(48, 48)).toImage();
    QVERIFY(!icon.isNull());
    // 48 * 48 / 4 = 576 of the 2304 pixels. An icon that failed to load, or one that is drawn far
    // too small, stays below that.
    QVERIFY(OpaquePixels(icon) > 48 * 48 / 4);

    QCOMPARE(FpColorPicker(*FForm)->Caption(), QString("COLOR  PICKER"));
    QCOMPARE(FpAddColor(*FForm)->Caption(), QString("ADD / REPLACE  COLOR"));
    QCOMPARE(FpAddColor(*FForm)->HeaderHeight(), FpSetColor(*FForm)->HeaderHeight());
    QCOMPARE(FpColorPicker(*FForm)->HeaderColor(), FpSetColor(*FForm)->HeaderColor());

    const TQHColorComboBox &combo = *CbColors(*FForm);
    QCOMPARE(combo.BoundLabel()->text(), QString("Color:"));
    // QRect::right() is x + width - 1, so adding 1 gives the first column behind the label. The
    // label ends 4 pixels before the box, which begins at 49.
    QCOMPARE(combo.BoundLabel()->geometry().right() + 1, 49 - 4);
    QCOMPARE(combo.ItemHeight(), 20);
    QCOMPARE(combo.maxVisibleItems(), 24);
    QCOMPARE(combo.Param_ColorRectWidth(), 56);
    QVERIFY(combo.Param_ShowRGB());
}

void tst_Main::LeftColumnScrollsWhenTheWindowIsLow()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    auto *scroll = FForm->findChild<QScrollArea *>("sbLeftColumn");
    QVERIFY(scroll);
    QVERIFY(scroll->isAncestorOf(FpSetColor(*FForm)));
    // At the design size everything fits: nothing to scroll.
    QCOMPARE(FForm->size(), QSize(1048, 704));
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
    QVERIFY(!scroll->verticalScrollBar()->isVisible());

    // At the minimum height the column scrolls; the CMYK row can be brought into view whole.
    FForm->resize(FForm->width(), FForm->minimumHeight());
    // The platform may carry the resize out later, so height and scroll bar are polled instead of
    // read once.
    QTRY_COMPARE(FForm->height(), 460);
    QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    auto *edit = FForm->findChild<QLineEdit *>("edCmyk");
    QWidget *copy = Button("sbtnCopyColor_CMYK");
    QWidget *label = FpSetColor(*FForm)->Label(TNotation::Cmyk);
    QVERIFY(edit && copy && label);
    // Brings just the copy button into view; the edit and the label of the same row have to come
    // with it, as the loop checks.
    scroll->ensureWidgetVisible(copy);
    QWidget *viewport = scroll->viewport();
    const QList<const QWidget *> parts{edit, copy, label};
    for (const QWidget *part : parts) {
        // The place as seen from the viewport. A part that is scrolled out, or cut off at one
        // side, is not contained in the viewport's rectangle.
        const QRect place(part->mapTo(viewport, QPoint(0, 0)), part->size());
        QVERIFY2(viewport->rect().contains(place), qPrintable(part->objectName()));
    }
    // What the viewport shows there is the row: the copy button's own pixels.
    const QImage shown = viewport->grab().toImage();
    const QImage button = copy->grab().toImage();
    // The middle of the button as a point of the viewport. A grabbed picture consists of device
    // pixels, so the point is multiplied by the ratio before the pixel is read: with a ratio of 2
    // the point (10, 5) is the pixel (20, 10).
    const QPoint at = copy->mapTo(viewport, QPoint(copy->width() / 2, copy->height() / 2));
    const qreal ratio = shown.devicePixelRatio();
    QCOMPARE(shown.pixel(int(at.x() * ratio), int(at.y() * ratio)),
             button.pixel(int(copy->width() / 2 * ratio), int(copy->height() / 2 * ratio)));
    // The scroll bar leaves the rows' right-hand buttons in view.
    const QRect rightmost(Button("sbtnCopyColor_HSL")->mapTo(viewport, QPoint(0, 0)),
                          Button("sbtnCopyColor_HSL")->size());
    // The scroll bar takes its width from the viewport, so the button furthest to the right still
    // has to end inside what remains.
    QVERIFY(rightmost.right() < viewport->width());

    // Back at the design size the column fills its place again.
    FForm->resize(1048, 704);
    QTRY_VERIFY(!scroll->verticalScrollBar()->isVisible());
    QCOMPARE(FpColorPicker(*FForm)->mapTo(scroll, QPoint(0, 0)), QPoint(0, 0));
}

void tst_Main::SplitterKeepsTheLeftColumnWidth()
{
    auto *splitter = FForm->findChild<TQHAdvSplitter *>("QHAdvSplitter1");
    QVERIFY(splitter);
    QCOMPARE(splitter->GripStyle(), sgFlatDots);
    QCOMPARE(splitter->Appearance()->Color(), TColor(14079702));
    QCOMPARE(splitter->Appearance()->ColorTo(), TColor(14079702));
    QCOMPARE(splitter->Appearance()->ColorHot(), TColor(12369084));
    QCOMPARE(splitter->Appearance()->ColorHotTo(), TColor(12369084));
    QCOMPARE(splitter->Appearance()->BorderColor(), clNone);
    QCOMPARE(splitter->Appearance()->GripBrushColor(), clNone);
    QCOMPARE(splitter->Appearance()->GripPenColor(), TColor(7960953));
    // The position is kept in the window's own ini object and reaches the disk with the rest of
    // the settings, instead of in a second copy that one of the two saves would undo.
    QCOMPARE(splitter->Persist().Ini, &FForm->Settings().Ini());
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QWidget *left = FForm->findChild<QWidget *>("pnLeftBg");
    QCOMPARE(splitter->Neighbour(), left);
    // Dragging redraws as it goes: the column follows every move.
    const QPoint grip(3, splitter->height() / 2);
    QTest::mousePress(splitter, Qt::LeftButton, {}, grip);
    // 20 to the left, 437 - 20 = 417, and the width is checked while the mouse button is still
    // down.
    QTest::mouseMove(splitter, grip + QPoint(-20, 0));
    QCOMPARE(left->width(), 437 - 20);
    // The splitter has moved with the column: its own points are 20 further right now.
    QTest::mouseMove(splitter, grip + QPoint(-17, 0));
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, grip + QPoint(-17, 0));
    // Mouse positions are given in the splitter's own coordinates, and it had already moved by 20,
    // so the second move adds its 17: 417 - 17 = 400.
    QCOMPARE(left->width(), 400);
    QCOMPARE(splitter->geometry().x(), 400);
    QVERIFY(FForm->close());
    // Built on the same folder. A window without a stored position has a column of 437, so the 400
    // below has to come from the file.
    NewForm();
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QCOMPARE(FForm->findChild<QWidget *>("pnLeftBg")->width(), 400);
    // The "MAIN" section and the window's own section live beside it.
    const QString ini = ReadAll(IniPath());
    QVERIFY(ini.contains("[QHAdvSplitter1]"));
    QVERIFY(ini.contains("QHAdvSplitter1=400"));
    QVERIFY(ini.contains("[MAIN]"));
    QVERIFY(ini.contains("[FormMain]"));
}

void tst_Main::TabFollowsTheLeftColumn()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    CbColors(*FForm)->setFocus();
    QStringList visited = {QApplication::focusWidget()->objectName()};
    // Fourteen steps and the start make the fifteen names compared below. The key goes to whatever
    // has the focus at the time, so one wrong stop shifts all that follow. The set and copy
    // buttons are not among the names: Tab passes them by.
    for (int step = 0; step < 14; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // Each section's header comes before its controls.
    QCOMPARE(visited, QStringList({"cbColors", "btnScreenPicker", "fpSetColor", "edRgb", "edHtml",
                                   "edRgbPercent", "edHsl", "edBgr", "edCppHex", "edDelphiHex", "edDelphiInt",
                                   "edCmyk", "fpAddColor", "edColorName", "chAllowDuplicates"}));
}

void tst_Main::AccessibleNamesOfTheRegions()
{
    // On Linux Qt names a combo box by its current text and points to its
    // label through a relation; the name it was given is "Color:" all the same.
    QCOMPARE(CbColors(*FForm)->accessibleName(), QString("Color:"));
    const auto labels =
        QAccessible::queryAccessibleInterface(CbColors(*FForm))->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first->text(QAccessible::Name), QString("Color:"));
    // These eleven names are given one by one. The names in the converter panel follow a rule and
    // are derived from its labels in the loop below.
    QList<std::pair<QString, QString>> expected = {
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
    for (const TConverterRowDef &row : ConverterRows) {
        const QString label = FpSetColor(*FForm)->Label(row.Notation)->text();
        QString name = label;
        // Cuts off the last character of the label, so that the names of the buttons read like
        // "Set C++ HEX". The edit is named by the full text of the label.
        name.chop(1);
        name = name.trimmed();
        expected.append({QString::fromLatin1(row.EditName), label});
        expected.append({QString::fromLatin1(row.SetButtonName), "Set " + name});
        expected.append({QString::fromLatin1(row.CopyButtonName), "Copy " + name});
    }
    // Nine notations with an edit and two buttons each make 27. A row that got lost from
    // ConverterRows would otherwise just shorten the list and go unnoticed.
    QCOMPARE(expected.size(), 11 + 27);
    for (const auto &[ObjectName, Name] : expected) {
        QWidget *widget = FForm->findChild<QWidget *>(ObjectName);
        QVERIFY2(widget, qPrintable(ObjectName));
        // The interface gives the name a screen reader gets. It can differ from accessibleName(),
        // as Qt may take the name from a label or from the widget's text.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(face, qPrintable(ObjectName));
        QCOMPARE(face->text(QAccessible::Name), Name);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(Button("sbtnSetColor_CppHex"))->text(QAccessible::Name),
             QString("Set C++ HEX"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Button("sbtnSetColor_RGB"))->role(), QAccessible::Button);
}

void tst_Main::HintsOfEveryWidgetAreRendered()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    const auto *bar = FForm->findChild<QToolBar *>("tbMain");
    QWidget *newButton = bar->widgetForAction(Action("actNewPalette"));
    // Three different kinds of widget: a button of the toolbar, an indicator panel and a side
    // button of the combo box. The hint of each has to take the same way through RenderHint().
    QWidget *targets[] = {newButton, PnMainToolbarBg(*FForm)->pnToolbarActiveColor,
                          CbColors(*FForm)->ButtonChangeColor()};
    for (QWidget *target : targets) {
        const QPoint at = target->rect().center();
        // The event Qt sends once the pointer has rested on a widget. Sending it directly spares
        // the test the delay.
        QHelpEvent help(QEvent::ToolTip, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), RenderHint(ShownHint(*target)));
        // Without this the next round could find the old tip still visible and compare its text.
        QToolTip::hideText();
    }
    QCOMPARE(PnMainToolbarBg(*FForm)->pnToolbarActiveColor->toolTip(), ActiveColorHint(StartColor));
    // The "OK" buttons without a hint of their own have none.
    QCOMPARE(Button("sbtnSetColor_CMYK")->toolTip(), QString());
    QCOMPARE(Button("sbtnSetColor_RGB")->toolTip(), QString("Set color"));
}

void tst_Main::UnlabelledButtonsSayWhatTheyDoInFull()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    auto *moreLess = FForm->findChild<TQHBasicSpeedButton *>("sbtnMoreLess");
    QVERIFY(moreLess);
    // Gives an empty text when no tip has come up, so a missing tip fails in the caller's compare.
    // It hides the tip again, so that one call cannot see the tip of another.
    const auto shownHint = [](QWidget *Target) {
        const QPoint at = Target->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, Target->mapToGlobal(at));
        QApplication::sendEvent(Target, &help);
        const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return text;
    };
    struct TCase {
        QWidget *Button;
        QString Caption;
        QString Hint;
    };
    const auto check = [&shownHint](const TCase &Case) {
        // The specified hint stays the tool tip; the description adds what it does.
        QCOMPARE(Case.Button->toolTip(), Case.Hint);
        const QString description = Case.Button->accessibleDescription();
        // At least eleven characters longer than the hint, which a description that merely repeats
        // the hint does not reach.
        QVERIFY2(description.size() > Case.Hint.size() + 10, qPrintable(Case.Caption));
        const QString shown = shownHint(Case.Button);
        // The tip that is shown holds both texts, hint first and description on the next line,
        // rendered as one.
        QCOMPARE(shown, RenderHint(Case.Hint + "\r\n" + description));
        // Takes the words out of the rendered description, from behind the first ">" up to the
        // next "<", and looks for them in the tip. This shows that the description is there as
        // readable text and not only somewhere in the markup.
        QVERIFY(shown.contains(RenderHint(description).section(u'>', 1).section(u'<', 0, 0)));
    };
    check({CbColors(*FForm)->ButtonChangeColor(), "...", "Change color..."});
    check({CbColors(*FForm)->ButtonCopyColor(), "C", "Copy color"});
    check({CbColors(*FForm)->ButtonPasteColor(), "P", "Paste color"});
    QCOMPARE(moreLess->Caption(), QString("L"));
    check({moreLess, "L", "Less"});
    // The same button is checked in both states, since its caption and its hint change with them.
    Action("actSwitchMoreColorConverter")->trigger();
    QCOMPARE(moreLess->Caption(), QString("M"));
    check({moreLess, "M", "More"});
    QVERIFY(moreLess->accessibleDescription().contains("nine"));
}

QString tst_Main::WriteJson(const QString &Name, const TRows &Rows) const
{
    // All rows go into one group. Name, author and comment contain the file name, so a test can
    // tell from the Info tab which file is shown. A failed write gives a warning and still returns
    // the path, and a test that goes on to load the file then finds its rows missing.
    TColorPalette palette;
    palette.SetPaletteName(Name);
    palette.SetAuthor(QStringLiteral("Author of ") + Name);
    palette.SetComment(QStringLiteral("Comment of ") + Name);
    TColorGroup &group = palette.AddGroup(QStringLiteral("G"));
    for (const TPaletteRow &row : Rows)
        group.AddColor(row.Color, row.Name);
    const QString path = FDir->filePath(Name);
    if (!WriteAll(path, palette.AsJsonStr(false)))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

QString tst_Main::WriteIni(const QString &Name, const TRows &Rows) const
{
    // The text is put together by hand, so the reading of INI palettes is tested against a given
    // form and not against a writer of the program. The sections count from 1: the first row
    // becomes [Color_1].
    QByteArray text = Bom;
    for (std::size_t i = 0; i < Rows.size(); ++i)
        text += QStringLiteral("[Color_%1]\r\nColor=%2\r\nName=%3\r\n\r\n")
                    .arg(i + 1)
                    .arg(ColorToHtmlStr(Rows[i].Color, u"#", false))
                    .arg(Rows[i].Name)
                    .toUtf8();
    const QString path = FDir->filePath(Name);
    if (!WriteAll(path, text))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

void tst_Main::AddColor(TColor Color, const QString &Name)
{
    // The action takes the active colour and the text of the name edit, so both are set before it
    // runs. An empty name is set as well, which removes the one an earlier call left in the edit.
    FForm->SelectColor(Color);
    FpAddColor(*FForm)->edColorName->setText(Name);
    Action("actAddColorToPalette")->trigger();
}

void tst_Main::Drop(const QString &FileName, QWidget *Target)
{
    if (!Target)
        Target = FForm.get();
    // Both events point to this object without owning it, so it has to live until the second
    // sendEvent() has returned.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(FileName)});
    // As a drag does: an accepted enter, then the drop.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Target, &enter);
    // Sent whatever became of the enter before it, and nothing is checked here: what the window
    // makes of the file is for the calling test, and the acceptance is covered by
    // DragOfLocalFileIsAccepted().
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Target, &event);
}

QAction *tst_Main::RecentEntry(const QString &FileName) const
{
    auto *menu = FForm->findChild<QMenu *>("mnuOpenRecent");
    // Raised as opening the menu would do, so that the entries are up to date with the list of
    // files. They are then matched by the path in their data and not by their text. The result is
    // null for a file that is not listed.
    emit menu->aboutToShow();
    for (QAction *entry : menu->actions())
        if (entry->data().toString() == FileName)
            return entry;
    return nullptr;
}

void tst_Main::PaletteRegionsSitInTheirPlaces()
{
    auto *pages = FForm->findChild<QTabWidget *>("pc");
    QVERIFY(pages);
    QVERIFY(pages->count() >= 3);
    // The first three tabs are fixed by position, and other tests do switch to the Info tab by its
    // index 1. The design tabs behind them just have to be present, in any order.
    QCOMPARE(pages->tabText(0), QString("Color Palette"));
    QCOMPARE(pages->tabText(1), QString("Info"));
    // The Notations tab beside them, then the design helpers.
    QCOMPARE(pages->tabText(2), QString("Notations"));
    QCOMPARE(pages->widget(2)->objectName(), QString("SheetNotations"));
    QStringList titles;
    for (int i = 3; i < pages->count(); ++i)
        titles << pages->tabText(i);
    for (const char *title : {"History", "Harmonies", "Adjust", "Contrast"})
        QVERIFY2(titles.contains(title), title);
    QCOMPARE(pages->widget(0)->objectName(), QString("SheetPalette"));
    QVERIFY(qobject_cast<TPaletteInfoPage *>(pages->widget(1)));
    QCOMPARE(pages->widget(1)->objectName(), QString("SheetInfo"));
    QCOMPARE(Ng(*FForm)->parentWidget(), pages->widget(0));
    QCOMPARE(Ng(*FForm)->objectName(), QString("ng"));
    QCOMPARE(Ng(*FForm)->model(), FForm->Palette().Model());

    // The add/replace section stands where its placeholder stood, between the set/copy
    // section and the caption strip, and is the only region of that name.
    QCOMPARE(FForm->findChildren<QWidget *>("fpAddColor").size(), 1);
    QWidget *left = FForm->findChild<QWidget *>("pnLeftBg");
    // The sections lie in the column the left scroll area holds.
    QCOMPARE(FpAddColor(*FForm)->parentWidget(), FForm->findChild<QWidget *>("pnLeftColumn"));
    QVERIFY(left->isAncestorOf(FpAddColor(*FForm)));
    left = FpAddColor(*FForm)->parentWidget();
    const int index = left->layout()->indexOf(FpAddColor(*FForm));
    QCOMPARE(left->layout()->itemAt(index - 1)->widget()->objectName(), QString("fpSetColor"));
    // The caption strip lies inside the next item of the layout and is not that item itself, hence
    // the search within it.
    QVERIFY(left->layout()->itemAt(index + 1)->widget()->findChild<QWidget *>("pnCaptionsToolbar"));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QCOMPARE(FpAddColor(*FForm)->height(), TAddColorPanel::DesignHeight);
    QCOMPARE(FpAddColor(*FForm)->Caption(), QString("ADD / REPLACE  COLOR"));
    // The grid fills its tab.
    QCOMPARE(Ng(*FForm)->size(), pages->widget(0)->size());
}

void tst_Main::PaletteControlsCarryTheirAccessibleNames()
{
    const auto nameOf = [](QWidget *Widget) {
        return QAccessible::queryAccessibleInterface(Widget)->text(QAccessible::Name);
    };
    auto *info = FForm->findChild<TPaletteInfoPage *>("SheetInfo");
    QCOMPARE(nameOf(Ng(*FForm)), QString("Color Palette"));
    QCOMPARE(nameOf(FpAddColor(*FForm)->edColorName), QString("Color name:"));
    QCOMPARE(nameOf(FpAddColor(*FForm)->sbtnAddColor), QString("Add selected color to current palette"));
    QCOMPARE(nameOf(FpAddColor(*FForm)->sbtnReplaceColor), QString("Replace selected color"));
    QCOMPARE(nameOf(ChAllowDuplicates(*FForm)), QString("Allow duplicates"));
    QCOMPARE(nameOf(info->edInfoName), QString("Palette name:"));
    QCOMPARE(nameOf(info->edInfoAuthor), QString("Author:"));
    QCOMPARE(nameOf(info->meInfoComment), QString("Comment:"));
}

void tst_Main::GridIsATableAScreenReaderCanRead()
{
    FForm->Palette().FileCommands()->LoadPaletteFromFile(WriteJson("two.hueset", TwoRows));
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(Ng(*FForm));
    QCOMPARE(grid->role(), QAccessible::Table);
    QAccessibleTableInterface *table = grid->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);
    // The visible columns: No, Color, HTML, Red, Green, Blue, Name.
    QCOMPARE(table->columnCount(), PaletteColumnCount);
    // The table counts its rows and columns from 0. The column constants of the model fit because
    // the table has all PaletteColumnCount columns, as compared before.
    QAccessibleInterface *name = table->cellAt(1, colName);
    QVERIFY(name);
    QCOMPARE(name->text(QAccessible::Name), QString("blue"));
    QCOMPARE(table->cellAt(0, colHtml)->text(QAccessible::Name), QString("#FF0000"));
    QCOMPARE(table->columnDescription(colName).trimmed(), QString("Name"));
    // Added after the interface was fetched: the same table interface has to report the new row,
    // as a screen reader does not ask for a new one.
    AddColor(RgbToColor(0, 255, 0), "lime");
    QCOMPARE(table->rowCount(), 3);
}

void tst_Main::TabOrderRunsThroughThePaletteControls()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    const auto tabFrom = [](QWidget *Widget) {
        // The Tab key is then sent to the widget that really has the focus, which need not be the
        // one asked for, as a widget can pass its focus on.
        Widget->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    QCOMPARE(tabFrom(FpAddColor(*FForm)), FpAddColor(*FForm)->edColorName);
    QCOMPARE(tabFrom(FpAddColor(*FForm)->edColorName), ChAllowDuplicates(*FForm));
    // Past the caption strip's toggle, on to the page control's tabs and into the grid.
    QCOMPARE(tabFrom(ChAllowDuplicates(*FForm)), PreviewOf(*FForm)->sbtnContrast);
    auto *pages = FForm->findChild<QTabWidget *>("pc");
    QWidget *next = tabFrom(PreviewOf(*FForm)->sbtnContrast);
    QVERIFY2(pages->isAncestorOf(next), qPrintable(next->metaObject()->className()));
    // The tabs of the page control may be a stop of their own before the grid, so one more step is
    // allowed.
    if (next != Ng(*FForm))
        QCOMPARE(tabFrom(next), Ng(*FForm));

    auto *info = FForm->findChild<TPaletteInfoPage *>("SheetInfo");
    // A widget on a page that is not in front cannot take the focus, so the Info tab has to be
    // current for the steps below.
    pages->setCurrentIndex(1);
    QCOMPARE(tabFrom(info->edInfoName), info->edInfoAuthor);
    QCOMPARE(tabFrom(info->edInfoAuthor), info->meInfoComment);
}

void tst_Main::GridShowsPopNgOnARightClick()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    auto *pop = FForm->findChild<QMenu *>("popNg");
    QVERIFY(!pop->isVisible());
    QWidget *cells = Ng(*FForm)->viewport();
    // The cells of a table view are drawn by its viewport, so that is where the event goes. It
    // carries the point twice, within the viewport and on the screen.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), cells->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(cells, &event);
    QTRY_VERIFY(pop->isVisible());
    pop->close();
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
    // Both files hold the same rows, so what follows applies to either format; the branch on the
    // format below is the one exception.
    const QString path =
        Format == "json" ? WriteJson("three.hueset", ThreeRows) : WriteIni("three.ini", ThreeRows);
    // In place before the window is built, since that is when the file on the command line is
    // read.
    TMessageBoxWatcher watcher;
    NewForm({path});
    QCOMPARE(FForm->windowTitle(), Title(path));
    QCOMPARE(FForm->State().PaletteFileName(), path);
    QCOMPARE(Rows(), 3);
    QCOMPARE(Model().Rows(), ThreeRows);
    QCOMPARE(Ng(*FForm)->model()->index(2, colHtml).data().toString(), QString("#030303"));
    QVERIFY(!FForm->State().PaletteModified());
    // WriteIni() stores no palette name, so there is nothing to compare in the Info tab for that
    // format.
    if (Format == "json")
        QCOMPARE(FForm->findChild<TPaletteInfoPage *>("SheetInfo")->edInfoName->text(),
                 QString("three.hueset"));
    QTest::qWait(20);
    QVERIFY(watcher.Shown.isEmpty());
    // Saving rewrites the file as JSON, whatever it was.
    Action("actSavePalette")->trigger();
    // The first character tells JSON from the INI text it has replaced, and it also shows that a
    // saved palette has no byte order mark in front. ReadRows() then confirms the contents.
    QVERIFY(ReadAll(path).startsWith("{"));
    QCOMPARE(ReadRows(path), ThreeRows);
}

void tst_Main::BrokenPaletteOnTheCommandLineIsReported()
{
    const QString path = FDir->filePath("broken.hueset");
    // Breaks off in the middle, so it begins like a palette and still cannot be read.
    QVERIFY(WriteAll(path, "{\"Palette\": ["));
    TMessageBoxWatcher watcher;
    NewForm({path});
    // The box waits for the window, as main() shows it after building it, and comes over it.
    QTest::qWait(20);
    QVERIFY(watcher.Shown.isEmpty());
    FForm->show();
    QTRY_COMPARE(watcher.Shown.size(), 1);
    QCOMPARE(watcher.Shown.front().Text,
             QString("Could not load the color palette from the file \"%1\".").arg(path));
    QCOMPARE(watcher.Shown.front().Icon, QMessageBox::Critical);
    QVERIFY(watcher.Shown.front().OverVisibleWindow);
    // The window does not take on the name of a file it could not load.
    QCOMPARE(FForm->windowTitle(), Title("UNTITLED"));
    QCOMPARE(Rows(), 0);
}

void tst_Main::DroppedPaletteIsShown()
{
    const QString json = WriteJson("two.hueset", TwoRows);
    const QString ini = WriteIni("three.ini", ThreeRows);
    Drop(json);
    QCOMPARE(FForm->windowTitle(), Title(json));
    QCOMPARE(Model().Rows(), TwoRows);
    // The grid takes only its own rows; a file dropped on it goes on to the window.
    Drop(ini, Ng(*FForm)->viewport());
    QCOMPARE(FForm->windowTitle(), Title(ini));
    QCOMPARE(Model().Rows(), ThreeRows);
    // Not modified, so nothing was asked.
    QCOMPARE(FDialogs->SaveChangesAsked, 0);

    // A dropped file that is no palette keeps the rows and says why.
    const QString empty = FDir->filePath("empty.hueset");
    QVERIFY(WriteAll(empty, {}));
    Drop(empty);
    // The error of a drop goes to the palette's dialogs, here the scripted ones, and not to a
    // message box as for a file on the command line.
    QCOMPARE(FDialogs->Errors,
             QStringList{QString("Could not load the color palette from the file \"%1\".").arg(empty)});
    QCOMPARE(Model().Rows(), ThreeRows);
    // The rows stay, but the palette is untitled from here on: after the failed load it no longer
    // counts as the contents of the INI file.
    QCOMPARE(FForm->windowTitle(), Title("UNTITLED"));
}

void tst_Main::AddReplaceAndRemoveThroughTheActions()
{
    // The blanks around the name are cut off, hence "black" in the compare below.
    AddColor(clBlack, "  black  ");
    QCOMPARE(Rows(), 1);
    QCOMPARE(Model().Row(0), (TPaletteRow{clBlack, "black"}));
    QCOMPARE(Ng(*FForm)->model()->index(0, colNo).data().toString(), QString("1"));
    QCOMPARE(Ng(*FForm)->model()->index(0, colHtml).data().toString(), QString("#000000"));
    QCOMPARE(FForm->windowTitle(), Title("UNTITLED", true));
    for (int value = 1; value <= 4; ++value)
        AddColor(RgbToColor(value, 0, 0), QString::number(value));
    QCOMPARE(Rows(), 5);

    // Replace writes the current colour into the row with the focus; its name stays.
    Ng(*FForm)->setCurrentIndex(Ng(*FForm)->model()->index(1, colName));
    FForm->SelectColor(RgbToColor(9, 9, 9));
    Action("actReplaceSelectedColor")->trigger();
    QCOMPARE(Model().Row(1), (TPaletteRow{RgbToColor(9, 9, 9), "1"}));

    // Rows 2 and 4 of 5 go; the others are renumbered.
    QItemSelectionModel *selection = Ng(*FForm)->selectionModel();
    // The current row set above may still be selected, and the selection has to consist of the
    // rows with index 1 and 3 alone.
    selection->clearSelection();
    selection->select(Ng(*FForm)->model()->index(1, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(Ng(*FForm)->model()->index(3, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Action("actRemoveSelected")->trigger();
    // Two rows that are not neighbours: taking out the first must not shift the second. Of black,
    // 1, 2, 3, 4 there remain black, 2 and 4.
    QCOMPARE(Model().Rows(),
             (TRows{{clBlack, "black"}, {RgbToColor(2, 0, 0), "2"}, {RgbToColor(4, 0, 0), "4"}}));
    QCOMPARE(Ng(*FForm)->model()->index(2, colNo).data().toString(), QString("3"));

    // The buttons run the same actions.
    FForm->SelectColor(RgbToColor(7, 7, 7));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QTest::mouseClick(FpAddColor(*FForm)->sbtnAddColor, Qt::LeftButton);
    QCOMPARE(Rows(), 4);
    QCOMPARE(Model().Row(3).Color, RgbToColor(7, 7, 7));
}

void tst_Main::AddHonoursAllowDuplicates()
{
    AddColor(clBlack);
    // The same colour again; the palette keeps one row as long as the box is not ticked. Once it
    // is, the next add makes a second row.
    AddColor(clBlack);
    QCOMPARE(Rows(), 1);
    ChAllowDuplicates(*FForm)->setChecked(true);
    AddColor(clBlack);
    QCOMPARE(Rows(), 2);
}

void tst_Main::SelectAllAndClearThroughTheActions()
{
    FForm->Palette().FileCommands()->LoadPaletteFromFile(WriteJson("three.hueset", ThreeRows));
    Action("actSelectAll")->trigger();
    QCOMPARE(Ng(*FForm)->SelectedRowCount(), 3);

    // Set before the trigger, which asks at once. After a refusal neither the rows nor the marker
    // may have changed.
    FDialogs->ClearAnswer = false;
    Action("actClearPalette")->trigger();
    QCOMPARE(FDialogs->ClearAsked, 1);
    QCOMPARE(Rows(), 3);
    QVERIFY(!FForm->State().PaletteModified());

    FDialogs->ClearAnswer = true;
    Action("actClearPalette")->trigger();
    QCOMPARE(Rows(), 0);
    QVERIFY(FForm->State().PaletteModified());
    // Clearing empties the palette but leaves it tied to its file, unlike New, after which it is
    // untitled.
    QCOMPARE(FForm->State().PaletteFileName(), FDir->filePath("three.hueset"));
}

void tst_Main::DeleteAndCtrlAActInTheGridOnly()
{
    FForm->Palette().FileCommands()->LoadPaletteFromFile(WriteJson("three.hueset", ThreeRows));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    // In an edit, Delete and Ctrl+A are the edit's.
    auto *name = FForm->findChild<QLineEdit *>("edColorName");
    name->setFocus();
    name->setText("teal");
    // Puts the cursor before the text, so that Delete alone would take a single letter and leave
    // "eal". The edit ends up empty only if Ctrl+A selected its text before.
    name->setCursorPosition(0);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(name->selectedText(), QString("teal"));
    QCOMPARE(Ng(*FForm)->SelectedRowCount(), 0);
    QTest::keyClick(name, Qt::Key_Delete);
    QCOMPARE(name->text(), QString());
    QCOMPARE(Rows(), 3);

    // In the grid they select and remove rows.
    Ng(*FForm)->setFocus();
    // A click in the Name column selects the whole row, so Delete takes the middle one out and
    // leaves "one" and "three".
    QTest::mouseClick(Ng(*FForm)->viewport(), Qt::LeftButton, {},
                      Ng(*FForm)->visualRect(Ng(*FForm)->model()->index(1, colName)).center());
    QTest::keyClick(Ng(*FForm), Qt::Key_Delete);
    QCOMPARE(Model().Rows(), (TRows{ThreeRows[0], ThreeRows[2]}));
    QTest::keyClick(Ng(*FForm), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(Ng(*FForm)->SelectedRowCount(), 2);
    QTest::keyClick(Ng(*FForm), Qt::Key_Delete);
    QCOMPARE(Rows(), 0);
    QVERIFY(FForm->State().PaletteModified());
    // Takes back the last removal alone: the two rows it removed return, while the row removed
    // before stays away.
    Action("actUndo")->trigger();
    QCOMPARE(Rows(), 2);

    // A cell editor keeps its keys too.
    Ng(*FForm)->setCurrentIndex(Ng(*FForm)->model()->index(0, colName));
    // F2 opens the editor of the current cell and gives it the focus. The grid makes this editor
    // itself, so the test gets hold of it through the focus and not by a name.
    QTest::keyClick(Ng(*FForm), Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QCOMPARE(editor->text(), QString());
    QCOMPARE(Rows(), 2);
    // Leaves the editor without storing the name that has been emptied.
    QTest::keyClick(editor, Qt::Key_Escape);
}

void tst_Main::CtrlUpAndDownMoveTheSelectedRowsOneUndoStepEach()
{
    const TRows four = {{RgbToColor(1, 1, 1), "a"},
                        {RgbToColor(2, 2, 2), "b"},
                        {RgbToColor(3, 3, 3), "c"},
                        {RgbToColor(4, 4, 4), "d"}};
    FForm->Palette().FileCommands()->LoadPaletteFromFile(WriteJson("four.hueset", four));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    Ng(*FForm)->setFocus();
    // Adds whole rows to a selection that has just been emptied. The selection model is used
    // directly, because a plain click would replace the rows chosen before it.
    const auto select = [this](std::initializer_list<int> Rows) {
        Ng(*FForm)->clearSelection();
        for (int row : Rows)
            Ng(*FForm)->selectionModel()->select(Ng(*FForm)->model()->index(row, colName),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    // Selects b and c. Ctrl+Up moves them over a as one block, from a b c d to b c a d, and their
    // own order stays.
    select({1, 2});
    QTest::keyClick(Ng(*FForm), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(Model().Rows(), (TRows{four[1], four[2], four[0], four[3]}));
    // The selection moves with the rows; at the top nothing moves.
    QCOMPARE(Ng(*FForm)->SelectedRows(), (std::vector<int>{0, 1}));
    QTest::keyClick(Ng(*FForm), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(Model().Rows(), (TRows{four[1], four[2], four[0], four[3]}));
    // From b c a d the first Down gives a b c d again and the second a d b c. The block is then at
    // the bottom, and the third Down further on changes nothing.
    QTest::keyClick(Ng(*FForm), Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(Ng(*FForm), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(Model().Rows(), (TRows{four[0], four[3], four[1], four[2]}));
    QCOMPARE(Ng(*FForm)->SelectedRows(), (std::vector<int>{2, 3}));
    QTest::keyClick(Ng(*FForm), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(Model().Rows(), (TRows{four[0], four[3], four[1], four[2]}));
    QVERIFY(FForm->State().PaletteModified());
    // One undo step per key.
    QCOMPARE(FForm->Palette().Commands()->UndoStack()->count(), 3);
    Action("actUndo")->trigger();
    QCOMPARE(Model().Rows(), four);
    Action("actUndo")->trigger();
    QCOMPARE(Model().Rows(), (TRows{four[1], four[2], four[0], four[3]}));
    Action("actUndo")->trigger();
    QCOMPARE(Model().Rows(), four);
    // All steps are taken back, so the rows are those of the file again and the palette counts as
    // unmodified.
    QVERIFY(!FForm->State().PaletteModified());

    // In an edit, Ctrl+Up is the edit's.
    select({3});
    auto *edit = FForm->findChild<QLineEdit *>("edRgb");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(Model().Rows(), four);
}

void tst_Main::WindowShortcutsRunTheirCommands_data()
{
    // Pick color (Ctrl+Shift+P) hides the window for a pick: the whole-program test presses it.
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QKeySequence>("Key");
    // The key is written out here and not read from the action, so the row tests the key the user
    // presses.
    QTest::newRow("New") << "actNewPalette" << QKeySequence(Qt::CTRL | Qt::Key_N);
    QTest::newRow("Import") << "actImportPalette" << QKeySequence(Qt::CTRL | Qt::Key_I);
    QTest::newRow("Export") << "actExportPalette" << QKeySequence(Qt::CTRL | Qt::Key_E);
    QTest::newRow("Copy color") << "actCopyColor" << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C);
}

void tst_Main::WindowShortcutsRunTheirCommands()
{
    QFETCH(QString, Name);
    QFETCH(QKeySequence, Key);
    FForm->Palette().FileCommands()->LoadPaletteFromFile(WriteJson("three.hueset", ThreeRows));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    QAction *action = FForm->findChild<QAction *>(Name);
    QVERIFY(action);
    QSignalSpy spy(action, &QAction::triggered);
    // Wherever the focus is in the window: an edit and the grid.
    for (const char *focus : {"edRgb", "ng"}) {
        auto *target = FForm->findChild<QWidget *>(focus);
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        QTest::keySequence(target, Key);
    }
    // One trigger for each place of the focus: the key neither gets stuck in the edit or the grid
    // nor fires twice.
    QCOMPARE(spy.size(), 2);
    // And the commands ran: the scripted dialogs were asked, the palette was left.
    if (Name == "actNewPalette")
        QCOMPARE(FForm->windowTitle(), Title("UNTITLED"));
    // Asked once for each press. The scripted dialogs name no file here, so each import ends with
    // the question.
    if (Name == "actImportPalette")
        QCOMPARE(FDialogs->ImportFolders.size(), 2);
    if (Name == "actExportPalette")
        QCOMPARE(FDialogs->ExportFolders.size(), 2);
    // The start colour, as loading a palette does not change the active one, in the HTML form that
    // the copy format has at the start.
    if (Name == "actCopyColor")
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("#333333"));
}

void tst_Main::SelectedRowBecomesTheCurrentColor()
{
    FForm->Palette().FileCommands()->LoadPaletteFromFile(WriteJson("three.hueset", ThreeRows));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QTest::mouseClick(Ng(*FForm)->viewport(), Qt::LeftButton, {},
                      Ng(*FForm)->visualRect(Ng(*FForm)->model()->index(1, colName)).center());
    QCOMPARE(FForm->SelectedColor(), RgbToColor(2, 2, 2));
    // Moving to another row with an arrow key counts as a choice of the user's just as the click
    // does.
    QTest::keyClick(Ng(*FForm), Qt::Key_Down);
    QCOMPARE(FForm->SelectedColor(), RgbToColor(3, 3, 3));
    // A selection the program makes itself is no choice of the user's.
    Ng(*FForm)->setCurrentIndex(Ng(*FForm)->model()->index(0, colName));
    QCOMPARE(FForm->SelectedColor(), RgbToColor(3, 3, 3));
}

void tst_Main::MarkerFollowsChangesSavesAndUndo()
{
    const QString path = WriteJson("two.hueset", TwoRows);
    FForm->Palette().FileCommands()->LoadPaletteFromFile(path);
    QCOMPARE(FForm->windowTitle(), Title(path));
    AddColor(RgbToColor(5, 5, 5));
    QCOMPARE(FForm->windowTitle(), Title(path, true));
    QCOMPARE(FForm->ApplicationTitle(), Title("two.hueset", true));

    // Ctrl+S on a titled palette writes in place, without a dialog, and the marker goes.
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    QTest::keyClick(FForm.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(FDialogs->SaveFolders.isEmpty());
    QCOMPARE(FForm->windowTitle(), Title(path));
    QCOMPARE(ReadRows(path).size(), std::size_t(3));

    // A change after the save, undone: back at the saved state, without a marker.
    AddColor(RgbToColor(6, 6, 6));
    QCOMPARE(FForm->windowTitle(), Title(path, true));
    QTest::keyClick(FForm.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Rows(), 3);
    QCOMPARE(FForm->windowTitle(), Title(path));
    // Undoing past the save differs from the file again.
    QTest::keyClick(FForm.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Rows(), 2);
    // This undo took back the add that came before the save, so the file has one row more than the
    // window. The marker follows the saved state and not the question whether any steps are left
    // to undo.
    QCOMPARE(FForm->windowTitle(), Title(path, true));
    // Redo by its second key leads back to the saved state, where the marker goes; Ctrl+Shift+Z
    // after it repeats the add made since the save.
    QTest::keyClick(FForm.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Rows(), 3);
    QCOMPARE(FForm->windowTitle(), Title(path));
    QTest::keyClick(FForm.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Rows(), 4);
    QCOMPARE(FForm->windowTitle(), Title(path, true));

    // New palette: untitled, empty, no marker and no history.
    FDialogs->SaveChangesAnswer = TSaveChangesAnswer::No;
    // The palette is modified at this point, so New asks first, and the answer No lets it go on
    // without writing.
    Action("actNewPalette")->trigger();
    QCOMPARE(FForm->windowTitle(), Title("UNTITLED"));
    QCOMPARE(Rows(), 0);
    QVERIFY(!Action("actUndo")->isEnabled());
}

void tst_Main::ImportAddedIsUndoneByCtrlZ()
{
    const QString path = WriteJson("two.hueset", TwoRows);
    FForm->Palette().FileCommands()->LoadPaletteFromFile(path);
    const QString gpl = FDir->filePath("warm.gpl");
    // A short palette in GIMP's text form: a heading, a name and two rows with padded numbers and
    // a tab before the name.
    QVERIFY(WriteAll(gpl, "GIMP Palette\nName: Warm\n255 102   0\tOrange\n204   0   0\tRed\n"));
    FDialogs->ImportFileName = gpl;
    // Add puts the two colours behind the present rows as one undo step, where the other way would
    // replace the palette.
    FDialogs->ImportAnswer = TImportAnswer::Add;
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    Action("actImportPalette")->trigger();
    TRows expected = TwoRows;
    expected.push_back({RgbToColor(255, 102, 0), "Orange"});
    expected.push_back({RgbToColor(204, 0, 0), "Red"});
    QCOMPARE(Model().Rows(), expected);
    // Still this file's palette, now changed.
    QCOMPARE(FForm->windowTitle(), Title(path, true));
    // The question names the file and the number of colours found in it, here two.
    QCOMPARE(FDialogs->ImportModeQuestions, QStringList{gpl + ": 2"});
    QTest::keyClick(FForm.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Model().Rows(), TwoRows);
    QCOMPARE(FForm->windowTitle(), Title(path));
}

void tst_Main::InfoEditMarksThePaletteModified()
{
    const QString path = WriteJson("two.hueset", TwoRows);
    FForm->Palette().FileCommands()->LoadPaletteFromFile(path);
    auto *info = FForm->findChild<TPaletteInfoPage *>("SheetInfo");
    QCOMPARE(info->edInfoAuthor->text(), QString("Author of two.hueset"));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    FForm->findChild<QTabWidget *>("pc")->setCurrentIndex(1);
    // Typed as keys and not set with setText(), because QLineEdit reports a text set by the
    // program differently from an edit of the user's.
    QTest::keyClicks(info->edInfoAuthor, "!");
    QCOMPARE(FForm->windowTitle(), Title(path, true));
    Action("actSavePalette")->trigger();
    QCOMPARE(FForm->windowTitle(), Title(path));
    // A separate object reads the file, so the change is known to have reached the disk and not
    // just the window.
    TColorPalette saved;
    QVERIFY(saved.TryLoadFromFile(path));
    QCOMPARE(saved.Author(), QString("Author of two.hueset!"));
}

void tst_Main::UndoAndRedoNameTheStep()
{
    FForm->Palette().FileCommands()->LoadPaletteFromFile(WriteJson("three.hueset", ThreeRows));
    QAction *undo = Action("actUndo");
    QAction *redo = Action("actRedo");
    QVERIFY(!undo->isEnabled());
    Action("actSelectAll")->trigger();
    Action("actRemoveSelected")->trigger();
    // The entry takes up the name of the step on the stack, here with the number of rows removed.
    // The "&" is cut out, as it only marks the key.
    QCOMPARE(undo->text().remove(u'&'), QString("Undo Remove 3 colors"));
    QVERIFY(FForm->findChild<QMenu *>("popNg")->actions().contains(undo));
    undo->trigger();
    QCOMPARE(Model().Rows(), ThreeRows);
    QCOMPARE(redo->text().remove(u'&'), QString("Redo Remove 3 colors"));
    // The order matters: QAction::shortcut() gives the first of these, which is the one the table
    // of actions checks; Ctrl+Y works beside it.
    QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                                     QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    // A new command after an undo drops the step that could have been redone, and the entry names
    // the new one.
    AddColor(RgbToColor(4, 4, 4));
    QCOMPARE(undo->text().remove(u'&'), QString("Undo Add color"));
}

void tst_Main::SaveAsWritesJsonAndBecomesCurrent()
{
    AddColor(RgbToColor(1, 2, 3), "first");
    // Saving an untitled palette asks for the name; cancelling it changes nothing.
    Action("actSavePalette")->trigger();
    QCOMPARE(FDialogs->SaveFolders.size(), 1);
    QCOMPARE(FForm->windowTitle(), Title("UNTITLED", true));

    const QString path = FDir->filePath("saved.hueset");
    // The earlier Save was cancelled because the scripted dialog had no name to give; from here on
    // it gives this one.
    FDialogs->SaveFileName = path;
    Action("actSaveAs")->trigger();
    QCOMPARE(FForm->windowTitle(), Title(path));
    QCOMPARE(ReadRows(path), (TRows{{RgbToColor(1, 2, 3), "first"}}));
    // The saved text has line breaks and is indented with tabs, so it can be read and compared as
    // text.
    QVERIFY(ReadAll(path).contains("\n\t\"Palette\": {"));
    AddColor(RgbToColor(4, 5, 6));
    Action("actSavePalette")->trigger();
    // Still two questions, the cancelled Save and the Save as. With a file name of its own the
    // palette is saved without a third.
    QCOMPARE(FDialogs->SaveFolders.size(), 2);
    QCOMPARE(ReadRows(path).size(), std::size_t(2));
}

void tst_Main::RunAsking(int Command)
{
    // Starts each command as a user would, by menu, drop, key or close. For askDrop the file
    // other.hueset has to exist, and for askRecent it also has to be on the recent list, as
    // RecentEntry() gives null otherwise.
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
    const std::pair<int, const char *> commands[] = {
        {askNew, "New"},   {askOpen, "Open"}, {askDrop, "drop"},   {askRecent, "recent"},
        {askExit, "Exit"}, {askEsc, "Esc"},   {askClose, "close"}, {askImport, "Import"}};
    const std::pair<TSaveChangesAnswer, const char *> answers[] = {{TSaveChangesAnswer::Yes, "Yes"},
                                                                   {TSaveChangesAnswer::No, "No"},
                                                                   {TSaveChangesAnswer::Cancel, "Cancel"}};
    // Each command is paired with each answer, 8 * 3 = 24 rows, each tagged with both names.
    for (const auto &[Command, CommandName] : commands)
        for (const auto &[Answer, AnswerName] : answers)
            QTest::addRow("%s, %s", CommandName, AnswerName) << Command << Answer;
}

void tst_Main::AskingCommandsFollowTheAnswer()
{
    QFETCH(int, Command);
    QFETCH(TSaveChangesAnswer, Answer);
    const QString other = WriteJson("other.hueset", ThreeRows);
    const QString path = WriteJson("two.hueset", TwoRows);
    // Loaded first and replaced at once: this puts other.hueset on the recent list, where
    // askRecent looks for it, while two.hueset is the palette that is open and gets changed.
    FForm->Palette().FileCommands()->LoadPaletteFromFile(other);
    FForm->Palette().FileCommands()->LoadPaletteFromFile(path);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    AddColor(RgbToColor(5, 5, 5), "added");
    // The two rows and the unsaved colour: what Yes has to write to the file and what Cancel has
    // to leave in the window.
    const TRows changed = Model().Rows();
    FDialogs->SaveChangesAnswer = Answer;
    FDialogs->OpenFileName = other;
    FDialogs->ImportFileName = other;

    RunAsking(Command);

    // Once for each command. A way that asks a second time, for example when an action closes the
    // window, would show here.
    QCOMPARE(FDialogs->SaveChangesAsked, 1);
    // Yes alone writes the file. After No and after Cancel it still holds the two rows it had.
    QCOMPARE(ReadRows(path), Answer == TSaveChangesAnswer::Yes ? changed : TwoRows);
    if (Answer == TSaveChangesAnswer::Cancel) {
        QVERIFY(FForm->isVisible());
        QCOMPARE(Model().Rows(), changed);
        QCOMPARE(FForm->windowTitle(), Title(path, true));
        QVERIFY(FDialogs->OpenFolders.isEmpty());
        // Import asks once it knows the file replaces the palette.
        if (Command != askImport)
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
        QCOMPARE(FForm->windowTitle(), Title(other));
        break;
    case askImport:
        // An import replaces the rows but does not tie the palette to the imported file, hence the
        // title without a path, unlike after the three ways of opening.
        QCOMPARE(Model().Rows(), ThreeRows);
        QCOMPARE(FForm->windowTitle(), Title("UNTITLED"));
        break;
    default:
        // Exit, Esc and close come here. After Yes or No they end in a closed window.
        QVERIFY(!FForm->isVisible());
    }
}

void tst_Main::UnmodifiedPaletteIsNotAsked()
{
    FForm->Palette().FileCommands()->LoadPaletteFromFile(WriteJson("two.hueset", TwoRows));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    // Removing and sorting change the palette too; undone, they leave nothing to save.
    Action("actSelectAll")->trigger();
    Action("actRemoveSelected")->trigger();
    QVERIFY(FForm->State().PaletteModified());
    // The undo leads back to the state that was loaded, so the Escape below closes the window
    // without a question.
    Action("actUndo")->trigger();
    QVERIFY(!FForm->State().PaletteModified());
    QTest::keyClick(FForm.get(), Qt::Key_Escape);
    QCOMPARE(FDialogs->SaveChangesAsked, 0);
    QVERIFY(!FForm->isVisible());
}

void tst_Main::QuestionIsAStandardBoxAndEscCancelKeepsTheWindow()
{
    const QString path = WriteJson("two.hueset", TwoRows);
    FForm->Palette().FileCommands()->LoadPaletteFromFile(path);
    // Null takes the scripted dialogs away, and the program's own message box is shown instead,
    // which is what this test looks at.
    FForm->Palette().SetDialogs(nullptr);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    AddColor(RgbToColor(5, 5, 5));
    {
        // Lives in a scope of its own, so that its timer is gone before the second answerer starts
        // and no box can be answered by both.
        TMessageBoxAnswerer answerer({QMessageBox::Cancel});
        QTest::keyClick(FForm.get(), Qt::Key_Escape);
        QCOMPARE(answerer.Shown.size(), 1);
        const TShownBox &shown = answerer.Shown.front();
        QCOMPARE(shown.Text, QString("Save changes to the color palette?"));
        QCOMPARE(shown.Buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(shown.Icon, QMessageBox::Question);
        QVERIFY(shown.OverVisibleWindow);
        QCOMPARE(answerer.ButtonNames.front(), QStringList({"Cancel", "No", "Yes"}));
    }
    QVERIFY(FForm->isVisible());
    QCOMPARE(ReadRows(path), TwoRows);
    QCOMPARE(FForm->windowTitle(), Title(path, true));
    // The box had the activation. The next Escape counts for the window only once that is active
    // again.
    FForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    {
        TMessageBoxAnswerer answerer({QMessageBox::Yes});
        QTest::keyClick(FForm.get(), Qt::Key_Escape);
        QCOMPARE(answerer.Shown.size(), 1);
    }
    QVERIFY(!FForm->isVisible());
    QCOMPARE(ReadRows(path).size(), std::size_t(3));
}

void tst_Main::FailedSaveOnCloseKeepsTheWindowOpen()
{
    const QString path = WriteJson("two.hueset", TwoRows);
    FForm->Palette().FileCommands()->LoadPaletteFromFile(path);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    AddColor(RgbToColor(5, 5, 5));
    // A folder in the file's place cannot be replaced.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir(FDir->path()).mkdir("two.hueset"));
    FDialogs->SaveChangesAnswer = TSaveChangesAnswer::Yes;
    TMessageBoxWatcher watcher;
    // close() returns false when the window refuses. The changes have not been saved, so closing
    // now would lose them in spite of the answer Yes.
    QVERIFY(!FForm->close());
    QCOMPARE(watcher.Shown.size(), 1);
    QVERIFY2(watcher.Shown.front().Text.contains("two.hueset"), qPrintable(watcher.Shown.front().Text));
    QVERIFY(FForm->isVisible());
    QCOMPARE(FForm->windowTitle(), Title(path, true));
    QCOMPARE(Rows(), 3);
    // The window did not close, so its settings were not written.
    QVERIFY(!TMemIniFile(IniPath(), TTextEncoding::Utf8).ReadSections().contains("MAIN"));

    // No gives the changes up, so nothing is written and the same window closes without a further
    // message.
    FDialogs->SaveChangesAnswer = TSaveChangesAnswer::No;
    QVERIFY(FForm->close());
}

void tst_Main::RecentPalettesAreListedKeptAndGreyed()
{
    const QString first = WriteJson("first.hueset", TwoRows);
    const QString second = WriteIni("second.ini", ThreeRows);
    FForm->Palette().FileCommands()->LoadPaletteFromFile(first);
    Drop(second);
    const QString saved = FDir->filePath("saved.hueset");
    FForm->Palette().FileCommands()->SavePaletteToFile(saved);
    // The newest comes first, and saving enters a file just like loading and dropping do. The file
    // loaded first therefore stands last.
    QCOMPARE(FForm->Palette().Recent().Files(), QStringList({saved, second, first}));
    // Kept in a section of its own of the settings at once, and in the file from the close on.
    const TMemIniFile &settings = FForm->Settings().Ini();
    QCOMPARE(settings.ReadSection("RecentPalettes"), QStringList({"File1", "File2", "File3"}));
    QCOMPARE(settings.ReadString("RecentPalettes", "File2", ""), second);
    QVERIFY(!QFile::exists(IniPath()));

    // Removed from the disk but not from the list: after the restart its entry is still there and
    // greyed.
    QVERIFY(QFile::remove(first));
    QVERIFY(FForm->close());
    const TMemIniFile ini(IniPath(), TTextEncoding::Utf8);
    QCOMPARE(ini.ReadSection("RecentPalettes"), QStringList({"File1", "File2", "File3"}));
    QCOMPARE(ini.ReadString("RecentPalettes", "File2", ""), second);
    NewForm();
    QAction *missing = RecentEntry(first);
    QVERIFY(missing);
    QVERIFY(!missing->isEnabled());
    QAction *present = RecentEntry(second);
    QVERIFY(present && present->isEnabled());
    present->trigger();
    QCOMPARE(FForm->windowTitle(), Title(second));
    QCOMPARE(Model().Rows(), ThreeRows);
    // Opening a file through its entry moves it to the front of the list.
    QCOMPARE(FForm->Palette().Recent().Files().value(0), second);
    // The window's other sections are still there.
    QVERIFY(FForm->close());
    QStringList sections = TMemIniFile(IniPath(), TTextEncoding::Utf8).ReadSections();
    // Sorted, because this check is about which sections there are and not about their order. No
    // history is among them, as the test picks no colour.
    sections.sort();
    QCOMPARE(sections, QStringList({"FormMain", "MAIN", "RecentPalettes"}));
}

void tst_Main::PerUserPalettesFolderIsMadeForTheFirstDialog()
{
    // Beside the executable the folder is the user's to make.
    Action("actOpenPalette")->trigger();
    QCOMPARE(FDialogs->OpenFolders, QStringList{FDir->filePath("palettes")});
    QVERIFY(!QFileInfo::exists(FDir->filePath("palettes")));

    const QString palettes = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/palettes";
    QDir(palettes).removeRecursively();
    // The folder of this executable does not exist, so nothing can be kept beside it, and the
    // window turns to the per-user folder.
    NewForm({}, FDir->filePath("missing/hueset"));
    QVERIFY(PalettesFolderIsPerUser(FDir->filePath("missing/hueset")));
    QVERIFY(!QFileInfo::exists(palettes));
    AddColor(clBlack);
    Action("actSaveAs")->trigger();
    QCOMPARE(FDialogs->SaveFolders, QStringList{palettes});
    // The folder was missing while the window was being built and is there now: it is made for the
    // first dialog that opens in it.
    QVERIFY(QFileInfo(palettes).isDir());
    // The window goes first, as it may still store something on its way out. The per-user folder
    // and settings file are then removed by hand, since they lie outside the temporary folder.
    FForm.reset();
    QDir(palettes).removeRecursively();
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/hueset.ini");
}

void tst_Main::AllowDuplicatesIsThePanelsOwnCheckBox()
{
    // There has to be exactly one, because the name is also the key under which the state of the
    // box is kept in the settings file.
    const QList<QCheckBox *> boxes = FForm->findChildren<QCheckBox *>("chAllowDuplicates");
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.front(), FpAddColor(*FForm)->chAllowDuplicates);
    QCOMPARE(ChAllowDuplicates(*FForm), FpAddColor(*FForm)->chAllowDuplicates);
    QVERIFY(FpAddColor(*FForm)->isAncestorOf(ChAllowDuplicates(*FForm)));
}

void tst_Main::EscInACellEditorLeavesTheEditOnly()
{
    FForm->Palette().FileCommands()->LoadPaletteFromFile(WriteJson("two.hueset", TwoRows));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    Ng(*FForm)->setFocus();
    Ng(*FForm)->setCurrentIndex(Ng(*FForm)->model()->index(0, colName));
    QTest::keyClick(Ng(*FForm), Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClicks(editor, "scarlet");
    // Belongs to the cell editor, which gives up what was typed: the row is still called "red" and
    // nothing counts as changed.
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(FForm->isVisible());
    // Polled, because the editor may be closed and the focus handed back only while events are
    // processed.
    QTRY_COMPARE(QApplication::focusWidget(), Ng(*FForm));
    QCOMPARE(Model().Row(0).Name, QString("red"));
    QVERIFY(!FForm->State().PaletteModified());
    // The next Esc is the window's again.
    QTest::keyClick(Ng(*FForm), Qt::Key_Escape);
    QVERIFY(!FForm->isVisible());
}

void tst_Main::ImportThroughTheFileMenu()
{
    const QString own = WriteJson("two.hueset", TwoRows);
    FForm->Palette().FileCommands()->LoadPaletteFromFile(own);
    const QString gpl = FDir->filePath("warm.gpl");
    // Has a name line, a comment and both ways of setting off the name of a colour, by a tab and
    // by a blank.
    QVERIFY(WriteAll(gpl, "GIMP Palette\nName: Warm\n# note\n1 2 3\tone\n4 5 6 two\n"));
    FDialogs->ImportFileName = gpl;
    // The open palette is unmodified, so it is replaced without a question about saving.
    Action("actImportPalette")->trigger();
    QCOMPARE(FDialogs->ImportFolders, QStringList{FForm->PalettesDir()});
    QCOMPARE(Model().Rows(), (TRows{{RgbToColor(1, 2, 3), "one"}, {RgbToColor(4, 5, 6), "two"}}));
    QCOMPARE(FForm->Palette().InfoPage()->Info().PaletteName, QString("Warm"));
    // Neither the imported file nor the earlier palette is tied to the new rows, so a plain Save
    // cannot write over one of them. That is also why the imported file does not appear on the
    // recent list.
    QCOMPARE(FForm->windowTitle(), Title("UNTITLED"));
    QVERIFY(!FForm->State().PaletteModified());
    QVERIFY(FDialogs->Messages.isEmpty());
    QVERIFY(!FForm->Palette().Recent().Files().contains(gpl));

    // Swatches an ASE file holds in no known colour model are reported.
    const auto u16 = [](int V) { return QByteArray(1, char(V >> 8)) + QByteArray(1, char(V & 0xFF)); };
    // Builds one colour block out of 16-bit numbers with the high byte first. The name has a
    // length of 2, the letter "a" and its closing zero; then come the model, the channel values
    // and a type. The length in front counts the body alone: with three values of 4 bytes it is 2
    // + 2 + 2 + 4 + 12 + 2 = 24.
    const auto swatch = [&u16](const char *Model, QByteArray Values) {
        const QByteArray body = u16(2) + u16('a') + u16(0) + QByteArray(Model, 4) + Values + u16(2);
        return u16(1) + u16(0) + u16(int(body.size())) + body;
    };
    const QByteArray one = QByteArray::fromHex("3f800000"); // 1.0f
    const QByteArray zero(4, '\0');
    const QString ase = FDir->filePath("mixed.ase");
    QVERIFY(WriteAll(ase, QByteArray("ASEF") + u16(1) + u16(0) + u16(0) + u16(2) +
                              swatch("RGB ", one + zero + zero) + swatch("XYZ ", one + one + one)));
    FDialogs->ImportFileName = ase;
    Action("actImportPalette")->trigger();
    // The RGB swatch is kept and the one with the unknown model left out. The loss is told in a
    // message and does not make the import fail.
    QCOMPARE(Model().Rows(), (TRows{{RgbToColor(255, 0, 0), "a"}}));
    QCOMPARE(FDialogs->Messages, QStringList{"1 swatch could not be kept (unknown colour model)."});
}

void tst_Main::BrokenImportIsShownAndChangesNothing()
{
    const QString own = WriteJson("two.hueset", TwoRows);
    FForm->Palette().FileCommands()->LoadPaletteFromFile(own);
    const QString broken = FDir->filePath("broken.gpl");
    QVERIFY(WriteAll(broken, QByteArray("\x01\x02 no palette here", 20)));
    FDialogs->ImportFileName = broken;
    TMessageBoxWatcher watcher;
    Action("actImportPalette")->trigger();
    QCOMPARE(watcher.Shown.size(), 1);
    QCOMPARE(watcher.Shown.front().Text,
             QString("Could not load the color palette from the file \"%1\".").arg(broken));
    QCOMPARE(watcher.Shown.front().Icon, QMessageBox::Critical);
    // Unlike a dropped file that cannot be read, a failed import leaves the title alone as well as
    // the rows: the open palette stays tied to its file.
    QCOMPARE(Model().Rows(), TwoRows);
    QCOMPARE(FForm->windowTitle(), Title(own));
}

void tst_Main::ExportThroughTheFileMenuKeepsTheTitle()
{
    const QString own = WriteJson("two.hueset", TwoRows);
    FForm->Palette().FileCommands()->LoadPaletteFromFile(own);
    AddColor(RgbToColor(7, 8, 9), "added");
    // Contains the star, which has to outlast the export: the palette's own file still lacks the
    // added colour.
    const QString title = FForm->windowTitle();
    QCOMPARE(title, Title(own, true));
    // Given without an extension; the chosen format supplies it, and the file is written as
    // out.gpl.
    FDialogs->ExportTarget = {FDir->filePath("out"), TPaletteFileFormat::Gpl};
    TMessageBoxWatcher watcher;
    Action("actExportPalette")->trigger();
    QVERIFY(watcher.Shown.isEmpty());
    QCOMPARE(FDialogs->ExportFolders, QStringList{FForm->PalettesDir()});
    QVERIFY(ReadAll(FDir->filePath("out.gpl")).startsWith("GIMP Palette"));
    // Reads the export back through the palette loader. It holds what the window shows, including
    // the colour that has not been saved yet.
    QCOMPARE(ReadRows(FDir->filePath("out.gpl")), Model().Rows());
    QCOMPARE(FForm->windowTitle(), title);
    QVERIFY(FForm->State().PaletteModified());
    QCOMPARE(FForm->State().PaletteFileName(), own);
    QCOMPARE(ReadRows(own), TwoRows);
    // A write that fails is shown; nothing else changes.
    FDialogs->ExportTarget = {FDir->filePath("missing/out.ase"), TPaletteFileFormat::Ase};
    // The folder "missing" does not exist, so the file cannot be created. The watcher of the first
    // export goes on counting, and as it was empty until now, the one box belongs to this failure.
    Action("actExportPalette")->trigger();
    QCOMPARE(watcher.Shown.size(), 1);
    QCOMPARE(FForm->windowTitle(), title);
}

QTEST_MAIN(tst_Main)
#include "tst_FormMain.moc"
