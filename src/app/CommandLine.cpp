/*
 * Turns the command line into a TCommandLine and prints its message when the program is to end at
 * once. ReadCommandLine decodes argv and hands the usable arguments to ParseCommandLine, which
 * prints nothing itself. The checks run in a fixed order: parse errors, help, version, then the
 * option combinations and the format key. So --help still answers beside a misplaced --copy, but
 * not beside an unknown option. When ExitCode is set, the pick flags and Arguments keep their
 * defaults.
 */
#include "app/CommandLine.h"

#include "storage/AppPaths.h"
#include "storage/LocalNames.h"

#include "Version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>

#include <cstdio>

namespace {

constexpr int ExitOk = 0;
constexpr int ExitUsage = 2;

const QString ProgramName = QStringLiteral("hueset");

QString UsageLine()
{
    return QStringLiteral("Usage: %1 [options] [palette]\n").arg(ProgramName);
}

// Options that QGuiApplication and QApplication take from argv; the hidden entries let them
// through and keep their values from being taken for the palette file.
void AddQtOptions(QCommandLineParser &Parser)
{
    static const char *const withValue[] = {
        "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
        "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
        "style",       "stylesheet",         "qmljsdebugger",
    };
    static const char *const flags[] = {"reverse", "widgetcount"};
    for (const char *name : withValue) {
        // The value name in the third place is what makes the option take a value: "-style fusion"
        // uses up both words. The flags further down have none, so a word after "-reverse" stays
        // an operand.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        Parser.addOption(option);
    }
    for (const char *name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        Parser.addOption(option);
    }
}

} // namespace

