/*
 * Turns weighted samples of animation curves into local positions, rotations, scales, active flags
 * and registered component properties of the objects below a root. Bind resolves each curve to a
 * channel index, with the channel's rest, current and last applied values held in parallel arrays.
 * A pose then runs in order: BeginFromRest or BeginEmpty, then for each layer BeginLayer,
 * Accumulate per clip and one of the End methods, and finally Apply. The End methods fold a
 * layer's weighted sums into the current values and mark them dirty, and Apply writes only dirty
 * channels. A target that has gone by then raises the stale flag, which stays set until Clear or
 * the next Bind.
 */
#include "engine/animation/PoseBindings.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace engine::detail {

namespace {

bool IsAngle(AnimatedChannel k) {
    return k == AnimatedChannel::EulerX || k == AnimatedChannel::EulerY || k == AnimatedChannel::EulerZ;
}

// Brings an angle into -180 to 180 degrees by removing whole turns: 270 becomes -90 and 360
// becomes 0.
float WrapDegrees(float d) {
    // Within half a turn the remainder is the value itself (exactly), so the library call is skipped.
    if (std::fabs(d) < 180.0f) return d;
    return static_cast<float>(std::remainder(static_cast<double>(d), 360.0));
}

Vector3 RestEuler(const Transform& t) {
    Vector3 e = Mathf::EulerAngles(t.localRotation());
    return Vector3(WrapDegrees(e.x), WrapDegrees(e.y), WrapDegrees(e.z));
}

// An empty path means the root itself. A path that Find misses gets a deep search only when it is
// a bare name; one with a slash must match as written, otherwise the result is null.
Transform* Resolve(Transform* root, const std::string& path) {
    if (path.empty()) return root;
    if (Transform* t = root->Find(path)) return t;
    if (path.find('/') == std::string::npos) return root->FindDeep(path);
    return nullptr;
}

// Compares representations rather than numbers: a NaN equals the same NaN, while 0 and -0 differ.
// ApplyBone relies on this for applied values that start out as NaN.
bool SameBits(float a, float b) {
    std::uint32_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// Rest pose of one bone, carried across a rebind because Clear empties the arrays that hold it.
struct SavedRest {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
    bool active;
};

} // namespace

void PoseBindings::Clear() {
    root_ = nullptr;
    bound_ = false;
    stale_ = false;
    bones_.clear();
    handles_.clear();
    channels_.clear();
    customChannels_.clear();
    clipChannels_.clear();
    rest_.clear();
    angle_.clear();
    value_.clear();
    applied_.clear();
    acc_.clear();
    cov_.clear();
    dirty_.clear();
    touched_.clear();
}

// Returns the channel for this target and kind, creating it and capturing its rest value on first
// use, so clips that animate the same axis share one channel. The result is -1 when a custom
// property's component is missing. Indices are provisional until GroupChannelsByBone renumbers
// them.
int PoseBindings::ChannelFor(Transform* target, AnimatedChannel kind,
                             const AnimatedProperties::Property* property, const std::string& clipName,
                             const AnimationCurveBinding& curve, const std::string& owner) {
    // The bone entry of the target.
    int boneIndex = -1;
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].transform == target) boneIndex = static_cast<int>(i);
    if (boneIndex < 0) {
        Bone b;
        b.transform = target;
        // The raw pointer is for quick access; the entry pushed to handles_ below keeps the handle
        // itself, so its target can still be tested once the transform is gone.
        b.handle = target->Handle().get();
        b.lastEuler = RestEuler(*target);
        bones_.push_back(b);
        handles_.push_back(target->Handle());
        boneIndex = static_cast<int>(bones_.size() - 1);
    }
    // Taken only after the possible push_back, which may move the bones and would leave an earlier
    // reference dangling.
    Bone& bone = bones_[static_cast<size_t>(boneIndex)];

    // Stays null for custom properties, which have no fixed place in the bone and are listed in
    // customChannels_ instead.
    int* slot = nullptr;
    int axis = 0;
    switch (kind) {
    case AnimatedChannel::PositionX:
    case AnimatedChannel::PositionY:
    case AnimatedChannel::PositionZ:
        axis = static_cast<int>(kind) - static_cast<int>(AnimatedChannel::PositionX);
        slot = &bone.position[axis];
        break;
    case AnimatedChannel::EulerX:
    case AnimatedChannel::EulerY:
    case AnimatedChannel::EulerZ:
        axis = static_cast<int>(kind) - static_cast<int>(AnimatedChannel::EulerX);
        slot = &bone.euler[axis];
        break;
    case AnimatedChannel::ScaleX:
    case AnimatedChannel::ScaleY:
    case AnimatedChannel::ScaleZ:
        axis = static_cast<int>(kind) - static_cast<int>(AnimatedChannel::ScaleX);
        slot = &bone.scale[axis];
        break;
    case AnimatedChannel::Active:
        slot = &bone.active;
        break;
    case AnimatedChannel::Custom:
        break;
    }
    if (slot && *slot >= 0) return *slot;

    Channel ch;
    ch.kind = kind;
    ch.bone = boneIndex;
    float rest = 0;
    switch (kind) {
    case AnimatedChannel::PositionX:
    case AnimatedChannel::PositionY:
    case AnimatedChannel::PositionZ:
        rest = target->localPosition()[axis];
        break;
    case AnimatedChannel::EulerX:
    case AnimatedChannel::EulerY:
    case AnimatedChannel::EulerZ:
        // Read from the stored angles rather than the quaternion, so all three axes come from one
        // decomposition and are already wrapped.
        rest = bone.lastEuler[axis];
        break;
    case AnimatedChannel::ScaleX:
    case AnimatedChannel::ScaleY:
    case AnimatedChannel::ScaleZ:
        rest = target->localScale()[axis];
        break;
    case AnimatedChannel::Active:
        rest = target->gameObject()->activeSelf() ? 1.0f : 0.0f;
        break;
    case AnimatedChannel::Custom: {
        // Custom channels are matched by property and transform together, since one object can
        // have several animated properties.
        for (int ci : customChannels_) {
            const Channel& c = channels_[static_cast<size_t>(ci)];
            if (c.property == property && bones_[static_cast<size_t>(c.bone)].transform == target) return ci;
        }
        Component* comp = property->find(*target->gameObject());
        if (!comp) {
            Debug::LogWarning(owner + ": clip '" + clipName + "' animates " + curve.property + " on '" +
                              curve.path + "', which has no such component");
            // Leaves before anything is added to the channel arrays. The bone entry may remain
            // with no channels, and Apply passes over it because its count is 0.
            return -1;
        }
        ch.property = property;
        ch.component = comp;
        rest = property->get(*comp);
        break;
    }
    }
    channels_.push_back(std::move(ch));
    rest_.push_back(rest);
    angle_.push_back(IsAngle(kind) ? 1 : 0);
    const int index = static_cast<int>(channels_.size() - 1);
    if (slot)
        *slot = index;
    else
        customChannels_.push_back(index);
    return index;
}

