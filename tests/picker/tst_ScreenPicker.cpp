/*
 * Drives the picker dialog with synthetic input and checks its colour, texts, buttons and the
 * visibility of the main window. Tests that run a pick first set the route and a fake screen
 * reader on btnScreenPicker, so the real desktop's pixels don't matter. StartPick then blocks
 * until the pick ends, so the input must be queued beforehand, through DuringPick or a handler of
 * OnPickStarted, and has to end the pick from within. The results are read afterwards from the
 * dialog and from spies on ColorAccepted and PickFailed.
 */
#include "PickerFixtures.h"

#include "controls/Panel.h"
#include "controls/PngButton.h"
#include "picker/ScreenPicker.h"
#include "picker/ScreenWin.h"
#include "picker/mbDeskPickerButton.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The same channels as qRgb(255, 102, 0) and qRgb(0, 128, 128), which the readers deliver as QRgb;
// a pick has to hand them back as TColor.
constexpr TColor Orange = RgbToColor(255, 102, 0);
constexpr TColor Teal = RgbToColor(0, 128, 128);

// Every screen reads as one colour.
TScreenGrab::TScreenReader SolidReader(QRgb Color)
{
    // The image is sized in physical pixels: a screen of 800x600 units at a ratio of 2 gives
    // 1600x1200. Color is captured by value because the reader runs after SolidReader has
    // returned.
    return [Color](QScreen &Screen) {
        QImage image(Screen.geometry().size() * Screen.devicePixelRatio(), QImage::Format_RGB32);
        image.fill(Color);
        return image;
    };
}

// Runs Steps on the surface once the pick has started, from inside its modal run.
void DuringPick(TFormScreenPicker &Dialog, std::function<void(TScreenForm &)> Steps)
{
    // A zero timer fires only once an event loop runs, so DuringPick must be called before
    // StartPick. Steps is copied because the caller's argument is gone by then, and the dialog as
    // context drops the timer if it dies first. Without a surface the steps are skipped silently,
    // so a test has to check something that only they can bring about.
    QTimer::singleShot(0, &Dialog, [&Dialog, Steps] {
        if (TScreenForm *surface = Dialog.btnScreenPicker->ScreenFrm())
            Steps(*surface);
    });
}

} // namespace

// Each test builds its own dialog, so no colour, route or reader carries over from one to the
// next.
class tst_ScreenPicker : public QObject {
    Q_OBJECT

private slots:
    void HasItsTitleSizeAndControls();
    void ButtonsHaveAccessibleNames();
    void APickShowsTheColourAndItsTexts();
    void EveryMoveUpdatesTheSwatchLive();
    void ACancelledPickKeepsThePreviousColour();
    void OkIsUnavailableUntilAPickSucceeded();
    void OkPassesTheColourOnAndBringsTheMainWindowBack();
    void CloseAndTheCloseIconBringTheMainWindowBackUnchanged();
    void ExecuteHidesTheMainWindowAndStartsAPick();
    void APickStartedTwiceRunsOnce();
    void AScreenThatCannotBeReadEndsInAMessage();
    void NoWayToPickEndsInAMessage();
    void ButtonLooksCanBeCopied();
};

