#include "PickerFixtures.h"

#include "color/ColorNotations.h"
#include "picker/Magnifier.h"
#include "picker/PickerCursor.h"
#include "picker/ScreenWin.h"

#include <QApplication>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)
Q_DECLARE_METATYPE(QKeyEvent *)

namespace {

// Two screens: a primary one at a ratio of 1 and one left of it at a ratio of 2.
TScreenGrab TwoScreens()
{
    return TScreenGrab({PatternPart(0, {0, 0, 800, 600}, 1.0), PatternPart(1, {-400, 0, 400, 300}, 2.0)});
}

constexpr TColor Orange = RgbToColor(255, 102, 0);

} // namespace

class tst_ScreenWin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<QKeyEvent *>(); }
    void IsABorderlessTopMostSurfaceOverAllScreens();
    void SelectedColorIsNoneUntilTheFirstMove();
    void EveryMoveReportsThePixelUnderTheHotSpot();
    void TheMagnifierFollowsAndRepaintsThePixels();
    void ReleaseOfAnyButtonPicks_data();
    void ReleaseOfAnyButtonPicks();
    void CancelKeysEndThePick_data();
    void CancelKeysEndThePick();
    void APlainKeyDoesNotEndThePick();
    void ArrowsMoveByOnePhysicalPixel_data();
    void ArrowsMoveByOnePhysicalPixel();
    void TheMoveOfAWarpDoesNotUndoTheStep();
    void EnterAndSpacePickThePixelUnderTheHotSpot_data();
    void EnterAndSpacePickThePixelUnderTheHotSpot();
    void ReleaseOffTheReadableScreensCancels();
    void EndingTwiceReportsOnce();
    void ClosingFromOutsideCancels();
    void ShowsNoHints();
    void WheelIsForwarded();
};

void tst_ScreenWin::IsABorderlessTopMostSurfaceOverAllScreens()
{
    TScreenForm Surface(TwoScreens());
    QCOMPARE(Surface.windowTitle(), QStringLiteral("Pick a color..."));
    QVERIFY(Surface.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(Surface.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(Surface.cursor().hotSpot(), PickerCursorHotSpot);
    Surface.Start();
    QVERIFY(Surface.isVisible());
    QVERIFY(Surface.IsRunning());
    QCOMPARE(Surface.geometry(), QRect(-400, 0, 1200, 600));
    // It shows the screens as grabbed: a pixel of each at its place.
    const QImage Shown = Surface.grab().toImage();
    QCOMPARE(Shown.pixel(400 + 10, 20), qRgb(10, 20, 0));
    const TRgbChannels Left = GetRgbChannels(PatternColor(1, 20, 40));
    QCOMPARE(Shown.pixel(10, 20), qRgb(Left.R, Left.G, Left.B));
}

void tst_ScreenWin::SelectedColorIsNoneUntilTheFirstMove()
{
    TScreenForm Surface(TwoScreens());
    Surface.Start();
    QCOMPARE(Surface.SelectedColor(), clNone);
    QVERIFY(!Surface.CurrentPixel());
}

void tst_ScreenWin::EveryMoveReportsThePixelUnderTheHotSpot()
{
    TScreenForm Surface(TwoScreens());
    QSignalSpy Changes(&Surface, &TScreenForm::OnSelColorChange);
    Surface.Start();
    SendMove(Surface, {5, 6});
    QCOMPARE(Surface.SelectedColor(), PatternColor(0, 5, 6));
    SendMove(Surface, {-0.5, 299.5});
    QCOMPARE(Surface.SelectedColor(), PatternColor(1, 799, 599));
    SendMove(Surface, {-400, 0});
    QCOMPARE(Surface.SelectedColor(), PatternColor(1, 0, 0));
    QCOMPARE(Changes.count(), 3);
}

void tst_ScreenWin::TheMagnifierFollowsAndRepaintsThePixels()
{
    TScreenGrab Grab({SolidPart({0, 0, 400, 300}, 1.0, qRgb(255, 102, 0))});
    TScreenForm Surface(std::move(Grab));
    Surface.Start();
    QVERIFY(Surface.MagnifierGeometry().isEmpty());
    SendMove(Surface, {100, 50});
    const QRect R = Surface.MagnifierGeometry();
    QCOMPARE(R, MagnifierRect({100, 50}, {0, 0, 400, 300}));
    SendMove(Surface, {395, 295});
    const QRect Near = Surface.MagnifierGeometry();
    QVERIFY(QRect(0, 0, 400, 300).contains(Near));
    const QImage Shown = Surface.grab().toImage();
    QCOMPARE(Shown.pixel(MagnifierCentreCell(Near).center()), qRgb(255, 102, 0));
    // The old place shows the screen again.
    QCOMPARE(Shown.pixel(R.center()), qRgb(255, 102, 0));
    QCOMPARE(Shown.pixel(MagnifierGridRect(Near).topLeft() - QPoint(1, 1)), qRgb(0, 0, 0));
}

void tst_ScreenWin::ReleaseOfAnyButtonPicks_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void tst_ScreenWin::ReleaseOfAnyButtonPicks()
{
    QFETCH(Qt::MouseButton, button);
    TScreenForm Surface(TwoScreens());
    QSignalSpy Finished(&Surface, &TScreenForm::Finished);
    QSignalSpy Changes(&Surface, &TScreenForm::OnSelColorChange);
    Surface.Start();
    SendMove(Surface, {1, 1});
    SendClick(Surface, {-200.5, 100}, button);
    QCOMPARE(Finished.count(), 1);
    QVERIFY(!Surface.isVisible());
    QVERIFY(!Surface.IsRunning());
    QCOMPARE(Surface.SelectedColor(), PatternColor(1, 399, 200));
    // One report for the move, one when the pick ends.
    QCOMPARE(Changes.count(), 2);
}

void tst_ScreenWin::CancelKeysEndThePick_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers();
    QTest::newRow("Ctrl alone") << int(Qt::Key_Control) << Qt::KeyboardModifiers();
    QTest::newRow("Alt alone") << int(Qt::Key_Alt) << Qt::KeyboardModifiers();
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Alt+F4") << int(Qt::Key_F4) << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Alt+Left") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::AltModifier);
}