// Rebuilds all bindings for the given clips; a clip's position in the list is the index Accumulate
// expects. Null clips and curves that cannot be resolved are skipped, the latter with a warning. A
// null root leaves everything empty but still counts as bound.
void PoseBindings::Bind(Transform* root, const std::vector<const AnimationClip*>& clips,
                        const std::string& owner) {
    // Bones that survive a rebind keep the rest pose captured the first time.
    std::unordered_map<const Transform*, SavedRest> saved;
    if (bound_) {
        for (const Bone& b : bones_) {
            if (!b.handle->target) continue;
            SavedRest s{b.transform->localPosition(), b.lastEuler, b.transform->localScale(),
                        b.transform->gameObject()->activeSelf()};
            for (int a = 0; a < 3; ++a) {
                // An animated axis currently holds a posed value, so its rest comes from rest_;
                // axes without a channel keep the transform's present value. Without this, each
                // rebind would take the current pose as the new rest.
                if (b.position[a] >= 0) s.position[a] = rest_[static_cast<size_t>(b.position[a])];
                if (b.euler[a] >= 0) s.euler[a] = rest_[static_cast<size_t>(b.euler[a])];
                if (b.scale[a] >= 0) s.scale[a] = rest_[static_cast<size_t>(b.scale[a])];
            }
            if (b.active >= 0) s.active = rest_[static_cast<size_t>(b.active)] >= 0.5f;
            saved[b.transform] = s;
        }
    }
    Clear();
    root_ = root;
    bound_ = true;
    if (!root) return;

    clipChannels_.resize(clips.size());
    for (size_t ci = 0; ci < clips.size(); ++ci) {
        const AnimationClip* clip = clips[ci];
        if (!clip) continue;
        auto& map = clipChannels_[ci];
        // Curves start as -1, which Accumulate skips, so the map stays aligned with the clip's
        // curve list even when some curves have no target.
        map.assign(clip->curves().size(), -1);
        for (size_t k = 0; k < clip->curves().size(); ++k) {
            const AnimationCurveBinding& curve = clip->curves()[k];
            Transform* target = Resolve(root, curve.path);
            if (!target) {
                Debug::LogWarning(owner + ": clip '" + clip->name + "' animates '" + curve.path +
                                  "', which is not below '" + root->gameObject()->name + "'");
                continue;
            }
            const AnimatedProperties::Property* property = nullptr;
            if (curve.channel == AnimatedChannel::Custom) {
                property = AnimatedProperties::Find(curve.property);
                if (!property) {
                    Debug::LogWarning(owner + ": clip '" + clip->name + "' animates " + curve.property +
                                      ", which no component type has registered");
                    continue;
                }
            }
            map[k] = ChannelFor(target, curve.channel, property, clip->name, curve, owner);
        }
    }

    // Restore the first rest pose of surviving bones.
    for (Bone& b : bones_) {
        auto it = saved.find(b.transform);
        if (it == saved.end()) continue;
        const SavedRest& s = it->second;
        // ChannelFor derived these angles from the rotation as posed now; the saved ones put them
        // back in line with the rest values.
        b.lastEuler = s.euler;
        for (int a = 0; a < 3; ++a) {
            if (b.position[a] >= 0) rest_[static_cast<size_t>(b.position[a])] = s.position[a];
            if (b.euler[a] >= 0) rest_[static_cast<size_t>(b.euler[a])] = s.euler[a];
            if (b.scale[a] >= 0) rest_[static_cast<size_t>(b.scale[a])] = s.scale[a];
        }
        if (b.active >= 0) rest_[static_cast<size_t>(b.active)] = s.active ? 1.0f : 0.0f;
    }

    // Runs before the arrays below are sized, so only channels, rest values and angle flags have
    // to be reordered.
    GroupChannelsByBone();
    const size_t n = channels_.size();
    value_.assign(n, 0.0f);
    // NaN differs bit for bit from any ordinary value, so the first Apply after binding sees a
    // change.
    applied_.assign(n, std::numeric_limits<float>::quiet_NaN());
    acc_.assign(n, 0.0f);
    cov_.assign(n, 0.0f);
    dirty_.assign(n, 0);
    touched_.clear();
    // A channel enters this list at most once per layer, so n entries suffice and Accumulate does
    // not reallocate.
    touched_.reserve(n);
}

