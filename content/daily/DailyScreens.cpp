/*
 * Builds the vault page, the challenges page, the daily reward panel and the flying resource icons
 * as widget trees in code. Builders create the widgets, store them in the fields of the game
 * components, and wire taps back to those components through checked references. Repeated pieces
 * such as challenge cards, steps and rewards are prefabs backed by factory functions, and the
 * components receive their addresses. The challenge list's layout group is shared through one
 * static reference, set while its page is built and read when a card is made. Payout taps go
 * through PayFrom, and the flying layer is moved to the front last.
 */
#include "content/daily/DailyScreens.h"

#include "content/GameDataCheck.h"

#include "content/scenes/MainMenuScene.h"
#include "content/ui/UiEffects.h"
#include "content/ui/UiKit.h"
#include "engine/animation/Animation.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/economy/AResource.h"
#include "game/economy/AResourceSimpleUI.h"
#include "game/economy/AReward.h"
#include "game/economy/ARewardUI.h"
#include "game/economy/FlyingResourceCollectPoint.h"
#include "game/economy/FlyingResourceCounter.h"
#include "game/economy/FlyingResourceManager.h"
#include "game/economy/FlyingResourceUI.h"
#include "game/level/ChapterData.h"
#include "game/menus/AMiniBarButton.h"
#include "game/meta/ChallengeData.h"
#include "game/meta/ChallengeDataUI.h"
#include "game/meta/ChallengeDataUIManager.h"
#include "game/meta/ChallengeFeeder.h"
#include "game/meta/ChallengeRewardUI.h"
#include "game/meta/ChallengeStepInfoUI.h"
#include "game/meta/DailyReward.h"
#include "game/meta/DailyRewardHolder.h"
#include "game/meta/DailyRewardPanel.h"
#include "game/meta/DailyRewardUI.h"
#include "game/meta/ResourceVaultProducer.h"
#include "game/meta/VaultManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using engine::AnimationCurve;
using engine::AssetDatabase;
using engine::Color;
using engine::GameObject;
using engine::Keyframe;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using Vantor::ChallengeSystem::ChallengeData;
using Vantor::ChallengeSystem::ChallengeDataUI;
using Vantor::ChallengeSystem::ChallengeDataUIManager;
using Vantor::ChallengeSystem::ChallengeRewardUI;
using Vantor::ChallengeSystem::ChallengeStepInfoUI;

namespace content {

namespace {

namespace pal = ui::palette;

// Default tint for a button whose sprite is not the active one.
constexpr Color kLocked{0.42f, 0.42f, 0.52f, 1};
constexpr Color kCardFace{0.2f, 0.19f, 0.38f, 1};

// Colours a button face by the sprite the game gave it: the active sprite gets the active colour.
class SpriteStateColor : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    // Compared by address, so it must be the same sprite pointer that the game component assigns
    // for the active state.
    const engine::Sprite* activeSprite = nullptr;
    Color activeColor = pal::kGreen;
    Color inactiveColor = kLocked;
    void LateUpdate() override {
        // Checked on each call rather than on a change event, so the game code only has to swap
        // the sprite. A sprite that is not the active one gets the inactive colour.
        if (image) image->color = image->sprite == activeSprite ? activeColor : inactiveColor;
    }
};

// Shows its lock while a producer is locked (the vault's menu button).
class LockedByProducer : public engine::Component {
public:
    engine::Ref<VaultResourceManager> producer;
    engine::Ref<GameObject> lockMark;
    engine::Ref<engine::Button> button;
    void Update() override {
        // Without a producer this is false, so the lock mark is hidden rather than shown.
        const bool locked = producer && !producer->IsUnlocked();
        // The state is compared first so that SetActive is called only when the lock really
        // changes, not on each update.
        if (lockMark && lockMark->activeSelf() != locked) lockMark->SetActive(locked);
    }
};

// Drags a tall list up and down inside its view (the list's top stays between `top` and the point
// where its bottom reaches the view's bottom). A mostly sideways drag goes on to the menu's page
// scroller, so the pages still swipe.
class VerticalScroll : public engine::Component,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    engine::Ref<RectTransform> content;
    // Anchored y of the list at rest. It has to equal the position the list was built at, or the
    // first drag would make it jump.
    float top = 0;
    // Visible height in the list's own units; only the part of the list beyond it can be scrolled.
    float viewHeight = 1300;
    // Decides once per drag who owns it. The choice is kept in pages_ until the drag ends, so a
    // drag cannot switch from scrolling to paging halfway.
    void OnBeginDrag(engine::PointerEventData& e) override {
        // Measured from the press point, not from the last move, so the direction reflects the
        // whole movement so far.
        const Vector2 d = e.position - e.pressPosition;
        // The comparison is strict: a move of (30, 30) scrolls the list, while (31, 30) looks for
        // a page scroller. The search starts at the parent, and if it finds none the drag falls
        // back to scrolling the list.
        pages_ = std::abs(d.x) > std::abs(d.y) && transform()->parent()
                     ? transform()->parent()->gameObject()->GetComponentInParent<engine::PageScroller>()
                     : nullptr;
        if (engine::PageScroller* p = pages_.get()) p->OnBeginDrag(e);
    }
    void OnDrag(engine::PointerEventData& e) override {
        // A drag handed to the pages is passed on whole, and the list must not move with it.
        if (engine::PageScroller* p = pages_.get()) {
            p->OnDrag(e);
            return;
        }
        RectTransform* c = content.get();
        RectTransform* parent = c ? c->parentRect() : nullptr;
        if (!parent) return;
        // Converting both the current and the previous pointer position into the parent's space
        // gives the step in list units, so the list keeps up with the finger when the canvas is
        // scaled.
        const float dy = parent->ScreenToLocal(e.position).y - parent->ScreenToLocal(e.position - e.delta).y;
        // A list 1700 high in a view of 1300 has 400 to scroll, so y runs from top to top + 400. A
        // list shorter than the view gives 0, which pins it to top.
        const float overflow = std::max(0.0f, c->sizeDelta().y - viewHeight);
        Vector2 at = c->anchoredPosition();
        at.y = std::clamp(at.y + dy, top, top + overflow);
        c->SetAnchoredPosition(at);
    }
    void OnEndDrag(engine::PointerEventData& e) override {
        if (engine::PageScroller* p = pages_.get()) p->OnEndDrag(e);
        // Cleared so that the next drag starts without an owner from this one.
        pages_ = nullptr;
    }

private:
    engine::Ref<engine::PageScroller> pages_;
};

