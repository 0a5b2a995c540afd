#include "game/economy/ChanceManager.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <utility>

bool ChanceManager::GetAttempt() {
    if (_percentage.empty()) LoadList();
    const bool attempt = _percentage.front();
    _percentage.erase(_percentage.begin());
    return attempt;
}

void ChanceManager::LoadList() {
    std::vector<std::pair<float, bool>> keyed;
    keyed.reserve(100);
    for (int i = 0; i < 100; ++i)
        keyed.emplace_back(engine::Random::value(), i < chance);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    _percentage.clear();
    for (const auto& entry : keyed)
        _percentage.push_back(entry.second);
}

void ChanceManager::Deserialize(engine::AssetReader& reader) {
    ScriptableObject_AutoUnload::Deserialize(reader);
    reader.Field("chance", chance);
}

REGISTER_ASSET(ChanceManager)
