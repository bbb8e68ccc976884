#pragma once

// The program's own command line, read before any application object exists, so that
// --help and --version answer on a machine without a display.

#include "color/CopyFormats.h"
#include "color/ModernNotations.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

/// What the command line asks for.
struct TCommandLine {
    /// Set when the program ends at once with this status: 0 for --help and --version,
    /// 2 for a wrong command line.
    std::optional<int> ExitCode;
    /// What to print before ending: to standard output with status 0, else to standard error.
    QString Message;
    /// The operands (the palette file to open first) for the main window.
    QStringList Arguments;
    /// Set when an argument was not valid UTF-8, and so could not name its file: the message
    /// that names it (escaped). Such an argument is left out of Arguments.
    QString RefusedArgument;
    /// --pick: run only the picking surface and print the colour in PickFormat (--format KEY,
    /// a key of CopyFormatTable); without --format, in the copy format chosen in the window.
    bool Pick = false;
    std::optional<TCopyFormat> PickFormat;
    /// --format with a modern notation's name (oklch, lab, ..., name): the colour in that
    /// notation instead of PickFormat.
    std::optional<TModernNotation> PickModern;
    /// --copy: put the colour on the clipboard instead of printing it.
    bool PickCopy = false;
    /// --no-newline: print the colour without a line end.
    bool PickNewLine = true;
};

/// Reads Arguments, the program's name first. Qt's own options (-style, -platform, ...) are
/// accepted and left for QApplication, which reads them again from argv. The help names the
/// settings file SettingsFile gives (asked only for the help).
TCommandLine ParseCommandLine(const QStringList &Arguments,
                              const std::function<QString()> &SettingsFile = {});

/// ParseCommandLine over argv, each argument read as UTF-8 (as Qt reads file names); one that
/// is not valid UTF-8 is left out and named in RefusedArgument. The help names this program's
/// settings file (the application name must be set). Prints the message when the program ends
/// here.
TCommandLine ReadCommandLine(int argc, char *argv[]);
