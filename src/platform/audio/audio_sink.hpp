#pragma once
// Where audio sources send their sounds: the backend's mixer, or a recorder in tests. Each
// source plays on its own voice; a new Play on a voice replaces what it was playing.

#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.hpp"

namespace aq {

class AudioSink {
  public:
    virtual ~AudioSink() = default;
    // `voice` identifies the playing source; `volume` is 0..1, already 0 when muted.
    virtual void Play(uint64_t voice, std::shared_ptr<const AudioClip> clip, float volume,
                      bool loop) = 0;
    virtual void Stop(uint64_t voice) = 0;
    virtual void SetVolume(uint64_t voice, float volume) = 0;
};

}  // namespace aq
