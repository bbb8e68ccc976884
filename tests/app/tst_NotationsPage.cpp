/*
 * Checks the page that shows the active colour as texts in several notations, in CMYK through an
 * ICC profile and through copy templates. A colour goes in by ShowColor and reaches the texts once
 * events are processed, provided that the page is shown. A text goes back through its row's Set
 * button or SetColorFromEdit and comes out as ColorEntered, while copying comes out as
 * CopyRequested. The test plays the window around the page: it hands an entered colour back to
 * ShowColor where that matters, and its guard collects the messages of failed commands.
 */
#include "app/AppError.h"
#include "app/CopyTemplatesPanel.h"
#include "app/NotationsPage.h"
#include "color/ModernNotations.h"
#include "color/NearestName.h"
#include "controls/BasicSpeedButton.h"

#include "TabStops.h"
#include "TestFiles.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// The path is set by the build. The expected CMYK values are computed from this same file with
// TIccCmyk, so they hold for whichever profile is given.
const QString CmykProfile = QStringLiteral(HUESET_TEST_CMYK_PROFILE);

// A guard as the main window's: the message of a project error is kept instead of shown.
struct TGuardLog {
    QStringList Messages;
    // The closure keeps a pointer to this log, so the log has to stay at its address for as long
    // as the page may run commands. Only project errors are caught; other exceptions pass through.
    TNotationsPage::TGuard Guard()
    {
        return [this](const std::function<void()> &Command) {
            try {
                Command();
            } catch (const EHuesetError &error) {
                Messages << error.Message();
            }
        };
    }
};

struct TShownPage {
    TNotationsPage Page;
    TGuardLog Log;
    TShownPage()
    {
        Page.SetGuard(Log.Guard());
        Page.resize(640, 600);
        Page.show();
        // Hidden pages format nothing, so the tests need the page on screen before they look at
        // its texts.
        if (!QTest::qWaitForWindowExposed(&Page))
            qWarning("page not exposed");
    }
};

// Counts the pixels whose three channels each lie within Tolerance of Color. Area must lie inside
// the image, and its last row and column are included, since bottom() and right() of a QRect are
// the last ones that belong to it.
int CountPixelsNear(const QImage &Image, const QRect &Area, QRgb Color, int Tolerance)
{
    int count = 0;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x) {
            const QRgb p = Image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(Color)) <= Tolerance &&
                std::abs(qGreen(p) - qGreen(Color)) <= Tolerance &&
                std::abs(qBlue(p) - qBlue(Color)) <= Tolerance)
                ++count;
        }
    return count;
}

} // namespace

class tst_NotationsPage : public QObject {
    Q_OBJECT

private slots:
    void RowsCarryTheirAccessibleNames();
    void ShownPageShowsTheActiveColour();
    void ShownPageFollowsOncePerRoundOfEvents();
    void HiddenPageCatchesUpWhenShown();
    void TypedTextAndEnterSetTheColour();
    void OutsideSrgbTextGetsTheNote_data();
    void OutsideSrgbTextGetsTheNote();
    void NoteIsPaintedBesideItsRow();
    void BadTextGivesTheCannotConvertMessage_data();
    void BadTextGivesTheCannotConvertMessage();
    void NameRowTakesItsOwnText();
    void CopyGivesTheRowsText();
    void WithoutProfileTheCmykRowSaysSo();
    void ChosenProfileNamesTheRowAndConverts();
    void UnusableProfileKeepsTheRowAsItWas_data();
    void UnusableProfileKeepsTheRowAsItWas();
    void RememberedProfileThatFailsShowsItsMessage();
    void TemplatesFollowTheActiveColour();
};

