#pragma once

#include "curvestate.h"
#include "extended.h"
#include "fastdeboor.h"
#include "sampleparameter.h"
#include "tpoint.h"
#include "trace.h"

#include <array>
#include <cstdint>

// The knots as integers, when they all are small non-negative ones, as the editor's always are.
// Step i of the sampling rule then has the parameter numerator(i) / 1000 before rounding, and the
// span rule and the double triangle's parameters run in integers.
class IntegerKnots {
public:
    // False, leaving the knots unusable, when one is not an integer in 0 .. maxknots.
    bool take(const CurveState& s);

    const std::int32_t* data() const { return knots_.data(); }
    std::int64_t numerator(int step) const { return step == 0 ? 1000 * std::int64_t{knots_[0]} : range_ * step; }
    // The sampling rule's extended parameter: numerator(step) / 1000, rounded once.
    extended parameter(int step) const { return sampleparameter(extended(knots_[0]), extended(range_), step); }
    // The first step of the span after span, which was entered at step.
    int spanend(int span, int step) const;
    // offset[i] = numerator(i) - 1000 U[span] for the steps begin .. end - 1, and whole lanes past
    // them; false when a step falls outside the span.
    bool offsets(int span, int begin, int end, std::int32_t* offset) const;
    // The double triangle of the traces in span, over points; false where its knots do not allow it.
    bool fastspan(const TPoint* points, int lastpoint, int order, int span, const Trace* traces, int count,
                  FastSpan& fast) const;

private:
    std::array<std::int32_t, maxknots> knots_;
    std::int64_t range_ = 0;
};
