/*
 * Runs "hueset-cli convert" as a separate process and checks its exit code, standard output and
 * standard error. Code 0 means that the text was converted, 1 that it is not a colour and 2 that
 * the command line is wrong; with 1 and 2 standard output must stay empty, so a script never takes
 * an error for a result. Most tests are tables of argument lists that one short function passes to
 * RunCli. A crash or a timeout leaves the exit code at -1, which no test accepts.
 */
#include "cli/CliRunner.h"

class tst_CliConvert : public QObject {
    Q_OBJECT

private slots:
    void PrintsNineNotations();
    void Converts_data();
    void Converts();
    void RejectsText_data();
    void RejectsText();
    void UsageErrors_data();
    void UsageErrors();
    void HelpOfTheCommand();
    void AllAddsTheModernNotations();
    void ToPrintsOneNotation_data();
    void ToPrintsOneNotation();
    void FromTakesTheModernNotations_data();
    void FromTakesTheModernNotations();
    void OutsideSrgbIsNoted();
    void Templates_data();
    void Templates();
};

namespace {

// The expected output for #FF6600, shared by all rows that spell this colour. The Pascal and C++
// numbers hold red in the lowest byte: 255 + 102 * 256 = 26367, or $000066FF. Green is 102 / 255 =
// 40 %, which gives magenta 60, and the hue is 60 * 102 / 255 = 24.
const QString OrangeLines = "RGB: 255,102,000\n"
                            "RGB % : 100,040,000\n"
                            "BGR: 000,102,255\n"
                            "HTML: #FF6600\n"
                            "Pascal HEX: $000066FF\n"
                            "Pascal INT: 26367\n"
                            "C++ HEX: 0x000066FF\n"
                            "CMYK: 0,60,100,0\n"
                            "HSL: 24,100%,50%\n";

} // namespace

void tst_CliConvert::PrintsNineNotations()
{
    const TCliRun run = RunCli({"convert", "#FF6600"});
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Out, OrangeLines);
    QCOMPARE(run.Err, QString());
}

