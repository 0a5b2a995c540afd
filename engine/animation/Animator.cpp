/*
 * Runs a controller's layered state machines and turns the active states into one blended pose.
 * Parameter values of every type sit as floats in values_, at the same indices as the controller's
 * parameters, and both conditions and blends read them there. Evaluate drives a frame: for each
 * layer it tests transitions, advances the playing states and accumulates their clips, then it
 * applies the pose and delivers the collected events. leafWeights_ is scratch space shared by all
 * states, so ComputeWeights must run for a state before its weights are read.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
const std::string kEmpty;

int CountLeaves(const AnimatorMotion& m) {
    int n = m.clip >= 0 ? 1 : 0;
    for (const auto& c : m.children)
        n += CountLeaves(c);
    return n;
}
} // namespace

// Everything indexed by the old controller is dropped first. A null controller leaves no layers,
// so layer queries give their empty answers and Evaluate returns at once.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    layers_.clear();
    warned_.clear();
    bindings_.Clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters)
        values_.push_back(p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue);
    int maxLeaves = 0;
    for (const auto& layer : controller_->layers) {
        LayerState L;
        // State -1 marks a layer without states; Evaluate and TestTransitions skip it.
        L.current.state = layer.states.empty() ? -1 : layer.defaultState;
        L.weight = layer.defaultWeight;
        layers_.push_back(L);
        for (const auto& st : layer.states)
            maxLeaves = std::max(maxLeaves, CountLeaves(st.motion));
    }
    // The base layer is fixed at full weight; SetLayerWeight refuses index 0 to keep it so.
    if (!layers_.empty()) layers_[0].weight = 1.0f;
    // Sized for the largest state, because ComputeWeights writes by index and never grows the
    // vector.
    leafWeights_.assign(static_cast<size_t>(maxLeaves), 0.0f);
}

void Animator::SetAvatarRoot(Transform* root) {
    avatarRoot_ = root;
    hasAvatarRoot_ = root != nullptr;
    bindings_.Clear();
}

Transform* Animator::avatarRoot() const {
    if (hasAvatarRoot_)
        if (Transform* t = avatarRoot_.get()) return t;
    return gameObject() ? gameObject()->transform() : nullptr;
}

// ---- Parameters ------------------------------------------------------------------------------

int Animator::Param(std::string_view name, const char* use) const {
    // Resolves a name to its index in values_, or -1. An unknown name is logged once per
    // controller, whichever accessor meets it first, so a call made every frame does not flood the
    // log.
    if (!controller_) return -1;
    const int i = controller_->FindParameter(name);
    if (i >= 0) return i;
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        Debug::LogWarning("Animator on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                          "': " + use + " of unknown parameter '" + std::string(name) + "'");
    }
    return -1;
}

// Int parameters are rounded, with halves away from zero: 2.5 is stored as 3 and -2.5 as -3. A
// bool or trigger of that name is left unchanged.
void Animator::SetFloat(std::string_view name, float value) {
    const int i = Param(name, "SetFloat");
    if (i < 0) return;
    const auto type = controller_->parameters[static_cast<size_t>(i)].type;
    if (type == AnimatorParameterType::Float)
        values_[static_cast<size_t>(i)] = value;
    else if (type == AnimatorParameterType::Int)
        values_[static_cast<size_t>(i)] = std::round(value);
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Param(name, "GetFloat");
    return i < 0 ? 0.0f : values_[static_cast<size_t>(i)];
}

void Animator::SetInteger(std::string_view name, int value) {
    const int i = Param(name, "SetInteger");
    if (i < 0) return;
    const auto type = controller_->parameters[static_cast<size_t>(i)].type;
    if (type == AnimatorParameterType::Int || type == AnimatorParameterType::Float)
        values_[static_cast<size_t>(i)] = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Param(name, "GetInteger");
    return i < 0 ? 0 : static_cast<int>(std::lround(values_[static_cast<size_t>(i)]));
}

void Animator::SetBool(std::string_view name, bool value) {
    const int i = Param(name, "SetBool");
    if (i < 0) return;
    if (controller_->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Bool)
        values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Param(name, "GetBool");
    return i >= 0 && values_[static_cast<size_t>(i)] != 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    const int i = Param(name, "SetTrigger");
    if (i < 0) return;
    if (controller_->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
        values_[static_cast<size_t>(i)] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    const int i = Param(name, "ResetTrigger");
    if (i < 0) return;
    if (controller_->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
        values_[static_cast<size_t>(i)] = 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    // Looks the name up directly instead of through Param, so asking about an unknown name logs
    // nothing.
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    return i >= 0 && controller_->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger &&
           values_[static_cast<size_t>(i)] != 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// ---- Layers and states -----------------------------------------------------------------------

int Animator::GetLayerIndex(std::string_view name) const {
    return controller_ ? controller_->FindLayer(name) : -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer <= 0 || layer >= layerCount()) return;
    layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    return layers_[static_cast<size_t>(layer)].weight;
}

// A duration of zero or less switches at once; any other starts a cross-fade from the current
// state. Because of this split, L.duration is never zero while inTransition is set, and the
// progress divisions rely on that.
void Animator::EnterState(LayerState& L, int state, double normalized, float duration) {
    Playback p;
    p.state = state;
    p.normalized = p.previous = std::max(0.0, normalized);
    p.fresh = true;
    if (duration <= 0.0f) {
        L.current = p;
        L.inTransition = false;
        L.next = Playback{};
        return;
    }
    if (L.inTransition) L.current = L.next; // an interrupted cross-fade continues from its destination
    L.next = p;
    L.inTransition = true;
    L.elapsed = 0.0f;
    L.duration = duration;
}

// A negative layer searches the layers in order and stops at the first match. li and si are
// meaningful only when the result is true.
bool Animator::Locate(std::string_view stateName, int layer, int& li, int& si) const {
    li = -1;
    si = -1;
    if (!controller_) return false;
    for (int i = 0; i < layerCount() && si < 0; ++i) {
        if (layer >= 0 && i != layer) continue;
        si = controller_->FindState(i, stateName);
        li = i;
    }
    if (si >= 0) return true;
    Debug::LogWarning("Animator on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                      "': no state named '" + std::string(stateName) + "'");
    return false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int li, si;
    if (Locate(stateName, layer, li, si))
        EnterState(layers_[static_cast<size_t>(li)], si, normalizedTime, 0.0f);
}

void Animator::CrossFade(std::string_view stateName, float durationSeconds, int layer) {
    int li, si;
    if (Locate(stateName, layer, li, si))
        EnterState(layers_[static_cast<size_t>(li)], si, 0.0, durationSeconds);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].inTransition;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return kEmpty;
    const int s = layers_[static_cast<size_t>(layer)].current.state;
    return s < 0 ? kEmpty
                 : controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(s)].name;
}

const std::string& Animator::GetNextStateName(int layer) const {
    if (!IsInTransition(layer)) return kEmpty;
    const int s = layers_[static_cast<size_t>(layer)].next.state;
    return s < 0 ? kEmpty
                 : controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(s)].name;
}

float Animator::GetCurrentStateNormalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    return static_cast<float>(layers_[static_cast<size_t>(layer)].current.normalized);
}

float Animator::GetTransitionProgress(int layer) const {
    if (!IsInTransition(layer)) return 0.0f;
    const auto& L = layers_[static_cast<size_t>(layer)];
    return std::clamp(L.elapsed / L.duration, 0.0f, 1.0f);
}

// ---- Transitions -----------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // All conditions must hold, and an empty list holds, which lets a transition with only an exit
    // time fire. If and Trigger test alike; they differ in StartTransition, which clears triggers.
    for (const auto& c : t.conditions) {
        const float v = values_[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::Trigger:
            ok = v != 0.0f;
            break;
        case AnimatorConditionMode::IfNot:
            ok = v == 0.0f;
            break;
        case AnimatorConditionMode::Greater:
            ok = v > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = v < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            ok = v == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            ok = v != c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorState& st, const Playback& p, float exitTime) const {
    if (p.normalized < exitTime) return false;
    // Once past the point, a non-looping state, or an exit time of 1 or more, keeps answering
    // true. A looping state answers true only after the step that crosses it: with exit time 0.75,
    // moving from 1.7 to 1.8 changes the floor from 0 to 1, while 1.8 to 1.9 leaves it at 1.
    if (!st.looping || exitTime >= 1.0f) return true;
    // A repeating state passes the exit point once per cycle.
    return std::floor(p.normalized - exitTime) != std::floor(p.previous - exitTime);
}

// Clears the triggers only of the transition that fires. Values are shared by all layers, so a
// later layer tested in the same frame finds them already cleared.
void Animator::StartTransition(int layer, const AnimatorTransition& t) {
    for (const auto& c : t.conditions)
        if (c.mode == AnimatorConditionMode::Trigger) values_[static_cast<size_t>(c.parameter)] = 0.0f;
    EnterState(layers_[static_cast<size_t>(layer)], t.to, t.offset, t.duration);
}

// Starts at most one transition per call, the first in list order that qualifies, with any-state
// transitions ahead of the state's own.
void Animator::TestTransitions(int layer) {
    const AnimatorLayer& def = controller_->layers[static_cast<size_t>(layer)];
    LayerState& L = layers_[static_cast<size_t>(layer)];
    if (L.current.state < 0) return;
    // During a cross-fade the destination counts as the present state; otherwise an any-state
    // condition that stays true would restart the same fade each frame.
    const int heading = L.inTransition ? L.next.state : L.current.state;
    for (const auto& t : def.anyStateTransitions) {
        if (!t.canTransitionToSelf && t.to == heading) continue;
        if (ConditionsHold(t)) {
            StartTransition(layer, t);
            return;
        }
    }
    // Only any-state transitions can interrupt a cross-fade here; a state's own wait until it
    // ends.
    if (L.inTransition) return;
    const AnimatorState& st = def.states[static_cast<size_t>(L.current.state)];
    for (const auto& t : st.transitions) {
        if (t.hasExitTime && !ExitTimeReached(st, L.current, t.exitTime)) continue;
        if (ConditionsHold(t)) {
            StartTransition(layer, t);
            return;
        }
    }
}

// ---- Playback and posing ---------------------------------------------------------------------

void Animator::ComputeWeights(const AnimatorMotion& m, float weight, int& leaf) const {
    // Writes one weight per clip, depth first, in the order of the state's leafClips. Children of
    // weight zero are still visited, because skipping one would shift the index of those after it.
    if (m.clip >= 0) {
        leafWeights_[static_cast<size_t>(leaf++)] = weight;
        return;
    }
    const size_t n = m.children.size();
    if (n == 0) return;
    const float p = m.parameter >= 0 ? values_[static_cast<size_t>(m.parameter)] : 0.0f;
    size_t lo = 0, hi = 0;
    float f = 0.0f;
    // Thresholds must ascend, as the reader sorts them. With thresholds 0, 2 and 6 and a value of
    // 3, lo is 1, hi is 2 and f is (3 - 2) / (6 - 2) = 0.25, giving weights 0, 0.75 and 0.25.
    // Values outside the range take the nearest end child alone.
    if (p <= m.children.front().threshold) {
        lo = hi = 0;
    } else if (p >= m.children.back().threshold) {
        lo = hi = n - 1;
    } else {
        for (size_t i = 0; i + 1 < n; ++i) {
            const float a = m.children[i].threshold, b = m.children[i + 1].threshold;
            // The half-open test also rules out equal thresholds, so b - a is not zero.
            if (p >= a && p < b) {
                lo = i;
                hi = i + 1;
                f = (p - a) / (b - a);
                break;
            }
        }
    }
    for (size_t i = 0; i < n; ++i) {
        float w = 0.0f;
        if (i == lo) w += lo == hi ? 1.0f : 1.0f - f;
        if (i == hi && lo != hi) w += f;
        ComputeWeights(m.children[i], weight * w, leaf);
    }
}

double Animator::StateLength(const AnimatorState& st) const {
    double len = 0.0;
    for (size_t i = 0; i < st.leafClips.size(); ++i) {
        const auto& clip = controller_->clips[static_cast<size_t>(st.leafClips[i])];
        len += static_cast<double>(leafWeights_[i]) * clip->length();
    }
    return len > 1e-6 ? len : 1.0;
}

// Steps one normalized clock for the whole state, so blended clips of different lengths stay in
// phase. With dt 0.1, speed 2 and length 2 s it moves by 0.1.
void Animator::Advance(int /*layer*/, const AnimatorState& st, Playback& p, double dt, bool fireEvents) {
    int leaf = 0;
    ComputeWeights(st.motion, 1.0f, leaf);
    p.previous = p.normalized;
    p.normalized += dt * st.speed / StateLength(st);
    if (fireEvents) {
        for (size_t i = 0; i < st.leafClips.size(); ++i) {
            if (leafWeights_[i] <= 0.0f) continue;
            const AnimationClip* clip = controller_->clips[static_cast<size_t>(st.leafClips[i])].get();
            if (clip->events().empty()) continue;
            const double len = clip->length();
            clip->ForEachEventCrossed(p.previous * len, p.normalized * len, p.fresh, [&](int index) {
                pending_.push_back(PendingEvent{clip, index});
            });
        }
    }
    // Cleared even when events are off, so a layer that becomes visible later does not replay its
    // starting events.
    p.fresh = false;
}

