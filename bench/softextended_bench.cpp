// The software extended type beside the x87 unit: single operations, and de Boor's triangle
// sampling one curve, which is the mix of operations the extended fallback of the sampler runs.
// The closing table gives each as the software type's time over the hardware's.
#include "benchcurve.h"
#include "softextended.h"
#include "x87precision.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Hardware = long double;

// Operands of the kind the curves meet: parameters and knot differences with fractions.
template <class T>
std::vector<T> operands(unsigned seed, int count)
{
    // Drawing from the generator directly, with no library distribution, gives both types the same
    // values for the same seed.
    std::mt19937 random(seed);
    std::vector<T> values;
    for (int i = 0; i < count; ++i) {
        // The value runs from 1 to 400.999999, so no operand is zero and BM_Div has no zero
        // divisor.
        const double value = 1 + random() % 400 + random() % 1000000 / 1e6;
        values.push_back(T(value) / T(3));
    }
    return values;
}

constexpr int operandcount = 1024;

template <class T, class Operation>
void elementwise(benchmark::State& state, Operation operation)
{
    // Constructed before the operands, so that it is alive for their divisions by T(3) as well as
    // for the timed loop.
    const ExtendedPrecision precision;
    const std::vector<T> a = operands<T>(1, operandcount), b = operands<T>(2, operandcount);
    std::vector<T> out(operandcount);
    for (auto _ : state) {
        for (int i = 0; i < operandcount; ++i)
            out[i] = operation(a[i], b[i]);
        benchmark::DoNotOptimize(out.data());
        // Together with the escaped pointer above, this makes the stores to out count as observed,
        // so the loop can't be dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * operandcount);
}

template <class T>
void BM_Add(benchmark::State& state)
{
    elementwise<T>(state, [](const T& x, const T& y) { return x + y; });
}

template <class T>
void BM_Mul(benchmark::State& state)
{
    elementwise<T>(state, [](const T& x, const T& y) { return x * y; });
}

template <class T>
void BM_Div(benchmark::State& state)
{
    elementwise<T>(state, [](const T& x, const T& y) { return x / y; });
}

// The clamped uniform knots of the editor: order - 1 repeated ends around 0, 1, ..., n - k + 2.
std::vector<int> clampedknots(int lastpoint, int order)
{
    std::vector<int> knots(lastpoint + order + 1);
    // With lastpoint 4 and order 3 the eight knots are 0 0 0 1 2 3 3 3. The clamp needs order <=
    // lastpoint + 2, or its bounds cross.
    for (int j = 0; j < static_cast<int>(knots.size()); ++j)
        knots[j] = std::clamp(j - order + 1, 0, lastpoint - order + 2);
    return knots;
}

// X and Y of the curve at samples parameters over its range, each from one triangle with the
// recursion's formula and operand order.
template <class T>
void BM_Sampling(benchmark::State& state)
{
    const ExtendedPrecision precision;
    const int count = static_cast<int>(state.range(0)), order = static_cast<int>(state.range(1));
    const std::vector<TPoint> points = benchpoints(count);
    const std::vector<int> intknots = clampedknots(count - 1, order);
    const std::vector<T> knots(intknots.begin(), intknots.end());
    constexpr int samples = 1000;
    // The last sample is one step short of the end: 30 points of order 4 give range 27, step 0.027
    // and a last u of about 26.973.
    const T range = T(intknots.back()), step = range / T(samples);
    std::vector<T> x(order), y(order);
    for (auto _ : state) {
        // The parameters only grow within a pass, so the span carries over from sample to sample
        // and starts again only with the next pass.
        int span = order - 1;
        for (int sample = 0; sample < samples; ++sample) {
            const T u = T(sample) * step;
            while (span < count - 1 && !(u < knots[span + 1]))
                ++span;
            for (int i = 0; i < order; ++i) {
                x[i] = T(points[span - order + 1 + i].X);
                y[i] = T(points[span - order + 1 + i].Y);
            }
            for (int level = 1; level < order; ++level) {
                // Going down lets one array hold the triangle: x[i - 1] still has the previous
                // level's value when x[i] is computed.
                for (int i = order - 1; i >= level; --i) {
                    const int index = span - order + 1 + i;
                    // The divisor spans at least knots[span] to knots[span + 1], since index <=
                    // span and index + order - level > span, so it isn't zero on a non-empty span.
                    const T alpha = (u - knots[index]) / (knots[index + order - level] - knots[index]);
                    const T keep = 1 - alpha;
                    x[i] = x[i] * alpha + keep * x[i - 1];
                    y[i] = y[i] * alpha + keep * y[i - 1];
                }
            }
            // After the last level only the entry at order - 1 is the curve's point; the lower
            // ones are left from earlier levels.
            benchmark::DoNotOptimize(x[order - 1]);
            benchmark::DoNotOptimize(y[order - 1]);
        }
    }
    state.SetItemsProcessed(state.iterations() * samples);
}

void repetitions(benchmark::internal::Benchmark* b) { b->Repetitions(5)->MinTime(0.1); }
void curvesizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"points", "order"});
    // A sample takes order * (order - 1) / 2 steps per coordinate: 6 for order 4, 120 for order
    // 16.
    b->Args({30, 4})->Args({30, 16});
    repetitions(b);
}

