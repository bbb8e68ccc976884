/*
 * Checks the section that shows one colour in several notations and reads a typed one back.
 * ShowColor fills the edits; SetColorFromEdit parses one edit and either emits ColorEntered or
 * raises EAppError with the message for the user. The buttons and the Enter key do not parse
 * themselves but trigger actions that BindActions finds by name, so those tests supply a TActions
 * in place of the window. Most loops run over ConverterRows, the table that gives each row its
 * names, its place and whether it lies in the band that stays visible when the section is reduced.
 */
#include "app/AppError.h"
#include "app/ColorHints.h"
#include "app/ConverterPanel.h"
#include "app/MainImages.h"
#include "color/TextHelpers.h"

#include "TextFit.h"
#include "controls/BasicSpeedButton.h"
#include "controls/Panel.h"
#include "controls/WidgetPixels.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

// Lets addColumn and QFETCH carry a notation. It has to stand at global scope, before the first
// use of the type as a column.
Q_DECLARE_METATYPE(TNotation)

class tst_ConverterPanel : public QObject {
    Q_OBJECT

private slots:
    void redGivesTheCanonicalTexts();
    void setFromEdit_data();
    void setFromEdit();
    void okButtonRunsTheBoundAction();
    void enterRunsTheRowsAction();
    void copyTakesWhatTheEditHolds();
    void reducedPanel();
    void moreLessButtonSwitches();
    void reducingACollapsedSectionKeepsItCollapsed();
    void accessibleNamesAndBuddies();
    void tabOrderIsLeftToRightTopToBottom();
    void placesAndLooks();
    void pixels();
    void textsFitTheirRectangles();
    void controlsDoNotOverlap();
    void anyTextEndsInAColorOrTheMessage_data();
    void anyTextEndsInAColorOrTheMessage();

private:
    // The window's set and copy actions, as BindActions finds them.
    struct TActions : QObject {
        // Builds a set and a copy action for each row, named as the table says. They are children
        // of this object and are deleted with it.
        TActions()
        {
            for (const TConverterRowDef &def : ConverterRows) {
                auto *set = new QAction(MainImage(miOk), QStringLiteral("OK"), this);
                // The set action gets no tool tip. QAction::toolTip() then falls back to the text
                // "OK", which okButtonRunsTheBoundAction uses to check that the button does not
                // show such a fallback as a hint.
                set->setObjectName(QLatin1String(def.SetActionName));
                auto *copy = new QAction(MainImage(miClipboardCopy),
                                         QStringLiteral("Copy color to the Clipboard"), this);
                copy->setObjectName(QLatin1String(def.CopyActionName));
                // The window's actions carry their hint as tool tip and status tip.
                copy->setToolTip(copy->text());
                copy->setStatusTip(copy->text());
            }
        }
        // An unknown name gives a null pointer, which the tests use unchecked, so the names they
        // pass must match those in ConverterRows.
        QAction *Action(const char *Name) const { return findChild<QAction *>(QLatin1String(Name)); }
    };
};

namespace {

constexpr TColor Red = RgbToColor(255, 0, 0);

const TConverterRowDef &RowOf(TNotation Notation)
{
    for (const TConverterRowDef &def : ConverterRows)
        if (def.Notation == Notation)
            return def;
    // qFatal ends the program and does not return, so no value is needed after it. It is reached
    // only when a notation has no row in the table.
    qFatal("no row");
}

// The message of the error a call raises, or empty when it raises none.
template <class F> QString ErrorOf(F &&Call)
{
    // Only EAppError is turned into a text; other exceptions pass through and fail the test. An
    // error with an empty message would look like success, so the callers take an empty result as
    // "a colour was entered".
    try {
        Call();
    } catch (const EAppError &error) {
        return error.Message();
    }
    return {};
}

} // namespace

