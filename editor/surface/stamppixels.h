#pragma once

#include "stamp.h"

#include <cstddef>
#include <cstdint>

// The pixels a stamp with its top left corner at (x, y) inks on a width x height picture where
// within(px, py) allows, as visit(index, ink), index counting row after row. The one loop of every
// stamp drawn; inlined, so that each caller's tests are compiled into it.
template <class Within, class Visit>
[[gnu::always_inline]] inline void stamppixels(int width, int height, std::int64_t x, std::int64_t y, const Stamp& s,
                                               Within within, Visit visit)
{
    for (int row = 0; row < stampsize; ++row)
        for (int column = 0; column < stampsize; ++column) {
            const std::int64_t px = x + column, py = y + row;
            if (s[row][column] != Ink::none && px >= 0 && py >= 0 && px < width && py < height &&
                within(static_cast<int>(px), static_cast<int>(py)))
                visit(static_cast<std::size_t>(py) * width + static_cast<std::size_t>(px), s[row][column]);
        }
}
