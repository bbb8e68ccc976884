/*
 * Checks the table of preset colours and the lookups on it. The table is compared with a
 * written-out list of names and channels, then tested for repeats, and FindNamedColor and SameRgb
 * are held to comparing the low 24 bits alone. A TColor keeps red in its lowest byte, then green,
 * then blue, so orange 255,102,0 is 0x0066FF.
 */
#include "color/NamedColors.h"

#include <QSet>
#include <QTest>

class tst_NamedColors : public QObject {
    Q_OBJECT

private slots:
    void PresetsInOrder();
    void NamesAreUnique();
    // Qt Test pairs these two by the _data suffix: it fills the rows first, then runs the other
    // slot once per row.
    void FindsOnLow24Bits_data();
    void FindsOnLow24Bits();
    void SameRgbIgnoresHighByte();
};

void tst_NamedColors::PresetsInOrder()
{
    // The combo box's item texts, in the order of its rows 1 to 39.
    const QStringList expected = {
        "Black=0,0,0",
        "Gray 80%=51,51,51",
        "Gray 50%=128,128,128",
        "Gray 35%=165,165,165",
        "Gray 25%=192,192,192",
        "Gray 15%=217,217,217",
        "Gray 5%=242,242,242",
        "Cream=255,251,240",
        "White=255,255,255",
        "Dark Brown=51,51,0",
        "Maroon=128,0,0",
        "Brown=153,51,0",
        "Red=255,0,0",
        "Orange=255,102,0",
        "Light Orange=255,153,0",
        "Gold=255,204,0",
        "Beige=255,204,153",
        "Yellow=255,255,0",
        "Light Yellow=255,255,153",
        "Olive=128,128,0",
        "Dark Green=0,51,0",
        "Green=0,128,0",
        "Teal=0,128,128",
        "Sea=51,153,102",
        "Light Green=153,204,0",
        "Lime=0,255,0",
        "Money Green=192,220,192",
        "Pale Green=204,255,204",
        "Navy=0,0,128",
        "Indigo=51,51,153",
        "Blue=0,0,255",
        "Light Blue=51,102,255",
        "Azure=0,204,255",
        "Pale Blue=153,204,255",
        "Aqua=0,255,255",
        "Aquamarine=51,204,204",
        "Purple=128,0,128",
        "Pink=255,0,255",
        "Plum=153,51,102",
    };
    QStringList actual;
    for (const TNamedColor &named : NamedColorTable) {
        const TRgbChannels c = GetRgbChannels(named.Color);
        // The text built below shows just the three channels, so a stray high byte in an entry
        // would go unnoticed without this check.
        QCOMPARE(named.Color & ~0xFFFFFF, 0);
        actual << QString("%1=%2,%3,%4").arg(named.Name).arg(c.R).arg(c.G).arg(c.B);
    }
    QCOMPARE(actual, expected);
}

void tst_NamedColors::NamesAreUnique()
{
    QSet<QString> names;
    QSet<TColor> colors;
    for (const TNamedColor &named : NamedColorTable) {
        names.insert(named.Name.toString());
        colors.insert(named.Color);
    }
    // A repeated name collapses in its set and leaves the set smaller than the table. The cast
    // gives QCOMPARE the same type on both sides.
    QCOMPARE(names.size(), qsizetype(NamedColorTable.size()));
    // Distinct colours: the first match of a lookup is then the only one.
    QCOMPARE(colors.size(), qsizetype(NamedColorTable.size()));
}

void tst_NamedColors::FindsOnLow24Bits_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QString>("name");
    QTest::newRow("orange") << RgbToColor(255, 102, 0) << "Orange";
    QTest::newRow("first preset") << clBlack << "Black";
    QTest::newRow("last preset") << RgbToColor(153, 51, 102) << "Plum";
    QTest::newRow("high byte set") << TColor(0x7F0066FF) << "Orange";
    // This value is negative as a TColor, so a lookup that compared whole values would miss White.
    QTest::newRow("bit 31 set") << TColor(0x80FFFFFF) << "White";
    QTest::newRow("not a preset") << RgbToColor(18, 52, 86) << QString();
    QTest::newRow("one unit off") << RgbToColor(255, 102, 1) << QString();
}

void tst_NamedColors::FindsOnLow24Bits()
{
    QFETCH(TColor, color);
    QFETCH(QString, name);
    const TNamedColor *found = FindNamedColor(color);
    // No match is a null pointer, turned here into the empty name that the last two rows expect.
    QCOMPARE(found ? found->Name.toString() : QString(), name);
}

void tst_NamedColors::SameRgbIgnoresHighByte()
{
    QVERIFY(SameRgb(0x000066FF, 0x7F0066FF));
    QVERIFY(SameRgb(TColor(0xFF000000), clBlack));
    QVERIFY(!SameRgb(0x000066FF, 0x000066FE));
    // The xor gives 0x018066FF: blue is 0x80 instead of 0, a difference inside the low 24 bits.
    QVERIFY(!SameRgb(0x000066FF, 0x010066FF ^ 0x00800000));
}

QTEST_GUILESS_MAIN(tst_NamedColors)
#include "tst_NamedColors.moc"
