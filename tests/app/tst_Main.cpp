#include "app/AppError.h"
#include "app/Main.h"

#include "settings/FormIniStorage.h"
#include "settings/MemIniFileBase.h"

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

#include <memory>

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

// What the message box of the error handler showed, read while it is open.
struct TShownBox {
    bool Seen = false;
    QString Title;
    QString Text;
    QMessageBox::StandardButtons Buttons;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

// Reads and closes the next modal message box once the event loop runs it.
void CloseNextMessageBox(TShownBox &Shown)
{
    QTimer::singleShot(0, [&Shown] {
        auto *Box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!Box)
            return;
        Shown.Seen = true;
        Shown.Title = Box->windowTitle();
        Shown.Text = Box->text();
        Shown.Buttons = Box->standardButtons();
        Shown.Icon = Box->icon();
        Box->button(QMessageBox::Ok)->click();
    });
}

const QByteArray Bom = "\xEF\xBB\xBF";

} // namespace

class tst_Main : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ActionsCarryCaptionsHintsShortcuts_data();
    void ActionsCarryCaptionsHintsShortcuts();
    void ActionsHaveTheirImages();
    void SetAndCopyActionsShareACategory();
    void MenusListTheirEntriesInOrder();
    void MenusOpenFromTheKeyboard_data();
    void MenusOpenFromTheKeyboard();
    void ToolbarListsItsEntriesInOrder();
    void ToolbarShowsTextOnlyWhereAsked_data();
    void ToolbarShowsTextOnlyWhereAsked();
    void ShortcutTriggersItsAction();
    void StartsUntitledAtDesignSize();
    void TitleFollowsFileAndModifiedFlag_data();
    void TitleFollowsFileAndModifiedFlag();
    void PalettesFolderIsBesideExecutable();
    void StayOnTopTogglesHintAndTick();
    void StayOnTopKeepsBounds();
    void EscClosesWindow();
    void ExitClosesWindow();
    void ErrorOfACommandIsShownWithOk();
    void ForeignErrorIsShownToo();
    void CommandWithoutErrorShowsNoBox();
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

void tst_Main::ActionsCarryCaptionsHintsShortcuts_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Caption");
    QTest::addColumn<QString>("Hint");
    QTest::addColumn<QKeySequence>("Shortcut");

    const auto Row = [](const char *Name, const char *Caption, const char *Hint, QKeySequence Keys = {}) {
        QTest::newRow(Name) << QString::fromLatin1(Name) << QString::fromLatin1(Caption)
                            << QString::fromLatin1(Hint) << Keys;
    };
    Row("actEsc", "", "", QKeySequence(Qt::Key_Escape));
    Row("actOpenPalette", "Open palette...", "Open file with color palette...",
        QKeySequence(Qt::CTRL | Qt::Key_O));
    Row("actSavePalette", "Save palette", "Save palette", QKeySequence(Qt::CTRL | Qt::Key_S));
    Row("actSaveAs", "Save as...", "Save current palette", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    Row("actNewPalette", "New palette", "Create new color palette");
    Row("actClearPalette", "Clear palette", "Clear palette");
    Row("actSelectAll", "Select all colors", "Select all colors");
    Row("actRemoveSelected", "Remove selected colors", "Remove selected colors form list");
    Row("actAddColorToPalette", "Add selected color to current palette",
        "Add selected color to current palette");
    Row("actReplaceSelectedColor", "Replace selected color", "");
    Row("actExit", "Exit", "");
    Row("actStayOnTop", "Stay on top", "Stay on top");
    Row("actPasteColorFromClipboard", "Paste color from the Clipboard", "Paste color from the Clipboard");
    Row("actScreenPicker", "Get color from screen", "Pick color from screen");
    Row("actSetColor_RGB", "OK", "Set color");
    Row("actSetColor_RgbPercent", "OK", "");
    Row("actSetColor_BGR", "OK", "");
    Row("actSetColor_Html", "OK", "Set color");
    Row("actSetColor_DelphiHex", "OK", "");
    Row("actSetColor_DelphiInt", "OK", "");
    Row("actSetColor_CMYK", "OK", "");
    Row("actSetColor_HSL", "OK", "");
    Row("actSetColor_CppHex", "OK", "");
    for (const char *Name : {"actCopyColor_RGB", "actCopyColor_RgbPercent", "actCopyColor_BGR",
                             "actCopyColor_Html", "actCopyColor_DelphiHex", "actCopyColor_DelphiInt",
                             "actCopyColor_CMYK", "actCopyColor_HSL", "actCopyColor_CppHex"})
        Row(Name, "Copy color to the Clipboard", "Copy color to the Clipboard");
    Row("actSwitchMoreColorConverter", "", "");
    Row("actShowPanelCaptions", "Show captions", "Show panel captions");
    Row("actHidePanelCaptions", "Hide captions", "Hide panel captions");
}

