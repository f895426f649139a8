#pragma once
// A vehicle that shuttles along the road for as long as it exists: it waits 5 to 29 s, drives
// to the other end in 5 to 9 s, turns round and starts again.

#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/tween.hpp"

namespace aq {

class GameObject;
class Transform;

class Vehicle : public Component {
  public:
    // Both default to the vehicle's own object when left null.
    Transform* thisTransform = nullptr;
    GameObject* thisGameObject = nullptr;
    // The two ends of the current run, in world coordinates. `startPosition` is taken from the
    // vehicle's position when it first becomes active.
    Vector3 startPosition;
    Vector3 endPosition;

    // Faces the vehicle along the run (unturned to the left, mirrored to the right), draws
    // the wait and the duration from the engine's generator and starts the move.
    void StartMove();
    // Called when a run ends: the ends swap and the next run starts.
    void OnCompleteMove();

    // The run in progress (0 before the first).
    TweenHandle currentMove() const { return move_; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    TweenHandle move_ = 0;
};

}  // namespace aq
