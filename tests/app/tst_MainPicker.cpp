// The main window's "Pick Color..." on a real X server: a window of pure orange,
// the pointer driven with xdotool, the picked colour read back from the window.

#include "app/FormMain.h"
#include "controls/ColorComboBox.h"
#include "controls/PngButton.h"
#include "picker/ScreenPicker.h"
#include "picker/ScreenWin.h"
#include "picker/mbDeskPickerButton.h"

#include "FormMainParts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The expected result in its numeric form. The dialog shows the same colour as "255,102,000" and
// "#FF6600".
constexpr TColor Orange = RgbToColor(255, 102, 0);

// A frameless window of one colour at a fixed place on the screen.
class TSolidWindow : public QWidget {
public:
    // Without a frame and without a window manager's placement, the coloured area is exactly
    // Place, so fixed screen coordinates can be relied on to hit it.
    TSolidWindow(QRgb Color, const QRect &Place)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint), FColor(Color)
    {
        setGeometry(Place);
        // Promises Qt that each paint covers the whole widget, so no background is drawn first.
        // paintEvent() keeps the promise by filling rect().
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor::fromRgb(FColor)); }

private:
    QRgb FColor;
};

// True only if xdotool started, ended within ten seconds and returned 0. Events of this process
// wait meanwhile, so a caller has to run the event loop before the effect of the input can be
// seen.
bool Xdotool(const QStringList &Arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), Arguments);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Moves without clicking, so that a test can let the picker follow the pointer before it clicks.
bool MoveTo(QPoint P)
{
    return Xdotool({QStringLiteral("mousemove"), QString::number(P.x()), QString::number(P.y())});
}

// Runs Steps inside the next pick of Dialog, once its surface is on the screen.
void DuringNextPick(TFormScreenPicker &Dialog, std::function<void()> Steps)
{
    // The handler must cut its own connection, but the handle exists only after connect() has
    // returned. A shared holder, filled by the assignment below, lets the handler read it later.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(Dialog.btnScreenPicker, &TmbDeskPickerButton::OnPickStarted, &Dialog,
                                   [&Dialog, Steps, connection] {
                                       // Makes this a single use: a later pick in the same dialog
                                       // does not run Steps again.
                                       QObject::disconnect(*connection);
                                       // Lets the code that emitted the signal return before Steps
                                       // block in their own waits. With Dialog as context, nothing
                                       // runs if the dialog is gone by then.
                                       QTimer::singleShot(0, &Dialog, [&Dialog, Steps] {
                                           // Steps run only on an exposed surface. A surface that
                                           // does not appear in time has its selection ended, so
                                           // the pick does not stay open; without a surface
                                           // nothing is run.
                                           TScreenForm *surface = Dialog.btnScreenPicker->ScreenFrm();
                                           if (surface && QTest::qWaitForWindowExposed(surface))
                                               Steps();
                                           else if (surface)
                                               surface->EndSelection({}, false);
                                       });
                                   });
}

} // namespace

// Each test opens the picker dialog through the main window's action, picks with real pointer or
// key input and then leaves the dialog in its own way. PickWith() carries the common part: it arms
// the steps, triggers the action and waits for the pick to end with the dialog still open. The
// tests then check that only an accepted pick reaches the main window.
class tst_MainPicker : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void OkMakesThePickedColorCurrent();
    void EscapeBeforeAnyMoveKeepsTheColor();
    void CloseIconBringsTheWindowBackUnchanged();
    void EnterAcceptsThePickedColor();
    void PickGoesToTheClipboardWhenAsked_data();
    void PickGoesToTheClipboardWhenAsked();

private:
    // The field shows each channel with three digits, so 51 reads "051".
    QLineEdit *EdRgb() const { return FForm->findChild<QLineEdit *>(QStringLiteral("edRgb")); }
    /// Runs "Get color from screen", Steps during its pick, and waits until the pick has ended.
    void PickWith(std::function<void()> Steps);
    /// Picks the orange window with a click.
    void PickOrange();

    std::unique_ptr<QTemporaryDir> FDir;
    // Covers x 1200 to 1499 and y 100 to 399. Each point the tests move to, from (1300, 200) to
    // (1350, 250), lies inside.
    std::unique_ptr<TSolidWindow> FOrange;
    std::unique_ptr<TFormMain> FForm;
};