void tst_ScreenWin::CancelKeysEndThePick()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    for (const bool MovedFirst : {false, true}) {
        TScreenForm Surface(TwoScreens());
        QSignalSpy Keys(&Surface, &TScreenForm::OnScreenKeyDown);
        QSignalSpy Finished(&Surface, &TScreenForm::Finished);
        Surface.Start();
        if (MovedFirst)
            SendMove(Surface, {10, 10});
        SendKey(Surface, key, modifiers);
        QCOMPARE(Finished.count(), 1);
        QCOMPARE(Surface.SelectedColor(), clNone);
        QVERIFY(!Surface.isVisible());
        // The key is passed on after the cancel test.
        QCOMPARE(Keys.count(), 1);
    }
}

void tst_ScreenWin::APlainKeyDoesNotEndThePick()
{
    TScreenForm Surface(TwoScreens());
    QSignalSpy Keys(&Surface, &TScreenForm::OnScreenKeyDown);
    QSignalSpy Finished(&Surface, &TScreenForm::Finished);
    Surface.Start();
    SendMove(Surface, {10, 10});
    for (const int Key : {int(Qt::Key_A), int(Qt::Key_Shift), int(Qt::Key_F4), int(Qt::Key_Tab)})
        SendKey(Surface, Key);
    SendKey(Surface, Qt::Key_A, Qt::ShiftModifier);
    QCOMPARE(Finished.count(), 0);
    QVERIFY(Surface.IsRunning());
    QVERIFY(Surface.isVisible());
    QCOMPARE(Surface.SelectedColor(), PatternColor(0, 10, 10));
    QCOMPARE(Keys.count(), 5);
}

void tst_ScreenWin::ArrowsMoveByOnePhysicalPixel_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QPoint>("pixel");
    QTest::newRow("right at 1") << QPointF(10, 10) << int(Qt::Key_Right) << Qt::KeyboardModifiers() << 0
                                << QPoint(11, 10);
    QTest::newRow("left at 1") << QPointF(10, 10) << int(Qt::Key_Left) << Qt::KeyboardModifiers() << 0
                               << QPoint(9, 10);
    QTest::newRow("up at 1") << QPointF(10, 10) << int(Qt::Key_Up) << Qt::KeyboardModifiers() << 0
                             << QPoint(10, 9);
    QTest::newRow("down by ten") << QPointF(10, 10) << int(Qt::Key_Down)
                                 << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0 << QPoint(10, 20);
    // At a ratio of 2 one step is half a unit.
    QTest::newRow("right at 2") << QPointF(-300, 100) << int(Qt::Key_Right) << Qt::KeyboardModifiers() << 1
                                << QPoint(201, 200);
    QTest::newRow("up at 2") << QPointF(-300, 100) << int(Qt::Key_Up) << Qt::KeyboardModifiers() << 1
                             << QPoint(200, 199);
    QTest::newRow("left by ten at 2") << QPointF(-300, 100) << int(Qt::Key_Left)
                                      << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1 << QPoint(190, 200);
    QTest::newRow("stops at the edge") << QPointF(3, 0) << int(Qt::Key_Left)
                                       << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0 << QPoint(0, 0);
}

