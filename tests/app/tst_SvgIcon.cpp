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
    QStringList Files;
    for (int Index = 0; Index < miCount; ++Index) {
        const QString File = MainImageFile(Index);
        QVERIFY2(QFile::exists(File), qPrintable(File));
        QVERIFY2(!Files.contains(File), qPrintable(File));
        Files << File;
        const QImage Picture = MainImage(Index).pixmap(QSize(20, 20)).toImage();
        QCOMPARE(Picture.size(), QSize(20, 20));
        QVERIFY2(OpaquePixels(Picture) > 20, qPrintable(File));
    }
    QCOMPARE(MainImageFile(miOpen), QString(":/icons/open.svg"));
    QCOMPARE(MainImageFile(miClipboardPaste), QString(":/icons/clipboard_paste.svg"));
}

void tst_SvgIcon::ImageOutsideTheListIsNull()
{
    QVERIFY(MainImage(-1).isNull());
    QVERIFY(MainImage(miCount).isNull());
    QVERIFY(MainImageFile(miCount).isEmpty());
}

void tst_SvgIcon::FileIsReadOnlyWhenFirstShown()
{
    // The file is written after the icon was made: only a lazy icon shows it.
    QTemporaryDir Dir;
    const QString Path = Dir.filePath("late.svg");
    const QIcon Icon = LazySvgIcon(Path);
    QVERIFY(WriteAll(Path, R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                           R"(<rect width="10" height="10" fill="#ff0000"/></svg>)"));
    const QImage Picture = Icon.pixmap(QSize(10, 10)).toImage();
    QCOMPARE(Picture.pixelColor(5, 5), QColor(255, 0, 0));
}

void tst_SvgIcon::MissingFileGivesEmptyPicture()
{
    const QIcon Icon = LazySvgIcon(QStringLiteral(":/icons/no_such_picture.svg"));
    const QImage Picture = Icon.pixmap(QSize(16, 16)).toImage();
    QCOMPARE(OpaquePixels(Picture), 0);
}

void tst_SvgIcon::DisabledLookDiffersFromNormal()
{
    const QIcon Icon = MainImage(miAddButton);
    const QImage Normal = Icon.pixmap(QSize(20, 20), QIcon::Normal).toImage();
    const QImage Disabled = Icon.pixmap(QSize(20, 20), QIcon::Disabled).toImage();
    QCOMPARE(Disabled.size(), Normal.size());
    QVERIFY(Disabled != Normal);
    QVERIFY(OpaquePixels(Disabled) > 0);
}

void tst_SvgIcon::PictureScalesToTheAskedSize()
{
    const QIcon Icon = MainImage(miOk);
    QCOMPARE(Icon.pixmap(QSize(16, 16)).size(), QSize(16, 16));
    QCOMPARE(Icon.pixmap(QSize(32, 32)).size(), QSize(32, 32));
}

void tst_SvgIcon::PictureIsRenderedAtThePixelRatio_data()
{
    QTest::addColumn<qreal>("Ratio");
    QTest::addColumn<bool>("Painted");
    for (const qreal Ratio : {1.0, 1.5, 2.0}) {
        QTest::addRow("pixmap at %g", Ratio) << Ratio << false;
        QTest::addRow("painted at %g", Ratio) << Ratio << true;
    }
}

void tst_SvgIcon::PictureIsRenderedAtThePixelRatio()
{
    // A picture rendered at 20 x 20 and scaled up would differ from the SVG
    // rendered at the device size along every slanted or curved edge.
    QFETCH(qreal, Ratio);
    QFETCH(bool, Painted);
    const QSize Logical(20, 20);
    const QSize Device = (QSizeF(Logical) * Ratio).toSize();
    for (int Index = 0; Index < miCount; ++Index) {
        const QIcon Icon = MainImage(Index);
        QImage Shown;
        if (Painted) {
            Shown = QImage(Device, QImage::Format_ARGB32_Premultiplied);
            Shown.setDevicePixelRatio(Ratio);
            Shown.fill(Qt::transparent);
            QPainter Painter(&Shown);
            Icon.paint(&Painter, QRect(QPoint(0, 0), Logical));
        } else {
            const QPixmap Pixmap = Icon.pixmap(Logical, Ratio);
            QCOMPARE(Pixmap.devicePixelRatio(), Ratio);
            Shown = Pixmap.toImage();
        }
        QCOMPARE(Shown.size(), Device);
        const QImage Expected = RenderedDirectly(MainImageFile(Index), Device);
        QVERIFY2(Shown.convertToFormat(QImage::Format_ARGB32_Premultiplied) == Expected,
                 qPrintable(MainImageFile(Index)));
    }
}

QTEST_MAIN(tst_SvgIcon)
#include "tst_SvgIcon.moc"
