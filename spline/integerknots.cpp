#include "integerknots.h"

#include <algorithm>
#include <limits>

// Through double, since a direct conversion of extended reloads the x87 control word.
bool IntegerKnots::take(const CurveState& s)
{
    const int last = s.lastpoint + s.order;
    if (last < 0 || last >= maxknots)
        return false;
    for (int i = 0; i <= last; ++i) {
        const extended knot = s.knots[i];
        if (!(knot >= 0 && knot <= maxknots))
            return false;
        knots_[i] = static_cast<std::int32_t>(static_cast<double>(knot));
        if (extended(knots_[i]) != knot)
            return false;
    }
    range_ = knots_[last] - knots_[0];
    return true;
}

// For an integer m and N = range * step, exact in extended, m < fl(N / 1000) exactly when
// 1000 m < N: the rounding is monotone and N / 1000 lies at least 1/1000 from any other
// integer. So the span rule runs in integers: the span ends before the first step whose
// numerator passes 1000 U[j + 1].
// Its hypotheses: the sampling rule's steps are 1000, so that N / 1000 is step's parameter; the
// knots are integers in 0 .. maxknots (take), so N <= 1000 maxknots is exact in extended, fits the
// fast lanes' 32-bit offsets, and fl(N / 1000) is within maxknots f of N / 1000, less than 1/1000.
static_assert(samplesteps == 1000, "the numerators are those of 1000 steps");
static_assert(1000 * std::int64_t{maxknots} <= std::numeric_limits<std::int32_t>::max(), "32-bit offsets");
static_assert(maxknots * 0x1p-64 < 1.0 / 1000, "fl(N / 1000) stays on the side of each integer that N / 1000 is");
int IntegerKnots::spanend(int span, int step) const
{
    // A range of 0 or less never passes the end.
    if (range_ <= 0)
        return samplesteps + 1;
    const std::int64_t end = 1000 * std::int64_t{knots_[span + 1]};
    return static_cast<int>(std::clamp<std::int64_t>(end / range_ + 1, step + 1, samplesteps + 1));
}

bool IntegerKnots::offsets(int span, int begin, int end, std::int32_t* offset) const
{
    const std::int64_t first = 1000 * std::int64_t{knots_[span]};
    const std::int64_t length = 1000 * std::int64_t{knots_[span + 1]} - first;
    bool inspan = true;
    for (int i = begin; i < end; ++i) {
        const std::int64_t o = numerator(i) - first;
        inspan = inspan && o >= 0 && o <= length;
        offset[i - begin] = static_cast<std::int32_t>(o);
    }
    std::fill_n(offset + (end - begin), fastlanes, offset[0]);
    return inspan;
}

// The double triangle needs the knots under it non-decreasing and a span of length 1 or more.
bool IntegerKnots::fastspan(const TPoint* points, int lastpoint, int order, int span, const Trace* traces,
                            int count, FastSpan& fast) const
{
    const int j = span;
    const int k = order;
    int lo = j, hi = 0;
    for (int t = 0; t < count; ++t) {
        lo = std::min(lo, j - traces[t].shift - traces[t].level);
        hi = std::max(hi, j - traces[t].shift);
    }
    const int last = std::max(hi + k - 1, j + 1);
    if (lo < 0 || hi > lastpoint || last > lastpoint + k)
        return false;
    for (int i = lo + 1; i <= last; ++i)
        if (knots_[i] < knots_[i - 1])
            return false;
    if (knots_[j + 1] - knots_[j] < 1)
        return false;

    double magnitudex = 0, magnitudey = 0;
    for (int i = lo; i <= hi; ++i) {
        const double x = points[i].X, y = points[i].Y;
        magnitudex = std::max({magnitudex, x, -x});
        magnitudey = std::max({magnitudey, y, -y});
    }
    fast.points = points;
    fast.knots = knots_.data();
    fast.order = k;
    fast.span = j;
    fast.lo = lo;
    fast.hi = hi;
    fast.count = count;
    for (int t = 0; t < count; ++t) {
        fast.level[t] = traces[t].level;
        fast.index[t] = j - traces[t].shift;
        fast.boundx[t] = fastbound(traces[t].level, magnitudex);
        fast.boundy[t] = fastbound(traces[t].level, magnitudey);
    }
    return true;
}
