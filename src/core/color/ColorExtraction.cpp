/*
 * Reduces an image to a few representative colours, each with its share, name and a marker
 * position. Blocks of pixels are averaged in linear light and gathered into an OKLab histogram;
 * weighted k-means then runs on the bins instead of the pixels. The prepared samples depend on
 * neither the number of colours nor their order, so one set can serve several extractions.
 * Clusters, markers and colours share one index until the final sort, so the markers must be
 * placed before it.
 */
#include "color/ColorExtraction.h"

#include "color/NearestName.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <thread>

namespace {

// The bins of the OKLab histogram: 64 steps of L over 0..1 and of a and b over
// -0.32..0.32 (sRGB spans about -0.24..0.28 and -0.32..0.2). A bin keeps the mean
// of what falls into it, so a flat colour keeps its exact value.
constexpr int BinSteps = 64;
constexpr double ChromaRange = 0.32;
// Bounds the running time: the clustering stops after this many passes even if some bins still
// change cluster.
constexpr int MaxIterations = 64;
// Greys, for the order by hue.
constexpr double GreyChroma = 0.02;

// Linear values of the 256 channel levels, so that the pixel loop needs a lookup instead of a
// conversion. The table is built on the first call and is read-only afterwards, so the worker
// threads can share it.
const std::array<float, 256> &LinearTable()
{
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[static_cast<std::size_t>(i)] = static_cast<float>(SrgbToLinear(i / 255.0));
        return t;
    }();
    return table;
}

int BinIndex(double Value, double Low, double High)
{
    // Value = High gives 64 and is clamped to the last bin, 63; values outside the range also land
    // in the end bins. For 0.5 in 0..1 the index is 32.
    const int i = static_cast<int>((Value - Low) / (High - Low) * BinSteps);
    return std::clamp(i, 0, BinSteps - 1);
}

std::uint32_t BinKey(const TOklab &Lab)
{
    // A number in base 64 with L as the highest digit, always below 64 cubed = 262144, the size of
    // the lookup table it indexes. L = 0.5 with A = B = 0 gives 32 * 4096 + 32 * 64 + 32 = 133152.
    return static_cast<std::uint32_t>(
        (BinIndex(Lab.L, 0, 1) * BinSteps + BinIndex(Lab.A, -ChromaRange, ChromaRange)) * BinSteps +
        BinIndex(Lab.B, -ChromaRange, ChromaRange));
}

double Distance2(const TOklab &First, const TOklab &Second)
{
    // No root is taken: comparisons don't need it, and the seeding wants the square.
    const double dl = First.L - Second.L;
    const double da = First.A - Second.A;
    const double db = First.B - Second.B;
    return dl * dl + da * da + db * db;
}

