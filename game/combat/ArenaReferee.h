#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/player/IDamageable.h"

#include <functional>
#include <string>
#include <vector>

class Enemy;
class Player;

/// Keeps the score of a practice fight: reports every kill, declares the win once every enemy is
/// down (the fighter's death declares the loss) and reports the result.
class ArenaReferee : public engine::Behaviour {
public:
    /// The fighter.
    engine::Ref<Player> fighter;
    /// The enemies of the fight.
    std::vector<engine::Ref<Enemy>> enemies;
    /// Where the report lines go (standard output when empty).
    std::function<void(const std::string&)> report;
    /// Ask the game to quit this many seconds after the result (negative: keep running).
    float quitAfterResult = -1;

    /// Enemies down so far.
    int Kills() const { return kills_; }
    /// Whether the result has been decided.
    bool IsOver() const { return over_; }
    /// Whether the fighter won (meaningful once over).
    bool FighterWon() const { return won_; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnEnemyDown(IDamageable* enemy, IDamageable* killer);
    void OnFighterDown(IDamageable* fighter, IDamageable* killer);
    void OnResult(bool victory);
    void Say(const std::string& line) const;
    std::string Clock() const;
    engine::Routine QuitLater(float delay);

    int kills_ = 0;
    bool over_ = false;
    bool won_ = false;
    bool listeningToPanel_ = false;
};
