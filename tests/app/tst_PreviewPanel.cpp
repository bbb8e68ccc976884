/*
 * Checks the colour preview, a panel of eight grey sample texts below a 21-pixel strip of buttons,
 * both by its widget state and by the pixels it paints. CreateDefaultCaptions makes the samples,
 * ShowColor sets the background behind them, and hiding, showing and the suffix then act on those
 * captions. The pixel tests of the samples render the panel on black and scan ranges of rows for
 * anything that is not background. Tests that need a preview on screen take it from TShownPreview,
 * the others make do with an unshown one.
 */
#include "app/PreviewPanel.h"

#include "SampleCaptions.h"
#include "TextFit.h"
#include "color/ColorNotations.h"
#include "controls/BasicSpeedButton.h"
#include "controls/Panel.h"
#include "controls/WidgetPixels.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

class tst_PreviewPanel : public QObject {
    Q_OBJECT

private slots:
    void samplesFromStartUp();
    void samplePixels();
    void hideThenShow();
    void showAndHideButtons();
    void backgroundIsTheShownColor();
    void contrastToggle();
    void suffixFollowsTheColorWithoutRebuilding();
    void strip();
    void textsFitTheirRectangles();
    void shortPreviewMovesTheSamplesUp_data();
    void shortPreviewMovesTheSamplesUp();
};

namespace {

// Returns the texts in caption order, so that the whole set can be compared with SampleTexts in
// one step.
QStringList CaptionTexts(const TQHPanel &Panel)
{
    QStringList texts;
    for (int i = 0; i < Panel.Captions()->Count(); ++i)
        texts << Panel.Captions()->Items(i)->Text();
    return texts;
}

// The brightest red channel and the columns holding non-background pixels in rows [Top, Bottom).
struct TInk {
    // Stays at -1 when no pixel differs from the background, which keeps "no ink" apart from ink
    // whose red channel is 0.
    int Brightest = -1;
    QRect Box;
};
// Leaves out the first and last column, where the panel's border lies. Red alone is enough as a
// measure because the samples are greys. The box starts out null, and uniting a null rectangle
// with a pixel gives just that pixel.
TInk InkIn(const QImage &Image, int Top, int Bottom, TColor Background)
{
    TInk ink;
    for (int y = Top; y < Bottom; ++y)
        for (int x = 1; x < Image.width() - 1; ++x)
            if (PixelAt(Image, x, y) != Background) {
                ink.Brightest = std::max(ink.Brightest, qRed(Image.pixel(x, y)));
                ink.Box |= QRect(x, y, 1, 1);
            }
    return ink;
}

// A preview on screen with its samples, 437 by 260. A failing QVERIFY in the constructor would by
// default leave only the constructor, so the outcome is kept in Exposed and the tests check it
// before anything else.
struct TShownPreview {
    TPreviewPanel Preview;
    bool Exposed = false;
    TShownPreview()
    {
        Preview.resize(437, 260);
        Preview.CreateDefaultCaptions();
        Preview.show();
        Exposed = QTest::qWaitForWindowExposed(&Preview);
    }
};

} // namespace

void tst_PreviewPanel::samplesFromStartUp()
{
    TPreviewPanel preview;
    preview.resize(437, 260);
    preview.CreateDefaultCaptions();
    QCOMPARE(CaptionTexts(*preview.pnColor), SampleTexts);
    for (int i = 0; i < 8; ++i) {
        const TQHPanelCaption &caption = *preview.pnColor->Captions()->Items(i);
        QVERIFY(caption.Visible());
        // The first sample starts at 10 and the last, i = 7, at 10 + 175 = 185.
        QCOMPARE(caption.PosY(), 10 + 25 * i);
        QCOMPARE(caption.FontColor(), RgbToColor(Grays[i], Grays[i], Grays[i]));
        QCOMPARE(caption.HorizontalPosition(), thpCenter);
    }
}

