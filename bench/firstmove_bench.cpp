// The moves that come first, each beside the ordinary later move of the same curve on the same
// picture: the first move after a pick, after start and after a resize, and a drag just past the
// picture's right edge. The curve is spread over the whole picture, as on a large screen at scale
// 1. Only the event named is timed; what comes between (the pick, the release, a resize) is not.
#include "benchpoints.h"
#include "benchwindow.h"
#include "curvefixtures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include <unistd.h>

namespace {

enum Shape { spread, random };
enum Event { later, pickmove, pick, startmove, resizemove, pastedge, pastedgelater };

// The benchmark's points scaled from the designed drawing area to the picture, or seeded random
// ones over the picture.
std::vector<TPoint> points(int count, Shape shape, int width, int height)
{
    std::vector<TPoint> p = benchpoints(count);
    std::mt19937 generator(12345);
    std::uniform_int_distribution<int> x(0, width - 1), y(0, height - 1);
    for (TPoint& point : p)
        point = shape == random ? TPoint{x(generator), y(generator)}
                                : TPoint{point.X * (width - 1) / 459, point.Y * (height - 1) / 429};
    return p;
}

struct Window {
    Window(const benchmark::State& bench)
        : width(static_cast<int>(bench.range(2))), height(static_cast<int>(bench.range(3))),
          curve(::curve(points(static_cast<int>(bench.range(0)), static_cast<Shape>(bench.range(5)), width, height),
                        static_cast<int>(bench.range(1)))),
          w(std::make_unique<BenchWindow>(curve))
    {
        restart();
    }
    // A window just started, at the picture's size, with its first drag's pick done.
    void restart()
    {
        w = std::make_unique<BenchWindow>(curve);
        w->form.resize(width, height);
        home = w->state.points[w->state.lastpoint / 2];
        w->press(home.X, home.Y);
    }
    // A move near the picked point's home, or just past the right edge; the step-th differs
    // from the one before in both coordinates.
    TPoint near(int step) const { return {home.X + step % 40, home.Y + step % 30}; }
    TPoint past(int step) const { return {width + 2 + step % 3, home.Y + step % 30}; }

    int width, height;
    CurveState curve;
    std::unique_ptr<BenchWindow> w;
    TPoint home{};
};

template <class Body>
double timed(Body body)
{
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FirstMoves(benchmark::State& bench)
{
    Window window(bench);
    BenchWindow* w = window.w.get();
    const Event event = static_cast<Event>(bench.range(4));
    int step = 0;
    w->move(window.near(step).X, window.near(step).Y);
    for (auto _ : bench) {
        ++step;
        double seconds = 0;
        switch (event) {
        case later:
            seconds = timed([&] { w->move(window.near(step).X, window.near(step).Y); });
            break;
        case pastedgelater:
            seconds = timed([&] { w->move(window.past(step).X, window.past(step).Y); });
            break;
        case pastedge:
            // From inside to just past the edge and back: each move draws the lines that cross it.
            seconds = timed([&] {
                const TPoint p = step % 2 ? window.past(step) : window.near(step);
                w->move(p.X, p.Y);
            });
            break;
        case pickmove:
        case pick: {
            const int picked = w->state.grabbed;
            w->release(0, 0);
            w->state.points[picked] = window.home;
            if (event == pick) {
                seconds = timed([&] { w->press(window.home.X, window.home.Y); });
            } else {
                w->press(window.home.X, window.home.Y);
                seconds = timed([&] { w->move(window.near(step).X, window.near(step).Y); });
            }
            if (event == pick)
                w->move(window.near(step).X, window.near(step).Y);
            break;
        }
        case startmove:
            window.restart();
            w = window.w.get();
            seconds = timed([&] { w->move(window.near(step).X, window.near(step).Y); });
            break;
        case resizemove:
            // One pixel narrower and back, as a window's edge dragged a little.
            w->form.resize(window.width - 1, window.height);
            w->platform.repainted.clear();
            w->form.resize(window.width, window.height);
            w->platform.repainted.clear();
            seconds = timed([&] { w->move(window.near(step).X, window.near(step).Y); });
            break;
        }
        bench.SetIterationTime(seconds);
    }
}

// points, order, width, height, event, shape. A fixed count of iterations: the untimed part of
// an iteration (a pick, a new window) can cost far more than the timed move.
void firstmoves(benchmark::internal::Benchmark* b, int iterations)
{
    b->ArgNames({"points", "order", "width", "height", "event", "shape"});
    b->UseManualTime()->Iterations(iterations)->Repetitions(3)->Unit(benchmark::kMillisecond);
}

// After a pick at the highest order, on the benchmark's points and on random ones.
void afterpick(benchmark::internal::Benchmark* b)
{
    firstmoves(b, 20);
    for (Shape shape : {spread, random})
        for (Event event : {later, pick, pickmove})
            b->Args({201, 201, 592, 435, event, shape});
}

// On large pictures at low orders, and at order 50; the first moves after start and after a
// resize make a window of their own, or resize it, each time.
void largepictures(benchmark::internal::Benchmark* b)
{
    firstmoves(b, 8);
    for (auto [width, height] : {std::pair{1793, 1080}, {3713, 2160}, {7553, 4320}})
        for (int order : {2, 4, 50})
            for (Event event : {later, pickmove, resizemove, startmove})
                b->Args({201, order, width, height, event, spread});
}

// A drag just past the right edge of a 7553 x 4320 picture: in and out across it, and staying past it.
void pastedges(benchmark::internal::Benchmark* b)
{
    firstmoves(b, 50);
    for (int order : {2, 4})
        for (Event event : {later, pastedge, pastedgelater})
            b->Args({201, order, 7553, 4320, event, spread});
}

// The process's resident memory in MiB, from /proc/self/statm (0 where there is none).
double residentmib()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// What a window at 7680 x 4320 holds resident: the picture and the copy the changes are taken
// against, then what a drag of 201 points adds (its layers, the pages of counts its lines reach).
void BM_DragMemory(benchmark::State& bench)
{
    for (auto _ : bench) {
        const double before = residentmib();
        Window window(bench);
        const double idle = residentmib();
        for (int step = 0; step < 20; ++step)
            window.w->move(window.near(step).X, window.near(step).Y);
        bench.counters["window_mib"] = idle - before;
        bench.counters["drag_mib"] = residentmib() - idle;
        bench.SetIterationTime(1);
    }
}

} // namespace

BENCHMARK(BM_DragMemory)
    ->ArgNames({"points", "order", "width", "height", "event", "shape"})
    ->Args({201, 4, 7680, 4320, later, spread})
    ->Args({201, 50, 7680, 4320, later, spread})
    ->Args({10, 4, 7680, 4320, later, spread})
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_FirstMoves)->Name("BM_AfterPick")->Apply(afterpick);
BENCHMARK(BM_FirstMoves)->Name("BM_LargePicture")->Apply(largepictures);
BENCHMARK(BM_FirstMoves)->Name("BM_PastEdge")->Apply(pastedges);
