#pragma once

#include "coverage.h"
#include "pixel.h"

#include <cstdint>

// The pixel of each count of a drawing in layers: the colour of its highest layer, or none for a
// count of none. Without a branch, as neighbouring pixels' layers alternate; taken by value into
// each loop, which keeps it in registers.
struct CountPixels {
    Pixel colour[Coverage::layers + 1];  // none first

    CountPixels(const Pixel (&layers)[Coverage::layers], Pixel none) : colour{none, layers[0], layers[1], layers[2]} {}
    Pixel of(std::uint32_t count) const { return from<-1>(count); }
    // Of a count known to hold a line of layer least or of one above: only those above it decide.
    template <int least>
    Pixel from(std::uint32_t count) const
    {
        static_assert(Coverage::layers == 3);
        int top = least + 1;
        if constexpr (least < 2)
            top += count >= Coverage::line(2);
        if constexpr (least < 1)
            top += count >= Coverage::line(1);
        if constexpr (least < 0)
            top += count != 0;
        return colour[top];
    }
};
