#pragma once
// A named CPU effect with its parameters, for blits and replacement drawing. Known effects:
//   "Outline/PlainWhiteCutout": white wherever the source's alpha is above "_Cutoff" (0.5), clear elsewhere.
//   "Outline/SpriteOutline": the source, with "_Color" painted on the ring that "_OutlineTex" (a white
//       cutout mask) gains when dilated by "_Outline" pixels.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "host/Math.h"
#include "host/render/RenderTexture.h"

namespace host {

class Material {
public:
    explicit Material(std::string effect) : effect_(std::move(effect)) {}
    const std::string& Effect() const { return effect_; }
    static bool EffectExists(std::string_view name);

    void SetColor(const std::string& name, Color c) { colors_[name] = c; }
    Color GetColor(const std::string& name, Color fallback = Color::White()) const;
    void SetInt(const std::string& name, int v) { ints_[name] = v; }
    int GetInt(const std::string& name, int fallback = 0) const;
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name, float fallback = 0) const;
    void SetTexture(const std::string& name, std::shared_ptr<const RenderTexture> t) { textures_[name] = std::move(t); }
    const RenderTexture* GetTexture(const std::string& name) const;

private:
    std::string effect_;
    std::map<std::string, Color> colors_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::shared_ptr<const RenderTexture>> textures_;
};

namespace effects {
inline constexpr std::string_view kPlainWhiteCutout = "Outline/PlainWhiteCutout";
inline constexpr std::string_view kSpriteOutline = "Outline/SpriteOutline";
}  // namespace effects

// Copies the source into the destination (scaled to its size when they differ), through the material's
// effect when one is given. False (and an error line) for an unknown effect; the destination is then a
// plain copy.
bool Blit(const RenderTexture& source, RenderTexture& destination, const Material* material = nullptr);

// Paints the colour on pixels within `width` pixels of the mask's opaque pixels but not on them.
void PaintOutline(const RenderTexture& mask, RenderTexture& target, int width, Color color);

}  // namespace host
