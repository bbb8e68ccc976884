#include "app/AddColorPanel.h"
#include "app/AppError.h"
#include "app/Main.h"
#include "app/MainPalette.h"
#include "app/MainState.h"
#include "app/PaletteCommands.h"
#include "app/PaletteGrid.h"
#include "app/PaletteInfoPage.h"
#include "app/RecentPalettes.h"
#include "color/ColorNotations.h"
#include "controls/BasicSpeedButton.h"
#include "palette/ColorPalette.h"
#include "palette/PaletteGridModel.h"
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
#include <QUrl>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// The entries of a menu or toolbar: action names, "-" for separators, object
// names for hosted widgets.
QStringList EntryNames(const QList<QAction *> &Actions, const QToolBar *Bar = nullptr)
{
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

// What one message box showed, read while it was open.
struct TShownBox {
    QString Title;
    QString Text;
    QMessageBox::StandardButtons Buttons;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    bool OverVisibleWindow = false;
};

// Records and closes, with OK, every message box shown while it lives, also
// those shown while the window is still being built.
class TMessageBoxWatcher : public QObject {
public:
    TMessageBoxWatcher()
    {
        connect(&FTimer, &QTimer::timeout, this, &TMessageBoxWatcher::CloseShownBox);
        FTimer.start(5);
    }

    QList<TShownBox> Shown;

private:
    void CloseShownBox()
    {
        auto *Box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!Box || !Box->isVisible())
            return;
        const QWidget *Owner = Box->parentWidget();
        Shown.append(TShownBox{Box->windowTitle(), Box->text(), Box->standardButtons(), Box->icon(),
                               Owner && Owner->window()->isVisible()});
        Box->button(QMessageBox::Ok)->click();
    }

    QTimer FTimer;
};

// Answers each message box shown while it lives with the next button of its
// list, recording what the box showed and what its buttons read.
class TMessageBoxAnswerer : public QObject {
public:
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
        if (!Box || !Box->isVisible() || FAnswers.isEmpty())
            return;
        const QWidget *Owner = Box->parentWidget();
        Shown.append(TShownBox{Box->windowTitle(), Box->text(), Box->standardButtons(), Box->icon(),
                               Owner && Owner->window()->isVisible()});
        QStringList Names;
        for (QAbstractButton *Button : Box->buttons())
            Names << QAccessible::queryAccessibleInterface(Button)->text(QAccessible::Name);
        Names.sort();
        ButtonNames.append(Names);
        Box->button(FAnswers.takeFirst())->click();
    }

    QList<QMessageBox::StandardButton> FAnswers;
    QTimer FTimer;
};

// One row of the action table: what each action carries and shows.
struct TActionRow {
    const char *Name;
    const char *Caption;
    const char *Hint;
    QKeySequence Shortcut;
    bool Image;
    const char *Toolbar; // nullptr: not on the toolbar; "": image only; else the text beside it
};

const char *const CopyCaption = "Copy color to the Clipboard";

const std::vector<TActionRow> &ActionRows()
{
    static const std::vector<TActionRow> Rows = {
        {"actEsc", "", "", QKeySequence(Qt::Key_Escape), false, nullptr},
        {"actOpenPalette", "Open palette...", "Open file with color palette...",
         QKeySequence(Qt::CTRL | Qt::Key_O), true, "Open"},
        {"actSavePalette", "Save palette", "Save palette", QKeySequence(Qt::CTRL | Qt::Key_S), true, "Save"},
        {"actSaveAs", "Save as...", "Save current palette", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         true, nullptr},
        {"actNewPalette", "New palette", "Create new color palette", {}, true, "New"},
        {"actClearPalette", "Clear palette", "Clear palette", {}, true, nullptr},
        {"actSelectAll", "Select all colors", "Select all colors", {}, true, ""},
        {"actRemoveSelected",
         "Remove selected colors",
         "Remove selected colors form list",
         {},
         true,
         "Remove"},
        {"actAddColorToPalette",
         "Add selected color to current palette",
         "Add selected color to current palette",
         {},
         true,
         nullptr},
        {"actReplaceSelectedColor", "Replace selected color", "", {}, false, nullptr},
        {"actExit", "Exit", "", {}, true, nullptr},
        {"actStayOnTop", "Stay on top", "Stay on top", {}, true, ""},
        {"actPasteColorFromClipboard",
         "Paste color from the Clipboard",
         "Paste color from the Clipboard",
         {},
         true,
         "Paste"},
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
    };
    return Rows;
}

