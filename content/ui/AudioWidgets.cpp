/*
 * Builds the sound side of the screens in code: the scene's audio objects, the settings gear with
 * its sheet, the play button's glow, the level ring and the sweep over the building. The builders
 * create objects, attach the game's own components and fill in their fields, so the behaviour
 * stays in those components. Clicks reach them through listeners that hold a Ref and test it
 * before use. Animation clips find their targets by child name, so the names given to objects here
 * are part of how the clips work.
 */
#include "content/ui/AudioWidgets.h"

#include "content/fight/FightHud.h"
#include "content/ui/ModalLayer.h"
#include "content/ui/PillFill.h"
#include "content/ui/UiEffects.h"
#include "content/ui/UiKit.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/NamedRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/audio/AAduioPlayerManager.h"
#include "game/audio/ABackgroundMusic.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioPlayer.h"
#include "game/audio/HyperAudioEvent.h"
#include "game/audio/SoundCue.h"
#include "game/framework/Setting.h"
#include "game/menus/AUIElementMover.h"
#include "game/menus/GlowLine.h"
#include "game/menus/LevelProgress_Circle.h"
#include "game/menus/MuteBtn.h"
#include "game/menus/PlayButtonAnimation.h"
#include "game/menus/SettingBtn.h"

#include <memory>

using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Keyframe;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace content {

namespace {

namespace pal = ui::palette;

// Puts the sheet at its hidden place on its first frame, once its mover knows the resting place.
class StartHidden : public engine::Component {
public:
    engine::Ref<AUIElementMover> mover;
    void Start() override {
        // The sheet is built at its open place, so without this it would be seen there until the
        // first click on the gear.
        if (auto* m = mover.get()) m->FastHide();
    }
};

// Sweeps its glow every `period` seconds, starting soon after the screen opens.
class GlowEvery : public engine::Component {
public:
    // Sweeps are skipped while this is unset; the timer keeps running all the same.
    engine::Ref<GlowLine> glow;
    float period = 4.0f;
    void Update() override {
        untilNext_ -= engine::Time::deltaTime();
        if (untilNext_ > 0) return;
        // Adds the period instead of setting it, so the overrun of a frame is not lost: at -0.01
        // the next wait is 3.99 s and the rhythm does not drift.
        untilNext_ += period;
        if (auto* g = glow.get()) g->Glow();
    }

private:
    // The first wait only; each later one is `period` long.
    float untilNext_ = 1.2f;
};

// A round icon button: a dark disc with a picture; the picture is returned through `icon`.
engine::Button* IconButton(Transform* parent, const char* name, const char* sprite, Vector2 at, float size,
                           Image*& icon) {
    // The holder carries the name, while the Button sits on its "Disc" child. Callers that want to
    // move or animate the whole button must therefore go to the returned button's parent.
    auto* holder = ui::Rect(parent, name, {0.5f, 0.5f}, at, {size, size});
    ui::Picture(holder->transform(), "Drop", "circle_soft", {0, -8}, {size * 1.15f, size * 1.15f},
                Color(0.03f, 0.02f, 0.08f, 0.45f));
    Image* disc = ui::Picture(holder->transform(), "Disc", "circle", {0, 0}, {size, size}, pal::kPanelLight);
    // The disc takes the pointer and the icon on top lets it through, so a press on the picture
    // still reaches the button.
    disc->raycastTarget = true;
    icon = ui::Picture(holder->transform(), "Icon", sprite, {0, 0}, {size * 0.6f, size * 0.6f}, pal::kWhite);
    icon->raycastTarget = false;
    auto* button = disc->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = disc;
    // Each icon button clicks with this sound; callers add their own listeners beside it.
    button->onClick.Add([] { SoundCues::Play(SoundCue::Tap); });
    return button;
}

// A labelled volume slider: a dark track, a gold fill and a round handle.
engine::Slider* VolumeSlider(Transform* parent, const char* name, const char* caption, const char* sprite,
                             float y) {
    // Places within the row are measured from its middle. The track is 400 wide around x = 40, so
    // it runs from -160 to 240, clear of the icon, whose right edge is at -195.
    auto* row = ui::Rect(parent, name, {0.5f, 0.5f}, {0, y}, {540, 110});
    ui::Picture(row->transform(), "Icon", sprite, {-230, 12}, {70, 70}, pal::kMuted);
    ui::Label(row->transform(), "Caption", caption, 36, pal::kMuted, {-60, 34}, {300, 44});
    auto* track = ui::Rect(row->transform(), "Track", {0.5f, 0.5f}, {40, -14}, {400, 40});
    auto* back = track->gameObject()->AddComponent<Image>();
    back->sprite = engine::SpriteLibrary::Find("pill");
    back->type = Image::Type::Sliced;
    back->color = Color(0.06f, 0.05f, 0.14f, 1);
    // The track's back is what the pointer hits, as the fill and the knob are both taken out of
    // the raycast; the Slider sits on the same object.
    back->raycastTarget = true;
    Image* fill = ui::Panel(track->transform(), "Fill", {0, 0}, {400, 40}, pal::kGold, "pill");
    // Set after Panel() has made the image, to draw only a part of the pill from one side;
    // RoundFill below works on the image set up this way.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    ui::RoundFill(fill);
    // Anchored to the left end of the track and handed to the slider, which places it from there.
    auto* handle = ui::Rect(track->transform(), "Handle", {0, 0.5f}, {0, 0}, {64, 64});
    auto* knob = handle->gameObject()->AddComponent<Image>();
    knob->sprite = engine::SpriteLibrary::Find("circle");
    knob->color = pal::kWhite;
    knob->raycastTarget = false;
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    slider->fillImage = fill;
    slider->handle = handle;
    // Letting go plays a tick at the new level, from the designers' audio event.
    slider->onRelease.Add([](float) {
        // Looked up at each release, so when there is no such event, letting go is just silent.
        if (auto* ticks = engine::AssetDatabase::Find<HyperAudioEvent_Simple>("VolumeTick"))
            ticks->PlayClip();
    });
    return slider;
}

// Makes one 0.35 s turn of the gear picture, with a short squeeze of the whole button. The clip
// has to play on the button's holder: "Icon" is the child that IconButton makes there, and the
// empty path is the holder itself.
std::shared_ptr<engine::AnimationClip> GearTurn(const char* name, float from, float to) {
    auto clip = std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Once, 0.35f);
    clip->SetCurve("Icon", "localEulerAngles.z", AnimationCurve::EaseInOut(0, from, 0.35f, to));
    // Shrinks to 86% at 0.12 s and is back at full size when the turn ends, so neither clip leaves
    // the button scaled.
    const AnimationCurve pop({Keyframe(0, 1), Keyframe(0.12f, 0.86f), Keyframe(0.35f, 1, 0, 0)});
    clip->SetCurve("", "localScale.x", pop);
    clip->SetCurve("", "localScale.y", pop);
    return clip;
}

} // namespace

