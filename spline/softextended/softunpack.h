#pragma once

#include "softextended.h"

#include <cstdint>

// An x87 value taken apart for the arithmetic: a finite nonzero one as its significand with
// the top bit set and the exponent of that bit, whatever its encoding (normal, subnormal or
// pseudo-denormal).
namespace soft {

constexpr int bias = 16383;
constexpr std::uint16_t signbit = 0x8000;
constexpr std::uint16_t maxfield = 0x7fff;
constexpr std::uint64_t integerbit = std::uint64_t{1} << 63;

enum class Kind { zero, finite, infinity, nan };

struct Unpacked {
    bool negative = false;
    Kind kind = Kind::zero;
    int exponent = 0;               // finite: the value is significand * 2^(exponent - 63)
    std::uint64_t significand = 0;  // finite: top bit set
};

// The x87 unit refuses the encodings its format no longer defines, an exponent without the
// integer bit (unnormals, pseudo-infinities, pseudo-NaNs), as invalid operands: here NaNs.
// A pseudo-denormal is valid and worth its bits at the smallest normal exponent.
inline Unpacked unpack(const SoftExtended& x)
{
    Unpacked u;
    u.negative = x.signexponent() & signbit;
    const int field = x.signexponent() & maxfield;
    const std::uint64_t significand = x.significand();
    if (field == maxfield) {
        u.kind = significand == integerbit ? Kind::infinity : Kind::nan;
    } else if (field != 0 && !(significand & integerbit)) {
        u.kind = Kind::nan;
    } else if (significand != 0) {
        const int shift = __builtin_clzll(significand);
        u.kind = Kind::finite;
        u.significand = significand << shift;
        u.exponent = (field == 0 ? 1 : field) - bias - shift;
    }
    return u;
}

inline bool isnan(const Unpacked& u) { return u.kind == Kind::nan; }

} // namespace soft
