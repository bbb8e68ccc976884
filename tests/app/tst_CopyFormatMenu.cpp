/*
 * Drives a real TFormMain through its named actions, edits and copy shortcut, and checks what
 * lands on the clipboard and in hueset.ini. Every test starts with a window built on a fresh
 * temporary directory, so settings written by one test do not reach the next. A typical test shows
 * the window with orange active, triggers an action to choose a format or template, presses
 * Ctrl+Alt+C and compares the clipboard. Template entries are looked up by name once
 * OpenCopyFormatMenu() has had them listed. The tests of kept settings close the window, read the
 * file and build a second window on the same directory.
 */
#include "app/CopyFormatMenu.h"
#include "app/CopyTemplatesPanel.h"
#include "app/FormMain.h"
#include "picker/ScreenPicker.h"

#include "FormMainParts.h"
#include "MessageBoxWatcher.h"
#include "TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The copy formats as the main window offers them: "Copy as", "Copy format",
// "Copy color" (Ctrl+Alt+C) and the settings file.

namespace {

// Put in front of the settings files that the tests write by hand.
const QByteArray Bom = "\xEF\xBB\xBF";
// The three channels all differ, so a text with swapped channels cannot match the expected one.
constexpr TColor Orange = RgbToColor(255, 102, 0);

// Builds an action's object name from a settings key: hyphens are dropped, and the first character
// and each one after a hyphen become upper case. With the prefix "actCopyFormat_", "css-rgb-comma"
// gives "actCopyFormat_CssRgbComma".
QString ObjectNameOfKey(const char *Prefix, QStringView Key)
{
    QString name = QLatin1String(Prefix);
    bool upper = true;
    for (const QChar c : Key) {
        if (c == u'-') {
            upper = true;
            continue;
        }
        name += upper ? c.toUpper() : c;
        upper = false;
    }
    return name;
}

} // namespace

class tst_CopyFormatMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init() and cleanup() around each test function and also around each data row,
    // so every row gets its own directory and window.
    void init();
    void cleanup();

    void HtmlIsTheFormatAtFirst();
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs that one once
    // per row.
    void CopyColorUsesTheChosenFormat_data();
    void CopyColorUsesTheChosenFormat();
    void CopyColorWorksWhereverTheFocusIs_data();
    void CopyColorWorksWhereverTheFocusIs();
    void CtrlShiftCInAnEditStillCopiesThatEdit();
    void CssEntriesOfCopyAsCopyTheirText_data();
    void CssEntriesOfCopyAsCopyTheirText();
    void NineCopyButtonsKeepTheirTexts();
    void FormatAndSwitchAreKeptInTheSettingsFile();
    void UnknownFormatInTheSettingsFileIsHtml();
    void TemplatesAreListedAsCopyFormats();
    void ChosenTemplateIsCopiedAndKept();
    void PickedColourIsCopiedWithTheChosenTemplate();
    void BadChosenTemplateCopiesNothingAndSaysWhy();
    void ChoiceFollowsItsTemplateWhenOneIsRemoved();
    void ChoiceOfAMissingTemplateIsHtml();

private:
    void NewForm();
    TCopyTemplatesPanel *Templates() const
    {
        return FForm->findChild<TCopyTemplatesPanel *>("pnCopyTemplates");
    }
    /// The "Copy format" menu as it opens, its template entries listed afresh.
    QMenu *OpenCopyFormatMenu() const;
    /// Ctrl+Alt+C in the window; what the clipboard holds after it.
    QString CopyColorKey() const;
    // Gives null when no action has the name; the tests use this to check that a template has no
    // entry.
    QAction *Action(const QString &Name) const { return FForm->findChild<QAction *>(Name); }
    void ShowOrange();

    // Declared before FForm because members are destroyed in reverse order: the directory outlives
    // the window that keeps its settings there.
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TFormMain> FForm;
};

void tst_CopyFormatMenu::initTestCase()
{
    // Moves the standard locations to test ones, so code that asks QStandardPaths does not touch
    // the user's own files.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_CopyFormatMenu::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    // A failure here makes Qt Test skip the test function that would follow.
    QVERIFY(FDir->isValid());
    NewForm();
}

void tst_CopyFormatMenu::cleanup()
{
    // The window goes while its directory still exists; the directory then takes the files in it
    // along.
    FForm.reset();
    FDir.reset();
}

