#pragma once

#include "stamp.h"
#include "stamppixels.h"
#include "tilemarks.h"

#include <cstddef>
#include <cstdint>

// The pixels a stamp with its top left corner at (x, y) inks on a width x height picture, only
// where their tile is marked, as visit(index, ink), index counting row after row. A stamp on the
// picture spans at most 2 x 2 tiles: most markers of a move lie on none that is marked, and those
// on marked tiles mostly on marked tiles only. Inlined, so that a stamp on no marked tile costs
// its caller those four looks.
template <class Visit>
[[gnu::always_inline]] inline void stampwithinmarks(const TileMarks& marks, int width, int height, std::int64_t x, std::int64_t y, const Stamp& s,
                      Visit visit)
{
    constexpr int last = stampsize - 1;
    bool all = false;
    if (x >= 0 && y >= 0 && x + last < width && y + last < height) {
        const int left = static_cast<int>(x), top = static_cast<int>(y);
        const bool a = marks.marked(left, top), b = marks.marked(left + last, top);
        const bool c = marks.marked(left, top + last), d = marks.marked(left + last, top + last);
        if (!(a || b || c || d))
            return;
        all = a && b && c && d;
    }
    stamppixels(width, height, x, y, s, [&](int px, int py) { return all || marks.marked(px, py); }, visit);
}
