#pragma once

#include "engine/core/AssetDatabase.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace content {

/// The most floors a chapter may have: every floor of a level is built when the level starts, so a
/// larger building would stall the start instead of playing.
inline constexpr int kMaxFloorCount = 100;

/// The most enemies a floor may spawn: a floor's enemies all come before it can be cleared.
inline constexpr int kMaxSpawnCount = 100;

/// Checks the loaded game data before anything uses it: values in their allowed ranges, chapter
/// numbers and names unique, and every asset the scenes look up by name present with its type.
/// Adds one line per problem to `problems` (file, field, what is allowed, what was found); true
/// when there is none.
bool CheckGameData(std::vector<std::string>& problems);

/// What is wrong with the asset found under `name` (`found`, which is `typed` when it has the wanted
/// type): missing or of another type; empty when it is fine. The one wording of the start-up check
/// and of `RequiredAsset`.
std::string RequiredAssetProblem(const std::string& name, const engine::ScriptableObject* found,
                                 const engine::ScriptableObject* typed, const std::type_info& wanted);

/// Logs a required asset's problem, once per distinct message.
void ReportMissingAsset(const std::string& problem);

/// The asset of that name and type that the scenes need. The start-up check has already refused to
/// start without it; should it still be missing (a world without data, a test), this logs one error
/// naming it and returns null instead of failing quietly.
template <typename T> T* RequiredAsset(const std::string& name) {
    engine::ScriptableObject* any = engine::AssetDatabase::Find<engine::ScriptableObject>(name);
    T* typed = dynamic_cast<T*>(any);
    if (!typed) ReportMissingAsset(RequiredAssetProblem(name, any, typed, typeid(T)));
    return typed;
}

} // namespace content