void tst_ConverterPanel::redGivesTheCanonicalTexts()
{
    TConverterPanel panel;
    panel.ShowColor(Red);
    QCOMPARE(panel.edRgb->text(), QStringLiteral("255,000,000"));
    QCOMPARE(panel.edRgbPercent->text(), QStringLiteral("100,000,000"));
    QCOMPARE(panel.edHtml->text(), QStringLiteral("#FF0000"));
    // The Pascal and C++ forms hold blue, green and red from the high byte to the low one, so pure
    // red is 0x000000FF, or 255 as an integer.
    QCOMPARE(panel.edDelphiHex->text(), QStringLiteral("$000000FF"));
    QCOMPARE(panel.edDelphiInt->text(), QStringLiteral("255"));
    QCOMPARE(panel.edBgr->text(), QStringLiteral("000,000,255"));
    QCOMPARE(panel.edCmyk->text(), QStringLiteral("0,100,100,0"));
    QCOMPARE(panel.edHsl->text(), QStringLiteral("0,100%,50%"));
    QCOMPARE(panel.edCppHex->text(), QStringLiteral("0x000000FF"));
    // Typed text is replaced on the next colour shown, the same colour too.
    panel.edHtml->setText(QStringLiteral("typed"));
    // The panel must not skip the update when the colour is unchanged, or the word "typed" would
    // stay in the edit.
    panel.ShowColor(Red);
    QCOMPARE(panel.edHtml->text(), QStringLiteral("#FF0000"));
}

void tst_ConverterPanel::setFromEdit_data()
{
    // A row has either a colour and an empty message, or a message and clNone, which only fills
    // the column and is not compared.
    QTest::addColumn<TNotation>("notation");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QString>("message");
    QTest::newRow("rgb()") << TNotation::Rgb << "rgb(12, 34, 56)" << RgbToColor(12, 34, 56) << "";
    // Read from the high byte as blue FF, green 88 and red 00, which gives RgbToColor(0, 0x88,
    // 0xFF). The capital X is accepted as well.
    QTest::newRow("C++ upper X") << TNotation::CppHex << "0X00FF8800" << RgbToColor(0, 0x88, 0xFF) << "";
    QTest::newRow("html xyz") << TNotation::Html << "xyz" << clNone << "Cannot convert \"xyz\" to color!";
    QTest::newRow("html abc") << TNotation::Html << "abc" << RgbToColor(0xAA, 0xBB, 0xCC) << "";
    QTest::newRow("trimmed in message") << TNotation::Bgr << "\t 1,2 \r\n"
                                        << clNone << "Cannot convert \"1,2\" to color!";
    // The message quotes the text after trimming and after the C++ prefix 0x has been replaced by
    // $, so " 0x00zz " is reported as "$00zz".
    QTest::newRow("C++ message after normalising")
        << TNotation::CppHex << " 0x00zz " << clNone << "Cannot convert \"$00zz\" to color!";
    QTest::newRow("empty") << TNotation::DelphiInt << "" << clNone << "Cannot convert \"\" to color!";
    // At full saturation and 25% lightness the strongest channel is 0.25 * 2 = 0.5 of 255, that is
    // 127.5, which becomes 128.
    QTest::newRow("hsl") << TNotation::Hsl << "120,100%,25%" << RgbToColor(0, 128, 0) << "";
    QTest::newRow("cmyk") << TNotation::Cmyk << "0,100,100,0" << Red << "";
    QTest::newRow("percent") << TNotation::RgbPercent << "100,0,0" << Red << "";
    QTest::newRow("pascal hex") << TNotation::DelphiHex << "$000000FF" << Red << "";
}

void tst_ConverterPanel::setFromEdit()
{
    QFETCH(TNotation, notation);
    QFETCH(QString, typed);
    QFETCH(TColor, color);
    QFETCH(QString, message);
    TConverterPanel panel;
    panel.ShowColor(clBlack);
    QSignalSpy entered(&panel, &TConverterPanel::ColorEntered);
    panel.Edit(notation)->setText(typed);
    QCOMPARE(ErrorOf([&] { panel.SetColorFromEdit(notation); }), message);
    if (message.isEmpty()) {
        // Exactly one signal per accepted text. The spy is the only listener here, so the test
        // calls ShowColor itself to see the edit take on the canonical form.
        QCOMPARE(entered.count(), 1);
        QCOMPARE(entered.at(0).at(0).value<TColor>(), color);
        panel.ShowColor(color);
        QCOMPARE(panel.Edit(notation)->text(), FormatNotation(notation, color));
    } else {
        QCOMPARE(entered.count(), 0);
        QCOMPARE(panel.Edit(notation)->text(), typed); // the typed text stays for correcting
    }
}

