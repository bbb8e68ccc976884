#include "app/PaletteInfoPage.h"
#include "controls/Panel.h"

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
};

void tst_PaletteInfoPage::FieldsHaveNamesAndAccessibleNames()
{
    TPaletteInfoPage Page;
    QCOMPARE(Page.edInfoName->objectName(), QStringLiteral("edInfoName"));
    QCOMPARE(Page.edInfoAuthor->objectName(), QStringLiteral("edInfoAuthor"));
    QCOMPARE(Page.meInfoComment->objectName(), QStringLiteral("meInfoComment"));
    QCOMPARE(Page.edInfoName->accessibleName(), QStringLiteral("Palette name:"));
    QCOMPARE(Page.edInfoAuthor->accessibleName(), QStringLiteral("Author:"));
    QCOMPARE(Page.meInfoComment->accessibleName(), QStringLiteral("Comment:"));
    QCOMPARE(Page.pnInfoTopBg->height(), 79);
    QCOMPARE(Page.Info(), TPaletteInfo());
}

void tst_PaletteInfoPage::SetInfoShowsTextsWithoutChanged()
{
    TPaletteInfoPage Page;
    QSignalSpy Changed(&Page, &TPaletteInfoPage::Changed);
    Page.SetInfo({QStringLiteral("N"), QStringLiteral("A"), QStringLiteral("c1\r\nc2")});
    QCOMPARE(Page.edInfoName->text(), QStringLiteral("N"));
    QCOMPARE(Page.edInfoAuthor->text(), QStringLiteral("A"));
    QCOMPARE(Page.meInfoComment->toPlainText(), QStringLiteral("c1\nc2"));
    Page.Clear();
    QCOMPARE(Page.Info(), TPaletteInfo());
    QCOMPARE(Changed.count(), 0);
}

void tst_PaletteInfoPage::UserEditsRaiseChanged_data()
{
    QTest::addColumn<QString>("Field");
    QTest::newRow("name") << QStringLiteral("edInfoName");
    QTest::newRow("author") << QStringLiteral("edInfoAuthor");
    QTest::newRow("comment") << QStringLiteral("meInfoComment");
}

void tst_PaletteInfoPage::UserEditsRaiseChanged()
{
    QFETCH(QString, Field);
    TPaletteInfoPage Page;
    Page.show();
    QSignalSpy Changed(&Page, &TPaletteInfoPage::Changed);
    QWidget *Edit = Page.findChild<QWidget *>(Field);
    QVERIFY(Edit);
    QTest::keyClicks(Edit, QStringLiteral("x"));
    QCOMPARE(Changed.count(), 1);
}

void tst_PaletteInfoPage::CommentKeepsTheFilesLineBreaksUntilEdited()
{
    TPaletteInfoPage Page;
    Page.show();
    const QString Comment = QStringLiteral("lf\nonly\rcr") + QChar(0x0000) + QStringLiteral("end");
    Page.SetInfo({{}, {}, Comment});
    QCOMPARE(Page.Info().Comment, Comment);
    Page.meInfoComment->moveCursor(QTextCursor::End);
    QTest::keyClicks(Page.meInfoComment, QStringLiteral("!"));
    QVERIFY(Page.Info().Comment.endsWith(QStringLiteral("end!")));
    QVERIFY(Page.Info().Comment.contains(QStringLiteral("lf\r\nonly")));
}

void tst_PaletteInfoPage::LongTextsSurvive()
{
    TPaletteInfoPage Page;
    const QString Long(100000, QLatin1Char('q'));
    Page.SetInfo({Long, Long, Long});
    QCOMPARE(Page.Info(), (TPaletteInfo{Long, Long, Long}));
}

void tst_PaletteInfoPage::FontsAreTakenFromOutside()
{
    TPaletteInfoPage Page;
    TPaletteInfoFonts Fonts;
    Fonts.Name = QFont(QStringLiteral("NameFace"), 11);
    Fonts.Author = QFont(QStringLiteral("AuthorFace"), 10);
    Fonts.Comment = QFont(QStringLiteral("CommentFace"), 10);
    Page.SetFonts(Fonts);
    QCOMPARE(Page.edInfoName->font(), Fonts.Name);
    QCOMPARE(Page.edInfoAuthor->font(), Fonts.Author);
    QCOMPARE(Page.meInfoComment->font(), Fonts.Comment);
}

QTEST_MAIN(tst_PaletteInfoPage)
#include "tst_PaletteInfoPage.moc"
