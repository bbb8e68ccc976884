/*
 * Turns tool tip texts into Qt rich text at the moment they are shown. THintRenderer's event
 * filter catches the tool tip event, ShownHint puts the text together, and RenderHint sends it
 * through the rich or the plain renderer and wraps the result in the hint font. One shared
 * renderer object does this, installed either on single widgets or on the whole application. The
 * widgets' own tool tip texts are never altered.
 */
#include "app/HintRenderer.h"

#include "app/UiFonts.h"

#include <QApplication>
#include <QHash>
#include <QHelpEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace {

// The hint font of the window's design.
constexpr QStringView HintFace = u"Segoe UI";
constexpr int HintSize = 8;

QString PointSizeText(qreal Size)
{
    return QString::number(Size, 'g', 4) + QStringLiteral("pt");
}

QString FontFamilyCss(const QString &Family)
{
    // Single quotes, because the result is placed inside a style attribute that is delimited by
    // double quotes.
    return QStringLiteral("font-family:'") + Family + QStringLiteral("';");
}

// A <font> start tag as a span with the same looks in CSS.
QString FontTagAsSpan(QStringView Tag)
{
    // Matches double-quoted values only; an unquoted attribute is ignored. For <font size="9"
    // color="red"> the loop leaves face empty, size "9" and color "red", and the span gets a font
    // size and a colour but no family.
    static const QRegularExpression attribute(QStringLiteral(R"((\w+)\s*=\s*"([^"]*)\")"));
    QString face;
    QString size;
    QString color;
    for (auto it = attribute.globalMatch(Tag); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1).toLower();
        if (name == u"face")
            face = match.captured(2);
        else if (name == u"size")
            size = match.captured(2);
        else if (name == u"color")
            color = match.captured(2);
    }
    QString style;
    if (!face.isEmpty())
        style += FontFamilyCss(UiFontFamily(face));
    // An absent, non-numeric or zero size fails this test, so the span sets no size and inherits
    // the one around it.
    bool ok = false;
    const int points = size.toInt(&ok);
    if (ok && points > 0)
        style += QStringLiteral("font-size:") +
                 PointSizeText(UiPointSize(face.isEmpty() ? HintFace : face, points)) + u';';
    if (!color.isEmpty())
        style += QStringLiteral("color:") + color.toHtmlEscaped() + u';';
    return QStringLiteral("<span style=\"") + style + QStringLiteral("\">");
}

// The name ends at the first character that is neither letter nor digit: "</Font>" gives "font"
// and "<br/>" gives "br". The lower case lets callers compare without regard to case.
QString TagName(QStringView Tag)
{
    // Tag holds "<name ...>" or "</name>".
    qsizetype i = 1;
    if (i < Tag.size() && Tag[i] == u'/')
        ++i;
    const qsizetype start = i;
    while (i < Tag.size() && Tag[i].isLetterOrNumber())
        ++i;
    return Tag.mid(start, i - start).toString().toLower();
}

bool IsBreakTag(QStringView Tag)
{
    const QString name = TagName(Tag);
    return name == u"br" || name == u"p";
}

// Whether the hint uses the tags of the program's hints; Qt's own guess looks at the
// first tag only and misses a hint that starts with an end tag.
bool IsRichHint(const QString &Hint)
{
    // The name must be followed by a blank, a slash or ">", so this pattern does not take "<bold>"
    // for "<b>".
    static const QRegularExpression tag(QStringLiteral(R"(</?(b|u|i|br|p|font)(\s[^>]*)?/?>)"),
                                        QRegularExpression::CaseInsensitiveOption);
    return Qt::mightBeRichText(Hint) || tag.match(Hint).hasMatch();
}

// Appends the character at I (a surrogate pair whole, a lone surrogate as U+FFFD) and
// returns the number of code units taken.
qsizetype AppendCharacter(QString &Out, const QString &Hint, qsizetype I)
{
    const QChar ch = Hint[I];
    // The bounds test comes before the look at the next unit, so a high surrogate at the very end
    // counts as a lone one.
    if (ch.isHighSurrogate() && I + 1 < Hint.size() && Hint[I + 1].isLowSurrogate()) {
        Out += ch;
        Out += Hint[I + 1];
        return 2;
    }
    Out += ch.isSurrogate() ? QChar(QChar::ReplacementCharacter) : ch;
    return 1;
}

bool IsLineEnd(QChar Ch)
{
    return Ch == u'\r' || Ch == u'\n';
}

// Whether the text next to a line end at Pos (going in Step) is a tag that
// breaks the line already.
bool BreakTagBeside(const QString &Hint, qsizetype Pos, int Step)
{
    // Blanks and further line ends are skipped first, so a whole run of line ends beside a break
    // tag adds no break. In "<br>\r\nText" the backward search starts at index 3, finds ">", goes
    // back to "<" at 0 and recognises "<br>".
    qsizetype i = Pos;
    while (i >= 0 && i < Hint.size() && (Hint[i] == u' ' || IsLineEnd(Hint[i])))
        i += Step;
    if (i < 0 || i >= Hint.size())
        return true; // nothing to break from at either end of the hint
    if (Step > 0) {
        if (Hint[i] != u'<')
            return false;
        const qsizetype end = Hint.indexOf(u'>', i);
        return end >= 0 && IsBreakTag(QStringView(Hint).mid(i, end - i + 1));
    }
    if (Hint[i] != u'>')
        return false;
    const qsizetype start = Hint.lastIndexOf(u'<', i);
    return start >= 0 && IsBreakTag(QStringView(Hint).mid(start, i - start + 1));
}

// Walks the hint once, copying tags and keeping blanks and line ends visible. An "&" is copied
// unchanged, unlike in RenderPlainHint, so entities written in the hint keep working.
QString RenderRichHint(const QString &Hint)
{
    QString out;
    out.reserve(Hint.size() * 2);
    QHash<QString, int> open; // start tags not yet ended, by name
    qsizetype i = 0;
    while (i < Hint.size()) {
        const QChar ch = Hint[i];
        if (ch == u'<') {
            const qsizetype end = Hint.indexOf(u'>', i);
            if (end < 0) { // an unclosed "<" is text
                out += QStringLiteral("&lt;");
                ++i;
                continue;
            }
            const QStringView tag = QStringView(Hint).mid(i, end - i + 1);
            const QString name = TagName(tag);
            const bool endTag = tag.startsWith(u"</");
            // An end tag without its start would close the hint's own font early.
            if (endTag && open.value(name) == 0) {
                i = end + 1;
                continue;
            }
            // Tags without an end, "<br>" and self-closing ones, are not counted. Since unmatched
            // end tags were dropped above, a count cannot fall below zero. In "</b>x<b>y</b>" the
            // first tag is dropped and the others are kept.
            if (name != u"br" && !tag.endsWith(u"/>"))
                open[name] += endTag ? -1 : 1;
            if (name == u"font")
                out += endTag ? QStringLiteral("</span>") : FontTagAsSpan(tag);
            else if (name == u"p" && !endTag)
                out += QStringLiteral("<p style=\"margin-top:2px; margin-bottom:2px;\">");
            else
                out += tag;
            i = end + 1;
        } else if (IsLineEnd(ch)) {
            // A CR LF pair counts as one line end, with start - 1 and i as the positions on either
            // side. For "a\r\nb" these are 0 and 3, both letters, so one "<br>" is written.
            const qsizetype start = i;
            if (ch == u'\r' && i + 1 < Hint.size() && Hint[i + 1] == u'\n')
                ++i;
            ++i;
            if (!BreakTagBeside(Hint, start - 1, -1) && !BreakTagBeside(Hint, i, 1))
                out += QStringLiteral("<br>");
        } else if (ch == u' ') {
            // HTML would collapse a run of blanks into one. Non-breaking ones keep the spacing,
            // and also keep the line from wrapping there.
            out += QStringLiteral("&nbsp;");
            ++i;
        } else {
            i += AppendCharacter(out, Hint, i);
        }
    }
    return out;
}

// Nothing in a plain hint is markup, so "<", ">" and "&" are escaped and show as typed. CR LF, a
// lone CR and a lone LF each give one break.
QString RenderPlainHint(const QString &Hint)
{
    QString out;
    for (qsizetype i = 0; i < Hint.size(); ++i) {
        const QChar ch = Hint[i];
        if (ch == u'\r') {
            if (i + 1 < Hint.size() && Hint[i + 1] == u'\n')
                ++i;
            out += QStringLiteral("<br>");
        } else if (ch == u'\n') {
            out += QStringLiteral("<br>");
        } else if (ch == u'<') {
            out += QStringLiteral("&lt;");
        } else if (ch == u'>') {
            out += QStringLiteral("&gt;");
        } else if (ch == u'&') {
            out += QStringLiteral("&amp;");
        } else if (ch == u' ') {
            out += QStringLiteral("&nbsp;");
        } else {
            // One less than the units taken, because the loop's own ++i adds the last: a surrogate
            // pair returns 2, so i moves by 1 here and by 1 in the loop.
            i += AppendCharacter(out, Hint, i) - 1;
        }
    }
    return out;
}

} // namespace

