#pragma once
// Placement of a scene object: parent and children, local position, rotation and scale, and
// the world placement they compose to. The world matrix is cached and recomputed only after a
// change of this transform or one of its ancestors.

#include <string_view>
#include <vector>

#include "platform/base/math.hpp"

namespace aq {

class GameObject;
class RectTransform;

class Transform {
  public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return gameObject_; }

    Transform* parent() const { return parent_; }
    // Makes this a child of `parent` (null: a root object), placed last among its siblings.
    // With worldPositionStays the world placement is kept and the local one recomputed;
    // without it the local placement is kept and the object moves with its new parent.
    // A parent inside this transform's own subtree is refused.
    void SetParent(Transform* parent, bool worldPositionStays);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // The first direct child with this name, or null.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform* ancestor) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Rotation localRotation() const { return localRotation_; }
    void SetLocalRotation(Rotation r);
    // The local turn about the view axis, in degrees, as last set.
    float localEulerZ() const { return localRotation_.z; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const { return localToWorld().t; }
    void SetPosition(Vector3 world);
    Rotation rotation() const;
    void SetRotation(Rotation world);
    // The world scale, ignoring any skew from non-uniform parents.
    Vector3 lossyScale() const;

    const Affine& localToWorld() const;
    Affine worldToLocal() const { return localToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return localToWorld().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const {
        return worldToLocal().MultiplyPoint(world);
    }

    // Set by RectTransform; keeps its anchored position in step with the local position.
    RectTransform* rectTransform() const { return rect_; }

  private:
    friend class RectTransform;
    friend class GameObject;
    friend class Engine;

    void MarkDirty();
    void DetachFromParent();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    RectTransform* rect_ = nullptr;

    Vector3 localPosition_;
    Rotation localRotation_;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};

    mutable Affine world_;
    mutable bool dirty_ = true;
};

}  // namespace aq
