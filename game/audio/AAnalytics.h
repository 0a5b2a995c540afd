#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

/// The single entry point for analytics: logs each design event and sends it through the SDK client.
class AAnalytics : public engine::Component {
public:
    /// The cached component, or the first one in the loaded scenes (inactive included).
    static AAnalytics* Instance();

    /// Logs the name, then sends the event.
    void DesignEvent(const std::string& eventName);
    /// Sends the event only once per install: marks "Unique" + name in the stored settings first.
    void UniqueDesignEvent(const std::string& eventName);

private:
    static inline engine::Ref<AAnalytics> _instance;
};