QString RenderHint(const QString &Hint)
{
    if (Hint.isEmpty())
        return {};
    const QString body = IsRichHint(Hint) ? RenderRichHint(Hint) : RenderPlainHint(Hint);
    // The div sets the base font that spans inside the body may override. It also makes the text
    // start with a tag, by which QToolTip recognises rich text.
    return QStringLiteral("<div style=\"") + FontFamilyCss(UiFontFamily(HintFace)) +
           QStringLiteral("font-size:") + PointSizeText(UiPointSize(HintFace, HintSize)) +
           QStringLiteral(";\">") + body + QStringLiteral("</div>");
}

// The description is an addition, not a substitute: with an empty tool tip nothing is shown, even
// if the property is set. The line end joining the two becomes a break when RenderHint processes
// the text.
QString ShownHint(const QWidget &Widget)
{
    const QString hint = Widget.toolTip();
    const QString description = Widget.accessibleDescription();
    if (hint.isEmpty() || description.isEmpty() || !Widget.property(HintAddsDescriptionProperty).toBool())
        return hint;
    return hint + QStringLiteral("\r\n") + description;
}

void AddHintDescription(QWidget &Widget, const QString &Description)
{
    Widget.setAccessibleDescription(Description);
    Widget.setProperty(HintAddsDescriptionProperty, true);
}