// SplitMix64: a fixed sequence, the same on every platform.
class TSequence {
public:
    double Next()
    {
        std::uint64_t z = (FState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 53 bits, as many as a double holds exactly, scaled to 0 <= result < 1.
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }

private:
    // The fixed start makes every new sequence repeat the same numbers, so the same samples give
    // the same seeds.
    std::uint64_t FState = 0x48756573657431ull;
};

// The index whose cumulative weight first exceeds Target (Weights sum to more than Target).
std::size_t PickWeighted(const std::vector<double> &Weights, double Target)
{
    // With weights 2, 0, 3 a Target of 1.9 picks index 0 and a Target of 2 picks index 2; an entry
    // without weight is never drawn while another has some.
    double sum = 0;
    for (std::size_t i = 0; i < Weights.size(); ++i) {
        sum += Weights[i];
        if (sum > Target && Weights[i] > 0)
            return i;
    }
    // Rounding left Target at the very end: the last bin that has weight.
    for (std::size_t i = Weights.size(); i-- > 0;)
        if (Weights[i] > 0)
            return i;
    return 0;
}

// k-means++: each next centre drawn with probability proportional to weight times
// the squared distance to the nearest centre so far; stops early when every bin
// already sits on a centre.
std::vector<TOklab> SeedCentres(const std::vector<TImageSamples::TBin> &Bins, int Count)
{
    // Needs at least one bin, because the first centre is drawn unconditionally.
    TSequence sequence;
    std::vector<double> weights(Bins.size());
    double total = 0;
    for (std::size_t i = 0; i < Bins.size(); ++i)
        total += weights[i] = Bins[i].Weight;
    std::vector<TOklab> centres;
    centres.push_back(Bins[PickWeighted(weights, sequence.Next() * total)].Lab);
    std::vector<double> nearest(Bins.size(), std::numeric_limits<double>::infinity());
    while (static_cast<int>(centres.size()) < Count) {
        double spread = 0;
        for (std::size_t i = 0; i < Bins.size(); ++i) {
            // Only the newest centre has to be compared, since nearest already holds the minimum
            // over the earlier ones. A bin that is itself a centre gets distance 0, hence weight
            // 0, and cannot be drawn again.
            nearest[i] = std::min(nearest[i], Distance2(Bins[i].Lab, centres.back()));
            weights[i] = Bins[i].Weight * nearest[i];
            spread += weights[i];
        }
        // Three distinct bins give at most three centres, whatever Count asks for.
        if (!(spread > 0))
            break;
        centres.push_back(Bins[PickWeighted(weights, sequence.Next() * spread)].Lab);
    }
    return centres;
}

std::size_t NearestCentre(const TOklab &Lab, const std::vector<TOklab> &Centres)
{
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t c = 0; c < Centres.size(); ++c) {
        const double d = Distance2(Lab, Centres[c]);
        // The strict comparison keeps the lower index on a tie, so an assignment cannot flip
        // between equally distant centres.
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

// A group of bins. Weight is their total of opaque pixels, and Bin is an index into the samples'
// Bins, which PlaceMarkers uses to find the cluster in the image.
struct TCluster {
    TOklab Centre;
    double Weight = 0;
    // The bin nearest the centre.
    std::uint32_t Bin = 0;
};

// Lloyd's iterations on the weighted bins until no bin changes its cluster.
std::vector<TCluster> Cluster(const std::vector<TImageSamples::TBin> &Bins, std::vector<TOklab> Centres)
{
    // The initial value matches no centre index, so the first pass always counts as a change and
    // the means are computed at least once.
    std::vector<std::uint32_t> assignment(Bins.size(), std::numeric_limits<std::uint32_t>::max());
    std::vector<std::array<double, 4>> sums(Centres.size());
    for (int iteration = 0; iteration < MaxIterations; ++iteration) {
        bool changed = false;
        for (std::size_t i = 0; i < Bins.size(); ++i) {
            const auto c = static_cast<std::uint32_t>(NearestCentre(Bins[i].Lab, Centres));
            changed = changed || c != assignment[i];
            assignment[i] = c;
        }
        // Leaving before the update is right: the centres are already the means of this same
        // assignment.
        if (!changed)
            break;
        std::fill(sums.begin(), sums.end(), std::array<double, 4>{});
        for (std::size_t i = 0; i < Bins.size(); ++i) {
            std::array<double, 4> &s = sums[assignment[i]];
            const double w = Bins[i].Weight;
            s[0] += Bins[i].Lab.L * w;
            s[1] += Bins[i].Lab.A * w;
            s[2] += Bins[i].Lab.B * w;
            s[3] += w;
        }
        // A centre that lost all its bins stays where it is, which also avoids dividing by zero.
        for (std::size_t c = 0; c < Centres.size(); ++c)
            if (sums[c][3] > 0)
                Centres[c] = {sums[c][0] / sums[c][3], sums[c][1] / sums[c][3], sums[c][2] / sums[c][3]};
    }

    std::vector<TCluster> clusters(Centres.size());
    std::vector<double> bestDistance(Centres.size(), std::numeric_limits<double>::infinity());
    for (std::size_t c = 0; c < Centres.size(); ++c)
        clusters[c].Centre = Centres[c];
    // Whether the loop settled or hit its limit, the centres are the means of the current
    // assignment. A mean may fall between bins, so the nearest real bin is remembered for the
    // marker.
    for (std::size_t i = 0; i < Bins.size(); ++i) {
        TCluster &cluster = clusters[assignment[i]];
        cluster.Weight += Bins[i].Weight;
        const double d = Distance2(Bins[i].Lab, cluster.Centre);
        if (d < bestDistance[assignment[i]]) {
            bestDistance[assignment[i]] = d;
            cluster.Bin = static_cast<std::uint32_t>(i);
        }
    }
    // An empty cluster still has Bin 0, which belongs to another cluster, so it must go before the
    // markers are placed.
    std::erase_if(clusters, [](const TCluster &C) { return !(C.Weight > 0); });
    return clusters;
}

// Working state for one marker, in sample coordinates: the first pass fills the sums and the
// count, the second the best position.
struct TMarker {
    double SumX = 0;
    double SumY = 0;
    double Count = 0;
    double BestDistance = std::numeric_limits<double>::infinity();
    int X = 0;
    int Y = 0;
};

// For each cluster, the source pixel at the centre of the sample of its nearest bin
// that lies closest to where that bin's samples gather.
void PlaceMarkers(const TImageSamples &Samples, const std::vector<TCluster> &Clusters,
                  std::vector<TExtractedColor> &Colors)
{
    // The reverse of TCluster::Bin; -1 marks bins that represent no cluster. No two clusters share
    // a bin, as each bin is assigned to exactly one.
    std::vector<int> clusterOfBin(Samples.Bins.size(), -1);
    for (std::size_t c = 0; c < Clusters.size(); ++c)
        clusterOfBin[Clusters[c].Bin] = static_cast<int>(c);
    std::vector<TMarker> markers(Clusters.size());
    const auto visit = [&](auto &&Apply) {
        for (int sy = 0; sy < Samples.SampleHeight; ++sy)
            for (int sx = 0; sx < Samples.SampleWidth; ++sx) {
                const std::uint32_t bin =
                    Samples.SampleBins[static_cast<std::size_t>(sy) *
                                           static_cast<std::size_t>(Samples.SampleWidth) +
                                       static_cast<std::size_t>(sx)];
                // NoBin has to be ruled out first, since it is not an index into clusterOfBin.
                if (bin != TImageSamples::NoBin && clusterOfBin[bin] >= 0)
                    Apply(markers[static_cast<std::size_t>(clusterOfBin[bin])], sx, sy);
            }
    };
    visit([](TMarker &M, int X, int Y) {
        M.SumX += X;
        M.SumY += Y;
        ++M.Count;
    });
    // Runs after the sums are complete. The mean position may lie on another colour, so the
    // nearest real sample is taken: for X = 0, 1 and 8 in one row the mean is 3 and the marker
    // goes to 1. Count is at least 1 for every marker visited.
    visit([](TMarker &M, int X, int Y) {
        const double dx = X - M.SumX / M.Count;
        const double dy = Y - M.SumY / M.Count;
        const double d = dx * dx + dy * dy;
        if (d < M.BestDistance) {
            M.BestDistance = d;
            M.X = X;
            M.Y = Y;
        }
    });
    for (std::size_t c = 0; c < Colors.size(); ++c) {
        const int half = Samples.Step / 2;
        // The last block may be cut off by the image edge, hence the limit. With Step 4 and Width
        // 13, sample 3 gives 3 * 4 + 2 = 14, which becomes 12.
        Colors[c].X = std::min(markers[c].X * Samples.Step + half, Samples.Width - 1);
        Colors[c].Y = std::min(markers[c].Y * Samples.Step + half, Samples.Height - 1);
    }
}

// The CSS colour nearest by DeltaEOk; the first in name order on a tie.
bool LabLess(const TOklab &First, const TOklab &Second)
{
    // Orders by L, then A, then B. As the tie-break of both sort orders it keeps the result
    // independent of the input order unless the colours are identical.
    if (First.L != Second.L)
        return First.L < Second.L;
    if (First.A != Second.A)
        return First.A < Second.A;
    return First.B < Second.B;
}

} // namespace

TImageSamples PrepareImageSamples(const TRgbaPixels &Pixels)
{
    TImageSamples samples;
    if (!Pixels.Data || Pixels.Width <= 0 || Pixels.Height <= 0)
        return samples;
    const std::int64_t w = Pixels.Width;
    const std::int64_t h = Pixels.Height;
    // The square root is rounded down while the sample counts round up, so the first guess can be
    // too small and the loop raises it. Were the limit 100, a 25 x 25 image would start at step 2
    // with 13 x 13 = 169 samples and end at step 3 with 9 x 9 = 81.
    std::int64_t step =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(std::sqrt(
                                      static_cast<double>(w) * static_cast<double>(h) / MaxSamplePixels)));
    while (((w + step - 1) / step) * ((h + step - 1) / step) > MaxSamplePixels)
        ++step;
    samples.Width = Pixels.Width;
    samples.Height = Pixels.Height;
    samples.Step = static_cast<int>(step);
    samples.SampleWidth = static_cast<int>((w + step - 1) / step);
    samples.SampleHeight = static_cast<int>((h + step - 1) / step);
    const auto sampleWidth = static_cast<std::size_t>(samples.SampleWidth);
    const std::size_t sampleCount = sampleWidth * static_cast<std::size_t>(samples.SampleHeight);

