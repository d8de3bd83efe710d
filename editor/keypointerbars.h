#pragma once

#include "colors.h"
#include "keypointershape.h"
#include "pixelmapping.h"
#include "rect.h"
#include "tpoint.h"

#include <algorithm>
#include <array>
#include <cmath>

// The keyboard pointer's bars (keypointershape.h) in a window's device pixels, from the drawing
// area's top left one, so that every desktop window draws the same cross at its own pixel mapping.
namespace keypointershape {

struct DeviceBar {
    Rect rect;
    TColor color;
};

// Centred on the block of device pixels that shows the pointer's picture pixel and scaled by the
// mapping's ratio; each bar `more` logical pixels thicker on each side where more contrast is asked.
inline std::array<DeviceBar, bars.size()> devicebars(TPoint at, const PixelMapping& mapping, int more = 0)
{
    const double ratio = mapping.ratio();
    const double cx = at.X * mapping.scale() + mapping.scale() / 2.0;
    const double cy = at.Y * mapping.scale() + mapping.scale() / 2.0;
    // An edge `offset` logical pixels from the pointer pixel's centre, rounded to a device edge.
    const auto edge = [ratio](double centre, double offset) { return static_cast<int>(std::floor(centre + offset * ratio + 0.5)); };
    std::array<DeviceBar, bars.size()> placed{};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const Bar& b = bars[i];
        placed[i] = {{edge(cx, b.left - more - 0.5), edge(cy, b.top - more - 0.5), edge(cx, b.left + b.width + more - 0.5),
                      edge(cy, b.top + b.height + more - 0.5)},
                     b.color};
    }
    return placed;
}

// The device pixels the pointer covers: where a window repaints when it moves or goes.
inline Rect devicebounds(TPoint at, const PixelMapping& mapping, int more = 0)
{
    Rect r{};
    bool first = true;
    for (const DeviceBar& b : devicebars(at, mapping, more)) {
        r = first ? b.rect
                  : Rect{std::min(r.left, b.rect.left), std::min(r.top, b.rect.top), std::max(r.right, b.rect.right),
                         std::max(r.bottom, b.rect.bottom)};
        first = false;
    }
    return r;
}

} // namespace keypointershape
