/*
 * Builds a staged fight in a cut-open building out of the game's own rigs, animators and screen
 * parts, then optionally adds sound, cursor and dragging aids. BuildShowcase makes the storey,
 * figures, sparks, camera and screen in turn and records pointers to them in one ShowcaseScene,
 * which AddShowcaseAids later reads to attach its extras. While the scene runs, a puncher
 * component sets off animator triggers on a timer, and the clip's hit event comes back to it to
 * start the sound, sparks and flinch. Nothing here works out damage: the health, floor and move
 * values on the screen are set by hand.
 */
#include "content/scenes/ShowcaseScene.h"

#include "content/SceneKit.h"
#include "content/fight/FightHud.h"
#include "content/fight/HandSteeringSetup.h"
#include "content/level/LevelScreens.h"
#include "content/scenes/FrameworkScenes.h"
#include "content/ui/AudioWidgets.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Prefab.h"
#include "game/audio/AnimatorAudioPlayer.h"
#include "game/audio/SoundCue.h"
#include "game/combat/AttackUI.h"
#include "game/combat/PlayerAttackUIManager.h"
#include "game/menus/CashUIManager.h"
#include "game/menus/DragDropPanel.h"
#include "game/menus/MouseChase.h"
#include "game/menus/TestRide.h"
#include "game/player/PlayerHealthUI.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Gradient.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFollow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"

