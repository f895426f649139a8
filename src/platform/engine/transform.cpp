#include "platform/engine/transform.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"

namespace aq {

Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : children_) {
        if (!c->gameObject_->destroyed() && c->gameObject_->name() == name) {
            return c;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::DetachFromParent() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || (parent && parent->IsChildOf(this))) {
        return;
    }
    const Vector3 worldPos = position();
    const Rotation worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    MarkDirty();
    if (worldPositionStays) {
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1.0f, 1.0f, 1.0f};
        auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        SetRotation(worldRot);
        SetPosition(worldPos);
    } else if (rect_) {
        rect_->SyncFromLocalPosition();
    }
    gameObject_->OnParentChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
    if (rect_) {
        rect_->SyncFromLocalPosition();
    }
}

void Transform::SetLocalRotation(Rotation r) {
    localRotation_ = r;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->worldToLocal().MultiplyPoint(world) : world);
}

Rotation Transform::rotation() const {
    Rotation r = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        r = t->localRotation_ * r;
    }
    return r;
}

void Transform::SetRotation(Rotation world) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        s = Vector3::Scale(s, t->localScale_);
    }
    return s;
}

const Affine& Transform::localToWorld() const {
    if (dirty_) {
        const Affine local = Affine::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

void Transform::MarkDirty() {
    // A dirty transform always has dirty descendants (they are cleaned top-down), so the walk
    // can stop at one that is dirty already.
    if (dirty_) {
        return;
    }
    dirty_ = true;
    for (Transform* c : children_) {
        c->MarkDirty();
    }
}

}  // namespace aq
