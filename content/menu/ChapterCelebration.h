#pragma once

// A short celebration on the menu when the player has reached a chapter not celebrated yet: a
// banner with the chapter's number and name pops in over a shower of confetti, then fades. It never
// takes a tap: the menu under it works as usual.

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

namespace content {

/// Plays the celebration once per newly reached chapter.
class ChapterCelebration : public engine::Behaviour {
public:
    /// The stored-settings key of the last chapter celebrated (a new player starts at chapter 1).
    static constexpr const char* kPrefsKey = "CelebratedChapter";
    /// Seconds the whole celebration lasts.
    static constexpr float kDuration = 2.6f;

    /// The chapter to celebrate now: the reached chapter when it is past the last one celebrated,
    /// else 0.
    static int ChapterToCelebrate(int reachedChapter, int celebratedChapter);

    /// Whether the celebration is on screen.
    bool Playing() const { return playing_; }

    /// Checks the reached chapter once the menu is set up and plays the celebration when it is new.
    void Start() override;

private:
    engine::Routine Play(int chapter, std::string name);
    friend ChapterCelebration* BuildChapterCelebration();
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::CanvasGroup> group_;
    engine::Ref<engine::RectTransform> banner_;
    std::vector<engine::Ref<engine::RectTransform>> confetti_;
    bool playing_ = false;
};

/// Adds the celebration (hidden until needed) on a canvas of its own above the menu.
ChapterCelebration* BuildChapterCelebration();

} // namespace content