#include <iterator>
#include <memory>
#include <string>
#include <tuple>

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace content {

namespace {

// Throws punches on a beat; at each landed punch it throws sparks from the leading fist and
// makes the one it hits flinch.
class ShowcasePuncher : public engine::Behaviour, public engine::AnimationEventListener {
public:
    engine::Ref<engine::Animator> animator;
    // Used only at the hit, to read the root's facing and the positions of the two hands.
    HumanoidRig rig;
    // Sparks and target are both optional. The bruiser's puncher gets neither, so its hits only
    // make a sound.
    engine::Ref<engine::ParticleSystem> sparks;
    engine::Ref<engine::Animator> target;
    // Seconds before the first punch. Giving two punchers different values keeps them from
    // starting in step.
    float firstPunch = 0.5f;
    float period = 1.2f;
    int sparkCount = 40;

    void Start() override {
        if (!animator) return;
        // The punch plays on its own layer over the guard or the idle stance.
        animator->SetLayerWeight(animator->GetLayerIndex("Attack"), 1.0f);
        // Set here and not in the member's initialiser because firstPunch is assigned after the
        // component has been added.
        untilPunch_ = firstPunch;
    }
    void Update() override {
        untilPunch_ -= engine::Time::deltaTime();
        if (untilPunch_ > 0 || !animator) return;
        // Adding the period, where a plain reset would lose the overshoot, keeps the beat from
        // drifting with the frame rate. With firstPunch 0.3 and period 1.0 the punches fall due at
        // 0.3, 1.3 and 2.3 seconds, each thrown on the first frame at or after that time.
        untilPunch_ += period;
        animator->SetTrigger("Punch");
    }
    // Runs when the punch clip reaches its hit, not when the trigger is set, so sound, sparks and
    // flinch match the moment of contact. Both the function name and the string must match, which
    // lets other events on the same clips pass without effect.
    void OnAnimationEvent(const engine::AnimationEvent& event) override {
        if (event.functionName != kAnimEventFunction || event.stringParameter != kPunchHitEvent) return;
        SoundCues::Play(SoundCue::Punch);
        if (sparks && rig.root) {
            // The fist further along the way the figure faces is the one that landed.
            const Vector3 facing = rig.root->forward();
            const Vector3 l = rig.handL->position(), r = rig.handR->position();
            // Projecting both hands on the facing direction makes the test work for either way a
            // figure looks. Facing +x, a left hand at x = -0.6 beats a right hand at x = -1.0;
            // facing -x, the right hand would win. A tie goes to the right hand.
            sparks->transform()->SetPosition(glm::dot(l, facing) > glm::dot(r, facing) ? l : r);
            sparks->Emit(sparkCount);
        }
        if (target) {
            // Flips between 1 and 0, starting with 1, so two hits in a row send different values.
            // It is set before the trigger so that the reaction starts with the new value.
            target->SetFloat("TakeDamageRange", flinch_ = 1.0f - flinch_);
            target->SetTrigger("TakeDamage");
        }
    }

private:
    float untilPunch_ = 0;
    float flinch_ = 0;
};

// Runs to and fro between two points along x, turning at each end.
class ShowcaseRunner : public engine::Component {
public:
    // Only this child is turned. The component's own transform just slides along x and keeps its
    // rotation.
    engine::Ref<Transform> model;
    float minX = -2.0f;
    float maxX = 2.0f;
    float speed = 2.6f;

    // Assumes minX is below maxX and moves by speed times frame time, so the pace doesn't depend
    // on the frame rate.
    void Update() override {
        Vector3 p = transform()->position();
        p.x += direction_ * speed * engine::Time::deltaTime();
        if (p.x > maxX || p.x < minX) {
            // Pulling the position back to the limit matters as much as the flip: if it stayed
            // outside, a shorter next step might not bring it back in, and the direction would
            // flip again each frame. With maxX 2.6, a step to 2.75 is put back to 2.6 and the next
            // one heads left.
            p.x = engine::Mathf::Clamp(p.x, minX, maxX);
            direction_ = -direction_;
        }
        transform()->SetPosition(p);
        // Uses the direction after a possible flip, so the model already faces the new way in the
        // frame it turns.
        if (model) model->SetLocalRotation(engine::Mathf::Euler(0, direction_ > 0 ? 90.0f : -90.0f, 0));
    }

private:
    float direction_ = 1.0f;
};

// One storey of the building cut open: floor, back wall with windows, the storeys above and below
// behind their brick covers, the roof and a few clouds in the sky.
void BuildStorey(ShowcaseScene& s) {
    // Parent of all the static pieces. It stays at the origin, so the positions below can be read
    // as world positions.
    Transform* room = GameObject::Create("Storey")->transform();
    const float width = 12.0f;
    // A height of 0.4 centred on y = -0.2 puts the top at y = 0, the height at which the figures
    // are placed.
    s.floor = AddBox(room, "Floor", {0, -0.2f, 0.5f}, {width, 0.4f, 3.6f}, Color(0.93f, 0.80f, 0.64f));
    // Covers the slab's front face, which ends at z = 0.5 - 1.8 = -1.3. The camera looks from
    // negative z, so smaller z is nearer to the viewer.
    AddBox(room, "FloorEdge", {0, -0.22f, -1.33f}, {width, 0.44f, 0.06f}, Color(0.70f, 0.52f, 0.40f));
    // Spans y from -0.2 to 3.6, where the roof's underside begins (3.72 - 0.12), so no gap shows
    // between them.
    AddBox(room, "BackWall", {0, 1.7f, 2.35f}, {width, 3.8f, 0.3f}, Color(1.0f, 0.93f, 0.84f));
    AddBox(room, "Skirting", {0, 0.12f, 2.17f}, {width, 0.24f, 0.06f}, Color(0.62f, 0.46f, 0.38f));
    for (float x : {-2.6f, 0.6f, 3.8f}) {
        // The wall's front face is at z = 2.35 - 0.15 = 2.2. Pane, bar and sill sit at 2.18, 2.15
        // and 2.12, each a little nearer to the camera, so that none is hidden in the one behind
        // it.
        AddBox(room, "Window", {x, 1.9f, 2.18f}, {1.9f, 1.5f, 0.04f}, Color(0.62f, 0.86f, 1.0f));
        AddBox(room, "WindowBar", {x, 1.9f, 2.15f}, {0.07f, 1.5f, 0.03f}, Color(1, 1, 1));
        AddBox(room, "WindowSill", {x, 1.1f, 2.12f}, {2.1f, 0.09f, 0.1f}, Color(1, 1, 1));
    }
    // The roof over the storey, with a white coping along its edge.
    AddBox(room, "Roof", {0, 3.72f, 0.5f}, {width, 0.24f, 3.8f}, Color(0.92f, 0.56f, 0.42f));
    AddBox(room, "Coping", {0, 3.9f, -1.3f}, {width, 0.12f, 0.16f}, Color(1.0f, 0.96f, 0.92f));
    // The storey below, seen from outside.
    AddBox(room, "LowerFacade", {0, -3.2f, -1.35f}, {width, 5.6f, 0.1f}, Color(0.96f, 0.66f, 0.48f));
    for (float x : {-1.3f, 0.2f, 1.7f})
        AddBox(room, "LowerWindow", {x, -1.9f, -1.42f}, {1.0f, 1.3f, 0.04f}, Color(0.55f, 0.76f, 0.96f));
    // Clouds: soft white shapes far behind the building.
    for (const Vector3& c : {Vector3(-3.4f, 7.4f, 12), Vector3(3.6f, 8.4f, 14), Vector3(-0.4f, 9.8f, 16)}) {
        auto* cloud = GameObject::Create("Cloud", room);
        cloud->transform()->SetPosition(c);
        // Each entry is an x offset, a y offset and a diameter; the third number is not a depth.
        const Vector3 puffs[] = {{-1.0f, -0.15f, 1.3f}, {0.0f, 0.2f, 1.9f}, {1.05f, -0.1f, 1.4f}};
        for (const Vector3& puff : puffs) {
            auto* r = GameObject::Create("Puff", cloud->transform())->AddComponent<engine::MeshRenderer>();
            r->transform()->SetLocalPosition({puff.x, puff.y, 0});
            r->mesh = engine::PrimitiveMesh::Sphere;
            // Squashed to 80 percent of its width and to a fixed depth of 0.5, so a puff of 1.9
            // becomes 1.9 by 1.52.
            r->size = {puff.z, puff.z * 0.8f, 0.5f};
            r->material()->color = Color(1, 1, 1);
            // Unlit keeps the puffs plain white, with no shaded side.
            r->material()->shader = engine::ShaderKind::Unlit;
        }
    }
    // Half its height above the floor, so it stands on y = 0. The lid is 0.96 wide and overhangs
    // the crate by 0.03 on each side.
    s.crate = AddBox(room, "Crate", {-2.3f, 0.45f, 1.3f}, {0.9f, 0.9f, 0.9f}, ShowcaseScene::kCrate);
    AddBox(room, "CrateLid", {-2.3f, 0.93f, 1.3f}, {0.96f, 0.08f, 0.96f}, Color(0.86f, 0.48f, 0.12f));
}

// A figure standing at x facing +x (right) or -x, with its animator on the figure's object.
GameObject* Figure(const char* name, const HumanoidLook& look, Vector3 at, bool facesRight,
                   HumanoidRig& rig) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    // Fills the caller's rig, which must be done before an animator is added, since the animator
    // builders take that rig.
    rig = BuildHumanoidRig(go->transform(), look);
    // The turn goes on the rig's root and leaves the outer object unrotated. ShowcaseRunner relies
    // on this split, moving the outer object and turning the root.
    rig.root->SetLocalRotation(engine::Mathf::Euler(0, facesRight ? 90.0f : -90.0f, 0));
    return go;
}

// With no looping, no start on awake and a rate of zero, particles appear only through Emit. The
// starting position is a placeholder, as each landed punch moves the system to the fist first.
engine::ParticleSystem* BuildSparks() {
    auto* go = GameObject::Create("HitSparks");
    go->transform()->SetPosition({0, 1.4f, 0});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->shape = engine::ParticleShape::Sphere;
    ps->shapeRadius = 0.05f;
    ps->startSpeed = engine::MinMax(1.5f, 4.0f);
    ps->startSize = engine::MinMax(0.12f, 0.3f);
    ps->startLifetime = engine::MinMax(0.45f, 0.8f);
    ps->startColor = Color(1.0f, 0.78f, 0.2f, 1.0f);
    ps->startColorAlternate = Color(1.0f, 0.42f, 0.12f, 1.0f);
    ps->drag = 2.5f;
    ps->gravityModifier = 0.35f;
    ps->additive = true;
    ps->useColorOverLifetime = true;
    // The first list pairs a colour with a time, the second an alpha with a time. Sparks stay
    // opaque for the first half of their life and then fade to nothing.
    ps->colorOverLifetime = engine::Gradient({{Color(1, 1, 0.9f, 1), 0}, {Color(1, 0.5f, 0.3f, 1), 1}},
                                             {{1, 0}, {1, 0.5f}, {0, 1}});
    ps->randomSeed = 11;
    // Far above what is needed: one punch emits 40, and they live 0.8 seconds at most against a
    // beat of 1.0.
    ps->maxParticles = 400;
    return ps;
}

// Both anchors and the pivot share one point, so the size is a fixed one that doesn't stretch with
// the parent, and the position is the offset from that point. An anchor of {0.5, 0.5} with
// position {0, 0} centres the rectangle.
engine::RectTransform* UiRect(Transform* parent, const char* name, Vector2 anchor, Vector2 position,
                              Vector2 size) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = engine::RectTransform::Of(go);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

engine::Image* Picture(engine::RectTransform* rt, const char* sprite, Color color, bool sliced = false) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->sprite = engine::SpriteLibrary::Find(sprite);
    image->type = sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
    // A sliced picture is meant to stretch to its rectangle, so the aspect ratio is kept only for
    // simple ones.
    image->preserveAspect = !sliced;
    image->color = color;
    // Decorative pictures must not catch the pointer, or they would block the controls beneath
    // them.
    image->raycastTarget = false;
    return image;
}