// Checks the fixed layout first, then the centring, which needs a shown main window and a call of
// Execute. The three panels fill the dialog without a gap, 162 + 85 = 247 across and 112 + 40 =
// 152 down, so changing one size means changing its neighbour too.
void tst_ScreenPicker::HasItsTitleSizeAndControls()
{
    QWidget main;
    main.setGeometry(300, 200, 600, 400);
    TFormScreenPicker dialog(&main);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Screen Color Picker"));
    QCOMPARE(dialog.size(), QSize(247, 152));
    QCOMPARE(dialog.pnBottom->geometry(), QRect(0, 112, 247, 40));
    QCOMPARE(dialog.pnColorCodes->geometry(), QRect(162, 0, 85, 112));
    QCOMPARE(dialog.pnColor->geometry(), QRect(0, 0, 162, 112));
    QCOMPARE(dialog.btnPickColor->size(), QSize(33, 25));
    QCOMPARE(dialog.btnPickColor->parentWidget(), dialog.pnBottom);
    QCOMPARE(dialog.btnOK->parentWidget(), dialog.pnBottom);
    QCOMPARE(dialog.btnClose->parentWidget(), dialog.pnBottom);
    QVERIFY(!dialog.btnPickColor->PngImage().isNull());
    QVERIFY(!dialog.btnPickColor->Appearance()->ShowCaption());
    QCOMPARE(dialog.btnOK->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.btnClose->text(), QStringLiteral("Close"));
    QCOMPARE(dialog.btnOK->ColorMapType(), cmtGrayDark);
    QVERIFY(dialog.btnScreenPicker->isHidden());
    QCOMPARE(dialog.pnColorCodes->Captions()->Count(), 2);
    QCOMPARE(dialog.pnColorCodes->Captions()->Items(0)->Font().pixelSize(), 12);
    QCOMPARE(dialog.pnColorCodes->Captions()->Items(1)->PosY() -
                 dialog.pnColorCodes->Captions()->Items(0)->PosY(),
             30);
    QCOMPARE(dialog.findChild<QAction *>(QStringLiteral("actOk")), dialog.actOk);
    QCOMPARE(dialog.findChild<QAction *>(QStringLiteral("actClose")), dialog.actClose);
    // Centred on the main window.
    main.show();
    // Execute starts a pick, so route and reader must be set before it and something has to end
    // the pick again. Escape does that, from a zero timer so that it arrives after the handlers of
    // OnPickStarted have returned.
    dialog.btnScreenPicker->SetRoute(TPickRoute::Surface);
    dialog.btnScreenPicker->SetScreenReader(SolidReader(qRgb(255, 102, 0)));
    QObject::connect(dialog.btnScreenPicker, &TmbDeskPickerButton::OnPickStarted, &dialog, [&dialog] {
        QTimer::singleShot(0, &dialog,
                           [&dialog] { SendKey(*dialog.btnScreenPicker->ScreenFrm(), Qt::Key_Escape); });
    });
    dialog.Execute();
    // Within the rounding of halves and a window frame.
    QVERIFY((dialog.frameGeometry().center() - main.frameGeometry().center()).manhattanLength() <= 4);
    // The dialog and the main window are locals, so the pick has to be over before the test
    // returns and destroys them.
    QTRY_VERIFY(!dialog.IsPicking());
}

// btnPickColor shows an image and no caption, so its name can't be seen on the button. For the
// panels any non-empty name will do, which leaves their wording free.
void tst_ScreenPicker::ButtonsHaveAccessibleNames()
{
    TFormScreenPicker dialog;
    QCOMPARE(dialog.btnOK->accessibleName(), QStringLiteral("OK"));
    QCOMPARE(dialog.btnClose->accessibleName(), QStringLiteral("Close"));
    QCOMPARE(dialog.btnPickColor->accessibleName(), QStringLiteral("Pick again"));
    QVERIFY(!dialog.pnColor->accessibleName().isEmpty());
    QVERIFY(!dialog.pnColorCodes->accessibleName().isEmpty());
}

// Follows one successful pick through to everything the dialog derives from it. The RGB text pads
// each channel to three digits, so 0 reads 000; the HTML text uses two hex digits each, so 102
// reads 66.
void tst_ScreenPicker::APickShowsTheColourAndItsTexts()
{
    TFormScreenPicker dialog;
    dialog.btnScreenPicker->SetScreenReader(SolidReader(qRgb(255, 102, 0)));
    dialog.btnScreenPicker->SetRoute(TPickRoute::Surface);
    dialog.show();
    DuringPick(dialog, [](TScreenForm &Surface) {
        SendMove(Surface, {20, 30});
        SendClick(Surface, {21, 30});
    });
    QVERIFY(dialog.StartPick());
    // The surface is gone once StartPick has returned, so a pointer to it must not be kept beyond
    // the pick.
    QVERIFY(!dialog.btnScreenPicker->ScreenFrm());
    QCOMPARE(dialog.Color(), Orange);
    QCOMPARE(dialog.pnColor->Appearance()->BackgroundColor(), Orange);
    QCOMPARE(dialog.RgbText(), QStringLiteral("255,102,000"));
    QCOMPARE(dialog.HtmlText(), QStringLiteral("#FF6600"));
    // The swatch shows it.
    const QImage shown = dialog.pnColor->grab().toImage();
    QCOMPARE(shown.pixel(shown.rect().center()), qRgb(255, 102, 0));
    QVERIFY(dialog.actOk->isEnabled());
}

