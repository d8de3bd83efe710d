// The sampler's double path against the extended triangle, pixel by pixel: any disagreement
// is a fault, never a tolerance. The point sets aim at the inputs that could break it: values
// that fall just below an integer, huge magnitudes, coincident and axis-aligned points.
#include "curvefixtures.h"
#include "deboor.h"
#include "extendedpixels.h"
#include "fastdeboor.h"
#include "pixellanes.h"
#include "exhaustive.h"
#include "sampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

extended distance(extended a, extended b) { return a < b ? b - a : a - b; }

struct PointSet {
    std::string name;
    std::function<std::vector<TPoint>(std::mt19937&, int)> make;
};

std::vector<TPoint> uniform(std::mt19937& random, int count, int low, int high)
{
    std::uniform_int_distribution<int> c(low, high);
    std::vector<TPoint> points(count);
    for (TPoint& p : points)
        p = {c(random), c(random)};
    return points;
}

const std::vector<PointSet> pointsets = {
    {"random", [](std::mt19937& r, int count) { return randompoints(r, count); }},
    {"negative", [](std::mt19937& r, int count) { return uniform(r, count, -900, -1); }},
    {"huge", [](std::mt19937& r, int count) {
         auto points = uniform(r, count, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
         points[0] = {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()};
         return points;
     }},
    {"one pixel", [](std::mt19937&, int count) { return std::vector<TPoint>(count, {7, 9}); }},
    {"horizontal", [](std::mt19937& r, int count) {
         auto points = uniform(r, count, 0, 460);
         for (TPoint& p : points)
             p.Y = 50;
         return points;
     }},
    {"grid", [](std::mt19937& r, int count) {
         auto points = uniform(r, count, 0, 46);
         for (TPoint& p : points)
             p = {p.X * 10, p.Y * 10};
         return points;
     }},
    {"collinear", [](std::mt19937& r, int count) {
         auto points = uniform(r, count, -300, 300);
         for (TPoint& p : points)
             p.Y = 2 * p.X + 3;
         return points;
     }},
    {"closed", [](std::mt19937& r, int count) {
         auto points = uniform(r, count, 0, 430);
         points.back() = points.front();
         return points;
     }},
    {"designed", [](std::mt19937&, int count) {
         std::vector<TPoint> points(count);
         for (int i = 0; i < count; ++i)
             points[i] = {i * 37 % 460, i * 91 % 430};
         return points;
     }},
};

// Every step's vertex of every trace against the truncated extended triangle; the first
// disagreement stops the run. Returns the share of samples the double path served.
double expectexact(const CurveState& s, const std::string& what)
{
    const std::vector<Trace> traces = dragtraces(s.order);
    const std::vector<std::vector<TPoint>> exact = extendedpixels(s, traces);
    CurveSampler sampler(s, traces.data(), traces.size());
    for (int i = 0; i <= samplesteps; ++i) {
        if (i > 0) {
            EXPECT_TRUE(sampler.next());
        }
        for (std::size_t t = 0; t < traces.size(); ++t) {
            const TPoint v = sampler.vertex(static_cast<int>(t)), e = exact[i][t];
            if (v != e) {
                ADD_FAILURE() << what << " order " << s.order << " step " << i << " trace " << t << ": (" << v.X
                              << ", " << v.Y << ") against (" << e.X << ", " << e.Y << ")";
                return 0;
            }
        }
    }
    EXPECT_FALSE(sampler.next());
    return 1 - sampler.fallbacks() / double(samplesteps + 1);
}

// Every low order, where most spans and clamped knots meet, and the highest, where rounding
// accumulates most; the orders between for the first set only, to keep the test quick.
std::vector<int> testedorders(bool between)
{
    std::vector<int> orders;
    for (int k = 1; k <= 24; k += sparsechecks && k >= 8 ? 4 : 1)
        orders.push_back(k);
    orders.push_back(50);
    for (int k = 31; between && !sparsechecks && k <= 200; k += 21)
        orders.push_back(k);
    if (between || !sparsechecks)
        orders.push_back(201);
    return orders;
}

} // namespace

