// The software extended type against the x87 unit, operation by operation: every result must
// have the hardware's ten bytes.
#include "softextended.h"
#include "x87precision.h"
#ifdef UNIFORM_BSPLINES_MPFR_REFERENCE
#include "mpfrextended.h"
#endif

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Hardware = long double;

// Rebuilds the hardware value from the object's own first ten bytes, so SoftExtended must keep the
// x87 memory layout: eight bytes of significand, then two of sign and exponent. Nothing is
// converted or rounded on the way.
Hardware hardware(const SoftExtended& x)
{
    Hardware h = 0;
    // A long double takes 12 or 16 bytes in memory on x86, but only ten carry the value; the rest
    // is padding, left at the zero set above.
    std::memcpy(&h, &x, 10);
    return h;
}

// The way back from hardware(): the bits are split into significand and sign with exponent and
// handed to fromencoding, so the software type's own conversions, which are under test, take no
// part in making operands.
SoftExtended soft(Hardware h)
{
    std::uint64_t significand;
    std::uint16_t signexponent;
    std::memcpy(&significand, &h, 8);
    std::memcpy(&signexponent, reinterpret_cast<const char*>(&h) + 8, 2);
    return SoftExtended::fromencoding(significand, signexponent);
}

// Any NaN matches any other, whatever its sign and payload. Everything else must agree in all ten
// bytes.
bool same(const SoftExtended& s, Hardware h)
{
    if (std::isnan(h))
        return std::isnan(hardware(s));
    // A comparison by == would take -0 for +0 and let a wrong sign of zero pass; the bytes tell
    // them apart.
    return std::memcmp(&s, &h, 10) == 0;
}

::testing::AssertionResult agree(const char* what, const SoftExtended& a, const SoftExtended& b,
                                 const SoftExtended& result, Hardware expected)
{
    if (same(result, expected))
        return ::testing::AssertionSuccess();
    char text[256];
    // 21 significant digits are enough to tell any two 64-bit significands apart, so a difference
    // in the last place shows in the message.
    std::snprintf(text, sizeof text, "%s of %.21Lg and %.21Lg: software %.21Lg, x87 %.21Lg", what, hardware(a),
                  hardware(b), hardware(result), expected);
    return ::testing::AssertionFailure() << text;
}

// Operands from every corner the arithmetic has: any encoding, subnormals, the ends of the
// range, values of the kind the curves meet (integers, parameters, weights in [0, 1]), and
// neighbours that cancel.
class Operands {
public:
    // Each test passes a fixed seed, so a failing operand comes up again on the next run.
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    // Picks one of twelve kinds with about equal chance. The kinds yield infinities and zeros of
    // both signs but no NaN: any() gets exponent fields up to 0x7ffe here, and 0x7fff is left out.
    // NaN operands come from the edge cases and the random doubles instead.
    SoftExtended next()
    {
        switch (random_() % 12) {
        case 0: return any(random_() % 0x7fff);
        case 1: return any(0);                                    // subnormal or zero
        case 2: return any(1 + random_() % 80);                   // near the smallest normals
        case 3: return any(0x7ffe - random_() % 80);              // near the largest values
        case 4: return special();
        case 5: return SoftExtended(static_cast<std::int32_t>(random_()));
        case 6: return SoftExtended(static_cast<std::int32_t>(random_() % 2001) - 1000);
        case 7: return soft(Hardware(static_cast<std::int64_t>(random_() % 400000)) / 1000);
        case 8: return soft(Hardware(random_() % 1000001) / 1000000);
        case 9: return soft(Hardware(random_() % 401) - Hardware(random_() % 400001) / 1000);
        case 10: return neighbour(last_);
        default: return any(bias + static_cast<int>(random_() % 64) - 32);
        }
    }

    // An operand close to the one before: a few units of its last place away, or a power of
    // two apart, so that subtraction cancels.
    SoftExtended partner(const SoftExtended& a)
    {
        // Stored before next() may run, so that its neighbour case also lands beside this operand.
        // Two times in three the partner is a neighbour directly.
        last_ = a;
        return random_() % 3 ? neighbour(a) : next();
    }

private:
    // The exponent field of the values in [1, 2). The default kind in next() thus spans the
    // magnitudes from 2^-32 to just below 2^32.
    static constexpr int bias = 16383;

