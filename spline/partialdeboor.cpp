#include "partialdeboor.h"

#include "curvestate.h"
#include "deboorentry.h"

#include <algorithm>
#include <array>

namespace {

// One coordinate's triangle. Entries are 80-bit values in memory, whose loads and stores cost
// more than the arithmetic: where it can, a sweep runs three levels at once, up the indices, and
// keeps what the next index needs of the lower levels in registers.
class Triangle {
public:
    // The numerators u - U[i] of every index any wanted coordinate needs, once for both.
    Triangle(const TPoint* points, const std::int32_t* knots, int k, extended u, const PartialRequest* requests,
             int count)
        : points_(points), knots_(knots), k_(k)
    {
        int lo = maxpoints, hi = -1;
        for (int q = 0; q < count; ++q)
            if (requests[q].want) {
                lo = std::min(lo, requests[q].index - requests[q].level);
                hi = std::max(hi, requests[q].index);
            }
        for (int i = lo; i <= hi; ++i)
            numerator_[i] = u - extended(knots_[i]);
    }

    // At level r the entries run from the lowest index - level + r to the highest index of the
    // requests reaching level r: between the levels of two requests, one shrinking triangle.
    // The same code for both coordinates: the x87 registers are few, and each instance of a
    // template would have them allocated anew.
    void evaluate(const PartialRequest* requests, int count, DeBoorPoint* results, unsigned want)
    {
        const bool x = want == wantx;
        int top = -1, lo = maxpoints, hi = -1;
        for (int q = 0; q < count; ++q)
            if (requests[q].want & want) {
                top = std::max(top, requests[q].level);
                lo = std::min(lo, requests[q].index - requests[q].level);
                hi = std::max(hi, requests[q].index);
            }
        if (top < 0)
            return;
        for (int i = lo; i <= hi; ++i)
            value_[i] = extended(x ? points_[i].X : points_[i].Y);
        // r: the level reached; next: the lowest level still to collect.
        for (int r = 0, next = 0; next <= top; next = r + 1) {
            // The triangle of the requests still to come, up to the next level collected.
            int end = top;
            lo = maxpoints;
            hi = -1;
            for (int q = 0; q < count; ++q)
                if ((requests[q].want & want) && requests[q].level >= next) {
                    end = std::min(end, requests[q].level);
                    lo = std::min(lo, requests[q].index - requests[q].level);
                    hi = std::max(hi, requests[q].index);
                }
            for (; r + 3 <= end; r += 3)
                threelevels(r + 1, lo + r + 1, hi);
            for (; r < end; ++r)
                onelevel(r + 1, lo + r + 1, hi);
            for (int q = 0; q < count; ++q)
                if ((requests[q].want & want) && requests[q].level == end)
                    (x ? results[q].x : results[q].y) = value(requests[q].index);
        }
    }

private:
    extended& value(int i) { return value_[i]; }
    [[gnu::always_inline]] extended alpha(int r, int i)
    {
        return knotratio(numerator_[i], knots_[i + k_ - r] - knots_[i]);
    }

    // From the top down, so that the entry below still holds level r - 1.
    void onelevel(int r, int lo, int hi)
    {
        for (int i = hi; i >= lo; --i) {
            value(i) = deboorentry(value(i), value(i - 1), alpha(r, i));
        }
    }

    // Level r over lo .. hi, r + 1 over lo + 1 .. hi, r + 2 over lo + 2 .. hi. below0, below1
    // and below2 hold levels r - 1, r and r + 1 at the index below.
    void threelevels(int r, int lo, int hi)
    {
        extended below0 = value(lo - 1), below1, below2;
        {
            const extended level0 = value(lo);
            const extended a1 = alpha(r, lo);
            below1 = deboorentry(level0, below0, a1);
            below0 = level0;
            value(lo) = below1;
        }
        {
            const extended level0 = value(lo + 1);
            const extended a1 = alpha(r, lo + 1);
            const extended level1 = deboorentry(level0, below0, a1);
            below0 = level0;
            const extended a2 = alpha(r + 1, lo + 1);
            below2 = deboorentry(level1, below1, a2);
            below1 = level1;
            value(lo + 1) = below2;
        }
        for (int i = lo + 2; i <= hi; ++i) {
            const extended level0 = value(i);
            const extended a1 = alpha(r, i);
            const extended level1 = deboorentry(level0, below0, a1);
            below0 = level0;
            const extended a2 = alpha(r + 1, i);
            const extended level2 = deboorentry(level1, below1, a2);
            below1 = level1;
            const extended a3 = alpha(r + 2, i);
            const extended level3 = deboorentry(level2, below2, a3);
            below2 = level2;
            value(i) = level3;
        }
    }

    const TPoint* points_;
    const std::int32_t* knots_;
    int k_;
    std::array<extended, maxpoints> value_;      // index i at the level reached
    std::array<extended, maxpoints> numerator_;  // u - U[i]
};

} // namespace

void partialdeboor(const TPoint* points, const std::int32_t* knots, int order, extended u,
                   const PartialRequest* requests, DeBoorPoint* results, int count)
{
    Triangle triangle(points, knots, order, u, requests, count);
    triangle.evaluate(requests, count, results, wantx);
    triangle.evaluate(requests, count, results, wanty);
}
