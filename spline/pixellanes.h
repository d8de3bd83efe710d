#pragma once

#include "fastdeboor.h"

#include <cstdint>

// Values and pixels fastlanes at a time; GCC lowers these to the widest vectors the target has.
typedef double Lanes __attribute__((vector_size(fastlanes * sizeof(double))));
typedef std::int32_t Pixels __attribute__((vector_size(fastlanes * sizeof(std::int32_t))));

// The pixels of value, and bit set in decided where every value within bound of it has the same
// pixel. The ends are clamped to where the conversion is defined, and a clamped end is never
// decided. Inlined into each clone, so that it is vectorised for the clone's machine too.
[[gnu::always_inline]] inline void truncate(const Lanes& value, const Lanes& bound, Pixels& pixel, Pixels& decided,
                                            std::int32_t bit)
{
    constexpr double limit = 2147483646.0;
    const Lanes low = value - bound, high = value + bound;
    const Lanes lowest = Lanes{} - limit, highest = Lanes{} + limit;
    const Lanes clampedlow = low < lowest ? lowest : low > highest ? highest : low;
    const Lanes clampedhigh = high < lowest ? lowest : high > highest ? highest : high;
    pixel = __builtin_convertvector(clampedlow, Pixels);
    const Pixels highpixel = __builtin_convertvector(clampedhigh, Pixels);
    decided |= (pixel == highpixel) & (pixel > -2147483646) & (highpixel < 2147483646) & bit;
}

// The clones let one executable use the widest vectors of the machine it runs on; they need
// GCC and the ELF loader's indirect functions. Elsewhere the lanes use the baseline vectors.
#if defined(__GNUC__) && !defined(__clang__) && defined(__ELF__) && defined(__x86_64__)
#define WIDESTVECTORS __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define WIDESTVECTORS
#endif