void tst_CliConvert::Converts_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    QTest::newRow("detected HTML") << QStringList{"convert", "ff6600"} << OrangeLines;
    QTest::newRow("detected RGB, trimmed") << QStringList{"convert", "  255 102 0 \t"} << OrangeLines;
    // A bare run of digits such as this one is read as a Pascal number, not as HTML digits.
    QTest::newRow("detected Pascal INT") << QStringList{"convert", "26367"} << OrangeLines;
    QTest::newRow("detected Pascal HEX") << QStringList{"convert", "$66FF"} << OrangeLines;
    QTest::newRow("CSS rgb(), as in the README") << QStringList{"convert", "rgb(255, 102, 0)"} << OrangeLines;
    // The alpha value is accepted and dropped, since none of the nine notations has a place for
    // it. The same goes for the CC of #FF6600CC below.
    QTest::newRow("CSS space syntax with alpha")
        << QStringList{"convert", "rgb(255 102 0 / 50%)"} << OrangeLines;
    QTest::newRow("CSS hsl()") << QStringList{"convert", " hsl(24deg 100% 50%) "} << OrangeLines;
    QTest::newRow("CSS #rrggbbaa") << QStringList{"convert", "#FF6600CC"} << OrangeLines;
    // The texts of the program's own C++ HEX, HSL and CMYK rows read back without --from.
    QTest::newRow("detected C++ HEX") << QStringList{"convert", "0x000066FF"} << OrangeLines;
    // Three bare numbers are read as RGB, as the row 18,52,86 shows. Here the percent signs lead
    // to HSL, and in the next row the fourth number leads to CMYK.
    QTest::newRow("detected HSL") << QStringList{"convert", "24,100%,50%"} << OrangeLines;
    QTest::newRow("detected CMYK") << QStringList{"convert", "0,60,100,0"} << OrangeLines;
    QTest::newRow("rgb") << QStringList{"convert", "--from", "rgb", "rgb(255, 102, 0)"} << OrangeLines;
    QTest::newRow("rgb-percent") << QStringList{"convert", "--from", "rgb-percent", "100,40,0"}
                                 << OrangeLines;
    QTest::newRow("bgr") << QStringList{"convert", "--from", "bgr", "0 102 255"} << OrangeLines;
    // The short form doubles each digit: F60 is FF6600.
    QTest::newRow("html") << QStringList{"convert", "--from", "html", "F60"} << OrangeLines;
    // Spaces between the digits are allowed when the notation is named.
    QTest::newRow("pascal-hex") << QStringList{"convert", "--from", "pascal-hex", "$00 00 66 FF"}
                                << OrangeLines;
    // A plus sign and outer spaces do not stop the number from being read.
    QTest::newRow("pascal-int") << QStringList{"convert", "--from", "pascal-int", " +26367 "} << OrangeLines;
    QTest::newRow("cpp-hex") << QStringList{"convert", "--from", "cpp-hex", "0X000066ff"} << OrangeLines;
    QTest::newRow("cmyk") << QStringList{"convert", "--from", "cmyk", "cmyk(0%, 60%, 100%, 0%)"}
                          << OrangeLines;
    QTest::newRow("hsl") << QStringList{"convert", "--from", "hsl", "hsl(24, 100%, 50%)"} << OrangeLines;
    // The hue is an angle and wraps around: 384 - 360 = 24. The percent signs can be left out once
    // --from says that this is HSL.
    QTest::newRow("--from=") << QStringList{"convert", "--from=hsl", "384,100,50"} << OrangeLines;
    QTest::newRow("option after the text")
        << QStringList{"convert", "24,100,50", "--from", "hsl"} << OrangeLines;
    // Without the "--" the -1 would be taken for an option, which is a usage error. As a 32-bit
    // number -1 has all bits set, so its low three bytes are white. Pascal INT prints the number
    // as it came in, while the hex rows show only the three colour bytes.
    QTest::newRow("-- ends the options")
        << QStringList{"convert", "--from", "pascal-int", "--", "-1"}
        << QString("RGB: 255,255,255\nRGB % : 100,100,100\nBGR: 255,255,255\nHTML: #FFFFFF\n"
                   "Pascal HEX: $00FFFFFF\nPascal INT: -1\nC++ HEX: 0x00FFFFFF\nCMYK: 0,0,0,0\n"
                   "HSL: 0,0%,100%\n");
    // A colour with three different channels, so a swap of any two shows up. Pascal INT is 86 *
    // 65536 + 52 * 256 + 18 = 5649426. Percentages are rounded to the nearest: 86 / 255 is 33.7 %
    // and prints as 034. The CMYK black is 1 - 86 / 255 = 66 %, and cyan is (86 - 18) / 86 = 79 %.
    QTest::newRow("18,52,86")
        << QStringList{"convert", "18,52,86"}
        << QString("RGB: 018,052,086\nRGB % : 007,020,034\nBGR: 086,052,018\nHTML: #123456\n"
                   "Pascal HEX: $00563412\nPascal INT: 5649426\nC++ HEX: 0x00563412\nCMYK: 79,40,0,66\n"
                   "HSL: 210,65%,20%\n");
    // The low three bytes are those of white, but the high byte makes it a special value. HTML
    // therefore stays empty after its label, and Pascal INT keeps the full number 0x1FFFFFFF =
    // 536870911.
    QTest::newRow("clNone has no HTML text")
        << QStringList{"convert", "--from", "pascal-hex", "1FFFFFFF"}
        << QString("RGB: 255,255,255\nRGB % : 100,100,100\nBGR: 255,255,255\nHTML: \n"
                   "Pascal HEX: $00FFFFFF\nPascal INT: 536870911\nC++ HEX: 0x00FFFFFF\nCMYK: 0,0,0,0\n"
                   "HSL: 0,0%,100%\n");
}

void tst_CliConvert::Converts()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    const TCliRun run = RunCli(args);
    // Standard error is compared first because a failed QCOMPARE ends the test: the report then
    // shows the program's own message instead of an empty output.
    QCOMPARE(run.Err, QString());
    QCOMPARE(run.Out, out);
    QCOMPARE(run.ExitCode, 0);
}

