#pragma once
// Plays one clip at a time: Play starts the clip from its beginning and replaces whatever the
// source was playing. A muted source plays silently (it still replaces). A source on a hidden
// object or a disabled source plays nothing.

#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.hpp"
#include "platform/engine/component.hpp"

namespace aq {

class AudioSource : public Component {
  public:
    AudioSource();

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m);

    void Play();
    void Stop();
    // Whether the last clip played is still sounding by the game clock.
    bool isPlaying() const;

  protected:
    void OnDisable() override;

  private:
    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

    uint64_t voice_;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playing_ = false;
    double startedAt_ = 0.0;
    float playingLength_ = 0.0f;
};

}  // namespace aq
