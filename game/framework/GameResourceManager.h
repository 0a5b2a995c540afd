#pragma once

#include "engine/core/Component.h"
#include "game/framework/GameResource.h"

#include <typeinfo>
#include <vector>

class Cash;
class LevelNumber;

/// Collects the scene's value assets, loads them in InitOrder at start-up and clears their
/// listeners when the scene goes away.
class GameResourceManager : public engine::Component {
public:
    /// The live manager.
    static inline GameResourceManager* Instance = nullptr;

    /// The money resource.
    Cash* cash = nullptr;
    /// The level number resource.
    LevelNumber* levelNumber = nullptr;
    /// The collected resources, sorted by InitOrder.
    std::vector<GameResource<>*> dataSources;

    /// The first collected resource whose exact run-time type is `type`; nullptr when none.
    static GameResource<>* FindEventByType(const std::type_info& type);

    void Awake() override;
    void OnDestroy() override;

protected:
    /// The manager's public resource fields, in declaration order.
    virtual std::vector<engine::ScriptableObject*> PublicFields() const;
};
