#include "color/ColorExtraction.h"

#include <QTest>

#include <cstdint>
#include <vector>

Q_DECLARE_METATYPE(TExtractedOrder)

namespace {

struct TBlock {
    int R, G, B;
    int Columns; // the block's width in a strip of equal height
};

// An RGBA buffer that keeps its bytes.
struct TBuffer {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Bytes;

    TRgbaPixels Pixels() const { return {Bytes.data(), Width, Height, std::ptrdiff_t(Width) * 4}; }
    void Set(int X, int Y, int R, int G, int B, int A = 255)
    {
        std::uint8_t *p = &Bytes[(std::size_t(Y) * std::size_t(Width) + std::size_t(X)) * 4];
        p[0] = std::uint8_t(R);
        p[1] = std::uint8_t(G);
        p[2] = std::uint8_t(B);
        p[3] = std::uint8_t(A);
    }
};

TBuffer Strip(const std::vector<TBlock> &Blocks, int Height)
{
    TBuffer buffer;
    for (const TBlock &block : Blocks)
        buffer.Width += block.Columns;
    buffer.Height = Height;
    buffer.Bytes.assign(std::size_t(buffer.Width) * std::size_t(Height) * 4, 0);
    int x0 = 0;
    for (const TBlock &block : Blocks) {
        for (int y = 0; y < Height; ++y)
            for (int x = x0; x < x0 + block.Columns; ++x)
                buffer.Set(x, y, block.R, block.G, block.B);
        x0 += block.Columns;
    }
    return buffer;
}

// Smooth gradients with a little deterministic noise: many distinct colours.
TBuffer Photo(int Width, int Height)
{
    TBuffer buffer{Width, Height, std::vector<std::uint8_t>(std::size_t(Width) * std::size_t(Height) * 4)};
    std::uint32_t state = 12345;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            state = state * 1664525u + 1013904223u;
            const int noise = int(state >> 28) - 8;
            buffer.Set(x, y, std::clamp(x * 255 / Width + noise, 0, 255),
                       std::clamp(y * 255 / Height + noise, 0, 255),
                       std::clamp(255 - (x + y) * 255 / (Width + Height) + noise, 0, 255));
        }
    return buffer;
}

const std::vector<TBlock> FiveBlocks = {
    {255, 99, 71, 40},  // 40 %
    {30, 144, 255, 25}, // 25 %
    {50, 205, 50, 20},  // 20 %
    {255, 215, 0, 10},  // 10 %
    {75, 0, 130, 5},    // 5 %
};

} // namespace

