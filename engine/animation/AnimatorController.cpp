/*
 * Builds an AnimatorController from JSON, turning references by name into indices. FromText and
 * LoadFile parse their input and hand it to ControllerFromDocument, which runs ReadController over
 * a ControllerReader that carries the error state, the clip lookup and the controller being
 * filled. Parameters must be read before layers, and a layer's states before its transitions,
 * since names are looked up in what is already stored. Finish comes last and derives the per-state
 * clip lists the animator plays from. The first step that returns false ends the read, and the
 * partly filled controller is discarded.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimationReaders.h"

#include <algorithm>

namespace engine {

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

// When two layers share a name, the lower index wins.
int AnimatorController::FindLayer(std::string_view layerName) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

// State names are looked up within one layer, so different layers may reuse a name. A layer index
// out of range gives -1, like an unknown name.
int AnimatorController::FindState(int layer, std::string_view stateName) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// Clips are compared by pointer, so a clip used by several motions is stored once as long as the
// lookup returns the same object. Entries are only appended here, which keeps indices handed out
// earlier valid.
int AnimatorController::AddClip(std::shared_ptr<const AnimationClip> clip) {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i] == clip) return static_cast<int>(i);
    clips.push_back(std::move(clip));
    return static_cast<int>(clips.size() - 1);
}

namespace {

// Lists clip indices depth first, the order in which the animator's ComputeWeights writes its
// weights, so the two walks must stay alike. A clip used twice in a blend is listed twice, once
// for each weight.
void CollectLeaves(const AnimatorMotion& m, std::vector<int>& out) {
    if (m.clip >= 0) out.push_back(m.clip);
    for (const auto& c : m.children)
        CollectLeaves(c, out);
}

using jsonfields::FieldReader;
using nlohmann::json;

// Reads the parts of a controller straight into ctrl. The struct holds references, so the lookup
// and the controller must outlive it. Each method gets the path of its field, such as one ending
// in .blend.children[1], to place errors.
struct ControllerReader {
    FieldReader r;
    const ClipLookup& lookup;
    AnimatorController& ctrl;

    bool Motion(const json& obj, const std::string& field, AnimatorMotion& out, int depth) {
        const bool hasClip = obj.contains("clip");
        const bool hasBlend = obj.contains("blend");
        if (hasClip && hasBlend) return r.Fail(field, "give either \"clip\" or \"blend\", not both");
        if (hasClip) {
            std::string clipName;
            if (!r.Required(obj, "clip", field + ".clip", clipName)) return false;
            // An empty lookup function finds no clip, so any clip name then fails with the message
            // below.
            auto clip = lookup ? lookup(clipName) : nullptr;
            if (!clip) return r.Fail(field + ".clip", "no clip named \"" + clipName + "\"");
            out.clip = ctrl.AddClip(std::move(clip));
            return true;
        }
        if (!hasBlend) return true; // an empty state
        // A state's motion has depth 0, so nine blends may nest and a tenth is refused. The limit
        // bounds the recursion, whose depth the document would otherwise decide.
        if (depth > 8) return r.Fail(field + ".blend", "blends nest too deeply");
        const json& blend = obj["blend"];
        const std::string bf = field + ".blend";
        if (!r.Object(blend, bf)) return false;
        std::string param;
        if (!r.Required(blend, "parameter", bf + ".parameter", param)) return false;
        out.parameter = ctrl.FindParameter(param);
        if (out.parameter < 0) return r.Fail(bf + ".parameter", "no parameter named \"" + param + "\"");
        // Blending compares the value with numeric thresholds, which a bool or trigger does not
        // suit.
        const auto type = ctrl.parameters[static_cast<size_t>(out.parameter)].type;
        if (type != AnimatorParameterType::Float && type != AnimatorParameterType::Int)
            return r.Fail(bf + ".parameter",
                          "\"" + param + "\" must be a float or int parameter to blend on");
        const json* children = r.OptionalList(blend, "children", bf + ".children");
        // A null list can mean absent or malformed; checking failed() first keeps the original
        // error from being replaced by the message below.
        if (r.failed()) return false;
        if (!children || children->empty())
            return r.Fail(bf + ".children", "expected a list of at least one child");
        for (size_t i = 0; i < children->size(); ++i) {
            const std::string cf = bf + ".children[" + std::to_string(i) + "]";
            const json& c = (*children)[i];
            if (!r.Object(c, cf)) return false;
            AnimatorMotion child;
            if (!r.Required(c, "threshold", cf + ".threshold", child.threshold)) return false;
            // Motion accepts neither key as an empty state, but a blend child must supply
            // something to weigh, so it is checked here.
            if (!c.contains("clip") && !c.contains("blend"))
                return r.Fail(cf, "expected \"clip\" or \"blend\"");
            if (!Motion(c, cf, child, depth + 1)) return false;
            out.children.push_back(std::move(child));
        }
        // ComputeWeights needs ascending thresholds: children given as 6, 0, 2 become 0, 2, 6. The
        // stable sort leaves children with equal thresholds in file order.
        std::stable_sort(
            out.children.begin(), out.children.end(),
            [](const AnimatorMotion& a, const AnimatorMotion& b) { return a.threshold < b.threshold; });
        return true;
    }

    bool Conditions(const json& obj, const std::string& field, AnimatorTransition& t) {
        const json* conds = r.OptionalList(obj, "conditions", field + ".conditions");
        if (r.failed()) return false;
        if (!conds) return true;
        for (size_t i = 0; i < conds->size(); ++i) {
            const std::string cf = field + ".conditions[" + std::to_string(i) + "]";
            const json& c = (*conds)[i];
            if (!r.Object(c, cf)) return false;
            std::string param, mode;
            if (!r.Required(c, "parameter", cf + ".parameter", param) ||
                !r.Optional(c, "mode", cf + ".mode", mode))
                return false;
            AnimatorCondition cond;
            cond.parameter = ctrl.FindParameter(param);
            if (cond.parameter < 0) return r.Fail(cf + ".parameter", "no parameter named \"" + param + "\"");
            const auto type = ctrl.parameters[static_cast<size_t>(cond.parameter)].type;
            // Triggers and bools have one natural test to default to; a number needs a mode, as no
            // comparison is implied.
            if (mode.empty()) {
                if (type == AnimatorParameterType::Trigger)
                    mode = "trigger";
                else if (type == AnimatorParameterType::Bool)
                    mode = "if";
                else
                    return r.FailMissing(cf + ".mode",
                                         "expected greater, less, equals or notEqual for \"" + param + "\"");
            }
            bool fits = false;
            // A plain "if" on a trigger becomes Trigger mode, because only that mode makes
            // StartTransition consume the trigger. Kept as If, the trigger would stay set and
            // could fire again.
            if (mode == "trigger" || (mode == "if" && type == AnimatorParameterType::Trigger)) {
                cond.mode = AnimatorConditionMode::Trigger;
                fits = type == AnimatorParameterType::Trigger;
            } else if (mode == "if" || mode == "ifNot") {
                cond.mode = mode == "if" ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot;
                fits = type == AnimatorParameterType::Bool;
            } else if (mode == "greater" || mode == "less") {
                cond.mode = mode == "greater" ? AnimatorConditionMode::Greater : AnimatorConditionMode::Less;
                fits = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
            } else if (mode == "equals" || mode == "notEqual") {
                cond.mode =
                    mode == "equals" ? AnimatorConditionMode::Equals : AnimatorConditionMode::NotEqual;
                // Equality is limited to ints, which the animator rounds in SetFloat; an exact
                // comparison with a continuously varying float would rarely match.
                fits = type == AnimatorParameterType::Int;
            } else {
                return r.Fail(cf + ".mode",
                              "expected trigger, if, ifNot, greater, less, equals or notEqual, found \"" +
                                  mode + "\"");
            }
            if (!fits)
                return r.Fail(cf + ".mode", "\"" + mode + "\" does not fit the parameter \"" + param + "\"");
            // The four comparing modes need a number to compare with; the others ignore threshold,
            // so it is not asked for.
            if (cond.mode == AnimatorConditionMode::Greater || cond.mode == AnimatorConditionMode::Less ||
                cond.mode == AnimatorConditionMode::Equals || cond.mode == AnimatorConditionMode::NotEqual) {
                if (!r.Required(c, "threshold", cf + ".threshold", cond.threshold)) return false;
            }
            t.conditions.push_back(cond);
        }
        return true;
    }

    // Checks and fills one transition of a layer. The layer's states must already be in ctrl,
    // since the target name is resolved with FindState.
    bool Transition(const json& obj, const std::string& field, int layer, bool anyState,
                    AnimatorTransition& t) {
        std::string to;
        if (!r.Required(obj, "to", field + ".to", to)) return false;
        t.to = ctrl.FindState(layer, to);
        if (t.to < 0) return r.Fail(field + ".to", "no state named \"" + to + "\" in this layer");
        if (!r.Optional(obj, "duration", field + ".duration", t.duration) ||
            !r.Optional(obj, "offset", field + ".offset", t.offset) ||
            !r.Optional(obj, "canTransitionToSelf", field + ".canTransitionToSelf", t.canTransitionToSelf))
            return false;
        // Zero is allowed and means an immediate switch, with no cross-fade.
        if (t.duration < 0) return r.Fail(field + ".duration", "must not be negative");
        if (t.offset < 0) return r.Fail(field + ".offset", "must not be negative");
        // The key's presence sets hasExitTime, so an exit time of 0 is still distinct from none.
        // Any-state transitions refuse it because the animator tests them by conditions alone.
        if (obj.contains("exitTime")) {
            if (anyState) return r.Fail(field + ".exitTime", "any-state transitions have no exit time");
            if (!r.Optional(obj, "exitTime", field + ".exitTime", t.exitTime)) return false;
            if (t.exitTime < 0) return r.Fail(field + ".exitTime", "must not be negative");
            t.hasExitTime = true;
        }
        if (!Conditions(obj, field, t)) return false;
        // An empty condition list holds at once, so without an exit time the transition would fire
        // the first time it is tested.
        if (t.conditions.empty() && !t.hasExitTime)
            return r.Fail(field, "a transition needs conditions or an exit time");
        return true;
    }

    // Reads a layer in two passes: names into a local layer, then motions and transitions once
    // that layer is in ctrl. index must equal the position the layer takes there, as the FindState
    // calls use it.
    bool Layer(const json& obj, const std::string& field, int index) {
        if (!r.Object(obj, field)) return false;
        AnimatorLayer layer;
        if (!r.Required(obj, "name", field + ".name", layer.name) ||
            !r.Optional(obj, "weight", field + ".weight", layer.defaultWeight))
            return false;
        // The base layer weighs 1 whatever the file says, as in Animator::SetController.
        if (index == 0) layer.defaultWeight = 1;
        layer.defaultWeight = std::clamp(layer.defaultWeight, 0.0f, 1.0f);
        std::string blending = "override";
        if (!r.Optional(obj, "blending", field + ".blending", blending)) return false;
        if (blending == "override")
            layer.blending = AnimatorLayerBlending::Override;
        else if (blending == "additive")
            layer.blending = AnimatorLayerBlending::Additive;
        else
            return r.Fail(field + ".blending", "expected override or additive, found \"" + blending + "\"");

        const json* states = r.OptionalList(obj, "states", field + ".states");
        if (r.failed()) return false;
        if (!states || states->empty())
            return r.Fail(field + ".states", "expected a list of at least one state");
        // Names first, so transitions may point at later states.
        for (size_t i = 0; i < states->size(); ++i) {
            const std::string sf = field + ".states[" + std::to_string(i) + "]";
            const json& s = (*states)[i];
            if (!r.Object(s, sf)) return false;
            AnimatorState st;
            if (!r.Required(s, "name", sf + ".name", st.name)) return false;
            if (st.name.empty()) return r.Fail(sf + ".name", "must not be empty");
            // States are found by name and the first match wins, so a duplicate could not be
            // reached.
            for (const auto& other : layer.states)
                if (other.name == st.name)
                    return r.Fail(sf + ".name", "a second state named \"" + st.name + "\"");
            layer.states.push_back(std::move(st));
        }
        // Stored now because FindState searches ctrl.layers. L stays valid for the rest of the
        // method, as no further layer is added before it returns.
        ctrl.layers.push_back(std::move(layer));
        AnimatorLayer& L = ctrl.layers.back();
        for (size_t i = 0; i < states->size(); ++i) {
            const std::string sf = field + ".states[" + std::to_string(i) + "]";
            const json& s = (*states)[i];
            AnimatorState& st = L.states[i];
            if (!r.Optional(s, "speed", sf + ".speed", st.speed)) return false;
            if (st.speed < 0) return r.Fail(sf + ".speed", "must not be negative");
            if (!Motion(s, sf, st.motion, 0)) return false;
        }
        std::string def;
        if (!r.Optional(obj, "defaultState", field + ".defaultState", def)) return false;
        if (!def.empty()) {
            L.defaultState = ctrl.FindState(index, def);
            if (L.defaultState < 0) return r.Fail(field + ".defaultState", "no state named \"" + def + "\"");
        }
        if (const json* any = r.OptionalList(obj, "anyState", field + ".anyState")) {
            for (size_t i = 0; i < any->size(); ++i) {
                const std::string tf = field + ".anyState[" + std::to_string(i) + "]";
                if (!r.Object((*any)[i], tf)) return false;
                AnimatorTransition t;
                if (!Transition((*any)[i], tf, index, true, t)) return false;
                L.anyStateTransitions.push_back(std::move(t));
            }
        }
        // As with the other lists, null may also mean a malformed one, which must stop the read
        // here.
        if (r.failed()) return false;
        // Transitions are listed per layer and filed under their source state. Their file order is
        // kept, and it decides which one fires when several qualify.
        if (const json* trans = r.OptionalList(obj, "transitions", field + ".transitions")) {
            for (size_t i = 0; i < trans->size(); ++i) {
                const std::string tf = field + ".transitions[" + std::to_string(i) + "]";
                const json& tj = (*trans)[i];
                if (!r.Object(tj, tf)) return false;
                std::string from;
                if (!r.Required(tj, "from", tf + ".from", from)) return false;
                const int fromIndex = ctrl.FindState(index, from);
                if (fromIndex < 0)
                    return r.Fail(tf + ".from", "no state named \"" + from + "\" in this layer");
                AnimatorTransition t;
                if (!Transition(tj, tf, index, false, t)) return false;
                L.states[static_cast<size_t>(fromIndex)].transitions.push_back(std::move(t));
            }
        }
        return !r.failed();
    }
};

} // namespace

// Derives leafClips and looping from the motions, so it must run after the last change to motions
// or clips and before playback. Clearing first lets it be run again.
void AnimatorController::Finish() {
    for (auto& layer : layers) {
        for (auto& st : layer.states) {
            st.leafClips.clear();
            CollectLeaves(st.motion, st.leafClips);
            // A state loops only if it has a clip and all its clips loop. One non-looping clip in
            // a blend is enough for ExitTimeReached to stop treating the exit point as once per
            // cycle.
            st.looping = !st.leafClips.empty();
            for (int c : st.leafClips) {
                const auto& clip = clips[static_cast<size_t>(c)];
                if (!clip || !clip->isLooping()) st.looping = false;
            }
        }
    }
}

namespace {

// One parameter of a controller file.
bool ReadParameter(FieldReader& r, const json& p, const std::string& pf, const AnimatorController& ctrl,
                   AnimatorParameter& param) {
    if (!r.Object(p, pf)) return false;
    std::string ptype;
    if (!r.Required(p, "name", pf + ".name", param.name) || !r.Required(p, "type", pf + ".type", ptype))
        return false;
    if (param.name.empty()) return r.Fail(pf + ".name", "must not be empty");
    if (ctrl.FindParameter(param.name) >= 0)
        return r.Fail(pf + ".name", "a second parameter named \"" + param.name + "\"");
    if (ptype == "float")
        param.type = AnimatorParameterType::Float;
    else if (ptype == "int")
        param.type = AnimatorParameterType::Int;
    else if (ptype == "bool")
        param.type = AnimatorParameterType::Bool;
    else if (ptype == "trigger")
        param.type = AnimatorParameterType::Trigger;
    else
        return r.Fail(pf + ".type",
                      "expected float, int, bool or trigger, found " + jsonfields::Found(p["type"]));
    // Values are kept as floats, so true becomes 1 and false 0. A trigger with a default is
    // refused, whatever the value.
    if (p.contains("default")) {
        const auto& d = p["default"];
        if (param.type == AnimatorParameterType::Bool && d.is_boolean())
            param.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
        else if ((param.type == AnimatorParameterType::Float || param.type == AnimatorParameterType::Int) &&
                 d.is_number())
            param.defaultValue = d.get<float>();
        else
            return r.Fail(pf + ".default",
                          "does not fit a " + ptype + " parameter, found " + jsonfields::Found(d));
    }
    return true;
}

bool ReadController(ControllerReader& cr, const json& document) {
    FieldReader& r = cr.r;
    AnimatorController& ctrl = cr.ctrl;
    if (!r.Object(document, "(file)")) return false;
    std::string type;
    if (!r.Optional(document, "type", "type", type)) return false;
    if (!type.empty() && type != "AnimatorController")
        return r.Fail("type",
                      "expected \"AnimatorController\", found " + jsonfields::Found(document["type"]));
    if (!r.Required(document, "name", "name", ctrl.name)) return false;

    if (const json* params = r.OptionalList(document, "parameters", "parameters")) {
        for (size_t i = 0; i < params->size(); ++i) {
            AnimatorParameter param;
            if (!ReadParameter(r, (*params)[i], jsonfields::ItemPath("parameters", i), ctrl, param))
                return false;
            ctrl.parameters.push_back(std::move(param));
        }
    }
    if (r.failed()) return false;

    const json* layers = r.OptionalList(document, "layers", "layers");
    if (r.failed()) return false;
    if (!layers || layers->empty()) return r.Fail("layers", "expected a list of at least one layer");
    // Layers are read in order, so i is also the position each one takes in ctrl.layers, as Layer
    // expects.
    for (size_t i = 0; i < layers->size(); ++i)
        if (!cr.Layer((*layers)[i], jsonfields::ItemPath("layers", i), static_cast<int>(i))) return false;
    ctrl.Finish();
    return true;
}

} // namespace

Result<std::shared_ptr<AnimatorController>> detail::ControllerFromDocument(const nlohmann::json& document,
                                                                           const std::string& source,
                                                                           const ClipLookup& lookup) {
    using Loaded = Result<std::shared_ptr<AnimatorController>>;
    auto ctrl = std::make_shared<AnimatorController>();
    // lookup and *ctrl are held by reference for this call only; the reader ends with the
    // function, while ctrl is moved out to the caller.
    ControllerReader cr{FieldReader(source), lookup, *ctrl};
    if (!ReadController(cr, document)) return Loaded::Fail(cr.r.error());
    return Loaded::Ok(std::move(ctrl));
}

Result<std::shared_ptr<AnimatorController>>
AnimatorController::FromText(std::string_view text, const std::string& source, const ClipLookup& lookup) {
    // A parse error is passed on as it is, before a controller is created.
    auto document = jsonfields::ParseText(text, source);
    if (!document) return Result<std::shared_ptr<AnimatorController>>::Fail(document.error());
    return detail::ControllerFromDocument(document.value(), source, lookup);
}

Result<std::shared_ptr<AnimatorController>> AnimatorController::LoadFile(const std::string& path,
                                                                         const ClipLookup& lookup) {
    // The path doubles as the source name given to the reader.
    auto document = jsonfields::ParseFile(path);
    if (!document) return Result<std::shared_ptr<AnimatorController>>::Fail(document.error());
    return detail::ControllerFromDocument(document.value(), path, lookup);
}

} // namespace engine
