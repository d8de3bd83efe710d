#pragma once

#include <cstdint>

// A pixel position in the window's client area: X to the right, Y downward.
struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

inline bool operator==(TPoint a, TPoint b) { return a.X == b.X && a.Y == b.Y; }
inline bool operator!=(TPoint a, TPoint b) { return !(a == b); }
