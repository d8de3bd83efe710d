#pragma once

#include "extended.h"

#include <cstdint>

// The x87 unit rounds to 64 bits only while its precision control says so; Windows starts it at
// 53 bits and some libraries lower it. Held for the extended work of one call, the guard sets
// 64-bit precision and rounding to nearest, and puts the control word back at the end. The
// work must be written to memory before the guard ends: the compiler orders memory, not
// registers, around it. Nothing to do for the software type.
class ExtendedPrecision {
public:
#ifdef UNIFORM_BSPLINES_X87
    ExtendedPrecision()
    {
        __asm__ volatile("fnstcw %0" : "=m"(saved_) : : "memory");
        const std::uint16_t wanted = (saved_ & ~controls) | precision64;
        if (wanted != saved_)
            load(wanted);
    }
    ~ExtendedPrecision()
    {
        std::uint16_t current;
        __asm__ volatile("fnstcw %0" : "=m"(current) : : "memory");
        if (current != saved_)
            load(saved_);
    }
#else
    ExtendedPrecision() {}
#endif
    ExtendedPrecision(const ExtendedPrecision&) = delete;
    ExtendedPrecision& operator=(const ExtendedPrecision&) = delete;

private:
#ifdef UNIFORM_BSPLINES_X87
    static constexpr std::uint16_t controls = 0x0f00;     // precision and rounding control
    static constexpr std::uint16_t precision64 = 0x0300;  // 64 bits, to nearest
    static void load(std::uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word) : "memory"); }
    std::uint16_t saved_ = 0;
#endif
};