void tst_PreviewPanel::samplePixels()
{
    TShownPreview shown;
    QVERIFY(shown.Exposed);
    TPreviewPanel &preview = shown.Preview;
    preview.ShowColor(clBlack);
    const QImage image = Render(*preview.pnColor);
    const int lineHeight = QFontMetrics(preview.pnColor->Captions()->Items(0)->Font()).height();
    for (int i = 0; i < 8; ++i) {
        const int top = 1 + 10 + 25 * i; // under the one-pixel top border
        // For i = 2 the scan starts at row 1 + 10 + 50 = 61 and covers one line height; the next
        // sample starts at row 86.
        const TInk ink = InkIn(image, top, top + lineHeight, clBlack);
        if (Grays[i] == 0) {
            QCOMPARE(ink.Brightest, -1); // black on black: nothing shows
            continue;
        }
        // Smoothed glyph edges are darker than the font colour on black, so the brightest pixel
        // stands for that colour, give or take 3 levels.
        QVERIFY2(qAbs(ink.Brightest - Grays[i]) <= 3, qPrintable(SampleTexts[i]));
        QVERIFY(qAbs(ink.Box.center().x() - image.width() / 2) <= 3); // centred
        // Nothing between this line and the next.
        QCOMPARE(InkIn(image, top + lineHeight, top + 25, clBlack).Brightest, -1);
    }
    // Rows 1 to 10, between the top border and the first sample, stay empty.
    QCOMPARE(InkIn(image, 1, 11, clBlack).Brightest, -1);
}

void tst_PreviewPanel::hideThenShow()
{
    TShownPreview shown;
    QVERIFY(shown.Exposed);
    TPreviewPanel &preview = shown.Preview;
    preview.ShowColor(clBlack);
    preview.HidePanelCaptions();
    // Hiding switches the captions' visibility off but leaves them in the collection.
    QCOMPARE(preview.pnColor->Captions()->Count(), 8);
    for (int i = 0; i < 8; ++i)
        QVERIFY(!preview.pnColor->Captions()->Items(i)->Visible());
    const QImage hidden = Render(*preview.pnColor);
    QCOMPARE(InkIn(hidden, 1, hidden.height() - 1, clBlack).Brightest, -1);

    preview.ShowPanelCaptions();
    QCOMPARE(CaptionTexts(*preview.pnColor), SampleTexts);
    for (int i = 0; i < 8; ++i)
        QVERIFY(preview.pnColor->Captions()->Items(i)->Visible());
    // Rows 11 to 24 belong to the first sample, the white one.
    QVERIFY(InkIn(Render(*preview.pnColor), 11, 25, clBlack).Brightest >= 250);
}

void tst_PreviewPanel::showAndHideButtons()
{
    TShownPreview shown;
    QVERIFY(shown.Exposed);
    TPreviewPanel &preview = shown.Preview;
    QTest::mouseClick(preview.sbtnHideCaptions, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!preview.pnColor->Captions()->Items(0)->Visible());
    QTest::mouseClick(preview.sbtnShowCaptions, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(preview.pnColor->Captions()->Items(7)->Visible());
}

void tst_PreviewPanel::backgroundIsTheShownColor()
{
    TShownPreview shown;
    QVERIFY(shown.Exposed);
    TPreviewPanel &preview = shown.Preview;
    QVERIFY(!preview.pnColor->Appearance()->DrawGradient());
    QCOMPARE(preview.Color(), 15263976); // the design colour until one is shown
    preview.ShowColor(clRed);
    QCOMPARE(preview.Color(), clRed);
    QCOMPARE(preview.pnColor->Appearance()->BackgroundColor(), clRed);
    const QImage image = Render(*preview.pnColor);
    // Both points lie near the bottom edge, below the text of the last sample, so only the
    // background can be there.
    QCOMPARE(PixelAt(image, 3, image.height() - 3), clRed);
    QCOMPARE(PixelAt(image, image.width() / 2, image.height() - 3), clRed);
}

void tst_PreviewPanel::contrastToggle()
{
    TPreviewPanel preview;
    QToolButton &button = *preview.sbtnContrast;
    QVERIFY(button.isCheckable());
    QVERIFY(!button.isChecked());
    QVERIFY(!preview.ContrastChecked());
    QCOMPARE(button.text(), QStringLiteral("Contrast"));
    QCOMPARE(button.accessibleName(), QStringLiteral("Contrast"));
    QCOMPARE(button.parentWidget(), preview.pnCaptionsToolbar);
    QSignalSpy toggled(&preview, &TPreviewPanel::ContrastToggled);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.at(0).at(0).toBool(), true);
    // A change made from code raises the signal just as a click does, so a listener that calls
    // SetContrastChecked with another state hears from it again.
    preview.SetContrastChecked(false);
    QCOMPARE(toggled.count(), 2);
    QVERIFY(!preview.ContrastChecked());
}

