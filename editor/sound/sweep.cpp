#include "sweep.h"

#include "knots.h"
#include "sampling.h"

// The same calls as "Draw B-spline", on a copy so that the knots the drag keeps are not touched.
Sweep sweep(const CurveState& s)
{
    CurveState curve = s;
    buildknots(curve);
    CurveSampler sampler(curve, {{curve.order - 1, 0}});
    Sweep out;
    out.vertices.reserve(samplesteps + 1);
    out.vertices.push_back(sampler.vertex(0));
    while (sampler.next()) {
        if (sampler.spanchanged())
            out.spanstarts.push_back(sampler.step());
        out.vertices.push_back(sampler.vertex(0));
    }
    return out;
}
