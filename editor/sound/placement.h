#pragma once

#include "tone.h"

#include <algorithm>
#include <cstdint>

// Where a place on the drawing area sounds: higher on the screen is higher in pitch, the left edge
// is heard on the left. Positions are in 1/256 of a picture pixel, so that a glide between two
// vertices rises smoothly.
namespace placement {

constexpr int subpixels = 256;

// Cents above the lowest pitch: 0 at the area's bottom row, tone::topcents at its top row.
inline int cents(std::int64_t y, int height)
{
    const std::int64_t bottom = std::int64_t(height - 1) * subpixels;
    if (bottom <= 0)
        return tone::topcents / 2;
    return static_cast<int>(std::clamp<std::int64_t>((bottom - y) * tone::topcents / bottom, 0, tone::topcents));
}

// The pan position, 0 at the area's left column to tone::quarterwave at its right one.
inline int pan(std::int64_t x, int width)
{
    const std::int64_t right = std::int64_t(width - 1) * subpixels;
    if (right <= 0)
        return tone::quarterwave / 2;
    return static_cast<int>(std::clamp<std::int64_t>(x * tone::quarterwave / right, 0, tone::quarterwave));
}

}  // namespace placement
