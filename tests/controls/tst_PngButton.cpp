/*
 * Tests a push button that paints its face from one set of parameters per look: normal, hot, down,
 * focused and disabled. Each test builds its own button, bare or inside TFixture where focus and
 * window activation matter, brings it into a situation through setters, events or Reach, and then
 * compares getters, signal counts or single pixels of a rendered image. Expected colours mostly
 * come from the predefined colour maps, read through MapState and ColorsOf. The pixel coordinates
 * are worked out for the default button size of 75 x 25, so a change to that size or to the
 * default gradient settings moves them. Later tests cover clicks, keys, actions, button kinds and
 * how a button ends its dialog.
 */
#include "controls/PngButton.h"

#include "colors/QtColor.h"
#include "controls/ButtonGlyphs.h"
#include "controls/Canvas.h"
#include "controls/Gradient.h"
#include "controls/WidgetPixels.h"

#include <QAction>
#include <QApplication>
#include <QColorSpace>
#include <QDialog>
#include <QEnterEvent>
#include <QIcon>
#include <QImageReader>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// These types serve as data columns and travel through QVariant. The macro specialises a Qt
// template, so the lines have to stay at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(TQHButtonColorMapType)
Q_DECLARE_METATYPE(TQHPngButtonLook)
Q_DECLARE_METATYPE(TGlyphLook)
Q_DECLARE_METATYPE(TBitBtnKind)
Q_DECLARE_METATYPE(Qt::Key)

namespace {

// Checks each channel by itself, bounds included, with A and B in either order: red 120 passes
// between 10 and 200 as well as between 200 and 10. It does not check that C lies on the straight
// blend from A to B.
bool Between(TColor C, TColor A, TColor B)
{
    const TRgbChannels c = GetRgbChannels(C), a = GetRgbChannels(A), b = GetRgbChannels(B);
    auto in = [](int x, int p, int q) { return x >= qMin(p, q) && x <= qMax(p, q); };
    return in(c.R, a.R, b.R) && in(c.G, a.G, b.G) && in(c.B, a.B, b.B);
}

// Brings a pen's QColor into the TColor form of the colour maps, so that the two can be compared
// directly.
TColor PenColor(const QPen &Pen)
{
    return FromQColor(Pen.color());
}

// Returns a reference into M, so M has to outlive the result. The normal look leaves the switch
// and shares the final return with values outside the enumeration.
const TQHButtonStateColors &MapState(const TQHButtonColorMap &M, TQHPngButtonLook Look)
{
    switch (Look) {
    case pblHot:
        return M.Hot;
    case pblDown:
        return M.Down;
    case pblFocused:
        return M.Focused;
    case pblDisabled:
        return M.Disabled;
    case pblNormal:
        break;
    }
    return M.Normal;
}

// Gathers a look's live colours into the struct the maps use, so one comparison covers them all.
// The values are given by position: border, font, base, bottom from and to, upper from and to.
// Swapping two of them would still compile and compare the wrong fields.
TQHButtonStateColors ColorsOf(const TQHItemStateParams &S)
{
    return {PenColor(S.Border()),
            S.FontColor(),
            S.Color(),
            S.BottomGradient()->ColorFrom(),
            S.BottomGradient()->ColorTo(),
            S.UpperGradient()->ColorFrom(),
            S.UpperGradient()->ColorTo()};
}

// A shown, active window with an edit (to take the focus away) and the button.
struct TFixture {
    // Declared first because the initialisers of Edit and Button take its address as their parent.
    // As the parent it also deletes both of them.
    QWidget Window;
    QLineEdit *Edit;
    TQHPngButton *Button;
    TFixture() : Edit(new QLineEdit(&Window)), Button(new TQHPngButton(&Window))
    {
        Window.resize(200, 100);
        Edit->setGeometry(10, 60, 100, 24);
        Button->move(50, 20);
        Window.show();
        Window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Window));
        // Leaves the focus on the edit, so that the button starts in its normal look rather than
        // the focused one.
        Edit->setFocus();
    }
};

// Puts the fixture's button into the look's situation.
void Reach(TFixture &F, TQHPngButtonLook Look)
{
    // Only adds a state and never takes one back, so use it once on a fresh fixture. The focused
    // case needs the active window of TFixture, and the normal case relies on the edit holding the
    // focus.
    TQHPngButton &b = *F.Button;
    switch (Look) {
    case pblNormal:
        break;
    case pblHot:
        SendEnter(b);
        break;
    case pblDown:
        b.setDown(true);
        break;
    case pblFocused:
        b.setFocus();
        break;
    case pblDisabled:
        b.setEnabled(false);
        break;
    }
}

} // namespace

// QTest runs every private slot as a test. A slot named like a test plus _data runs before it and
// fills the rows, and the test then runs once per row, so the two names have to match exactly.
class tst_PngButton : public QObject {
    Q_OBJECT

private slots:
    void AppearanceDefaults();
    void StateLooksReportChanges();
    void AppearanceAssignCopiesEverything();
    void ColorMapTypeAppliesMap_data();
    void ColorMapTypeAppliesMap();
    void EditingAfterMapKeepsType();
    void CustomMapTypeChangesNothing();
    void SetFontNameAndSizeReachesEveryLook();
    void ButtonSetters();

    void LookChoice_data();
    void LookChoice();
    void PaintsLook_data();
    void PaintsLook();
    void UpperPercentAboveHundredIsHundred();
    void NegativeMarginIsZero();
    void TransparentBackgroundAndFrame();
    void DefaultButtonFrame();
    void FocusRectangle();
    void GlyphLooks_data();
    void GlyphLooks();
    void CaptionInLookFont();
    void MoveWhenDown();
    void StandardFace();

    void MouseAndKeyboardClick();
    void DefaultButtonTakesReturn();
    void HoverSignals();
    void HoverSignalsWithThemes();
    void ActionLink();
    void KindSetsCaptionGlyphAndResult_data();
    void KindSetsCaptionGlyphAndResult();
    void CustomKindKeepsSettings();
    void KindGlyphIsDrawnAtThePixelRatio_data();
    void KindGlyphIsDrawnAtThePixelRatio();
    void ModalResultEndsDialog_data();
    void ModalResultEndsDialog();
    void KeysEndDialogThroughKindButtons_data();
    void KeysEndDialogThroughKindButtons();
    void EscClicksVisibleEnabledCancelButton();
    void CloseKindClosesWindow();
    void PngImageSetter();
    void TagStoresValues();
    void PaintsInLogicalPixels();
};

