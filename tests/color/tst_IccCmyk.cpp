/*
 * Tests the colour difference formula and the conversion between sRGB and CMYK through an ICC
 * profile. The formula is checked first against published values, because the round trip then uses
 * it to measure how far a colour has moved. LittleCMS supplies Lab values for that measurement by
 * a separate path. The other tests cover leading inks, the profile's name and text form, and the
 * messages given for files that can't serve as a profile.
 */
#include "color/DeltaE2000.h"
#include "color/IccCmyk.h"
#include "storage/FileError.h"

#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <lcms2.h>

#include <functional>

// Lets QVariant carry the type, which the test data columns need. It has to stand outside the
// namespaces and before the first use as a column.
Q_DECLARE_METATYPE(TLabValues)

namespace {

// The CMYK profile the test run installs (Ghostscript's, from Debian's libgs-common).
const QString CmykProfile = QStringLiteral(HUESET_TEST_CMYK_PROFILE);

// The CIE Lab (D50) of an encoded sRGB colour, by LittleCMS's own sRGB and Lab profiles: the
// yardstick of the round trip, independent of the CMYK transform under test.
class TLabMeter {
public:
    TLabMeter()
    {
        // Both profiles are needed only while the transform is built; it keeps what it needs, so
        // they are closed right afterwards.
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        // The double formats take RGB from 0 to 1 and give Lab in its usual units, so no scaling
        // is needed on either side.
        FTransform =
            cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        cmsCloseProfile(srgb);
        cmsCloseProfile(lab);
    }
    // The meter owns its transform for as long as it lives.
    ~TLabMeter() { cmsDeleteTransform(FTransform); }
    TLabValues Lab(const TRgbF &Encoded) const
    {
        const double rgb[3] = {Encoded.R, Encoded.G, Encoded.B};
        cmsCIELab lab{};
        // The count is in pixels, not in numbers: one pixel is three doubles in and one Lab out.
        cmsDoTransform(FTransform, rgb, &lab, 1);
        return {lab.L, lab.a, lab.b};
    }

private:
    cmsHTRANSFORM FTransform = nullptr;
};

QByteArray SrgbProfileBytes()
{
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsUInt32Number size = 0;
    // With no buffer the call only reports the size needed; the second call fills a buffer of that
    // size.
    cmsSaveProfileToMem(srgb, nullptr, &size);
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    cmsSaveProfileToMem(srgb, bytes.data(), &size);
    cmsCloseProfile(srgb);
    return bytes;
}

// ICC files store numbers with the highest byte first: 0x00012345 becomes 00 01 23 45, as the
// shift falls from 24 to 0. Four bytes must exist from At on.
void SetBigEndian32(QByteArray &Bytes, qsizetype At, quint32 Value)
{
    for (int i = 0; i < 4; ++i)
        Bytes[At + i] = static_cast<char>((Value >> (24 - 8 * i)) & 0xFF);
}

// Gives the message of the error the call throws, or an empty text if it throws none, so a check
// for an expected phrase fails when no error came. Other exception types pass through.
QString ProfileErrorOf(const std::function<void()> &Call)
{
    try {
        Call();
    } catch (const EHuesetError &error) {
        return error.Message();
    }
    return {};
}

} // namespace

class TIccCmykTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void DeltaE2000MatchesThePublishedPairs_data();
    void DeltaE2000MatchesThePublishedPairs();
    void DeltaE2000IsSymmetric();
    void InGamutColoursSurviveTheRoundTrip();
    void PrimariesLandOnTheirInks_data();
    void PrimariesLandOnTheirInks();
    void ProfileIsNamedByItsDescription();
    void TextParsesBackThroughTheProfile();
    void UnusableProfilesGiveAMessage_data();
    void UnusableProfilesGiveAMessage();
    void NoRegularFilesAreRefusedWithoutBlocking_data();
    void NoRegularFilesAreRefusedWithoutBlocking();
};

