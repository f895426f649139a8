#include "screens/screen_parts.hpp"

#include <utility>

#include "persistence/localized_text_field.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/widget_builders.hpp"
#include "screens/text_updater.hpp"

namespace aq {

namespace {

// A screen-wide dimmed layer under a panel; it also keeps taps from what lies behind.
void AddDim(Engine& engine, Transform* parent, Color color) {
    // Far larger than any screen, so it covers everything whatever the panel's position.
    RectTransform* dim = AddRect(engine, "Dim", parent,
                                 Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {8000.0f, 8000.0f}});
    AddImage(dim, {}, color);
}

}  // namespace

Text* AddLabel(Engine& engine, std::string name, Transform* parent, const LabelConfig& config) {
    RectTransform* rect = AddRect(engine, std::move(name), parent, config.place);
    Text* text = AddText(rect, config.fontSize, config.color);
    text->alignment = config.alignment;
    text->shadowColor = config.shadow;
    if (!config.textId.empty()) {
        rect->gameObject()->AddComponent<LocalizedTextField>()->fieldId = config.textId;
    }
    return text;
}

TextUpdater* AddLiveLabel(Engine& engine, std::string name, Transform* parent,
                          const LabelConfig& config, GameTypes::Events event) {
    RectTransform* rect = AddRect(engine, std::move(name), parent, config.place);
    Text* text = AddText(rect, config.fontSize, config.color);
    text->alignment = config.alignment;
    text->shadowColor = config.shadow;
    return rect->gameObject()->AddComponent<TextUpdater>(event);
}

Button* AddButton(Engine& engine, std::string name, Transform* parent, const ButtonConfig& config) {
    RectTransform* rect = AddRect(engine, name, parent, config.place);
    AddImage(rect, config.picture);
    auto* button = rect->gameObject()->AddComponent<Button>();
    if (!config.caption.textId.empty()) {
        AddLabel(engine, name + " Caption", rect->transform(), config.caption);
    }
    return button;
}

Transform* AddInsetContent(Engine& engine, RectTransform* bar, SafeAreaInset::Edge edge,
                           float height) {
    const float y = edge == SafeAreaInset::Edge::Top ? 0.0f : 1.0f;
    RectTransform* content =
        AddRect(engine, "Content", bar->transform(), Placement{{0.5f, y}, {0.5f, y}, {}, {}});
    content->SetAnchors({0.0f, y}, {1.0f, y});
    content->SetSizeDelta({0.0f, height});
    auto* inset = bar->gameObject()->AddComponent<SafeAreaInset>();
    inset->bar = bar;
    inset->edge = edge;
    inset->height = height;
    inset->Apply();
    return content->transform();
}

RectTransform* AddPanel(Engine& engine, std::string name, Transform* parent, Vector2 size,
                        Color dim, const std::string& picture, GameObject** root) {
    RectTransform* rect =
        AddRect(engine, std::move(name), parent, Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {}, size});
    AddDim(engine, rect->transform(), dim);
    RectTransform* face = AddFill(engine, "Panel", rect->transform());
    AddImage(face, picture);
    *root = rect->gameObject();
    return face;
}

}  // namespace aq
