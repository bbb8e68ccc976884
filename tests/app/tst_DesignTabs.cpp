// The design tabs inside the built window: what they hand back reaches the
// active colour, the palette and the clipboard, and the history lasts.

#include "app/DesignTabs.h"
#include "app/FormMain.h"
#include "app/HarmoniesPage.h"
#include "app/HistoryPage.h"
#include "app/MainPalette.h"
#include "app/MainState.h"
#include "app/PaletteCommands.h"
#include "app/SwatchRow.h"
#include "color/ColorAdjust.h"
#include "color/ColorVision.h"
#include "color/NearestName.h"
#include "color/Notations.h"
#include "colors/QtColor.h"
#include "controls/Panel.h"
#include "controls/SwatchStrip.h"
#include "palette/PaletteGridModel.h"

#include "../controls/WidgetPixels.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

// Each test drives a whole TFormMain on a fresh temporary folder, so settings and history do not
// carry over between tests; a test that wants them to last calls NewForm() again on the same
// folder. Colour literals have red in the lowest byte: 0x0066FF is #FF6600 in HTML.
class tst_DesignTabs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void HarmonySwatchBecomesActive();
    void AddToPaletteIsOneUndoStep();
    void HistoryTakesWhatStaysActiveAndLasts();
    void AdjustShortcutWorksAnywhere();
    void VisionSimulationRepaintsThePreview();
    void VisionSimulationCoversTheGridUnlessLeftOut();

private:
    void NewForm();
    QString ExePath() const { return FDir->filePath(QStringLiteral("hueset")); }
    QString HtmlText() const { return FForm->findChild<QLineEdit *>("edHtml")->text(); }
    THarmoniesPage *Harmonies() const { return FForm->findChild<THarmoniesPage *>("SheetHarmonies"); }
    THistoryPage *History() const { return FForm->findChild<THistoryPage *>("SheetHistory"); }
    void ShowTab(QWidget *Page) const;

    // Declared before the form, so that plain member destruction also drops the form first, while
    // its folder still exists.
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TFormMain> FForm;
};

void tst_DesignTabs::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    NewForm();
}

void tst_DesignTabs::cleanup()
{
    FForm.reset();
    FDir.reset();
}

void tst_DesignTabs::NewForm()
{
    // The old window goes before the new one is built, so the new one reads what the old one left
    // in the settings file.
    FForm.reset();
    FForm = std::make_unique<TFormMain>(ExePath(), QStringList());
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
}

void tst_DesignTabs::ShowTab(QWidget *Page) const
{
    auto *tabs = FForm->findChild<QTabWidget *>("pc");
    // A page may be the tab's own widget or lie deeper inside it, so either case selects the tab.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i) == Page || tabs->widget(i)->isAncestorOf(Page))
            tabs->setCurrentIndex(i);
    QVERIFY(Page->isVisible());
}

void tst_DesignTabs::HarmonySwatchBecomesActive()
{
    FForm->SelectColor(0x0066FF);
    ShowTab(Harmonies());
    TSwatchStrip *strip = Harmonies()->Row(TSchemeKind::Complementary)->Strip();
    QCOMPARE(strip->Count(), 2);
    // The expected colour is read from the strip itself: the test follows the click from swatch to
    // active colour and leaves the harmony arithmetic out.
    const TColor partner = strip->ColorAt(1);
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->SwatchRect(1).topLeft() + QPoint(10, 10));
    QCOMPARE(FForm->SelectedColor(), partner);
    QCOMPARE(HtmlText(), FormatNotation(TNotation::Html, partner));
}

void tst_DesignTabs::AddToPaletteIsOneUndoStep()
{
    FForm->SelectColor(0x0066FF);
    ShowTab(Harmonies());
    const TPaletteGridModel &model = *FForm->Palette().Model();
    QCOMPARE(model.RowCount(), 0);
    Harmonies()->Row(TSchemeKind::Triadic)->AddButton()->click();
    QCOMPARE(model.RowCount(), 3);
    // The first row is the base colour itself. Its name joins the scheme, the HTML text of that
    // colour (red FF, green 66, blue 00) and what NameForUnnamedColor() gives.
    QCOMPARE(model.Row(0).Name, "Triadic of #FF6600: " + NameForUnnamedColor(0x0066FF));
    QCOMPARE(model.Row(0).Color, 0x0066FF);
    QVERIFY(FForm->State().PaletteModified());
    // All three rows go and return with a single step, so the add is one command on the stack and
    // not one per swatch.
    FForm->Palette().Commands()->UndoStack()->undo();
    QCOMPARE(model.RowCount(), 0);
    FForm->Palette().Commands()->UndoStack()->redo();
    QCOMPARE(model.RowCount(), 3);
}

