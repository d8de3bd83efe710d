#include "deboor.h"

#include "fperror.h"
#include "quotient.h"
#include "x87precision.h"

#include <algorithm>
#include <array>

void deboor(const CurveState& s, extended u, const DeBoorRequest* requests, DeBoorPoint* results, int count)
{
    const int k = s.order;
    if (count <= 0)
        return;
    const ExtendedPrecision precision;
    if (k < 1 || s.lastpoint + k >= maxknots)
        throw InvalidOperation();

    // The triangle spans the points under every request; level r holds indices lo + r .. hi.
    int lo = maxpoints, hi = -1, top = 0;
    for (int q = 0; q < count; ++q) {
        const DeBoorRequest& r = requests[q];
        if (r.level < 0 || r.index - r.level < 0 || r.index > s.lastpoint)
            throw InvalidOperation();
        lo = std::min(lo, r.index - r.level);
        hi = std::max(hi, r.index);
        top = std::max(top, r.level);
    }

    std::array<DeBoorPoint, maxpoints> column;  // column[i - lo]: the value at index i of the level reached
    for (int i = lo; i <= hi; ++i)
        column[i - lo] = {extended(s.points[i].X), extended(s.points[i].Y)};

    auto collect = [&](int level) {
        for (int q = 0; q < count; ++q)
            if (requests[q].level == level)
                results[q] = column[requests[q].index - lo];
    };
    collect(0);
    for (int r = 1; r <= top; ++r) {
        // From the top down, so that column[i - 1] still holds level r - 1.
        for (int i = hi; i >= lo + r; --i) {
            const extended alpha = quotient(u - s.knots[i], s.knots[i + k - r] - s.knots[i]);
            const extended beta = 1 - alpha;
            const DeBoorPoint a = column[i - 1 - lo];
            DeBoorPoint& b = column[i - lo];
            b.x = b.x * alpha + beta * a.x;
            b.y = b.y * alpha + beta * a.y;
        }
        collect(r);
    }
}
