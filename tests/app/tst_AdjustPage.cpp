/*
 * Checks that the adjust page keeps its colour, its sliders and its commands in step. A colour
 * goes in through SetColor and appears as slider positions; a key on a slider or a triggered
 * action produces a new colour, which comes out through the ColorChosen signal. The tests process
 * pending events after SetColor before they read sliders or send input. Slider values are
 * integers, so comparisons with OKLCH values go through a scale and, on the way back from a
 * colour, a tolerance.
 */
#include "app/AdjustPage.h"
#include "color/ColorSpaces.h"
#include "controls/ColorTrackSlider.h"

#include "../controls/WidgetPixels.h"

#include <QAction>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

class tst_AdjustPage : public QObject {
    Q_OBJECT
private slots:
    void SlidersShowTheColour();
    void KeysOnASliderChooseColours();
    void CommandsStepInOklch_data();
    void CommandsStepInOklch();
    void TracksPaintWhereEachValueLeads();
};

namespace {

// A TColor has red in its lowest byte, so the digits read blue 99, green 88, red 33, the reverse
// of the HTML order.
constexpr TColor Teal = 0x998833; // #338899

} // namespace

void tst_AdjustPage::SlidersShowTheColour()
{
    TAdjustPage page;
    page.show();
    page.SetColor(Teal);
    QCoreApplication::processEvents();
    const TOklch lch = ColorToOklch(Teal);
    // Lightness and chroma are shown in thousandths, so a lightness of 0.5 stands at 500. Hue is
    // in whole degrees.
    QCOMPARE(page.Slider(TAdjustPage::OkL)->value(), int(std::lround(lch.L * 1000)));
    QCOMPARE(page.Slider(TAdjustPage::OkC)->value(), int(std::lround(lch.C * 1000)));
    QCOMPARE(page.Slider(TAdjustPage::OkH)->value(), int(std::lround(lch.H)));
    // The three numbers are the full scales for hue, saturation and lightness, which makes the
    // slider's saturation a percentage.
    const THslValues hsl = ColorToHsl(Teal, 360, 100, 100);
    QCOMPARE(page.Slider(TAdjustPage::HslS)->value(), hsl.S);
    QCOMPARE(page.Slider(TAdjustPage::OkL)->accessibleName(), "OKLCH lightness:");
}

void tst_AdjustPage::KeysOnASliderChooseColours()
{
    TAdjustPage page;
    page.show();
    page.SetColor(Teal);
    QCoreApplication::processEvents();
    QSignalSpy chosen(&page, &TAdjustPage::ColorChosen);
    TColorTrackSlider *lightness = page.Slider(TAdjustPage::OkL);
    const int before = lightness->value();
    QTest::keyClick(lightness, Qt::Key_PageUp);
    // A page step is 50 units, which is 0.05 of OKLCH lightness.
    QCOMPARE(lightness->value(), before + 50);
    QCOMPARE(chosen.size(), 1);
    const TColor lighter = chosen[0][0].value<TColor>();
    // The chosen colour has only 8 bits per channel, so its lightness can't match the slider
    // exactly; 0.004 is four slider units.
    QVERIFY(std::abs(ColorToOklch(lighter).L - (before + 50) / 1000.0) < 0.004);
    // The window hands the colour back; the slider stays where the key put it.
    page.SetColor(lighter);
    QCoreApplication::processEvents();
    // Reading the position back from the rounded colour could shift it by a few units, and
    // repeated key presses would then drift.
    QCOMPARE(lightness->value(), before + 50);
    // The hue slider moves the hue only.
    QTest::keyClick(page.Slider(TAdjustPage::OkH), Qt::Key_Right);
    // The spy still holds the signal from the lightness key, so the hue step is read from its last
    // entry.
    const TOklch moved = ColorToOklch(chosen.back()[0].value<TColor>());
    QVERIFY(std::abs(moved.L - (before + 50) / 1000.0) < 0.01);
}

void tst_AdjustPage::CommandsStepInOklch_data()
{
    QTest::addColumn<int>("adjustment");
    // The loop relies on the adjustments being numbered from 0 without gaps and on Cooler being
    // the last. One added after Cooler is not covered until this bound changes.
    for (int a = 0; a <= int(TColorAdjustment::Cooler); ++a)
        QTest::newRow(qPrintable(QString::number(a))) << a;
}

void tst_AdjustPage::CommandsStepInOklch()
{
    QFETCH(int, adjustment);
    TAdjustPage page;
    page.SetColor(Teal);
    QCoreApplication::processEvents();
    QSignalSpy chosen(&page, &TAdjustPage::ColorChosen);
    QAction *action = page.Action(TColorAdjustment(adjustment));
    QVERIFY(action);
    QVERIFY(!action->shortcut().isEmpty());
    // The page is not shown in this test, so the command has to work from the colour alone,
    // without a visible slider.
    action->trigger();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0][0].value<TColor>(), AdjustColor(Teal, TColorAdjustment(adjustment)));
    // The page takes over the new colour itself, without waiting for a SetColor from the receiver
    // of the signal.
    QCOMPARE(page.Color(), AdjustColor(Teal, TColorAdjustment(adjustment)));
}

void tst_AdjustPage::TracksPaintWhereEachValueLeads()
{
    TAdjustPage page;
    page.resize(500, 400);
    page.show();
    page.SetColor(Teal);
    QCoreApplication::processEvents();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    TColorTrackSlider *lightness = page.Slider(TAdjustPage::OkL);
    const QImage image = Render(*lightness);
    const QRect track = lightness->TrackRect();
    // Dark at the left end, light at the right end of the lightness track.
    const TRgbChannels left = GetRgbChannels(PixelAt(image, track.left() + 2, track.center().y()));
    const TRgbChannels right = GetRgbChannels(PixelAt(image, track.right() - 2, track.center().y()));
    QVERIFY(left.R + left.G + left.B < 60);
    QVERIFY(right.R + right.G + right.B > 700);
}

QTEST_MAIN(tst_AdjustPage)
#include "tst_AdjustPage.moc"
