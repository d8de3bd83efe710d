#pragma once

#include "sound.h"

#include <memory>

// Plays the editor's sounds through Qt Multimedia's QAudioSink, on the desktop's sound server
// (PulseAudio or PipeWire's), where the build has Qt Multimedia; nothing is asked of it until the
// first sound, so a window that never plays one opens no audio connection.
class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // False, playing nothing, where there is no output device or no Qt Multimedia in this build.
    bool play(const Sound& sound);
    void stop();

private:
    struct Output;
    std::unique_ptr<Output> output_;
};
