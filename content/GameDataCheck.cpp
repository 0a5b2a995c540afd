/*
 * Tests the data assets already loaded into the asset database against fixed rules and gathers
 * each breach as a line of text, so one run shows many problems instead of stopping at the first.
 * CheckGameData builds one Checker over the caller's list and passes it to a function for each
 * group of assets; the single assets it tests itself. A check either walks all assets of a type or
 * asks for one by name, so the directory must be loaded beforehand. The assets are only read, and
 * the list of problems is the sole state the checks share.
 */
#include "content/GameDataCheck.h"

#include "content/fight/FightTuning.h"
#include "content/level/ChapterTheme.h"
#include "content/level/FloorTuning.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "game/economy/ADataCollector.h"
#include "game/economy/AResource.h"
#include "game/economy/ExperienceLeveling.h"
#include "game/economy/UpgradePacksDataHolder.h"
#include "game/framework/Cash.h"
#include "game/framework/GameStartEvent.h"
#include "game/framework/GameStats.h"
#include "game/framework/LevelNumber.h"
#include "game/level/ChapterData.h"
#include "game/level/CurrentChapterData.h"
#include "game/meta/ChallengeData.h"
#include "game/meta/DailyReward.h"
#include "game/meta/TalentTreeStats.h"
#include "game/player/PlayerStats.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <typeinfo>
#include <utility>

namespace content {

namespace {

using engine::AssetDatabase;
using engine::ScriptableObject;

// Falls back to the quoted asset name when the database gives no source file, so a problem line
// still points at something.
std::string Where(const ScriptableObject& asset) {
    const std::string file = AssetDatabase::SourceOf(&asset);
    return (file.empty() ? "asset '" + asset.name + "'" : file);
}

// %g prints up to six significant digits without trailing zeros: 1.0 becomes "1" and 0.25 stays
// "0.25", which keeps the limits in the messages short.
std::string Number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Keeps a reference to the caller's vector, which must outlive the checker. A failed check adds
// its line and lets the run go on, so the lines stand in the order of the checks.
class Checker {
public:
    explicit Checker(std::vector<std::string>& problems) : problems_(problems) {}

    // A floorCount of 0 gives the file or asset name followed by ": field 'floorCount': must be
    // from 1 to 100, found 0".
    void Problem(const ScriptableObject& asset, const std::string& field, const std::string& allowed,
                 const std::string& found) {
        problems_.push_back(Where(asset) + ": field '" + field + "': " + allowed + ", found " + found);
    }
    void AtLeast(const ScriptableObject& asset, const char* field, double value, double min) {
        // The comparison is negated on purpose: every comparison with NaN is false, so a NaN is
        // reported here, while `value < min` would let it pass.
        if (!(value >= min)) Problem(asset, field, "must be at least " + Number(min), Number(value));
    }
    void InRange(const ScriptableObject& asset, const char* field, double value, double min, double max) {
        // Both ends are allowed; NaN fails this test too.
        if (!(value >= min && value <= max))
            Problem(asset, field, "must be from " + Number(min) + " to " + Number(max), Number(value));
    }
    void Positive(const ScriptableObject& asset, const char* field, double value) {
        // Zero itself is refused, unlike in AtLeast with a minimum of 0.
        if (!(value > 0)) Problem(asset, field, "must be more than 0", Number(value));
    }

    /// The asset the scenes find by this name, which must exist with this type.
    template <typename T> T* Required(const std::string& name) {
        // The search is by the base type, with the cast made afterwards, so that an asset of the
        // right name but the wrong type can be told from one that is absent. Casting a null
        // pointer simply gives null.
        ScriptableObject* any = AssetDatabase::Find<ScriptableObject>(name);
        T* typed = dynamic_cast<T*>(any);
        if (std::string problem = RequiredAssetProblem(name, any, typed, typeid(T)); !problem.empty())
            problems_.push_back(std::move(problem));
        // Null has already been reported by now, so a caller only has to skip its field checks and
        // need not add a line of its own.
        return typed;
    }

    void Add(std::string line) { problems_.push_back(std::move(line)); }

private:
    std::vector<std::string>& problems_;
};

// Checks each chapter by itself and then against those seen before it; the two maps remember the
// first chapter that used an index or a name.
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
        // emplace leaves an existing entry alone and returns it. With three chapters at index 2,
        // the second and the third are each reported, both pointing to the first.
        if (auto [it, fresh] = byIndex.emplace(c->chapterIndex, c); !fresh)
            check.Problem(*c, "chapterIndex", "must differ from every other chapter's",
                          std::to_string(c->chapterIndex) + ", as in " + Where(*it->second));
        // The name keys the chapter's stored win count: two chapters must not share it.
        if (auto [it, fresh] = byName.emplace(c->chapterName, c); !fresh && !c->chapterName.empty())
            check.Problem(*c, "chapterName", "must differ from every other chapter's",
                          "\"" + c->chapterName + "\", as in " + Where(*it->second));
    }
}

