/*
 * Evaluates one sample's requests in extended precision and truncates the wanted coordinates to
 * pixels. The values pass from partialdeboor through a local array to wantedpixels, and the
 * tallies grow until clear().
 */
#include "extendedfallback.h"

#include "deboor.h"
#include "fastdeboor.h"
#include "truncpixel.h"
#include "x87precision.h"

#include <array>

int wantedpixels(const DeBoorPoint* values, const PartialRequest* requests, TPoint* pixels, int count)
{
    int wanted = 0;
    for (int q = 0; q < count; ++q) {
        if (requests[q].want & wantx) {
            pixels[q].X = truncpixel(values[q].x);
            ++wanted;
        }
        if (requests[q].want & wanty) {
            pixels[q].Y = truncpixel(values[q].y);
            ++wanted;
        }
    }
    return wanted;
}

void ExtendedFallback::pixels(const TPoint* points, const IntegerKnots& knots, int order, int step,
                              const PartialRequest* requests, TPoint* pixels, int count)
{
    const ExtendedPrecision precision;
    // Room for fastrequests values, so count must not exceed 3.
    std::array<DeBoorPoint, fastrequests> values;
    partialdeboor(points, knots.data(), order, knots.parameter(step), requests, values.data(), count);
    // Counted after the triangle has run, so a throw there leaves both tallies unchanged.
    ++samples_;
    coordinates_ += wantedpixels(values.data(), requests, pixels, count);
}
