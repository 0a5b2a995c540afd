/*
 * Sweeps a glow across a set of renderers by animating one material they share. Awake gathers the
 * renderers and prepares the material, enabling and disabling the component adds and removes it,
 * and Glow starts a coroutine that drives its screen rectangle and texture offset. The rectangle
 * is all zero except during a sweep.
 */
#include "game/menus/GlowLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/NamedRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <limits>

void GlowLine::Awake() {
    if (IncludeChildren) {
        for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
            renderers.emplace_back(r);
    } else if (auto* own = gameObject()->GetComponent<engine::MeshRenderer>()) {
        renderers.emplace_back(own);
    }
    // Cloned so that the sweep's values do not alter the registered material. When none is
    // registered, an empty material takes its place and Glowmat is still set.
    const engine::Material* resource = engine::NamedRegistry<engine::Material>::Find("GlowLine");
    Glowmat = resource ? resource->Clone() : std::make_shared<engine::Material>();
    Glowmat->SetVector("_ScreenBound", engine::Vector4(0, 0, 0, 0));
}

void GlowLine::OnEnable() {
    for (const auto& r : renderers)
        if (r) r->AddMaterial(Glowmat);
}

void GlowLine::OnDisable() {
    for (const auto& r : renderers)
        if (r) r->RemoveMaterial(Glowmat.get());
}

void GlowLine::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) Glow();
}

void GlowLine::Glow() {
    StartCoroutine(Sweep());
}

// Projects the eight corners of the box into the viewport and takes their extremes, since under
// perspective or rotation no fixed pair of corners bounds the rest.
engine::Vector4 GlowLine::ScreenRect(const engine::Bounds& bounds) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {0, 0, 0, 0};
    const engine::Vector3 lo = bounds.min(), hi = bounds.max();
    // Starting from the opposite extremes lets the first corner replace both the minimum and the
    // maximum.
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minY = minX, maxY = maxX;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the high or low side per axis: i = 5 is binary 101 and
        // gives hi.x, lo.y, hi.z.
        const engine::Vector3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        const engine::Vector3 v = cam->WorldToViewportPoint(corner);
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // The order is both x limits, then both y limits, not two corner points.
    return {minX, maxX, minY, maxY};
}

engine::Routine GlowLine::Sweep() {
    engine::MeshRenderer* first = renderers.empty() ? nullptr : renderers.front().get();
    if (!first || !Glowmat) co_return;
    // Taken from the first renderer only and read once; the rectangle is projected anew each
    // frame, so it follows the camera but not a moving object.
    const engine::Bounds bounds = first->bounds();
    const engine::Vector2 from(1, -1), to(-1, 1);
    float time = 0;
    while (time < Duration) {
        time = std::min(time + engine::Time::deltaTime(), Duration);
        const float t = Duration > 0 ? std::clamp(time / Duration, 0.0f, 1.0f) : 1.0f;
        Glowmat->SetVector("_ScreenBound", ScreenRect(bounds));
        // Runs diagonally from (1, -1) to (-1, 1): a quarter of the way gives (0.5, -0.5), halfway
        // gives (0, 0).
        const engine::Vector2 offset = from + (to - from) * t;
        Glowmat->SetVector("_GlowTex_ST", engine::Vector4(1, 1, offset.x, offset.y));
        co_await engine::WaitForEndOfFrame();
    }
    Glowmat->SetVector("_ScreenBound", engine::Vector4(0, 0, 0, 0));
}
