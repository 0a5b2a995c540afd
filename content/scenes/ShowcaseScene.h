#pragma once

// A small look at the game's pieces on one storey of the building: the fighter in guard trading
// punches with a light brawler, a heavy bruiser swinging, a runner crossing the room, a burst of
// sparks at every landed punch, and the game's own screen over them (health, floor, coins and the
// moves of the rotation). `--showcase` opens it.

#include "content/rigs/HumanoidRig.h"
#include "engine/core/Color.h"

namespace engine {
class Animator;
class Camera;
class MeshRenderer;
class ParticleSystem;
class RectTransform;
class Text;
} // namespace engine

namespace content {

/// The built showcase, kept so callers (the drawing tests) can find and move its pieces.
struct ShowcaseScene {
    /// The side camera.
    engine::Camera* camera = nullptr;
    /// The storey's floor slab.
    engine::MeshRenderer* floor = nullptr;
    /// A plain lit crate in the back of the room.
    engine::MeshRenderer* crate = nullptr;
    /// The fighter: in guard, punching the brawler.
    HumanoidRig fighter;
    /// The light brawler the fighter punches.
    HumanoidRig brawler;
    /// The heavy bruiser, swinging.
    HumanoidRig bruiser;
    /// The runner crossing the back of the room.
    HumanoidRig runner;
    /// Animators of the four figures, in the order above.
    engine::Animator* fighterAnimator = nullptr;
    /// Animator of the brawler.
    engine::Animator* brawlerAnimator = nullptr;
    /// Animator of the bruiser.
    engine::Animator* bruiserAnimator = nullptr;
    /// Animator of the runner.
    engine::Animator* runnerAnimator = nullptr;
    /// The coin count of the game screen.
    engine::Text* coinCount = nullptr;
    /// Sparks thrown at every landed punch.
    engine::ParticleSystem* burst = nullptr;
    /// The row of move icons at the bottom of the screen.
    engine::RectTransform* panel = nullptr;
    /// The gold label of the screen (the coin count).
    engine::Text* label = nullptr;
    /// The floor read-out at the top of the screen.
    engine::Text* title = nullptr;

    /// Colour of the sky around the building.
    static constexpr engine::Color kSky = engine::Color(0.50f, 0.80f, 1.0f, 1.0f);
    /// Colour of the crate.
    static constexpr engine::Color kCrate = engine::Color(0.98f, 0.62f, 0.18f, 1.0f);
    /// Colour of the gold label (the game screen's gold).
    static constexpr engine::Color kLabel = engine::Color(1.0f, 0.78f, 0.2f, 1.0f);
};

/// Builds the showcase in the current scene (call outside a frame or from a scene builder).
ShowcaseScene BuildShowcase();
/// Adds what the "Showcase" scene has beyond the pieces: music and a tour of every sound, the coin
/// read-out bound to the stored Cash, a hand cursor for recordings (H) and drag-and-drop crates (Q).
void AddShowcaseAids(ShowcaseScene& s);
/// The scene builder registered as "Showcase".
void BuildShowcaseScene();

} // namespace content