// In the pattern of screen 0 a pixel's red is its x and its green its y, so the texts tell which
// pixel was read: (3, 4) gives 003,004,000 and #030400. They are collected inside the pick because
// each move overwrites the last. Space then picks the pixel of the final move.
void tst_ScreenPicker::EveryMoveUpdatesTheSwatchLive()
{
    TFormScreenPicker dialog;
    dialog.btnScreenPicker->SetRoute(TPickRoute::Surface);
    dialog.btnScreenPicker->SetScreenReader(
        [](QScreen &Screen) { return PatternImage(0, Screen.geometry().size()); });
    QStringList Seen;
    DuringPick(dialog, [&](TScreenForm &Surface) {
        for (const QPointF p : {QPointF(1, 2), QPointF(3, 4)}) {
            SendMove(Surface, p);
            Seen << dialog.RgbText() + u' ' + dialog.HtmlText();
        }
        SendKey(Surface, Qt::Key_Space);
    });
    QVERIFY(dialog.StartPick());
    QCOMPARE(Seen,
             QStringList({QStringLiteral("001,002,000 #010200"), QStringLiteral("003,004,000 #030400")}));
    QCOMPARE(dialog.Color(), PatternColor(0, 3, 4));
}

void tst_ScreenPicker::ACancelledPickKeepsThePreviousColour()
{
    TFormScreenPicker dialog;
    dialog.btnScreenPicker->SetRoute(TPickRoute::Surface);
    dialog.btnScreenPicker->SetScreenReader(SolidReader(qRgb(0, 128, 128)));
    DuringPick(dialog, [](TScreenForm &Surface) { SendClick(Surface, {5, 5}); });
    QVERIFY(dialog.StartPick());
    QCOMPARE(dialog.Color(), Teal);

    // Moved over orange, then cancelled: the colour from before comes back.
    dialog.btnScreenPicker->SetScreenReader(SolidReader(qRgb(255, 102, 0)));
    QString Live;
    DuringPick(dialog, [&](TScreenForm &Surface) {
        SendMove(Surface, {5, 5});
        Live = dialog.HtmlText();
        SendKey(Surface, Qt::Key_Escape);
    });
    // StartPick returns true for a cancelled pick as well: it tells that a pick ran, not that a
    // colour was chosen. The cancel shows in the button's SelectedColor, which is clNone, while
    // the dialog's own Color goes back to teal.
    QVERIFY(dialog.StartPick());
    QCOMPARE(Live, QStringLiteral("#FF6600"));
    QCOMPARE(dialog.btnScreenPicker->SelectedColor(), clNone);
    QCOMPARE(dialog.Color(), Teal);
    QCOMPARE(dialog.pnColor->Appearance()->BackgroundColor(), Teal);
    QCOMPARE(dialog.RgbText(), QStringLiteral("000,128,128"));
    QCOMPARE(dialog.HtmlText(), QStringLiteral("#008080"));

    // Escape before any move does the same; "OK" passes the colour from before.
    DuringPick(dialog, [](TScreenForm &Surface) { SendKey(Surface, Qt::Key_Escape); });
    QVERIFY(dialog.StartPick());
    QSignalSpy accepted(&dialog, &TFormScreenPicker::ColorAccepted);
    dialog.actOk->trigger();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.at(0).at(0).value<TColor>(), Teal);
}

