#pragma once

#include "curvestate.h"

#include <vector>

// The benchmarks' points, apart from Google Benchmark, so that the browser's benchmark module
// (web/bench) measures the same curves.

// Which points a benchmark curve has: the ordinary ones, or a degenerate set whose values are
// exact integers, where the double bound cannot decide and extended must.
enum PointSet { ordinary, allxequal, allyequal, onepointrepeated };

inline const char* pointsetname(int set)
{
    static const char* const names[] = {"ordinary", "all X equal", "all Y equal", "repeated"};
    return names[set];
}

// The curve every benchmark measures: points (i*37 mod 460, i*91 mod 430), spread over the
// designed drawing area, the same in every run; the degenerate sets put them on the line
// X = 360, on Y = 240, or all on (360, 240).
inline std::vector<TPoint> benchpoints(int count, int set = ordinary)
{
    std::vector<TPoint> points(count);
    for (int i = 0; i < count; ++i) {
        points[i] = {i * 37 % 460, i * 91 % 430};
        if (set == allxequal || set == onepointrepeated)
            points[i].X = 360;
        if (set == allyequal || set == onepointrepeated)
            points[i].Y = 240;
    }
    return points;
}
