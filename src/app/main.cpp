#include "app/Main.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hueset"));
    TFormMain FormMain(QApplication::applicationFilePath(), QApplication::arguments().mid(1));
    FormMain.show();
    return App.exec();
}
