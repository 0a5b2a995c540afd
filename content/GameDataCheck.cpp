#include "content/GameDataCheck.h"

#include "engine/core/AssetDatabase.h"
#include "game/economy/AResource.h"
#include "game/framework/Cash.h"
#include "game/framework/GameStartEvent.h"
#include "game/framework/GameStats.h"
#include "game/framework/LevelNumber.h"
#include "game/level/ChapterData.h"
#include "game/level/CurrentChapterData.h"
#include "game/meta/TalentTreeStats.h"
#include "game/player/PlayerStats.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <typeinfo>

namespace content {

namespace {

using engine::AssetDatabase;
using engine::ScriptableObject;

std::string Where(const ScriptableObject& asset) {
    const std::string file = AssetDatabase::SourceOf(&asset);
    return (file.empty() ? "asset '" + asset.name + "'" : file);
}

std::string Number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

class Checker {
public:
    explicit Checker(std::vector<std::string>& problems) : problems_(problems) {}

    void Problem(const ScriptableObject& asset, const std::string& field, const std::string& allowed,
                 const std::string& found) {
        problems_.push_back(Where(asset) + ": field '" + field + "': " + allowed + ", found " + found);
    }
    void AtLeast(const ScriptableObject& asset, const char* field, double value, double min) {
        if (!(value >= min)) Problem(asset, field, "must be at least " + Number(min), Number(value));
    }
    void InRange(const ScriptableObject& asset, const char* field, double value, double min, double max) {
        if (!(value >= min && value <= max))
            Problem(asset, field, "must be from " + Number(min) + " to " + Number(max), Number(value));
    }
    void Positive(const ScriptableObject& asset, const char* field, double value) {
        if (!(value > 0)) Problem(asset, field, "must be more than 0", Number(value));
    }

    /// The asset the scenes find by this name, which must exist with this type.
    template <typename T> T* Required(const std::string& name) {
        ScriptableObject* any = AssetDatabase::Find<ScriptableObject>(name);
        T* typed = dynamic_cast<T*>(any);
        if (!any)
            problems_.push_back("missing asset '" + name + "' (a " + engine::AssetTypeName(typeid(T)) +
                                "): the game needs it");
        else if (!typed)
            problems_.push_back(Where(*any) + ": asset '" + name + "' must be a " +
                                engine::AssetTypeName(typeid(T)) + ", found a " +
                                engine::AssetTypeName(typeid(*any)));
        return typed;
    }

    void Add(std::string line) { problems_.push_back(std::move(line)); }

private:
    std::vector<std::string>& problems_;
};

void CheckChapters(Checker& check) {
    const std::vector<ChapterData*> chapters = AssetDatabase::FindAll<ChapterData>();
    if (chapters.empty()) check.Add("no ChapterData asset: the game needs at least one chapter");
    std::map<int, const ChapterData*> byIndex;
    std::map<std::string, const ChapterData*> byName;
    for (const ChapterData* c : chapters) {
        if (c->chapterName.empty()) check.Problem(*c, "chapterName", "must not be empty", "\"\"");
        check.InRange(*c, "floorCount", c->floorCount, 1, kMaxFloorCount);
        check.AtLeast(*c, "chapterIndex", c->chapterIndex, 1);
        check.AtLeast(*c, "requiredWins", c->requiredWins, 1);
        check.AtLeast(*c, "chapterMaxReward", c->chapterMaxReward, 0);
        check.Positive(*c, "enemyHealth", c->enemyHealth);
        check.AtLeast(*c, "enemyDamage", c->enemyDamage, 0);
        if (auto [it, fresh] = byIndex.emplace(c->chapterIndex, c); !fresh)
            check.Problem(*c, "chapterIndex", "must differ from every other chapter's",
                          std::to_string(c->chapterIndex) + ", as in " + Where(*it->second));
        // The name keys the chapter's stored win count: two chapters must not share it.
        if (auto [it, fresh] = byName.emplace(c->chapterName, c); !fresh && !c->chapterName.empty())
            check.Problem(*c, "chapterName", "must differ from every other chapter's",
                          "\"" + c->chapterName + "\", as in " + Where(*it->second));
    }
}

} // namespace

bool CheckGameData(std::vector<std::string>& problems) {
    const std::size_t before = problems.size();
    Checker check(problems);
    CheckChapters(check);

    if (auto* current = check.Required<CurrentChapterData>("CurrentChapterData");
        current && !current->chapterData)
        check.Problem(*current, "chapterData", "must name a chapter", "none");
    check.Required<GameStats>("GameStats");
    check.Required<GameStartEvent>("GameStartEvent");
    check.Required<CoinAResource>("Coins");
    check.Required<LevelAResource>("Level");
    check.Required<LevelUpPointsAResource>("LevelUpPoints");
    check.Required<MeatAResource>("Meat");
    check.Required<XpAResource>("Experience");
    check.Required<Cash>("Cash");
    if (auto* level = check.Required<LevelNumber>("LevelNumber"))
        check.AtLeast(*level, "defaultValue", level->defaultValue, 1);
    if (auto* talents = check.Required<TalentTreeStats>("TalentTreeStats")) {
        check.AtLeast(*talents, "healthPerLevel", talents->healthPerLevel, 0);
        check.AtLeast(*talents, "damagePerLevel", talents->damagePerLevel, 0);
        check.AtLeast(*talents, "coinBoosterPerLevel", talents->coinBoosterPerLevel, 0);
    }
    if (auto* stats = check.Required<PlayerStats>("PlayerStats")) {
        check.Positive(*stats, "baseHealth", stats->baseHealth);
        check.AtLeast(*stats, "baseDamage", stats->baseDamage, 0);
    }
    return problems.size() == before;
}

} // namespace content
