/*
 * Gives each renderer its own material copy at death, then runs one fade coroutine per copy on
 * this object, which has to outlive the enemy for the fades to finish.
 */
#include "game/enemies/EnemyColorChanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void EnemyColorChanger::OnEnemyDeath(IDamageable*) {
    // Detached first, so removing the enemy's object does not take this one along. With the
    // default duration of 3 it lives 3.6 seconds, 0.6 longer than the fade.
    transform()->SetParent(nullptr, true);
    engine::Destroy(gameObject(), duration * 1.2f);
    for (const auto* list : {&meshRenderers, &skinnedMeshRenderers})
        for (const auto& ref : *list) {
            engine::MeshRenderer* renderer = ref.get();
            if (!renderer) continue;
            // The fade writes only to this copy, so whatever else uses the original material keeps
            // its colours.
            auto copy = std::make_shared<engine::Material>(*renderer->material());
            renderer->materials = {copy};
            _loadedMaterials.push_back(copy);
        }
    for (const auto& material : _loadedMaterials)
        StartCoroutine(Fade(material));
}

engine::Routine EnemyColorChanger::Fade(std::shared_ptr<engine::Material> material) {
    const engine::Color startColor = material->color;
    const engine::Color startEmission = material->GetColor("_EmissionColor");
    const engine::Color black(0, 0, 0, 1);
    float timer = 0;
    while (timer < duration) {
        timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, duration);
        const float f = engine::Mathf::Clamp01(timer / duration);
        // The curve shapes only the main colour, clamped so an overshooting curve stays between
        // both ends; the glow below follows f linearly.
        material->color =
            engine::Color::Lerp(startColor, targetColor, engine::Mathf::Clamp01(speedCurve.Evaluate(f)));
        material->SetColor("_EmissionColor", engine::Color::Lerp(startEmission, black, f));
        co_await engine::WaitForEndOfFrame();
    }
}
