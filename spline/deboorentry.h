#pragma once

#include "extended.h"
#include "quotient.h"

#include <cstdint>

// One entry of de Boor's triangle over integer knots. Every evaluation of an entry goes through
// these, whichever order its triangle runs in, so that an entry has the same bits wherever it is
// computed.

// The entry's alpha, (u - U[i]) / (U[i + k - r] - U[i]) from the numerator u - U[i]. A quotient
// by 1 is the numerator itself, as clamped knots and Bezier curves have it everywhere.
[[gnu::always_inline]] inline extended knotratio(extended numerator, std::int32_t denominator)
{
    return denominator == 1 ? numerator : quotient(numerator, denominator);
}

// Level r at index i from level r - 1 at i (here) and at i - 1 (below).
[[gnu::always_inline]] inline extended deboorentry(extended here, extended below, extended alpha)
{
    return here * alpha + (1 - alpha) * below;
}
