#include "app/FormMain.h"
#include "app/CommandLine.h"
#include "app/PaletteDialogs.h"
#include "picker/PickCommand.h"
#include "storage/AppPaths.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const TCommandLine commandLine = ReadCommandLine(argc, argv);
    if (commandLine.ExitCode)
        return *commandLine.ExitCode;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hueset"));
    QApplication::setDesktopFileName(QStringLiteral("org.hueset.Hueset"));
    if (commandLine.Pick)
        return RunPickCommand(commandLine.PickNotation);
    SetRunningExeFilePath(QApplication::applicationFilePath());
    TFormMain formMain(RunningExeFilePath(), commandLine.Arguments);
    // Shown over the window once it is shown.
    if (!commandLine.RefusedArgument.isEmpty())
        TPaletteDialogs(&formMain).ShowError(commandLine.RefusedArgument);
    formMain.show();
    return app.exec();
}
