/*
 * Checks the predefined button colour maps, two of them against literal tables and the whole range
 * from cmtAero up to ButtonColorMapTypeCount against general rules for contrast and shading.
 * Helpers flatten one state of a map into a list of seven colours and pick a state by number, so a
 * data row needs just a map type, a state index and the expected list.
 */
#include "controls/ButtonColorMap.h"

#include <QList>
#include <QTest>

#include <cstdlib>

// Lets the enum travel through the test data table: addColumn and QFETCH need a metatype for their
// column type. It has to stand outside the namespace and before the first use.
Q_DECLARE_METATYPE(TQHButtonColorMapType)

namespace {

using TColors = QList<TColor>;

// The order here is the column order of the tables in FixedMaps_data. Swapping two fields would
// make right maps fail.
TColors ColorsOf(const TQHButtonStateColors &S)
{
    return {S.BorderColor,
            S.FontColor,
            S.Color,
            S.BottomGradientColorFrom,
            S.BottomGradientColorTo,
            S.UpperGradientColorFrom,
            S.UpperGradientColorTo};
}

// Index must be 0..4 and follows the order of StateNames. The reference points into M, so it is
// good for as long as the map is.
const TQHButtonStateColors &StateOf(const TQHButtonColorMap &M, int Index)
{
    const TQHButtonStateColors *states[] = {&M.Normal, &M.Hot, &M.Down, &M.Focused, &M.Disabled};
    return *states[Index];
}

// Perceived brightness 0..255.
int Luma(TColor C)
{
    const TRgbChannels c = GetRgbChannels(C);
    // The weights add up to 1000, so a gray keeps its own value: 0xF3F3F3 gives 243. With red in
    // the low byte, 0xB17F3C is 60, 127, 177 and gives 112.
    return (299 * c.R + 587 * c.G + 114 * c.B) / 1000;
}

const char *const StateNames[] = {"Normal", "Hot", "Down", "Focused", "Disabled"};

} // namespace

class tst_ButtonColorMap : public QObject {
    Q_OBJECT

private slots:
    void FixedMaps_data();
    void FixedMaps();
    void FixedFrameColors();
    void CustomHasNoMap();
    void EveryMapIsReadable_data();
    void EveryMapIsReadable();
    void MapsAreDistinct();
};

void tst_ButtonColorMap::FixedMaps_data()
{
    QTest::addColumn<TQHButtonColorMapType>("type");
    QTest::addColumn<int>("state");
    QTest::addColumn<TColors>("colors");

    // One line per state in StateNames order; the columns are border, font, face, bottom gradient
    // from and to, upper gradient from and to.
    const TColors aero[] = {
        {0x707070, 0x000000, 0xF3F3F3, 0xDDDDDD, 0xCFCFCF, 0xF1F1F1, 0xEBEBEB},
        {0xB17F3C, 0x000000, 0xFCF5E8, 0xFDE6BE, 0xF5D9A7, 0xFDF6EA, 0xFCF0D9},
        {0x59401E, 0x000000, 0xF1E2C5, 0xEFD198, 0xDFB972, 0xFCF4E5, 0xF6E5C4},
        {0xD0AA24, 0x000000, 0xF3F3F3, 0xDDDDDD, 0xCFCFCF, 0xF1F1F1, 0xEBEBEB},
        {0xB5B2AD, 0xA0A0A0, 0xF4F4F4, 0xF4F4F4, 0xF4F4F4, 0xF4F4F4, 0xF4F4F4},
    };
    const TColors grayDark[] = {
        {0x5F5F5F, 0x000000, 0xD1D1D1, 0xD4D4D4, 0xBFBFBF, 0xE0E0E0, 0xD4D4D4},
        {0x91761A, 0x000000, 0xE0E0E0, 0xE8E8E8, 0xCFCFCF, 0xEFEFEF, 0xE8E8E8},
        {0x4E4E4E, 0x000000, 0xCACACA, 0xC5C5C5, 0xB9B9B9, 0xD7D7D7, 0xC5C5C5},
        {0x766014, 0x000000, 0xEAEAEA, 0xF0F0F0, 0xDBDBDB, 0xF8F8F8, 0xF0F0F0},
        {0xB5B2AD, 0xA0A0A0, 0xE1E1E1, 0xE1E1E1, 0xD8D8D8, 0xEBEBEB, 0xE1E1E1},
    };
    for (int i = 0; i < 5; ++i) {
        QTest::addRow("aero %s", StateNames[i]) << cmtAero << i << aero[i];
        QTest::addRow("gray dark %s", StateNames[i]) << cmtGrayDark << i << grayDark[i];
    }
}

