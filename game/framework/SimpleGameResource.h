#pragma once

#include "game/framework/GameResource.h"

#include <typeinfo>

/// The first resource of exactly this run-time type held by the live value manager (nullptr if none).
GameResource<>* FindGameResourceByType(const std::type_info& type);

/// Writes one error line (once per type) for static access to a value asset no manager holds.
void ReportMissingResource(const std::type_info& type);

/// A value asset with static access to "the" asset of its type. T1 is the concrete class, T2 the value type.
template <typename T1, typename T2> class SimpleGameResource : public GameResource<T2> {
public:
    /// The registered asset of type T1 (set when its scene's manager starts).
    static inline T1* ResourceObject = nullptr;

    /// The registered asset's value.
    static T2 Value() { return Live() ? ResourceObject->value() : T2{}; }
    /// Writes the registered asset's value (stores and notifies).
    static void SetValue(T2 v) {
        if (Live()) ResourceObject->set_value(v);
    }
    /// Adds a listener to the registered asset.
    template <typename O, typename C> static void Register(O* owner, void (C::*method)(T2)) {
        if (Live()) ResourceObject->RegisterListener(owner, method);
    }
    /// Removes a listener from the registered asset.
    template <typename O, typename C> static void UnRegister(O* owner, void (C::*method)(T2)) {
        if (Live()) ResourceObject->UnRegisterListener(owner, method);
    }

private:
    // A scene without a manager holding this asset is misconfigured: say so once instead of crashing.
    static bool Live() {
        if (ResourceObject) return true;
        ReportMissingResource(typeid(T1));
        return false;
    }

public:
    void OnAwake() override {
        ResourceObject = dynamic_cast<T1*>(FindGameResourceByType(typeid(T1)));
        GameResource<T2>::OnAwake();
    }
};
