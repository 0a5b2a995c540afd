#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimatorController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace animtest {

/// A clip holding one property of one target at a value (two flat keys, so it reads v throughout).
inline std::shared_ptr<engine::AnimationClip> Hold(const std::string& name, float v, float length = 1.0f,
                                                   engine::WrapMode mode = engine::WrapMode::Loop,
                                                   const std::string& path = "Bone",
                                                   const std::string& property = "localPosition.x") {
    auto clip = std::make_shared<engine::AnimationClip>(name, mode, length);
    clip->SetCurve(path, property,
                   engine::AnimationCurve{engine::Keyframe(0, v), engine::Keyframe(length, v)});
    return clip;
}

/// A clip moving one property linearly from a to b over its length.
inline std::shared_ptr<engine::AnimationClip> Ramp(const std::string& name, float a, float b, float length,
                                                   engine::WrapMode mode, const std::string& path = "Bone",
                                                   const std::string& property = "localPosition.x") {
    auto clip = std::make_shared<engine::AnimationClip>(name, mode, length);
    clip->SetCurve(path, property, engine::AnimationCurve::Linear(0, a, length, b));
    return clip;
}

/// Builds a controller from JSON text whose states play the given clips.
inline std::shared_ptr<const engine::AnimatorController>
Controller(const std::string& json, const std::vector<std::shared_ptr<engine::AnimationClip>>& clips) {
    auto lookup = [clips](const std::string& n) -> std::shared_ptr<const engine::AnimationClip> {
        for (const auto& c : clips)
            if (c->name == n) return c;
        return nullptr;
    };
    auto r = engine::AnimatorController::FromText(json, "test.controller", lookup);
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? r.value() : nullptr;
}

/// Records every animation event its object receives, as "function:argument".
class EventRecorder : public engine::Component, public engine::AnimationEventListener {
public:
    std::vector<std::string> seen;
    void OnAnimationEvent(const engine::AnimationEvent& e) override {
        seen.push_back(e.stringParameter.empty() ? e.functionName : e.functionName + ":" + e.stringParameter);
    }
};

} // namespace animtest
