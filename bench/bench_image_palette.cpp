// The palette of a 24-megapixel photograph-like JPEG (gradients, soft blobs and
// noise, generated once per run), decoded and reduced to 8 colours, against
// ImageMagick's `convert IMG -colors 8 -unique-colors txt:` on the same file as
// the peer in the same run. Both palettes are scored by the mean deltaE OK from
// every pixel to its nearest palette colour. Also the preview dialog's slider:
// moving it recomputes the palette of the same image.

#include "app/ImagePaletteDialog.h"
#include "color/ColorExtraction.h"
#include "image/ImageDecoding.h"

#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int PhotoWidth = 6000;
constexpr int PhotoHeight = 4000;

// Takes a copy because nth_element reorders its input. For an even count it returns the upper of
// the two middle values, so {1, 2, 3, 4} gives 3; an empty list gives 0.
double Median(std::vector<double> Values)
{
    if (Values.empty())
        return 0;
    std::nth_element(Values.begin(), Values.begin() + Values.size() / 2, Values.end());
    return Values[Values.size() / 2];
}

// Runs Job once and returns its wall-clock time. The steady clock does not jump when the system
// time is changed.
template <typename F> double Seconds(F &&Job)
{
    const auto start = std::chrono::steady_clock::now();
    Job();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A landscape-like picture: a sky gradient, a horizon, soft coloured blobs and grain.
QImage MakePhoto()
{
    QImage image(PhotoWidth, PhotoHeight, QImage::Format_RGB32);
    struct TBlob {
        double X, Y, Radius, R, G, B;
    };
    // X and Y are fractions of the picture's width and height, Radius is a fraction of the width,
    // and R, G and B are on the 0..255 scale. A radius of 0.18 is 1080 pixels.
    const TBlob blobs[] = {{0.2, 0.7, 0.18, 200, 80, 40},
                           {0.65, 0.75, 0.22, 60, 120, 40},
                           {0.8, 0.3, 0.1, 250, 220, 120},
                           {0.4, 0.85, 0.12, 120, 60, 90},
                           {0.1, 0.2, 0.08, 240, 240, 250}};
    // The seed must not be zero, as the xorshift steps below would then yield zero for ever. Being
    // fixed, it gives the same grain on each run.
    std::uint32_t state = 2463534242u;
    for (int y = 0; y < PhotoHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const double v = double(y) / PhotoHeight;
        for (int x = 0; x < PhotoWidth; ++x) {
            const double u = double(x) / PhotoWidth;
            double r, g, b;
            // The sine moves the horizon between 0.50 and 0.60 of the height.
            if (v < 0.55 + 0.05 * std::sin(u * 9)) { // sky
                r = 90 + 120 * v;
                g = 140 + 80 * v;
                b = 230 - 40 * v;
            } else { // ground
                r = 110 - 40 * v + 30 * u;
                g = 100 + 20 * u;
                b = 50;
            }
            for (const TBlob &blob : blobs) {
                const double dx = u - blob.X;
                // Scaling by height over width puts dy in the same unit as dx, so the blobs are
                // round in pixels instead of stretched.
                const double dy = (v - blob.Y) * PhotoHeight / PhotoWidth;
                // The weight is 1 at the centre of the blob and about 0.37 at one radius, fading
                // without an edge. Blobs are blended in turn, so a later one covers the earlier
                // ones where they overlap.
                const double w = std::exp(-(dx * dx + dy * dy) / (blob.Radius * blob.Radius));
                r += (blob.R - r) * w;
                g += (blob.G - g) * w;
                b += (blob.B - b) * w;
            }
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // The grain runs from -12 to 12, as the remainder is 0 to 24. All three channels get
            // the same value, so it varies the brightness. A bright blob can pass 255, for example
            // 250 + 12, hence the clamping.
            const double grain = double(state % 25) - 12;
            line[x] = qRgb(std::clamp(int(r + grain), 0, 255), std::clamp(int(g + grain), 0, 255),
                           std::clamp(int(b + grain), 0, 255));
        }
    }
    return image;
}

// Dir owns the folder on disk and removes it when destroyed, so File can be read only while the
// fixture lives.
struct TFixture {
    QTemporaryDir Dir;
    QString File;
    bool Valid = false;
};

TFixture &Fixture()
{
    // The photo is drawn and saved on the first call, whichever benchmark makes it; later calls
    // return the same file. The static lives until the program exits, and the folder with it.
    // Valid records whether the save succeeded.
    static TFixture fixture = [] {
        TFixture f;
        f.File = f.Dir.filePath(QStringLiteral("photo.jpg"));
        f.Valid = MakePhoto().save(f.File, "jpeg", 90);
        return f;
    }();
    return fixture;
}

// The mean deltaE OK from every pixel of Image to the nearest of Palette.
double MeanDeltaE(const QImage &Image, const std::vector<TColor> &Palette)
{
    // The palette is converted once, then each pixel is compared with every entry: 24 million
    // pixels and 8 colours make 192 million distances, which is why this is kept out of the timed
    // loops. Scan lines are read as QRgb, so Image must have a 32-bit RGB format. An empty Palette
    // gives infinity.
    std::vector<TOklab> labs;
    for (TColor color : Palette)
        labs.push_back(ColorToOklab(color));
    double sum = 0;
    for (int y = 0; y < Image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(Image.constScanLine(y));
        for (int x = 0; x < Image.width(); ++x) {
            const TOklab lab = ColorToOklab(RgbToColor(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
            double best = std::numeric_limits<double>::infinity();
            for (const TOklab &candidate : labs)
                best = std::min(best, DeltaEOk(lab, candidate));
            sum += best;
        }
    }
    return sum / (double(Image.width()) * Image.height());
}

// A non-empty Error marks a failed run, whose Palette stays empty.
struct TPeerRun {
    double Seconds = 0;
    std::vector<TColor> Palette;
    QString Error;
};

// Debian's ImageMagick itself, not whatever else is called convert earlier on the PATH.
QString ConvertProgram()
{
    // Given a list of folders, findExecutable searches only those. If neither search finds the
    // program the result is empty, which BM_PhotoTo8Colors checks for.
    const QString debian =
        QStandardPaths::findExecutable(QStringLiteral("convert"), {QStringLiteral("/usr/bin")});
    return debian.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("convert")) : debian;
}

TPeerRun RunImageMagick(const QString &File)
{
    TPeerRun run;
    QProcess convert;
    // The measured time covers the whole life of the process: start, decoding, colour reduction
    // and output. Ours likewise includes reading and decoding the file.
    run.Seconds = Seconds([&] {
        convert.start(ConvertProgram(), {File, QStringLiteral("-colors"), QStringLiteral("8"),
                                         QStringLiteral("-unique-colors"), QStringLiteral("txt:")});
        convert.waitForFinished(600000);
    });
    if (convert.exitStatus() != QProcess::NormalExit || convert.exitCode() != 0) {
        run.Error =
            QStringLiteral("convert failed: ") + QString::fromLocal8Bit(convert.readAllStandardError());
        return run;
    }
    static const QRegularExpression hex(QStringLiteral("#([0-9A-Fa-f]{6})"));
    // Lines without a six-digit hex colour, such as the heading of the txt: format, are passed
    // over. "#C85028" parses to 0xC85028 and gives red 200, green 80, blue 40.
    for (const QString &line : QString::fromLatin1(convert.readAllStandardOutput()).split(u'\n')) {
        const QRegularExpressionMatch match = hex.match(line);
        if (!match.hasMatch())
            continue;
        const uint rgb = match.captured(1).toUInt(nullptr, 16);
        run.Palette.push_back(RgbToColor(int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)));
    }
    return run;
}

// Ours and the peer, alternating, Runs times each; counters for both.
void BM_PhotoTo8Colors(benchmark::State &State)
{
    // The first call generates the photo, so it stands before the timed loop.
    TFixture &fixture = Fixture();
    if (!fixture.Valid) {
        State.SkipWithError("could not write the photo");
        return;
    }
    if (ConvertProgram().isEmpty()) {
        State.SkipWithError("ImageMagick's convert is not installed (scripts/install-deps.sh)");
        return;
    }
    std::vector<double> ours;
    std::vector<double> peer;
    std::vector<TExtractedColor> palette;
    TPeerRun peerRun;
    for (auto _ : State) {
        // Ours is timed by Seconds as well, so that both medians come from the same clock and the
        // reported ratio does not rest on the framework's own timer.
        ours.push_back(Seconds([&] {
            const TDecodedImage image = ReadImageFile(fixture.File);
            palette = ExtractColors(ImagePixels(image.Image), 8);
        }));
        // The peer runs while the framework's timer is paused, so the benchmark's own time counts
        // only ours.
        State.PauseTiming();
        peerRun = RunImageMagick(fixture.File);
        if (!peerRun.Error.isEmpty()) {
            State.SkipWithError(qPrintable(peerRun.Error));
            return;
        }
        peer.push_back(peerRun.Seconds);
        State.ResumeTiming();
    }
    // Both palettes are scored against the same decoded pixels. They are the palettes of the last
    // iteration, while the times are medians over all iterations.
    const QImage decoded = ReadImageFile(fixture.File).Image;
    std::vector<TColor> ourColors;
    for (const TExtractedColor &color : palette)
        ourColors.push_back(color.Color);
    State.counters["ours_ms"] = Median(ours) * 1e3;
    State.counters["imagemagick_ms"] = Median(peer) * 1e3;
    // A ratio below 1 means that ours was faster.
    State.counters["time_ratio"] = Median(ours) / Median(peer);
    State.counters["ours_colors"] = double(ourColors.size());
    State.counters["imagemagick_colors"] = double(peerRun.Palette.size());
    State.counters["ours_mean_deltaE_ok"] = MeanDeltaE(decoded, ourColors);
    State.counters["imagemagick_mean_deltaE_ok"] = MeanDeltaE(decoded, peerRun.Palette);
}
BENCHMARK(BM_PhotoTo8Colors)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two stages of ours on their own.
void BM_DecodePhoto(benchmark::State &State)
{
    TFixture &fixture = Fixture();
    for (auto _ : State)
        benchmark::DoNotOptimize(ReadImageFile(fixture.File).Image.width());
}
BENCHMARK(BM_DecodePhoto)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrepareSamples(benchmark::State &State)
{
    // Decoding happens before the loop, so only the making of the samples is timed.
    const QImage image = ReadImageFile(Fixture().File).Image;
    for (auto _ : State)
        benchmark::DoNotOptimize(PrepareImageSamples(ImagePixels(image)).Bins.size());
}
BENCHMARK(BM_PrepareSamples)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Extract(benchmark::State &State)
{
    const QImage image = ReadImageFile(Fixture().File).Image;
    // The samples are prepared once and reused for each pass, so the loop times the choice of
    // colours alone. The bins counter gives the size of that input, which does not depend on the
    // number of colours asked for.
    const TImageSamples samples = PrepareImageSamples(ImagePixels(image));
    for (auto _ : State)
        benchmark::DoNotOptimize(ExtractColors(samples, int(State.range(0))).size());
    State.counters["bins"] = double(samples.Bins.size());
}
BENCHMARK(BM_Extract)->Arg(2)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);

// The preview dialog's slider moved to N (from N - 1): the palette computed again and shown.
void BM_DialogSlider(benchmark::State &State)
{
    const QImage image = ReadImageFile(Fixture().File).Image;
    TImagePaletteDialog dialog;
    dialog.SetImage(image, QStringLiteral("photo"));
    dialog.show();
    // Handles the events queued by show(), so that the first layout and painting are not counted
    // in the first pass.
    QApplication::processEvents();
    const int count = int(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        // Stepping back to N - 1 makes the timed call a real change of count on each pass, from 7
        // to 8 for Arg 8. The events are handled before the timer resumes, so repaints left by
        // this step are not charged to the next.
        dialog.SetColorCount(count - 1);
        QApplication::processEvents();
        State.ResumeTiming();
        dialog.SetColorCount(count);
        // repaint() paints at once, where update() would only queue a paint event; this brings the
        // drawing into the measured time.
        dialog.repaint();
    }
}
BENCHMARK(BM_DialogSlider)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
