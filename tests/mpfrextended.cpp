#include "mpfrextended.h"

#include <mpfr.h>

// MPFR rounds every operation correctly to the precision asked for; at 64 bits with the x87
// exponent range and subnormalisation its results are those of the x87 unit. Values are
// unpacked into MPFR numbers over limbs on the stack, so nothing is allocated. Unlike the x87
// unit it values an unnormal by its bits, so it is a reference for the encodings the
// arithmetic makes, not for those the x87 unit refuses.

static_assert(GMP_NUMB_BITS == 64, "one 64-bit limb holds the significand");

namespace {

constexpr mpfr_prec_t precision = 64;
constexpr int bias = 16383;
constexpr std::uint16_t signbit = 0x8000;
constexpr std::uint16_t maxexponent = 0x7fff;
constexpr std::uint64_t integerbit = std::uint64_t{1} << 63;
// MPFR writes a regular number as 0.1xxx * 2^e. The x87 range in those terms: the largest
// finite value is below 2^16384, the smallest normal is 2^-16382 and the smallest subnormal
// 2^-16445.
constexpr mpfr_exp_t emax = 16384;
constexpr mpfr_exp_t eminnormal = -16381;
constexpr mpfr_exp_t emin = -16444;

class Number {
public:
    Number() { mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, precision, &limb_); }
    explicit Number(const SoftExtended& x) : Number() { set(x); }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;

    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }

    void set(const SoftExtended& x)
    {
        const bool negative = x.signexponent() & signbit;
        const int exponent = x.signexponent() & maxexponent;
        const std::uint64_t significand = x.significand();
        const int sign = negative ? -1 : 1;
        if (exponent == maxexponent) {
            const bool infinite = (significand << 1) == 0;
            mpfr_custom_init_set(value_, infinite ? sign * MPFR_INF_KIND : MPFR_NAN_KIND, 0, precision, &limb_);
        } else if (significand == 0) {
            mpfr_custom_init_set(value_, sign * MPFR_ZERO_KIND, 0, precision, &limb_);
        } else {
            // A subnormal has the exponent of the smallest normal, without the integer bit.
            const int shift = __builtin_clzll(significand);
            limb_ = significand << shift;
            const mpfr_exp_t e = (exponent == 0 ? 1 : exponent) - (bias - 1) - shift;
            mpfr_custom_init_set(value_, sign * MPFR_REGULAR_KIND, e, precision, &limb_);
        }
    }

    // Only for values already rounded to the x87 format.
    SoftExtended encoding() const
    {
        const int kind = mpfr_custom_get_kind(value_);
        const std::uint16_t sign = mpfr_signbit(value_) ? signbit : 0;
        switch (kind < 0 ? -kind : kind) {
        case MPFR_NAN_KIND:
            return SoftExtended::fromencoding(integerbit | integerbit >> 1, signbit | maxexponent);
        case MPFR_INF_KIND:
            return SoftExtended::fromencoding(integerbit, sign | maxexponent);
        case MPFR_ZERO_KIND:
            return SoftExtended::fromencoding(0, sign);
        default:
            break;
        }
        const mpfr_exp_t e = mpfr_custom_get_exp(value_);
        const std::uint64_t significand = *static_cast<const mp_limb_t*>(mpfr_custom_get_significand(value_));
        if (e < eminnormal)
            return SoftExtended::fromencoding(significand >> (eminnormal - e), sign);
        return SoftExtended::fromencoding(significand, sign | static_cast<std::uint16_t>(e + bias - 1));
    }

    // Whether a correctly rounded result stands as it is in the x87 format.
    bool normalrange() const
    {
        return !mpfr_regular_p(value_) || (mpfr_get_exp(value_) >= eminnormal && mpfr_get_exp(value_) <= emax);
    }

private:
    mp_limb_t limb_ = 0;
    mpfr_t value_;
};

// Sets MPFR's exponent range to the x87 one for as long as it lives.
class X87Range {
public:
    X87Range() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax())
    {
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
    }
    ~X87Range()
    {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    X87Range(const X87Range&) = delete;
    X87Range& operator=(const X87Range&) = delete;

private:
    mpfr_exp_t emin_, emax_;
};

using Operation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// Rounded once in MPFR's wide exponent range the result is final unless it overflows or is
// tiny; those are computed again in the x87 range, so that they too are rounded only once.
SoftExtended apply(Operation operation, const SoftExtended& a, const SoftExtended& b)
{
    const Number x(a), y(b);
    Number result;
    operation(result.get(), x.get(), y.get(), MPFR_RNDN);
    if (!result.normalrange()) {
        const X87Range range;
        const int ternary = operation(result.get(), x.get(), y.get(), MPFR_RNDN);
        mpfr_subnormalize(result.get(), mpfr_check_range(result.get(), ternary, MPFR_RNDN), MPFR_RNDN);
    }
    return result.encoding();
}

} // namespace

namespace mpfrextended {

SoftExtended sum(const SoftExtended& a, const SoftExtended& b) { return apply(mpfr_add, a, b); }
SoftExtended difference(const SoftExtended& a, const SoftExtended& b) { return apply(mpfr_sub, a, b); }
SoftExtended product(const SoftExtended& a, const SoftExtended& b) { return apply(mpfr_mul, a, b); }
SoftExtended quotient(const SoftExtended& a, const SoftExtended& b) { return apply(mpfr_div, a, b); }

SoftExtended fromdouble(double value)
{
    Number x;
    mpfr_set_d(x.get(), value, MPFR_RNDN);
    return x.encoding();
}

double todouble(const SoftExtended& value)
{
    const Number x(value);
    if (mpfr_nan_p(x.get()))
        return mpfr_signbit(x.get()) ? -__builtin_nan("") : __builtin_nan("");
    return mpfr_get_d(x.get(), MPFR_RNDN);
}

} // namespace mpfrextended
