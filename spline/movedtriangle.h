#pragma once

#include "curvestate.h"
#include "deboor.h"
#include "extended.h"
#include "partialdeboor.h"
#include "tpoint.h"

#include <array>
#include <cstdint>

// One coordinate's extended de Boor triangle at one parameter, over the level-0 indices
// lo .. hi and up to level hi - lo, while only point g moves. Entry (r, i) depends on g only
// for i - r <= g <= i, its reach; the others stay as they were. A move needs, of those, just the
// two beside the reach at each level, which are kept, and recomputes only the reach, each entry
// by the one entry rule (deboorentry.h) from the same operands as the whole triangle: so with
// the same bits. Everything but g must stay as it was at build, knots and parameter included.
class MovedTriangle {
public:
    // Runs the whole triangle of the coordinate want (wantx or wanty), keeping what a move needs,
    // and gives the requests' values at the points as they are. Every request lies in lo .. hi;
    // zero denominators throw as in partialdeboor().
    void build(const TPoint* points, const std::int32_t* knots, int order, extended u, int lo, int hi, int g,
               unsigned want, const PartialRequest* requests, DeBoorPoint* results, int count);
    // The requests' values with g's coordinate at p; each request must hold g.
    void evaluate(const std::int32_t* knots, std::int32_t p, const PartialRequest* requests, DeBoorPoint* results,
                  int count) const;

    void forget() { want_ = 0; }
    bool builtfor(int lo, int hi, int g, unsigned want) const
    {
        return lo == lo_ && hi == hi_ && g == g_ && want == want_;
    }

private:
    int order_ = 0;
    int lo_ = 0, hi_ = -1, g_ = 0;
    unsigned want_ = 0;
    // Level r's entries (r, g - 1) and (r, g + r + 1), as far as level r + 1's reach needs them.
    std::array<extended, maxpoints> left_{}, right_{};
    std::array<extended, maxpoints> numerator_{};  // u - U[i] for i = g .. hi
};
