#pragma once

#include "lineaxes.h"
#include "linesteps.h"

#include <algorithm>
#include <cstdint>

// The steps of a line, end pixel excluded, whose pixels lie on a width x height picture: first ..
// last, none when first > last. The minor offset never decreases along the line, so the steps
// whose minor coordinate lies on the picture are one run, as are those whose major one does; both
// are found from the closed form of the step (LineSteps), exactly, in a few divisions. Any
// 32-bit ends are safe.
struct VisibleSteps {
    std::int64_t first, last;

    VisibleSteps(const LineAxes<std::int64_t>& axes, int width, int height)
    {
        const std::int64_t alimit = axes.xmajor ? width : height, blimit = axes.xmajor ? height : width;
        first = std::max<std::int64_t>(axes.sa > 0 ? -axes.a0 : axes.a0 - (alimit - 1), 0);
        last = std::min(axes.sa > 0 ? alimit - 1 - axes.a0 : axes.a0, axes.major - 1);
        if (first > last)
            return;
        // The minor coordinate b0 + sb * offset lies in 0 .. blimit - 1 for offsets low .. high.
        const std::int64_t low = axes.sb > 0 ? -axes.b0 : axes.b0 - (blimit - 1);
        const std::int64_t high = axes.sb > 0 ? blimit - 1 - axes.b0 : axes.b0;
        first = std::max(first, reaching(axes, low));
        last = std::min(last, reaching(axes, high + 1) - 1);
    }

private:
    // The first step whose offset is at least c (beyond the line's steps if none is). The offset
    // at step t is floor((2 t minor + major) / (2 major)), at least c exactly when
    // t >= (2 c - 1) major / (2 minor).
    static std::int64_t reaching(const LineAxes<std::int64_t>& axes, std::int64_t c)
    {
        if (c <= 0)
            return 0;
        if (axes.minor == 0)
            return axes.major + 1;
        __extension__ typedef __int128 int128;
        const int128 numerator = (int128{2} * c - 1) * axes.major, denominator = int128{2} * axes.minor;
        const int128 t = (numerator + denominator - 1) / denominator;
        return static_cast<std::int64_t>(std::min<int128>(t, axes.major + 1));
    }
};
