/*
 * Drives a speed button through Qt Test and checks its defaults, its setters, what it paints, how
 * it follows the mouse and how it follows a linked QAction. The painting tests give each state its
 * own colours, bring the button into a state, render it to an image and read single pixels, so
 * exact coordinates depend on the default size of 75 by 25. The mouse tests watch the reported
 * state together with signal counts, because a click and a change of look are decided separately.
 * Tests build their own buttons and share only constants and helpers, so they don't depend on the
 * order in which they run.
 */
#include "controls/BasicSpeedButton.h"

#include "colors/QtColor.h"
#include "controls/ButtonGlyphs.h"
#include "controls/Canvas.h"
#include "controls/WidgetPixels.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QColorSpace>
#include <QEnterEvent>
#include <QIcon>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

// Both enums serve as data columns below, and QTest::addColumn and QFETCH need them known to the
// meta-type system. The macro has to stand at global scope, so it comes before the unnamed
// namespace.
Q_DECLARE_METATYPE(TQHBasicSpeedButtonState)
Q_DECLARE_METATYPE(TGlyphLook)

namespace {

// A TColor keeps red in the low byte and blue in the high one, so this is red 0x40, green 0x30,
// blue 0x20. The border colours below read the same way: 0x0000FF is red and 0xFF0000 is blue.
constexpr TColor NormalFace = 0x203040;
constexpr TColor HotFace = 0x40C0F0;
constexpr TColor DownFace = 0x106010;
constexpr TColor DisabledFace = 0xE0E0E0;

// Distinct looks for the four states, so that a pixel tells the state.
void ColourStates(TQHBasicSpeedButton &B)
{
    // The appearance belongs to the button, so changes made through this reference take effect on
    // B itself. Only face and border differ in all four states: the font is white in both Normal
    // and Down, so text colour alone can't tell those two apart.
    TQHBasicSpeedButtonAppearance &a = *B.Appearance();
    a.Normal()->SetColor(NormalFace);
    a.Normal()->SetBorderColor(0x0000FF);
    a.Normal()->SetFontColor(0xFFFFFF);
    a.Hot()->SetColor(HotFace);
    a.Hot()->SetBorderColor(0x00FF00);
    a.Hot()->SetFontColor(0x000000);
    a.Down()->SetColor(DownFace);
    a.Down()->SetBorderColor(0xFF0000);
    a.Down()->SetFontColor(0xFFFFFF);
    a.Disabled()->SetColor(DisabledFace);
    a.Disabled()->SetBorderColor(0x808080);
    a.Disabled()->SetFontColor(0x909090);
}

// Puts the button into State the way a user does; for bssDown the left button
// stays pressed at (10, 10).
void Reach(TQHBasicSpeedButton &B, TQHBasicSpeedButtonState State)
{
    // The pointer has to be over the button before it is pressed, so bssDown goes through the
    // enter step too. bssNormal takes none of the branches and relies on B being freshly made.
    if (State == bssOver || State == bssDown)
        SendEnter(B);
    // The caller has to send the matching release at (10, 10) once it has looked at the pressed
    // button.
    if (State == bssDown)
        QTest::mousePress(&B, Qt::LeftButton, {}, QPoint(10, 10));
    if (State == bssDisabled)
        B.setEnabled(false);
}

// A shown window with the button at (50, 30), so that points around the
// button are still inside the window.
struct TFixture {
    // Window is declared before Button because the constructor passes its address as the parent,
    // and members are built in declaration order. As the parent it also deletes the button, so
    // nothing here frees Button.
    QWidget Window;
    TQHBasicSpeedButton *Button;
    TFixture() : Button(new TQHBasicSpeedButton(&Window))
    {
        Window.resize(200, 100);
        // The button covers x 50 to 124 and y 30 to 54 of the 200 by 100 window. That leaves room
        // on each side for releases that miss it.
        Button->move(50, 30);
        // Showing comes last, when the child already exists, because a child added to a window
        // that is already visible would stay hidden until shown itself.
        Window.show();
    }
};

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data isn't a test of its
// own: it fills the table for the slot of the same name, which then runs once per row and reads
// its values with QFETCH.
class tst_BasicSpeedButton : public QObject {
    Q_OBJECT

private slots:
    void Defaults();
    void StateSettersNotifyWithoutComparing();
    void AppearanceSettersCheckRange();
    void AppearanceAssignCopiesEverything();
    void ButtonSetters();

    void PaintsStateLook_data();
    void PaintsStateLook();
    void NestedBorderAndTransparency();
    void GlyphLooks_data();
    void GlyphLooks();
    void CaptionInStateFontColor();
    void HiddenCaptionCentresGlyph();
    void MoveWhenDownShiftsGlyphAndCaption();
    void RightToLeftSwapsGlyphSide();

    void HoverStates();
    void EnablingRestoresNormalUnderMouse();
    void CreatedInDisabledParentStartsDisabled();
    void DisabledButtonIgnoresMouse();
    void ReleasePointDecidesClick_data();
    void ReleasePointDecidesClick();
    void DragOutStaysHotUntilLeave();
    void AnyButtonReleaseClicks();
    void DoubleClick();

