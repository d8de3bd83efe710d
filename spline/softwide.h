#pragma once

#include <cstdint>

// The software extended type works on 128-bit integers: a 64 by 64-bit product, or a
// significand with all the bits its rounding needs below it.
#ifndef __SIZEOF_INT128__
#error "the software extended type needs unsigned __int128 (g++ or clang on a 64-bit target, or wasm32)"
#endif

namespace soft {

__extension__ typedef unsigned __int128 u128;  // not ISO C++, hence the extension mark

inline int leadingzeros(u128 x)  // x != 0
{
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high ? __builtin_clzll(high) : 64 + __builtin_clzll(static_cast<std::uint64_t>(x));
}

// x >> n with every bit shifted out folded into the lowest bit, the sticky bit: the rounding
// later needs only to know whether anything nonzero was there, not what.
inline u128 shiftrightsticky(u128 x, int n)
{
    if (n <= 0)
        return x;
    if (n >= 128)
        return x != 0;
    return (x >> n) | u128{(x << (128 - n)) != 0};
}

} // namespace soft
