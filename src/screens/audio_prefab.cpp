#include "screens/screens_prefabs.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/button.hpp"
#include "screens/audio_manager.hpp"
#include "screens/sound_clips.hpp"

namespace aq {

AudioManager* CreateAudioManager(Engine& engine, Transform* parent) {
    GameObject* object = engine.CreateObject("AudioManager", parent);
    auto* audio = object->AddComponent<AudioManager>();
    audio->audioSource =
        engine.CreateObject("AudioSource", object->transform())->AddComponent<AudioSource>();
    audio->completeAudioSource = engine.CreateObject("CompleteAudioSource", object->transform())
                                     ->AddComponent<AudioSource>();
    // The clips are still being made (or read) while the first frame is drawn: each list is
    // fetched when it first plays.
    audio->buttonClips = [] { return ToAudioClips(ButtonClickClips()); };
    audio->pipeClips = [] { return ToAudioClips(PipeTurnClips()); };
    audio->completeClips = [] { return ToAudioClips(CompleteChimeClips()); };
    return audio;
}

void BindSoundControls(const BottomBar& bar, AudioManager* audio) {
    if (!audio || !bar.soundOnButton || !bar.soundOffButton) {
        return;
    }
    audio->soundOnButton = bar.soundOnButton->gameObject();
    audio->soundOffButton = bar.soundOffButton->gameObject();
    bar.soundOnButton->onClick.AddListener([audio] { audio->SoundOnOff(false); });
    bar.soundOffButton->onClick.AddListener([audio] { audio->SoundOnOff(true); });
}

void BindButtonSounds(GameObject* root, AudioManager* audio) {
    if (!root || !audio) {
        return;
    }
    for (Button* button : root->GetComponentsInChildren<Button>(true)) {
        button->onClick.AddListener([audio] { audio->PlayButtonSound(); });
    }
}

}  // namespace aq
