// Writes the golden pixels, one line per golden curve, from the extended recursion on the x87
// unit itself: every sample evaluated by the plain sampling rule, with no double path. It also
// checks that the sampler draws the same. Run it only to pin new curves:
//   build/tests/makegolden > tests/data/golden.txt
#include "deboor.h"
#include "goldencurves.h"
#include "truncpixel.h"
#include "x87precision.h"

#include <cstdio>

#ifndef UNIFORM_BSPLINES_X87
#error "the golden pixels are made on the x87 unit"
#endif

namespace {

std::string recursionpixels(const GoldenCurve& curve)
{
    const CurveState s = goldenstate(curve);
    const std::vector<Trace> traces = goldentraces(curve.order);
    const int n = s.lastpoint, k = s.order;
    PixelRecord record(static_cast<int>(traces.size()));
    std::vector<TPoint> last(traces.size());
    int j = k - 1;
    for (int i = 0; i <= samplesteps; ++i) {
        const extended u = i == 0 ? s.knots[0] : (s.knots[n + k] - s.knots[0]) * extended(i) / extended(samplesteps);
        const bool spanchanged = i > 0 && s.knots[j + 1] < u;
        j += spanchanged;
        if (i > 0)
            record.step(spanchanged);
        DeBoorRequest requests[CurveSampler::maxtraces];
        DeBoorPoint values[CurveSampler::maxtraces];
        for (std::size_t t = 0; t < traces.size(); ++t)
            requests[t] = {traces[t].level, j - traces[t].shift};
        deboor(s, u, requests, values, static_cast<int>(traces.size()));
        for (std::size_t t = 0; t < traces.size(); ++t) {
            const TPoint v{truncpixel(values[t].x), truncpixel(values[t].y)};
            if (i == 0 || v != last[t])
                record.vertex(static_cast<int>(t), v);
            last[t] = v;
        }
    }
    return record.text();
}

} // namespace

int main()
{
    const ExtendedPrecision precision;
    int failures = 0;
    for (const GoldenCurve& curve : goldencurves()) {
        const std::string pixels = recursionpixels(curve);
        if (sampledpixels(curve) != pixels) {
            std::fprintf(stderr, "the sampler differs from the recursion: %s\n", goldenline(curve, pixels).c_str());
            ++failures;
        }
        std::printf("%s\n", goldenline(curve, pixels).c_str());
    }
    return failures == 0 ? 0 : 1;
}