// Replaces the window but keeps the directory, which is how a test acts out a restart of the
// program. Settings written before the call are what the new window finds.
void tst_CopyFormatMenu::NewForm()
{
    // Without this the assignment below would build the new window before destroying the old one,
    // and two would exist for a moment.
    FForm.reset();
    // The path has no extension; the settings are found beside it as hueset.ini.
    FForm = std::make_unique<TFormMain>(FDir->filePath(QStringLiteral("hueset")), QStringList());
}

void tst_CopyFormatMenu::ShowOrange()
{
    FForm->SelectColor(Orange);
    FForm->SetActiveColor(FForm->SelectedColor());
    FForm->show();
    // Window shortcuts work only in an active window, so wait for that before any test presses
    // Ctrl+Alt+C.
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
}

void tst_CopyFormatMenu::HtmlIsTheFormatAtFirst()
{
    QVERIFY(Action("actCopyFormat_Html")->isChecked());
    // Counting over the whole menu also catches a second checked entry, which the check by name
    // above would miss.
    int checked = 0;
    for (QAction *entry : FForm->findChild<QMenu *>("mnuCopyFormat")->actions())
        checked += entry->isChecked() ? 1 : 0;
    QCOMPARE(checked, 1);
    QVERIFY(!Action("actCopyPickedColor")->isChecked());
}

void tst_CopyFormatMenu::CopyColorUsesTheChosenFormat_data()
{
    QTest::addColumn<QString>("Key");
    QTest::addColumn<QString>("Copied");
    QTest::newRow("html") << "html"
                          << "#FF6600";
    QTest::newRow("css-hex") << "css-hex"
                             << "#ff6600";
    QTest::newRow("css-hex-upper") << "css-hex-upper"
                                   << "#FF6600";
    QTest::newRow("css-rgb") << "css-rgb"
                             << "rgb(255 102 0)";
    QTest::newRow("css-rgb-comma") << "css-rgb-comma"
                                   << "rgb(255, 102, 0)";
    // Orange has maximum 255 and minimum 0, so saturation is 100% and lightness 50%; the hue is 60
    // * 102 / 255 = 24 with nothing to round.
    QTest::newRow("css-hsl") << "css-hsl"
                             << "hsl(24deg 100% 50%)";
    QTest::newRow("css-hsl-comma") << "css-hsl-comma"
                                   << "hsl(24, 100%, 50%)";
    // Each channel is padded to three digits, so 0 is written as 000.
    QTest::newRow("rgb") << "rgb"
                         << "255,102,000";
    // Red is the lowest byte here: 00, blue 00, green 66, red FF.
    QTest::newRow("cpp-hex") << "cpp-hex"
                             << "0x000066FF";
}

void tst_CopyFormatMenu::CopyColorUsesTheChosenFormat()
{
    QFETCH(QString, Key);
    QFETCH(QString, Copied);
    ShowOrange();
    QAction *entry = Action(ObjectNameOfKey("actCopyFormat_", Key));
    QVERIFY(entry);
    entry->trigger();
    QVERIFY(entry->isChecked());
    QCOMPARE(FForm->findChild<TCopyFormatMenu *>()->CopyChoice(), TCopyChoice{CopyFormatFromKey(Key)});
    // The clipboard outlives the window of the row before. Left as it is, an old "#FF6600" could
    // pass for a copy when the shortcut does nothing.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(FForm.get(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), Copied);
}

void tst_CopyFormatMenu::CopyColorWorksWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("Focus");
    QTest::newRow("grid") << "ng";
    QTest::newRow("combo box") << "cbColors";
    QTest::newRow("notation edit") << "edCmyk";
    QTest::newRow("colour name") << "edColorName";
    QTest::newRow("palette name") << "edInfoName";
}

void tst_CopyFormatMenu::CopyColorWorksWhereverTheFocusIs()
{
    QFETCH(QString, Focus);
    ShowOrange();
    Action("actCopyFormat_CssRgb")->trigger();
    auto *target = FForm->findChild<QWidget *>(Focus);
    QVERIFY(target);
    // The palette name edit is on another page, and a widget on a hidden page would not get the
    // focus.
    if (Focus == "edInfoName")
        FForm->findChild<QTabWidget *>("pc")->setCurrentIndex(1);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QGuiApplication::clipboard()->clear();
    // Sent to the focused widget and not to the window, so a widget that claims the key for itself
    // would make the test fail.
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("rgb(255 102 0)"));
}

