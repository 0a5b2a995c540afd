#pragma once

// A state-machine description shared by every Animator that uses it: parameters, layers,
// states that play a clip or a 1-D blend of clips, and transitions between states.
//
// Controller file (assets/animation/<Name>.controller, JSON):
//
//   {
//     "type": "AnimatorController",
//     "name": "Fighter",
//     "parameters": [
//       { "name": "Running", "type": "bool", "default": false },     // bool | float | int | trigger
//       { "name": "FightIdleDirection", "type": "float", "default": 0 },
//       { "name": "Punch", "type": "trigger" }
//     ],
//     "layers": [
//       { "name": "Base",
//         "weight": 1,                       // starting weight (layer 0 always weighs 1)
//         "blending": "override",            // override | additive (additive adds the difference from rest)
//         "defaultState": "Idle",            // optional, defaults to the first state
//         "states": [
//           { "name": "Idle", "clip": "Fighter_Idle", "speed": 1 },
//           { "name": "Guard", "blend": { "parameter": "FightIdleDirection",
//               "children": [ { "threshold": 0, "clip": "GuardR" },
//                             { "threshold": 1, "blend": { ... } } ] } },   // blends nest
//           { "name": "Empty" }              // no motion: the layer leaves the pose alone
//         ],
//         "anyState": [ { "to": "Hit", "conditions": [ { "parameter": "TakeDamage" } ],
//                         "duration": 0.05, "canTransitionToSelf": true } ],
//         "transitions": [
//           { "from": "Idle", "to": "Run", "duration": 0.15,
//             "conditions": [ { "parameter": "Running", "mode": "if" } ] },
//           { "from": "Punch", "to": "Empty", "exitTime": 0.9, "duration": 0.1 }
//         ] }
//     ]
//   }
//
// Condition modes: trigger (the default for trigger parameters), if / ifNot (bools; "if" is
// the default for bools), greater / less with "threshold" (floats and ints), equals / notEqual
// (ints). A transition fires when all its conditions hold and, with "exitTime" (a fraction of
// the state's length; 1 = its end), once the state's normalised time has reached that point;
// the triggers it tested are then consumed. "duration" is the cross-fade in seconds and
// "offset" the normalised time the destination starts at. Any-state transitions are tested
// first, every frame, and may interrupt a cross-fade; ordinary transitions wait until the
// state is no longer cross-fading.

#include "engine/animation/AnimationClip.h"
#include "engine/core/Result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Kind of an animator parameter.
enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

/// A named value that the game sets and transitions test.
struct AnimatorParameter {
    /// Name the game uses ("Running", "Punch", ...).
    std::string name;
    /// Its kind.
    AnimatorParameterType type = AnimatorParameterType::Float;
    /// Starting value (floats and ints; bools and triggers read it as 0 or 1).
    float defaultValue = 0;
};

/// How a condition compares its parameter.
enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual, Trigger };

/// One test of a transition.
struct AnimatorCondition {
    /// Index of the tested parameter.
    int parameter = -1;
    /// The comparison.
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    /// The value compared against (greater, less, equals, notEqual).
    float threshold = 0;
};

/// A move from one state to another.
struct AnimatorTransition {
    /// Index of the destination state in its layer.
    int to = -1;
    /// Every condition must hold.
    std::vector<AnimatorCondition> conditions;
    /// Whether the transition also waits for a point in the source state.
    bool hasExitTime = false;
    /// That point, as a fraction of the source state's length.
    float exitTime = 1;
    /// Cross-fade length in seconds (0 switches at once).
    float duration = 0;
    /// Normalised time at which the destination starts.
    float offset = 0;
    /// For any-state transitions: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;
};

/// One node of a state's motion: a clip, or a 1-D blend of child nodes on a parameter.
struct AnimatorMotion {
    /// Index of the clip in the controller's clip list (-1 for a blend or no motion).
    int clip = -1;
    /// Parameter that positions the blend (-1 for a clip).
    int parameter = -1;
    /// Threshold of this node inside its parent blend.
    float threshold = 0;
    /// Children of a blend, by ascending threshold.
    std::vector<AnimatorMotion> children;
};

/// One state of a layer.
struct AnimatorState {
    /// Name used by Play and in tests.
    std::string name;
    /// What the state plays (a node without clip and children plays nothing).
    AnimatorMotion motion;
    /// Playback speed multiplier.
    float speed = 1;
    /// Outgoing transitions, tested in order.
    std::vector<AnimatorTransition> transitions;
    /// Clips played by the motion, in blend order (leaves of the motion tree).
    std::vector<int> leafClips;
    /// Whether its clips repeat (every leaf clip loops).
    bool looping = false;
};

/// How a layer combines with the layers below it.
enum class AnimatorLayerBlending : std::uint8_t { Override, Additive };

/// One layer: its own state machine, blended over the layers below by its weight.
struct AnimatorLayer {
    /// Name of the layer.
    std::string name;
    /// Starting weight.
    float defaultWeight = 1;
    /// Override or additive.
    AnimatorLayerBlending blending = AnimatorLayerBlending::Override;
    /// Index of the state the layer starts in.
    int defaultState = 0;
    /// The states.
    std::vector<AnimatorState> states;
    /// Transitions that may leave any state, tested before the state's own.
    std::vector<AnimatorTransition> anyStateTransitions;
};

/// Finds a clip by name while a controller is read.
using ClipLookup = std::function<std::shared_ptr<const AnimationClip>(const std::string& name)>;

/// Parameters, layers, states and transitions of an animator, with the clips its states play.
class AnimatorController {
public:
    /// Name of the controller.
    std::string name;
    /// The parameters.
    std::vector<AnimatorParameter> parameters;
    /// The layers; layer 0 is the base.
    std::vector<AnimatorLayer> layers;
    /// Every clip a state plays (states refer to them by index).
    std::vector<std::shared_ptr<const AnimationClip>> clips;

    /// Index of a parameter by name, or -1.
    int FindParameter(std::string_view parameterName) const;
    /// Index of a layer by name, or -1.
    int FindLayer(std::string_view layerName) const;
    /// Index of a state in a layer by name, or -1.
    int FindState(int layer, std::string_view stateName) const;
    /// Adds a clip to the clip list (once) and returns its index.
    int AddClip(std::shared_ptr<const AnimationClip> clip);
    /// Fills every state's leaf list and looping flag; call after building a controller in code.
    void Finish();

    /// Builds a controller from the text of a controller file (source names it in messages); clips
    /// are found through lookup.
    static Result<std::shared_ptr<AnimatorController>>
    FromText(std::string_view text, const std::string& source, const ClipLookup& lookup);
    /// Reads a controller file.
    static Result<std::shared_ptr<AnimatorController>> LoadFile(const std::string& path,
                                                                const ClipLookup& lookup);
};

} // namespace engine