void CheckEnemyKinds(Checker& check) {
    // The returned pointers are dropped because the loop below visits these kinds again, together
    // with any others, to check their values.
    for (const std::string name : {"LightBrawler", "HeavyBruiser", "Gunner"})
        check.Required<EnemyKindData>(name); // the code's own enemy templates build from these
    for (const EnemyKindData* kind : AssetDatabase::FindAll<EnemyKindData>()) {
        check.Positive(*kind, "animationSpeed", kind->animationSpeed);
        check.Positive(*kind, "baseHealth", kind->baseHealth);
        check.AtLeast(*kind, "stopDistance", kind->stopDistance, 0);
        check.Positive(*kind, "walkSpeed", kind->walkSpeed);
        check.AtLeast(*kind, "waitBeforeAttack", kind->waitBeforeAttack, 0);
        check.Positive(*kind, "attackRate", kind->attackRate);
        check.Positive(*kind, "attackRange", kind->attackRange);
        check.AtLeast(*kind, "deathDelay", kind->deathDelay, 0);
        // Each side is tested alone, so a body of 0 by 2 by 0 adds two lines, both naming
        // bodySize.
        for (const float side : {kind->bodySize.x, kind->bodySize.y, kind->bodySize.z})
            check.Positive(*kind, "bodySize", side);
    }
}

void CheckFighter(Checker& check) {
    // A missing tuning costs one line and ends this function, since there are no fields left to
    // read.
    const FighterTuning* fighter = check.Required<FighterTuning>("FighterTuning");
    if (!fighter) return;
    check.Positive(*fighter, "moveSpeed", fighter->moveSpeed);
    check.Positive(*fighter, "turnSpeed", fighter->turnSpeed);
    check.AtLeast(*fighter, "stopDistance", fighter->stopDistance, 0);
    check.InRange(*fighter, "lookPointSpeed", fighter->lookPointSpeed, 0, 1);
    check.AtLeast(*fighter, "lookPointDistance", fighter->lookPointDistance, 0);
    // The field name travels with its vector so that the message can tell the three sizes apart;
    // nine bad sides would give nine lines.
    for (const auto& [field, size] :
         {std::pair{"bodySize", fighter->bodySize}, std::pair{"meleeVolume", fighter->meleeVolume},
          std::pair{"rangeVolume", fighter->rangeVolume}})
        for (const float side : {size.x, size.y, size.z})
            check.Positive(*fighter, field, side);
    if (fighter->startingMoves.empty())
        check.Problem(*fighter, "startingMoves", "must list at least one move", "none");
}

void CheckFloors(Checker& check) {
    // Only presence and type are settled here. The default's values are checked in the loop, like
    // those of any other floor tuning.
    check.Required<FloorTuning>("DefaultFloor");
    std::map<const ChapterData*, const FloorTuning*> byChapter;
    for (const FloorTuning* floor : AssetDatabase::FindAll<FloorTuning>()) {
        check.InRange(*floor, "spawnCount", floor->spawnCount, 1, kMaxSpawnCount);
        // Zero is allowed here, whereas spawnCount must be at least 1.
        check.AtLeast(*floor, "spawnRate", floor->spawnRate, 0);
        if (floor->enemyKinds.empty())
            check.Problem(*floor, "enemyKinds", "must list at least one enemy kind", "none");
        if (floor->decorations.empty())
            check.Problem(*floor, "decorations", "must list at least one theme", "none");
        // A tuning without a chapter is valid, and there may be several. Skipping them keeps null
        // out of the map, where the second would count as a duplicate, and makes the name lookup
        // below valid.
        if (!floor->chapter) continue;
        // The key is the chapter's address, so two tunings clash when they refer to the same
        // asset, not when two chapters happen to look alike.
        if (auto [it, fresh] = byChapter.emplace(floor->chapter, floor); !fresh)
            check.Problem(*floor, "chapter", "must differ from every other floor tuning's",
                          "\"" + floor->chapter->name + "\", as in " + Where(*it->second));
    }
}

