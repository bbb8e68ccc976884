/*
 * Maps between widget and image coordinates with two shared values: a widget point is (image point
 * - FOrigin) * FZoom, and painting, hit tests and the magnifier rely on that. Code that changes
 * either value calls ClampOrigin afterwards and then repaints. Mouse and keyboard both move the
 * current pixel through SetCurrentPixel and take it through Pick. FFitted records whether a resize
 * should fit the image again or keep the user's zoom.
 */
#include "picker/ImagePickView.h"

#include "color/ColorNotations.h"
#include "picker/Magnifier.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// One wheel notch or key press zooms by this factor.
constexpr double ZoomStep = 1.25;
// A press that moves farther than this is a drag, not a pick.
constexpr double DragDistance = 4;

} // namespace

TImagePickView::TImagePickView(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("ImagePickView"));
    setAccessibleName(QStringLiteral("Image to pick from"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(200, 150);
    setCursor(Qt::CrossCursor);
}

void TImagePickView::SetImage(const QImage &Image)
{
    FImage = Image;
    FCurrent.reset();
    FitToView();
}

// The lower zoom limit is the fit for an image larger than the view and 1 for a smaller one. In an
// 800 x 400 view, a 1600 x 1200 image gives min(0.5, 0.333) = 0.333, while a 200 x 100 image has a
// fit of 4 and so gives 1.
double TImagePickView::MinZoom() const
{
    if (FImage.isNull() || width() <= 0 || height() <= 0)
        return 1;
    const double fit = std::min(double(width()) / FImage.width(), double(height()) / FImage.height());
    return std::min(1.0, fit);
}

void TImagePickView::FitToView()
{
    FFitted = true;
    if (FImage.isNull())
        return;
    const double fit = std::min(double(width()) / FImage.width(), double(height()) / FImage.height());
    // A small image is enlarged up to the maximum. For a view without area the fit is 0, but
    // MinZoom gives 1, so FZoom stays above zero and can be divided by.
    FZoom = std::clamp(fit, MinZoom(), ImagePickMaxZoom);
    ClampOrigin();
    update();
}

void TImagePickView::SetZoom(double Zoom, QPointF Anchor)
{
    if (FImage.isNull())
        return;
    // The point under Anchor is read at the old zoom, then the origin is solved for the new one.
    // With origin 10, anchor 100 and zoom 2 the point is 60; at zoom 4 the origin becomes 60 - 25
    // = 35. ClampOrigin may still shift it near an edge.
    const QPointF imagePoint = FOrigin + Anchor / FZoom;
    FZoom = std::clamp(Zoom, MinZoom(), ImagePickMaxZoom);
    FOrigin = imagePoint - Anchor / FZoom;
    FFitted = false;
    ClampOrigin();
    update();
}

// Keeps the image in view; an image smaller than the view is centred.
void TImagePickView::ClampOrigin()
{
    // Works in image pixels. An image 100 wide in a view showing 160 gets origin -30, leaving 30
    // free on both sides; one 300 wide may scroll from 0 to 140.
    const auto clampAxis = [](double Origin, double ImageSize, double ViewSize) {
        if (ImageSize <= ViewSize)
            return -(ViewSize - ImageSize) / 2;
        return std::clamp(Origin, 0.0, ImageSize - ViewSize);
    };
    FOrigin.setX(clampAxis(FOrigin.x(), FImage.width(), width() / FZoom));
    FOrigin.setY(clampAxis(FOrigin.y(), FImage.height(), height() / FZoom));
}

std::optional<QPoint> TImagePickView::PixelAt(QPointF Point) const
{
    if (FImage.isNull())
        return std::nullopt;
    const QPointF p = FOrigin + Point / FZoom;
    // Rounding down matters left of and above the image: -0.3 becomes -1 and is rejected, where a
    // plain cast would give pixel 0.
    const int x = int(std::floor(p.x()));
    const int y = int(std::floor(p.y()));
    if (x < 0 || y < 0 || x >= FImage.width() || y >= FImage.height())
        return std::nullopt;
    return QPoint(x, y);
}

QRectF TImagePickView::PixelRect(QPoint Pixel) const
{
    return {(Pixel.x() - FOrigin.x()) * FZoom, (Pixel.y() - FOrigin.y()) * FZoom, FZoom, FZoom};
}

TColor TImagePickView::PixelColor(QPoint Pixel) const
{
    const QRgb rgb = FImage.pixel(Pixel);
    return RgbToColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void TImagePickView::SetCurrentPixel(QPoint Pixel)
{
    if (FImage.isNull())
        return;
    Pixel.setX(std::clamp(Pixel.x(), 0, FImage.width() - 1));
    Pixel.setY(std::clamp(Pixel.y(), 0, FImage.height() - 1));
    // An unchanged pixel causes neither a repaint nor a signal, so mouse moves within one enlarged
    // pixel cost little.
    if (FCurrent == Pixel)
        return;
    FCurrent = Pixel;
    update();
    emit CurrentPixelChanged(Pixel, PixelColor(Pixel));
}

// Pixel must already lie inside the image: SetCurrentPixel clamps only its own copy, and
// PixelColor reads the value passed here.
void TImagePickView::Pick(QPoint Pixel)
{
    SetCurrentPixel(Pixel);
    emit ColorPicked(PixelColor(Pixel));
}

// Does nothing while the whole cell is visible; otherwise centres the pixel. In a view 400 wide at
// zoom 8, pixel 100 gives origin 100.5 - 25 = 75.5 before clamping. The caller has to repaint.
void TImagePickView::ScrollToPixel(QPoint Pixel)
{
    const QRectF cell = PixelRect(Pixel);
    if (rect().contains(cell.toAlignedRect()))
        return;
    FOrigin = QPointF(Pixel) + QPointF(0.5, 0.5) - QPointF(width(), height()) / (2 * FZoom);
    ClampOrigin();
}

void TImagePickView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
    if (FImage.isNull())
        return;
    // Only the visible part of the image is drawn: at 32 x the whole would be enormous.
    const QRectF visible(FOrigin, QSizeF(width() / FZoom, height() / FZoom));
    // Rounding outwards includes pixels cut by the view's edge, and the intersection drops the
    // empty margin around a centred image.
    const QRect source = visible.toAlignedRect().intersected(FImage.rect());
    if (source.isEmpty())
        return;
    // Computed from the rounded source, so it may start outside the widget; using the widget's
    // rectangle instead would stretch the pixels away from PixelRect.
    const QRectF target((source.x() - FOrigin.x()) * FZoom, (source.y() - FOrigin.y()) * FZoom,
                        source.width() * FZoom, source.height() * FZoom);
    // Smoothing applies only when shrinking; enlarged pixels keep hard edges and their own
    // colours.
    p.setRenderHint(QPainter::SmoothPixmapTransform, FZoom < 1);
    p.drawImage(target, FImage, source);

    if (FZoom >= ImagePickGridZoom) {
        p.setPen(QColor(128, 128, 128, 110));
        // right() is the last column itself, so one more step draws the line that closes it.
        for (int x = source.left(); x <= source.right() + 1; ++x) {
            const double wx = std::round((x - FOrigin.x()) * FZoom);
            p.drawLine(QPointF(wx, target.top()), QPointF(wx, target.bottom()));
        }
        for (int y = source.top(); y <= source.bottom() + 1; ++y) {
            const double wy = std::round((y - FOrigin.y()) * FZoom);
            p.drawLine(QPointF(target.left(), wy), QPointF(target.right(), wy));
        }
    }
    if (FCurrent) {
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(Qt::NoBrush);
        // A one-unit pen draws the right and bottom edges just past the rectangle, so this shift
        // puts the frame around the pixel instead of over it. Black dots over white show on light
        // and dark images.
        const QRectF cell = PixelRect(*FCurrent).adjusted(-1, -1, 0, 0);
        p.drawRect(cell);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(cell);
        PaintMagnifierAt(p, *FCurrent);
    }
}

void TImagePickView::PaintMagnifierAt(QPainter &P, QPoint Pixel)
{
    const QPoint hotSpot = PixelRect(Pixel).center().toPoint();
    const QRect box = MagnifierRect(hotSpot, rect());
    PaintMagnifier(P, box, FImage, Pixel, ColorToHtmlStr(PixelColor(Pixel), u"#", true));
}

void TImagePickView::resizeEvent(QResizeEvent *)
{
    if (FFitted)
        FitToView();
    else
        SetZoom(FZoom, QPointF());
}

void TImagePickView::wheelEvent(QWheelEvent *Event)
{
    // Angles come in eighths of a degree, 120 to a usual notch. A delta of 240 gives 2 notches, a
    // factor of 1.5625.
    const int notches = Event->angleDelta().y() / 120;
    if (notches == 0)
        return;
    SetZoom(FZoom * std::pow(ZoomStep, notches), Event->position());
    // Clamping can slide the image under a still cursor, so the pixel is looked up again.
    if (const auto pixel = PixelAt(Event->position()))
        SetCurrentPixel(*pixel);
    Event->accept();
}

void TImagePickView::mousePressEvent(QMouseEvent *Event)
{
    setFocus(Qt::MouseFocusReason);
    FPressAt = Event->position();
    FPressOrigin = FOrigin;
    // Other buttons count as dragging from the start: they pan without the distance threshold and
    // cannot pick.
    FDragging = Event->button() != Qt::LeftButton;
}

void TImagePickView::mouseMoveEvent(QMouseEvent *Event)
{
    if (FPressAt) {
        const QPointF moved = Event->position() - *FPressAt;
        if (!FDragging && std::hypot(moved.x(), moved.y()) > DragDistance)
            FDragging = true;
        if (FDragging) {
            // Measured from the origin at the press, not from the last move, so clamping at an
            // edge adds no drift. At zoom 4, 40 units to the right lower the origin by 10.
            FOrigin = FPressOrigin - moved / FZoom;
            FFitted = false;
            ClampOrigin();
            update();
        }
    }
    if (const auto pixel = PixelAt(Event->position()))
        SetCurrentPixel(*pixel);
}

void TImagePickView::mouseReleaseEvent(QMouseEvent *Event)
{
    // Must be read before the reset below. A drag that returns to its start is still no click, as
    // FDragging stays set until the release.
    const bool click = FPressAt && !FDragging && Event->button() == Qt::LeftButton;
    FPressAt.reset();
    FDragging = false;
    if (click)
        if (const auto pixel = PixelAt(Event->position()))
            Pick(*pixel);
}

void TImagePickView::keyPressEvent(QKeyEvent *Event)
{
    if (FImage.isNull()) {
        QWidget::keyPressEvent(Event);
        return;
    }
    const int step = Event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    // Without a current pixel the keys start from the one at the view's centre, or from 0, 0 if
    // there is none.
    const QPoint current =
        FCurrent.value_or(PixelAt(QPointF(width() / 2.0, height() / 2.0)).value_or(QPoint()));
    QPoint move;
    switch (Event->key()) {
    case Qt::Key_Left:
        move = {-step, 0};
        break;
    case Qt::Key_Right:
        move = {step, 0};
        break;
    case Qt::Key_Up:
        move = {0, -step};
        break;
    case Qt::Key_Down:
        move = {0, step};
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        SetZoom(FZoom * ZoomStep,
                FCurrent ? PixelRect(current).center() : QPointF(width() / 2.0, height() / 2.0));
        return;
    case Qt::Key_Minus:
        SetZoom(FZoom / ZoomStep,
                FCurrent ? PixelRect(current).center() : QPointF(width() / 2.0, height() / 2.0));
        return;
    case Qt::Key_0:
        FitToView();
        return;
    case Qt::Key_1:
        SetZoom(1, PixelRect(current).center());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Pick(current);
        return;
    default:
        QWidget::keyPressEvent(Event);
        return;
    }
    // The clamping stops the move at the image's edge. FCurrent is set afterwards because the
    // image is not null, so it can be dereferenced.
    SetCurrentPixel(current + move);
    ScrollToPixel(*FCurrent);
    update();
}

void TImagePickView::leaveEvent(QEvent *)
{
    // Forgets an unfinished press, so later moves do not continue its drag.
    FPressAt.reset();
    FDragging = false;
}
