/*
 * Maps string keys onto a material's properties and decides whether it is drawn blended. The
 * built-in keys go to dedicated fields and the others to maps, and setters and getters apply the
 * same split so that both routes see one value. Reading an unset key gives a default and adds no
 * entry.
 */
#include "engine/render/Material.h"

namespace engine {

void Material::SetColor(const std::string& key, const Color& c) {
    if (key == "_Color")
        color = c;
    else if (key == "_EmissionColor")
        emission = c;
    else
        colors[key] = c;
}

Color Material::GetColor(const std::string& key) const {
    if (key == "_Color") return color;
    if (key == "_EmissionColor") return emission;
    auto it = colors.find(key);
    return it == colors.end() ? Color(0, 0, 0, 0) : it->second;
}

bool Material::HasColor(const std::string& key) const {
    return key == "_Color" || key == "_EmissionColor" || colors.count(key) > 0;
}

float Material::GetFloat(const std::string& key) const {
    return GetFloat(key, 0.0f);
}

float Material::GetFloat(const std::string& key, float fallback) const {
    auto it = vectors.find(key);
    // Floats share the map with vectors and live in x, so a key set to the vector (3, 1, 0, 0)
    // reads as 3.
    return it == vectors.end() ? fallback : it->second.x;
}

Vector4 Material::GetVector(const std::string& key) const {
    auto it = vectors.find(key);
    return it == vectors.end() ? Vector4(0) : it->second;
}

void Material::SetTexture(const std::string& key, std::shared_ptr<Texture> t) {
    if (key == "_MainTex")
        mainTexture = std::move(t);
    else
        textures[key] = std::move(t);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& key) const {
    if (key == "_MainTex") return mainTexture;
    auto it = textures.find(key);
    return it == textures.end() ? nullptr : it->second;
}

bool Material::IsBlended() const {
    switch (renderMode) {
    case RenderMode::Opaque:
        return false;
    case RenderMode::Transparent:
    case RenderMode::Additive:
        return true;
    case RenderMode::Auto:
        break;
    }
    // Only Auto gets here, since an explicit mode overrides shader and alpha. A lit colour of
    // alpha 0.5 blends, one of alpha 1 does not.
    return shader == ShaderKind::Fresnel || color.a < 0.999f;
}

} // namespace engine