// One look per chapter: a second theme for the same chapter would be ignored without a word.
void CheckThemes(Checker& check) {
    // Themes without a chapter share the null key. The extra test of theme->chapter stops them
    // from being reported as duplicates and guards the read of its name.
    std::map<const ChapterData*, const ChapterTheme*> byChapter;
    for (const ChapterTheme* theme : AssetDatabase::FindAll<ChapterTheme>())
        if (auto [it, fresh] = byChapter.emplace(theme->chapter, theme); !fresh && theme->chapter)
            check.Problem(*theme, "chapter", "must differ from every other chapter theme's",
                          "\"" + theme->chapter->name + "\", as in " + Where(*it->second));
}

} // namespace

std::string RequiredAssetProblem(const std::string& name, const ScriptableObject* found,
                                 const ScriptableObject* typed, const std::type_info& wanted) {
    // Absence must be tested first, because the next branch dereferences `found` to name its
    // source and its actual type.
    if (!found)
        return "missing asset '" + name + "' (a " + engine::AssetTypeName(wanted) + "): the game needs it";
    // `typed` serves only as a yes or no. typeid on the dereferenced pointer gives the asset's
    // real class rather than the base class, so the message can state what was found.
    if (!typed)
        return Where(*found) + ": asset '" + name + "' must be a " + engine::AssetTypeName(wanted) +
               ", found a " + engine::AssetTypeName(typeid(*found));
    // An empty string means no problem; both callers rely on this or on the null `typed` to decide
    // whether to report.
    return {};
}

void ReportMissingAsset(const std::string& problem) {
    engine::Debug::LogErrorOnce(problem, problem);
}

bool CheckGameData(std::vector<std::string>& problems) {
    // The caller's list may already hold lines. Comparing sizes judges this run alone: a list that
    // starts and ends with two lines returns true.
    const std::size_t before = problems.size();
    Checker check(problems);
    CheckChapters(check);
    CheckEnemyKinds(check);
    CheckFighter(check);
    CheckFloors(check);
    CheckThemes(check);

    // The null test comes first, so a missing asset yields only the line from Required and not a
    // second one about its chapter.
    if (auto* current = check.Required<CurrentChapterData>("CurrentChapterData");
        current && !current->chapterData)
        check.Problem(*current, "chapterData", "must name a chapter", "none");
    // For the assets whose result is dropped, being present with the right type is the whole
    // check.
    check.Required<GameStats>("GameStats");
    check.Required<GameStartEvent>("GameStartEvent");
    check.Required<CoinAResource>("Coins");
    check.Required<LevelAResource>("Level");
    check.Required<LevelUpPointsAResource>("LevelUpPoints");
    check.Required<MeatAResource>("Meat");
    check.Required<XpAResource>("Experience");
    check.Required<Cash>("Cash");
    check.Required<KillCounter>("KillCounter");
    check.Required<LoseCounter>("LoseCounter");
    check.Required<HostageRescuedCounter>("HostageRescuedCounter");
    check.Required<ExperienceLeveling>("ExperienceLeveling");
    // An empty price list is refused as well as a missing asset, since either would leave a
    // prestige without a price.
    if (auto* prices =
            check.Required<Vantor::MultiResourceUpdateSystem::UpgradePacksDataHolder>("PrestigePrices");
        prices && prices->updateDatas.empty())
        check.Problem(*prices, "updateDatas", "must give the price of a prestige", "none");
    check.Required<DailyRewardCalendar>("DailyRewards");
    for (const std::string name :
         {"ChallengeKills", "ChallengeWins", "ChallengePlays", "ChallengeCoinsEarned", "ChallengeTalents"})
        check.Required<Vantor::ChallengeSystem::ChallengeData>(name);
    if (auto* level = check.Required<LevelNumber>("LevelNumber"))
        check.AtLeast(*level, "defaultValue", level->defaultValue, 1);
    // The per-level gains may be 0, which turns a talent's effect off, but not negative, which
    // would make a higher level worse.
    if (auto* talents = check.Required<TalentTreeStats>("TalentTreeStats")) {
        check.AtLeast(*talents, "healthPerLevel", talents->healthPerLevel, 0);
        check.AtLeast(*talents, "damagePerLevel", talents->damagePerLevel, 0);
        check.AtLeast(*talents, "coinBoosterPerLevel", talents->coinBoosterPerLevel, 0);
    }
    // Health must be above 0, while a base damage of 0 is accepted.
    if (auto* stats = check.Required<PlayerStats>("PlayerStats")) {
        check.Positive(*stats, "baseHealth", stats->baseHealth);
        check.AtLeast(*stats, "baseDamage", stats->baseDamage, 0);
    }
    return problems.size() == before;
}

} // namespace content
