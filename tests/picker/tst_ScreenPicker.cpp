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

constexpr TColor Orange = RgbToColor(255, 102, 0);
constexpr TColor Teal = RgbToColor(0, 128, 128);

// Every screen reads as one colour.
TScreenGrab::TScreenReader SolidReader(QRgb Color)
{
    return [Color](QScreen &Screen) {
        QImage Image(Screen.geometry().size() * Screen.devicePixelRatio(), QImage::Format_RGB32);
        Image.fill(Color);
        return Image;
    };
}

// Runs Steps on the surface once the pick has started, from inside its modal run.
void DuringPick(TFormScreenPicker &Dialog, std::function<void(TScreenForm &)> Steps)
{
    QTimer::singleShot(0, &Dialog, [&Dialog, Steps] {
        if (TScreenForm *Surface = Dialog.btnScreenPicker->ScreenFrm())
            Steps(*Surface);
    });
}

} // namespace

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

void tst_ScreenPicker::HasItsTitleSizeAndControls()
{
    QWidget Main;
    Main.setGeometry(300, 200, 600, 400);
    TFormScreenPicker Dialog(&Main);
    QCOMPARE(Dialog.windowTitle(), QStringLiteral("Screen Color Picker"));
    QCOMPARE(Dialog.size(), QSize(247, 152));
    QCOMPARE(Dialog.pnBottom->geometry(), QRect(0, 112, 247, 40));
    QCOMPARE(Dialog.pnColorCodes->geometry(), QRect(162, 0, 85, 112));
    QCOMPARE(Dialog.pnColor->geometry(), QRect(0, 0, 162, 112));
    QCOMPARE(Dialog.btnPickColor->size(), QSize(33, 25));
    QCOMPARE(Dialog.btnPickColor->parentWidget(), Dialog.pnBottom);
    QCOMPARE(Dialog.btnOK->parentWidget(), Dialog.pnBottom);
    QCOMPARE(Dialog.btnClose->parentWidget(), Dialog.pnBottom);
    QVERIFY(!Dialog.btnPickColor->PngImage().isNull());
    QVERIFY(!Dialog.btnPickColor->Appearance()->ShowCaption());
    QCOMPARE(Dialog.btnOK->text(), QStringLiteral("OK"));
    QCOMPARE(Dialog.btnClose->text(), QStringLiteral("Close"));
    QCOMPARE(Dialog.btnOK->ColorMapType(), cmtGrayDark);
    QVERIFY(Dialog.btnScreenPicker->isHidden());
    QCOMPARE(Dialog.pnColorCodes->Captions()->Count(), 2);
    QCOMPARE(Dialog.pnColorCodes->Captions()->Items(0)->Font().pixelSize(), 12);
    QCOMPARE(Dialog.pnColorCodes->Captions()->Items(1)->PosY() -
                 Dialog.pnColorCodes->Captions()->Items(0)->PosY(),
             30);
    QCOMPARE(Dialog.findChild<QAction *>(QStringLiteral("actOk")), Dialog.actOk);
    QCOMPARE(Dialog.findChild<QAction *>(QStringLiteral("actClose")), Dialog.actClose);
    // Centred on the main window.
    Main.show();
    Dialog.btnScreenPicker->SetRoute(TPickRoute::Surface);
    Dialog.btnScreenPicker->SetScreenReader(SolidReader(qRgb(255, 102, 0)));
    QObject::connect(Dialog.btnScreenPicker, &TmbDeskPickerButton::OnPickStarted, &Dialog, [&Dialog] {
        QTimer::singleShot(0, &Dialog,
                           [&Dialog] { SendKey(*Dialog.btnScreenPicker->ScreenFrm(), Qt::Key_Escape); });
    });
    Dialog.Execute();
    // Within the rounding of halves and a window frame.
    QVERIFY((Dialog.frameGeometry().center() - Main.frameGeometry().center()).manhattanLength() <= 4);
    QTRY_VERIFY(!Dialog.IsPicking());
}