    void ActionLink();
    void ActionWithoutHintGivesNone_data();
    void ActionWithoutHintGivesNone();
    void AccessibleAsPushButton();
    void ActionImageDoesNotReplaceOwnImage();
    void ActionVisibilityAndLifetime();
    void PngImageSetter();
    void TagStoresValues();
    void PaintsInLogicalPixels();
    void ProjectGlyphsLoad_data();
    void ProjectGlyphsLoad();
};

void tst_BasicSpeedButton::Defaults()
{
    TQHBasicSpeedButton b;
    QCOMPARE(b.size(), QSize(75, 25));
    QCOMPARE(b.focusPolicy(), Qt::NoFocus);
    QCOMPARE(b.Layout(), blGlyphLeft);
    QCOMPARE(b.Margin(), -1);
    QCOMPARE(b.Spacing(), 4);
    // Of the options for disabled glyphs only blending is on at first. The factors checked further
    // down have defaults of their own whether or not an option uses them.
    QCOMPARE(b.PngOptions(), TPngOptions(pngBlendOnDisabled));
    QCOMPARE(b.State(), bssNormal);
    QVERIFY(b.PngImage().isNull());

    const TQHBasicSpeedButtonAppearance &a = *b.Appearance();
    QCOMPARE(a.Normal()->Color(), clBtnFace);
    QCOMPARE(a.Normal()->FontColor(), clWindowText);
    QCOMPARE(a.Normal()->BorderColor(), clWindowFrame);
    QCOMPARE(a.Hot()->Color(), clHighlight);
    QCOMPARE(a.Hot()->FontColor(), clHighlightText);
    QCOMPARE(a.Hot()->BorderColor(), clHighlight);
    // The highlight (0, 120, 215) darkened by 30 percent, resolved to RGB.
    QCOMPARE(a.Down()->Color(), RgbToColor(0, 84, 151));
    QCOMPARE(a.Down()->FontColor(), clHighlightText);
    QCOMPARE(a.Down()->BorderColor(), RgbToColor(0, 84, 151));
    QCOMPARE(a.Disabled()->Color(), RgbToColor(247, 247, 247));
    QCOMPARE(a.Disabled()->FontColor(), clBtnShadow);
    QCOMPARE(a.Disabled()->BorderColor(), clBtnShadow);
    for (const TQHBasicSpeedButtonStateParams *s : {a.Normal(), a.Hot(), a.Down(), a.Disabled()}) {
        QCOMPARE(s->BorderWidth(), 1);
        QVERIFY(!s->TransparentBorder());
        QVERIFY(!s->TransparentBackground());
    }
    // The factors run from 0 to 255, so the grey factor starts at its upper end and the blend
    // factor at about half.
    QCOMPARE(a.GlyphDisabledGrayscaleFactor(), 255);
    QCOMPARE(a.GlyphDisabledBlendFactor(), 127);
    QCOMPARE(a.GlyphHotGammaFactor(), 130);
    QVERIFY(!a.MoveWhenDown());
    QVERIFY(a.ShowCaption());
}

// The setters announce every call, even one that stores the value already held. Code that listens
// to OnChange must therefore not take a signal as proof that something differs.
void tst_BasicSpeedButton::StateSettersNotifyWithoutComparing()
{
    TQHBasicSpeedButton b;
    QSignalSpy state(b.Appearance()->Hot(), &TQHBasicSpeedButtonStateParams::OnChange);
    QSignalSpy appearance(b.Appearance(), &TQHBasicSpeedButtonAppearance::OnChange);
    b.Appearance()->Hot()->SetBorderWidth(3);
    b.Appearance()->Hot()->SetBorderWidth(3);
    b.Appearance()->Hot()->SetTransparentBorder(false);
    b.Appearance()->SetShowCaption(true);
    // The three come from two calls of SetBorderWidth(3) and one SetTransparentBorder(false),
    // although the last two calls change nothing. The appearance passes these three on and adds
    // one for its own SetShowCaption, which makes four.
    QCOMPARE(state.count(), 3);
    QCOMPARE(appearance.count(), 4);
    QCOMPARE(b.Appearance()->Hot()->BorderWidth(), 3);
}

// A factor outside 0 to 255 is dropped whole: it is not clamped, the old value stays and no signal
// is sent.
void tst_BasicSpeedButton::AppearanceSettersCheckRange()
{
    TQHBasicSpeedButtonAppearance a;
    QSignalSpy spy(&a, &TQHBasicSpeedButtonAppearance::OnChange);
    a.SetGlyphHotGammaFactor(256);
    a.SetGlyphDisabledBlendFactor(-1);
    a.SetGlyphDisabledGrayscaleFactor(1000);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(a.GlyphHotGammaFactor(), 130);
    QCOMPARE(a.GlyphDisabledBlendFactor(), 127);
    QCOMPARE(a.GlyphDisabledGrayscaleFactor(), 255);
    // Both ends of the range are valid, so 0 and 255 are stored and each sends one signal.
    a.SetGlyphHotGammaFactor(0);
    a.SetGlyphDisabledBlendFactor(255);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(a.GlyphHotGammaFactor(), 0);
    QCOMPARE(a.GlyphDisabledBlendFactor(), 255);
}

void tst_BasicSpeedButton::AppearanceAssignCopiesEverything()
{
    TQHBasicSpeedButtonAppearance source;
    int n = 1;
    for (TQHBasicSpeedButtonStateParams *s :
         {source.Normal(), source.Hot(), source.Down(), source.Disabled()}) {
        // Multiplying by n gives each state its own values, so a copy that mixed up two states
        // would show. For Down, n is 3: face 0x030303, font 0x060606, border 0x090909, width 4,
        // transparent border on, transparent background off.
        s->SetColor(0x010101 * n);
        s->SetFontColor(0x020202 * n);
        s->SetBorderColor(0x030303 * n);
        // The widths run from 2 to 5 and so avoid the default of 1, which would match even if
        // nothing had been copied.
        s->SetBorderWidth(n + 1);
        s->SetTransparentBorder(n % 2 == 1);
        s->SetTransparentBackground(n % 2 == 0);
        ++n;
    }
    source.SetGlyphDisabledGrayscaleFactor(10);
    source.SetGlyphDisabledBlendFactor(20);
    source.SetGlyphHotGammaFactor(30);
    source.SetMoveWhenDown(true);
    source.SetShowCaption(false);

    TQHBasicSpeedButton target;
    // Caption and image belong to the button and not to its appearance. They are set first to
    // prove that SetAppearance leaves them alone.
    target.SetCaption(QStringLiteral("Keep"));
    target.SetPngImage(SolidGlyph());
    QSignalSpy spy(target.Appearance(), &TQHBasicSpeedButtonAppearance::OnChange);
    target.SetAppearance(source);
    // How many signals one assignment sends is left open; listeners only need at least one in
    // order to repaint.
    QVERIFY(spy.count() > 0);

    const TQHBasicSpeedButtonAppearance &t = *target.Appearance();
    const TQHBasicSpeedButtonStateParams *from[] = {source.Normal(), source.Hot(), source.Down(),
                                                    source.Disabled()};
    const TQHBasicSpeedButtonStateParams *to[] = {t.Normal(), t.Hot(), t.Down(), t.Disabled()};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(to[i]->Color(), from[i]->Color());
        QCOMPARE(to[i]->FontColor(), from[i]->FontColor());
        QCOMPARE(to[i]->BorderColor(), from[i]->BorderColor());
        QCOMPARE(to[i]->BorderWidth(), from[i]->BorderWidth());
        QCOMPARE(to[i]->TransparentBorder(), from[i]->TransparentBorder());
        QCOMPARE(to[i]->TransparentBackground(), from[i]->TransparentBackground());
    }
    QCOMPARE(t.GlyphDisabledGrayscaleFactor(), 10);
    QCOMPARE(t.GlyphDisabledBlendFactor(), 20);
    QCOMPARE(t.GlyphHotGammaFactor(), 30);
    QVERIFY(t.MoveWhenDown());
    QVERIFY(!t.ShowCaption());
    // The state objects stay the target's own; caption and image are kept.
    QVERIFY(t.Normal() != source.Normal());
    QCOMPARE(target.Caption(), QStringLiteral("Keep"));
    QVERIFY(!target.PngImage().isNull());
}