// Creates a card's step widgets once it has its challenge.
class LoadChallengeSteps : public engine::Component {
public:
    // Loading waits for Start because MakeChallengeCard returns the card without a challenge;
    // calling Load in the factory would be too early.
    void Start() override {
        if (auto* card = gameObject()->GetComponent<ChallengeDataUI>()) card->Load();
    }
};

const engine::Sprite* Sprite(const char* name) {
    return engine::SpriteLibrary::Find(name);
}

// Makes a clip that scales x and y by the same curve, so the element keeps its proportions. The
// keys must not be empty and must be in time order, since the last one sets the clip's length.
std::shared_ptr<engine::AnimationClip> ScaleClip(const char* name, engine::WrapMode mode,
                                                 std::vector<Keyframe> keys) {
    // Read before the keys are moved into the curve below, which leaves the vector without usable
    // content.
    const float length = keys.back().time;
    auto clip = std::make_shared<engine::AnimationClip>(name, mode, length);
    const AnimationCurve curve(std::move(keys));
    clip->SetCurve("", "localScale.x", curve);
    clip->SetCurve("", "localScale.y", curve);
    return clip;
}

// Opening and closing clips of a window: a pop with a small overshoot, and a quick shrink.
engine::Animation* WindowClips(GameObject* window, const char* openName, const char* closeName) {
    auto* anim = window->AddComponent<engine::Animation>();
    // Nothing moves until a game component plays a clip by itself.
    anim->playAutomatically = false;
    // Grows from 0.6 past full size to 1.05 at 0.18, then settles at 1 at 0.3.
    anim->AddClip(ScaleClip(openName, engine::WrapMode::Once,
                            {Keyframe(0, 0.6f), Keyframe(0.18f, 1.05f), Keyframe(0.3f, 1, 0, 0)}));
    // Swells to 1.04 first and ends at scale 0, so the window stays invisible until another clip
    // scales it up again.
    anim->AddClip(ScaleClip(closeName, engine::WrapMode::Once,
                            {Keyframe(0, 1), Keyframe(0.08f, 1.04f), Keyframe(0.25f, 0.0f, 0, 0)}));
    return anim;
}

// A dark backing that takes every tap, over the whole screen but `topGap` (where the balance stays
// in sight).
engine::Image* Backing(Transform* parent, Color color, float topGap = 0) {
    auto* rect = ui::Fill(parent, "Backing");
    rect->StretchToParent(0, 0, 0, topGap);
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = true;
    return image;
}

// Lays a dark pill and a fill of the same place and size over each other and returns the fill,
// whose amount the caller's component drives. The backing gets the name with "Back" appended, so a
// search for the plain name finds the fill.
engine::Image* Bar(Transform* parent, const char* name, Vector2 at, Vector2 size, Color fill) {
    ui::Panel(parent, std::string(name) + "Back", at, size, Color(0.06f, 0.05f, 0.14f, 1), "pill");
    auto* bar = ui::Panel(parent, name, at, size, fill, "white"); // a filled pill would pinch at its ends
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillOrigin = 0;
    return bar;
}

// A button whose face sprite the game swaps between an active and an inactive look.
engine::Button* StateButton(Transform* parent, const char* name, const char* caption, Vector2 at,
                            Vector2 size, const engine::Sprite* active, Color activeColor,
                            std::function<void()> onClick) {
    // The caller must pass the same active sprite here and to the game component, because the tint
    // recognises the active state by comparing sprite pointers.
    engine::Button* button = ui::MakeButton(parent, name, caption, at, size, activeColor, std::move(onClick));
    auto* face = button->gameObject()->GetComponent<engine::Image>();
    // Replaces the face MakeButton chose, so the button starts in its active look and the tint
    // agrees with it before the game first swaps the sprite.
    face->sprite = active;
    auto* tint = button->gameObject()->AddComponent<SpriteStateColor>();
    tint->image = face;
    tint->activeSprite = active;
    tint->activeColor = activeColor;
    return button;
}

// Returns the first text found under the button, inactive children included. BuildProducer calls
// it before it adds the amount labels to its buttons, so the search cannot land on one of those.
engine::Text* Caption(engine::Button* button) {
    return button->gameObject()->GetComponentInChildren<engine::Text>(true);
}

// Runs a tap with the payout's icons starting at the tapped element.
void PayFrom(Transform* from, const std::function<void()>& pay) {
    // The origin object lives until this function returns, so it spans the whole of pay(). A
    // payout started later, after the return, would fall outside it. With no element to start
    // from, the fixed point (540, 960) is used.
    FlyingResourceCounter::Origin origin(from ? from->position() : engine::Vector3(540, 960, 0));
    pay();
}

// ---------------------------------------------------------------------------------------------
// Flying icons.

FlyingResourceUI* MakeFlyingIcon(const char* sprite) {
    auto* go = GameObject::Create(std::string("Flying_") + sprite);
    RectTransform::Of(go)->SetSizeDelta({96, 96});
    ui::Picture(go->transform(), "Icon", sprite, {0, 0}, {96, 96}, pal::kWhite);
    auto* icon = go->AddComponent<FlyingResourceUI>();
    icon->duration = 0.75f;
    icon->spreadRange = 260;
    icon->speedCurve = AnimationCurve({Keyframe(0, 0, 0, 0.6f), Keyframe(1, 1, 2.2f, 0)});
    // The value has reached only 0.25 at 60% of the curve and covers the remaining 0.75 in the
    // last 40%, so the change comes late and fast.
    icon->scaleCurve = AnimationCurve({Keyframe(0, 0, 0, 0), Keyframe(0.6f, 0.25f), Keyframe(1, 1, 2.5f, 0)});
    icon->endScale = 0.45f;
    return icon;
}
// Kept at namespace scope because MakeFlyingCounter hands out its address, which has to stay valid
// as long as a collect point may use it.
const engine::Prefab<FlyingResourceUI> kFlyingCoin("FlyingCoin", [] { return MakeFlyingIcon("coin"); });
const engine::Prefab<FlyingResourceUI> kFlyingMeat("FlyingMeat", [] { return MakeFlyingIcon("meat"); });

