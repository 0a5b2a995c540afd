#include "game/enemies/FresnelEffectManager.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void FresnelEffectManager::PlayEffect() {
    if (!_mat) {
        _mat = material ? material->Clone() : std::make_shared<engine::Material>();
        // One overlay for every piece of the body, so a single colour write flashes all of it.
        if (auto* r = skinnedMeshRenderer.get()) r->AddMaterial(_mat);
        for (auto& extra : extraRenderers)
            if (auto* r = extra.get()) r->AddMaterial(_mat);
    }
    StopCoroutine(_effectCoroutine);
    _effectCoroutine = StartCoroutine(Flash());
}

engine::Routine FresnelEffectManager::Flash() {
    const float length = duration;
    float timer = 0;
    while (timer < length) {
        timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, length);
        // The curve may overshoot on purpose; the gradient clamps.
        _mat->color = color.Evaluate(progressLerp.Evaluate(engine::Mathf::Clamp01(timer / length)));
        co_await engine::WaitForEndOfFrame();
    }
}