class TestColorExtraction : public QObject {
    Q_OBJECT

private slots:
    void FlatBlocksGiveTheirColorsAndShares_data()
    {
        QTest::addColumn<int>("Height");
        QTest::addColumn<int>("Count");
        QTest::newRow("small, default count") << 50 << DefaultExtractedColors;
        QTest::newRow("small, five") << 50 << 5;
        QTest::newRow("small, many") << 50 << MaxExtractedColors;
        // 1000 x 600 is downsampled: the block edges are whole blocks of the sampling.
        QTest::newRow("downsampled, five") << 6000 << 5;
    }
    void FlatBlocksGiveTheirColorsAndShares()
    {
        QFETCH(int, Height);
        QFETCH(int, Count);
        std::vector<TBlock> blocks = FiveBlocks;
        for (TBlock &block : blocks)
            block.Columns *= Height == 50 ? 1 : 10;
        const TBuffer buffer = Strip(blocks, Height);
        const std::vector<TExtractedColor> colors = ExtractColors(buffer.Pixels(), Count);
        QCOMPARE(colors.size(), blocks.size());
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const TRgbChannels ch = GetRgbChannels(colors[i].Color);
            QVERIFY2(std::abs(ch.R - blocks[i].R) <= 1 && std::abs(ch.G - blocks[i].G) <= 1 &&
                         std::abs(ch.B - blocks[i].B) <= 1,
                     qPrintable(QStringLiteral("colour %1: %2 %3 %4").arg(i).arg(ch.R).arg(ch.G).arg(ch.B)));
            QVERIFY2(std::abs(colors[i].Share * 100 - blocks[i].Columns * (Height == 50 ? 1 : 0.1)) <= 1,
                     qPrintable(QString::number(colors[i].Share)));
        }
    }

    void CaptionsNameTheNearestCssColor()
    {
        const TBuffer buffer = Strip(FiveBlocks, 10);
        const std::vector<TExtractedColor> colors = ExtractColors(buffer.Pixels(), DefaultExtractedColors);
        QCOMPARE(colors.size(), std::size_t(5));
        QCOMPARE(ExtractedColorCaption(colors[0]), QStringLiteral("tomato, 40 %"));
        QCOMPARE(ExtractedColorCaption(colors[1]), QStringLiteral("dodgerblue, 25 %"));
        QCOMPARE(ExtractedColorCaption(colors[2]), QStringLiteral("limegreen, 20 %"));
        QCOMPARE(ExtractedColorCaption(colors[3]), QStringLiteral("gold, 10 %"));
        QCOMPARE(ExtractedColorCaption(colors[4]), QStringLiteral("indigo, 5 %"));
    }

    void NearColorsTakeTheNearestName()
    {
        // Off tomato by a few steps still names it; a tiny share is not shown as 0 %.
        TBuffer buffer = Strip({{250, 101, 75, 999}, {0, 0, 0, 1}}, 1);
        const std::vector<TExtractedColor> colors = ExtractColors(buffer.Pixels(), 2);
        QCOMPARE(colors.size(), std::size_t(2));
        QCOMPARE(ExtractedColorCaption(colors[0]), QStringLiteral("tomato, 100 %"));
        QCOMPARE(ExtractedColorCaption(colors[1]), QStringLiteral("black, < 1 %"));
    }

    void MarkersSitOnTheirColor()
    {
        const TBuffer buffer = Strip(FiveBlocks, 20);
        for (const TExtractedColor &color : ExtractColors(buffer.Pixels(), 8)) {
            const std::uint8_t *p =
                &buffer.Bytes[(std::size_t(color.Y) * std::size_t(buffer.Width) + std::size_t(color.X)) * 4];
            QCOMPARE(RgbToColor(p[0], p[1], p[2]), color.Color);
        }
    }

    void TransparentPixelsAreIgnored()
    {
        TBuffer buffer = Strip({{255, 0, 0, 50}, {0, 0, 255, 50}}, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 50; x < 100; ++x)
                buffer.Set(x, y, 0, 0, 255, OpaqueAlpha - 1);
        const std::vector<TExtractedColor> colors = ExtractColors(buffer.Pixels(), 8);
        QCOMPARE(colors.size(), std::size_t(1));
        QCOMPARE(colors[0].Color, clRed);
        QCOMPARE(colors[0].Share, 1.0);
    }

    void NothingOpaqueGivesNoColors()
    {
        TBuffer buffer = Strip({{255, 0, 0, 30}}, 30);
        for (std::size_t i = 3; i < buffer.Bytes.size(); i += 4)
            buffer.Bytes[i] = 0;
        QVERIFY(ExtractColors(buffer.Pixels(), 8).empty());
        QVERIFY(ExtractColors(TRgbaPixels{}, 8).empty());
        QVERIFY(ExtractColors(TRgbaPixels{buffer.Bytes.data(), 0, 0, 0}, 8).empty());
    }

    void CountIsClampedAndMet_data()
    {
        QTest::addColumn<int>("Count");
        QTest::addColumn<int>("Expected");
        QTest::newRow("below the least") << 1 << MinExtractedColors;
        QTest::newRow("default") << DefaultExtractedColors << DefaultExtractedColors;
        QTest::newRow("most") << MaxExtractedColors << MaxExtractedColors;
        QTest::newRow("above the most") << 1000 << MaxExtractedColors;
    }
    void CountIsClampedAndMet()
    {
        QFETCH(int, Count);
        QFETCH(int, Expected);
        const TBuffer buffer = Photo(300, 200);
        const std::vector<TExtractedColor> colors = ExtractColors(buffer.Pixels(), Count);
        QCOMPARE(int(colors.size()), Expected);
        double total = 0;
        for (const TExtractedColor &color : colors)
            total += color.Share;
        QVERIFY(std::abs(total - 1) < 1e-9);
    }

    void SameImageGivesTheSamePalette_data()
    {
        QTest::addColumn<int>("Width");
        QTest::addColumn<int>("Height");
        QTest::newRow("one thread") << 800 << 500;
        QTest::newRow("averaged on threads") << 2400 << 1500;
    }
    void SameImageGivesTheSamePalette()
    {
        QFETCH(int, Width);
        QFETCH(int, Height);
        const TBuffer buffer = Photo(Width, Height);
        const std::vector<TExtractedColor> first = ExtractColors(buffer.Pixels(), 12);
        const TBuffer copy = buffer;
        const std::vector<TExtractedColor> second = ExtractColors(copy.Pixels(), 12);
        QCOMPARE(first.size(), std::size_t(12));
        QVERIFY(first == second);
    }

    void ChannelOrderIsHonoured()
    {
        const TBuffer rgba = Strip(FiveBlocks, 10);
        TBuffer bgra = rgba;
        for (std::size_t i = 0; i < bgra.Bytes.size(); i += 4)
            std::swap(bgra.Bytes[i], bgra.Bytes[i + 2]);
        TRgbaPixels pixels = bgra.Pixels();
        pixels.Order = TChannelOrder::Bgra;
        QVERIFY(ExtractColors(pixels, 8) == ExtractColors(rgba.Pixels(), 8));
        QCOMPARE(ExtractColors(pixels, 8).at(0).Color, RgbToColor(255, 99, 71));
    }

    void DownsamplingStaysWithinTheBudget_data()
    {
        QTest::addColumn<int>("Width");
        QTest::addColumn<int>("Height");
        QTest::newRow("at the budget") << 500 << 500;
        QTest::newRow("just above") << 501 << 500;
        QTest::newRow("tall strip") << 1 << 600000;
        QTest::newRow("wide photo") << 6000 << 4000;
    }
    void DownsamplingStaysWithinTheBudget()
    {
        QFETCH(int, Width);
        QFETCH(int, Height);
        const std::vector<std::uint8_t> bytes(std::size_t(Width) * std::size_t(Height) * 4, 200);
        const TImageSamples samples =
            PrepareImageSamples({bytes.data(), Width, Height, std::ptrdiff_t(Width) * 4});
        QVERIFY(std::int64_t(samples.SampleWidth) * samples.SampleHeight <= MaxSamplePixels);
        QCOMPARE(samples.SampleWidth, (Width + samples.Step - 1) / samples.Step);
        QCOMPARE(samples.TotalWeight, double(Width) * Height);
        QCOMPARE(samples.Step == 1, std::int64_t(Width) * Height <= MaxSamplePixels);
    }

    void DownsamplingAveragesInLinearLight()
    {
        // A 2 x 2 checkerboard of black and white repeated: each sample is a mid grey in
        // linear light (188 encoded), not 128.
        const int size = 1000;
        TBuffer buffer{size, size, std::vector<std::uint8_t>(std::size_t(size) * size * 4)};
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const int v = (x + y) % 2 ? 255 : 0;
                buffer.Set(x, y, v, v, v);
            }
        const std::vector<TExtractedColor> colors = ExtractColors(buffer.Pixels(), 2);
        QCOMPARE(colors.size(), std::size_t(1));
        QCOMPARE(GetRgbChannels(colors[0].Color).G, std::uint8_t(188));
    }

    void OrderByHue()
    {
        const TBuffer buffer =
            Strip({{0, 0, 255, 30}, {255, 255, 255, 5}, {255, 0, 0, 20}, {0, 200, 0, 10}, {0, 0, 0, 25}}, 4);
        std::vector<TExtractedColor> colors = ExtractColors(buffer.Pixels(), 8, TExtractedOrder::ByHue);
        QCOMPARE(colors.size(), std::size_t(5));
        const std::vector<TColor> expected = {clBlack, clWhite, clRed, RgbToColor(0, 200, 0), clBlue};
        for (std::size_t i = 0; i < expected.size(); ++i)
            QCOMPARE(colors[i].Color, expected[i]);
        SortExtractedColors(colors, TExtractedOrder::ByShare);
        QCOMPARE(colors[0].Color, clBlue);
        QCOMPARE(colors[4].Color, clWhite);
    }
};

QTEST_APPLESS_MAIN(TestColorExtraction)
#include "tst_ColorExtraction.moc"