TCommandLine ParseCommandLine(const QStringList &Arguments, const std::function<QString()> &SettingsFile)
{
    QCommandLineParser parser;
    // Qt's own options are words after one dash ("-style"), so no grouping of short options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Hueset, a desktop colour manager: one active colour in nine notations,\n"
                       "named colours in palette files (.hueset). Qt's own options (-style,\n"
                       "-platform, ...) are passed on to Qt."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption pick(
        QStringLiteral("pick"),
        QStringLiteral("Pick a color from the screen, print or copy it and exit (status 1 "
                       "when the pick is cancelled)."));
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral(
            "The form --pick gives the colour in: rgb, rgb-percent, bgr, html, "
            "pascal-hex, pascal-int, cpp-hex, cmyk, hsl (the nine notations), css-hex (#ff6600), "
            "css-hex-upper (#FF6600), css-rgb (rgb(255 102 0)), css-rgb-comma (rgb(255, 102, 0)), "
            "css-hsl (hsl(24deg 100% 50%)), css-hsl-comma (hsl(24, 100%, 50%)), or a modern "
            "notation: oklch, oklab, lab, lch, hwb, hsv, xyz-d65, xyz-d50, display-p3, "
            "srgb-linear, name (the nearest colour name). Without it: the copy format chosen in the "
            "window (Color > Copy format), html unless changed."),
        QStringLiteral("format"));
    const QCommandLineOption copy(QStringLiteral("copy"),
                                  QStringLiteral("With --pick: put the colour on the clipboard instead of "
                                                 "printing it (kept there after the program ends)."));
    const QCommandLineOption noNewLine(QStringLiteral("no-newline"),
                                       QStringLiteral("With --pick: print the colour without a line end."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(pick);
    parser.addOption(format);
    parser.addOption(copy);
    parser.addOption(noNewLine);
    AddQtOptions(parser);
    parser.addPositionalArgument(QStringLiteral("palette"), QStringLiteral("A palette file to open."),
                                 QStringLiteral("[palette]"));

    TCommandLine result;
    // The parser needs a program name in front.
    const QStringList parsed = Arguments.isEmpty() ? QStringList{ProgramName} : Arguments;
    // Unlike process(), parse() neither prints nor ends the program; an unknown option or a
    // missing value is only reported through errorText.
    if (!parser.parse(parsed)) {
        result.ExitCode = ExitUsage;
        result.Message = QStringLiteral("%1: %2\n%3Try '%1 --help' for more information.\n")
                             .arg(ProgramName, parser.errorText(), UsageLine());
        return result;
    }
    if (parser.isSet(help)) {
        // Qt's help text names the executable only when an application object exists; the
        // first line is ours.
        result.ExitCode = ExitOk;
        // Taking the text from section 1 on drops everything up to the first line break, which is
        // Qt's own usage line.
        result.Message = UsageLine() + parser.helpText().section(u'\n', 1);
        // An empty function is allowed and leaves the line out. The function is called nowhere
        // else, so other runs do not work out the path.
        if (SettingsFile)
            result.Message +=
                QStringLiteral("\nSettings file: %1\n").arg(QDir::toNativeSeparators(SettingsFile()));
        return result;
    }
    if (parser.isSet(version)) {
        result.ExitCode = ExitOk;
        result.Message = QStringLiteral("%1 %2\n").arg(ProgramName, QStringLiteral(HUESET_VERSION_TEXT));
        return result;
    }
    // Fills result and returns a copy of it, so a failed check can return in one statement. For
    // "--copy needs --pick" the message is "hueset: --copy needs --pick", the usage line and the
    // pointer to --help, each on its own line.
    const auto usageError = [&result](const QString &Error) {
        result.ExitCode = ExitUsage;
        // One arg() call with all three texts replaces the markers in a single pass, so a "%1"
        // typed by the user inside Error is not expanded again.
        result.Message = QStringLiteral("%1: %2\n%3Try '%1 --help' for more information.\n")
                             .arg(ProgramName, Error, UsageLine());
        return result;
    };
    // These options only modify a pick. The first one in this order is reported: --copy with
    // --format but without --pick names --format.
    for (const QCommandLineOption *option : {&format, &copy, &noNewLine}) {
        if (parser.isSet(*option) && !parser.isSet(pick))
            return usageError(QStringLiteral("--%1 needs --pick").arg(option->names().front()));
    }
    // Copy formats are searched first, so a key found in both tables means the copy format. At
    // most one of PickFormat and PickModern gets set; both stay empty without --format.
    if (parser.isSet(format)) {
        const QString key = parser.value(format);
        if (const TCopyFormatInfo *info = FindCopyFormatByKey(key))
            result.PickFormat = info->Format;
        else if (const TModernNotationInfo *modern = FindModernNotationByName(key))
            result.PickModern = modern->Notation;
        else
            return usageError(QStringLiteral("Unknown format '%1'.").arg(key));
    }
    result.Pick = parser.isSet(pick);
    result.PickCopy = parser.isSet(copy);
    result.PickNewLine = !parser.isSet(noNewLine);
    // The positional arguments do not include the program name.
    result.Arguments = parser.positionalArguments();
    return result;
}

TCommandLine ReadCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    QString refused;
    // Starts at 0 because the parser expects the program name in front. Only the first argument
    // that cannot be decoded gets a message, though each of them is left out.
    for (int index = 0; index < argc; ++index) {
        // Such a name would open another file than the one given (the same for every such name).
        if (const std::optional<QString> argument = DecodeLocalName(argv[index]))
            arguments << *argument;
        else if (refused.isEmpty())
            refused = UnusableNameMessage(argv[index]);
    }
    // argc can be 0, and then there is no program name to pass on.
    const char *argv0 = argc > 0 ? argv[0] : nullptr;
    TCommandLine result =
        ParseCommandLine(arguments, [argv0] { return SettingsFileName(ProcessExeFilePath(argv0)); });
    // Set after parsing, since ParseCommandLine returns a fresh result that knows nothing of the
    // refused argument.
    result.RefusedArgument = refused;
    // Tests whether a status is present, not its value: status 0 for --help and --version comes in
    // here too.
    if (result.ExitCode) {
        std::FILE *stream = *result.ExitCode == ExitOk ? stdout : stderr;
        std::fputs(result.Message.toLocal8Bit().constData(), stream);
        // Flushed here so that the text is out whichever way the caller then ends the program.
        std::fflush(stream);
    }
    return result;
}
