#pragma once

#include "engine/core/Color.h"
#include "engine/core/Types.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class Texture;

/// How a material shades its surface.
enum class ShaderKind {
    /// Soft wrapped light from the scene's light, sky/ground ambient and a faint rim.
    Lit,
    /// The colour (and texture) as is, no light.
    Unlit,
    /// An additive glow strongest at the silhouette, for hit flashes drawn as an extra slot:
    /// colour × alpha × (fill + rim^"_FresnelPower" × "_FresnelColor").
    Fresnel,
    /// An additive band of light sweeping diagonally across a screen rectangle, for highlight
    /// slots: inside "_ScreenBound" (viewport x min, x max, y min, y max), where the band of a
    /// diagonal stripe texture shifted by "_GlowTex_ST" (z, w: offset) lies, colour × alpha.
    GlowSweep,
};

/// How a material's colour combines with what is behind it.
enum class RenderMode {
    /// Opaque while the colour's alpha is 1, blended once it is lower (fading covers).
    Auto,
    /// Always opaque.
    Opaque,
    /// Always alpha-blended, sorted back to front.
    Transparent,
    /// Added to what is behind (glows, flashes).
    Additive,
};

/// Surface look of a renderer: main colour (with alpha), emission and named properties.
/// Renderers hold their own copies, so changing one renderer's material never changes another's.
class Material {
public:
    /// A white, opaque, lit material.
    Material() = default;
    /// A lit material of a colour.
    explicit Material(Color c) : color(c) {}

    /// Name for debugging and for finding a slot.
    std::string name;
    /// Main colour; alpha below 1 draws the surface transparent.
    Color color = Color(1, 1, 1, 1);
    /// Light the surface gives off by itself.
    Color emission = Color(0, 0, 0, 0);
    /// Optional texture multiplied with the colour.
    std::shared_ptr<Texture> mainTexture;
    /// Named colour properties (for instance the rim colour of a hit flash, "_FresnelColor").
    std::map<std::string, Color> colors;
    /// Named float/vector properties ("_FresnelPower", ...).
    std::map<std::string, Vector4> vectors;
    /// Named textures.
    std::map<std::string, std::shared_ptr<Texture>> textures;
    /// How the surface is shaded.
    ShaderKind shader = ShaderKind::Lit;
    /// How the surface blends with what is behind it.
    RenderMode renderMode = RenderMode::Auto;

    /// A new material with the same values (textures are shared, as images are not copied).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    /// Sets a named colour ("_Color" is the main colour, "_EmissionColor" the emission).
    void SetColor(const std::string& key, const Color& c);
    /// Reads a named colour ("_Color" is the main colour, "_EmissionColor" the emission; clear when unset).
    Color GetColor(const std::string& key) const;
    /// Whether a named colour is set.
    bool HasColor(const std::string& key) const;
    /// Sets a named float.
    void SetFloat(const std::string& key, float v) { vectors[key] = Vector4(v, 0, 0, 0); }
    /// Reads a named float (0 when unset).
    float GetFloat(const std::string& key) const;
    /// Reads a named float, or the fallback when unset.
    float GetFloat(const std::string& key, float fallback) const;
    /// Sets a named vector.
    void SetVector(const std::string& key, const Vector4& v) { vectors[key] = v; }
    /// Reads a named vector (zero when unset).
    Vector4 GetVector(const std::string& key) const;
    /// Sets a named texture ("_MainTex" is the main texture).
    void SetTexture(const std::string& key, std::shared_ptr<Texture> t);
    /// Reads a named texture ("_MainTex" is the main texture; empty when unset).
    std::shared_ptr<Texture> GetTexture(const std::string& key) const;

    /// Whether the renderer draws this material blended (after the opaque surfaces, back to front).
    bool IsBlended() const;
    /// Whether the renderer adds this material's colour to what is behind it.
    bool IsAdditive() const {
        return shader == ShaderKind::Fresnel || shader == ShaderKind::GlowSweep ||
               renderMode == RenderMode::Additive;
    }
};

} // namespace engine
