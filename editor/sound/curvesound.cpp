#include "curvesound.h"

#include "placement.h"
#include "sampleparameter.h"
#include "tone.h"
#include "voice.h"

#include <algorithm>
#include <cstdint>

namespace {

std::int64_t isqrt(std::int64_t v)
{
    std::int64_t r = 0;
    for (std::int64_t bit = std::int64_t(1) << 62; bit > 0; bit >>= 2) {
        if (v >= r + bit) {
            v -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
    }
    return r;
}

// A click is a 2 kHz square falling away over its length: heard as a tick over any pitch.
constexpr int clickhalfperiod = Sound::rate / 4000;

std::int64_t click(int f)
{
    const std::int64_t level = std::int64_t(voice::amplitude) * (clickframes - f) / clickframes;
    return f / clickhalfperiod % 2 == 0 ? level : -level;
}

}  // namespace

int clickframe(int step, int frames) { return static_cast<int>((std::int64_t(step) * frames + samplesteps - 1) / samplesteps); }

// Lengths in 1/16 pixel, so that the many short steps of a curve are not all rounded down.
int sweepseconds(const Sweep& sweep, int width, int height)
{
    std::int64_t length = 0;
    for (std::size_t i = 1; i < sweep.vertices.size(); ++i) {
        const std::int64_t dx = sweep.vertices[i].X - sweep.vertices[i - 1].X;
        const std::int64_t dy = sweep.vertices[i].Y - sweep.vertices[i - 1].Y;
        length += isqrt((dx * dx + dy * dy) * 256);
    }
    const std::int64_t diagonal = std::max<std::int64_t>(1, isqrt((std::int64_t(width) * width + std::int64_t(height) * height) * 256));
    if (length * 4 < diagonal)
        return 2;
    if (length <= diagonal)
        return 3;
    return static_cast<int>(std::min<std::int64_t>(6, 3 + (length - diagonal) * 2 / diagonal));
}

Sound curvesound(const Sweep& sweep, int width, int height)
{
    Sound out;
    const int frames = sweepseconds(sweep, width, height) * Sound::rate;
    out.samples.assign(std::size_t(frames) * Sound::channels, 0);
    const int last = static_cast<int>(sweep.vertices.size()) - 1;
    std::size_t span = 0;
    int clickstart = -1;
    std::uint32_t phase = 0;
    for (int f = 0; f < frames; ++f) {
        // Where the sweep is: between two vertices, as the drawn line between them.
        const std::int64_t at = std::int64_t(f) * last * placement::subpixels / frames;
        const int step = static_cast<int>(at / placement::subpixels);
        const int within = static_cast<int>(at % placement::subpixels);
        const TPoint a = sweep.vertices[step];
        const TPoint b = sweep.vertices[std::min(step + 1, last)];
        const std::int64_t x = std::int64_t(a.X) * placement::subpixels + std::int64_t(b.X - a.X) * within;
        const std::int64_t y = std::int64_t(a.Y) * placement::subpixels + std::int64_t(b.Y - a.Y) * within;

        phase += tone::phasestep(placement::cents(y, height), Sound::rate);
        std::int64_t value = std::int64_t(tone::sine(phase)) * voice::amplitude / tone::unit;
        value = tone::scaled(value, voice::envelope(f, frames, voice::fadeframes));
        while (span < sweep.spanstarts.size() && clickframe(sweep.spanstarts[span], frames) <= f)
            clickstart = clickframe(sweep.spanstarts[span++], frames);
        if (clickstart >= 0 && f - clickstart < clickframes)
            value += click(f - clickstart);
        voice::write(out, f, value, tone::pan(placement::pan(x, width)));
    }
    return out;
}
