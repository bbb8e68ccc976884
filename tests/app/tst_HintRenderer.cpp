/*
 * Checks how hint texts written in a small HTML-like markup become rich text that Qt shows as
 * intended. RenderHint turns a hint into HTML. The helpers load that HTML into a QTextDocument and
 * read back the visible lines or the format of a piece of text, so the tests judge the result and
 * not the exact tags. The last test sends a real tooltip event through InstallHintRenderer to join
 * the renderer to a widget.
 */
#include "app/ColorHints.h"
#include "app/HintRenderer.h"
#include "app/UiFonts.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

class tst_HintRenderer : public QObject {
    Q_OBJECT

private slots:
    void fontSizeIsPoints();
    void designFacesAreMapped();
    void blanksAndLineEndsAreKept();
    void lineEndsBesideBreakTagsAddNoLine();
    void plainHintIsEscaped();
    void brokenMarkupShowsItsText_data();
    void brokenMarkupShowsItsText();
    void shownHintIsRenderedAndTextStaysExact();
};

namespace {

// The lines a rich text shows, non-breaking blanks read as blanks.
QStringList ShownLines(const QString &Html)
{
    // toPlainText gives a newline for a new paragraph and for a break tag alike, so both count as
    // a line end here.
    QTextDocument document;
    document.setHtml(Html);
    return document.toPlainText().replace(QChar::Nbsp, u' ').split(u'\n');
}

// The format of the first character of Text in the rendered document.
QTextCharFormat FormatOf(const QString &Html, const QString &Text)
{
    QTextDocument document;
    document.setHtml(Html);
    const QTextCursor found = document.find(Text);
    // Text that is not found gives an empty format, whose family and size then fail the caller's
    // comparisons.
    if (found.isNull())
        return {};
    QTextCursor cursor(&document);
    // charFormat describes the character before the cursor, so the cursor has to stand one past
    // the start of the match to read its first character.
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

} // namespace

void tst_HintRenderer::fontSizeIsPoints()
{
    const QString html = RenderHint(QStringLiteral("<font size=\"9\" face=\"Lucida Console\">abc</font>"));
    QVERIFY(!html.contains(QStringLiteral("size=\"9\"")));
    // As HTML's 1-7 scale, 9 would be the largest size Qt knows (about 24pt).
    QCOMPARE(FormatOf(html, QStringLiteral("abc")).fontPointSize(), UiPointSize(u"Lucida Console", 9));
}

void tst_HintRenderer::designFacesAreMapped()
{
    const QString html = RenderHint(ActiveColorHint(RgbToColor(255, 0, 0)));
    const QTextCharFormat label = FormatOf(html, QStringLiteral("RGB:"));
    // value(0) yields an empty string when no family is set, so a missing font fails the
    // comparison instead of reading past the end of the list.
    QCOMPARE(label.fontFamilies().toStringList().value(0), UiFontFamily(u"Lucida Console"));
    QCOMPARE(label.fontPointSize(), UiPointSize(u"Lucida Console", 9));
    // The search stops at the first match, which is the red component in "255, 000, 000".
    const QTextCharFormat value = FormatOf(html, QStringLiteral("255"));
    QCOMPARE(value.fontFamilies().toStringList().value(0), UiFontFamily(u"Verdana"));
    QCOMPARE(value.fontPointSize(), UiPointSize(u"Verdana", 10));
    QCOMPARE(value.foreground().color(), QColor(0xFF, 0x5B, 0x5B));
    QCOMPARE(value.fontWeight(), QFont::Bold);
}

void tst_HintRenderer::blanksAndLineEndsAreKept()
{
    // The C locale fixes the decimal point, so the expected text does not depend on the machine.
    // For green, 128 / 255 = 0.50196, shown as 50.2%.
    const QStringList lines = ShownLines(RenderHint(RgbDiagramHint(RgbToColor(0, 128, 255), QLocale::c())));
    // The leading blanks right-align labels and numbers. HTML would normally collapse such runs,
    // so losing any of them shows up here.
    const QStringList expected = {QStringLiteral("  Red:    0    0.0%   0x00"),
                                  QStringLiteral("Green:  128   50.2%   0x80"),
                                  QStringLiteral(" Blue:  255  100.0%   0xFF")};
    QCOMPARE(lines, expected);
}

void tst_HintRenderer::lineEndsBesideBreakTagsAddNoLine()
{
    QStringList lines = ShownLines(RenderHint(ActiveColorHint(RgbToColor(255, 0, 0))));
    // Empty lines between the groups are left out of this comparison; the check at the end of the
    // test limits them.
    lines.removeAll(QString());
    const QStringList expected = {QStringLiteral("Current color:"), QStringLiteral("  RGB: 255, 000, 000"),
                                  QStringLiteral(" HTML: #FF 00 00"),
                                  QStringLiteral("Left click to copy to clipboard as RGB color."),
                                  QStringLiteral("Right click to copy to clipboard as HTML color.")};
    QCOMPARE(lines, expected);
    // At most one empty line between two groups.
    QVERIFY(!ShownLines(RenderHint(ActiveColorHint(0))).join(u'\n').contains(QStringLiteral("\n\n\n")));
}

void tst_HintRenderer::plainHintIsEscaped()
{
    QCOMPARE(ShownLines(RenderHint(HslEditHint())),
             QStringList(
                 {QStringLiteral("H, S, L"), QStringLiteral("0\u2013360\u00B0, 0\u2013100%, 0\u2013100%")}));
    // Both & and > have a meaning in HTML and must still come out as typed.
    QCOMPARE(ShownLines(RenderHint(QStringLiteral("a & b > c"))), QStringList{QStringLiteral("a & b > c")});
}

void tst_HintRenderer::brokenMarkupShowsItsText_data()
{
    // What the hint shows: its text without the tags, in the hint's own font; an
    // unclosed "<" is text, end tags without a start are dropped.
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("bold");
    // The <b> is never closed, so the whole line stays bold, including the unfinished tag that is
    // shown as text.
    QTest::newRow("unclosed tag") << QStringLiteral("<b>bold <font size=\"9\"")
                                  << QStringList{QStringLiteral("bold <font size=\"9\"")} << true;
    // A size that is no number and an empty face are ignored; the text falls back to the default
    // font checked in the test body.
    QTest::newRow("bad size and empty face")
        << QStringLiteral("<font size=\"x\" face=\"\">a</font>") << QStringList{QStringLiteral("a")} << false;
    // The closing <br> opens a second line, hence the empty string after "text".
    QTest::newRow("stray end tags first")
        << QStringLiteral("</font></p>text<br>") << QStringList{QStringLiteral("text"), QString()} << false;
    QTest::newRow("stray end tags inside")
        << QStringLiteral("<b>x</b></b></font> y</u>") << QStringList{QStringLiteral("x y")} << true;
    // All kinds of line end beside tags count for nothing, which leaves a single empty line.
    QTest::newRow("line ends only") << QStringLiteral("<b></b>\r\n\r\n\n\r") << QStringList{QString()}
                                    << false;
    // Half a surrogate pair is no valid character and is replaced by U+FFFD, while the complete
    // pair in the last row passes unchanged.
    QTest::newRow("lone high surrogate") << QStringLiteral("<b>") + QChar(0xD800) + QStringLiteral("</b>")
                                         << QStringList{QStringLiteral("\uFFFD")} << true;
    QTest::newRow("lone low surrogate, plain")
        << QString(QChar(0xDC00)) + QStringLiteral("z") << QStringList{QStringLiteral("\uFFFDz")} << false;
    QTest::newRow("pair kept") << QStringLiteral("<b>\U0001F600</b>")
                               << QStringList{QStringLiteral("\U0001F600")} << true;
}

void tst_HintRenderer::brokenMarkupShowsItsText()
{
    QFETCH(QString, hint);
    QFETCH(QStringList, lines);
    QFETCH(bool, bold);
    const QString html = RenderHint(hint);
    QCOMPARE(ShownLines(html), lines);
    // left(1) takes one UTF-16 unit, so for the emoji row this is only the first half of the pair.
    // That is enough to find its format.
    const QString first = lines.front().left(1);
    // Without a character there is no format to look up, so such a row checks its lines only.
    if (first.isEmpty())
        return;
    const QTextCharFormat format = FormatOf(html, first);
    QCOMPARE(format.fontWeight() == QFont::Bold, bold);
    QCOMPARE(format.fontFamilies().toStringList().value(0), UiFontFamily(u"Segoe UI"));
    QCOMPARE(format.fontPointSize(), UiPointSize(u"Segoe UI", 8));
}

void tst_HintRenderer::shownHintIsRenderedAndTextStaysExact()
{
    QWidget widget;
    widget.resize(80, 28);
    const QString hint = RgbDiagramHint(RgbToColor(1, 2, 3));
    widget.setToolTip(hint);
    InstallHintRenderer(&widget);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // The event is built by hand, so the test need not hover and wait for the tooltip delay.
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), widget.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&widget, &event);
    QVERIFY(event.isAccepted());
    // The tooltip on screen holds the rendered HTML, while the widget's own toolTip property keeps
    // the source text. Code that reads the property must not meet markup added by the renderer.
    QCOMPARE(QToolTip::text(), RenderHint(hint));
    QCOMPARE(widget.toolTip(), hint);
    // The tooltip belongs to the whole application, not to this widget, so it is dismissed before
    // the widget goes away.
    QToolTip::hideText();
}

QTEST_MAIN(tst_HintRenderer)
#include "tst_HintRenderer.moc"