// Creates the "Audio" object with the music and sound managers, and below it a child with a source
// of its own for the light sounds. `musicClip` is the name under which the audio library holds the
// track.
void AddSceneAudio(const char* musicClip) {
    auto* go = GameObject::Create("Audio");
    go->AddComponent<AAduioPlayerManager>();
    auto* music = go->AddComponent<ABackgroundMusic>();
    music->music = engine::AudioLibrary::Find(musicClip);
    go->AddComponent<AudioManager>();
    auto* lightSounds = GameObject::Create("AudioPlayer", go->transform());
    auto* source = lightSounds->AddComponent<engine::AudioSource>();
    // The source is there for the AudioPlayer to use, so it must not start sounding by itself.
    source->playOnAwake = false;
    source->SetVolume(0.5f);
    auto* player = lightSounds->AddComponent<AudioPlayer>();
    player->audioSource = source;
}

// Builds the gear and the sheet it opens on one canvas, and returns the Setting that holds their
// state. `gearAt` is measured from the screen's top left corner, so a gear below the top edge has
// a negative y.
Setting* BuildSettingsGear(Vector2 gearAt) {
    engine::Canvas* canvas = BuildScreenCanvas("SettingsCanvas", 60);
    Transform* root = canvas->transform();
    auto* setting = canvas->gameObject()->AddComponent<Setting>();
    // Open, the sheet sits above the other modal screens; folded away, it goes back below them.
    ui::MakeModal(canvas->gameObject(), false);

    // The sheet, hanging below the gear; it slides down from above the screen.
    auto* sheet = ui::Rect(root, "SettingsSheet", {0, 1}, {40, gearAt.y - 90}, {640, 820}, {0, 1});
    ui::Panel(sheet->transform(), "Drop", {0, -16}, {640, 820}, Color(0.03f, 0.02f, 0.08f, 0.5f));
    ui::Panel(sheet->transform(), "Face", {0, 0}, {640, 820}, pal::kPanel);
    // Holds the controls, which are placed from the middle of the sheet: x runs from -320 to 320
    // and y from -410 to 410.
    Transform* face = ui::Rect(sheet->transform(), "Content", {0.5f, 0.5f}, {0, 0}, {640, 820})->transform();
    ui::Label(face, "Title", "SETTINGS", 64, pal::kGold, {0, 340}, {600, 80});

    // Filled in by the IconButton calls below, so they can be handed to the setting only after
    // those.
    Image* soundIcon = nullptr;
    Image* vibrateIcon = nullptr;
    engine::Ref<Setting> self(setting);
    IconButton(face, "Sound", "sound_on", {-150, 190}, 150, soundIcon)->onClick.Add([self] {
        if (self) self->OnSoundClick();
    });
    ui::Label(face, "SoundCaption", "SOUND", 36, pal::kMuted, {-150, 90}, {260, 44});
    IconButton(face, "Vibrate", "vibrate", {150, 190}, 150, vibrateIcon)->onClick.Add([self] {
        if (self) self->OnVibrateClick();
    });
    ui::Label(face, "VibrateCaption", "VIBRATE", 36, pal::kMuted, {150, 90}, {260, 44});
    setting->soundIcon = soundIcon;
    setting->vibrationIcon = vibrateIcon;
    // Both pictures of each switch, for the setting to swap; the buttons above are built showing
    // the "on" ones.
    setting->soundOn = engine::SpriteLibrary::Find("sound_on");
    setting->soundOff = engine::SpriteLibrary::Find("sound_off");
    setting->vibrateOn = engine::SpriteLibrary::Find("vibrate");
    setting->vibrateOff = engine::SpriteLibrary::Find("vibrate_off");

    // Step and swing sounds: the light-sound player's own mute switch.
    Image* muteIcon = nullptr;
    // Built with the tick, the sprite given below for sound on; the cross stands for muted.
    engine::Button* muteButton = IconButton(face, "StepSounds", "check", {-200, -20}, 100, muteIcon);
    auto* mute = muteButton->gameObject()->AddComponent<MuteBtn>();
    mute->muteImage = muteIcon;
    mute->muteSprite = engine::SpriteLibrary::Find("close");
    mute->unMuteSprite = engine::SpriteLibrary::Find("check");
    engine::Ref<MuteBtn> muteRef(mute);
    muteButton->onClick.Add([muteRef] {
        if (muteRef) muteRef->OnClick();
    });
    ui::Label(face, "StepCaption", "STEPS & SWINGS", 38, pal::kWhite, {60, -20}, {380, 60});

    // Volume: a fold-out with the two sliders.
    auto* volumes = ui::Rect(face, "Volumes", {0.5f, 0.5f}, {0, -270}, {600, 260});
    setting->musicSlider = VolumeSlider(volumes->transform(), "Music", "MUSIC", "music", 60);
    setting->soundEffectSlider = VolumeSlider(volumes->transform(), "Effects", "EFFECTS", "sound_on", -70);
    engine::Button* volumeToggle =
        ui::MakeButton(face, "VolumeButton", "VOLUME", {0, -130}, {360, 90}, pal::kSky, nullptr);
    // Sits on the button it serves, so the button has to be made first and gets its click listener
    // afterwards.
    auto* fold = volumeToggle->gameObject()->AddComponent<SettingBtn>();
    fold->content = volumes->gameObject();
    engine::Ref<SettingBtn> foldRef(fold);
    volumeToggle->onClick.Add([foldRef] {
        if (foldRef) foldRef->OnClick();
    });

    auto* mover = canvas->gameObject()->AddComponent<AUIElementMover>();
    mover->rectTransform = sheet;
    mover->offsetDirection = {0, 1};
    // Far enough to clear the screen. With the gear at y = -100 the open sheet ends at -1010;
    // moved up by 1300 its lower edge is at 290, above the top edge at 0. A taller sheet needs a
    // longer way.
    mover->offsetDistance = 1300;
    // The curve below peaks at 1.06 after 70% of this time, about 0.27 s; 6% of the 1300 path is
    // 78 units beyond the resting place before the sheet settles.
    mover->duration = 0.38f;
    // Eases out with a small overshoot.
    mover->speedCurve =
        AnimationCurve({Keyframe(0, 0, 0, 3.2f), Keyframe(0.7f, 1.06f, 0, 0), Keyframe(1, 1, 0, 0)});
    canvas->gameObject()->AddComponent<StartHidden>()->mover = mover;

    // The gear.
    Image* gearIcon = nullptr;
    // The name is also how the gallery finds the gear to tap for its settings shot.
    engine::Button* gear = IconButton(root, "Gear", "gear", {0, 0}, 120, gearIcon);
    auto* gearRect = RectTransform::Of(gear->transform()->parent()->gameObject());
    // IconButton anchors to the middle of its parent, hence the zero position passed above; the
    // holder is tied to the top left corner here and then put in place.
    gearRect->SetAnchors({0, 1}, {0, 1});
    gearRect->SetAnchoredPosition(gearAt);
    auto* anim = gear->transform()->parent()->gameObject()->AddComponent<engine::Animation>();
    // Otherwise the gear would turn once when the screen opens, before anyone has touched it.
    anim->playAutomatically = false;
    anim->AddClip(GearTurn("Setting_Open", 0, -120));
    // Runs the opening turn backwards, starting at the angle where that one ends, so the picture
    // does not jump between them.
    anim->AddClip(GearTurn("Setting_Close", -120, 0));
    setting->anim = anim;
    engine::Ref<AUIElementMover> moverRef(mover);
    gear->onClick.Add([self, moverRef] {
        if (!self) return;
        // Comes first because it changes isOpen; the layer and the sheet below both follow the new
        // state.
        self->OnGearClick();
        if (auto* whoosh = engine::AssetDatabase::Find<HyperAudioEvent_Simple>("SettingsSheetWhoosh"))
            whoosh->PlayClip();
        if (auto* modal = self->gameObject()->GetComponent<ui::ModalLayer>()) {
            if (self->isOpen)
                modal->Raise();
            else
                modal->Lower();
        }
        // Tested only here, so the layer is raised or lowered even without a mover.
        if (!moverRef) return;
        if (self->isOpen)
            moverRef->Show(0);
        else
            moverRef->Hide();
    });
    return setting;
}

