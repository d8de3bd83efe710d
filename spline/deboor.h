#pragma once

#include "curvestate.h"
#include "extended.h"

struct DeBoorPoint {
    extended x = 0;
    extended y = 0;
};

// One value deboor(level, index, u) of de Boor's recursion.
struct DeBoorRequest {
    int level = 0;
    int index = 0;
};

// Evaluates every request at u from one de Boor triangle over the current knots: each
// intermediate value is computed once, X and Y together, with the recursion's own formula
// and operand order, so the results are bit-identical to the plain recursion.
// Throws InvalidOperation for a request outside the point table or the recursion
// (negative level), and for 0/0; DivisionByZero for any other zero denominator.
void deboor(const CurveState& s, extended u, const DeBoorRequest* requests, DeBoorPoint* results, int count);

inline DeBoorPoint deboor(const CurveState& s, int level, int index, extended u)
{
    DeBoorPoint result;
    const DeBoorRequest request{level, index};
    deboor(s, u, &request, &result, 1);
    return result;
}
