/*
 * Builds the in-game menu panel under `parent` and returns pointers to its controls. The contents
 * hang from the picture's rectangle, while showing and hiding act on the root, which also holds
 * the dim layer. With a `menu`, the resume, sound, privacy and quit controls are bound to it; the
 * how-to-play and levels buttons get no listener here and are left for the caller to bind.
 */
#include "screens/screens_prefabs.hpp"

#include "persistence/saver_loader.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/widget_builders.hpp"
#include "screens/menu_manager.hpp"
#include "screens/screen_parts.hpp"

namespace aq {

MenuPanel BuildMenuPanel(Engine& engine, Transform* parent, const MenuPanelConfig& config,
                         MenuManager* menu) {
    MenuPanel panel;
    RectTransform* face =
        AddPanel(engine, "MenuPanel", parent, config.size, config.dim, config.picture, &panel.root);
    Transform* t = face->transform();
    AddLabel(engine, "Title", t, config.title);
    panel.resumeButton = AddButton(engine, "Resume", t, config.resume);
    panel.howToPlayButton = AddButton(engine, "HowToPlay", t, config.howToPlay);
    panel.levelsButton = AddButton(engine, "Levels", t, config.levels);

    RectTransform* toggleRect = AddRect(engine, "SoundToggle", t, config.soundToggle);
    AddImage(toggleRect, config.soundOffPicture);
    RectTransform* check = AddFill(engine, "SoundOnMark", toggleRect->transform());
    Image* mark = AddImage(check, config.soundOnPicture);
    // The mark fills the whole toggle, so it must let taps through to the toggle beneath it.
    mark->raycastTarget = false;
    panel.soundToggle = toggleRect->gameObject()->AddComponent<Toggle>();
    panel.soundToggle->graphic = mark;
    // Shows the saved choice without raising onValueChanged, since loading a state is not a change
    // by the player.
    panel.soundToggle->SetIsOnWithoutNotify(SaverLoader::sounds());
    AddLabel(engine, "SoundLabel", t, config.soundLabel);

    panel.privacyButton = AddButton(engine, "Privacy", t, config.privacy);
    panel.quitButton = AddButton(engine, "Quit", t, config.quit);
    panel.root->SetActive(false);

    if (menu) {
        // The listeners outlive this call, so they capture plain pointers by value and not the
        // local `panel`. `menu` has to live as long as the controls do.
        GameObject* root = panel.root;
        Toggle* toggle = panel.soundToggle;
        panel.resumeButton->onClick.AddListener([menu, root] { menu->CloseMenu(root); });
        toggle->onValueChanged.AddListener(
            [menu, toggle](bool) { menu->SoundButtonClick(toggle); });
        panel.privacyButton->onClick.AddListener([menu] { menu->PrivacyPolicy(); });
        panel.quitButton->onClick.AddListener([menu] { menu->CloseGame(); });
    }
    return panel;
}

}  // namespace aq
