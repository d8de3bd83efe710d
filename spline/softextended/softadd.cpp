#include "softround.h"

#include <utility>

namespace soft {
namespace {

bool smallermagnitude(const Unpacked& a, const Unpacked& b)
{
    return a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand);
}

// Both finite and nonzero. The larger operand sits at bit 126 of the window, a bit of headroom
// above for the carry and 63 zeros below; the smaller is shifted under it, its lost bits folded
// into the lowest. If it moved two places or more, the result keeps no bit below place 62, and
// the exact and the folded sum lie between the same two consecutive even integers of the
// window, where the rounding sees no difference; if it moved one place or none, nothing is lost.
SoftExtended addfinite(Unpacked a, Unpacked b)
{
    if (smallermagnitude(a, b))
        std::swap(a, b);
    const u128 x = u128{a.significand} << 63;
    const u128 y = shiftrightsticky(u128{b.significand} << 63, a.exponent - b.exponent);
    const u128 sum = a.negative == b.negative ? x + y : x - y;
    if (sum == 0)
        return zero(false);  // an exact cancellation is +0 when rounding to nearest
    const int shift = leadingzeros(sum);
    return round(a.negative, a.exponent + 1 - shift, shiftleft(sum, shift));
}

SoftExtended add(const Unpacked& a, const Unpacked& b)
{
    if (isnan(a) || isnan(b))
        return defaultnan();
    if (a.kind == Kind::infinity)
        return b.kind == Kind::infinity && b.negative != a.negative ? defaultnan() : infinity(a.negative);
    if (b.kind == Kind::infinity)
        return infinity(b.negative);
    if (a.kind == Kind::zero)
        return b.kind == Kind::zero ? zero(a.negative && b.negative) : pack(b);
    if (b.kind == Kind::zero)
        return pack(a);
    return addfinite(a, b);
}

} // namespace
} // namespace soft

SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) { return soft::add(soft::unpack(a), soft::unpack(b)); }

SoftExtended operator-(const SoftExtended& a, const SoftExtended& b)
{
    soft::Unpacked negated = soft::unpack(b);
    negated.negative = !negated.negative;
    return soft::add(soft::unpack(a), negated);
}