    // Each sample's OKLab colour and opaque pixel count, computed per row of blocks.
    std::vector<TOklab> labs(sampleCount);
    std::vector<float> counts(sampleCount);
    const std::array<float, 256> &linear = LinearTable();
    // Only red and blue trade places between the channel orders; green is byte 1 and alpha byte 3
    // in both.
    const int red = Pixels.Order == TChannelOrder::Rgba ? 0 : 2;
    const int blue = 2 - red;
    const auto averageRows = [&](int FirstRow, int EndRow) {
        // Linear R, G, B sums and the opaque count of each sample of one row of blocks.
        std::vector<std::array<float, 4>> blocks(sampleWidth);
        for (int sy = FirstRow; sy < EndRow; ++sy) {
            std::fill(blocks.begin(), blocks.end(), std::array<float, 4>{});
            const std::int64_t yEnd = std::min<std::int64_t>(h, (sy + 1) * step);
            for (std::int64_t y = sy * step; y < yEnd; ++y) {
                // Rows are found by BytesPerLine, not by width * 4, so padded lines work.
                const std::uint8_t *line = Pixels.Data + y * Pixels.BytesPerLine;
                for (std::size_t sx = 0; sx < sampleWidth; ++sx) {
                    std::array<float, 4> &block = blocks[sx];
                    const std::int64_t xEnd =
                        std::min<std::int64_t>(w, static_cast<std::int64_t>(sx + 1) * step);
                    for (std::int64_t x = static_cast<std::int64_t>(sx) * step; x < xEnd; ++x) {
                        const std::uint8_t *p = line + x * 4;
                        // Alpha only decides whether a pixel counts; those that pass all weigh the
                        // same.
                        if (p[3] < OpaqueAlpha)
                            continue;
                        block[0] += linear[p[red]];
                        block[1] += linear[p[1]];
                        block[2] += linear[p[blue]];
                        block[3] += 1;
                    }
                }
            }
            for (std::size_t sx = 0; sx < sampleWidth; ++sx) {
                const std::array<float, 4> &block = blocks[sx];
                const std::size_t i = static_cast<std::size_t>(sy) * sampleWidth + sx;
                counts[i] = block[3];
                if (block[3] > 0) {
                    // Averaging linear values mixes light as the eye would see it from afar: one
                    // black and one white pixel give 0.5 linear, about 188 in sRGB, not 128.
                    const double n = block[3];
                    labs[i] = LinearSrgbToOklab({block[0] / n, block[1] / n, block[2] / n});
                }
            }
        }
    };
    // Threads only pay off on large images; each owns whole rows of blocks.
    const std::int64_t pixels = w * h;
    // hardware_concurrency may return 0 when the number is unknown; the clamp turns that into one
    // thread.
    const int threads =
        pixels < 2'000'000
            ? 1
            : static_cast<int>(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1u, 8u));
    if (threads == 1) {
        averageRows(0, samples.SampleHeight);
    } else {
        std::vector<std::thread> workers;
        // Rounded up so that no row is left over: 10 rows on 4 threads are split 3, 3, 3, 1. Each
        // worker writes only the labs and counts of its own rows, so no lock is needed.
        const int rowsEach = (samples.SampleHeight + threads - 1) / threads;
        for (int first = 0; first < samples.SampleHeight; first += rowsEach)
            workers.emplace_back(averageRows, first, std::min(samples.SampleHeight, first + rowsEach));
        // All workers must finish before the results are read and before the locals they hold by
        // reference go away.
        for (std::thread &worker : workers)
            worker.join();
    }

    // The bins, in the order the samples first reach them.
    samples.SampleBins.assign(sampleCount, TImageSamples::NoBin);
    std::vector<std::int32_t> binOfKey(static_cast<std::size_t>(BinSteps * BinSteps * BinSteps), -1);
    std::vector<std::array<double, 3>> binSums;
    for (std::size_t i = 0; i < sampleCount; ++i) {
        // A block without opaque pixels joins no bin and keeps NoBin.
        if (counts[i] == 0)
            continue;
        const double n = counts[i];
        const TOklab &lab = labs[i];
        // A reference into the table, so setting bin below also records the new index for later
        // samples with this key.
        std::int32_t &bin = binOfKey[BinKey(lab)];
        if (bin < 0) {
            bin = static_cast<std::int32_t>(samples.Bins.size());
            samples.Bins.push_back({});
            binSums.push_back({});
        }
        std::array<double, 3> &sum = binSums[static_cast<std::size_t>(bin)];
        // Weighted by opaque pixels, so a partly transparent or cut-off block counts for less than
        // a full one.
        sum[0] += lab.L * n;
        sum[1] += lab.A * n;
        sum[2] += lab.B * n;
        samples.Bins[static_cast<std::size_t>(bin)].Weight += n;
        samples.TotalWeight += n;
        samples.SampleBins[i] = static_cast<std::uint32_t>(bin);
    }
    for (std::size_t i = 0; i < samples.Bins.size(); ++i) {
        TImageSamples::TBin &bin = samples.Bins[i];
        // Weight cannot be 0 here: a bin is created only for a sample with at least one opaque
        // pixel.
        bin.Lab = {binSums[i][0] / bin.Weight, binSums[i][1] / bin.Weight, binSums[i][2] / bin.Weight};
    }
    return samples;
}

