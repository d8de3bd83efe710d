// The kept triangles of a drag against the whole triangle, bit for bit: points in general
// position and on shared lines and positions, the moved point at every place of the triangle, at
// parameters on and between knots, moved far and to the ends of the 32-bit range; and the keeping
// itself, with more open samples than it keeps.
#include "curvefixtures.h"
#include "deboor.h"
#include "exhaustive.h"
#include "extendedfallback.h"
#include "integerknots.h"
#include "movedfallback.h"
#include "movedtriangle.h"
#include "sampleparameter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <random>
#include <vector>

namespace {

constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t smallest = std::numeric_limits<std::int32_t>::min();

std::vector<TPoint> pointset(std::mt19937& random, int count, int set)
{
    std::vector<TPoint> points = randompoints(random, count);
    for (TPoint& p : points) {
        if (set == 1 || set == 3)
            p.X = 360;
        if (set == 2 || set == 3)
            p.Y = 240;
    }
    return points;
}

std::vector<std::int32_t> integerknots(const CurveState& s)
{
    std::vector<std::int32_t> knots(maxknots);
    for (int i = 0; i < maxknots; ++i)
        knots[i] = static_cast<std::int32_t>(s.knots[i]);
    return knots;
}

// Where the moved point goes after the build: a pixel along, onto its neighbours, far out and to
// the ends of the range.
std::vector<std::int32_t> moves(std::int32_t home, std::int32_t neighbour, std::mt19937& random)
{
    std::vector<std::int32_t> to = {home, home + 1, home - 1, neighbour, 0, -37, 100000, largest, smallest, home};
    std::uniform_int_distribution<std::int32_t> anywhere(-600, 1600);
    for (int i = 0; i < 3; ++i)
        to.push_back(anywhere(random));
    return to;
}

} // namespace

TEST(MovedTriangle, EveryMoveGivesTheWholeTrianglesBits)
{
    std::mt19937 random(2718);
    for (int set = 0; set < 4; ++set)
        for (int k : {2, 3, 4, 7, 16, 50}) {
            if (sparsechecks && k > 16)
                continue;
            CurveState s = curve(pointset(random, std::min(201, k + 1 + static_cast<int>(random() % 30)), set), k);
            const std::vector<std::int32_t> knots = integerknots(s);
            const int n = s.lastpoint;
            // Parameters on knots (whole numbers) and between them, in every span.
            for (int step = 0; step <= 4 * (n - k + 2); ++step) {
                const extended u = step % 4 == 0 ? extended(step / 4) : extended(step) / extended(4) + extended(0.001);
                int j = k - 1;
                while (j < n && s.knots[j + 1] <= u)
                    ++j;
                // The editor's three traces and a low one, in the triangle of level k - 1.
                std::vector<PartialRequest> requests = {{k - 1, j, 0}, {k - 2, j, 0}, {k - 2, j - 1, 0}, {1, j - 1, 0}};
                const int lo = j - k + 1, hi = j;
                for (int g = lo; g <= hi; g += 1 + static_cast<int>(random() % 3)) {
                    const unsigned want = random() % 2 ? wantx : wanty;
                    std::vector<PartialRequest> holding;
                    for (PartialRequest r : requests)
                        if (r.level >= 0 && r.index - r.level >= lo && r.index - r.level <= g && g <= r.index) {
                            r.want = random() % 4 ? want : 0;
                            holding.push_back(r);
                        }
                    if (holding.empty())
                        continue;
                    const int count = static_cast<int>(holding.size());
                    std::vector<DeBoorRequest> whole(count);
                    for (int q = 0; q < count; ++q)
                        whole[q] = {holding[q].level, holding[q].index};
                    MovedTriangle triangle;
                    std::vector<DeBoorPoint> built(count), moved(count), exact(count);
                    triangle.build(s.points.data(), knots.data(), k, u, lo, hi, g, want, holding.data(), built.data(),
                                   count);
                    const TPoint home = s.points[g];
                    const TPoint neighbour = s.points[g > 0 ? g - 1 : g + 1];
                    auto coordinate = [&](TPoint& p) -> std::int32_t& { return want == wantx ? p.X : p.Y; };
                    TPoint from = home, beside = neighbour;
                    auto value = [&](const DeBoorPoint& v) { return want == wantx ? v.x : v.y; };
                    deboor(s, u, whole.data(), exact.data(), count);
                    for (int q = 0; q < count; ++q) {
                        if (!holding[q].want)
                            continue;
                        ASSERT_TRUE(value(built[q]) == value(exact[q])) << "build, order " << k << " g " << g;
                    }
                    for (std::int32_t p : moves(coordinate(from), coordinate(beside), random)) {
                        s.points[g] = home;
                        coordinate(s.points[g]) = p;
                        deboor(s, u, whole.data(), exact.data(), count);
                        triangle.evaluate(knots.data(), p, holding.data(), moved.data(), count);
                        for (int q = 0; q < count; ++q) {
                            if (!holding[q].want)
                                continue;
                            ASSERT_TRUE(value(moved[q]) == value(exact[q]))
                                << "set " << set << ", order " << k << ", u " << double(u) << ", g " << g
                                << ", request " << q << " (level " << holding[q].level << ", index "
                                << holding[q].index << "), moved to " << p;
                        }
                    }
                    s.points[g] = home;
                }
            }
        }
}

