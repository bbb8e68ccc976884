#include "app/CommandLine.h"

#include "Version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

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
    static const char *const WithValue[] = {
        "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
        "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
        "style",       "stylesheet",         "qmljsdebugger",
    };
    static const char *const Flags[] = {"reverse", "widgetcount"};
    for (const char *Name : WithValue) {
        QCommandLineOption Option(QString::fromLatin1(Name), QString(), QStringLiteral("value"));
        Option.setFlags(QCommandLineOption::HiddenFromHelp);
        Parser.addOption(Option);
    }
    for (const char *Name : Flags) {
        QCommandLineOption Option(QString::fromLatin1(Name));
        Option.setFlags(QCommandLineOption::HiddenFromHelp);
        Parser.addOption(Option);
    }
}

} // namespace

TCommandLine ParseCommandLine(const QStringList &Arguments)
{
    QCommandLineParser Parser;
    // Qt's own options are words after one dash ("-style"), so no grouping of short options.
    Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    Parser.setApplicationDescription(
        QStringLiteral("Hueset, a desktop colour manager: one active colour in nine notations,\n"
                       "named colours in palette files (.hueset). Qt's own options (-style,\n"
                       "-platform, ...) are passed on to Qt."));
    const QCommandLineOption Help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption Version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption Pick(QStringLiteral("pick"),
                                  QStringLiteral("Pick a color from the screen, print it and exit (status 1 "
                                                 "when the pick is cancelled)."));
    const QCommandLineOption Format(
        QStringLiteral("format"),
        QStringLiteral("The notation --pick prints: rgb, rgb-percent, bgr, html "
                       "(the default), pascal-hex, pascal-int, cpp-hex, cmyk, hsl."),
        QStringLiteral("notation"));
    Parser.addOption(Help);
    Parser.addOption(Version);
    Parser.addOption(Pick);
    Parser.addOption(Format);
    AddQtOptions(Parser);
    Parser.addPositionalArgument(QStringLiteral("palette"), QStringLiteral("A palette file to open."),
                                 QStringLiteral("[palette]"));

    TCommandLine Result;
    // The parser needs a program name in front.
    const QStringList Parsed = Arguments.isEmpty() ? QStringList{ProgramName} : Arguments;
    if (!Parser.parse(Parsed)) {
        Result.ExitCode = ExitUsage;
        Result.Message = QStringLiteral("%1: %2\n%3Try '%1 --help' for more information.\n")
                             .arg(ProgramName, Parser.errorText(), UsageLine());
        return Result;
    }
    if (Parser.isSet(Help)) {
        // Qt's help text names the executable only when an application object exists; the
        // first line is ours.
        Result.ExitCode = ExitOk;
        Result.Message = UsageLine() + Parser.helpText().section(u'\n', 1);
        return Result;
    }
    if (Parser.isSet(Version)) {
        Result.ExitCode = ExitOk;
        Result.Message = QStringLiteral("%1 %2\n").arg(ProgramName, QStringLiteral(HUESET_VERSION_TEXT));
        return Result;
    }
    if (Parser.isSet(Format)) {
        const TNotationInfo *Notation = FindNotationByName(Parser.value(Format));
        if (!Notation || !Parser.isSet(Pick)) {
            const QString Error = Notation
                                      ? QStringLiteral("--format needs --pick")
                                      : QStringLiteral("Unknown notation '%1'.").arg(Parser.value(Format));
            Result.ExitCode = ExitUsage;
            Result.Message = QStringLiteral("%1: %2\n%3Try '%1 --help' for more information.\n")
                                 .arg(ProgramName, Error, UsageLine());
            return Result;
        }
        Result.PickNotation = Notation->Notation;
    }
    Result.Pick = Parser.isSet(Pick);
    Result.Arguments = Parser.positionalArguments();
    return Result;
}

TCommandLine ReadCommandLine(int argc, char *argv[])
{
    QStringList Arguments;
    for (int Index = 0; Index < argc; ++Index)
        Arguments << QString::fromLocal8Bit(argv[Index]);
    TCommandLine Result = ParseCommandLine(Arguments);
    if (Result.ExitCode) {
        std::FILE *Stream = *Result.ExitCode == ExitOk ? stdout : stderr;
        std::fputs(Result.Message.toLocal8Bit().constData(), Stream);
        std::fflush(Stream);
    }
    return Result;
}