void tst_NotationsPage::RowsCarryTheirAccessibleNames()
{
    TNotationsPage page;
    QCOMPARE(page.objectName(), QString("SheetNotations"));
    for (const TModernNotationInfo &info : ModernNotationTable) {
        QString row = info.Label.toString();
        // Drops the colon of the label: "OKLCH:" names the text field, and "Set OKLCH" and "Copy
        // OKLCH" name its buttons.
        row.chop(1);
        QCOMPARE(page.Edit(info.Notation)->accessibleName(), info.Label.toString());
        QCOMPARE(page.Label(info.Notation)->text(), info.Label.toString());
        QCOMPARE(page.Label(info.Notation)->buddy(), page.Edit(info.Notation));
        QCOMPARE(page.SetButton(info.Notation)->accessibleName(), "Set " + row);
        QCOMPARE(page.CopyButton(info.Notation)->accessibleName(), "Copy " + row);
    }
    // The loop only compares the page with the table. These fixed names would also catch a label
    // changed in the table itself.
    QCOMPARE(page.Edit(TModernNotation::Oklch)->accessibleName(), QString("OKLCH:"));
    QCOMPARE(page.SetButton(TModernNotation::Oklch)->accessibleName(), QString("Set OKLCH"));
    QCOMPARE(page.CopyButton(TModernNotation::Oklch)->accessibleName(), QString("Copy OKLCH"));
    // Tab walks down the texts, one row after the other.
    for (std::size_t i = 1; i < ModernNotationTable.size(); ++i)
        QCOMPARE(NextTabStop(page.Edit(ModernNotationTable[i - 1].Notation)),
                 page.Edit(ModernNotationTable[i].Notation));
    // After the last text: the CMYK profile's choice (its text is off without a profile).
    QCOMPARE(NextTabStop(page.Edit(TModernNotation::Name)), page.IccChooseButton());
}

void tst_NotationsPage::ShownPageShowsTheActiveColour()
{
    TShownPage f;
    const TColor tomato = RgbToColor(255, 99, 71);
    f.Page.ShowColor(tomato);
    // ShowColor only notes the colour; the texts are brought up to date when the event loop runs.
    QCoreApplication::processEvents();
    for (const TModernNotationInfo &info : ModernNotationTable)
        QCOMPARE(f.Page.Edit(info.Notation)->text(), FormatModernNotation(info.Notation, tomato));
    // An exact match gives the bare name, without the sign that marks a nearest name.
    QCOMPARE(f.Page.Edit(TModernNotation::Name)->text(), QString("tomato"));
    f.Page.ShowColor(RgbToColor(255, 0, 0));
    QCoreApplication::processEvents();
    QCOMPARE(f.Page.Edit(TModernNotation::Oklch)->text(), QString("oklch(62.8% 0.2577 29.23)"));
}

void tst_NotationsPage::ShownPageFollowsOncePerRoundOfEvents()
{
    TShownPage f;
    QLineEdit *edit = f.Page.Edit(TModernNotation::Oklch);
    QSignalSpy changed(edit, &QLineEdit::textChanged);
    f.Page.ShowColor(RgbToColor(0, 0, 255));
    f.Page.ShowColor(RgbToColor(0, 255, 0));
    f.Page.ShowColor(RgbToColor(255, 0, 0));
    // Three colours have come in by now, yet no text may change before events are processed.
    QCOMPARE(changed.count(), 0);
    QCoreApplication::processEvents();
    // One change for three calls: blue and green are skipped, and only the last colour, red, is
    // formatted.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(edit->text(), QString("oklch(62.8% 0.2577 29.23)"));
    // FlushColor catches up at once.
    f.Page.ShowColor(RgbToColor(0, 0, 255));
    // No events are processed here, so the text can only come from FlushColor itself.
    f.Page.FlushColor();
    QCOMPARE(edit->text(), FormatModernNotation(TModernNotation::Oklch, RgbToColor(0, 0, 255)));
}