// Puts a pulsing halo behind the play button and returns the component that controls it. The
// button must have a parent of its own, since the halo, the Animation and the component all go
// onto that parent and the pulse scales it.
PlayButtonAnimation* AddPlayButtonGlow(engine::Button* play) {
    GameObject* holder = play->transform()->parent()->gameObject();
    auto* glowRect =
        ui::Rect(holder->transform(), "Glow", {0.5f, 0.5f}, {0, 0}, RectTransform::Of(holder)->sizeDelta());
    glowRect->transform()->SetSiblingIndex(0); // behind the face
    // 60 larger than the button both ways, so a rim of 30 shows on each side at scale 1.
    Image* glow = ui::Panel(glowRect->transform(), "Halo", {0, 0},
                            RectTransform::Of(holder)->sizeDelta() + Vector2(60, 60),
                            Color(0.55f, 1.0f, 0.6f, 0.45f), "pill");
    glow->raycastTarget = false;
    auto* anim = holder->AddComponent<engine::Animation>();
    auto rest = std::make_shared<engine::AnimationClip>("Default", engine::WrapMode::Once, 0.2f);
    // Shrinks the halo to nothing in 0.2 s, so it is gone when this clip has ended.
    rest->SetCurve("Glow", "localScale.x", AnimationCurve::EaseInOut(0, 1, 0.2f, 0));
    rest->SetCurve("Glow", "localScale.y", AnimationCurve::EaseInOut(0, 1, 0.2f, 0));
    auto pulse = std::make_shared<engine::AnimationClip>("PlayButtonGlow", engine::WrapMode::Loop, 1.2f);
    // Ends on the value it starts with, as the bob below does, so the loop has no visible seam.
    const AnimationCurve breathe({Keyframe(0, 0.92f), Keyframe(0.6f, 1.12f), Keyframe(1.2f, 0.92f)});
    pulse->SetCurve("Glow", "localScale.x", breathe);
    pulse->SetCurve("Glow", "localScale.y", breathe);
    const AnimationCurve bob({Keyframe(0, 1), Keyframe(0.6f, 1.05f), Keyframe(1.2f, 1)});
    // Scales the holder, and with it the halo inside: at 0.6 s the halo stands at 1.12 x 1.05,
    // about 1.18 times its built size.
    pulse->SetCurve("", "localScale.x", bob);
    pulse->SetCurve("", "localScale.y", bob);
    anim->AddClip(pulse); // first clip: glows from the start, until the first touch
    anim->AddClip(rest);
    anim->playAutomatically = true;
    auto* glowing = holder->AddComponent<PlayButtonAnimation>();
    glowing->anim = anim;
    return glowing;
}