// ---------------------------------------------------------------------------------------------
// Vault.

struct ProducerSpec {
    const char* title;
    const char* icon;
    // Also becomes part of the card's object name, so two producers need different keys.
    const char* prefKey;
    const char* reward;
    // Written as hours times 3600, that is, in seconds.
    float fullDuration;
    int unlockChapter;
    // One entry per upgrade level, starting with the lowest.
    std::vector<int> maxProduce;
    // Runs parallel to maxProduce: both specs give the two lists the same length and close this
    // one with 0, as the last level has no further upgrade to buy.
    std::vector<int> costs;
    Color accent;
};

// Collects the chapters in order of chapterIndex, since the order in which the asset database
// returns them is not relied on. The sort is stable, so chapters with equal indices keep the
// database's order.
std::vector<ChapterData*> SortedChapters() {
    std::vector<ChapterData*> chapters = AssetDatabase::FindAll<ChapterData>();
    std::stable_sort(chapters.begin(), chapters.end(), [](const ChapterData* a, const ChapterData* b) {
        return a->chapterIndex < b->chapterIndex;
    });
    return chapters;
}

// Builds one vault card and fills in its producer. Later children draw over earlier ones, so the
// order of the calls is also the stacking order: shadow, face, contents, then the locked cover.
ResourceVaultProducer* BuildProducer(Transform* parent, const ProducerSpec& spec, Vector2 at) {
    auto* card = ui::Rect(parent, std::string("Producer_") + spec.prefKey, {0.5f, 0.5f}, at, {920, 560});
    ui::Panel(card->transform(), "Drop", {0, -14}, {920, 560}, Color(0.03f, 0.02f, 0.08f, 0.5f));
    ui::Panel(card->transform(), "Face", {0, 0}, {920, 560}, kCardFace);
    auto* p = card->gameObject()->AddComponent<ResourceVaultProducer>();
    // Settings are copied from the spec, so the spec array in BuildVaultPage may go away once the
    // card is built.
    p->prefKey = spec.prefKey;
    p->fullDuration = spec.fullDuration;
    p->unlockedLevel = spec.unlockChapter;
    p->maxProduceValue = spec.maxProduce;
    p->upgradeCosts = spec.costs;
    p->reward = AssetDatabase::Find<AResourceAReward>(spec.reward);
    p->upgradeResource = RequiredAsset<AResource>("Coins");
    p->chapterResource = RequiredAsset<AResource>("Level");
    p->chaptersData = SortedChapters();

    Transform* t = card->transform();
    ui::Panel(t, "IconPlate", {-330, 150}, {190, 190}, Color(0.1f, 0.09f, 0.22f, 1), "circle");
    ui::Picture(t, "Icon", spec.icon, {-330, 150}, {140, 140}, pal::kWhite);
    ui::Label(t, "Title", spec.title, 58, pal::kWhite, {90, 200}, {600, 70});
    p->txtCurrentValue = ui::Label(t, "Current", "0", 84, spec.accent, {30, 120}, {260, 90});
    ui::Label(t, "Slash", "/", 56, pal::kMuted, {170, 115}, {60, 70});
    p->txtMaxValue = ui::Label(t, "Max", "0", 56, pal::kMuted, {270, 115}, {200, 70});
    p->progressBar = Bar(t, "Fill", {0, 10}, {800, 54}, spec.accent);
    // Created after the bar and almost at the same spot, so the time reads on top of the fill.
    p->txtRemainedTimer = ui::Label(t, "Timer", "", 38, pal::kWhite, {0, 12}, {780, 54});

    const engine::Sprite* activeClaim = Sprite("button");
    // The producer and the button's tint share this one pointer; with different sprites the button
    // would keep its locked colour.
    p->activeClaimButton = activeClaim;
    p->inactiveClaimButton = Sprite("pill");
    engine::Ref<ResourceVaultProducer> self(p);
    // Starts with an empty handler because the real one needs the button's own transform, which
    // exists only once the button has been made.
    engine::Button* claim =
        StateButton(t, "VaultClaim", "CLAIM", {-215, -150}, {390, 150}, activeClaim, pal::kGreen, [] {});
    engine::Ref<Transform> claimAt(claim->transform());
    claim->onClick.Add([self, claimAt] {
        // The inner lambda can capture by reference because PayFrom runs it before returning. The
        // reference to the producer is checked first, so a tap does nothing once it no longer
        // refers to one.
        if (self) PayFrom(claimAt.get(), [&] { self->Claim(); });
    });
    p->imgClaimButton = claim->gameObject()->GetComponent<engine::Image>();
    Caption(claim)->fontSize = 50;
    // Raised by 26 to leave room for the reward preview, which sits at -32 in the lower half of
    // the button.
    Caption(claim)->transform()->SetLocalPosition({0, 26, 0});
    auto* preview = ui::Rect(claim->transform(), "Preview", {0.5f, 0.5f}, {0, -32}, {300, 56})->gameObject();
    auto* previewUi = preview->AddComponent<ARewardUI>();
    previewUi->icon = ui::Picture(preview->transform(), "Icon", spec.icon, {-60, 0}, {48, 48}, pal::kWhite);
    previewUi->txtReward =
        ui::Label(preview->transform(), "Amount", "x0", 40, pal::kWhite, {30, 0}, {160, 56});
    p->claimPreview = previewUi;

    const engine::Sprite* activeUpgrade = Sprite("button");
    p->activeUpgradeButton = activeUpgrade;
    p->inactiveUpgradeButton = Sprite("pill");
    // Upgrading spends coins and pays nothing out, so unlike the claim it is not wrapped in
    // PayFrom.
    engine::Button* upgrade =
        StateButton(t, "Upgrade", "", {215, -150}, {390, 150}, activeUpgrade, pal::kSky, [self] {
            if (self) self->Upgrade();
        });
    p->imgUpgradeButton = upgrade->gameObject()->GetComponent<engine::Image>();
    Caption(upgrade)->SetText("UPGRADE");
    Caption(upgrade)->fontSize = 44;
    Caption(upgrade)->transform()->SetLocalPosition({0, 26, 0});
    auto* cost = ui::Rect(upgrade->transform(), "Cost", {0.5f, 0.5f}, {0, -32}, {300, 56});
    ui::Picture(cost->transform(), "Coin", "coin", {-60, 0}, {48, 48}, pal::kWhite);
    p->txtUpgradeCost = ui::Label(cost->transform(), "CostValue", "0", 40, pal::kGold, {30, 0}, {160, 56});
    // The cost line as a whole hides at the last level.
    p->txtUpgradeCost->transform()->SetParent(cost->transform(), false);
    // The 10% is plain text and is not read from the producer, so it has to be kept in step with
    // the claim rule by hand.
    ui::Label(t, "Hint", "Fills while you are away. Claim from 10%.", 30, pal::kMuted, {0, -255}, {860, 40});

    // Added last so that the veil lies above the labels, the bar and both buttons.
    auto* locked = ui::Fill(t, "Locked")->gameObject();
    ui::Panel(locked->transform(), "Veil", {0, 0}, {920, 560}, Color(0.05f, 0.04f, 0.12f, 0.9f));
    ui::Picture(locked->transform(), "Lock", "lock", {0, 70}, {150, 150}, pal::kMuted);
    p->txtUnlockLevel = ui::Label(locked->transform(), "Unlock", "", 50, pal::kWhite, {0, -70}, {880, 70});
    p->lockedContent = locked;
    return p;
}

