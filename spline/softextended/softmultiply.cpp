/*
 * Unpacks both operands, settles NaN, infinity and zero by case, and rounds the exact product of
 * finite ones once.
 */
#include "softround.h"

namespace soft {
namespace {

// The 128-bit product of the significands is exact, so the one rounding is the correct one.
SoftExtended multiplyfinite(const Unpacked& a, const Unpacked& b)
{
    const bool negative = a.negative != b.negative;
    u128 product = multiplywide(a.significand, b.significand);
    // Significands of at least 2^63 give a product of at least 2^126, so one shift suffices: 1 * 1
    // is 2^126, shifted to 2^127 with exponent 0 + 0 + 1 - 1 = 0.
    int exponent = a.exponent + b.exponent + 1;
    if (!(product >> 127)) {
        product <<= 1;
        --exponent;
    }
    return round(negative, exponent, product);
}

SoftExtended multiply(const Unpacked& a, const Unpacked& b)
{
    const bool negative = a.negative != b.negative;
    if (isnan(a) || isnan(b))
        return defaultnan();
    // Tested before zero, so that infinity times zero is a NaN, not zero.
    if (a.kind == Kind::infinity || b.kind == Kind::infinity)
        return a.kind == Kind::zero || b.kind == Kind::zero ? defaultnan() : infinity(negative);
    if (a.kind == Kind::zero || b.kind == Kind::zero)
        return zero(negative);
    return multiplyfinite(a, b);
}

} // namespace
} // namespace soft

SoftExtended operator*(const SoftExtended& a, const SoftExtended& b)
{
    return soft::multiply(soft::unpack(a), soft::unpack(b));
}