void tst_CopyFormatMenu::CtrlShiftCInAnEditStillCopiesThatEdit()
{
    ShowOrange();
    // Any format but the edit's own text will do: a copy by the chosen format would start with
    // "hsl(" and fail below.
    Action("actCopyFormat_CssHsl")->trigger();
    auto *edit = FForm->findChild<QLineEdit *>("edCmyk");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), edit->text());
    // Pins the text itself, so two empty strings cannot pass the comparison above. For orange,
    // magenta is 1 - 102 / 255 = 60%, yellow 100%, cyan and black 0.
    QCOMPARE(edit->text(), QString("0,60,100,0"));
}

void tst_CopyFormatMenu::CssEntriesOfCopyAsCopyTheirText_data()
{
    QTest::addColumn<QString>("Entry");
    QTest::addColumn<QString>("Copied");
    QTest::newRow("css hex") << "actCopyAs_CssHex"
                             << "#ff6600";
    QTest::newRow("css hex upper") << "actCopyAs_CssHexUpper"
                                   << "#FF6600";
    QTest::newRow("css rgb") << "actCopyAs_CssRgb"
                             << "rgb(255 102 0)";
    QTest::newRow("css rgb comma") << "actCopyAs_CssRgbComma"
                                   << "rgb(255, 102, 0)";
    QTest::newRow("css hsl") << "actCopyAs_CssHsl"
                             << "hsl(24deg 100% 50%)";
    QTest::newRow("css hsl comma") << "actCopyAs_CssHslComma"
                                   << "hsl(24, 100%, 50%)";
}

void tst_CopyFormatMenu::CssEntriesOfCopyAsCopyTheirText()
{
    QFETCH(QString, Entry);
    QFETCH(QString, Copied);
    ShowOrange();
    QAction *entry = Action(Entry);
    QVERIFY(entry);
    // Action() finds the entry anywhere under the window, so its place in the menu is checked
    // separately.
    QVERIFY(FForm->findChild<QMenu *>("mnuCopyAs")->actions().contains(entry));
    entry->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), Copied);
    // "Copy as" copies once; the copy format stays as it was.
    QVERIFY(Action("actCopyFormat_Html")->isChecked());
}

void tst_CopyFormatMenu::NineCopyButtonsKeepTheirTexts()
{
    ShowOrange();
    // This format would give "#ff6600", so the upper-case text expected below shows that it was
    // not used.
    Action("actCopyFormat_CssHex")->trigger();
    // The nine copy actions copy what their edits show, whatever the copy format.
    Action("actCopyColor_Html")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("#FF6600"));
    Action("actCopyColor_HSL")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), FForm->findChild<QLineEdit *>("edHsl")->text());
    Action("actCopyAs_Html")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("#FF6600"));
}

void tst_CopyFormatMenu::FormatAndSwitchAreKeptInTheSettingsFile()
{
    Action("actCopyFormat_CssHslComma")->trigger();
    Action("actCopyPickedColor")->trigger();
    // Closing the window is what gets the settings written; the file is read right after it.
    FForm->close();
    const QByteArray ini = ReadAll(FDir->filePath("hueset.ini"));
    // The two keys must stand next to each other in this order, with CRLF line ends.
    QVERIFY2(ini.contains("CopyFormat=css-hsl-comma\r\nCopyPickedColor=1\r\n"), ini.constData());
    NewForm();
    QVERIFY(Action("actCopyFormat_CssHslComma")->isChecked());
    QVERIFY(!Action("actCopyFormat_Html")->isChecked());
    QVERIFY(Action("actCopyPickedColor")->isChecked());

    // Back to the defaults: the section is as if they had never changed.
    Action("actCopyFormat_Html")->trigger();
    Action("actCopyPickedColor")->trigger();
    FForm->close();
    const QByteArray back = ReadAll(FDir->filePath("hueset.ini"));
    // Default values are not written: the blank line that ends the section follows LastColor
    // directly, with no CopyFormat or CopyPickedColor between them.
    QVERIFY2(back.contains("[MAIN]\r\nMoreColorConv=1\r\nLastColor=#333333\r\n\r\n"), back.constData());
}

