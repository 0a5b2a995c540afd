#pragma once

#include "engine/animation/AnimatedComponent.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/PoseBindings.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transform;

/// Plays an AnimatorController on a rig: parameters the game sets (bool, float, int, trigger),
/// layers with weights, and per layer a state machine whose states play clips or 1-D blends.
/// Every frame (after Update and the timed sequences) it tests transitions, advances the states,
/// poses the rig and then delivers the clip events passed, to the components of its own object.
/// A disabled animator (or one on an inactive object) stops posing and keeps its state.
class Animator : public AnimatedComponent {
public:
    Animator() = default;

    /// Uses a controller: parameters go to their defaults, every layer to its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// The controller in use (nullptr when none).
    const AnimatorController* controller() const { return controller_.get(); }

    /// Root under which clip paths are resolved (the animator's own object when empty).
    void SetAvatarRoot(Transform* root);
    /// The transform clip paths start from.
    Transform* avatarRoot() const;
    /// Resolves the clips' paths again on the next frame (after the rig was rebuilt).
    void Rebind() { bindings_.Clear(); }

    /// Playback speed of every layer (1 normal, 0 frozen).
    float speed = 1.0f;

    /// Sets a float (or int) parameter.
    void SetFloat(std::string_view name, float value);
    /// Reads a float (or int) parameter (0 when absent).
    float GetFloat(std::string_view name) const;
    /// Sets an int parameter.
    void SetInteger(std::string_view name, int value);
    /// Reads an int parameter (0 when absent).
    int GetInteger(std::string_view name) const;
    /// Sets a bool parameter.
    void SetBool(std::string_view name, bool value);
    /// Reads a bool parameter (false when absent).
    bool GetBool(std::string_view name) const;
    /// Sets a trigger: it stays set until a transition that tests it fires (or ResetTrigger).
    void SetTrigger(std::string_view name);
    /// Clears a trigger.
    void ResetTrigger(std::string_view name);
    /// Whether a trigger is set and not consumed yet.
    bool IsTriggerSet(std::string_view name) const;
    /// Whether the controller has a parameter of this name.
    bool HasParameter(std::string_view name) const;

    /// Number of layers.
    int layerCount() const { return static_cast<int>(layers_.size()); }
    /// Index of a layer by name, or -1.
    int GetLayerIndex(std::string_view name) const;
    /// Sets a layer's weight, limited to [0, 1] (the base layer always weighs 1).
    void SetLayerWeight(int layer, float weight);
    /// A layer's weight (0 for a layer that does not exist).
    float GetLayerWeight(int layer) const;

    /// Jumps to a state at once (no cross-fade); layer -1 takes the first layer that has the state.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    /// Cross-fades to a state over durationSeconds; layer -1 takes the first layer that has it.
    void CrossFade(std::string_view stateName, float durationSeconds, int layer = -1);

    /// Whether a layer is cross-fading between two states.
    bool IsInTransition(int layer) const;
    /// Name of the state a layer is in (the source while cross-fading); empty when none.
    const std::string& GetCurrentStateName(int layer) const;
    /// Name of the state a layer is cross-fading to; empty when not in a transition.
    const std::string& GetNextStateName(int layer) const;
    /// Normalised time of a layer's current state (1 = one full length played).
    float GetCurrentStateNormalizedTime(int layer) const;
    /// Progress of a layer's cross-fade, 0 to 1 (0 when not in a transition).
    float GetTransitionProgress(int layer) const;

    /// Advances by deltaTime seconds, poses the rig and delivers the events passed.
    void Evaluate(float deltaTime) override;

private:
    struct Playback {
        int state = -1;
        double normalized = 0;
        double previous = 0;
        bool fresh = true; // the next step includes events at its starting time
    };
    struct LayerState {
        Playback current;
        Playback next;
        bool inTransition = false;
        float elapsed = 0;
        float duration = 0;
        float weight = 1;
    };
    struct PendingEvent {
        const AnimationClip* clip;
        int index;
    };

    int Param(std::string_view name, const char* use) const;
    bool Locate(std::string_view stateName, int layer, int& li, int& si) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorState& st, const Playback& p, float exitTime) const;
    void StartTransition(int layer, const AnimatorTransition& t);
    void EnterState(LayerState& L, int state, double normalized, float duration);
    void TestTransitions(int layer);
    void ComputeWeights(const AnimatorMotion& m, float weight, int& leaf) const;
    double StateLength(const AnimatorState& st) const;
    void Advance(int layer, const AnimatorState& st, Playback& p, double dt, bool fireEvents);
    void PoseState(const AnimatorState& st, const Playback& p, float weight);
    void EnsureBound();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    std::vector<LayerState> layers_;
    Ref<Transform> avatarRoot_;
    bool hasAvatarRoot_ = false;
    detail::PoseBindings bindings_;
    mutable std::vector<float> leafWeights_;
    std::vector<PendingEvent> pending_;
    mutable std::vector<std::string> warned_;
};

} // namespace engine
