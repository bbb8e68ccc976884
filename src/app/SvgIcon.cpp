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

    QIconEngine *clone() const override { return new TLazySvgIconEngine(FFileName); }
    QString key() const override { return QStringLiteral("TLazySvgIconEngine"); }
    QSize actualSize(const QSize &Size, QIcon::Mode, QIcon::State) override { return Size; }

    void paint(QPainter *Painter, const QRect &Rect, QIcon::Mode Mode, QIcon::State State) override
    {
        // Rendered at the target's device pixels, so that nothing is scaled up.
        const qreal Ratio = PainterPixelRatio(*Painter);
        QPixmap Pixmap = pixmap((QSizeF(Rect.size()) * Ratio).toSize(), Mode, State);
        Pixmap.setDevicePixelRatio(Ratio);
        Painter->drawPixmap(Rect, Pixmap);
    }

    // Size is in device pixels; the picture is rendered at exactly that size.
    QPixmap scaledPixmap(const QSize &Size, QIcon::Mode Mode, QIcon::State State, qreal Scale) override
    {
        QPixmap Result = pixmap(Size, Mode, State);
        Result.setDevicePixelRatio(Scale);
        return Result;
    }

    QPixmap pixmap(const QSize &Size, QIcon::Mode Mode, QIcon::State) override
    {
        if (Size.isEmpty())
            return {};
        // The states share one picture; the mode decides the look.
        const quint64 Key = (quint64(Size.width()) << 32) | (quint64(Size.height()) << 8) | quint64(Mode);
        if (const auto It = FCache.constFind(Key); It != FCache.constEnd())
            return *It;
        QPixmap Result = Mode == QIcon::Normal || Mode == QIcon::Active ? Render(Size) : Derived(Size, Mode);
        FCache.insert(Key, Result);
        return Result;
    }

private:
    QPixmap Render(const QSize &Size)
    {
        if (!FRenderer)
            FRenderer = std::make_unique<QSvgRenderer>(FFileName);
        QPixmap Result(Size);
        Result.fill(Qt::transparent);
        if (FRenderer->isValid()) {
            QPainter Painter(&Result);
            FRenderer->render(&Painter, QRectF(QPointF(0, 0), QSizeF(Size)));
        }
        return Result;
    }

    QPixmap Derived(const QSize &Size, QIcon::Mode Mode)
    {
        const QPixmap Base = pixmap(Size, QIcon::Normal, QIcon::Off);
        QStyleOption Option;
        Option.palette = QApplication::palette();
        const QPixmap Styled = QApplication::style()->generatedIconPixmap(Mode, Base, &Option);
        return Styled.isNull() ? Base : Styled;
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
