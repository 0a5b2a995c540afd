#pragma once

#include "engine/core/Color.h"
#include "engine/core/Types.h"
#include "game/framework/PooledMonobehaviour.h"

#include <string>

namespace engine {
class TextLabel3D;
}

/// A short-lived floating number over the fighter: shows a hit's damage, drifts up, fades and goes
/// (back to its pool when it came from one, otherwise it is destroyed).
class WorldTextToast : public PooledMonobehaviour {
public:
    /// The label that shows the text.
    engine::Ref<engine::TextLabel3D> txtMessage;
    /// How far the number drifts up over its life, world units.
    float riseHeight = 1.2f;
    /// Sideways drift over its life, world units (gives stacked numbers some room).
    float drift = 0.0f;
    /// Size of the pop on arrival, as a factor of the normal size.
    float popScale = 1.6f;

    /// Shows the text from where the toast now stands and removes the toast 0.4 s later.
    void LoadText(const std::string& text);

    /// Seconds a toast lives.
    static constexpr float kLifetime = 0.4f;

    void Awake() override;
    void Update() override;

private:
    engine::Vector3 origin_{0, 0, 0};
    engine::Vector3 baseScale_{1, 1, 1};
    engine::Color baseColor_{1, 1, 1, 1};
    engine::Color baseOutline_{0, 0, 0, 1};
    float age_ = 0;
    bool showing_ = false;
    void Finish();
};
