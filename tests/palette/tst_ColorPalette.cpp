/*
 * Checks the palette held in memory, its text fields, groups and colour items, without any file
 * format. A palette hands out references to groups it owns, while a group hands out copies of its
 * items, and the tests fix both behaviours. Whole palettes are compared through the text from
 * StateOf, single items through their own equality. Every test works on fresh objects, so the
 * order of the tests does not matter.
 */
#include "palette/PaletteDescription.h"

#include <QTest>

#include <stdexcept>

// Groups are tested inside a palette and also on their own, as a TColorGroup can be created
// without one.
class tst_ColorPalette : public QObject {
    Q_OBJECT

private slots:
    void NewAndClearedPalettesAreEmpty_data();
    void NewAndClearedPalettesAreEmpty();
    void NewGroupHasDefaults();
    void AddColorResolvesOnlySystemColors_data();
    void AddColorResolvesOnlySystemColors();
    void DuplicateItemsAreKept();
    void ItemsKeepInsertionOrder();
    void GetColorItemReturnsCopy();
    void SetColorItemReplacesItem();
    void AddGroupReturnsGroupOwnedByPalette();
    void AllColorCountSumsAllGroups();
    void IndexOutOfRangeThrows_data();
    void IndexOutOfRangeThrows();
};

void tst_ColorPalette::NewAndClearedPalettesAreEmpty_data()
{
    QTest::addColumn<bool>("filled");
    QTest::newRow("new palette") << false;
    QTest::newRow("cleared after every field was set") << true;
}

void tst_ColorPalette::NewAndClearedPalettesAreEmpty()
{
    QFETCH(bool, filled);
    TColorPalette palette;
    // Each field gets a different text, so that a mix-up between two of them would show in the
    // StateOf text.
    if (filled) {
        palette.SetPaletteName(QStringLiteral("P"));
        palette.SetAuthor(QStringLiteral("A"));
        palette.SetComment(QStringLiteral("C"));
        palette.SetAppName(QStringLiteral("N"));
        palette.SetAppVersion(QStringLiteral("V"));
        palette.SetFormatVersion(QStringLiteral("2.5"));
        palette.AddGroup(QStringLiteral("G")).AddColor(clRed, QStringLiteral("Red"));
        // Proves that the fields were really set; otherwise the check after Clear would also pass
        // with setters that do nothing.
        QCOMPARE(StateOf(palette),
                 QStringLiteral("app=N/V info=A/P/C groups=[G: 0000ff Red] type=0 version=2.5"));
        palette.Clear();
    }
    // Both rows must end in the same state, so Clear has to turn version "2.5" back into "1.0" and
    // not into an empty text.
    QCOMPARE(StateOf(palette), EmptyState);
    QCOMPARE(palette.AllColorCount(), 0);
}

void tst_ColorPalette::NewGroupHasDefaults()
{
    TColorPalette palette;
    // An empty name is accepted and still creates a group, as the count of 1 below confirms.
    const TColorGroup &group = palette.AddGroup(QString());
    QVERIFY(group.GroupName().isEmpty());
    QCOMPARE(group.Count(), 0);
    QCOMPARE(group.ExportColorType(), ctHtml);
    QCOMPARE(group.IniSectionPrefix(), QStringLiteral("Color_"));
    QCOMPARE(palette.ColorGroupCount(), 1);

    // A group made without a palette must start with the same defaults, so these cannot be set by
    // AddGroup alone.
    const TColorGroup plain;
    QCOMPARE(plain.ExportColorType(), ctHtml);
    QCOMPARE(plain.IniSectionPrefix(), QStringLiteral("Color_"));
    QVERIFY(plain.GroupName().isEmpty());
}

void tst_ColorPalette::AddColorResolvesOnlySystemColors_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("stored");
    // The expected value comes from ColorToRGB, so the row holds whatever the system colours are.
    QTest::newRow("button face") << clBtnFace << ColorToRGB(clBtnFace);
    QTest::newRow("window text") << clWindowText << ColorToRGB(clWindowText);
    QTest::newRow("clNone unchanged") << clNone << clNone;
    QTest::newRow("plain colour") << 0x123456 << 0x123456;
    // Has a bit set above the 24 colour bits, but not bit 31. Only bit 31 marks a system colour,
    // so the value must be stored whole, high byte included.
    QTest::newRow("high byte without bit 31") << 0x01FF0000 << 0x01FF0000;
}

void tst_ColorPalette::AddColorResolvesOnlySystemColors()
{
    QFETCH(int, color);
    QFETCH(int, stored);
    // Bit 31 is the sign bit of an int, so a value that is not negative has it clear.
    QVERIFY(stored >= 0); // a resolved colour never keeps the system reference bit
    TColorGroup group;
    group.AddColor(color, QStringLiteral("x"));
    QCOMPARE(group.GetColorItem(0).Color, stored);
    QCOMPARE(group.GetColorItem(0).Name, QStringLiteral("x"));
}

