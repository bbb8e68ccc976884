/*
 * Drives TQHFormIniStorage with a small hand-built window and checks the INI file it writes, or
 * the state of a second, fresh window that loads the file. MakeStorage hangs a storage on a form
 * and points it at app.ini in a temporary folder, which init creates and cleanup removes around
 * each test function and data row. A storage that is still enabled also writes when its window is
 * closed or destroyed. Many tests therefore call SetEnabled(false) before the form goes out of
 * scope, or read the file while the form is still alive.
 */
#include "settings/FormIniStorage.h"
#include "settings/MemIniFile.h"
#include "settings/ZLib.h"

#include "TestFiles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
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
    // The object names matter: FormTest stands in for <FormName> and starts the window's keys, and
    // each control's name starts its own. 640 by 480 is the size that later tests expect when
    // stored bounds are missing or refused.
    TTestForm()
    {
        setObjectName(QStringLiteral("FormTest"));
        resize(640, 480);
        chOption = Make<QCheckBox>("chOption", this);
        cbChoice = Make<QComboBox>("cbChoice", this);
        cbChoice->addItems({"one", "two", "three"});
        edName = Make<QLineEdit>("edName", this);
        rbFirst = Make<QRadioButton>("rbFirst", this);
        // The two memos sit inside this box, so a storage that looked at direct children alone
        // would miss them.
        auto *Box = Make<QWidget>("pnBox", this);
        meNotes = Make<QPlainTextEdit>("meNotes", Box);
        meRich = Make<QTextEdit>("meRich", Box);
    }

    // The parent owns the new control, so no test deletes one. The name is copied into the object
    // and need not outlive the call.
    template <typename T> static T *Make(const char *Name, QWidget *Parent)
    {
        auto *Control = new T(Parent);
        Control->setObjectName(QLatin1String(Name));
        return Control;
    }

    // Tests may swap or clear this between two closes; an empty function means the close goes
    // through.
    std::function<void(QCloseEvent *)> OnClose;

    // These point to children of the form or of its box. Qt deletes them with the form, so they
    // must not be used after it.
    QCheckBox *chOption;
    QComboBox *cbChoice;
    QLineEdit *edName;
    QRadioButton *rbFirst;
    QPlainTextEdit *meNotes;
    QTextEdit *meRich;

protected:
    void closeEvent(QCloseEvent *Event) override
    {
        // A QCloseEvent starts out accepted and the base class is not called, so without a handler
        // the window closes. A handler refuses by calling ignore().
        if (OnClose)
            OnClose(Event);
    }
};

// The available areas leave out parts the desktop reserves, such as task bars. They serve to check
// a loaded window position on whatever machine runs the test.
QList<QRect> Screens()
{
    QList<QRect> Areas;
    for (const QScreen *Screen : QGuiApplication::screens())
        Areas << Screen->availableGeometry();
    return Areas;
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
    void HandEditedBoundsNeverMisplaceTheWindow_data();
    void HandEditedBoundsNeverMisplaceTheWindow();
    void TextWhereNumbersBelongIsIgnored();
    void ReachableBounds_data();
    void ReachableBounds();
    void EncodingSelectsTheFileForm_data();
    void EncodingSelectsTheFileForm();

private:
    // Must match what MakeStorage sets up: the executable path is FDir/app, so
    // "<ExeDir>/<ExeName>.ini" expands to FDir/app.ini.
    QString IniPath() const { return FDir->filePath(QStringLiteral("app.ini")); }
    // The returned storage belongs to Form and dies with it.
    TQHFormIniStorage *MakeStorage(TTestForm &Form);

    // A pointer, so that init can put a new folder in its place for each run.
    std::unique_ptr<QTemporaryDir> FDir;
    // File names without a folder ("<ExeName>-<exename>") resolve here, never in the source tree.
    QTemporaryDir FWorkDir;
    // The folder the process started in, which cleanupTestCase goes back to.
    QString FStartDir;
};

void tst_FormIniStorage::initTestCase()
{
    QVERIFY(FWorkDir.isValid());
    FStartDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(FWorkDir.path()));
}

void tst_FormIniStorage::cleanupTestCase()
{
    // Leaving the folder comes first, because some systems refuse to remove the current folder of
    // a process.
    QVERIFY(QDir::setCurrent(FStartDir));
    const QStringList Left =
        QDir(FWorkDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // Anything found here was written under a relative name by some test, and the message lists
    // it.
    QVERIFY2(Left.isEmpty(), qPrintable(Left.join(u' ')));
}

// Qt calls this before each data row too, so no row sees the app.ini of the one before.
void tst_FormIniStorage::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
}

// Runs after the locals of the test are gone, so a form that stores while it is destroyed still
// finds its folder.
void tst_FormIniStorage::cleanup()
{
    FDir.reset();
}

TQHFormIniStorage *tst_FormIniStorage::MakeStorage(TTestForm &Form)
{
    // The parent does two jobs here: it owns the storage, and as a window it becomes the form
    // whose state is stored.
    auto *Storage = new TQHFormIniStorage(&Form);
    Storage->SetExeFilePath(FDir->filePath(QStringLiteral("app")));
    Storage->SetFileName(QStringLiteral("<ExeDir>/<ExeName>.ini"));
    // Fixes the encoding, since the checks open the file as UTF-8 and one compares it byte by
    // byte.
    Storage->SetEndoding(teUTF8);
    return Storage;
}

void tst_FormIniStorage::NewStorageHasItsDefaults()
{
    TTestForm Form;
    // Declared after Form so that it is destroyed first and leaves Form's list of children; the
    // other way round Form would try to delete an object on the stack.
    TQHFormIniStorage Storage(&Form);
    QVERIFY(Storage.Enabled());
    QCOMPARE(Storage.Form(), &Form);
    QCOMPARE(Storage.FileName(), QString("<ExeDir>") + QDir::separator() + "<ExeName>.ini");
    QCOMPARE(Storage.Section(), QString("<FormName>"));
    QCOMPARE(Storage.KeyPrefix(), QString());
    QCOMPARE(Storage.Endoding(), teDefault);
    QCOMPARE(Storage.ExeFilePath(), QCoreApplication::applicationFilePath());

    // Loading and storing have separate sets of flags, and both must start out the same.
    for (const TQHStorageParams *Params : {&Storage.ParamsToLoad(), &Storage.ParamsToStore()}) {
        // For the window, only its four bounds are on among the basic values.
        const TQHControlBasicStorageParams &FormBasic = Params->Form.BasicParams;
        QVERIFY(FormBasic.Width && FormBasic.Height && FormBasic.Left && FormBasic.Top);
        QVERIFY(!FormBasic.Enabled && !FormBasic.Visible && !FormBasic.Tag && !FormBasic.Hint);
        QVERIFY(!FormBasic.ShowHint && !FormBasic.HelpType && !FormBasic.HelpKeyword &&
                !FormBasic.HelpContext);
        QVERIFY(Params->Form.Maximized);
        QVERIFY(!Params->Form.BiDiMode && !Params->Form.Caption && !Params->Form.Color);
        QVERIFY(!Params->Form.Font.Name && !Params->Form.Font.Color && !Params->Form.Font.Size);
        QVERIFY(!Params->Form.Font.Style);
        QVERIFY(!Params->CheckBoxes.Caption && Params->CheckBoxes.AllowGrayed && Params->CheckBoxes.State);
        QVERIFY(!Params->CheckBoxes.BasicParams.Width && !Params->CheckBoxes.Font.Name);
        QVERIFY(!Params->RadioButtons.Caption && Params->RadioButtons.Checked);
        QVERIFY(Params->Edits.Text && !Params->Edits.Color && !Params->Edits.MaxLength);
        QVERIFY(!Params->Edits.NumbersOnly && !Params->Edits.ReadOnly && !Params->Edits.TextHint);
        QVERIFY(Params->ComboBoxes.ItemIndex && Params->ComboBoxes.Text && !Params->ComboBoxes.Items);
        QVERIFY(!Params->ComboBoxes.Sorted && !Params->ComboBoxes.Style && !Params->ComboBoxes.TextHint);
        // Memo lines and combo items are off by default, so tests that need them turn them on for
        // the store and for the load separately.
        QVERIFY(!Params->Memos.Color && !Params->Memos.WordWrap && !Params->Memos.Lines);
        QVERIFY(!Params->Memos.CompressLines && !Params->Memos.BasicParams.Top);
    }
}