void tst_ConverterPanel::okButtonRunsTheBoundAction()
{
    TConverterPanel panel;
    TActions actions;
    panel.BindActions(actions);
    // The button merely triggers the action, and this connection does what the window would do. If
    // the panel also parsed the text on its own, the spy would count two entries instead of one.
    connect(actions.Action("actSetColor_RGB"), &QAction::triggered, &panel,
            [&panel] { panel.SetColorFromEdit(TNotation::Rgb); });
    QSignalSpy copy(actions.Action("actCopyColor_Html"), &QAction::triggered);
    QSignalSpy entered(&panel, &TConverterPanel::ColorEntered);
    panel.edRgb->setText(QStringLiteral("rgb(12, 34, 56)"));
    // The point lies inside the button, which measures 22 by 23.
    QTest::mouseClick(panel.SetButton(TNotation::Rgb), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(entered.count(), 1);
    QCOMPARE(entered.at(0).at(0).value<TColor>(), RgbToColor(12, 34, 56));
    QTest::mouseClick(panel.CopyButton(TNotation::Html), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(copy.count(), 1);
    // Bound buttons show the action's image, not its caption, and keep their names.
    QVERIFY(!panel.SetButton(TNotation::Hsl)->PngImage().isNull());
    QVERIFY(!panel.SetButton(TNotation::Hsl)->Appearance()->ShowCaption());
    QCOMPARE(panel.SetButton(TNotation::Hsl)->accessibleName(), QStringLiteral("Set HSL"));
    QCOMPARE(panel.CopyButton(TNotation::Hsl)->toolTip(), QStringLiteral("Copy color to the Clipboard"));
    // An action without a hint gives none: its text "OK" is no hint.
    QCOMPARE(panel.SetButton(TNotation::Hsl)->toolTip(), QString());
}

void tst_ConverterPanel::enterRunsTheRowsAction()
{
    TConverterPanel panel;
    TActions actions;
    panel.BindActions(actions);
    QSignalSpy cpp(actions.Action("actSetColor_CppHex"), &QAction::triggered);
    QSignalSpy rgb(actions.Action("actSetColor_RGB"), &QAction::triggered);
    // Return is the main key and Enter the one on the keypad; the test uses both. The actions have
    // no handler here, so the empty edit is not parsed and raises no error.
    QTest::keyClick(panel.edCppHex, Qt::Key_Return);
    QCOMPARE(cpp.count(), 1);
    QCOMPARE(rgb.count(), 0);
    // A disabled action is not run from the keyboard either.
    actions.Action("actSetColor_CppHex")->setEnabled(false);
    QTest::keyClick(panel.edCppHex, Qt::Key_Enter);
    QCOMPARE(cpp.count(), 1);
}

void tst_ConverterPanel::copyTakesWhatTheEditHolds()
{
    TConverterPanel panel;
    panel.ShowColor(Red);
    QCOMPARE(panel.CopyText(TNotation::Html), QStringLiteral("#FF0000"));
    panel.edHtml->clear();
    // Typed key by key, with blanks at both ends. CopyText takes off the blanks but does not
    // parse: "12ab34" gets neither a # nor capitals. The other rows keep the colour that was shown
    // last.
    QTest::keyClicks(panel.edHtml, QStringLiteral("  12ab34 "));
    QCOMPARE(panel.CopyText(TNotation::Html), QStringLiteral("12ab34"));
    QCOMPARE(panel.CopyText(TNotation::Rgb), QStringLiteral("255,000,000"));
}

void tst_ConverterPanel::reducedPanel()
{
    TConverterPanel panel;
    panel.show();
    // visibleRegion() is empty for a window that is not shown, so the checks of the rows below
    // need a panel that is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy changed(&panel, &TConverterPanel::MoreConvertersChanged);
    QCOMPARE(panel.height(), 213);
    panel.ShowLessColorConverters();
    QApplication::processEvents();
    // Header and band remain: 20 + 40 = 60. The full section has a body of 193 below its header,
    // 213 in all.
    QCOMPARE(panel.height(), panel.HeaderHeight() + 40);
    QVERIFY(!panel.MoreConverters());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), false);
    for (const TConverterRowDef &def : ConverterRows) {
        QLineEdit *edit = panel.Edit(def.Notation);
        // Rows outside the band are disabled as well as out of sight. A disabled edit takes no
        // focus, so the Tab key cannot land on a row nobody can see.
        QCOMPARE(edit->isEnabled(), def.InBand);
        QCOMPARE(edit->visibleRegion().isEmpty(), !def.InBand);
    }
    // Caption, hint and accessible name tell what the next click does, not the present state: a
    // reduced panel offers "More".
    QCOMPARE(panel.sbtnMoreLess->Caption(), QStringLiteral("M"));
    QCOMPARE(panel.sbtnMoreLess->toolTip(), MoreConvertersHint());
    QCOMPARE(panel.sbtnMoreLess->accessibleName(), QStringLiteral("More"));
    // The band keeps working.
    panel.edHtml->setText(QStringLiteral("abc"));
    QCOMPARE(panel.ColorFromEdit(TNotation::Html), RgbToColor(0xAA, 0xBB, 0xCC));
    panel.ShowColor(Red);
    QCOMPARE(panel.edRgb->text(), QStringLiteral("255,000,000"));

    panel.ShowLessColorConverters(); // already reduced: nothing happens
    QCOMPARE(changed.count(), 1);

    panel.ShowMoreColorConverters();
    QApplication::processEvents();
    QCOMPARE(panel.height(), 213);
    QVERIFY(panel.MoreConverters());
    QCOMPARE(changed.count(), 2);
    for (const TConverterRowDef &def : ConverterRows) {
        QVERIFY(panel.Edit(def.Notation)->isEnabled());
        QVERIFY(!panel.Edit(def.Notation)->visibleRegion().isEmpty());
    }
    QCOMPARE(panel.sbtnMoreLess->Caption(), QStringLiteral("L"));
    QCOMPARE(panel.sbtnMoreLess->toolTip(), LessConvertersHint());
    QCOMPARE(panel.sbtnMoreLess->accessibleName(), QStringLiteral("Less"));
}

