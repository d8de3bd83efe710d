#pragma once

#include "sound.h"
#include "tone.h"

#include <algorithm>
#include <cstdint>

// The sounds' one loudness and how a frame is written, shared by the curve and the polygon.
namespace voice {

// Quiet by default: a tone's peak about 15 dB below full scale; a click as loud again on top.
constexpr int amplitude = 6000;
constexpr int fadeframes = Sound::rate / 100;  // 10 ms in and out, so that no edge clicks

// The envelope's gain at frame f of a tone of so many frames fading in and out over fade frames.
inline std::int32_t envelope(int f, int frames, int fade)
{
    const int edge = std::min({f, frames - 1 - f, fade});
    return fade <= 0 ? tone::unit : static_cast<std::int32_t>(std::int64_t(edge) * tone::unit / fade);
}

// Writes a mono value at frame f, panned.
inline void write(Sound& s, int f, std::int64_t value, tone::Pan pan)
{
    const auto clip = [](std::int64_t v) {
        return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, INT16_MIN, INT16_MAX));
    };
    s.samples[2 * std::size_t(f)] = clip(tone::scaled(value, pan.left));
    s.samples[2 * std::size_t(f) + 1] = clip(tone::scaled(value, pan.right));
}

}  // namespace voice
