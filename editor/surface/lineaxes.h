#pragma once

#include "tpoint.h"

// A line's axes: the major one, along which it takes a pixel a step, and the minor one, each with
// the line's length, direction and start along it. Int holds the difference of the ends: int for
// ends on a picture, 64 bits for any 32-bit ends. Every line of the surface is set up here.
template <class Int>
struct LineAxes {
    bool xmajor;
    Int major, minor;  // the lengths, major >= minor
    Int sa, sb;        // the directions along the major and the minor axis, -1 or 1
    Int a0, b0;        // the start's major and minor coordinates

    LineAxes(TPoint from, TPoint to)
    {
        const Int dx = Int{to.X} - from.X, dy = Int{to.Y} - from.Y;
        const Int ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
        xmajor = ax >= ay;
        major = xmajor ? ax : ay;
        minor = xmajor ? ay : ax;
        sa = (xmajor ? dx : dy) < 0 ? -1 : 1;
        sb = (xmajor ? dy : dx) < 0 ? -1 : 1;
        a0 = xmajor ? from.X : from.Y;
        b0 = xmajor ? from.Y : from.X;
    }

    // What a step along each axis adds to the index of a pixel stored row after row, stride a row.
    template <class Index>
    Index stepa(Index stride) const
    {
        return xmajor ? static_cast<Index>(sa) : sa < 0 ? -stride : stride;
    }
    template <class Index>
    Index stepb(Index stride) const
    {
        return xmajor ? (sb < 0 ? -stride : stride) : static_cast<Index>(sb);
    }
};