void tst_Main::ActionsCarryCaptionsHintsShortcuts()
{
    QFETCH(QString, Name);
    QFETCH(QString, Caption);
    QFETCH(QString, Hint);
    QFETCH(QKeySequence, Shortcut);

    const QList<QAction *> Found = FForm->findChildren<QAction *>(Name);
    QCOMPARE(Found.size(), 1);
    QAction *Action = Found.front();
    QCOMPARE(Action->text(), Caption);
    QCOMPARE(Action->statusTip(), Hint);
    if (!Hint.isEmpty())
        QCOMPARE(Action->toolTip(), Hint);
    QCOMPARE(Action->shortcut(), Shortcut);
}

void tst_Main::ActionsHaveTheirImages()
{
    const QStringList WithImage = {
        "actOpenPalette",
        "actSavePalette",
        "actSaveAs",
        "actNewPalette",
        "actClearPalette",
        "actSelectAll",
        "actRemoveSelected",
        "actAddColorToPalette",
        "actExit",
        "actStayOnTop",
        "actPasteColorFromClipboard",
        "actSetColor_RGB",
        "actSetColor_CppHex",
        "actCopyColor_RGB",
        "actCopyColor_HSL",
    };
    for (const QString &Name : WithImage) {
        const auto *Action = FForm->findChild<QAction *>(Name);
        QVERIFY2(Action, qPrintable(Name));
        QVERIFY2(!Action->icon().isNull(), qPrintable(Name));
        const QImage Picture = Action->icon().pixmap(QSize(20, 20)).toImage();
        int Opaque = 0;
        for (int y = 0; y < Picture.height(); ++y)
            for (int x = 0; x < Picture.width(); ++x)
                Opaque += qAlpha(Picture.pixel(x, y)) > 0;
        QVERIFY2(Opaque > 20, qPrintable(Name));
    }
    for (const char *Name : {"actEsc", "actReplaceSelectedColor", "actScreenPicker", "actShowPanelCaptions"})
        QVERIFY2(FForm->findChild<QAction *>(QLatin1String(Name))->icon().isNull(), Name);
}

void tst_Main::SetAndCopyActionsShareACategory()
{
    for (QAction *Action : FForm->findChildren<QAction *>()) {
        const QString Name = Action->objectName();
        const bool SetOrCopy = Name.startsWith("actSetColor_") || Name.startsWith("actCopyColor_");
        QCOMPARE(Action->property("category").toString(),
                 SetOrCopy ? QString("Set & Copy Color") : QString());
    }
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

void tst_Main::ToolbarShowsTextOnlyWhereAsked_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<int>("Style");
    QTest::newRow("new") << "actNewPalette"
                         << "New" << int(Qt::ToolButtonTextBesideIcon);
    QTest::newRow("open") << "actOpenPalette"
                          << "Open" << int(Qt::ToolButtonTextBesideIcon);
    QTest::newRow("save") << "actSavePalette"
                          << "Save" << int(Qt::ToolButtonTextBesideIcon);
    QTest::newRow("paste") << "actPasteColorFromClipboard"
                           << "Paste" << int(Qt::ToolButtonTextBesideIcon);
    QTest::newRow("select all") << "actSelectAll"
                                << "" << int(Qt::ToolButtonIconOnly);
    QTest::newRow("remove") << "actRemoveSelected"
                            << "Remove" << int(Qt::ToolButtonTextBesideIcon);
    QTest::newRow("stay on top") << "actStayOnTop"
                                 << "" << int(Qt::ToolButtonIconOnly);
}

void tst_Main::ToolbarShowsTextOnlyWhereAsked()
{
    QFETCH(QString, Name);
    QFETCH(QString, Text);
    QFETCH(int, Style);
    auto *Bar = FForm->findChild<QToolBar *>("tbMain");
    auto *Button = qobject_cast<QToolButton *>(Bar->widgetForAction(FForm->findChild<QAction *>(Name)));
    QVERIFY(Button);
    QCOMPARE(int(Button->toolButtonStyle()), Style);
    if (!Text.isEmpty())
        QCOMPARE(Button->text(), Text);
}

void tst_Main::ShortcutTriggersItsAction()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    QSignalSpy Open(FForm->actOpenPalette, &QAction::triggered);
    QSignalSpy SaveAs(FForm->actSaveAs, &QAction::triggered);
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
    QVERIFY(FForm->MoreConverters);
    QVERIFY(!FForm->StayOnTop);
    QVERIFY(!FForm->PaletteModified);
    QVERIFY(FForm->PaletteFileName.isEmpty());
    QCOMPARE(FForm->CaptionSpacing, 25);
    QCOMPARE(FForm->objectName(), QString("FormMain"));
}