void tst_ScreenWin::ArrowsMoveByOnePhysicalPixel()
{
    QFETCH(QPointF, start);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, screen);
    QFETCH(QPoint, pixel);
    TScreenForm Surface(TwoScreens());
    Surface.Start();
    SendMove(Surface, start);
    SendKey(Surface, key, modifiers);
    QVERIFY(Surface.IsRunning());
    QCOMPARE(Surface.CurrentPixel()->Screen, screen);
    QCOMPARE(Surface.CurrentPixel()->Pixel, pixel);
    QCOMPARE(Surface.SelectedColor(), PatternColor(screen, pixel.x(), pixel.y()));
    SendKey(Surface, Qt::Key_Return);
    QVERIFY(!Surface.IsRunning());
    QCOMPARE(Surface.SelectedColor(), PatternColor(screen, pixel.x(), pixel.y()));
}

void tst_ScreenWin::TheMoveOfAWarpDoesNotUndoTheStep()
{
    TScreenForm Surface(TwoScreens());
    Surface.Start();
    SendMove(Surface, {-300, 100});
    SendKey(Surface, Qt::Key_Right);
    // The pointer lands on the whole unit at the left of the pixel (physical 200 at a ratio of 2).
    SendMove(Surface, {-300, 100});
    QCOMPARE(Surface.CurrentPixel()->Pixel, QPoint(201, 200));
    // The user's own moves count again.
    SendMove(Surface, {-300, 100});
    QCOMPARE(Surface.CurrentPixel()->Pixel, QPoint(200, 200));
}

void tst_ScreenWin::EnterAndSpacePickThePixelUnderTheHotSpot_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void tst_ScreenWin::EnterAndSpacePickThePixelUnderTheHotSpot()
{
    QFETCH(int, key);
    TScreenForm Surface(TwoScreens());
    QSignalSpy Finished(&Surface, &TScreenForm::Finished);
    Surface.Start();
    SendMove(Surface, {-0.5, 0.5});
    SendKey(Surface, key);
    QCOMPARE(Finished.count(), 1);
    QCOMPARE(Surface.SelectedColor(), PatternColor(1, 799, 1));
}

void tst_ScreenWin::ReleaseOffTheReadableScreensCancels()
{
    TScreenForm Surface(
        TScreenGrab({PatternPart(0, {0, 0, 400, 300}, 1.0), {QString(), {400, 0, 400, 300}, 1.0, {}}}));
    QSignalSpy Finished(&Surface, &TScreenForm::Finished);
    Surface.Start();
    SendMove(Surface, {10, 10});
    SendMove(Surface, {500, 10});
    // Over the screen that could not be read the colour stays.
    QCOMPARE(Surface.SelectedColor(), PatternColor(0, 10, 10));
    SendClick(Surface, {500, 10});
    QCOMPARE(Finished.count(), 1);
    QCOMPARE(Surface.SelectedColor(), clNone);
}

void tst_ScreenWin::EndingTwiceReportsOnce()
{
    TScreenForm Surface(TwoScreens());
    QSignalSpy Finished(&Surface, &TScreenForm::Finished);
    Surface.Start();
    SendClick(Surface, {5, 5});
    SendKey(Surface, Qt::Key_Escape);
    Surface.EndSelection({6, 6}, true);
    QCOMPARE(Finished.count(), 1);
    QCOMPARE(Surface.SelectedColor(), PatternColor(0, 5, 5));
}

void tst_ScreenWin::ClosingFromOutsideCancels()
{
    TScreenForm Surface(TwoScreens());
    QSignalSpy Finished(&Surface, &TScreenForm::Finished);
    Surface.Start();
    SendMove(Surface, {5, 5});
    Surface.close();
    QCOMPARE(Finished.count(), 1);
    QCOMPARE(Surface.SelectedColor(), clNone);
}

void tst_ScreenWin::ShowsNoHints()
{
    TScreenForm Surface(TwoScreens());
    Surface.setToolTip(QStringLiteral("a hint"));
    Surface.Start();
    QHelpEvent Help(QEvent::ToolTip, QPoint(5, 5), QPoint(5, 5));
    QVERIFY(QCoreApplication::sendEvent(&Surface, &Help));
    QTest::qWait(50);
    for (QWidget *Widget : QApplication::topLevelWidgets())
        QVERIFY2(!(Widget->isVisible() && Widget->inherits("QTipLabel")), "a tooltip is shown");
}

void tst_ScreenWin::WheelIsForwarded()
{
    TScreenForm Surface(TwoScreens());
    QSignalSpy Up(&Surface, &TScreenForm::OnMouseWheelUp);
    QSignalSpy Down(&Surface, &TScreenForm::OnMouseWheelDown);
    Surface.Start();
    for (const int Delta : {120, -120, -120}) {
        QWheelEvent Wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, Delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&Surface, &Wheel);
    }
    QCOMPARE(Up.count(), 1);
    QCOMPARE(Down.count(), 2);
    QVERIFY(Surface.IsRunning());
}

QTEST_MAIN(tst_ScreenWin)
#include "tst_ScreenWin.moc"
