#pragma once

#include "color/Color.h"

#include <QImage>
#include <QSlider>

#include <functional>

/// A horizontal slider whose track shows the colour each value would give, so
/// the user sees where a move leads. The track is drawn from TrackColor, asked
/// again after InvalidateTrack.
class TColorTrackSlider : public QSlider {
    Q_OBJECT

public:
    explicit TColorTrackSlider(QWidget *Parent = nullptr);

    using TTrackColor = std::function<TColor(int Value)>;
    void SetTrackColor(TTrackColor TrackColor);
    /// The colours of the track changed (the colour it is built around did).
    void InvalidateTrack();

    /// The part of the widget the track fills.
    QRect TrackRect() const;
    /// The value shown at x inside the track.
    int ValueAtX(int X) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    TTrackColor FTrackColor;
    QImage FTrack;
};
