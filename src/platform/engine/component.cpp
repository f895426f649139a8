#include "platform/engine/component.hpp"

#include "platform/base/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/safe_call.hpp"

namespace aq {

Transform* Component::transform() const {
    return gameObject_->transform();
}

Engine& Component::engine() const {
    return gameObject_->engine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    RefreshEnabledState();
}

void Component::RefreshEnabledState() {
    const bool want = awoken_ && isActiveAndEnabled();
    if (want == onEnableDelivered_) {
        return;
    }
    onEnableDelivered_ = want;
    gameObject_->engine().ObjectActivityChanged();
    if (want) {
        SafeCall("OnEnable", gameObject_, [this] { OnEnable(); });
    } else {
        SafeCall("OnDisable", gameObject_, [this] { OnDisable(); });
    }
}

void Component::StartCoroutine(Coroutine routine) {
    StartCoroutine(std::string{}, std::move(routine));
}

void Component::StartCoroutine(std::string name, Coroutine routine) {
    // A hidden object runs no routines; starting one there would have it stopped unseen.
    if (destroyed_ || !gameObject_->activeInHierarchy()) {
        Log("Coroutine " + name + " couldn't be started because the game object '" +
            gameObject_->name() + "' is inactive");
        return;
    }
    Engine& e = engine();
    e.routines().Start(this, std::move(name), std::move(routine), e.frameCount(), e.time());
}

void Component::StopCoroutine(std::string_view name) {
    engine().routines().Stop(this, name);
}

void Component::StopAllCoroutines() {
    engine().routines().StopAll(this);
}

GameObject* Component::Instantiate(const Prefab& prefab, Transform* parent) const {
    return engine().Instantiate(prefab, parent);
}

void Component::Destroy(GameObject* object) const {
    engine().Destroy(object);
}

}  // namespace aq
