/*
 * Checks the icons of the main image list from the index down to the drawn pixels. MainImage turns
 * an index into a QIcon and MainImageFile turns the same index into the path of its SVG, so a test
 * can compare what an icon shows with the SVG rendered apart from it. LazySvgIcon gets paths of
 * the tests' own, for a file that is written late or does not exist. The tests share no state and
 * can run in any order.
 */
#include "app/MainImages.h"
#include "app/SvgIcon.h"

#include "IconPixels.h"
#include "TestFiles.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

class tst_SvgIcon : public QObject {
    Q_OBJECT

private slots:
    void EveryImageOfTheListRenders();
    void ImageOutsideTheListIsNull();
    void FileIsReadOnlyWhenFirstShown();
    void MissingFileGivesEmptyPicture();
    void DisabledLookDiffersFromNormal();
    void PictureScalesToTheAskedSize();
    void PictureIsRenderedAtThePixelRatio_data();
    void PictureIsRenderedAtThePixelRatio();
};

void tst_SvgIcon::EveryImageOfTheListRenders()
{
    QStringList files;
    for (int index = 0; index < miCount; ++index) {
        const QString file = MainImageFile(index);
        QVERIFY2(QFile::exists(file), qPrintable(file));
        // Two indexes with the same file would mean a slip in the list, which rendering alone
        // would not show.
        QVERIFY2(!files.contains(file), qPrintable(file));
        files << file;
        const QImage picture = MainImage(index).pixmap(QSize(20, 20)).toImage();
        QCOMPARE(picture.size(), QSize(20, 20));
        // A blank picture of the right size passes the check above, so more than 20 of the 400
        // pixels must be opaque.
        QVERIFY2(OpaquePixels(picture) > 20, qPrintable(file));
    }
    // The loop would still pass if two entries changed places; these two samples tie a constant to
    // its file.
    QCOMPARE(MainImageFile(miOpen), QString(":/icons/open.svg"));
    QCOMPARE(MainImageFile(miClipboardPaste), QString(":/icons/clipboard_paste.svg"));
}

void tst_SvgIcon::ImageOutsideTheListIsNull()
{
    QVERIFY(MainImage(-1).isNull());
    // miCount is one past the last valid index.
    QVERIFY(MainImage(miCount).isNull());
    QVERIFY(MainImageFile(miCount).isEmpty());
}

void tst_SvgIcon::FileIsReadOnlyWhenFirstShown()
{
    // The file is written after the icon was made: only a lazy icon shows it.
    QTemporaryDir dir;
    const QString path = dir.filePath("late.svg");
    const QIcon icon = LazySvgIcon(path);
    QVERIFY(WriteAll(path, R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                           R"(<rect width="10" height="10" fill="#ff0000"/></svg>)"));
    const QImage picture = icon.pixmap(QSize(10, 10)).toImage();
    QCOMPARE(picture.pixelColor(5, 5), QColor(255, 0, 0));
}

void tst_SvgIcon::MissingFileGivesEmptyPicture()
{
    const QIcon icon = LazySvgIcon(QStringLiteral(":/icons/no_such_picture.svg"));
    const QImage picture = icon.pixmap(QSize(16, 16)).toImage();
    QCOMPARE(OpaquePixels(picture), 0);
}

void tst_SvgIcon::DisabledLookDiffersFromNormal()
{
    const QIcon icon = MainImage(miAddButton);
    const QImage normal = icon.pixmap(QSize(20, 20), QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(20, 20), QIcon::Disabled).toImage();
    // Pictures of different size are unequal anyway, so the sizes must match before the next check
    // says something about the look.
    QCOMPARE(disabled.size(), normal.size());
    QVERIFY(disabled != normal);
    // A fully transparent picture would also differ from the normal one.
    QVERIFY(OpaquePixels(disabled) > 0);
}

void tst_SvgIcon::PictureScalesToTheAskedSize()
{
    const QIcon icon = MainImage(miOk);
    QCOMPARE(icon.pixmap(QSize(16, 16)).size(), QSize(16, 16));
    QCOMPARE(icon.pixmap(QSize(32, 32)).size(), QSize(32, 32));
}

void tst_SvgIcon::PictureIsRenderedAtThePixelRatio_data()
{
    QTest::addColumn<qreal>("Ratio");
    QTest::addColumn<bool>("Painted");
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        QTest::addRow("pixmap at %g", ratio) << ratio << false;
        QTest::addRow("painted at %g", ratio) << ratio << true;
    }
}

void tst_SvgIcon::PictureIsRenderedAtThePixelRatio()
{
    // A picture rendered at 20 x 20 and scaled up would differ from the SVG
    // rendered at the device size along every slanted or curved edge.
    QFETCH(qreal, Ratio);
    QFETCH(bool, Painted);
    const QSize logical(20, 20);
    // With a ratio of 1.5 the 20 x 20 icon needs 30 x 30 device pixels.
    const QSize device = (QSizeF(logical) * Ratio).toSize();
    for (int index = 0; index < miCount; ++index) {
        const QIcon icon = MainImage(index);
        QImage shown;
        if (Painted) {
            shown = QImage(device, QImage::Format_ARGB32_Premultiplied);
            // The ratio is set before the painter starts, so the logical 20 x 20 rectangle covers
            // the whole device picture.
            shown.setDevicePixelRatio(Ratio);
            // A new QImage holds undefined pixels, which would spoil the exact comparison below.
            shown.fill(Qt::transparent);
            QPainter painter(&shown);
            icon.paint(&painter, QRect(QPoint(0, 0), logical));
        } else {
            const QPixmap pixmap = icon.pixmap(logical, Ratio);
            QCOMPARE(pixmap.devicePixelRatio(), Ratio);
            shown = pixmap.toImage();
        }
        QCOMPARE(shown.size(), device);
        const QImage expected = RenderedDirectly(MainImageFile(index), device);
        // The comparison has no tolerance, so both pictures must be in the same pixel format
        // first.
        QVERIFY2(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied) == expected,
                 qPrintable(MainImageFile(index)));
    }
}

QTEST_MAIN(tst_SvgIcon)
#include "tst_SvgIcon.moc"
