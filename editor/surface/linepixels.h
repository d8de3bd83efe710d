#pragma once

#include "linesteps.h"
#include "onimage.h"
#include "tpoint.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The pixels a line writes on a width x height picture, its end pixel not included, as
// plot(index, x, y), index counting row after row. Steps from the first whose major coordinate
// lies on the picture to the last; the closed form of the step lets the line start there and still
// visit exactly the pixels of the whole line. Any 32-bit ends are safe.
template <class Plot>
[[gnu::noinline]] void clippedpixels(TPoint from, TPoint to, int width, int height, Plot plot)
{
    const std::int64_t dx = std::int64_t{to.X} - from.X, dy = std::int64_t{to.Y} - from.Y;
    const bool xmajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = xmajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t minor = xmajor ? std::llabs(dy) : std::llabs(dx);
    if (major == 0)
        return;
    const std::int64_t a0 = xmajor ? from.X : from.Y, b0 = xmajor ? from.Y : from.X;
    const std::int64_t sa = (xmajor ? dx : dy) < 0 ? -1 : 1, sb = (xmajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t alimit = xmajor ? width : height, blimit = xmajor ? height : width;

    std::int64_t tfirst = sa > 0 ? -a0 : a0 - (alimit - 1);
    std::int64_t tlast = sa > 0 ? alimit - 1 - a0 : a0;
    tfirst = std::max<std::int64_t>(tfirst, 0);
    tlast = std::min(tlast, major - 1);
    if (tfirst > tlast)
        return;

    LineSteps<std::int64_t> steps(major, minor);
    // Only a clipped start needs the division.
    const std::int64_t offset = tfirst > 0 ? steps.startat(tfirst) : 0;
    // One pixel is a step of stepa along the major axis and stepb along the minor one.
    const std::int64_t stepa = xmajor ? sa : sa * width, stepb = xmajor ? sb * width : sb;
    std::int64_t a = a0 + sa * tfirst, b = b0 + sb * offset;
    std::int64_t index = xmajor ? b * width + a : a * width + b;
    steps.run(tlast - tfirst + 1, [&] {
        if (b >= 0 && b < blimit)
            xmajor ? plot(index, static_cast<int>(a), static_cast<int>(b)) : plot(index, static_cast<int>(b), static_cast<int>(a));
    }, [&](bool carry) {
        a += sa;
        b += carry ? sb : 0;
        index += stepa + (carry ? stepb : 0);
    });
}

// As clippedpixels, plot(index) only; a line with both ends on the picture steps without clipping,
// in the same steps from the same first pixel. Clipping is out of line: it is rare, and inlined it
// left too few registers for the loop here.
template <class Plot>
void linepixels(TPoint from, TPoint to, int width, int height, Plot plot)
{
    if (!onimage(from, width, height) || !onimage(to, width, height)) {
        clippedpixels(from, to, width, height, [&](std::int64_t index, int, int) { plot(index); });
        return;
    }
    const int dx = to.X - from.X, dy = to.Y - from.Y, ax = std::abs(dx), ay = std::abs(dy);
    const std::ptrdiff_t stepx = dx < 0 ? -1 : 1, stepy = dy < 0 ? -std::ptrdiff_t{width} : width;
    const bool xmajor = ax >= ay;
    const std::ptrdiff_t stepa = xmajor ? stepx : stepy, stepb = xmajor ? stepy : stepx;
    std::ptrdiff_t index = std::ptrdiff_t{from.Y} * width + from.X;
    LineSteps<int>(xmajor ? ax : ay, xmajor ? ay : ax).run(xmajor ? ax : ay, [&] { plot(index); }, [&](bool carry) {
        index += stepa + (carry ? stepb : 0);
    });
}