void tst_Main::TitleFollowsFileAndModifiedFlag_data()
{
    QTest::addColumn<QString>("File");
    QTest::addColumn<bool>("Modified");
    QTest::addColumn<QString>("Caption");
    QTest::addColumn<QString>("Title");
    QTest::newRow("untitled") << "" << false << "Hueset 1.0 BETA 2 - UNTITLED"
                              << "Hueset 1.0 BETA 2 - UNTITLED";
    QTest::newRow("untitled, changed") << "" << true << "Hueset 1.0 BETA 2 - UNTITLED *"
                                       << "Hueset 1.0 BETA 2 - UNTITLED *";
    QTest::newRow("file") << "/pal/warm.hueset" << false << "Hueset 1.0 BETA 2 - /pal/warm.hueset"
                          << "Hueset 1.0 BETA 2 - warm.hueset";
    QTest::newRow("file, changed") << "/pal/warm.hueset" << true << "Hueset 1.0 BETA 2 - /pal/warm.hueset *"
                                   << "Hueset 1.0 BETA 2 - warm.hueset *";
}

void tst_Main::TitleFollowsFileAndModifiedFlag()
{
    QFETCH(QString, File);
    QFETCH(bool, Modified);
    QFETCH(QString, Caption);
    QFETCH(QString, Title);
    FForm->PaletteFileName = File;
    FForm->PaletteModified = Modified;
    FForm->SetAppCaptions();
    QCOMPARE(FForm->windowTitle(), Caption);
    QCOMPARE(FForm->ApplicationTitle(), Title);
}

void tst_Main::PalettesFolderIsBesideExecutable()
{
    QCOMPARE(FForm->PalettesDir, FDir->path() + "/palettes");
    QCOMPARE(FForm->IniFileName, FDir->path() + "/hueset.ini");
    QVERIFY(!QFileInfo::exists(FForm->PalettesDir));
}

void tst_Main::StayOnTopTogglesHintAndTick()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    FForm->actStayOnTop->trigger();
    QVERIFY(FForm->StayOnTop);
    QVERIFY(FForm->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(FForm->actStayOnTop->isChecked());
    QVERIFY(FForm->isVisible());

    FForm->actStayOnTop->trigger();
    QVERIFY(!FForm->StayOnTop);
    QVERIFY(!FForm->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!FForm->actStayOnTop->isChecked());
    QVERIFY(FForm->isVisible());
}

void tst_Main::StayOnTopKeepsBounds()
{
    FForm->setGeometry(120, 90, 900, 600);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    const QRect Before = FForm->geometry();
    FForm->actStayOnTop->trigger();
    QCOMPARE(FForm->geometry(), Before);
    FForm->actStayOnTop->trigger();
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
    FForm->actExit->trigger();
    QVERIFY(!FForm->isVisible());
}

void tst_Main::ErrorOfACommandIsShownWithOk()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    const QString TitleBefore = FForm->windowTitle();
    TShownBox Shown;
    bool RanOn = false;
    CloseNextMessageBox(Shown);
    FForm->RunGuarded([&RanOn] {
        throw EAppError(QStringLiteral("Cannot convert \"xyz\" to color"));
        RanOn = true;
    });
    QVERIFY(Shown.Seen);
    QCOMPARE(Shown.Text, QString("Cannot convert \"xyz\" to color"));
    QCOMPARE(Shown.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(Shown.Icon, QMessageBox::Critical);
    QCOMPARE(Shown.Title, FForm->ApplicationTitle());
    QVERIFY(!RanOn);
    QVERIFY(FForm->isVisible());
    QCOMPARE(FForm->windowTitle(), TitleBefore);
}

void tst_Main::ForeignErrorIsShownToo()
{
    TShownBox Shown;
    CloseNextMessageBox(Shown);
    FForm->RunGuarded([] { throw std::runtime_error("Cannot create file"); });
    QVERIFY(Shown.Seen);
    QCOMPARE(Shown.Text, QString("Cannot create file"));
}

void tst_Main::CommandWithoutErrorShowsNoBox()
{
    TShownBox Shown;
    bool Ran = false;
    CloseNextMessageBox(Shown);
    FForm->RunGuarded([&Ran] { Ran = true; });
    QCoreApplication::processEvents();
    QVERIFY(Ran);
    QVERIFY(!Shown.Seen);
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
    QFile File(FilePath);
    QVERIFY(File.open(QIODevice::WriteOnly));
    File.close();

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
    for (const QString &Path : {First, Second}) {
        QFile File(Path);
        QVERIFY(File.open(QIODevice::WriteOnly));
    }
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
    QCOMPARE(FForm->MoreConverters, More);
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
    TShownBox Shown;
    CloseNextMessageBox(Shown);
    FForm->close();
    QVERIFY(Shown.Seen);
    QVERIFY(Shown.Text.contains("hueset.ini"));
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
    QCOMPARE(Storage->ExpandedFileName(), FForm->IniFileName);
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
    QCOMPARE(FForm->IniFileName, UserIni);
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
    for (QAction *Action : {FForm->actNewPalette, FForm->actStayOnTop, FForm->actSelectAll})
        QCOMPARE(Bar->widgetForAction(Action)->toolTipDuration(), 8000);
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