void tst_NotationsPage::HiddenPageCatchesUpWhenShown()
{
    TNotationsPage page;
    page.ShowColor(RgbToColor(255, 0, 0));
    // Gives a pending update its chance, so that an empty text below means that the hidden page
    // did no work, not that the work is still waiting.
    QCoreApplication::processEvents();
    // Hidden: nothing is formatted.
    QCOMPARE(page.Edit(TModernNotation::Oklch)->text(), QString());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(page.Edit(TModernNotation::Oklch)->text(), QString("oklch(62.8% 0.2577 29.23)"));
    page.hide();
    page.ShowColor(RgbToColor(0, 0, 255));
    QCoreApplication::processEvents();
    // The page is hidden again and keeps the old red text, although blue has come in.
    QCOMPARE(page.Edit(TModernNotation::Oklch)->text(), QString("oklch(62.8% 0.2577 29.23)"));
    page.show();
    // Read straight after show(), without processing events, so the page has to catch up while it
    // is being shown. The expected colour is the same blue: TColor keeps blue in its high byte, so
    // 0xFF0000 equals RgbToColor(0, 0, 255).
    QCOMPARE(page.Edit(TModernNotation::Oklch)->text(),
             FormatModernNotation(TModernNotation::Oklch, 0xFF0000));
}

void tst_NotationsPage::TypedTextAndEnterSetTheColour()
{
    TShownPage f;
    QSignalSpy entered(&f.Page, &TNotationsPage::ColorEntered);
    QLineEdit *edit = f.Page.Edit(TModernNotation::Oklch);
    edit->setFocus();
    // Typing then replaces the whole text instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, "oklch(62.8% 0.2577 29.23)");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(entered.at(0).at(0).value<TColor>(), RgbToColor(255, 0, 0));
    QVERIFY(f.Log.Messages.isEmpty());
    QCOMPARE(f.Page.Note(TModernNotation::Oklch)->text(), QString());
    // The Set button does the same.
    edit->setText("hwb(120 0% 0%)");
    // The text is an hwb() one in the OKLCH row, so a row also accepts other notations than its
    // own. Hue 120 without white or black is pure green.
    f.Page.SetButton(TModernNotation::Oklch)->Click();
    QCOMPARE(entered.count(), 2);
    QCOMPARE(entered.at(1).at(0).value<TColor>(), RgbToColor(0, 255, 0));
}