// ---------------------------------------------------------------------------------------------
// Challenges.

ChallengeRewardUI* MakeChallengeReward() {
    auto* go = GameObject::Create("ChallengeReward");
    RectTransform::Of(go)->SetSizeDelta({190, 80});
    ui::Panel(go->transform(), "Pill", {0, 0}, {190, 76}, Color(0.08f, 0.07f, 0.17f, 1), "pill");
    // The local variable shares its name with the ui namespace. The ui:: calls below still
    // compile, because a name before :: is looked up only among namespaces and types, not
    // variables.
    auto* ui = go->AddComponent<ChallengeRewardUI>();
    ui->icon = ui::Picture(go->transform(), "Icon", "coin", {-55, 0}, {60, 60}, pal::kWhite);
    ui->txtValue = ui::Label(go->transform(), "RewardAmount", "0", 38, pal::kGold, {30, 0}, {120, 60});
    return ui;
}
const engine::Prefab<ChallengeRewardUI> kChallengeReward("ChallengeReward", MakeChallengeReward);

// Factory for one step row: description and rewards on the left, a claimed check on the right.
// Texts and rewards are left blank for the step component to fill.
ChallengeStepInfoUI* MakeChallengeStep() {
    auto* go = GameObject::Create("ChallengeStep");
    auto* rect = RectTransform::Of(go);
    rect->SetSizeDelta({900, ChallengeStepInfoUI::kExtendedHeight});
    auto* step = go->AddComponent<ChallengeStepInfoUI>();
    step->rect = rect;
    step->canvasGroup = go->AddComponent<engine::CanvasGroup>();
    step->curve = AnimationCurve({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 0, 0)});
    ui::Panel(go->transform(), "Plate", {0, 0}, {880, 170}, Color(0.13f, 0.12f, 0.28f, 1));
    step->txtInfo = ui::Label(go->transform(), "Info", "", 40, pal::kWhite, {-130, 40}, {560, 60});
    step->txtInfo->alignment = engine::TextAnchor::MiddleLeft;
    auto* rewards = ui::Rect(go->transform(), "Rewards", {0.5f, 0.5f}, {-130, -35}, {560, 84});
    auto* row = rewards->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    // With expansion and size control off, the row only places its children. Each reward keeps its
    // own 190 by 80 size instead of being stretched over the 560 wide row.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->spacing = 16;
    step->rewardParent = rewards->transform();
    // The step gets the prefab's address and makes as many rewards under rewardParent as it needs.
    step->rewardUI = &kChallengeReward;
    auto* check = ui::Rect(go->transform(), "Claimed", {0.5f, 0.5f}, {340, 0}, {120, 120})->gameObject();
    ui::Panel(check->transform(), "Disc", {0, 0}, {110, 110}, pal::kGreen, "circle");
    ui::Picture(check->transform(), "Check", "check", {0, 0}, {70, 70}, pal::kWhite);
    // A fresh step starts as not claimed.
    check->SetActive(false);
    step->claimedCheck = check;
    return step;
}
const engine::Prefab<ChallengeStepInfoUI> kChallengeStep("ChallengeStep", MakeChallengeStep);

// Holds the layout group of the challenges page for MakeChallengeCard, which as a prefab factory
// takes no parameters and so cannot be given it directly. It is empty until BuildChallengesPage
// sets it, and a rebuilt page replaces the old value.
engine::Ref<engine::LayoutGroup>& ChallengeList() {
    static engine::Ref<engine::LayoutGroup> list;
    return list;
}

