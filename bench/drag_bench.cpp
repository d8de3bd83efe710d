#include "benchcurve.h"
#include "sampling.h"
#include "tform1.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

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

// The pixels a polyline writes: one per step along the major axis of each segment.
double pixels(const TPoint* vertices, int count)
{
    double sum = 0;
    for (int i = 1; i < count; ++i)
        sum += std::max(std::llabs(std::int64_t{vertices[i].X} - vertices[i - 1].X),
                        std::llabs(std::int64_t{vertices[i].Y} - vertices[i - 1].Y));
    return sum;
}

constexpr int markerpixels = 12;

// What a step writes, erased and drawn again: both polylines of each table, the markers and the
// erased one.
void countpixels(benchmark::State& bench, const CurveState& state, const DragTables& drag)
{
    const double written = 2 * (pixels(drag.dragcurve.data(), drag.dragcurvelast + 1) +
                                pixels(drag.dragnext.data(), drag.dragnextlast + 1) +
                                pixels(drag.dragprev.data(), drag.dragprevlast + 1)) +
                           markerpixels * (state.lastpoint + 2);
    bench.counters["pixels"] = written;
    bench.counters["per_pixel"] =
        benchmark::Counter(written, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What a drag evaluated in extended, as shares of the samples and of their trace coordinates.
void fallbackshares(benchmark::State& bench, double samples, double coordinates)
{
    const double runs = static_cast<double>(bench.iterations()) * (samplesteps + 1);
    bench.counters["sample_share"] = samples / runs;
    bench.counters["coordinate_share"] = coordinates / (runs * 6);
}

// One whole drag step: erase the last preview, redraw the markers, move the point, sample the
// curve and both traces, and draw them.
void BM_DragStep(benchmark::State& bench)
{
    application();
    CurveState state = benchcurve(bench);
    DragTables drag;
    TForm1 form(state, drag);
    state.adding = false;
    state.grabbed = state.lastpoint / 2;
    int step = 0;
    form.ratamou(200, 200);  // the first move after the pick, which BM_FirstMove measures
    double samples = 0, coordinates = 0;
    for (auto _ : bench) {
        ++step;
        form.ratamou(200 + step % 40, 200 + step % 30);
        samples += drag.affine.fallbacks();
        coordinates += drag.affine.fallbackcoordinates();
    }
    countpixels(bench, state, drag);
    fallbackshares(bench, samples, coordinates);
}

// A pick, the first move after it, where what the drag keeps is computed, and the release. The
// point picked goes home again, so that every iteration picks and moves the same. Where several
// points share a position the pick takes the lowest, as the editor does.
void BM_FirstMove(benchmark::State& bench)
{
    application();
    CurveState state = benchcurve(bench);
    DragTables drag;
    TForm1 form(state, drag);
    const TPoint home = state.points[state.lastpoint / 2];
    int step = 0;
    double samples = 0, coordinates = 0;
    for (auto _ : bench) {
        ++step;
        form.ratadown(home.X, home.Y);
        const int picked = state.grabbed;
        form.ratamou(200 + step % 40, 200 + step % 30);
        samples += drag.affine.fallbacks();
        coordinates += drag.affine.fallbackcoordinates();
        form.rataup(200 + step % 40, 200 + step % 30);
        state.points[picked] = home;
    }
    countpixels(bench, state, drag);
    fallbackshares(bench, samples, coordinates);
}

// "Draw B-spline" once, on top of what the image holds.
void BM_Plot(benchmark::State& bench)
{
    application();
    CurveState state = benchcurve(bench);
    DragTables drag;
    TForm1 form(state, drag);
    for (auto _ : bench)
        form.bspline();
    benchmark::DoNotOptimize(form.canvas().data());
}

} // namespace

BENCHMARK(BM_DragStep)->Apply(degeneratesizes);
BENCHMARK(BM_FirstMove)->Apply(degeneratesizes);
BENCHMARK(BM_Plot)->Apply(comparedsizes);