// Uses a button that has had no setter called, so everything compared here is a constructor
// default.
void tst_PngButton::AppearanceDefaults()
{
    TQHPngButton b;
    QCOMPARE(b.size(), QSize(75, 25));
    // The type reads cmtCustom although the loop below finds the Aero colours in every look: the
    // defaults do not count as a map chosen through SetColorMapType.
    QCOMPARE(b.ColorMapType(), cmtCustom);
    QCOMPARE(b.Layout(), blGlyphLeft);
    QCOMPARE(b.Margin(), -1);
    QCOMPARE(b.Spacing(), 4);
    QCOMPARE(b.PngOptions(), TPngOptions(pngBlendOnDisabled));
    QCOMPARE(b.focusPolicy(), Qt::StrongFocus);

    const TQHButtonAppearance &a = *b.Appearance();
    const TQHButtonColorMap &aero = *PredefinedColorMap(cmtAero);
    QVERIFY(!a.DefaultDrawing());
    for (TQHPngButtonLook look : {pblNormal, pblHot, pblDown, pblFocused, pblDisabled}) {
        const TQHItemStateParams &s = *b.LookParams(look);
        QCOMPARE(ColorsOf(s), MapState(aero, look));
        // Of 25 rows, 46 percent is 11.5 and 52 percent is 13, which puts the bottom gradient's
        // first row at 12, or at 13 when pressed. PaintsLook relies on these rows.
        QCOMPARE(s.UpperGradientPercent(), look == pblDown ? 52 : 46);
        QCOMPARE(s.BorderToGradientMargin(), 2);
        QVERIFY(s.GradientEnabled());
        QVERIFY(!s.TransparentBackground());
        QVERIFY(!s.TransparentFrame());
        QCOMPARE(s.Border().width(), 1);
        QCOMPARE(s.FontColor(), look == pblDisabled ? 0xA0A0A0 : 0x000000);
    }
    // The expected value is computed from the hot border, so the two defaults are tied together:
    // changing the hot border alone makes this fail.
    QCOMPARE(PenColor(a.Down()->Border()), ChangeColorBrightness(PenColor(a.Hot()->Border()), 50, false));
    QCOMPARE(a.FocusRect()->FocusType(), frtNone);
    QCOMPARE(a.FocusRect()->Spacing(), 2);
    QCOMPARE(PenColor(a.FocusRect()->Pen()), 0xD0AA24);
    QCOMPARE(PenColor(a.BorderWhenDefault()), 0xD0AA24);
    QCOMPARE(a.GlyphDisabledGrayscaleFactor(), 255);
    QCOMPARE(a.GlyphDisabledBlendFactor(), 127);
    QCOMPARE(a.GlyphHotGammaFactor(), 130);
    QVERIFY(!a.MoveWhenDown());
    QVERIFY(a.ShowCaption());
}

// Changes made deep inside, such as a colour of a look's gradient, have to reach the appearance's
// own OnChange, once per setter call. The running count goes 1, 2, 3 and then stays, because the
// last two values are refused.
void tst_PngButton::StateLooksReportChanges()
{
    TQHButtonAppearance a;
    QSignalSpy spy(&a, &TQHButtonAppearance::OnChange);
    a.Hot()->UpperGradient()->SetColorFrom(0x123456);
    QCOMPARE(spy.count(), 1);
    a.Disabled()->SetTransparentFrame(false); // no comparison with the old value
    QCOMPARE(spy.count(), 2);
    a.FocusRect()->SetSpacing(4);
    QCOMPARE(spy.count(), 3);
    a.Normal()->SetUpperGradientPercent(300); // not a byte: ignored
    QCOMPARE(spy.count(), 3);
    QCOMPARE(a.Normal()->UpperGradientPercent(), 46);
    // A negative factor is dropped rather than clamped: -3 leaves 130, not 0, and sends no signal.
    a.SetGlyphHotGammaFactor(-3);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(a.GlyphHotGammaFactor(), 130);
}

// Gives the source values that differ from the defaults, so that a member left out of the copy
// shows up as a default in the target.
void tst_PngButton::AppearanceAssignCopiesEverything()
{
    TQHButtonAppearance source;
    source.SetDefaultDrawing(true);
    source.SetGlyphDisabledGrayscaleFactor(11);
    source.SetGlyphDisabledBlendFactor(22);
    source.SetGlyphHotGammaFactor(33);
    source.SetMoveWhenDown(true);
    source.SetShowCaption(false);
    source.SetBorderWhenDefault(QPen(QColor(1, 2, 3), 3, Qt::DotLine));
    source.FocusRect()->SetFocusType(frtCustom);
    source.FocusRect()->SetSpacing(5);
    source.FocusRect()->SetPen(QPen(QColor(4, 5, 6), 2));
    // Numbers the looks 1 to 5 so that a copy into the wrong look is noticed. For the down look n
    // is 3, which gives font size 10, font colour 0x030609, an upper percentage of 30 and a
    // transparent background.
    int n = 1;
    for (TQHItemStateParams *s :
         {source.Normal(), source.Hot(), source.Down(), source.Focused(), source.Disabled()}) {
        QFont font(QStringLiteral("Serif"), 7 + n);
        s->SetFont(font);
        s->SetFontColor(0x010203 * n);
        s->SetBorder(QPen(QColor(n, n, n), n));
        s->SetColor(0x040404 * n);
        s->SetGradientEnabled(n % 2 == 0);
        s->UpperGradient()->SetOrientation(dgdHorizontal);
        s->UpperGradient()->SetColorTo(0x050505 * n);
        s->BottomGradient()->SetBalance(10 * n);
        s->SetUpperGradientPercent(10 * n);
        s->SetBorderToGradientMargin(n);
        // Only the down look gets a transparent background and only the focused one a transparent
        // frame, so mixing up the two flags or the looks fails.
        s->SetTransparentBackground(n == 3);
        s->SetTransparentFrame(n == 4);
        ++n;
    }

    TQHPngButton target;
    // Set before the assignment to show at the end that copying an appearance leaves the button's
    // own caption alone.
    target.setText(QStringLiteral("Keep"));
    target.SetAppearance(source);
    const TQHButtonAppearance &t = *target.Appearance();
    QVERIFY(t.DefaultDrawing());
    QCOMPARE(t.GlyphDisabledGrayscaleFactor(), 11);
    QCOMPARE(t.GlyphDisabledBlendFactor(), 22);
    QCOMPARE(t.GlyphHotGammaFactor(), 33);
    QVERIFY(t.MoveWhenDown());
    QVERIFY(!t.ShowCaption());
    QCOMPARE(t.BorderWhenDefault(), source.BorderWhenDefault());
    QCOMPARE(t.FocusRect()->FocusType(), frtCustom);
    QCOMPARE(t.FocusRect()->Spacing(), 5);
    QCOMPARE(t.FocusRect()->Pen(), source.FocusRect()->Pen());
    // Both arrays list the looks in the same order, because the loop pairs them by index.
    const TQHItemStateParams *from[] = {source.Normal(), source.Hot(), source.Down(), source.Focused(),
                                        source.Disabled()};
    const TQHItemStateParams *to[] = {t.Normal(), t.Hot(), t.Down(), t.Focused(), t.Disabled()};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(to[i]->Font(), from[i]->Font());
        QCOMPARE(to[i]->FontColor(), from[i]->FontColor());
        QCOMPARE(to[i]->Border(), from[i]->Border());
        QCOMPARE(to[i]->Color(), from[i]->Color());
        QCOMPARE(to[i]->GradientEnabled(), from[i]->GradientEnabled());
        QCOMPARE(to[i]->UpperGradient()->Orientation(), dgdHorizontal);
        QCOMPARE(to[i]->UpperGradient()->ColorTo(), from[i]->UpperGradient()->ColorTo());
        QCOMPARE(to[i]->BottomGradient()->Balance(), from[i]->BottomGradient()->Balance());
        QCOMPARE(to[i]->UpperGradientPercent(), from[i]->UpperGradientPercent());
        QCOMPARE(to[i]->BorderToGradientMargin(), from[i]->BorderToGradientMargin());
        QCOMPARE(to[i]->TransparentBackground(), from[i]->TransparentBackground());
        QCOMPARE(to[i]->TransparentFrame(), from[i]->TransparentFrame());
        // The values are equal but the objects must differ. With a shared gradient, a later edit
        // of the source would repaint the target.
        QVERIFY(to[i]->UpperGradient() != from[i]->UpperGradient());
    }
    QCOMPARE(target.text(), QStringLiteral("Keep"));
}