void tst_FormIniStorage::FormIsOwnerOnlyWhenOwnerIsAWindow()
{
    TTestForm Form;
    // The owner is a widget but not a window, so the storage has no form and cannot store.
    TQHFormIniStorage OnChild(Form.edName);
    QCOMPARE(OnChild.Form(), nullptr);
    QVERIFY(!OnChild.CanStore());
    QObject Plain;
    TQHFormIniStorage OnObject(&Plain);
    QCOMPARE(OnObject.Form(), nullptr);
}

void tst_FormIniStorage::PlaceholdersExpandIgnoringCase_data()
{
    QTest::addColumn<QString>("FileName");
    QTest::addColumn<QString>("Expanded");
    // The path set in the test, /opt/tools/hueset.bin, splits into the folder /opt/tools and the
    // name hueset without its extension. The second row thus becomes
    // /opt/tools/hueset.FormTest.ini.
    const QString Dir = QStringLiteral("/opt/tools");
    // The backslash after the placeholder stays as it is; expansion does not change separators.
    QTest::newRow("exe dir, lower case") << "<exedir>\\settings.ini" << Dir + "\\settings.ini";
    QTest::newRow("all three") << "<ExeDir>/<ExeName>.<FormName>.ini" << Dir + "/hueset.FormTest.ini";
    QTest::newRow("upper case") << "<EXEDIR>/<EXENAME>.ini" << Dir + "/hueset.ini";
    QTest::newRow("twice") << "<ExeName>-<exename>"
                           << "hueset-hueset";
    // Blanks and tabs around the name go before it is used.
    QTest::newRow("trimmed") << "  <ExeDir>/a.ini \t" << Dir + "/a.ini";
    QTest::newRow("no placeholder") << "/etc/x.ini"
                                    << "/etc/x.ini";
}

void tst_FormIniStorage::PlaceholdersExpandIgnoringCase()
{
    QFETCH(QString, FileName);
    QFETCH(QString, Expanded);
    TTestForm Form;
    TQHFormIniStorage Storage(&Form);
    Storage.SetExeFilePath("/opt/tools/hueset.bin");
    Storage.SetFileName(FileName);
    QCOMPARE(Storage.ExpandedFileName(), Expanded);
    // The section follows the same rules: outer blanks are cut and the case of the placeholder
    // does not count.
    Storage.SetSection(" <formname> ");
    QCOMPARE(Storage.ExpandedSection(), QString("FormTest"));
}

void tst_FormIniStorage::KeyPrefixIsTrimmedAndBlanksBecomeUnderscores()
{
    TTestForm Form;
    Form.chOption->setChecked(true);
    TQHFormIniStorage *Storage = MakeStorage(Form);
    Storage->SetKeyPrefix(" my app ");
    // Trimming comes before the replacement: " my app " becomes "my app" and then "my_app". The
    // other order would leave underscores at both ends.
    QCOMPARE(Storage->ExpandedKeyPrefix(), QString("my_app"));
    Storage->SaveToFile();
    const TQHMemIniFile Ini(IniPath(), TTextEncoding::Utf8);
    // The prefix is joined to the control name without a separator, which gives
    // my_appchOption.State.
    QCOMPARE(Ini.ReadString("FormTest", "my_appchOption.State", "?"), QString("1"));
    QCOMPARE(Ini.ReadString("FormTest", "my_appFormTest.Width", "?"), QString("640"));
    QVERIFY(!Ini.ValueExists("FormTest", "chOption.State"));

    TTestForm Again;
    TQHFormIniStorage *Reader = MakeStorage(Again);
    // Written without the outer blanks, this prefix ends up the same, so the reader finds the keys
    // stored above.
    Reader->SetKeyPrefix("my app");
    Reader->LoadFromFile();
    QVERIFY(Again.chOption->isChecked());
}

void tst_FormIniStorage::StoreWritesWindowAndCheckBox()
{
    TTestForm Form;
    Form.move(410, 203);
    Form.resize(1064, 743);
    Form.chOption->setChecked(true);
    TQHFormIniStorage *Storage = MakeStorage(Form);
    // With these four flags off, just the window and the check box still write keys, which keeps
    // the expected file short.
    Storage->ParamsToStore().ComboBoxes.ItemIndex = false;
    Storage->ParamsToStore().ComboBoxes.Text = false;
    Storage->ParamsToStore().Edits.Text = false;
    Storage->ParamsToStore().RadioButtons.Checked = false;
    Storage->SaveToFile();
    // Compares the whole file: the UTF-8 byte order mark, CRLF line ends, the window's keys ahead
    // of the check box and an empty line after the section. AllowGrayed is 0 because the box is
    // not tristate, and State is 1 because it is checked.
    QCOMPARE(ReadAll(IniPath()),
             QByteArray("\xEF\xBB\xBF[FormTest]\r\n"
                        "FormTest.Maximized=0\r\nFormTest.Width=1064\r\nFormTest.Height=743\r\n"
                        "FormTest.Left=410\r\nFormTest.Top=203\r\n"
                        "chOption.AllowGrayed=0\r\nchOption.State=1\r\n\r\n"));
}

void tst_FormIniStorage::StoreKeepsOtherSections()
{
    // The file already holds a foreign section, and in the form's own section a key the storage
    // does not know and an old width.
    QVERIFY(
        WriteAll(IniPath(), "[MAIN]\r\nLastColor=#333333\r\n[FormTest]\r\nOld=1\r\nFormTest.Width=5\r\n"));
    TTestForm Form;
    Form.resize(700, 500);
    MakeStorage(Form)->SaveToFile();
    const TQHMemIniFile Ini(IniPath(), TTextEncoding::Utf8);
    QCOMPARE(Ini.ReadSections(), QStringList({"MAIN", "FormTest"}));
    QCOMPARE(Ini.ReadString("MAIN", "LastColor", ""), QString("#333333"));
    // The section is updated, not rebuilt: Old survives while the width goes from 5 to 700.
    QCOMPARE(Ini.ReadString("FormTest", "Old", ""), QString("1"));
    QCOMPARE(Ini.ReadInteger("FormTest", "FormTest.Width", 0), 700);
}

