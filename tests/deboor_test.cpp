/*
 * Checks deboor, which evaluates one point of the de Boor triangle, named by level and index, at a
 * parameter u. Known values on a square come first, then a bitwise comparison of the form that
 * takes several requests at once with the plain recursion. The last tests check which exceptions
 * come from zero denominators and from requests outside the triangle.
 */
#include "curvefixtures.h"
#include "deboor.h"
#include "exhaustive.h"
#include "fperror.h"
#include "plainrecursion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// Compares the ten bytes of an 80-bit value, leaving out any padding after them. Unlike ==, this
// also tells 0 from -0.
bool identical(extended a, extended b) { return std::memcmp(&a, &b, 10) == 0; }

} // namespace

TEST(DeBoor, NextToLastPointsOfTheSquare)
{
    const CurveState s = curve(square, 3);
    const DeBoorPoint next = deboor(s, 1, 2, extended(0.5)), prev = deboor(s, 1, 1, extended(0.5)), point = deboor(s, 2, 2, extended(0.5));
    EXPECT_EQ(next.x, 100);
    EXPECT_EQ(next.y, 25);
    EXPECT_EQ(prev.x, 50);
    EXPECT_EQ(prev.y, 0);
    // At u = 0.5 level 2 lies halfway between the two level 1 values: (50 + 100) / 2 = 75 and (0 +
    // 25) / 2 = 12.5.
    EXPECT_EQ(point.x, 75);
    EXPECT_EQ(point.y, extended(12.5));
}

// Every sample of the 1000-step rule, for the three values the editor traces, from one
// triangle each, against the recursion as written.
TEST(DeBoor, TriangleIsBitIdenticalToTheRecursion)
{
    std::mt19937 random(20261215);
    for (int k = 1; k <= 10; ++k) {
        for (int set = 0; set < (sparsechecks ? 2 : 8); ++set) {
            // From k to k + 11 points, so never fewer than the order.
            const int count = k + static_cast<int>(random() % 12);
            const CurveState s = curve(randompoints(random, count), k);
            const int n = s.lastpoint;
            std::vector<DeBoorRequest> requests;
            int j = k - 1;
            for (int i = 0; i <= 1000; ++i) {
                const extended u = i == 0 ? s.knots[0] : (s.knots[n + k] - s.knots[0]) * i / 1000;
                // The comparison is strict, so a sample exactly on a knot stays in the span that
                // ends there.
                if (i > 0 && s.knots[j + 1] < u)
                    ++j;
                requests = {{k - 1, j}};
                // Order 1 has no level below the curve's own, so it asks for one value only.
                if (k >= 2)
                    requests.insert(requests.end(), {{k - 2, j}, {k - 2, j - 1}});
                DeBoorPoint values[3];
                deboor(s, u, requests.data(), values, static_cast<int>(requests.size()));
                for (std::size_t q = 0; q < requests.size(); ++q) {
                    const auto [level, index] = requests[q];
                    ASSERT_TRUE(identical(values[q].x, plaindeboor(s, level, index, u, true)))
                        << "order " << k << " step " << i << " level " << level << " index " << index;
                    ASSERT_TRUE(identical(values[q].y, plaindeboor(s, level, index, u, false)))
                        << "order " << k << " step " << i << " level " << level << " index " << index;
                }
            }
        }
    }
}

TEST(DeBoor, ZeroDenominatorsRaiseTheirFaults)
{
    CurveState s = curve(square, 3);
    // With all knots equal every denominator is 0, and the numerator, u minus a knot, decides
    // which fault is raised.
    s.knots.fill(0);
    EXPECT_THROW(deboor(s, 2, 3, 0), InvalidOperation);   // 0 / 0
    EXPECT_THROW(deboor(s, 2, 3, 1), DivisionByZero);     // 1 / 0
    // The expectation above already shows that this call throws, so only the message is left to
    // check.
    try {
        deboor(s, 2, 3, 1);
    } catch (const FloatingPointError& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
}

TEST(DeBoor, RequestsOutsideTheRecursionRaiseInvalidOperation)
{
    const CurveState s = curve(square, 3);
    // Order 3 has levels 0 to 2 and the square has indices 0 to 3; each pair breaks one of these
    // limits.
    for (auto [level, index] : {std::pair{-1, 2}, {3, 2}, {1, 4}, {0, -1}})
        EXPECT_THROW(deboor(s, level, index, extended(0.5)), InvalidOperation) << level << "," << index;
}
