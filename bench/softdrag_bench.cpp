// The drag's sampling alone on the software extended type, which the page runs: the window and its
// drawing are built on the hardware's type, so this times the sampling, the later moves over the
// degenerate sets, each beside the random set of the same size and order.
#include "curvefixtures.h"
#include "degeneratepoints.h"
#include "dragaffine.h"
#include "pairedmoves.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace {

struct SampledDrag {
    SampledDrag(int count, int order, int set, int dragged) : s(curve(degeneratepoints(count, set), order))
    {
        s.grabbed = dragged == 0 ? 0 : s.lastpoint / 2;
        traces = {{order - 1, 0}, {order - 2, 0}, {order - 2, 1}};
        for (int t = 0; t < 3; ++t)
            tables[t] = vertices[t].data();
        move(200, 200);
    }
    // As BenchWindow's moves.
    void move(int X, int Y)
    {
        s.points[s.grabbed] = {X, Y};
        affine.sample(s, traces.data(), static_cast<int>(traces.size()), tables, last);
    }

    CurveState s;
    DragAffine affine;
    std::vector<Trace> traces;
    std::array<std::array<TPoint, samplesteps + 1>, 3> vertices;
    TPoint* tables[3];
    std::int32_t last[3];
};

void BM_SoftDragSampling(benchmark::State& bench)
{
    const int count = static_cast<int>(bench.range(0)), order = static_cast<int>(bench.range(1));
    const int set = static_cast<int>(bench.range(2)), dragged = static_cast<int>(bench.range(3));
    bench.SetLabel(degeneratesetname(set));
    auto degenerate = std::make_unique<SampledDrag>(count, order, set, dragged);
    auto random = std::make_unique<SampledDrag>(count, order, randomset, dragged);
    pairedmoves(
        bench, *degenerate, *random,
        [](SampledDrag& d, int step) { d.move(200 + step % 40, 200 + step % 30); }, [](SampledDrag&) {});
}

void softdrags(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"points", "order", "set", "dragged"});
    for (int set : {stacked, twospots, onerow, allbutmiddle})
        for (int dragged : {0, 1})
            if (set != allbutmiddle || dragged == 1)
                b->Args({201, 201, set, dragged});
    b->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_SoftDragSampling)->Apply(softdrags);
