/*
 * Tests TSwatchButton by sending it mouse and key events and reading back the pixels, signals and
 * accessible text that result. A fresh button is built in each test, so no state passes from one
 * to the next. Pixel checks work on an image rendered from the button, which is never shown on
 * screen.
 */
#include "controls/SwatchButton.h"

#include "WidgetPixels.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

class tst_SwatchButton : public QObject {
    Q_OBJECT
private slots:
    void PaintsItsColour();
    void ClickAndSpacePress();
    void CtrlCAsksForACopy();
    void AccessibleNameIsTheCaption();
};

void tst_SwatchButton::PaintsItsColour()
{
    TSwatchButton button;
    // A TColor holds red in its low byte: 0x0066FF is blue 00, green 66, red FF, which the caption
    // writes as #FF6600.
    button.SetColor(0x0066FF);
    button.SetCaption("#FF6600");
    button.resize(button.sizeHint());
    QVERIFY(button.width() >= TSwatchButton::SwatchSize.width());
    const QImage image = Render(button);
    const int x = button.width() / 2;
    QCOMPARE(PixelAt(image, x, TSwatchButton::SwatchSize.height() / 2), 0x0066FF);
    // Below the swatch is the caption's line, not the colour.
    QVERIFY(PixelAt(image, x, TSwatchButton::SwatchSize.height() + 4) != 0x0066FF);
    button.SetColor(0x996633);
    QCOMPARE(PixelAt(Render(button), x, 10), 0x996633);
}

void tst_SwatchButton::ClickAndSpacePress()
{
    TSwatchButton button;
    button.resize(button.sizeHint());
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicked.size(), 1);
    // The event goes straight to the button, so this passes without focus; the focus policy is
    // therefore checked on its own below.
    QTest::keyClick(&button, Qt::Key_Space);
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(button.focusPolicy(), Qt::StrongFocus);
}

void tst_SwatchButton::CtrlCAsksForACopy()
{
    TSwatchButton button;
    button.SetColor(0x123456);
    QSignalSpy copy(&button, &TSwatchButton::CopyRequested);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::keyClick(&button, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(copy.size(), 1);
    QCOMPARE(copy[0][0].value<TColor>(), 0x123456);
    // Asking for a copy must not also count as a press.
    QCOMPARE(clicked.size(), 0);
}

void tst_SwatchButton::AccessibleNameIsTheCaption()
{
    TSwatchButton button;
    button.SetCaption("#00BD7E");
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&button);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Button);
    QCOMPARE(face->text(QAccessible::Name), "#00BD7E");
    button.setAccessibleName("Triadic 2: #00BD7E");
    QCOMPARE(face->text(QAccessible::Name), "Triadic 2: #00BD7E");
}

QTEST_MAIN(tst_SwatchButton)
#include "tst_SwatchButton.moc"
