#pragma once

#include "engine/animation/AnimatedProperties.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/core/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
class GameObject;
} // namespace engine

namespace engine::detail {

/// The resolved targets of every curve that a set of clips drives below one root, with the
/// scratch space used to blend the clips into one pose each frame. Paths are resolved once
/// (Bind) and again only after a target was torn down; posing does no lookups or allocations.
class PoseBindings {
public:
    /// Resolves every curve of the clips (clip i keeps index i) against the hierarchy under root.
    /// owner names the component in warnings about paths or properties that cannot be found.
    void Bind(Transform* root, const std::vector<const AnimationClip*>& clips, const std::string& owner);
    /// Forgets every binding.
    void Clear();
    /// Whether Bind ran for this root and no bound target has been torn down since.
    bool IsBoundTo(const Transform* root) const { return bound_ && root == root_ && !stale_; }
    /// Number of distinct animated values.
    int channelCount() const { return static_cast<int>(channels_.size()); }

    /// Starts a pose: every value at its rest value and marked for writing (state-machine posing).
    void BeginFromRest();
    /// Starts a pose in which only what the clips below touch is written (clip-list posing).
    void BeginEmpty();
    /// Starts gathering one layer.
    void BeginLayer();
    /// Adds a clip sampled at a time within it to the layer, with a weight.
    void Accumulate(int clipIndex, const AnimationClip& clip, float time, float weight);
    /// Ends the layer: the base layer fills what its states leave out with rest values.
    void EndBaseLayer();
    /// Ends a layer that overrides what is below it by weight.
    void EndOverrideLayer(float weight);
    /// Ends a layer that adds its difference from rest, times weight, to what is below it.
    void EndAdditiveLayer(float weight);
    /// Writes the pose to the transforms, objects and components (only values that changed).
    void Apply();

private:
    // What a channel writes to; read while binding and for the components' properties.
    struct Channel {
        AnimatedChannel kind = AnimatedChannel::Custom;
        int bone = -1;
        const AnimatedProperties::Property* property = nullptr;
        Ref<Component> component;
    };
    // One animated transform. The bones of a rig sit side by side, and so do their channels
    // (position, rotation, scale, active, in that order), so posing walks memory in order.
    struct Bone {
        Transform* transform = nullptr;
        const detail::ObjectHandle* handle = nullptr; // kept alive by handles_
        int position[3] = {-1, -1, -1};
        int euler[3] = {-1, -1, -1};
        int scale[3] = {-1, -1, -1};
        int active = -1;
        int first = 0; // the bone's channels are first .. first + count - 1
        int count = 0;
        // The transform's version right after the last pose was written (0: not written yet).
        unsigned long long version = 0;
        Vector3 lastEuler{0, 0, 0};
        Quaternion lastRotation{1, 0, 0, 0}; // normalised rotation of lastEuler, once hasLastRotation
        bool hasLastRotation = false;
    };

    int ChannelFor(Transform* target, AnimatedChannel kind, const AnimatedProperties::Property* property,
                   const std::string& clipName, const AnimationCurveBinding& curve, const std::string& owner);
    void GroupChannelsByBone();
    bool ApplyBone(Bone& b);

    Transform* root_ = nullptr;
    bool bound_ = false;
    bool stale_ = false;
    std::vector<Bone> bones_;
    std::vector<std::shared_ptr<detail::ObjectHandle>> handles_; // per bone
    std::vector<Channel> channels_;
    std::vector<int> customChannels_;
    std::vector<std::vector<int>> clipChannels_; // per clip: curve index -> channel (-1 unbound)
    std::vector<float> rest_;
    std::vector<unsigned char> angle_; // the channel is an Euler angle
    std::vector<float> value_;
    std::vector<float> applied_; // what the last pose wrote per channel
    std::vector<float> acc_;
    std::vector<float> cov_;
    std::vector<unsigned char> dirty_;
    std::vector<int> touched_;
};

} // namespace engine::detail