THintRenderer &THintRenderer::Instance()
{
    // The application deletes the renderer as its child, and the QPointer then turns null, so a
    // later call creates a new one instead of returning a dangling reference.
    static QPointer<THintRenderer> instance;
    if (!instance)
        instance = new THintRenderer(qApp);
    return *instance;
}

void THintRenderer::Install(QWidget *Widget)
{
    Widget->installEventFilter(this);
}

bool THintRenderer::eventFilter(QObject *Watched, QEvent *Event)
{
    // Installed on the application, the filter also sees events of objects that are not widgets,
    // so both tests must pass before the casts below are valid.
    if (Event->type() != QEvent::ToolTip || !Watched->isWidgetType())
        return QObject::eventFilter(Watched, Event);
    auto *widget = static_cast<QWidget *>(Watched);
    const QString hint = ShownHint(*widget);
    // A widget without a hint of its own still gets the event, which matters for item views, whose
    // tips come from their items.
    if (hint.isEmpty())
        return QObject::eventFilter(Watched, Event);
    const auto *help = static_cast<QHelpEvent *>(Event);
    QToolTip::showText(help->globalPos(), RenderHint(hint), widget, QRect(), widget->toolTipDuration());
    // Stops the event here; otherwise the widget would go on to show its unrendered text.
    return true;
}

void InstallHintRenderer(QWidget *Widget)
{
    THintRenderer::Instance().Install(Widget);
}

void InstallHintRendererAppWide()
{
    qApp->installEventFilter(&THintRenderer::Instance());
}
