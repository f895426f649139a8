#pragma once
// The game's sound effects (button, pipe turn, level complete), each a random clip of its own
// list, and the one on/off switch for all of them, kept under "Sound". Switching off stops
// nothing already playing; it only keeps the next sounds quiet.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/engine/component.hpp"

namespace aq {

class AudioSource;
class GameObject;

class AudioManager : public Component {
  public:
    using Clips = std::vector<std::shared_ptr<const AudioClip>>;

    static constexpr const char* kSoundKey = "Sound";

    GameObject* soundOnButton = nullptr;
    GameObject* soundOffButton = nullptr;
    // Button and pipe sounds share this source, so a new one cuts the last one off.
    AudioSource* audioSource = nullptr;
    AudioSource* completeAudioSource = nullptr;
    Clips button;
    Clips pipe;
    Clips complete;
    // Where each list comes from when it is still empty at its first sound: the clips may
    // still be in the making while the first frame is drawn.
    std::function<Clips()> buttonClips;
    std::function<Clips()> pipeClips;
    std::function<Clips()> completeClips;

    // The stored switch; on when nothing readable is stored.
    bool GetSound() const;
    void SetSound(bool s);
    void SoundOnOff(bool s);
    bool sound() const { return sound_; }

    void PlayButtonSound();
    void PlayPipeSound();
    void PlayCompleteSound();

    // One clip of the list, each equally likely, from a generator seeded from the clock for
    // this one pick; null for an empty list.
    static std::shared_ptr<const AudioClip> PickClip(const Clips& clips);

  protected:
    void Start() override;

  private:
    // The stored switch, or nullopt when it is absent (nullopt too) or unreadable.
    static std::optional<bool> StoredSound(bool& unreadable);
    static void Play(AudioSource* source, std::shared_ptr<const AudioClip> clip);
    // `clips`, filled from `source` (once) when still empty.
    static const Clips& Fetched(Clips& clips, std::function<Clips()>& source);

    bool sound_ = true;
};

}  // namespace aq