    // The integer bit must follow the exponent field: set when the field is nonzero, clear when it
    // is zero. Otherwise the result would be an encoding the unit refuses, or a pseudo-denormal;
    // those are left to the edge cases.
    SoftExtended any(std::uint64_t exponent)
    {
        std::uint64_t significand = random_();
        if (exponent != 0)
            significand |= std::uint64_t{1} << 63;
        else
            significand &= ~(std::uint64_t{1} << 63);
        // One time in four the low bits are cleared, up to 63 of them, which makes exact results
        // and ties far more frequent. The mask keeps the top bit at any shift, so a normal number
        // stays normal, while a subnormal may become zero.
        if (random_() % 4 == 0)
            significand &= ~std::uint64_t{0} << (random_() % 64);  // short significands
        const std::uint16_t sign = random_() % 2 ? 0x8000 : 0;
        return SoftExtended::fromencoding(significand, static_cast<std::uint16_t>(sign | exponent));
    }

    SoftExtended special()
    {
        // The last value, 1 - 2^-64, is the largest below one, where the spacing is half of that
        // above one.
        static const Hardware values[] = {0.0L, -0.0L, 1.0L, -1.0L, 0.5L, 2.0L, HUGE_VALL, -HUGE_VALL,
                                          LDBL_MAX, -LDBL_MAX, LDBL_MIN, -LDBL_MIN, LDBL_TRUE_MIN,
                                          -LDBL_TRUE_MIN, LDBL_EPSILON, 1 - LDBL_EPSILON / 2};
        return soft(values[random_() % (sizeof values / sizeof values[0])]);
    }

    SoftExtended neighbour(const SoftExtended& a)
    {
        Hardware h = hardware(a);
        // Scales by 2^-4 to 2^4; a power of zero gives the same value back, so equal operands
        // occur as well.
        if (random_() % 2)
            return soft(std::ldexp(h, static_cast<int>(random_() % 9) - 4));
        // Each step draws its own direction, so one up and one down return to the start. nextafter
        // also walks across a power of two, into the subnormals and from the largest value to
        // infinity.
        for (int steps = 1 + random_() % 4; steps > 0; --steps)
            h = std::nextafter(h, random_() % 2 ? HUGE_VALL : -HUGE_VALL);
        return soft(h);
    }

    std::mt19937_64 random_;
    // Only partner() changes this. A test that calls next() alone, as the conversions do, gets
    // neighbours of 1 from that case.
    SoftExtended last_ = 1;
};

constexpr int operations = 2'000'000;

