/*
 * Checks how TQHFormIniStorage keeps a window's bounds, state and control values in an INI file
 * and brings them back. Most tests fill a TTestForm, attach a storage through MakeStorage, save,
 * and then read the file directly or load it into a second form. What is written or read is chosen
 * by two separate sets of flags, ParamsToStore() and ParamsToLoad(). An enabled storage also
 * stores by itself when its window closes or is destroyed, so many tests disable it before the
 * form goes out of scope. The last part feeds odd bounds to the storage and to the two functions
 * that judge and fit them.
 */
#include "forms/FormIniStorage.h"
#include "storage/QHMemIniFile.h"
#include "storage/ZLib.h"

#include "TestFiles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <memory>

namespace {

// A window with one control of each kind, like a form built by hand.
class TTestForm : public QWidget {
public:
    // The object names matter, since the storage builds its keys from them, as in
    // "chOption.State". The size 640 x 480 is the design size that later tests expect when nothing
    // usable was loaded. The two memos sit inside pnBox, so that controls below the first level
    // are covered too.
    TTestForm()
    {
        setObjectName(QStringLiteral("FormTest"));
        resize(640, 480);
        chOption = Make<QCheckBox>("chOption", this);
        cbChoice = Make<QComboBox>("cbChoice", this);
        cbChoice->addItems({"one", "two", "three"});
        edName = Make<QLineEdit>("edName", this);
        rbFirst = Make<QRadioButton>("rbFirst", this);
        auto *box = Make<QWidget>("pnBox", this);
        meNotes = Make<QPlainTextEdit>("meNotes", box);
        meRich = Make<QTextEdit>("meRich", box);
    }

    // The parent owns the new control, so the raw pointers kept in the form stay valid as long as
    // the form lives and are not deleted by hand.
    template <typename T> static T *Make(const char *Name, QWidget *Parent)
    {
        auto *control = new T(Parent);
        control->setObjectName(QLatin1String(Name));
        return control;
    }

    std::function<void(QCloseEvent *)> OnClose;

    QCheckBox *chOption;
    QComboBox *cbChoice;
    QLineEdit *edName;
    QRadioButton *rbFirst;
    QPlainTextEdit *meNotes;
    QTextEdit *meRich;

protected:
    // Qt delivers the event already accepted, so without a handler the close goes through. A test
    // refuses the close by calling ignore() in OnClose.
    void closeEvent(QCloseEvent *Event) override
    {
        if (OnClose)
            OnClose(Event);
    }
};

// Uses the available areas, without task bars and the like, so that the reachability check in the
// tests is made with the space a window can really use.
QList<QRect> Screens()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

} // namespace

class tst_FormIniStorage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void NewStorageHasItsDefaults();
    void FormIsOwnerOnlyWhenOwnerIsAWindow();
    void PlaceholdersExpandIgnoringCase_data();
    void PlaceholdersExpandIgnoringCase();
    void KeyPrefixIsTrimmedAndBlanksBecomeUnderscores();
    void StoreWritesWindowAndCheckBox();
    void StoreKeepsOtherSections();
    void MissingFileChangesNothing();
    void MaximizedWindowKeepsPreviousBounds();
    void ControlValuesRoundTrip();
    void MissingKeysLeaveControlsUnchanged();
    void GrayedStateKeepsAllowGrayed_data();
    void GrayedStateKeepsAllowGrayed();
    void ControlsAreVisitedInSortedOrder();
    void EveryFlagWritesItsKeysInOrder();
    void InnerWidgetsOfQtAreNotListed();
    void ComboListThatShrankReloadsShorter();
    void ComboSelectionSurvivesNewList();
    void ComboItemIndexLoads_data();
    void ComboItemIndexLoads();
    void MemoLinesTravelPlainAndCompressed_data();
    void MemoLinesTravelPlainAndCompressed();
    void DamagedCompressedLinesReachTheCaller();
    void BasicAndFontValuesRoundTrip();
    void WindowCaptionColorAndDirectionRoundTrip();
    void DisabledStorageStillFiresBothEvents();
    void StoreDuringLoadDoesNothing();
    void AfterLoadFiresEvenWhenLoadFails();
    void SameNameResolvesToFirstControl();
    void GroupedRadioButtonsAreNotStored();
    void StoresOnceAfterTheCloseHandler();
    void IgnoredCloseStoresNothing();
    void ClosingAHiddenWindowStores();
    void DestroyedWindowStoresItsState();
    void FailedStoreOnTheWayOutIsLogged();
    void SharedSettingsAreReadAndWrittenInMemory();
    void HandEditedBoundsNeverMisplaceTheWindow_data();
    void HandEditedBoundsNeverMisplaceTheWindow();
    void TextWhereNumbersBelongIsIgnored();
    void ReachableBounds_data();
    void ReachableBounds();
    void BoundsAreFittedToTheirScreen_data();
    void BoundsAreFittedToTheirScreen();
    void BoundsOfALargerScaleComeBackOnTheScreen();
    void EncodingSelectsTheFileForm_data();
    void EncodingSelectsTheFileForm();

private:
    // Must match what MakeStorage sets up: the folder is FDir and the program's name is "app", so
    // "<ExeDir>/<ExeName>.ini" expands to this path.
    QString IniPath() const { return FDir->filePath(QStringLiteral("app.ini")); }
    TQHFormIniStorage *MakeStorage(TTestForm &Form);

    // Renewed by init() and removed by cleanup(), so no test finds a file that another one left.
    std::unique_ptr<QTemporaryDir> FDir;
    // File names without a folder ("<ExeName>-<exename>") resolve here, never in the source tree.
    QTemporaryDir FWorkDir;
    // The working folder from before the run, put back by cleanupTestCase().
    QString FStartDir;
};

// Moves the whole run into the empty FWorkDir, because a relative file name resolves against the
// current folder. FStartDir has to be read before the switch.
void tst_FormIniStorage::initTestCase()
{
    QVERIFY(FWorkDir.isValid());
    FStartDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(FWorkDir.path()));
}

// Goes back first, since some systems cannot remove a folder that is still the current one. The
// folder must then be empty: an entry, even a hidden one, means that a storage wrote to a relative
// path during some test.
void tst_FormIniStorage::cleanupTestCase()
{
    QVERIFY(QDir::setCurrent(FStartDir));
    const QStringList left =
        QDir(FWorkDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
}

// A failed QVERIFY here makes Qt Test skip the test function, so no test runs without a valid
// folder.
void tst_FormIniStorage::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
}

void tst_FormIniStorage::cleanup()
{
    FDir.reset();
}

// The form is passed as owner, and no test deletes the result. The program path is set to a
// made-up "app" in FDir, which need not exist as a file, because it only supplies the folder and
// the name for the placeholders. UTF-8 is chosen so that the tests can read the file back with a
// known encoding; the default would give a file without a mark.
TQHFormIniStorage *tst_FormIniStorage::MakeStorage(TTestForm &Form)
{
    auto *storage = new TQHFormIniStorage(&Form);
    storage->SetExeFilePath(FDir->filePath(QStringLiteral("app")));
    storage->SetFileName(QStringLiteral("<ExeDir>/<ExeName>.ini"));
    storage->SetEncoding(teUTF8);
    return storage;
}

