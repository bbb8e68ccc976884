#pragma once

// `hueset --pick`: only the picking surface, the colour printed or copied in one form.

#include "color/CopyChoice.h"
#include "color/ModernNotations.h"

#include <cstdio>
#include <functional>
#include <optional>

inline constexpr int PickExitPicked = 0;
inline constexpr int PickExitCancelled = 1;
inline constexpr int PickExitFailed = 2;

struct TPickOptions {
    /// The copy format or template the colour is given in.
    TCopyChoice Choice;
    /// The copy templates' texts, for a template choice.
    QStringList Templates;
    /// Put the colour on the clipboard instead of printing it.
    bool Copy = false;
    /// End the printed colour with a line end.
    bool NewLine = true;
    /// A modern notation to give the colour in instead of Choice.
    std::optional<TModernNotation> Modern;
};

/// Called once the outcome of the command is known, with its exit status; a copy keeps
/// running after it to serve the clipboard.
using TPickReport = std::function<void(int Status)>;

/// Runs one pick (a QApplication must exist). A template choice that cannot give a text
/// prints why to Err before any pick: PickExitFailed. A picked colour is printed as chosen to
/// Out, with a line end unless NewLine is off, or with Copy put on the clipboard, which is
/// then served until another program takes it over: PickExitPicked. A cancelled pick
/// prints nothing: PickExitCancelled. A pick that cannot run prints why to Err:
/// PickExitFailed. Report hears the status before the clipboard is served.
int RunPickCommand(const TPickOptions &Options, std::FILE *Out = stdout, std::FILE *Err = stderr,
                   const TPickReport &Report = {});