// The screen: the game's own screen as a level shows it in a fight (health, floor, coins and the
// moves of the rotation), filled with a fight's values.
void BuildScreen(ShowcaseScene& s) {
    Transform* screen = BuildScreenCanvas("ShowcaseCanvas", 10)->transform();
    const FightHud hud = BuildFightHud(screen);
    for (const auto& text : hud.health->txtHealth)
        if (text) text->SetText("86");
    for (const auto& text : hud.health->txtMaxHealth)
        if (text) text->SetText("/100");
    const char* moves[] = {"fist", "knee", "kick"};
    for (int i = 0; i < 3; ++i) {
        AttackUI* icon = engine::Instantiate(AttackIconPrefab(), hud.attacks->attackUIHolder.get());
        // The resting and the active picture show the same move; which one is seen depends on the
        // active object being switched on below.
        for (engine::Image* picture : {icon->baseIcon.get(), icon->activeIcon.get()})
            if (picture) picture->sprite = engine::SpriteLibrary::Find(moves[i]);
        // The first move is playing: its ring has run down part of the way.
        if (icon->activeIcon) icon->activeIcon->gameObject()->SetActive(i == 0);
        if (icon->progressBar) icon->progressBar->SetFillAmount(i == 0 ? 0.65f : 0.0f);
    }
    const GameScreenReadouts readouts = BuildGameScreenReadouts(screen);
    readouts.floor->SetText("FLOOR 2/3");
    readouts.coins->SetText("12500");
    s.title = readouts.floor;
    // coinCount and label are the same text object under two names, so a change through one shows
    // in the other.
    s.coinCount = readouts.coins;
    s.label = readouts.coins;
    s.panel = engine::RectTransform::Of(hud.attacks->gameObject());
}

} // namespace