void tst_PreviewPanel::suffixFollowsTheColorWithoutRebuilding()
{
    TPreviewPanel preview;
    preview.CreateDefaultCaptions();
    const TQHPanelCaption *first = preview.pnColor->Captions()->Items(0);
    int calls = 0;
    // The function gets a caption's parameters and the shown colour, and its result is appended to
    // the sample text. The white sample on #333333 gets " | #FFFFFF on #333333".
    preview.SetCaptionSuffix([&calls](const TCaptionParams &Caption, TColor Background) {
        ++calls;
        return QStringLiteral(" | ") + ColorToHtmlStr(Caption.Font.Color, u"#", false) +
               QStringLiteral(" on ") + ColorToHtmlStr(Background, u"#", false);
    });
    preview.ShowColor(RgbToColor(0x33, 0x33, 0x33));
    QCOMPARE(preview.pnColor->Captions()->Items(0)->Text(),
             QStringLiteral("Sample Text - White - #FFFFFF | #FFFFFF on #333333"));
    QCOMPARE(preview.pnColor->Captions()->Items(7)->Text(),
             QStringLiteral("Sample Text - Black - #000000 | #000000 on #333333"));
    QCOMPARE(preview.pnColor->Captions()->Items(0), first); // texts changed in place
    const int before = calls;
    preview.ShowColor(RgbToColor(0x33, 0x33, 0x33)); // the same colour: nothing to do
    QCOMPARE(calls, before);
    // Hide and Show keep the suffix.
    preview.HidePanelCaptions();
    preview.ShowPanelCaptions();
    QVERIFY(preview.pnColor->Captions()->Items(3)->Text().endsWith(QStringLiteral(" on #333333")));
    // An empty function takes the suffix off, and the texts fall back to the plain samples without
    // another ShowColor.
    preview.SetCaptionSuffix({});
    QCOMPARE(CaptionTexts(*preview.pnColor), SampleTexts);
}

void tst_PreviewPanel::strip()
{
    TShownPreview shown;
    QVERIFY(shown.Exposed);
    TPreviewPanel &preview = shown.Preview;
    // The strip takes 21 of the 260 rows and the colour panel the remaining 239.
    QCOMPARE(preview.pnCaptionsToolbar->geometry(), QRect(0, 0, 437, 21));
    QCOMPARE(preview.pnColor->geometry(), QRect(0, 21, 437, 239));
    QCOMPARE(preview.pnCaptionLabel->geometry(), QRect(0, 0, 67, 21));
    // Each button is followed by one free column: 69 + 60 = 129 and 130 + 60 = 190. Those are the
    // two columns whose colour is checked below.
    QCOMPARE(preview.sbtnShowCaptions->geometry(), QRect(69, 1, 60, 18));
    QCOMPARE(preview.sbtnHideCaptions->geometry(), QRect(130, 1, 60, 18));
    QCOMPARE(preview.sbtnShowCaptions->Caption(), QStringLiteral("Show"));
    QCOMPARE(preview.sbtnHideCaptions->Caption(), QStringLiteral("Hide"));
    QCOMPARE(preview.sbtnShowCaptions->accessibleName(), QStringLiteral("Show"));
    QCOMPARE(preview.sbtnHideCaptions->accessibleName(), QStringLiteral("Hide"));
    QCOMPARE(preview.sbtnShowCaptions->toolTip(), QStringLiteral("Show panel captions"));
    QCOMPARE(preview.sbtnHideCaptions->toolTip(), QStringLiteral("Hide panel captions"));
    QCOMPARE(preview.pnCaptionLabel->Captions()->Items(0)->Text(), QStringLiteral("CAPTIONS"));
    QCOMPARE(preview.pnCaptionLabel->Captions()->Items(0)->FontColor(), 15263976);

    const QImage image = preview.pnCaptionsToolbar->grab().toImage();
    for (int x : {129, 190})
        QCOMPARE(PixelAt(image, x, 10), 11974326);
    // The label's dark gradient: from 0x6A6A6A at the top to 0x414141 in the middle and back.
    for (int y : {1, 10, 19}) {
        const TRgbChannels label = GetRgbChannels(PixelAt(image, 2, y));
        QVERIFY(label.R == label.G && label.G == label.B);
        QVERIFY(label.R >= 0x41 && label.R <= 0x6A);
    }
    // A flat grey label would pass the range check above; this one demands that the middle is
    // darker than the top.
    QVERIFY(GetRgbChannels(PixelAt(image, 2, 10)).R < GetRgbChannels(PixelAt(image, 2, 1)).R);
    // Column 100 lies inside the Show button, whose face must differ from the lines beside it.
    QVERIFY(PixelAt(image, 100, 10) != 11974326);
}

