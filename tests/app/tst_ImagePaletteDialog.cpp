/*
 * Checks the dialog that extracts a palette from an image. Blocks supplies a picture whose colours
 * and shares are known exactly, and SetImage starts the extraction. The tests then read the swatch
 * list, the markers in the preview and the final choice. Changing the count or the order updates
 * the results in place, without setting the image again. The last test passes the results to
 * ImagePaletteRows, which makes the named palette rows.
 */
#include "app/ImageCommands.h"
#include "app/ImagePaletteDialog.h"
#include "image/ImageDecoding.h"

#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

namespace {

// Blue 50 % on the left, red 30 %, then white 20 % on the right.
QImage Blocks()
{
    // The widths 100, 60 and 40 of 200 give the shares 50, 30 and 20 %. Several tests rely on
    // these numbers, so a changed block means changed expectations.
    QImage image(200, 80, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 100, 80, QColor(0, 0, 255));
    p.fillRect(100, 0, 60, 80, QColor(255, 0, 0));
    p.fillRect(160, 0, 40, 80, QColor(255, 255, 255));
    return image;
}

// Keeps the dialog's order and drops shares and positions, so that the order can be compared on
// its own.
std::vector<TColor> ColorsOf(const TImagePaletteDialog &Dialog)
{
    std::vector<TColor> colors;
    for (const TExtractedColor &color : Dialog.Colors())
        colors.push_back(color.Color);
    return colors;
}

} // namespace

class tst_ImagePaletteDialog : public QObject {
    Q_OBJECT

private slots:
    void ShowsTheSwatchesWithTheirShares();
    void SliderRecomputes();
    void OrderByHue();
    void MarkersSitOnTheirColors();
    void ButtonsTellTheChoice_data();
    void ButtonsTellTheChoice();
    void RowsAreNamedAfterTheGroup();
};

