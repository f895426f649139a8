#include "platform/ui/widget_builders.hpp"

#include <utility>

#include "platform/engine/engine.hpp"

namespace aq {

RectTransform* AddRect(Engine& engine, std::string name, Transform* parent,
                       const Placement& place) {
    GameObject* object = engine.CreateObject(std::move(name), parent);
    object->SetLayer(kInterfaceLayer);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors(place.anchor, place.anchor);
    rect->SetPivot(place.pivot);
    rect->SetSizeDelta(place.size);
    rect->SetAnchoredPosition(place.position);
    return rect;
}

RectTransform* AddFill(Engine& engine, std::string name, Transform* parent, float inset) {
    GameObject* object = engine.CreateObject(std::move(name), parent);
    object->SetLayer(kInterfaceLayer);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({-2.0f * inset, -2.0f * inset});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

}  // namespace aq
