#pragma once
// A small strip over the bottom of the interface that tells the player that progress cannot be
// saved (and why, with the folder), once per spell of failing writes, and that it is saved
// again when the held values reach the disk; or that a damaged save was moved aside (with the
// name of the kept file). It never blocks a tap and hides itself after a while; play goes on
// from memory either way. While values are held it asks the store to retry once a minute, so
// a disk that frees up gets them even when the player makes no new progress.

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/coroutine.hpp"

namespace aq {

class Engine;
class GameObject;
class PreferenceStore;
class RectTransform;
class Text;

class SaveNotice : public Component {
  public:
    static constexpr float kShowSeconds = 8.0f;
    static constexpr float kRetrySeconds = 60.0f;

    GameObject* panel = nullptr;
    Text* message = nullptr;
    Text* detail = nullptr;

    // Shows what `store` has to tell that was not told yet; false when nothing.
    bool Check(const PreferenceStore& store);
    // As if the run had just started: everything may be told again.
    void Forget();

  protected:
    void Update(float dt) override;
    void OnDisable() override;

  private:
    void Show(const std::string& text, const std::string& where);
    Coroutine RetryHeld();

    bool toldMovedAside_ = false;
    const PreferenceStore* toldStore_ = nullptr;  // whose spell of failures was told last
    int toldSpell_ = 0;                           // the last spell of failures told
    int toldRecovered_ = 0;                       // the last spell whose end was told
    bool showingFailure_ = false;
    bool retrying_ = false;
    // The game time the notice on show goes; negative while none shows.
    double hideAt_ = -1.0;
};

// Builds the notice, hidden, as the topmost child of `canvas`, just above a bottom bar of
// `bottomBarHeight` interface units. It watches PlayerPrefs() every frame.
SaveNotice* BuildSaveNotice(Engine& engine, RectTransform* canvas, float bottomBarHeight);

}  // namespace aq
