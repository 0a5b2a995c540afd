/*
 * Replaces the mesh's first material with a clone and, if asked, fades the clone's alpha to 0 over
 * time.
 */
#include "game/level/RoomActivators.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

void RoomActivators::Start() {
    engine::MeshRenderer* mesh = targetMesh.get();
    if (!mesh) return;
    // The fade writes to this clone, so other users of the original material keep their colour.
    clonedMat = mesh->material()->Clone();
    mesh->materials.front() = clonedMat;
    if (autoReveal) StartCoroutine(Fade(clonedMat, duration));
}

engine::Routine RoomActivators::Fade(std::shared_ptr<engine::Material> material, float seconds) {
    const engine::Color start = material->color;
    engine::Color target = start;
    target.a = 0;
    float timer = 0;
    while (timer < seconds) {
        // The clamp makes the last step land exactly on seconds, so e ends at 1 and alpha at 0.
        timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, seconds);
        const float e = engine::Mathf::Clamp01(timer / seconds);
        material->color = start + (target - start) * e;
        co_await engine::WaitForEndOfFrame();
    }
}
