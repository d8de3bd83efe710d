#pragma once

#include "fastdeboor.h"

#include <cstdint>

// Values and pixels fastlanes at a time; GCC lowers these to the widest vectors the target has.
typedef double Lanes __attribute__((vector_size(fastlanes * sizeof(double))));
typedef std::int32_t Pixels __attribute__((vector_size(fastlanes * sizeof(std::int32_t))));

#if defined(__wasm_simd128__) && defined(__clang__)
// clang converts a vector of doubles lane by lane on WebAssembly, six operations a lane. Its
// saturating conversion truncates as C does in range, and the clamps keep every lane in range.
typedef double Half __attribute__((vector_size(2 * sizeof(double))));
[[gnu::always_inline]] inline Pixels topixels(const Lanes& v)
{
    // The byte shuffle, since clang turns an ordinary one of these conversions back into lanes.
    typedef signed char Bytes __attribute__((vector_size(16)));
    const Half low = __builtin_shufflevector(v, v, 0, 1), high = __builtin_shufflevector(v, v, 2, 3);
    const Bytes a = (Bytes)__builtin_wasm_trunc_sat_zero_s_f64x2_i32x4(low);
    const Bytes b = (Bytes)__builtin_wasm_trunc_sat_zero_s_f64x2_i32x4(high);
    return (Pixels)__builtin_wasm_shuffle_i8x16(a, b, 0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23);
}
#endif

// The pixels of value, and bit set in decided where every value within bound of it has the same
// pixel. The ends are clamped to where the conversion is defined, and a clamped end is never
// decided. Inlined into each clone, so that it is vectorised for the clone's machine too.
[[gnu::always_inline]] inline void truncate(const Lanes& value, const Lanes& bound, Pixels& pixel, Pixels& decided,
                                            std::int32_t bit)
{
    constexpr double limit = 2147483646.0;
    const Lanes low = value - bound, high = value + bound;
    const Lanes lowest = Lanes{} - limit, highest = Lanes{} + limit;
    // A NaN goes to the lowest end, so that it is never decided: converted as it is, aarch64
    // gives it pixel 0 at both ends.
    const Lanes clampedlow = low > lowest ? (low < highest ? low : highest) : lowest;
    const Lanes clampedhigh = high > lowest ? (high < highest ? high : highest) : lowest;
#if defined(__wasm_simd128__) && defined(__clang__)
    pixel = topixels(clampedlow);
    const Pixels highpixel = topixels(clampedhigh);
#else
    pixel = __builtin_convertvector(clampedlow, Pixels);
    const Pixels highpixel = __builtin_convertvector(clampedhigh, Pixels);
#endif
    decided |= (pixel == highpixel) & (pixel > -2147483646) & (highpixel < 2147483646) & bit;
}

// The clones let one executable use the widest vectors of the machine it runs on; they need
// GCC and the ELF loader's indirect functions. Elsewhere the lanes use the baseline vectors.
#if defined(__GNUC__) && !defined(__clang__) && defined(__ELF__) && defined(__x86_64__)
#define WIDESTVECTORS __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define WIDESTVECTORS
#endif