void tst_ButtonColorMap::FixedMaps()
{
    QFETCH(TQHButtonColorMapType, type);
    QFETCH(int, state);
    QFETCH(TColors, colors);
    const TQHButtonColorMap *map = PredefinedColorMap(type);
    QVERIFY(map);
    QCOMPARE(ColorsOf(StateOf(*map, state)), colors);
}

void tst_ButtonColorMap::FixedFrameColors()
{
    QCOMPARE(PredefinedColorMap(cmtAero)->BorderWhenDefaultColor, 0xD0AA24);
    QCOMPARE(PredefinedColorMap(cmtAero)->FocusRectColor, 0xD0AA24);
    QCOMPARE(PredefinedColorMap(cmtGrayDark)->BorderWhenDefaultColor, 0xD0AA24);
    // In this map the focus rectangle takes the border of the Focused state, while the default
    // border is a colour that none of its five state borders has.
    QCOMPARE(PredefinedColorMap(cmtGrayDark)->FocusRectColor, 0x766014);
}

void tst_ButtonColorMap::CustomHasNoMap()
{
    QCOMPARE(PredefinedColorMap(cmtCustom), nullptr);
    // One past the last type and -1 probe both ends of the range: the lookup must answer null
    // there instead of reading outside its maps.
    QCOMPARE(PredefinedColorMap(static_cast<TQHButtonColorMapType>(ButtonColorMapTypeCount)), nullptr);
    QCOMPARE(PredefinedColorMap(static_cast<TQHButtonColorMapType>(-1)), nullptr);
}

void tst_ButtonColorMap::EveryMapIsReadable_data()
{
    QTest::addColumn<TQHButtonColorMapType>("type");
    for (int t = cmtAero; t < ButtonColorMapTypeCount; ++t)
        QTest::addRow("type %d", t) << static_cast<TQHButtonColorMapType>(t);
}

void tst_ButtonColorMap::EveryMapIsReadable()
{
    QFETCH(TQHButtonColorMapType, type);
    const TQHButtonColorMap *map = PredefinedColorMap(type);
    QVERIFY(map);
    QCOMPARE(PredefinedColorMap(type), map); // one shared, built once

    // Every colour is a plain RGB value.
    for (int s = 0; s < 5; ++s)
        for (TColor c : ColorsOf(StateOf(*map, s)))
            QCOMPARE(c & ~0xFFFFFF, 0);

    // The caption stands out from the face in every enabled look, and the
    // disabled caption less so.
    for (int s = 0; s < 4; ++s) {
        const TQHButtonStateColors &state = StateOf(*map, s);
        QVERIFY2(std::abs(Luma(state.FontColor) - Luma(state.Color)) >= 100, StateNames[s]);
    }
    const int normalContrast = std::abs(Luma(map->Normal.FontColor) - Luma(map->Normal.Color));
    // Aero, for example, has caption 160 on face 244 when disabled, a contrast of 84, against 0 on
    // 243 when normal.
    const int disabledContrast = std::abs(Luma(map->Disabled.FontColor) - Luma(map->Disabled.Color));
    QVERIFY(disabledContrast < normalContrast);

    // Hovering and pressing change the look; faces are lit from above.
    QVERIFY(map->Hot != map->Normal);
    QVERIFY(map->Down != map->Normal);
    QVERIFY(map->Down != map->Hot);
    for (int s = 0; s < 5; ++s) {
        const TQHButtonStateColors &state = StateOf(*map, s);
        // Compares the topmost gradient colour with the lowest one; equal is allowed, as in Aero's
        // disabled state, where both are 0xF4F4F4.
        QVERIFY2(Luma(state.UpperGradientColorFrom) >= Luma(state.BottomGradientColorTo), StateNames[s]);
    }
}

void tst_ButtonColorMap::MapsAreDistinct()
{
    // Starting b at a + 1 compares each pair once and no map with itself.
    for (int a = cmtAero; a < ButtonColorMapTypeCount; ++a)
        for (int b = a + 1; b < ButtonColorMapTypeCount; ++b)
            QVERIFY2(*PredefinedColorMap(static_cast<TQHButtonColorMapType>(a)) !=
                         *PredefinedColorMap(static_cast<TQHButtonColorMapType>(b)),
                     qPrintable(QStringLiteral("%1 and %2").arg(a).arg(b)));
}

// Just colour values are compared, so no application object is needed.
QTEST_APPLESS_MAIN(tst_ButtonColorMap)
#include "tst_ButtonColorMap.moc"
