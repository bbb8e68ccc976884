/*
 * Tests the full-screen surface on which a colour is picked, using made-up screens in place of the
 * real desktop. A test builds a TScreenForm from a TScreenGrab, calls Start and then sends moves,
 * clicks and keys in desktop units, which the surface turns into physical pixels of one screen.
 * The pattern images give a pixel a colour that depends on its screen and place, so SelectedColor
 * shows which one was hit. A pick ends with one Finished signal and either a colour or clNone.
 */
#include "PickerFixtures.h"

#include "color/ColorNotations.h"
#include "picker/Magnifier.h"
#include "picker/PickerCursor.h"
#include "picker/ScreenWin.h"

#include <QApplication>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>

// QTest columns and QFETCH store values in a QVariant, which needs these types declared before
// their first use. QKeyEvent * is declared for the spies on OnScreenKeyDown.
Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)
Q_DECLARE_METATYPE(QKeyEvent *)

namespace {

// Two screens: a primary one at a ratio of 1 and one left of it at a ratio of 2.
TScreenGrab TwoScreens()
{
    // A physical pixel is the distance from the screen's corner times its ratio, rounded down:
    // (-0.5, 299.5) on the left screen gives (399.5 * 2, 299.5 * 2) = (799, 599). The left screen
    // is only 300 units high, so the area below it belongs to neither screen.
    return TScreenGrab({PatternPart(0, {0, 0, 800, 600}, 1.0), PatternPart(1, {-400, 0, 400, 300}, 2.0)});
}

constexpr TColor Orange = RgbToColor(255, 102, 0);

} // namespace

class tst_ScreenWin : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this once before the tests, so the type is registered by the time a spy records
    // it.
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

// The surface spans the union of both screens, from -400 to 800 across, so its own x is the
// desktop x plus 400.
void tst_ScreenWin::IsABorderlessTopMostSurfaceOverAllScreens()
{
    TScreenForm surface(TwoScreens());
    QCOMPARE(surface.windowTitle(), QStringLiteral("Pick a color..."));
    QVERIFY(surface.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(surface.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(surface.cursor().hotSpot(), PickerCursorHotSpot);
    surface.Start();
    QVERIFY(surface.isVisible());
    QVERIFY(surface.IsRunning());
    QCOMPARE(surface.geometry(), QRect(-400, 0, 1200, 600));
    // It shows the screens as grabbed: a pixel of each at its place.
    const QImage shown = surface.grab().toImage();
    QCOMPARE(shown.pixel(400 + 10, 20), qRgb(10, 20, 0));
    // Surface point (10, 20) is desktop (-390, 20), which is 10 and 20 units into the left screen
    // and so physical (20, 40) at a ratio of 2.
    const TRgbChannels left = GetRgbChannels(PatternColor(1, 20, 40));
    QCOMPARE(shown.pixel(10, 20), qRgb(left.R, left.G, left.B));
}

// Start doesn't read the pixel under the pointer by itself, so until a move arrives CurrentPixel
// is empty and must not be dereferenced.
void tst_ScreenWin::SelectedColorIsNoneUntilTheFirstMove()
{
    TScreenForm surface(TwoScreens());
    surface.Start();
    QCOMPARE(surface.SelectedColor(), clNone);
    QVERIFY(!surface.CurrentPixel());
}

// Covers both screens, with the last and the first pixel of the left one, where an error in
// rounding or origin would show. Three moves have to give exactly three signals.
void tst_ScreenWin::EveryMoveReportsThePixelUnderTheHotSpot()
{
    TScreenForm surface(TwoScreens());
    QSignalSpy changes(&surface, &TScreenForm::OnSelColorChange);
    surface.Start();
    SendMove(surface, {5, 6});
    QCOMPARE(surface.SelectedColor(), PatternColor(0, 5, 6));
    SendMove(surface, {-0.5, 299.5});
    QCOMPARE(surface.SelectedColor(), PatternColor(1, 799, 599));
    SendMove(surface, {-400, 0});
    QCOMPARE(surface.SelectedColor(), PatternColor(1, 0, 0));
    QCOMPARE(changes.count(), 3);
}

// The magnifier has no place until the first move. The second move goes to 5 units from the right
// and bottom edges, where the magnifier must still fit inside the screen.
void tst_ScreenWin::TheMagnifierFollowsAndRepaintsThePixels()
{
    TScreenGrab grab({SolidPart({0, 0, 400, 300}, 1.0, qRgb(255, 102, 0))});
    TScreenForm surface(std::move(grab));
    surface.Start();
    QVERIFY(surface.MagnifierGeometry().isEmpty());
    SendMove(surface, {100, 50});
    const QRect r = surface.MagnifierGeometry();
    QCOMPARE(r, MagnifierRect({100, 50}, {0, 0, 400, 300}));
    SendMove(surface, {395, 295});
    const QRect near = surface.MagnifierGeometry();
    QVERIFY(QRect(0, 0, 400, 300).contains(near));
    const QImage shown = surface.grab().toImage();
    QCOMPARE(shown.pixel(MagnifierCentreCell(near).center()), qRgb(255, 102, 0));
    // The old place shows the screen again.
    QCOMPARE(shown.pixel(r.center()), qRgb(255, 102, 0));
    // On a screen of one colour the magnified cells look like their surroundings, so this black
    // pixel just outside the grid is what proves that the magnifier was painted at all.
    QCOMPARE(shown.pixel(MagnifierGridRect(near).topLeft() - QPoint(1, 1)), qRgb(0, 0, 0));
}

void tst_ScreenWin::ReleaseOfAnyButtonPicks_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

// The place of the release decides, not that of the last move: (-200.5, 100) is 199.5 units into
// the left screen, hence pixel (399, 200), although the pointer was last moved to (1, 1).
void tst_ScreenWin::ReleaseOfAnyButtonPicks()
{
    QFETCH(Qt::MouseButton, button);
    TScreenForm surface(TwoScreens());
    QSignalSpy finished(&surface, &TScreenForm::Finished);
    QSignalSpy changes(&surface, &TScreenForm::OnSelColorChange);
    surface.Start();
    SendMove(surface, {1, 1});
    SendClick(surface, {-200.5, 100}, button);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!surface.isVisible());
    QVERIFY(!surface.IsRunning());
    QCOMPARE(surface.SelectedColor(), PatternColor(1, 399, 200));
    // One report for the move, one when the pick ends.
    QCOMPARE(changes.count(), 2);
}

// Ctrl and Alt cancel alone and with any key listed here. The last two rows matter most: Enter
// would otherwise pick and Left would step, so the modifier has to be tested before the key.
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
    // Without a move the colour is clNone anyway; with one, the cancel has to throw away a colour
    // that was already reported.
    for (const bool movedFirst : {false, true}) {
        TScreenForm surface(TwoScreens());
        QSignalSpy keys(&surface, &TScreenForm::OnScreenKeyDown);
        QSignalSpy finished(&surface, &TScreenForm::Finished);
        surface.Start();
        if (movedFirst)
            SendMove(surface, {10, 10});
        SendKey(surface, key, modifiers);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(surface.SelectedColor(), clNone);
        QVERIFY(!surface.isVisible());
        // The key is passed on after the cancel test.
        QCOMPARE(keys.count(), 1);
    }
}

