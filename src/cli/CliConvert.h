#pragma once

#include "CliCommand.h"

// hueset-cli convert [--from NOTATION] [--] TEXT: the colour of TEXT in the nine notations.

inline constexpr QStringView ConvertUsage =
    u"  convert [--from NOTATION] [--] TEXT\n"
    u"      Show the colour of TEXT in the nine notations of the main window. Without --from\n"
    u"      TEXT is read as a paste into the window reads it: Pascal HEX, HTML, RGB or Pascal\n"
    u"      INT as detected; else a CSS colour (rgb(), rgba(), hsl(), hsla(), #rgb, #rgba,\n"
    u"      #rrggbb, #rrggbbaa or one of the 148 names); else the window's C++ HEX\n"
    u"      (0x000066FF), HSL (24,100%,50%) or CMYK (0,60,100,0) text. NOTATION is one of\n"
    u"      rgb, rgb-percent, bgr, html, pascal-hex, pascal-int, cpp-hex, cmyk, hsl.\n";

int RunConvert(const QStringList &Args, TCliStreams &Io);
