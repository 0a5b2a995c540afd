/*
 * Reduces what a frame would show to two 64-bit hashes, so that an unchanged frame can be
 * recognised without drawing it. Take walks the live render lists in their order and feeds each
 * drawn value into one Hasher for the scene, then starts a second Hasher for the UI batches. Order
 * matters in both, since each word is mixed into the result of those before it. Textures enter by
 * identity and revision instead of by pixels, so a pixel change that leaves the revision and the
 * patch count alone goes unnoticed.
 */
#include "engine/render/FrameFingerprint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextLabel3D.h"

#include <cstring>
#include <string>
#include <type_traits>

namespace engine {

namespace {

// A 64-bit running hash over plain values, eight bytes at a time.
class Hasher {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        while (size >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            Mix(word);
            p += 8;
            size -= 8;
        }
        std::uint64_t tail = size;
        std::memcpy(&tail, p, size); // the length is overwritten by the bytes, then mixed apart
        // The length goes into the top byte, which a tail of at most 7 bytes leaves free on
        // little-endian machines. One word is mixed even for size 0, so "ab" then "c" hashes
        // differently from "a" then "bc".
        Mix(tail ^ (static_cast<std::uint64_t>(size) << 56));
    }
    template <typename T> void Add(const T& value) {
        // Hashes the object's own memory, so a type that refers to data elsewhere does not belong
        // here. Strings take the overload below, which reads their characters.
        static_assert(std::is_standard_layout_v<T> && !std::is_pointer_v<T>, "plain values only");
        Bytes(&value, sizeof(T));
    }
    void Add(const std::string& s) { Bytes(s.data(), s.size()); }
    // Adds the values from left to right. The constraint sends a single value to the overloads
    // above instead of back into this one.
    template <typename... T> void Add(const T&... values) requires(sizeof...(T) > 1) { (Add(values), ...); }
    void AddTexture(const Texture* t) {
        // The address tells textures apart and the revision tells their contents apart. A null
        // texture adds just its zero address.
        Add(reinterpret_cast<std::uintptr_t>(t));
        if (t) {
            Add(t->revision);
            Add(t->patches.size());
        }
    }
    std::uint64_t value() const { return h_; }

private:
    void Mix(std::uint64_t word) {
        // The old hash takes part through the shifts, so the same words in another order give
        // another result.
        h_ ^= word + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
        h_ *= 0xff51afd7ed558ccdull;
        h_ ^= h_ >> 33;
    }
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

void AddMaterial(Hasher& h, const Material& m) {
    h.Add(m.color, m.emission, m.shader, m.renderMode);
    h.AddTexture(m.mainTexture.get());
    for (const auto& [key, c] : m.colors) {
        h.Add(key, c);
    }
    for (const auto& [key, v] : m.vectors) {
        h.Add(key, v);
    }
}

} // namespace

glm::mat4 DrawnView(const Camera& cam) {
    glm::mat4 view = cam.worldToCameraMatrix();
    if (auto* noise = cam.gameObject()->GetComponent<CameraNoise>(); noise && noise->isActiveAndEnabled())
        view = glm::inverse(noise->ShakeMatrix()) * view;
    return view;
}

FrameFingerprint FrameFingerprint::Take(const DrawList2D& ui, bool batching) {
    FrameFingerprint taken;
    Hasher h;
    h.Add(Screen::width(), Screen::height(), batching, RenderSettings::lightDirection,
          RenderSettings::lightColor, RenderSettings::lightIntensity, RenderSettings::ambientSkyColor,
          RenderSettings::ambientGroundColor, RenderSettings::rimColor, RenderSettings::rimStrength);

    for (Camera* cam : RenderList<Camera>::All()) {
        h.Add(cam->depth, cam->clearFlags, cam->backgroundColor, cam->backgroundBottomColor, cam->cullingMask,
              cam->orthographic, DrawnView(*cam), cam->projectionMatrix());
    }
    for (MeshRenderer* r : RenderList<MeshRenderer>::All()) {
        h.Add(r->visible);
        // A hidden renderer adds only its flag, so moving or recolouring it does not cause a new
        // frame, while showing it does.
        if (!r->visible) continue;
        h.Add(r->gameObject()->layer, r->mesh, r->ShapeToWorldMatrix(), r->materials.size());
        for (const auto& m : r->materials) {
            // Marks empty material slots, so a null slot and a filled one do not hash alike.
            h.Add(m != nullptr);
            if (m) AddMaterial(h, *m);
        }
    }
    for (TextLabel3D* t : RenderList<TextLabel3D>::All()) {
        h.Add(t->gameObject()->layer, t->text(), t->font, t->color, t->outlineColor, t->outlineWidth,
              t->fontSize, t->alignment, t->verticalAlignment, t->transform()->localToWorldMatrix());
        // Get loads the font on first use, so taking a fingerprint can read the file and bake the
        // atlas.
        if (const FontAtlas* atlas = FontAtlas::Get(t->font)) h.AddTexture(atlas->texture.get());
    }
    for (LineRenderer* l : RenderList<LineRenderer>::All()) {
        h.Add(l->gameObject()->layer, l->startWidth, l->endWidth, l->startColor, l->endColor);
        for (const Vector3& p : l->WorldPositions())
            h.Add(p);
    }
    for (ParticleSystem* ps : RenderList<ParticleSystem>::All()) {
        h.Add(ps->gameObject()->layer, ps->additive);
        h.AddTexture(ps->texture.get());
        h.Add(ps->particleCount());
        for (const Particle& p : ps->particles()) {
            h.Add(ps->WorldPosition(p), ps->SizeOf(p), ps->ColorOf(p));
        }
    }
    taken.scene = h.value();
    // A fresh hash keeps the parts independent: a change in the UI alone leaves the scene value as
    // it was.
    Hasher u;
    for (const DrawBatch2D& b : ui.batches) {
        u.AddTexture(b.texture.get());
        u.Add(b.vertices.size());
        // Reads the vertices as raw memory, so Vertex2D must stay free of padding, whose bytes
        // would be hashed as well.
        u.Bytes(b.vertices.data(), b.vertices.size() * sizeof(Vertex2D));
    }
    taken.ui = u.value();
    return taken;
}

} // namespace engine