void tst_NotationsPage::OutsideSrgbTextGetsTheNote_data()
{
    QTest::addColumn<int>("notation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("note");
    // A chroma of 0.4 at this lightness and hue lies beyond what sRGB can show, so the colour is
    // mapped and the note says so.
    QTest::newRow("far oklch") << int(TModernNotation::Oklch) << "oklch(70% 0.4 150)"
                               << "outside sRGB, mapped";
    QTest::newRow("lab") << int(TModernNotation::Lab) << "lab(50 120 0)"
                         << "outside sRGB, mapped";
    // The reddest colour of Display P3 is inside that space but outside sRGB, so the note has two
    // parts.
    QTest::newRow("p3 red") << int(TModernNotation::DisplayP3) << "color(display-p3 1 0 0)"
                            << "outside sRGB, mapped; inside Display P3";
    // Components above 1 and below 0 leave Display P3 as well.
    QTest::newRow("beyond p3") << int(TModernNotation::DisplayP3) << "color(display-p3 1.2 -0.1 0)"
                               << "outside sRGB, mapped; outside Display P3";
    // Equal components give a grey, which sRGB holds too, so only the part about Display P3
    // remains.
    QTest::newRow("p3 inside srgb") << int(TModernNotation::DisplayP3) << "color(display-p3 0.5 0.5 0.5)"
                                    << "inside Display P3";
    QTest::newRow("inside") << int(TModernNotation::Oklch) << "oklch(50% 0.1 30)"
                            << "";
}

void tst_NotationsPage::OutsideSrgbTextGetsTheNote()
{
    QFETCH(int, notation);
    QFETCH(QString, text);
    QFETCH(QString, note);
    TShownPage f;
    const auto row = TModernNotation(notation);
    QSignalSpy entered(&f.Page, &TNotationsPage::ColorEntered);
    f.Page.Edit(row)->setText(text);
    // Called without the guard, so a text that cannot be converted would throw here instead of
    // being logged.
    f.Page.SetColorFromEdit(row);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(f.Page.Note(row)->text(), note);
    // The window shows the colour that came in: the note stays beside it.
    const TColor color = entered.at(0).at(0).value<TColor>();
    // Stands in for the window, which answers ColorEntered by making that colour the active one.
    // This must not count as a new colour, or the note would vanish as soon as it appeared.
    f.Page.ShowColor(color);
    QCoreApplication::processEvents();
    QCOMPARE(f.Page.Note(row)->text(), note);
    // Another active colour, and the note has gone.
    f.Page.ShowColor(color ^ 0x010101);
    QCoreApplication::processEvents();
    QCOMPARE(f.Page.Note(row)->text(), QString());
}

void tst_NotationsPage::NoteIsPaintedBesideItsRow()
{
    TShownPage f;
    QLabel *note = f.Page.Note(TModernNotation::Oklch);
    const QRgb noteColor = note->palette().color(QPalette::WindowText).rgb();
    // Worked out anew at each call, since the label's place and size may change with its text.
    const auto noteArea = [&f, note] { return QRect(note->mapTo(&f.Page, QPoint(0, 0)), note->size()); };
    f.Page.ShowColor(clBlack);
    QCoreApplication::processEvents();
    QImage before(f.Page.size(), QImage::Format_RGB32);
    f.Page.render(&before);
    f.Page.Edit(TModernNotation::Oklch)->setText("oklch(70% 0.4 150)");
    f.Page.SetColorFromEdit(TModernNotation::Oklch);
    // Lets the layout settle around the new note before the second picture is taken.
    QApplication::processEvents();
    QImage after(f.Page.size(), QImage::Format_RGB32);
    f.Page.render(&after);
    // An area of no width would make the zero count below pass without proving anything.
    QVERIFY(noteArea().width() > 40);
    // Right of the row's Copy button, the note's text in its own colour.
    const QRect copy(f.Page.CopyButton(TModernNotation::Oklch)->mapTo(&f.Page, QPoint(0, 0)),
                     f.Page.CopyButton(TModernNotation::Oklch)->size());
    QVERIFY(noteArea().left() > copy.right());
    // The first picture was taken while the note was empty, so its colour must not occur in the
    // area at all; otherwise the count after it would say nothing about the text.
    QCOMPARE(CountPixelsNear(before, noteArea(), noteColor, 40), 0);
    // Smoothed letters have few pixels in the full text colour, hence the tolerance of 40 per
    // channel and the low limit.
    QVERIFY(CountPixelsNear(after, noteArea(), noteColor, 40) > 10);
}

void tst_NotationsPage::BadTextGivesTheCannotConvertMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("calc") << "oklch(calc(50%) 0.1 30)";
    QTest::newRow("unbalanced") << "oklch(50% 0.1 30";
    // 1e999 is beyond the range of a double, which ends near 1.8e308, so it cannot be read as a
    // finite lightness.
    QTest::newRow("infinite") << "oklch(1e999 0.1 30)";
    // A parser that called itself for each bracket could run out of stack on this depth; the text
    // has to be refused like the others.
    QTest::newRow("long") << QString(100000, u'(');
    QTest::newRow("empty") << "";
}