void tst_PngButton::ColorMapTypeAppliesMap_data()
{
    QTest::addColumn<TQHButtonColorMapType>("type");
    // Runs up to the count, so a map type added before it gets its row without a change here. This
    // needs the values from cmtAero on to be consecutive.
    for (int t = cmtAero; t < ButtonColorMapTypeCount; ++t)
        QTest::addRow("type %d", t) << static_cast<TQHButtonColorMapType>(t);
}

void tst_PngButton::ColorMapTypeAppliesMap()
{
    QFETCH(TQHButtonColorMapType, type);
    TQHPngButton b;
    QSignalSpy spy(&b, &TQHPngButton::ColorMapTypeChanged);
    b.SetColorMapType(type);
    QCOMPARE(b.ColorMapType(), type);
    // A fresh button has cmtCustom, so every row's type is a real change and is signalled exactly
    // once.
    QCOMPARE(spy.count(), 1);
    const TQHButtonColorMap &map = *PredefinedColorMap(type);
    QCOMPARE(PenColor(b.Appearance()->BorderWhenDefault()), map.BorderWhenDefaultColor);
    QCOMPARE(PenColor(b.Appearance()->FocusRect()->Pen()), map.FocusRectColor);
    for (TQHPngButtonLook look : {pblNormal, pblHot, pblDown, pblFocused, pblDisabled})
        QCOMPARE(ColorsOf(*b.LookParams(look)), MapState(map, look));

    // And the face is painted in them.
    const QImage image = Render(b);
    QCOMPARE(PixelAt(image, 0, 0), map.Normal.BorderColor);
    QCOMPARE(PixelAt(image, 1, 1), map.Normal.Color);
    // Row 11 is the last one above the split at 12, and row 22 the last one inside the bottom
    // margin. At those rows the gradients have fully reached their end colours, so exact
    // comparison works.
    QCOMPARE(PixelAt(image, 10, 11), map.Normal.UpperGradientColorTo);
    QCOMPARE(PixelAt(image, 10, 22), map.Normal.BottomGradientColorTo);
}

// The type records the last map applied and is not reset by editing a single colour. Setting the
// same type again still has to apply the map, so the setter must not return early on an equal
// value.
void tst_PngButton::EditingAfterMapKeepsType()
{
    TQHPngButton b;
    b.SetColorMapType(cmtGrayDark);
    b.Appearance()->Hot()->SetColor(0x010203);
    QCOMPARE(b.ColorMapType(), cmtGrayDark);
    QCOMPARE(b.Appearance()->Hot()->Color(), 0x010203);
    // Setting the type again restores the whole map.
    b.SetColorMapType(cmtGrayDark);
    QCOMPARE(b.Appearance()->Hot()->Color(), PredefinedColorMap(cmtGrayDark)->Hot.Color);
}

// Switching to cmtCustom changes only the type: the edited normal colour stays, and so do the hot
// colours that came from the grey map.
void tst_PngButton::CustomMapTypeChangesNothing()
{
    TQHPngButton b;
    b.SetColorMapType(cmtGrayDark);
    b.Appearance()->Normal()->SetColor(0x0A0B0C);
    b.SetColorMapType(cmtCustom);
    QCOMPARE(b.ColorMapType(), cmtCustom);
    QCOMPARE(b.Appearance()->Normal()->Color(), 0x0A0B0C);
    QCOMPARE(ColorsOf(*b.Appearance()->Hot()), PredefinedColorMap(cmtGrayDark)->Hot);
}

void tst_PngButton::SetFontNameAndSizeReachesEveryLook()
{
    TQHPngButton b;
    // Bold and 20 points make the hot font differ in size and weight, which shows that the setter
    // changes family and size within each font instead of replacing the font.
    b.Appearance()->Hot()->SetFont(QFont(QStringLiteral("Serif"), 20, QFont::Bold));
    b.SetFontNameAndSize(QStringLiteral("Segoe UI"), 8);
    QCOMPARE(b.font().family(), QStringLiteral("Segoe UI"));
    QCOMPARE(b.font().pointSize(), 8);
    for (TQHPngButtonLook look : {pblNormal, pblHot, pblDown, pblFocused, pblDisabled}) {
        QCOMPARE(b.LookParams(look)->Font().family(), QStringLiteral("Segoe UI"));
        QCOMPARE(b.LookParams(look)->Font().pointSize(), 8);
    }
    QCOMPARE(b.Appearance()->Hot()->Font().weight(), QFont::Bold); // other font settings stay
}

void tst_PngButton::ButtonSetters()
{
    TQHPngButton b;
    QSignalSpy margin(&b, &TQHPngButton::MarginChanged);
    // Anything below -1 becomes -1. That is already the margin here, so nothing changes and no
    // signal is sent.
    b.SetMargin(-2);
    QCOMPARE(b.Margin(), -1);
    QCOMPARE(margin.count(), 0);
    b.SetMargin(6);
    QCOMPARE(b.Margin(), 6);
    QCOMPARE(margin.count(), 1);
    b.SetSpacing(-1);
    QCOMPARE(b.Spacing(), -1);
    b.SetLayout(blGlyphTop);
    QCOMPARE(b.Layout(), blGlyphTop);
    QSignalSpy options(&b, &TQHPngButton::PngOptionsChanged);
    // This is already the default, and an equal value must not be signalled.
    b.SetPngOptions(pngBlendOnDisabled);
    QCOMPARE(options.count(), 0);
    b.SetPngOptions(pngGrayscaleOnDisabled);
    QCOMPARE(options.count(), 1);
    // Goes through the property system by name. setProperty returns false when no property is
    // declared under that name, so this also checks the declaration.
    QVERIFY(b.setProperty("ColorMapType", QVariant::fromValue(cmtGrayDark)));
    QCOMPARE(b.ColorMapType(), cmtGrayDark);
}

void tst_PngButton::LookChoice_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("over");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<TQHPngButtonLook>("look");
    // The rows fix the precedence: disabled beats hot, pressed beats hot and focused, hot beats
    // focused, and normal is left when nothing applies.
    QTest::newRow("idle") << true << false << false << false << pblNormal;
    QTest::newRow("hot") << true << true << false << false << pblHot;
    QTest::newRow("pressed") << true << false << true << false << pblDown;
    QTest::newRow("hot and pressed") << true << true << true << false << pblDown;
    QTest::newRow("focused") << true << false << false << true << pblFocused;
    QTest::newRow("focused under the mouse") << true << true << false << true << pblHot;
    QTest::newRow("focused and pressed") << true << false << true << true << pblDown;
    QTest::newRow("disabled") << false << false << false << false << pblDisabled;
    QTest::newRow("disabled, hot") << false << true << false << false << pblDisabled;
}

