#pragma once

#include "softextended.h"
#include "softunpack.h"
#include "softwide.h"

namespace soft {

inline SoftExtended zero(bool negative) { return SoftExtended::fromencoding(0, negative ? signbit : 0); }
inline SoftExtended infinity(bool negative)
{
    return SoftExtended::fromencoding(integerbit, (negative ? signbit : 0) | maxfield);
}
// The x87 unit's default NaN, the real indefinite: negative, quiet, no payload.
inline SoftExtended defaultnan() { return SoftExtended::fromencoding(integerbit | integerbit >> 1, signbit | maxfield); }

// The value m * 2^(exponent - 127), m's top bit set, rounded once to nearest even into the x87
// format: to a subnormal or zero below the normal range, to infinity above it. Any nonzero bits
// of the exact value below m's lowest must have been folded into its lowest bit. Inline, as every
// operation ends in it.
// The 64 bits kept are m's upper half; its lower half holds the rest of the exact value, with
// anything further below folded into its lowest bit. That bit cannot be the half-way bit, so
// "above half", "exactly half" and "below half" are told apart exactly as by the exact value,
// and rounding here is the one correct rounding. Below the normal range the exact value is
// first shifted to the subnormal position, again folding what falls out, so that it too is
// rounded only once.
inline SoftExtended round(bool negative, int exponent, u128 m)
{
    int field = exponent + bias;
    if (field < 1) {
        m = shiftrightsticky(m, 1 - field);
        field = 0;
    }
    auto kept = static_cast<std::uint64_t>(m >> 64);
    const auto rest = static_cast<std::uint64_t>(m);
    constexpr std::uint64_t half = std::uint64_t{1} << 63;
    if (rest > half || (rest == half && (kept & 1))) {
        if (++kept == 0) {  // all ones carried out into the next binade
            kept = integerbit;
            ++field;
        } else if (field == 0 && (kept & integerbit)) {  // a subnormal rounded up to the smallest normal
            field = 1;
        }
    }
    if (field >= maxfield)
        return infinity(negative);
    return SoftExtended::fromencoding(kept, static_cast<std::uint16_t>((negative ? signbit : 0) | field));
}

// A finite value as the x87 unit writes it: pseudo-denormals become normal.
inline SoftExtended pack(const Unpacked& u) { return round(u.negative, u.exponent, u128{u.significand} << 64); }

} // namespace soft
