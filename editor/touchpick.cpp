/*
 * Finds the control point nearest to a press by comparing squared distances in one pass.
 */
#include "touchpick.h"

std::optional<int> touchpick(const CurveState& s, std::int32_t x, std::int32_t y, int radius)
{
    if (s.lastpoint <= 0 || radius < 0)
        return std::nullopt;
    // 64-bit: the squares of distances between points near the integer limits.
    const std::int64_t r = radius;
    std::optional<int> nearest;
    std::int64_t best = r * r;
    for (int i = 0; i <= s.lastpoint; ++i) {
        const std::int64_t dx = std::int64_t{s.points[i].X} - x, dy = std::int64_t{s.points[i].Y} - y;
        // Dropping far points before squaring keeps the sum within 64 bits.
        if (dx < -r || dx > r || dy < -r || dy > r)
            continue;
        const std::int64_t d = dx * dx + dy * dy;
        // With radius 5, an offset of (3, 4) gives 25 and still counts.
        if (d < best || (d == best && !nearest)) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}
