#include "screens/audio_manager.hpp"

#include <string>
#include <utility>

#include "platform/audio/audio_source.hpp"
#include "platform/base/log.hpp"
#include "platform/base/random.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/store/preference_store.hpp"

namespace aq {

std::optional<bool> AudioManager::StoredSound(bool& unreadable) {
    unreadable = false;
    PreferenceStore& prefs = PlayerPrefs();
    if (!prefs.HasKey(kSoundKey)) {
        return std::nullopt;
    }
    const std::optional<bool> value = ParseStoredBool(prefs.GetString(kSoundKey));
    unreadable = !value.has_value();
    return value;
}

bool AudioManager::GetSound() const {
    bool unreadable = false;
    return StoredSound(unreadable).value_or(true);
}

void AudioManager::SetSound(bool s) {
    sound_ = s;
    PlayerPrefs().SetString(kSoundKey, StoredBoolText(s));
}

void AudioManager::SoundOnOff(bool s) {
    SetSound(s);
}

void AudioManager::Start() {
    bool unreadable = false;
    const std::optional<bool> stored = StoredSound(unreadable);
    if (unreadable) {
        // Sound stays on for this run; the stored text and the controls are left alone.
        Log("AudioManager: stored sound switch is not True or False: " +
            PlayerPrefs().GetString(kSoundKey));
        return;
    }
    SetSound(stored.value_or(true));
    if (soundOnButton) {
        soundOnButton->SetActive(sound_);
    }
    if (soundOffButton) {
        soundOffButton->SetActive(!sound_);
    }
}

std::shared_ptr<const AudioClip> AudioManager::PickClip(const Clips& clips) {
    if (clips.empty()) {
        return nullptr;
    }
    Random random = Random::FromClock();
    const int32_t i = random.Range(0, static_cast<int32_t>(clips.size()));
    return clips[static_cast<std::size_t>(i)];
}

void AudioManager::Play(AudioSource* source, std::shared_ptr<const AudioClip> clip) {
    if (!source || !clip) {
        return;
    }
    source->clip = std::move(clip);
    source->Play();
}

const AudioManager::Clips& AudioManager::Fetched(Clips& clips, std::function<Clips()>& source) {
    if (clips.empty() && source) {
        clips = std::exchange(source, nullptr)();
    }
    return clips;
}

void AudioManager::PlayButtonSound() {
    if (sound_) {
        Play(audioSource, PickClip(Fetched(button, buttonClips)));
    }
}

void AudioManager::PlayPipeSound() {
    if (sound_) {
        Play(audioSource, PickClip(Fetched(pipe, pipeClips)));
    }
}

void AudioManager::PlayCompleteSound() {
    if (!sound_) {
        return;
    }
    std::shared_ptr<const AudioClip> clip = PickClip(Fetched(complete, completeClips));
    if (!clip) {
        return;
    }
    Log(clip->name());
    Log("complete sound");
    Play(completeAudioSource, std::move(clip));
}

}  // namespace aq