// The setters differ in whether they compare first. SetCaption signals on each call, while
// SetPngOptions stays silent when the options are the ones already set.
void tst_BasicSpeedButton::ButtonSetters()
{
    TQHBasicSpeedButton b;
    QSignalSpy caption(&b, &TQHBasicSpeedButton::CaptionChanged);
    QSignalSpy options(&b, &TQHBasicSpeedButton::PngOptionsChanged);
    QSignalSpy margin(&b, &TQHBasicSpeedButton::MarginChanged);
    b.SetCaption(QStringLiteral("OK"));
    b.SetCaption(QStringLiteral("OK"));
    QCOMPARE(caption.count(), 2);
    b.SetPngOptions(pngBlendOnDisabled);
    QCOMPARE(options.count(), 0);
    b.SetPngOptions(pngBlendOnDisabled | pngGrayscaleOnDisabled);
    QCOMPARE(options.count(), 1);
    b.SetMargin(3);
    QCOMPARE(b.Margin(), 3);
    QCOMPARE(margin.count(), 1);
    // A spacing of -1 is a legal value and is stored as it is, not rejected or raised to 0.
    b.SetSpacing(-1);
    QCOMPARE(b.Spacing(), -1);
    b.SetLayout(blGlyphBottom);
    QCOMPARE(b.Layout(), blGlyphBottom);
    // The caption can also be read through Qt's property system, under this exact spelling with a
    // capital C.
    QCOMPARE(b.property("Caption").toString(), QStringLiteral("OK"));
}

void tst_BasicSpeedButton::PaintsStateLook_data()
{
    QTest::addColumn<TQHBasicSpeedButtonState>("state");
    QTest::addColumn<TColor>("face");
    QTest::addColumn<TColor>("border");
    QTest::newRow("normal") << bssNormal << NormalFace << 0x0000FF;
    QTest::newRow("hot") << bssOver << HotFace << 0x00FF00;
    QTest::newRow("down") << bssDown << DownFace << 0xFF0000;
    QTest::newRow("disabled") << bssDisabled << DisabledFace << 0x808080;
}

void tst_BasicSpeedButton::PaintsStateLook()
{
    QFETCH(TQHBasicSpeedButtonState, state);
    QFETCH(TColor, face);
    QFETCH(TColor, border);

    TFixture f;
    TQHBasicSpeedButton &b = *f.Button;
    ColourStates(b);
    Reach(b, state);
    QCOMPARE(b.State(), state);

    const QImage image = Render(b);
    // With a size of 75 by 25 the last column is 74 and the last row 24. The four corners and two
    // points in the middle of an edge show that the frame runs right at the rim.
    for (QPoint p :
         {QPoint(0, 0), QPoint(74, 0), QPoint(0, 24), QPoint(74, 24), QPoint(37, 0), QPoint(0, 12)})
        QCOMPARE(PixelAt(image, p.x(), p.y()), border);
    // (1, 1) and (73, 23) are the first pixels inside a border one pixel wide, so a frame drawn
    // too thick would fail here.
    for (QPoint p : {QPoint(1, 1), QPoint(73, 23), QPoint(37, 12)})
        QCOMPARE(PixelAt(image, p.x(), p.y()), face);
    // Ends the press that Reach left open, so that no row finishes with a button held down.
    if (state == bssDown)
        QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(10, 10));
}