std::vector<TExtractedColor> ExtractColors(const TImageSamples &Samples, int Count, TExtractedOrder Order)
{
    std::vector<TExtractedColor> colors;
    // A fully transparent image has no weight and gives an empty list, which also spares the
    // seeding an empty set of bins.
    if (Samples.IsEmpty() || !(Samples.TotalWeight > 0))
        return colors;
    // The result may still be shorter than k, when there are fewer distinct bins or a cluster ends
    // up empty.
    const int k = std::clamp(Count, MinExtractedColors, MaxExtractedColors);
    const std::vector<TCluster> clusters = Cluster(Samples.Bins, SeedCentres(Samples.Bins, k));
    for (const TCluster &cluster : clusters) {
        TExtractedColor color;
        color.Lab = cluster.Centre;
        color.Color = RgbFToColor(LinearToEncoded(OklabToLinearSrgb(cluster.Centre)));
        // Relative to the opaque pixels, not the image area, so the shares add up to 1 apart from
        // rounding.
        color.Share = cluster.Weight / Samples.TotalWeight;
        color.Name = NearestCssName(cluster.Centre);
        colors.push_back(color);
    }
    PlaceMarkers(Samples, clusters, colors);
    SortExtractedColors(colors, Order);
    return colors;
}

std::vector<TExtractedColor> ExtractColors(const TRgbaPixels &Pixels, int Count, TExtractedOrder Order)
{
    // Samples the image anew on each call; to try several counts, prepare the samples once and use
    // the other overload.
    return ExtractColors(PrepareImageSamples(Pixels), Count, Order);
}

