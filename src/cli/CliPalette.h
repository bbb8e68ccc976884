#pragma once

#include "CliCommand.h"

// hueset-cli palette show FILE | palette convert IN OUT [--to FORMAT]: palette files.

inline constexpr QStringView PaletteUsage =
    u"  palette show FILE\n"
    u"      Load a palette file (JSON or INI, detected from the content) and print its format,\n"
    u"      name, author and comment, then one line per colour: group index, TAB, HTML colour,\n"
    u"      TAB, name. Line breaks in the texts are printed as \\n.\n"
    u"  palette convert [--to FORMAT] [--] IN OUT\n"
    u"      Load the palette file IN and write it to OUT. FORMAT is json (indented, the\n"
    u"      default), json-compact or ini.\n"
    u"      FILE, IN and OUT may be \"-\": standard input for FILE and IN, standard output for\n"
    u"      OUT. A palette file is a regular file or standard input of at most 1 GiB.\n";

int RunPalette(const QStringList &Args, TCliStreams &Io);
