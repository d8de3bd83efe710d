#pragma once

#include "curvestate.h"
#include "extended.h"

// De Boor's recursion as written: each level calls the level below twice and keeps nothing,
// one coordinate at a time. The reference the triangle must match bit for bit.
inline extended plaindeboor(const CurveState& s, int level, int index, extended u, bool xcoordinate)
{
    if (level == 0)
        return xcoordinate ? s.points[index].X : s.points[index].Y;
    const int k = s.order;
    const extended alpha = (u - s.knots[index]) / (s.knots[index + k - level] - s.knots[index]);
    const extended a = plaindeboor(s, level - 1, index - 1, u, xcoordinate);
    const extended keep = (1 - alpha) * a;
    const extended b = plaindeboor(s, level - 1, index, u, xcoordinate);
    return b * alpha + keep;
}