// Builds the row's combination on a shown window, as the button can only gain the focus in an
// active one.
void tst_PngButton::LookChoice()
{
    QFETCH(bool, enabled);
    QFETCH(bool, over);
    QFETCH(bool, down);
    QFETCH(bool, focused);
    QFETCH(TQHPngButtonLook, look);
    TFixture f;
    TQHPngButton &b = *f.Button;
    if (focused) {
        b.setFocus();
        QVERIFY(b.hasFocus());
    }
    if (over)
        SendEnter(b);
    if (down)
        b.setDown(true);
    // The hover flag survives disabling: the row "disabled, hot" still expects Over() to be true
    // while the look is the disabled one.
    b.setEnabled(enabled);
    QCOMPARE(b.Over(), over);
    QCOMPARE(b.CurrentLook(), look);
    // The border shows which look was painted.
    b.LookParams(look)->SetBorderColor(0x00FF00);
    // Only the expected look has its border turned green, so a green corner proves that painting
    // used that look's parameters and not just that CurrentLook names it.
    QCOMPARE(PixelAt(Render(b), 0, 0), 0x00FF00);
}

void tst_PngButton::PaintsLook_data()
{
    QTest::addColumn<TQHPngButtonLook>("look");
    QTest::addColumn<int>("split"); // first row of the bottom gradient
    // The split is the upper percentage of the full height of 25: 46 percent gives 11.5, rounded
    // to 12, and the down look's 52 percent gives 13.
    QTest::newRow("normal") << pblNormal << 12;
    QTest::newRow("hot") << pblHot << 12;
    QTest::newRow("down") << pblDown << 13;
    QTest::newRow("focused") << pblFocused << 12;
    QTest::newRow("disabled") << pblDisabled << 12;
}

void tst_PngButton::PaintsLook()
{
    QFETCH(TQHPngButtonLook, look);
    QFETCH(int, split);
    TFixture f;
    TQHPngButton &b = *f.Button;
    Reach(f, look);
    QCOMPARE(b.CurrentLook(), look);
    const TQHButtonStateColors c = MapState(*PredefinedColorMap(cmtAero), look);

    // Along a line into the face, pixel 0 is the frame, pixel 1 the base colour, and the gradients
    // start at pixel 2, since the default margin of 2 is counted from the outer edge.
    const QImage image = Render(b);
    // Frame on the outermost pixels.
    for (QPoint p : {QPoint(0, 0), QPoint(74, 0), QPoint(0, 24), QPoint(74, 24), QPoint(37, 24)})
        QCOMPARE(PixelAt(image, p.x(), p.y()), c.BorderColor);
    // The base colour in the margin between frame and gradients.
    for (QPoint p : {QPoint(1, 1), QPoint(1, 12), QPoint(73, 12), QPoint(37, 23)})
        QCOMPARE(PixelAt(image, p.x(), p.y()), c.Color);
    // The upper gradient ends exactly in its ColorTo on the row above the
    // split; the bottom one on the last row inside the margin.
    QCOMPARE(PixelAt(image, 2, split - 1), c.UpperGradientColorTo);
    // Columns 2 and 72 are the first and last that the gradients cover, with base colour at 1 and
    // 73 and the frame at 0 and 74.
    QCOMPARE(PixelAt(image, 72, split - 1), c.UpperGradientColorTo);
    QCOMPARE(PixelAt(image, 37, 22), c.BottomGradientColorTo);
    // The first row of a gradient may already have moved away from its start colour, so only the
    // range is checked there.
    QVERIFY(Between(PixelAt(image, 37, 2), c.UpperGradientColorFrom, c.UpperGradientColorTo));
    QVERIFY(Between(PixelAt(image, 37, split), c.BottomGradientColorFrom, c.BottomGradientColorTo));
}

void tst_PngButton::UpperPercentAboveHundredIsHundred()
{
    TQHPngButton b;
    TQHItemStateParams &n = *b.Appearance()->Normal();
    // A TColor has blue in its high byte, so this gradient runs from blue to red. The two ends are
    // easy to tell apart.
    n.UpperGradient()->SetColorFrom(0xFF0000);
    n.UpperGradient()->SetColorTo(0x0000FF);
    // Without this the frame would cover row 24, the one that shows how far down the gradient
    // reaches.
    n.SetTransparentFrame(true);
    n.SetUpperGradientPercent(100);
    // 100 percent of 25 rows puts the split at 25, so row 24 is the gradient's last and shows its
    // end colour. The bottom margin is painted over, while the top margin in row 1 keeps the base
    // colour.
    const QImage hundred = Render(b);
    // The upper gradient takes the whole height down to the split at the bottom edge.
    QCOMPARE(PixelAt(hundred, 37, 24), 0x0000FF);
    QCOMPARE(PixelAt(hundred, 37, 1), n.Color());
    // 200 still fits in a byte, so the setter does not refuse it as it does 300; it is painting
    // that treats it as 100.
    n.SetUpperGradientPercent(200);
    QCOMPARE(Render(b), hundred);
    // The counter-check: a percentage below 100 has to change the image, otherwise the equality
    // above would prove nothing.
    n.SetUpperGradientPercent(90);
    QVERIFY(Render(b) != hundred);
}

void tst_PngButton::NegativeMarginIsZero()
{
    TQHPngButton b;
    TQHItemStateParams &n = *b.Appearance()->Normal();
    // The frame would otherwise hide the corner pixels in which a margin of zero shows.
    n.SetTransparentFrame(true);
    n.SetBorderToGradientMargin(0);
    const QImage zero = Render(b);
    // Without a margin the gradients cover the corner pixels.
    QVERIFY(Between(PixelAt(zero, 0, 0), n.UpperGradient()->ColorFrom(), n.UpperGradient()->ColorTo()));
    QCOMPARE(PixelAt(zero, 0, 24), n.BottomGradient()->ColorTo());
    // The whole images are compared, so a negative margin must paint exactly like zero and not
    // spread the gradients beyond the button.
    n.SetBorderToGradientMargin(-5);
    QCOMPARE(Render(b), zero);
}

void tst_PngButton::TransparentBackgroundAndFrame()
{
    TFixture f;
    TQHPngButton &b = *f.Button;
    TQHItemStateParams &n = *b.Appearance()->Normal();
    n.SetTransparentBackground(true);
    // With a transparent background both the margin at (1, 1) and the gradient area at (37, 12)
    // show the magenta beneath, so the flag suppresses the gradients too, even though they are
    // still enabled. The frame is still drawn.
    QImage image = Render(b);
    QCOMPARE(PixelAt(image, 1, 1), RgbToColor(255, 0, 255));
    QCOMPARE(PixelAt(image, 37, 12), RgbToColor(255, 0, 255));
    QCOMPARE(PixelAt(image, 0, 0), PenColor(n.Border()));

    n.SetTransparentBackground(false);
    n.SetTransparentFrame(true);
    image = Render(b);
    // Without a frame the base colour runs out to the edge pixels.
    QCOMPARE(PixelAt(image, 0, 0), n.Color());

    // Neither the frame nor the focus rectangle of a focused look.
    TQHItemStateParams &focused = *b.Appearance()->Focused();
    focused.SetTransparentFrame(true);
    b.Appearance()->FocusRect()->SetFocusType(frtCustom);
    b.Appearance()->FocusRect()->SetPenColor(0x00FF00);
    b.setFocus();
    QCOMPARE(b.CurrentLook(), pblFocused);
    image = Render(b);
    QCOMPARE(PixelAt(image, 0, 0), focused.Color());
    // With the default spacing of 2 the focus rectangle would have its corner at (2, 2), so that
    // is where green would appear.
    QVERIFY(PixelAt(image, 2, 2) != 0x00FF00);
}

