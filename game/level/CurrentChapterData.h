#pragma once

#include "game/framework/ScriptableObject_AutoUnload.h"

class ChapterData;

/// Hands the chosen chapter from the menu to the level scene (in memory only; each launch starts
/// with the configured chapter).
class CurrentChapterData : public ScriptableObject_AutoUnload {
public:
    /// The chapter being played.
    ChapterData* chapterData = nullptr;

    void Deserialize(engine::AssetReader& reader) override;
};
