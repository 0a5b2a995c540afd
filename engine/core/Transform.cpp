/*
 * Composes local position, rotation and scale up the parent chain into world values, and turns
 * world values back into local ones for the setters. A change of placement or parent ends in
 * Touch, which takes a fresh version; position and rotation recompute only when the chain's
 * largest version differs from their stamp. SetParent keeps both sides of the link in step,
 * parent_ in the child and children_ in the parent, and tells the Runtime when the move switches
 * the object on or off.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    // The walk up the parents runs on each call; a matching stamp saves only the composing. The
    // stamp starts at ~0, so the first read under a parent composes.
    if (const unsigned long long chain = ChainVersion(); chain != positionStamp_) {
        worldPosition_ = parent_->TransformPoint(localPosition_);
        positionStamp_ = chain;
    }
    return worldPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (const unsigned long long chain = ChainVersion(); chain != rotationStamp_) {
        worldRotation_ = parent_->rotation() * localRotation_;
        rotationStamp_ = chain;
    }
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World is parent times local, so the parent's inverse goes on the left. Normalising keeps
    // rounding errors from building up over repeated turns.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    Touch();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    Touch();
}

Vector3 Transform::eulerAngles() const {
    return Mathf::EulerAngles(rotation());
}
void Transform::SetEulerAngles(const Vector3& e) {
    SetRotation(Mathf::Euler(e.x, e.y, e.z));
}
Vector3 Transform::localEulerAngles() const {
    return Mathf::EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vector3& e) {
    SetLocalRotation(Mathf::Euler(e.x, e.y, e.z));
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
}

Vector3 Transform::lossyScale() const {
    // Multiplies per axis and ignores rotation, so it is inexact when a rotated child sits under
    // an unevenly scaled parent.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::forward() const {
    return rotation() * Vector3(0, 0, 1);
}
Vector3 Transform::right() const {
    return rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::up() const {
    return rotation() * Vector3(0, 1, 0);
}

void Transform::SetForward(const Vector3& direction) {
    SetRotation(Mathf::LookRotation(direction));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    // A point within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(Mathf::LookRotation(dir, worldUp));
}

void Transform::Translate(const Vector3& worldOffset) {
    SetPosition(position() + worldOffset);
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    SetLocalRotation(localRotation_ * Mathf::Euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // The order is scale, rotate, move: with scale 2, no rotation and position (1,0,0), the point
    // (3,0,0) becomes (7,0,0) in the parent's space.
    Vector3 local = localRotation_ * (localScale_ * p) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undoes TransformPoint in reverse, so the recursion handles the outermost ancestor first.
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to 0 has no inverse; it yields 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

Vector3 Transform::TransformDirection(const Vector3& d) const {
    return rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(rotation()) * d;
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // With a cycle, the loops that climb parent_, such as root and ChainVersion, would never end.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return; // would make a cycle
    // Read the world placement and active state before relinking, because they are composed
    // through the old parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject()->activeInHierarchy();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * worldRot : worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
        auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        // A world scale of 6 under a parent whose lossy scale is 3 gives a local scale of 2.
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    Touch();
    // Moving between parents can change whether the object is active although its own activeSelf
    // stays the same; the Runtime is called only on a real change.
    bool nowActive = gameObject()->activeSelf() && (!parent_ || parent_->gameObject()->activeInHierarchy());
    if (nowActive != wasActive) {
        Runtime* rt = Runtime::Current();
        if (nowActive)
            rt->Activate(gameObject());
        else
            rt->Deactivate(gameObject());
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        // For "Arm/Hand" the first pass looks up "Arm" and leaves "Hand"; the last part leaves an
        // empty path, which ends the loop. An empty path from the start returns this transform.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->gameObject()->name == name) return c;
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so size() is the last slot: among 4 siblings, this one included,
    // the index ends up in 0 to 3.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to turn this large number into the last slot.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Starts at the parent, so a transform is not its own child; SetParent tests that case separately.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

} // namespace engine
