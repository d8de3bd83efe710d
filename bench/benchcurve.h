#pragma once

#include "benchpoints.h"
#include "curvefixtures.h"

#include <benchmark/benchmark.h>

inline CurveState benchcurve(const benchmark::State& bench)
{
    return curve(benchpoints(static_cast<int>(bench.range(0)), static_cast<int>(bench.range(2))),
                 static_cast<int>(bench.range(1)));
}

inline void repeated(benchmark::internal::Benchmark* b)
{
    b->Repetitions(10)->MinTime(0.1)->Unit(benchmark::kMillisecond);
}

// Every benchmark of the comparison runs these sizes, a few times each: the summary takes the
// fastest run of each, the one least disturbed by the rest of the machine.
inline void comparedsizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"points", "order", "set"});
    for (auto [points, order] : {std::pair{10, 4}, {20, 10}, {30, 16}, {201, 4}, {201, 50}, {201, 201}})
        b->Args({points, order, ordinary});
    repeated(b);
}

// The degenerate sets, for what evaluates: the drag, its first move and its sampling alone.
inline void degeneratesizes(benchmark::internal::Benchmark* b)
{
    comparedsizes(b);
    for (int set : {allxequal, allyequal, onepointrepeated})
        for (auto [points, order] : {std::pair{30, 16}, {201, 50}, {201, 201}})
            b->Args({points, order, set});
}