void tst_ColorPalette::DuplicateItemsAreKept()
{
    TColorGroup group;
    group.AddColor(clRed, QStringLiteral("Red"));
    group.AddColor(clRed, QStringLiteral("Red"));
    QCOMPARE(group.Count(), 2);
    // The items are equal in colour and name, and even so the second one is neither merged nor
    // rejected.
    QCOMPARE(group.GetColorItem(0), group.GetColorItem(1));
}

void tst_ColorPalette::ItemsKeepInsertionOrder()
{
    TColorGroup group;
    group.AddColor(clBlue, QStringLiteral("b"));
    group.AddColor(clRed, QString());
    group.AddColor(clLime, QStringLiteral("a"));
    // Neither the colours nor the names were added in sorted order, so sorting by either would
    // fail here. The extra parentheses keep the macro from splitting the braces at the comma.
    QCOMPARE(group.GetColorItem(0), (TColorItem{clBlue, QStringLiteral("b")}));
    QCOMPARE(group.GetColorItem(1), (TColorItem{clRed, QString()}));
    QCOMPARE(group.GetColorItem(2), (TColorItem{clLime, QStringLiteral("a")}));
}

void tst_ColorPalette::GetColorItemReturnsCopy()
{
    TColorGroup group;
    group.AddColor(clRed, QStringLiteral("Red"));
    // Changing the returned item must not reach the group; SetColorItem is the way to change a
    // stored one.
    TColorItem item = group.GetColorItem(0);
    item.Color = clBlue;
    item.Name = QStringLiteral("Blue");
    QCOMPARE(group.GetColorItem(0), (TColorItem{clRed, QStringLiteral("Red")}));
}

void tst_ColorPalette::SetColorItemReplacesItem()
{
    TColorGroup group;
    group.AddColor(clRed, QStringLiteral("Red"));
    group.AddColor(clLime, QStringLiteral("Lime"));
    // Replaces the item in place: the count stays 2 and the item before it is untouched.
    group.SetColorItem(1, {clBlue, QStringLiteral("Blue")});
    QCOMPARE(group.Count(), 2);
    QCOMPARE(group.GetColorItem(0), (TColorItem{clRed, QStringLiteral("Red")}));
    QCOMPARE(group.GetColorItem(1), (TColorItem{clBlue, QStringLiteral("Blue")}));
}

void tst_ColorPalette::AddGroupReturnsGroupOwnedByPalette()
{
    TColorPalette palette;
    TColorGroup &first = palette.AddGroup(QStringLiteral("First"));
    TColorGroup &second = palette.AddGroup(QStringLiteral("Second"));
    // Later groups do not move earlier ones: the references stay valid.
    first.AddColor(clRed, QStringLiteral("Red"));
    second.SetExportColorType(ctRgb);
    // Compares addresses, since a palette holding copies could still show equal names.
    // AllColorCountSumsAllGroups depends on this too, filling group "A" after two more were added.
    QCOMPARE(&palette.GetColorGroup(0), &first);
    QCOMPARE(&palette.GetColorGroup(1), &second);
    QCOMPARE(palette.GetColorGroup(0).GroupName(), QStringLiteral("First"));
    QCOMPARE(palette.GetColorGroup(0).Count(), 1);
    QCOMPARE(palette.GetColorGroup(1).ExportColorType(), ctRgb);
}

void tst_ColorPalette::AllColorCountSumsAllGroups()
{
    TColorPalette palette;
    TColorGroup &a = palette.AddGroup(QStringLiteral("A"));
    palette.AddGroup(QStringLiteral("B"));
    TColorGroup &c = palette.AddGroup(QStringLiteral("C"));
    // The colours 0, 1 and 2 go into "A" and "B" stays empty. With two equal reds in "C" the sum
    // is 3 + 0 + 2 = 5, so duplicates count as well.
    for (int i = 0; i < 3; ++i)
        a.AddColor(i, QString());
    c.AddColor(clRed, QString());
    c.AddColor(clRed, QString());
    QCOMPARE(palette.ColorGroupCount(), 3);
    QCOMPARE(palette.AllColorCount(), 5);
}

void tst_ColorPalette::IndexOutOfRangeThrows_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    // The first index past the end, for the colours and for the groups alike.
    QTest::newRow("count") << 2;
    QTest::newRow("large") << 1000000;
}

void tst_ColorPalette::IndexOutOfRangeThrows()
{
    QFETCH(int, index);
    TColorPalette palette;
    TColorGroup &group = palette.AddGroup(QString());
    // Brings the palette to two groups, matching the two colours, so that one index column serves
    // all three calls.
    palette.AddGroup(QString());
    group.AddColor(clRed, QString());
    group.AddColor(clBlue, QString());
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, group.GetColorItem(index));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, group.SetColorItem(index, {}));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, palette.GetColorGroup(index));
    // The rejected SetColorItem must not have changed the last item.
    QCOMPARE(group.GetColorItem(1).Color, clBlue);
}

// No application object is created, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(tst_ColorPalette)
#include "tst_ColorPalette.moc"