void SortExtractedColors(std::vector<TExtractedColor> &Colors, TExtractedOrder Order)
{
    if (Order == TExtractedOrder::ByShare) {
        std::sort(Colors.begin(), Colors.end(),
                  [](const TExtractedColor &First, const TExtractedColor &Second) {
                      if (First.Share != Second.Share)
                          return First.Share > Second.Share;
                      return LabLess(First.Lab, Second.Lab);
                  });
        return;
    }
    std::sort(Colors.begin(), Colors.end(), [](const TExtractedColor &First, const TExtractedColor &Second) {
        const TOklch first = OklabToOklch(First.Lab);
        const TOklch second = OklabToOklch(Second.Lab);
        const bool firstGrey = first.C < GreyChroma;
        const bool secondGrey = second.C < GreyChroma;
        // Greys come first as a group. Their hue is mostly noise, so it is ignored and they run
        // from dark to light.
        if (firstGrey != secondGrey)
            return firstGrey;
        if (!firstGrey && first.H != second.H)
            return first.H < second.H;
        return LabLess(First.Lab, Second.Lab);
    });
}

QString ExtractedColorCaption(const TExtractedColor &Color)
{
    const double percent = Color.Share * 100;
    // Shares that would round to 0 get their own text: 0.004 is 0.4 percent and shows as < 1 %,
    // while 0.5 percent rounds to 1.
    if (percent > 0 && percent < 0.5)
        return QStringLiteral("%1, < 1 %").arg(Color.Name);
    return QStringLiteral("%1, %2 %").arg(Color.Name).arg(qRound(percent));
}
