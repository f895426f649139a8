#include "platform/engine/tween.hpp"

#include <utility>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/tween_runner.hpp"

namespace aq {

// The front door: tweens live in the engine of their object.

TweenHandle Tween::MoveTo(GameObject* target, TweenArgs args) {
    if (!target) {
        return 0;
    }
    Engine& engine = target->engine();
    return engine.tweens().Start(TweenRunner::Kind::Move, target, std::move(args));
}

TweenHandle Tween::RotateTo(GameObject* target, TweenArgs args) {
    if (!target) {
        return 0;
    }
    Engine& engine = target->engine();
    return engine.tweens().Start(TweenRunner::Kind::Rotate, target, std::move(args));
}

void Tween::Stop(GameObject* target) {
    if (target) {
        target->engine().tweens().Cancel(target);
    }
}

void Tween::Stop(GameObject* target, TweenHandle handle) {
    if (target) {
        target->engine().tweens().Cancel(handle);
    }
}

bool Tween::IsRunning(GameObject* target, TweenHandle handle) {
    return target && target->engine().tweens().IsRunning(handle);
}

std::size_t Tween::Count(GameObject* target) {
    return target ? target->engine().tweens().CountOn(target) : 0;
}

}  // namespace aq