void Animator::PoseState(const AnimatorState& st, const Playback& p, float weight) {
    if (weight <= 0.0f || st.leafClips.empty()) return;
    int leaf = 0;
    // Advance may have filled the shared weights for the other state of a cross-fade, so they are
    // computed again.
    ComputeWeights(st.motion, 1.0f, leaf);
    for (size_t i = 0; i < st.leafClips.size(); ++i) {
        const float w = weight * leafWeights_[i];
        if (w <= 0.0f) continue;
        const int clipIndex = st.leafClips[i];
        const AnimationClip& clip = *controller_->clips[static_cast<size_t>(clipIndex)];
        const float t = clip.WrapTime(p.normalized * clip.length());
        bindings_.Accumulate(clipIndex, clip, t, w);
    }
}

void Animator::EnsureBound() {
    Transform* root = avatarRoot();
    // Nothing is rebuilt while the bindings still belong to the current root. The clip list keeps
    // the controller's order, matching the indices PoseState passes on.
    if (bindings_.IsBoundTo(root)) return;
    std::vector<const AnimationClip*> clips;
    clips.reserve(controller_->clips.size());
    for (const auto& c : controller_->clips)
        clips.push_back(c.get());
    bindings_.Bind(root, clips,
                   "Animator on '" + (gameObject() ? gameObject()->name : std::string("?")) + "'");
}