// MPFR's results too, where the build has it; it values the encodings the x87 unit refuses
// differently, and the arithmetic never makes those.
::testing::AssertionResult agreewithmpfr(const SoftExtended& a, const SoftExtended& b)
{
#ifdef UNIFORM_BSPLINES_MPFR_REFERENCE
    const std::pair<const char*, std::pair<SoftExtended, SoftExtended>> results[] = {
        {"sum by MPFR", {a + b, mpfrextended::sum(a, b)}},
        {"difference by MPFR", {a - b, mpfrextended::difference(a, b)}},
        {"product by MPFR", {a * b, mpfrextended::product(a, b)}},
        {"quotient by MPFR", {a / b, mpfrextended::quotient(a, b)}},
    };
    for (const auto& [what, pair] : results) {
        const auto result = agree(what, a, b, pair.first, hardware(pair.second));
        if (!result)
            return result;
    }
    // Only a is converted here; the edge cases reach b by swapping the pair.
    const double d = static_cast<double>(a), expected = mpfrextended::todouble(a);
    if (std::isnan(expected) ? !std::isnan(d) : std::memcmp(&d, &expected, sizeof d) != 0)
        return ::testing::AssertionFailure() << "double of " << static_cast<double>(hardware(a)) << " by MPFR";
#else
    (void)a;
    (void)b;
#endif
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(SoftExtended, ArithmeticMatchesTheX87Unit)
{
    // The x87 unit rounds to the precision set in its control word, and the ten bytes can match
    // only at the full 64-bit significand. The object has to live as long as the loop.
    const ExtendedPrecision precision;
    Operands operands(20261216);
    for (int i = 0; i < operations; ++i) {
        const SoftExtended a = operands.next(), b = operands.partner(a);
        const Hardware x = hardware(a), y = hardware(b);
        ASSERT_TRUE(agree("sum", a, b, a + b, x + y));
        ASSERT_TRUE(agree("difference", a, b, a - b, x - y));
        ASSERT_TRUE(agree("product", a, b, a * b, x * y));
        ASSERT_TRUE(agree("quotient", a, b, a / b, x / y));
        ASSERT_TRUE(agree("one minus", 1, a, 1 - a, 1 - x));
        // There is one operand, so it is passed twice for the message. Negation must turn 0 into
        // -0, which the subtraction 0 - x would not.
        ASSERT_TRUE(agree("negation", a, a, -a, -x));
        ASSERT_TRUE(agreewithmpfr(a, b));
    }
}

TEST(SoftExtended, ComparisonsMatchTheX87Unit)
{
    Operands operands(7);
    for (int i = 0; i < operations; ++i) {
        const SoftExtended a = operands.next(), b = operands.partner(a);
        const Hardware x = hardware(a), y = hardware(b);
        // The message prints rounded doubles, so two operands a few last places apart can look
        // equal in it.
        ASSERT_EQ(a < b, x < y) << static_cast<double>(a) << " < " << static_cast<double>(b);
        ASSERT_EQ(a <= b, x <= y);
        ASSERT_EQ(a == b, x == y);
        ASSERT_EQ(a != b, x != y);
        ASSERT_EQ(a > b, x > y);
        ASSERT_EQ(a >= b, x >= y);
    }
}

TEST(SoftExtended, ConversionsMatchTheX87Unit)
{
    const ExtendedPrecision precision;
    Operands operands(11);
    std::mt19937_64 random(13);
    for (int i = 0; i < operations; ++i) {
        const SoftExtended a = operands.next();
        const Hardware x = hardware(a);
        const double d = static_cast<double>(a), expected = static_cast<double>(x);
        ASSERT_TRUE(std::isnan(expected) ? std::isnan(d) : std::memcmp(&d, &expected, sizeof d) == 0)
            << static_cast<double>(x);
        // The cast drops the fraction, so everything strictly between these bounds fits an int32;
        // beyond them the hardware side's cast is undefined in C++. A NaN fails both comparisons
        // and is skipped.
        if (x > -2147483649.0L && x < 2147483648.0L) {
            ASSERT_EQ(static_cast<std::int32_t>(a), static_cast<std::int32_t>(x)) << static_cast<double>(x);
        }

        const auto integer = static_cast<std::int32_t>(random());
        ASSERT_TRUE(same(SoftExtended(integer), Hardware(integer))) << integer;
        // The random shift spreads the magnitudes over all bit lengths; without it nearly every
        // number would be huge. Any int64 fits the 64-bit significand, so the conversion must be
        // exact.
        const auto wide = static_cast<std::int64_t>(random() >> (random() % 64)) * (random() % 2 ? 1 : -1);
        ASSERT_TRUE(same(SoftExtended(wide), Hardware(wide))) << wide;
        double any;
        // Random bits give every exponent the same chance, so subnormals turn up, and about one
        // double in 2048 is a NaN.
        const std::uint64_t bits = random();
        std::memcpy(&any, &bits, sizeof any);
        ASSERT_TRUE(same(SoftExtended(any), Hardware(any))) << any;
#ifdef UNIFORM_BSPLINES_MPFR_REFERENCE
        ASSERT_TRUE(same(SoftExtended(any), hardware(mpfrextended::fromdouble(any)))) << any;
#endif
    }
}

namespace {

SoftExtended two(int power) { return soft(std::ldexp(Hardware(1), power)); }
SoftExtended encoded(std::uint64_t significand, std::uint16_t signexponent)
{
    return SoftExtended::fromencoding(significand, signexponent);
}

// The x87 unit takes an exponent without the integer bit as an invalid operand.
bool refused(const SoftExtended& x)
{
    // The mask drops the sign. A zero field passes as accepted, so pseudo-denormals are not
    // refused, while unnormals, pseudo-infinities and pseudo-NaNs are.
    const int field = x.signexponent() & 0x7fff;
    return field != 0 && !(x.significand() >> 63);
}

struct Case {
    const char* what;
    SoftExtended a, b;
};

// Where a rounding decision, a boundary of the range or a special operand is met exactly, and
// random operands meet it seldom: every operation of both orders, and the conversions.
std::vector<Case> edgecases()
{
    // Above one the spacing is eps. 1 + 2^-64 is a tie and goes down to the even 1, whereas 1 +
    // 2^-63 + 2^-64 goes up to 1 + 2^-62.
    const SoftExtended one = 1, eps = two(-63), halfulp = two(-64);
    // Multiples of truemin show subnormal rounding: half of it ties to 0, 0.75 of it rounds up to
    // truemin, and 1.5 times it ties to twice truemin. At the top the spacing is 2^16320, so max +
    // 2^16319 is a tie that goes to infinity.
    const SoftExtended min = soft(LDBL_MIN), truemin = soft(LDBL_TRUE_MIN), max = soft(LDBL_MAX);
    // The extended type holds the doubles' ties exactly: the spacing below DBL_MAX is 2^971, so
    // DBL_MAX + 2^970 lies halfway and converts to infinity.
    const SoftExtended inf = soft(HUGE_VALL), dmax = soft(DBL_MAX), dtruemin = soft(DBL_TRUE_MIN);
    const SoftExtended dmin = soft(DBL_MIN);
    return {
        {"tie to even below", one, halfulp},
        {"tie to even above", one + eps, halfulp},
        {"just above the tie", one, halfulp + two(-127)},
        {"tie below one", one, -two(-65)},
        {"just beyond the tie below one", one, -(two(-65) + two(-128))},
        {"far sticky bit under a cancellation", one, -two(-200)},
        {"integer tie", two(63), soft(0.5L)},
        {"integer tie to odd neighbour", two(63) + 1, soft(0.5L)},
        {"all ones carried into the next binade", soft(2 - LDBL_EPSILON), halfulp * 2},
        {"tie down to the smallest normal", min, one - halfulp},
        {"largest subnormal", min, one - eps},
        {"subnormal half of the smallest", truemin, soft(0.5L)},
        {"subnormal above half of the smallest", truemin, soft(0.75L)},
        {"subnormal tie to even", truemin, soft(1.5L)},
        {"subnormal quotient by three", min, 3},
        {"normal minus the smallest subnormal", min, -truemin},
        {"largest subnormal plus the smallest", min - truemin, truemin},
        {"product far below the range", two(-16000), two(-445) * soft(1.5L)},
        {"pseudo-denormal beside the smallest normal", encoded(std::uint64_t{1} << 63, 0), min},
        {"pseudo-denormal beside zero", encoded((std::uint64_t{1} << 63) | 5, 0x8000), SoftExtended()},
        {"overflow by a tie", max, two(16319)},
        {"just below the overflow tie", max, two(16319) * (one - halfulp)},
        {"product just over the top", max, one + eps},
        {"quotient just over the top", max, soft(0.5L)},
        {"largest opposites", max, -max},
        {"exact power over the top", two(16383), 2},
        {"inexact quotients", one, 3},
        {"quotient of neighbours", one, one + eps},
        {"quotient of all-ones significands", soft(2 - LDBL_EPSILON), soft(2 - 2 * LDBL_EPSILON)},
        {"double overflow tie", dmax + soft(std::ldexp(1.0L, 970)), dmax},
        {"just below the double overflow tie", dmax + soft(std::ldexp(1.0L, 970) - std::ldexp(1.0L, 907)), one},
        {"double subnormal ties", dtruemin * soft(0.5L), dtruemin * soft(1.5L)},
        {"double subnormal above a tie", dtruemin * soft(0.75L), dmin * (one - two(-54))},
        {"double ties of the significand", one + two(-53), one + two(-53) + eps},
        {"int32 range ends", soft(2147483647.5L), soft(-2147483648.75L)},
        {"fractions toward zero", soft(-0.999L), soft(0.5L)},
        {"signed zeros", SoftExtended(), -SoftExtended()},
        {"negative zeros", -SoftExtended(), -SoftExtended()},
        {"cancellation to zero", one, -one},
        {"negative underflow to zero", -truemin, soft(0.25L)},
        {"opposite infinities", inf, -inf},
        {"infinity and zero", inf, SoftExtended()},
        {"zeros", SoftExtended(), SoftExtended()},
        {"by zero", -1, SoftExtended()},
        {"unnormal", encoded(1, 1), one},
        {"pseudo-infinity", encoded(0, 0x7fff), one},
        {"pseudo-NaN", encoded(1, 0xffff), one},
        {"NaN", soft(-__builtin_nanl("")), one},
    };
}

} // namespace

TEST(SoftExtended, EdgeCasesMatchTheX87Unit)
{
    const ExtendedPrecision precision;
    for (const Case& c : edgecases()) {
        SCOPED_TRACE(c.what);
        // Swapping matters for difference, quotient and order, and it brings b through the
        // conversions, which look at a alone.
        for (const auto& [a, b] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
            const Hardware x = hardware(a), y = hardware(b);
            // EXPECT lets the remaining cases run after a failure, with the trace naming the case.
            EXPECT_TRUE(agree("sum", a, b, a + b, x + y));
            EXPECT_TRUE(agree("difference", a, b, a - b, x - y));
            EXPECT_TRUE(agree("product", a, b, a * b, x * y));
            EXPECT_TRUE(agree("quotient", a, b, a / b, x / y));
            EXPECT_EQ(a < b, x < y);
            EXPECT_EQ(a <= b, x <= y);
            EXPECT_EQ(a == b, x == y);
            const double d = static_cast<double>(a), expected = static_cast<double>(x);
            EXPECT_TRUE(std::isnan(expected) ? std::isnan(d) : std::memcmp(&d, &expected, sizeof d) == 0)
                << static_cast<double>(x);
            // At the ends, 2147483647.5 must give 2147483647 and -2147483648.75 must give
            // -2147483648.
            if (x > -2147483649.0L && x < 2147483648.0L) {
                EXPECT_EQ(static_cast<std::int32_t>(a), static_cast<std::int32_t>(x));
            }
            if (!refused(a) && !refused(b)) {
                EXPECT_TRUE(agreewithmpfr(a, b));
            }
        }
    }
}