void tst_FormIniStorage::MissingFileChangesNothing()
{
    TTestForm Form;
    Form.move(30, 40);
    Form.edName->setText("typed");
    Form.chOption->setTristate(true);
    // Differs from the state of a new box, so a load that reset the box would be noticed.
    Form.chOption->setCheckState(Qt::PartiallyChecked);
    MakeStorage(Form)->LoadFromFile();
    QCOMPARE(Form.pos(), QPoint(30, 40));
    QCOMPARE(Form.size(), QSize(640, 480));
    QCOMPARE(Form.edName->text(), QString("typed"));
    QCOMPARE(Form.chOption->checkState(), Qt::PartiallyChecked);
    // A load must not create the file. The storage is still enabled, but it writes when Form is
    // destroyed, which is after this check.
    QVERIFY(!QFile::exists(IniPath()));
}

void tst_FormIniStorage::MaximizedWindowKeepsPreviousBounds()
{
    {
        TTestForm Form;
        Form.setGeometry(60, 50, 500, 400);
        TQHFormIniStorage *Storage = MakeStorage(Form);
        // Stores the normal bounds first; the second store below then has to keep them although
        // the window fills the screen.
        Storage->SaveToFile();
        Form.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        // The window system may apply the state with a delay, so the test waits before it stores.
        QTRY_VERIFY(Form.isMaximized());
        Storage->SaveToFile();
        // Switched off so that the end of this block does not write the file a third time.
        Storage->SetEnabled(false);
    }
    const TQHMemIniFile Ini(IniPath(), TTextEncoding::Utf8);
    QVERIFY(Ini.ReadBool("FormTest", "FormTest.Maximized", false));
    QCOMPARE(Ini.ReadInteger("FormTest", "FormTest.Left", -1), 60);
    QCOMPARE(Ini.ReadInteger("FormTest", "FormTest.Top", -1), 50);
    QCOMPARE(Ini.ReadInteger("FormTest", "FormTest.Width", -1), 500);
    QCOMPARE(Ini.ReadInteger("FormTest", "FormTest.Height", -1), 400);

    TTestForm Again;
    TQHFormIniStorage *Storage = MakeStorage(Again);
    Storage->LoadFromFile();
    Storage->SetEnabled(false);
    // Again is never shown, so the flag is merely set and geometry() still gives the normal
    // bounds.
    QVERIFY(Again.windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(Again.geometry(), QRect(60, 50, 500, 400));
}

void tst_FormIniStorage::ControlValuesRoundTrip()
{
    {
        TTestForm Form;
        Form.chOption->setTristate(true);
        Form.chOption->setCheckState(Qt::PartiallyChecked);
        Form.cbChoice->setCurrentIndex(2);
        // The "=" inside the text must survive: just the first one in a line parts the key from
        // the value.
        Form.edName->setText("  Warm colours = nice ");
        Form.rbFirst->setChecked(true);
        MakeStorage(Form)->SaveToFile();
    }
    TTestForm Form;
    TQHFormIniStorage *Storage = MakeStorage(Form);
    Storage->LoadFromFile();
    Storage->SetEnabled(false);
    QVERIFY(Form.chOption->isTristate());
    QCOMPARE(Form.chOption->checkState(), Qt::PartiallyChecked);
    QCOMPARE(Form.cbChoice->currentIndex(), 2);
    // The reader trims values, as every INI value is trimmed.
    QCOMPARE(Form.edName->text(), QString("Warm colours = nice"));
    QVERIFY(Form.rbFirst->isChecked());
    const TQHMemIniFile Ini(IniPath(), TTextEncoding::Utf8);
    // The file counts 1 as checked and 2 as grayed. Qt does the reverse, with PartiallyChecked as
    // 1 and Checked as 2, so a plain cast in either direction would swap the two states.
    QCOMPARE(Ini.ReadString("FormTest", "chOption.State", ""), QString("2"));
    QCOMPARE(Ini.ReadString("FormTest", "cbChoice.Text", ""), QString("three"));
    // The selection is stored twice, as text and as index; "three" is at index 2.
    QCOMPARE(Ini.ReadString("FormTest", "cbChoice.ItemIndex", ""), QString("2"));
}

void tst_FormIniStorage::MissingKeysLeaveControlsUnchanged()
{
    // One key is present, so one value may change. The edit, the combo box and the window size
    // have to stay as they were before the load.
    QVERIFY(WriteAll(IniPath(), "[FormTest]\r\nchOption.State=1\r\n"));
    TTestForm Form;
    Form.edName->setText("kept");
    Form.cbChoice->setCurrentIndex(1);
    TQHFormIniStorage *Storage = MakeStorage(Form);
    Storage->LoadFromFile();
    Storage->SetEnabled(false);
    QVERIFY(Form.chOption->isChecked());
    QCOMPARE(Form.edName->text(), QString("kept"));
    QCOMPARE(Form.cbChoice->currentIndex(), 1);
    QCOMPARE(Form.size(), QSize(640, 480));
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
    // States run from 0 to 2. A 3 is ignored and the box keeps the unchecked state it was created
    // with.
    QTest::newRow("state out of range")
        << QByteArray("AllowGrayed=0\r\nchOption.State=3") << false << int(Qt::Unchecked);
}

void tst_FormIniStorage::GrayedStateKeepsAllowGrayed()
{
    QFETCH(QByteArray, Keys);
    QFETCH(bool, AllowGrayed);
    QFETCH(int, State);
    // Each row starts with a bare AllowGrayed, which the text added here completes to
    // chOption.AllowGrayed. The second key in the row already carries the control's name.
    QVERIFY(WriteAll(IniPath(), "[FormTest]\r\nchOption." + Keys + "\r\n"));
    TTestForm Form;
    TQHFormIniStorage *Storage = MakeStorage(Form);
    Storage->LoadFromFile();
    Storage->SetEnabled(false);
    QCOMPARE(Form.chOption->isTristate(), AllowGrayed);
    QCOMPARE(int(Form.chOption->checkState()), State);
}

void tst_FormIniStorage::ControlsAreVisitedInSortedOrder()
{
    TTestForm Form;
    // Placed inside the box and named with a capital, to show that neither nesting nor case
    // affects the order.
    TTestForm::Make<QLineEdit>("Zeta", Form.findChild<QWidget *>("pnBox"));
    TTestForm::Make<QLineEdit>("alpha", &Form);
    TQHFormIniStorage *Storage = MakeStorage(Form);
    // Sorting ignores case: by character code "Zeta" would come first, as Z is 90 and a is 97.
    QCOMPARE(Storage->BuildControlList(), QStringList({"alpha", "cbChoice", "chOption", "edName", "meNotes",
                                                       "meRich", "pnBox", "rbFirst", "Zeta"}));
    Storage->SaveToFile();
    Storage->SetEnabled(false);
    const QStringList Keys = TQHMemIniFile(IniPath(), TTextEncoding::Utf8).ReadSection("FormTest");
    // The window's keys lead, then the controls follow in list order. pnBox has nothing to store,
    // and the memos write nothing under the default flags, so all three are absent.
    QCOMPARE(Keys, QStringList({"FormTest.Maximized", "FormTest.Width", "FormTest.Height", "FormTest.Left",
                                "FormTest.Top", "alpha.Text", "cbChoice.ItemIndex", "cbChoice.Text",
                                "chOption.AllowGrayed", "chOption.State", "edName.Text", "rbFirst.Checked",
                                "Zeta.Text"}));
}

void tst_FormIniStorage::EveryFlagWritesItsKeysInOrder()
{
    // These aggregates are filled by position, so a change in the order or number of flags in the
    // structs has to be repeated here.
    const TQHControlBasicStorageParams Basic{true, true, true, true, true, true,
                                             true, true, true, true, true, true};
    const TQHFontStorageParams Font{true, true, true, true};
    TQHStorageParams All;
    All.Form = {Basic, true, true, true, true, Font};
    All.CheckBoxes = {Basic, Font, true, true, true};
    All.RadioButtons = {Basic, Font, true, true};
    All.Edits = {Basic, Font, true, true, true, true, true, true};
    All.ComboBoxes = {Basic, Font, true, true, true, true, true, true, true};
    All.Memos = {Basic, Font, true, true, true, true};
    TTestForm Form;
    TQHFormIniStorage *Storage = MakeStorage(Form);
    Storage->SetParamsToStore(All);
    Storage->SaveToFile();
    Storage->SetEnabled(false);

    // The order is the one expected in the file. The first 12 names are the basic values and the
    // last 4 the font values, which is where mid() splits the list below.
    const QStringList BasicAndFont = {"Width",     "Height",      "Left",        "Top",
                                      "Enabled",   "Hint",        "ShowHint",    "Tag",
                                      "Visible",   "HelpContext", "HelpKeyword", "HelpType",
                                      "Font.Name", "Font.Color",  "Font.Size",   "Font.Style"};
    QStringList Expected;
    // Builds the keys of one control, for example edName and Font.Size to edName.Font.Size.
    const auto Add = [&Expected](const QString &Name, QStringList Suffixes) {
        for (const QString &Suffix : Suffixes)
            Expected << Name + u'.' + Suffix;
    };
    // The window writes its own values between the basic and the font values.
    Add("FormTest", QStringList{"Maximized"} + BasicAndFont.mid(0, 12) +
                        QStringList{"BiDiMode", "Caption", "Color"} + BasicAndFont.mid(12));
    // From here on each control writes its own values first, then the basic ones, then the font.
    // The calls follow the sorted control order.
    Add("cbChoice", QStringList{"Color", "ItemIndex", "Sorted", "Style", "Text", "TextHint"} + BasicAndFont);
    Add("chOption", QStringList{"Caption", "AllowGrayed", "State"} + BasicAndFont);
    Add("edName",
        QStringList{"Color", "MaxLength", "NumbersOnly", "ReadOnly", "Text", "TextHint"} + BasicAndFont);
    // Lines is on as well but gives no key here, because the text goes into a section of its own.
    Add("meNotes", QStringList{"Color", "WordWrap"} + BasicAndFont);
    Add("meRich", QStringList{"Color", "WordWrap"} + BasicAndFont);
    Add("rbFirst", QStringList{"Caption", "Checked"} + BasicAndFont);
    const TQHMemIniFile Ini(IniPath(), TTextEncoding::Utf8);
    QCOMPARE(Ini.ReadSection("FormTest"), Expected);
    // Lists get separate sections named after form, control and property, in the order in which
    // the controls are visited.
    QCOMPARE(Ini.ReadSections(), QStringList({"FormTest", "FormTest.cbChoice.Items", "FormTest.meNotes.Lines",
                                              "FormTest.meRich.Lines"}));
}

void tst_FormIniStorage::InnerWidgetsOfQtAreNotListed()
{
    TTestForm Form;
    // An editable combo box creates a line edit of its own inside, which must not be listed.
    Form.cbChoice->setEditable(true);
    auto *Pages = TTestForm::Make<QTabWidget>("pcPages", &Form);
    auto *Page = TTestForm::Make<QWidget>("SheetOne", Pages);
    // The tab widget moves the page into an inner stack of its own, so the walk has to pass
    // through a widget it does not list to reach edOnPage.
    Pages->addTab(Page, "One");
    TTestForm::Make<QLineEdit>("edOnPage", Page);
    // A child of the form by ownership but a window of its own, so its controls do not count as
    // the form's.
    auto *Popup = new QWidget(&Form, Qt::Window);
    TTestForm::Make<QLineEdit>("edInPopup", Popup);
    const QStringList Names = MakeStorage(Form)->BuildControlList();
    QVERIFY(Names.contains("edOnPage"));
    QVERIFY(!Names.contains("edInPopup"));
    // Helpers that Qt creates have no name or one starting with "qt_"; neither would make a usable
    // key.
    for (const QString &Name : Names)
        QVERIFY2(!Name.isEmpty() && !Name.startsWith("qt_"), qPrintable(Name));
}

void tst_FormIniStorage::ComboListThatShrankReloadsShorter()
{
    {
        TTestForm Form;
        Form.cbChoice->clear();
        Form.cbChoice->addItems({"a", "b", "c", "d", "e"});
        TQHFormIniStorage *Storage = MakeStorage(Form);
        Storage->ParamsToStore().ComboBoxes.Items = true;
        // Writes Line_001 to Line_005, so the next store has old lines to clear away.
        Storage->SaveToFile();
        // The higher index goes first, because removing item 3 would move item 4 down.
        Form.cbChoice->removeItem(4);
        Form.cbChoice->removeItem(3);
        Storage->SaveToFile();
        Storage->SetEnabled(false);
    }
    const TQHMemIniFile Ini(IniPath(), TTextEncoding::Utf8);
    // Line_004 and Line_005 must be gone, or a later load would bring back the removed items.
    QCOMPARE(Ini.ReadSection("FormTest.cbChoice.Items"), QStringList({"Line_001", "Line_002", "Line_003"}));

    TTestForm Form;
    Form.cbChoice->clear();
    // The box starts with five items, so a load that merged or overwrote in place would leave more
    // than three.
    Form.cbChoice->addItems({"1", "2", "3", "4", "5"});
    TQHFormIniStorage *Storage = MakeStorage(Form);
    Storage->ParamsToLoad().ComboBoxes.Items = true;
    Storage->LoadFromFile();
    Storage->SetEnabled(false);
    QCOMPARE(Form.cbChoice->count(), 3);
    QCOMPARE(Form.cbChoice->itemText(0), QString("a"));
    QCOMPARE(Form.cbChoice->itemText(2), QString("c"));
}

void tst_FormIniStorage::ComboSelectionSurvivesNewList()
{
    // The index is in the form's section and the items are in their own. The index has to take
    // effect on the new list, where 1 means green.
    QVERIFY(WriteAll(IniPath(), "[FormTest]\r\ncbChoice.ItemIndex=1\r\n"
                                "[FormTest.cbChoice.Items]\r\nLine_001=red\r\nLine_002=green\r\n"));
    TTestForm Form;
    TQHFormIniStorage *Storage = MakeStorage(Form);
    Storage->ParamsToLoad().ComboBoxes.Items = true;
    // With Text off, the selection can come from ItemIndex alone.
    Storage->ParamsToLoad().ComboBoxes.Text = false;
    Storage->LoadFromFile();
    Storage->SetEnabled(false);
    QCOMPARE(Form.cbChoice->count(), 2);
    QCOMPARE(Form.cbChoice->currentIndex(), 1);
    QCOMPARE(Form.cbChoice->currentText(), QString("green"));
}

void tst_FormIniStorage::ComboItemIndexLoads_data()
{
    QTest::addColumn<int>("Stored");
    QTest::addColumn<int>("Index");
    // The box holds "one", "two", "three" with "two" selected.
    QTest::newRow("below -1 is ignored") << -2 << 1;
    QTest::newRow("-1 clears the selection") << -1 << -1;
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last") << 2 << 2;
    // Valid indexes for three items run from -1 to 2, and -1 is a real value that means no
    // selection.
    QTest::newRow("past the last is ignored") << 3 << 1;
}

void tst_FormIniStorage::ComboItemIndexLoads()
{
    QFETCH(int, Stored);
    QFETCH(int, Index);
    QVERIFY(WriteAll(IniPath(), "[FormTest]\r\ncbChoice.ItemIndex=" + QByteArray::number(Stored) + "\r\n"));
    TTestForm Form;
    // Starting at 1 lets an ignored value be told apart from both a cleared and a first selection.
    Form.cbChoice->setCurrentIndex(1);
    TQHFormIniStorage *Storage = MakeStorage(Form);
    Storage->LoadFromFile();
    Storage->SetEnabled(false);
    QCOMPARE(Form.cbChoice->currentIndex(), Index);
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
        TTestForm Form;
        // The two blanks before "indented" are what the plain and the compressed form treat
        // differently.
        Form.meNotes->setPlainText("first\n  indented\nlast");
        Form.meRich->setPlainText("rich");
        // Set on one memo only, so the load has to keep the wrap modes of the two memos apart.
        Form.meNotes->setLineWrapMode(QPlainTextEdit::NoWrap);
        TQHFormIniStorage *Storage = MakeStorage(Form);
        Storage->ParamsToStore().Memos.Lines = true;
        Storage->ParamsToStore().Memos.WordWrap = true;
        Storage->ParamsToStore().Memos.CompressLines = Compressed;
        Storage->SaveToFile();
        Storage->SetEnabled(false);
    }
    const TQHMemIniFile Ini(IniPath(), TTextEncoding::Utf8);
    // The key name tells which form was written. value(0) gives an empty string if the section is
    // missing, so the check then fails cleanly.
    QCOMPARE(Ini.ReadSection("FormTest.meNotes.Lines").value(0),
             Compressed ? QString("Buf_001") : QString("Line_001"));

    TTestForm Form;
    TQHFormIniStorage *Storage = MakeStorage(Form);
    Storage->ParamsToLoad().Memos.Lines = true;
    Storage->ParamsToLoad().Memos.WordWrap = true;
    Storage->ParamsToLoad().Memos.CompressLines = Compressed;
    Storage->LoadFromFile();
    Storage->SetEnabled(false);
    // Only the compressed form keeps the leading blanks through the file.
    QCOMPARE(Form.meNotes->toPlainText(),
             Compressed ? QString("first\n  indented\nlast") : QString("first\nindented\nlast"));
    QCOMPARE(Form.meRich->toPlainText(), QString("rich"));
    QCOMPARE(Form.meNotes->lineWrapMode(), QPlainTextEdit::NoWrap);
    // Nothing changed this memo before the store, so it has Qt's default mode.
    QCOMPARE(Form.meRich->lineWrapMode(), QTextEdit::WidgetWidth);
}

