#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// Opens and closes a part of the settings: hidden on the first frame, toggled by the button.
class SettingBtn : public engine::Component {
public:
    /// The part shown and hidden.
    engine::Ref<engine::GameObject> content;

    void Start() override;
    /// The button's handler.
    void OnClick();
};