void tst_ConverterPanel::moreLessButtonSwitches()
{
    TConverterPanel panel;
    // A click and a direct call go through the same switch, so the second undoes the first.
    QTest::mouseClick(panel.sbtnMoreLess, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!panel.MoreConverters());
    panel.SwitchMoreColorConverters();
    QVERIFY(panel.MoreConverters());
}

void tst_ConverterPanel::reducingACollapsedSectionKeepsItCollapsed()
{
    TConverterPanel panel;
    panel.SetExpanded(false);
    QCOMPARE(panel.height(), 20);
    // While the section is collapsed the change must not alter its height, but it has to be
    // remembered: opening it then gives 60 instead of 213. The second half checks the same for the
    // way back.
    panel.ShowLessColorConverters();
    QCOMPARE(panel.height(), 20);
    panel.SetExpanded(true);
    QCOMPARE(panel.height(), 60);
    panel.SetExpanded(false);
    panel.ShowMoreColorConverters();
    QCOMPARE(panel.height(), 20);
    panel.SetExpanded(true);
    QCOMPARE(panel.height(), 213);
}

void tst_ConverterPanel::accessibleNamesAndBuddies()
{
    // The texts are written out here and not taken from ConverterRows, so a slip in that table is
    // noticed. Row is the label without its colon and the blank before it: "RGB % :" becomes "RGB
    // %", which follows "Set " and "Copy " in the button names.
    const struct {
        TNotation Notation;
        const char *Label;
        const char *Row;
    } expected[] = {
        {TNotation::Rgb, "RGB:", "RGB"},
        {TNotation::RgbPercent, "RGB % :", "RGB %"},
        {TNotation::Bgr, "BGR:", "BGR"},
        {TNotation::Html, "HTML:", "HTML"},
        {TNotation::DelphiHex, "Pascal HEX:", "Pascal HEX"},
        {TNotation::DelphiInt, "Pascal INT:", "Pascal INT"},
        {TNotation::Cmyk, "CMYK:", "CMYK"},
        {TNotation::Hsl, "HSL:", "HSL"},
        {TNotation::CppHex, "C++ HEX:", "C++ HEX"},
    };
    TConverterPanel panel;
    for (const auto &row : expected) {
        const QString label = QLatin1String(row.Label);
        QCOMPARE(panel.Label(row.Notation)->text(), label);
        // The buddy ties the label to its edit for the keyboard and for assistive tools. The
        // edit's own accessible name repeats the label with its colon.
        QCOMPARE(panel.Label(row.Notation)->buddy(), panel.Edit(row.Notation));
        QCOMPARE(panel.Edit(row.Notation)->accessibleName(), label);
        QCOMPARE(panel.SetButton(row.Notation)->accessibleName(),
                 QStringLiteral("Set ") + QLatin1String(row.Row));
        QCOMPARE(panel.CopyButton(row.Notation)->accessibleName(),
                 QStringLiteral("Copy ") + QLatin1String(row.Row));
        QCOMPARE(panel.Edit(row.Notation)->objectName(), QLatin1String(RowOf(row.Notation).EditName));
    }
    QCOMPARE(panel.sbtnMoreLess->accessibleName(), QStringLiteral("Less"));
    QCOMPARE(panel.Caption(), QStringLiteral("SET / COPY  COLOR"));
    QCOMPARE(panel.edHsl->toolTip(), HslEditHint());
}

