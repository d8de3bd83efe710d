// SISL, a well-known spline library, evaluating the same clamped uniform curve at the same
// parameters in double precision: the yardstick the other benchmarks are measured against.
#include "benchcurve.h"
#include "sampling.h"

#include <sisl.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_Sisl(benchmark::State& bench)
{
    const CurveState s = benchcurve(bench);
    const int n = s.lastpoint;
    const int k = s.order;
    std::vector<double> knots(s.knots.begin(), s.knots.begin() + n + k + 1);
    std::vector<double> coefficients;
    for (int i = 0; i <= n; ++i)
        coefficients.insert(coefficients.end(), {double(s.points[i].X), double(s.points[i].Y)});
    SISLCurve* sisl = newCurve(n + 1, k, knots.data(), coefficients.data(), 1, 2, 1);
    const double range = knots[n + k] - knots[0];
    for (auto _ : bench) {
        int left = 0;
        double sum = 0;
        for (int i = 0; i <= samplesteps; ++i) {
            double value[2];
            int status = 0;
            s1227(sisl, 0, range * i / samplesteps, &left, value, &status);
            sum += value[0] + value[1];
        }
        benchmark::DoNotOptimize(sum);
    }
    freeCurve(sisl);
}

} // namespace

BENCHMARK(BM_Sisl)->Apply(degeneratesizes);
