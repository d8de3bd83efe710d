#include "polygonsound.h"

#include "placement.h"
#include "tone.h"
#include "voice.h"

#include <algorithm>
#include <cstdint>

int polygonslotms(int count) { return count > 0 ? std::min(300, 6000 / count) : 0; }

Sound polygonsound(const TPoint* points, int count, int width, int height)
{
    Sound out;
    const int slot = polygonslotms(count) * Sound::rate / 1000;
    const int frames = slot * 2 / 3;
    const int fade = std::min(voice::fadeframes, frames / 4);
    out.samples.assign(std::size_t(slot) * count * Sound::channels, 0);
    for (int i = 0; i < count; ++i) {
        const std::int64_t x = std::int64_t(points[i].X) * placement::subpixels;
        const std::int64_t y = std::int64_t(points[i].Y) * placement::subpixels;
        const std::uint32_t step = tone::phasestep(placement::cents(y, height), Sound::rate);
        const tone::Pan pan = tone::pan(placement::pan(x, width));
        std::uint32_t phase = 0;
        for (int f = 0; f < frames; ++f) {
            phase += step;
            const std::int64_t value = std::int64_t(tone::sine(phase)) * voice::amplitude / tone::unit;
            voice::write(out, i * slot + f, tone::scaled(value, voice::envelope(f, frames, fade)), pan);
        }
    }
    return out;
}