// Qt Test calls this before the other slots and skips them if it fails, so a missing profile gives
// one clear message instead of many failures.
void TIccCmykTest::initTestCase()
{
    QVERIFY2(QFileInfo(CmykProfile).isFile(),
             qPrintable(CmykProfile + QStringLiteral(" is missing: scripts/install-deps.sh installs it")));
}

// Some pairs sit on a jump of the formula. Against {50, 2.49, -0.001}, moving the second b from
// 0.0010 to 0.0011 takes the hues past exactly opposite, the mean hue flips to the other side, and
// the result goes from 7.1792 to 7.2195.
void TIccCmykTest::DeltaE2000MatchesThePublishedPairs_data()
{
    QTest::addColumn<TLabValues>("first");
    QTest::addColumn<TLabValues>("second");
    QTest::addColumn<double>("expected");
    // The test data of Sharma, Wu and Dalal (2005), Table 1.
    const struct {
        TLabValues First, Second;
        double DeltaE;
    } pairs[] = {
        {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
        {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
        {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
        {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
        {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
        {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
        {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
        {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
        {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
        {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
        {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
        {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
        {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
        {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
        {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
        {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
        {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
        {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
        {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
        {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
        {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
        {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
        {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
        {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
        {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
        {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
        {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
        {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
        {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    int number = 0;
    // Rows are numbered from 1 in the order of the list, so a failing "pair 7" is its seventh
    // entry.
    for (const auto &pair : pairs)
        QTest::addRow("pair %d", ++number) << pair.First << pair.Second << pair.DeltaE;
}

// The tolerance is half a unit of the last published decimal: 2.0425 admits results between
// 2.04245 and 2.04255.
void TIccCmykTest::DeltaE2000MatchesThePublishedPairs()
{
    QFETCH(TLabValues, first);
    QFETCH(TLabValues, second);
    QFETCH(double, expected);
    // The published values have four decimals.
    QVERIFY2(std::abs(DeltaE2000(first, second) - expected) < 0.5e-4,
             qPrintable(QString::number(DeltaE2000(first, second), 'f', 6)));
}

void TIccCmykTest::DeltaE2000IsSymmetric()
{
    // The hues are about 333 and 98 degrees, more than 180 apart, so both orders have to take the
    // shorter way around the circle.
    const TLabValues a{40, 60, -30};
    const TLabValues b{45, -10, 70};
    QCOMPARE(DeltaE2000(a, b), DeltaE2000(b, a));
    // QCOMPARE allows doubles a relative error, which is nothing next to 0, so this demands an
    // exact zero.
    QCOMPARE(DeltaE2000(a, a), 0.0);
}

void TIccCmykTest::InGamutColoursSurviveTheRoundTrip()
{
    const TIccCmyk profile = TIccCmyk::FromFile(CmykProfile);
    const TLabMeter meter;
    // Colours the profile prints, away from its gamut's surface: a lattice of inks (each at
    // most 80 %, black at most 60 %, 220 % in all) taken to sRGB, kept where sRGB holds them.
    // The full inks, the total ink limit and the deep shadows are left out: there the profile's
    // own tables are coarse and not each other's inverses. Each colour goes sRGB -> CMYK -> sRGB
    // and must come back within deltaE 2000 of 3.
    int checked = 0;
    double worst = 0;
    // The counters are tenths of full ink, and black goes in steps of 20 %. That makes 9 * 9 * 9 *
    // 4 = 2916 mixtures before the limits below.
    for (int c = 0; c <= 8; ++c)
        for (int m = 0; m <= 8; ++m)
            for (int y = 0; y <= 8; ++y)
                for (int k = 0; k <= 6; k += 2) {
                    // 22 tenths are the 220 %: 8 + 8 + 6 + 0 is still taken, 8 + 8 + 7 + 0 is not.
                    if (c + m + y + k > 22)
                        continue;
                    // Dividing by 10.0 keeps the fraction; dividing by the integer 10 would give 0
                    // for all of these inks.
                    const TRgbF rgb = profile.ToRgb({c / 10.0, m / 10.0, y / 10.0, k / 10.0});
                    if (!IsInsideSrgb(rgb))
                        continue;
                    ++checked;
                    // The inks may come back in another mixture, as different mixtures can print
                    // the same colour. So the colours are compared, not the CMYK values.
                    const TRgbF back = profile.ToRgb(profile.ToCmyk(rgb));
                    const double moved = DeltaE2000(meter.Lab(rgb), meter.Lab(back));
                    worst = std::max(worst, moved);
                    // A failure leaves the test at once and names the mixture in percent, so the
                    // summary at the end appears only when all have passed.
                    QVERIFY2(moved <= 3, qPrintable(QStringLiteral("cmyk(%1, %2, %3, %4): deltaE 2000 %5")
                                                        .arg(c * 10)
                                                        .arg(m * 10)
                                                        .arg(y * 10)
                                                        .arg(k * 10)
                                                        .arg(moved)));
                }
    // Without this the test would also pass if nearly all mixtures were skipped and nothing was
    // measured.
    QVERIFY2(checked > 1000, qPrintable(QString::number(checked)));
    qInfo("%d printable colours, worst deltaE 2000 %.3f", checked, worst);
}

// The colours have blue in the high byte: 0xFFFF00 is full blue and green without red, hence cyan,
// and 0x00FFFF is yellow.
void TIccCmykTest::PrimariesLandOnTheirInks_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("ink"); // 0 C, 1 M, 2 Y, 3 K: the ink that must lead
    QTest::newRow("black") << 0x000000 << 3;
    QTest::newRow("cyan") << 0xFFFF00 << 0;
    QTest::newRow("magenta") << 0xFF00FF << 1;
    QTest::newRow("yellow") << 0x00FFFF << 2;
}

void TIccCmykTest::PrimariesLandOnTheirInks()
{
    QFETCH(int, color);
    QFETCH(int, ink);
    const TCmykValues cmyk = TIccCmyk::FromFile(CmykProfile).ToCmyk(color);
    // The order must match the ink numbers of the data column, which index this array.
    const double inks[4] = {cmyk.C, cmyk.M, cmyk.Y, cmyk.K};
    // sRGB's cyan lies outside print; relative colorimetric clips it, but cyan still leads.
    QVERIFY2(inks[ink] > 0.5, qPrintable(QString::number(inks[ink])));
    // More than half of the right ink isn't enough; the other three must each stay below it.
    for (int other = 0; other < 4; ++other)
        if (other != ink)
            QVERIFY(inks[other] < inks[ink]);
    // White takes no ink at all, relative colorimetric: paper white.
    const TCmykValues white = TIccCmyk::FromFile(CmykProfile).ToCmyk(0xFFFFFF);
    // The four inks together stay under 1 % of one full ink, which leaves room for small errors in
    // the tables.
    QVERIFY(white.C + white.M + white.Y + white.K < 0.01);
}

void TIccCmykTest::ProfileIsNamedByItsDescription()
{
    const TIccCmyk profile = TIccCmyk::FromFile(CmykProfile);
    // An empty name would pass the next check, so it is ruled out first.
    QVERIFY(!profile.Name().isEmpty());
    // default_cmyk is the base name of Ghostscript's profile file; getting it would mean the name
    // came from the path and not from the profile's description.
    QVERIFY2(profile.Name() != QStringLiteral("default_cmyk"), qPrintable(profile.Name()));
}

void TIccCmykTest::TextParsesBackThroughTheProfile()
{
    const TIccCmyk profile = TIccCmyk::FromFile(CmykProfile);
    const TColor orange = RgbToColor(230, 120, 40);
    const QString text = profile.Text(orange);
    // Three commas, hence four values, the form that TryTextToColor takes back.
    QVERIFY(text.count(u',') == 3);
    TColor back = clNone;
    QVERIFY(profile.TryTextToColor(text, back));
    // Whole percentages keep the colour within a few steps per channel.
    const TRgbChannels channels = GetRgbChannels(back);
    QVERIFY2(std::abs(channels.R - 230) <= 6 && std::abs(channels.G - 120) <= 6 &&
                 std::abs(channels.B - 40) <= 6,
             qPrintable(text));
    // Refused for having three values. The next text has four, but 101 is over 100 % and is
    // refused, not clamped.
    QVERIFY(!profile.TryTextToColor(u"10,20,30", back));
    QVERIFY(!profile.TryTextToColor(u"10,20,30,101", back));
}

void TIccCmykTest::UnusableProfilesGiveAMessage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QByteArray good = ReadAll(CmykProfile);
    // The rows below cut the profile and overwrite it from byte 400 on, which only makes sense
    // with a file well beyond that.
    QVERIFY(good.size() > 1000);

    QTest::newRow("empty") << QByteArray() << QStringLiteral("is empty");
    // Eight repeats make 304 bytes, more than the 128 of an ICC header, so the text can't be
    // turned away for its length alone.
    QTest::newRow("text") << QByteArray("not a profile at all, just some words\n").repeated(8)
                          << QStringLiteral("is no ICC profile");
    // 100 bytes end inside the 128-byte header.
    QTest::newRow("header only") << good.left(100) << QStringLiteral("is no ICC profile");
    // The header still declares the full size while half of the bytes are there.
    QTest::newRow("truncated") << good.left(good.size() / 2) << QStringLiteral("is truncated");
    // The declared size fits the bytes, but the tag table points past them.
    QByteArray cut = good.left(good.size() / 3);
    // An ICC header begins with the profile's size. With it corrected the bytes no longer look
    // truncated, and the damage has to be found when the conversion is set up.
    SetBigEndian32(cut, 0, static_cast<quint32>(cut.size()));
    QTest::newRow("cut, size mended") << cut << QStringLiteral("cannot convert between sRGB and CMYK");
    // The tags' data overwritten with noise after the tag table.
    QByteArray noise = good;
    // Header and tag count take 132 bytes and a table entry 12, so up to 22 tags fit in front of
    // byte 400. The noise is computed from the position, so every run tests the same bytes.
    for (qsizetype i = 400; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919) & 0xFF);
    QTest::newRow("tags overwritten") << noise << QStringLiteral("cannot convert between sRGB and CMYK");
    // An intact profile, refused only for its colour space.
    QTest::newRow("RGB profile") << SrgbProfileBytes()
                                 << QStringLiteral("describes RGB colors; print colors need a CMYK profile");
}

void TIccCmykTest::UnusableProfilesGiveAMessage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = WriteTestFile(dir, u"profile.icc", bytes);
    // The cast discards the profile on purpose, as only the error matters.
    const QString text = ProfileErrorOf([&path] { (void)TIccCmyk::FromFile(path); });
    QVERIFY2(text.contains(message), qPrintable(text));
    // The user has to learn which file was meant, so the message must hold the path too.
    QVERIFY2(text.contains(path), qPrintable(text));
}

// Opening a fifo for reading normally waits until someone opens it for writing, so a plain open
// could hang the program on such a path.
void TIccCmykTest::NoRegularFilesAreRefusedWithoutBlocking_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << QStringLiteral("fifo");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("missing") << QStringLiteral("missing");
}

void TIccCmykTest::NoRegularFilesAreRefusedWithoutBlocking()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = MakeNoRegularFile(dir, kind);
    // Without a path there is nothing to test, and the last check would hold for any text, as
    // every text contains the empty one.
    QVERIFY(!path.isEmpty());
    QString text;
    // The guard gets the fifo's path for all three kinds. The message is stored through a
    // reference, so it can be checked after the call has returned.
    QVERIFY(ReturnsWithoutWaitingOnFifo(dir.filePath(QStringLiteral("fifo")), [&path, &text] {
        text = ProfileErrorOf([&path] { (void)TIccCmyk::FromFile(path); });
    }));
    QVERIFY2(text.contains(path), qPrintable(text));
}

QTEST_GUILESS_MAIN(TIccCmykTest)
#include "tst_IccCmyk.moc"
