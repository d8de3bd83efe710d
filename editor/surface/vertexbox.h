#pragma once

#include "tpoint.h"

#include <algorithm>

// The box of the vertices, its right column and bottom row included: a line's pixels lie in the
// box of its ends, so a run of lines lies in it.
struct VertexBox {
    int left, top, right, bottom;
};

inline VertexBox vertexbox(const TPoint* v, int count)
{
    VertexBox box{v[0].X, v[0].Y, v[0].X, v[0].Y};
    for (int j = 1; j < count; ++j)
        box = {std::min(box.left, v[j].X), std::min(box.top, v[j].Y), std::max(box.right, v[j].X),
               std::max(box.bottom, v[j].Y)};
    return box;
}