void tst_ImagePaletteDialog::ShowsTheSwatchesWithTheirShares()
{
    TImagePaletteDialog dialog;
    dialog.SetImage(Blocks(), QStringLiteral("flags"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Palette from flags"));
    QCOMPARE(dialog.ColorCount(), DefaultExtractedColors);
    // The count is an upper limit: the image has only three colours, so there are three swatches
    // whatever more was asked for.
    QCOMPARE(dialog.Swatches()->count(), 3);
    QCOMPARE(dialog.Swatches()->item(0)->text(), QStringLiteral("blue, 50 %  #0000FF"));
    QCOMPARE(dialog.Swatches()->item(1)->text(), QStringLiteral("red, 30 %  #FF0000"));
    QCOMPARE(dialog.Swatches()->item(2)->text(), QStringLiteral("white, 20 %  #FFFFFF"));
    QCOMPARE(dialog.CountSlider()->accessibleName(), QStringLiteral("Number of colors"));
}

void tst_ImagePaletteDialog::SliderRecomputes()
{
    TImagePaletteDialog dialog;
    dialog.SetImage(Blocks(), QStringLiteral("flags"));
    // Created after SetImage, so only changes made by the slider are counted.
    QSignalSpy changed(&dialog, &TImagePaletteDialog::ColorsChanged);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.CountSlider()->setFocus();
    // Down to the least, 2: blue stays, red and white merge.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(dialog.CountSlider(), Qt::Key_Left);
    QCOMPARE(dialog.ColorCount(), MinExtractedColors);
    // One signal for each step down to the minimum. Presses at the end of the slider change
    // nothing and must not add to the count.
    QCOMPARE(changed.count(), DefaultExtractedColors - MinExtractedColors);
    QCOMPARE(dialog.Swatches()->count(), 2);
    QCOMPARE(dialog.Colors().at(0).Color, RgbToColor(0, 0, 255));
    // Red and white merge, and their shares add up: 0.3 + 0.2 = 0.5.
    QVERIFY(std::abs(dialog.Colors().at(1).Share - 0.5) < 1e-9);
    QTest::keyClick(dialog.CountSlider(), Qt::Key_Right);
    QCOMPARE(dialog.Swatches()->count(), 3);
}

void tst_ImagePaletteDialog::OrderByHue()
{
    TImagePaletteDialog dialog;
    dialog.SetImage(Blocks(), QStringLiteral("flags"));
    dialog.SetOrder(TExtractedOrder::ByHue);
    // White has no hue and comes before the hues; red at 0 degrees precedes blue at 240.
    QCOMPARE(ColorsOf(dialog), (std::vector<TColor>{clWhite, clRed, clBlue}));
    QCOMPARE(dialog.Swatches()->item(0)->text(), QStringLiteral("white, 20 %  #FFFFFF"));
    // The order holds when the slider recomputes.
    dialog.SetColorCount(5);
    QCOMPARE(ColorsOf(dialog), (std::vector<TColor>{clWhite, clRed, clBlue}));
    dialog.SetOrder(TExtractedOrder::ByShare);
    QCOMPARE(ColorsOf(dialog), (std::vector<TColor>{clBlue, clRed, clWhite}));
}

void tst_ImagePaletteDialog::MarkersSitOnTheirColors()
{
    TImagePaletteDialog dialog;
    dialog.SetImage(Blocks(), QStringLiteral("flags"));
    dialog.resize(900, 500);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *preview = dialog.findChild<QWidget *>(QStringLiteral("ImagePalettePreview"));
    QVERIFY(preview);
    const QImage shot = preview->grab().toImage();
    // Where the image lies in the preview, fitted and centred.
    const QSizeF fitted = QSizeF(200, 80).scaled(QSizeF(preview->size()), Qt::KeepAspectRatio);
    // The image is centred, with empty margins on the axis that does not fit. In a preview of 400
    // x 300, for example, it becomes 400 x 160, the origin is (0, 70) and the scale is 2.
    const QPointF origin((preview->width() - fitted.width()) / 2, (preview->height() - fitted.height()) / 2);
    const double scale = fitted.width() / 200;
    for (const TExtractedColor &color : dialog.Colors()) {
        // Adding 0.5 aims at the middle of the source pixel. With the scale 2, X = 10 lands at 21
        // from the left edge of the image. The result is in widget units but indexes the grabbed
        // pixels, so the two agree at a device pixel ratio of 1.
        const QPoint centre = (origin + QPointF(color.X + 0.5, color.Y + 0.5) * scale).toPoint();
        // The middle of a marker is left open, so the image must show through there unchanged.
        QCOMPARE(shot.pixel(centre), Blocks().pixel(color.X, color.Y));
        // A ring of black and white around it at the marker's radius (larger for the selected
        // swatch), where the image alone
        // would show the block's colour.
        bool ring = false;
        // Walks to the right from the centre, over a range that covers the normal and the larger
        // ring.
        for (int dx = 3; dx <= 14; ++dx) {
            const QRgb p = shot.pixel(centre + QPoint(dx, 0));
            // Brightness alone would not do: qGray of pure blue is 255 * 5 / 32 = 39, already
            // below 40. The pixel must therefore also differ from its block.
            ring = ring || (p != Blocks().pixel(color.X, color.Y) && (qGray(p) < 40 || qGray(p) > 215));
        }
        QVERIFY2(ring, qPrintable(QStringLiteral("no ring around %1, %2").arg(centre.x()).arg(centre.y())));
    }
}

void tst_ImagePaletteDialog::ButtonsTellTheChoice_data()
{
    QTest::addColumn<QString>("Button");
    QTest::addColumn<int>("Choice");
    QTest::newRow("add") << "btnAddAsGroup" << int(TImagePaletteChoice::AddAsGroup);
    QTest::newRow("replace") << "btnReplacePalette" << int(TImagePaletteChoice::ReplacePalette);
}

void tst_ImagePaletteDialog::ButtonsTellTheChoice()
{
    QFETCH(QString, Button);
    QFETCH(int, Choice);
    TImagePaletteDialog dialog;
    dialog.SetImage(Blocks(), QStringLiteral("flags"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Until a button is pressed the choice reads Cancel, so a dialog that is merely closed cannot
    // pass for an answer.
    QCOMPARE(dialog.Choice(), TImagePaletteChoice::Cancel);
    auto *button = dialog.findChild<QPushButton *>(Button);
    QVERIFY(button && !button->accessibleName().isEmpty());
    QTest::mouseClick(button, Qt::LeftButton);
    // Both buttons accept the dialog, so result() alone does not tell them apart; Choice does.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(int(dialog.Choice()), Choice);
}

void tst_ImagePaletteDialog::RowsAreNamedAfterTheGroup()
{
    TImagePaletteDialog dialog;
    dialog.SetImage(Blocks(), QStringLiteral("flags"));
    const std::vector<TPaletteRow> rows = ImagePaletteRows(dialog.Colors(), dialog.GroupName());
    // Each row name joins the group name, the colour name and the share. The hex code shown in the
    // swatch list is left out.
    QCOMPARE(rows, (std::vector<TPaletteRow>{{clBlue, QStringLiteral("flags: blue, 50 %")},
                                             {clRed, QStringLiteral("flags: red, 30 %")},
                                             {clWhite, QStringLiteral("flags: white, 20 %")}}));
}

QTEST_MAIN(tst_ImagePaletteDialog)
#include "tst_ImagePaletteDialog.moc"
