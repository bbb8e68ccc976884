#include "app/Main.h"
#include "app/CommandLine.h"
#include "picker/PickCommand.h"
#include "settings/AppPaths.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const TCommandLine CommandLine = ReadCommandLine(argc, argv);
    if (CommandLine.ExitCode)
        return *CommandLine.ExitCode;
    QApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hueset"));
    QApplication::setDesktopFileName(QStringLiteral("org.hueset.Hueset"));
    if (CommandLine.Pick)
        return RunPickCommand(CommandLine.PickNotation);
    SetRunningExeFilePath(QApplication::applicationFilePath());
    TFormMain FormMain(RunningExeFilePath(), CommandLine.Arguments);
    FormMain.show();
    return App.exec();
}
