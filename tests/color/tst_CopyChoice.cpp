/*
 * Checks that a choice survives the trip to its key and back, that it is adjusted when a template
 * is removed, and that it yields either a text or an error. Keys count templates from 1, while the
 * index in OfTemplate, the removal argument and the template list count from 0, and most expected
 * values here depend on that shift.
 */
#include "color/CopyChoice.h"

#include <QTest>

// A copy choice: a format or a copy template, named by a key, following its
// template when others are removed, and never giving half a text.

namespace {

constexpr TColor Orange = RgbToColor(255, 102, 0);

} // namespace

class tst_CopyChoice : public QObject {
    Q_OBJECT

private slots:
    void KeysReadBackAsTheirChoice();
    void RemovalMovesOrDropsATemplateChoice_data();
    void RemovalMovesOrDropsATemplateChoice();
    void FormatChoiceGivesItsText();
    void TemplateChoiceGivesTheTemplatesText();
    void TemplateThatCannotGiveATextSaysWhy_data();
    void TemplateThatCannotGiveATextSaysWhy();
};

void tst_CopyChoice::KeysReadBackAsTheirChoice()
{
    for (const TCopyFormatInfo &info : CopyFormatTable) {
        const TCopyChoice choice{info.Format};
        QCOMPARE(CopyChoiceKey(choice), info.Key.toString());
        QCOMPARE(CopyChoiceFromKey(CopyChoiceKey(choice)), choice);
    }
    // The indexes cover one-digit and two-digit numbers: index 9 must become "template-10" and be
    // read back as 9.
    for (const qsizetype index : {0, 1, 9, 41}) {
        const TCopyChoice choice = TCopyChoice::OfTemplate(index);
        QCOMPARE(CopyChoiceKey(choice), QStringLiteral("template-%1").arg(index + 1));
        QCOMPARE(CopyChoiceFromKey(CopyChoiceKey(choice)), choice);
    }
}

void tst_CopyChoice::RemovalMovesOrDropsATemplateChoice_data()
{
    QTest::addColumn<QString>("Chosen");
    QTest::addColumn<int>("Removed");
    QTest::addColumn<QString>("After");
    QTest::newRow("a format stays") << "css-hex" << 0 << "css-hex";
    // "template-3" is index 2. Removing index 0 moves that template to index 1, so the key must
    // become "template-2" to keep naming the same template.
    QTest::newRow("an earlier one goes") << "template-3" << 0 << "template-2";
    QTest::newRow("the one before goes") << "template-3" << 1 << "template-2";
    // The chosen template itself is gone, and the choice falls back to the html format instead of
    // sliding to a neighbour.
    QTest::newRow("the chosen one goes") << "template-3" << 2 << "html";
    QTest::newRow("a later one goes") << "template-3" << 3 << "template-3";
}

void tst_CopyChoice::RemovalMovesOrDropsATemplateChoice()
{
    QFETCH(QString, Chosen);
    QFETCH(int, Removed);
    QFETCH(QString, After);
    QCOMPARE(CopyChoiceKey(CopyChoiceAfterRemoval(CopyChoiceFromKey(Chosen), Removed)), After);
}

// The list holds a broken template on purpose: if it were parsed for a format choice, an error
// would appear.
void tst_CopyChoice::FormatChoiceGivesItsText()
{
    // Templates play no part in a format choice.
    const TCopyText copy = FormatCopyChoice({TCopyFormat::CssRgb}, {"{nope"}, Orange);
    QCOMPARE(copy.Text, QString("rgb(255 102 0)"));
    QVERIFY(copy.Error.isEmpty());
}

void tst_CopyChoice::TemplateChoiceGivesTheTemplatesText()
{
    // Index 1 selects the second template. Its doubled braces are escapes and come out as single
    // ones.
    const TCopyText copy = FormatCopyChoice(TCopyChoice::OfTemplate(1), {"{r}", "0x{HEX} {{}}"}, Orange);
    QCOMPARE(copy.Text, QString("0xFF6600 {}"));
    QVERIFY(copy.Error.isEmpty());
}

void tst_CopyChoice::TemplateThatCannotGiveATextSaysWhy_data()
{
    QTest::addColumn<QStringList>("Templates");
    QTest::addColumn<int>("Chosen");
    QTest::addColumn<QString>("Error");
    QTest::newRow("no such template")
        << QStringList{"{r}"} << 1 << "Template 2 cannot be copied: there is no such template.";
    QTest::newRow("empty") << QStringList{""} << 0 << "Template 1 cannot be copied. The template is empty.";
    // The unknown name starts at index 3 of its template, reported as position 4. The template
    // number in the message is also one above its index.
    QTest::newRow("unknown placeholder")
        << QStringList{"{r}", "x {nope}"} << 1
        << "Template 2 cannot be copied. Position 4: unknown placeholder \"nope\"";
    // The position is that of the brace left open, index 9, not the end of the text. This row
    // stops before the reason, which is why the slot compares beginnings.
    QTest::newRow("unclosed brace") << QStringList{"rgb({r}, {g"} << 0
                                    << "Template 1 cannot be copied. Position 10: ";
}

void tst_CopyChoice::TemplateThatCannotGiveATextSaysWhy()
{
    QFETCH(QStringList, Templates);
    QFETCH(int, Chosen);
    QFETCH(QString, Error);
    const TCopyText copy = FormatCopyChoice(TCopyChoice::OfTemplate(Chosen), Templates, Orange);
    QVERIFY2(copy.Error.startsWith(Error), qPrintable(copy.Error));
    // The first template parts may be valid, as in "rgb({r}, ", yet nothing of them may be handed
    // out along with an error.
    QVERIFY(copy.Text.isEmpty());
}

QTEST_APPLESS_MAIN(tst_CopyChoice)
#include "tst_CopyChoice.moc"
