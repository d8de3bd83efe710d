#pragma once

#include "extended.h"

// The sampling rule: samplesteps + 1 parameters from the first knot U[0] to the last.
constexpr int samplesteps = 1000;

// Step i's parameter, range being U[last] - U[0]: U[0] itself at step 0, and otherwise the
// difference first, then times the step, then divided by the number of steps.
inline extended sampleparameter(extended first, extended range, int step)
{
    return step == 0 ? first : range * extended(step) / extended(samplesteps);
}