void tst_FormIniStorage::DamagedCompressedLinesReachTheCaller()
{
    // The value does not decompress, which the load must report and not take for an empty text.
    QVERIFY(WriteAll(IniPath(), "[FormTest.meNotes.Lines]\r\nBuf_001=00112233445566\r\n"));
    TTestForm Form;
    TQHFormIniStorage *Storage = MakeStorage(Form);
    Storage->ParamsToLoad().Memos.Lines = true;
    Storage->ParamsToLoad().Memos.CompressLines = true;
    // The spy must be attached before the load, since it counts signals from then on.
    QSignalSpy After(Storage, &TQHFormIniStorage::AfterLoadIni);
    QVERIFY_THROWS_EXCEPTION(EZDecompressionError, Storage->LoadFromFile());
    // The event that ends a load fires although an exception leaves it, so handlers that pair both
    // events stay in step.
    QCOMPARE(After.size(), 1);
    Storage->SetEnabled(false);
}

void tst_FormIniStorage::BasicAndFontValuesRoundTrip()
{
    // Used for the store and for the load, so both sides handle the same set of values. Text is
    // left at its default, which is on.
    const auto AllOn = [](TQHStorageParams &Params) {
        Params.Edits.BasicParams = {true, true, true, true, true, true, true, true, true, true, true, true};
        Params.Edits.Font = {true, true, true, true};
        Params.Edits.Color = Params.Edits.MaxLength = Params.Edits.NumbersOnly = true;
        Params.Edits.ReadOnly = Params.Edits.TextHint = true;
    };
    {
        TTestForm Form;
        QLineEdit *Edit = Form.edName;
        Edit->setGeometry(11, 12, 130, 24);
        Edit->setEnabled(false);
        Edit->setVisible(false);
        Edit->setToolTip("Name of the colour");
        // Qt widgets have no such members, so these values travel as dynamic properties under
        // fixed names; the load has to use the same spelling.
        Edit->setProperty("Tag", 42);
        Edit->setProperty("ShowHint", false);
        Edit->setProperty("HelpContext", 7);
        Edit->setProperty("HelpKeyword", "names");
        Edit->setProperty("HelpType", 1);
        QFont Font("DejaVu Sans", 13);
        Font.setBold(true);
        Font.setUnderline(true);
        Edit->setFont(Font);
        QPalette Palette = Edit->palette();
        // The text colour is set through the widget's own foreground role, and the background of
        // an edit is the Base role.
        Palette.setColor(Edit->foregroundRole(), QColor(0x33, 0x66, 0x99));
        Palette.setColor(QPalette::Base, QColor(255, 0, 0));
        Edit->setPalette(Palette);
        Edit->setMaxLength(20);
        Edit->setReadOnly(true);
        Edit->setPlaceholderText("type a name");
        TQHFormIniStorage *Storage = MakeStorage(Form);
        AllOn(Storage->ParamsToStore());
        Storage->SaveToFile();
        Storage->SetEnabled(false);
    }
    const TQHMemIniFile Ini(IniPath(), TTextEncoding::Utf8);
    QCOMPARE(Ini.ReadString("FormTest", "edName.Font.Style", ""), QString("Bold,Underline"));
    // Blue comes first in the stored number: red 33, green 66 and blue 99 are written as
    // $00996633.
    QCOMPARE(Ini.ReadString("FormTest", "edName.Font.Color", ""), QString("$00996633"));
    // A colour with a known name is stored by that name instead of its number.
    QCOMPARE(Ini.ReadString("FormTest", "edName.Color", ""), QString("clRed"));
    QCOMPARE(Ini.ReadString("FormTest", "edName.Visible", ""), QString("0"));

    TTestForm Form;
    TQHFormIniStorage *Storage = MakeStorage(Form);
    AllOn(Storage->ParamsToLoad());
    Storage->LoadFromFile();
    Storage->SetEnabled(false);
    const QLineEdit *Edit = Form.edName;
    QCOMPARE(Edit->geometry(), QRect(11, 12, 130, 24));
    QVERIFY(!Edit->isEnabled());
    // isHidden() looks at the edit's own flag. isVisible() would be false anyway, because the form
    // is never shown.
    QVERIFY(Edit->isHidden());
    QCOMPARE(Edit->toolTip(), QString("Name of the colour"));
    QCOMPARE(Edit->property("Tag").toInt(), 42);
    QCOMPARE(Edit->property("ShowHint").toBool(), false);
    QCOMPARE(Edit->property("HelpContext").toInt(), 7);
    QCOMPARE(Edit->property("HelpKeyword").toString(), QString("names"));
    QCOMPARE(Edit->property("HelpType").toInt(), 1);
    QCOMPARE(Edit->font().family(), QString("DejaVu Sans"));
    QCOMPARE(Edit->font().pointSize(), 13);
    // Styles missing from the stored list have to be off, hence the check on italic.
    QVERIFY(Edit->font().bold() && Edit->font().underline() && !Edit->font().italic());
    QCOMPARE(Edit->palette().color(Edit->foregroundRole()), QColor(0x33, 0x66, 0x99));
    QCOMPARE(Edit->palette().color(QPalette::Base), QColor(255, 0, 0));
    QCOMPARE(Edit->maxLength(), 20);
    QVERIFY(Edit->isReadOnly());
    QCOMPARE(Edit->placeholderText(), QString("type a name"));
}

