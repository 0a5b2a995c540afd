/*
 * Counts enemy deaths and settles the fight once. Start subscribes to the enemies, the fighter
 * and, when there is one, the result panel. The last kill tells the panel, whose ResultEvent leads
 * to OnResult, or goes straight to OnResult without a panel. OnResult latches the outcome and can
 * schedule the quit, and OnDestroy takes the subscriptions back.
 */
#include "game/combat/ArenaReferee.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/enemies/Enemy.h"
#include "game/level/GameFinishedPanel.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr int kVictory = 1;

std::string Fixed(float value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    return buffer;
}
} // namespace

void ArenaReferee::Start() {
    for (auto& e : enemies)
        if (Enemy* enemy = e.get()) enemy->DamageableDestroyEvent().Add(this, &ArenaReferee::OnEnemyDown);
    if (Player* p = fighter.get()) p->DamageableDestroyEvent().Add(this, &ArenaReferee::OnFighterDown);
    if (GameFinishedPanel* panel = GameFinishedPanel::Instance) {
        panel->ResultEvent.Add(this, &ArenaReferee::OnResult);
        // Remembered so that OnDestroy unsubscribes from the panel only if Start subscribed to it.
        listeningToPanel_ = true;
    }
    Say("Fight: 1 fighter against " + std::to_string(enemies.size()) + " enemies");
    // Nobody to fight: the arena is won at once, so its result is still told (and a headless run ends).
    if (enemies.empty()) {
        // The panel subscription above has to come first, or a result raised from within this call
        // would go unheard.
        if (GameFinishedPanel* panel = GameFinishedPanel::Instance)
            panel->GameFinished(kVictory);
        else
            OnResult(true);
    }
}

void ArenaReferee::OnDestroy() {
    for (auto& e : enemies)
        if (Enemy* enemy = e.get()) enemy->DamageableDestroyEvent().Remove(this, &ArenaReferee::OnEnemyDown);
    if (Player* p = fighter.get()) p->DamageableDestroyEvent().Remove(this, &ArenaReferee::OnFighterDown);
    // Instance is read afresh because the panel may already be gone when the referee is destroyed.
    if (listeningToPanel_ && GameFinishedPanel::Instance)
        GameFinishedPanel::Instance->ResultEvent.Remove(this, &ArenaReferee::OnResult);
}

std::string ArenaReferee::Clock() const {
    return Fixed(engine::Time::time(), 2) + " s";
}

void ArenaReferee::Say(const std::string& line) const {
    if (report) {
        report(line);
        return;
    }
    std::printf("%s\n", line.c_str());
    // Flushing makes each line appear at once even when the output is piped and therefore
    // buffered.
    std::fflush(stdout);
}

void ArenaReferee::OnEnemyDown(IDamageable* enemy, IDamageable*) {
    // Unsubscribing first keeps an enemy from being counted twice if its event is raised again.
    enemy->DamageableDestroyEvent().Remove(this, &ArenaReferee::OnEnemyDown);
    ++kills_;
    // The third of five kills reads "Kill 3/5: name at 12.34 s", followed by the health part only
    // while the fighter and its PlayerHealth can be found.
    std::string line = "Kill " + std::to_string(kills_) + "/" + std::to_string(enemies.size()) + ": " +
                       enemy->SceneObject()->name + " at " + Clock();
    if (Player* p = fighter.get())
        if (auto* health = p->gameObject()->GetComponent<PlayerHealth>())
            line += " (fighter health " + Fixed(health->CurrentHealth(), 0) + "/" +
                    Fixed(health->MaxHealth(), 0) + ")";
    Say(line);
    if (kills_ >= static_cast<int>(enemies.size()) && !over_) {
        if (GameFinishedPanel* panel = GameFinishedPanel::Instance)
            panel->GameFinished(kVictory);
        else
            OnResult(true);
    }
}

void ArenaReferee::OnFighterDown(IDamageable*, IDamageable* killer) {
    Say("Fighter down at " + Clock() + (killer ? " by " + killer->SceneObject()->name : std::string()));
    // The fighter's health opens the defeat itself; without a panel the referee decides it.
    if (!GameFinishedPanel::Instance) OnResult(false);
}

void ArenaReferee::OnResult(bool victory) {
    // The first result stands. A kill after a defeat is still counted and reported, but cannot
    // turn it into a win.
    if (over_) return;
    over_ = true;
    won_ = victory;
    Say(std::string("Result: ") + (victory ? "victory" : "defeat") + ", " + std::to_string(kills_) + "/" +
        std::to_string(enemies.size()) + " enemies down at " + Clock());
    // Zero also quits, after a wait of 0 s; only a negative value keeps the game running.
    if (quitAfterResult >= 0 && gameObject()->activeInHierarchy()) StartCoroutine(QuitLater(quitAfterResult));
}

engine::Routine ArenaReferee::QuitLater(float delay) {
    co_await engine::WaitForSeconds(delay);
    engine::Application::Quit();
}