const QByteArray Bom = "\xEF\xBB\xBF";

using TRows = std::vector<TPaletteRow>;

const TRows TwoRows = {{RgbToColor(255, 0, 0), "red"}, {RgbToColor(0, 0, 255), "blue"}};
const TRows ThreeRows = {
    {RgbToColor(1, 1, 1), "one"}, {RgbToColor(2, 2, 2), "two"}, {RgbToColor(3, 3, 3), "three"}};

// The colours and names a palette file holds, all groups in order.
TRows ReadRows(const QString &FileName)
{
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

QString Title(const QString &FileName, bool Modified = false)
{
    return QStringLiteral("Hueset 1.0 BETA 2 - %1%2").arg(FileName, Modified ? " *" : "");
}

// The commands that ask before they replace or leave a modified palette.
enum TAskingCommand { askNew, askOpen, askDrop, askRecent, askExit, askEsc, askClose };

} // namespace

Q_DECLARE_METATYPE(TSaveChangesAnswer)

class tst_Main : public QObject {
    Q_OBJECT

private slots:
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
    void MonoFontIsFirstInstalled_data();
    void MonoFontIsFirstInstalled();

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

private:
    QAction *Action(const char *Name) const { return FForm->findChild<QAction *>(QLatin1String(Name)); }
    QString IniPath() const { return FDir->filePath(QStringLiteral("hueset.ini")); }
    QString ExePath() const { return FDir->filePath(QStringLiteral("hueset")); }

    // A window whose palette dialogs FDialogs answers.
    void NewForm(const QStringList &Arguments = {}, const QString &Exe = {});
    QString WriteJson(const QString &Name, const std::vector<TPaletteRow> &Rows) const;
    QString WriteIni(const QString &Name, const std::vector<TPaletteRow> &Rows) const;
    int Rows() const { return FForm->ng->model()->rowCount(); }
    const TPaletteGridModel &Model() const { return *FForm->Palette().Model(); }
    // Adds a colour through the action, as the button does.
    void AddColor(TColor Color, const QString &Name = {});
    // Drags the file onto Target (the window when none) and drops it there.
    void Drop(const QString &FileName, QWidget *Target = nullptr);
    QAction *RecentEntry(const QString &FileName) const;
    void RunAsking(int Command);

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TScriptedPaletteDialogs> FDialogs;
    std::unique_ptr<TFormMain> FForm;
};

void tst_Main::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_Main::init()
{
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
        const bool SetOrCopy = Name.startsWith("actSetColor_") || Name.startsWith("actCopyColor_");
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

    const QList<QAction *> Found = FForm->findChildren<QAction *>(Name);
    QCOMPARE(Found.size(), 1);
    QAction *Action = Found.front();
    QCOMPARE(Action->text(), Caption);
    QCOMPARE(Action->statusTip(), Hint);
    if (!Hint.isEmpty())
        QCOMPARE(Action->toolTip(), Hint);
    QCOMPARE(Action->shortcut(), Shortcut);
    QCOMPARE(Action->property("category").toString(), Category);

    QCOMPARE(!Action->icon().isNull(), Image);
    if (Image)
        QVERIFY(OpaquePixels(Action->icon().pixmap(QSize(20, 20)).toImage()) > 20);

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
    QCOMPARE(Menus.size(), 2);
    // The shown titles; "&" only marks the key that opens the menu.
    QCOMPARE(Menus[0]->text().remove(u'&'), QString("File"));
    QCOMPARE(Menus[1]->text().remove(u'&'), QString("Palette"));
    QCOMPARE(EntryNames(Menus[0]->menu()->actions()),
             QStringList({"actNewPalette", "actOpenPalette", "mnuOpenRecent", "-", "actSavePalette",
                          "actSaveAs", "-", "actStayOnTop", "-", "actExit"}));
    QCOMPARE(EntryNames(Menus[1]->menu()->actions()),
             QStringList(
                 {"actUndo", "actRedo", "-", "actSelectAll", "actRemoveSelected", "-", "actClearPalette"}));
    const auto *Pop = FForm->findChild<QMenu *>("popNg");
    QVERIFY(Pop);
    QCOMPARE(EntryNames(Pop->actions()), QStringList({"actUndo", "actRedo", "-", "actSelectAll",
                                                      "actRemoveSelected", "-", "actClearPalette"}));
    QCOMPARE(FForm->findChild<QMenu *>("mnuOpenRecent")->title(), QString("Open recent"));
}