// With no earlier success there is no colour to return to, so the cancel by Ctrl has to clear the
// texts that the move filled in and leave OK disabled.
void tst_ScreenPicker::OkIsUnavailableUntilAPickSucceeded()
{
    TFormScreenPicker dialog;
    dialog.btnScreenPicker->SetRoute(TPickRoute::Surface);
    dialog.btnScreenPicker->SetScreenReader(SolidReader(qRgb(255, 102, 0)));
    QCOMPARE(dialog.Color(), clNone);
    QVERIFY(!dialog.actOk->isEnabled());
    QVERIFY(!dialog.btnOK->isEnabled());
    DuringPick(dialog, [](TScreenForm &Surface) {
        SendMove(Surface, {5, 5});
        SendKey(Surface, Qt::Key_Control);
    });
    QVERIFY(dialog.StartPick());
    QVERIFY(!dialog.actOk->isEnabled());
    QCOMPARE(dialog.HtmlText(), QString());
    QSignalSpy accepted(&dialog, &TFormScreenPicker::ColorAccepted);
    // Triggering the action goes past the disabled button, and still nothing may be emitted, since
    // there is only clNone to pass on.
    dialog.actOk->trigger();
    QCOMPARE(accepted.count(), 0);
}

// The test itself never shows the main window, so finding it visible at the end proves that the
// dialog brought it up.
void tst_ScreenPicker::OkPassesTheColourOnAndBringsTheMainWindowBack()
{
    QWidget main;
    TFormScreenPicker dialog(&main);
    dialog.btnScreenPicker->SetRoute(TPickRoute::Surface);
    dialog.btnScreenPicker->SetScreenReader(SolidReader(qRgb(255, 102, 0)));
    dialog.show();
    DuringPick(dialog, [](TScreenForm &Surface) { SendClick(Surface, {5, 5}, Qt::MiddleButton); });
    QVERIFY(dialog.StartPick());
    QSignalSpy accepted(&dialog, &TFormScreenPicker::ColorAccepted);
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.at(0).at(0).value<TColor>(), Orange);
    QVERIFY(!dialog.isVisible());
    QVERIFY(main.isVisible());
}