void tst_FormIniStorage::WindowCaptionColorAndDirectionRoundTrip()
{
    {
        TTestForm Form;
        Form.setWindowTitle("Colours");
        Form.setLayoutDirection(Qt::RightToLeft);
        QPalette Palette = Form.palette();
        // The three parts are equal, so this colour looks the same in either byte order; the edit
        // test above covers the order.
        Palette.setColor(QPalette::Window, QColor(0xD6, 0xD6, 0xD6));
        Form.setPalette(Palette);
        TQHFormIniStorage *Storage = MakeStorage(Form);
        Storage->ParamsToStore().Form.Caption = Storage->ParamsToStore().Form.Color = true;
        Storage->ParamsToStore().Form.BiDiMode = true;
        Storage->SaveToFile();
        Storage->SetEnabled(false);
    }
    const TQHMemIniFile Ini(IniPath(), TTextEncoding::Utf8);
    QCOMPARE(Ini.ReadString("FormTest", "FormTest.Color", ""), QString("$00D6D6D6"));
    // Right to left is stored as 1.
    QCOMPARE(Ini.ReadString("FormTest", "FormTest.BiDiMode", ""), QString("1"));
    TTestForm Form;
    TQHFormIniStorage *Storage = MakeStorage(Form);
    Storage->ParamsToLoad().Form.Caption = Storage->ParamsToLoad().Form.Color = true;
    Storage->ParamsToLoad().Form.BiDiMode = true;
    Storage->LoadFromFile();
    Storage->SetEnabled(false);
    QCOMPARE(Form.windowTitle(), QString("Colours"));
    QCOMPARE(Form.layoutDirection(), Qt::RightToLeft);
    QCOMPARE(Form.palette().color(QPalette::Window), QColor(0xD6, 0xD6, 0xD6));
}

