#pragma once

#include "CliCommand.h"

// hueset-cli convert [--from NOTATION] [--] TEXT: the colour of TEXT in the nine notations.

inline constexpr QStringView ConvertUsage =
    u"  convert [--from NOTATION] [--] TEXT\n"
    u"      Show the colour of TEXT in the nine notations of the main window. Without --from\n"
    u"      the notation is detected (Pascal HEX, HTML, RGB or Pascal INT). NOTATION is one of\n"
    u"      rgb, rgb-percent, bgr, html, pascal-hex, pascal-int, cpp-hex, cmyk, hsl.\n";

int RunConvert(const QStringList &Args, TCliStreams &Io);
