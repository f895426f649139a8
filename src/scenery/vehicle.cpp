#include "scenery/vehicle.hpp"

#include <utility>

#include "platform/base/random.hpp"
#include "platform/engine/easing.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/base/log.hpp"
#include "platform/engine/transform.hpp"

namespace aq {

namespace {

// The shortest rotation carrying the direction of `from` onto that of `to`, both taken from
// the origin. Opposite directions along the road turn about the vertical axis, which mirrors
// the vehicle rather than turning it upside down.
Rotation FromToRotation(Vector3 from, Vector3 to) {
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = from.x * to.x + from.y * to.y;
    if (cross == 0.0f && dot < 0.0f) {
        return Rotation::HalfTurnY();
    }
    return Rotation::FromToZ(from.xy(), to.xy());
}

}  // namespace

void Vehicle::Awake() {
    if (!thisTransform) {
        thisTransform = transform();
    }
    if (!thisGameObject) {
        thisGameObject = gameObject();
    }
}

void Vehicle::Start() {
    startPosition = thisTransform->position();
    StartMove();
}

void Vehicle::StartMove() {
    if (startPosition.x > endPosition.x) {
        thisTransform->SetRotation(Rotation::identity());
        Log("left");
    } else if (startPosition.x < endPosition.x) {
        thisTransform->SetRotation(FromToRotation(startPosition, endPosition));
        Log("right");
    }
    Random& random = EngineRandom();
    const int32_t delay = random.Range(5, 30);
    const int32_t time = random.Range(5, 10);
    move_ = Tween::MoveTo(thisGameObject, {.x = endPosition.x,
                                           .delay = static_cast<float>(delay),
                                           .time = static_cast<float>(time),
                                           .lookahead = 1.0f,
                                           .easetype = EaseType::easeInSine,
                                           .oncomplete = [this] { OnCompleteMove(); }});
}

void Vehicle::OnCompleteMove() {
    std::swap(startPosition, endPosition);
    StartMove();
}

}  // namespace aq