void tst_BasicSpeedButton::NestedBorderAndTransparency()
{
    TQHBasicSpeedButton b;
    ColourStates(b);
    b.Appearance()->Normal()->SetBorderWidth(3);
    QImage image = Render(b);
    // A border of width 3 covers columns 0 to 2 and 72 to 74, and rows 0 to 2 and 22 to 24. (2, 2)
    // and (72, 22) lie on its innermost ring, and (3, 3) is the first pixel of the face.
    QCOMPARE(PixelAt(image, 2, 2), 0x0000FF);
    QCOMPARE(PixelAt(image, 72, 22), 0x0000FF);
    QCOMPARE(PixelAt(image, 3, 3), NormalFace);

    b.Appearance()->Normal()->SetTransparentBorder(true);
    image = Render(b);
    // A transparent border shows the button's own face and not what lies behind the button, so the
    // face has to be filled right out to the edge.
    QCOMPARE(PixelAt(image, 0, 0), NormalFace);

    b.Appearance()->Normal()->SetTransparentBorder(false);
    b.Appearance()->Normal()->SetTransparentBackground(true);
    image = Render(b);
    // The two flags are independent: the border is still drawn when the face is left out.
    QCOMPARE(PixelAt(image, 0, 0), 0x0000FF);
    // None of the state colours is magenta. It is what lies beneath the button in the rendered
    // image, so seeing it proves that the face was not painted.
    QCOMPARE(PixelAt(image, 10, 10), RgbToColor(255, 0, 255));
}

void tst_BasicSpeedButton::GlyphLooks_data()
{
    QTest::addColumn<TQHBasicSpeedButtonState>("state");
    QTest::addColumn<TGlyphLook>("look");
    QTest::newRow("normal: as it is") << bssNormal << glPlain;
    QTest::newRow("hot: brightened") << bssOver << glHot;
    // Pressing has no glyph look of its own. It shares the one for hovering, and only the face
    // beneath differs.
    QTest::newRow("down: brightened") << bssDown << glHot;
    QTest::newRow("disabled: grey, faded") << bssDisabled << glDisabled;
}

// The button hands its state and its own factors to the glyph effects (whose
// results tst_GlyphEffects checks) and draws the result blended over its face.
void tst_BasicSpeedButton::GlyphLooks()
{
    QFETCH(TQHBasicSpeedButtonState, state);
    QFETCH(TGlyphLook, look);

    TFixture f;
    TQHBasicSpeedButton &b = *f.Button;
    ColourStates(b);
    // The expected pixel is worked out for these factors, so they must be in place before the
    // button is rendered.
    SetTestGlyphFactors(*b.Appearance());
    b.SetPngImage(SolidGlyph());
    Reach(b, state);
    QCOMPARE(b.State(), state);

    // The face is read from the state's own parameters because the glyph is blended over it: the
    // same glyph pixel gives another result on another face.
    const QRgb face = ToQColor(b.Appearance()->StateParams(state)->Color()).rgb();
    const QRgb pixel = BlendedOver(TestGlyphPixel(look), face);
    // Without caption the glyph is centred: (75 - 16) div 2, (25 - 16 + 1) div 2.
    QCOMPARE(b.GlyphTextLayout().Glyph, QPoint(29, 5));
    const QImage image = Render(b);
    // Glyph pixels are compared with a tolerance since blending rounds, whereas the bare face
    // beside them must match exactly.
    QVERIFY2(Near(image.pixel(29, 5), pixel), qPrintable(QString::number(image.pixel(29, 5), 16)));
    // The glyph is 16 pixels square, so from (29, 5) it reaches (44, 20). Columns 28 and 45 are
    // the first ones outside it and must show the plain face.
    QVERIFY(Near(image.pixel(44, 20), pixel));
    QCOMPARE(PixelAt(image, 28, 5), FromQColor(QColor(face)));
    QCOMPARE(PixelAt(image, 45, 20), FromQColor(QColor(face)));
    if (state == bssDown)
        QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(10, 10));
}

