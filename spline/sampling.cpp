#include "sampling.h"

#include "fperror.h"

#include <algorithm>

std::int32_t trunc(extended value)
{
    if (!(value > -2147483649.0L && value < 2147483648.0L))
        throw InvalidOperation();
    return static_cast<std::int32_t>(value);
}

CurveSampler::CurveSampler(const CurveState& s, std::initializer_list<Trace> traces)
    : CurveSampler(s, traces.begin(), traces.size())
{
}

CurveSampler::CurveSampler(const CurveState& s, const Trace* traces, std::size_t count) : state_(s)
{
    if (count < 1 || count > maxtraces)
        throw InvalidOperation();
    const int n = s.lastpoint;
    const int k = s.order;
    if (k < 1 || k > n + 1)
        throw InvalidOperation();
    bool fastable = true;  // every trace lies in the triangle of the curve point
    for (std::size_t t = 0; t < count; ++t) {
        const Trace& trace = traces[t];
        traces_[count_++] = trace;
        fastable = fastable && trace.level >= 0 && trace.shift >= 0 && trace.level + trace.shift <= k - 1;
    }
    span_ = k - 1;
    range_ = s.knots[n + k] - s.knots[0];
    alldecided_ = alldecided(count_);
    integer_ = fastable && integerknots();
    if (integer_) {
        enterspan();
        take();
    } else {
        evaluate(s.knots[0]);
    }
    moved_.fill(true);
}

// A step that enters a span, or needs extended.
bool CurveSampler::slowstep()
{
    if (!integer_) {
        const extended u = parameter(step_);
        spanchanged_ = state_.knots[span_ + 1] < u;
        if (spanchanged_)
            ++span_;
        evaluate(u);
        return true;
    }
    spanchanged_ = step_ == spanend_;
    if (spanchanged_) {
        ++span_;
        enterspan();
    }
    take();
    return true;
}

// The difference first, then times the step, then divided by the number of steps.
extended CurveSampler::parameter(int step) const
{
    return step == 0 ? state_.knots[0] : range_ * extended(step) / extended(samplesteps);
}

// Through double, since a direct conversion of extended reloads the x87 control word.
bool CurveSampler::integerknots()
{
    for (int i = 0; i <= state_.lastpoint + state_.order; ++i) {
        const extended knot = state_.knots[i];
        if (!(knot >= 0 && knot <= maxknots))
            return false;
        knots_[i] = static_cast<std::int32_t>(static_cast<double>(knot));
        if (knots_[i] != knot)
            return false;
    }
    integerrange_ = knots_[state_.lastpoint + state_.order] - knots_[0];
    return true;
}

// For an integer m and N = range * step, exact in extended, m < fl(N / 1000) exactly when
// 1000 m < N: the rounding is monotone and N / 1000 lies at least 1/1000 from any other
// integer. So the span rule runs in integers: the span ends before the first step whose
// numerator passes 1000 U[j + 1].
void CurveSampler::enterspan()
{
    spanbegin_ = step_;
    const std::int64_t end = 1000 * std::int64_t{knots_[span_ + 1]};
    // A range of 0 or less never passes the end.
    spanend_ = samplesteps + 1;
    if (integerrange_ > 0)
        spanend_ = static_cast<int>(std::clamp<std::int64_t>(end / integerrange_ + 1, step_ + 1, samplesteps + 1));
    std::fill(decided_.begin() + spanbegin_, decided_.begin() + spanend_, 0);
    if (preparefast())
        evaluatefast();
}