void tst_MainPicker::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == u"xcb", "needs an X server");
    QVERIFY2(Xdotool({QStringLiteral("getmouselocation")}), "needs xdotool");
    // Has to come before the first window is made, so that standard paths looked up by it lead to
    // test locations.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_MainPicker::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    // The orange window lies right of where the main window and the dialog open.
    FOrange = std::make_unique<TSolidWindow>(qRgb(255, 102, 0), QRect(1200, 100, 300, 300));
    FOrange->show();
    // The window must really be on the screen before a pick, or the pointer would be over
    // something else.
    QVERIFY(QTest::qWaitForWindowExposed(FOrange.get()));
    FForm = std::make_unique<TFormMain>(FDir->filePath(QStringLiteral("hueset")), QStringList());
    FForm->move(20, 20);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // The starting colour, which the tests that leave without accepting compare with at the end.
    QCOMPARE(EdRgb()->text(), QStringLiteral("051,051,051"));
}

void tst_MainPicker::cleanup()
{
    // A test that failed half way can leave the dialog open. It is hidden before the main window
    // is destroyed; init() may also have failed before there was a window, hence the first check.
    if (FForm && FormScreenPickerOf(*FForm))
        FormScreenPickerOf(*FForm)->hide();
    FForm.reset();
    FOrange.reset();
    FDir.reset();
}

