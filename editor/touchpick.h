#pragma once

#include "curvestate.h"

#include <cstdint>
#include <optional>

// The point a finger or a pen press picks: a fingertip hides the ±1 pixel square of the hit test,
// so the nearest point whose centre lies within radius picture pixels of the press, the lowest
// index on a tie as in the hit test. None with fewer than two points, as the hit test: the window
// then delivers the press where it is, and the editor places a point.
std::optional<int> touchpick(const CurveState& s, std::int32_t x, std::int32_t y, int radius);
