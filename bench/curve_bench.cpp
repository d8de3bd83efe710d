#include "benchcurve.h"
#include "plainrecursion.h"
#include "sampling.h"
#include "truncpixel.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void perValue(benchmark::State& state, double valuesPerRun)
{
    state.counters["per_value"] =
        benchmark::Counter(valuesPerRun, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Sums every vertex yielded, so that nothing of the run can be optimised away.
template <std::size_t count>
std::int64_t run(const CurveState& s, const Trace (&traces)[count], int& fallbacks, int& coordinates)
{
    CurveSampler sampler(s, traces, count);
    std::int64_t sum = 0;
    for (std::size_t t = 0; t < count; ++t)
        sum += sampler.vertex(static_cast<int>(t)).X + sampler.vertex(static_cast<int>(t)).Y;
    while (sampler.next())
        for (std::size_t t = 0; t < count; ++t)
            if (sampler.moved(static_cast<int>(t)))
                sum += sampler.vertex(static_cast<int>(t)).X + sampler.vertex(static_cast<int>(t)).Y;
    fallbacks = sampler.fallbacks();
    coordinates = sampler.fallbackcoordinates();
    return sum;
}

void BM_CurveAlone(benchmark::State& bench)
{
    const CurveState s = benchcurve(bench);
    const int k = s.order;
    const Trace traces[] = {{k - 1, 0}};
    int fallbacks = 0, coordinates = 0;
    for (auto _ : bench)
        benchmark::DoNotOptimize(run(s, traces, fallbacks, coordinates));
    // A value is one (X, Y) point of the triangle, the k level-0 loads included:
    // k + (k - 1) + ... + 1 per sample.
    perValue(bench, (samplesteps + 1) * k * (k + 1) / 2.0);
}

// What a drag step evaluates: the curve and both traces of the next-to-last level.
void BM_DragSampling(benchmark::State& bench)
{
    const CurveState s = benchcurve(bench);
    const int k = s.order;
    const Trace traces[] = {{k - 1, 0}, {k - 2, 0}, {k - 2, 1}};
    int fallbacks = 0, coordinates = 0;
    for (auto _ : bench)
        benchmark::DoNotOptimize(run(s, traces, fallbacks, coordinates));
    bench.counters["sample_share"] = fallbacks / double(samplesteps + 1);
    bench.counters["coordinate_share"] = coordinates / (6.0 * (samplesteps + 1));
}

void BM_PlainRecursion(benchmark::State& bench)
{
    const CurveState s = benchcurve(bench);
    const int n = s.lastpoint;
    const int k = s.order;
    for (auto _ : bench) {
        std::int64_t sum = 0;
        int j = k - 1;
        for (int i = 0; i <= samplesteps; ++i) {
            // The sampler's own parameter and span rule, so both walk the same samples.
            const extended u =
                i == 0 ? s.knots[0] : (s.knots[n + k] - s.knots[0]) * extended(i) / extended(samplesteps);
            if (i > 0 && s.knots[j + 1] < u)
                ++j;
            sum += truncpixel(plaindeboor(s, k - 1, j, u, true)) + truncpixel(plaindeboor(s, k - 1, j, u, false));
        }
        benchmark::DoNotOptimize(sum);
    }
    // A value is one call, per coordinate: 2^k - 1 calls for level k - 1.
    perValue(bench, (samplesteps + 1) * 2.0 * ((1 << k) - 1));
}

} // namespace

BENCHMARK(BM_CurveAlone)->Apply(comparedsizes);
BENCHMARK(BM_DragSampling)->Apply(degeneratesizes);

BENCHMARK(BM_PlainRecursion)
    ->ArgNames({"points", "order", "set"})
    ->Args({10, 4, ordinary})
    ->Args({201, 4, ordinary})
    ->Unit(benchmark::kMillisecond);

// About 130 million calls per run: a few runs are enough.
BENCHMARK(BM_PlainRecursion)
    ->ArgNames({"points", "order", "set"})
    ->Args({30, 16, ordinary})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
