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
    const QRect G = QGuiApplication::primaryScreen()->geometry();
    State.counters["screen_w"] = G.width();
    State.counters["screen_h"] = G.height();
}

void BM_StartPick(benchmark::State &State)
{
    for (auto _ : State) {
        QElapsedTimer Timer;
        Timer.start();
        TScreenForm Surface(TScreenGrab::GrabScreens());
        TPaintWatch Watch(Surface);
        Surface.Start();
        while (!Watch.Painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The painted frame reaches the server before the pick counts as started.
        QCoreApplication::processEvents();
        State.SetIterationTime(Timer.nsecsElapsed() / 1e9);
        Surface.EndSelection({}, false);
        QCoreApplication::processEvents();
    }
    ReportScreen(State);
}
BENCHMARK(BM_StartPick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PeerGrabWindow(benchmark::State &State)
{
    QScreen *Screen = QGuiApplication::primaryScreen();
    const QRect G = Screen->geometry();
    for (auto _ : State) {
        QPixmap Pixmap = Screen->grabWindow(0, 0, 0, G.width(), G.height());
        benchmark::DoNotOptimize(Pixmap.cacheKey());
    }
    ReportScreen(State);
}
BENCHMARK(BM_PeerGrabWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MouseMoveUpdate(benchmark::State &State)
{
    TFormScreenPicker Dialog;
    Dialog.show();
    TScreenForm Surface(TScreenGrab::GrabScreens());
    QObject::connect(&Surface, &TScreenForm::OnSelColorChange, &Dialog, [&] {
        Dialog.pnColor->Appearance()->SetBackgroundColor(Surface.SelectedColor());
        Dialog.UpdateColorCaptions(Surface.SelectedColor());
    });
    TPaintWatch Watch(Surface);
    Surface.Start();
    while (!Watch.Painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    int Step = 0;
    for (auto _ : State) {
        const QPointF At(400 + (Step % 400) * 2.0, 300 + (Step % 300));
        ++Step;
        QMouseEvent Move(QEvent::MouseMove, At, At, At, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Surface, &Move);
        // The repaints of the surface and the dialog, flushed to the screen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    Surface.EndSelection({}, false);
}
BENCHMARK(BM_MouseMoveUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication App(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
