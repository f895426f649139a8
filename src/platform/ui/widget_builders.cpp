#include "platform/ui/widget_builders.hpp"

#include <utility>

#include "platform/engine/engine.hpp"

namespace aq {

RectTransform* AddRect(Engine& engine, std::string name, Transform* parent,
                       const Placement& place) {
    GameObject* object = engine.CreateObject(std::move(name), parent);
    object->SetLayer(kInterfaceLayer);
    auto* rect = object->AddComponent<RectTransform>();
    if (place.stretch) {
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    } else {
        rect->SetAnchors(place.anchor, place.anchor);
    }
    rect->SetPivot(place.pivot);
    rect->SetSizeDelta(place.size);
    rect->SetAnchoredPosition(place.position);
    return rect;
}

RectTransform* AddFill(Engine& engine, std::string name, Transform* parent, float inset) {
    return AddRect(engine, std::move(name), parent, FillLess(inset));
}

}  // namespace aq
