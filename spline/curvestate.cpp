/*
 * Edits the points in a fixed table whose live entries run from index 0 to lastpoint, so the count
 * is lastpoint + 1. Removals leave stale values past the end. removeat and reinsert work as a pair
 * through delpoint and savedpoint. Removing points leaves the order as it was; only setdegree fits
 * it to the count.
 */
#include "curvestate.h"

#include <limits>

CurveState::CurveState()
{
    for (int i = 0; i < maxknots; ++i)
        params[i] = i;
}

bool appendpoint(CurveState& s, std::int32_t x, std::int32_t y)
{
    if (s.lastpoint >= maxpoints - 1)
        return false;
    ++s.lastpoint;
    s.points[s.lastpoint] = {x, y};
    return true;
}

std::optional<int> hittest(const CurveState& s, std::int32_t x, std::int32_t y)
{
    if (s.lastpoint <= 0)
        return std::nullopt;
    // 64-bit so that points near the integer limits compare without overflow.
    const std::int64_t px = x, py = y;
    for (int i = 0; i <= s.lastpoint; ++i) {
        const std::int64_t cx = s.points[i].X, cy = s.points[i].Y;
        // The bounds are strict: a point at x = 10 is hit from 9 to 11, not from 8 or 12.
        if (cx - 2 < px && px < cx + 2 && cy - 2 < py && py < cy + 2)
            return i;
    }
    return std::nullopt;
}

bool closepolygon(CurveState& s)
{
    if (s.lastpoint >= maxpoints - 1)
        return false;
    s.points[s.lastpoint + 1] = s.points[0];
    ++s.lastpoint;
    return true;
}

void clearall(CurveState& s) { s.lastpoint = -1; }

bool removelast(CurveState& s)
{
    if (s.lastpoint < 0)
        return false;
    --s.lastpoint;
    return true;
}

bool removefirst(CurveState& s)
{
    if (s.lastpoint < 0)
        return false;
    for (int i = 1; i <= s.lastpoint; ++i)
        s.points[i - 1] = s.points[i];
    --s.lastpoint;
    return true;
}

bool removeat(CurveState& s)
{
    if (s.delpoint < 0 || s.delpoint > s.lastpoint)
        return false;
    s.savedpoint = s.points[s.delpoint];
    for (int i = s.delpoint + 1; i <= s.lastpoint; ++i)
        s.points[i - 1] = s.points[i];
    --s.lastpoint;
    return true;
}

bool reinsert(CurveState& s)
{
    if (s.delpoint < 0 || s.delpoint > s.lastpoint + 1 || s.lastpoint >= maxpoints - 1)
        return false;
    // From the top down, so that each entry is copied before it is overwritten. With delpoint at
    // lastpoint + 1 nothing moves and the saved point goes on the end.
    for (int i = s.lastpoint; i >= s.delpoint; --i)
        s.points[i + 1] = s.points[i];
    ++s.lastpoint;
    s.points[s.delpoint] = s.savedpoint;
    return true;
}

std::optional<std::string> setdegree(CurveState& s, std::int32_t value)
{
    std::optional<std::string> writeback;
    std::int64_t order = std::int64_t{value} + 1;
    if (order < 1) {
        order = 1;
        writeback = "0";
    }
    // With no points only the lower clamp applies: the upper one would ask for order 0,
    // whose write-back "-1" would bring the lower clamp back, without end.
    if (s.lastpoint >= 0 && s.lastpoint + 1 < order) {
        // With four points (lastpoint 3), degree 5 asks for order 6 and gets 4, and the box must
        // show "3".
        order = s.lastpoint + 1;
        writeback = std::to_string(s.lastpoint);
    }
    // The limit matters only with no points, where degree 2147483647 gives an order one too large
    // for 32 bits.
    s.order = static_cast<std::int32_t>(
        order > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max() : order);
    return writeback;
}

void setdelpoint(CurveState& s, std::int32_t value) { s.delpoint = value; }
