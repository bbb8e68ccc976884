// hueset-cli: the colour notations of Hueset on the command line.

#include "CliCommand.h"
#include "CliConvert.h"
#include "CliDesign.h"
#include "CliPalette.h"
#include "Version.h"

#include <QCoreApplication>

#include <array>
#include <cstdio>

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

} // namespace

int main(int argc, char *argv[])
{
    // Taken before QCoreApplication, which removes the arguments it claims for itself
    // (-qmljsdebugger); every argument belongs to the command line here.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    TCliStreams io{out, err};

    if (args.isEmpty()) {
        PrintUsage(err);
        return ceUsage;
    }
    const QString first = args.takeFirst();
    if (first == u"--help" || first == u"-h") {
        PrintUsage(out);
        return ceOk;
    }
    if (first == u"--version") {
        out << "hueset-cli " << HUESET_VERSION_TEXT << '\n';
        return ceOk;
    }
    for (const TCliCommand &command : Commands) {
        if (command.Name != first)
            continue;
        if (AsksForHelp(args)) {
            PrintUsage(out);
            return ceOk;
        }
        const int status = command.Run(args, io);
        if (status == ceUsage) {
            err << '\n';
            PrintUsage(err);
        }
        return status;
    }
    err << "hueset-cli: unknown command " << first << "\n\n";
    PrintUsage(err);
    return ceUsage;
}