void tst_BasicSpeedButton::CaptionInStateFontColor()
{
    TFixture f;
    TQHBasicSpeedButton &b = *f.Button;
    ColourStates(b);
    // A white face under blue text keeps the two far apart, so the thresholds below still find the
    // text despite its smoothed edges.
    b.Appearance()->Normal()->SetColor(0xFFFFFF);
    b.Appearance()->Normal()->SetFontColor(0xFF0000); // blue
    b.SetCaption(QStringLiteral("WWW"));
    const TGlyphTextLayout layout = b.GlyphTextLayout();
    const QSize text = SingleLineTextSize(b.font(), QStringLiteral("WWW"));
    // Without an image the caption alone is centred, with the division rounding down: a text 40
    // pixels wide would start at (75 - 40) / 2 = 17.
    QCOMPARE(layout.Text.x(), (75 - text.width()) / 2);

    const QImage image = Render(b);
    // The start values lie beyond both ends, so the first blue pixel found replaces both of them.
    int blue = 0, left = 75, right = -1;
    // The loops leave out the outermost pixel on each side, which belongs to the border.
    for (int y = 1; y < 24; ++y)
        for (int x = 1; x < 74; ++x) {
            const QRgb p = image.pixel(x, y);
            if (qBlue(p) > 200 && qRed(p) < 80 && qGreen(p) < 80) {
                ++blue;
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    // This has to come before the two range checks: with no blue pixel at all, left would still be
    // 75 and right -1, and both checks would pass.
    QVERIFY(blue > 10);
    QVERIFY(left >= layout.Text.x());
    // The last column of the text is x + width - 1. The extra 1 allows a glyph to reach one column
    // past its measured width.
    QVERIFY(right < layout.Text.x() + text.width() + 1);

    SendEnter(b); // the hot look draws the caption in its own colour (black)
    const QImage hot = Render(b);
    int black = 0;
    for (int y = 1; y < 24; ++y)
        for (int x = 1; x < 74; ++x)
            black += qGray(hot.pixel(x, y)) < 60;
    QVERIFY(black > 10);
}

void tst_BasicSpeedButton::HiddenCaptionCentresGlyph()
{
    TQHBasicSpeedButton b;
    b.SetPngImage(SolidGlyph());
    b.SetCaption(QStringLiteral("Copy"));
    // While the caption shows, glyph and text are centred as one block with the glyph on the left,
    // so the glyph starts before column 29, its place when alone.
    QVERIFY(b.GlyphTextLayout().Glyph.x() < 29);
    b.Appearance()->SetShowCaption(false);
    QCOMPARE(b.GlyphTextLayout().Glyph, QPoint(29, 5));

    ColourStates(b);
    const QImage image = Render(b);
    for (int y = 1; y < 24; ++y)
        for (int x = 1; x < 74; ++x)
            if (x < 29 || x >= 45 || y < 5 || y >= 21)
                QCOMPARE(PixelAt(image, x, y), NormalFace);
}

void tst_BasicSpeedButton::MoveWhenDownShiftsGlyphAndCaption()
{
    TFixture f;
    TQHBasicSpeedButton &b = *f.Button;
    b.SetPngImage(SolidGlyph());
    b.SetCaption(QStringLiteral("Go"));
    ColourStates(b);
    const TGlyphTextLayout up = b.GlyphTextLayout();

    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(b.State(), bssDown);
    // MoveWhenDown is still off, so being pressed doesn't shift anything by itself.
    QCOMPARE(b.GlyphTextLayout(), up);

    // Switched on while the button is held, this takes effect at once: GlyphTextLayout works from
    // the current state and setting each time it is asked.
    b.Appearance()->SetMoveWhenDown(true);
    const TGlyphTextLayout down = b.GlyphTextLayout();
    QCOMPARE(down.Glyph, up.Glyph + QPoint(1, 1));
    QCOMPARE(down.Text, up.Text + QPoint(1, 1));
    const QImage image = Render(b);
    // The old top-left pixel of the glyph becomes free when it moves by (1, 1). The pixel 16
    // further right and down is covered only after the move, since the unmoved glyph ends at 15.
    QCOMPARE(PixelAt(image, up.Glyph.x(), up.Glyph.y()), DownFace);
    QVERIFY(Near(image.pixel(up.Glyph.x() + 16, up.Glyph.y() + 16), qRgb(150, 88, 212)));

    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(10, 10));
    // The setting is still on here, but the shift applies only in the down state, so the release
    // puts everything back.
    QCOMPARE(b.GlyphTextLayout(), up);
}

void tst_BasicSpeedButton::RightToLeftSwapsGlyphSide()
{
    TQHBasicSpeedButton b;
    b.SetPngImage(SolidGlyph());
    b.SetCaption(QStringLiteral("Copy"));
    const TGlyphTextLayout ltr = b.GlyphTextLayout();
    QVERIFY(ltr.Glyph.x() < ltr.Text.x());
    b.setLayoutDirection(Qt::RightToLeft);
    const TGlyphTextLayout rtl = b.GlyphTextLayout();
    QVERIFY(rtl.Glyph.x() > rtl.Text.x());
    // The whole block is mirrored, not just the order of its parts. A glyph starting at 10 would
    // end up at 75 - 10 - 16 = 49, as far from the right edge as it was from the left.
    QCOMPARE(rtl.Glyph.x(), 75 - ltr.Glyph.x() - 16);
}

void tst_BasicSpeedButton::HoverStates()
{
    TQHBasicSpeedButton b;
    QSignalSpy entered(&b, &TQHBasicSpeedButton::OnMouseEnter);
    QSignalSpy left(&b, &TQHBasicSpeedButton::OnMouseLeave);
    SendEnter(b);
    QCOMPARE(b.State(), bssOver);
    QVERIFY(b.MouseInside());
    QCOMPARE(entered.count(), 1);
    SendLeave(b);
    QCOMPARE(b.State(), bssNormal);
    QVERIFY(!b.MouseInside());
    QCOMPARE(left.count(), 1);

    // A disabled button still keeps track of whether the pointer is inside, but it neither changes
    // its look nor sends the enter and leave signals, so both counts stay at 1.
    b.setEnabled(false);
    SendEnter(b);
    QCOMPARE(b.State(), bssDisabled);
    QVERIFY(b.MouseInside());
    SendLeave(b);
    QCOMPARE(b.State(), bssDisabled);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 1);
}

void tst_BasicSpeedButton::EnablingRestoresNormalUnderMouse()
{
    TQHBasicSpeedButton b;
    ColourStates(b);
    SendEnter(b);
    b.setEnabled(false);
    QCOMPARE(b.State(), bssDisabled);
    b.setEnabled(true);
    // Enabling goes to the normal look even though the pointer is known to be inside. It takes a
    // new enter event to make the button hot again.
    QCOMPARE(b.State(), bssNormal);
    QVERIFY(b.MouseInside());
    QCOMPARE(PixelAt(Render(b), 37, 12), NormalFace);
    SendEnter(b);
    QCOMPARE(b.State(), bssOver);

    // Disabling the parent disables the button too.
    QWidget parent;
    auto *child = new TQHBasicSpeedButton(&parent);
    parent.setEnabled(false);
    QCOMPARE(child->State(), bssDisabled);
    parent.setEnabled(true);
    QCOMPARE(child->State(), bssNormal);
}