TEST(FastDeBoor, EveryPixelIsTheExtendedOne)
{
    std::mt19937 random(20261216);
    for (const PointSet& set : pointsets)
        for (int k : testedorders(&set == &pointsets.front())) {
            const int count = std::min(201, k + static_cast<int>(random() % 24));
            expectexact(curve(set.make(random, count), k), set.name);
            if (HasFailure())
                return;
        }
}

TEST(FastDeBoor, ManyPointsAtLowAndMiddleOrders)
{
    std::mt19937 random(201);
    for (const PointSet& set : pointsets)
        for (int k : {2, 3, 4, 7, 50})
            if (!sparsechecks || k < 50)
                expectexact(curve(set.make(random, 201), k), set.name);
}

// The designed points at order 50: step 375 of the curve has an extended X of
// 236.99999999999999994, which double arithmetic rounds to 237.
TEST(FastDeBoor, ValueJustBelowAnIntegerTruncatesDown)
{
    std::mt19937 unused;
    const CurveState s = curve(pointsets.back().make(unused, 201), 50);
    CurveSampler sampler(s, {{49, 0}});
    while (sampler.step() < 375)
        sampler.next();
    EXPECT_EQ(sampler.vertex(0).X, 236);
    EXPECT_GT(expectexact(s, "designed"), 0.99);
}

// Ordinary curves must mostly take the double path, or it is not doing its work. At order 2
// many samples are exact integers in double (a fifth of a span from integer points), which
// only extended can place on one side or the other.
TEST(FastDeBoor, DoubleServesAlmostEverySampleOfOrdinaryCurves)
{
    std::mt19937 random(5);
    for (auto [k, share] : {std::pair{2, 0.4}, {4, 0.98}, {10, 0.98}, {50, 0.98}, {201, 0.98}})
        if (!sparsechecks || k < 201) {
            EXPECT_GT(expectexact(curve(randompoints(random, 201), k), "random"), share) << "order " << k;
        }
}

// The proved bound itself, value by value, with the headroom it leaves.
TEST(FastDeBoor, DoubleStaysWithinTheProvedBound)
{
    std::mt19937 random(99);
    double worst = 0;  // largest |double - extended| / bound seen
    for (const PointSet& set : pointsets)
        for (int k : {2, 3, 5, 16, 60, 201}) {
            if (sparsechecks && k == 201)
                continue;
            const CurveState s = curve(set.make(random, std::min(201, k + 5)), k);
            const int j = k - 1;  // the first span, where the clamped knots sit
            for (int lane = 0; lane < 40; ++lane) {
                const std::int32_t offset = 25 * lane;  // u = U[j] + lane / 40, rounded to extended
                static_assert(fastlanes == 4);
                const extended u = (1000 * s.knots[j] + offset) / 1000;
                const std::vector<Trace> traces = dragtraces(k);
                FastSpan span;
                std::vector<std::int32_t> knots(s.knots.begin(), s.knots.end());
                span.points = s.points.data();
                span.knots = knots.data();
                span.order = k;
                span.span = j;
                span.lo = 0;
                span.hi = j;
                span.count = static_cast<int>(traces.size());
                double magnitudex = 0, magnitudey = 0;
                for (int i = 0; i <= j; ++i) {
                    magnitudex = std::max(magnitudex, std::fabs(double(s.points[i].X)));
                    magnitudey = std::max(magnitudey, std::fabs(double(s.points[i].Y)));
                }
                for (std::size_t t = 0; t < traces.size(); ++t) {
                    span.level[t] = traces[t].level;
                    span.index[t] = j - traces[t].shift;
                    span.boundx[t] = fastbound(traces[t].level, magnitudex);
                    span.boundy[t] = fastbound(traces[t].level, magnitudey);
                }
                const std::int32_t offsets[fastlanes] = {offset, offset, offset, offset};
                std::int32_t pixels[2][fastrequests][fastlanes];
                double values[2][fastrequests][fastlanes];
                std::int32_t decided[fastlanes];
                FastOutput out;
                for (int q = 0; q < fastrequests; ++q) {
                    out.x[q] = pixels[0][q];
                    out.y[q] = pixels[1][q];
                    out.valuex[q] = values[0][q];
                    out.valuey[q] = values[1][q];
                }
                out.decided = decided;
                fastdeboor(span, offsets, 1, out);
                for (std::size_t t = 0; t < traces.size(); ++t) {
                    const DeBoorPoint exact = deboor(s, span.level[t], span.index[t], u);
                    const extended errx = distance(extended(values[0][t][0]), exact.x);
                    const extended erry = distance(extended(values[1][t][0]), exact.y);
                    ASSERT_LE(errx, span.boundx[t]) << set.name << " order " << k << " lane " << lane;
                    ASSERT_LE(erry, span.boundy[t]) << set.name << " order " << k << " lane " << lane;
                    if (span.boundx[t] > 0)
                        worst = std::max(worst, double(errx / span.boundx[t]));
                    if (span.boundy[t] > 0)
                        worst = std::max(worst, double(erry / span.boundy[t]));
                }
            }
        }
    RecordProperty("worst_error_share_of_bound", std::to_string(worst));
    EXPECT_LT(worst, 1);
}

