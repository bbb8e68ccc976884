// Starting a pick (a grab of every screen and the surface on the screen) and the update of one
// mouse move (swatch, texts, magnifier), against QScreen::grabWindow of the same area. Runs on
// the X server of DISPLAY (a real grab); start it 1920 x 1080.

#include "controls/Panel.h"
#include "picker/ScreenGrab.h"
#include "picker/ScreenPicker.h"
#include "picker/ScreenWin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleFactory>

#include <benchmark/benchmark.h>

namespace {

// Runs events until the widget has painted once.
class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(QWidget &Widget) { Widget.installEventFilter(this); }
    bool Painted = false;

protected:
    bool eventFilter(QObject *, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint)
            Painted = true;
        return false;
    }
};

void ReportScreen(benchmark::State &State)
{
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    State.counters["screen_w"] = g.width();
    State.counters["screen_h"] = g.height();
}

void BM_StartPick(benchmark::State &State)
{
    for (auto _ : State) {
        QElapsedTimer timer;
        timer.start();
        TScreenForm surface(TScreenGrab::GrabScreens());
        TPaintWatch watch(surface);
        surface.Start();
        while (!watch.Painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The painted frame reaches the server before the pick counts as started.
        QCoreApplication::processEvents();
        State.SetIterationTime(timer.nsecsElapsed() / 1e9);
        surface.EndSelection({}, false);
        QCoreApplication::processEvents();
    }
    ReportScreen(State);
}
BENCHMARK(BM_StartPick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PeerGrabWindow(benchmark::State &State)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect g = screen->geometry();
    for (auto _ : State) {
        QPixmap pixmap = screen->grabWindow(0, 0, 0, g.width(), g.height());
        benchmark::DoNotOptimize(pixmap.cacheKey());
    }
    ReportScreen(State);
}
BENCHMARK(BM_PeerGrabWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MouseMoveUpdate(benchmark::State &State)
{
    TFormScreenPicker Dialog;
    Dialog.show();
    TScreenForm surface(TScreenGrab::GrabScreens());
    QObject::connect(&surface, &TScreenForm::OnSelColorChange, &Dialog, [&] {
        Dialog.pnColor->Appearance()->SetBackgroundColor(surface.SelectedColor());
        Dialog.UpdateColorCaptions(surface.SelectedColor());
    });
    TPaintWatch watch(surface);
    surface.Start();
    while (!watch.Painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    int step = 0;
    for (auto _ : State) {
        const QPointF at(400 + (step % 400) * 2.0, 300 + (step % 300));
        ++step;
        QMouseEvent move(QEvent::MouseMove, at, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&surface, &move);
        // The repaints of the surface and the dialog, flushed to the screen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    surface.EndSelection({}, false);
}
BENCHMARK(BM_MouseMoveUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
