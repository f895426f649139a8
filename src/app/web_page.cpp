#include "app/web_page.hpp"

#include <emscripten.h>

#include <string_view>

#include "game/game_scene.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/store/preference_store.hpp"
#include "platform/ui/button.hpp"
#include "play/level_manager.hpp"

namespace aq {
namespace {

// JavaScript, kept as written.
// clang-format off
EM_JS(int, PageStorageRefused, (), { return Module.aqStorageRefused ? 1 : 0; });

EM_JS(void, CopyDataFolderNow, (), {
    if (Module.aqSyncNow)
        Module.aqSyncNow();
});

// Browsers may clear a site's storage under pressure unless it was granted as lasting; a
// player with a solved level has something to lose. Asked once a visit; the answer is the
// browser's.
EM_JS(void, AskForLastingStorage, (), {
    if (Module.aqAskedToPersist || !navigator.storage || !navigator.storage.persist)
        return;
    Module.aqAskedToPersist = true;
    navigator.storage.persist().then(function(granted) { Module.aqPersisted = granted; },
                                     function() {});
});

// The page offers a new build only while the level selection shows.
EM_JS(void, TellPageScreen, (int selection), {
    if (Module.aqScreen)
        Module.aqScreen(selection ? "selection" : "other");
});
// clang-format on

// Tells the page when the level selection comes and goes, with nothing in front of it.
class ScreenWatch : public Component {
  public:
    const GameScene* scene = nullptr;

  protected:
    void Update(float /*dt*/) override {
        const auto shown = [](const GameObject* o) { return o && o->activeInHierarchy(); };
        const bool selection = shown(scene->selection.root) && !shown(scene->menuPanel.root) &&
                               !shown(scene->complete.root);
        if (selection != told_) {
            told_ = selection;
            TellPageScreen(selection ? 1 : 0);
        }
    }

  private:
    bool told_ = false;
};

}  // namespace

void ConnectToPage(Engine& engine, GameScene& scene) {
    PreferenceStore& store = PlayerPrefs();
    if (PageStorageRefused() != 0) {
        store.MarkSaveFailure(SaveFailure::Refused, {});
    }
    store.onCommitted.AddListener([](std::string_view) { CopyDataFolderNow(); });
    if (scene.levelManager) {
        scene.levelManager->onCompleteLevel.AddListener([] { AskForLastingStorage(); });
    }
    engine.CreateObject("PageScreenWatch")->AddComponent<ScreenWatch>()->scene = &scene;
    if (scene.menuPanel.quitButton) {
        scene.menuPanel.quitButton->gameObject()->SetActive(false);
    }
}

}  // namespace aq
