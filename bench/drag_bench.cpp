#include "curvefixtures.h"
#include "tform1.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// The window draws into its own image; no screen is needed.
QApplication& application()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// One whole drag step: erase the last preview, redraw the markers, move the point, sample the
// curve and both traces, and draw them.
void BM_DragStep(benchmark::State& bench)
{
    application();
    const int points = static_cast<int>(bench.range(0));
    const int order = static_cast<int>(bench.range(1));
    std::mt19937 random(static_cast<std::mt19937::result_type>(points * 1000 + order));
    std::uniform_int_distribution<int> x(0, 460), y(0, 430);
    CurveState state;
    state.lastpoint = -1;
    for (int i = 0; i < points; ++i)
        appendpoint(state, x(random), y(random));
    state.order = order;
    DragTables drag;
    TForm1 form(state, drag);
    state.adding = false;
    state.grabbed = points / 2;
    int step = 0;
    for (auto _ : bench) {
        ++step;
        form.ratamou(200 + step % 40, 200 + step % 30);
    }
    benchmark::DoNotOptimize(drag.dragcurvelast);
}

} // namespace

BENCHMARK(BM_DragStep)
    ->ArgNames({"points", "order"})
    ->Args({10, 4})
    ->Args({201, 4})
    ->Args({201, 50})
    ->Args({201, 201})
    ->Unit(benchmark::kMillisecond);
