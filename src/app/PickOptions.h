#pragma once

// What `hueset --pick` gives the colour in: the --format of its command line, or
// else the copy format or template chosen in the window, read from the settings file.

#include "app/CommandLine.h"
#include "picker/PickCommand.h"

#include <QString>

#include <cstdio>

/// The pick's options from CommandLine; without --format, the window's copy choice and
/// copy templates from the settings file SettingsFileName (never written). A file that
/// cannot be read gives the default format, with a warning on Err.
TPickOptions PickOptionsOf(const TCommandLine &CommandLine, const QString &SettingsFileName, std::FILE *Err);
