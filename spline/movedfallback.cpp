/*
 * Recomputes a sample's open pixels while point g moves, from up to eight kept triangles, each for
 * one coordinate at one step. A call first looks for its triangles, then claims stale places, and
 * only then builds or updates, so a refusal writes nothing. Ages are counted in moves, so
 * nextmove() must run once per move, and forget() whenever anything but g's position changes.
 */
#include "movedfallback.h"

#include "deboor.h"
#include "extendedfallback.h"
#include "fastdeboor.h"
#include "x87precision.h"

#include <algorithm>

void MovedFallback::forget()
{
    for (MovedTriangle& triangle : triangles_)
        triangle.forget();
    // Two moves back, so that room() can give every place away at once.
    used_.fill(move_ - 2);
}

void MovedFallback::nextmove()
{
    ++move_;
    samples_ = coordinates_ = 0;
}

int MovedFallback::find(int step, int lo, int hi, int g, unsigned want) const
{
    // A forgotten triangle, or one whose build threw, has no want and so matches nothing, whatever
    // its step.
    for (int t = 0; t < kept; ++t)
        if (steps_[t] == step && triangles_[t].builtfor(lo, hi, g, want))
            return t;
    return -1;
}

// A place whose triangle neither this move nor the last one used, other than taken.
int MovedFallback::room(int taken) const
{
    // In move 7, a place last used in move 6 stays and one from move 5 may go.
    for (int t = 0; t < kept; ++t)
        if (t != taken && used_[t] < move_ - 1)
            return t;
    return -1;
}

bool MovedFallback::pixels(const TPoint* points, const IntegerKnots& knots, int order, int step, int g,
                           const PartialRequest* requests, TPoint* pixels, int count)
{
    // The triangle of every request that holds g, wanted or not, so that it serves every move.
    int lo = maxpoints, hi = -1;
    for (int q = 0; q < count; ++q)
        if (requests[q].index - requests[q].level <= g && g <= requests[q].index) {
            lo = std::min(lo, requests[q].index - requests[q].level);
            hi = std::max(hi, requests[q].index);
        }
    constexpr unsigned wants[] = {wantx, wanty};
    int place[2] = {-1, -1};
    bool build[2] = {false, false};
    bool wanted[2];
    for (int c = 0; c < 2; ++c) {
        wanted[c] = std::any_of(requests, requests + count, [&](const PartialRequest& r) { return r.want & wants[c]; });
        if (wanted[c])
            place[c] = find(step, lo, hi, g, wants[c]);
    }
    // Found first, so that neither coordinate makes room in the other's triangle.
    for (int c = 0; c < 2; ++c)
        if (wanted[c] && place[c] < 0) {
            // The other coordinate's place is excluded by hand, since used_ is stamped only once
            // the triangles have run.
            place[c] = room(place[1 - c]);
            if (place[c] < 0)
                return false;
            build[c] = true;
        }
    const ExtendedPrecision precision;
    std::array<DeBoorPoint, fastrequests> values;
    for (int c = 0; c < 2; ++c) {
        const int t = place[c];
        if (t < 0)
            continue;
        if (build[c]) {
            triangles_[t].build(points, knots.data(), order, knots.parameter(step), lo, hi, g, wants[c], requests,
                                values.data(), count);
            steps_[t] = step;
        } else {
            // Only g's new coordinate goes in; the rest of the triangle is as it was at build.
            const std::int32_t p = wants[c] == wantx ? points[g].X : points[g].Y;
            triangles_[t].evaluate(knots.data(), p, requests, values.data(), count);
        }
        used_[t] = move_;
    }
    ++samples_;
    coordinates_ += wantedpixels(values.data(), requests, pixels, count);
    return true;
}