void tst_NotationsPage::BadTextGivesTheCannotConvertMessage()
{
    QFETCH(QString, text);
    TShownPage f;
    QSignalSpy entered(&f.Page, &TNotationsPage::ColorEntered);
    f.Page.Edit(TModernNotation::Oklch)->setText(text);
    // Without the guard the error reaches the caller, and nothing is logged.
    QVERIFY_THROWS_EXCEPTION(EAppError, f.Page.SetColorFromEdit(TModernNotation::Oklch));
    // Through the button, the guard gets the message.
    f.Page.SetButton(TModernNotation::Oklch)->Click();
    // Exactly one message, that of the click, because the direct call above did not go through the
    // guard.
    QCOMPARE(f.Log.Messages.size(), 1);
    // The message quotes the text, so only its first 80 characters are printed on failure; one row
    // has 100000.
    QVERIFY2(f.Log.Messages[0].startsWith("Cannot convert \""), qPrintable(f.Log.Messages[0].left(80)));
    QCOMPARE(entered.count(), 0);
}

void tst_NotationsPage::NameRowTakesItsOwnText()
{
    TShownPage f;
    QSignalSpy entered(&f.Page, &TNotationsPage::ColorEntered);
    // Close to tomato, which is 255,99,71, but not equal to it, so the row has to show a nearest
    // name.
    const TColor nearTomato = RgbToColor(250, 100, 70);
    f.Page.ShowColor(nearTomato);
    QCoreApplication::processEvents();
    const QString shown = f.Page.Edit(TModernNotation::Name)->text();
    QCOMPARE(shown, NearestNameText(nearTomato));
    // The text starts with the almost-equal sign, which tells a nearest name from an exact one.
    QVERIFY2(shown.startsWith(u'\u2248'), qPrintable(shown));
    // Set on the text as it stands takes the named colour.
    f.Page.SetColorFromEdit(TModernNotation::Name);
    // The row has to read back its own text, sign included. What comes out is the colour of the
    // name, not the 250,100,70 it was shown for.
    QCOMPARE(entered.last().at(0).value<TColor>(), FindNearestName(nearTomato).Color);
    f.Page.Edit(TModernNotation::Name)->setText("rebeccapurple");
    f.Page.SetColorFromEdit(TModernNotation::Name);
    QCOMPARE(entered.last().at(0).value<TColor>(), RgbToColor(102, 51, 153));
}

void tst_NotationsPage::CopyGivesTheRowsText()
{
    TShownPage f;
    QSignalSpy copied(&f.Page, &TNotationsPage::CopyRequested);
    f.Page.ShowColor(RgbToColor(255, 0, 0));
    QCoreApplication::processEvents();
    f.Page.CopyButton(TModernNotation::Oklch)->Click();
    QCOMPARE(copied.count(), 1);
    QCOMPARE(copied.at(0).at(0).toString(), QString("oklch(62.8% 0.2577 29.23)"));
    // Ctrl+Shift+C in the text copies it as it stands, trimmed.
    QLineEdit *edit = f.Page.Edit(TModernNotation::Hwb);
    // Typed but never set: the shortcut copies the characters in the field, not the active colour
    // in this notation.
    edit->setText("  hwb(1 2% 3%) ");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(copied.count(), 2);
    QCOMPARE(copied.at(1).at(0).toString(), QString("hwb(1 2% 3%)"));
}

void tst_NotationsPage::WithoutProfileTheCmykRowSaysSo()
{
    TShownPage f;
    QCOMPARE(f.Page.IccLabel()->text(), QString("CMYK (no profile):"));
    QCOMPARE(f.Page.IccEdit()->accessibleName(), QString("CMYK (no profile):"));
    QVERIFY(!f.Page.IccEdit()->isEnabled());
    QCOMPARE(f.Page.IccEdit()->placeholderText(), QString("No ICC profile chosen"));
    // Set is off together with the text, while Choose stays on, being the way to get a profile.
    QVERIFY(!f.Page.IccSetButton()->isEnabled());
    QVERIFY(f.Page.IccChooseButton()->isEnabled());
    QCOMPARE(f.Page.IccChooseButton()->text(), QString("Choose Profile..."));
    QCOMPARE(f.Page.IccChooseButton()->accessibleName(), QString("Choose CMYK profile"));
    QVERIFY(f.Page.IccChooseButton()->focusPolicy() & Qt::TabFocus);
    QVERIFY(f.Page.ProfileFileName().isEmpty());
    // The disabled controls only keep a user away. The methods can still be called, so without a
    // profile they have to throw themselves.
    QVERIFY_THROWS_EXCEPTION(EAppError, f.Page.SetColorFromIcc());
    QVERIFY_THROWS_EXCEPTION(EAppError, f.Page.CopyFromIcc());
}

