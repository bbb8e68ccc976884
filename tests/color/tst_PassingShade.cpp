/*
 * Checks the search for a text shade that reaches a contrast level on a given background, and the
 * parsing of the level names. The failing rows go through FromName() and NearestPassingShade(),
 * and the result is compared with the original colour in Oklch. Colours written as numbers carry
 * red in the low byte, so 0x0066FF is orange and 0xFF0000 is blue.
 */
#include "color/Apca.h"
#include "color/Contrast.h"
#include "color/Oklab.h"
#include "color/PassingShade.h"

#include <QTest>

#include <cmath>

class TPassingShadeTest : public QObject {
    Q_OBJECT
private slots:
    void LevelNames_data();
    void LevelNames();
    void FailingTextGetsTheNearestPassingShade_data();
    void FailingTextGetsTheNearestPassingShade();
    void PassingTextIsKept();
    void ImpossibleLevelGivesNothing();
};

void TPassingShadeTest::LevelNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("lc");
    // MinLc is compared for the valid rows of all kinds, so AA and AAA must carry 60 too, the
    // value a bare "LC" gets.
    QTest::newRow("AA") << "AA" << true << int(TContrastLevel::Aa) << 60.0;
    QTest::newRow("aaa") << "aaa" << true << int(TContrastLevel::Aaa) << 60.0;
    QTest::newRow("LC") << "LC" << true << int(TContrastLevel::Apca) << 60.0;
    QTest::newRow("Lc75") << "Lc75" << true << int(TContrastLevel::Apca) << 75.0;
    // From here on the names are rejected, and LevelNames() does not compare kind and lc.
    QTest::newRow("LC0") << "LC0" << false << 0 << 0.0;
    QTest::newRow("LC200") << "LC200" << false << 0 << 0.0;
    QTest::newRow("A") << "A" << false << 0 << 0.0;
    QTest::newRow("empty") << "" << false << 0 << 0.0;
}

void TPassingShadeTest::LevelNames()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QFETCH(int, kind);
    QFETCH(double, lc);
    const auto level = TContrastLevel::FromName(name);
    QCOMPARE(level.has_value(), valid);
    if (valid) {
        QCOMPARE(int(level->Kind), kind);
        QCOMPARE(level->MinLc, lc);
    }
}

void TPassingShadeTest::FailingTextGetsTheNearestPassingShade_data()
{
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("background");
    QTest::addColumn<QString>("level");
    QTest::newRow("orange on white, AA") << 0x0066FF << 0xFFFFFF << "AA";
    QTest::newRow("orange on white, AAA") << 0x0066FF << 0xFFFFFF << "AAA";
    QTest::newRow("blue on black, AA") << 0xFF0000 << 0x000000 << "AA";
    QTest::newRow("grey on grey, LC60") << 0x777777 << 0x666666 << "LC60";
    QTest::newRow("teal on navy, LC75") << 0x808000 << 0x800000 << "LC75";
}

void TPassingShadeTest::FailingTextGetsTheNearestPassingShade()
{
    QFETCH(int, text);
    QFETCH(int, background);
    QFETCH(QString, level);
    // Dereferenced unchecked, so a row may only use a level name that FromName() accepts.
    const TContrastLevel target = *TContrastLevel::FromName(level);
    // A pair that already passes would be returned unchanged and prove nothing about the search.
    QVERIFY(!MeetsContrast(text, background, target));
    const std::optional<TColor> shade = NearestPassingShade(text, background, target);
    QVERIFY(shade);
    QVERIFY(MeetsContrast(*shade, background, target));
    const TOklch original = ColorToOklch(text);
    const TOklch got = ColorToOklch(*shade);
    // The same hue; the lightness moved as little as passing needs: one 8-bit
    // step less toward the original fails.
    const double dh = std::abs(std::remainder(got.H - original.H, 360.0));
    // The remainder puts H 359 and H 1 only 2 apart, not 358. A grey original may have NaN as H;
    // dh is then NaN too, and dh < 3 would be false.
    QVERIFY2(std::isnan(original.H) || dh < 3, qPrintable(QString::number(got.H)));
    const double dl = got.L - original.L;
    // Goes back 5 % of the shift: from original.L 0.70 to got.L 0.50, dl is -0.20 and closer.L is
    // 0.51, which must fail.
    const TOklch closer{got.L - dl * 0.05, original.C, original.H};
    QVERIFY(!MeetsContrast(OklchToColorKeepingLightness(closer), background, target));
}

void TPassingShadeTest::PassingTextIsKept()
{
    const TContrastLevel aa{TContrastLevel::Aa};
    QCOMPARE(NearestPassingShade(clBlack, clWhite, aa), std::optional<TColor>(clBlack));
}

void TPassingShadeTest::ImpossibleLevelGivesNothing()
{
    // On #777777 black reaches 4.6:1 and white 4.5:1; nothing reaches 7:1.
    QVERIFY(!NearestPassingShade(0x0066FF, 0x777777, {TContrastLevel::Aaa}));
    // Text and background are equal here, so the search starts from no contrast at all.
    QVERIFY(!NearestPassingShade(0x777777, 0x777777, {TContrastLevel::Apca, 100}));
}

QTEST_GUILESS_MAIN(TPassingShadeTest)
#include "tst_PassingShade.moc"
