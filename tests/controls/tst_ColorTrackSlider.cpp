/*
 * Checks that a slider paints its track from a callback mapping a value to a colour, that it keeps
 * those colours until told to ask again, and that keys move its value. Each test builds its own
 * slider, and the painting tests render it to an image and read single pixels.
 */
#include "controls/ColorTrackSlider.h"

#include "WidgetPixels.h"

#include <QSignalSpy>
#include <QTest>

class tst_ColorTrackSlider : public QObject {
    Q_OBJECT
private slots:
    void TrackShowsTheColourOfEachValue();
    void TrackIsAskedAgainAfterInvalidate();
    void KeysStepTheValue();
};

namespace {

// Red rising from 0 to 255 with the value, on a 0..255 slider.
TColor RedRamp(int Value)
{
    return RgbToColor(Value, 0, 0);
}

} // namespace

void tst_ColorTrackSlider::TrackShowsTheColourOfEachValue()
{
    TColorTrackSlider slider;
    slider.setRange(0, 255);
    slider.SetTrackColor(RedRamp);
    slider.resize(300, 30);
    const QImage image = Render(slider);
    const QRect track = slider.TrackRect();
    const int y = track.center().y();
    // Away from the handle (at 0, on the left), each column has its value's red.
    for (int x : {track.left() + track.width() / 2, track.right() - 2}) {
        const TRgbChannels c = GetRgbChannels(PixelAt(image, x, y));
        // The painted red may be one off the value that ValueAtX gives for the column, which
        // leaves room for rounding between pixels and values.
        QVERIFY2(std::abs(c.R - slider.ValueAtX(x)) <= 1, qPrintable(QString::number(x)));
        QCOMPARE(c.G, 0);
    }
    QVERIFY(GetRgbChannels(PixelAt(image, track.right() - 2, y)).R > 250);
}

void tst_ColorTrackSlider::TrackIsAskedAgainAfterInvalidate()
{
    TColorTrackSlider slider;
    slider.setRange(0, 100);
    TColor base = clBlue;
    // Captured by reference, so assigning base below changes the callback's answer without the
    // slider being told.
    slider.SetTrackColor([&base](int) { return base; });
    slider.resize(200, 30);
    const QPoint probe(slider.TrackRect().right() - 3, slider.TrackRect().center().y());
    QCOMPARE(PixelAt(Render(slider), probe.x(), probe.y()), clBlue);
    base = clLime;
    QCOMPARE(PixelAt(Render(slider), probe.x(), probe.y()), clBlue); // kept until told
    slider.InvalidateTrack();
    QCOMPARE(PixelAt(Render(slider), probe.x(), probe.y()), clLime);
}

void tst_ColorTrackSlider::KeysStepTheValue()
{
    TColorTrackSlider slider;
    slider.setRange(0, 100);
    slider.setSingleStep(5);
    slider.setPageStep(20);
    QSignalSpy changed(&slider, &QSlider::valueChanged);
    QTest::keyClick(&slider, Qt::Key_Right);
    QCOMPARE(slider.value(), 5);
    QTest::keyClick(&slider, Qt::Key_PageUp);
    QCOMPARE(slider.value(), 25);
    QTest::keyClick(&slider, Qt::Key_End);
    QCOMPARE(slider.value(), 100);
    // One signal per key: 0 to 5 by the single step, 5 to 25 by the page step, 25 to 100 by End.
    QCOMPARE(changed.size(), 3);
}

QTEST_MAIN(tst_ColorTrackSlider)
#include "tst_ColorTrackSlider.moc"
