#include "engine/core/Debug.h"

#include "engine/core/Runtime.h"

#include <set>
#include <string>

// Kept apart from Debug.cpp, which stands alone: the fuzz targets link it without the runtime.

namespace engine {

namespace {
// The keys of the errors a runtime has already reported.
struct ReportedErrors final : Subsystem {
    std::set<std::string, std::less<>> keys;
};
} // namespace

void Debug::LogErrorOnce(std::string_view key, std::string_view message) {
    if (Runtime* rt = Runtime::Current()) {
        auto& keys = rt->Get<ReportedErrors>().keys;
        if (keys.find(key) != keys.end()) return;
        keys.emplace(key);
    }
    LogError(message);
}

} // namespace engine