// The lanes' pixel interval against a scalar one, lane by lane: each target converts vectors its
// own way (WebAssembly by its saturating conversion), so the values hunted are those where a
// conversion could differ: the clamp's ends, the int32 range's, integers and their neighbours,
// signed zeros, infinities and NaN. A decided lane must carry the truncation of both ends.
TEST(FastDeBoor, LanesTruncateAsScalarsDo)
{
    std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 2147483645.0, 2147483645.5, 2147483646.0,
                                  2147483646.5, 2147483647.0, 2147483648.0, 4294967296.0, 1e300,
                                  -2147483645.0, -2147483645.5, -2147483646.0, -2147483646.5, -2147483647.0,
                                  -2147483648.0, -2147483649.0, -1e300, std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (std::size_t i = 0, n = values.size(); i < n; ++i)
        if (std::isfinite(values[i])) {
            values.push_back(std::nextafter(values[i], std::numeric_limits<double>::infinity()));
            values.push_back(std::nextafter(values[i], -std::numeric_limits<double>::infinity()));
        }
    std::mt19937 random(2147483646);
    std::uniform_real_distribution<double> near(-4.0, 4.0), wide(-3e9, 3e9);
    for (int i = 0; i < 2000; ++i) {
        values.push_back(std::round(wide(random)) + near(random) * 1e-6);
        values.push_back(near(random));
    }
    const double bounds[] = {0.0, 1e-9, 0.25, 1.0, 3e9, std::numeric_limits<double>::quiet_NaN()};
    for (double bound : bounds)
        for (std::size_t i = 0; i < values.size(); i += fastlanes) {
            Lanes value{}, bounds{};
            for (int l = 0; l < fastlanes; ++l) {
                value[l] = values[(i + l) % values.size()];
                bounds[l] = bound;
            }
            Pixels pixel, decided = Pixels{};
            truncate(value, bounds, pixel, decided, 4);
            for (int l = 0; l < fastlanes; ++l) {
                const double low = value[l] - bounds[l], high = value[l] + bounds[l];
                const bool inrange = low > -2147483646.0 && low < 2147483646.0 && high > -2147483646.0 &&
                                     high < 2147483646.0;
                const bool expected = inrange && std::trunc(low) == std::trunc(high) &&
                                      std::trunc(low) > -2147483646.0 && std::trunc(high) < 2147483646.0;
                ASSERT_EQ(decided[l], expected ? 4 : 0) << value[l] << " within " << bounds[l];
                if (expected) {
                    ASSERT_EQ(pixel[l], static_cast<std::int32_t>(std::trunc(low))) << value[l] << " within " << bounds[l];
                }
            }
        }
}
