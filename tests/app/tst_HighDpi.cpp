#include "app/FormMain.h"
#include "app/MainImages.h"
#include "color/Color.h"
#include "controls/FlipPanel.h"

#include "IconPixels.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

// Runs with QT_SCALE_FACTOR above 1 (see CMakeLists.txt): the window is
// grabbed as the screen shows it and compared with its SVG sources rendered
// straight at the device size. A picture drawn at 1x and scaled up differs.

namespace {

// The image of the window's list that the icon shows, found by its look at 1x.
QString SourceOf(const QIcon &Icon, QSize Logical)
{
    const QImage shown =
        Icon.pixmap(Logical, 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < miCount; ++i)
        if (RenderedDirectly(MainImageFile(i), Logical) == shown)
            return MainImageFile(i);
    return QString();
}

// Whether Glyph appears pixel for pixel in Image with its top-left corner
// within a pixel of Near (fractional ratios round the glyph's position).
bool ShowsExactly(const QImage &Image, const QImage &Glyph, QPoint Near)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint at = Near + QPoint(dx, dy);
            if (at.x() < 0 || at.y() < 0 || at.x() + Glyph.width() > Image.width() ||
                at.y() + Glyph.height() > Image.height())
                continue;
            bool same = true;
            for (int y = 0; same && y < Glyph.height(); ++y)
                for (int x = 0; same && x < Glyph.width(); ++x)
                    same = Image.pixel(at.x() + x, at.y() + y) == Glyph.pixel(x, y);
            if (same)
                return true;
        }
    }
    return false;
}

// The toggle glyph of a flip panel as the screen shows it matches its SVG.
bool GlyphIsSharp(TQHNxFlipPanel &Panel, qreal Ratio)
{
    const QImage shown = Panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString file = Panel.Expanded() ? QStringLiteral(":/controls/QHCOLLAPSE.svg")
                                          : QStringLiteral(":/controls/QHFLIPPLUS.svg");
    const int side = qRound(9 * Ratio);
    const QImage glyph = RenderedDirectly(file, QSize(side, side)).convertToFormat(QImage::Format_RGB32);
    return ShowsExactly(shown, glyph, (QPointF(Panel.ToggleButtonPos()) * Ratio).toPoint());
}

// The toggle triangle of a flip panel as the screen shows it, painted once in each of two
// colours: every pixel that changes shows exactly the colour asked for, none a blend of it
// with the header. Pixels counts the triangle's pixels.
bool TriangleIsSharp(TQHNxFlipPanel &Panel, int &Pixels)
{
    const TColor own = Panel.ToggleTriangleColor();
    const auto shown = [&Panel](TColor Color) {
        Panel.SetToggleTriangleColor(Color);
        return Panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage red = shown(RgbToColor(255, 0, 0));
    const QImage green = shown(RgbToColor(0, 255, 0));
    Panel.SetToggleTriangleColor(own);
    Pixels = 0;
    for (int y = 0; y < red.height(); ++y) {
        for (int x = 0; x < red.width(); ++x) {
            if (red.pixel(x, y) == green.pixel(x, y))
                continue;
            if (red.pixel(x, y) != qRgb(255, 0, 0) || green.pixel(x, y) != qRgb(0, 255, 0))
                return false;
            ++Pixels;
        }
    }
    return Pixels > 0;
}

} // namespace

class tst_HighDpi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ToolbarIconsAreRenderedAtTheDeviceSize();
    void FlipPanelGlyphsAreRenderedAtTheDeviceSize_data();
    void FlipPanelGlyphsAreRenderedAtTheDeviceSize();
    void FlipPanelsOfTheWindowAreSharp();

private:
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TFormMain> FForm;
    qreal FRatio = 1;
};

void tst_HighDpi::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_HighDpi::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    FForm = std::make_unique<TFormMain>(FDir->filePath(QStringLiteral("hueset")), QStringList());
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    FRatio = FForm->devicePixelRatioF();
    QVERIFY2(FRatio > 1, "run with QT_SCALE_FACTOR above 1");
}

