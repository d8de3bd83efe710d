#pragma once

#include "deboor.h"
#include "extended.h"
#include "tpoint.h"

#include <cstdint>

// The coordinates of a request that are wanted, as bits.
constexpr unsigned wantx = 1;
constexpr unsigned wanty = 2;

struct PartialRequest {
    int level = 0;
    int index = 0;
    unsigned want = 0;
};

// De Boor's recursion at u over integer knots, for only the wanted coordinates of the requests:
// each coordinate runs its own triangle, and at each level only over the entries that a request
// wanting it still needs. The values are bit-identical to deboor()'s; coordinates not wanted are
// left as they were. Every request must lie in the point table and its knots in the knot table;
// zero denominators throw as in deboor().
void partialdeboor(const TPoint* points, const std::int32_t* knots, int order, extended u,
                   const PartialRequest* requests, DeBoorPoint* results, int count);
