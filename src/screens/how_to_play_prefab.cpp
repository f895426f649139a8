#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/button.hpp"
#include "screens/how_to_play_card.hpp"
#include "screens/screen_parts.hpp"
#include "screens/screens_prefabs.hpp"

namespace aq {

HowToPlayCard* BuildHowToPlayCard(Engine& engine, Transform* parent,
                                  const HowToPlayConfig& config) {
    GameObject* root = nullptr;
    RectTransform* face =
        AddPanel(engine, "HowToPlay", parent, config.size, config.dim, config.picture, &root);
    auto* card = root->AddComponent<HowToPlayCard>();
    card->root = root;
    Transform* t = face->transform();
    AddLabel(engine, "Title", t, config.title);
    AddLabel(engine, "Text", t, config.text);
    // The button is named as every window's dismiss control is.
    Button* ok = AddButton(engine, "Close", t, config.ok);
    ok->onClick.AddListener([card] { card->Dismiss(); });
    // Anywhere else on the card or around it: the face and the backdrop take the tap too.
    for (Transform* part : root->transform()->children()) {
        part->gameObject()->AddComponent<Button>()->onClick.AddListener(
            [card] { card->Dismiss(); });
    }
    root->SetActive(false);
    return card;
}

}  // namespace aq