// The default button gets BorderWhenDefault only while it is enabled, not pressed and not holding
// the focus itself. Each step below takes away one of these conditions and expects the border of
// the look instead.
void tst_PngButton::DefaultButtonFrame()
{
    TFixture f;
    TQHPngButton &b = *f.Button;
    b.Appearance()->SetBorderWhenDefault(QPen(QColor(0, 0, 255), 2));
    b.Appearance()->Focused()->SetBorderColor(0x00FF00);
    b.setDefault(true);
    // IsFocused is also true for a default button while another widget holds the focus, so it is
    // not the same as hasFocus.
    QVERIFY(b.IsFocused());
    QVERIFY(!b.hasFocus());

    QImage image = Render(b);
    QCOMPARE(PixelAt(image, 0, 0), RgbToColor(0, 0, 255));
    QCOMPARE(PixelAt(image, 1, 1), RgbToColor(0, 0, 255)); // two pixels wide
    QVERIFY(PixelAt(image, 2, 12) != RgbToColor(0, 0, 255));

    b.setDown(true); // pressed: the look's own border
    QCOMPARE(PixelAt(Render(b), 0, 0), PenColor(b.Appearance()->Down()->Border()));
    // Released again, because the pressed look would win over the focused one checked next.
    b.setDown(false);

    b.setFocus(); // holding the focus itself: the focused look's border
    QCOMPARE(PixelAt(Render(b), 0, 0), 0x00FF00);

    f.Edit->setFocus();
    b.setEnabled(false);
    // The button is still the default one here, yet the disabled look's border wins.
    QCOMPARE(PixelAt(Render(b), 0, 0), PenColor(b.Appearance()->Disabled()->Border()));
}

void tst_PngButton::FocusRectangle()
{
    TFixture f;
    TQHPngButton &b = *f.Button;
    TQHFocusRectParams &focus = *b.Appearance()->FocusRect();
    b.setFocus();
    const TColor face = b.Appearance()->Focused()->Color();

    focus.SetFocusType(frtCustom);
    focus.SetPenColor(0x00FF00);
    // The spacing is counted from the button's edge: the corners are at 3 and at 75 - 1 - 3 = 71
    // across, 25 - 1 - 3 = 21 down. The pixels just inside and just outside must stay free, as the
    // rectangle is a one-pixel outline.
    focus.SetSpacing(3);
    QImage image = Render(b);
    QCOMPARE(PixelAt(image, 3, 3), 0x00FF00);
    QCOMPARE(PixelAt(image, 71, 21), 0x00FF00);
    QCOMPARE(PixelAt(image, 37, 3), 0x00FF00);
    QVERIFY(PixelAt(image, 4, 4) != 0x00FF00);
    QVERIFY(PixelAt(image, 2, 2) != 0x00FF00);
    QCOMPARE(PixelAt(image, 1, 1), face);

    focus.SetFocusType(frtSystem); // dotted, every other pixel
    image = Render(b);
    // The system type ignores the green pen and uses the window text colour. The dots fall on
    // columns 3 and 5, with a gap at 4.
    QCOMPARE(PixelAt(image, 3, 3), ColorToRGB(clWindowText));
    QVERIFY(PixelAt(image, 4, 3) != ColorToRGB(clWindowText));
    QCOMPARE(PixelAt(image, 5, 3), ColorToRGB(clWindowText));

    focus.SetFocusType(frtNone);
    image = Render(b);
    QVERIFY(PixelAt(image, 3, 3) != ColorToRGB(clWindowText));

    // Only a button holding the focus draws it.
    focus.SetFocusType(frtCustom);
    f.Edit->setFocus();
    QVERIFY(PixelAt(Render(b), 37, 3) != 0x00FF00);
}

void tst_PngButton::GlyphLooks_data()
{
    QTest::addColumn<TQHPngButtonLook>("look");
    QTest::addColumn<TGlyphLook>("glyphLook");
    QTest::newRow("normal: as it is") << pblNormal << glPlain;
    QTest::newRow("focused: as it is") << pblFocused << glPlain;
    QTest::newRow("hot: brightened") << pblHot << glHot;
    QTest::newRow("down: brightened") << pblDown << glHot;
    QTest::newRow("disabled: grey, faded") << pblDisabled << glDisabled;
}

// The button hands its look and its own factors to the glyph effects (whose
// results tst_GlyphEffects checks) and draws the result blended over its face.
void tst_PngButton::GlyphLooks()
{
    QFETCH(TQHPngButtonLook, look);
    QFETCH(TGlyphLook, glyphLook);
    TFixture f;
    TQHPngButton &b = *f.Button;
    // Has to come before rendering, because the expected pixels from TestGlyphPixel belong to
    // these factors and not to the button's defaults.
    SetTestGlyphFactors(*b.Appearance());
    b.SetPngImage(SolidGlyph());
    Reach(f, look);
    QCOMPARE(b.CurrentLook(), look);
    // The 16 x 16 glyph covers columns 29 to 44 and rows 5 to 20. The pixel positions below depend
    // on this, so it is checked first.
    QCOMPARE(b.GlyphTextLayout().Glyph, QPoint(29, 5));
    const QImage image = Render(b);
    const QRgb shown = TestGlyphPixel(glyphLook);
    // The face under the glyph is a gradient: blend over the pixel just beside it.
    for (const QPoint at : {QPoint(29, 5), QPoint(44, 20)}) {
        // Takes the neighbour in the same row, (28, 5) or (45, 20). The gradient runs vertically,
        // so that pixel has the face colour that lies under the glyph.
        const QPoint beside = at + QPoint(at.x() == 29 ? -1 : 1, 0);
        const QRgb pixel = BlendedOver(shown, image.pixel(beside));
        QVERIFY2(Near(image.pixel(at), pixel, 2), qPrintable(QString::number(image.pixel(at), 16)));
    }
    // Columns 28 and 45 lie just outside the glyph. Under negation the wide tolerance makes the
    // check stricter: the colours have to differ clearly.
    QVERIFY(!Near(image.pixel(28, 12), shown, 20));
    QVERIFY(!Near(image.pixel(45, 12), shown, 20));
}

void tst_PngButton::CaptionInLookFont()
{
    TFixture f;
    TQHPngButton &b = *f.Button;
    b.setText(QStringLiteral("WWW"));
    b.Appearance()->Normal()->SetFontColor(0xFF0000); // blue
    b.Appearance()->Hot()->SetFontColor(0x0000FF);    // red
    QFont big = b.Appearance()->Hot()->Font();
    // A size in pixels keeps the text width independent of the screen's resolution.
    big.setPixelSize(18);
    b.Appearance()->Hot()->SetFont(big);

    // Counts the matching pixels inside the frame and finds the leftmost column that has one.
    // Without a match the column stays at 1000, which would pass the position checks, so the count
    // has to be checked as well.
    auto count = [](const QImage &image, auto test) {
        int n = 0, left = 1000;
        for (int y = 1; y < image.height() - 1; ++y)
            for (int x = 1; x < image.width() - 1; ++x)
                if (test(image.pixel(x, y))) {
                    ++n;
                    left = qMin(left, x);
                }
        return std::pair(n, left);
    };
    // These tests work on QRgb values, not on TColor. Caption pixels that are mostly blended with
    // the face at the glyph edges fall outside the limits and are not counted.
    auto blue = [](QRgb p) { return qBlue(p) > 180 && qRed(p) < 90 && qGreen(p) < 90; };
    auto red = [](QRgb p) { return qRed(p) > 180 && qBlue(p) < 90 && qGreen(p) < 90; };

    const auto [blueCount, blueLeft] = count(Render(b), blue);
    QVERIFY(blueCount > 10);
    QVERIFY(blueLeft >= b.GlyphTextLayout().Text.x());

    SendEnter(b);
    const TGlyphTextLayout hotLayout = b.GlyphTextLayout();
    // The layout follows the font of the current look, so hovering moves the caption. A text 45
    // pixels wide would start at (75 - 45) / 2 = 15.
    QCOMPARE(hotLayout.Text.x(), (75 - SingleLineTextSize(big, QStringLiteral("WWW")).width()) / 2);
    const auto [redCount, redLeft] = count(Render(b), red);
    QVERIFY(redCount > blueCount); // the bigger font of the hot look
    QVERIFY(redLeft >= hotLayout.Text.x());

    b.Appearance()->SetShowCaption(false);
    QCOMPARE(count(Render(b), red).first, 0);
}