void tst_MainPicker::PickWith(std::function<void()> Steps)
{
    // The dialog is already there before the action is triggered, which is what allows the steps
    // to be attached to it in advance.
    TFormScreenPicker &dialog = *FormScreenPickerOf(*FForm);
    bool ended = false;
    // Must come before the trigger, or the signal that starts the steps could be missed. A failed
    // QVERIFY in Steps returns only from Steps, so ended is still set and the wait below does not
    // run to its limit.
    DuringNextPick(dialog, [Steps, &ended] {
        Steps();
        ended = true;
    });
    FForm->findChild<QAction *>(QStringLiteral("actScreenPicker"))->trigger();
    // Checked without waiting: the main window is hidden by the time the action returns.
    QVERIFY(!FForm->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(ended, 10000);
    // The steps finish once xdotool has sent the click or key; the picker handles it only when
    // events run again, so the end of the pick is awaited separately.
    QTRY_VERIFY(!dialog.IsPicking());
    QVERIFY(dialog.isVisible());
}

void tst_MainPicker::OkMakesThePickedColorCurrent()
{
    PickWith([] {
        QVERIFY(MoveTo({1300, 200}));
        // qWait() runs the event loop, so the picker can follow this move before the next input
        // arrives.
        QTest::qWait(150);
        QVERIFY(MoveTo({1350, 250}));
        QTest::qWait(150);
        QVERIFY(Xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    });
    // A QVERIFY that fails inside PickWith() leaves only that function, so the test has to ask for
    // the failure and stop itself.
    if (QTest::currentTestFailed())
        return;
    TFormScreenPicker &dialog = *FormScreenPickerOf(*FForm);
    // 102 is 66 in hexadecimal, so the two texts describe the same orange in decimal and in HTML
    // form.
    QCOMPARE(dialog.RgbText(), QStringLiteral("255,102,000"));
    QCOMPARE(dialog.HtmlText(), QStringLiteral("#FF6600"));
    // The window stays hidden until the dialog is done.
    QVERIFY(!FForm->isVisible());
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    QTRY_VERIFY(FForm->isVisible());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(FForm->SelectedColor(), Orange);
    QCOMPARE(EdRgb()->text(), QStringLiteral("255,102,000"));
    // The colour list has to follow the accepted colour as well as the text field.
    QCOMPARE(CbColors(*FForm)->Selected(), Orange);
}

void tst_MainPicker::EscapeBeforeAnyMoveKeepsTheColor()
{
    // The pointer is placed before the pick starts, already over the orange window. The steps then
    // send only Escape, so a colour taken without a move would show up here.
    QVERIFY(MoveTo({1300, 200}));
    PickWith([] {
        QTest::qWait(150);
        QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    });
    if (QTest::currentTestFailed())
        return;
    TFormScreenPicker &dialog = *FormScreenPickerOf(*FForm);
    // Nothing was picked: "OK" has nothing to pass on.
    QVERIFY(!dialog.HasColor());
    QVERIFY(!dialog.actOk->isEnabled());
    // Triggering a disabled action does nothing, so the dialog must still be open afterwards.
    dialog.actOk->trigger();
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(dialog.btnClose, Qt::LeftButton);
    QTRY_VERIFY(FForm->isVisible());
    QCOMPARE(EdRgb()->text(), QStringLiteral("051,051,051"));
    QCOMPARE(FForm->SelectedColor(), RgbToColor(51, 51, 51));
}

void tst_MainPicker::CloseIconBringsTheWindowBackUnchanged()
{
    PickWith([] {
        QVERIFY(MoveTo({1300, 200}));
        QTest::qWait(150);
        QVERIFY(MoveTo({1320, 210}));
        QTest::qWait(150);
        QVERIFY(Xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    });
    if (QTest::currentTestFailed())
        return;
    TFormScreenPicker &dialog = *FormScreenPickerOf(*FForm);
    // A colour was picked this time, so the unchanged values below show that closing discards it,
    // not that there was none.
    QCOMPARE(dialog.HtmlText(), QStringLiteral("#FF6600"));
    // The close icon: the window manager's close request.
    QVERIFY(dialog.close());
    QTRY_VERIFY(FForm->isVisible());
    QCOMPARE(EdRgb()->text(), QStringLiteral("051,051,051"));
    QCOMPARE(FForm->SelectedColor(), RgbToColor(51, 51, 51));
}

void tst_MainPicker::PickOrange()
{
    PickWith([] {
        QVERIFY(MoveTo({1300, 200}));
        QTest::qWait(150);
        QVERIFY(MoveTo({1340, 240}));
        QTest::qWait(150);
        QVERIFY(Xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    });
}

void tst_MainPicker::EnterAcceptsThePickedColor()
{
    PickOrange();
    if (QTest::currentTestFailed())
        return;
    TFormScreenPicker &dialog = *FormScreenPickerOf(*FForm);
    QCOMPARE(dialog.HtmlText(), QStringLiteral("#FF6600"));
    QVERIFY(dialog.btnOK->isDefault());
    // Even with the focus on another button, Enter is "OK": no new pick, no "Close".
    for (QWidget *focus :
         {static_cast<QWidget *>(dialog.btnPickColor), static_cast<QWidget *>(dialog.btnClose)}) {
        focus->setFocus();
        QVERIFY(!static_cast<QPushButton *>(focus)->isDefault());
    }
    // The loop ended with the focus on "Close"; it goes back to the button that would start
    // another pick if Enter pressed it.
    dialog.btnPickColor->setFocus();
    QTest::keyClick(dialog.btnPickColor, Qt::Key_Return);
    QVERIFY(!dialog.IsPicking());
    QTRY_VERIFY(FForm->isVisible());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(FForm->SelectedColor(), Orange);
    QCOMPARE(EdRgb()->text(), QStringLiteral("255,102,000"));
}

void tst_MainPicker::PickGoesToTheClipboardWhenAsked_data()
{
    // The column names must match the names fetched in the test. Format names the action to
    // trigger, and Clipboard is the text expected after the pick.
    QTest::addColumn<bool>("Copy");
    QTest::addColumn<QString>("Format");
    QTest::addColumn<QString>("Clipboard");
    // A format is chosen here too, so this row shows that choosing one does not switch copying on.
    QTest::newRow("off") << false << "actCopyFormat_CssHex"
                         << "untouched";
    QTest::newRow("HTML") << true << "actCopyFormat_Html"
                          << "#FF6600";
    QTest::newRow("CSS hex") << true << "actCopyFormat_CssHex"
                             << "#ff6600";
    QTest::newRow("CSS rgb()") << true << "actCopyFormat_CssRgb"
                               << "rgb(255 102 0)";
}

void tst_MainPicker::PickGoesToTheClipboardWhenAsked()
{
    QFETCH(bool, Copy);
    QFETCH(QString, Format);
    QFETCH(QString, Clipboard);
    // A known text that no format produces, so an unchanged clipboard can be told from a written
    // one.
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    auto *copyPicked = FForm->findChild<QAction *>(QStringLiteral("actCopyPickedColor"));
    QVERIFY(copyPicked);
    QVERIFY(!copyPicked->isChecked()); // off by default
    // Triggering the checkable action switches it on, given that it was just found unchecked.
    if (Copy)
        copyPicked->trigger();
    FForm->findChild<QAction *>(Format)->trigger();
    PickOrange();
    if (QTest::currentTestFailed())
        return;
    // As soon as the pick is taken, before "OK".
    QVERIFY(FormScreenPickerOf(*FForm)->isVisible());
    // Waits for the text to arrive. In the "off" row it matches at once, because the clipboard
    // still holds the starting text.
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), Clipboard);
}

QTEST_MAIN(tst_MainPicker)
#include "tst_MainPicker.moc"
