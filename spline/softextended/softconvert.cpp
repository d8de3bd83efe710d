#include "softround.h"

#include <cstring>
#include <limits>

namespace soft {
namespace {

constexpr int doublebias = 1023;
constexpr std::uint64_t doublesignbit = std::uint64_t{1} << 63;
constexpr std::uint64_t doubleinfinity = std::uint64_t{0x7ff} << 52;
constexpr std::uint64_t doublequietnan = doubleinfinity | std::uint64_t{1} << 51;

double frombits(std::uint64_t bits)
{
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// m / 2^n rounded to nearest even, for n in 1..64; the result may carry into bit 64 - n.
std::uint64_t shiftrounded(std::uint64_t m, int n)
{
    const std::uint64_t kept = n == 64 ? 0 : m >> n;
    const std::uint64_t rest = n == 64 ? m : m & ((std::uint64_t{1} << n) - 1);
    const std::uint64_t half = std::uint64_t{1} << (n - 1);
    return kept + (rest > half || (rest == half && (kept & 1)));
}

// The 53-bit significand is the upper part of the 64, shifted further below the normal range.
// Adding it to the exponent field lets a carry out of the significand raise the exponent, a
// subnormal become the smallest normal, and the largest binade overflow to the infinity
// encoding, each as the one rounding says.
std::uint64_t doublebits(const Unpacked& u)
{
    const int field = u.exponent + doublebias;
    if (field >= 0x7ff)
        return doubleinfinity;
    const int shift = 11 + (field < 1 ? 1 - field : 0);
    if (shift > 64)
        return 0;  // below half the smallest subnormal
    const std::uint64_t significand = shiftrounded(u.significand, shift);
    if (field < 1)
        return significand;
    return (std::uint64_t{static_cast<unsigned>(field) - 1} << 52) + significand;
}

} // namespace
} // namespace soft

SoftExtended::SoftExtended(std::int64_t value)
{
    if (value == 0)
        return;
    const std::uint16_t sign = value < 0 ? soft::signbit : 0;
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : value;
    const int shift = __builtin_clzll(magnitude);
    *this = fromencoding(magnitude << shift, sign | static_cast<std::uint16_t>(soft::bias + 63 - shift));
}

// Every double is exact in the wider format; a NaN becomes the default NaN.
SoftExtended::SoftExtended(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = bits & soft::doublesignbit;
    const int field = static_cast<int>(bits >> 52) & 0x7ff;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0x7ff) {
        *this = fraction ? soft::defaultnan() : soft::infinity(negative);
    } else if (field == 0 && fraction == 0) {
        *this = soft::zero(negative);
    } else {
        const std::uint64_t significand = field ? fraction | std::uint64_t{1} << 52 : fraction;
        const int shift = __builtin_clzll(significand);
        const int exponent = (field ? field : 1) - soft::doublebias + 11 - shift;
        *this = fromencoding(significand << shift, static_cast<std::uint16_t>(
                                                       (negative ? soft::signbit : 0) | (exponent + soft::bias)));
    }
}

SoftExtended::operator double() const
{
    const soft::Unpacked u = soft::unpack(*this);
    const std::uint64_t sign = u.negative ? soft::doublesignbit : 0;
    switch (u.kind) {
    case soft::Kind::nan: return soft::frombits(sign | soft::doublequietnan);
    case soft::Kind::infinity: return soft::frombits(sign | soft::doubleinfinity);
    case soft::Kind::zero: return soft::frombits(sign);
    case soft::Kind::finite: break;
    }
    return soft::frombits(sign | soft::doublebits(u));
}

// Out of range, the x87 unit's integer indefinite; the callers check the range first.
SoftExtended::operator std::int32_t() const
{
    const soft::Unpacked u = soft::unpack(*this);
    constexpr std::int32_t indefinite = std::numeric_limits<std::int32_t>::min();
    if (u.kind == soft::Kind::zero || (u.kind == soft::Kind::finite && u.exponent < 0))
        return 0;
    if (u.kind != soft::Kind::finite || u.exponent > 31)
        return indefinite;
    const std::uint64_t magnitude = u.significand >> (63 - u.exponent);
    if (magnitude > (u.negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1))
        return indefinite;
    return static_cast<std::int32_t>(u.negative ? 0 - magnitude : magnitude);
}
