/*
 * Runs the colour design commands of the command line. Each Run function splits its arguments,
 * checks options and operands, converts the colour texts and prints the result of one calculation
 * from the colour core, with results on Io.Out and complaints on Io.Err. The order of the checks
 * decides the exit status: a wrong command line is found first and gives ceUsage, and only then
 * are the colour texts read, whose failure gives ceFailure. Results are printed after the last
 * check has passed, so a failed command leaves no partial output.
 */
#include "CliDesign.h"

#include "color/Apca.h"
#include "color/ColorNotations.h"
#include "color/ColorSchemes.h"
#include "color/ColorVision.h"
#include "color/Contrast.h"
#include "color/CssColor.h"
#include "color/Notations.h"
#include "color/PassingShade.h"
#include "color/TextHelpers.h"
#include "palette/ContrastMatrix.h"

#include <QHash>

#include <optional>

namespace {

// Operands and "--name value" / "--name=value" options, in any order; "--" ends the options.
struct TParsedArgs {
    QStringList Operands;
    QHash<QString, QString> Options;
};

// Known lists the accepted names without their dashes. The reason for a failure is printed here,
// so a caller that gets nullopt only returns ceUsage. A repeated option keeps its last value,
// because QHash::insert replaces the earlier one.
std::optional<TParsedArgs> ParseArgs(const QStringList &Args, const QStringList &Known, TCliStreams &Io)
{
    TParsedArgs parsed;
    bool options = true;
    for (qsizetype i = 0; i < Args.size(); ++i) {
        const QString &arg = Args[i];
        if (!options || arg.size() < 3 || !arg.startsWith(u"--")) {
            parsed.Operands << arg;
            continue;
        }
        if (arg == u"--") {
            options = false;
            continue;
        }
        const qsizetype eq = arg.indexOf(u'=');
        // For "--steps=7" eq is 7, so mid(2, 5) cuts out "steps"; without "=" the length -1 takes
        // everything after the dashes.
        const QString name = arg.mid(2, eq < 0 ? -1 : eq - 2);
        if (!Known.contains(name)) {
            Io.Err << "hueset-cli: unknown option " << arg << '\n';
            return std::nullopt;
        }
        // The value may be empty, as in "--steps=", and is judged by whoever reads the option.
        // Without "=" the next argument is used up as the value even if it starts with dashes
        // itself.
        if (eq >= 0) {
            parsed.Options.insert(name, arg.mid(eq + 1));
        } else if (++i < Args.size()) {
            parsed.Options.insert(name, Args[i]);
        } else {
            Io.Err << "hueset-cli: --" << name << " needs a value\n";
            return std::nullopt;
        }
    }
    return parsed;
}

// On false the message is already printed, with the trimmed text in it, so the callers only return
// ceFailure.
bool ReadColor(const QString &Text, TColor &Color, TCliStreams &Io)
{
    const QString trimmed = TrimText(Text).toString();
    if (TryStrToColorOrCss(trimmed, Color))
        return true;
    Io.Err << CannotConvertMessage(trimmed) << '\n';
    return false;
}

// The --steps value: a whole number from Min to MaxSchemeSteps, or Default when absent.
std::optional<int> ReadSteps(const TParsedArgs &Parsed, int Default, int Min, TCliStreams &Io)
{
    const auto it = Parsed.Options.constFind(QStringLiteral("steps"));
    if (it == Parsed.Options.cend())
        return Default;
    bool ok = false;
    const int steps = it->toInt(&ok);
    // ok has to be tested besides the range: toInt also fails for text such as "5.5" and for
    // numbers too large for an int, and its result of 0 says nothing then.
    if (!ok || steps < Min || steps > MaxSchemeSteps) {
        Io.Err << "hueset-cli: --steps must be a whole number from " << Min << " to " << MaxSchemeSteps
               << ", not " << *it << '\n';
        return std::nullopt;
    }
    return steps;
}

// EmptyForNone is false here, so clNone too gives a "#" with six digits and not an empty line.
QString Html(TColor Color)
{
    return ColorToHtmlStr(Color, u"#", false);
}

void PrintColors(const QList<TColor> &Colors, TCliStreams &Io)
{
    for (TColor color : Colors)
        Io.Out << Html(color) << '\n';
}

QString PassText(bool Passes)
{
    return Passes ? QStringLiteral("pass") : QStringLiteral("fail");
}

} // namespace

int RunScheme(const QStringList &Args, TCliStreams &Io)
{
    const auto parsed = ParseArgs(Args, {QStringLiteral("steps")}, Io);
    if (!parsed)
        return ceUsage;
    if (parsed->Operands.size() != 2) {
        Io.Err << "hueset-cli: scheme needs a KIND and a COLOUR\n";
        return ceUsage;
    }
    const auto kind = SchemeKindFromName(parsed->Operands[0]);
    if (!kind) {
        Io.Err << "hueset-cli: unknown scheme " << parsed->Operands[0] << '\n';
        return ceUsage;
    }
    // The value is checked whatever the kind is, so a bad --steps is a usage error for triadic as
    // well as for the scales.
    const auto steps = ReadSteps(*parsed, DefaultScaleSteps, 1, Io);
    if (!steps)
        return ceUsage;
    TColor color = clBlack;
    if (!ReadColor(parsed->Operands[1], color, Io))
        return ceFailure;
    PrintColors(ColorScheme(*kind, color, *steps), Io);
    return ceOk;
}

