#pragma once

#include "curvestate.h"
#include "tpoint.h"

#include <vector>

// The curve as "Draw B-spline" draws it: the vertex of each of the sampling rule's steps, and the
// steps where the drawn curve changes between red and blue (a new knot span).
struct Sweep {
    std::vector<TPoint> vertices;  // steps 0 ... samplesteps
    std::vector<int> spanstarts;
};

// From the state's points and order, leaving the state as it is. Throws as the drawing would when
// there is nothing to draw (fewer points than the order).
Sweep sweep(const CurveState& s);
