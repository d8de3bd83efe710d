// Drags against the extended recursion, vertex by vertex at every step: one point moved through
// many positions, among them those that make values exact integers (onto its neighbours, onto
// the line all other points share, onto the one position they all share), small steps along one
// axis, and the ends of the 32-bit range.
#include "curvefixtures.h"
#include "dragaffine.h"
#include "exhaustive.h"
#include "extendedpixels.h"
#include "fperror.h"
#include "integerknots.h"
#include "loweredprecision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct DragCase {
    std::string name;
    std::function<std::vector<TPoint>(std::mt19937&, int)> make;
};

constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t smallest = std::numeric_limits<std::int32_t>::min();

std::vector<TPoint> alike(int count, TPoint p) { return std::vector<TPoint>(count, p); }

const std::vector<DragCase> dragcases = {
    {"random", [](std::mt19937& r, int count) { return randompoints(r, count); }},
    {"all X equal", [](std::mt19937& r, int count) {
         auto points = randompoints(r, count);
         for (TPoint& p : points)
             p.X = 360;
         return points;
     }},
    {"all Y equal", [](std::mt19937& r, int count) {
         auto points = randompoints(r, count);
         for (TPoint& p : points)
             p.Y = 240;
         return points;
     }},
    {"one point repeated", [](std::mt19937&, int count) { return alike(count, {360, 240}); }},
    {"all but one equal", [](std::mt19937& r, int count) {
         auto points = alike(count, {-75, 410});
         points[r() % count] = {12, -9};
         return points;
     }},
    {"designed", [](std::mt19937&, int count) {
         std::vector<TPoint> points(count);
         for (int i = 0; i < count; ++i)
             points[i] = {i * 37 % 460, i * 91 % 430};
         return points;
     }},
};

// Where the moved point goes: back and forth by a pixel along each axis, onto its neighbours and
// their lines, onto the origin, far out, to the ends of the range, and home again.
std::vector<TPoint> path(const CurveState& s, int g, std::mt19937& random)
{
    const TPoint home = s.points[g];
    const TPoint before = s.points[g > 0 ? g - 1 : g + 1], after = s.points[g < s.lastpoint ? g + 1 : g - 1];
    std::vector<TPoint> positions = {home,
                                     {home.X + 1, home.Y},
                                     {home.X + 2, home.Y},
                                     {home.X + 2, home.Y - 1},
                                     {home.X + 2, home.Y - 2},
                                     home,
                                     before,
                                     after,
                                     {before.X, home.Y},
                                     {home.X, after.Y},
                                     {0, 0},
                                     {-37, 12},
                                     {100000, -100000},
                                     {largest, smallest},
                                     {before.X, after.Y}};
    std::uniform_int_distribution<int> coordinate(-600, 1600);
    for (int i = 0; i < 4; ++i)
        positions.push_back({coordinate(random), coordinate(random)});
    positions.push_back(home);
    return positions;
}

struct Tables {
    std::vector<std::vector<TPoint>> vertices{3, std::vector<TPoint>(samplesteps + 1)};
    std::int32_t last[3] = {-1, -1, -1};
    TPoint* data[3] = {vertices[0].data(), vertices[1].data(), vertices[2].data()};
};