void tst_CliConvert::RejectsText_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");
    // The message quotes the text without its outer spaces.
    QTest::newRow("detected, trimmed")
        << QStringList{"convert", "  xyz  "} << "Cannot convert \"xyz\" to color!\n";
    // An empty argument is still a text, so this is a failed conversion with code 1; leaving the
    // argument out is a usage error with code 2.
    QTest::newRow("detected empty") << QStringList{"convert", ""} << "Cannot convert \"\" to color!\n";
    QTest::newRow("neither detected nor CSS")
        << QStringList{"convert", "rgb(255,102)"} << "Cannot convert \"rgb(255,102)\" to color!\n";
    QTest::newRow("html") << QStringList{"convert", "--from", "html", " #GG6600 "}
                          << "Cannot convert \"#GG6600\" to color!\n";
    // The message shows what the parser saw: the text is trimmed and its 0X00 has become $00.
    QTest::newRow("cpp-hex shows the normalised text")
        << QStringList{"convert", "--from", "cpp-hex", " 0X00GG "} << "Cannot convert \"$00GG\" to color!\n";
    // This notation needs the 0x00 in front. The text is left as typed, although $66FF is fine as
    // Pascal HEX.
    QTest::newRow("cpp-hex without 0x00")
        << QStringList{"convert", "--from", "cpp-hex", "0x66FF"} << "Cannot convert \"0x66FF\" to color!\n";
    // Values above the range are refused, not cut down to 100.
    QTest::newRow("rgb-percent above 100") << QStringList{"convert", "--from", "rgb-percent", "101,0,0"}
                                           << "Cannot convert \"101,0,0\" to color!\n";
    // RunCli decodes standard error as UTF-8, so the program has to write the letter in that
    // encoding.
    QTest::newRow("non-ASCII text") << QStringList{"convert", QString::fromUtf16(u"gr\u00FCn")}
                                    << QString::fromUtf16(u"Cannot convert \"gr\u00FCn\" to color!\n");
    // QCoreApplication takes options of this name out of the argument list for itself. After "--"
    // the text must still reach the command whole.
    QTest::newRow("a Qt option name after -- is the text")
        << QStringList{"convert", "--", "-qmljsdebugger=port:1"}
        << "Cannot convert \"-qmljsdebugger=port:1\" to color!\n";
}

void tst_CliConvert::RejectsText()
{
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    const TCliRun run = RunCli(args);
    QCOMPARE(run.ExitCode, 1);
    QCOMPARE(run.Err, err);
    QCOMPARE(run.Out, QString());
}

void tst_CliConvert::UsageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no text") << QStringList{"convert"};
    QTest::newRow("two texts") << QStringList{"convert", "1", "2"};
    QTest::newRow("unknown notation") << QStringList{"convert", "--from", "rgba", "1,2,3"};
    // Names of notations are case-sensitive, unlike colour names, where "Red" is accepted.
    QTest::newRow("notation names are exact") << QStringList{"convert", "--from", "RGB", "1,2,3"};
    QTest::newRow("missing notation") << QStringList{"convert", "1,2,3", "--from"};
    QTest::newRow("unknown option") << QStringList{"convert", "--into", "html", "1,2,3"};
    QTest::newRow("unknown --to notation") << QStringList{"convert", "--to", "cielab", "1,2,3"};
    QTest::newRow("missing --to notation") << QStringList{"convert", "1,2,3", "--to"};
    // --all, --to and --template each choose the form of the output, so two of them together are
    // refused.
    QTest::newRow("--all with --to") << QStringList{"convert", "--all", "--to", "oklch", "1,2,3"};
    QTest::newRow("--to with --template")
        << QStringList{"convert", "--to", "oklch", "--template", "{r}", "1,2,3"};
    QTest::newRow("missing template") << QStringList{"convert", "1,2,3", "--template"};
    // A brace that is never closed makes the template itself wrong, so the code is 2 and not that
    // of a failed conversion.
    QTest::newRow("bad template") << QStringList{"convert", "--template", "{r} {x", "1,2,3"};
    QTest::newRow("negative number without --") << QStringList{"convert", "--from", "pascal-int", "-1"};
    // If Qt swallowed the option and its value, ff6600 would be left as the only text and the run
    // would end with 0.
    QTest::newRow("a Qt option name is an unknown option")
        << QStringList{"convert", "-qmljsdebugger", "1", "ff6600"};
}

