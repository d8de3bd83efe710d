#pragma once

#include "dragaffine.h"
#include "tpoint.h"

#include <array>
#include <cstdint>

// A run of the sampling rule yields its start vertex and at most one vertex per step.
constexpr int maxvertices = 1001;

// The drag preview last drawn, kept so that the next move can paint it over in white, and what
// the moves of one drag share.
struct DragTables {
    std::array<TPoint, maxvertices> dragcurve{};
    std::array<TPoint, maxvertices> dragnext{};
    std::array<TPoint, maxvertices> dragprev{};
    std::int32_t dragcurvelast = 0;
    std::int32_t dragnextlast = 0;
    std::int32_t dragprevlast = 0;
    DragAffine affine;
};
