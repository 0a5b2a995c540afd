#include "game/menus/CashUIManager.h"

#include "game/framework/Cash.h"

#include <string>

void CashUIManager::Start() {
    Show(Cash::Value());
    Cash::Register(this, &CashUIManager::Show);
    listening_ = Cash::ResourceObject != nullptr;
}

void CashUIManager::OnDestroy() {
    // The read-out may go before the scene's value manager clears the listeners.
    if (listening_ && Cash::ResourceObject) Cash::UnRegister(this, &CashUIManager::Show);
}

void CashUIManager::Show(int amount) {
    if (auto* text = amountTxt.get()) text->SetText(std::to_string(amount));
}
