/*
 * Exercises TCopyTemplatesPanel in a window of its own: its rows, result lines, error texts,
 * keyboard use and layout. The tests set templates and a colour, or type and click as a user
 * would, then read the rows back and count the Changed and CopyRequested signals. A copy is seen
 * here as a signal that carries the text, not on the clipboard. TPanel supplies the active panel
 * and gathers the errors of its commands, and TLayoutRequests counts layout events.
 */
#include "app/AppError.h"
#include "app/CopyTemplatesPanel.h"
#include "controls/BasicSpeedButton.h"

#include "TabStops.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <map>

namespace {

struct TPanel {
    TCopyTemplatesPanel Panel;
    QStringList Messages;
    TPanel()
    {
        // The panel runs commands through this guard, so an EHuesetError ends up as a line in
        // Messages; an exception of another type passes through. The lambda keeps a pointer to
        // this object, which therefore has to live as long as the panel uses the guard.
        Panel.SetGuard([this](const std::function<void()> &Command) {
            try {
                Command();
            } catch (const EHuesetError &error) {
                Messages << error.Message();
            }
        });
        Panel.resize(500, 300);
        Panel.show();
        Panel.activateWindow();
        // The focus and key tests need an active window; if it does not come, this only warns and
        // the test goes on.
        if (!QTest::qWaitForWindowActive(&Panel))
            qWarning("panel not active");
    }
};

// Counts the layout requests the widgets of a tree receive.
struct TLayoutRequests : QObject {
    // Keyed by receiver; looking up a widget that got no request gives 0.
    std::map<QObject *, int> Count;
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::LayoutRequest)
            ++Count[Watched];
        // Lets the event through, so counting does not change how the layout behaves.
        return false;
    }
    // Covers the root and the children it has at this moment. Rows added later are not counted, so
    // set the templates first.
    void Watch(QWidget &Root)
    {
        Root.installEventFilter(this);
        for (QWidget *child : Root.findChildren<QWidget *>())
            child->installEventFilter(this);
    }
};

} // namespace

class tst_CopyTemplatesPanel : public QObject {
    Q_OBJECT

private slots:
    void RowsAreNumberedForScreenReaders();
    void ResultLineShowsTheTemplatesText_data();
    void ResultLineShowsTheTemplatesText();
    void BadTemplateShowsWhatIsWrongAndIsNeverCopied_data();
    void BadTemplateShowsWhatIsWrongAndIsNeverCopied();
    void TypingReparsesAndRaisesChanged();
    void AddStartsAnEditableRow();
    void RemoveTakesTheRowAndRenumbers();
    void CopyKeyInTheTextCopies();
    void NewResultsLeaveTheLayoutAlone();
};

void tst_CopyTemplatesPanel::RowsAreNumberedForScreenReaders()
{
    TPanel f;
    f.Panel.SetTemplateTexts({"{r}, {g}, {b}", "0x{HEX}"});
    QCOMPARE(f.Panel.Count(), 2);
    QCOMPARE(f.Panel.TemplateTexts(), QStringList({"{r}, {g}, {b}", "0x{HEX}"}));
    // Rows are indexed from 0 but spoken from 1.
    QCOMPARE(f.Panel.Edit(1)->accessibleName(), QString("Template 2:"));
    QCOMPARE(f.Panel.CopyButton(1)->accessibleName(), QString("Copy template 2"));
    QCOMPARE(f.Panel.RemoveButton(1)->accessibleName(), QString("Remove template 2"));
    QCOMPARE(f.Panel.AddButton()->accessibleName(), QString("Add Template"));
    // Tab: each text, its "Remove", the next text, ..., "Add Template".
    QCOMPARE(NextTabStop(f.Panel.Edit(0)), f.Panel.RemoveButton(0));
    QCOMPARE(NextTabStop(f.Panel.RemoveButton(0)), f.Panel.Edit(1));
    QCOMPARE(NextTabStop(f.Panel.RemoveButton(1)), f.Panel.AddButton());
}

void tst_CopyTemplatesPanel::ResultLineShowsTheTemplatesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("channels") << "{r}, {g}, {b}"
                              << "255, 102, 0";
    QTest::newRow("rgba") << "rgba({r}, {g}, {b}, 1)"
                          << "rgba(255, 102, 0, 1)";
    QTest::newRow("hex") << "0x{HEX}"
                         << "0xFF6600";
    QTest::newRow("fractions") << "Color({rf:.3f}, {gf:.3f}, {bf:.3f})"
                               << "Color(1.000, 0.400, 0.000)";
    // A doubled brace is one literal brace: "{{" gives "{", "{r}" gives 255 and "}}" gives "}".
    QTest::newRow("braces") << "{{{r}}}"
                            << "{255}";
}