void tst_ScreenPicker::ButtonsHaveAccessibleNames()
{
    TFormScreenPicker Dialog;
    QCOMPARE(Dialog.btnOK->accessibleName(), QStringLiteral("OK"));
    QCOMPARE(Dialog.btnClose->accessibleName(), QStringLiteral("Close"));
    QCOMPARE(Dialog.btnPickColor->accessibleName(), QStringLiteral("Pick again"));
    QVERIFY(!Dialog.pnColor->accessibleName().isEmpty());
    QVERIFY(!Dialog.pnColorCodes->accessibleName().isEmpty());
}

void tst_ScreenPicker::APickShowsTheColourAndItsTexts()
{
    TFormScreenPicker Dialog;
    Dialog.btnScreenPicker->SetScreenReader(SolidReader(qRgb(255, 102, 0)));
    Dialog.btnScreenPicker->SetRoute(TPickRoute::Surface);
    Dialog.show();
    DuringPick(Dialog, [](TScreenForm &Surface) {
        SendMove(Surface, {20, 30});
        SendClick(Surface, {21, 30});
    });
    QVERIFY(Dialog.StartPick());
    QVERIFY(!Dialog.btnScreenPicker->ScreenFrm());
    QCOMPARE(Dialog.Color(), Orange);
    QCOMPARE(Dialog.pnColor->Appearance()->BackgroundColor(), Orange);
    QCOMPARE(Dialog.RgbText(), QStringLiteral("255,102,000"));
    QCOMPARE(Dialog.HtmlText(), QStringLiteral("#FF6600"));
    // The swatch shows it.
    const QImage Shown = Dialog.pnColor->grab().toImage();
    QCOMPARE(Shown.pixel(Shown.rect().center()), qRgb(255, 102, 0));
    QVERIFY(Dialog.actOk->isEnabled());
}

void tst_ScreenPicker::EveryMoveUpdatesTheSwatchLive()
{
    TFormScreenPicker Dialog;
    Dialog.btnScreenPicker->SetRoute(TPickRoute::Surface);
    Dialog.btnScreenPicker->SetScreenReader(
        [](QScreen &Screen) { return PatternImage(0, Screen.geometry().size()); });
    QStringList Seen;
    DuringPick(Dialog, [&](TScreenForm &Surface) {
        for (const QPointF P : {QPointF(1, 2), QPointF(3, 4)}) {
            SendMove(Surface, P);
            Seen << Dialog.RgbText() + u' ' + Dialog.HtmlText();
        }
        SendKey(Surface, Qt::Key_Space);
    });
    QVERIFY(Dialog.StartPick());
    QCOMPARE(Seen,
             QStringList({QStringLiteral("001,002,000 #010200"), QStringLiteral("003,004,000 #030400")}));
    QCOMPARE(Dialog.Color(), PatternColor(0, 3, 4));
}

void tst_ScreenPicker::ACancelledPickKeepsThePreviousColour()
{
    TFormScreenPicker Dialog;
    Dialog.btnScreenPicker->SetRoute(TPickRoute::Surface);
    Dialog.btnScreenPicker->SetScreenReader(SolidReader(qRgb(0, 128, 128)));
    DuringPick(Dialog, [](TScreenForm &Surface) { SendClick(Surface, {5, 5}); });
    QVERIFY(Dialog.StartPick());
    QCOMPARE(Dialog.Color(), Teal);

    // Moved over orange, then cancelled: the colour from before comes back.
    Dialog.btnScreenPicker->SetScreenReader(SolidReader(qRgb(255, 102, 0)));
    QString Live;
    DuringPick(Dialog, [&](TScreenForm &Surface) {
        SendMove(Surface, {5, 5});
        Live = Dialog.HtmlText();
        SendKey(Surface, Qt::Key_Escape);
    });
    QVERIFY(Dialog.StartPick());
    QCOMPARE(Live, QStringLiteral("#FF6600"));
    QCOMPARE(Dialog.btnScreenPicker->SelectedColor(), clNone);
    QCOMPARE(Dialog.Color(), Teal);
    QCOMPARE(Dialog.pnColor->Appearance()->BackgroundColor(), Teal);
    QCOMPARE(Dialog.RgbText(), QStringLiteral("000,128,128"));
    QCOMPARE(Dialog.HtmlText(), QStringLiteral("#008080"));

    // Escape before any move does the same; "OK" passes the colour from before.
    DuringPick(Dialog, [](TScreenForm &Surface) { SendKey(Surface, Qt::Key_Escape); });
    QVERIFY(Dialog.StartPick());
    QSignalSpy Accepted(&Dialog, &TFormScreenPicker::ColorAccepted);
    Dialog.actOk->trigger();
    QCOMPARE(Accepted.count(), 1);
    QCOMPARE(Accepted.at(0).at(0).value<TColor>(), Teal);
}

