/*
 * Supplies icons that are drawn from an SVG file on demand. LazySvgIcon only stores the file name
 * in an icon engine; the painting and pixmap requests of QIcon all end in pixmap(), which looks in
 * a cache first and then either renders the picture or derives a styled look from the normal one.
 */
#include "app/SvgIcon.h"

#include "controls/Canvas.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <memory>

namespace {

class TLazySvgIconEngine : public QIconEngine {
public:
    explicit TLazySvgIconEngine(QString FileName) : FFileName(std::move(FileName)) {}

    // The clone shares only the file name; it reads the file again and fills its own cache.
    QIconEngine *clone() const override { return new TLazySvgIconEngine(FFileName); }
    QString key() const override { return QStringLiteral("TLazySvgIconEngine"); }
    QSize actualSize(const QSize &Size, QIcon::Mode, QIcon::State) override { return Size; }

    void paint(QPainter *Painter, const QRect &Rect, QIcon::Mode Mode, QIcon::State State) override
    {
        // Rendered at the target's device pixels, so that nothing is scaled up.
        const qreal ratio = PainterPixelRatio(*Painter);
        // A 16 by 16 rectangle at ratio 1.5 asks for 24 by 24 pixels, which the ratio set below
        // maps back to 16 by 16.
        QPixmap image = pixmap((QSizeF(Rect.size()) * ratio).toSize(), Mode, State);
        image.setDevicePixelRatio(ratio);
        Painter->drawPixmap(Rect, image);
    }

    // Size is in device pixels; the picture is rendered at exactly that size.
    QPixmap scaledPixmap(const QSize &Size, QIcon::Mode Mode, QIcon::State State, qreal Scale) override
    {
        QPixmap result = pixmap(Size, Mode, State);
        // The ratio is set on a copy, so the cached pixmap keeps its own.
        result.setDevicePixelRatio(Scale);
        return result;
    }

    QPixmap pixmap(const QSize &Size, QIcon::Mode Mode, QIcon::State) override
    {
        if (Size.isEmpty())
            return {};
        // The states share one picture; the mode decides the look.
        const quint64 key = (quint64(Size.width()) << 32) | (quint64(Size.height()) << 8) | quint64(Mode);
        // The key holds the width from bit 32, the height from bit 8 and the mode in the low byte,
        // so heights must stay below 2^24.
        if (const auto it = FCache.constFind(key); it != FCache.constEnd())
            return *it;
        QPixmap result = Mode == QIcon::Normal || Mode == QIcon::Active ? Render(Size) : Derived(Size, Mode);
        FCache.insert(key, result);
        return result;
    }

private:
    QPixmap Render(const QSize &Size)
    {
        if (!FRenderer)
            FRenderer = std::make_unique<QSvgRenderer>(FFileName);
        QPixmap result(Size);
        result.fill(Qt::transparent);
        // An unreadable file leaves the pixmap transparent, and that result is cached too.
        if (FRenderer->isValid()) {
            QPainter painter(&result);
            FRenderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(Size)));
        }
        return result;
    }

    QPixmap Derived(const QSize &Size, QIcon::Mode Mode)
    {
        // This goes back through the cache, and ends there because Normal is never derived.
        const QPixmap base = pixmap(Size, QIcon::Normal, QIcon::Off);
        QStyleOption option;
        option.palette = QApplication::palette();
        const QPixmap styled = QApplication::style()->generatedIconPixmap(Mode, base, &option);
        return styled.isNull() ? base : styled;
    }

    QString FFileName;
    std::unique_ptr<QSvgRenderer> FRenderer;
    QHash<quint64, QPixmap> FCache;
};

} // namespace

QIcon LazySvgIcon(const QString &FileName)
{
    return QIcon(new TLazySvgIconEngine(FileName));
}
