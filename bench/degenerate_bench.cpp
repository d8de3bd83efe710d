#include "benchwindow.h"
#include "curvefixtures.h"
#include "degeneratepoints.h"
#include "pairedmoves.h"

#include <benchmark/benchmark.h>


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
    BenchWindow window;
};

// The later moves of a drag on a degenerate set, its drawing and change taking included, beside
// the random set's (pairedmoves.h); each run is the same drag, the path's whole cycle of moves.
// "extended_coordinates": of the degenerate set, what a move evaluated in extended.
void BM_DegenerateDrag(benchmark::State& bench)
{
    const int count = static_cast<int>(bench.range(0)), order = static_cast<int>(bench.range(1));
    const int set = static_cast<int>(bench.range(2)), dragged = static_cast<int>(bench.range(3));
    bench.SetLabel(degeneratesetname(set));
    PickedWindow degenerate(count, order, set, dragged), random(count, order, randomset, dragged);
    double coordinates = 0;
    pairedmoves(
        bench, degenerate, random, [](PickedWindow& w, int step) { w.window.dragstep(step); },
        [&](PickedWindow& w) { coordinates += w.window.drag.affine.fallbackcoordinates(); });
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