void tst_BasicSpeedButton::CreatedInDisabledParentStartsDisabled()
{
    QWidget parent;
    parent.resize(100, 40);
    parent.setEnabled(false);
    // The button is disabled through its parent from the moment it is made, so no later change
    // from enabled to disabled tells it so. Its state has to be right from construction on.
    auto *b = new TQHBasicSpeedButton(&parent);
    ColourStates(*b);
    QVERIFY(!b->isEnabled());
    QCOMPARE(b->State(), bssDisabled);
    QCOMPARE(PixelAt(Render(*b), 37, 12), DisabledFace);
    parent.setEnabled(true);
    QCOMPARE(b->State(), bssNormal);
    QCOMPARE(PixelAt(Render(*b), 37, 12), NormalFace);
}

void tst_BasicSpeedButton::DisabledButtonIgnoresMouse()
{
    TFixture f;
    TQHBasicSpeedButton &b = *f.Button;
    QSignalSpy clicked(&b, &TQHBasicSpeedButton::OnClick);
    b.setEnabled(false);
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(b.State(), bssDisabled);
}

// A click counts for x from 0 to 74 and y from 0 to 25. The limits are not alike: the row just
// below the 25 pixels of height is still accepted, while the column just right of the 75 pixels of
// width is not.
void tst_BasicSpeedButton::ReleasePointDecidesClick_data()
{
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("clicks");
    QTest::newRow("centre") << QPoint(37, 12) << true;
    QTest::newRow("top-left pixel") << QPoint(0, 0) << true;
    QTest::newRow("bottom-right pixel") << QPoint(74, 24) << true;
    QTest::newRow("row just below") << QPoint(10, 25) << true;
    QTest::newRow("two rows below") << QPoint(10, 26) << false;
    QTest::newRow("column just right") << QPoint(75, 10) << false;
    QTest::newRow("left of it") << QPoint(-1, 10) << false;
    QTest::newRow("above it") << QPoint(10, -1) << false;
}

void tst_BasicSpeedButton::ReleasePointDecidesClick()
{
    QFETCH(QPoint, release);
    QFETCH(bool, clicks);
    TFixture f;
    TQHBasicSpeedButton &b = *f.Button;
    QSignalSpy clicked(&b, &TQHBasicSpeedButton::OnClick);
    // The press is the same in every row and lies inside the button, so the point of release alone
    // makes the difference.
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(b.State(), bssDown);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, release);
    QCOMPARE(clicked.count(), clicks ? 1 : 0);
}

// Leaving the button with the mouse held is not enough to end the hot look. A release outside
// gives no click but still turns down into hot, and only the leave event brings back normal.
void tst_BasicSpeedButton::DragOutStaysHotUntilLeave()
{
    TQHBasicSpeedButton b;
    QSignalSpy clicked(&b, &TQHBasicSpeedButton::OnClick);
    SendEnter(b);
    // Sent directly, so that no leave notification follows the release.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), b.mapToGlobal(QPointF(10, 10)),
                      Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&b, &press);
    QCOMPARE(b.State(), bssDown);
    // (120, 60) lies well outside the 75 by 25 button. The event says that no button is held any
    // more, since that field describes the state after the release.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(120, 60), b.mapToGlobal(QPointF(120, 60)),
                        Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(&b, &release);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(b.State(), bssOver);
    SendLeave(b);
    QCOMPARE(b.State(), bssNormal);
}

void tst_BasicSpeedButton::AnyButtonReleaseClicks()
{
    TFixture f;
    TQHBasicSpeedButton &b = *f.Button;
    QSignalSpy clicked(&b, &TQHBasicSpeedButton::OnClick);
    QTest::mousePress(&b, Qt::RightButton, {}, QPoint(10, 10));
    // Only the left button gives the pressed look, yet the release of another button over the
    // speed button still clicks and leaves it hot.
    QVERIFY(b.State() != bssDown);
    QTest::mouseRelease(&b, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(b.State(), bssOver);

    QTest::mouseClick(&b, Qt::MiddleButton, {}, QPoint(12, 12));
    QCOMPARE(clicked.count(), 2);
}

void tst_BasicSpeedButton::DoubleClick()
{
    TFixture f;
    TQHBasicSpeedButton &b = *f.Button;
    QSignalSpy clicked(&b, &TQHBasicSpeedButton::OnClick);
    QSignalSpy doubled(&b, &TQHBasicSpeedButton::OnDblClick);
    // The sequence the platform delivers: press, release, double click, release.
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);
    QTest::mouseDClick(&b, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(doubled.count(), 1);
    // The double click takes the place of the second press: it brings the down look and OnDblClick
    // but no click, which follows with the next release.
    QCOMPARE(b.State(), bssDown);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicked.count(), 2); // each release of the pair clicks
    QCOMPARE(doubled.count(), 1);
    QCOMPARE(b.State(), bssOver);
}

