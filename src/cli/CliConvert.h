/*
 * Declares what the program needs to offer convert as a subcommand: its usage text and its entry
 * point, in the types that TCliCommand holds. The text describes the rules that RunConvert
 * applies, so the two have to change together.
 */
#pragma once

#include "CliCommand.h"

// hueset-cli convert [--from NOTATION] [--all | --to NOTATION | --template TEXT] [--] TEXT:
// the colour of TEXT in the nine notations, the modern ones or a copy template.

inline constexpr QStringView ConvertUsage =
    u"  convert [--from NOTATION] [--all | --to NOTATION | --template TEMPLATE] [--] TEXT\n"
    u"      Show the colour of TEXT in the nine notations of the main window. Without --from\n"
    u"      TEXT is read as a paste into the window reads it: Pascal HEX, HTML, RGB or Pascal\n"
    u"      INT as detected; else a CSS colour (rgb(), rgba(), hsl(), hsla(), hwb(), lab(),\n"
    u"      lch(), oklab(), oklch(), color(), #rgb, #rgba, #rrggbb, #rrggbbaa or one of the\n"
    u"      148 names) or the non-CSS hsv(); else the window's C++ HEX (0x000066FF), HSL\n"
    u"      (24,100%,50%) or CMYK (0,60,100,0) text. NOTATION is one of the nine notations\n"
    u"      rgb, rgb-percent, bgr, html, pascal-hex, pascal-int, cpp-hex, cmyk, hsl\n"
    u"      or of the modern ones\n"
    u"      oklch, oklab, lab, lch, hwb, hsv, xyz-d65, xyz-d50, display-p3, srgb-linear, name.\n"
    u"      --all adds one line per modern notation after the nine; --to prints the text of\n"
    u"      one notation alone; --template prints the colour through a copy template such\n"
    u"      as \"rgba({r}, {g}, {b}, 1)\" or \"{oklch.l:.1%} {oklch.c:.3f} {oklch.h:.1f}\".\n"
    u"      A colour outside sRGB is gamut-mapped, with a note on standard error.\n";

// Args starts after the subcommand's name. Returns ceOk once the colour is printed, ceUsage for
// bad options or a bad template, and ceFailure when TEXT cannot be read as a colour.
int RunConvert(const QStringList &Args, TCliStreams &Io);