void tst_Main::MenusOpenFromTheKeyboard_data()
{
    QTest::addColumn<int>("Key");
    QTest::addColumn<QString>("Menu");
    QTest::newRow("Alt+F") << int(Qt::Key_F) << "mnuFile";
    QTest::newRow("Alt+P") << int(Qt::Key_P) << "mnuPalette";
}

void tst_Main::MenusOpenFromTheKeyboard()
{
    QFETCH(int, Key);
    QFETCH(QString, Menu);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    auto *Opened = FForm->findChild<QMenu *>(Menu);
    QVERIFY(Opened);
    QVERIFY(!Opened->isVisible());
    QTest::keyClick(FForm.get(), Qt::Key(Key), Qt::AltModifier);
    QTRY_VERIFY(Opened->isVisible());
    Opened->close();
}

void tst_Main::ToolbarListsItsEntriesInOrder()
{
    const auto *Bar = FForm->findChild<QToolBar *>("tbMain");
    QVERIFY(Bar);
    QCOMPARE(EntryNames(Bar->actions(), Bar),
             QStringList({"actNewPalette", "actOpenPalette", "-", "actSavePalette",
                          "actPasteColorFromClipboard", "-", "actSelectAll", "actRemoveSelected", "-",
                          "pnMainToolbarBg", "tbMainSpacer", "actStayOnTop"}));
}

