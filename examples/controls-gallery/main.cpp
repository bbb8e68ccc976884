// controls-gallery [--screenshot FILE]
//
// Shows the custom controls. With --screenshot the window is shown, grabbed
// into FILE (PNG) as soon as it is exposed and painted, and the program exits.

#include "GalleryWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCursor>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

// Calls Done once the window is exposed and its first frame is painted.
class TExposeWatcher : public QObject {
public:
    TExposeWatcher(QWindow *Window, std::function<void()> Done) : FDone(std::move(Done))
    {
        Window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Expose && static_cast<QWindow *>(Watched)->isExposed() && FDone) {
            // Let the pending paint run first.
            QTimer::singleShot(100, this, std::exchange(FDone, nullptr));
        }
        return false;
    }

private:
    std::function<void()> FDone;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("controls-gallery"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows Hueset's custom controls."));
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the window to <file> and exit."),
                                        QStringLiteral("file"));
    parser.addOption(screenshot);
    parser.process(app);

    TGalleryWindow window;
    if (!parser.isSet(screenshot)) {
        window.show();
        return app.exec();
    }

    const QString file = parser.value(screenshot);
    // Keep the pointer off the window, so that no control is shown hot by chance.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        QCursor::setPos(screen->geometry().bottomRight());
    window.winId(); // creates the native window, so its first expose can be watched
    int result = 1;
    TExposeWatcher watcher(window.windowHandle(), [&] {
        result = window.grab().save(file, "PNG") ? 0 : 1;
        if (result != 0)
            std::fprintf(stderr, "controls-gallery: cannot write %s\n", qPrintable(file));
        app.quit();
    });
    window.show();
    QTimer::singleShot(20000, &app, [&] {
        std::fprintf(stderr, "controls-gallery: the window was never exposed\n");
        app.exit(1);
    });
    const int loop = app.exec();
    return loop != 0 ? loop : result;
}
