#pragma once

#include "engine/core/Component.h"
#include "engine/core/Types.h"

#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

namespace engine {

/// Position, rotation and scale of an object, relative to its parent.
class Transform : public Component {
public:
    /// World position.
    Vector3 position() const;
    /// Moves the object to a world position.
    void SetPosition(const Vector3& p);
    /// Position relative to the parent.
    const Vector3& localPosition() const { return localPosition_; }
    /// Sets the position relative to the parent.
    void SetLocalPosition(const Vector3& p);
    /// World rotation.
    Quaternion rotation() const;
    /// Sets the world rotation.
    void SetRotation(const Quaternion& q);
    /// Rotation relative to the parent.
    const Quaternion& localRotation() const { return localRotation_; }
    /// Sets the rotation relative to the parent.
    void SetLocalRotation(const Quaternion& q);
    /// World rotation as Euler angles in degrees.
    Vector3 eulerAngles() const;
    /// Sets the world rotation from Euler angles in degrees.
    void SetEulerAngles(const Vector3& e);
    /// Local rotation as Euler angles in degrees.
    Vector3 localEulerAngles() const;
    /// Sets the local rotation from Euler angles in degrees.
    void SetLocalEulerAngles(const Vector3& e);
    /// Scale relative to the parent.
    const Vector3& localScale() const { return localScale_; }
    /// Sets the scale relative to the parent.
    void SetLocalScale(const Vector3& s);
    /// Approximate world scale (product of the scales up the hierarchy).
    Vector3 lossyScale() const;

    /// World direction of local +z.
    Vector3 forward() const;
    /// World direction of local +x.
    Vector3 right() const;
    /// World direction of local +y.
    Vector3 up() const;
    /// Turns the object so that local +z points along the direction.
    void SetForward(const Vector3& direction);

    /// Turns the object so that +z points at the world point.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0, 1, 0));
    /// Moves the object by a world offset.
    void Translate(const Vector3& worldOffset);
    /// Rotates the object about its local axes by Euler angles in degrees.
    void Rotate(const Vector3& eulerDegrees);

    /// Local point to world point.
    Vector3 TransformPoint(const Vector3& p) const;
    /// World point to local point.
    Vector3 InverseTransformPoint(const Vector3& p) const;
    /// Local direction to world direction (rotation only).
    Vector3 TransformDirection(const Vector3& d) const;
    /// World direction to local direction (rotation only).
    Vector3 InverseTransformDirection(const Vector3& d) const;
    /// Matrix from local space to world space.
    glm::mat4 localToWorldMatrix() const;

    /// The parent transform, or nullptr for a root.
    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world placement is kept, else the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    /// The topmost ancestor (itself for a root).
    Transform* root();
    /// Number of direct children.
    int childCount() const { return static_cast<int>(children_.size()); }
    /// The i-th direct child.
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    /// Direct children in order.
    const std::vector<Transform*>& children() const { return children_; }
    /// Finds a descendant by a slash-separated path of names ("Arm/Hand").
    Transform* Find(std::string_view path) const;
    /// Finds the first descendant (depth first) with this name.
    Transform* FindDeep(std::string_view name) const;
    /// Position among the parent's children.
    int GetSiblingIndex() const;
    /// Moves this transform to a position among its siblings.
    void SetSiblingIndex(int index);
    /// Moves this transform to the end of its siblings (drawn last in UI).
    void SetAsLastSibling();
    /// Moves this transform to the front of its siblings.
    void SetAsFirstSibling();
    /// Whether this transform is below the other one.
    bool IsChildOf(const Transform* other) const;

    /// Grows every time the local placement or the parent changes (systems compare it to notice
    /// moves); never the same value on two transforms of a run, so the largest version up a chain
    /// of parents changes whenever anything on that chain moves or is re-parented.
    unsigned long long version() const { return version_; }
    /// The latest version handed out: changes whenever any transform moves or is re-parented.
    static unsigned long long lastVersion() { return versionSource_; }

private:
    friend class GameObject;
    friend class Runtime;
    void Touch() { version_ = ++versionSource_; }
    void DetachFromParent();
    // The largest version up the chain of parents: changes whenever anything on the chain moves or
    // is re-parented, so a world value composed under it stays right while it holds.
    unsigned long long ChainVersion() const {
        unsigned long long v = version_;
        for (const Transform* p = parent_; p; p = p->parent_)
            v = p->version_ > v ? p->version_ : v;
        return v;
    }

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned long long version_ = 0;
    static inline unsigned long long versionSource_ = 0;
    // World position and rotation as last composed (the same sums, so the same floats), with the
    // chain's version they were composed under.
    mutable Vector3 worldPosition_{0, 0, 0};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable unsigned long long positionStamp_ = ~0ull;
    mutable unsigned long long rotationStamp_ = ~0ull;
};

} // namespace engine
