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
    const float first =
        -config.examplePitch * 0.5f * static_cast<float>(config.examples.size() - 1);
    for (std::size_t i = 0; i < config.examples.size(); ++i) {
        const HowToPlayConfig::Example& e = config.examples[i];
        const float x = first + config.examplePitch * static_cast<float>(i);
        const float y = config.exampleTop - config.exampleTile.y * 0.5f;
        RectTransform* tile =
            AddRect(engine, "Example", t, CentreAt({0.5f, 1.0f}, {x, y}, config.exampleTile));
        AddImage(tile, config.tilePicture);
        AddImage(AddRect(engine, "Picture", tile->transform(),
                         CentreAt({0.5f, 0.5f}, {}, config.exampleTile)),
                 e.picture, e.tint);
        if (!e.mark.empty()) {
            AddImage(AddRect(engine, "Mark", tile->transform(),
                             CentreAt({0.5f, 0.5f}, {}, config.exampleTile * 0.42f)),
                     e.mark);
        }
        AddLabel(engine, "Caption", t,
                 LabelOf(e.captionId,
                         CentreAt({0.5f, 1.0f}, {x, y - config.exampleTile.y * 0.5f - 28.0f},
                                  {config.examplePitch - 8.0f, 48.0f}),
                         config.exampleFontSize, TextAlignment::Center, kPanelTextColor));
    }
    card->text = AddLabel(engine, "Text", t, config.text);
    card->touchTextId = config.touchTextId;
    card->mouseTextId = config.mouseTextId;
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