// Reorders channels so that each bone's built-in ones form one contiguous range, first to first +
// count, which ApplyBone can scan. Every stored index must be renumbered with them: bone slots,
// custom channels and clip maps.
void PoseBindings::GroupChannelsByBone() {
    const size_t n = channels_.size();
    std::vector<int> order;
    order.reserve(n);
    for (Bone& b : bones_) {
        b.first = static_cast<int>(order.size());
        for (int* slot : {&b.position[0], &b.position[1], &b.position[2], &b.euler[0], &b.euler[1],
                          &b.euler[2], &b.scale[0], &b.scale[1], &b.scale[2], &b.active})
            if (*slot >= 0) order.push_back(*slot);
        b.count = static_cast<int>(order.size()) - b.first;
    }
    // Custom channels go after all bone ranges, so ApplyBone does not meet them and Apply handles
    // them separately.
    for (int c : customChannels_)
        order.push_back(c);
    // Inverse of order, from old index to new. With order {2, 0, 1}, old channel 2 becomes 0, old
    // 0 becomes 1 and old 1 becomes 2; -1 stays -1.
    std::vector<int> renumbered(n, -1);
    for (size_t i = 0; i < order.size(); ++i)
        renumbered[static_cast<size_t>(order[i])] = static_cast<int>(i);
    auto to = [&](int c) { return c < 0 ? c : renumbered[static_cast<size_t>(c)]; };

    std::vector<Channel> channels(n);
    std::vector<float> rest(n);
    std::vector<unsigned char> angle(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t from = static_cast<size_t>(order[i]);
        channels[i] = std::move(channels_[from]);
        rest[i] = rest_[from];
        angle[i] = angle_[from];
    }
    channels_ = std::move(channels);
    rest_ = std::move(rest);
    angle_ = std::move(angle);
    for (Bone& b : bones_) {
        for (int a = 0; a < 3; ++a) {
            b.position[a] = to(b.position[a]);
            b.euler[a] = to(b.euler[a]);
            b.scale[a] = to(b.scale[a]);
        }
        b.active = to(b.active);
    }
    for (int& c : customChannels_)
        c = to(c);
    for (auto& map : clipChannels_)
        for (int& c : map)
            c = to(c);
}

// Starts a pose in which every channel is written, so those no layer touches return to rest.
void PoseBindings::BeginFromRest() {
    std::copy(rest_.begin(), rest_.end(), value_.begin());
    std::fill(dirty_.begin(), dirty_.end(), static_cast<unsigned char>(1));
}

