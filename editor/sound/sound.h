#pragma once

#include <cstdint>
#include <vector>

// A sound the editor made for a window to play: 16-bit stereo PCM, the frames one after another,
// each its left then its right sample.
struct Sound {
    static constexpr int rate = 44100;  // frames a second
    static constexpr int channels = 2;

    std::vector<std::int16_t> samples;

    int frames() const { return static_cast<int>(samples.size()) / channels; }
    int milliseconds() const { return static_cast<int>(std::int64_t(frames()) * 1000 / rate); }
};
