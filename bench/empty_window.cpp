// The peer of the whole-program start-up figure: an empty Qt main window of the
// main window's design size, started and shown the way hueset is.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty Qt window"));
    window.resize(1048, 704);
    window.show();
    return app.exec();
}
