// The point a finger or a pen press picks: the nearest within the radius, the lowest index on a
// tie, none with fewer than two points.
#include "touchpick.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

namespace {

// Checks touchpick against a table of cases: each row's points become a fresh CurveState here, and
// the single test compares the returned optional index with the row's expected one. Rows share no
// state, so their order does not matter.
CurveState with(const std::vector<TPoint>& points)
{
    CurveState s;
    // lastpoint is an index, not a count: the cast comes before the subtraction, so an empty list
    // gives -1 instead of wrapping around as an unsigned size.
    s.lastpoint = static_cast<std::int32_t>(points.size()) - 1;
    for (std::size_t i = 0; i < points.size(); ++i)
        s.points[i] = points[i];
    return s;
}

struct Case {
    const char* what;
    std::vector<TPoint> points;
    TPoint press;
    int radius;
    // An index into points, or nullopt where nothing may be picked.
    std::optional<int> picked;
};

// The radius is inclusive: 12 away is picked, while (109, 109) gives 81 + 81 = 162, over 144. At
// the integer limits coordinate differences approach 2^32, too wide for int.
const Case cases[] = {
    {"no points", {}, {0, 0}, 12, std::nullopt},
    {"one point, as the hit test needs two", {{100, 100}}, {100, 100}, 12, std::nullopt},
    {"5 pixels beside a point", {{100, 100}, {300, 100}}, {105, 100}, 12, 0},
    {"on the radius", {{100, 100}, {300, 100}}, {300, 112}, 12, 1},
    {"on the radius's diagonal, inside its square but outside the circle", {{100, 100}, {300, 100}}, {109, 109}, 12,
     std::nullopt},
    {"a pixel past the radius", {{100, 100}, {300, 100}}, {113, 100}, 12, std::nullopt},
    {"the nearer of two, the later one", {{100, 100}, {110, 100}}, {107, 100}, 12, 1},
    {"a tie: the lower index", {{100, 100}, {110, 100}}, {105, 100}, 12, 0},
    {"a closed polygon's first and last: the first", {{100, 100}, {200, 150}, {100, 100}}, {103, 104}, 12, 0},
    {"radius 0: the point itself only", {{100, 100}, {200, 150}}, {200, 150}, 0, 1},
    {"radius 0 beside it", {{100, 100}, {200, 150}}, {201, 150}, 0, std::nullopt},
    {"points at the integer limits", {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}}, {INT_MAX - 3, INT_MAX - 4}, 12, 1},
    {"a press at the limit, points far away", {{0, 0}, {10, 10}}, {INT_MIN, INT_MAX}, 12, std::nullopt},
};

TEST(TouchPick, PicksTheNearestPointWithinTheRadius)
{
    // EXPECT_EQ lets later rows run after a mismatch, and what names the failing one.
    for (const Case& c : cases)
        EXPECT_EQ(touchpick(with(c.points), c.press.X, c.press.Y, c.radius), c.picked) << c.what;
}

} // namespace
