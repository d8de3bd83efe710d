#include "tone.h"

#include <array>

namespace tone {
namespace {

// sin(pi/2 i / quarterwave) from its Taylor series to x^11 in Q30 integers: off by less than
// 4e-6 at the quarter, far below the table's 16 bits.
constexpr std::int32_t quarterentry(int i)
{
    constexpr std::int64_t one = std::int64_t(1) << 30;
    constexpr std::int64_t halfpi = 1686629713;  // pi/2 in Q30
    const std::int64_t x = halfpi * i / quarterwave;
    const std::int64_t x2 = x * x / one;
    std::int64_t t = one;
    for (int n : {110, 72, 42, 20, 6})  // (2k)(2k+1), from the highest term down
        t = one - x2 * t / one / n;
    const std::int64_t s = x * t / one;
    return static_cast<std::int32_t>((s + (one / unit) / 2) / (one / unit));
}

constexpr std::array<std::int32_t, quarterwave + 1> quartertable = [] {
    std::array<std::int32_t, quarterwave + 1> t{};
    for (int i = 0; i <= quarterwave; ++i)
        t[i] = quarterentry(i);
    return t;
}();

// 2^(k/12) in Q30 for the semitones of an octave and the octave itself.
constexpr std::array<std::int64_t, 13> semitones = {
    1073741824, 1137589835, 1205234447, 1276901417, 1352829926, 1433273380, 1518500250,
    1608794974, 1704458901, 1805811301, 1913190429, 2026954652, 2147483648,
};

}  // namespace

std::int32_t quartersine(int position) { return quartertable[position]; }

std::int32_t sine(std::uint32_t phase)
{
    const int step = static_cast<int>(phase >> 20);  // 4096 steps a turn
    const int quadrant = step / quarterwave;
    const int within = step % quarterwave;
    switch (quadrant) {
    case 0: return quartertable[within];
    case 1: return quartertable[quarterwave - within];
    case 2: return -quartertable[within];
    default: return -quartertable[quarterwave - within];
    }
}

// Between two semitones the ratio is interpolated in a straight line, a fifth of a cent off at
// most: the pitch still rises monotonically with the cents.
std::uint32_t phasestep(int cents, int rate)
{
    const int octave = cents / 1200;
    const int semitone = cents % 1200 / 100;
    const int cent = cents % 100;
    const std::int64_t ratio =
        semitones[semitone] + (semitones[semitone + 1] - semitones[semitone]) * cent / 100;
    const std::int64_t low = (std::int64_t(lowhertz) << 32) / rate;
    return static_cast<std::uint32_t>((low * ratio >> 30) << octave);
}

}  // namespace tone
