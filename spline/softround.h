#pragma once

#include "softextended.h"
#include "softunpack.h"
#include "softwide.h"

namespace soft {

// The value m * 2^(exponent - 127), m's top bit set, rounded once to nearest even into the x87
// format: to a subnormal or zero below the normal range, to infinity above it. Any nonzero bits
// of the exact value below m's lowest must have been folded into its lowest bit.
SoftExtended round(bool negative, int exponent, u128 m);

inline SoftExtended zero(bool negative) { return SoftExtended::fromencoding(0, negative ? signbit : 0); }
inline SoftExtended infinity(bool negative)
{
    return SoftExtended::fromencoding(integerbit, (negative ? signbit : 0) | maxfield);
}
// The x87 unit's default NaN, the real indefinite: negative, quiet, no payload.
inline SoftExtended defaultnan() { return SoftExtended::fromencoding(integerbit | integerbit >> 1, signbit | maxfield); }

// A finite value as the x87 unit writes it: pseudo-denormals become normal.
inline SoftExtended pack(const Unpacked& u) { return round(u.negative, u.exponent, u128{u.significand} << 64); }

} // namespace soft
