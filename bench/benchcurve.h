#pragma once

#include "curvefixtures.h"

#include <benchmark/benchmark.h>

#include <vector>

// The curve every benchmark measures: points (i*37 mod 460, i*91 mod 430), spread over the
// designed drawing area, the same in every run.
inline std::vector<TPoint> benchpoints(int count)
{
    std::vector<TPoint> points(count);
    for (int i = 0; i < count; ++i)
        points[i] = {i * 37 % 460, i * 91 % 430};
    return points;
}

inline CurveState benchcurve(const benchmark::State& bench)
{
    return curve(benchpoints(static_cast<int>(bench.range(0))), static_cast<int>(bench.range(1)));
}

// Every benchmark of the comparison runs these sizes, a few times each: the summary takes the
// fastest run of each, the one least disturbed by the rest of the machine.
inline void comparedsizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"points", "order"});
    for (auto [points, order] : {std::pair{10, 4}, {20, 10}, {30, 16}, {201, 4}, {201, 50}, {201, 201}})
        b->Args({points, order});
    b->Repetitions(5)->MinTime(0.1)->Unit(benchmark::kMillisecond);
}