ChallengeDataUI* MakeChallengeCard() {
    auto* go = GameObject::Create("ChallengeCard");
    auto* rect = RectTransform::Of(go);
    // The height is only a starting value; the fitter below replaces it with the height of the
    // header plus the open steps.
    rect->SetSizeDelta({940, 340});
    auto* column = go->AddComponent<engine::VerticalLayoutGroup>();
    column->childAlignment = engine::TextAnchor::UpperCenter;
    // The column stacks header and steps but leaves their sizes alone; the height has to come from
    // the children for the fitter to work.
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    column->childControlWidth = false;
    column->childControlHeight = false;
    column->padding.top = 14;
    column->padding.bottom = 14;
    column->spacing = 6;
    auto* fitter = go->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* face = go->AddComponent<engine::Image>();
    face->sprite = Sprite("rounded_rect");
    face->type = engine::Image::Type::Sliced;
    face->color = kCardFace;
    // Lets a touch on the card's face pass through to the page's backing, so a drag that starts on
    // a card can still reach the page's VerticalScroll.
    face->raycastTarget = false;

    auto* card = go->AddComponent<ChallengeDataUI>();
    auto* header = ui::Rect(go->transform(), "ChallengeHeader", {0.5f, 1}, {0, 0}, {900, 130});
    Transform* h = header->transform();
    ui::Picture(h, "Icon", "trophy", {-390, 0}, {96, 96}, pal::kGold);
    card->imgProgress = Bar(h, "Fill", {-105, 0}, {400, 64}, pal::kGold);
    card->txtProgress = ui::Label(h, "Progress", "", 36, pal::kWhite, {-105, 2}, {390, 64});
    // Shared by the card and the button's tint, which compares sprites by pointer.
    const engine::Sprite* active = Sprite("button");
    card->sprActiveClaimButton = active;
    card->sprInactiveClaimButton = Sprite("pill");
    engine::Ref<ChallengeDataUI> self(card);
    engine::Button* claim =
        StateButton(h, "ChallengeClaim", "", {240, 0}, {260, 100}, active, pal::kGreen, [] {});
    engine::Ref<Transform> claimAt(claim->transform());
    // Added after the button exists, as the payout's icons start at the button's own transform.
    claim->onClick.Add([self, claimAt] {
        if (self) PayFrom(claimAt.get(), [&] { self->ClaimClicked(); });
    });
    card->imgClaimButton = claim->gameObject()->GetComponent<engine::Image>();
    card->txtClaimButton = Caption(claim);
    card->txtClaimButton->fontSize = 34;
    engine::Button* steps = ui::MakeButton(h, "Steps", "", {425, 0}, {90, 90}, pal::kPanelLight, [self] {
        if (self) self->OnStepsClicked();
    });
    // Turned by -90 degrees about z, the right arrow points down, towards the steps it opens.
    ui::Picture(steps->transform(), "Arrow", "arrow_right", {0, 0}, {50, 50}, pal::kWhite)
        ->transform()
        ->SetLocalRotation(engine::Mathf::Euler(0, 0, -90));

    // Starts 10 high and is resized by its own fitter as steps are added. The card's column then
    // sees the new height, and the card's fitter grows the card with it.
    auto* list = ui::Rect(go->transform(), "Steps", {0.5f, 1}, {0, 0}, {900, 10});
    auto* stepColumn = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    stepColumn->childAlignment = engine::TextAnchor::UpperCenter;
    stepColumn->childForceExpandWidth = false;
    stepColumn->childForceExpandHeight = false;
    stepColumn->childControlWidth = false;
    stepColumn->childControlHeight = false;
    auto* stepFit = list->gameObject()->AddComponent<engine::ContentSizeFitter>();
    stepFit->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    card->stepParents = list->transform();
    card->challengeStepInfoUI = &kChallengeStep;
    // Normally the page's list, since a card that changes height must push the cards below it.
    // Without a page the card falls back to its own column, so the field is never left empty.
    card->layoutGroup = ChallengeList().get() ? ChallengeList() : engine::Ref<engine::LayoutGroup>(column);
    go->AddComponent<LoadChallengeSteps>();
    return card;
}
const engine::Prefab<ChallengeDataUI> kChallengeCard("ChallengeCard", MakeChallengeCard);

// ---------------------------------------------------------------------------------------------
// Daily rewards.

DailyRewardUI* MakeDailyReward() {
    // The coin icon and the empty amount are placeholders for the reward component to replace.
    auto* go = GameObject::Create("DailyReward");
    RectTransform::Of(go)->SetSizeDelta({130, 150});
    auto* ui = go->AddComponent<DailyRewardUI>();
    ui->icon = ui::Picture(go->transform(), "Icon", "coin", {0, 24}, {96, 96}, pal::kWhite);
    ui->txtValue = ui::Label(go->transform(), "RewardAmount", "", 40, pal::kGold, {0, -52}, {130, 50});
    return ui;
}
const engine::Prefab<DailyRewardUI> kDailyReward("DailyReward", MakeDailyReward);

