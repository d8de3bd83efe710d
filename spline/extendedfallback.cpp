#include "extendedfallback.h"

#include "deboor.h"
#include "fastdeboor.h"
#include "truncpixel.h"
#include "x87precision.h"

#include <array>

void ExtendedFallback::pixels(const TPoint* points, const IntegerKnots& knots, int order, int step,
                              const PartialRequest* requests, TPoint* pixels, int count)
{
    const ExtendedPrecision precision;
    std::array<DeBoorPoint, fastrequests> values;
    partialdeboor(points, knots.data(), order, knots.parameter(step), requests, values.data(), count);
    ++samples_;
    for (int q = 0; q < count; ++q) {
        if (requests[q].want & wantx) {
            pixels[q].X = truncpixel(values[q].x);
            ++coordinates_;
        }
        if (requests[q].want & wanty) {
            pixels[q].Y = truncpixel(values[q].y);
            ++coordinates_;
        }
    }
}
