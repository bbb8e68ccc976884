#include "app/Main.h"
#include "settings/AppPaths.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hueset"));
    SetRunningExeFilePath(QApplication::applicationFilePath());
    TFormMain FormMain(RunningExeFilePath(), QApplication::arguments().mid(1));
    FormMain.show();
    return App.exec();
}
