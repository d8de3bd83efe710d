#pragma once

#include "lineaxes.h"
#include "linesteps.h"
#include "onimage.h"
#include "tpoint.h"
#include "visiblesteps.h"

#include <cstddef>
#include <cstdint>

// The pixels a line writes on a width x height picture, its end pixel not included, as
// plot(index), index counting row after row. Steps from the first whose pixel lies on the picture
// to the last (VisibleSteps); the closed form of the step lets the line start there and still
// visit exactly the pixels of the whole line. Any 32-bit ends are safe.
template <class Plot>
[[gnu::noinline]] void clippedpixels(TPoint from, TPoint to, int width, int height, Plot plot)
{
    const LineAxes<std::int64_t> axes(from, to);
    if (axes.major == 0)
        return;
    const std::int64_t blimit = axes.xmajor ? height : width;
    const VisibleSteps visible(axes, width, height);
    const std::int64_t tfirst = visible.first, tlast = visible.last;
    if (tfirst > tlast)
        return;

    LineSteps<std::int64_t> steps(axes.major, axes.minor);
    // Only a clipped start needs the division.
    const std::int64_t offset = tfirst > 0 ? steps.startat(tfirst) : 0;
    // One pixel is a step of stepa along the major axis and stepb along the minor one.
    const std::int64_t stepa = axes.stepa(std::int64_t{width}), stepb = axes.stepb(std::int64_t{width});
    const std::int64_t sb = axes.sb, a = axes.a0 + axes.sa * tfirst;
    std::int64_t b = axes.b0 + sb * offset;
    std::int64_t index = axes.xmajor ? b * width + a : a * width + b;
    steps.run(tlast - tfirst + 1, [&] {
        if (b >= 0 && b < blimit)
            plot(index);
    }, [&](bool carry) {
        b += carry ? sb : 0;
        index += stepa + (carry ? stepb : 0);
    });
}

// As clippedpixels; a line with both ends on the picture steps without clipping, in the same
// steps from the same first pixel. Clipping is out of line: it is rare, and inlined it left too
// few registers for the loop here.
template <class Plot>
void linepixels(TPoint from, TPoint to, int width, int height, Plot plot)
{
    if (!onimage(from, width, height) || !onimage(to, width, height)) {
        clippedpixels(from, to, width, height, plot);
        return;
    }
    const LineAxes<int> axes(from, to);
    const std::ptrdiff_t stepa = axes.stepa(std::ptrdiff_t{width}), stepb = axes.stepb(std::ptrdiff_t{width});
    std::ptrdiff_t index = std::ptrdiff_t{from.Y} * width + from.X;
    LineSteps<int>(axes.major, axes.minor).run(axes.major, [&] { plot(index); }, [&](bool carry) {
        index += stepa + (carry ? stepb : 0);
    });
}

// The pixels of the polyline's lines, line after line, as linepixels.
template <class Plot>
void polylinepixels(const TPoint* vertices, int count, int width, int height, Plot plot)
{
    for (int i = 1; i < count; ++i)
        linepixels(vertices[i - 1], vertices[i], width, height, plot);
}