// Keys that cancel only together with Ctrl or Alt, such as F4, must do nothing alone, and Shift is
// no cancel key. All five presses are still reported, Tab included, so it must not be used up by a
// change of focus.
void tst_ScreenWin::APlainKeyDoesNotEndThePick()
{
    TScreenForm surface(TwoScreens());
    QSignalSpy keys(&surface, &TScreenForm::OnScreenKeyDown);
    QSignalSpy finished(&surface, &TScreenForm::Finished);
    surface.Start();
    SendMove(surface, {10, 10});
    for (const int key : {int(Qt::Key_A), int(Qt::Key_Shift), int(Qt::Key_F4), int(Qt::Key_Tab)})
        SendKey(surface, key);
    SendKey(surface, Qt::Key_A, Qt::ShiftModifier);
    QCOMPARE(finished.count(), 0);
    QVERIFY(surface.IsRunning());
    QVERIFY(surface.isVisible());
    QCOMPARE(surface.SelectedColor(), PatternColor(0, 10, 10));
    QCOMPARE(keys.count(), 5);
}

void tst_ScreenWin::ArrowsMoveByOnePhysicalPixel_data()
{
    // The start is given in desktop units, the expected pixel in physical ones. At a ratio of 2,
    // (-300, 100) is pixel (200, 200), from which Shift+Left leads to 190.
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
    // Ten pixels left of 3 would be -7, which lies on the left screen, yet the step stops at 0:
    // arrows stay on the screen they started on.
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
    TScreenForm surface(TwoScreens());
    surface.Start();
    SendMove(surface, start);
    SendKey(surface, key, modifiers);
    QVERIFY(surface.IsRunning());
    // CurrentPixel may be dereferenced here because the move above landed on a readable screen.
    QCOMPARE(surface.CurrentPixel()->Screen, screen);
    QCOMPARE(surface.CurrentPixel()->Pixel, pixel);
    QCOMPARE(surface.SelectedColor(), PatternColor(screen, pixel.x(), pixel.y()));
    // Return has to take the pixel that the step reached, not the one where the last move was
    // sent.
    SendKey(surface, Qt::Key_Return);
    QVERIFY(!surface.IsRunning());
    QCOMPARE(surface.SelectedColor(), PatternColor(screen, pixel.x(), pixel.y()));
}