// The double triangle needs the knots under it non-decreasing and a span of length 1 or more.
bool CurveSampler::preparefast()
{
    const int j = span_;
    const int k = state_.order;
    int lo = j, hi = 0;
    for (int t = 0; t < count_; ++t) {
        lo = std::min(lo, j - traces_[t].shift - traces_[t].level);
        hi = std::max(hi, j - traces_[t].shift);
    }
    const int last = std::max(hi + k - 1, j + 1);
    if (lo < 0 || hi > state_.lastpoint || last > state_.lastpoint + k)
        return false;
    for (int i = lo + 1; i <= last; ++i)
        if (knots_[i] < knots_[i - 1])
            return false;
    if (knots_[j + 1] - knots_[j] < 1)
        return false;

    double magnitudex = 0, magnitudey = 0;
    for (int i = lo; i <= hi; ++i) {
        const double x = state_.points[i].X, y = state_.points[i].Y;
        magnitudex = std::max({magnitudex, x, -x});
        magnitudey = std::max({magnitudey, y, -y});
    }
    fastspan_.points = state_.points.data();
    fastspan_.knots = knots_.data();
    fastspan_.order = k;
    fastspan_.span = j;
    fastspan_.lo = lo;
    fastspan_.hi = hi;
    fastspan_.count = count_;
    for (int t = 0; t < count_; ++t) {
        fastspan_.level[t] = traces_[t].level;
        fastspan_.index[t] = j - traces_[t].shift;
        fastspan_.boundx[t] = fastbound(traces_[t].level, magnitudex);
        fastspan_.boundy[t] = fastbound(traces_[t].level, magnitudey);
    }
    return true;
}

// The samples keep the double pixels the bound decided, when they lie in the span.
void CurveSampler::evaluatefast()
{
    const std::int64_t first = 1000 * std::int64_t{knots_[span_]};
    const std::int64_t length = 1000 * std::int64_t{knots_[span_ + 1]} - first;
    bool inspan = true;
    for (int i = spanbegin_; i < spanend_; ++i) {
        const std::int64_t offset = numerator(i) - first;
        inspan = inspan && offset >= 0 && offset <= length;
        offsets_[i] = static_cast<std::int32_t>(offset);
    }
    if (!inspan)
        return;
    std::fill_n(offsets_.begin() + spanend_, fastlanes, offsets_[spanbegin_]);  // lanes past the span
    FastOutput out;
    for (int t = 0; t < count_; ++t) {
        out.x[t] = fastx_[t].data() + spanbegin_;
        out.y[t] = fasty_[t].data() + spanbegin_;
    }
    out.decided = decided_.data() + spanbegin_;
    fastdeboor(fastspan_, offsets_.data() + spanbegin_, spanend_ - spanbegin_, out);
}

void CurveSampler::take()
{
    const std::int32_t decided = decided_[step_];
    if (decided != alldecided_)
        return evaluateundecided(decided);
    usefast();
}

// Only the coordinates double left open, and for those only their own triangles.
void CurveSampler::evaluateundecided(std::int32_t decided)
{
    ++fallbacks_;
    for (int t = 0; t < count_; ++t) {
        partial_[t] = {traces_[t].level, span_ - traces_[t].shift, 0};
        partial_[t].want |= decided & decidedx(t) ? 0 : wantx;
        partial_[t].want |= decided & decidedy(t) ? 0 : wanty;
        fallbackcoordinates_ += (partial_[t].want & wantx ? 1 : 0) + (partial_[t].want & wanty ? 1 : 0);
    }
    partialdeboor(state_.points.data(), knots_.data(), state_.order, parameter(step_), partial_.data(),
                  values_.data(), count_);
    for (int t = 0; t < count_; ++t)
        setvertex(t, {partial_[t].want & wantx ? trunc(values_[t].x) : fastx_[t][step_],
                      partial_[t].want & wanty ? trunc(values_[t].y) : fasty_[t][step_]});
}

void CurveSampler::evaluate(extended u)
{
    for (int t = 0; t < count_; ++t)
        requests_[t] = {traces_[t].level, span_ - traces_[t].shift};
    deboor(state_, u, requests_.data(), values_.data(), count_);
    for (int t = 0; t < count_; ++t)
        setvertex(t, {trunc(values_[t].x), trunc(values_[t].y)});
}