void tst_CopyFormatMenu::UnknownFormatInTheSettingsFileIsHtml()
{
    // The file must be in place before NewForm(), as the new window takes its settings from it.
    // LastColor supplies the orange, so the copied text also shows that the rest of the file was
    // still read.
    QVERIFY(WriteAll(FDir->filePath("hueset.ini"),
                     Bom + "[MAIN]\r\nLastColor=#FF6600\r\nCopyFormat=css-oklch\r\n"));
    NewForm();
    QVERIFY(Action("actCopyFormat_Html")->isChecked());
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    QTest::keyClick(FForm.get(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("#FF6600"));
}

// Raises the menu's signal by hand, which lists the entries without a real popup. Call it after
// SetTemplateTexts() and before looking up a template's entry.
QMenu *tst_CopyFormatMenu::OpenCopyFormatMenu() const
{
    auto *menu = FForm->findChild<QMenu *>("mnuCopyFormat");
    emit menu->aboutToShow();
    return menu;
}

// Needs a shown, active window. The clipboard is not cleared first, so a copy that fails returns
// the text from before; BadChosenTemplateCopiesNothingAndSaysWhy relies on that.
QString tst_CopyFormatMenu::CopyColorKey() const
{
    QTest::keyClick(FForm.get(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    return QGuiApplication::clipboard()->text();
}

void tst_CopyFormatMenu::TemplatesAreListedAsCopyFormats()
{
    QVERIFY(!Action("actCopyFormat_Template1"));
    // One plain template, one with an "&" to escape and one that does not parse.
    Templates()->SetTemplateTexts({"0x{HEX}", "{r} & {g}", "{nope}"});
    const QMenu *menu = OpenCopyFormatMenu();
    QAction *first = Action("actCopyFormat_Template1");
    QVERIFY(first);
    QVERIFY(menu->actions().contains(first));
    // The entries read as in "Copy as", numbers as mnemonics, the template's "&" a character.
    QCOMPARE(first->text(), QString("Template &1: 0x{HEX}"));
    QCOMPARE(Action("actCopyFormat_Template2")->text(), QString("Template &2: {r} && {g}"));
    // One choice at a time across formats and templates; a template that does not parse
    // cannot be chosen.
    QVERIFY(first->isCheckable() && !first->isChecked());
    QVERIFY(!Action("actCopyFormat_Template3")->isEnabled());
    first->trigger();
    QVERIFY(first->isChecked());
    QVERIFY(!Action("actCopyFormat_Html")->isChecked());
    // Opening again lists the templates as they stand now, the choice still checked.
    Templates()->SetTemplateTexts({"0x{HEX}"});
    OpenCopyFormatMenu();
    QVERIFY(Action("actCopyFormat_Template1")->isChecked());
    // The entry may be destroyed only once the event loop runs, so the check waits for it.
    QTRY_VERIFY(!Action("actCopyFormat_Template2"));
}

void tst_CopyFormatMenu::ChosenTemplateIsCopiedAndKept()
{
    ShowOrange();
    // The second template is the chosen one, so a mix-up of index and number would show: the first
    // would copy "255". Green is 102 / 255 = 0.400.
    Templates()->SetTemplateTexts({"{r}", "vec3({rf:.3f}, {gf:.3f}, {bf:.3f})"});
    OpenCopyFormatMenu();
    Action("actCopyFormat_Template2")->trigger();
    QCOMPARE(CopyColorKey(), QString("vec3(1.000, 0.400, 0.000)"));
    // "Copy as" of a CSS form copies once and leaves the choice alone.
    Action("actCopyAs_CssHex")->trigger();
    // The clipboard holds "#ff6600" by now, so this text can only come from a new copy with the
    // template.
    QCOMPARE(CopyColorKey(), QString("vec3(1.000, 0.400, 0.000)"));

    FForm->close();
    const QByteArray ini = ReadAll(FDir->filePath("hueset.ini"));
    QVERIFY2(ini.contains("CopyFormat=template-2\r\n"), ini.constData());
    NewForm();
    ShowOrange();
    // The file counts from 1 and OfTemplate() from 0, so "template-2" is OfTemplate(1). The choice
    // and the copy are checked before this test opens the new window's menu, so neither may depend
    // on the entries being listed.
    QCOMPARE(FForm->findChild<TCopyFormatMenu *>()->CopyChoice(), TCopyChoice::OfTemplate(1));
    QCOMPARE(CopyColorKey(), QString("vec3(1.000, 0.400, 0.000)"));
    OpenCopyFormatMenu();
    QVERIFY(Action("actCopyFormat_Template2")->isChecked());
}

void tst_CopyFormatMenu::PickedColourIsCopiedWithTheChosenTemplate()
{
    ShowOrange();
    Templates()->SetTemplateTexts({"0x{HEX}"});
    OpenCopyFormatMenu();
    Action("actCopyFormat_Template1")->trigger();
    Action("actCopyPickedColor")->trigger();
    TFormScreenPicker *picker = FormScreenPickerOf(*FForm);
    QVERIFY(picker);
    // Stands in for a pick from the screen. 18, 52, 86 are 12, 34, 56 in hex; the window's own
    // orange would give 0xFF6600.
    emit picker->ColorPicked(RgbToColor(18, 52, 86));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("0x123456"));
}

void tst_CopyFormatMenu::BadChosenTemplateCopiesNothingAndSaysWhy()
{
    ShowOrange();
    Templates()->SetTemplateTexts({"0x{HEX}"});
    OpenCopyFormatMenu();
    Action("actCopyFormat_Template1")->trigger();
    // The user breaks the chosen template afterwards.
    QLineEdit *edit = Templates()->Edit(0);
    edit->selectAll();
    QTest::keyClicks(edit, "0x{HEX");
    QVERIFY(!Templates()->IsValid(0));
    // A marker that no template here produces; finding it again proves that nothing was copied.
    QGuiApplication::clipboard()->setText("kept");
    // Set up before the key is pressed, so that it is there when the message appears.
    TMessageBoxWatcher watcher;
    QCOMPARE(CopyColorKey(), QString("kept"));
    QTRY_COMPARE(watcher.Shown.size(), 1);
    QVERIFY2(watcher.Shown[0].Text.startsWith("Template 1 cannot be copied. Position "),
             qPrintable(watcher.Shown[0].Text));
    // It stays chosen, and can be chosen again, so fixing it is all it takes.
    OpenCopyFormatMenu();
    QVERIFY(Action("actCopyFormat_Template1")->isChecked());
    // An entry whose template does not parse is otherwise disabled, as
    // TemplatesAreListedAsCopyFormats checks; the chosen one is the exception.
    QVERIFY(Action("actCopyFormat_Template1")->isEnabled());
    // The cursor still stands behind "0x{HEX", so one brace completes the template.
    QTest::keyClicks(edit, "}");
    QVERIFY(Templates()->IsValid(0));
    // The message box can take the activation away, and the shortcut needs it back.
    FForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    QCOMPARE(CopyColorKey(), QString("0xFF6600"));
}

void tst_CopyFormatMenu::ChoiceFollowsItsTemplateWhenOneIsRemoved()
{
    ShowOrange();
    // Each template has its own letter and channel, so the copied text tells which one was used:
    // A255, B102 or C0.
    Templates()->SetTemplateTexts({"A{r}", "B{g}", "C{b}"});
    OpenCopyFormatMenu();
    Action("actCopyFormat_Template2")->trigger();
    Templates()->RemoveButton(0)->click();
    QCOMPARE(Templates()->Count(), 2);
    // Removing index 0 moves "B{g}" from 1 to 0, and the choice has to move with it.
    QCOMPARE(FForm->findChild<TCopyFormatMenu *>()->CopyChoice(), TCopyChoice::OfTemplate(0));
    QCOMPARE(CopyColorKey(), QString("B102"));
    // A later template going leaves the choice where it is.
    Templates()->RemoveButton(1)->click();
    QCOMPARE(CopyColorKey(), QString("B102"));
    // The chosen template going: back to HTML.
    Templates()->RemoveButton(0)->click();
    QCOMPARE(FForm->findChild<TCopyFormatMenu *>()->CopyChoice(), TCopyChoice());
    QCOMPARE(CopyColorKey(), QString("#FF6600"));
    QVERIFY(Action("actCopyFormat_Html")->isChecked());
}

void tst_CopyFormatMenu::ChoiceOfAMissingTemplateIsHtml()
{
    // Only one template is stored, so "template-3" points past the end of the list and the default
    // choice takes its place.
    QVERIFY(WriteAll(FDir->filePath("hueset.ini"),
                     Bom + "[MAIN]\r\nLastColor=#FF6600\r\nCopyFormat=template-3\r\n"
                           "\r\n[COPY TEMPLATES]\r\nTemplate1=\"0x{HEX}\"\r\n"));
    NewForm();
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    QCOMPARE(FForm->findChild<TCopyFormatMenu *>()->CopyChoice(), TCopyChoice());
    QCOMPARE(CopyColorKey(), QString("#FF6600"));
}

QTEST_MAIN(tst_CopyFormatMenu)
#include "tst_CopyFormatMenu.moc"
