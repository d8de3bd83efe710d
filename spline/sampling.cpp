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
    fastable_ = true;
    for (std::size_t t = 0; t < count; ++t) {
        const Trace& trace = traces[t];
        traces_[count_++] = trace;
        fastable_ = fastable_ && trace.level >= 0 && trace.shift >= 0 && trace.level + trace.shift <= k - 1;
    }
    if (fastable_)
        integerknots();
    span_ = k - 1;
    range_ = s.knots[n + k] - s.knots[0];
    parameters_[0] = s.knots[0];
    enterspan();
    take();
    moved_.fill(true);
}

bool CurveSampler::next()
{
    if (step_ == samplesteps)
        return false;
    ++step_;
    spanchanged_ = state_.knots[span_ + 1] < parameters_[step_];
    if (spanchanged_) {
        ++span_;
        enterspan();
    }
    take();
    return true;
}

// The span's steps run from this one up to the first step whose parameter passes the span's
// end; each parameter is computed once, by the rule's own expression.
void CurveSampler::enterspan()
{
    spanbegin_ = step_;
    spanend_ = step_ + 1;
    for (; spanend_ <= samplesteps; ++spanend_) {
        parameters_[spanend_] = range_ * extended(spanend_) / extended(samplesteps);
        if (state_.knots[span_ + 1] < parameters_[spanend_])
            break;
    }
    std::fill(exact_.begin() + spanbegin_, exact_.begin() + spanend_, true);
    if (fastable_ && preparefast())
        evaluatefast();
}

// Once per run: through double, since a direct conversion of extended reloads the x87 control word.
void CurveSampler::integerknots()
{
    for (int i = 0; i <= state_.lastpoint + state_.order; ++i) {
        const extended knot = state_.knots[i];
        const bool small = knot >= 0 && knot <= maxknots;
        const std::int32_t value = small ? static_cast<std::int32_t>(static_cast<double>(knot)) : -1;
        knots_[i] = small && value == knot ? value : -1;
    }
}

// The double triangle needs small non-negative integer knots, non-decreasing, and a span of
// length 1 or more over the triangle; anything else is left to extended.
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
    if (lo < 0 || hi > state_.lastpoint || last >= maxknots)
        return false;
    for (int i = lo; i <= last; ++i)
        if (knots_[i] < 0 || (i > lo && knots_[i] < knots_[i - 1]))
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

// A sample keeps its double pixels only when every coordinate of every trace is safe.
void CurveSampler::evaluatefast()
{
    const extended first = state_.knots[span_], end = state_.knots[span_ + 1];
    for (int block = spanbegin_; block < spanend_; block += fastlanes) {
        const int lanes = std::min(fastlanes, spanend_ - block);
        double offset[fastlanes];
        bool inspan[fastlanes];
        for (int l = 0; l < lanes; ++l) {
            const extended u = parameters_[block + l];
            inspan[l] = u >= first && u <= end;
            offset[l] = inspan[l] ? double(u - first) : 0.0;
        }
        FastValues values;
        fastdeboor(fastspan_, offset, lanes, values);
        for (int l = 0; l < lanes; ++l) {
            for (int t = 0; t < count_; ++t)
                fast_[block + l][t] = {values.pixelx[t][l], values.pixely[t][l]};
            exact_[block + l] = !(inspan[l] && values.safe[l]);
        }
    }
}

void CurveSampler::take()
{
    if (exact_[step_]) {
        ++fallbacks_;
        evaluate(parameters_[step_]);
        return;
    }
    for (int t = 0; t < count_; ++t) {
        const TPoint v = fast_[step_][t];
        moved_[t] = v != vertices_[t];
        vertices_[t] = v;
    }
}

void CurveSampler::evaluate(extended u)
{
    for (int t = 0; t < count_; ++t)
        requests_[t] = {traces_[t].level, span_ - traces_[t].shift};
    deboor(state_, u, requests_.data(), values_.data(), count_);
    for (int t = 0; t < count_; ++t) {
        const TPoint v{trunc(values_[t].x), trunc(values_[t].y)};
        moved_[t] = v != vertices_[t];
        vertices_[t] = v;
    }
}
