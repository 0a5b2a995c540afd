/*
 * Loads the configured chapter, which stands until PlayChapter in the menu replaces it.
 */
#include "game/level/CurrentChapterData.h"

#include "engine/core/AssetDatabase.h"
#include "game/level/ChapterData.h"

void CurrentChapterData::Deserialize(engine::AssetReader& reader) {
    reader.Field("chapterData", chapterData);
}

REGISTER_ASSET(CurrentChapterData)