void tst_FormIniStorage::DisabledStorageStillFiresBothEvents()
{
    // Holds values that differ from the form, so a load that ignored the switch would be seen in
    // the width and in the edit.
    QVERIFY(WriteAll(IniPath(), "[FormTest]\r\nFormTest.Width=300\r\nedName.Text=loaded\r\n"));
    TTestForm Form;
    TQHFormIniStorage *Storage = MakeStorage(Form);
    Storage->SetEnabled(false);
    QStringList Events;
    connect(Storage, &TQHFormIniStorage::BeforeLoadIni, this, [&](QObject *Sender) {
        // A failed comparison leaves just this lambda, so the entry would then also be missing
        // from Events.
        QCOMPARE(Sender, Storage);
        Events << "before";
    });
    connect(Storage, &TQHFormIniStorage::AfterLoadIni, this, [&](QObject *Sender) {
        QCOMPARE(Sender, Storage);
        Events << "after";
    });
    Storage->LoadFromFile();
    QCOMPARE(Events, QStringList({"before", "after"}));
    QCOMPARE(Form.width(), 640);
    QCOMPARE(Form.edName->text(), QString());
    // Removes the file so that a store by the disabled storage would show as a new one.
    QVERIFY(QFile::remove(IniPath()));
    Storage->SaveToFile();
    QVERIFY(!QFile::exists(IniPath()));
}

void tst_FormIniStorage::StoreDuringLoadDoesNothing()
{
    TTestForm Form;
    TQHFormIniStorage *Storage = MakeStorage(Form);
    // The loading flag is set after BeforeLoadIni and cleared after AfterLoadIni.
    connect(Storage, &TQHFormIniStorage::AfterLoadIni, Storage, &TQHFormIniStorage::SaveToFile);
    // There is no file to read, but AfterLoadIni fires all the same and calls SaveToFile while the
    // load is still marked as running.
    Storage->LoadFromFile();
    QVERIFY(!QFile::exists(IniPath()));
    // Outside a load it stores.
    Storage->SaveToFile();
    Storage->SetEnabled(false);
    QVERIFY(QFile::exists(IniPath()));
}

void tst_FormIniStorage::AfterLoadFiresEvenWhenLoadFails()
{
    // A folder in the file's place cannot be read.
    QVERIFY(QDir(FDir->path()).mkdir("app.ini"));
    TTestForm Form;
    TQHFormIniStorage *Storage = MakeStorage(Form);
    QSignalSpy Before(Storage, &TQHFormIniStorage::BeforeLoadIni);
    QSignalSpy After(Storage, &TQHFormIniStorage::AfterLoadIni);
    QVERIFY_THROWS_EXCEPTION(std::exception, Storage->LoadFromFile());
    QCOMPARE(Before.size(), 1);
    QCOMPARE(After.size(), 1);
    // The loading flag is cleared: a store runs (and fails on the folder).
    QVERIFY_THROWS_EXCEPTION(std::exception, Storage->SaveToFile());
    // Otherwise the end of Form would start one more store into the folder.
    Storage->SetEnabled(false);
}

