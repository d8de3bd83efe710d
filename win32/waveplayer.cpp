/*
 * Opens the device for one sound at a time: play ends the sound before, copies the new samples and
 * queues them as one block, and stop gives the block and the device back.
 */
#include "waveplayer.h"

bool WavePlayer::play(const Sound& sound)
{
    // Comes before samples_ is replaced, since the device may still be reading it.
    stop();
    if (waveOutGetNumDevs() == 0 || sound.samples.empty())
        return false;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = Sound::channels;
    format.nSamplesPerSec = Sound::rate;
    format.wBitsPerSample = 16;
    // Two bytes a sample, one sample for each channel: two channels would make 4.
    format.nBlockAlign = Sound::channels * 2;
    format.nAvgBytesPerSec = Sound::rate * format.nBlockAlign;
    if (waveOutOpen(&device_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        device_ = nullptr;
        return false;
    }
    samples_ = sound.samples;
    header_ = {};
    header_.lpData = reinterpret_cast<LPSTR>(samples_.data());
    header_.dwBufferLength = static_cast<DWORD>(samples_.size() * sizeof(samples_[0]));
    if (waveOutPrepareHeader(device_, &header_, sizeof(header_)) != MMSYSERR_NOERROR ||
        waveOutWrite(device_, &header_, sizeof(header_)) != MMSYSERR_NOERROR) {
        // Closes the device again; where preparing failed, WHDR_PREPARED is unset and stop skips
        // the unprepare.
        stop();
        return false;
    }
    return true;
}

// Reset returns the block marked done, which it must be before it is unprepared.
void WavePlayer::stop()
{
    if (!device_)
        return;
    waveOutReset(device_);
    if (header_.dwFlags & WHDR_PREPARED)
        waveOutUnprepareHeader(device_, &header_, sizeof(header_));
    waveOutClose(device_);
    device_ = nullptr;
    header_ = {};
}