// Builds one day of the calendar. The index counts from 0 while the object's name counts from 1,
// so day 0 becomes "Day1".
DailyRewardHolder* BuildDayCard(Transform* parent, int day, Vector2 at, Vector2 size) {
    auto* go = ui::Rect(parent, "Day" + std::to_string(day + 1), {0.5f, 0.5f}, at, size)->gameObject();
    auto* card = go->AddComponent<DailyRewardHolder>();
    ui::Panel(go->transform(), "Drop", {0, -10}, size, Color(0.03f, 0.02f, 0.08f, 0.45f));
    auto* background = ui::Panel(go->transform(), "Background", {0, 0}, size, pal::kWhite);
    card->background = background;
    // The two backgrounds must be different sprites: the tint tells a ready card from a normal one
    // by the sprite alone.
    card->normalBackground = Sprite("rounded_rect");
    card->readyBackground = Sprite("panel");
    auto* tint = go->AddComponent<SpriteStateColor>();
    tint->image = background;
    tint->activeSprite = card->readyBackground;
    tint->activeColor = Color(0.98f, 0.7f, 0.22f, 1);
    tint->inactiveColor = kCardFace;
    // Placed 42 below the top edge whatever the card's height: a 330 high card puts it at 165 - 42
    // = 123.
    card->txtHeader =
        ui::Label(go->transform(), "DayHeader", "", 44, pal::kWhite, {0, size.y * 0.5f - 42}, {size.x, 56});
    // A 285 wide card leaves 265 for the row, enough for two rewards of 130 side by side.
    auto* rewards = ui::Rect(go->transform(), "Rewards", {0.5f, 0.5f}, {0, -16}, {size.x - 20, 160});
    auto* row = rewards->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childControlWidth = false;
    row->childControlHeight = false;
    card->rewardUIHolder = rewards->transform();
    card->dailyRewardUI = &kDailyReward;
    // Covers the rewards with a dark veil and a check, and stays off until the day has been
    // collected.
    auto* collected = ui::Fill(go->transform(), "Collected")->gameObject();
    ui::Panel(collected->transform(), "Veil", {0, 0}, size, Color(0.04f, 0.03f, 0.1f, 0.72f));
    ui::Panel(collected->transform(), "Disc", {0, 0}, {120, 120}, pal::kGreen, "circle");
    ui::Picture(collected->transform(), "Check", "check", {0, 0}, {80, 80}, pal::kWhite);
    collected->SetActive(false);
    card->collectContent = collected;

    auto* anim = go->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    // Starts at scale 0, so a card is invisible at the first moment of its entrance.
    anim->AddClip(ScaleClip("DailyRewardShow", engine::WrapMode::Once,
                            {Keyframe(0, 0), Keyframe(0.2f, 1.1f), Keyframe(0.32f, 1, 0, 0)}));
    // Begins and ends at 1, so the loop repeats without a visible jump.
    anim->AddClip(ScaleClip("DailyRewardIdle", engine::WrapMode::Loop,
                            {Keyframe(0, 1), Keyframe(0.5f, 1.06f), Keyframe(1.0f, 1)}));
    anim->AddClip(ScaleClip("DailyRewardHide", engine::WrapMode::Once,
                            {Keyframe(0, 1), Keyframe(0.06f, 1.05f), Keyframe(0.2f, 0, 0, 0)}));
    anim->AddClip(ScaleClip(
        "DailyRewardCollect", engine::WrapMode::Once,
        {Keyframe(0, 1), Keyframe(0.08f, 0.88f), Keyframe(0.22f, 1.08f), Keyframe(0.35f, 1, 0, 0)}));
    card->anim = anim;

    // The whole card is the button.
    engine::Ref<DailyRewardHolder> self(card);
    engine::Ref<Transform> at3(go->transform());
    // Fills the card and is added after the other children, so it receives the tap in front of
    // them.
    auto* tap = ui::Fill(go->transform(), "Tap");
    auto* tapImage = tap->gameObject()->AddComponent<engine::Image>();
    // Fully transparent: the image exists to give the button an area to hit, not to be seen.
    tapImage->color = Color(0, 0, 0, 0);
    tap->gameObject()->AddComponent<engine::Button>()->onClick.Add([self, at3] {
        if (self) PayFrom(at3.get(), [&] { self->OnClicked(); });
    });
    return card;
}

} // namespace

// Returns the manager so that the caller can move its default spawn point, as the level screen
// does.
FlyingResourceManager* AddFlyingResources(Transform* canvas) {
    auto* go = ui::Fill(canvas, "FlyingResources")->gameObject();
    auto* manager = go->AddComponent<FlyingResourceManager>();
    manager->defaultSpawnPoint =
        ui::Rect(go->transform(), "DefaultSpawn", {0.5f, 0.5f}, {0, 0}, {10, 10})->transform();
    return manager;
}

// The layer the flying icons are drawn in, above every page and panel of the canvas.
Transform* FlyingLayer(Transform* canvas) {
    // Looks only at direct children and matches by name, so repeated calls for one canvas share a
    // single layer. The first call creates it.
    for (Transform* child : canvas->children())
        if (child->gameObject()->name == "FlyingLayer") return child;
    return ui::Fill(canvas, "FlyingLayer")->transform();
}

// Turns a balance display into a landing place for flying icons: a collect point on the flying
// layer, a counter on the pill, and a pulse on the target. Both value and layerCanvas may be null;
// the target must not be.
void MakeFlyingCounter(GameObject* pill, engine::Text* value, Transform* target, const char* resourceName,
                       Transform* layerCanvas) {
    if (auto* plain = pill->GetComponent<AResourceSimpleUI>()) engine::Destroy(plain); // the counter shows it
    auto* resource = AssetDatabase::Find<AResource>(resourceName);
    // Any name other than "Meat" is treated as coins, for both the collect type and the icon
    // prefab. A third resource needs its own case here.
    const bool meat = std::string(resourceName) == "Meat";
    Transform* canvas = layerCanvas ? layerCanvas : pill->transform();
    // Skipped when a layer canvas was given. Otherwise it climbs from the pill itself to the
    // nearest object with a Canvas, or stops at the topmost object if there is none.
    while (!layerCanvas && canvas->parent() && !canvas->gameObject()->GetComponent<engine::Canvas>())
        canvas = canvas->parent();
    // The point sits on the layer rather than at the target, so the icons are drawn above the
    // pages while collectPoint tells them where to land.
    auto* point = ui::Fill(FlyingLayer(canvas), std::string(resourceName) + "CollectPoint")
                      ->gameObject()
                      ->AddComponent<FlyingResourceCollectPoint>();
    point->collectPoint = target;
    point->type = meat ? CollectPointType::Meat : CollectPointType::Coin;
    point->resourceUI = meat ? &kFlyingMeat : &kFlyingCoin;
    auto* counter = pill->AddComponent<FlyingResourceCounter>();
    counter->resource = resource;
    counter->txtValue = value;
    counter->type = point->type;
    // The pulse is attached to the target, so the icon swells and the rest of the pill stays
    // still.
    auto* anim = target->gameObject()->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->AddClip(ScaleClip("CollectedResource", engine::WrapMode::Once,
                            {Keyframe(0, 1), Keyframe(0.07f, 1.25f), Keyframe(0.2f, 1, 0, 0)}));
    counter->anim = anim;
}

