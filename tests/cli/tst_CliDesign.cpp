/*
 * Runs the colour design commands of hueset-cli as separate processes and checks their output and
 * exit codes. Commands that print colours must give one #RRGGBB per line and nothing else, so one
 * function checks them all by count, first line and last line. Contrast figures are compared as
 * whole texts. Refused runs end with 2 for a wrong command line and with 1 when the input cannot
 * be used, and print nothing to standard output.
 */
#include "cli/CliRunner.h"

#include "TestFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// scheme, blend, contrast, simulate and palette contrast, run as a script would.
class tst_CliDesign : public QObject {
    Q_OBJECT
private slots:
    void PrintsColours_data();
    void PrintsColours();
    void ContrastFigures();
    void PaletteContrast();
    void Refusals_data();
    void Refusals();
};

void tst_CliDesign::PrintsColours_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // An empty "first" or "last" means that this line is checked for its form only.
    QTest::newRow("triadic") << QStringList{"scheme", "triadic", "#FF6600"} << 3 << "#FF6600"
                             << "";
    // A grey has no hue to turn, so all four colours are the same, yet none of them is dropped.
    QTest::newRow("tetradic of a grey") << QStringList{"scheme", "tetradic", "gray"} << 4 << "#808080"
                                        << "#808080";
    // Without --steps there are 11 colours, and the series starts with the given colour itself.
    QTest::newRow("tints, default steps")
        << QStringList{"scheme", "tints", "rgb(51 102 153)"} << 11 << "#336699"
        << "";
    QTest::newRow("shades, one step")
        << QStringList{"scheme", "shades", "#336699", "--steps", "1"} << 1 << "#336699"
        << "#336699";
    // The kind is found in upper case too, and 1000 is the highest number of steps allowed.
    QTest::newRow("tones, 1000 steps")
        << QStringList{"scheme", "TONES", "#336699", "--steps=1000"} << 1000 << "#336699"
        << "";
    // The ends must come back exactly, without a rounding error from the blending space.
    QTest::newRow("blend, ends kept") << QStringList{"blend", "red", "blue", "--steps", "3"} << 3 << "#FF0000"
                                      << "#0000FF";
    QTest::newRow("blend in sRGB") << QStringList{"blend", "black",   "white", "--space",
                                                  "srgb",  "--steps", "3"}
                                   << 3 << "#000000"
                                   << "#FFFFFF";
    // Red has a linear luminance of 0.2126, which is about 127 of 255 in sRGB, hence 7F.
    QTest::newRow("simulate") << QStringList{"simulate", "achroma", "#FF0000"} << 1 << "#7F7F7F"
                              << "#7F7F7F";
    QTest::newRow("fix to AA") << QStringList{"contrast", "#FF6600", "white", "--fix", "AA"} << 1 << ""
                               << "";
}

void tst_CliDesign::PrintsColours()
{
    QFETCH(QStringList, args);
    QFETCH(int, lines);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const TCliRun run = RunCli(args);
    QCOMPARE(run.ExitCode, 0);
    QVERIFY(run.Err.isEmpty());
    // The last line end would otherwise add an empty entry to the count.
    const QStringList out = run.Out.split(u'\n', Qt::SkipEmptyParts);
    // The count comes first: a failure ends the test before first() and last() are called on an
    // empty list.
    QCOMPARE(out.size(), lines);
    for (const QString &line : out)
        QVERIFY2(QRegularExpression("^#[0-9A-F]{6}$").match(line).hasMatch(), qPrintable(line));
    if (!first.isEmpty())
        QCOMPARE(out.first(), first);
    if (!last.isEmpty())
        QCOMPARE(out.last(), last);
}

void tst_CliDesign::ContrastFigures()
{
    // #777 is short for #777777. Its ratio lies between the limit of 3 for large text at AA and
    // the 4.5 for normal text, so only "AA large" passes.
    const TCliRun run = RunCli({"contrast", "#777", "white"});
    QCOMPARE(run.ExitCode, 0);
    // 4.478:1 is cut, never rounded up to the AA threshold.
    QCOMPARE(run.Out,
             "WCAG ratio: 4.47:1\nAA: fail\nAA large: pass\nAAA: fail\nAAA large: fail\nAPCA Lc: 71.1\n");
    // The first colour is the text, the second the background. Light text on a darker ground gives
    // a negative Lc.
    const TCliRun reverse = RunCli({"contrast", "white", "#888888"});
    QVERIFY(reverse.Out.endsWith("APCA Lc: -68.5\n"));

    // The fixed shade passes where the original failed.
    const TCliRun fixed = RunCli({"contrast", "#FF6600", "white", "--fix", "AA"});
    // The line end has to go, as the shade is passed on as an argument.
    const QString shade = fixed.Out.trimmed();
    QVERIFY(RunCli({"contrast", shade, "white"}).Out.contains("\nAA: pass\n"));
    QVERIFY(RunCli({"contrast", "#FF6600", "white"}).Out.contains("\nAA: fail\n"));
    // Black on white already has 21:1, so the colour comes back unchanged.
    QCOMPARE(RunCli({"contrast", "#000", "white", "--fix", "AAA"}).Out, "#000000\n");
}