void tst_FormIniStorage::NewStorageHasItsDefaults()
{
    TTestForm form;
    TQHFormIniStorage storage(&form);
    QVERIFY(storage.Enabled());
    QCOMPARE(storage.Form(), &form);
    QCOMPARE(storage.FileName(), QString("<ExeDir>") + QDir::separator() + "<ExeName>.ini");
    QCOMPARE(storage.Section(), QString("<FormName>"));
    QCOMPARE(storage.KeyPrefix(), QString());
    QCOMPARE(storage.Encoding(), teDefault);
    QCOMPARE(storage.ExeFilePath(), QCoreApplication::applicationFilePath());

    // Loading and storing have their own flags, and both sets must start out equal. If only one of
    // them had a flag on, a value would be written but not read back, or the other way round.
    for (const TQHStorageParams *params : {&storage.ParamsToLoad(), &storage.ParamsToStore()}) {
        const TQHControlBasicStorageParams &formBasic = params->Form.BasicParams;
        QVERIFY(formBasic.Width && formBasic.Height && formBasic.Left && formBasic.Top);
        QVERIFY(!formBasic.Enabled && !formBasic.Visible && !formBasic.Tag && !formBasic.Hint);
        QVERIFY(!formBasic.ShowHint && !formBasic.HelpType && !formBasic.HelpKeyword &&
                !formBasic.HelpContext);
        QVERIFY(params->Form.Maximized);
        QVERIFY(!params->Form.BiDiMode && !params->Form.Caption && !params->Form.Color);
        QVERIFY(!params->Form.Font.Name && !params->Form.Font.Color && !params->Form.Font.Size);
        QVERIFY(!params->Form.Font.Style);
        QVERIFY(!params->CheckBoxes.Caption && params->CheckBoxes.AllowGrayed && params->CheckBoxes.State);
        QVERIFY(!params->CheckBoxes.BasicParams.Width && !params->CheckBoxes.Font.Name);
        QVERIFY(!params->RadioButtons.Caption && params->RadioButtons.Checked);
        QVERIFY(params->Edits.Text && !params->Edits.Color && !params->Edits.MaxLength);
        QVERIFY(!params->Edits.NumbersOnly && !params->Edits.ReadOnly && !params->Edits.TextHint);
        QVERIFY(params->ComboBoxes.ItemIndex && params->ComboBoxes.Text && !params->ComboBoxes.Items);
        QVERIFY(!params->ComboBoxes.Sorted && !params->ComboBoxes.Style && !params->ComboBoxes.TextHint);
        // Memo lines are off from the start, so the tests for them switch Lines on for both
        // directions.
        QVERIFY(!params->Memos.Color && !params->Memos.WordWrap && !params->Memos.Lines);
        QVERIFY(!params->Memos.CompressLines && !params->Memos.BasicParams.Top);
    }
}

void tst_FormIniStorage::FormIsOwnerOnlyWhenOwnerIsAWindow()
{
    TTestForm form;
    // The owner is a line edit inside the form. The storage does not climb up to the window:
    // Form() is null and nothing can be stored.
    TQHFormIniStorage onChild(form.edName);
    QCOMPARE(onChild.Form(), nullptr);
    QVERIFY(!onChild.CanStore());
    QObject plain;
    TQHFormIniStorage onObject(&plain);
    QCOMPARE(onObject.Form(), nullptr);
}

// Covers what expansion leaves alone as well as what it replaces. The backslash stays as written,
// blanks and tabs around the whole name go, and a placeholder may occur more than once.
void tst_FormIniStorage::PlaceholdersExpandIgnoringCase_data()
{
    QTest::addColumn<QString>("FileName");
    QTest::addColumn<QString>("Expanded");
    const QString dir = QStringLiteral("/opt/tools");
    QTest::newRow("exe dir, lower case") << "<exedir>\\settings.ini" << dir + "\\settings.ini";
    QTest::newRow("all three") << "<ExeDir>/<ExeName>.<FormName>.ini" << dir + "/hueset.FormTest.ini";
    QTest::newRow("upper case") << "<EXEDIR>/<EXENAME>.ini" << dir + "/hueset.ini";
    QTest::newRow("twice") << "<ExeName>-<exename>"
                           << "hueset-hueset";
    QTest::newRow("trimmed") << "  <ExeDir>/a.ini \t" << dir + "/a.ini";
    QTest::newRow("no placeholder") << "/etc/x.ini"
                                    << "/etc/x.ini";
}

void tst_FormIniStorage::PlaceholdersExpandIgnoringCase()
{
    QFETCH(QString, FileName);
    QFETCH(QString, Expanded);
    TTestForm form;
    TQHFormIniStorage storage(&form);
    // The extension is not part of <ExeName>: "hueset.bin" gives "hueset", and "<ExeDir>" gives
    // "/opt/tools" without a slash at its end.
    storage.SetExeFilePath("/opt/tools/hueset.bin");
    storage.SetFileName(FileName);
    QCOMPARE(storage.ExpandedFileName(), Expanded);
    storage.SetSection(" <formname> ");
    QCOMPARE(storage.ExpandedSection(), QString("FormTest"));
}

void tst_FormIniStorage::KeyPrefixIsTrimmedAndBlanksBecomeUnderscores()
{
    TTestForm form;
    form.chOption->setChecked(true);
    TQHFormIniStorage *storage = MakeStorage(form);
    storage->SetKeyPrefix(" my app ");
    QCOMPARE(storage->ExpandedKeyPrefix(), QString("my_app"));
    storage->SaveToFile();
    const TQHMemIniFile ini(IniPath(), TTextEncoding::Utf8);
    // The prefix stands directly before the control's name with no separator, so "my_app" and
    // "chOption" join to "my_appchOption". The window's own keys carry it too.
    QCOMPARE(ini.ReadString("FormTest", "my_appchOption.State", "?"), QString("1"));
    QCOMPARE(ini.ReadString("FormTest", "my_appFormTest.Width", "?"), QString("640"));
    QVERIFY(!ini.ValueExists("FormTest", "chOption.State"));

    TTestForm again;
    TQHFormIniStorage *reader = MakeStorage(again);
    // Written without the outer blanks on purpose. Both spellings expand to "my_app", so the
    // reader finds the keys of the writer.
    reader->SetKeyPrefix("my app");
    reader->LoadFromFile();
    QVERIFY(again.chOption->isChecked());
}

void tst_FormIniStorage::StoreWritesWindowAndCheckBox()
{
    TTestForm form;
    form.move(410, 203);
    form.resize(1064, 743);
    form.chOption->setChecked(true);
    TQHFormIniStorage *storage = MakeStorage(form);
    // Switches off the kinds of control that store something by default, so the whole file can be
    // compared byte for byte with just the window and the check box in it.
    storage->ParamsToStore().ComboBoxes.ItemIndex = false;
    storage->ParamsToStore().ComboBoxes.Text = false;
    storage->ParamsToStore().Edits.Text = false;
    storage->ParamsToStore().RadioButtons.Checked = false;
    storage->SaveToFile();
    QCOMPARE(ReadAll(IniPath()),
             QByteArray("\xEF\xBB\xBF[FormTest]\r\n"
                        "FormTest.Maximized=0\r\nFormTest.Width=1064\r\nFormTest.Height=743\r\n"
                        "FormTest.Left=410\r\nFormTest.Top=203\r\n"
                        "chOption.AllowGrayed=0\r\nchOption.State=1\r\n\r\n"));
}

void tst_FormIniStorage::StoreKeepsOtherSections()
{
    // The file starts without a mark, with a foreign section and with an unknown key in the form's
    // own section. A store replaces only the keys it writes: Width goes from 5 to 700, while "Old"
    // and [MAIN] stay, and the sections keep their order.
    QVERIFY(
        WriteAll(IniPath(), "[MAIN]\r\nLastColor=#333333\r\n[FormTest]\r\nOld=1\r\nFormTest.Width=5\r\n"));
    TTestForm form;
    form.resize(700, 500);
    MakeStorage(form)->SaveToFile();
    const TQHMemIniFile ini(IniPath(), TTextEncoding::Utf8);
    QCOMPARE(ini.ReadSections(), QStringList({"MAIN", "FormTest"}));
    QCOMPARE(ini.ReadString("MAIN", "LastColor", ""), QString("#333333"));
    QCOMPARE(ini.ReadString("FormTest", "Old", ""), QString("1"));
    QCOMPARE(ini.ReadInteger("FormTest", "FormTest.Width", 0), 700);
}