void tst_ScreenPicker::OkIsUnavailableUntilAPickSucceeded()
{
    TFormScreenPicker Dialog;
    Dialog.btnScreenPicker->SetRoute(TPickRoute::Surface);
    Dialog.btnScreenPicker->SetScreenReader(SolidReader(qRgb(255, 102, 0)));
    QCOMPARE(Dialog.Color(), clNone);
    QVERIFY(!Dialog.actOk->isEnabled());
    QVERIFY(!Dialog.btnOK->isEnabled());
    DuringPick(Dialog, [](TScreenForm &Surface) {
        SendMove(Surface, {5, 5});
        SendKey(Surface, Qt::Key_Control);
    });
    QVERIFY(Dialog.StartPick());
    QVERIFY(!Dialog.actOk->isEnabled());
    QCOMPARE(Dialog.HtmlText(), QString());
    QSignalSpy Accepted(&Dialog, &TFormScreenPicker::ColorAccepted);
    Dialog.actOk->trigger();
    QCOMPARE(Accepted.count(), 0);
}

void tst_ScreenPicker::OkPassesTheColourOnAndBringsTheMainWindowBack()
{
    QWidget Main;
    TFormScreenPicker Dialog(&Main);
    Dialog.btnScreenPicker->SetRoute(TPickRoute::Surface);
    Dialog.btnScreenPicker->SetScreenReader(SolidReader(qRgb(255, 102, 0)));
    Dialog.show();
    DuringPick(Dialog, [](TScreenForm &Surface) { SendClick(Surface, {5, 5}, Qt::MiddleButton); });
    QVERIFY(Dialog.StartPick());
    QSignalSpy Accepted(&Dialog, &TFormScreenPicker::ColorAccepted);
    QTest::mouseClick(Dialog.btnOK, Qt::LeftButton);
    QCOMPARE(Accepted.count(), 1);
    QCOMPARE(Accepted.at(0).at(0).value<TColor>(), Orange);
    QVERIFY(!Dialog.isVisible());
    QVERIFY(Main.isVisible());
}

void tst_ScreenPicker::CloseAndTheCloseIconBringTheMainWindowBackUnchanged()
{
    for (const bool Icon : {false, true}) {
        QWidget Main;
        TFormScreenPicker Dialog(&Main);
        QSignalSpy Accepted(&Dialog, &TFormScreenPicker::ColorAccepted);
        Dialog.show();
        if (Icon)
            Dialog.close();
        else
            QTest::mouseClick(Dialog.btnClose, Qt::LeftButton);
        QVERIFY(!Dialog.isVisible());
        QVERIFY(Main.isVisible());
        QCOMPARE(Accepted.count(), 0);
    }
}

