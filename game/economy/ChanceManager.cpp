/*
 * Deals outcomes from a shuffled bag of 100, so the rate is exact per bag rather than on average.
 * GetAttempt takes from the front and refills through LoadList once the bag is empty.
 */
#include "game/economy/ChanceManager.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cstdint>
#include <utility>

bool ChanceManager::GetAttempt() {
    if (_percentage.empty()) LoadList();
    const bool attempt = _percentage.front();
    _percentage.erase(_percentage.begin());
    return attempt;
}

void ChanceManager::LoadList() {
    if (!_seeded) {
        // FNV-1a of the name: each bag asset shuffles in its own order.
        std::uint64_t salt = 0xcbf29ce484222325ull;
        for (const unsigned char c : name) {
            salt ^= c;
            salt *= 0x100000001b3ull;
        }
        // Seeded once per loaded asset, so later bags continue the stream instead of repeating the
        // first shuffle.
        _stream = engine::Random::Stream(salt);
        _seeded = true;
    }
    std::vector<std::pair<float, bool>> keyed;
    keyed.reserve(100);
    // Each outcome gets a random sort key. With chance 30, entries 0 to 29 are successes; 0 or
    // less gives none, 100 or more gives all.
    for (int i = 0; i < 100; ++i)
        keyed.emplace_back(_stream.NextFloat01(), i < chance);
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
