#include "softround.h"

namespace soft {
namespace {

// The integer quotient of a's significand times 2^65 by b's has 65 or 66 bits: the 64 kept,
// the half-way bit and perhaps one more. The exact quotient is that integer plus
// remainder / divisor, a fraction in [0, 1) that is zero exactly when the remainder is, so a
// nonzero remainder is the exact sticky bit, folded in below every bit of the integer. The
// numerator times 2^65 would not fit in 128 bits: the last quotient bit is one more step of
// long division on the remainder.
SoftExtended dividefinite(const Unpacked& a, const Unpacked& b)
{
    const u128 numerator = u128{a.significand} << 64;
    const u128 twice = numerator % b.significand * 2;  // below 2^65
    const bool bit = twice >= b.significand;
    const u128 quotient = numerator / b.significand * 2 + bit;
    const bool inexact = twice - (bit ? b.significand : 0) != 0;
    const int shift = leadingzeros(quotient);
    return round(a.negative != b.negative, a.exponent - b.exponent + 62 - shift,
                 (quotient << shift) | u128{inexact});
}

// x / 0 is infinity (and 0 / 0 a NaN) without any other report: the curve code tests its
// denominators itself.
SoftExtended divide(const Unpacked& a, const Unpacked& b)
{
    const bool negative = a.negative != b.negative;
    if (isnan(a) || isnan(b))
        return defaultnan();
    if (a.kind == Kind::infinity)
        return b.kind == Kind::infinity ? defaultnan() : infinity(negative);
    if (b.kind == Kind::infinity)
        return zero(negative);
    if (b.kind == Kind::zero)
        return a.kind == Kind::zero ? defaultnan() : infinity(negative);
    if (a.kind == Kind::zero)
        return zero(negative);
    return dividefinite(a, b);
}

} // namespace
} // namespace soft

SoftExtended operator/(const SoftExtended& a, const SoftExtended& b)
{
    return soft::divide(soft::unpack(a), soft::unpack(b));
}
