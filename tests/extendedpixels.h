#pragma once

#include "deboor.h"
#include "sampling.h"
#include "truncpixel.h"

#include <vector>

// The pixels of the sampling rule straight from the extended triangle, the reference every
// faster path must meet: pixels[step][trace], the steps from the start vertex on.
inline std::vector<std::vector<TPoint>> extendedpixels(const CurveState& s, const std::vector<Trace>& traces)
{
    const int n = s.lastpoint, k = s.order, count = static_cast<int>(traces.size());
    std::vector<std::vector<TPoint>> pixels(samplesteps + 1, std::vector<TPoint>(traces.size()));
    std::vector<DeBoorRequest> requests(traces.size());
    std::vector<DeBoorPoint> values(traces.size());
    int j = k - 1;
    for (int i = 0; i <= samplesteps; ++i) {
        const extended u = i == 0 ? s.knots[0] : (s.knots[n + k] - s.knots[0]) * extended(i) / extended(samplesteps);
        if (i > 0 && s.knots[j + 1] < u)
            ++j;
        for (int t = 0; t < count; ++t)
            requests[t] = {traces[t].level, j - traces[t].shift};
        deboor(s, u, requests.data(), values.data(), count);
        for (int t = 0; t < count; ++t)
            pixels[i][t] = {truncpixel(values[t].x), truncpixel(values[t].y)};
    }
    return pixels;
}

// The vertices the rule yields for one trace: the start vertex and every pixel that changed.
inline std::vector<TPoint> yielded(const std::vector<std::vector<TPoint>>& pixels, int trace)
{
    std::vector<TPoint> vertices{pixels[0][trace]};
    for (const std::vector<TPoint>& step : pixels)
        if (step[trace] != vertices.back())
            vertices.push_back(step[trace]);
    return vertices;
}

// The traces a drag step samples.
inline std::vector<Trace> dragtraces(int k)
{
    if (k == 1)
        return {{0, 0}};
    return {{k - 1, 0}, {k - 2, 0}, {k - 2, 1}};
}
