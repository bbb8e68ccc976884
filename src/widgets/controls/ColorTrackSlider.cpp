#include "controls/ColorTrackSlider.h"

#include "colors/QtColor.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace {

constexpr int TrackHeight = 12;

} // namespace

TColorTrackSlider::TColorTrackSlider(QWidget *Parent) : QSlider(Qt::Horizontal, Parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TColorTrackSlider::SetTrackColor(TTrackColor TrackColor)
{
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
    return {handle / 2, (height() - TrackHeight) / 2, std::max(1, width() - handle), TrackHeight};
}

int TColorTrackSlider::ValueAtX(int X) const
{
    const QRect track = TrackRect();
    return QStyle::sliderValueFromPosition(minimum(), maximum(), X - track.left(), track.width() - 1);
}

void TColorTrackSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect track = TrackRect();
    if (FTrackColor && (FTrack.isNull() || FTrack.width() != track.width())) {
        FTrack = QImage(track.width(), 1, QImage::Format_RGB32);
        for (int x = 0; x < track.width(); ++x)
            FTrack.setPixelColor(x, 0, ToQColor(FTrackColor(ValueAtX(track.left() + x))));
    }
    if (!FTrack.isNull())
        painter.drawImage(track, FTrack);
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