// Shows the ring for `level` filled to `progress`, and builds it only when none is live, so
// repeated calls update one ring instead of stacking canvases.
LevelProgress_Circle* BuildLevelProgressRing(int level, float progress) {
    if (LevelProgress_Circle* live = LevelProgress_Circle::instance()) {
        live->RefreshAll(level);
        live->Fill_Change(progress);
        return live;
    }
    engine::Canvas* canvas = BuildScreenCanvas("LevelProgressCanvas", 5);
    auto* ringRect = ui::Rect(canvas->transform(), "Ring", {0.5f, 1}, {-40, -100}, {150, 150});
    Transform* t = ringRect->transform();
    ui::Picture(t, "Back", "circle", {0, 0}, {150, 150}, Color(0.1f, 0.09f, 0.2f, 0.85f));
    Image* track = ui::Picture(t, "Track", "ring", {0, 0}, {134, 134}, Color(1, 1, 1, 0.15f));
    track->raycastTarget = false;
    Image* fill = ui::Picture(t, "Fill", "ring", {0, 0}, {134, 134}, pal::kGreen);
    // Drawn as a part of a circle over the faint full ring of the same size, which shows what is
    // still to do.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->fillOrigin = 2;
    fill->raycastTarget = false;
    auto* ring = canvas->gameObject()->AddComponent<LevelProgress_Circle>();
    ring->fillImage = fill;
    // Both numbers start empty and are written by RefreshAll, so the labels must be assigned
    // before it is called.
    ring->num1_text = ui::Label(t, "Current", "", 54, pal::kWhite, {0, 4}, {120, 70});
    ui::Picture(t, "NextBadge", "circle", {78, -44}, {62, 62}, pal::kGold);
    ring->num2_text = ui::Label(t, "Next", "", 32, pal::kInk, {78, -42}, {62, 44});
    ring->RefreshAll(level);
    ring->Fill_Change(progress);
    return ring;
}

