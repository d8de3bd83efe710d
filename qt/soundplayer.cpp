/*
 * Plays one 16-bit sound at a time by giving an audio sink a private copy of its samples. The copy
 * is kept past the sound's end, until the next play, a stop or the destructor drops it. Built
 * without Qt Multimedia, play reports false and stop does nothing.
 */
#include "soundplayer.h"

#ifdef UNIFORM_BSPLINES_QT_MULTIMEDIA

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QMediaDevices>

// The samples copied into a buffer the sink pulls from as the device needs them, on the event
// loop: no thread of ours, and a stop returns at once.
struct SoundPlayer::Output {
    QByteArray bytes;
    QBuffer buffer;
    // Declared last so that it is destroyed first, while the buffer it reads and the bytes under
    // that still exist.
    std::unique_ptr<QAudioSink> sink;
};

SoundPlayer::SoundPlayer() = default;
SoundPlayer::~SoundPlayer() { stop(); }

bool SoundPlayer::play(const Sound& sound)
{
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(Sound::rate);
    format.setChannelCount(Sound::channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return false;
    output_ = std::make_unique<Output>();
    output_->bytes = QByteArray(reinterpret_cast<const char*>(sound.samples.data()),
                                static_cast<qsizetype>(sound.samples.size() * sizeof(sound.samples[0])));
    // The buffer refers to bytes without copying them, and QBuffer ignores setBuffer once open, so
    // this comes before open.
    output_->buffer.setBuffer(&output_->bytes);
    output_->buffer.open(QIODevice::ReadOnly);
    output_->sink = std::make_unique<QAudioSink>(device, format);
    output_->sink->start(&output_->buffer);
    if (output_->sink->error() != QAudio::NoError) {
        stop();
        return false;
    }
    return true;
}

void SoundPlayer::stop()
{
    if (!output_)
        return;
    output_->sink->stop();
    output_.reset();
}

#else

// Empty but complete, as the unique_ptr's destructor needs the definition.
struct SoundPlayer::Output {};

SoundPlayer::SoundPlayer() = default;
SoundPlayer::~SoundPlayer() = default;
bool SoundPlayer::play(const Sound&) { return false; }
void SoundPlayer::stop() {}

#endif