// Pressing moves the content only when the option is on, and then by one pixel right and down.
void tst_PngButton::MoveWhenDown()
{
    TQHPngButton b;
    b.SetPngImage(SolidGlyph());
    const QPoint up = b.GlyphTextLayout().Glyph;
    b.setDown(true);
    QCOMPARE(b.GlyphTextLayout().Glyph, up);
    b.Appearance()->SetMoveWhenDown(true);
    QCOMPARE(b.GlyphTextLayout().Glyph, up + QPoint(1, 1));
    const QImage image = Render(b);
    // The moved glyph covers up + 1 to up + 16 in both directions, so up + 16 is now its last
    // pixel and up itself shows the face again.
    QVERIFY(Near(image.pixel(up.x() + 16, up.y() + 16), qRgb(150, 88, 212)));
    QVERIFY(!Near(image.pixel(up.x(), up.y()), qRgb(150, 88, 212), 20));
}

void tst_PngButton::StandardFace()
{
    TFixture f;
    TQHPngButton &b = *f.Button;
    b.SetPngImage(SolidGlyph());
    b.Appearance()->SetDefaultDrawing(true);
    const QImage styled = Render(b);
    QCOMPARE(styled.pixel(29, 5), GlyphPixel | 0xFF000000u); // the glyph, drawn plainly
    // What the platform style paints is not known here, so one of the two pixels differing from
    // the Aero colours is enough.
    QVERIFY(PixelAt(styled, 37, 2) != PredefinedColorMap(cmtAero)->Normal.UpperGradientColorFrom ||
            PixelAt(styled, 0, 12) != PredefinedColorMap(cmtAero)->Normal.BorderColor);

    // The standard face draws this rectangle although the appearance's focus type is still
    // frtNone.
    b.setFocus(); // dotted focus rectangle three pixels inside
    const QImage focused = Render(b);
    QCOMPARE(PixelAt(focused, 3, 3), ColorToRGB(clWindowText));
    QVERIFY(PixelAt(focused, 4, 3) != ColorToRGB(clWindowText));

    // A disabled caption is embossed: a grey (not black) caption in the button
    // shadow colour, with a highlight copy one pixel down and right.
    f.Edit->setFocus();
    // Without the glyph, the caption is the only dark thing left inside the scanned area.
    b.SetPngImage(QImage());
    b.setText(QStringLiteral("III"));
    // Finds the darkest grey in columns 3 to 71 and rows 3 to 21, which keeps clear of the style's
    // frame. The dotted focus rectangle starts at 3 and would be counted, so the focus has to be
    // on the edit by now.
    auto darkest = [](const QImage &image) {
        int gray = 255;
        for (int y = 3; y < 22; ++y)
            for (int x = 3; x < 72; ++x)
                gray = qMin(gray, qGray(image.pixel(x, y)));
        return gray;
    };
    QVERIFY(darkest(Render(b)) < 100);
    b.setEnabled(false);
    const QImage disabled = Render(b);
    const int shadow = darkest(disabled);
    QVERIFY2(shadow >= 150 && shadow < 200, qPrintable(QString::number(shadow)));
    // Counts the light pixels whose upper left neighbour is darker than 200, which is the pattern
    // left by a light copy shifted by (1, 1) under the grey text.
    int highlight = 0;
    for (int y = 3; y < 22; ++y)
        for (int x = 3; x < 72; ++x)
            highlight += qGray(disabled.pixel(x - 1, y - 1)) < 200 && qGray(disabled.pixel(x, y)) >= 250;
    QVERIFY(highlight > 3);
}

// Every click, by mouse or by the space key, has to emit clicked once and trigger the linked
// action once. A disabled button does neither.
void tst_PngButton::MouseAndKeyboardClick()
{
    TFixture f;
    TQHPngButton &b = *f.Button;
    QAction action;
    b.SetAction(&action);
    QSignalSpy clicked(&b, &QAbstractButton::clicked);
    QSignalSpy triggered(&action, &QAction::triggered);

    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(triggered.count(), 1);

    // The space key only reaches the button when it has the focus. The down look lasts from press
    // to release, and the click comes with the release.
    b.setFocus();
    QTest::keyPress(&b, Qt::Key_Space);
    QCOMPARE(b.CurrentLook(), pblDown);
    QTest::keyRelease(&b, Qt::Key_Space);
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(triggered.count(), 2);
    QCOMPARE(b.CurrentLook(), pblFocused);

    b.setEnabled(false);
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicked.count(), 2);
}

// Uses a real QDialog because it is the dialog that passes Return from the line edit on to its
// default button. The button never gets the focus itself.
void tst_PngButton::DefaultButtonTakesReturn()
{
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    auto *ok = new TQHPngButton(QStringLiteral("OK"), &dialog);
    edit->setGeometry(5, 5, 100, 24);
    ok->setGeometry(5, 40, 75, 25);
    ok->setDefault(true);
    ok->Appearance()->SetBorderWhenDefault(QPen(QColor(0, 0, 255)));
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    QVERIFY(ok->IsFocused());
    QCOMPARE(PixelAt(Render(*ok), 0, 0), RgbToColor(0, 0, 255));

    QSignalSpy clicked(ok, &QAbstractButton::clicked);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
}

void tst_PngButton::HoverSignals()
{
    TQHPngButton b;
    QSignalSpy entered(&b, &TQHPngButton::OnMouseEnter);
    QSignalSpy left(&b, &TQHPngButton::OnMouseLeave);
    SendEnter(b);
    QVERIFY(b.Over());
    QCOMPARE(b.CurrentLook(), pblHot);
    QCOMPARE(entered.count(), 1);
    SendLeave(b);
    QVERIFY(!b.Over());
    QCOMPARE(b.CurrentLook(), pblNormal);
    QCOMPARE(left.count(), 1);
}

void tst_PngButton::HoverSignalsWithThemes()
{
    TQHPngButton b;
    // With themes active the hover look still changes and is painted, but the enter and leave
    // signals are not emitted. The second enter makes sure that a leave in between does not bring
    // them back.
    b.SetThemesActive(true);
    QSignalSpy entered(&b, &TQHPngButton::OnMouseEnter);
    QSignalSpy left(&b, &TQHPngButton::OnMouseLeave);
    SendEnter(b);
    QCOMPARE(b.CurrentLook(), pblHot);
    QCOMPARE(PixelAt(Render(b), 0, 0), PredefinedColorMap(cmtAero)->Hot.BorderColor);
    QCOMPARE(entered.count(), 0);
    SendLeave(b);
    QCOMPARE(b.CurrentLook(), pblNormal);
    QCOMPARE(left.count(), 0);
    SendEnter(b);
    QCOMPARE(entered.count(), 0);
}