void tst_PreviewPanel::textsFitTheirRectangles()
{
    TPreviewPanel preview;
    preview.resize(437, 260);
    preview.CreateDefaultCaptions();
    const TQHPanelCaptions &captions = *preview.pnColor->Captions();
    for (int i = 0; i < captions.Count(); ++i) {
        const TQHPanelCaption &caption = *captions.Items(i);
        // The width repeats the 437 of the resize above, so the two have to change together.
        const QSize room(437 - 2, 25); // inside the borders, up to the next sample
        QVERIFY2(TextFits(caption.Font(), caption.Text(), room),
                 FitReport(caption.Font(), caption.Text(), room));
    }
    for (const TQHBasicSpeedButton *button : {preview.sbtnShowCaptions, preview.sbtnHideCaptions}) {
        // A button of 60 by 18 leaves 58 by 16 for its text, one pixel being kept free on each
        // side.
        const QSize room = button->size() - QSize(2, 2);
        QVERIFY2(TextFits(button->font(), button->Caption(), room),
                 FitReport(button->font(), button->Caption(), room));
    }
    const QSize contrastRoom = preview.sbtnContrast->size() - QSize(6, 2);
    QVERIFY2(TextFits(preview.sbtnContrast->font(), preview.sbtnContrast->text(), contrastRoom),
             FitReport(preview.sbtnContrast->font(), preview.sbtnContrast->text(), contrastRoom));
    const TQHPanelCaption &label = *preview.pnCaptionLabel->Captions()->Items(0);
    const QSize labelRoom = preview.pnCaptionLabel->size() - QSize(2, 2);
    QVERIFY2(TextFits(label.Font(), label.Text(), labelRoom),
             FitReport(label.Font(), label.Text(), labelRoom));
}

void tst_PreviewPanel::shortPreviewMovesTheSamplesUp_data()
{
    QTest::addColumn<int>("Height");
    QTest::addColumn<bool>("AllFit");
    QTest::newRow("room to spare") << 260 << true;
    // The window's design size leaves the preview 195 pixels under the 21 of the strip.
    QTest::newRow("the window's design size") << 21 + 195 << true;
    QTest::newRow("too short for eight") << 150 << false;
}

void tst_PreviewPanel::shortPreviewMovesTheSamplesUp()
{
    QFETCH(int, Height);
    QFETCH(bool, AllFit);
    TShownPreview shown;
    QVERIFY(shown.Exposed);
    TPreviewPanel &preview = shown.Preview;
    // Qt sends the resize event at once only to a visible widget, so the positions read below rely
    // on the preview being on screen. In the first data row the size is the same as before and
    // nothing moves.
    preview.resize(437, Height);
    const TQHPanelCaptions &captions = *preview.pnColor->Captions();
    const int lineHeight = QFontMetrics(captions.Items(0)->Font()).height();
    const int first = captions.Items(0)->PosY();
    const int inner = preview.pnColor->height() - 2; // inside the one-pixel borders
    // Always 25 apart, the first no lower than 10 and moved up only as far as needed.
    for (int i = 0; i < captions.Count(); ++i)
        QCOMPARE(captions.Items(i)->PosY(), first + 25 * i);
    const int lastBottom = first + 25 * 7 + lineHeight;
    QCOMPARE(lastBottom <= inner, AllFit);
    // Take a line height of 15. A height of 260 gives 237 inside the borders, and 237 - 175 - 15 =
    // 47, so the first sample stays at 10. A height of 216 gives 193, which leaves 3, so it moves
    // up to 3. A height of 150 gives 127 and a result of -63, so it stops at 0 and the last
    // samples run past the edge.
    if (AllFit)
        QCOMPARE(first, std::min(10, inner - 25 * 7 - lineHeight));
    else
        QCOMPARE(first, 0);
    // Back to room to spare: back to 10.
    preview.resize(437, 400);
    // The start must follow from the current height alone, with nothing left over from the short
    // layout.
    QCOMPARE(captions.Items(0)->PosY(), 10);
    QCOMPARE(captions.Items(7)->PosY(), 10 + 25 * 7);
}

QTEST_MAIN(tst_PreviewPanel)
#include "tst_PreviewPanel.moc"
