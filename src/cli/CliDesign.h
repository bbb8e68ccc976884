/*
 * Declares the entry points of the design commands together with the help texts that the command
 * table pairs with them. Each function gets the arguments behind the command name and returns the
 * exit status. On ceUsage the caller prints the whole usage, so the functions print only their own
 * reason.
 */
#pragma once

#include "CliCommand.h"

// hueset-cli scheme, blend, contrast and simulate: the design helpers of the core.

inline constexpr QStringView SchemeUsage =
    u"  scheme KIND COLOUR [--steps N]\n"
    u"      Print the colours of a scheme of COLOUR in OKLCH, one HTML colour per line, the\n"
    u"      colour first. KIND is complementary, split, analogous, triadic, tetradic, or the\n"
    u"      scales tints, shades and tones of N steps (default 11, 1 to 1000).\n";

// The default 5 and the minimum 2 are typed in here and repeat what RunBlend passes to ReadSteps,
// so the two must change together.
inline constexpr QStringView BlendUsage =
    u"  blend A B [--steps N] [--space SPACE]\n"
    u"      Print N colours (default 5, 2 to 1000) from A to B inclusive, one HTML colour per\n"
    u"      line. SPACE is srgb, srgb-linear, oklab or oklch (the default; the shorter hue arc).\n";

// The accepted level names stand here and again in the error message of RunContrast.
inline constexpr QStringView ContrastUsage =
    u"  contrast FG BG [--fix AA|AAA|LC|LCn]\n"
    u"      Print the WCAG 2 ratio of text FG on background BG (two decimals, cut), its AA\n"
    u"      and AAA marks for normal and large text, and the APCA Lc (one decimal). With\n"
    u"      --fix, print only the nearest shade of FG (same OKLCH hue and chroma) that\n"
    u"      reaches the level on BG: WCAG AA 4.5:1, AAA 7:1, or APCA |Lc| of 60 or n.\n";

inline constexpr QStringView SimulateUsage =
    u"  simulate protan|deutan|tritan|achroma COLOUR\n"
    u"      Print COLOUR as seen with protanopia, deuteranopia, tritanopia (Machado et al.\n"
    u"      2009, severity 1) or achromatopsia, as one HTML colour.\n";

int RunScheme(const QStringList &Args, TCliStreams &Io);
int RunBlend(const QStringList &Args, TCliStreams &Io);
int RunContrast(const QStringList &Args, TCliStreams &Io);
int RunSimulate(const QStringList &Args, TCliStreams &Io);