namespace {

// Walks through every sound of the game, one every `period` seconds, so a listening check of the
// showcase hears them all over the music.
class ShowcaseSoundTour : public engine::Component {
public:
    float period = 0.9f;
    void Update() override {
        untilNext_ -= engine::Time::deltaTime();
        if (untilNext_ > 0) return;
        // Carries the overshoot over to the next wait. After a long frame the missed sounds follow
        // one per frame until the timer is positive again.
        untilNext_ += period;
        // Taken from the array itself, so a cue added to kAll joins the tour without a change
        // here. The remainder below wraps back to the first cue after the last.
        constexpr int count = static_cast<int>(std::size(SoundCues::kAll));
        SoundCues::Play(SoundCues::kAll[next_++ % count]);
    }

private:
    float untilNext_ = 0.4f;
    int next_ = 0;
};

// Kept at namespace scope because the drop items are given its address, which has to outlast the
// function that fills them.
const engine::Prefab<GameObject> kDragCopy("ShowcaseDragCopy", [] {
    auto* go = GameObject::Create("DragCopy");
    AddBox(go->transform(), "Box", {0, 0, 0}, {6, 6, 6}, Color(1.0f, 0.78f, 0.2f));
    return go;
});

} // namespace

// Needs a ShowcaseScene already filled by BuildShowcase. The fighter's animator and the coin text
// may be null, and their extras are then left out.
void AddShowcaseAids(ShowcaseScene& s) {
    // Music and the sound tour, with the game's own players.
    AddSceneAudio("music_loop");
    GameObject::Create("SoundTour")->AddComponent<ShowcaseSoundTour>();
    if (s.fighterAnimator) s.fighterAnimator->gameObject()->AddComponent<AnimatorAudioPlayer>(); // swings

    // The money read-out of the title bar follows the stored Cash.
    AddResourceManager();
    // From here the coin text is driven by the stored amount and no longer by the fixed 12500 that
    // BuildScreen wrote.
    if (s.coinCount) s.coinCount->gameObject()->AddComponent<CashUIManager>()->amountTxt = s.coinCount;

    // A hand cursor for recordings (H shows and hides it) and drag-and-drop crates (Q).
    auto* canvasObject = GameObject::Create("ShowcaseAidsCanvas");
    auto* canvasRect = engine::RectTransform::Of(canvasObject);
    // Higher than the 10 given to the showcase canvas, so the hand is drawn over the game screen.
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 40;
    engine::RectTransform* hand = UiRect(canvasObject->transform(), "Hand", {0.5f, 0.5f}, {0, 0}, {120, 120});
    // Starts at zero width and height, so it is invisible until the show clip scales it up.
    hand->transform()->SetLocalScale({0, 0, 1});
    auto* chase = canvasObject->AddComponent<MouseChase>();
    chase->isStartActive = true;
    chase->objectTransform = hand;
    chase->image = Picture(hand, "ring", Color(1, 1, 1, 0.9f));
    chase->image->raycastTarget = false;
    chase->sprite_idle = engine::SpriteLibrary::Find("ring");
    chase->sprite_hold = engine::SpriteLibrary::Find("circle");
    chase->parentRect = canvasRect;
    chase->objectCnavasGroup = canvasObject->AddComponent<engine::CanvasGroup>();
    auto* handAnim = hand->gameObject()->AddComponent<engine::Animation>();
    // Otherwise a clip could run as soon as the scene starts; the show and hide clips are to be
    // played on demand.
    handAnim->playAutomatically = false;
    for (const auto& [name, from, to] :
         {std::tuple{"HandAnim_show", 0.0f, 1.0f}, std::tuple{"HandAnim_hide", 1.0f, 0.0f}}) {
        auto clip = std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Once, 0.25f);
        // An empty path means the object that holds the Animation, here the hand itself. The two
        // clips differ only in direction, 0 to 1 for showing and 1 to 0 for hiding, over a quarter
        // of a second.
        clip->SetCurve("", "localScale.x", engine::AnimationCurve::EaseInOut(0, from, 0.25f, to));
        clip->SetCurve("", "localScale.y", engine::AnimationCurve::EaseInOut(0, from, 0.25f, to));
        handAnim->AddClip(std::move(clip));
    }
    chase->handAnim = handAnim;

    auto* drops = GameObject::Create("DragDropPanel")->AddComponent<DragDropPanel>();
    drops->uiCamera = s.camera;
    for (int i = 0; i < 3; ++i) {
        // The three crates get x = -1.5, 0 and 1.5, in a row above the figures, and begin
        // inactive.
        engine::MeshRenderer* crate =
            AddBox(nullptr, "DroppedCrate", {-1.5f + 1.5f * static_cast<float>(i), 2.6f, 1.2f},
                   {0.6f, 0.6f, 0.6f}, Color(0.95f, 0.55f, 0.25f));
        crate->gameObject()->SetActive(false);
        drops->items.push_back(DragDropItem{crate->gameObject(), &kDragCopy});
    }

    // A small cart that rides with the drag joystick (drag anywhere off the buttons).
    engine::MeshRenderer* cart =
        AddBox(nullptr, "RideCart", {2.6f, 0.3f, 1.0f}, {0.5f, 0.4f, 0.7f}, Color(0.35f, 0.8f, 0.95f));
    auto* ride = cart->gameObject()->AddComponent<TestRide>();
    ride->Speed = 2.5f;
    ride->inputProvider = DragInputProvider();
}