void tst_CliDesign::PaletteContrast()
{
    QTemporaryDir dir;
    const QString file = WriteTestFile(dir, u"three.hex", "FF0000\n00FF00\nFFFFFF\n");
    const TCliRun run = RunCli({"palette", "contrast", file});
    QCOMPARE(run.ExitCode, 0);
    const QStringList lines = run.Out.split(u'\n', Qt::SkipEmptyParts);
    // Each colour is paired as text with each of the two others as background: 3 * 2 = 6.
    QCOMPARE(lines.size(), 6);
    // The ratio is 1.05 / 0.2626 = 3.998 and is cut to 3.99, where rounding would print 4.00.
    QVERIFY(lines.contains("#FF0000\t#FFFFFF\t3.99:1\tAA Large\tLc 64.1"));
    const TCliRun csv = RunCli({"palette", "contrast", "--csv", file});
    QCOMPARE(csv.ExitCode, 0);
    QVERIFY(csv.Out.startsWith("text,background,ratio,AA,AA large,AAA,AAA large,APCA Lc\n"));
    // One heading and six pairs.
    QCOMPARE(csv.Out.count(u'\n'), 7);

    // One colour makes no pair, which is an empty result and not an error.
    const QString one = WriteTestFile(dir, u"one.hex", "336699\n");
    const TCliRun single = RunCli({"palette", "contrast", one});
    QCOMPARE(single.ExitCode, 0);
    QCOMPARE(single.Out, "");
}

void tst_CliDesign::Refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown kind") << QStringList{"scheme", "square", "red"} << 2 << "unknown scheme square";
    QTest::newRow("steps 0") << QStringList{"scheme", "tints", "red", "--steps", "0"} << 2
                             << "--steps must be";
    QTest::newRow("steps 1 000 000") << QStringList{"scheme", "tints", "red", "--steps", "1000000"} << 2
                                     << "from 1 to 1000, not 1000000";
    QTest::newRow("steps not a number")
        << QStringList{"blend", "red", "blue", "--steps", "many"} << 2 << "--steps must be";
    // A blend holds both of its ends, so it needs at least 2 steps, while a scheme can do with 1.
    QTest::newRow("blend of one step")
        << QStringList{"blend", "red", "blue", "--steps", "1"} << 2 << "from 2 to 1000";
    QTest::newRow("unknown space") << QStringList{"blend", "red", "blue", "--space", "lab"} << 2
                                   << "unknown space lab";
    QTest::newRow("colour not read") << QStringList{"scheme", "triadic", "notacolour"} << 1
                                     << "Cannot convert \"notacolour\" to color!";
    QTest::newRow("second colour not read") << QStringList{"contrast", "red", "#12"} << 1 << "Cannot convert";
    QTest::newRow("bad level") << QStringList{"contrast", "red", "white", "--fix", "AAAA"} << 2
                               << "--fix takes";
    // Against #777 even black and white stay below 5:1, so no shade can reach the 7:1 of AAA. The
    // arguments are valid, hence code 1.
    QTest::newRow("level out of reach")
        << QStringList{"contrast", "#777", "#777", "--fix", "AAA"} << 1 << "reaches the level";
    QTest::newRow("unknown deficiency")
        << QStringList{"simulate", "protanomaly", "red"} << 2 << "unknown deficiency";
    QTest::newRow("missing colour") << QStringList{"simulate", "protan"} << 2 << "needs a deficiency";
    QTest::newRow("unknown option") << QStringList{"scheme", "tints", "red", "--count", "3"} << 2
                                    << "unknown option --count";
    QTest::newRow("option without value")
        << QStringList{"scheme", "tints", "red", "--steps"} << 2 << "--steps needs a value";
    QTest::newRow("palette not loaded")
        << QStringList{"palette", "contrast", "/nonexistent/x.hex"} << 1 << "Could not load";
}

void tst_CliDesign::Refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const TCliRun run = RunCli(args);
    QCOMPARE(run.ExitCode, exitCode);
    // Only a telling part of the message is compared, so the rest can be reworded freely.
    QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
    QVERIFY(run.Out.isEmpty());
}

QTEST_GUILESS_MAIN(tst_CliDesign)
#include "tst_CliDesign.moc"