void tst_FormIniStorage::SameNameResolvesToFirstControl()
{
    TTestForm Form;
    auto *Box = Form.findChild<QWidget *>("pnBox");
    QLineEdit *Second = TTestForm::Make<QLineEdit>("edName", Box);
    Form.edName->setText("first");
    Second->setText("second");
    TQHFormIniStorage *Storage = MakeStorage(Form);
    // The list keeps both entries although they share a name; the name is resolved to a control
    // later.
    QCOMPARE(Storage->BuildControlList().count("edName"), 2);
    // The direct child wins over the one inside the box, so key and control stay matched in the
    // same way for store and load.
    QCOMPARE(Storage->FindControlByName("edName"), Form.edName);
    Storage->SaveToFile();
    const TQHMemIniFile Ini(IniPath(), TTextEncoding::Utf8);
    QCOMPARE(Ini.ReadString("FormTest", "edName.Text", ""), QString("first"));
    QCOMPARE(Ini.ReadSection("FormTest").count("edName.Text"), 1);

    QVERIFY(WriteAll(IniPath(), "[FormTest]\r\nedName.Text=loaded\r\n"));
    Storage->LoadFromFile();
    Storage->SetEnabled(false);
    QCOMPARE(Form.edName->text(), QString("loaded"));
    // The second control is neither written nor changed.
    QCOMPARE(Second->text(), QString("second"));
}

void tst_FormIniStorage::GroupedRadioButtonsAreNotStored()
{
    TTestForm Form;
    auto *InGroup = TTestForm::Make<QRadioButton>("rbGrouped", &Form);
    QButtonGroup Group;
    Group.addButton(InGroup);
    InGroup->setChecked(true);
    TQHFormIniStorage *Storage = MakeStorage(Form);
    Storage->SaveToFile();
    const TQHMemIniFile Ini(IniPath(), TTextEncoding::Utf8);
    QVERIFY(Ini.ValueExists("FormTest", "rbFirst.Checked"));
    // A radio button in a QButtonGroup is left out of the file even when it is checked.
    QVERIFY(!Ini.ValueExists("FormTest", "rbGrouped.Checked"));

    // Loading still reaches them.
    QVERIFY(WriteAll(IniPath(), "[FormTest]\r\nrbGrouped.Checked=1\r\nrbFirst.Checked=1\r\n"));
    InGroup->setChecked(false);
    // An exclusive group refuses to uncheck its checked button, so the call above has no effect.
    // The button can be cleared only after this.
    Group.setExclusive(false);
    InGroup->setChecked(false);
    QVERIFY(!InGroup->isChecked());
    Storage->LoadFromFile();
    Storage->SetEnabled(false);
    QVERIFY(InGroup->isChecked());
}

void tst_FormIniStorage::StoresOnceAfterTheCloseHandler()
{
    // On the heap, so that the test can destroy the window partway through and look at the file
    // afterwards.
    auto Form = std::make_unique<TTestForm>();
    MakeStorage(*Form);
    // The handler saves a setting of its own into the same file while the window closes. A storage
    // that wrote from an older copy of the file would lose this section.
    Form->OnClose = [this](QCloseEvent *Event) {
        TQHMemIniFile Own(IniPath(), TTextEncoding::Utf8);
        Own.WriteString("MAIN", "LastColor", "#333333");
        Own.UpdateFile();
        Event->accept();
    };
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    QVERIFY(Form->close());
    const TQHMemIniFile Ini(IniPath(), TTextEncoding::Utf8);
    // MAIN stands first because the handler wrote it before the storage added its own section.
    QCOMPARE(Ini.ReadSections(), QStringList({"MAIN", "FormTest"}));
    QVERIFY(Ini.ReadSection("FormTest").contains("FormTest.Width"));

    // Neither a second close nor the destruction stores again.
    QVERIFY(QFile::remove(IniPath()));
    Form->show();
    // The handler writes the file itself and would spoil the check that nothing is stored again.
    Form->OnClose = nullptr;
    Form->close();
    Form.reset();
    QVERIFY(!QFile::exists(IniPath()));
}

void tst_FormIniStorage::IgnoredCloseStoresNothing()
{
    TTestForm Form;
    TQHFormIniStorage *Storage = MakeStorage(Form);
    Form.OnClose = [](QCloseEvent *Event) { Event->ignore(); };
    Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form));
    // close() returns false when the handler ignored the event.
    QVERIFY(!Form.close());
    QVERIFY(Form.isVisible());
    QVERIFY(!QFile::exists(IniPath()));
    // The storage has to stay on, since a later close may still be accepted.
    QVERIFY(Storage->Enabled());
    // A hide that no close asked for stores nothing either; a close that is
    // accepted later does.
    Form.hide();
    QVERIFY(!QFile::exists(IniPath()));
    Form.OnClose = nullptr;
    Form.show();
    QVERIFY(Form.close());
    QVERIFY(QFile::exists(IniPath()));
    // The store on closing switches the storage off, which keeps the destruction of the window
    // from storing a second time.
    QVERIFY(!Storage->Enabled());
}

void tst_FormIniStorage::ClosingAHiddenWindowStores()
{
    TTestForm Form;
    Form.edName->setText("never shown");
    MakeStorage(Form);
    // A window that was never shown is not hidden by its close, so the store cannot wait for a
    // hide event here.
    Form.close();
    const TQHMemIniFile Ini(IniPath(), TTextEncoding::Utf8);
    QCOMPARE(Ini.ReadString("FormTest", "edName.Text", ""), QString("never shown"));
}

void tst_FormIniStorage::DestroyedWindowStoresItsState()
{
    {
        // Neither closed nor saved by hand: the end of this block is the only cause for a store.
        // The text has to be read while edName still exists.
        TTestForm Form;
        Form.edName->setText("at the end");
        MakeStorage(Form);
    }
    const TQHMemIniFile Ini(IniPath(), TTextEncoding::Utf8);
    QCOMPARE(Ini.ReadString("FormTest", "edName.Text", ""), QString("at the end"));
}

void tst_FormIniStorage::HandEditedBoundsNeverMisplaceTheWindow_data()
{
    QTest::addColumn<QByteArray>("Keys");
    // Rows that fall back leave Kept empty, because the expected place depends on the screen of
    // the machine.
    QTest::addColumn<bool>("FallsBack");
    QTest::addColumn<QRect>("Kept");
    QTest::newRow("fine") << QByteArray("Left=20\r\nTop=30\r\nWidth=400\r\nHeight=300") << false
                          << QRect(20, 30, 400, 300);
    // 50 pixels is the smallest width accepted, and the next row checks the same limit for the
    // height.
    QTest::newRow("smallest width") << QByteArray("Left=20\r\nTop=30\r\nWidth=50\r\nHeight=300") << false
                                    << QRect(20, 30, 50, 300);
    QTest::newRow("smallest height") << QByteArray("Left=20\r\nTop=30\r\nWidth=400\r\nHeight=50") << false
                                     << QRect(20, 30, 400, 50);
    QTest::newRow("far left") << QByteArray("Left=-50000\r\nTop=30") << true << QRect();
    // Keys left out of a row are not in the file either, so one bad value is enough to refuse the
    // bounds.
    QTest::newRow("far down") << QByteArray("Top=99999") << true << QRect();
    QTest::newRow("above the screen") << QByteArray("Top=-400") << true << QRect();
    QTest::newRow("width 0") << QByteArray("Width=0") << true << QRect();
    QTest::newRow("height 0") << QByteArray("Height=0") << true << QRect();
    QTest::newRow("width 100000") << QByteArray("Width=100000") << true << QRect();
    QTest::newRow("negative size") << QByteArray("Width=-640\r\nHeight=-480") << true << QRect();
    // Left plus Width goes beyond the range of int, so the check must cope with sums that do not
    // fit.
    QTest::newRow("largest integer") << QByteArray("Left=2147483647\r\nWidth=2147483647") << true << QRect();
    QTest::newRow("smallest integer")
        << QByteArray("Top=-2147483648\r\nHeight=-2147483648") << true << QRect();
}

