/*
 * Drives the palette info page from both sides: texts go in through SetInfo and come out through
 * Info, while key presses go to the name, author and comment fields. Two rules run through the
 * tests. Changed is raised by typing but not by SetInfo or Clear, and an untouched comment comes
 * back exactly as given, even though the text edit shows normalised line breaks.
 */
#include "app/PaletteInfoPage.h"
#include "controls/Panel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

class tst_PaletteInfoPage : public QObject {
    Q_OBJECT

private slots:
    void FieldsHaveNamesAndAccessibleNames();
    void SetInfoShowsTextsWithoutChanged();
    void UserEditsRaiseChanged_data();
    void UserEditsRaiseChanged();
    void CommentKeepsTheFilesLineBreaksUntilEdited();
    void LongTextsSurvive();
    void FontsAreTakenFromOutside();
    void TabInTheCommentMovesOnAndCtrlTabTypesATab();
};

void tst_PaletteInfoPage::FieldsHaveNamesAndAccessibleNames()
{
    TPaletteInfoPage page;
    QCOMPARE(page.edInfoName->objectName(), QStringLiteral("edInfoName"));
    QCOMPARE(page.edInfoAuthor->objectName(), QStringLiteral("edInfoAuthor"));
    QCOMPARE(page.meInfoComment->objectName(), QStringLiteral("meInfoComment"));
    QCOMPARE(page.edInfoName->accessibleName(), QStringLiteral("Palette name:"));
    QCOMPARE(page.edInfoAuthor->accessibleName(), QStringLiteral("Author:"));
    QCOMPARE(page.meInfoComment->accessibleName(), QStringLiteral("Comment:"));
    QCOMPARE(page.pnInfoTopBg->height(), 79);
    QCOMPARE(page.Info(), TPaletteInfo());
}

void tst_PaletteInfoPage::SetInfoShowsTextsWithoutChanged()
{
    TPaletteInfoPage page;
    QSignalSpy changed(&page, &TPaletteInfoPage::Changed);
    page.SetInfo({QStringLiteral("N"), QStringLiteral("A"), QStringLiteral("c1\r\nc2")});
    QCOMPARE(page.edInfoName->text(), QStringLiteral("N"));
    QCOMPARE(page.edInfoAuthor->text(), QStringLiteral("A"));
    QCOMPARE(page.meInfoComment->toPlainText(), QStringLiteral("c1\nc2"));
    page.Clear();
    QCOMPARE(page.Info(), TPaletteInfo());
    // Covers SetInfo and Clear together, since the spy was attached before either ran.
    QCOMPARE(changed.count(), 0);
}

void tst_PaletteInfoPage::UserEditsRaiseChanged_data()
{
    QTest::addColumn<QString>("Field");
    // The values are object names that the test hands to findChild, so renaming a field in the
    // page has to be followed here.
    QTest::newRow("name") << QStringLiteral("edInfoName");
    QTest::newRow("author") << QStringLiteral("edInfoAuthor");
    QTest::newRow("comment") << QStringLiteral("meInfoComment");
}

void tst_PaletteInfoPage::UserEditsRaiseChanged()
{
    QFETCH(QString, Field);
    TPaletteInfoPage page;
    page.show();
    QSignalSpy changed(&page, &TPaletteInfoPage::Changed);
    QWidget *edit = page.findChild<QWidget *>(Field);
    QVERIFY(edit);
    QTest::keyClicks(edit, QStringLiteral("x"));
    // One key press, one signal; a field wired up twice would count 2.
    QCOMPARE(changed.count(), 1);
}

void tst_PaletteInfoPage::CommentKeepsTheFilesLineBreaksUntilEdited()
{
    TPaletteInfoPage page;
    page.show();
    // A lone line feed, a lone carriage return and a null character: QPlainTextEdit does not hand
    // such a text back unchanged, so the page has to keep the original as well.
    const QString comment = QStringLiteral("lf\nonly\rcr") + QChar(0x0000) + QStringLiteral("end");
    page.SetInfo({{}, {}, comment});
    QCOMPARE(page.Info().Comment, comment);
    // Setting the text leaves the cursor at the start, so it is moved for the mark to land behind
    // the last word.
    page.meInfoComment->moveCursor(QTextCursor::End);
    QTest::keyClicks(page.meInfoComment, QStringLiteral("!"));
    QVERIFY(page.Info().Comment.endsWith(QStringLiteral("end!")));
    // Once edited, the comment comes from the editor with its breaks written as CR LF, so the lone
    // line feed after "lf" is now a pair.
    QVERIFY(page.Info().Comment.contains(QStringLiteral("lf\r\nonly")));
}

void tst_PaletteInfoPage::LongTextsSurvive()
{
    TPaletteInfoPage page;
    // More than the 32767 characters at which a QLineEdit cuts its text by default, so name and
    // author need a higher limit.
    const QString longText(100000, QLatin1Char('q'));
    page.SetInfo({longText, longText, longText});
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    QCOMPARE(page.Info(), (TPaletteInfo{longText, longText, longText}));
}

void tst_PaletteInfoPage::FontsAreTakenFromOutside()
{
    TPaletteInfoPage page;
    TPaletteInfoFonts fonts;
    fonts.Name = QFont(QStringLiteral("NameFace"), 11);
    fonts.Author = QFont(QStringLiteral("AuthorFace"), 10);
    fonts.Comment = QFont(QStringLiteral("CommentFace"), 10);
    page.SetFonts(fonts);
    QCOMPARE(page.edInfoName->font(), fonts.Name);
    QCOMPARE(page.edInfoAuthor->font(), fonts.Author);
    QCOMPARE(page.meInfoComment->font(), fonts.Comment);
}

void tst_PaletteInfoPage::TabInTheCommentMovesOnAndCtrlTabTypesATab()
{
    QWidget window;
    auto *page = new TPaletteInfoPage(&window);
    auto *after = new QLineEdit(&window);
    after->setObjectName("edAfter");
    QWidget::setTabOrder(page->meInfoComment, after);
    window.show();
    // A widget gets the keyboard focus only in an active window, so the focus checks below depend
    // on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy changed(page, &TPaletteInfoPage::Changed);
    page->meInfoComment->setFocus();
    QTest::keyClicks(page->meInfoComment, "a");
    QTest::keyClick(page->meInfoComment, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClicks(page->meInfoComment, "b");
    // Ctrl+Tab put a tab between the letters and left the focus in place; the plain Tab further
    // down moves the focus and leaves the text alone.
    QCOMPARE(page->meInfoComment->toPlainText(), QString("a\tb"));
    QVERIFY(changed.size() > 0);
    QCOMPARE(QApplication::focusWidget(), page->meInfoComment);
    QTest::keyClick(page->meInfoComment, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);
    QCOMPARE(page->meInfoComment->toPlainText(), QString("a\tb"));
}

QTEST_MAIN(tst_PaletteInfoPage)
#include "tst_PaletteInfoPage.moc"
