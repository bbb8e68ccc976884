#include "app/AppError.h"
#include "app/Main.h"
#include "app/MainState.h"

#include "settings/FileError.h"
#include "settings/FormIniStorage.h"
#include "settings/MemIniFileBase.h"

#include "IconPixels.h"
#include "TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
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
        Shown.append({Box->windowTitle(), Box->text(), Box->standardButtons(), Box->icon(),
                      Owner && Owner->window()->isVisible()});
        Box->button(QMessageBox::Ok)->click();
    }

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
    };
    return Rows;
}

const QByteArray Bom = "\xEF\xBB\xBF";

} // namespace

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

private:
    QAction *Action(const char *Name) const { return FForm->findChild<QAction *>(QLatin1String(Name)); }
    QString IniPath() const { return FDir->filePath(QStringLiteral("hueset.ini")); }
    QString ExePath() const { return FDir->filePath(QStringLiteral("hueset")); }

    std::unique_ptr<QTemporaryDir> FDir;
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
    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
}

void tst_Main::cleanup()
{
    FForm.reset();
    FDir.reset();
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
             QStringList({"actNewPalette", "actOpenPalette", "-", "actSavePalette", "actSaveAs", "-",
                          "actStayOnTop", "-", "actExit"}));
    QCOMPARE(EntryNames(Menus[1]->menu()->actions()),
             QStringList({"actSelectAll", "actRemoveSelected", "-", "actClearPalette"}));
    const auto *Pop = FForm->findChild<QMenu *>("popNg");
    QVERIFY(Pop);
    QCOMPARE(EntryNames(Pop->actions()),
             QStringList({"actSelectAll", "actRemoveSelected", "-", "actClearPalette"}));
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

QTEST_MAIN(tst_Main)
#include "tst_Main.moc"
