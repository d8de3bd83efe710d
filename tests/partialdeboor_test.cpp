/*
 * Holds partialdeboor, which computes just the coordinates asked for, to exact agreement with
 * deboor, which fills in both. The first test gives the two the same curve, parameter and
 * requests, with the knots passed through integerknots because partialdeboor takes them as
 * integers. The second makes all knots equal to force divisions by zero.
 */
#include "curvefixtures.h"
#include "deboor.h"
#include "exhaustive.h"
#include "fperror.h"
#include "partialdeboor.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The cast drops any fraction, so the comparison needs curves whose knots are whole numbers within
// 32 bits.
std::vector<std::int32_t> integerknots(const CurveState& s)
{
    std::vector<std::int32_t> knots(maxknots);
    for (int i = 0; i < maxknots; ++i)
        knots[i] = static_cast<std::int32_t>(s.knots[i]);
    return knots;
}

} // namespace

// The editor's three requests and another, choices of wanted coordinates, at parameters across
// all spans: each wanted value equal to the whole triangle's, the others untouched.
TEST(PartialDeBoor, WantedCoordinatesAreTheTrianglesOwn)
{
    std::mt19937 random(1517);
    for (int k : {1, 2, 3, 4, 5, 7, 12, 31, 60}) {
        if (sparsechecks && k == 60)
            continue;
        const CurveState s = curve(randompoints(random, std::min(201, k + static_cast<int>(random() % 20))), k);
        const std::vector<std::int32_t> knots = integerknots(s);
        const int n = s.lastpoint;
        for (int i = 0; i <= 1000; i += 7) {
            const extended u = (s.knots[n + k] - s.knots[0]) * extended(i) / extended(1000);
            // Searches upward from k - 1 and stops at n. The strict < leaves a u equal to a knot
            // in the span that ends there.
            int j = k - 1;
            while (j < n && s.knots[j + 1] < u)
                ++j;
            std::vector<DeBoorRequest> requests = {{k - 1, j}};
            if (k >= 2)
                requests.insert(requests.end(), {{k - 2, j}, {k - 2, j - 1}});
            // At order 3 this would repeat {k - 2, j - 1}, so it joins from order 4 on.
            if (k >= 4)
                requests.push_back({1, j - 1});
            const int count = static_cast<int>(requests.size());
            std::vector<DeBoorPoint> whole(count);
            deboor(s, u, requests.data(), whole.data(), count);
            // Two bits per request: choice 6, binary 0110, gives request 0 the value 2 and request
            // 1 the value 1.
            const unsigned choices = 1u << (2 * count);
            for (unsigned choice = 1; choice < choices; choice += 1 + random() % 5) {
                std::vector<PartialRequest> partial(count);
                const DeBoorPoint untouched{extended(-1.5), extended(-2.5)};
                std::vector<DeBoorPoint> results(count, untouched);
                for (int q = 0; q < count; ++q)
                    partial[q] = {requests[q].level, requests[q].index, (choice >> (2 * q)) & 3};
                partialdeboor(s.points.data(), knots.data(), k, u, partial.data(), results.data(), count);
                for (int q = 0; q < count; ++q) {
                    const bool x = partial[q].want & wantx, y = partial[q].want & wanty;
                    ASSERT_TRUE(results[q].x == (x ? whole[q].x : untouched.x))
                        << "order " << k << " step " << i << " request " << q << " choice " << choice;
                    ASSERT_TRUE(results[q].y == (y ? whole[q].y : untouched.y))
                        << "order " << k << " step " << i << " request " << q << " choice " << choice;
                }
            }
        }
    }
}

TEST(PartialDeBoor, ZeroDenominatorsRaiseTheirFaults)
{
    const CurveState s = curve(square, 3);
    // Every knot difference is 0, so the numerator decides the fault: 0 / 0 at u = 0, 1 / 0 at u =
    // 1.
    const std::vector<std::int32_t> knots(maxknots, 0);
    const PartialRequest request{2, 3, wanty};
    DeBoorPoint result;
    EXPECT_THROW(partialdeboor(s.points.data(), knots.data(), 3, extended(0), &request, &result, 1), InvalidOperation);
    EXPECT_THROW(partialdeboor(s.points.data(), knots.data(), 3, extended(1), &request, &result, 1), DivisionByZero);
}