// The order matters: each figure's rig comes before its animator, and the sparks and the brawler's
// animator before the puncher that uses them. The returned struct holds plain pointers into the
// scene, so they are good only as long as those objects exist.
ShowcaseScene BuildShowcase() {
    ShowcaseScene s;
    BuildStorey(s);

    // The fight: the fighter in guard against a light brawler, a heavy bruiser swinging beside them.
    GameObject* fighter = Figure("Fighter", FighterLook(), {-1.3f, 0, 0}, true, s.fighter);
    s.fighterAnimator = AddFighterAnimator(*fighter, s.fighter);
    s.fighterAnimator->SetFloat("FightScale", 1.0f);
    GameObject* brawler = Figure("Brawler", LightBrawlerLook(), {-0.25f, 0, 0}, false, s.brawler);
    s.brawlerAnimator = AddEnemyAnimator(*brawler, s.brawler);
    GameObject* bruiser = Figure("Bruiser", HeavyBruiserLook(), {1.75f, 0, 0.4f}, false, s.bruiser);
    s.bruiserAnimator = AddEnemyAnimator(*bruiser, s.bruiser, 0.9f);
    // A changed copy of the brawler's look, so the two figures can be told apart by shirt and
    // pants.
    HumanoidLook runnerLook = LightBrawlerLook();
    runnerLook.shirt = Color(1.0f, 0.78f, 0.22f);
    runnerLook.pants = Color(0.22f, 0.3f, 0.5f);
    GameObject* runner = Figure("Runner", runnerLook, {-2.0f, 0, 1.7f}, true, s.runner);
    s.runnerAnimator = AddEnemyAnimator(*runner, s.runner, 1.1f);
    s.runnerAnimator->SetBool("Running", true);
    auto* run = runner->AddComponent<ShowcaseRunner>();
    run->model = s.runner.root;
    // The starting x of -2.0 lies inside these limits, so the first step doesn't count as a turn.
    run->minX = -2.2f;
    run->maxX = 2.6f;

    s.burst = BuildSparks();
    // Added to the fighter's own object, next to its animator, where the hit events of the punch
    // clip arrive.
    auto* jab = fighter->AddComponent<ShowcasePuncher>();
    jab->animator = s.fighterAnimator;
    jab->rig = s.fighter;
    jab->sparks = s.burst;
    jab->target = s.brawlerAnimator;
    jab->firstPunch = 0.3f;
    jab->period = 1.0f;
    auto* swing = bruiser->AddComponent<ShowcasePuncher>();
    swing->animator = s.bruiserAnimator;
    swing->rig = s.bruiser;
    swing->firstPunch = 0.7f;
    // A beat of 1.4 against the fighter's 1.0 keeps the two from punching in unison. Their due
    // times first meet at 6.3 seconds.
    swing->period = 1.4f;

    // The side camera, eased towards a point over the middle of the fight.
    auto* lookPoint = GameObject::Create("LookPoint");
    lookPoint->transform()->SetPosition({0.2f, 1.2f, 0});
    auto* cameraObject = GameObject::Create("MainCamera");
    cameraObject->tag = "MainCamera";
    s.camera = cameraObject->AddComponent<engine::Camera>();
    s.camera->fieldOfView = 50;
    s.camera->backgroundColor = ShowcaseScene::kSky;
    // Tilted down by 5 degrees, about 0.92 over a distance of 10.5, so from a height of 2.3 the
    // view is centred near y = 1.38 at the fight.
    cameraObject->transform()->SetRotation(engine::Mathf::Euler(5, 0, 0));
    auto* follow = cameraObject->AddComponent<engine::CameraFollow>();
    follow->target = lookPoint->transform();
    follow->offset = Vector3(0, 1.1f, -10.5f);
    // Places the camera where the follow would bring it, at {0.2, 2.3, -10.5}, so the scene
    // doesn't open with a glide from the origin.
    cameraObject->transform()->SetPosition(lookPoint->transform()->position() + follow->offset);

    BuildScreen(s);
    return s;
}

void BuildShowcaseScene() {
    // The pieces come first because the aids attach to the camera, animator and coin text recorded
    // in s.
    ShowcaseScene s = BuildShowcase();
    AddShowcaseAids(s);
}

} // namespace content
