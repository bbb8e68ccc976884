/*
 * Checks the sample captions from their list to the panel that shows them. TCaptionList holds the
 * texts, fonts and visibility; CreateDefaultCaptions fills it with eight gray samples, and
 * AssignCaptionsToPanel turns each item into a panel caption with its position, font and composed
 * text. The text is built by CaptionPanelText, which the tests also call directly, and may end in
 * a suffix computed from the caption and the background. SampleTexts and Grays supply the expected
 * values in the same order as the default list.
 */
#include "app/Captions.h"
#include "app/UiFonts.h"
#include "color/ColorNotations.h"

#include "SampleCaptions.h"
#include "controls/Panel.h"

#include <QTest>

class tst_Captions : public QObject {
    Q_OBJECT

private slots:
    void listCopiesItemsInAndOut();
    void defaultCaptions();
    void assignBuildsOneCaptionPerItem();
    void panelTexts_data();
    void panelTexts();
    void assignReplacesThePreviousCaptions();
    void contrastSuffix_data();
    void contrastSuffix();
};

void tst_Captions::listCopiesItemsInAndOut()
{
    TCaptionList list;
    QCOMPARE(list.Count(), 0);
    list.AddColor(QStringLiteral("A"), clRed, QStringLiteral("Tahoma"), 8, fsBold);
    list.AddColor(QStringLiteral("B"), clBlue, QStringLiteral("Verdana"), 10, {});
    QCOMPARE(list.Count(), 2);
    // GetItems hands out a copy, so the change to first below has to leave the list alone.
    TCaptionParams first = list.GetItems(0);
    QCOMPARE(first.Text, QStringLiteral("A"));
    QCOMPARE(first.Font.Color, clRed);
    QCOMPARE(first.Font.Name, QStringLiteral("Tahoma"));
    QCOMPARE(first.Font.Size, 8);
    QCOMPARE(first.Font.Style, TFontStyles(fsBold));
    first.Text = QStringLiteral("changed");
    QCOMPARE(list.GetItems(0).Text, QStringLiteral("A"));

    // Font size and visibility are set for the whole list at once, overwriting what each item had:
    // sizes 8 and 10 both become 12.
    list.SetCaptionsFontSize(12);
    list.SetCaptionsVisible(false);
    for (int i = 0; i < list.Count(); ++i) {
        QCOMPARE(list.GetItems(i).Font.Size, 12);
        QVERIFY(!list.GetItems(i).Visible);
    }
    list.Clear();
    QCOMPARE(list.Count(), 0);
}

void tst_Captions::defaultCaptions()
{
    TCaptionList list;
    // This item must be gone afterwards. If the defaults were appended, the count would be 9.
    list.AddColor(QStringLiteral("left over"), clRed, QString(), 1, {});
    CreateDefaultCaptions(list);
    QCOMPARE(list.Count(), 8);
    for (int i = 0; i < 8; ++i) {
        const TCaptionParams item = list.GetItems(i);
        // SampleTexts holds the finished panel texts with the HTML value, while an item holds just
        // the part before " - #".
        QVERIFY(SampleTexts[i].startsWith(item.Text + QStringLiteral(" - #")));
        QCOMPARE(item.Font.Color, RgbToColor(Grays[i], Grays[i], Grays[i]));
        QCOMPARE(item.Font.Name, QStringLiteral("Verdana"));
        QCOMPARE(item.Font.Size, 9);
        QCOMPARE(item.Font.Style, TFontStyles());
        QVERIFY(item.Visible); // shown from start-up
    }
}

void tst_Captions::assignBuildsOneCaptionPerItem()
{
    TCaptionList list;
    CreateDefaultCaptions(list);
    // A ninth item with another font, colour and style shows that these come from the item and are
    // not fixed to the defaults.
    list.AddColor(QStringLiteral("Bold"), clRed, QStringLiteral("Segoe UI"), 8, fsBold | fsItalic);
    TQHPanel panel;
    AssignCaptionsToPanel(list, panel, false, true);
    QCOMPARE(panel.Captions()->Count(), 9);
    for (int i = 0; i < 9; ++i) {
        const TQHPanelCaption &caption = *panel.Captions()->Items(i);
        const TCaptionParams item = list.GetItems(i);
        // The first caption stands at 10 and each next one 25 lower, so the ninth is at 10 + 25 *
        // 8 = 210.
        QCOMPARE(caption.PosY(), 10 + 25 * i);
        QCOMPARE(caption.PosX(), 0);
        QCOMPARE(caption.MarginX(), 0);
        QCOMPARE(caption.MarginY(), 0);
        QCOMPARE(caption.HorizontalPosition(), thpCenter);
        QCOMPARE(caption.VerticalPosition(), tvpFromTop);
        QCOMPARE(caption.FontColor(), item.Font.Color);
        // The stored name and size pass through the UI font mapping, so the panel's font may
        // differ from what the item names.
        QCOMPARE(caption.Font().family(), UiFontFamily(item.Font.Name));
        QCOMPARE(caption.Font().pointSizeF(), UiPointSize(item.Font.Name, item.Font.Size));
        QCOMPARE(caption.Font().bold(), item.Font.Style.testFlag(fsBold));
        QCOMPARE(caption.Font().italic(), item.Font.Style.testFlag(fsItalic));
        QCOMPARE(caption.Visible(), item.Visible);
        if (i < 8)
            QCOMPARE(caption.Text(), SampleTexts[i]);
    }
    // SampleTexts has no entry for the added item, so its text is checked on its own.
    QCOMPARE(panel.Captions()->Items(8)->Text(), QStringLiteral("Bold - #FF0000"));

    // With a spacing of 30 the first offset is still 10, so item 3 lands at 10 + 30 * 3 = 100.
    AssignCaptionsToPanel(list, panel, false, true, 30);
    QCOMPARE(panel.Captions()->Items(3)->PosY(), 100);
}

