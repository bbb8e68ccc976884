// hueset-render-icon: renders an SVG file into a square PNG, so every installed icon size is
// drawn from the vector picture rather than scaled from another bitmap.
//   hueset-render-icon INPUT.svg SIZE OUTPUT.png
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fputs("usage: hueset-render-icon INPUT.svg SIZE OUTPUT.png\n", stderr);
        return 2;
    }
    bool SizeOk = false;
    const int Size = QString::fromLocal8Bit(argv[2]).toInt(&SizeOk);
    if (!SizeOk || Size < 1 || Size > 4096) {
        std::fprintf(stderr, "hueset-render-icon: bad size %s\n", argv[2]);
        return 2;
    }
    QSvgRenderer Renderer(QString::fromLocal8Bit(argv[1]));
    if (!Renderer.isValid()) {
        std::fprintf(stderr, "hueset-render-icon: cannot read %s\n", argv[1]);
        return 1;
    }
    QImage Image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::transparent);
    {
        QPainter Painter(&Image);
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.setRenderHint(QPainter::SmoothPixmapTransform);
        Renderer.render(&Painter, QRectF(0, 0, Size, Size));
    }
    if (!Image.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "hueset-render-icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
