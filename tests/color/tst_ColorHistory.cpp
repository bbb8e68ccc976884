/*
 * Checks a colour history that is kept newest first, without repeats and capped at a hundred
 * entries, and its conversion to texts and back. Qt Test runs a slot once for each row added by
 * its matching _data function. The slots share only the fixed time Noon; the histories are local
 * to them. Colours are written as blue, green, red, so 0x0066FF is #FF6600.
 */
#include "color/ColorHistory.h"

#include <QTest>

class TColorHistoryTest : public QObject {
    Q_OBJECT
private slots:
    void NewestFirstAndRepeatsMoveToTheFront();
    void KeepsTheLastHundred();
    void TextsRoundTrip();
    void DamagedTextsAreDropped_data();
    void DamagedTextsAreDropped();
    void AMillionTextsKeepAHundred();
};

namespace {

// UTC makes the written times end in Z whatever time zone the machine uses.
const QDateTime Noon(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);

}

void TColorHistoryTest::NewestFirstAndRepeatsMoveToTheFront()
{
    TColorHistory history;
    QVERIFY(history.Push(0x0000FF, Noon));
    QVERIFY(history.Push(0x00FF00, Noon.addSecs(1)));
    QVERIFY(history.Push(0xFF0000, Noon.addSecs(2)));
    QVERIFY(!history.Push(0x12FF0000, Noon.addSecs(3))); // the newest again, high byte ignored
    // This colour is the oldest of the three, so it moves to the front with its new time: the size
    // stays 3 and the other two keep their order.
    QVERIFY(history.Push(0x0000FF, Noon.addSecs(4)));
    QCOMPARE(history.Entries().size(), 3);
    QCOMPARE(history.Entries()[0], (THistoryEntry{0x0000FF, Noon.addSecs(4)}));
    QCOMPARE(history.Entries()[1].Color, 0xFF0000);
    QCOMPARE(history.Entries()[2].Color, 0x00FF00);
}

void TColorHistoryTest::KeepsTheLastHundred()
{
    TColorHistory history;
    for (int i = 0; i < 150; ++i)
        history.Push(i, Noon.addSecs(i));
    QCOMPARE(history.Entries().size(), TColorHistory::MaxEntries);
    QCOMPARE(history.Entries().front().Color, 149);
    // Colours 0 to 149 went in and a hundred stay, so 0 to 49 are gone and 50 is the oldest left.
    QCOMPARE(history.Entries().back().Color, 50);
}

void TColorHistoryTest::TextsRoundTrip()
{
    TColorHistory history;
    history.Push(0x0066FF, Noon);
    history.Push(0x996633, Noon.addSecs(90));
    const QStringList texts = history.ToTexts();
    QCOMPARE(texts, (QStringList{"#336699,2026-12-19T12:01:30Z", "#FF6600,2026-12-19T12:00:00Z"}));
    QCOMPARE(TColorHistory::FromTexts(texts).Entries(), history.Entries());
}

void TColorHistoryTest::DamagedTextsAreDropped_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("no time") << "#FF6600";
    QTest::newRow("bad time") << "#FF6600,yesterday";
    QTest::newRow("short colour") << "#F60,2026-12-19T12:00:00Z";
    QTest::newRow("not hex") << "#GG6600,2026-12-19T12:00:00Z";
    // Seven characters stand before the comma, as in a valid text, so the length alone cannot give
    // the missing hash away.
    QTest::newRow("no hash") << "FF66000,2026-12-19T12:00:00Z";
    QTest::newRow("a name") << "tomato,2026-12-19T12:00:00Z";
    // The escape \000 takes three octal digits, so the text is #FF66, a NUL, 0 and the rest: 28
    // characters. Without the explicit length the text would end at the NUL.
    QTest::newRow("NUL") << QString::fromLatin1("#FF66\0000,2026-12-19T12:00:00Z", 28);
}

void TColorHistoryTest::DamagedTextsAreDropped()
{
    QFETCH(QString, text);
    // The damaged text stands between two good ones, which shows that reading goes on after it and
    // keeps the order.
    const TColorHistory history =
        TColorHistory::FromTexts({"#000000,2026-12-19T12:00:00Z", text, "#FFFFFF,2026-12-19T11:00:00Z"});
    QCOMPARE(history.Entries().size(), 2);
    QCOMPARE(history.Entries()[0].Color, 0);
    QCOMPARE(history.Entries()[1].Color, 0xFFFFFF);
}

void TColorHistoryTest::AMillionTextsKeepAHundred()
{
    QStringList texts;
    texts.reserve(1000000);
    // Every third text is junk and must not use up a place: the first valid one is i = 1, the
    // hundredth i = 149.
    for (int i = 0; i < 1000000; ++i)
        texts << (i % 3 == 0
                      ? QStringLiteral("junk")
                      : QStringLiteral("#%1,2026-12-19T12:00:00Z").arg(i, 6, 16, QChar(u'0')).toUpper());
    const TColorHistory history = TColorHistory::FromTexts(texts);
    QCOMPARE(history.Entries().size(), TColorHistory::MaxEntries);
    QCOMPARE(history.Entries().front().Color, RgbToColor(0, 0, 1));
}

QTEST_GUILESS_MAIN(TColorHistoryTest)
#include "tst_ColorHistory.moc"