void tst_Captions::panelTexts_data()
{
    QTest::addColumn<bool>("rgb");
    QTest::addColumn<bool>("html");
    QTest::addColumn<bool>("suffix");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << false << false << false << "Sample Text - Gray 80%";
    QTest::newRow("html") << false << true << false << "Sample Text - Gray 80% - #333333";
    // RGB values are padded to three digits, so 51 reads "051". Gray 80% is 20% of full
    // brightness: 255 * 0.2 = 51, or 0x33.
    QTest::newRow("rgb") << true << false << false << "Sample Text - Gray 80% - 051,051,051";
    QTest::newRow("both") << true << true << false << "Sample Text - Gray 80% - 051,051,051 - #333333";
    // The suffix follows the colour values, whichever of them are switched on.
    QTest::newRow("suffix last") << false << true << true << "Sample Text - Gray 80% - #333333 - on #FF0000";
}

void tst_Captions::panelTexts()
{
    QFETCH(bool, rgb);
    QFETCH(bool, html);
    QFETCH(bool, suffix);
    QFETCH(QString, text);
    TCaptionList list;
    CreateDefaultCaptions(list);
    // This suffix ignores the caption and prints the background, which proves that the background
    // reaches it unchanged.
    const TCaptionSuffix onBackground = [](const TCaptionParams &, TColor Background) {
        return QStringLiteral(" - on ") + ColorToHtmlStr(Background, u"#", false);
    };
    // A default-constructed suffix means that nothing is appended.
    const TCaptionSuffix none;
    // The same text is expected from the direct call and from the panel, so the two can't drift
    // apart.
    QCOMPARE(CaptionPanelText(list.GetItems(6), rgb, html, suffix ? onBackground : none, clRed), text);
    TQHPanel panel;
    AssignCaptionsToPanel(list, panel, rgb, html, DefaultCaptionSpacing, suffix ? onBackground : none, clRed);
    QCOMPARE(panel.Captions()->Items(6)->Text(), text);
}

void tst_Captions::assignReplacesThePreviousCaptions()
{
    TCaptionList list;
    CreateDefaultCaptions(list);
    TQHPanel panel;
    panel.Captions()->Add()->SetText(QStringLiteral("old"));
    AssignCaptionsToPanel(list, panel, false, true);
    // Assigning twice must still leave 8 captions. Adding without clearing would give 17, counting
    // the old one.
    AssignCaptionsToPanel(list, panel, false, true);
    QCOMPARE(panel.Captions()->Count(), 8);
    QCOMPARE(panel.Captions()->Items(0)->Text(), SampleTexts[0]);
    // Hidden items still get a panel caption, only an invisible one, so the indexes of list and
    // panel keep matching.
    list.SetCaptionsVisible(false);
    AssignCaptionsToPanel(list, panel, false, true);
    for (int i = 0; i < 8; ++i)
        QVERIFY(!panel.Captions()->Items(i)->Visible());
}

void tst_Captions::contrastSuffix_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<TColor>("background");
    QTest::addColumn<QString>("text");
    // Light text on a dark background gives a negative Lc, dark text on a light one a positive
    // value.
    QTest::newRow("white on the start colour")
        << 0 << RgbToColor(0x33, 0x33, 0x33) << "Sample Text - White - #FFFFFF - 12.6:1 AAA, Lc -102.0";
    // The ratio is cut to one decimal and not rounded: black on #333333 is about 1.66 and reads
    // 1.6. Rounding could show a ratio as reaching a level that it just misses.
    QTest::newRow("black on the start colour")
        << 7 << RgbToColor(0x33, 0x33, 0x33) << "Sample Text - Black - #000000 - 1.6:1 Fail, Lc 0.0";
    QTest::newRow("black on white") << 7 << clWhite << "Sample Text - Black - #000000 - 21.0:1 AAA, Lc 106.0";
    // A ratio of about 3.9 lies between the limits of 3 for large text and 4.5 for normal text,
    // hence "AA Large".
    QTest::newRow("gray 50% on white") << 5 << clWhite << "Sample Text - Gray 50% - #808080 - 3.9:1 AA Large, Lc 66.9";
}

void tst_Captions::contrastSuffix()
{
    QFETCH(int, item);
    QFETCH(TColor, background);
    QFETCH(QString, text);
    TCaptionList list;
    CreateDefaultCaptions(list);
    QCOMPARE(CaptionPanelText(list.GetItems(item), false, true, ContrastCaptionSuffix, background), text);
}

QTEST_MAIN(tst_Captions)
#include "tst_Captions.moc"