void tst_CopyTemplatesPanel::ResultLineShowsTheTemplatesText()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    TPanel f;
    QSignalSpy copied(&f.Panel, &TCopyTemplatesPanel::CopyRequested);
    f.Panel.SetTemplateTexts({text});
    // The colour comes after the templates, so the lines already there have to be worked out
    // again.
    f.Panel.ShowColor(RgbToColor(255, 102, 0));
    QCOMPARE(f.Panel.Result(0)->text(), result);
    QVERIFY(f.Panel.IsValid(0));
    QVERIFY(f.Panel.CopyButton(0)->isEnabled());
    f.Panel.CopyButton(0)->Click();
    QCOMPARE(copied.count(), 1);
    // What is copied must be the same text as the result line shows.
    QCOMPARE(copied.at(0).at(0).toString(), result);
}

void tst_CopyTemplatesPanel::BadTemplateShowsWhatIsWrongAndIsNeverCopied_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unknown placeholder") << "{nope}"
                                         << "unknown placeholder";
    // The position counts from 1 and names the brace left open: the "{" before "g" is the tenth
    // character.
    QTest::newRow("unclosed") << "rgb({r}, {g"
                              << "Position 10:";
    QTest::newRow("empty") << ""
                           << "empty";
}

void tst_CopyTemplatesPanel::BadTemplateShowsWhatIsWrongAndIsNeverCopied()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    TPanel f;
    QSignalSpy copied(&f.Panel, &TCopyTemplatesPanel::CopyRequested);
    f.Panel.SetTemplateTexts({text});
    QVERIFY(!f.Panel.IsValid(0));
    QVERIFY2(f.Panel.Result(0)->text().contains(reason), qPrintable(f.Panel.Result(0)->text()));
    QVERIFY(!f.Panel.CopyButton(0)->isEnabled());
    // Shown in the error colour, not the result's.
    QVERIFY(f.Panel.Result(0)->palette().color(QPalette::WindowText) != QColor(Qt::black));
    // Format() throws to its caller, while CopyTemplate() below reports through the guard. That is
    // why Messages holds one line and not two.
    QVERIFY_THROWS_EXCEPTION(EAppError, f.Panel.Format(0, clBlack));
    f.Panel.CopyTemplate(0);
    QCOMPARE(copied.count(), 0);
    QCOMPARE(f.Messages.size(), 1);
    QVERIFY2(f.Messages[0].startsWith("Template 1 cannot be copied."), qPrintable(f.Messages[0]));
    // The text stays as typed, so the user can mend it.
    QCOMPARE(f.Panel.TemplateTexts(), QStringList({text}));
}

void tst_CopyTemplatesPanel::TypingReparsesAndRaisesChanged()
{
    TPanel f;
    f.Panel.SetTemplateTexts({"{r}"});
    // Created after the template is set, so that only the typing is counted.
    QSignalSpy changed(&f.Panel, &TCopyTemplatesPanel::Changed);
    f.Panel.ShowColor(RgbToColor(1, 2, 3));
    QLineEdit *edit = f.Panel.Edit(0);
    edit->setFocus();
    // Moves the cursor behind "{r}" without selecting it, so the keys add to the text.
    edit->end(false);
    QTest::keyClicks(edit, "-{");
    QVERIFY(!f.Panel.IsValid(0));
    QVERIFY(!f.Panel.CopyButton(0)->isEnabled());
    QTest::keyClicks(edit, "g}");
    QVERIFY(f.Panel.IsValid(0));
    QCOMPARE(f.Panel.Result(0)->text(), QString("1-2"));
    // One signal per key, for the texts that do not parse as well: "{r}-", "{r}-{", "{r}-{g" and
    // "{r}-{g}".
    QCOMPARE(changed.count(), 4);
}

