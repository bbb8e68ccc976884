/*
 * Checks the search for the nearest named colour over the CSS names and the presets together.
 * Exact matches must give the bare name and near ones a text with the distance, while a plain scan
 * of both lists confirms the minimum. Distances are DeltaEOk between Oklab values, times 100.
 */
#include "color/CssColor.h"
#include "color/NamedColors.h"
#include "color/NearestName.h"
#include "color/Oklab.h"

#include <QTest>

class TNearestNameTest : public QObject {
    Q_OBJECT
private slots:
    void Names_data();
    void Names();
    void NearTextGivesTheDistance();
    void IsTheNearestOfAllNames();
    void NameForUnnamedColourHasNoDistance();
};

namespace {

// Takes red from the top byte, as in HTML notation. The shifts leave higher bits in place and rely
// on RgbToColor keeping the low byte: 0xFF6347 passes 0xFF, 0xFF63 and 0xFF6347, which must become
// 255, 99 and 71.
constexpr TColor Hex(unsigned RRGGBB)
{
    return RgbToColor(static_cast<int>(RRGGBB >> 16), static_cast<int>(RRGGBB >> 8),
                      static_cast<int>(RRGGBB));
}

} // namespace

void TNearestNameTest::Names_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QString>("text");
    QTest::newRow("exact CSS name") << Hex(0xFF6347) << "tomato";
    // The lower-case spelling tells the CSS entry from the preset Red, which has the same colour.
    QTest::newRow("CSS wins a tie with a preset") << Hex(0xFF0000) << "red";
    QTest::newRow("first CSS spelling of a pair") << Hex(0x808080) << "gray";
    QTest::newRow("exact preset") << Hex(0xFF9900) << "Light Orange";
    QTest::newRow("system colour bits ignored") << static_cast<TColor>(0x7F0000FF) << "red";
}

void TNearestNameTest::Names()
{
    QFETCH(TColor, color);
    QFETCH(QString, text);
    QCOMPARE(NearestNameText(color), text);
    const TNearestName nearest = FindNearestName(color);
    QVERIFY(nearest.Exact);
    // QCOMPARE on doubles is relative, so against 0.0 it accepts nothing but zero.
    QCOMPARE(nearest.DeltaE, 0.0);
}

void TNearestNameTest::NearTextGivesTheDistance()
{
    const TColor color = Hex(0xFF6448);
    const double distance = 100 * DeltaEOk(ColorToOklab(color), ColorToOklab(Hex(0xFF6347)));
    // The lower bound keeps the one-decimal text from reading 0.0.
    QVERIFY(distance > 0.05 && distance < 2);
    QCOMPARE(NearestNameText(color),
             QString::fromUtf16(u"\u2248 tomato (\u0394E %1)").arg(QString::number(distance, 'f', 1)));
    const TNearestName nearest = FindNearestName(color);
    QVERIFY(!nearest.Exact);
    QVERIFY(nearest.IsCss);
    QCOMPARE(nearest.Color, Hex(0xFF6347));
    QVERIFY(std::abs(nearest.DeltaE - distance) < 1e-12);
}

void TNearestNameTest::IsTheNearestOfAllNames()
{
    for (int i = 0; i < 3000; ++i) {
        // Steps of 5591 take the 3000 samples up to 16767412, just below 0x1000000, so they span
        // nearly the whole range without repeating.
        const TColor color = static_cast<TColor>((i * 5591 + i % 7) % 0x1000000);
        const TOklab lab = ColorToOklab(color);
        double best = 1e9;
        for (const TCssNamedColor &css : CssNamedColors())
            best = std::min(best, DeltaEOk(lab, ColorToOklab(css.Color)));
        for (const TNamedColor &preset : NamedColorTable)
            best = std::min(best, DeltaEOk(lab, ColorToOklab(preset.Color)));
        const TNearestName nearest = FindNearestName(color);
        QCOMPARE(nearest.DeltaE, 100 * best);
        // Compares distances, not names, because two entries can be equally near.
        QCOMPARE(100 * DeltaEOk(lab, ColorToOklab(nearest.Color)), 100 * best);
    }
}

void TNearestNameTest::NameForUnnamedColourHasNoDistance()
{
    QCOMPARE(NameForUnnamedColor(Hex(0xFF6448)), QString("tomato"));
    QCOMPARE(NameForUnnamedColor(Hex(0xFF9900)), QString("Light Orange"));
    QCOMPARE(NameForUnnamedColor(Hex(0x010101)), QString("black"));
}

QTEST_GUILESS_MAIN(TNearestNameTest)
#include "tst_NearestName.moc"
