// hueset-pack: packs a file into the program's resource container, or unpacks one.
//   hueset-pack [--mode 0|1|2 | --plain] [--name NAME] INPUT OUTPUT
//   hueset-pack --unpack INPUT OUTPUT
#include "settings/PackedContainer.h"
#include "settings/ZLib.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

// The 2 tells a wrong command line apart from the 1 that main returns when reading, packing,
// unpacking or writing fails.
int Usage()
{
    std::fputs("usage: hueset-pack [--mode 0|1|2 | --plain] [--name NAME] INPUT OUTPUT\n"
               "       hueset-pack --unpack INPUT OUTPUT\n",
               stderr);
    return 2;
}

// An empty optional means the file could not be opened. A file of no bytes gives an empty array
// instead, so test the optional and not the size.
std::optional<QByteArray> ReadFile(const QString &Name)
{
    QFile file(Name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// QSaveFile collects the bytes in a temporary file and puts it in place of the target only in
// commit(), so a failure at any step leaves an existing output file as it was.
bool WriteFile(const QString &Name, const QByteArray &Bytes)
{
    QSaveFile file(Name);
    return file.open(QIODevice::WriteOnly) && file.write(Bytes) == Bytes.size() && file.commit();
}

} // namespace

int main(int argc, char **argv)
{
    TPackOptions options;
    bool unpack = false;
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--unpack") == 0) {
            unpack = true;
        } else if (std::strcmp(arg, "--plain") == 0) {
            options.Scramble = false;
        } else if (std::strcmp(arg, "--mode") == 0 && i + 1 < argc) {
            const std::string mode = argv[++i];
            if (mode != "0" && mode != "1" && mode != "2")
                return Usage();
            options.Scramble = true;
            // The check above leaves exactly one digit, so "2" becomes '2' - '0' = 2. A longer
            // value such as "12" never gets this far.
            options.Mode = static_cast<TScrambleMode>(mode[0] - '0');
        } else if (std::strcmp(arg, "--name") == 0 && i + 1 < argc) {
            options.ItemName = QByteArray(argv[++i]);
        } else if (arg[0] == '-' && arg[1] != '\0') {
            // An option that lacks its value also ends here, since a trailing --name fails the i +
            // 1 < argc test. A lone dash passes as a file name.
            return Usage();
        } else {
            files.append(QString::fromLocal8Bit(arg));
        }
    }
    if (files.size() != 2)
        return Usage();

    const std::optional<QByteArray> input = ReadFile(files[0]);
    if (!input) {
        std::fprintf(stderr, "hueset-pack: cannot read %s\n", qPrintable(files[0]));
        return 1;
    }
    QByteArray output;
    if (unpack) {
        output = *input;
        try {
            if (UnpackContainer(output) != pcrOk) {
                std::fprintf(stderr, "hueset-pack: %s is not a valid container\n", qPrintable(files[0]));
                return 1;
            }
        } catch (const EZDecompressionError &e) {
            std::fprintf(stderr, "hueset-pack: %s: %s\n", qPrintable(files[0]), e.what());
            return 1;
        }
    } else {
        try {
            output = PackContainer(*input, options);
        } catch (const std::length_error &e) {
            std::fprintf(stderr, "hueset-pack: %s\n", e.what());
            return 1;
        }
    }
    // Reached only once the whole result is in memory, so a failed conversion does not touch the
    // output file.
    if (!WriteFile(files[1], output)) {
        std::fprintf(stderr, "hueset-pack: cannot write %s\n", qPrintable(files[1]));
        return 1;
    }
    return 0;
}