void tst_FormIniStorage::HandEditedBoundsNeverMisplaceTheWindow()
{
    QFETCH(QByteArray, Keys);
    QFETCH(bool, FallsBack);
    QFETCH(QRect, Kept);
    QByteArray Text = "[FormTest]\r\n";
    // Splitting at the line feed leaves a carriage return that trimmed() removes: "Left=20" ends
    // up as the line FormTest.Left=20.
    for (const QByteArray &Line : Keys.split('\n'))
        Text += "FormTest." + Line.trimmed() + "\r\n";
    QVERIFY(WriteAll(IniPath(), Text));

    TTestForm Form;
    // A start away from the centre lets a fallback be told apart from a window that did not move.
    Form.move(10, 10);
    TQHFormIniStorage *Storage = MakeStorage(Form);
    Storage->LoadFromFile();
    Storage->SetEnabled(false);
    const QRect Bounds(Form.pos(), Form.size());
    QVERIFY2(IsReachableWindowBounds(Bounds, Screens()), qPrintable(QDebug::toString(Bounds)));
    if (FallsBack) {
        // The design size, centred on the primary screen.
        const QRect Area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(Form.size(), QSize(640, 480));
        // Centring may round by a pixel in each direction. manhattanLength() adds both distances,
        // hence the limit of 2.
        QVERIFY2((Bounds.center() - Area.center()).manhattanLength() <= 2,
                 qPrintable(QDebug::toString(Bounds)));
    } else {
        QCOMPARE(Bounds, Kept);
    }
}

void tst_FormIniStorage::TextWhereNumbersBelongIsIgnored()
{
    // "12px" starts with digits but is no number as a whole, so it must not be read as 12. The
    // index 7 is a number but lies beyond the last item.
    QVERIFY(WriteAll(IniPath(), "[FormTest]\r\nFormTest.Width=wide\r\nFormTest.Left=12px\r\n"
                                "FormTest.Maximized=perhaps\r\nchOption.State=checked\r\n"
                                "chOption.AllowGrayed=\r\ncbChoice.ItemIndex=7\r\n"));
    TTestForm Form;
    Form.move(10, 10);
    Form.cbChoice->setCurrentIndex(1);
    TQHFormIniStorage *Storage = MakeStorage(Form);
    Storage->LoadFromFile();
    Storage->SetEnabled(false);
    // The window stays at 10,10 and is not centred: unreadable bounds count as missing, unlike
    // numbers that are out of reach.
    QCOMPARE(Form.geometry(), QRect(10, 10, 640, 480));
    QVERIFY(!Form.windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(Form.chOption->checkState(), Qt::Unchecked);
    QVERIFY(!Form.chOption->isTristate());
    QCOMPARE(Form.cbChoice->currentIndex(), 1);
}

void tst_FormIniStorage::ReachableBounds_data()
{
    QTest::addColumn<QRect>("Bounds");
    QTest::addColumn<bool>("Reachable");
    QTest::newRow("inside") << QRect(100, 100, 800, 600) << true;
    // Being larger than a screen is no reason to refuse as long as the top can be reached; the
    // last row shows that there is a limit.
    QTest::newRow("larger than the screen") << QRect(0, 0, 2400, 1500) << true;
    // 100 pixels lie on the first screen, and the rest of the top edge falls on the second, which
    // reaches down to y 767.
    QTest::newRow("mostly off to the right") << QRect(1500, 100, 800, 600) << true;
    // At y 800 the second screen has already ended, so just the 40 pixels from 1560 to 1599
    // remain, which is too little.
    QTest::newRow("title strip off to the right") << QRect(1560, 800, 800, 600) << false;
    QTest::newRow("on the second screen") << QRect(1700, 200, 600, 400) << true;
    // Right of the first screen and below the second, where no screen shows anything.
    QTest::newRow("between the screens, too low") << QRect(1700, 900, 600, 400) << false;
    // The top edge lies 20 pixels above the screen, which is refused although the rest of the
    // window is visible.
    QTest::newRow("top above the screen") << QRect(100, -20, 800, 600) << false;
    // The screen ends at y 999, which leaves 10 pixels of the window's top in view.
    QTest::newRow("title strip at the bottom edge") << QRect(100, 990, 800, 600) << false;
    QTest::newRow("tiny") << QRect(100, 100, 10, 10) << false;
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
    // Fixed areas make the result independent of the machine. The second screen starts at x 1600
    // and is lower than the first, 768 against 1000, which leaves an empty corner for the rows
    // above.
    const QList<QRect> Areas = {QRect(0, 0, 1600, 1000), QRect(1600, 0, 1024, 768)};
    QCOMPARE(IsReachableWindowBounds(Bounds, Areas), Reachable);
}

void tst_FormIniStorage::EncodingSelectsTheFileForm_data()
{
    QTest::addColumn<int>("Encoding");
    QTest::addColumn<QByteArray>("Start");
    QTest::newRow("UTF-8") << int(teUTF8) << QByteArray("\xEF\xBB\xBF[FormTest]");
    // The length is given because the text contains zero bytes and would otherwise end at the
    // first. FF FE marks little-endian UTF-16, where "[" and "F" take two bytes each.
    QTest::newRow("UTF-16") << int(teUnicode) << QByteArray("\xFF\xFE[\0F\0", 6);
    // This row and the next two expect no byte order mark: the file starts right with the section.
    QTest::newRow("ANSI") << int(teANSI) << QByteArray("[FormTest]");
    QTest::newRow("default") << int(teDefault) << QByteArray("[FormTest]");
    QTest::newRow("ASCII") << int(teASCII) << QByteArray("[FormTest]");
}

void tst_FormIniStorage::EncodingSelectsTheFileForm()
{
    QFETCH(int, Encoding);
    QFETCH(QByteArray, Start);
    TTestForm Form;
    // The last letter is outside ASCII and is spelled as its two UTF-8 bytes, so the encoding of
    // the source does not matter.
    Form.edName->setText(QString::fromUtf8("Caf\xC3\xA9"));
    TQHFormIniStorage *Storage = MakeStorage(Form);
    Storage->SetEndoding(TQHTextEncoding(Encoding));
    Storage->SaveToFile();
    QVERIFY(ReadAll(IniPath()).startsWith(Start));
    // Emptied so that the text compared below can only come from the file.
    Form.edName->clear();
    Storage->LoadFromFile();
    Storage->SetEnabled(false);
    // ASCII has no é, so a question mark is written and the letter is lost for good; the other
    // encodings bring it back.
    QCOMPARE(Form.edName->text(), Encoding == teASCII ? QString("Caf?") : QString::fromUtf8("Caf\xC3\xA9"));
}

// The tests create widgets, which need a full application object and a platform to show windows
// on.
QTEST_MAIN(tst_FormIniStorage)
#include "tst_FormIniStorage.moc"
