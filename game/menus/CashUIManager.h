#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

/// Shows the player's `Cash` ("PlayerMoney") as a whole number, following every change.
class CashUIManager : public engine::Component {
public:
    /// The read-out.
    engine::Ref<engine::Text> amountTxt;

    void Start() override;
    void OnDestroy() override;

private:
    void Show(int amount);
    bool listening_ = false;
};
