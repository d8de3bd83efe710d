/*
 * Compares two soft extended values by unpacking both, settling NaNs, zeros and signs first and
 * magnitudes last, and reduces the four-way result to the bool each operator returns.
 */
#include "softunpack.h"

namespace soft {
namespace {

enum class Order { less, equal, greater, unordered };

// Any kind but zero and finite ranks as infinity, so NaNs must be ruled out before this is called.
int rank(Kind kind) { return kind == Kind::zero ? 0 : kind == Kind::finite ? 1 : 2; }

Order magnitudeorder(const Unpacked& a, const Unpacked& b)
{
    if (rank(a.kind) != rank(b.kind))
        return rank(a.kind) < rank(b.kind) ? Order::less : Order::greater;
    // Two infinities tie here without their exponent or significand being looked at.
    if (a.kind != Kind::finite || (a.exponent == b.exponent && a.significand == b.significand))
        return Order::equal;
    const bool less = a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand);
    return less ? Order::less : Order::greater;
}

// As the x87 unit orders: NaNs with nothing, -0 equal to +0.
Order order(const SoftExtended& x, const SoftExtended& y)
{
    const Unpacked a = unpack(x), b = unpack(y);
    if (isnan(a) || isnan(b))
        return Order::unordered;
    if (a.kind == Kind::zero && b.kind == Kind::zero)
        return Order::equal;
    if (a.negative != b.negative)
        return a.negative ? Order::less : Order::greater;
    const Order magnitude = magnitudeorder(a, b);
    if (!a.negative || magnitude == Order::equal)
        return magnitude;
    // Both are negative here, so the larger magnitude is the lesser value: -3 against -2 compares
    // greater in magnitude and yields less.
    return magnitude == Order::less ? Order::greater : Order::less;
}

} // namespace
} // namespace soft

bool operator==(const SoftExtended& a, const SoftExtended& b) { return soft::order(a, b) == soft::Order::equal; }
bool operator<(const SoftExtended& a, const SoftExtended& b) { return soft::order(a, b) == soft::Order::less; }

bool operator<=(const SoftExtended& a, const SoftExtended& b)
{
    // Not written as !(b < a), which would be true for a NaN operand.
    const soft::Order order = soft::order(a, b);
    return order == soft::Order::less || order == soft::Order::equal;
}