void tst_NotationsPage::ChosenProfileNamesTheRowAndConverts()
{
    TShownPage f;
    QString asked;
    // Takes the place of the file dialog, which would wait for a user. The start folder or file it
    // is given is recorded to check that the page passes one.
    f.Page.SetProfileChooser([&asked](const QString &Start) {
        asked = Start;
        return CmykProfile;
    });
    const TColor orange = RgbToColor(230, 120, 40);
    // The colour is shown before there is a profile, so choosing one has to convert the colour
    // already active instead of waiting for the next.
    f.Page.ShowColor(orange);
    QCoreApplication::processEvents();
    f.Page.IccChooseButton()->click();
    QVERIFY2(f.Log.Messages.isEmpty(), qPrintable(f.Log.Messages.join('\n')));
    QVERIFY(!asked.isEmpty());
    QCOMPARE(f.Page.ProfileFileName(), CmykProfile);
    const TIccCmyk profile = TIccCmyk::FromFile(CmykProfile);
    const QString label = "CMYK (" + profile.Name() + "):";
    // The label fits its column: a long name is elided in the middle, whole in the tool tip.
    const QString shown = f.Page.IccLabel()->text();
    // The column has a fixed width, so the visible text depends on the font and on the profile's
    // name. Either the whole label or its shortened form with an ellipsis is right.
    QVERIFY2(shown == label || (shown.contains(u'\u2026') && f.Page.IccLabel()->toolTip() == label),
             qPrintable(shown));
    QVERIFY(shown.startsWith("CMYK (") && shown.endsWith("):"));
    QVERIFY(f.Page.IccLabel()->fontMetrics().horizontalAdvance(shown) <= 160);
    // Assistive tools get the full name even where the visible label is shortened.
    QCOMPARE(f.Page.IccEdit()->accessibleName(), label);
    QCOMPARE(f.Page.IccSetButton()->accessibleName(), "Set CMYK (" + profile.Name() + ")");
    QVERIFY(f.Page.IccEdit()->isEnabled());
    // The click itself has to fill the row, as no events are processed in between. For the
    // comparison below, the naive formula gives K = 1 - 230/255, about 10 %, M = 110/230, about 48
    // %, Y = 190/230, about 83 %, and no cyan.
    QCOMPARE(f.Page.IccEdit()->text(), profile.Text(orange));
    // The profile's CMYK differs from the naive formula's for a saturated colour.
    QVERIFY(f.Page.IccEdit()->text() != QString("0,48,83,10"));

    QSignalSpy entered(&f.Page, &TNotationsPage::ColorEntered);
    f.Page.IccEdit()->setText("0,0,0,0");
    f.Page.IccSetButton()->Click();
    QCOMPARE(entered.count(), 1);
    // No ink at all gives the paper colour of the profile, so the expected value is asked from the
    // profile and not assumed to be white.
    QCOMPARE(entered.at(0).at(0).value<TColor>(), profile.ToColor({0, 0, 0, 0}));
    QSignalSpy copied(&f.Page, &TNotationsPage::CopyRequested);
    f.Page.IccCopyButton()->Click();
    QCOMPARE(copied.at(0).at(0).toString(), QString("0,0,0,0"));
}

void tst_NotationsPage::UnusableProfileKeepsTheRowAsItWas_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("fifo") << "fifo"
                          << "not a regular file";
    QTest::newRow("folder") << "folder"
                            << "not a regular file";
    QTest::newRow("empty") << "empty"
                           << "is empty";
    QTest::newRow("truncated") << "truncated"
                               << "is truncated";
}