void tst_CliConvert::UsageErrors()
{
    QFETCH(QStringList, args);
    const TCliRun run = RunCli(args);
    QCOMPARE(run.ExitCode, 2);
    // Only the start of the usage text is looked for, so the line that explains the error can
    // differ from row to row.
    QVERIFY2(run.Err.contains("Usage: hueset-cli"), qPrintable(run.Err));
    QCOMPARE(run.Out, QString());
}

void tst_CliConvert::HelpOfTheCommand()
{
    const TCliRun run = RunCli({"convert", "--help"});
    QCOMPARE(run.ExitCode, 0);
    // Help that was asked for goes to standard output with code 0; the usage errors above print
    // theirs to standard error.
    QVERIFY(run.Out.contains(
        "convert [--from NOTATION] [--all | --to NOTATION | --template TEMPLATE] [--] TEXT"));
    QVERIFY(run.Out.contains("rgb, rgb-percent, bgr, html, pascal-hex, pascal-int, cpp-hex, cmyk, hsl"));
    QVERIFY(run.Out.contains(
        "oklch, oklab, lab, lch, hwb, hsv, xyz-d65, xyz-d50, display-p3, srgb-linear, name"));
    // After -- a "--help" is the text.
    const TCliRun text = RunCli({"convert", "--", "--help"});
    QCOMPARE(text.ExitCode, 1);
    QCOMPARE(text.Err, QString("Cannot convert \"--help\" to color!\n"));
}

void tst_CliConvert::AllAddsTheModernNotations()
{
    const TCliRun run = RunCli({"convert", "--all", "#FF6600"});
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Err, QString());
    // The modern notations follow the nine lines, which must not change. The linear green is ((0.4
    // + 0.055) / 1.055) ^ 2.4 = 0.133.
    QCOMPARE(run.Out, OrangeLines + QString::fromUtf8("OKLCH: oklch(69.6% 0.2043 43.49)\n"
                                                      "OKLab: oklab(69.6% 0.1482 0.1406)\n"
                                                      "Lab: lab(63.16 57.05 72.65)\n"
                                                      "LCh: lch(63.2 92.4 51.9)\n"
                                                      "HWB: hwb(24 0% 0%)\n"
                                                      "HSV: hsv(24, 100%, 100%)\n"
                                                      "XYZ D65: color(xyz-d65 0.4599 0.3077 0.0352)\n"
                                                      "XYZ D50: color(xyz-d50 0.4872 0.3177 0.0268)\n"
                                                      "Display P3: color(display-p3 0.929 0.439 0.178)\n"
                                                      "sRGB linear: color(srgb-linear 1 0.133 0)\n"
                                                      "Name: Orange\n"));
}

void tst_CliConvert::ToPrintsOneNotation_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    // A single notation is printed without its label, ready for use in a script.
    QTest::newRow("one of the nine") << QStringList{"convert", "--to", "html", "255 102 0"} << "#FF6600\n";
    QTest::newRow("hsl") << QStringList{"convert", "--to=hsl", "#FF6600"} << "24,100%,50%\n";
    QTest::newRow("oklch") << QStringList{"convert", "--to", "oklch", "red"} << "oklch(62.8% 0.2577 29.23)\n";
    QTest::newRow("display-p3") << QStringList{"convert", "--to", "display-p3", "#000000"}
                                << "color(display-p3 0 0 0)\n";
    // Tomato is #FF6347, one step away in green and in blue. A name that does not fit exactly gets
    // the "almost equal" sign and the colour difference.
    QTest::newRow("near name") << QStringList{"convert", "--to", "name", "#FF6448"}
                               << QString::fromUtf16(u"\u2248 tomato (\u0394E 0.2)\n");
}

