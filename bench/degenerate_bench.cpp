#include "benchwindow.h"
#include "curvefixtures.h"
#include "degeneratepoints.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Which point the drag moves.
enum Dragged { endpoint, middlepoint };

// A window holding a set, its point picked and moved once, ready for later moves.
struct PickedWindow {
    PickedWindow(int count, int order, int set, int dragged)
        : window(curve(degeneratepoints(count, set), order))
    {
        window.state.adding = false;
        window.state.grabbed = dragged == endpoint ? 0 : window.state.lastpoint / 2;
        window.firstmove();
    }
    // One later move, its drawing and change taking included, in milliseconds.
    double timedstep(int step)
    {
        const auto start = std::chrono::steady_clock::now();
        window.dragstep(step);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    BenchWindow window;
};

// The later moves of a drag on a degenerate set, each beside the same move on the random set of
// the same size and order, taken in turn so that the machine's load falls on both alike. Each run
// is the same drag, the path's whole cycle of moves. The time is the degenerate set's mean;
// "ratio" it over the random set's, "median_ms" and "worst_ms" its median and slowest move.
void BM_DegenerateDrag(benchmark::State& bench)
{
    const int count = static_cast<int>(bench.range(0)), order = static_cast<int>(bench.range(1));
    const int set = static_cast<int>(bench.range(2)), dragged = static_cast<int>(bench.range(3));
    bench.SetLabel(degeneratesetname(set));
    PickedWindow degenerate(count, order, set, dragged), random(count, order, randomset, dragged);
    double degeneratetime = 0, randomtime = 0, coordinates = 0;
    std::vector<double> times;
    int step = 0;
    for (auto _ : bench) {
        ++step;
        const double d = degenerate.timedstep(step);
        randomtime += random.timedstep(step);
        degeneratetime += d;
        times.push_back(d);
        coordinates += degenerate.window.drag.affine.fallbackcoordinates();
        bench.SetIterationTime(d / 1000);
    }
    bench.counters["ratio"] = degeneratetime / randomtime;
    std::sort(times.begin(), times.end());
    bench.counters["median_ms"] = times[times.size() / 2];
    bench.counters["worst_ms"] = times.back();
    bench.counters["extended_coordinates"] = coordinates / static_cast<double>(bench.iterations());
}

void degeneratedrags(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"points", "order", "set", "dragged"});
    for (auto [points, order] : {std::pair{201, 201}, {200, 200}, {201, 101}, {201, 76}})
        for (int set : {stacked, twospots, onerow, allbutmiddle})
            for (int dragged : {endpoint, middlepoint})
                if (set != allbutmiddle || dragged == middlepoint)
                    b->Args({points, order, set, dragged});
    b->UseManualTime()->Iterations(120)->Repetitions(3)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_DegenerateDrag)->Apply(degeneratedrags);