// Starts a pose in which only channels touched by a layer are written. The values are not reset,
// so an override or additive layer builds on what the previous pose left there.
void PoseBindings::BeginEmpty() {
    std::fill(dirty_.begin(), dirty_.end(), static_cast<unsigned char>(0));
}

// Clears the sums of the previous layer by visiting only the channels it touched; the rest are
// already zero.
void PoseBindings::BeginLayer() {
    for (int c : touched_) {
        acc_[static_cast<size_t>(c)] = 0.0f;
        cov_[static_cast<size_t>(c)] = 0.0f;
    }
    touched_.clear();
}

// Adds one clip, sampled at the given time, to the current layer: acc_ gathers weight times value
// and cov_ the total weight per channel. Weights that are not positive and clip indices out of
// range add nothing.
void PoseBindings::Accumulate(int clipIndex, const AnimationClip& clip, float time, float weight) {
    if (weight <= 0.0f || clipIndex < 0 || clipIndex >= static_cast<int>(clipChannels_.size())) return;
    const auto& map = clipChannels_[static_cast<size_t>(clipIndex)];
    const auto& curves = clip.curves();
    const size_t n = std::min(map.size(), curves.size());
    for (size_t k = 0; k < n; ++k) {
        const int c = map[k];
        if (c < 0) continue;
        const size_t ci = static_cast<size_t>(c);
        float v = curves[k].curve.Evaluate(time);
        // Moves the angle to the turn nearest the rest angle, so that blending takes the short way
        // round. With rest 170 and a sample of -170, the difference -340 wraps to 20 and gives
        // 190; an equal blend with 170 is then 180, not 0.
        if (angle_[ci]) v = rest_[ci] + WrapDegrees(v - rest_[ci]);
        // Zero coverage means first contact in this layer, so this test must come before the
        // weight is added.
        if (cov_[ci] == 0.0f) touched_.push_back(c);
        acc_[ci] += weight * v;
        cov_[ci] += weight;
    }
}

// Replaces the value with the weighted sum and lets the rest pose fill any missing weight. A
// sample of 10 at weight 0.6 over a rest of 5 gives 6 + 0.4 * 5 = 8.
void PoseBindings::EndBaseLayer() {
    for (int c : touched_) {
        const size_t ci = static_cast<size_t>(c);
        const float cov = std::min(cov_[ci], 1.0f);
        value_[ci] = acc_[ci] + (1.0f - cov) * rest_[ci];
        dirty_[ci] = 1;
    }
}

// Moves each touched channel from the value below towards the layer's average, in proportion to
// layer weight and coverage. Samples 10 and 20 at 0.25 each average 15 with coverage 0.5, so at
// layer weight 1 a value of 5 becomes 10.
void PoseBindings::EndOverrideLayer(float weight) {
    if (weight <= 0.0f) return;
    weight = std::min(weight, 1.0f);
    for (int c : touched_) {
        const size_t ci = static_cast<size_t>(c);
        // Coverage is above zero for every touched channel, so the division is defined.
        const float layerValue = acc_[ci] / cov_[ci];
        const float w = weight * std::min(cov_[ci], 1.0f);
        value_[ci] += (layerValue - value_[ci]) * w;
        dirty_[ci] = 1;
    }
}

// Adds the weighted difference from rest on top of the value below. With rest 10, a sample of 14
// at clip weight 0.5 gives 7 - 5 = 2, and layer weight 0.5 adds 1. Unlike in an override layer,
// weights above 1 are not capped.
void PoseBindings::EndAdditiveLayer(float weight) {
    if (weight <= 0.0f) return;
    for (int c : touched_) {
        const size_t ci = static_cast<size_t>(c);
        value_[ci] += weight * (acc_[ci] - cov_[ci] * rest_[ci]);
        dirty_[ci] = 1;
    }
}

