/*
 * Checks knot vectors by value for small curves, at their ends for 201 points, and for being left
 * untouched when an order is refused.
 */
#include "curvefixtures.h"
#include "fperror.h"
#include "knots.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<extended> knotsof(const CurveState& s)
{
    // lastpoint is the point count less one, so 4 points at order 3 give 3 + 3 + 1 = 7 knots.
    return {s.knots.begin(), s.knots.begin() + s.lastpoint + s.order + 1};
}

} // namespace

TEST(Knots, ClampedUniform)
{
    struct Case {
        int points;
        int order;
        std::vector<extended> knots;
    };
    const std::vector<Case> cases = {
        {4, 3, {0, 0, 0, 1, 2, 2, 2}},
        {4, 4, {0, 0, 0, 0, 1, 1, 1, 1}},           // Bézier
        {3, 1, {0, 1, 2, 3}},
        {3, 2, {0, 0, 1, 2, 2}},
        {2, 3, {0, 0, 0, 0, 0}},                    // one point fewer than the order: all zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(knotsof(curve(std::vector<TPoint>(c.points), c.order)), c.knots) << c.points << " at " << c.order;
}

TEST(Knots, FitFor201PointsAtEveryOrder)
{
    CurveState s = curve(std::vector<TPoint>(201), 1);
    for (int k = 1; k <= 201; ++k) {
        s.order = k;
        buildknots(s);
        EXPECT_EQ(s.knots[0], 0) << k;
        EXPECT_EQ(s.knots[k], 1) << k;
        // The last knot; at order 201 it is knots[401], equal to 1.
        EXPECT_EQ(s.knots[200 + k], 202 - k) << k;
    }
}

TEST(Knots, RefuseTwoOrMorePointsFewerThanTheOrder)
{
    for (auto [points, order] : {std::pair{2, 4}, {0, 3}, {5, 201}, {3, 0}}) {
        // Starts at order 1, which suits even zero points, so that the refused order first meets
        // buildknots inside the expectation below.
        CurveState s = curve(std::vector<TPoint>(points), 1);
        const auto before = s.knots;
        s.order = order;
        EXPECT_THROW(buildknots(s), InvalidOperation) << points << " at " << order;
        EXPECT_EQ(s.knots, before);
    }
}
