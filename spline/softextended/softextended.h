#pragma once

#include <cstdint>

// The x87 80-bit extended format in software, for processors whose long double is another
// format: a 64-bit significand with an explicit integer bit and a 15-bit exponent, rounded to
// nearest even with gradual underflow, as the x87 unit computes at 64-bit precision. The value
// is held in the hardware's own encoding, so its first ten bytes are those of an x87 value.
// Results are bit for bit the hardware's, signed zeros and infinities included; a NaN result is
// the x87 default NaN whatever the operands, and an encoding the x87 unit refuses (an unnormal,
// a pseudo-infinity or pseudo-NaN) is a NaN operand. Nothing is raised or recorded: like the
// x87 unit with its faults masked, a fault shows only in the value, and the curve code tests
// its denominators and ranges itself (spline/fperror.h).
class SoftExtended {
public:
    SoftExtended() = default;  // +0
    SoftExtended(std::int32_t value) : SoftExtended(std::int64_t{value}) {}
    SoftExtended(std::int64_t value);  // exact: 64 bits of significand hold any int64
    SoftExtended(double value);

    explicit operator double() const;        // rounded to nearest even
    explicit operator std::int32_t() const;  // truncated toward zero; the value must be in range

    SoftExtended operator-() const { return fromencoding(significand_, signexponent_ ^ 0x8000); }
    friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator-(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b);
    SoftExtended& operator+=(const SoftExtended& b) { return *this = *this + b; }
    SoftExtended& operator-=(const SoftExtended& b) { return *this = *this - b; }
    SoftExtended& operator*=(const SoftExtended& b) { return *this = *this * b; }
    SoftExtended& operator/=(const SoftExtended& b) { return *this = *this / b; }

    // IEEE comparisons: every one is false with a NaN, but !=.
    friend bool operator==(const SoftExtended& a, const SoftExtended& b);
    friend bool operator<(const SoftExtended& a, const SoftExtended& b);
    friend bool operator<=(const SoftExtended& a, const SoftExtended& b);
    friend bool operator!=(const SoftExtended& a, const SoftExtended& b) { return !(a == b); }
    friend bool operator>(const SoftExtended& a, const SoftExtended& b) { return b < a; }
    friend bool operator>=(const SoftExtended& a, const SoftExtended& b) { return b <= a; }

    // The encoding: significand with its integer bit, then sign and biased exponent.
    static SoftExtended fromencoding(std::uint64_t significand, std::uint16_t signexponent)
    {
        SoftExtended x;
        x.significand_ = significand;
        x.signexponent_ = signexponent;
        return x;
    }
    std::uint64_t significand() const { return significand_; }
    std::uint16_t signexponent() const { return signexponent_; }

private:
    std::uint64_t significand_ = 0;
    std::uint16_t signexponent_ = 0;
};
