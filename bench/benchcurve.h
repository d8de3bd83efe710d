#pragma once

#include "curvefixtures.h"

#include <benchmark/benchmark.h>

#include <vector>

// Which points a benchmark curve has: the ordinary ones, or a degenerate set whose values are
// exact integers, where the double bound cannot decide and extended must.
enum PointSet { ordinary, allxequal, allyequal, onepointrepeated };

inline const char* pointsetname(int set)
{
    static const char* const names[] = {"ordinary", "all X equal", "all Y equal", "repeated"};
    return names[set];
}

// The curve every benchmark measures: points (i*37 mod 460, i*91 mod 430), spread over the
// designed drawing area, the same in every run; the degenerate sets put them on the line
// X = 360, on Y = 240, or all on (360, 240).
inline std::vector<TPoint> benchpoints(int count, int set = ordinary)
{
    std::vector<TPoint> points(count);
    for (int i = 0; i < count; ++i) {
        points[i] = {i * 37 % 460, i * 91 % 430};
        if (set == allxequal || set == onepointrepeated)
            points[i].X = 360;
        if (set == allyequal || set == onepointrepeated)
            points[i].Y = 240;
    }
    return points;
}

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