// The action supplies caption, tooltip, image and enabled state until the button gets an image of
// its own.
void tst_PngButton::ActionLink()
{
    QAction action;
    action.setText(QStringLiteral("Pick color..."));
    action.setToolTip(QStringLiteral("Pick color from screen"));
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(10, 200, 30));
    action.setIcon(QIcon(pixmap));

    TQHPngButton b;
    b.SetAction(&action);
    // The dots at the end show that the caption comes from the action's text; its iconText would
    // drop them.
    QCOMPARE(b.text(), QStringLiteral("Pick color..."));
    QCOMPARE(b.toolTip(), QStringLiteral("Pick color from screen"));
    QVERIFY(b.ImageFromAction());
    QCOMPARE(b.PngImage().pixel(0, 0), qRgb(10, 200, 30));
    action.setEnabled(false);
    QVERIFY(!b.isEnabled());
    action.setEnabled(true);

    // An image set directly ends the link for the image only, so the red icon given to the action
    // afterwards must not replace it.
    b.SetPngImage(SolidGlyph());
    QVERIFY(!b.ImageFromAction());
    pixmap.fill(Qt::red);
    action.setIcon(QIcon(pixmap));
    QCOMPARE(b.PngImage().pixel(0, 0), GlyphPixel);
}

void tst_PngButton::KindSetsCaptionGlyphAndResult_data()
{
    QTest::addColumn<TBitBtnKind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("modalResult");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<bool>("cancel");
    // OK and Yes become the default button, Cancel and No react to Esc. Help and Close carry
    // mrNone, so a click on them gives a dialog no result; Close acts on the window instead.
    QTest::newRow("OK") << bkOK << "OK" << int(mrOk) << true << false;
    QTest::newRow("Cancel") << bkCancel << "Cancel" << int(mrCancel) << false << true;
    QTest::newRow("Help") << bkHelp << "&Help" << int(mrNone) << false << false;
    QTest::newRow("Yes") << bkYes << "&Yes" << int(mrYes) << true << false;
    QTest::newRow("No") << bkNo << "&No" << int(mrNo) << false << true;
    QTest::newRow("Close") << bkClose << "&Close" << int(mrNone) << false << false;
    QTest::newRow("Abort") << bkAbort << "Abort" << int(mrAbort) << false << false;
    QTest::newRow("Retry") << bkRetry << "&Retry" << int(mrRetry) << false << false;
    QTest::newRow("Ignore") << bkIgnore << "&Ignore" << int(mrIgnore) << false << false;
    QTest::newRow("All") << bkAll << "&All" << int(mrAll) << false << false;
}

void tst_PngButton::KindSetsCaptionGlyphAndResult()
{
    QFETCH(TBitBtnKind, kind);
    QFETCH(QString, caption);
    QFETCH(int, modalResult);
    QFETCH(bool, isDefault);
    QFETCH(bool, cancel);
    TQHPngButton b;
    // Start from the opposite settings, so that the kind has to set each one.
    b.setDefault(!isDefault);
    b.SetCancel(!cancel);
    b.SetModalResult(99);
    QSignalSpy changed(&b, &TQHPngButton::KindChanged);

    b.SetKind(kind);
    QCOMPARE(b.Kind(), kind);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(b.text(), caption);
    QCOMPARE(b.ModalResult(), modalResult);
    QCOMPARE(b.isDefault(), isDefault);
    QCOMPARE(b.Cancel(), cancel);
    QVERIFY(!b.ImageFromAction());

    const QImage glyph = b.PngImage();
    QCOMPARE(glyph.size(), QSize(16, 16));
    const TAlphaCounts alpha = CountAlpha(glyph);
    // Requires both clear and solid pixels, so neither an empty image nor a filled square passes
    // for a drawn glyph.
    QVERIFY(alpha.Transparent > 0);
    QVERIFY(alpha.Opaque > 10);
    // The glyph is painted like any other: centred with the caption.
    const TGlyphTextLayout layout = b.GlyphTextLayout();
    // The glyph lies inside the face and ends before the caption begins: with the glyph at 10, the
    // text may start at 26 at the earliest.
    QVERIFY(layout.Glyph.x() > 2 && layout.Glyph.x() + 16 < layout.Text.x() + 1);
}

// bkCustom sets only the kind. A fresh button stays empty, and a button that was a Yes keeps its
// caption, result, default flag and glyph.
void tst_PngButton::CustomKindKeepsSettings()
{
    TQHPngButton b;
    b.SetKind(bkCustom);
    QCOMPARE(b.text(), QString());
    QVERIFY(b.PngImage().isNull());
    QCOMPARE(b.ModalResult(), int(mrNone));

    b.SetKind(bkYes);
    b.SetKind(bkCustom);
    QCOMPARE(b.Kind(), bkCustom);
    QCOMPARE(b.text(), QStringLiteral("&Yes"));
    QCOMPARE(b.ModalResult(), int(mrYes));
    QVERIFY(b.isDefault());
    QCOMPARE(b.PngImage(), BitBtnKindGlyph(bkYes));

    // Each kind has a glyph of its own, but a yes is an OK.
    QCOMPARE(BitBtnKindGlyph(bkYes), BitBtnKindGlyph(bkOK));
    QVERIFY(BitBtnKindGlyph(bkCancel) != BitBtnKindGlyph(bkOK));
    QVERIFY(BitBtnKindGlyph(bkNo) != BitBtnKindGlyph(bkCancel));
    QVERIFY(BitBtnKindGlyph(bkCustom).isNull());
}

void tst_PngButton::KindGlyphIsDrawnAtThePixelRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

void tst_PngButton::KindGlyphIsDrawnAtThePixelRatio()
{
    // 16 x 16 logical pixels whatever the ratio, rendered from the SVG at the
    // device size rather than scaled up from 16 x 16.
    QFETCH(qreal, ratio);
    const QImage glyph = BitBtnKindGlyph(bkCancel, ratio);
    QCOMPARE(glyph.deviceIndependentSize(), QSizeF(16, 16));
    QCOMPARE(glyph.devicePixelRatio(), ratio);
    // The ratio 1.5 gives 24 x 24 device pixels and the ratio 2 gives 32 x 32.
    const QSize device = (QSizeF(16, 16) * ratio).toSize();
    QImageReader reader(QStringLiteral(":/controls/glyph-cancel.svg"));
    // Set before read(), so that the SVG is drawn at this size instead of being scaled afterwards.
    reader.setScaledSize(device);
    // Format and pixel ratio are part of the image comparison, so the expected image has to match
    // the glyph in both as well as in its pixels.
    QImage expected = reader.read().convertToFormat(QImage::Format_ARGB32);
    expected.setDevicePixelRatio(ratio);
    QCOMPARE(glyph, expected);
}

void tst_PngButton::ModalResultEndsDialog_data()
{
    QTest::addColumn<int>("modalResult");
    QTest::addColumn<bool>("ends");
    QTest::newRow("OK accepts") << int(mrOk) << true;
    QTest::newRow("Cancel") << int(mrCancel) << true;
    QTest::newRow("All") << int(mrAll) << true;
    // Shows that a value outside the predefined results ends the dialog too and comes back
    // unchanged from exec().
    QTest::newRow("a value of the caller's own") << 42 << true;
    QTest::newRow("none keeps the dialog open") << int(mrNone) << false;
}