// Writes the dirty channels of one bone to its transform. Returns false only when there was
// something to write and the transform no longer exists; a bone with nothing dirty returns true
// without that test.
bool PoseBindings::ApplyBone(Bone& b) {
    const size_t first = static_cast<size_t>(b.first);
    const size_t end = first + static_cast<size_t>(b.count);
    bool any = false;
    bool changed = false;
    for (size_t c = first; c < end; ++c) {
        if (!dirty_[c]) continue;
        any = true;
        changed = changed || !SameBits(value_[c], applied_[c]);
    }
    if (!any) return true;
    // Must precede any use of the transform pointer, which does not show by itself that its object
    // was destroyed.
    if (!b.handle->target) return false;
    Transform* t = b.transform;
    auto dirty = [&](int c) { return c >= 0 && dirty_[static_cast<size_t>(c)]; };

    // The same values as last time over a transform nobody moved since: nothing to write.
    if (changed || t->version() != b.version) {
        if (dirty(b.position[0]) || dirty(b.position[1]) || dirty(b.position[2])) {
            // Starts from the current position so that axes without a dirty channel keep what they
            // have; scale works the same way.
            Vector3 p = t->localPosition();
            for (int a = 0; a < 3; ++a)
                if (dirty(b.position[a])) p[a] = value_[static_cast<size_t>(b.position[a])];
            if (p != t->localPosition()) t->SetLocalPosition(p);
        }
        if (dirty(b.euler[0]) || dirty(b.euler[1]) || dirty(b.euler[2])) {
            // Undriven axes come from the last angles, not from the quaternion, because a rotation
            // has several Euler forms and mixing axes from different ones would turn the bone
            // wrongly.
            Vector3 e = b.lastEuler;
            for (int a = 0; a < 3; ++a)
                if (dirty(b.euler[a])) e[a] = value_[static_cast<size_t>(b.euler[a])];
            // The same angles (bit for bit) as last time give the same rotation: reuse it.
            // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): bit for bit is the point
            if (!b.hasLastRotation || std::memcmp(&e, &b.lastEuler, sizeof e) != 0) {
                b.lastRotation = Mathf::Euler(e.x, e.y, e.z);
                b.hasLastRotation = true;
            }
            b.lastEuler = e;
            const Quaternion q = b.lastRotation;
            const Quaternion& cur = t->localRotation();
            // Rotations equal within a tiny tolerance per component are not written again, which
            // leaves the transform untouched for a bone at rest.
            if (std::fabs(q.w - cur.w) > 1e-7f || std::fabs(q.x - cur.x) > 1e-7f ||
                std::fabs(q.y - cur.y) > 1e-7f || std::fabs(q.z - cur.z) > 1e-7f)
                t->SetLocalRotation(q);
        }
        if (dirty(b.scale[0]) || dirty(b.scale[1]) || dirty(b.scale[2])) {
            Vector3 s = t->localScale();
            for (int a = 0; a < 3; ++a)
                if (dirty(b.scale[a])) s[a] = value_[static_cast<size_t>(b.scale[a])];
            if (s != t->localScale()) t->SetLocalScale(s);
        }
        // Read after the writes above, so that their own effect on the version is not mistaken for
        // an outside move next time.
        b.version = t->version();
    }
    // Game code may show or hide an animated object between poses: the flag is checked every time.
    if (dirty(b.active)) {
        // A blended flag can lie between 0 and 1; half or more counts as active.
        const bool on = value_[static_cast<size_t>(b.active)] >= 0.5f;
        GameObject* go = t->gameObject();
        if (go->activeSelf() != on) go->SetActive(on);
    }
    // Only dirty channels are recorded, so applied_ keeps the last written value of those left out
    // of this pose.
    for (size_t c = first; c < end; ++c)
        if (dirty_[c]) applied_[c] = value_[c];
    return true;
}

// Writes the pose, bones first and custom properties after them. A missing target only sets
// stale_; the remaining bones and properties are still written.
void PoseBindings::Apply() {
    // Transforms live in separate allocations: fetch a few bones ahead while these are posed.
    constexpr size_t kAhead = 4;
    const size_t boneCount = bones_.size();
    for (size_t bi = 0; bi < std::min(kAhead, boneCount); ++bi) {
        __builtin_prefetch(bones_[bi].handle);
        __builtin_prefetch(bones_[bi].transform);
    }
    for (size_t bi = 0; bi < boneCount; ++bi) {
        if (bi + kAhead < boneCount) {
            const Bone& next = bones_[bi + kAhead];
            __builtin_prefetch(next.handle);
            const char* t = reinterpret_cast<const char*>(next.transform);
            // A prefetch is only a hint and does not fault on a bad address, so the handle need
            // not be tested here.
            __builtin_prefetch(t);
            __builtin_prefetch(t + 64);
        }
        Bone& b = bones_[bi];
        if (b.count > 0 && !ApplyBone(b)) stale_ = true;
    }
    for (int c : customChannels_) {
        const size_t ci = static_cast<size_t>(c);
        if (!dirty_[ci]) continue;
        Channel& ch = channels_[ci];
        // Custom values are set on every pose in which they are dirty, with no comparison against
        // the last one, so a change made by game code in between is overwritten.
        if (Component* comp = ch.component.get())
            ch.property->set(*comp, value_[ci]);
        else
            stale_ = true;
    }
}

} // namespace engine::detail
