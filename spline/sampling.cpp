#include "sampling.h"

#include "fperror.h"
#include "truncpixel.h"
#include "x87precision.h"

#include <algorithm>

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
    const ExtendedPrecision precision;
    range_ = s.knots[n + k] - s.knots[0];
    alldecided_ = alldecided(count_);
    integer_ = fastable && knots_.take(s);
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
        const ExtendedPrecision precision;
        const extended u = sampleparameter(state_.knots[0], range_, step_);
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

void CurveSampler::enterspan()
{
    spanbegin_ = step_;
    spanend_ = knots_.spanend(span_, step_);
    std::fill(decided_.begin() + spanbegin_, decided_.begin() + spanend_, 0);
    const int n = state_.lastpoint, k = state_.order;
    if (knots_.fastspan(state_.points.data(), n, k, span_, traces_.data(), count_, fastspan_) && !coincident())
        evaluatefast();
}

// Points that all coincide give every request above level 0 an integer value, which no bound
// places on one side of its pixel: the double triangle would decide nothing.
bool CurveSampler::coincident() const
{
    for (int t = 0; t < count_; ++t)
        if (traces_[t].level == 0)
            return false;
    for (int i = fastspan_.lo + 1; i <= fastspan_.hi; ++i)
        if (state_.points[i] != state_.points[fastspan_.lo])
            return false;
    return true;
}

// The samples keep the double pixels the bound decided, when they lie in the span.
void CurveSampler::evaluatefast()
{
    if (!knots_.offsets(span_, spanbegin_, spanend_, offsets_.data() + spanbegin_))
        return;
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
    std::array<TPoint, maxtraces> pixels;
    for (int t = 0; t < count_; ++t) {
        partial_[t] = {traces_[t].level, span_ - traces_[t].shift, 0};
        partial_[t].want |= decided & decidedx(t) ? 0 : wantx;
        partial_[t].want |= decided & decidedy(t) ? 0 : wanty;
        pixels[t] = {fastx_[t][step_], fasty_[t][step_]};
    }
    fallback_.pixels(state_.points.data(), knots_, state_.order, step_, partial_.data(), pixels.data(), count_);
    for (int t = 0; t < count_; ++t)
        setvertex(t, pixels[t]);
}

void CurveSampler::evaluate(extended u)
{
    for (int t = 0; t < count_; ++t)
        requests_[t] = {traces_[t].level, span_ - traces_[t].shift};
    deboor(state_, u, requests_.data(), values_.data(), count_);
    for (int t = 0; t < count_; ++t)
        setvertex(t, {truncpixel(values_[t].x), truncpixel(values_[t].y)});
}
