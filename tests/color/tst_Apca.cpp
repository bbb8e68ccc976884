#include "color/Apca.h"

#include <QTest>

class TApcaTest : public QObject {
    Q_OBJECT
private slots:
    void PublishedPairs_data();
    void PublishedPairs();
    void NearlyEqualColoursHaveNoContrast();
};

void TApcaTest::PublishedPairs_data()
{
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("background");
    QTest::addColumn<double>("lc");
    // The reference implementation's published test values (text, background, Lc).
    QTest::newRow("#888 on #fff") << 0x888888 << 0xFFFFFF << 63.056469930209424;
    QTest::newRow("#fff on #888") << 0xFFFFFF << 0x888888 << -68.54146436644962;
    QTest::newRow("#000 on #aaa") << 0x000000 << 0xAAAAAA << 58.146262578561334;
    QTest::newRow("#aaa on #000") << 0xAAAAAA << 0x000000 << -56.24113336839742;
    // TColor is BGR: #112233 is 0x332211.
    QTest::newRow("#123 on #def") << 0x332211 << 0xFFEEDD << 91.66830811481631;
    QTest::newRow("#def on #123") << 0xFFEEDD << 0x332211 << -93.06770049484275;
}

void TApcaTest::PublishedPairs()
{
    QFETCH(int, text);
    QFETCH(int, background);
    QFETCH(double, lc);
    const double got = ApcaContrast(text, background);
    QVERIFY2(std::abs(got - lc) < 1e-9, qPrintable(QString::number(got, 'g', 17)));
}

void TApcaTest::NearlyEqualColoursHaveNoContrast()
{
    QCOMPARE(ApcaContrast(0x808080, 0x808080), 0.0);
    QCOMPARE(ApcaContrast(0x808080, 0x818181), 0.0); // below the low clip
    // The polarities are not mirror images: light text on dark reads weaker.
    QVERIFY(ApcaContrast(0x888888, clWhite) != -ApcaContrast(clWhite, 0x888888));
    QVERIFY(ApcaContrast(clBlack, clWhite) > 100);
    QVERIFY(ApcaContrast(clWhite, clBlack) < -100);
}

QTEST_GUILESS_MAIN(TApcaTest)
#include "tst_Apca.moc"
