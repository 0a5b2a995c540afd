/*
 * Turns the alpha that a reveal gives the cover's material into the height of a solid shutter.
 * Every frame it compares that alpha with the last one handled, and only on a change does it move
 * the shutter and switch the cover, the shutter and the painted details on or off.
 */
#include "content/level/CoverDecals.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace content {

float CoverDecals::Covered(float alpha) {
    return engine::Mathf::Clamp01(alpha);
}

void CoverDecals::LateUpdate() {
    engine::MeshRenderer* c = cover.get();
    if (!c) return;
    const float alpha = c->material()->color.a;
    if (alpha == applied_) return;
    applied_ = alpha;
    const float covered = Covered(alpha);
    const bool whole = covered >= 1.0f;
    const bool gone = covered <= 0.001f;

    // The cover's span, in the floor's space: the shutter keeps its top edge and shrinks upwards.
    const engine::Vector3 at = c->transform()->localPosition();
    // At alpha 0.5 a cover 6 high and centred at 2.75 keeps its top at 5.75 and gets its bottom at
    // 2.75, so the shutter is 3 high and centred at 4.25.
    const float top = at.y + c->size.y * 0.5f;
    const float bottom = top - c->size.y * covered;
    c->visible = whole;
    if (engine::MeshRenderer* s = shutter.get()) {
        s->visible = !whole && !gone;
        engine::Color solid = c->material()->color;
        solid.a = 1;
        s->material()->color = solid;
        s->size = {c->size.x, c->size.y * covered, c->size.z};
        s->transform()->SetLocalPosition({at.x, (top + bottom) * 0.5f, at.z});
    }
    for (const auto& decal : decals)
        if (engine::MeshRenderer* d = decal.get()) {
            const float y = d->transform()->localPosition().y;
            d->material()->color.a = 1;
            d->visible = !gone && (whole || y - d->size.y * 0.5f >= bottom);
        }
}

} // namespace content
