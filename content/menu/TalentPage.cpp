/*
 * Builds the talent page in one pass: a veil and title, a row for the bonus pills, a masked window
 * holding the scrolling chain, and a touch block on the overlay. The widgets come first because
 * the TalentTree component added at the end is handed pointers to them, along with the upgrade
 * assets and the two templates. From then on the tree works with these pieces. The navigation
 * button and its bar reach it later, through the callback left in the context.
 */
#include "content/menu/MenuPageBuilders.h"
#include "content/menu/MenuTemplates.h"
#include "content/scenes/MainMenuScene.h"
#include "content/ui/UiKit.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/menus/AMiniBar.h"
#include "game/menus/AMiniBarButton.h"
#include "game/meta/TalentTree.h"
#include "game/meta/TalentTreeUpgrade.h"

using engine::AssetDatabase;
using engine::Color;
using engine::Transform;

namespace content::menu {

namespace pal = content::ui::palette;

// Reads the page and overlay from the context and writes onButton back into it.
void BuildTalentPage(MenuPageContext& context) {
    Transform* page = context.page;
    // A dusk veil over the tower keeps the chain readable.
    auto* veil = content::ui::Fill(page, "Veil")->gameObject()->AddComponent<engine::Image>();
    veil->color = Color(0.05f, 0.04f, 0.14f, 0.45f);
    // The veil spans the whole page, so it must not take part in raycasts or it could catch taps
    // meant for other widgets.
    veil->raycastTarget = false;
    content::ui::Label(page, "TalentsTitle", "TALENTS", 90, pal::kWhite, {0, 700}, {1000, 110});

    auto* values = content::ui::Rect(page, "TalentValues", {0.5f, 1}, {0, -425}, {1000, 120});
    auto* valuesRow = values->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    valuesRow->spacing = 24;
    valuesRow->childAlignment = engine::TextAnchor::MiddleCenter;
    // Without forced expansion the pills keep their own widths and stay together in the middle, 24
    // units apart.
    valuesRow->childForceExpandWidth = false;
    valuesRow->childForceExpandHeight = false;

    // The chain scrolls inside a window between the bonuses and the navigation bar; entry 1 is at the
    // bottom and the chain grows upwards.
    auto* viewport = content::ui::Fill(page, "TalentChain");
    // The insets leave 240 units at the bottom and 500 at the top, which clears the bonus row
    // placed 425 below the top edge.
    viewport->StretchToParent(0, 240, 0, 500);
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    // Anchor and pivot both sit at the bottom edge, so extra height pushes the content upwards and
    // entry 1 stays put.
    auto* chain =
        content::ui::Rect(viewport->transform(), "ChainContent", {0.5f, 0}, {0, 0}, {900, 0}, {0.5f, 0});
    auto* stack = chain->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    // A vertical group places its first child at the top; reversing it puts the first entry
    // lowest.
    stack->reverseArrangement = true;
    stack->spacing = kTalentEntryGap;
    stack->padding.top = 30;
    stack->padding.bottom = 30;
    stack->childAlignment = engine::TextAnchor::LowerCenter;
    stack->childForceExpandWidth = false;
    stack->childForceExpandHeight = false;
    // The content starts with height 0 and takes its height from the entries. Three entries of 400
    // give 3 × 400 + 2 × 60 + 30 + 30 = 1380.
    auto* fitter = chain->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;

    auto* track = content::ui::Rect(chain->transform(), "Track", {0.5f, 0}, {-320, 0}, {26, 0}, {0.5f, 0});
    // Anchored to both ends with a height delta of 0, the track is as tall as the chain at any
    // length. Size and position are relative to the anchors, so they are set after them.
    track->SetAnchors({0.5f, 0}, {0.5f, 1});
    track->SetSizeDelta({26, 0});
    track->SetAnchoredPosition({-320, 0});
    // Without this the layout group would stack the track as if it were an entry.
    track->gameObject()->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    auto* trackImage = track->gameObject()->AddComponent<engine::Image>();
    trackImage->color = Color(0.08f, 0.07f, 0.18f, 0.9f);
    trackImage->raycastTarget = false;
    // Created after the track, so it draws over it. It is anchored at the bottom only and starts
    // with no height.
    auto* done =
        content::ui::Rect(chain->transform(), "CompleteArea", {0.5f, 0}, {-320, 0}, {26, 0}, {0.5f, 0});
    done->gameObject()->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    auto* doneImage = done->gameObject()->AddComponent<engine::Image>();
    doneImage->color = pal::kGold;
    doneImage->raycastTarget = false;

    // While a purchase plays out nothing else can be tapped.
    auto* block = content::ui::Fill(context.overlay, "TouchBlock");
    auto* blockImage = block->gameObject()->AddComponent<engine::Image>();
    // Invisible, but unlike the veil it keeps its raycast setting, since catching taps is its
    // purpose.
    blockImage->color = Color(0, 0, 0, 0);

    auto* tree = page->gameObject()->AddComponent<TalentTree>();
    // One scroll step: 400 + 60 = 460 units.
    tree->upgradeDistance = kTalentEntryHeight + kTalentEntryGap;
    tree->completeArea = done;
    tree->contentRect = chain;
    tree->touchBlock = block->gameObject();
    // The list keeps this order; a kind whose asset is not found is left out.
    for (const char* kind : {"DamageUpgrade", "HealthUpgrade", "CoinBoosterUpgrade"})
        if (auto* upgrade = AssetDatabase::Find<TalentTreeUpgrade>(kind))
            tree->talentTreeUpgrades.push_back(upgrade);
    tree->talentTreeUpgrade = &TalentEntryPrefab();
    tree->talentTreeUpgradeParent = chain->transform();
    tree->upgradeCurrentValue = &TalentValuePrefab();
    tree->upgradeCurrentValueHolder = values->transform();
    // The callback may outlive the page, so it holds a Ref it can test rather than a raw pointer.
    engine::Ref<TalentTree> self(tree);
    context.onButton = [self](AMiniBarButton* button, AMiniBar* bar) {
        if (!self) return;
        self->panelButton = button;
        self->miniBar = bar;
    };
}

} // namespace content::menu
