// hueset-pack: packs a file into the program's resource container, or unpacks one.
//   hueset-pack [--mode 0|1|2 | --plain] [--name NAME] INPUT OUTPUT
//   hueset-pack --unpack INPUT OUTPUT
#include "storage/FileError.h"
#include "storage/FileIo.h"
#include "storage/PackedContainer.h"
#include "storage/ZLib.h"

#include <QStringList>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Usage()
{
    std::fputs("usage: hueset-pack [--mode 0|1|2 | --plain] [--name NAME] INPUT OUTPUT\n"
               "       hueset-pack --unpack INPUT OUTPUT\n",
               stderr);
    return 2;
}

// The program unpacks no more than this, so a larger input is of no use to it.
constexpr qint64 MaxInputSize = ZMaxDecompressedSize;

// Returns the exit status, so main can end with "return Fail(...)"; 1 means the work failed, while
// 2 from Usage means the command line was wrong.
int Fail(const QString &Message)
{
    std::fprintf(stderr, "hueset-pack: %s\n", qPrintable(Message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    TPackOptions options;
    bool unpack = false;
    QStringList files;
    // Options and file names may be mixed in any order, and the last of --mode and --plain decides
    // Scramble.
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--unpack") == 0) {
            unpack = true;
        } else if (std::strcmp(arg, "--plain") == 0) {
            options.Scramble = false;
        } else if (std::strcmp(arg, "--mode") == 0 && i + 1 < argc) {
            // The i + 1 < argc test makes this read valid; a trailing --mode with no value drops
            // through to the usage message instead.
            const std::string mode = argv[++i];
            if (mode != "0" && mode != "1" && mode != "2")
                return Usage();
            options.Scramble = true;
            // The check above leaves exactly one digit, so "2" gives '2' - '0' = 2.
            options.Mode = static_cast<TScrambleMode>(mode[0] - '0');
        } else if (std::strcmp(arg, "--name") == 0 && i + 1 < argc) {
            options.ItemName = QByteArray(argv[++i]);
        } else if (arg[0] == '-' && arg[1] != '\0') {
            // A lone "-" does not get here and counts as a file name.
            return Usage();
        } else {
            files.append(QString::fromLocal8Bit(arg));
        }
    }
    // The first name is the input and the second the output. Packing options given with --unpack
    // are accepted but have no effect.
    if (files.size() != 2)
        return Usage();

    try {
        const QByteArray input = ReadWholeFile(files[0], MaxInputSize);
        QByteArray output;
        if (unpack) {
            // UnpackContainer replaces the contents of its argument, so it is handed a copy of the
            // input.
            output = input;
            if (UnpackContainer(output) != pcrOk)
                return Fail(QStringLiteral("%1 is not a valid container").arg(files[0]));
        } else {
            output = PackContainer(input, options);
        }
        // Writing comes last, so a failed read, pack or unpack returns before the output path is
        // touched.
        WriteFileAtomically(files[1], output);
    } catch (const EZDecompressionError &e) {
        return Fail(files[0] + QStringLiteral(": ") + e.Message());
    } catch (const EHuesetError &e) {
        return Fail(e.Message());
    }
    return 0;
}
