// The drag step and the plot of bench/drag_bench.cpp (BM_DragStep, BM_Plot), on the same curves
// and with the same moves, and the drag of the end point of points stacked on one spot
// (bench/degenerate_bench.cpp), as functions that one file exports both to the browser's benchmark
// module and to its native twin (webbench_native.cpp), so that both time the same code.
#include "benchpoints.h"
#include "benchwindow.h"
#include "curvefixtures.h"
#include "degeneratepoints.h"

#include <cstdint>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#define BENCH_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#include <chrono>
#define BENCH_EXPORT
#endif

namespace {

// Milliseconds: performance.now() in the browser.
double now()
{
#ifdef __EMSCRIPTEN__
    return emscripten_get_now();
#else
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

std::unique_ptr<BenchWindow> window;

} // namespace

extern "C" {

// What webbench_run measures.
enum { dragstep = 0, plot = 1, stackeddrag = 2 };

// A fresh window on the benchmark curve of this size, then count drag steps (after the pick and
// the first move, as BM_DragStep) or count plots (as BM_Plot); the milliseconds they took, the
// set-up and a few warming runs left out.
BENCH_EXPORT double webbench_run(int what, int points, int order, int count)
{
    window = std::make_unique<BenchWindow>(
        curve(what == stackeddrag ? degeneratepoints(points, stacked) : benchpoints(points), order));
    BenchWindow& w = *window;
    constexpr int warming = 3;
    int step = 0;
    if (what != plot) {
        w.pickmiddle();
        if (what == stackeddrag)
            w.state.grabbed = 0;
        w.firstmove();
        while (step < warming)
            w.dragstep(++step);
    } else {
        for (int i = 0; i < warming; ++i)
            w.plot();
    }
    const double start = now();
    if (what != plot)
        for (int i = 0; i < count; ++i)
            w.dragstep(++step);
    else
        for (int i = 0; i < count; ++i)
            w.plot();
    return now() - start;
}

// FNV-1a of the last run's picture: the browser's must be the native one's.
BENCH_EXPORT std::uint32_t webbench_picture()
{
    std::uint32_t hash = 2166136261u;
    const Canvas& canvas = window->form.canvas();
    const Pixel* p = canvas.data();
    for (long i = 0, n = static_cast<long>(canvas.width()) * canvas.height(); i < n; ++i)
        hash = (hash ^ static_cast<std::uint32_t>(p[i])) * 16777619u;
    return hash;
}

} // extern "C"