void tst_CopyTemplatesPanel::AddStartsAnEditableRow()
{
    TPanel f;
    QSignalSpy changed(&f.Panel, &TCopyTemplatesPanel::Changed);
    f.Panel.ShowColor(RgbToColor(10, 20, 30));
    QTest::mouseClick(f.Panel.AddButton(), Qt::LeftButton);
    QCOMPARE(f.Panel.Count(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.Panel.TemplateTexts(), QStringList({TCopyTemplatesPanel::NewTemplateText}));
    QCOMPARE(f.Panel.Result(0)->text(), QString("rgb(10, 20, 30)"));
    // The new text has the focus, selected, so typing replaces it.
    QTRY_VERIFY(f.Panel.Edit(0)->hasFocus());
    QTest::keyClicks(f.Panel.Edit(0), "#{hex}");
    QCOMPARE(f.Panel.TemplateTexts(), QStringList({"#{hex}"}));
    // 10, 20, 30 are 0a, 14, 1e in hex; the lower-case placeholder gives lower-case digits.
    QCOMPARE(f.Panel.Result(0)->text(), QString("#0a141e"));
}

void tst_CopyTemplatesPanel::RemoveTakesTheRowAndRenumbers()
{
    TPanel f;
    f.Panel.SetTemplateTexts({"a{r}", "b{g}", "c{b}"});
    QSignalSpy changed(&f.Panel, &TCopyTemplatesPanel::Changed);
    QTest::mouseClick(f.Panel.RemoveButton(0), Qt::LeftButton);
    // Carries out pending deleteLater() calls now, so no widget of the removed row is left when
    // the test goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.Panel.TemplateTexts(), QStringList({"b{g}", "c{b}"}));
    QCOMPARE(f.Panel.Edit(0)->accessibleName(), QString("Template 1:"));
    QCOMPARE(f.Panel.CopyButton(1)->accessibleName(), QString("Copy template 2"));
    // The row that took its place copies its own template.
    QSignalSpy copied(&f.Panel, &TCopyTemplatesPanel::CopyRequested);
    f.Panel.ShowColor(RgbToColor(1, 2, 3));
    f.Panel.CopyButton(0)->Click();
    // The first row is now "b{g}", and green is 2.
    QCOMPARE(copied.at(0).at(0).toString(), QString("b2"));
    // The last row goes first, so the index of the other one does not shift.
    QTest::mouseClick(f.Panel.RemoveButton(1), Qt::LeftButton);
    QTest::mouseClick(f.Panel.RemoveButton(0), Qt::LeftButton);
    QCOMPARE(f.Panel.Count(), 0);
    // With no row left, the focus moves to the button that adds one.
    QTRY_VERIFY(f.Panel.AddButton()->hasFocus());
}

void tst_CopyTemplatesPanel::CopyKeyInTheTextCopies()
{
    TPanel f;
    f.Panel.SetTemplateTexts({"{r} {g} {b}"});
    f.Panel.ShowColor(RgbToColor(7, 8, 9));
    QSignalSpy copied(&f.Panel, &TCopyTemplatesPanel::CopyRequested);
    f.Panel.Edit(0)->setFocus();
    QTRY_VERIFY(f.Panel.Edit(0)->hasFocus());
    QTest::keyClick(f.Panel.Edit(0), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(copied.count(), 1);
    // The finished text is copied, not the "{r} {g} {b}" that the edit holds.
    QCOMPARE(copied.at(0).at(0).toString(), QString("7 8 9"));
}

void tst_CopyTemplatesPanel::NewResultsLeaveTheLayoutAlone()
{
    // A new colour changes the result texts, never the rows' sizes: the panel (and the tab
    // around it) is not laid out again, and each result keeps its row's full width.
    TPanel f;
    f.Panel.SetTemplateTexts({"rgb({r}, {g}, {b})", "{oklch.l:.1%} {oklch.c:.3f} {oklch.h:.1f}"});
    f.Panel.ShowColor(RgbToColor(1, 2, 3));
    // The new rows settle first.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const QRect lineBefore = f.Panel.Result(1)->geometry();
    // Watching starts once the rows have settled, so requests from building them are not counted.
    TLayoutRequests requests;
    requests.Watch(f.Panel);
    // White gives three digits per channel and black one, so the texts change in length. Black
    // comes last and is what the checks below expect.
    for (const TColor color : {RgbToColor(255, 255, 255), RgbToColor(18, 52, 86), RgbToColor(0, 0, 0)}) {
        f.Panel.ShowColor(color);
        // Layout requests are posted events; they must be delivered before the counts mean
        // anything.
        QCoreApplication::processEvents();
    }
    QCOMPARE(f.Panel.Result(0)->text(), QString("rgb(0, 0, 0)"));
    // A text longer than the line is cut there; the tip holds it whole.
    QCOMPARE(f.Panel.Result(0)->toolTip(), QString("rgb(0, 0, 0)"));
    QCOMPARE(requests.Count[&f.Panel], 0);
    for (qsizetype i = 0; i < f.Panel.Count(); ++i)
        QCOMPARE(requests.Count[f.Panel.Edit(i)->parentWidget()], 0);
    QCOMPARE(f.Panel.Result(1)->geometry(), lineBefore);
    // The parent of an edit is its row, so this compares the result's width with that of the whole
    // row.
    QCOMPARE(f.Panel.Result(1)->width(), f.Panel.Edit(1)->parentWidget()->width());
}

QTEST_MAIN(tst_CopyTemplatesPanel)
#include "tst_CopyTemplatesPanel.moc"
