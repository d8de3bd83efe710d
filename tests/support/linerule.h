#pragma once

#include "tpoint.h"

#include <algorithm>
#include <cstdlib>

// The pixels of the line from a to b by the rule itself, in the order a line draws them: at step
// t along the major axis, end excluded, the minor coordinate moves by t * minor / major rounded
// half up. Those on a w x h image only.
template <class Pixel>
void forlinepixels(TPoint a, TPoint b, int w, int h, Pixel pixel)
{
    const long long dx = static_cast<long long>(b.X) - a.X, dy = static_cast<long long>(b.Y) - a.Y;
    const bool xmajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = std::max(std::llabs(dx), std::llabs(dy)), minor = std::min(std::llabs(dx), std::llabs(dy));
    for (long long t = 0; t < major; ++t) {
        const long long along = t * ((xmajor ? dx : dy) < 0 ? -1 : 1);
        const long long across = (2 * t * minor + major) / (2 * major) * ((xmajor ? dy : dx) < 0 ? -1 : 1);
        const long long x = a.X + (xmajor ? along : across), y = a.Y + (xmajor ? across : along);
        if (x >= 0 && y >= 0 && x < w && y < h)
            pixel(static_cast<int>(x), static_cast<int>(y));
    }
}