// Takes both ways out with fresh windows: the button, then close(), which sends the same close
// event as the icon in the title bar. The main window again starts out hidden, and ColorAccepted
// must stay silent.
void tst_ScreenPicker::CloseAndTheCloseIconBringTheMainWindowBackUnchanged()
{
    for (const bool icon : {false, true}) {
        QWidget main;
        TFormScreenPicker dialog(&main);
        QSignalSpy accepted(&dialog, &TFormScreenPicker::ColorAccepted);
        dialog.show();
        if (icon)
            dialog.close();
        else
            QTest::mouseClick(dialog.btnClose, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QVERIFY(main.isVisible());
        QCOMPARE(accepted.count(), 0);
    }
}

void tst_ScreenPicker::ExecuteHidesTheMainWindowAndStartsAPick()
{
    QWidget Main;
    Main.show();
    TFormScreenPicker dialog(&Main);
    dialog.btnScreenPicker->SetRoute(TPickRoute::Surface);
    dialog.btnScreenPicker->SetScreenReader(SolidReader(qRgb(255, 102, 0)));
    // Starts as false, so the test also fails if OnPickStarted never comes.
    bool MainHiddenDuringPick = false;
    QObject::connect(dialog.btnScreenPicker, &TmbDeskPickerButton::OnPickStarted, &dialog, [&] {
        MainHiddenDuringPick = !Main.isVisible() && dialog.isVisible();
        QTimer::singleShot(0, &dialog, [&] { SendClick(*dialog.btnScreenPicker->ScreenFrm(), {7, 7}); });
    });
    dialog.Execute();
    QVERIFY(!Main.isVisible());
    QVERIFY(dialog.isVisible());
    // The pick may still be running when Execute returns, so the colour is awaited while events
    // are processed.
    QTRY_COMPARE(dialog.Color(), Orange);
    QVERIFY(MainHiddenDuringPick);
    QVERIFY(!dialog.IsPicking());
}

// Tries to start a second pick from inside the first, by StartPick and by the button.
// SecondStarted begins as true and only the inner call can clear it, so steps that never ran would
// fail the test too.
void tst_ScreenPicker::APickStartedTwiceRunsOnce()
{
    TFormScreenPicker dialog;
    dialog.btnScreenPicker->SetRoute(TPickRoute::Surface);
    dialog.btnScreenPicker->SetScreenReader(SolidReader(qRgb(255, 102, 0)));
    bool SecondStarted = true;
    TScreenForm *First = nullptr;
    int surfaces = 0;
    QObject::connect(dialog.btnScreenPicker, &TmbDeskPickerButton::OnPickStarted, &dialog,
                     [&] { ++surfaces; });
    DuringPick(dialog, [&](TScreenForm &Surface) {
        First = &Surface;
        SecondStarted = dialog.StartPick();
        dialog.btnPickColor->click();
        // The first pick still runs on its own surface.
        QCOMPARE(dialog.btnScreenPicker->ScreenFrm(), First);
        SendClick(Surface, {3, 3});
    });
    QVERIFY(dialog.StartPick());
    QVERIFY(!SecondStarted);
    QCOMPARE(surfaces, 1);
    QCOMPARE(dialog.Color(), Orange);
}

// The reader's null image stands for a screen that gives no pixels. StartPick must then return
// false and leave no surface behind, and the signal and the message box must carry the same text.
void tst_ScreenPicker::AScreenThatCannotBeReadEndsInAMessage()
{
    TFormScreenPicker dialog;
    dialog.btnScreenPicker->SetRoute(TPickRoute::Surface);
    dialog.btnScreenPicker->SetScreenReader([](QScreen &) { return QImage(); });
    QSignalSpy failed(&dialog, &TFormScreenPicker::PickFailed);
    dialog.show();
    QVERIFY(!dialog.StartPick());
    QVERIFY(!dialog.btnScreenPicker->ScreenFrm());
    QCOMPARE(failed.count(), 1);
    QVERIFY(failed.at(0).at(0).toString().contains(u"cannot be read"));
    // The box is still open although StartPick has returned, so showing it must not block; a
    // nested loop would hang here with nobody to close the box.
    auto *box = dialog.findChild<QMessageBox *>();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->text(), failed.at(0).at(0).toString());
    QCOMPARE(dialog.Color(), clNone);
    box->close();
}

// The dialog is never shown here, so only the existence of the message box is checked, not its
// visibility.
void tst_ScreenPicker::NoWayToPickEndsInAMessage()
{
    TFormScreenPicker dialog;
    dialog.btnScreenPicker->SetRoute(TPickRoute::Unavailable);
    QSignalSpy failed(&dialog, &TFormScreenPicker::PickFailed);
    QVERIFY(!dialog.StartPick());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), PickUnavailableMessage());
    QVERIFY(dialog.findChild<QMessageBox *>());
}

// The looks are copied, but ShowCaption must stay as each button had it: OK needs its text,
// btnPickColor has only its image. The model's cmtBlue differs from the cmtGrayDark of btnOK, so
// the copy has something to change.
void tst_ScreenPicker::ButtonLooksCanBeCopied()
{
    TQHPngButton model;
    model.SetColorMapType(cmtBlue);
    TFormScreenPicker dialog;
    dialog.PrepareButtonLooks(model);
    for (TQHPngButton *button : {dialog.btnOK, dialog.btnClose, dialog.btnPickColor})
        QCOMPARE(button->Appearance()->Normal()->Color(), model.Appearance()->Normal()->Color());
    QVERIFY(dialog.btnOK->Appearance()->ShowCaption());
    QVERIFY(!dialog.btnPickColor->Appearance()->ShowCaption());
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because a class with Q_OBJECT is declared in this source file.
QTEST_MAIN(tst_ScreenPicker)
#include "tst_ScreenPicker.moc"