void tst_PngButton::ModalResultEndsDialog()
{
    QFETCH(int, modalResult);
    QFETCH(bool, ends);
    QDialog dialog;
    dialog.resize(200, 80);
    auto *button = new TQHPngButton(QStringLiteral("Go"), &dialog);
    button->setGeometry(10, 10, 75, 25);
    button->SetModalResult(modalResult);
    QSignalSpy clicked(button, &QAbstractButton::clicked);

    // The click happens inside exec(); a click that does not end the dialog
    // is followed by done(-1), so exec() always returns.
    bool exposed = false, visibleAfterClick = true;
    // A zero timer fires only once exec() runs its event loop, which is what lets the click reach
    // a modal dialog. The captured locals stay valid because exec() blocks until the dialog ends.
    QTimer::singleShot(0, &dialog, [&] {
        exposed = QTest::qWaitForWindowExposed(&dialog);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
        // Read straight after the click and before done(-1), which would hide the dialog in any
        // case and blur the two outcomes.
        visibleAfterClick = dialog.isVisible();
        if (dialog.isVisible())
            dialog.done(-1);
    });
    const int result = dialog.exec();
    QVERIFY(exposed);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(visibleAfterClick, !ends);
    // -1 comes only from the fallback above, so in the mrNone row it confirms that the click did
    // not end the dialog.
    QCOMPARE(result, ends ? modalResult : -1);
}

void tst_PngButton::KeysEndDialogThroughKindButtons_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("okClicked");
    QTest::addColumn<bool>("cancelClicked");
    QTest::newRow("Return clicks the OK button") << Qt::Key_Return << int(mrOk) << true << false;
    QTest::newRow("Esc clicks the Cancel button") << Qt::Key_Escape << int(mrCancel) << false << true;
}

// The kinds alone set up the default button, the Esc button and the results; nothing else is
// configured. The key goes to the edit, so it has to find its way to the right button.
void tst_PngButton::KeysEndDialogThroughKindButtons()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, result);
    QFETCH(bool, okClicked);
    QFETCH(bool, cancelClicked);
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    auto *ok = new TQHPngButton(&dialog);
    auto *cancel = new TQHPngButton(&dialog);
    edit->setGeometry(5, 5, 160, 24);
    ok->setGeometry(5, 40, 75, 25);
    cancel->setGeometry(90, 40, 75, 25);
    ok->SetKind(bkOK);
    cancel->SetKind(bkCancel);
    QSignalSpy okSpy(ok, &QAbstractButton::clicked);
    QSignalSpy cancelSpy(cancel, &QAbstractButton::clicked);
    QSignalSpy finished(&dialog, &QDialog::finished);
    // Unlike exec(), open() returns at once, so the keys can be sent from the test itself and the
    // result is read from the finished signal.
    dialog.open();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();

    QTest::keyClick(edit, key);
    QCOMPARE(okSpy.count(), okClicked ? 1 : 0);
    QCOMPARE(cancelSpy.count(), cancelClicked ? 1 : 0);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), result);
    QVERIFY(!dialog.isVisible());
}

// In a plain window there is no dialog to handle Esc, so the button has to pick up the key itself
// while the edit has the focus. It must be flagged as cancel, enabled and visible, and the key
// must come without a modifier.
void tst_PngButton::EscClicksVisibleEnabledCancelButton()
{
    TFixture f; // a plain window, not a dialog
    TQHPngButton &b = *f.Button;
    QSignalSpy clicked(&b, &QAbstractButton::clicked);
    QTest::keyClick(f.Edit, Qt::Key_Escape);
    QCOMPARE(clicked.count(), 0);

    b.SetCancel(true);
    QTest::keyClick(f.Edit, Qt::Key_Escape);
    QCOMPARE(clicked.count(), 1);
    QTest::keyClick(f.Edit, Qt::Key_Escape, Qt::ShiftModifier);
    QCOMPARE(clicked.count(), 1);

    b.setEnabled(false);
    QTest::keyClick(f.Edit, Qt::Key_Escape);
    QCOMPARE(clicked.count(), 1);
    b.setEnabled(true);
    b.hide();
    QTest::keyClick(f.Edit, Qt::Key_Escape);
    QCOMPARE(clicked.count(), 1);
    // Once enabled and shown again the button reacts as before, so the count goes from 1 to 2.
    b.show();
    QTest::keyClick(f.Edit, Qt::Key_Escape);
    QCOMPARE(clicked.count(), 2);

    b.SetCancel(false);
    QTest::keyClick(f.Edit, Qt::Key_Escape);
    QCOMPARE(clicked.count(), 2);
}

void tst_PngButton::CloseKindClosesWindow()
{
    TFixture f;
    TQHPngButton &b = *f.Button;
    b.SetKind(bkClose);
    QSignalSpy clicked(&b, &QAbstractButton::clicked);
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);
    // The window is a member of the fixture and is only hidden by closing, so it can still be
    // asked here.
    QVERIFY(!f.Window.isVisible());
}

void tst_PngButton::PngImageSetter()
{
    TQHPngButton b;
    QSignalSpy changed(&b, &TQHPngButton::PngImageChanged);
    QImage image = SolidGlyph();
    // Gives the image a colour space, so that the check below can show that the setter removes it.
    image.setColorSpace(QColorSpace(QColorSpace::SRgbLinear));
    b.SetPngImage(image);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!b.PngImage().colorSpace().isValid());
    QVERIFY(b.sizeHint().width() >= 75);
    b.SetPngImage(QImage());
    QVERIFY(b.PngImage().isNull());
}

void tst_PngButton::TagStoresValues()
{
    TQHPngButton b;
    QCOMPARE(b.TagExt().RealValue(), 0.0);
    // TagExt() has to return the stored object itself: a value written to a copy would be gone on
    // the next call.
    b.TagExt().SetRealValue(2.5);
    QCOMPARE(b.TagExt().RealValue(), 2.5);
}

void tst_PngButton::PaintsInLogicalPixels()
{
    TQHPngButton b;
    // 150 x 50 device pixels at a ratio of 2 are the default 75 x 25 logical ones. PixelAt reads
    // device pixels, so every logical pixel is a 2 x 2 block here.
    QImage image(150, 50, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    // Passing only DrawChildren leaves out the window background, so the image holds just what the
    // button paints.
    b.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const TQHButtonStateColors &c = PredefinedColorMap(cmtAero)->Normal;
    // Device pixel 1 still belongs to the one logical pixel of frame, while 2 and 3 are the
    // logical pixel of base colour next to it.
    QCOMPARE(PixelAt(image, 1, 1), c.BorderColor);
    QCOMPARE(PixelAt(image, 2, 2), c.Color);
    QCOMPARE(PixelAt(image, 3, 3), c.Color);
    // Logical row 11 (the end of the upper gradient) is device rows 22 and 23.
    QCOMPARE(PixelAt(image, 20, 22), c.UpperGradientColorTo);
    QCOMPARE(PixelAt(image, 20, 23), c.UpperGradientColorTo);
    // Device row 45 is the second half of logical row 22, the last row of the bottom gradient.
    QCOMPARE(PixelAt(image, 20, 45), c.BottomGradientColorTo);
}

// Supplies main() together with the application object that widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and has to be known first.
QTEST_MAIN(tst_PngButton)
#include "tst_PngButton.moc"