// A good profile is loaded first and a bad one chosen after it. The failure must leave the name,
// the label and the enabled row as they were, so the new file has to be read successfully before
// anything of the old one is given up.
void tst_NotationsPage::UnusableProfileKeepsTheRowAsItWas()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString bad;
    if (kind == "empty")
        bad = WriteTestFile(dir, u"empty.icc", QByteArray());
    else if (kind == "truncated")
        bad = WriteTestFile(dir, u"cut.icc", ReadAll(CmykProfile).left(3000));
    else
        bad = MakeNoRegularFile(dir, kind);
    QVERIFY(!bad.isEmpty());

    TShownPage f;
    f.Page.LoadProfile(CmykProfile);
    const QString label = f.Page.IccEdit()->accessibleName();
    f.Page.SetProfileChooser([&bad](const QString &) { return bad; });
    // Opening a FIFO for reading normally blocks until something opens it for writing, which would
    // freeze the page. The file type therefore has to be checked without waiting.
    QVERIFY(ReturnsWithoutWaitingOnFifo(dir.filePath("fifo"), [&f] { f.Page.ChooseProfile(); }));
    // ChooseProfile runs its work through the guard itself: it is called directly here, and the
    // message still lands in the log.
    QCOMPARE(f.Log.Messages.size(), 1);
    QVERIFY2(f.Log.Messages[0].contains(message, Qt::CaseInsensitive), qPrintable(f.Log.Messages[0]));
    QCOMPARE(f.Page.IccEdit()->accessibleName(), label);
    QCOMPARE(f.Page.ProfileFileName(), CmykProfile);
    QVERIFY(f.Page.IccEdit()->isEnabled());
}

void tst_NotationsPage::RememberedProfileThatFailsShowsItsMessage()
{
    QTemporaryDir dir;
    const QString empty = WriteTestFile(dir, u"empty.icc", QByteArray());
    TShownPage f;
    // The way a profile named in the settings comes back. Unlike a choice by the user, a failure
    // goes to the row's note and not to the guard, so no message gets in the way.
    f.Page.RestoreProfile(empty);
    QVERIFY(f.Log.Messages.isEmpty());
    QCOMPARE(f.Page.IccLabel()->text(), QString("CMYK (no profile):"));
    // The note names the file, so the user can see which profile is meant.
    QVERIFY(f.Page.IccNote()->text().contains(empty));
    // Kept, so that the settings still name it.
    QCOMPARE(f.Page.ProfileFileName(), empty);
    // A good one clears the message.
    f.Page.LoadProfile(CmykProfile);
    // The note belongs to the earlier failure and would be misleading beside a row that works.
    QCOMPARE(f.Page.IccNote()->text(), QString());
}

void tst_NotationsPage::TemplatesFollowTheActiveColour()
{
    TShownPage f;
    // Set before the colour is shown, so the result has to follow the colour and not only a change
    // of the template.
    f.Page.Templates()->SetTemplateTexts({"0x{HEX}"});
    QSignalSpy copied(&f.Page, &TNotationsPage::CopyRequested);
    f.Page.ShowColor(RgbToColor(18, 52, 86));
    QCoreApplication::processEvents();
    // 18, 52 and 86 are 12, 34 and 56 in hexadecimal, so each channel can be told apart and a
    // swapped order would show.
    QCOMPARE(f.Page.Templates()->Result(0)->text(), QString("0x123456"));
    f.Page.Templates()->CopyButton(0)->Click();
    // The panel's copies leave through the page's own CopyRequested, so the window has a single
    // signal to listen to for rows and templates.
    QCOMPARE(copied.count(), 1);
    QCOMPARE(copied.at(0).at(0).toString(), QString("0x123456"));
}

// Widgets need a QApplication, which the guiless main of the tests without widgets does not
// create.
QTEST_MAIN(tst_NotationsPage)
#include "tst_NotationsPage.moc"
