// Reaching a new chapter shows a short celebration on the menu, once, that never takes a tap.

#include "tests/support/PointerGame.h"

#include "content/autoplay/AutoPlayer.h"
#include "content/menu/ChapterCelebration.h"
#include "engine/ui/Text.h"
#include "game/level/ChapterData.h"

namespace {

// Each test stores the progress first and then opens the menu, which decides on opening whether
// there is a chapter to celebrate.
struct ChapterCelebrationTest : testing_support::PointerGame {
    ChapterCelebrationTest() : PointerGame(5) {}

    // Looks up a text by its path below the celebration's root. A missing object gives an empty
    // text, so a comparison fails instead of the test crashing.
    static std::string Shown(const char* path) {
        const auto* celebration = engine::FindObjectOfType<content::ChapterCelebration>(true);
        engine::GameObject* root = engine::Runtime::Current()->FindByName("ChapterCelebration");
        if (!celebration || !root) return "";
        const engine::Transform* at = root->transform()->Find(path);
        return at ? at->gameObject()->GetComponent<engine::Text>()->text() : "";
    }
    static bool Playing() {
        const auto* celebration = engine::FindObjectOfType<content::ChapterCelebration>(true);
        return celebration && celebration->Playing();
    }
};

} // namespace

TEST_F(ChapterCelebrationTest, ANewChapterIsCelebratedOnceWithItsNameAndThePlayButtonStillTakesTheTap) {
    // The first chapter won its three times: the second is reached.
    engine::PlayerPrefs::SetInt("LN", 2);
    engine::PlayerPrefs::SetInt("WinCountMailroom", 3);
    OpenMenu();
    ASSERT_TRUE(Playing()) << "chapter 2 was reached and not celebrated yet";
    EXPECT_EQ(Shown("Banner/Title"), "CHAPTER 2");
    ASSERT_NE(content::FindChapter(2), nullptr);
    EXPECT_EQ(Shown("Banner/Name"), content::FindChapter(2)->chapterName);
    // The chapter is recorded as soon as the celebration starts, not when it ends, so leaving the
    // menu early does not bring it back.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(content::ChapterCelebration::kPrefsKey, 0), 2);
    EXPECT_TRUE(Reachable("Play")) << "the celebration lets taps through";

    world.StepSeconds(content::ChapterCelebration::kDuration);
    EXPECT_FALSE(Playing()) << "it is short";

    // The stored chapter now equals the one reached, so there is nothing left to celebrate.
    OpenMenu(); // the menu again: nothing new to celebrate
    EXPECT_FALSE(Playing());
}

TEST_F(ChapterCelebrationTest, ANewPlayerOnTheFirstChapterSeesNone) {
    OpenMenu();
    EXPECT_FALSE(Playing());
    // 0 stands for no celebration. Going from 1 to 3 gives 3 alone, with none for chapter 2.
    EXPECT_EQ(content::ChapterCelebration::ChapterToCelebrate(1, 1), 0);
    EXPECT_EQ(content::ChapterCelebration::ChapterToCelebrate(3, 1), 3)
        << "a skip celebrates the chapter reached";
}
