#include "palette/PaletteDescription.h"

#include <QTest>

#include <stdexcept>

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
    TColorPalette Palette;
    if (filled) {
        Palette.SetPaletteName(QStringLiteral("P"));
        Palette.SetAuthor(QStringLiteral("A"));
        Palette.SetComment(QStringLiteral("C"));
        Palette.SetAppName(QStringLiteral("N"));
        Palette.SetAppVersion(QStringLiteral("V"));
        Palette.SetFormatVersion(QStringLiteral("2.5"));
        Palette.AddGroup(QStringLiteral("G")).AddColor(clRed, QStringLiteral("Red"));
        QCOMPARE(StateOf(Palette),
                 QStringLiteral("app=N/V info=A/P/C groups=[G: 0000ff Red] type=0 version=2.5"));
        Palette.Clear();
    }
    QCOMPARE(StateOf(Palette), EmptyState);
    QCOMPARE(Palette.AllColorCount(), 0);
}

void tst_ColorPalette::NewGroupHasDefaults()
{
    TColorPalette Palette;
    const TColorGroup &Group = Palette.AddGroup(QString());
    QVERIFY(Group.GroupName().isEmpty());
    QCOMPARE(Group.Count(), 0);
    QCOMPARE(Group.ExportColorType(), ctHtml);
    QCOMPARE(Group.IniSectionPrefix(), QStringLiteral("Color_"));
    QCOMPARE(Palette.ColorGroupCount(), 1);

    const TColorGroup Plain;
    QCOMPARE(Plain.ExportColorType(), ctHtml);
    QCOMPARE(Plain.IniSectionPrefix(), QStringLiteral("Color_"));
    QVERIFY(Plain.GroupName().isEmpty());
}

void tst_ColorPalette::AddColorResolvesOnlySystemColors_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("stored");
    QTest::newRow("button face") << clBtnFace << ColorToRGB(clBtnFace);
    QTest::newRow("window text") << clWindowText << ColorToRGB(clWindowText);
    QTest::newRow("clNone unchanged") << clNone << clNone;
    QTest::newRow("plain colour") << 0x123456 << 0x123456;
    QTest::newRow("high byte without bit 31") << 0x01FF0000 << 0x01FF0000;
}

void tst_ColorPalette::AddColorResolvesOnlySystemColors()
{
    QFETCH(int, color);
    QFETCH(int, stored);
    QVERIFY(stored >= 0); // a resolved colour never keeps the system reference bit
    TColorGroup Group;
    Group.AddColor(color, QStringLiteral("x"));
    QCOMPARE(Group.GetColorItem(0).Color, stored);
    QCOMPARE(Group.GetColorItem(0).Name, QStringLiteral("x"));
}

void tst_ColorPalette::DuplicateItemsAreKept()
{
    TColorGroup Group;
    Group.AddColor(clRed, QStringLiteral("Red"));
    Group.AddColor(clRed, QStringLiteral("Red"));
    QCOMPARE(Group.Count(), 2);
    QCOMPARE(Group.GetColorItem(0), Group.GetColorItem(1));
}

void tst_ColorPalette::ItemsKeepInsertionOrder()
{
    TColorGroup Group;
    Group.AddColor(clBlue, QStringLiteral("b"));
    Group.AddColor(clRed, QString());
    Group.AddColor(clLime, QStringLiteral("a"));
    QCOMPARE(Group.GetColorItem(0), (TColorItem{clBlue, QStringLiteral("b")}));
    QCOMPARE(Group.GetColorItem(1), (TColorItem{clRed, QString()}));
    QCOMPARE(Group.GetColorItem(2), (TColorItem{clLime, QStringLiteral("a")}));
}

void tst_ColorPalette::GetColorItemReturnsCopy()
{
    TColorGroup Group;
    Group.AddColor(clRed, QStringLiteral("Red"));
    TColorItem Item = Group.GetColorItem(0);
    Item.Color = clBlue;
    Item.Name = QStringLiteral("Blue");
    QCOMPARE(Group.GetColorItem(0), (TColorItem{clRed, QStringLiteral("Red")}));
}

void tst_ColorPalette::SetColorItemReplacesItem()
{
    TColorGroup Group;
    Group.AddColor(clRed, QStringLiteral("Red"));
    Group.AddColor(clLime, QStringLiteral("Lime"));
    Group.SetColorItem(1, {clBlue, QStringLiteral("Blue")});
    QCOMPARE(Group.Count(), 2);
    QCOMPARE(Group.GetColorItem(0), (TColorItem{clRed, QStringLiteral("Red")}));
    QCOMPARE(Group.GetColorItem(1), (TColorItem{clBlue, QStringLiteral("Blue")}));
}

void tst_ColorPalette::AddGroupReturnsGroupOwnedByPalette()
{
    TColorPalette Palette;
    TColorGroup &First = Palette.AddGroup(QStringLiteral("First"));
    TColorGroup &Second = Palette.AddGroup(QStringLiteral("Second"));
    // Later groups do not move earlier ones: the references stay valid.
    First.AddColor(clRed, QStringLiteral("Red"));
    Second.SetExportColorType(ctRgb);
    QCOMPARE(&Palette.GetColorGroup(0), &First);
    QCOMPARE(&Palette.GetColorGroup(1), &Second);
    QCOMPARE(Palette.GetColorGroup(0).GroupName(), QStringLiteral("First"));
    QCOMPARE(Palette.GetColorGroup(0).Count(), 1);
    QCOMPARE(Palette.GetColorGroup(1).ExportColorType(), ctRgb);
}

void tst_ColorPalette::AllColorCountSumsAllGroups()
{
    TColorPalette Palette;
    TColorGroup &A = Palette.AddGroup(QStringLiteral("A"));
    Palette.AddGroup(QStringLiteral("B"));
    TColorGroup &C = Palette.AddGroup(QStringLiteral("C"));
    for (int I = 0; I < 3; ++I)
        A.AddColor(I, QString());
    C.AddColor(clRed, QString());
    C.AddColor(clRed, QString());
    QCOMPARE(Palette.ColorGroupCount(), 3);
    QCOMPARE(Palette.AllColorCount(), 5);
}

void tst_ColorPalette::IndexOutOfRangeThrows_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("count") << 2;
    QTest::newRow("large") << 1000000;
}

void tst_ColorPalette::IndexOutOfRangeThrows()
{
    QFETCH(int, index);
    TColorPalette Palette;
    TColorGroup &Group = Palette.AddGroup(QString());
    Palette.AddGroup(QString());
    Group.AddColor(clRed, QString());
    Group.AddColor(clBlue, QString());
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, Group.GetColorItem(index));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, Group.SetColorItem(index, {}));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, Palette.GetColorGroup(index));
    QCOMPARE(Group.GetColorItem(1).Color, clBlue);
}

QTEST_APPLESS_MAIN(tst_ColorPalette)
#include "tst_ColorPalette.moc"