void tst_BasicSpeedButton::ActionLink()
{
    // The action is declared before the fixture and so is destroyed after it, which means it
    // outlives the button linked to it.
    QAction action;
    action.setText(QStringLiteral("&Copy"));
    action.setToolTip(QStringLiteral("Copy the color"));
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(10, 200, 30));
    action.setIcon(QIcon(pixmap));

    TFixture f;
    TQHBasicSpeedButton &b = *f.Button;
    b.SetAction(&action);
    QCOMPARE(b.Action(), &action);
    // The caption takes over the text with its ampersand, so the mnemonic marker is kept.
    QCOMPARE(b.Caption(), QStringLiteral("&Copy"));
    QCOMPARE(b.toolTip(), QStringLiteral("Copy the color"));
    QVERIFY(b.ImageFromAction());
    QCOMPARE(b.PngImage().size(), QSize(16, 16));
    QCOMPARE(b.PngImage().pixel(3, 3), qRgb(10, 200, 30));

    pixmap.fill(QColor(200, 10, 30));
    // The icon holds its own copy of the pixels, so refilling the pixmap changes nothing for the
    // action. Setting the icon again is what makes it report a change, which the button then picks
    // up.
    action.setIcon(QIcon(pixmap));
    QCOMPARE(b.PngImage().pixel(3, 3), qRgb(200, 10, 30));
    action.setText(QStringLiteral("Paste"));
    QCOMPARE(b.Caption(), QStringLiteral("Paste"));

    action.setEnabled(false);
    QVERIFY(!b.isEnabled());
    QCOMPARE(b.State(), bssDisabled);
    // The action is enabled again before the click below, since a disabled one also disables the
    // button and would swallow it.
    action.setEnabled(true);

    QSignalSpy triggered(&action, &QAction::triggered);
    QSignalSpy clicked(&b, &TQHBasicSpeedButton::OnClick);
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 10));
    // One click on the button both triggers the action and sends OnClick; neither replaces the
    // other.
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(clicked.count(), 1);

    b.SetAction(nullptr);
    action.setText(QStringLiteral("Gone"));
    // Unlinking keeps what was last taken from the action and stops following it, so the later
    // text doesn't arrive. Clicks no longer reach the action either.
    QCOMPARE(b.Caption(), QStringLiteral("Paste"));
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(triggered.count(), 1);
}

// QAction::toolTip falls back to the action's text when no tip was set, so passing it straight on
// would give the first row the hint "OK". The button shows only a tip that was really set, even
// one equal to the text, and it doesn't use the status tip in its place.
void tst_BasicSpeedButton::ActionWithoutHintGivesNone_data()
{
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("ToolTip");
    QTest::addColumn<QString>("StatusTip");
    QTest::addColumn<QString>("Shown");
    QTest::newRow("no hint") << "&OK"
                             << ""
                             << ""
                             << "";
    QTest::newRow("hint") << "OK"
                          << "Set color"
                          << ""
                          << "Set color";
    QTest::newRow("hint equal to the text") << "Copy"
                                            << "Copy"
                                            << "Copy"
                                            << "Copy";
    QTest::newRow("status tip only") << "OK"
                                     << ""
                                     << "Set color"
                                     << "";
}

void tst_BasicSpeedButton::ActionWithoutHintGivesNone()
{
    QFETCH(QString, Text);
    QFETCH(QString, ToolTip);
    QFETCH(QString, StatusTip);
    QFETCH(QString, Shown);
    QAction action(Text);
    action.setToolTip(ToolTip);
    action.setStatusTip(StatusTip);
    TQHBasicSpeedButton b;
    b.SetAction(&action);
    QCOMPARE(b.toolTip(), Shown);
    // The text changes; whether there is a hint does not.
    action.setText(QStringLiteral("Other"));
    // With the fallback of QAction the first row would now show "Other". The third row must keep
    // "Copy", although it no longer equals the text.
    QCOMPARE(b.toolTip(), Shown);
}

void tst_BasicSpeedButton::AccessibleAsPushButton()
{
    TFixture f;
    TQHBasicSpeedButton &b = *f.Button;
    b.SetCaption(QStringLiteral("L"));
    // Qt keeps this interface in its own cache, so the test must not delete it.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&b);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Button);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("L"));
    b.setAccessibleName(QStringLiteral("Less"));
    // The caption serves as the accessible name only until one is set explicitly, which then wins.
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Less"));
    QAccessibleActionInterface *actions = face->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    QSignalSpy clicked(&b, &TQHBasicSpeedButton::OnClick);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), 1);
    b.setEnabled(false);
    // A disabled button offers no actions, and asking for the press anyway does nothing, so the
    // count stays at 1.
    QVERIFY(actions->actionNames().isEmpty());
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), 1);
}

void tst_BasicSpeedButton::ActionImageDoesNotReplaceOwnImage()
{
    QAction action;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    action.setIcon(QIcon(pixmap));

    TQHBasicSpeedButton b;
    // The button's own image is 12 pixels square and the action's icon 16, so the size alone tells
    // which of them is in use after linking.
    b.SetPngImage(SolidGlyph(qRgb(1, 2, 3), 12));
    b.SetAction(&action);
    QVERIFY(!b.ImageFromAction());
    QCOMPARE(b.PngImage().size(), QSize(12, 12));

    // An action without an icon leaves the image alone.
    QAction plain(QStringLiteral("Plain"));
    TQHBasicSpeedButton c;
    c.SetAction(&plain);
    QVERIFY(c.PngImage().isNull());
    QVERIFY(!c.ImageFromAction());
}

void tst_BasicSpeedButton::ActionVisibilityAndLifetime()
{
    QWidget window;
    auto *b = new TQHBasicSpeedButton(&window);
    b->hide();
    // The action has no parent, so the test owns it and can delete it below while the button is
    // still alive.
    auto *action = new QAction(QStringLiteral("Act"));
    b->SetAction(action);
    window.show();
    // isHidden tells whether the widget itself was hidden, whatever its window does. That is why
    // it is used here and not isVisible.
    QVERIFY(b->isHidden()); // linking does not show a hidden button

    b->show();
    action->setVisible(false);
    QVERIFY(b->isHidden());
    action->setVisible(true);
    QVERIFY(!b->isHidden());

    delete action;
    // The button notices that its action is gone and drops the link, so no dangling pointer is
    // left and Click still works on its own.
    QCOMPARE(b->Action(), nullptr);
    QSignalSpy clicked(b, &TQHBasicSpeedButton::OnClick);
    b->Click();
    QCOMPARE(clicked.count(), 1);
}

