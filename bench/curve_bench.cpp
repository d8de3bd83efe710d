#include "curvefixtures.h"
#include "plainrecursion.h"
#include "sampling.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

namespace {

// The seed is fixed per case so every run measures the same curve.
CurveState benchcurve(const benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    const int order = static_cast<int>(state.range(1));
    std::mt19937 random(static_cast<std::mt19937::result_type>(points * 1000 + order));
    return curve(randompoints(random, points), order);
}

void perValue(benchmark::State& state, double valuesPerRun)
{
    state.counters["per_value"] =
        benchmark::Counter(valuesPerRun, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Triangle(benchmark::State& state)
{
    const CurveState s = benchcurve(state);
    const int k = s.order;
    for (auto _ : state) {
        CurveSampler sampler(s, {{k - 1, 0}});
        std::int64_t sum = sampler.vertex(0).X + sampler.vertex(0).Y;
        while (sampler.next())
            if (sampler.moved(0))
                sum += sampler.vertex(0).X + sampler.vertex(0).Y;
        benchmark::DoNotOptimize(sum);
    }
    // A value is one (X, Y) point of the triangle, the k level-0 loads included:
    // k + (k - 1) + ... + 1 per sample.
    perValue(state, (samplesteps + 1) * k * (k + 1) / 2.0);
}

void BM_PlainRecursion(benchmark::State& state)
{
    const CurveState s = benchcurve(state);
    const int n = s.lastpoint;
    const int k = s.order;
    for (auto _ : state) {
        std::int64_t sum = 0;
        int j = k - 1;
        for (int i = 0; i <= samplesteps; ++i) {
            // The sampler's own parameter and span rule, so both walk the same samples.
            const extended u =
                i == 0 ? s.knots[0] : (s.knots[n + k] - s.knots[0]) * extended(i) / extended(samplesteps);
            if (i > 0 && s.knots[j + 1] < u)
                ++j;
            sum += trunc(plaindeboor(s, k - 1, j, u, true)) + trunc(plaindeboor(s, k - 1, j, u, false));
        }
        benchmark::DoNotOptimize(sum);
    }
    // A value is one call, per coordinate: 2^k - 1 calls for level k - 1.
    perValue(state, (samplesteps + 1) * 2.0 * ((1 << k) - 1));
}

} // namespace

BENCHMARK(BM_Triangle)
    ->ArgNames({"points", "order"})
    ->Args({10, 4})
    ->Args({30, 16})
    ->Args({201, 4})
    ->Args({201, 50})
    ->Args({201, 201})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PlainRecursion)
    ->ArgNames({"points", "order"})
    ->Args({10, 4})
    ->Args({201, 4})
    ->Unit(benchmark::kMillisecond);

// About 130 million calls per run: a few runs are enough.
BENCHMARK(BM_PlainRecursion)
    ->ArgNames({"points", "order"})
    ->Args({30, 16})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
