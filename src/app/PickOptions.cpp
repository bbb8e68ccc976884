/*
 * Merges the command line with the saved copy choice into pick options, opening the settings file
 * only when the command line leaves the format open.
 */
#include "app/PickOptions.h"

#include "app/MainSettings.h"
#include "app/NotationsSettings.h"
#include "storage/SettingsFile.h"

TPickOptions PickOptionsOf(const TCommandLine &CommandLine, const QString &SettingsFileName, std::FILE *Err)
{
    TPickOptions options;
    options.Copy = CommandLine.PickCopy;
    options.NewLine = CommandLine.PickNewLine;
    options.Modern = CommandLine.PickModern;
    // An explicit format wins, even together with PickModern.
    if (CommandLine.PickFormat) {
        options.Choice = {*CommandLine.PickFormat};
        return options;
    }
    if (CommandLine.PickModern)
        return options;
    const TSettingsFile settings(SettingsFileName);
    // The flags copied above survive a failed read; only Choice and Templates stay at their
    // defaults.
    if (const std::optional<EFileError> &error = settings.ReadError()) {
        std::fprintf(Err, "hueset: %s\n", error->Message().toLocal8Bit().constData());
        std::fflush(Err);
        return options;
    }
    options.Choice = LoadMainSettings(settings.Ini(), {}).CopyChoice;
    // Templates are loaded only when the choice refers to one.
    if (options.Choice.IsTemplate())
        options.Templates = LoadNotationsSettings(settings.Ini()).Templates;
    return options;
}
