#pragma once

#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace engine {

class Rigidbody;

/// Joins the body on this object to another body at an anchor, the way a limb hangs from the torso:
/// a hinge turns about one axis between two angles (knees, elbows); a cone-twist swings the axis
/// inside a cone and twists about it within a span (hips, shoulders, neck). The joint's rest pose is
/// the pose the two bodies have when both first take part in the simulation together (and again
/// whenever either is rebuilt, for instance when it stops being kinematic). Joined bodies do not
/// collide with each other unless enableCollision is set, and they go to sleep sooner once they rest.
class Joint : public Component {
public:
    /// How the two bodies may turn against each other.
    enum class Kind {
        Hinge,     ///< about `axis`, between lowLimit and highLimit
        ConeTwist, ///< `axis` swings within swingSpan1/2 and twists within twistSpan
    };

    /// Kind of joint.
    Kind kind = Kind::ConeTwist;
    /// The body this object's body hangs from.
    Ref<Rigidbody> connectedBody;
    /// Where the bodies are joined, in this object's local space.
    Vector3 anchor{0, 0, 0};
    /// Hinge axis, or the cone-twist's twist axis, in this object's local space.
    Vector3 axis{1, 0, 0};
    /// Hinge: lowest angle, degrees.
    float lowLimit = -45;
    /// Hinge: highest angle, degrees.
    float highLimit = 45;
    /// Cone-twist: swing about the first perpendicular axis, degrees.
    float swingSpan1 = 45;
    /// Cone-twist: swing about the second perpendicular axis, degrees.
    float swingSpan2 = 45;
    /// Cone-twist: twist about the axis, degrees.
    float twistSpan = 0;
    /// Whether the two joined bodies still collide with each other.
    bool enableCollision = false;

    /// Whether the joint currently holds the two bodies in the simulation.
    bool IsActive() const { return active_; }

    void Awake() final;
    void OnDestroy() final;

private:
    friend class JointSet;
    bool active_ = false;
};

} // namespace engine
