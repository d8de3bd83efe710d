#pragma once

#include "sound.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <vector>

// Plays the editor's sounds through the system's own waveform output (winmm): the samples are
// written to the device in one block and play on while the window goes on; no callback, so no
// thread of the program's runs for it.
class WavePlayer {
public:
    WavePlayer() = default;
    WavePlayer(const WavePlayer&) = delete;
    WavePlayer& operator=(const WavePlayer&) = delete;
    ~WavePlayer() { stop(); }

    // False, playing nothing, where the system has no waveform output device.
    bool play(const Sound& sound);
    void stop();

private:
    HWAVEOUT device_ = nullptr;
    WAVEHDR header_{};
    std::vector<std::int16_t> samples_;  // the device reads them until stop
};