// One move: the point goes to p, the knots are built, the drag samples; every trace's vertices
// must be those of the extended recursion.
::testing::AssertionResult moveandcompare(CurveState& s, DragAffine& affine, TPoint p, Tables& tables)
{
    s.points[s.grabbed] = p;
    buildknots(s);
    const std::vector<Trace> traces = dragtraces(s.order);
    if (!affine.sample(s, traces.data(), static_cast<int>(traces.size()), tables.data, tables.last))
        return ::testing::AssertionFailure() << "the drag declined to sample";
    const auto exact = extendedpixels(s, traces);
    for (std::size_t t = 0; t < traces.size(); ++t) {
        const std::vector<TPoint> expected = yielded(exact, static_cast<int>(t));
        const std::vector<TPoint> got(tables.data[t], tables.data[t] + tables.last[t] + 1);
        if (got != expected) {
            std::size_t i = 0;
            while (i < got.size() && i < expected.size() && got[i] == expected[i])
                ++i;
            return ::testing::AssertionFailure()
                   << "trace " << t << " at (" << p.X << ", " << p.Y << "): " << got.size() << " vertices against "
                   << expected.size() << ", first difference at vertex " << i;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(DragAffine, EveryVertexOfEveryStepIsTheExtendedRecursions)
{
    std::mt19937 random(1515);
    for (const DragCase& c : dragcases)
        for (int k : {1, 2, 3, 4, 5, 6, 8, 11, 16, 24}) {
            if (sparsechecks && (k == 5 || k == 8 || k > 11))
                continue;
            const int count = std::min(201, k + 1 + static_cast<int>(random() % 20));
            CurveState s = curve(c.make(random, count), k);
            s.grabbed = static_cast<int>(random() % count);
            DragAffine affine;
            Tables tables;
            for (TPoint p : path(s, s.grabbed, random))
                ASSERT_TRUE(moveandcompare(s, affine, p, tables))
                    << c.name << ", " << count << " points, order " << k << ", point " << s.grabbed;
        }
}

// The highest orders, where rounding accumulates most and every sample holds the moved point.
TEST(DragAffine, HighOrdersAndBezierCurves)
{
    std::mt19937 random(1516);
    for (const DragCase& c : dragcases)
        for (auto [count, k] : {std::pair{60, 60}, {201, 50}}) {
            if (sparsechecks && count == 201)
                continue;
            CurveState s = curve(c.make(random, count), k);
            s.grabbed = count / 2;
            DragAffine affine;
            Tables tables;
            const std::vector<TPoint> positions = path(s, s.grabbed, random);
            for (std::size_t i = 0; i < positions.size(); i += sparsechecks ? 6 : 3)
                ASSERT_TRUE(moveandcompare(s, affine, positions[i], tables))
                    << c.name << ", " << count << " points, order " << k;
        }
}

// Anything but the moved point changing between moves starts afresh: another point, the
// order, the point picked, and a forgotten pick.
TEST(DragAffine, ChangesOtherThanTheMoveAreNoticed)
{
    std::mt19937 random(1517);
    CurveState s = curve(randompoints(random, 30), 6);
    s.grabbed = 12;
    DragAffine affine;
    Tables tables;
    ASSERT_TRUE(moveandcompare(s, affine, {100, 100}, tables));
    s.points[11] = {500, -3};
    ASSERT_TRUE(moveandcompare(s, affine, {101, 100}, tables));
    s.order = 9;
    ASSERT_TRUE(moveandcompare(s, affine, {101, 101}, tables));
    s.grabbed = 29;
    ASSERT_TRUE(moveandcompare(s, affine, {101, 101}, tables));
    s.lastpoint = 20;
    s.grabbed = 3;
    ASSERT_TRUE(moveandcompare(s, affine, {7, 7}, tables));
    affine.forget();
    ASSERT_TRUE(moveandcompare(s, affine, {8, 7}, tables));
}

// After the first move ordinary curves need extended for a coordinate now and then (where a
// value happens to be an integer), or the multiply-add is not doing its work. At order 60 every
// sample holds the moved point, the ends too, whose values are exactly those of the end points:
// those keep their first pixels and need nothing.
TEST(DragAffine, OrdinaryMovesAfterTheFirstStayInDouble)
{
    std::mt19937 random(1518);
    for (int k : {3, 4, 10, 30, 60}) {
        if (sparsechecks && k == 60)
            continue;
        CurveState s = curve(randompoints(random, 60), k);
        s.grabbed = 30;
        DragAffine affine;
        Tables tables;
        int coordinates = 0;
        for (int move = 0; move < 8; ++move) {
            ASSERT_TRUE(moveandcompare(s, affine, {200 + 7 * move, 300 - 5 * move}, tables));
            coordinates += move > 0 ? affine.fallbackcoordinates() : 0;
        }
        EXPECT_LE(coordinates, k == 60 ? 0 : 7 * 6 * 1001 / 200) << "order " << k;
    }
}

// The proved bound itself, value by value: rest and weight from the double triangle, combined
// with the moved point as a move combines them, against the extended recursion.
TEST(DragAffine, MultiplyAddStaysWithinTheProvedBound)
{
    std::mt19937 random(1519);
    const std::vector<TPoint> moves = {{0, 0}, {-3, 7}, {1000, -1000}, {largest, smallest}};
    double worst = 0;  // largest |y - extended| / bound seen
    for (const DragCase& c : dragcases)
        for (int k : {2, 3, 5, 16, 60, 201}) {
            if (sparsechecks && k == 201)
                continue;
            CurveState s = curve(c.make(random, std::min(201, k + 5)), k);
            const int j = k - 1;  // the first span, where the clamped knots sit
            const int g = static_cast<int>(random() % k);
            std::vector<TPoint> others(s.points.begin(), s.points.end());
            others[g] = {0, 0};
            double magnitudex = 0, magnitudey = 0;
            for (int i = 0; i <= s.lastpoint; ++i) {
                magnitudex = std::max(magnitudex, std::fabs(double(others[i].X)));
                magnitudey = std::max(magnitudey, std::fabs(double(others[i].Y)));
            }
            IntegerKnots knots;
            ASSERT_TRUE(knots.take(s));
            const std::vector<Trace> traces = dragtraces(k);
            const int count = static_cast<int>(traces.size());
            FastSpan span;
            ASSERT_TRUE(knots.fastspan(others.data(), s.lastpoint, k, j, traces.data(), count, span));
            span.weighted = g;
            for (int lane = 0; lane < 40; ++lane) {
                static_assert(fastlanes == 4);
                const std::int32_t offset = 25 * lane;  // u = U[j] + lane / 40, rounded to extended
                const std::int32_t offsets[fastlanes] = {offset, offset, offset, offset};
                std::int32_t pixels[2][fastrequests][fastlanes], decided[fastlanes];
                double values[3][fastrequests][fastlanes];
                FastOutput out;
                for (int q = 0; q < fastrequests; ++q) {
                    out.x[q] = pixels[0][q];
                    out.y[q] = pixels[1][q];
                    out.valuex[q] = values[0][q];
                    out.valuey[q] = values[1][q];
                    out.weight[q] = values[2][q];
                }
                out.decided = decided;
                fastdeboor(span, offsets, 1, out);
                const extended u = (1000 * s.knots[j] + offset) / 1000;
                for (TPoint p : moves) {
                    CurveState moved = s;
                    moved.points[g] = p;
                    for (int t = 0; t < count; ++t) {
                        const DeBoorPoint exact = deboor(moved, span.level[t], span.index[t], u);
                        const double w = values[2][t][0];
                        const double x = w * p.X + values[0][t][0], y = w * p.Y + values[1][t][0];
                        const double boundx = affinebound(span.level[t], magnitudex + std::fabs(double(p.X)));
                        const double boundy = affinebound(span.level[t], magnitudey + std::fabs(double(p.Y)));
                        const extended errx = extended(x) - exact.x, erry = extended(y) - exact.y;
                        ASSERT_TRUE(errx <= extended(boundx) && -errx <= extended(boundx))
                            << c.name << " order " << k << " lane " << lane << " trace " << t;
                        ASSERT_TRUE(erry <= extended(boundy) && -erry <= extended(boundy))
                            << c.name << " order " << k << " lane " << lane << " trace " << t;
                        if (boundx > 0)
                            worst = std::max(worst, std::fabs(static_cast<double>(errx)) / boundx);
                        if (boundy > 0)
                            worst = std::max(worst, std::fabs(static_cast<double>(erry)) / boundy);
                    }
                }
            }
        }
    RecordProperty("worst_error_share_of_bound", std::to_string(worst));
    EXPECT_LT(worst, 1);
}

TEST(DragAffine, FewerPointsThanTheOrderIsAnInvalidOperationAndWritesNothing)
{
    CurveState s = curve(square, 4);
    s.order = 5;
    s.grabbed = 1;
    DragAffine affine;
    Tables tables;
    const std::vector<Trace> traces = dragtraces(5);
    EXPECT_THROW(affine.sample(s, traces.data(), 3, tables.data, tables.last), InvalidOperation);
    EXPECT_EQ(tables.last[0], -1);
}

TEST(DragAffine, KnotsThatAreNotIntegersAreLeftToThePlotsSampler)
{
    CurveState s = curve(square, 3);
    s.knots[3] = extended(0.5);
    s.grabbed = 1;
    DragAffine affine;
    Tables tables;
    const std::vector<Trace> traces = dragtraces(3);
    EXPECT_FALSE(affine.sample(s, traces.data(), 3, tables.data, tables.last));
    EXPECT_EQ(tables.last[0], -1);
}

#ifdef UNIFORM_BSPLINES_X87
// Lowered to 53 bits, the x87 unit would round the drag's extended fallbacks as double does:
// every move must still draw what it draws at full precision, which is the recursion's.
TEST(DragAffine, PixelsHoldWhenTheX87PrecisionIsLowered)
{
    std::mt19937 random(1519);
    for (const DragCase& c : dragcases) {
        CurveState s = curve(c.make(random, 30), 6);
        s.grabbed = 12;
        const std::vector<TPoint> positions = path(s, s.grabbed, random);
        std::vector<std::vector<TPoint>> full;
        {
            CurveState moving = s;
            DragAffine affine;
            Tables tables;
            for (TPoint p : positions) {
                ASSERT_TRUE(moveandcompare(moving, affine, p, tables)) << c.name;
                for (int t = 0; t < 3; ++t)
                    full.emplace_back(tables.data[t], tables.data[t] + tables.last[t] + 1);
            }
        }
        const LoweredPrecision lowered;
        ASSERT_TRUE(LoweredPrecision::lowered());
        DragAffine affine;
        Tables tables;
        const std::vector<Trace> traces = dragtraces(s.order);
        std::size_t table = 0;
        for (TPoint p : positions) {
            s.points[s.grabbed] = p;
            buildknots(s);
            ASSERT_TRUE(affine.sample(s, traces.data(), static_cast<int>(traces.size()), tables.data, tables.last));
            for (int t = 0; t < 3; ++t)
                ASSERT_EQ(std::vector<TPoint>(tables.data[t], tables.data[t] + tables.last[t] + 1), full[table++])
                    << c.name << " at (" << p.X << ", " << p.Y << "), trace " << t;
        }
    }
}
#endif

namespace {

// Sets whose values sit on pixel boundaries whatever the moved point does, at the orders where
// its weight falls below any double bound: what the anchors between moves decide (PixelAnchors).
const std::vector<DragCase> degeneratecases = {
    {"stacked", [](std::mt19937&, int count) { return alike(count, {360, 240}); }},
    {"two spots in turn", [](std::mt19937&, int count) {
         std::vector<TPoint> points(count);
         for (int i = 0; i < count; ++i)
             points[i] = i % 2 ? TPoint{300, 180} : TPoint{420, 301};
         return points;
     }},
    {"one row", [](std::mt19937& r, int count) {
         auto points = randompoints(r, count);
         for (TPoint& p : points)
             p.Y = 240;
         return points;
     }},
    {"all but the middle stacked", [](std::mt19937&, int count) {
         auto points = alike(count, {-75, 410});
         points[(count - 1) / 2] = {120, 100};
         return points;
     }},
    {"stacked far out", [](std::mt19937&, int count) { return alike(count, {1 << 29, -(1 << 29) + 1}); }},
};

// A drag that walks a pixel or a few at a time toward the points' spot, across it and back,
// turns, jumps and comes back: each move beside and between the anchors of the last ones.
std::vector<TPoint> walk(const CurveState& s, int g, std::mt19937& random)
{
    const TPoint home = s.points[g], spot = s.points[g == 0 ? s.lastpoint : 0];
    std::vector<TPoint> positions = {home};
    std::uniform_int_distribution<int> stride(1, 3);
    TPoint p = home;
    auto towards = [&](TPoint to, int moves) {
        for (int m = 0; m < moves; ++m) {
            p.X += to.X > p.X ? stride(random) : -stride(random);
            p.Y += to.Y > p.Y ? 1 : -1;
            positions.push_back(p);
        }
    };
    towards({home.X + 50, home.Y + 20}, 6);
    towards(home, 6);
    p = {spot.X - 4, spot.Y - 3};
    positions.push_back(p);
    towards({spot.X + 10, spot.Y + 10}, 6);  // across the spot, where a pixel may change
    positions.push_back(spot);
    towards({spot.X - 10, spot.Y - 10}, 4);
    positions.push_back({spot.X + 2048, spot.Y - 2048});
    positions.push_back({spot.X + 1, spot.Y});
    positions.push_back(home);
    return positions;
}

} // namespace

// The proof's premise: at every sample, an extended value of a trace holding the moved point never
// falls as one of its coordinates rises, here over the degenerate sets at the highest orders.
TEST(DragAffine, ExtendedValuesNeverFallAsTheMovedPointRises)
{
    std::mt19937 random(1517);
    for (const DragCase& c : degeneratecases)
        for (auto [count, k] : {std::pair{201, 201}, {201, 101}, {120, 76}}) {
            if (sparsechecks && k != 76)
                continue;
            CurveState s = curve(c.make(random, count), k);
            for (int g : {0, (count - 1) / 2, static_cast<int>(random() % count)}) {
                const TPoint home = s.points[g];
                const std::vector<Trace> traces = dragtraces(k);
                for (int sample = 0; sample < (sparsechecks ? 3 : 12); ++sample) {
                    const int n = s.lastpoint, step = static_cast<int>(random() % (samplesteps + 1));
                    const extended u = (s.knots[n + k] - s.knots[0]) * extended(step) / extended(samplesteps);
                    int j = k - 1;
                    while (j < n && s.knots[j + 1] < u)
                        ++j;
                    std::vector<DeBoorRequest> requests;
                    for (const Trace& t : traces)
                        requests.push_back({t.level, j - t.shift});
                    std::vector<DeBoorPoint> values(traces.size()), previous;
                    const std::int32_t spot = s.points[g == 0 ? n : 0].X;
                    std::vector<std::int32_t> at;
                    for (std::int32_t d = -40; d <= 40; ++d)
                        at.push_back(spot + d);
                    at.insert(at.begin(), {-(1 << 30), -100000, spot - 1000});
                    at.insert(at.end(), {spot + 1000, 100000, 1 << 30});
                    std::sort(at.begin(), at.end());
                    for (const std::int32_t x : at) {
                        s.points[g] = {x, x};
                        deboor(s, u, requests.data(), values.data(), static_cast<int>(requests.size()));
                        for (std::size_t q = 0; q < previous.size(); ++q)
                            if (j - traces[q].shift - traces[q].level <= g && g <= j - traces[q].shift)
                                ASSERT_TRUE(previous[q].x <= values[q].x && previous[q].y <= values[q].y)
                                    << c.name << ", order " << k << ", point " << g << ", step " << step << ", trace "
                                    << q << ", at " << x;
                        previous = values;
                    }
                }
                s.points[g] = home;
            }
        }
}

// Long drags over the degenerate sets at high orders, vertex by vertex at every move against the
// extended recursion, the moved point the first, the middle one and any.
TEST(DragAffine, LongDragsOverPointsThatShareACoordinate)
{
    std::mt19937 random(1518);
    for (const DragCase& c : degeneratecases)
        for (auto [count, k] : {std::pair{201, 201}, {200, 101}, {90, 76}}) {
            if (sparsechecks && k != 76)
                continue;
            // The reference costs most at the highest orders: there fewer moves and points.
            const std::size_t stride = sparsechecks || k == 201 ? 3 : k == 101 ? 2 : 1;
            for (int g : {0, (count - 1) / 2, static_cast<int>(random() % count)}) {
                if ((k == 201 && g != 0 && g != (count - 1) / 2) || (k == 101 && g == (count - 1) / 2) ||
                    (sparsechecks && (g != 0 || c.name == "one row" || c.name == "stacked far out")))
                    continue;
                CurveState s = curve(c.make(random, count), k);
                s.grabbed = g;
                DragAffine affine;
                Tables tables;
                const std::vector<TPoint> positions = walk(s, g, random);
                for (std::size_t i = 0; i < positions.size(); i += stride)
                    ASSERT_TRUE(moveandcompare(s, affine, positions[i], tables))
                        << c.name << ", " << count << " points, order " << k << ", point " << g << ", move " << i;
            }
        }
}
