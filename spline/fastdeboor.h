#pragma once

#include "tpoint.h"

#include <cstdint>

// A cheaper de Boor triangle in double for the samples of one knot span, fastlanes at a time,
// with the bound that says where its pixels are provably those of the extended recursion.

constexpr int fastlanes = 4;
constexpr int fastrequests = 3;

// One knot span's triangle: its knots are small non-negative integers, non-decreasing, and the
// span has length at least 1; every request (level, index) lies in the triangle of the curve
// point, index <= span and index - level + order - 1 >= span, so every alpha met lies in [0, 1].
struct FastSpan {
    double boundx[fastrequests] = {};      // fastbound of each request's X and Y
    double boundy[fastrequests] = {};
    const TPoint* points = nullptr;        // all control points, indexed as the curve's
    const std::int32_t* knots = nullptr;   // the knots as integers, indexed as the curve's
    int order = 0;
    int span = 0;
    int lo = 0;   // lowest point under the requests
    int hi = 0;   // highest point under the requests
    int count = 0;
    int level[fastrequests] = {};
    int index[fastrequests] = {};
    // When in lo .. hi, the weight of this point in each request is evaluated too: the same
    // triangle over the level-0 values 1 at that point and 0 elsewhere.
    int weighted = -1;
};

// Which coordinates of a sample the bound decided: bit 2q for X of request q, 2q + 1 for Y.
constexpr std::int32_t decidedx(int q) { return 1 << (2 * q); }
constexpr std::int32_t decidedy(int q) { return 1 << (2 * q + 1); }
constexpr std::int32_t alldecided(int count) { return (1 << (2 * count)) - 1; }

// Where a span's results go: sample s's pixel of request q is (x[q][s], y[q][s]), and decided[s]
// has the bits of the coordinates whose pixel is provably the truncation of the extended
// recursion's value. The arrays are written in whole lanes, past count up to a multiple of
// fastlanes. The double values behind the pixels, and the weights, go where not null.
struct FastOutput {
    std::int32_t* x[fastrequests] = {};
    std::int32_t* y[fastrequests] = {};
    std::int32_t* decided = nullptr;
    double* valuex[fastrequests] = {};
    double* valuey[fastrequests] = {};
    double* weight[fastrequests] = {};
};

// Evaluates samples 0 .. count - 1 of the span, sample s at the extended parameter u nearest
// to U[span] + offset[s] / 1000; offset too is read in whole lanes.
void fastdeboor(const FastSpan& span, const std::int32_t* offset, int count, const FastOutput& out);

// Bound on |double value - extended value| for a value of the given level whose points are at
// most magnitude in absolute value; see fastdeboor.cpp for the proof.
constexpr double fastbound(int level, double magnitude)
{
    return level == 0 ? 0.0 : (16.0 * level + 4.0) * magnitude * 0x1p-53;
}
