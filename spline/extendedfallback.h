#pragma once

#include "deboor.h"
#include "integerknots.h"
#include "partialdeboor.h"
#include "tpoint.h"

// The pixels of the requests' wanted coordinates from their values, the others left as they
// were; gives how many were wanted.
int wantedpixels(const DeBoorPoint* values, const PartialRequest* requests, TPoint* pixels, int count);

// Where a double bound leaves a pixel open, the sampler and the drag evaluate it in extended: at
// the step's own parameter, over only the triangle entries its coordinate needs. This does it and
// counts it.
class ExtendedFallback {
public:
    // The pixels of the requests' wanted coordinates at step of the sampling rule; the others are
    // left as they were.
    void pixels(const TPoint* points, const IntegerKnots& knots, int order, int step, const PartialRequest* requests,
                TPoint* pixels, int count);
    void clear() { samples_ = coordinates_ = 0; }
    int samples() const { return samples_; }          // evaluated since the last clear
    int coordinates() const { return coordinates_; }  // their requests' wanted coordinates

private:
    int samples_ = 0;
    int coordinates_ = 0;
};
