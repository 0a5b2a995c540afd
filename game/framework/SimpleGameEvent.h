#pragma once

#include "game/framework/GameEvent.h"

#include <typeinfo>

/// The first event of exactly this run-time type held by the live game-events manager (nullptr if none).
GameEventBase* FindGameEventByType(const std::type_info& type);
/// Writes one error line (once per type) for static use of an event that no manager holds.
void ReportMissingEvent(const std::type_info& type);

/// An argument-less event with static access to "the" event of its type (T is the concrete class).
template <typename T> class SimpleGameEvent : public GameEvent<> {
public:
    /// The registered event of type T (set at its manager's start-up, kept afterwards).
    static inline T* EventObject = nullptr;

    /// Raises the registered event.
    static void Invoke() {
        if (Live()) EventObject->Raise();
    }
    /// Adds a listener method to the registered event.
    template <typename O, typename C> static void Register(O* owner, void (C::*method)()) {
        if (Live()) EventObject->RegisterListener(owner, method);
    }
    /// Removes a listener method from the registered event.
    template <typename O, typename C> static void UnRegister(O* owner, void (C::*method)()) {
        if (Live()) EventObject->UnRegisterListener(owner, method);
    }
    /// Whether the registered event has been raised.
    static bool IsActive() { return EventObject && EventObject->isActive; }

    void OnAwake() override { EventObject = dynamic_cast<T*>(FindGameEventByType(typeid(T))); }

private:
    static bool Live() {
        if (EventObject) return true;
        ReportMissingEvent(typeid(T));
        return false;
    }
};
