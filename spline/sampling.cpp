#include "sampling.h"

#include "fperror.h"

std::int32_t trunc(extended value)
{
    if (!(value > -2147483649.0L && value < 2147483648.0L))
        throw InvalidOperation();
    return static_cast<std::int32_t>(value);
}

CurveSampler::CurveSampler(const CurveState& s, std::initializer_list<Trace> traces) : state_(s)
{
    if (traces.size() < 1 || traces.size() > maxtraces)
        throw InvalidOperation();
    const int n = s.lastpoint;
    const int k = s.order;
    if (k < 1 || k > n + 1)
        throw InvalidOperation();
    for (const Trace& t : traces)
        traces_[count_++] = t;
    span_ = k - 1;
    range_ = s.knots[n + k] - s.knots[0];
    evaluate(s.knots[0]);
    moved_.fill(true);
}

bool CurveSampler::next()
{
    if (step_ == samplesteps)
        return false;
    ++step_;
    const extended u = range_ * extended(step_) / extended(samplesteps);
    spanchanged_ = state_.knots[span_ + 1] < u;
    if (spanchanged_)
        ++span_;
    evaluate(u);
    return true;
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
