#pragma once
// A scene object: a name, an active flag, a layer, components and a Transform. Objects are
// created and owned by the Engine (Engine::CreateObject, Engine::Instantiate) and freed by it
// at the end of the frame in which they were destroyed.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/transform.hpp"

namespace aq {

class Component;
class Engine;

// Layers decide which camera draws an object and through which camera it is hit.
enum Layer : int {
    kDefaultLayer = 0,  // the main camera: the background plane
    kWorldLayer = 1,    // the decorative world
    kFieldLayer = 2,    // the playing field
    kInterfaceLayer = 5,
};

class GameObject {
  public:
    GameObject(Engine& engine, std::string name, uint64_t id);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Engine& engine() const { return *engine_; }
    uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active; false once destroyed.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object and so its subtree; components get OnEnable / OnDisable on
    // every change of their active-in-hierarchy state.
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayerRecursively(int layer);

    // Destroyed objects are skipped by every query and never updated, drawn or hit again.
    bool destroyed() const { return destroyed_; }

    // Creates a component; it is awakened at once (inside a prefab factory: when the factory
    // returns) and enabled if the object is active.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    // This object first, then its descendants depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Engine;
    friend class Transform;

    void AttachComponent(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActiveInHierarchy();

    Engine* engine_;
    uint64_t id_;
    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = kDefaultLayer;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (destroyed_ || (!includeInactive && !activeInHierarchy_)) {
        return nullptr;
    }
    if (T* t = GetComponent<T>()) {
        return t;
    }
    for (const Transform* child : transform_.children()) {
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (destroyed_ || (!includeInactive && !activeInHierarchy_)) {
        return out;
    }
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
        }
    }
    for (const Transform* child : transform_.children()) {
        auto more = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* c = t->gameObject()->GetComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace aq
