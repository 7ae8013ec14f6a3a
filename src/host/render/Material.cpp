#include "host/render/Material.h"

#include <algorithm>
#include <vector>

#include "host/Log.h"
#include "host/render/SoftwareRenderer.h"

namespace host {

bool Material::EffectExists(std::string_view name) {
    return name == effects::kPlainWhiteCutout || name == effects::kSpriteOutline;
}
Color Material::GetColor(const std::string& n, Color f) const { auto it = colors_.find(n); return it == colors_.end() ? f : it->second; }
int Material::GetInt(const std::string& n, int f) const { auto it = ints_.find(n); return it == ints_.end() ? f : it->second; }
float Material::GetFloat(const std::string& n, float f) const { auto it = floats_.find(n); return it == floats_.end() ? f : it->second; }
const RenderTexture* Material::GetTexture(const std::string& n) const {
    auto it = textures_.find(n);
    return it == textures_.end() ? nullptr : it->second.get();
}

void PaintOutline(const RenderTexture& mask, RenderTexture& target, int width, Color color) {
    const int w = target.Width(), h = target.Height();
    if (width <= 0 || color.a <= 0 || w == 0 || h == 0) return;
    auto solid = [&](int x, int y) {
        // The mask may differ in size: sample it proportionally.
        int mx = mask.Width() == w ? x : x * mask.Width() / w;
        int my = mask.Height() == h ? y : y * mask.Height() / h;
        return mask.At(mx, my).a > 127;
    };
    // Distance-limited dilation: horizontal pass, then vertical, in a square neighbourhood, only over the
    // mask's bounding box grown by the width (outlined things are usually small against the screen).
    std::vector<std::uint8_t> in(size_t(w) * h);
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    const bool sameSize = mask.Width() == w && mask.Height() == h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((in[size_t(y) * w + x] = sameSize ? mask.Row(y)[x].a > 127 : solid(x, y))) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return;
    x0 = std::max(0, x0 - width), x1 = std::min(w - 1, x1 + width);
    y0 = std::max(0, y0 - width), y1 = std::min(h - 1, y1 + width);
    std::vector<std::uint8_t> rowPass(size_t(w) * h, 0), colPass(size_t(w) * h, 0);
    for (int y = y0; y <= y1; ++y) {
        int last = -1000000;
        for (int x = x0; x <= x1; ++x) { if (in[size_t(y) * w + x]) last = x; if (x - last <= width) rowPass[size_t(y) * w + x] = 1; }
        last = 1000000;
        for (int x = x1; x >= x0; --x) { if (in[size_t(y) * w + x]) last = x; if (last - x <= width) rowPass[size_t(y) * w + x] = 1; }
    }
    // The vertical pass row by row, with the nearest marked row above and below kept per column.
    std::vector<int> nearest(size_t(w), -1000000);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (rowPass[size_t(y) * w + x]) nearest[size_t(x)] = y;
            if (y - nearest[size_t(x)] <= width) colPass[size_t(y) * w + x] = 1;
        }
    std::fill(nearest.begin(), nearest.end(), 1000000);
    for (int y = y1; y >= y0; --y)
        for (int x = x0; x <= x1; ++x) {
            if (rowPass[size_t(y) * w + x]) nearest[size_t(x)] = y;
            if (nearest[size_t(x)] - y <= width) colPass[size_t(y) * w + x] = 1;
        }
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (colPass[size_t(y) * w + x] && !in[size_t(y) * w + x])
                SoftwareRenderer::Blend(target.Row(y)[x], color.r, color.g, color.b, color.a);
}

bool Blit(const RenderTexture& source, RenderTexture& dst, const Material* material) {
    const int w = dst.Width(), h = dst.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx = source.Width() == w ? x : (w ? x * source.Width() / w : 0);
            int sy = source.Height() == h ? y : (h ? y * source.Height() / h : 0);
            dst.Row(y)[x] = source.At(sx, sy);
        }
    if (!material) return true;
    if (material->Effect() == effects::kPlainWhiteCutout) {
        float cutoff = material->GetFloat("_Cutoff", 0.5f);
        for (auto& p : dst.Pixels()) p = p.a / 255.0f > cutoff ? Rgba8{255, 255, 255, 255} : Rgba8{};
        return true;
    }
    if (material->Effect() == effects::kSpriteOutline) {
        if (const RenderTexture* mask = material->GetTexture("_OutlineTex"))
            PaintOutline(*mask, dst, material->GetInt("_Outline", 2), material->GetColor("_Color"));
        return true;
    }
    Log::Error("Unknown render effect: " + material->Effect());
    return false;
}

}  // namespace host