void tst_CliConvert::ToPrintsOneNotation()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    const TCliRun run = RunCli(args);
    QCOMPARE(run.Err, QString());
    QCOMPARE(run.Out, out);
    QCOMPARE(run.ExitCode, 0);
}

void tst_CliConvert::FromTakesTheModernNotations_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("detected oklch") << QStringList{"convert", "--to", "html", "oklch(62.8% 0.2577 29.23)"};
    QTest::newRow("detected color()") << QStringList{"convert", "--to", "html", "color(srgb 1 0 0)"};
    // With --from the numbers can stand alone, without the name of the function and its brackets.
    QTest::newRow("--from oklch, bare")
        << QStringList{"convert", "--from", "oklch", "--to", "html", "62.8% 0.2577 29.23"};
    QTest::newRow("--from lab") << QStringList{"convert", "--from=lab", "--to", "html",
                                               "lab(54.291 80.805 69.891)"};
    QTest::newRow("--from xyz-d65, bare")
        << QStringList{"convert", "--from", "xyz-d65", "--to", "html", "0.41239 0.21264 0.01933"};
    QTest::newRow("--from hsv") << QStringList{"convert", "--from", "hsv",
                                               "--to",    "html",   "hsv(0, 100%, 100%)"};
    QTest::newRow("--from name") << QStringList{"convert", "--from", "name", "--to", "html", "Red"};
}

void tst_CliConvert::FromTakesTheModernNotations()
{
    QFETCH(QStringList, args);
    const TCliRun run = RunCli(args);
    // The inputs are rounded figures for pure red, at the very edge of sRGB. They must give
    // exactly #FF0000, and the rounding must not bring up the note about colours outside sRGB.
    QCOMPARE(run.Err, QString());
    QCOMPARE(run.Out, QString("#FF0000\n"));
    QCOMPARE(run.ExitCode, 0);
}

void tst_CliConvert::OutsideSrgbIsNoted()
{
    const TCliRun run = RunCli({"convert", "--to", "oklch", "oklch(70% 0.4 150)"});
    QCOMPARE(run.ExitCode, 0);
    // The note goes to standard error and the code stays 0, so the output can still be piped on.
    QCOMPARE(run.Err, QString("hueset-cli: outside sRGB, mapped\n"));
    // Only the lightness is compared, which the mapping has to keep at about 70.
    QVERIFY(run.Out.startsWith("oklch(70"));
    // A calc() expression is not evaluated; the whole text is refused.
    const TCliRun calc = RunCli({"convert", "--from", "oklch", "oklch(calc(50%) 0.1 20)"});
    QCOMPARE(calc.ExitCode, 1);
    QCOMPARE(calc.Err, QString("Cannot convert \"oklch(calc(50%) 0.1 20)\" to color!\n"));
}

void tst_CliConvert::Templates_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    QTest::newRow("rgba") << QStringList{"convert", "--template", "rgba({r}, {g}, {b}, 1)", "#FF6600"}
                          << "rgba(255, 102, 0, 1)\n";
    // {HEX} gives upper-case digits without the "#", whatever the case of the input. A line end
    // follows the filled template.
    QTest::newRow("= form") << QStringList{"convert", "--template=0x{HEX}", "#ff6600"} << "0xFF6600\n";
    // The format after the colon works on the raw value: a lightness of 0.628 with .1% becomes
    // 62.8%, and a chroma of 0.2577 with .3f becomes 0.258.
    QTest::newRow("oklch") << QStringList{"convert", "--template",
                                          "{oklch.l:.1%} {oklch.c:.3f} {oklch.h:.1f}", "red"}
                           << "62.8% 0.258 29.2\n";
}

void tst_CliConvert::Templates()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    const TCliRun run = RunCli(args);
    QCOMPARE(run.Err, QString());
    QCOMPARE(run.Out, out);
    QCOMPARE(run.ExitCode, 0);
}

QTEST_GUILESS_MAIN(tst_CliConvert)
#include "tst_CliConvert.moc"
