#include "content/level/CoverDecals.h"

#include "engine/render/MeshRenderer.h"

namespace content {

void CoverDecals::LateUpdate() {
    engine::MeshRenderer* c = cover.get();
    if (!c) return;
    const float alpha = c->material()->color.a;
    if (alpha == applied_) return;
    applied_ = alpha;
    for (const auto& decal : decals)
        if (engine::MeshRenderer* d = decal.get()) {
            d->material()->color.a = alpha;
            d->visible = alpha > 0.001f;
        }
}

} // namespace content
