#pragma once

#include "tpoint.h"

// Whether the pixel lies on a width x height image: one unsigned comparison per coordinate.
inline bool onimage(TPoint p, int width, int height)
{
    return static_cast<unsigned>(p.X) < static_cast<unsigned>(width) && static_cast<unsigned>(p.Y) < static_cast<unsigned>(height);
}
