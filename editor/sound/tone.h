#pragma once

#include <cstdint>

// The oscillator's pieces, in integers only, so that a sound's samples are the same on every
// processor and in every build (no libm, whose last bits differ between them).
namespace tone {

// A phase is a turn in 2^32 parts; the sine table has quarterwave + 1 entries for the first quarter.
constexpr int quarterwave = 1024;
constexpr std::int32_t unit = 1 << 15;  // the table's, the gains' and the envelopes' 1.0

// sin(2 pi phase / 2^32) in units, from the table's 4096 steps of a turn.
std::int32_t sine(std::uint32_t phase);
// The sine of a quarter turn's position 0 ... quarterwave: the pans' gains.
std::int32_t quartersine(int position);

// The pitch: two octaves in cents, 0 (the lowest, lowhertz) to 2400 (four times that).
constexpr int lowhertz = 250;
constexpr int topcents = 2400;
// The phase step a frame at this many cents above lowhertz, at rate frames a second.
std::uint32_t phasestep(int cents, int rate);

// Stereo gains for a position from 0 (far left) to quarterwave (far right), equal in power.
struct Pan {
    std::int32_t left;
    std::int32_t right;
};
inline Pan pan(int position) { return {quartersine(quarterwave - position), quartersine(position)}; }

// value * gain / unit, rounded toward zero as integer division is on every processor.
inline std::int64_t scaled(std::int64_t value, std::int32_t gain) { return value * gain / unit; }

}  // namespace tone
