#pragma once

// `hueset --pick`: only the picking surface, the colour printed in one notation.

#include "color/Notations.h"

#include <cstdio>

inline constexpr int PickExitPicked = 0;
inline constexpr int PickExitCancelled = 1;
inline constexpr int PickExitFailed = 2;

/// Runs one pick (a QApplication must exist) and prints the colour in Notation with a line
/// end to Out: PickExitPicked. A cancelled pick prints nothing: PickExitCancelled. A pick that
/// cannot run prints why to Err: PickExitFailed.
int RunPickCommand(TNotation Notation, std::FILE *Out = stdout, std::FILE *Err = stderr);