void tst_Main::ShortcutTriggersItsAction()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    QSignalSpy Open(Action("actOpenPalette"), &QAction::triggered);
    QSignalSpy SaveAs(Action("actSaveAs"), &QAction::triggered);
    QTest::keyClick(FForm.get(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(FForm.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Open.size(), 1);
    QCOMPARE(SaveAs.size(), 1);
    // Each reached its command, which asked for a file in the palettes folder.
    QCOMPARE(FDialogs->OpenFolders, QStringList{FForm->PalettesDir()});
    QCOMPARE(FDialogs->SaveFolders, QStringList{FForm->PalettesDir()});
    QTest::keyClick(FForm.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(FDialogs->SaveFolders.size(), 2);
}

void tst_Main::StartsUntitledAtDesignSize()
{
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
    QCOMPARE(FForm->PalettesDir(), FDir->path() + "/palettes");
    QCOMPARE(FForm->IniFileName(), FDir->path() + "/hueset.ini");
    QVERIFY(!QFileInfo::exists(FForm->PalettesDir()));
}

void tst_Main::PalettesFolderOfAnInstalledProgramIsPerUserAndNotMadeAtStart()
{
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
    const QRect Before = FForm->geometry();
    Action("actStayOnTop")->trigger();
    QCOMPARE(FForm->geometry(), Before);
    Action("actStayOnTop")->trigger();
    QCOMPARE(FForm->geometry(), Before);
}

void tst_Main::EscClosesWindow()
{
    FForm->show();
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
    TMessageBoxWatcher Watcher;
    bool RanOn = false;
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
    QTest::qWait(20);
    QVERIFY(Ran);
    QVERIFY(Watcher.Shown.isEmpty());
}

void tst_Main::SettingsPathThatIsAFolderGivesOneMessageOverTheWindow()
{
    FForm.reset();
    // The window of init() stored its state on the way out.
    QFile::remove(IniPath());
    QVERIFY(QDir(FDir->path()).mkdir("hueset.ini"));
    TMessageBoxWatcher Watcher;
    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    QTest::qWait(20);
    // Unreadable settings count as missing.
    QVERIFY(Watcher.Shown.isEmpty());
    QCOMPARE(FForm->SelectedColor(), RgbToColor(51, 51, 51));
    QVERIFY(FForm->MoreConverters());
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    FForm->close();
    FForm.reset();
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
    Data.setUrls({QUrl("https://example.org/a.hueset"), QUrl::fromLocalFile(FDir->path()),
                  QUrl::fromLocalFile(First), QUrl::fromLocalFile(Second)});
    QCOMPARE(FirstDroppedFile(&Data), First);

    QMimeData None;
    None.setUrls({QUrl::fromLocalFile(FDir->path())});
    QCOMPARE(FirstDroppedFile(&None), QString());
    QCOMPARE(FirstDroppedFile(nullptr), QString());
}

void tst_Main::SettingsAreWrittenOnClose()
{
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
    QTest::addColumn<QByteArray>("Written");
    QTest::newRow("red") << QByteArray("LastColor=#FF0000\r\n") << RgbToColor(255, 0, 0) << true
                         << QByteArray("LastColor=#FF0000\r\nMoreColorConv=1\r\n");
    QTest::newRow("short form") << QByteArray("LastColor=F60\r\n") << RgbToColor(255, 102, 0) << true
                                << QByteArray("LastColor=#FF6600\r\nMoreColorConv=1\r\n");
    QTest::newRow("no colour") << QByteArray("LastColor=rgb(1,2,3)\r\n") << RgbToColor(51, 51, 51) << true
                               << QByteArray("LastColor=#333333\r\nMoreColorConv=1\r\n");
    QTest::newRow("fewer converters")
        << QByteArray("MoreColorConv=0\r\nLastColor=#0000FF\r\n") << RgbToColor(0, 0, 255) << false
        << QByteArray("MoreColorConv=0\r\nLastColor=#0000FF\r\n");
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
    FForm.reset();
    QVERIFY(WriteAll(IniPath(), Bom + "[MAIN]\r\n" + Main));
    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    QCOMPARE(FForm->SelectedColor(), Color);
    QCOMPARE(FForm->MoreConverters(), More);
    QVERIFY(FForm->close());
    const QByteArray After = ReadAll(IniPath());
    QVERIFY2(After.startsWith(Bom + "[MAIN]\r\n" + Written + "\r\n[FormMain]\r\n"), After.constData());
}

void tst_Main::OtherSectionsSurviveTheSave()
{
    FForm.reset();
    QVERIFY(WriteAll(IniPath(), "[FormMain]\r\nFormMain.Width=900\r\n[MAIN]\r\nLastColor=#00FF00\r\n"));
    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    QCOMPARE(FForm->SelectedColor(), RgbToColor(0, 255, 0));
    FForm->SelectColor(RgbToColor(1, 2, 3));
    QVERIFY(FForm->close());
    const QByteArray After = ReadAll(IniPath());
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
    QCOMPARE(Storage->Section(), QString("<FormName>"));
    QCOMPARE(Storage->ExpandedSection(), QString("FormMain"));
    QCOMPARE(Storage->ExpandedFileName(), FForm->IniFileName());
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
    const QRect Bounds(FForm->pos(), FForm->size());
    QVERIFY(FForm->close());

    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    QCOMPARE(QRect(FForm->pos(), FForm->size()), Bounds);
    QVERIFY(FForm->chAllowDuplicates->isChecked());
    QVERIFY(!FForm->windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(FForm->SelectedColor(), RgbToColor(51, 51, 51));
}

void tst_Main::MaximizedWindowRestartsMaximized()
{
    FForm->setGeometry(100, 80, 700, 500);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QVERIFY(FForm->close());
    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    FForm->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QTRY_VERIFY(FForm->isMaximized());
    QVERIFY(FForm->close());

    const TMemIniFile Ini(IniPath(), TTextEncoding::Utf8);
    QCOMPARE(Ini.ReadString("FormMain", "FormMain.Maximized", ""), QString("1"));
    QCOMPARE(Ini.ReadInteger("FormMain", "FormMain.Width", 0), 700);
    QCOMPARE(Ini.ReadInteger("FormMain", "FormMain.Height", 0), 500);

    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    QVERIFY(FForm->windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(FForm->size(), QSize(700, 500));
}

void tst_Main::FormStorageFollowsTheSettingsFileToTheUserFolder()
{
    FForm.reset();
    // A folder that does not exist cannot be written.
    const QString Exe = FDir->filePath("missing/hueset");
    FForm = std::make_unique<TFormMain>(Exe, QStringList());
    const QString UserIni =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/hueset.ini";
    QCOMPARE(FForm->IniFileName(), UserIni);
    QFile::remove(UserIni);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QVERIFY(FForm->close());
    const TMemIniFile Ini(UserIni, TTextEncoding::Utf8);
    QCOMPARE(Ini.ReadSections(), QStringList({"MAIN", "FormMain"}));
    FForm.reset();
    QVERIFY(QFile::remove(UserIni));
}

void tst_Main::EditsAndComboBoxesOfTheWindowAreNotStored()
{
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
    QVERIFY(Keys.contains("chAllowDuplicates.State"));
    for (const QString &Key : Keys)
        QVERIFY2(!Key.startsWith("edProbe") && !Key.startsWith("cbProbe"), qPrintable(Key));
}

void tst_Main::HintsStayEightSeconds()
{
    const auto *Bar = FForm->findChild<QToolBar *>("tbMain");
    for (const char *Name : {"actNewPalette", "actStayOnTop", "actSelectAll"})
        QCOMPARE(Bar->widgetForAction(Action(Name))->toolTipDuration(), 8000);
    QCOMPARE(FForm->chAllowDuplicates->toolTipDuration(), 8000);
}

void tst_Main::MonoFontIsFirstInstalled_data()
{
    QTest::addColumn<QStringList>("Installed");
    QTest::addColumn<QString>("Name");
    QTest::addColumn<int>("Size");
    QTest::newRow("all") << QStringList{"Consolas", "Lucida Console", "PT Mono"} << "PT Mono" << 9;
    QTest::newRow("two") << QStringList{"Consolas", "Lucida Console"} << "Lucida Console" << 9;
    QTest::newRow("consolas") << QStringList{"Consolas"} << "Consolas" << 10;
    QTest::newRow("none") << QStringList{"DejaVu Sans Mono"} << "Courier New" << 9;
}

void tst_Main::MonoFontIsFirstInstalled()
{
    QFETCH(QStringList, Installed);
    QFETCH(QString, Name);
    QFETCH(int, Size);
    const TMonoFont Font =
        ChooseMonoFont([&Installed](const QString &Family) { return Installed.contains(Family); });
    QCOMPARE(Font.Name, Name);
    QCOMPARE(Font.Size, Size);
}

QString tst_Main::WriteJson(const QString &Name, const TRows &Rows) const
{
    TColorPalette Palette;
    Palette.SetPaletteName(Name);
    Palette.SetAuthor(QStringLiteral("Author of ") + Name);
    Palette.SetComment(QStringLiteral("Comment of ") + Name);
    TColorGroup &Group = Palette.AddGroup(QStringLiteral("G"));
    for (const TPaletteRow &Row : Rows)
        Group.AddColor(Row.Color, Row.Name);
    const QString Path = FDir->filePath(Name);
    if (!WriteAll(Path, Palette.AsJsonStr(false)))
        qWarning("cannot write %s", qPrintable(Path));
    return Path;
}

QString tst_Main::WriteIni(const QString &Name, const TRows &Rows) const
{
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
    FForm->SelectColor(Color);
    FForm->fpAddColor->edColorName->setText(Name);
    Action("actAddColorToPalette")->trigger();
}

void tst_Main::Drop(const QString &FileName, QWidget *Target)
{
    if (!Target)
        Target = FForm.get();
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
    emit Menu->aboutToShow();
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
    QCOMPARE(FForm->ng->model(), FForm->Palette().Model());

    // The add/replace section stands where its placeholder stood, between the set/copy
    // section and the caption strip, and is the only region of that name.
    QCOMPARE(FForm->findChildren<QWidget *>("fpAddColor").size(), 1);
    QWidget *Left = FForm->findChild<QWidget *>("pnLeftBg");
    QCOMPARE(FForm->fpAddColor->parentWidget(), Left);
    const int Index = Left->layout()->indexOf(FForm->fpAddColor);
    QCOMPARE(Left->layout()->itemAt(Index - 1)->widget()->objectName(), QString("fpSetColor"));
    QCOMPARE(Left->layout()->itemAt(Index + 1)->widget()->objectName(), QString("pnCaptionsToolbar"));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QCOMPARE(FForm->fpAddColor->height(), TAddColorPanel::DesignHeight);
    QCOMPARE(FForm->fpAddColor->Caption(), QString("ADD / REPLACE  COLOR"));
    // The grid fills its tab.
    QCOMPARE(FForm->ng->size(), Pages->widget(0)->size());
}

void tst_Main::PaletteControlsCarryTheirAccessibleNames()
{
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
    AddColor(RgbToColor(0, 255, 0), "lime");
    QCOMPARE(Table->rowCount(), 3);
}

void tst_Main::TabOrderRunsThroughThePaletteControls()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    const auto TabFrom = [](QWidget *Widget) {
        Widget->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    QCOMPARE(TabFrom(FForm->fpAddColor), FForm->fpAddColor->edColorName);
    QCOMPARE(TabFrom(FForm->fpAddColor->edColorName), FForm->chAllowDuplicates);
    // From the left column on to the page control's tabs and into the grid.
    auto *Pages = FForm->findChild<QTabWidget *>("pc");
    QWidget *Next = TabFrom(FForm->chAllowDuplicates);
    QVERIFY2(Pages->isAncestorOf(Next), qPrintable(Next->metaObject()->className()));
    if (Next != FForm->ng)
        QCOMPARE(TabFrom(Next), FForm->ng);

    auto *Info = FForm->findChild<TPaletteInfoPage *>("SheetInfo");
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
    TMessageBoxWatcher Watcher;
    NewForm({Path});
    QCOMPARE(FForm->windowTitle(), Title(Path));
    QCOMPARE(FForm->PaletteFileName(), Path);
    QCOMPARE(Rows(), 3);
    QCOMPARE(Model().Rows(), ThreeRows);
    QCOMPARE(FForm->ng->model()->index(2, colHtml).data().toString(), QString("#030303"));
    QVERIFY(!FForm->PaletteModified());
    if (Format == "json")
        QCOMPARE(FForm->findChild<TPaletteInfoPage *>("SheetInfo")->edInfoName->text(),
                 QString("three.hueset"));
    QTest::qWait(20);
    QVERIFY(Watcher.Shown.isEmpty());
    // Saving rewrites the file as JSON, whatever it was.
    Action("actSavePalette")->trigger();
    QVERIFY(ReadAll(Path).startsWith("{"));
    QCOMPARE(ReadRows(Path), ThreeRows);
}

void tst_Main::BrokenPaletteOnTheCommandLineIsReported()
{
    const QString Path = FDir->filePath("broken.hueset");
    QVERIFY(WriteAll(Path, "{\"Palette\": ["));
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
    QCOMPARE(FDialogs->Errors,
             QStringList{QString("Could not load the color palette from the file \"%1\".").arg(Empty)});
    QCOMPARE(Model().Rows(), ThreeRows);
    QCOMPARE(FForm->windowTitle(), Title("UNTITLED"));
}

void tst_Main::AddReplaceAndRemoveThroughTheActions()
{
    AddColor(clBlack, "  black  ");
    QCOMPARE(Rows(), 1);
    QCOMPARE(Model().Row(0), (TPaletteRow{clBlack, "black"}));
    QCOMPARE(FForm->ng->model()->index(0, colNo).data().toString(), QString("1"));
    QCOMPARE(FForm->ng->model()->index(0, colHtml).data().toString(), QString("#000000"));
    QCOMPARE(FForm->windowTitle(), Title("UNTITLED", true));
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
    Selection->clearSelection();
    Selection->select(FForm->ng->model()->index(1, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Selection->select(FForm->ng->model()->index(3, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Action("actRemoveSelected")->trigger();
    QCOMPARE(Model().Rows(),
             (TRows{{clBlack, "black"}, {RgbToColor(2, 0, 0), "2"}, {RgbToColor(4, 0, 0), "4"}}));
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

    FDialogs->ClearAnswer = false;
    Action("actClearPalette")->trigger();
    QCOMPARE(FDialogs->ClearAsked, 1);
    QCOMPARE(Rows(), 3);
    QVERIFY(!FForm->PaletteModified());

    FDialogs->ClearAnswer = true;
    Action("actClearPalette")->trigger();
    QCOMPARE(Rows(), 0);
    QVERIFY(FForm->PaletteModified());
    QCOMPARE(FForm->PaletteFileName(), FDir->filePath("three.hueset"));
}

void tst_Main::SelectedRowBecomesTheCurrentColor()
{
    FForm->LoadPaletteFromFile(WriteJson("three.hueset", ThreeRows));
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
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
    QCOMPARE(FForm->ApplicationTitle(), Title("two.hueset", true));

    // Ctrl+S on a titled palette writes in place, without a dialog, and the marker goes.
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    QTest::keyClick(FForm.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(FDialogs->SaveFolders.isEmpty());
    QCOMPARE(FForm->windowTitle(), Title(Path));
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
    QTest::keyClicks(Info->edInfoAuthor, "!");
    QCOMPARE(FForm->windowTitle(), Title(Path, true));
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
    QVERIFY(FForm->findChild<QMenu *>("popNg")->actions().contains(Undo));
    Undo->trigger();
    QCOMPARE(Model().Rows(), ThreeRows);
    QCOMPARE(Redo->text(), QString("Redo Remove 3 colors"));
    QCOMPARE(Redo->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                                     QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    AddColor(RgbToColor(4, 4, 4));
    QCOMPARE(Undo->text(), QString("Undo Add color"));
}

void tst_Main::SaveAsWritesJsonAndBecomesCurrent()
{
    AddColor(RgbToColor(1, 2, 3), "first");
    // Saving an untitled palette asks for the name; cancelling it changes nothing.
    Action("actSavePalette")->trigger();
    QCOMPARE(FDialogs->SaveFolders.size(), 1);
    QCOMPARE(FForm->windowTitle(), Title("UNTITLED", true));

    const QString Path = FDir->filePath("saved.hueset");
    FDialogs->SaveFileName = Path;
    Action("actSaveAs")->trigger();
    QCOMPARE(FForm->windowTitle(), Title(Path));
    QCOMPARE(ReadRows(Path), (TRows{{RgbToColor(1, 2, 3), "first"}}));
    QVERIFY(ReadAll(Path).contains("\n\t\"Palette\": {"));
    AddColor(RgbToColor(4, 5, 6));
    Action("actSavePalette")->trigger();
    QCOMPARE(FDialogs->SaveFolders.size(), 2);
    QCOMPARE(ReadRows(Path).size(), std::size_t(2));
}

void tst_Main::RunAsking(int Command)
{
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
    }
}

void tst_Main::AskingCommandsFollowTheAnswer_data()
{
    QTest::addColumn<int>("Command");
    QTest::addColumn<TSaveChangesAnswer>("Answer");
    const std::pair<int, const char *> Commands[] = {
        {askNew, "New"},   {askOpen, "Open"}, {askDrop, "drop"},  {askRecent, "recent"},
        {askExit, "Exit"}, {askEsc, "Esc"},   {askClose, "close"}};
    const std::pair<TSaveChangesAnswer, const char *> Answers[] = {{TSaveChangesAnswer::Yes, "Yes"},
                                                                   {TSaveChangesAnswer::No, "No"},
                                                                   {TSaveChangesAnswer::Cancel, "Cancel"}};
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
    FForm->LoadPaletteFromFile(Other);
    FForm->LoadPaletteFromFile(Path);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    AddColor(RgbToColor(5, 5, 5), "added");
    const TRows Changed = Model().Rows();
    FDialogs->SaveChangesAnswer = Answer;
    FDialogs->OpenFileName = Other;

    RunAsking(Command);

    QCOMPARE(FDialogs->SaveChangesAsked, 1);
    QCOMPARE(ReadRows(Path), Answer == TSaveChangesAnswer::Yes ? Changed : TwoRows);
    if (Answer == TSaveChangesAnswer::Cancel) {
        QVERIFY(FForm->isVisible());
        QCOMPARE(Model().Rows(), Changed);
        QCOMPARE(FForm->windowTitle(), Title(Path, true));
        QVERIFY(FDialogs->OpenFolders.isEmpty());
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
    FForm->SetPaletteDialogs(nullptr);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    AddColor(RgbToColor(5, 5, 5));
    {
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
    FForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    {
        TMessageBoxAnswerer Answerer({QMessageBox::Yes});
        QTest::keyClick(FForm.get(), Qt::Key_Escape);
        QCOMPARE(Answerer.Shown.size(), 1);
    }
    QVERIFY(!FForm->isVisible());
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
    FDialogs->SaveChangesAnswer = TSaveChangesAnswer::Yes;
    TMessageBoxWatcher Watcher;
    QVERIFY(!FForm->close());
    QCOMPARE(Watcher.Shown.size(), 1);
    QVERIFY2(Watcher.Shown.front().Text.contains("two.hueset"), qPrintable(Watcher.Shown.front().Text));
    QVERIFY(FForm->isVisible());
    QCOMPARE(FForm->windowTitle(), Title(Path, true));
    QCOMPARE(Rows(), 3);
    // The window did not close, so its settings were not written.
    QVERIFY(!TMemIniFile(IniPath(), TTextEncoding::Utf8).ReadSections().contains("MAIN"));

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
    QCOMPARE(FForm->Palette().Recent().Files(), QStringList({Saved, Second, First}));
    // Kept in a section of its own, at once.
    const TMemIniFile Ini(IniPath(), TTextEncoding::Utf8);
    QCOMPARE(Ini.ReadSection("RecentPalettes"), QStringList({"File1", "File2", "File3"}));
    QCOMPARE(Ini.ReadString("RecentPalettes", "File2", ""), Second);

    QVERIFY(QFile::remove(First));
    QVERIFY(FForm->close());
    NewForm();
    QAction *Missing = RecentEntry(First);
    QVERIFY(Missing);
    QVERIFY(!Missing->isEnabled());
    QAction *Present = RecentEntry(Second);
    QVERIFY(Present && Present->isEnabled());
    Present->trigger();
    QCOMPARE(FForm->windowTitle(), Title(Second));
    QCOMPARE(Model().Rows(), ThreeRows);
    QCOMPARE(FForm->Palette().Recent().Files().value(0), Second);
    // The window's other sections are still there.
    QVERIFY(FForm->close());
    QStringList Sections = TMemIniFile(IniPath(), TTextEncoding::Utf8).ReadSections();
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
    NewForm({}, FDir->filePath("missing/hueset"));
    QVERIFY(PalettesFolderIsPerUser(FDir->filePath("missing/hueset")));
    QVERIFY(!QFileInfo::exists(Palettes));
    AddColor(clBlack);
    Action("actSaveAs")->trigger();
    QCOMPARE(FDialogs->SaveFolders, QStringList{Palettes});
    QVERIFY(QFileInfo(Palettes).isDir());
    FForm.reset();
    QDir(Palettes).removeRecursively();
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/hueset.ini");
}

void tst_Main::AllowDuplicatesIsThePanelsOwnCheckBox()
{
    const QList<QCheckBox *> Boxes = FForm->findChildren<QCheckBox *>("chAllowDuplicates");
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
    QTest::keyClick(FForm->ng, Qt::Key_F2);
    auto *Editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(Editor);
    QTest::keyClicks(Editor, "scarlet");
    QTest::keyClick(Editor, Qt::Key_Escape);
    QVERIFY(FForm->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), FForm->ng);
    QCOMPARE(Model().Row(0).Name, QString("red"));
    QVERIFY(!FForm->PaletteModified());
    // The next Esc is the window's again.
    QTest::keyClick(FForm->ng, Qt::Key_Escape);
    QVERIFY(!FForm->isVisible());
}

QTEST_MAIN(tst_Main)
#include "tst_Main.moc"