void tst_BasicSpeedButton::PngImageSetter()
{
    TQHBasicSpeedButton b;
    QSignalSpy changed(&b, &TQHBasicSpeedButton::PngImageChanged);
    QImage image = SolidGlyph();
    // The image gets a colour space with a gamma of 1.8 that the button should discard. The stored
    // pixel must still equal GlyphPixel, which shows that the tag is removed without converting
    // the colours.
    image.setColorSpace(QColorSpace(QColorSpace::Primaries::SRgb, 1.8f));
    b.SetPngImage(image);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!b.PngImage().colorSpace().isValid());
    QCOMPARE(b.PngImage().pixel(0, 0), GlyphPixel);
    QVERIFY(image.colorSpace().isValid()); // the caller's image is untouched

    b.SetPngImage(QImage());
    QVERIFY(b.PngImage().isNull());
    // Without image and caption a glyph of size 0 is centred: 75 div 2 is 37, and (25 + 1) div 2
    // is 13.
    QCOMPARE(b.GlyphTextLayout().Glyph, QPoint(37, 13));
}

void tst_BasicSpeedButton::TagStoresValues()
{
    TQHBasicSpeedButton b;
    QCOMPARE(b.TagExt().IntValue(), 0);
    b.TagExt().SetIntValue(7);
    b.TagExt().SetStrValue(QStringLiteral("copy"));
    // The number and the string are kept side by side, so storing the string leaves the 7 in
    // place.
    QCOMPARE(b.TagExt().IntValue(), 7);
    QCOMPARE(b.TagExt().StrValue(), QStringLiteral("copy"));
}

void tst_BasicSpeedButton::PaintsInLogicalPixels()
{
    TQHBasicSpeedButton b;
    ColourStates(b);
    b.Appearance()->SetShowCaption(false);
    b.SetPngImage(SolidGlyph());
    // 150 by 50 device pixels at a ratio of 2 give exactly the 75 by 25 logical pixels of the
    // button. The ratio must be set before rendering, as the painter scales by it.
    QImage image(150, 50, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    b.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // The one-pixel frame is two device pixels wide; the glyph at logical
    // (29, 5) covers device pixels (58, 10) to (89, 41).
    QCOMPARE(PixelAt(image, 0, 0), 0x0000FF);
    QCOMPARE(PixelAt(image, 1, 1), 0x0000FF);
    QCOMPARE(PixelAt(image, 149, 49), 0x0000FF);
    QCOMPARE(PixelAt(image, 148, 48), 0x0000FF);
    QCOMPARE(PixelAt(image, 2, 2), NormalFace);
    // Columns 57 and 90 are the neighbours of the glyph on both sides. They show that it was
    // scaled to 32 device pixels without spilling over.
    QCOMPARE(PixelAt(image, 57, 25), NormalFace);
    QVERIFY(Near(image.pixel(58, 10), GlyphPixel));
    QVERIFY(Near(image.pixel(89, 41), GlyphPixel));
    QCOMPARE(PixelAt(image, 90, 25), NormalFace);
}

void tst_BasicSpeedButton::ProjectGlyphsLoad_data()
{
    QTest::addColumn<QString>("path");
    for (const char *name :
         {"glyph-ok", "glyph-copy", "glyph-pick", "glyph-add", "glyph-replace", "glyph-close"})
        QTest::newRow(name) << QStringLiteral(":/controls/%1.svg").arg(QLatin1String(name));
}

void tst_BasicSpeedButton::ProjectGlyphsLoad()
{
    QFETCH(QString, path);
    // The path leads into the compiled-in resources, and reading an SVG file as a QImage needs
    // Qt's SVG image plugin. If either is absent the image is null and the next check fails.
    const QImage glyph(path);
    QVERIFY(!glyph.isNull());
    QCOMPARE(glyph.size(), QSize(16, 16));
    const TAlphaCounts alpha = CountAlpha(glyph);
    // A usable glyph has both see-through and solid pixels; a blank or completely filled picture
    // would fail one of these checks.
    QVERIFY(alpha.Transparent > 0);
    QVERIFY(alpha.Opaque > 10);

    // On a disabled button the glyph loses its colour and half its opacity.
    TQHBasicSpeedButton b;
    b.SetPngImage(glyph);
    b.Appearance()->SetShowCaption(false);
    // White beneath the glyph makes the blending easy to predict: solid black at the default
    // factor of 127 gives about 255 - 127 = 128, so the limit of 100 below leaves some room.
    b.Appearance()->Disabled()->SetColor(0xFFFFFF);
    b.setEnabled(false);
    const QImage image = Render(b);
    for (int y = 5; y < 21; ++y)
        for (int x = 29; x < 45; ++x) {
            const QRgb p = image.pixel(x, y);
            // Equal channels mean grey. A difference of up to 2 is allowed for rounding.
            QVERIFY(qAbs(qRed(p) - qGreen(p)) <= 2 && qAbs(qGreen(p) - qBlue(p)) <= 2);
            QVERIFY(qGray(p) >= 100); // no pixel darker than half way to black
        }
}

// Supplies a main function that creates the QApplication, without which no widget can be made. The
// include after it is needed because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(tst_BasicSpeedButton)
#include "tst_BasicSpeedButton.moc"
