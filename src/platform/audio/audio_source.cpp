#include "platform/audio/audio_source.hpp"

#include <algorithm>

#include "platform/audio/audio_sink.hpp"
#include "platform/engine/engine.hpp"

namespace aq {

namespace {
uint64_t NextVoice() {
    static uint64_t next = 1;  // sources are made on the main thread
    return next++;
}
}  // namespace

AudioSource::AudioSource() : voice_(NextVoice()) {}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (playing_ && engine().audioSink()) {
        engine().audioSink()->SetVolume(voice_, EffectiveVolume());
    }
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    if (playing_ && engine().audioSink()) {
        engine().audioSink()->SetVolume(voice_, EffectiveVolume());
    }
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip) {
        return;
    }
    playing_ = true;
    startedAt_ = engine().time();
    playingLength_ = clip->length();
    if (AudioSink* sink = engine().audioSink()) {
        sink->Play(voice_, clip, EffectiveVolume(), loop);
    }
}

void AudioSource::Stop() {
    if (!playing_) {
        return;
    }
    playing_ = false;
    if (AudioSink* sink = engine().audioSink()) {
        sink->Stop(voice_);
    }
}

bool AudioSource::isPlaying() const {
    if (!playing_) {
        return false;
    }
    return loop || engine().time() - startedAt_ < static_cast<double>(playingLength_);
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace aq
