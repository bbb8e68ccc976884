/*
 * Checks the contrast figures of a colour pair, the shade offered when the pair fails, and the
 * matrix dialog with its exports. The page tests set a colour and a background, let the event loop
 * run once and then read the page's own widgets; a click on the offered shade comes back as
 * ColorChosen. Colours are numbers with blue in the highest byte.
 */
#include "app/ContrastMatrixDialog.h"
#include "app/ContrastPage.h"
#include "controls/SwatchButton.h"

#include "TestFiles.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

class tst_ContrastPage : public QObject {
    Q_OBJECT
private slots:
    void FiguresOfThePair();
    void NearestPassingShadeIsOneClickAway();
    void ImpossibleLevelSaysSo();
    void MatrixTableSortsAndExports();
};

void tst_ContrastPage::FiguresOfThePair()
{
    TContrastPage page;
    page.show();
    page.SetColor(0x777777);
    QCoreApplication::processEvents();
    // The ratio is about 4.478 and is cut to 4.47, not rounded. It lies above the 3 for large text
    // at AA but below 4.5, which AA and large AAA need.
    QCOMPARE(page.Figures()->text(),
             "WCAG 4.47:1, AA fail, AA large pass, AAA fail, AAA large fail; APCA Lc 71.1");
    page.BackgroundEdit()->setText("#000");
    // setText does not emit editingFinished, so the test sends the signal that Enter or leaving
    // the field would give.
    emit page.BackgroundEdit()->editingFinished();
    QCOMPARE(page.Background(), clBlack);
    QVERIFY(page.Figures()->text().startsWith("WCAG 4.68:1, AA pass"));
}

void tst_ContrastPage::NearestPassingShadeIsOneClickAway()
{
    TContrastPage page;
    page.show();
    page.SetColor(0x0066FF); // #FF6600 on white fails AA
    QCoreApplication::processEvents();
    QVERIFY(page.UseShade()->isEnabled());
    const TColor shade = page.Shade()->Color();
    // The original pair has only about 2.94:1, while AA asks for 4.5:1.
    QVERIFY(MeetsContrast(shade, clWhite, {TContrastLevel::Aa}));
    QSignalSpy chosen(&page, &TContrastPage::ColorChosen);
    page.UseShade()->click();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0][0].value<TColor>(), shade);
    // A stricter level needs a darker shade.
    page.Level()->setCurrentIndex(1);
    QVERIFY(MeetsContrast(page.Shade()->Color(), clWhite, {TContrastLevel::Aaa}));
    QVERIFY(page.Shade()->Color() != shade);
}

void tst_ContrastPage::ImpossibleLevelSaysSo()
{
    TContrastPage page;
    page.show();
    page.SetBackground(0x777777);
    page.SetColor(0x0066FF);
    QCoreApplication::processEvents();
    // Black reaches about 4.69:1 on this grey and white about 4.48:1, so no colour gets to the 7:1
    // of AAA.
    page.Level()->setCurrentIndex(1); // AAA cannot be had on #777777
    QVERIFY(!page.Shade()->isVisible());
    QVERIFY(!page.UseShade()->isEnabled());
}

void tst_ContrastPage::MatrixTableSortsAndExports()
{
    TContrastMatrixDialog dialog(TContrastMatrix({{0xFFFFFF, "White"}, {0, "Black"}, {0x888888, ""}}),
                                 "Greys");
    QTableView *table = dialog.Table();
    // Each ordered pair of different colours is a row: 3 * 2 = 6. A single colour gives 1 * 0 = 0
    // rows.
    QCOMPARE(table->model()->rowCount(), 6);
    QCOMPARE(table->model()->columnCount(), 8);
    // Sorting has to go by number: compared as text, the ratio of about 5.9 for black and grey
    // would come before 21.00.
    table->sortByColumn(2, Qt::DescendingOrder);
    QCOMPARE(table->model()->index(0, 2).data().toString(), "21.00:1");
    table->sortByColumn(7, Qt::AscendingOrder);
    QVERIFY(table->model()->index(0, 7).data().toString().startsWith('-'));

    QTemporaryDir dir;
    const QString csv = dir.filePath("m.csv");
    const QString html = dir.filePath("m.html");
    dialog.ExportCsv(csv);
    dialog.ExportHtml(html);
    QCOMPARE(QString::fromUtf8(ReadAll(csv)), dialog.Matrix().ToCsv());
    QVERIFY(QString::fromUtf8(ReadAll(html)).contains("<title>Greys</title>"));

    TContrastMatrixDialog single(TContrastMatrix({{0x123456, "One"}}), "");
    QCOMPARE(single.Table()->model()->rowCount(), 0);
}

QTEST_MAIN(tst_ContrastPage)
#include "tst_ContrastPage.moc"
