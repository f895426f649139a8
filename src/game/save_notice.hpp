#pragma once
// A small strip over the bottom of the interface that tells the player, once per run, that
// progress cannot be saved (and why, with the folder), or that a damaged save was moved aside
// (with the name of the kept file). It never blocks a tap and hides itself after a while; play
// goes on from memory either way.

#include <string>

#include "platform/engine/component.hpp"

namespace aq {

class Engine;
class GameObject;
class PreferenceStore;
class RectTransform;
class Text;

class SaveNotice : public Component {
  public:
    static constexpr float kShowSeconds = 8.0f;

    GameObject* panel = nullptr;
    Text* message = nullptr;
    Text* detail = nullptr;

    // Shows what `store` has to tell that was not told yet; false when nothing.
    bool Check(const PreferenceStore& store);
    // As if the run had just started: everything may be told again.
    void Forget();

  protected:
    void Update(float dt) override;

  private:
    void Show(const std::string& text, const std::string& where);

    bool toldMovedAside_ = false;
    bool toldFailure_ = false;
    // The game time the notice on show goes; negative while none shows.
    double hideAt_ = -1.0;
};

// Builds the notice, hidden, as the topmost child of `canvas`, just above a bottom bar of
// `bottomBarHeight` interface units. It watches PlayerPrefs() every frame.
SaveNotice* BuildSaveNotice(Engine& engine, RectTransform* canvas, float bottomBarHeight);

}  // namespace aq