void Animator::Evaluate(float deltaTime) {
    if (!controller_ || layers_.empty() || !gameObject()) return;
    // Handlers may swap the controller: keep this one alive until the events are delivered.
    const std::shared_ptr<const AnimatorController> ctrl = controller_;
    EnsureBound();
    // Negative time or speed counts as zero, so dt is never negative.
    const double dt = static_cast<double>(std::max(0.0f, deltaTime)) * std::max(0.0f, speed);
    pending_.clear();
    bindings_.BeginFromRest();
    for (int li = 0; li < layerCount(); ++li) {
        TestTransitions(li);
        LayerState& L = layers_[static_cast<size_t>(li)];
        if (L.current.state < 0) continue;
        const AnimatorLayer& def = ctrl->layers[static_cast<size_t>(li)];
        // A layer at weight zero keeps changing states and advancing, but neither poses nor raises
        // events.
        const bool visible = li == 0 || L.weight > 0.0f;
        Advance(li, def.states[static_cast<size_t>(L.current.state)], L.current, dt, visible);
        if (L.inTransition) {
            Advance(li, def.states[static_cast<size_t>(L.next.state)], L.next, dt, visible);
            L.elapsed += static_cast<float>(dt);
            if (L.elapsed >= L.duration) {
                // The destination keeps its clock when it becomes current, and the pose below uses
                // it at full weight in this same frame.
                L.current = L.next;
                L.next = Playback{};
                L.inTransition = false;
            }
        }
        if (!visible) continue;
        bindings_.BeginLayer();
        if (L.inTransition) {
            const float p = std::clamp(L.elapsed / L.duration, 0.0f, 1.0f);
            PoseState(def.states[static_cast<size_t>(L.current.state)], L.current, 1.0f - p);
            PoseState(def.states[static_cast<size_t>(L.next.state)], L.next, p);
        } else {
            PoseState(def.states[static_cast<size_t>(L.current.state)], L.current, 1.0f);
        }
        if (li == 0)
            bindings_.EndBaseLayer();
        else if (def.blending == AnimatorLayerBlending::Additive)
            bindings_.EndAdditiveLayer(L.weight);
        else
            bindings_.EndOverrideLayer(L.weight);
    }
    // The pose is applied before events go out, so handlers see this frame's rig.
    bindings_.Apply();
    if (pending_.empty()) return;
    GameObject* go = gameObject();
    // Handlers may change this animator: the event is copied and the size read again on every
    // pass.
    for (size_t i = 0; i < pending_.size(); ++i) {
        const PendingEvent e = pending_[i];
        detail::DispatchAnimationEvent(*go, e.clip->events()[static_cast<size_t>(e.index)]);
    }
    pending_.clear();
}

} // namespace engine
