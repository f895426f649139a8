/*
 * Keeps an object's cached activeInHierarchy_ in step with its own flag, its parent's cached state
 * and its destruction. SetActive and a parent change both lead to RefreshActiveInHierarchy. That
 * updates the object's own value first, then its components, then its children, because a child
 * computes its state from the parent's cached value.
 */
#include "platform/engine/game_object.hpp"

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"

namespace aq {

GameObject::GameObject(Engine& engine, std::string name, uint64_t id)
    : engine_(&engine), id_(id), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (Transform* child : transform_.children()) {
        child->gameObject()->SetLayerRecursively(layer);
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner and the list entry are set before the engine is told, since awakening may run at
    // once and need them.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    engine_->OnComponentAttached(c);
}

void GameObject::OnParentChanged() {
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool now =
        !destroyed_ && activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy());
    // An unchanged result ends the walk: SetActive(true) under a hidden parent changes activeSelf_
    // but notifies no component or child.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    // Index-based: a handler may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!now) {
            engine_->routines().StopAll(c);
        }
        c->RefreshEnabledState();
    }
    // Copied: a handler may re-parent children.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) {
        if (child->parent() == &transform_) {
            child->gameObject()->RefreshActiveInHierarchy();
        }
    }
}

}  // namespace aq
