#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Types.h"

#include <string>

class ChapterData;
namespace engine {
class Animation;
class Canvas;
class CanvasGroup;
class Image;
class Text;
} // namespace engine

/// One chapter card of the menu's carousel: name, icon and win progress, four animated moves and a
/// delayed fade-in of the progress while it is the centre card.
class ChapterDataUILoader : public engine::Behaviour {
public:
    /// Chapter name; hidden by every move and shown again by the fade-in.
    engine::Ref<engine::Text> txtHeader;
    /// Win progress, "{0}/{1}".
    engine::Ref<engine::Text> txtChapterProgress;
    /// Chapter icon.
    engine::Ref<engine::Image> chapterIcon;
    /// Win progress as a fill amount.
    engine::Ref<engine::Image> progressBar;
    /// Alpha of the whole card.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// Holds "HideChapter", "ShowChapter", "ActiveateChapter", "DeactivateChapter".
    engine::Ref<engine::Animation> anim;
    /// Its sorting order decides which card is drawn in front (higher in front).
    engine::Ref<engine::Canvas> canvas;
    /// Alpha of the progress read-out.
    engine::Ref<engine::CanvasGroup> progressCanvas;
    /// Easing of the card's moves (not clamped: an overshooting curve overshoots).
    engine::AnimationCurve movingCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    /// The shown chapter's number.
    int ChapterIndex() const;
    /// The chapter shown.
    ChapterData* Chapter() const { return _chapterData; }
    /// Sorting order the next SetCanvasOrder applies.
    int CanvasOrder() const { return _canvasOrder; }
    /// Whether the fade-in is running.
    bool IsShowingProgress() const { return static_cast<bool>(_showProgressCoroutine); }

    /// Shows a chapter: name, icon, "{0}/{1}" and the bar.
    void LoadChapter(ChapterData* chapterData);
    /// Places the card at once (progress hidden).
    void LoadData(engine::Vector3 position, float scale, float alpha);
    /// Starts the fade-in of the progress.
    void IsActive();
    /// Slides out of view.
    void HideChapter(engine::Vector3 startPosition, engine::Vector3 targetPosition);
    /// Slides into view.
    void ShowChapter(engine::Vector3 startPosition, engine::Vector3 targetPosition);
    /// Leaves the centre.
    void DeactiveChapter(engine::Vector3 startPosition, engine::Vector3 targetPosition);
    /// Becomes the centre card; its progress fades in again.
    void ActiveChapter(engine::Vector3 startPosition, engine::Vector3 targetPosition);
    /// Hides the progress and the header and stops the fade-in.
    void HideExtraContent();
    /// Applies the recorded sorting order to the card's canvas.
    void SetCanvasOrder();
    /// Records a sorting order and applies it (the arrangement before any move).
    void SetCanvasOrder(int order);

    /// "{0}/{1}" with the wins and the required wins.
    static std::string FormatProgress(int wins, int requiredWins);

private:
    void Move(const char* clip, engine::Vector3 startPosition, engine::Vector3 targetPosition);
    engine::Routine MoveToPosition(float duration, engine::Vector3 startPosition,
                                   engine::Vector3 targetPosition);
    engine::Routine ShowExtraContent();

    engine::Coroutine _showProgressCoroutine;
    ChapterData* _chapterData = nullptr;
    int _canvasOrder = 1;
};