VaultManager* BuildVaultPage(Transform* parent) {
    auto* page = ui::Fill(parent, "VaultPage")->gameObject();
    auto* vault = page->AddComponent<VaultManager>();
    auto* content = ui::Fill(page->transform(), "Content")->gameObject();
    // Placed beside the window, not inside it, so that the opening and closing clips scale the
    // window while the backing keeps covering the page.
    Backing(content->transform(), Color(0.07f, 0.06f, 0.16f, 0.9f));
    auto* window = ui::Fill(content->transform(), "Window")->gameObject();
    vault->anim = WindowClips(window, "PanelOpen", "PanelClose");
    vault->content = content;
    Transform* w = window->transform();

    auto* header = ui::Rect(w, "VaultHeader", {0.5f, 1}, {0, -260}, {1000, 180});
    ui::Picture(header->transform(), "Chest", "chest", {-300, 0}, {150, 150}, pal::kGold);
    ui::Label(header->transform(), "Title", "VAULT", 110, pal::kWhite, {40, 0}, {500, 140});

    // The meat producer unlocks one chapter after the coin producer, which shares its constant
    // with the vault's menu button.
    const ProducerSpec specs[] = {
        {"COIN PRESS",
         "coin",
         "VaultCoins",
         "CoinReward",
         4 * 3600.0f,
         kVaultUnlockChapter,
         {300, 600, 1200, 2500},
         {500, 1500, 4000, 0},
         pal::kGold},
        {"MEAT LOCKER",
         "meat",
         "VaultMeat",
         "MeatReward",
         8 * 3600.0f,
         kVaultUnlockChapter + 1,
         {10, 25, 60},
         {800, 3000, 0},
         Color(0.95f, 0.45f, 0.4f, 1)},
    };
    // The first card is centred at 250 and the second at 250 - 620 = -370. As the cards are 560
    // high, the step leaves a gap of 60.
    float y = 250;
    for (const ProducerSpec& spec : specs) {
        vault->resourceManagers.emplace_back(BuildProducer(w, spec, {0, y}));
        y -= 620;
    }
    return vault;
}

// Builds the scrolling challenge list and tells the manager which challenges to show. The cards
// themselves are not made here; the manager gets their prefab and parent.
GameObject* BuildChallengesPage(Transform* parent) {
    auto* page = ui::Fill(parent, "ChallengesPage")->gameObject();
    Backing(page->transform(), Color(0.07f, 0.06f, 0.16f, 0.9f));
    auto* header = ui::Rect(page->transform(), "ChallengesHeader", {0.5f, 1}, {0, -250}, {1000, 160});
    ui::Picture(header->transform(), "Trophy", "trophy", {-330, 0}, {110, 110}, pal::kGold);
    ui::Label(header->transform(), "Title", "CHALLENGES", 90, pal::kWhite, {80, 0}, {700, 130});

    // The pivot is at the top edge, so the list grows downwards as cards open, and its anchored y
    // is the position of its top, which is what VerticalScroll clamps.
    auto* list =
        ui::Rect(page->transform(), "List", {0.5f, 1}, {0, kChallengeListTop}, {960, 1500}, {0.5f, 1});
    auto* column = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    column->childAlignment = engine::TextAnchor::UpperCenter;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    column->childControlWidth = false;
    column->childControlHeight = false;
    column->spacing = 22;
    auto* fit = list->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fit->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = page->AddComponent<VerticalScroll>();
    scroll->content = list;
    // The same constant as in the list's position above; the two have to change together.
    scroll->top = kChallengeListTop;
    scroll->viewHeight = 1300; // down to the navigation bar
    // Set before the manager is added, so that cards made from the prefab find the page's list
    // rather than falling back to their own column.
    ChallengeList() = column;

    auto* manager = page->AddComponent<ChallengeDataUIManager>();
    Vantor::ChallengeSystem::ChallengePack pack;
    pack.challengeParent = list->transform();
    pack.challengeUIPack = &kChallengeCard;
    // The order here is the order in the pack. A challenge whose asset comes back null is left
    // out, and the others still appear.
    for (const char* name :
         {"ChallengeKills", "ChallengeWins", "ChallengePlays", "ChallengeCoinsEarned", "ChallengeTalents"})
        if (auto* challenge = RequiredAsset<ChallengeData>(name)) pack.challengeDatas.push_back(challenge);
    // Stores a copy, so the pack has to be complete by this point.
    manager->challengeDatas.push_back(pack);
    return page;
}

// Builds the panel closed. The component sits on the root, which stays active, while the content
// under it is switched on and off; a component on the content would be switched off with it.
DailyRewardPanel* BuildDailyRewardPanel(Transform* canvas) {
    auto* root = ui::Fill(canvas, "DailyRewardPanel")->gameObject();
    auto* panel = root->AddComponent<DailyRewardPanel>();
    auto* content = ui::Fill(root->transform(), "Content")->gameObject();
    Backing(content->transform(), Color(0.03f, 0.02f, 0.08f, 0.78f));
    auto* window = ui::Rect(content->transform(), "Window", {0.5f, 0.5f}, {0, 0}, {1000, 1380})->gameObject();
    panel->anim = WindowClips(window, "PanelOpen", "PanelClose");
    // Holds the window at 0.6, the scale at which PanelOpen starts, so the switch from loading to
    // opening shows no jump.
    panel->anim->AddClip(
        ScaleClip("LoadPanel", engine::WrapMode::Once, {Keyframe(0, 0.6f), Keyframe(0.01f, 0.6f)}));
    Transform* w = window->transform();
    ui::Panel(w, "Drop", {0, -18}, {1000, 1380}, Color(0.03f, 0.02f, 0.08f, 0.5f));
    ui::Panel(w, "Face", {0, 0}, {1000, 1380}, pal::kPanel);
    ui::Picture(w, "Calendar", "calendar", {-330, 580}, {120, 120}, pal::kGold);
    ui::Label(w, "Title", "DAILY REWARDS", 76, pal::kWhite, {60, 585}, {700, 100});
    ui::Label(w, "Subtitle", "Come back every day for a new reward", 36, pal::kMuted, {0, 500}, {900, 50});

    auto* calendar = RequiredAsset<DailyRewardCalendar>("DailyRewards");
    // Without a calendar the panel is still built, just with no day cards.
    const int days = calendar ? static_cast<int>(calendar->days.size()) : 0;
    for (int i = 0; i < days; ++i) {
        Vector2 at, size;
        // The first six days form two rows of three. Day index 4 is column 1, row 1, so x is -305
        // + 305 = 0 and y is 255 - 350 = -95.
        if (i < 6) {
            at = {-305.0f + static_cast<float>(i % 3) * 305.0f, 255.0f - static_cast<float>(i / 3) * 350.0f};
            size = {285, 330};
        } else {
            // From the seventh day on, a card takes a whole row. Its width of 895 equals three
            // cards of 285 plus two gaps of 20. Index 6 lands at -445; index 7 would land at -795,
            // past the window's lower edge at -690.
            at = {0, -445.0f - static_cast<float>(i - 6) * 350.0f};
            size = {895, 330};
        }
        // The holders and the reward data are filled in step, so the same index means the same day
        // in both lists.
        panel->dailyRewardHolders.emplace_back(BuildDayCard(w, i, at, size));
        panel->rewardsData.push_back(calendar->days[static_cast<size_t>(i)]);
    }
    // A sibling added after the content, so while it is active it lies above the cards and takes
    // the taps meant for them.
    auto* block = ui::Fill(root->transform(), "TouchBlock")->gameObject();
    auto* blocker = block->AddComponent<engine::Image>();
    blocker->color = Color(0, 0, 0, 0);
    blocker->raycastTarget = true;
    block->SetActive(false);
    panel->touchBlock = block;
    panel->content = content;
    // Hidden only after the cards are in place; the root stays active.
    content->SetActive(false);
    return panel;
}

