#include "softround.h"

namespace soft {
namespace {

// The quotient of the significands lies in (1/2, 2). With a's significand reduced below b's
// (the quotient's integer bit, if any, taken out), the rest of a times 2^64 divided by b gives
// the next 64 bits and a remainder r < b; one more step of long division gives the half-way bit
// (2r >= b) and leaves 2r - b or 2r. The exact quotient is the integer found plus that leftover
// over b, a fraction in [0, 1) that is zero exactly when the leftover is, so a nonzero leftover
// is the exact sticky bit, folded in below every bit of the integer.
SoftExtended dividefinite(const Unpacked& a, const Unpacked& b)
{
    const bool above = a.significand >= b.significand;
    std::uint64_t r;
    const std::uint64_t q = dividewide(above ? a.significand - b.significand : a.significand, 0, b.significand, r);
    const bool bit = r >= b.significand - r;  // 2r >= b, without 2r's 65th bit
    const bool inexact = bit ? r != b.significand - r : r != 0;
    const bool negative = a.negative != b.negative;
    // With the integer bit the quotient is 1.q...; without it q's top bit is set (a / b > 1/2).
    if (above)
        return round(negative, a.exponent - b.exponent,
                     wide(integerbit | q >> 1, q << 63 | std::uint64_t{bit} << 62 | inexact));
    return round(negative, a.exponent - b.exponent - 1, wide(q, std::uint64_t{bit} << 63 | inexact));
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