void tst_FormIniStorage::MissingFileChangesNothing()
{
    TTestForm form;
    form.move(30, 40);
    form.edName->setText("typed");
    // The starting values differ from a new control's defaults. A load that reset controls for
    // lack of a key would show up here.
    form.chOption->setTristate(true);
    form.chOption->setCheckState(Qt::PartiallyChecked);
    MakeStorage(form)->LoadFromFile();
    QCOMPARE(form.pos(), QPoint(30, 40));
    QCOMPARE(form.size(), QSize(640, 480));
    QCOMPARE(form.edName->text(), QString("typed"));
    QCOMPARE(form.chOption->checkState(), Qt::PartiallyChecked);
    // Checked while the form still lives, because its destruction would store and create the file.
    QVERIFY(!QFile::exists(IniPath()));
}

// The bounds of a maximized window are those of the screen and would be useless after restoring
// it. The second save must therefore write Maximized=1 and leave the 60, 50, 500, 400 of the first
// save in place.
void tst_FormIniStorage::MaximizedWindowKeepsPreviousBounds()
{
    {
        TTestForm form;
        form.setGeometry(60, 50, 500, 400);
        TQHFormIniStorage *storage = MakeStorage(form);
        storage->SaveToFile();
        form.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Some platforms change the window state only after a round trip through the event loop,
        // so the test waits until it has arrived.
        QTRY_VERIFY(form.isMaximized());
        storage->SaveToFile();
        // Without this the destruction at the end of the block would store once more, and the file
        // would no longer show the result of SaveToFile() alone.
        storage->SetEnabled(false);
    }
    const TQHMemIniFile ini(IniPath(), TTextEncoding::Utf8);
    QVERIFY(ini.ReadBool("FormTest", "FormTest.Maximized", false));
    QCOMPARE(ini.ReadInteger("FormTest", "FormTest.Left", -1), 60);
    QCOMPARE(ini.ReadInteger("FormTest", "FormTest.Top", -1), 50);
    QCOMPARE(ini.ReadInteger("FormTest", "FormTest.Width", -1), 500);
    QCOMPARE(ini.ReadInteger("FormTest", "FormTest.Height", -1), 400);

    TTestForm again;
    TQHFormIniStorage *storage = MakeStorage(again);
    storage->LoadFromFile();
    storage->SetEnabled(false);
    // The form is not shown here, so it carries the maximized flag and still has the normal bounds
    // to return to.
    QVERIFY(again.windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(again.geometry(), QRect(60, 50, 500, 400));
}

void tst_FormIniStorage::ControlValuesRoundTrip()
{
    {
        TTestForm form;
        form.chOption->setTristate(true);
        form.chOption->setCheckState(Qt::PartiallyChecked);
        form.cbChoice->setCurrentIndex(2);
        // The '=' inside the text checks that only the first one on a line separates key and
        // value.
        form.edName->setText("  Warm colours = nice ");
        form.rbFirst->setChecked(true);
        MakeStorage(form)->SaveToFile();
    }
    TTestForm form;
    TQHFormIniStorage *storage = MakeStorage(form);
    storage->LoadFromFile();
    storage->SetEnabled(false);
    QVERIFY(form.chOption->isTristate());
    QCOMPARE(form.chOption->checkState(), Qt::PartiallyChecked);
    QCOMPARE(form.cbChoice->currentIndex(), 2);
    // The reader trims values, as every INI value is trimmed.
    QCOMPARE(form.edName->text(), QString("Warm colours = nice"));
    QVERIFY(form.rbFirst->isChecked());
    const TQHMemIniFile ini(IniPath(), TTextEncoding::Utf8);
    // The file has its own numbers for the state: 1 is checked and 2 is grayed. In Qt it is the
    // other way round, with PartiallyChecked as 1 and Checked as 2, so the values cannot simply be
    // cast.
    QCOMPARE(ini.ReadString("FormTest", "chOption.State", ""), QString("2"));
    QCOMPARE(ini.ReadString("FormTest", "cbChoice.Text", ""), QString("three"));
    QCOMPARE(ini.ReadString("FormTest", "cbChoice.ItemIndex", ""), QString("2"));
}

void tst_FormIniStorage::MissingKeysLeaveControlsUnchanged()
{
    // Just one key is present. The check box must take it, and each control without a key must
    // keep what it had before the load.
    QVERIFY(WriteAll(IniPath(), "[FormTest]\r\nchOption.State=1\r\n"));
    TTestForm form;
    form.edName->setText("kept");
    form.cbChoice->setCurrentIndex(1);
    TQHFormIniStorage *storage = MakeStorage(form);
    storage->LoadFromFile();
    storage->SetEnabled(false);
    QVERIFY(form.chOption->isChecked());
    QCOMPARE(form.edName->text(), QString("kept"));
    QCOMPARE(form.cbChoice->currentIndex(), 1);
    QCOMPARE(form.size(), QSize(640, 480));
}

void tst_FormIniStorage::GrayedStateKeepsAllowGrayed_data()
{
    QTest::addColumn<QByteArray>("Keys");
    QTest::addColumn<bool>("AllowGrayed");
    QTest::addColumn<int>("State");
    // Qt shows the grayed state only on tristate boxes.
    QTest::newRow("grayed, not allowed")
        << QByteArray("AllowGrayed=0\r\nchOption.State=2") << true << int(Qt::PartiallyChecked);
    QTest::newRow("unchecked, not allowed")
        << QByteArray("AllowGrayed=0\r\nchOption.State=0") << false << int(Qt::Unchecked);
    QTest::newRow("grayed, allowed") << QByteArray("AllowGrayed=1\r\nchOption.State=2") << true
                                     << int(Qt::PartiallyChecked);
    QTest::newRow("checked, allowed")
        << QByteArray("AllowGrayed=1\r\nchOption.State=1") << true << int(Qt::Checked);
    // State 3 stands for nothing and leaves the new box unchecked.
    QTest::newRow("state out of range")
        << QByteArray("AllowGrayed=0\r\nchOption.State=3") << false << int(Qt::Unchecked);
}

void tst_FormIniStorage::GrayedStateKeepsAllowGrayed()
{
    QFETCH(QByteArray, Keys);
    QFETCH(bool, AllowGrayed);
    QFETCH(int, State);
    QVERIFY(WriteAll(IniPath(), "[FormTest]\r\nchOption." + Keys + "\r\n"));
    TTestForm form;
    TQHFormIniStorage *storage = MakeStorage(form);
    storage->LoadFromFile();
    storage->SetEnabled(false);
    QCOMPARE(form.chOption->isTristate(), AllowGrayed);
    QCOMPARE(int(form.chOption->checkState()), State);
}

// The order ignores case, which is why "Zeta" comes last although capitals sort before small
// letters by code. It also ignores nesting: Zeta lies inside pnBox, and alpha was made after the
// other controls. The same order decides how the keys follow each other in the file.
void tst_FormIniStorage::ControlsAreVisitedInSortedOrder()
{
    TTestForm form;
    TTestForm::Make<QLineEdit>("Zeta", form.findChild<QWidget *>("pnBox"));
    TTestForm::Make<QLineEdit>("alpha", &form);
    TQHFormIniStorage *storage = MakeStorage(form);
    QCOMPARE(storage->BuildControlList(), QStringList({"alpha", "cbChoice", "chOption", "edName", "meNotes",
                                                       "meRich", "pnBox", "rbFirst", "Zeta"}));
    storage->SaveToFile();
    storage->SetEnabled(false);
    const QStringList keys = TQHMemIniFile(IniPath(), TTextEncoding::Utf8).ReadSection("FormTest");
    // pnBox is in the list but has no key, as a plain widget has no values to store. The memos
    // have none either, because their flags are off by default.
    QCOMPARE(keys, QStringList({"FormTest.Maximized", "FormTest.Width", "FormTest.Height", "FormTest.Left",
                                "FormTest.Top", "alpha.Text", "cbChoice.ItemIndex", "cbChoice.Text",
                                "chOption.AllowGrayed", "chOption.State", "edName.Text", "rbFirst.Checked",
                                "Zeta.Text"}));
}

// Switches on each flag and compares the complete key list, so a new, lost or moved key shows up.
// Keys are expected control by control in the sorted order, and within a control its own values
// come before the basic and font values.
void tst_FormIniStorage::EveryFlagWritesItsKeysInOrder()
{
    // The values are matched to the fields by position. A field added to one of these structs
    // takes its default if it gets no value here, and its key then does not appear in the file.
    const TQHControlBasicStorageParams basic{true, true, true, true, true, true,
                                             true, true, true, true, true, true};
    const TQHFontStorageParams font{true, true, true, true};
    TQHStorageParams all;
    all.Form = {basic, true, true, true, true, font};
    all.CheckBoxes = {basic, font, true, true, true};
    all.RadioButtons = {basic, font, true, true};
    all.Edits = {basic, font, true, true, true, true, true, true};
    all.ComboBoxes = {basic, font, true, true, true, true, true, true, true};
    all.Memos = {basic, font, true, true, true, true};
    TTestForm form;
    TQHFormIniStorage *storage = MakeStorage(form);
    storage->SetParamsToStore(all);
    storage->SaveToFile();
    storage->SetEnabled(false);

    // The first twelve names are the basic values and the last four the font values. The window's
    // row below cuts the list at 12 for that reason.
    const QStringList basicAndFont = {"Width",     "Height",      "Left",        "Top",
                                      "Enabled",   "Hint",        "ShowHint",    "Tag",
                                      "Visible",   "HelpContext", "HelpKeyword", "HelpType",
                                      "Font.Name", "Font.Color",  "Font.Size",   "Font.Style"};
    QStringList expected;
    const auto add = [&expected](const QString &Name, QStringList Suffixes) {
        for (const QString &suffix : Suffixes)
            expected << Name + u'.' + suffix;
    };
    // The window writes its own values between the basic and the font values.
    add("FormTest", QStringList{"Maximized"} + basicAndFont.mid(0, 12) +
                        QStringList{"BiDiMode", "Caption", "Color"} + basicAndFont.mid(12));
    add("cbChoice", QStringList{"Color", "ItemIndex", "Sorted", "Style", "Text", "TextHint"} + basicAndFont);
    add("chOption", QStringList{"Caption", "AllowGrayed", "State"} + basicAndFont);
    add("edName",
        QStringList{"Color", "MaxLength", "NumbersOnly", "ReadOnly", "Text", "TextHint"} + basicAndFont);
    add("meNotes", QStringList{"Color", "WordWrap"} + basicAndFont);
    add("meRich", QStringList{"Color", "WordWrap"} + basicAndFont);
    add("rbFirst", QStringList{"Caption", "Checked"} + basicAndFont);
    const TQHMemIniFile ini(IniPath(), TTextEncoding::Utf8);
    // CompressLines has no key of its own, since it only changes how the lines are written.
    QCOMPARE(ini.ReadSection("FormTest"), expected);
    // Lists do not go into the form's section. Combo items and memo lines each get a section named
    // after form, control and property.
    QCOMPARE(ini.ReadSections(), QStringList({"FormTest", "FormTest.cbChoice.Items", "FormTest.meNotes.Lines",
                                              "FormTest.meRich.Lines"}));
}

void tst_FormIniStorage::InnerWidgetsOfQtAreNotListed()
{
    TTestForm form;
    // An editable combo box creates its own line edit, and a tab widget creates a stack and a tab
    // bar with names beginning with "qt_". These belong to Qt and must not get keys.
    form.cbChoice->setEditable(true);
    auto *pages = TTestForm::Make<QTabWidget>("pcPages", &form);
    auto *page = TTestForm::Make<QWidget>("SheetOne", pages);
    pages->addTab(page, "One");
    TTestForm::Make<QLineEdit>("edOnPage", page);
    // A child with the Qt::Window flag is a window of its own, so the controls in it do not belong
    // to this form's state.
    auto *popup = new QWidget(&form, Qt::Window);
    TTestForm::Make<QLineEdit>("edInPopup", popup);
    const QStringList names = MakeStorage(form)->BuildControlList();
    QVERIFY(names.contains("edOnPage"));
    QVERIFY(!names.contains("edInPopup"));
    for (const QString &name : names)
        QVERIFY2(!name.isEmpty() && !name.startsWith("qt_"), qPrintable(name));
}

void tst_FormIniStorage::ComboListThatShrankReloadsShorter()
{
    {
        TTestForm form;
        form.cbChoice->clear();
        form.cbChoice->addItems({"a", "b", "c", "d", "e"});
        TQHFormIniStorage *storage = MakeStorage(form);
        storage->ParamsToStore().ComboBoxes.Items = true;
        storage->SaveToFile();
        // Removes from the end, because taking out item 3 first would leave no item 4 to remove.
        form.cbChoice->removeItem(4);
        form.cbChoice->removeItem(3);
        storage->SaveToFile();
        storage->SetEnabled(false);
    }
    const TQHMemIniFile ini(IniPath(), TTextEncoding::Utf8);
    // The second save has to clear the section before writing. Otherwise Line_004 and Line_005 of
    // the longer list would remain, and the next load would bring "d" and "e" back.
    QCOMPARE(ini.ReadSection("FormTest.cbChoice.Items"), QStringList({"Line_001", "Line_002", "Line_003"}));

    TTestForm form;
    form.cbChoice->clear();
    // Starts longer than the stored list, so the load must replace the items rather than overwrite
    // the first three and keep the rest.
    form.cbChoice->addItems({"1", "2", "3", "4", "5"});
    TQHFormIniStorage *storage = MakeStorage(form);
    storage->ParamsToLoad().ComboBoxes.Items = true;
    storage->LoadFromFile();
    storage->SetEnabled(false);
    QCOMPARE(form.cbChoice->count(), 3);
    QCOMPARE(form.cbChoice->itemText(0), QString("a"));
    QCOMPARE(form.cbChoice->itemText(2), QString("c"));
}

void tst_FormIniStorage::ComboSelectionSurvivesNewList()
{
    // Loading a list replaces the items and with them the selection, so the index has to be
    // applied after the list. With Text switched off, index 1 is the only thing that can select
    // "green".
    QVERIFY(WriteAll(IniPath(), "[FormTest]\r\ncbChoice.ItemIndex=1\r\n"
                                "[FormTest.cbChoice.Items]\r\nLine_001=red\r\nLine_002=green\r\n"));
    TTestForm form;
    TQHFormIniStorage *storage = MakeStorage(form);
    storage->ParamsToLoad().ComboBoxes.Items = true;
    storage->ParamsToLoad().ComboBoxes.Text = false;
    storage->LoadFromFile();
    storage->SetEnabled(false);
    QCOMPARE(form.cbChoice->count(), 2);
    QCOMPARE(form.cbChoice->currentIndex(), 1);
    QCOMPARE(form.cbChoice->currentText(), QString("green"));
}

// Valid are -1, meaning no selection, up to the last index. Other numbers leave the selection as
// it is, which is why both outer rows expect 1, the index set before the load.
void tst_FormIniStorage::ComboItemIndexLoads_data()
{
    QTest::addColumn<int>("Stored");
    QTest::addColumn<int>("Index");
    // The box holds "one", "two", "three" with "two" selected.
    QTest::newRow("below -1 is ignored") << -2 << 1;
    QTest::newRow("-1 clears the selection") << -1 << -1;
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last") << 2 << 2;
    QTest::newRow("past the last is ignored") << 3 << 1;
}

void tst_FormIniStorage::ComboItemIndexLoads()
{
    QFETCH(int, Stored);
    QFETCH(int, Index);
    QVERIFY(WriteAll(IniPath(), "[FormTest]\r\ncbChoice.ItemIndex=" + QByteArray::number(Stored) + "\r\n"));
    TTestForm form;
    form.cbChoice->setCurrentIndex(1);
    TQHFormIniStorage *storage = MakeStorage(form);
    storage->LoadFromFile();
    storage->SetEnabled(false);
    QCOMPARE(form.cbChoice->currentIndex(), Index);
}

void tst_FormIniStorage::MemoLinesTravelPlainAndCompressed_data()
{
    QTest::addColumn<bool>("Compressed");
    QTest::newRow("plain") << false;
    QTest::newRow("compressed") << true;
}

void tst_FormIniStorage::MemoLinesTravelPlainAndCompressed()
{
    QFETCH(bool, Compressed);
    {
        TTestForm form;
        form.meNotes->setPlainText("first\n  indented\nlast");
        form.meRich->setPlainText("rich");
        // Only meNotes gets a value other than the default, so the check at the end shows that
        // each memo receives its own wrap mode.
        form.meNotes->setLineWrapMode(QPlainTextEdit::NoWrap);
        TQHFormIniStorage *storage = MakeStorage(form);
        storage->ParamsToStore().Memos.Lines = true;
        storage->ParamsToStore().Memos.WordWrap = true;
        storage->ParamsToStore().Memos.CompressLines = Compressed;
        storage->SaveToFile();
        storage->SetEnabled(false);
    }
    const TQHMemIniFile ini(IniPath(), TTextEncoding::Utf8);
    // The two forms use different key names, Line_001 for plain text and Buf_001 for packed data.
    // The reader is told by its own CompressLines flag which form to expect, so both sides must be
    // set alike.
    QCOMPARE(ini.ReadSection("FormTest.meNotes.Lines").value(0),
             Compressed ? QString("Buf_001") : QString("Line_001"));

    TTestForm form;
    TQHFormIniStorage *storage = MakeStorage(form);
    storage->ParamsToLoad().Memos.Lines = true;
    storage->ParamsToLoad().Memos.WordWrap = true;
    storage->ParamsToLoad().Memos.CompressLines = Compressed;
    storage->LoadFromFile();
    storage->SetEnabled(false);
    // Only the compressed form keeps the leading blanks through the file.
    QCOMPARE(form.meNotes->toPlainText(),
             Compressed ? QString("first\n  indented\nlast") : QString("first\nindented\nlast"));
    QCOMPARE(form.meRich->toPlainText(), QString("rich"));
    QCOMPARE(form.meNotes->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(form.meRich->lineWrapMode(), QTextEdit::WidgetWidth);
}

// The value is not a zlib stream, so unpacking fails in the middle of the load. The error must
// reach the caller of LoadFromFile(), and AfterLoadIni must still fire once, so that code paired
// with BeforeLoadIni gets its end.
void tst_FormIniStorage::DamagedCompressedLinesReachTheCaller()
{
    QVERIFY(WriteAll(IniPath(), "[FormTest.meNotes.Lines]\r\nBuf_001=00112233445566\r\n"));
    TTestForm form;
    TQHFormIniStorage *storage = MakeStorage(form);
    storage->ParamsToLoad().Memos.Lines = true;
    storage->ParamsToLoad().Memos.CompressLines = true;
    QSignalSpy after(storage, &TQHFormIniStorage::AfterLoadIni);
    QVERIFY_THROWS_EXCEPTION(EZDecompressionError, storage->LoadFromFile());
    QCOMPARE(after.size(), 1);
    // The file is still the damaged one and the form still enabled to store, so the storage is
    // switched off before the form is destroyed.
    storage->SetEnabled(false);
}

void tst_FormIniStorage::BasicAndFontValuesRoundTrip()
{
    // Used for both directions so that the flags for storing and loading cannot drift apart.
    // Edits.Text is not set here, because it is on by default.
    const auto allOn = [](TQHStorageParams &Params) {
        Params.Edits.BasicParams = {true, true, true, true, true, true, true, true, true, true, true, true};
        Params.Edits.Font = {true, true, true, true};
        Params.Edits.Color = Params.Edits.MaxLength = Params.Edits.NumbersOnly = true;
        Params.Edits.ReadOnly = Params.Edits.TextHint = true;
    };
    {
        TTestForm form;
        QLineEdit *edit = form.edName;
        edit->setGeometry(11, 12, 130, 24);
        edit->setEnabled(false);
        edit->setVisible(false);
        edit->setToolTip("Name of the colour");
        // Qt widgets have no members for Tag, ShowHint and the help values, so they travel as
        // dynamic properties. The names must be spelled exactly as the storage looks them up.
        edit->setProperty("Tag", 42);
        edit->setProperty("ShowHint", false);
        edit->setProperty("HelpContext", 7);
        edit->setProperty("HelpKeyword", "names");
        edit->setProperty("HelpType", 1);
        QFont font("DejaVu Sans", 13);
        font.setBold(true);
        font.setUnderline(true);
        edit->setFont(font);
        QPalette palette = edit->palette();
        palette.setColor(edit->foregroundRole(), QColor(0x33, 0x66, 0x99));
        palette.setColor(QPalette::Base, QColor(255, 0, 0));
        edit->setPalette(palette);
        edit->setMaxLength(20);
        edit->setReadOnly(true);
        edit->setPlaceholderText("type a name");
        TQHFormIniStorage *storage = MakeStorage(form);
        allOn(storage->ParamsToStore());
        storage->SaveToFile();
        storage->SetEnabled(false);
    }
    const TQHMemIniFile ini(IniPath(), TTextEncoding::Utf8);
    QCOMPARE(ini.ReadString("FormTest", "edName.Font.Style", ""), QString("Bold,Underline"));
    // Colours are written as hexadecimal with blue first: red 33, green 66 and blue 99 become
    // $00996633. A colour with a known name is written by that name, so pure red becomes clRed.
    QCOMPARE(ini.ReadString("FormTest", "edName.Font.Color", ""), QString("$00996633"));
    QCOMPARE(ini.ReadString("FormTest", "edName.Color", ""), QString("clRed"));
    QCOMPARE(ini.ReadString("FormTest", "edName.Visible", ""), QString("0"));

    TTestForm form;
    TQHFormIniStorage *storage = MakeStorage(form);
    // The second form starts with plain defaults, so each value checked below must have come out
    // of the file.
    allOn(storage->ParamsToLoad());
    storage->LoadFromFile();
    storage->SetEnabled(false);
    const QLineEdit *edit = form.edName;
    QCOMPARE(edit->geometry(), QRect(11, 12, 130, 24));
    QVERIFY(!edit->isEnabled());
    // Asks isHidden() and not isVisible(), since a control in a window that was never shown is not
    // visible in either case. Only isHidden() tells that it was hidden explicitly.
    QVERIFY(edit->isHidden());
    QCOMPARE(edit->toolTip(), QString("Name of the colour"));
    QCOMPARE(edit->property("Tag").toInt(), 42);
    QCOMPARE(edit->property("ShowHint").toBool(), false);
    QCOMPARE(edit->property("HelpContext").toInt(), 7);
    QCOMPARE(edit->property("HelpKeyword").toString(), QString("names"));
    QCOMPARE(edit->property("HelpType").toInt(), 1);
    QCOMPARE(edit->font().family(), QString("DejaVu Sans"));
    QCOMPARE(edit->font().pointSize(), 13);
    QVERIFY(edit->font().bold() && edit->font().underline() && !edit->font().italic());
    QCOMPARE(edit->palette().color(edit->foregroundRole()), QColor(0x33, 0x66, 0x99));
    QCOMPARE(edit->palette().color(QPalette::Base), QColor(255, 0, 0));
    QCOMPARE(edit->maxLength(), 20);
    QVERIFY(edit->isReadOnly());
    QCOMPARE(edit->placeholderText(), QString("type a name"));
}

void tst_FormIniStorage::WindowCaptionColorAndDirectionRoundTrip()
{
    {
        TTestForm form;
        form.setWindowTitle("Colours");
        form.setLayoutDirection(Qt::RightToLeft);
        QPalette palette = form.palette();
        palette.setColor(QPalette::Window, QColor(0xD6, 0xD6, 0xD6));
        form.setPalette(palette);
        TQHFormIniStorage *storage = MakeStorage(form);
        // These three are off by default. They have to be switched on here and again for loading,
        // since the two sets of flags do not follow each other.
        storage->ParamsToStore().Form.Caption = storage->ParamsToStore().Form.Color = true;
        storage->ParamsToStore().Form.BiDiMode = true;
        storage->SaveToFile();
        storage->SetEnabled(false);
    }
    const TQHMemIniFile ini(IniPath(), TTextEncoding::Utf8);
    QCOMPARE(ini.ReadString("FormTest", "FormTest.Color", ""), QString("$00D6D6D6"));
    QCOMPARE(ini.ReadString("FormTest", "FormTest.BiDiMode", ""), QString("1"));
    TTestForm form;
    TQHFormIniStorage *storage = MakeStorage(form);
    storage->ParamsToLoad().Form.Caption = storage->ParamsToLoad().Form.Color = true;
    storage->ParamsToLoad().Form.BiDiMode = true;
    storage->LoadFromFile();
    storage->SetEnabled(false);
    QCOMPARE(form.windowTitle(), QString("Colours"));
    QCOMPARE(form.layoutDirection(), Qt::RightToLeft);
    QCOMPARE(form.palette().color(QPalette::Window), QColor(0xD6, 0xD6, 0xD6));
}

// Disabling stops the transfer of values and not the signals, so code that hangs on BeforeLoadIni
// and AfterLoadIni runs either way. The file holds values that differ from the form's, so a load
// that did happen would be seen.
void tst_FormIniStorage::DisabledStorageStillFiresBothEvents()
{
    QVERIFY(WriteAll(IniPath(), "[FormTest]\r\nFormTest.Width=300\r\nedName.Text=loaded\r\n"));
    TTestForm form;
    TQHFormIniStorage *storage = MakeStorage(form);
    storage->SetEnabled(false);
    QStringList Events;
    connect(storage, &TQHFormIniStorage::BeforeLoadIni, this, [&](QObject *Sender) {
        // A failed QCOMPARE leaves only this lambda. The name is then not appended, so the
        // comparison of Events below fails as well.
        QCOMPARE(Sender, storage);
        Events << "before";
    });
    connect(storage, &TQHFormIniStorage::AfterLoadIni, this, [&](QObject *Sender) {
        QCOMPARE(Sender, storage);
        Events << "after";
    });
    storage->LoadFromFile();
    QCOMPARE(Events, QStringList({"before", "after"}));
    QCOMPARE(form.width(), 640);
    QCOMPARE(form.edName->text(), QString());
    // Removed so that the next check can tell whether the disabled SaveToFile() writes: the file
    // must not come back.
    QVERIFY(QFile::remove(IniPath()));
    storage->SaveToFile();
    QVERIFY(!QFile::exists(IniPath()));
}

void tst_FormIniStorage::StoreDuringLoadDoesNothing()
{
    TTestForm form;
    TQHFormIniStorage *storage = MakeStorage(form);
    // The loading flag is set after BeforeLoadIni and cleared after AfterLoadIni.
    connect(storage, &TQHFormIniStorage::AfterLoadIni, storage, &TQHFormIniStorage::SaveToFile);
    storage->LoadFromFile();
    QVERIFY(!QFile::exists(IniPath()));
    // Outside a load it stores.
    storage->SaveToFile();
    storage->SetEnabled(false);
    QVERIFY(QFile::exists(IniPath()));
}

// Both signals must come in pairs, and the loading flag must not stay set after an exception. If
// it did, each later store would silently do nothing, as StoreDuringLoadDoesNothing shows.
void tst_FormIniStorage::AfterLoadFiresEvenWhenLoadFails()
{
    // A folder in the file's place cannot be read.
    QVERIFY(QDir(FDir->path()).mkdir("app.ini"));
    TTestForm form;
    TQHFormIniStorage *storage = MakeStorage(form);
    QSignalSpy before(storage, &TQHFormIniStorage::BeforeLoadIni);
    QSignalSpy after(storage, &TQHFormIniStorage::AfterLoadIni);
    QVERIFY_THROWS_EXCEPTION(std::exception, storage->LoadFromFile());
    QCOMPARE(before.size(), 1);
    QCOMPARE(after.size(), 1);
    // The loading flag is cleared: a store runs (and fails on the folder).
    QVERIFY_THROWS_EXCEPTION(std::exception, storage->SaveToFile());
    storage->SetEnabled(false);
}

// The list of controls keeps both entries, but a name leads to one control only, the first one
// found. Its value is written once, and on loading the second control of that name keeps its text.
void tst_FormIniStorage::SameNameResolvesToFirstControl()
{
    TTestForm form;
    auto *box = form.findChild<QWidget *>("pnBox");
    QLineEdit *second = TTestForm::Make<QLineEdit>("edName", box);
    form.edName->setText("first");
    second->setText("second");
    TQHFormIniStorage *storage = MakeStorage(form);
    QCOMPARE(storage->BuildControlList().count("edName"), 2);
    QCOMPARE(storage->FindControlByName("edName"), form.edName);
    storage->SaveToFile();
    const TQHMemIniFile ini(IniPath(), TTextEncoding::Utf8);
    QCOMPARE(ini.ReadString("FormTest", "edName.Text", ""), QString("first"));
    QCOMPARE(ini.ReadSection("FormTest").count("edName.Text"), 1);

    QVERIFY(WriteAll(IniPath(), "[FormTest]\r\nedName.Text=loaded\r\n"));
    storage->LoadFromFile();
    storage->SetEnabled(false);
    QCOMPARE(form.edName->text(), QString("loaded"));
    QCOMPARE(second->text(), QString("second"));
}

// A button in a QButtonGroup gets no key when storing, while a free radio button does. A key that
// is in the file anyway is still applied on loading.
void tst_FormIniStorage::GroupedRadioButtonsAreNotStored()
{
    TTestForm form;
    auto *inGroup = TTestForm::Make<QRadioButton>("rbGrouped", &form);
    QButtonGroup group;
    group.addButton(inGroup);
    inGroup->setChecked(true);
    TQHFormIniStorage *storage = MakeStorage(form);
    storage->SaveToFile();
    const TQHMemIniFile ini(IniPath(), TTextEncoding::Utf8);
    QVERIFY(ini.ValueExists("FormTest", "rbFirst.Checked"));
    QVERIFY(!ini.ValueExists("FormTest", "rbGrouped.Checked"));

    // Loading still reaches them.
    QVERIFY(WriteAll(IniPath(), "[FormTest]\r\nrbGrouped.Checked=1\r\nrbFirst.Checked=1\r\n"));
    inGroup->setChecked(false);
    // Qt refuses to uncheck the checked button of an exclusive group, so the call above has no
    // effect. Only after this can the button be cleared and the load be seen to check it.
    group.setExclusive(false);
    inGroup->setChecked(false);
    QVERIFY(!inGroup->isChecked());
    storage->LoadFromFile();
    storage->SetEnabled(false);
    QVERIFY(inGroup->isChecked());
}

// The handler writes the same file as the storage does. The storage must come second and must read
// the file again at that time, or the handler's [MAIN] would be lost. The order of the sections
// shows the sequence: MAIN was there before FormTest was added.
void tst_FormIniStorage::StoresOnceAfterTheCloseHandler()
{
    auto form = std::make_unique<TTestForm>();
    MakeStorage(*form);
    form->OnClose = [this](QCloseEvent *Event) {
        TQHMemIniFile own(IniPath(), TTextEncoding::Utf8);
        own.WriteString("MAIN", "LastColor", "#333333");
        own.UpdateFile();
        Event->accept();
    };
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(form->close());
    const TQHMemIniFile ini(IniPath(), TTextEncoding::Utf8);
    QCOMPARE(ini.ReadSections(), QStringList({"MAIN", "FormTest"}));
    QVERIFY(ini.ReadSection("FormTest").contains("FormTest.Width"));

    // Neither a second close nor the destruction stores again.
    QVERIFY(QFile::remove(IniPath()));
    form->show();
    form->OnClose = nullptr;
    form->close();
    form.reset();
    QVERIFY(!QFile::exists(IniPath()));
}

void tst_FormIniStorage::IgnoredCloseStoresNothing()
{
    TTestForm form;
    TQHFormIniStorage *storage = MakeStorage(form);
    form.OnClose = [](QCloseEvent *Event) { Event->ignore(); };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // close() returns false when the handler ignored the event. The storage must wait for that
    // answer and may not store as soon as the close event arrives.
    QVERIFY(!form.close());
    QVERIFY(form.isVisible());
    QVERIFY(!QFile::exists(IniPath()));
    QVERIFY(storage->Enabled());
    // A hide that no close asked for stores nothing either; a close that is
    // accepted later does.
    form.hide();
    QVERIFY(!QFile::exists(IniPath()));
    form.OnClose = nullptr;
    form.show();
    QVERIFY(form.close());
    QVERIFY(QFile::exists(IniPath()));
    // The store that belongs to an accepted close disables the storage. That is what keeps later
    // closes and the destruction from storing again.
    QVERIFY(!storage->Enabled());
}

void tst_FormIniStorage::ClosingAHiddenWindowStores()
{
    TTestForm form;
    form.edName->setText("never shown");
    MakeStorage(form);
    // The window was never shown, so there is no hide to react to, only the close event. The file
    // is read while the form still exists, which rules out the store on destruction as its source.
    form.close();
    const TQHMemIniFile ini(IniPath(), TTextEncoding::Utf8);
    QCOMPARE(ini.ReadString("FormTest", "edName.Text", ""), QString("never shown"));
}

// Without a close, the last chance to store is the end of the form. The text of a child control
// must still be read at that point, so the storage has to run before the form's children are
// deleted.
void tst_FormIniStorage::DestroyedWindowStoresItsState()
{
    {
        TTestForm form;
        form.edName->setText("at the end");
        MakeStorage(form);
    }
    const TQHMemIniFile ini(IniPath(), TTextEncoding::Utf8);
    QCOMPARE(ini.ReadString("FormTest", "edName.Text", ""), QString("at the end"));
}

void tst_FormIniStorage::FailedStoreOnTheWayOutIsLogged()
{
    // A folder in the file's place can be neither read nor replaced.
    QVERIFY(QDir(FDir->path()).mkdir("app.ini"));
    // Has to be set up before the message appears, and the test fails if it does not come. An
    // exception that escaped from a destructor would end the program, so a store at this point can
    // only report its failure as a warning.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^The state of FormTest was not stored: .*app\\.ini"));
    {
        TTestForm form;
        MakeStorage(form);
    }
    QVERIFY(QFileInfo(IniPath()).isDir());
}

void tst_FormIniStorage::SharedSettingsAreReadAndWrittenInMemory()
{
    // Declared outside the block so that it outlives the form. The storage works on this object
    // through a pointer and may use it until the form is destroyed.
    TQHMemIniFile settings;
    settings.SetText("[FormTest]\r\nedName.Text=from the settings\r\n");
    {
        TTestForm form;
        TQHFormIniStorage *storage = MakeStorage(form);
        storage->SetIniFile(&settings);
        storage->LoadFromFile();
        QCOMPARE(form.edName->text(), QString("from the settings"));
        form.edName->setText("changed");
        // Store() is the call that counts as the one store of a run, in contrast to SaveToFile(),
        // which other tests call repeatedly. It changes the object in memory, and writing that to
        // disk is left to its owner.
        storage->Store();
        QCOMPARE(settings.ReadString("FormTest", "edName.Text", ""), QString("changed"));
        // One store a run: nothing more goes into the settings, not even on destruction.
        form.edName->setText("later");
        storage->Store();
    }
    QCOMPARE(settings.ReadString("FormTest", "edName.Text", ""), QString("changed"));
    QVERIFY(!QFile::exists(IniPath()));
}

// The keys stand without their "FormTest." prefix, and a key left out keeps the form's own value,
// which is 10 for Left and Top and 640 x 480 for the size. One unusable value discards the bounds
// as a whole: with only Top=-400 the window is centred. The third column counts only where
// FallsBack is false.
void tst_FormIniStorage::HandEditedBoundsNeverMisplaceTheWindow_data()
{
    QTest::addColumn<QByteArray>("Keys");
    QTest::addColumn<bool>("FallsBack");
    QTest::addColumn<QRect>("Kept");
    QTest::newRow("fine") << QByteArray("Left=20\r\nTop=30\r\nWidth=400\r\nHeight=300") << false
                          << QRect(20, 30, 400, 300);
    QTest::newRow("smallest width") << QByteArray("Left=20\r\nTop=30\r\nWidth=50\r\nHeight=300") << false
                                    << QRect(20, 30, 50, 300);
    QTest::newRow("smallest height") << QByteArray("Left=20\r\nTop=30\r\nWidth=400\r\nHeight=50") << false
                                     << QRect(20, 30, 400, 50);
    QTest::newRow("far left") << QByteArray("Left=-50000\r\nTop=30") << true << QRect();
    QTest::newRow("far down") << QByteArray("Top=99999") << true << QRect();
    QTest::newRow("above the screen") << QByteArray("Top=-400") << true << QRect();
    QTest::newRow("width 0") << QByteArray("Width=0") << true << QRect();
    QTest::newRow("height 0") << QByteArray("Height=0") << true << QRect();
    QTest::newRow("width 100000") << QByteArray("Width=100000") << true << QRect();
    QTest::newRow("negative size") << QByteArray("Width=-640\r\nHeight=-480") << true << QRect();
    // Left plus Width exceeds the range of int here, so the check must reach its answer without
    // relying on that sum.
    QTest::newRow("largest integer") << QByteArray("Left=2147483647\r\nWidth=2147483647") << true << QRect();
    QTest::newRow("smallest integer")
        << QByteArray("Top=-2147483648\r\nHeight=-2147483648") << true << QRect();
}

void tst_FormIniStorage::HandEditedBoundsNeverMisplaceTheWindow()
{
    QFETCH(QByteArray, Keys);
    QFETCH(bool, FallsBack);
    QFETCH(QRect, Kept);
    QByteArray text = "[FormTest]\r\n";
    // Splitting at '\n' leaves a '\r' at the end of the lines, which trimmed() removes before the
    // line end is added again.
    for (const QByteArray &line : Keys.split('\n'))
        text += "FormTest." + line.trimmed() + "\r\n";
    QVERIFY(WriteAll(IniPath(), text));

    TTestForm form;
    form.move(10, 10);
    TQHFormIniStorage *storage = MakeStorage(form);
    storage->LoadFromFile();
    storage->SetEnabled(false);
    const QRect bounds(form.pos(), form.size());
    QVERIFY2(IsReachableWindowBounds(bounds, Screens()), qPrintable(QDebug::toString(bounds)));
    if (FallsBack) {
        // The design size, centred on the primary screen.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(form.size(), QSize(640, 480));
        // Allows two pixels because centring and QRect::center() both round halves.
        QVERIFY2((bounds.center() - area.center()).manhattanLength() <= 2,
                 qPrintable(QDebug::toString(bounds)));
    } else {
        QCOMPARE(bounds, Kept);
    }
}

// A value must be a number as a whole: "12px" is not read as 12. Each unusable value is treated
// like an absent key, and the index 7 is ignored because the box has three items.
void tst_FormIniStorage::TextWhereNumbersBelongIsIgnored()
{
    QVERIFY(WriteAll(IniPath(), "[FormTest]\r\nFormTest.Width=wide\r\nFormTest.Left=12px\r\n"
                                "FormTest.Maximized=perhaps\r\nchOption.State=checked\r\n"
                                "chOption.AllowGrayed=\r\ncbChoice.ItemIndex=7\r\n"));
    TTestForm form;
    form.move(10, 10);
    form.cbChoice->setCurrentIndex(1);
    TQHFormIniStorage *storage = MakeStorage(form);
    storage->LoadFromFile();
    storage->SetEnabled(false);
    QCOMPARE(form.geometry(), QRect(10, 10, 640, 480));
    QVERIFY(!form.windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(form.chOption->checkState(), Qt::Unchecked);
    QVERIFY(!form.chOption->isTristate());
    QCOMPARE(form.cbChoice->currentIndex(), 1);
}

void tst_FormIniStorage::ReachableBounds_data()
{
    QTest::addColumn<QRect>("Bounds");
    QTest::addColumn<bool>("Reachable");
    QTest::newRow("inside") << QRect(100, 100, 800, 600) << true;
    QTest::newRow("larger than the screen") << QRect(0, 0, 2400, 1500) << true;
    QTest::newRow("mostly off to the right") << QRect(1500, 100, 800, 600) << true;
    // The first screen ends at x = 1600, so 40 pixels of the title remain there. At y = 800 the
    // window lies below the second screen, which is 768 high, and gets no help from it. The row
    // above has 100 pixels left on the first screen and also touches the second.
    QTest::newRow("title strip off to the right") << QRect(1560, 800, 800, 600) << false;
    QTest::newRow("on the second screen") << QRect(1700, 200, 600, 400) << true;
    QTest::newRow("between the screens, too low") << QRect(1700, 900, 600, 400) << false;
    QTest::newRow("top above the screen") << QRect(100, -20, 800, 600) << false;
    // Starts 10 pixels above the lower edge of the first screen, which is too little of the title
    // to take hold of.
    QTest::newRow("title strip at the bottom edge") << QRect(100, 990, 800, 600) << false;
    QTest::newRow("tiny") << QRect(100, 100, 10, 10) << false;
    // The least size is 50 in both directions, and these four rows check the limit and one pixel
    // below it.
    QTest::newRow("smallest width") << QRect(100, 100, 50, 600) << true;
    QTest::newRow("narrower") << QRect(100, 100, 49, 600) << false;
    QTest::newRow("smallest height") << QRect(100, 100, 800, 50) << true;
    QTest::newRow("lower") << QRect(100, 100, 800, 49) << false;
    QTest::newRow("huge") << QRect(0, 0, 100000, 600) << false;
}

void tst_FormIniStorage::ReachableBounds()
{
    QFETCH(QRect, Bounds);
    QFETCH(bool, Reachable);
    // Two screens side by side with different heights. This leaves an area below the second one,
    // from y = 768 on, that belongs to neither.
    const QList<QRect> areas = {QRect(0, 0, 1600, 1000), QRect(1600, 0, 1024, 768)};
    QCOMPARE(IsReachableWindowBounds(Bounds, areas), Reachable);
}

void tst_FormIniStorage::BoundsAreFittedToTheirScreen_data()
{
    QTest::addColumn<QRect>("Bounds");
    QTest::addColumn<QRect>("Fitted");
    QTest::newRow("fits") << QRect(210, 140, 900, 620) << QRect(210, 140, 900, 620);
    // Kept at scale factor 2 and restored at 1: the mended fault.
    QTest::newRow("twice the screen") << QRect(0, 0, 3200, 1960) << QRect(0, 0, 1600, 1000);
    // Each direction is fitted by itself. The width 1700 exceeds 1600, so it is cut and x moves to
    // 0, while y = 200 and the height 500 stay.
    QTest::newRow("too wide only") << QRect(300, 200, 1700, 500) << QRect(0, 200, 1600, 500);
    QTest::newRow("too high only") << QRect(300, 100, 800, 1200) << QRect(300, 0, 800, 1000);
    // A window that fits keeps the place the reachability rule allows, partly off the edge.
    QTest::newRow("fits, partly off to the right")
        << QRect(1300, 100, 800, 600) << QRect(1300, 100, 800, 600);
    // The window is measured against the screen it lies on: 2000 x 900 would fit neither way into
    // 1024 x 768, so it fills that screen and starts at its corner, x = 1600.
    QTest::newRow("on the second screen, too big")
        << QRect(1700, 100, 2000, 900) << QRect(1600, 0, 1024, 768);
}

void tst_FormIniStorage::BoundsAreFittedToTheirScreen()
{
    QFETCH(QRect, Bounds);
    QFETCH(QRect, Fitted);
    const QList<QRect> areas = {QRect(0, 0, 1600, 1000), QRect(1600, 0, 1024, 768)};
    QCOMPARE(FitWindowBoundsToScreen(Bounds, areas), Fitted);
    // Without a screen to measure against, the bounds come back as they are.
    QCOMPARE(FitWindowBoundsToScreen(Bounds, {}), Bounds);
}

void tst_FormIniStorage::BoundsOfALargerScaleComeBackOnTheScreen()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // On a screen of 1600 x 1000 this stores 3200 x 1960. The top left corner is on the screen, so
    // the bounds count as reachable and do not fall back to the design size. They are cut to the
    // screen instead, and the window must fill exactly the available area.
    QVERIFY(WriteAll(IniPath(), QStringLiteral("[FormTest]\r\nFormTest.Left=%1\r\nFormTest.Top=%2\r\n"
                                               "FormTest.Width=%3\r\nFormTest.Height=%4\r\n")
                                    .arg(area.left())
                                    .arg(area.top())
                                    .arg(2 * area.width())
                                    .arg(2 * area.height() - 40)
                                    .toUtf8()));
    TTestForm form;
    form.move(10, 10);
    TQHFormIniStorage *storage = MakeStorage(form);
    storage->LoadFromFile();
    storage->SetEnabled(false);
    QCOMPARE(QRect(form.pos(), form.size()), area);
}

// The column is an int because the enum is not declared as a metatype; the test casts it back. The
// default encoding gives the same start as ANSI, a file without a mark. In the UTF-16 row the
// length is needed because of the zero bytes in the literal.
void tst_FormIniStorage::EncodingSelectsTheFileForm_data()
{
    QTest::addColumn<int>("Encoding");
    QTest::addColumn<QByteArray>("Start");
    QTest::newRow("UTF-8") << int(teUTF8) << QByteArray("\xEF\xBB\xBF[FormTest]");
    QTest::newRow("UTF-16") << int(teUnicode) << QByteArray("\xFF\xFE[\0F\0", 6);
    QTest::newRow("ANSI") << int(teANSI) << QByteArray("[FormTest]");
    QTest::newRow("default") << int(teDefault) << QByteArray("[FormTest]");
    QTest::newRow("ASCII") << int(teASCII) << QByteArray("[FormTest]");
}

void tst_FormIniStorage::EncodingSelectsTheFileForm()
{
    QFETCH(int, Encoding);
    QFETCH(QByteArray, Start);
    TTestForm form;
    form.edName->setText(QString::fromUtf8("Caf\xC3\xA9"));
    TQHFormIniStorage *storage = MakeStorage(form);
    storage->SetEncoding(TQHTextEncoding(Encoding));
    storage->SaveToFile();
    QVERIFY(ReadAll(IniPath()).startsWith(Start));
    // Cleared so that the text compared at the end must come from the file. Saving and loading use
    // the same encoding setting, and in ASCII the "é" was already replaced by '?' when it was
    // written.
    form.edName->clear();
    storage->LoadFromFile();
    storage->SetEnabled(false);
    QCOMPARE(form.edName->text(), Encoding == teASCII ? QString("Caf?") : QString::fromUtf8("Caf\xC3\xA9"));
}

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(tst_FormIniStorage)
#include "tst_FormIniStorage.moc"
