#pragma once

#include "curvestate.h"

// Fills knots[0 .. n + k] with the clamped uniform knot vector: k zeros, 1, 2, ..., n - k + 1,
// then k copies of n - k + 2. Throws InvalidOperation when there are two or more points
// fewer than the order (the vector would need node parameters below index 0).
void buildknots(CurveState& s);
