#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
class CameraNoise;
} // namespace engine

/// The camera shake explosions start: each shake drives the gameplay camera's noise gains along
/// shakeCurve for its duration. Shakes run side by side; the last one to write in a frame wins.
class ScreenShacker : public engine::Behaviour {
public:
    /// The scene's shake: the cached one while it lives, else the first found (inactive included).
    static ScreenShacker* Instance();

    /// Shake strength (a factor) over normalised time.
    engine::AnimationCurve shakeCurve;
    /// The gameplay camera.
    engine::Ref<engine::Camera> cCamera;
    /// Amplitude used by startShake.
    float test1 = 0.3f;
    /// Frequency used by startShake.
    float test2 = 0.1f;

    /// Starts a shake of the given amplitude and frequency gains over `duration` seconds.
    void CreateShake(float amplitude, float frequency, float duration);
    /// (0.3, 0.1, 0.5).
    void SmallShake() { CreateShake(0.3f, 0.1f, 0.5f); }
    /// (0.5, 0.1, 0.5).
    void MediumShake() { CreateShake(0.5f, 0.1f, 0.5f); }
    /// (1, 0.1, 0.5).
    void HeavyShake() { CreateShake(1.0f, 0.1f, 0.5f); }
    /// (test1, test2, 0.5).
    void startShake() { CreateShake(test1, test2, 0.5f); }

    /// The camera's noise component found at creation (null without one).
    engine::CameraNoise* Noise() const { return _cCameraMultiChannelPerlin.get(); }

    void Awake() override;

private:
    engine::Routine Shake(float amplitude, float frequency, float duration);

    engine::Ref<engine::CameraNoise> _cCameraMultiChannelPerlin;
};
