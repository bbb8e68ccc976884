#include "app/CommandLine.h"
#include "app/DetachedRun.h"
#include "app/FormMain.h"
#include "app/PaletteDialogs.h"
#include "app/PickOptions.h"
#include "picker/PickCommand.h"
#include "storage/AppPaths.h"

#include <QApplication>

#include <optional>

int main(int argc, char *argv[])
{
    // Before the command line, whose help names the settings file in the per-user folders.
    QApplication::setApplicationName(QStringLiteral("Hueset"));
    const TCommandLine commandLine = ReadCommandLine(argc, argv);
    if (commandLine.ExitCode)
        return *commandLine.ExitCode;
    // A copy outlives the caller's wait; split before the application makes threads.
    std::optional<TDetachedRun> detached;
    if (commandLine.Pick && commandLine.PickCopy) {
        detached = TDetachedRun::Start();
        if (detached->IsCaller())
            return detached->CallerStatus();
    }
    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("org.hueset.Hueset"));
    if (commandLine.Pick) {
        const TPickOptions options =
            PickOptionsOf(commandLine, SettingsFileName(RunningExeFilePath()), stderr);
        TPickReport report;
        if (detached)
            report = [&detached](int Status) { detached->Report(Status); };
        return RunPickCommand(options, stdout, stderr, report);
    }
    SetRunningExeFilePath(QApplication::applicationFilePath());
    TFormMain formMain(RunningExeFilePath(), commandLine.Arguments);
    // Shown over the window once it is shown.
    if (!commandLine.RefusedArgument.isEmpty())
        TPaletteDialogs(&formMain).ShowError(commandLine.RefusedArgument);
    formMain.show();
    return app.exec();
}