int RunBlend(const QStringList &Args, TCliStreams &Io)
{
    const auto parsed = ParseArgs(Args, {QStringLiteral("steps"), QStringLiteral("space")}, Io);
    if (!parsed)
        return ceUsage;
    if (parsed->Operands.size() != 2) {
        Io.Err << "hueset-cli: blend needs two colours\n";
        return ceUsage;
    }
    // The least count is 2 because both end colours belong to the result.
    const auto steps = ReadSteps(*parsed, 5, 2, Io);
    if (!steps)
        return ceUsage;
    // The name is kept as text so that the message below can quote it.
    const QString spaceName = parsed->Options.value(QStringLiteral("space"), QStringLiteral("oklch"));
    const auto space = BlendSpaceFromName(spaceName);
    if (!space) {
        Io.Err << "hueset-cli: unknown space " << spaceName << " (srgb, srgb-linear, oklab or oklch)\n";
        return ceUsage;
    }
    TColor first = clBlack;
    TColor second = clBlack;
    // The || stops at the first colour that cannot be read, so one run reports one bad colour.
    if (!ReadColor(parsed->Operands[0], first, Io) || !ReadColor(parsed->Operands[1], second, Io))
        return ceFailure;
    PrintColors(BlendColors(first, second, *steps, *space), Io);
    return ceOk;
}

// Works in two modes chosen by --fix: without it the function reports the contrast of the pair,
// with it the function prints one replacement for the text colour and nothing else.
int RunContrast(const QStringList &Args, TCliStreams &Io)
{
    const auto parsed = ParseArgs(Args, {QStringLiteral("fix")}, Io);
    if (!parsed)
        return ceUsage;
    if (parsed->Operands.size() != 2) {
        Io.Err << "hueset-cli: contrast needs a text colour and a background colour\n";
        return ceUsage;
    }
    // An empty level means the report. FromName also returns empty, for a name it does not know,
    // so contains() must first tell a missing option from a bad one.
    std::optional<TContrastLevel> level;
    if (parsed->Options.contains(QStringLiteral("fix"))) {
        level = TContrastLevel::FromName(parsed->Options.value(QStringLiteral("fix")));
        if (!level) {
            Io.Err << "hueset-cli: --fix takes AA, AAA, LC or LC followed by an Lc up to 108\n";
            return ceUsage;
        }
    }
    TColor text = clBlack;
    TColor background = clBlack;
    if (!ReadColor(parsed->Operands[0], text, Io) || !ReadColor(parsed->Operands[1], background, Io))
        return ceFailure;
    if (level) {
        // Only the text colour is moved; the background stays as given. No shade found is a
        // failure of the input, not of the command line.
        const std::optional<TColor> shade = NearestPassingShade(text, background, *level);
        if (!shade) {
            Io.Err << "hueset-cli: no lightness of " << Html(text) << "'s hue reaches the level on "
                   << Html(background) << '\n';
            return ceFailure;
        }
        Io.Out << Html(*shade) << '\n';
        return ceOk;
    }
    // The marks are taken from the full ratio and not from the printed text. As the decimals are
    // cut, 4.499 prints as 4.49 and not as 4.50 beside a failed AA.
    const double ratio = ContrastRatio(text, background);
    const TContrastMarks marks = ContrastMarksOf(ratio);
    // Operand order matters for the last line: APCA treats text and background differently, while
    // the WCAG ratio is the same both ways round.
    Io.Out << "WCAG ratio: " << ContrastRatioText(ratio, 2) << ":1\n"
           << "AA: " << PassText(marks.Aa) << '\n'
           << "AA large: " << PassText(marks.AaLarge) << '\n'
           << "AAA: " << PassText(marks.Aaa) << '\n'
           << "AAA large: " << PassText(marks.AaaLarge) << '\n'
           << "APCA Lc: " << QString::number(ApcaContrast(text, background), 'f', 1) << '\n';
    return ceOk;
}

int RunSimulate(const QStringList &Args, TCliStreams &Io)
{
    // The empty list of known names makes ParseArgs refuse every named option.
    const auto parsed = ParseArgs(Args, {}, Io);
    if (!parsed)
        return ceUsage;
    if (parsed->Operands.size() != 2) {
        Io.Err << "hueset-cli: simulate needs a deficiency and a COLOUR\n";
        return ceUsage;
    }
    TColorVision vision = TColorVision::Normal;
    if (!ColorVisionFromName(parsed->Operands[0], vision)) {
        Io.Err << "hueset-cli: unknown deficiency " << parsed->Operands[0]
               << " (protan, deutan, tritan or achroma)\n";
        return ceUsage;
    }
    TColor color = clBlack;
    if (!ReadColor(parsed->Operands[1], color, Io))
        return ceFailure;
    Io.Out << Html(SimulateColorVision(vision, color)) << '\n';
    return ceOk;
}