// A step also moves the system pointer, which comes back as a move event in whole units. Pixel 201
// lies at -299.5, so the event says -300, which is pixel 200 and would undo the step. That one
// move has to be ignored, and only that one: the same move sent again does go back to 200.
void tst_ScreenWin::TheMoveOfAWarpDoesNotUndoTheStep()
{
    TScreenForm surface(TwoScreens());
    surface.Start();
    SendMove(surface, {-300, 100});
    SendKey(surface, Qt::Key_Right);
    // The pointer lands on the whole unit at the left of the pixel (physical 200 at a ratio of 2).
    SendMove(surface, {-300, 100});
    QCOMPARE(surface.CurrentPixel()->Pixel, QPoint(201, 200));
    // The user's own moves count again.
    SendMove(surface, {-300, 100});
    QCOMPARE(surface.CurrentPixel()->Pixel, QPoint(200, 200));
}

void tst_ScreenWin::EnterAndSpacePickThePixelUnderTheHotSpot_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// Half units tell the pixels apart at a ratio of 2: (-0.5, 0.5) is 399.5 and 0.5 units into the
// left screen, hence (799, 1).
void tst_ScreenWin::EnterAndSpacePickThePixelUnderTheHotSpot()
{
    QFETCH(int, key);
    TScreenForm surface(TwoScreens());
    QSignalSpy finished(&surface, &TScreenForm::Finished);
    surface.Start();
    SendMove(surface, {-0.5, 0.5});
    SendKey(surface, key);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(surface.SelectedColor(), PatternColor(1, 799, 1));
}

void tst_ScreenWin::ReleaseOffTheReadableScreensCancels()
{
    // The second screen has a place but no image. Moving onto it keeps the last colour, while a
    // release there cancels, so a colour from another screen is never taken for the one clicked.
    TScreenForm surface(
        TScreenGrab({PatternPart(0, {0, 0, 400, 300}, 1.0), {QString(), {400, 0, 400, 300}, 1.0, {}}}));
    QSignalSpy finished(&surface, &TScreenForm::Finished);
    surface.Start();
    SendMove(surface, {10, 10});
    SendMove(surface, {500, 10});
    // Over the screen that could not be read the colour stays.
    QCOMPARE(surface.SelectedColor(), PatternColor(0, 10, 10));
    SendClick(surface, {500, 10});
    QCOMPARE(finished.count(), 1);
    QCOMPARE(surface.SelectedColor(), clNone);
}

// The click ends the pick, and the surface object lives on, hidden. A late key or a direct call of
// EndSelection must then neither emit Finished again nor change the colour from (5, 5) to clNone
// or to that of (6, 6).
void tst_ScreenWin::EndingTwiceReportsOnce()
{
    TScreenForm surface(TwoScreens());
    QSignalSpy finished(&surface, &TScreenForm::Finished);
    surface.Start();
    SendClick(surface, {5, 5});
    SendKey(surface, Qt::Key_Escape);
    surface.EndSelection({6, 6}, true);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(surface.SelectedColor(), PatternColor(0, 5, 5));
}

// A close that comes from elsewhere must still emit Finished, or whoever waits for the end of the
// pick would go on waiting. The colour from the move is dropped.
void tst_ScreenWin::ClosingFromOutsideCancels()
{
    TScreenForm surface(TwoScreens());
    QSignalSpy finished(&surface, &TScreenForm::Finished);
    surface.Start();
    SendMove(surface, {5, 5});
    surface.close();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(surface.SelectedColor(), clNone);
}

// A tooltip text is set so that there would be something to show. The event has to be reported as
// handled, and the wait gives a tip time to appear. Qt's tip window is a private class, so it is
// looked up by name.
void tst_ScreenWin::ShowsNoHints()
{
    TScreenForm surface(TwoScreens());
    surface.setToolTip(QStringLiteral("a hint"));
    surface.Start();
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), QPoint(5, 5));
    QVERIFY(QCoreApplication::sendEvent(&surface, &help));
    QTest::qWait(50);
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY2(!(widget->isVisible() && widget->inherits("QTipLabel")), "a tooltip is shown");
}

void tst_ScreenWin::WheelIsForwarded()
{
    TScreenForm surface(TwoScreens());
    QSignalSpy up(&surface, &TScreenForm::OnMouseWheelUp);
    QSignalSpy down(&surface, &TScreenForm::OnMouseWheelDown);
    surface.Start();
    // 120 is one notch of a usual wheel, and its sign gives the direction: one notch up, two down.
    // Turning the wheel must not end the pick.
    for (const int delta : {120, -120, -120}) {
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&surface, &wheel);
    }
    QCOMPARE(up.count(), 1);
    QCOMPARE(down.count(), 2);
    QVERIFY(surface.IsRunning());
}

// Makes this a test program of its own, with its own main() and application object.
QTEST_MAIN(tst_ScreenWin)
#include "tst_ScreenWin.moc"
