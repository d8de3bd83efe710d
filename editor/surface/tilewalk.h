#pragma once

#include "lineaxes.h"
#include "tiles.h"
#include "tpoint.h"

#include <algorithm>
#include <cstddef>

// A line on the image, stretch by stretch along its major axis: body(t, end, at, low, high) gets
// the steps t .. end - 1 whose major coordinate lies in one tile column (or row), that column's
// first tile at, and the minor tiles low .. high, at most three, which hold their pixels (see
// TileMarks::markline); across steps from one minor tile to the next. With the end, step major,
// the end vertex, is one step more.
struct TileWalk : LineAxes<int> {
    std::ptrdiff_t along, across;

    TileWalk(TPoint from, TPoint to, std::ptrdiff_t stride)
        : LineAxes<int>(from, to), along(xmajor ? 1 : stride), across(xmajor ? stride : 1)
    {
    }

    // blimit: the image's last minor coordinate.
    template <class Tile, class Body>
    void run(Tile* tiles, int blimit, bool withend, Body body) const
    {
        const double slope = major > 0 ? static_cast<double>(minor) / major : 0;
        // The minor coordinate's tile at step t, one pixel further from or nearer to the start; min
        // and max rather than a clamp, which compiled to branches.
        auto minortile = [&](int t, int margin) {
            return std::min(std::max(b0 + sb * (static_cast<int>(t * slope) + margin), 0), blimit) >> tileshift;
        };
        const int ta0 = a0 >> tileshift;
        // Steps to the first pixel of the next tile along the major axis.
        int t = 0, next = sa > 0 ? (ta0 + 1) * tilesize - a0 : a0 - ta0 * tilesize + 1;
        for (int ta = ta0;; ta += sa, next += tilesize) {
            const int end = std::min(next, major);
            const int b1 = minortile(t, -1), b2 = minortile(end, 1);
            body(t, end, tiles + ta * along, std::min(b1, b2), std::max(b1, b2));
            if (withend ? major < next : major <= next)  // with the end, it may be the next tile's first pixel
                return;
            t = end;
        }
    }
};
