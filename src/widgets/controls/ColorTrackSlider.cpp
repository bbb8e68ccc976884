/*
 * Paints a slider's groove as a strip of the colours its values stand for, leaving only the handle
 * to the style. The colour function is sampled into the one-row image FTrack during paintEvent,
 * and that image is reused until InvalidateTrack empties it or a new width changes the number of
 * samples. TrackRect supplies the geometry for both painting and ValueAtX, so colours and
 * positions agree.
 */
#include "controls/ColorTrackSlider.h"

#include "colors/QtColor.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace {

constexpr int TrackHeight = 12;
// The track's colours are worked out every few pixels and blended between:
// the colours change smoothly, and each one may cost a gamut mapping.
constexpr int SampleSpacing = 3;

} // namespace

TColorTrackSlider::TColorTrackSlider(QWidget *Parent) : QSlider(Qt::Horizontal, Parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TColorTrackSlider::SetTrackColor(TTrackColor TrackColor)
{
    // An empty function is accepted: paintEvent then leaves out the strip and draws just frame and
    // handle.
    FTrackColor = std::move(TrackColor);
    InvalidateTrack();
}

void TColorTrackSlider::InvalidateTrack()
{
    FTrack = QImage();
    update();
}

QSize TColorTrackSlider::sizeHint() const
{
    const QSize base = QSlider::sizeHint();
    return {std::max(base.width(), 160), std::max(base.height(), TrackHeight + 8)};
}

QRect TColorTrackSlider::TrackRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const int handle = style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
    // Inset by half a handle on each side: a width of 160 with a handle of 10 gives x = 5 and a
    // track of 150.
    return {handle / 2, (height() - TrackHeight) / 2, std::max(1, width() - handle), TrackHeight};
}

int TColorTrackSlider::ValueAtX(int X) const
{
    const QRect track = TrackRect();
    // The span is width - 1, so the track's first pixel gives the minimum and its last the
    // maximum.
    return QStyle::sliderValueFromPosition(minimum(), maximum(), X - track.left(), track.width() - 1);
}

void TColorTrackSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect track = TrackRect();
    // A track of 150 gives 152 / 3 + 1 = 51 samples. At least two are needed, as samples - 1 is a
    // divisor below.
    const int samples = std::max(2, (track.width() + SampleSpacing - 1) / SampleSpacing + 1);
    if (FTrackColor && (FTrack.isNull() || FTrack.width() != samples)) {
        FTrack = QImage(samples, 1, QImage::Format_RGB32);
        for (int i = 0; i < samples; ++i) {
            const int x = track.left() + (track.width() - 1) * i / (samples - 1);
            FTrack.setPixelColor(i, 0, ToQColor(FTrackColor(ValueAtX(x))));
        }
    }
    if (!FTrack.isNull()) {
        // Sample i sits at the centre of the i-th of the scaled pixels, so the ends
        // show the end values.
        painter.save();
        painter.setClipRect(track);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const double step = double(track.width() - 1) / (samples - 1);
        painter.drawImage(QRectF(track.left() - step / 2, track.top(), step * samples, track.height()),
                          FTrack);
        painter.restore();
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(track.adjusted(0, 0, -1, -1));

    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = track.adjusted(-2, -2, 2, 2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
