/*
 * Checks a sampler that walks a B-spline in 1000 steps and yields a vertex only where the
 * truncated pixel changes. One helper drives the sampler to its end and records, for each trace,
 * the vertices, their steps and the span changes; the tests compare these records with values
 * worked out by hand or with a plain recursion evaluated at every step. The knots must fit the
 * order and the point count before a sampler is built on the state.
 */
#include "curvefixtures.h"
#include "fperror.h"
#include "plainrecursion.h"
#include "sampling.h"
#include "truncpixel.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The record of one trace. vertices and steps run in parallel, so steps[i] is the step that
// yielded vertices[i]; spanchanges has its own length, since a span can change without the pixel
// moving.
struct Sampled {
    std::vector<TPoint> vertices;  // the start vertex and every one yielded
    std::vector<int> spanchanges;  // steps at which the span changed
    std::vector<int> steps;        // step of each vertex
};

std::vector<Sampled> sample(const CurveState& s, std::initializer_list<Trace> traces)
{
    CurveSampler sampler(s, traces);
    std::vector<Sampled> runs(traces.size());
    for (std::size_t t = 0; t < runs.size(); ++t) {
        // The sampler already stands at step 0 once constructed, so the start vertex is read
        // before the first next(); the loop below would miss it.
        runs[t].vertices.push_back(sampler.vertex(static_cast<int>(t)));
        runs[t].steps.push_back(0);
    }
    while (sampler.next())
        for (std::size_t t = 0; t < runs.size(); ++t) {
            // A span change belongs to the whole sampler, not to one trace, so every run gets the
            // same list.
            if (sampler.spanchanged())
                runs[t].spanchanges.push_back(sampler.step());
            if (sampler.moved(static_cast<int>(t))) {
                runs[t].vertices.push_back(sampler.vertex(static_cast<int>(t)));
                runs[t].steps.push_back(sampler.step());
            }
        }
    return runs;
}

// Level order - 1 with shift 0 is the last level of the recursion, the curve itself.
Sampled curveof(const CurveState& s) { return sample(s, {{s.order - 1, 0}})[0]; }

// Consecutive duplicates dropped, as the rule yields only changed pixels.
std::vector<TPoint> distinct(const std::vector<TPoint>& points)
{
    std::vector<TPoint> out;
    // Only neighbours are compared: A A B A becomes A B A, as a curve may come back to a pixel.
    for (TPoint p : points)
        if (out.empty() || out.back() != p)
            out.push_back(p);
    return out;
}

} // namespace

TEST(Sampling, SquareAtOrderThree)
{
    const Sampled run = curveof(curve(square, 3));
    EXPECT_EQ(run.vertices.front(), (TPoint{0, 0}));
    EXPECT_EQ(run.vertices.back(), (TPoint{0, 100}));
    // The two spans meet at step 500. The span advances only when u is past the knot, so 500 still
    // belongs to the first span and 501 is the first step of the second.
    EXPECT_EQ(run.spanchanges, std::vector<int>{501});
    const auto at250 = std::find(run.steps.begin(), run.steps.end(), 250);
    ASSERT_NE(at250, run.steps.end());
    // The exact point is (75, 12.5), and truncation gives 12. x reaches 75 just at this step, so
    // the step is sure to have yielded a vertex.
    EXPECT_EQ(run.vertices[at250 - run.steps.begin()], (TPoint{75, 12}));
}

TEST(Sampling, OrderEqualToThePointCountIsBezierWithoutSpanChanges)
{
    const std::vector<TPoint> points = {{0, 0}, {300, 0}, {300, 300}, {0, 300}, {150, 150}};
    const Sampled run = curveof(curve(points, 5));
    EXPECT_TRUE(run.spanchanges.empty());
    EXPECT_EQ(run.vertices.front(), points.front());
    EXPECT_EQ(run.vertices.back(), points.back());
}

TEST(Sampling, OrderTwoVisitsTheControlPolygon)
{
    const std::vector<TPoint> points = {{0, 0}, {200, 0}, {200, 100}};
    const Sampled run = curveof(curve(points, 2));
    EXPECT_EQ(run.spanchanges.size(), 1u);
    EXPECT_EQ(run.vertices.back(), points.back());
    EXPECT_NE(std::find(run.vertices.begin(), run.vertices.end(), points[1]), run.vertices.end());
    for (TPoint v : run.vertices)  // every vertex lies on one of the two edges
        EXPECT_TRUE(v.Y == 0 || v.X == 200) << v.X << "," << v.Y;
}

TEST(Sampling, OrderOneYieldsEachControlPointInTurn)
{
    const std::vector<TPoint> points = {{5, 5}, {50, 5}, {50, 50}, {5, 80}};
    const Sampled run = curveof(curve(points, 1));
    EXPECT_EQ(run.vertices, points);
    EXPECT_EQ(run.spanchanges.size(), 3u);
}