void tst_HighDpi::cleanup()
{
    FForm.reset();
    FDir.reset();
}

void tst_HighDpi::ToolbarIconsAreRenderedAtTheDeviceSize()
{
    QToolBar *bar = FForm->findChild<QToolBar *>();
    QVERIFY(bar);
    const QImage shown = bar->grab().toImage();
    QCOMPARE(shown.devicePixelRatio(), FRatio);

    // The same toolbar with every icon replaced by its SVG rendered at the
    // device size: only the source of the pictures differs.
    const QSize logical = bar->iconSize();
    const QSize device = (QSizeF(logical) * FRatio).toSize();
    QList<QToolButton *> buttons;
    for (QAction *action : bar->actions()) {
        auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
        if (!button || action->icon().isNull() || !button->isVisible())
            continue;
        const QString file = SourceOf(action->icon(), logical);
        QVERIFY2(!file.isEmpty(), qPrintable(action->objectName()));
        QPixmap sharp = QPixmap::fromImage(RenderedDirectly(file, device));
        sharp.setDevicePixelRatio(FRatio);
        action->setIcon(QIcon(sharp));
        buttons << button;
    }
    QVERIFY(!buttons.isEmpty());
    const QImage expected = bar->grab().toImage();
    for (QToolButton *button : buttons) {
        const QRect r(QPointF(QPointF(button->pos()) * FRatio).toPoint(),
                      (QSizeF(button->size()) * FRatio).toSize());
        QVERIFY2(shown.copy(r) == expected.copy(r), qPrintable(button->defaultAction()->objectName()));
    }
}

void tst_HighDpi::FlipPanelGlyphsAreRenderedAtTheDeviceSize_data()
{
    QTest::addColumn<bool>("expanded");
    QTest::newRow("minus while expanded") << true;
    QTest::newRow("plus while collapsed") << false;
}

void tst_HighDpi::FlipPanelGlyphsAreRenderedAtTheDeviceSize()
{
    QFETCH(bool, expanded);
    QWidget window;
    window.resize(437, 300);
    auto *panel = new TQHNxFlipPanel(&window);
    panel->setGeometry(0, 0, 437, 213);
    panel->SetAdaptiveColors(false);
    panel->SetHeaderColor(0xC1C1C1);
    panel->SetHeaderHeight(20);
    panel->SetToggleTriangle(false);
    panel->SetCaption(QStringLiteral("COLOR  PICKER"));
    panel->SetExpanded(expanded);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(panel->devicePixelRatioF(), FRatio);
    QVERIFY(GlyphIsSharp(*panel, FRatio));
}

void tst_HighDpi::FlipPanelsOfTheWindowAreSharp()
{
    // Every section of the window, expanded and collapsed: its toggle triangle is
    // filled rectangles, which no ratio may blur; a glyph must show from its SVG.
    QList<TQHNxFlipPanel *> panels;
    for (TQHNxFlipPanel *panel : FForm->findChildren<TQHNxFlipPanel *>())
        if (panel->isVisible())
            panels << panel;
    QCOMPARE(panels.size(), 3);
    for (TQHNxFlipPanel *panel : panels) {
        for (const bool expanded : {true, false}) {
            panel->SetExpanded(expanded);
            const QString what = panel->objectName() + QLatin1String(expanded ? " expanded" : " collapsed");
            if (panel->ToggleTriangle()) {
                int pixels = 0;
                QVERIFY2(TriangleIsSharp(*panel, pixels), qPrintable(what));
                // The triangle is drawn at the device's size, not at 1x.
                const int side = panel->ToggleTriangleSize();
                QVERIFY2(pixels > side * side / 2, qPrintable(what));
            } else if (panel->ShowButtons() && panel->ThemesActive()) {
                QVERIFY2(GlyphIsSharp(*panel, FRatio), qPrintable(what));
            } else {
                QFAIL(qPrintable(what + QStringLiteral(": neither a triangle nor a glyph")));
            }
        }
        panel->SetExpanded(true);
    }
}

QTEST_MAIN(tst_HighDpi)
#include "tst_HighDpi.moc"
