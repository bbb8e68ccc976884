/*
 * Implements the convert subcommand: it reads the options, parses one text into a colour and
 * prints that colour in the chosen form. The work runs in a fixed order, options, then template,
 * then text, and the first failure ends it with a message on the error stream and a nonzero exit
 * code. Results go to the output stream alone, so they can be piped apart from notes and errors.
 */
#include "CliConvert.h"

#include "color/ColorNotations.h"
#include "color/CopyTemplate.h"
#include "color/ModernNotations.h"
#include "color/Notations.h"
#include "color/PasteDetection.h"
#include "color/TextHelpers.h"

namespace {

// A notation of the nine or a modern one, by its command-line name.
struct TAnyNotation {
    // At most one of the two pointers is set; both null means that no notation was given.
    const TNotationInfo *Nine = nullptr;
    const TModernNotationInfo *Modern = nullptr;
    bool IsSet() const { return Nine || Modern; }
};

bool TryFindNotation(const QString &Name, TAnyNotation &Notation)
{
    // The nine are searched first, so they win if a name is in both tables. A failed search leaves
    // both pointers null.
    Notation.Nine = FindNotationByName(Name);
    Notation.Modern = Notation.Nine ? nullptr : FindModernNotationByName(Name);
    return Notation.IsSet();
}

struct TConvertOptions {
    TAnyNotation From;
    TAnyNotation To;
    bool All = false;
    // Kept apart from the text so that an empty template still counts as given.
    bool HasTemplate = false;
    QString Template;
    QStringList Texts;
};

// The value of an option given as "--name VALUE" or "--name=VALUE"; false when not this option.
bool TakeValue(const QStringList &Args, qsizetype &I, QStringView Name, QString &Value, bool &Missing)
{
    const QString &arg = Args[I];
    Missing = false;
    if (arg == Name) {
        if (++I == Args.size()) {
            Missing = true;
            return true;
        }
        Value = Args[I];
        return true;
    }
    // For "--to=rgb" the character at index 4 is the equals sign and the value starts at 5. A
    // longer name such as "--tone" fails this test, and "--to=" gives an empty value rather than a
    // missing one.
    if (arg.size() > Name.size() && arg.startsWith(Name) && arg[Name.size()] == u'=') {
        Value = arg.mid(Name.size() + 1);
        return true;
    }
    return false;
}

bool ParseOptions(const QStringList &Args, TConvertOptions &Options, TCliStreams &Io)
{
    bool options = true;
    for (qsizetype i = 0; i < Args.size(); ++i) {
        const QString &arg = Args[i];
        // A lone "-" counts as text, as does everything after "--"; a text that starts with a dash
        // and is longer needs "--" before it.
        if (!options || arg.size() < 2 || !arg.startsWith(u'-')) {
            Options.Texts << arg;
            continue;
        }
        if (arg == u"--") {
            options = false;
            continue;
        }
        if (arg == u"--all") {
            Options.All = true;
            continue;
        }
        QString value;
        bool missing = false;
        if (TakeValue(Args, i, u"--from", value, missing) || TakeValue(Args, i, u"--to", value, missing)) {
            // The reference still names the option here, even when TakeValue has moved i on to the
            // value.
            const bool from = arg.startsWith(u"--from");
            if (missing) {
                Io.Err << "hueset-cli: " << (from ? "--from" : "--to") << " needs a notation\n";
                return false;
            }
            if (!TryFindNotation(value, from ? Options.From : Options.To)) {
                Io.Err << "hueset-cli: unknown notation " << value << '\n';
                return false;
            }
            continue;
        }
        if (TakeValue(Args, i, u"--template", value, missing)) {
            if (missing) {
                Io.Err << "hueset-cli: --template needs a template\n";
                return false;
            }
            Options.HasTemplate = true;
            Options.Template = value;
            continue;
        }
        Io.Err << "hueset-cli: unknown option " << arg << '\n';
        return false;
    }
    // Each kind counts once however often it was given; a repeated --to or --template simply
    // replaces the earlier value.
    if (int(Options.All) + int(Options.To.IsSet()) + int(Options.HasTemplate) > 1) {
        Io.Err << "hueset-cli: --all, --to and --template exclude one another\n";
        return false;
    }
    if (Options.Texts.size() != 1) {
        Io.Err << "hueset-cli: convert needs exactly one TEXT\n";
        return false;
    }
    return true;
}

// The colour of the text; Parsed is the text the message quotes when it fails.
bool TryParseText(const TConvertOptions &Options, TParsedColor &Color, QString &Parsed)
{
    const QString &text = Options.Texts[0];
    // A notation named by --from is the only one tried; there is no fallback to detection.
    if (Options.From.Nine) {
        Parsed = NotationParserText(Options.From.Nine->Notation, text);
        // The reset clears what the parser below does not set, since it fills only the colour
        // value.
        Color = {};
        return TryParseNotationText(Options.From.Nine->Notation, Parsed, Color.Color);
    }
    Parsed = TrimText(text).toString();
    if (Options.From.Modern)
        return TryParseModernNotation(Options.From.Modern->Notation, Parsed, Color);
    // As a paste reads it, the modern CSS forms telling whether they were mapped.
    TColor color = clBlack;
    // The order matters: the first reader that accepts the text decides its meaning, and the paste
    // reader gets only what the other two refused.
    if (TryStrToColor(Parsed, color)) {
        Color = {};
        Color.Color = color;
        return true;
    }
    if (TryParseModernColor(Parsed, Color))
        return true;
    if (!TryPasteStrToColor(Parsed, color))
        return false;
    Color = {};
    Color.Color = color;
    return true;
}

} // namespace

int RunConvert(const QStringList &Args, TCliStreams &Io)
{
    TConvertOptions options;
    if (!ParseOptions(Args, options, Io))
        return ceUsage;
    // The template is checked before the text, so a bad one is a usage error even if the text is
    // bad too.
    TCopyTemplate copyTemplate;
    if (options.HasTemplate) {
        TTemplateError error;
        if (!TCopyTemplate::TryParse(options.Template, copyTemplate, error)) {
            Io.Err << "hueset-cli: bad template: " << TemplateErrorMessage(error) << '\n';
            return ceUsage;
        }
    }

    TParsedColor parsed;
    QString parsedText;
    if (!TryParseText(options, parsed, parsedText)) {
        Io.Err << CannotConvertMessage(parsedText) << '\n';
        return ceFailure;
    }
    const TColor color = parsed.Color;
    // The note does not change the exit code; the mapped colour is still printed.
    if (parsed.OutsideSrgb)
        Io.Err << "hueset-cli: outside sRGB, mapped\n";

    // ParseOptions lets at most one of these forms through, so the order of the tests decides
    // nothing.
    if (options.HasTemplate) {
        Io.Out << copyTemplate.Format(color) << '\n';
        return ceOk;
    }
    if (options.To.Nine) {
        Io.Out << FormatNotation(options.To.Nine->Notation, color) << '\n';
        return ceOk;
    }
    if (options.To.Modern) {
        Io.Out << FormatModernNotation(options.To.Modern->Notation, color) << '\n';
        return ceOk;
    }
    // Reached with --all or with no form chosen; both print the nine labelled lines first.
    for (const TNotationInfo &info : NotationTable)
        Io.Out << info.Label << ' ' << FormatNotation(info.Notation, color) << '\n';
    if (options.All) {
        for (const TModernNotationInfo &info : ModernNotationTable)
            Io.Out << info.Label << ' ' << FormatModernNotation(info.Notation, color) << '\n';
    }
    return ceOk;
}
