#pragma once

#include <cstdint>

// The software extended type works on 128-bit integers: a 64 by 64-bit product, or a
// significand with all the bits its rounding needs below it.
#ifndef __SIZEOF_INT128__
#error "the software extended type needs unsigned __int128 (g++ or clang on a 64-bit target, or wasm32)"
#endif

// WebAssembly has 64-bit integers but no 128-bit product or variable 128-bit shift: the compiler
// would call __multi3, __ashlti3 and __lshrti3. There they are made here from 64- and 32-bit
// halves instead; the tests force that path on x86-64 too (UNIFORM_BSPLINES_SOFT_HALVES), to
// hold it against the x87 unit.
#if defined(__wasm__) || defined(UNIFORM_BSPLINES_SOFT_HALVES)
#define UNIFORM_BSPLINES_SOFT_ON_HALVES 1
#endif

namespace soft {

__extension__ typedef unsigned __int128 u128;  // not ISO C++, hence the extension mark

inline u128 wide(std::uint64_t high, std::uint64_t low) { return u128{high} << 64 | low; }

// a * b exactly.
inline u128 multiplywide(std::uint64_t a, std::uint64_t b)
{
#ifdef UNIFORM_BSPLINES_SOFT_ON_HALVES
    // Each partial product of two 32-bit halves fits 64 bits; the middle sum is below 3 * 2^32,
    // so nothing carries out of it, and its upper part is the carry into the high word.
    const std::uint64_t a0 = static_cast<std::uint32_t>(a), a1 = a >> 32;
    const std::uint64_t b0 = static_cast<std::uint32_t>(b), b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + static_cast<std::uint32_t>(p01) + static_cast<std::uint32_t>(p10);
    return wide(p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), middle << 32 | static_cast<std::uint32_t>(p00));
#else
    return u128{a} * b;
#endif
}

// (high * 2^64 + low) / d and its remainder, for d with its top bit set and high < d, so that
// the quotient fits 64 bits: long division in two 32-bit digits, each estimated from the
// divisor's upper half and corrected, without the 128-bit library division (__udivti3).
inline std::uint64_t dividewide(std::uint64_t high, std::uint64_t low, std::uint64_t d, std::uint64_t& remainder)
{
    constexpr std::uint64_t digit = std::uint64_t{1} << 32;
    const std::uint64_t d1 = d >> 32, d0 = static_cast<std::uint32_t>(d);  // d1 >= 2^31
    // One digit of (u * 2^32 + next) / d, u < d: the estimate u / d1 is never too small and,
    // d being normalised, at most two too large; checking it against the next two digits of
    // the numerator (Knuth's algorithm D) leaves it exact. The partial remainder is below d,
    // so it is right modulo 2^64 even where u * 2^32 is not.
    const auto step = [&](std::uint64_t u, std::uint64_t next, std::uint64_t& rest) {
        std::uint64_t q = u / d1, r = u - q * d1;
        while (q >= digit || q * d0 > (r << 32 | next)) {
            --q;
            r += d1;
            if (r >= digit)
                break;
        }
        rest = (u << 32 | next) - q * d;
        return q;
    };
    std::uint64_t middle;
    const std::uint64_t q1 = step(high, low >> 32, middle);
    const std::uint64_t q0 = step(middle, static_cast<std::uint32_t>(low), remainder);
    return q1 << 32 | q0;
}

inline int leadingzeros(u128 x)  // x != 0
{
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high ? __builtin_clzll(high) : 64 + __builtin_clzll(static_cast<std::uint64_t>(x));
}

// x << n, 0 <= n < 128.
inline u128 shiftleft(u128 x, int n)
{
#ifdef UNIFORM_BSPLINES_SOFT_ON_HALVES
    const auto high = static_cast<std::uint64_t>(x >> 64), low = static_cast<std::uint64_t>(x);
    if (n >= 64)
        return wide(low << (n - 64), 0);
    return n == 0 ? x : wide(high << n | low >> (64 - n), low << n);
#else
    return x << n;
#endif
}

// x >> n with every bit shifted out folded into the lowest bit, the sticky bit: the rounding
// later needs only to know whether anything nonzero was there, not what.
inline u128 shiftrightsticky(u128 x, int n)
{
    if (n <= 0)
        return x;
    if (n >= 128)
        return x != 0;
#ifdef UNIFORM_BSPLINES_SOFT_ON_HALVES
    const auto high = static_cast<std::uint64_t>(x >> 64), low = static_cast<std::uint64_t>(x);
    if (n >= 64) {
        const int m = n - 64;
        const std::uint64_t lost = low | (m == 0 ? 0 : high << (64 - m));
        return wide(0, (m == 0 ? high : high >> m) | (lost != 0));
    }
    return wide(high >> n, low >> n | high << (64 - n) | ((low << (64 - n)) != 0));
#else
    return (x >> n) | u128{(x << (128 - n)) != 0};
#endif
}

} // namespace soft