GlowLine* AddBuildingGlow(engine::Vector3 centre, engine::Vector3 size) {
    // The sweep's material, a rendering resource of the game: a warm additive band.
    static const std::shared_ptr<engine::Material> resource = [] {
        auto m = std::make_shared<engine::Material>(Color(1.0f, 0.93f, 0.75f, 0.8f));
        m->name = "GlowLine";
        m->shader = engine::ShaderKind::GlowSweep;
        return m;
    }();
    // The registry is given a plain pointer; the static above keeps the material alive behind it.
    // Later calls register the same object again under the same name.
    engine::NamedRegistry<engine::Material>::Register("GlowLine", resource.get());

    auto* go = GameObject::Create("BuildingGlow");
    // Kept inactive while the parts are added and set, so they come to life together with their
    // fields filled in.
    go->SetActive(false);
    go->transform()->SetPosition(centre);
    auto* pane = go->AddComponent<engine::MeshRenderer>();
    pane->mesh = engine::PrimitiveMesh::Box;
    pane->size = size;
    pane->material()->color = Color(1, 1, 1, 0); // only the sweep shows
    auto* glow = go->AddComponent<GlowLine>();
    // Shorter than GlowEvery's 4 s period, so one sweep is over before the next: the first runs
    // from about 1.2 s to 2.3 s, the second starts at about 5.2 s.
    glow->Duration = 1.1f;
    go->AddComponent<GlowEvery>()->glow = glow;
    go->SetActive(true);
    return glow;
}

} // namespace content
