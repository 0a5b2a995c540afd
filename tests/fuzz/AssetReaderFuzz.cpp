// Feeds arbitrary text to the asset reader as one data file, with asset types that use every kind of
// field (numbers, flags, text, lists, nested lists, records, references). A load may fail; it must
// never crash, hang or leak, and a failed load must leave the database as it was.

#include "engine/core/AssetDatabase.h"
#include "engine/core/Debug.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Reward {
    int amount = 0;
    float chance = 0;
    std::string key;
    void Deserialize(engine::AssetReader& r) {
        r.Field("amount", amount);
        r.Field("chance", chance);
        r.Field("key", key);
    }
};

class FuzzItem : public engine::ScriptableObject {
public:
    int value = 0;
    void Deserialize(engine::AssetReader& r) override { r.RequiredField("value", value); }
};

class FuzzChapter : public engine::ScriptableObject {
public:
    int floorCount = 0;
    float enemyHealth = 0;
    bool boss = false;
    std::string title;
    std::vector<int> waves;
    std::vector<std::vector<int>> grid;
    std::vector<Reward> rewards;
    FuzzChapter* next = nullptr;
    FuzzItem* item = nullptr;
    std::vector<FuzzItem*> items;
    void Deserialize(engine::AssetReader& r) override {
        r.Field("floorCount", floorCount);
        r.Field("enemyHealth", enemyHealth);
        r.Field("boss", boss);
        r.Field("title", title);
        r.Field("waves", waves);
        r.Field("grid", grid);
        r.Field("rewards", rewards);
        r.Field("next", next);
        r.Field("item", item);
        r.Field("items", items);
        if (floorCount < 0) r.ReportError("floorCount", "must be at least 0");
    }
};

bool Setup() {
    engine::Debug::SetQuiet(true);
    engine::AssetDatabase::RegisterAssetType<FuzzItem>("FuzzItem");
    engine::AssetDatabase::RegisterAssetType<FuzzChapter>("FuzzChapter");
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = Setup();
    (void)ready;
    engine::AssetDatabase::Clear();
    // One asset every reference can point at, made before the load.
    if (auto* sword = engine::AssetDatabase::Create<FuzzItem>("Sword")) sword->value = 1;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::AssetLoadResult result = engine::AssetDatabase::LoadFromString(text, "fuzz.json");
    if (!result.ok() && (result.error().empty() || engine::AssetDatabase::Count() != 1)) std::abort();
    engine::AssetDatabase::Clear();
    return 0;
}