void tst_ConverterPanel::tabOrderIsLeftToRightTopToBottom()
{
    TConverterPanel panel;
    panel.show();
    QApplication::setActiveWindow(&panel);
    // QApplication::focusWidget() is null while no window of the program is active, and the loop
    // below uses it unchecked.
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    panel.edRgb->setFocus();
    QStringList order{QApplication::focusWidget()->objectName()};
    // Eight key presses lead from the first edit through the other eight. The buttons and the
    // toggle do not appear in the list, so they must not be Tab stops.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, QStringList({"edRgb", "edHtml", "edRgbPercent", "edHsl", "edBgr", "edCppHex",
                                 "edDelphiHex", "edDelphiInt", "edCmyk"}));
}

void tst_ConverterPanel::placesAndLooks()
{
    TConverterPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(panel.objectName(), QStringLiteral("fpSetColor"));
    QCOMPARE(panel.size(), QSize(437, 213));
    QCOMPARE(panel.HeaderHeight(), 20);
    QCOMPARE(panel.HeaderStyle(), hsGradient);
    QVERIFY(!panel.AdaptiveColors());
    // The body starts where the header ends, at 20, and 20 + 193 gives the 213 of the whole panel.
    QCOMPARE(panel.pnSetColor->geometry(), QRect(0, 20, 437, 193));
    QCOMPARE(panel.pnRgbHtmlBg->geometry(), QRect(0, 0, 437, 40));
    QCOMPARE(panel.sbtnMoreLess->geometry(), QRect(1, 25, 15, 14));
    QVERIFY(panel.sbtnMoreLess->font().bold());
    for (const TConverterRowDef &def : ConverterRows) {
        QLineEdit *edit = panel.Edit(def.Notation);
        QCOMPARE(edit->parentWidget(), def.InBand ? panel.pnRgbHtmlBg : panel.pnSetColor);
        // pos() is relative to the parent, so X and Y of a band row count from pnRgbHtmlBg and
        // those of the other rows from pnSetColor. Moving a row between the two means new
        // coordinates too.
        QCOMPARE(edit->pos(), QPoint(def.X, def.Y));
        QCOMPARE(edit->alignment(), Qt::AlignCenter);
        QCOMPARE(panel.SetButton(def.Notation)->size(), QSize(22, 23));
        QCOMPARE(panel.CopyButton(def.Notation)->size(), QSize(22, 23));
        QCOMPARE(panel.SetButton(def.Notation)->objectName(), QLatin1String(def.SetButtonName));
        QCOMPARE(panel.CopyButton(def.Notation)->objectName(), QLatin1String(def.CopyButtonName));
    }
    QCOMPARE(panel.edRgb->size(), QSize(96, 24));
    QCOMPARE(panel.edHtml->size(), QSize(96, 24));
    QVERIFY(!panel.edRgb->hasFrame());
    QVERIFY(panel.edRgb->font().bold());
    QVERIFY(panel.edHtml->font().bold());
    const TQHPanelAppearance &band = *panel.pnRgbHtmlBg->Appearance();
    QCOMPARE(band.UpperGradient()->AngleDegree(), 75);
    // Gradient colours are given as plain decimal numbers: 12500670 is 0xBEBEBE and 15000804 is
    // 0xE4E4E4.
    QCOMPARE(band.UpperGradient()->ColorFrom(), 12500670);
    QCOMPARE(band.UpperGradient()->ColorTo(), 15000804);
    QCOMPARE(band.UpperGradientPercent(), 100);
    QCOMPARE(band.BottomGradient()->ColorFrom(), 7197564);
    QCOMPARE(panel.pnSetColor->Appearance()->UpperGradient()->ColorFrom(), 13816530);
    QCOMPARE(panel.pnSetColor->Appearance()->UpperGradient()->ColorTo(), 15132390);
    QCOMPARE(panel.pnSetColor->Appearance()->UpperGradient()->Orientation(), dgdAngle);
}