void tst_ScreenPicker::ExecuteHidesTheMainWindowAndStartsAPick()
{
    QWidget Main;
    Main.show();
    TFormScreenPicker Dialog(&Main);
    Dialog.btnScreenPicker->SetRoute(TPickRoute::Surface);
    Dialog.btnScreenPicker->SetScreenReader(SolidReader(qRgb(255, 102, 0)));
    bool MainHiddenDuringPick = false;
    QObject::connect(Dialog.btnScreenPicker, &TmbDeskPickerButton::OnPickStarted, &Dialog, [&] {
        MainHiddenDuringPick = !Main.isVisible() && Dialog.isVisible();
        QTimer::singleShot(0, &Dialog, [&] { SendClick(*Dialog.btnScreenPicker->ScreenFrm(), {7, 7}); });
    });
    Dialog.Execute();
    QVERIFY(!Main.isVisible());
    QVERIFY(Dialog.isVisible());
    QTRY_COMPARE(Dialog.Color(), Orange);
    QVERIFY(MainHiddenDuringPick);
    QVERIFY(!Dialog.IsPicking());
}

void tst_ScreenPicker::APickStartedTwiceRunsOnce()
{
    TFormScreenPicker Dialog;
    Dialog.btnScreenPicker->SetRoute(TPickRoute::Surface);
    Dialog.btnScreenPicker->SetScreenReader(SolidReader(qRgb(255, 102, 0)));
    bool SecondStarted = true;
    TScreenForm *First = nullptr;
    int Surfaces = 0;
    QObject::connect(Dialog.btnScreenPicker, &TmbDeskPickerButton::OnPickStarted, &Dialog,
                     [&] { ++Surfaces; });
    DuringPick(Dialog, [&](TScreenForm &Surface) {
        First = &Surface;
        SecondStarted = Dialog.StartPick();
        Dialog.btnPickColor->click();
        // The first pick still runs on its own surface.
        QCOMPARE(Dialog.btnScreenPicker->ScreenFrm(), First);
        SendClick(Surface, {3, 3});
    });
    QVERIFY(Dialog.StartPick());
    QVERIFY(!SecondStarted);
    QCOMPARE(Surfaces, 1);
    QCOMPARE(Dialog.Color(), Orange);
}

void tst_ScreenPicker::AScreenThatCannotBeReadEndsInAMessage()
{
    TFormScreenPicker Dialog;
    Dialog.btnScreenPicker->SetRoute(TPickRoute::Surface);
    Dialog.btnScreenPicker->SetScreenReader([](QScreen &) { return QImage(); });
    QSignalSpy Failed(&Dialog, &TFormScreenPicker::PickFailed);
    Dialog.show();
    QVERIFY(!Dialog.StartPick());
    QVERIFY(!Dialog.btnScreenPicker->ScreenFrm());
    QCOMPARE(Failed.count(), 1);
    QVERIFY(Failed.at(0).at(0).toString().contains(u"cannot be read"));
    auto *Box = Dialog.findChild<QMessageBox *>();
    QVERIFY(Box);
    QVERIFY(Box->isVisible());
    QCOMPARE(Box->text(), Failed.at(0).at(0).toString());
    QCOMPARE(Dialog.Color(), clNone);
    Box->close();
}

void tst_ScreenPicker::NoWayToPickEndsInAMessage()
{
    TFormScreenPicker Dialog;
    Dialog.btnScreenPicker->SetRoute(TPickRoute::Unavailable);
    QSignalSpy Failed(&Dialog, &TFormScreenPicker::PickFailed);
    QVERIFY(!Dialog.StartPick());
    QCOMPARE(Failed.count(), 1);
    QCOMPARE(Failed.at(0).at(0).toString(), PickUnavailableMessage());
    QVERIFY(Dialog.findChild<QMessageBox *>());
}

void tst_ScreenPicker::ButtonLooksCanBeCopied()
{
    TQHPngButton Model;
    Model.SetColorMapType(cmtBlue);
    TFormScreenPicker Dialog;
    Dialog.PrepareButtonLooks(Model);
    for (TQHPngButton *Button : {Dialog.btnOK, Dialog.btnClose, Dialog.btnPickColor})
        QCOMPARE(Button->Appearance()->Normal()->Color(), Model.Appearance()->Normal()->Color());
    QVERIFY(Dialog.btnOK->Appearance()->ShowCaption());
    QVERIFY(!Dialog.btnPickColor->Appearance()->ShowCaption());
}

QTEST_MAIN(tst_ScreenPicker)
#include "tst_ScreenPicker.moc"