TEST(Sampling, PointsOnOnePixelYieldOnlyTheStartVertex)
{
    const Sampled run = curveof(curve({{0, 0}, {0, 0}, {0, 0}, {0, 0}}, 3));
    // With zero coordinates every blend is exactly 0, so no rounding can move the pixel.
    EXPECT_EQ(run.vertices, (std::vector<TPoint>{{0, 0}}));
}

// c * alpha + (1 - alpha) * c is not always c in extended arithmetic: a sample can fall one
// unit in the last place below it and truncate to the pixel before.
TEST(Sampling, CoincidentPointsStayWithinAPixelOfTheirPosition)
{
    const Sampled run = curveof(curve({{7, 9}, {7, 9}, {7, 9}, {7, 9}}, 3));
    EXPECT_EQ(run.vertices.front(), (TPoint{7, 9}));
    for (TPoint v : run.vertices) {
        EXPECT_TRUE(v.X == 7 || v.X == 6) << v.X;
        EXPECT_TRUE(v.Y == 9 || v.Y == 8) << v.Y;
    }
}

TEST(Sampling, TruncatesTowardZero)
{
    EXPECT_EQ(truncpixel(-extended(0.7)), 0);
    EXPECT_EQ(truncpixel(-extended(1.7)), -1);
    EXPECT_EQ(truncpixel(extended(1.7)), 1);
    // x runs from -1 to 0 at order 2: every sample in (-1, 0] truncates to 0.
    const Sampled run = curveof(curve({{-1, 0}, {0, 0}}, 2));
    EXPECT_EQ(run.vertices, (std::vector<TPoint>{{-1, 0}, {0, 0}}));
    // Step 1 gives x = -0.999, which already truncates to 0; no later step moves the pixel.
    EXPECT_EQ(run.steps[1], 1);
}

// The traces and the curve sampled together equal each sampled alone, and equal the
// truncated recursion at every sample.
TEST(Sampling, SharedTriangleTracesMatchTheRecursion)
{
    std::mt19937 random(7);
    for (int k = 2; k <= 8; ++k) {
        // k + 3 points at order k make four spans, so the traces are also compared across three
        // span changes.
        const CurveState s = curve(randompoints(random, k + 3), k);
        const auto together = sample(s, {{k - 1, 0}, {k - 2, 0}, {k - 2, 1}});
        // Same traces in the same order as above, since together[t] is matched with traces[t].
        const Trace traces[] = {{k - 1, 0}, {k - 2, 0}, {k - 2, 1}};
        for (int t = 0; t < 3; ++t) {
            const Sampled alone = sample(s, {traces[t]})[0];
            EXPECT_EQ(together[t].vertices, alone.vertices) << k << " trace " << t;
            std::vector<TPoint> expected;
            int j = k - 1;
            for (int i = 0; i <= 1000; ++i) {
                const extended u = (s.knots[s.lastpoint + k] - s.knots[0]) * i / 1000;
                // One advance per step is enough: four spans share 1000 steps.
                if (i > 0 && s.knots[j + 1] < u)
                    ++j;
                const int index = j - traces[t].shift;
                expected.push_back({truncpixel(plaindeboor(s, traces[t].level, index, u, true)),
                                    truncpixel(plaindeboor(s, traces[t].level, index, u, false))});
            }
            EXPECT_EQ(alone.vertices, distinct(expected)) << k << " trace " << t;
        }
    }
}

TEST(Sampling, OrderTwoTracesAreTheShiftedControlPoints)
{
    const std::vector<TPoint> points = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    const auto runs = sample(curve(points, 2), {{0, 0}, {0, 1}});
    // The span index runs over 1, 2, 3; shift 0 reads the point at that index and shift 1 the one
    // before it.
    EXPECT_EQ(runs[0].vertices, (std::vector<TPoint>{points[1], points[2], points[3]}));
    EXPECT_EQ(runs[1].vertices, (std::vector<TPoint>{points[0], points[1], points[2]}));
}

TEST(Sampling, TwoHundredOnePointsAtEveryOrder)
{
    std::mt19937 random(201);
    CurveState s = curve(randompoints(random, 201), 1);
    // Orders 1 to 10 one by one, then 29, 48 and so on up to 200.
    for (int k = 1; k <= 201; k += (k < 10 ? 1 : 19)) {
        s.order = k;
        // The knots depend on the order, so they are rebuilt before each sampling.
        buildknots(s);
        const Sampled run = curveof(s);
        // 201 points at order k make 202 - k spans. Even at order 1 each span gets nearly five
        // steps, so none is skipped.
        EXPECT_EQ(run.spanchanges.size(), static_cast<std::size_t>(201 - k)) << k;
        EXPECT_EQ(run.vertices.front(), s.points[0]) << k;
        EXPECT_EQ(run.vertices.back(), s.points[200]) << k;
    }
}

TEST(Sampling, FewerPointsThanTheOrderIsAnInvalidOperation)
{
    CurveState s = curve(square, 3);
    s.lastpoint = 1;  // two points at order 3: the knots collapse to zero
    buildknots(s);
    try {
        // The constructor itself must throw; next() is not called.
        CurveSampler sampler(s, {{2, 0}});
        FAIL() << "no error";
    } catch (const InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
}
