#pragma once
// The base of everything that lives on a scene object. The engine calls the life moments:
//   Awake      once, when the component is created (for a prefab: after the factory returned,
//              so its configuration is in place, as for a loaded template)
//   OnEnable   each time it becomes active and enabled (object active in hierarchy)
//   Start      once, before its first Update
//   Update     every frame while active and enabled
//   OnDisable  each time it stops being active and enabled, and before OnDestroy
//   OnDestroy  once, when its object is destroyed
// Components never own other objects; the engine owns every object.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/coroutine.hpp"
#include "platform/engine/prefab.hpp"

namespace aq {

class Engine;
class GameObject;
class Transform;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    Engine& engine() const;

    // The component's own switch; a disabled component gets no Update and is not drawn or hit.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    // Waiting routines owned by this component. They stop when the object is destroyed or
    // hidden (inactive in hierarchy); disabling only the component does not stop them. A
    // routine runs its first step inside StartCoroutine.
    void StartCoroutine(Coroutine routine);
    void StartCoroutine(std::string name, Coroutine routine);
    // Stops every routine started under this name.
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    // Shorthands for the engine's.
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr) const;
    void Destroy(GameObject* object) const;

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class Engine;

    // Delivers OnEnable or OnDisable when the wanted state differs from the delivered one.
    void RefreshEnabledState();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableDelivered_ = false;
    bool destroyed_ = false;
};

}  // namespace aq

#include "platform/engine/game_object.hpp"

namespace aq {
template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}
}  // namespace aq
