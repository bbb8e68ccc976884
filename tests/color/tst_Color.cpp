#include "color/Color.h"

#include <QTest>

class tst_Color : public QObject {
    Q_OBJECT

private slots:
    void RgbToColorPacksLowBytes_data();
    void RgbToColorPacksLowBytes();
    void GetRgbChannelsIgnoresHighByte();
    void ClampInt_data();
    void ClampInt();
    void AvgColor_data();
    void AvgColor();
    void InvertColor_data();
    void InvertColor();
    void ColorToRGBResolvesOnlySystemReferences();
    void PercentHelpers();
    void RoundHalfEven_data();
    void RoundHalfEven();
    void ColorTypeOrdinalsAreFixed();
};

void tst_Color::RgbToColorPacksLowBytes_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("expected");
    QTest::newRow("black") << 0 << 0 << 0 << 0;
    QTest::newRow("white") << 255 << 255 << 255 << 16777215;
    QTest::newRow("orange") << 255 << 102 << 0 << 26367;
    QTest::newRow("256 wraps to 0") << 256 << 0 << 0 << 0;
    QTest::newRow("-1 wraps to 255") << -1 << 0 << 0 << 255;
    QTest::newRow("blue 300 keeps 44") << 0 << 0 << 300 << (44 << 16);
}

void tst_Color::RgbToColorPacksLowBytes()
{
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(int, expected);
    QCOMPARE(RgbToColor(r, g, b), expected);
}

void tst_Color::GetRgbChannelsIgnoresHighByte()
{
    QCOMPARE(GetRgbChannels(static_cast<TColor>(0x80000005u)), (TRgbChannels{5, 0, 0}));
    QCOMPARE(GetRgbChannels(0x000066FF), (TRgbChannels{255, 102, 0}));
    QCOMPARE(GetRgbChannels(clNone), (TRgbChannels{255, 255, 255}));
}

void tst_Color::ClampInt_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("below") << -5 << 0;
    QTest::newRow("above") << 250 << 100;
    QTest::newRow("inside") << 50 << 50;
    QTest::newRow("min edge") << 0 << 0;
    QTest::newRow("max edge") << 100 << 100;
}

void tst_Color::ClampInt()
{
    QFETCH(int, value);
    QFETCH(int, expected);
    QCOMPARE(::ClampInt(value, 0, 100), expected);
}

void tst_Color::AvgColor_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("expected");
    QTest::newRow("orange with gray") << RgbToColor(255, 102, 0) << clGray << RgbToColor(191, 115, 64);
    QTest::newRow("white with black") << clWhite << clBlack << RgbToColor(127, 127, 127);
    QTest::newRow("itself, high byte cleared") << static_cast<int>(0x12345678) << static_cast<int>(0x12345678)
                                               << 0x00345678;
    QTest::newRow("system reference read as its low bytes") << clBtnFace << clBlack << RgbToColor(7, 0, 0);
}

void tst_Color::AvgColor()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, expected);
    QCOMPARE(::AvgColor(a, b), expected);
}

void tst_Color::InvertColor_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("expected");
    QTest::newRow("orange") << RgbToColor(255, 102, 0) << RgbToColor(0, 153, 255);
    QTest::newRow("black") << clBlack << clWhite;
    QTest::newRow("white") << clWhite << clBlack;
    QTest::newRow("system reference inverts the resolved colour") << clBtnFace << RgbToColor(15, 15, 15);
    QTest::newRow("clNone keeps its high byte") << clNone << 0x1F000000;
}

void tst_Color::InvertColor()
{
    QFETCH(int, color);
    QFETCH(int, expected);
    QCOMPARE(::InvertColor(color), expected);
}

void tst_Color::ColorToRGBResolvesOnlySystemReferences()
{
    QCOMPARE(ColorToRGB(0x000066FF), 0x000066FF);
    QCOMPARE(ColorToRGB(clNone), clNone);
    QCOMPARE(ColorToRGB(clWindow), clWhite);
    QCOMPARE(ColorToRGB(clBtnFace), RgbToColor(240, 240, 240));
    QCOMPARE(ColorToRGB(clBtnShadow), RgbToColor(160, 160, 160));
    QCOMPARE(ColorToRGB(SystemColorRef(200)), clBlack);
    QCOMPARE(clBtnFace, static_cast<TColor>(0xFF00000Fu));
    QCOMPARE(clScrollBar, static_cast<TColor>(0xFF000000u));
    QCOMPARE(ColorToRGB(static_cast<TColor>(0x8000000Fu)), ColorToRGB(clBtnFace));
    for (int i = 0; i < 256; ++i)
        QVERIFY(ColorToRGB(SystemColorRef(i)) >= 0);
}

void tst_Color::PercentHelpers()
{
    QCOMPARE(ValueToPercent(102, 255), 40.0);
    QCOMPARE(ValueToPercent(77, 0), 0.0);
    QCOMPARE(PercentToInt(40, 255), 102);
    QCOMPARE(PercentToInt(100, 255), 255);
    QCOMPARE(PercentToInt(50, 255), 128);
    QCOMPARE(PercentToFloat(50, 255), 127.5);
}

void tst_Color::RoundHalfEven_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("expected");
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("-3.5") << -3.5 << -4;
    QTest::newRow("127.5") << 127.5 << 128;
    QTest::newRow("0.49999999999999994") << 0.49999999999999994 << 0;
    QTest::newRow("2.5000000001") << 2.5000000001 << 3;
    QTest::newRow("-0.4") << -0.4 << 0;
    QTest::newRow("huge saturates") << 1e300 << 2147483647;
    QTest::newRow("huge negative saturates") << -1e300 << static_cast<int>(-2147483648LL);
}

void tst_Color::RoundHalfEven()
{
    QFETCH(double, x);
    QFETCH(int, expected);
    QCOMPARE(::RoundHalfEven(x), expected);
}

void tst_Color::ColorTypeOrdinalsAreFixed()
{
    QCOMPARE(int(ctUnknown), 0);
    QCOMPARE(int(ctDelphiHex), 1);
    QCOMPARE(int(ctDelphiInt), 2);
    QCOMPARE(int(ctHtml), 3);
    QCOMPARE(int(ctRgb), 4);
    QCOMPARE(int(ctBgr), 5);
    QCOMPARE(int(ctCmyk), 6);
    QCOMPARE(int(ctHsl), 7);
}

QTEST_GUILESS_MAIN(tst_Color)
#include "tst_Color.moc"
