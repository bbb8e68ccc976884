/*
 * Declares the palette command and the help text that the command table pairs with it. The numbers
 * in the text are typed in and not taken from constants: 2000 has to follow MaxContrastColors, and
 * the default 8 and the range 2 to 64 have to follow the limits that RunFromImage checks. The list
 * of formats likewise stands a second time in the message for an unknown format. In the text of
 * show, the doubled backslash makes the help print a backslash and an n instead of breaking the
 * line.
 */
#pragma once

#include "CliCommand.h"

// hueset-cli palette show FILE | palette convert IN OUT [--to FORMAT] |
// palette from-image IMAGE [--colors N] [--to FORMAT] [OUT]: palette files.

inline constexpr QStringView PaletteUsage =
    u"  palette show FILE\n"
    u"      Load a palette file (JSON, INI, GIMP palette, Adobe Swatch Exchange or hex list,\n"
    u"      detected from the content) and print its format, name, author and comment, the\n"
    u"      number of swatches that could not be kept if any, then one line per colour: group\n"
    u"      index, TAB, HTML colour, TAB, name. Line breaks in the texts are printed as \\n.\n"
    u"  palette convert [--to FORMAT] [--] IN OUT\n"
    u"      Load the palette file IN and write it to OUT. FORMAT is json (indented, the\n"
    u"      default), json-compact, ini, gpl, ase, css (custom properties on :root), hex,\n"
    u"      tokens (W3C Design Tokens JSON), scss (SCSS variables) or tailwind (a Tailwind\n"
    u"      CSS v4 @theme block of --color-* variables).\n"
    u"      FILE, IN and OUT may be \"-\": standard input for FILE and IN, standard output for\n"
    u"      OUT. A palette file is a regular file or standard input of at most 1 GiB.\n"
    u"  palette contrast [--csv] FILE\n"
    u"      Print every ordered pair of the palette's colours (at most 2000 colours) as text\n"
    u"      on background: HTML colours, WCAG ratio (two decimals, cut), grade and APCA Lc,\n"
    u"      TAB-separated; with --csv, a CSV table with AA and AAA marks for normal and\n"
    u"      large text.\n"
    u"  palette from-image [--colors N] [--to FORMAT] [--] IMAGE [OUT]\n"
    u"      Extract the N dominant colours (default 8, 2 to 64) of the image file IMAGE (PNG,\n"
    u"      JPEG, GIF, BMP, WebP, TIFF, ...; the first frame of an animation) as a palette of\n"
    u"      one group named after the file, each colour named by the nearest CSS name and its\n"
    u"      share (\"tomato, 23 %\"), largest share first. The palette is written to OUT, or\n"
    u"      printed when OUT is missing or \"-\"; FORMAT as for convert.\n";

// Args may be empty, which gives ceUsage and a message naming the actions. ceFailure covers input
// that cannot be used and output that cannot be written.
int RunPalette(const QStringList &Args, TCliStreams &Io);