// The feeder gets an object of its own, outside the canvas, because it has nothing to draw.
void AddTalentChallengeFeed() {
    auto* feed = GameObject::Create("TalentChallengeFeed")->AddComponent<TalentChallengeFeeder>();
    feed->talentEntries = RequiredAsset<ChallengeData>("ChallengeTalents");
}

MenuPage VaultMenuPage() {
    MenuPage page;
    page.name = "Vault";
    page.icon = "chest";
    page.addButton = [](GameObject* go) -> AMiniBarButton* {
        auto* button = go->AddComponent<LockableMiniBarButton>();
        button->unlockRound = kVaultUnlockChapter; // the coin press's unlock level
        return button;
    };
    // Runs when the menu builds the page. The vault does not exist before that, so the button can
    // be connected only from in here.
    page.build = [](MenuPageContext& context) {
        VaultManager* vault = BuildVaultPage(context.page);
        engine::Ref<VaultManager> self(vault);
        // The menu button and the vault are separate objects, so the handler holds a checked
        // reference and a click does nothing if the vault is gone.
        context.onButton = [self](AMiniBarButton* button, AMiniBar*) {
            button->buttonClickedEvent.Add([self](AMiniBarButton*, int) {
                if (self) self->ShowPanel();
            });
        };
    };
    return page;
}

MenuPage ChallengesMenuPage() {
    MenuPage page;
    page.name = "Challenges";
    page.icon = "trophy";
    page.addButton = [](GameObject* go) -> AMiniBarButton* { return go->AddComponent<AMiniBarButton>(); };
    page.build = [](MenuPageContext& context) { BuildChallengesPage(context.page); };
    return page;
}

// Adds the daily features to the main menu. The balances live in the bars, while the icons, the
// reward panel and the flying layer live in the overlay.
void BuildDailyOverlay(Transform* bars, Transform* overlay) {
    AddFlyingResources(overlay);
    AddTalentChallengeFeed();
    // The meat balance beside the coins, where meat icons land.
    if (Transform* top = bars->FindDeep("TopBar")) {
        auto* meatPill = ui::Rect(top, "MeatBalance", {0, 0.5f}, {200, -5}, {290, 110}, {0, 0.5f});
        ui::Panel(meatPill->transform(), "Pill", {0, 0}, {290, 110}, Color(0.1f, 0.09f, 0.2f, 0.8f), "pill");
        const ui::IconAmount meat =
            ui::MakeIconAmount(meatPill->transform(), "meat", {-95, 0}, 80, 54, pal::kWhite, 180);
        meat.value->SetText("0");
        // Passes the overlay as the layer's canvas, so icons are drawn there and not in the canvas
        // that holds the bar.
        MakeFlyingCounter(meatPill->gameObject(), meat.value, meat.icon->transform(), "Meat", overlay);
    }
    // The value and the icon are looked up separately: without a value the counter gets no text,
    // and without an icon the icons land on the wallet as a whole.
    if (Transform* wallet = bars->FindDeep("CoinBalance")) {
        Transform* value = wallet->Find("Value");
        Transform* icon = wallet->Find("Icon");
        MakeFlyingCounter(wallet->gameObject(),
                          value ? value->gameObject()->GetComponent<engine::Text>() : nullptr,
                          icon ? icon : wallet, "Coins", overlay);
    }
    BuildDailyRewardPanel(overlay);
    // Must come after the panel, which was added later than the layer and would otherwise cover
    // the icons flying out of its cards.
    FlyingLayer(overlay)->SetAsLastSibling();
}

// Connects a level to the challenges and to the coin payout. The feeder receives the four
// challenges that a level can advance; talents are fed from the menu instead.
void BuildLevelDailyHooks(Transform* canvas, Transform* rewardLine) {
    auto* feed = GameObject::Create("ChallengeFeed")->AddComponent<ChallengeFeeder>();
    feed->kills = RequiredAsset<ChallengeData>("ChallengeKills");
    feed->levelsWon = RequiredAsset<ChallengeData>("ChallengeWins");
    feed->levelsPlayed = RequiredAsset<ChallengeData>("ChallengePlays");
    feed->coinsEarned = RequiredAsset<ChallengeData>("ChallengeCoinsEarned");

    FlyingResourceManager* manager = AddFlyingResources(canvas);
    // Moves the fallback start of the icons from the centre to 420 above it.
    engine::RectTransform::Of(manager->defaultSpawnPoint->gameObject())
        ->SetAnchoredPosition({0, 420}); // the banner
    // The reward line's counter has no text of its own: the line shows the amount.
    auto* holder = ui::Rect(canvas, "LevelCoins", {0.5f, 0.5f}, {0, 0}, {10, 10})->gameObject();
    // The holder exists to carry the counter; icons land on the reward line, which also gets the
    // pulse.
    MakeFlyingCounter(holder, nullptr, rewardLine, "Coins", canvas);
    // Repeated here because each canvas has its own flying layer, and it has to end up in front of
    // what this function added.
    FlyingLayer(canvas)->SetAsLastSibling();
}

} // namespace content
