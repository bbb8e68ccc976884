#include "app/CommandLine.h"
#include "app/FormMain.h"
#include "picker/PickCommand.h"
#include "storage/AppPaths.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before the command line, whose help names the settings file in the per-user folders.
    QApplication::setApplicationName(QStringLiteral("Hueset"));
    const TCommandLine commandLine = ReadCommandLine(argc, argv);
    if (commandLine.ExitCode)
        return *commandLine.ExitCode;
    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("org.hueset.Hueset"));
    if (commandLine.Pick)
        return RunPickCommand(commandLine.PickNotation);
    SetRunningExeFilePath(QApplication::applicationFilePath());
    TFormMain formMain(RunningExeFilePath(), commandLine.Arguments);
    formMain.show();
    return app.exec();
}