void tst_ConverterPanel::pixels()
{
    TConverterPanel panel;
    panel.ShowColor(Red);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // With the pointer over the header its hot colours could be drawn, and the pixel test of the
    // header row would fail.
    QTest::mouseMove(panel.edCmyk); // the header in its normal colours
    const QImage image = panel.grab().toImage();
    QCOMPARE(PixelAt(image, 300, 0), 0xC1C1C1); // header gradient, first row
    // The band edits' backgrounds, left of their centred texts.
    const QPoint rgb = panel.edRgb->mapTo(&panel, QPoint(3, 12));
    const QPoint html = panel.edHtml->mapTo(&panel, QPoint(3, 12));
    QCOMPARE(PixelAt(image, rgb.x(), rgb.y()), RgbToColor(64, 64, 64));
    QCOMPARE(PixelAt(image, html.x(), html.y()), RgbToColor(106, 76, 156));
    // A secondary edit is white with dark text.
    const QPoint cmyk = panel.edCmyk->mapTo(&panel, QPoint(5, 11));
    QCOMPARE(PixelAt(image, cmyk.x(), cmyk.y()), clWhite);
}

void tst_ConverterPanel::textsFitTheirRectangles()
{
    TConverterPanel panel;
    for (const TConverterRowDef &def : ConverterRows) {
        const QLabel &label = *panel.Label(def.Notation);
        QVERIFY2(TextFits(label.font(), label.text(), label.contentsRect().size()),
                 FitReport(label.font(), label.text(), label.contentsRect().size()));
        // The widest texts each notation shows stay inside the edit.
        QLineEdit &edit = *panel.Edit(def.Notation);
        // An edit without a frame, as in the band, loses nothing here. The further 4 pixels are
        // the margins of 2 that QLineEdit keeps on either side of its text, so the RGB edit of 96
        // by 24 leaves 92 by 24.
        const int frame = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        const QSize room(edit.width() - 2 * frame - 4, edit.height() - 2 * frame);
        // The last two values have the top bit set and test more than ordinary colours do: read as
        // a signed 32-bit number, 0x80000000 is -2147483648, which takes eleven characters.
        for (TColor color : {clWhite, clBlack, RgbToColor(188, 188, 188), RgbToColor(0, 128, 128),
                             static_cast<TColor>(0x80000000u), static_cast<TColor>(0xFFFFFFFFu)}) {
            const QString text = FormatNotation(def.Notation, color);
            QVERIFY2(TextFits(edit.font(), text, room), FitReport(edit.font(), text, room));
        }
    }
    // The toggle's captions are capitals without descenders: their ink must
    // stay inside the frame, as the whole line box cannot in a 14-pixel button.
    const QFontMetrics toggle(panel.sbtnMoreLess->font());
    for (const QString &caption : {QStringLiteral("L"), QStringLiteral("M")}) {
        // May be negative when the line is taller than the button. For a font 17 high with an
        // ascent of 14, (14 - 17) / 2 is -1 and the baseline lies at 13.
        const int lineTop = (panel.sbtnMoreLess->height() - toggle.height()) / 2;
        // tightBoundingRect measures from the baseline, so the ink is moved to where the centred
        // caption is drawn. With that baseline of 13 a capital 9 pixels high covers rows 4 to 12,
        // just inside the frame, which leaves rows 1 to 12 free.
        const QRect ink = toggle.tightBoundingRect(caption).translated(
            (panel.sbtnMoreLess->width() - toggle.horizontalAdvance(caption)) / 2, lineTop + toggle.ascent());
        QVERIFY2(panel.sbtnMoreLess->rect().adjusted(1, 1, -1, -1).contains(ink), qPrintable(caption));
    }
    const QSize header(panel.width() - 17, panel.HeaderHeight());
    QVERIFY2(TextFits(panel.HeaderFont(), panel.Caption(), header),
             FitReport(panel.HeaderFont(), panel.Caption(), header));
}

