#pragma once

#include "curvestate.h"

#include <cstdint>
#include <vector>

// The point sets that show what degree does to a curve whose points share a coordinate, beside
// an ordinary random set of the same size: the same in every run and on every processor.
enum DegenerateSet { randomset, stacked, twospots, onerow, allbutmiddle };

inline const char* degeneratesetname(int set)
{
    static const char* const names[] = {"random", "stacked", "two spots", "one row", "all but the middle"};
    return names[set];
}

inline std::vector<TPoint> degeneratepoints(int count, int set)
{
    std::uint32_t seed = 12345;
    auto next = [&](int range) {  // a plain linear congruential generator: no library's distribution
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    std::vector<TPoint> points(count);
    for (int i = 0; i < count; ++i) {
        switch (set) {
        case randomset: points[i] = {next(460), next(430)}; break;
        case stacked: points[i] = {360, 240}; break;
        case twospots: points[i] = i % 2 == 0 ? TPoint{300, 180} : TPoint{420, 300}; break;
        case onerow: points[i] = {20 + i * 37 % 440, 240}; break;
        case allbutmiddle: points[i] = i == (count - 1) / 2 ? TPoint{120, 100} : TPoint{360, 240}; break;
        }
    }
    return points;
}
