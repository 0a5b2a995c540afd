#pragma once

#include "engine/core/Component.h"
#include "game/framework/GameEventBase.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

/// Collects a scene's event assets, initialises them in InitOrder and clears them when the scene goes.
/// T is the concrete manager.
template <typename T> class EventsManagerBase : public engine::Component {
public:
    /// The live manager.
    static inline T* Instance = nullptr;
    /// The collected events, sorted by InitOrder.
    std::vector<GameEventBase*> gameEvents;

    /// The first collected event whose exact run-time type is `type`; nullptr when none.
    static GameEventBase* FindEventByType(const std::type_info& type) {
        if (!Instance) return nullptr;
        for (GameEventBase* e : Instance->gameEvents)
            if (typeid(*e) == type) return e;
        return nullptr;
    }

    void Awake() override {
        Instance = static_cast<T*>(this);
        for (engine::ScriptableObject* field : PublicFields())
            if (auto* e = dynamic_cast<GameEventBase*>(field)) gameEvents.push_back(e);
        std::stable_sort(gameEvents.begin(), gameEvents.end(),
                         [](GameEventBase* a, GameEventBase* b) { return a->InitOrder() < b->InitOrder(); });
        for (GameEventBase* e : gameEvents)
            e->OnAwake();
    }

    void OnDestroy() override {
        for (GameEventBase* e : gameEvents)
            e->Clear();
        if (Instance == this) Instance = nullptr;
    }

protected:
    /// The concrete manager's public event fields, in declaration order.
    virtual std::vector<engine::ScriptableObject*> PublicFields() const = 0;
};