void tst_ConverterPanel::controlsDoNotOverlap()
{
    TConverterPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    for (QWidget *host :
         {static_cast<QWidget *>(panel.pnRgbHtmlBg), static_cast<QWidget *>(panel.pnSetColor)}) {
        // Only direct children, because geometry() is relative to the parent and rectangles can be
        // compared only within one host.
        const QList<QWidget *> children = host->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *a : children) {
            // The band is itself a child of pnSetColor and spans its full width. It is left out as
            // a control here, and its own children are checked in the pass where it is the host.
            if (a == panel.pnRgbHtmlBg)
                continue;
            QVERIFY2(host->rect().contains(a->geometry()), qPrintable(a->objectName()));
            for (QWidget *b : children)
                if (a != b && b != panel.pnRgbHtmlBg)
                    QVERIFY2(!a->geometry().intersects(b->geometry()),
                             qPrintable(a->objectName() + u' ' + b->objectName()));
        }
    }
}

void tst_ConverterPanel::anyTextEndsInAColorOrTheMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("100 000 characters") << QString(100000, u'9');
    // QLineEdit holds 32767 characters unless told otherwise, and setText cuts off the rest. With
    // that limit only blanks from the front remain, and the row tests a text that trims to
    // nothing.
    QTest::newRow("100 000 blanks and a colour")
        << QString(50000, u' ') + QStringLiteral("1,2,3") + QString(50000, u' ');
    QTest::newRow("control characters") << QStringLiteral("\x01\x02\x1b[0m\t\v\f");
    QTest::newRow("embedded NUL") << QStringLiteral("12") + QChar(0) + QStringLiteral("34");
    // Half of a surrogate pair is not valid UTF-16, yet a QString can hold it, so parser and
    // message must cope with it.
    QTest::newRow("lone high surrogate") << QString(QChar(0xD800)) + QStringLiteral("FF0000");
    QTest::newRow("lone low surrogate") << QStringLiteral("0x00") + QChar(0xDC00);
    QTest::newRow("reversed pair") << QString(QChar(0xDC00)) + QChar(0xD800);
    QTest::newRow("separators only") << QStringLiteral(",,,,%%%()");
    // The first number is too large for 64 bits, and 1e309 is beyond the range of a double, whose
    // largest value is about 1.8e308.
    QTest::newRow("huge numbers") << QStringLiteral("99999999999999999999,1e308,1e309,-0");
    // Arabic-Indic digits count as digits in Unicode but are not the ASCII characters 0 to 9.
    QTest::newRow("unicode digits") << QStringLiteral("\u0661\u0662,\u0663,\u0664");
}

void tst_ConverterPanel::anyTextEndsInAColorOrTheMessage()
{
    QFETCH(QString, text);
    TConverterPanel panel;
    for (const TConverterRowDef &def : ConverterRows) {
        QLineEdit &edit = *panel.Edit(def.Notation);
        edit.setText(text);
        // A new spy for each row, so the counts below belong to this row alone.
        QSignalSpy entered(&panel, &TConverterPanel::ColorEntered);
        const QString message = ErrorOf([&] { panel.SetColorFromEdit(def.Notation); });
        // Either outcome is allowed, but not a mixture: one signal and no error, or an error and
        // no signal. Only the two ends of the message are compared, as the text between them may
        // have been trimmed or normalised.
        if (message.isEmpty()) {
            QCOMPARE(entered.count(), 1);
        } else {
            QCOMPARE(entered.count(), 0);
            QVERIFY(message.startsWith(QStringLiteral("Cannot convert \"")));
            QVERIFY(message.endsWith(QStringLiteral("\" to color!")));
        }
        // Compared with what the edit holds, not with the text of the data row, which the edit may
        // have shortened. Copying has to work whether or not the text is a colour.
        QCOMPARE(panel.CopyText(def.Notation), TrimText(edit.text()).toString());
    }
    // After all the bad input the panel must still show a colour as usual.
    panel.ShowColor(Red);
    QCOMPARE(panel.edHtml->text(), QStringLiteral("#FF0000"));
}

QTEST_MAIN(tst_ConverterPanel)
#include "tst_ConverterPanel.moc"
