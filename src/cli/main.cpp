// hueset-cli: the colour notations of Hueset on the command line.

#include "CliCommand.h"
#include "CliConvert.h"
#include "CliDesign.h"
#include "CliOutput.h"
#include "CliPalette.h"
#include "Version.h"
#include "storage/LocalNames.h"

#include <QCoreApplication>

#include <array>
#include <csignal>
#include <cstdio>
#include <optional>

namespace {

constexpr std::array Commands = {
    TCliCommand{u"convert", ConvertUsage, RunConvert},
    TCliCommand{u"palette", PaletteUsage, RunPalette},
    TCliCommand{u"scheme", SchemeUsage, RunScheme},
    TCliCommand{u"blend", BlendUsage, RunBlend},
    TCliCommand{u"contrast", ContrastUsage, RunContrast},
    TCliCommand{u"simulate", SimulateUsage, RunSimulate},
};

void PrintUsage(QTextStream &Stream)
{
    Stream << "Usage: hueset-cli COMMAND [OPTIONS] [ARGUMENTS]\n"
              "       hueset-cli --help | --version\n"
              "\n"
              "Commands:\n";
    for (const TCliCommand &command : Commands)
        Stream << command.Usage;
    Stream << "\nExit status: 0 done, 1 the input could not be used, 2 wrong command line.\n";
}

// True when --help or -h comes before the end of the options.
bool AsksForHelp(const QStringList &Args)
{
    for (const QString &arg : Args) {
        if (arg == u"--")
            return false;
        if (arg == u"--help" || arg == u"-h")
            return true;
    }
    return false;
}

int Run(QStringList Args, TCliStreams &Io)
{
    if (Args.isEmpty()) {
        PrintUsage(Io.Err);
        return ceUsage;
    }
    const QString first = Args.takeFirst();
    if (first == u"--help" || first == u"-h") {
        PrintUsage(Io.Out);
        return ceOk;
    }
    if (first == u"--version") {
        Io.Out << "hueset-cli " << HUESET_VERSION_TEXT << '\n';
        return ceOk;
    }
    for (const TCliCommand &command : Commands) {
        if (command.Name != first)
            continue;
        if (AsksForHelp(Args)) {
            PrintUsage(Io.Out);
            return ceOk;
        }
        const int status = command.Run(Args, Io);
        if (status == ceUsage) {
            Io.Err << '\n';
            PrintUsage(Io.Err);
        }
        return status;
    }
    Io.Err << "hueset-cli: unknown command " << first << "\n\n";
    PrintUsage(Io.Err);
    return ceUsage;
}

} // namespace

int main(int argc, char *argv[])
{
    // A file-size limit then fails the write, which is reported, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // Taken before QCoreApplication, which removes the arguments it claims for itself
    // (-qmljsdebugger); every argument belongs to the command line here.
    QStringList args;
    std::optional<QByteArray> unusable;
    for (int i = 1; i < argc; ++i) {
        const std::optional<QString> arg = DecodeLocalName(argv[i]);
        if (!arg && !unusable)
            unusable = QByteArray(argv[i]);
        args << arg.value_or(QString());
    }
    QCoreApplication app(argc, argv);
    TStandardOutput standardOutput;
    QTextStream out(&standardOutput);
    QTextStream err(stderr);
    TCliStreams io{out, err};
    // Such an argument would name another file (or colour text) than the one given.
    if (unusable) {
        err << "hueset-cli: " << UnusableNameMessage(*unusable) << '\n';
        return ceFailure;
    }
    const int status = Run(args, io);
    // Whatever the command did, output that did not arrive is a failure.
    if (!FlushStandardOutput(io))
        return ceFailure;
    return status;
}
