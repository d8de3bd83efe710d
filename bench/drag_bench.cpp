#include "benchcurve.h"
#include "benchwindow.h"
#include "linerule.h"
#include "sampling.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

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
    BenchWindow w(benchcurve(bench));
    w.pickmiddle();
    int step = 0;
    w.firstmove();  // which BM_FirstMove measures
    double samples = 0, coordinates = 0;
    for (auto _ : bench) {
        w.dragstep(++step);
        samples += w.drag.affine.fallbacks();
        coordinates += w.drag.affine.fallbackcoordinates();
    }
    countpixels(bench, w.state, w.drag);
    fallbackshares(bench, samples, coordinates);
}

// A pick, the first move after it, where what the drag keeps is computed, and the release, each
// with its changes taken as a window does. The point picked goes home again, so that every
// iteration picks and moves the same. Where several points share a position the pick takes the
// lowest, as the editor does.
void BM_FirstMove(benchmark::State& bench)
{
    BenchWindow w(benchcurve(bench));
    const TPoint home = w.state.points[w.state.lastpoint / 2];
    int step = 0;
    double samples = 0, coordinates = 0;
    for (auto _ : bench) {
        ++step;
        w.press(home.X, home.Y);
        const int picked = w.state.grabbed;
        w.dragstep(step);
        samples += w.drag.affine.fallbacks();
        coordinates += w.drag.affine.fallbackcoordinates();
        w.release(200 + step % 40, 200 + step % 30);
        w.state.points[picked] = home;
    }
    countpixels(bench, w.state, w.drag);
    fallbackshares(bench, samples, coordinates);
}

// "Draw B-spline" once, on top of what the image holds, with its changes taken as a window does.
void BM_Plot(benchmark::State& bench)
{
    BenchWindow w(benchcurve(bench));
    for (auto _ : bench)
        w.plot();
    benchmark::DoNotOptimize(w.form.canvas().data());
}

// The pixels of one polyline of a step, all of one colour, in the order it draws them.
struct PixelRun {
    TColor colour;
    std::vector<std::uint32_t> offsets;
};

// A step's six polylines as it writes them: the last preview in white, then the new one.
std::vector<PixelRun> steppixels(const DragTables& drag, int width, int height)
{
    std::vector<PixelRun> runs;
    auto add = [&](const std::array<TPoint, maxvertices>& table, int count, TColor colour) {
        PixelRun& run = runs.emplace_back(PixelRun{colour, {}});
        for (int i = 1; i < count; ++i)
            forlinepixels(table[i - 1], table[i], width, height,
                          [&](int x, int y) { run.offsets.push_back(static_cast<std::uint32_t>(y * width + x)); });
    };
    add(drag.dragcurve, drag.dragcurvelast + 1, clWhite);
    add(drag.dragnext, drag.dragnextlast + 1, clWhite);
    add(drag.dragprev, drag.dragprevlast + 1, clWhite);
    add(drag.dragcurve, drag.dragcurvelast + 1, clBlack);
    add(drag.dragnext, drag.dragnextlast, clGreen);
    add(drag.dragprev, drag.dragprevlast, clRed);
    return runs;
}

// What a step's lines cost at the least: their pixel writes alone, the addresses known, in the
// order and colours of the step. Whatever finds the pixels of the lines comes on top of this.
void BM_PixelStores(benchmark::State& bench)
{
    BenchWindow w(benchcurve(bench));
    w.pickmiddle();
    w.move(200, 200);
    w.move(201, 201);
    const Canvas& canvas = w.form.canvas();
    const std::vector<PixelRun> runs = steppixels(w.drag, canvas.width(), canvas.height());
    std::vector<Pixel> image(canvas.data(), canvas.data() + static_cast<std::size_t>(canvas.width()) * canvas.height());
    Pixel* const pixels = image.data();
    for (auto _ : bench) {
        for (const PixelRun& run : runs)
            for (const std::uint32_t offset : run.offsets)
                pixels[offset] = run.colour;
        benchmark::ClobberMemory();
    }
    double written = 0;
    for (const PixelRun& run : runs)
        written += static_cast<double>(run.offsets.size());
    bench.counters["pixels"] = written;
}

} // namespace

BENCHMARK(BM_DragStep)->Apply(degeneratesizes);
BENCHMARK(BM_FirstMove)->Apply(degeneratesizes);
BENCHMARK(BM_Plot)->Apply(comparedsizes);
BENCHMARK(BM_PixelStores)->Apply(comparedsizes);
