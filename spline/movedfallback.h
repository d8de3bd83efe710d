#pragma once

#include "integerknots.h"
#include "movedtriangle.h"
#include "partialdeboor.h"
#include "tpoint.h"

#include <array>
#include <cstdint>

// The drag's extended fallback after its first move. The few pixels a move's bound leaves open
// are mostly at the same samples move after move, where a value sits on a pixel boundary
// whatever the moved point does. Their triangles are kept (MovedTriangle), so that a later move
// recomputes only what the moved point reaches. Counts what it evaluates, as ExtendedFallback does.
class MovedFallback {
public:
    static constexpr int kept = 8;

    // Another drag, or the same one with anything but the moved point changed.
    void forget();
    // A move begins: the counts start again, and a triangle the last move did not use may make
    // room for another.
    void nextmove();
    // The pixels of the requests' wanted coordinates at step of the sampling rule, g moving;
    // each request that wants one must hold g. The others are left as they were. False, writing
    // nothing, when a triangle is not kept and every place is in use: ExtendedFallback does it then.
    bool pixels(const TPoint* points, const IntegerKnots& knots, int order, int step, int g,
                const PartialRequest* requests, TPoint* pixels, int count);
    int samples() const { return samples_; }
    int coordinates() const { return coordinates_; }

private:
    int find(int step, int lo, int hi, int g, unsigned want) const;
    int room(int taken) const;

    std::array<MovedTriangle, kept> triangles_;
    std::array<int, kept> steps_{};
    std::array<std::int64_t, kept> used_{};  // the move that last used each
    std::int64_t move_ = 0;
    int samples_ = 0;
    int coordinates_ = 0;
};