BENCHMARK_TEMPLATE(BM_Add, Hardware)->Apply(repetitions);
BENCHMARK_TEMPLATE(BM_Add, SoftExtended)->Apply(repetitions);
BENCHMARK_TEMPLATE(BM_Mul, Hardware)->Apply(repetitions);
BENCHMARK_TEMPLATE(BM_Mul, SoftExtended)->Apply(repetitions);
BENCHMARK_TEMPLATE(BM_Div, Hardware)->Apply(repetitions);
BENCHMARK_TEMPLATE(BM_Div, SoftExtended)->Apply(repetitions);
BENCHMARK_TEMPLATE(BM_Sampling, Hardware)->Apply(curvesizes);
BENCHMARK_TEMPLATE(BM_Sampling, SoftExtended)->Apply(curvesizes);

// Nanoseconds per item of the fastest repetition, the one least disturbed by other load.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Repetitions also produce aggregate runs such as the mean, which must not compete for
            // the fastest time.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const auto items = run.counters.find("items_per_second");
            if (items == run.counters.end() || items->second.value <= 0)
                continue;
            const double ns = 1e9 / items->second.value;
            const std::string name = run.run_name.function_name;
            const auto open = name.find('<');
            // Cutting at the '<' gives both types' runs the same row, while the arguments keep the
            // curve sizes apart.
            const std::string row = name.substr(0, open) + " " + run.run_name.args;
            const bool hardware = name.find("SoftExtended") == std::string::npos;
            // This has to come before the lookup below, which inserts the row and would hide that
            // it is new.
            if (!figures_.count(row))
                rows_.push_back(row);
            double& figure = hardware ? figures_[row].first : figures_[row].second;
            // Zero, which a new entry starts with, means no time yet.
            if (figure == 0 || ns < figure)
                figure = ns;
        }
    }

    void summary() const
    {
        std::printf("\n%-32s %12s %12s %8s\n", "ns per operation or sample", "x87", "software", "ratio");
        for (const std::string& row : rows_) {
            const auto [hardware, software] = figures_.at(row);
            // A row without a hardware time, as a benchmark filter can leave, prints ratio 0.0
            // instead of dividing by zero.
            std::printf("%-32s %12.2f %12.2f %8.1f\n", row.c_str(), hardware, software,
                        hardware > 0 ? software / hardware : 0.0);
        }
    }

private:
    std::map<std::string, std::pair<double, double>> figures_;
    // Rows in order of first appearance, which the map's sorted keys would lose.
    std::vector<std::string> rows_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.summary();
    benchmark::Shutdown();
    return 0;
}
