#include "movedtriangle.h"

#include "deboorentry.h"

#include <algorithm>

namespace {

// The values of the requests at level r of the wanted coordinate, from value(i), the entry at i.
template <class Value>
void collect(int r, unsigned want, const PartialRequest* requests, DeBoorPoint* results, int count, Value value)
{
    for (int q = 0; q < count; ++q)
        if ((requests[q].want & want) && requests[q].level == r)
            (want == wantx ? results[q].x : results[q].y) = value(requests[q].index);
}

} // namespace

void MovedTriangle::build(const TPoint* points, const std::int32_t* knots, int order, extended u, int lo, int hi,
                          int g, unsigned want, const PartialRequest* requests, DeBoorPoint* results, int count)
{
    order_ = order;
    lo_ = lo;
    hi_ = hi;
    g_ = g;
    want_ = 0;  // until the triangle has run: a throw leaves nothing built
    std::array<extended, maxpoints> value;
    for (int i = lo; i <= hi; ++i)
        value[i] = extended(want == wantx ? points[i].X : points[i].Y);
    for (int i = g; i <= hi; ++i)
        numerator_[i] = u - extended(knots[i]);
    auto at = [&](int i) { return value[i]; };
    collect(0, want, requests, results, count, at);
    for (int r = 1; r <= hi - lo; ++r) {
        // value holds level r - 1: keep what level r's reach takes from beside it.
        if (g >= lo + r)
            left_[r - 1] = value[g - 1];
        if (g + r <= hi)
            right_[r - 1] = value[g + r];
        for (int i = hi; i >= lo + r; --i)
            value[i] = deboorentry(value[i], value[i - 1], knotratio(u - extended(knots[i]), knots[i + order - r] - knots[i]));
        collect(r, want, requests, results, count, at);
    }
    want_ = want;
}

// Level r's reach runs from max(g, lo + r) to min(g + r, hi). Its top entry, at g + r, takes
// (r - 1, g + r) from beside the reach below, and its entry at g takes (r - 1, g - 1).
void MovedTriangle::evaluate(const std::int32_t* knots, std::int32_t p, const PartialRequest* requests,
                             DeBoorPoint* results, int count) const
{
    int top = -1;
    for (int q = 0; q < count; ++q)
        if (requests[q].want & want_)
            top = std::max(top, requests[q].level);
    std::array<extended, maxpoints> reach;  // reach[i] for i in the reach of the level reached
    reach[g_] = extended(p);
    auto at = [&](int i) { return reach[i]; };
    collect(0, want_, requests, results, count, at);
    for (int r = 1; r <= top; ++r) {
        const int low = std::max(g_, lo_ + r), high = std::min(g_ + r, hi_);
        for (int i = high; i >= low; --i) {
            const extended here = i == g_ + r ? right_[r - 1] : reach[i];
            const extended below = i == g_ ? left_[r - 1] : reach[i - 1];
            reach[i] = deboorentry(here, below, knotratio(numerator_[i], knots[i + order_ - r] - knots[i]));
        }
        collect(r, want_, requests, results, count, at);
    }
}