// More open samples than are kept, a window of them sliding every third move, wanting one
// coordinate or both: every pixel served is the whole extended triangle's; a sample served at the
// last move is served again, beyond what is kept samples are declined, and triangles left unused
// for a move make room for the window's new samples.
TEST(MovedFallback, KeepsAndReplacesTrianglesWithoutMixingThem)
{
    std::mt19937 random(2719);
    for (int set : {0, 3}) {
        CurveState s = curve(pointset(random, 40, set), 6);
        IntegerKnots knots;
        ASSERT_TRUE(knots.take(s));
        const int g = 17;
        auto span = [&](int step) {
            int j = s.order - 1;
            while (j < s.lastpoint && knots.numerator(step) >= 1000 * std::int64_t{knots.data()[j + 1]})
                ++j;
            return j;
        };
        std::vector<int> steps;
        for (int step = 0; step <= samplesteps; step += 7)
            if (span(step) - 4 <= g && g <= span(step))
                steps.push_back(step);
        ASSERT_GT(steps.size(), 2u * MovedFallback::kept);
        MovedFallback moved;
        moved.forget();
        ExtendedFallback whole;
        std::map<int, unsigned> servedlast;  // step: the coordinates served at the last move
        int declined = 0, servednew = 0;
        for (int move = 0; move < 12; ++move) {
            moved.nextmove();
            s.points[g] = {100 + 13 * move, 300 - 7 * move};
            std::map<int, unsigned> served;
            const int first = move / 3 * MovedFallback::kept;
            for (int i = 0; i < MovedFallback::kept + 3; ++i) {
                const int step = steps[(first + i) % steps.size()];
                const int j = span(step);
                const unsigned want = 1 + random() % 3;
                std::vector<PartialRequest> requests = {{5, j, 0}, {4, j, 0}, {4, j - 1, 0}};
                for (PartialRequest& r : requests)
                    if (r.index - r.level <= g && g <= r.index)
                        r.want = want;
                std::vector<TPoint> got(3, TPoint{-1, -1}), expected(3, TPoint{-1, -1});
                whole.pixels(s.points.data(), knots, s.order, step, requests.data(), expected.data(), 3);
                const bool kept = servedlast.count(step) && (want & ~servedlast[step]) == 0;
                if (!moved.pixels(s.points.data(), knots, s.order, step, g, requests.data(), got.data(), 3)) {
                    ASSERT_FALSE(kept) << "served at the last move, declined now: step " << step;
                    ASSERT_EQ(got, std::vector<TPoint>(3, TPoint{-1, -1})) << "declined, yet written";
                    ++declined;
                    continue;
                }
                ASSERT_EQ(got, expected) << "set " << set << ", move " << move << ", step " << step;
                served[step] = want;
                servednew += move >= 3 && std::find(steps.begin(), steps.begin() + MovedFallback::kept + 3, step) ==
                                              steps.begin() + MovedFallback::kept + 3;
            }
            servedlast = served;
        }
        EXPECT_GT(declined, 0);
        EXPECT_GT(servednew, 0);
    }
}
