/*
 * Builds the window that offers a hint, with a watch button that goes dead on SHOW_QUESTION_AD and
 * a close button, and returns it hidden. Both clicks are passed to the menu along with the
 * window's root.
 */
#include "screens/screens_prefabs.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/ui/button.hpp"
#include "screens/button_disabler.hpp"
#include "screens/menu_manager.hpp"
#include "screens/screen_parts.hpp"

namespace aq {

HintOfferPanel BuildHintOfferPanel(Engine& engine, Transform* parent, const HintOfferConfig& config,
                                   MenuManager* menu) {
    HintOfferPanel panel;
    RectTransform* face = AddPanel(engine, "QuestionOffer", parent, config.size, config.dim,
                                   config.picture, &panel.root);
    Transform* t = face->transform();
    AddLabel(engine, "Title", t, config.title);
    AddLabel(engine, "Text", t, config.text);
    panel.watchButton = AddButton(engine, "QuestionShopButton", t, config.watch);
    // Made after the button, so that it finds the button when it is created.
    panel.watchDisabler = panel.watchButton->gameObject()->AddComponent<ButtonDisabler>(
        GameTypes::Events::SHOW_QUESTION_AD);
    panel.closeButton = AddButton(engine, "Close", t, config.close);
    panel.root->SetActive(false);

    // With no menu the window is still built, but its buttons get no click handlers here.
    if (menu) {
        // A copy of the pointer for the lambdas, which live on after the local panel has been
        // returned.
        GameObject* root = panel.root;
        panel.watchButton->onClick.AddListener(
            [menu, root] { menu->QuestionShopButtonClick(root); });
        panel.closeButton->onClick.AddListener([menu, root] { menu->CloseMenu(root); });
    }
    return panel;
}

}  // namespace aq
