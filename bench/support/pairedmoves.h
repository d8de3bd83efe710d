#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// The moves of a drag on a degenerate set, each taken in turn with the same move on the random
// set of the same size and order, so that the machine's load falls on both alike. move(drag,
// step) makes the step-th later move of a drag. The time is the degenerate set's; "ratio" is its
// total over the random set's, "median_ms" and "worst_ms" its median and slowest move. each(drag)
// runs after every move of the degenerate set, for counters of the caller's own.
template <class Drag, class Move, class Each>
void pairedmoves(benchmark::State& bench, Drag& degenerate, Drag& random, Move move, Each each)
{
    auto timed = [&](Drag& drag, int step) {
        const auto start = std::chrono::steady_clock::now();
        move(drag, step);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    double degeneratetime = 0, randomtime = 0;
    std::vector<double> times;
    int step = 0;
    for (auto _ : bench) {
        ++step;
        const double d = timed(degenerate, step);
        randomtime += timed(random, step);
        degeneratetime += d;
        times.push_back(d);
        each(degenerate);
        bench.SetIterationTime(d / 1000);
    }
    std::sort(times.begin(), times.end());
    bench.counters["ratio"] = degeneratetime / randomtime;
    bench.counters["median_ms"] = times[times.size() / 2];
    bench.counters["worst_ms"] = times.back();
}
