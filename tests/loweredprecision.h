#pragma once

#include "extended.h"

#include <cstdint>

#ifdef UNIFORM_BSPLINES_X87
// The x87 unit's precision control at 53 bits, as Windows starts it and some libraries leave it,
// for as long as this lives; the caller's control word comes back at the end.
class LoweredPrecision {
public:
    LoweredPrecision()
    {
        __asm__ volatile("fnstcw %0" : "=m"(saved_) : : "memory");
        const std::uint16_t lowered = static_cast<std::uint16_t>((saved_ & ~0x0300) | 0x0200);
        __asm__ volatile("fldcw %0" : : "m"(lowered) : "memory");
    }
    ~LoweredPrecision() { __asm__ volatile("fldcw %0" : : "m"(saved_) : "memory"); }
    LoweredPrecision(const LoweredPrecision&) = delete;
    LoweredPrecision& operator=(const LoweredPrecision&) = delete;

    static std::uint16_t controlword()
    {
        std::uint16_t word;
        __asm__ volatile("fnstcw %0" : "=m"(word) : : "memory");
        return word;
    }
    // 1 + 2^-60 rounds to 1 at 53 bits, not at 64.
    static bool lowered()
    {
        volatile extended one = 1, tiny = 0x1p-60;
        return one + tiny == one;
    }

private:
    std::uint16_t saved_ = 0;
};
#endif