void tst_DesignTabs::HistoryTakesWhatStaysActiveAndLasts()
{
    // The start-up colour is not a pick.
    QTest::qWait(TDesignTabs::HistoryDelayMs + 100);
    QCOMPARE(History()->List()->count(), 0);
    // Each wait below outlasts HistoryDelayMs by 100 ms, so both colours stay active long enough
    // to be recorded.
    for (TColor color : {0x0000FF, 0x00FF00}) {
        FForm->SelectColor(color);
        QTest::qWait(TDesignTabs::HistoryDelayMs + 100);
    }
    // A colour passed over quickly is not kept; the last one is, even on close.
    FForm->SelectColor(0x123456);
    FForm->SelectColor(0xFF0000);
    QVERIFY(FForm->close());
    NewForm();
    QCOMPARE(History()->List()->count(), 3);
    // Newest first. 0xFF0000, chosen last, is blue because red is the low byte; 0x0000FF, chosen
    // first, is red and stands at the end.
    QCOMPARE(History()->List()->item(0)->text(), "#0000FF");
    QCOMPARE(History()->List()->item(1)->text(), "#00FF00");
    QCOMPARE(History()->List()->item(2)->text(), "#FF0000");

    ShowTab(History());
    const QRect second = History()->List()->visualItemRect(History()->List()->item(1));
    QTest::mouseClick(History()->List()->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(HtmlText(), "#00FF00");
}

void tst_DesignTabs::AdjustShortcutWorksAnywhere()
{
    FForm->SelectColor(0x4080B0);
    QLineEdit *html = FForm->findChild<QLineEdit *>("edHtml");
    html->setFocus();
    // The edit with the focus sees the key first, and Alt+Up must still reach the window's action.
    QTest::keyClick(html, Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(FForm->SelectedColor(), AdjustColor(0x4080B0, TColorAdjustment::Lighter));
}

void tst_DesignTabs::VisionSimulationRepaintsThePreview()
{
    FForm->SelectColor(clRed);
    auto *preview = FForm->findChild<TQHPanel *>("pnColor");
    QVERIFY(preview);
    const QPoint probe(preview->width() - 5, preview->height() - 5);
    // Confirms that the probe, 5 pixels in from the bottom right corner, hits plain background and
    // no sample text, so the later compares measure the simulation alone.
    QCOMPARE(PixelAt(Render(*preview), probe.x(), probe.y()), clRed);
    FForm->findChild<QAction *>("actVisionProtanopia")->trigger();
    QCOMPARE(PixelAt(Render(*preview), probe.x(), probe.y()),
             SimulateColorVision(TColorVision::Protanopia, clRed));
    // The notations keep the colour's own value.
    QCOMPARE(HtmlText(), "#FF0000");
    FForm->findChild<QAction *>("actVisionNormal")->trigger();
    QCOMPARE(PixelAt(Render(*preview), probe.x(), probe.y()), clRed);
}

void tst_DesignTabs::VisionSimulationCoversTheGridUnlessLeftOut()
{
    FForm->SelectColor(clRed);
    FForm->findChild<QAction *>("actAddColorToPalette")->trigger();
    auto *grid = FForm->findChild<QTableView *>("ng");
    QVERIFY(grid);
    const QRect cell = grid->visualRect(grid->model()->index(0, colColor));
    // Renders the viewport anew on each call, since the pixel has to reflect the latest action.
    const auto cellColor = [&] {
        const QImage image = Render(*grid->viewport());
        return PixelAt(image, cell.right() - 3, cell.center().y());
    };
    QCOMPARE(cellColor(), clRed);
    FForm->findChild<QAction *>("actVisionDeuteranopia")->trigger();
    QCOMPARE(cellColor(), SimulateColorVision(TColorVision::Deuteranopia, clRed));
    // The switch starts on, as the compare above shows. Turning it off gives the grid its true
    // colours while deuteranopia stays chosen, so turning it on again brings the simulated colour
    // back.
    FForm->findChild<QAction *>("actVisionInGrid")->trigger();
    QCOMPARE(cellColor(), clRed);
    FForm->findChild<QAction *>("actVisionInGrid")->trigger();
    QCOMPARE(cellColor(), SimulateColorVision(TColorVision::Deuteranopia, clRed));
}

QTEST_MAIN(tst_DesignTabs)
#include "tst_DesignTabs.moc"
