#include "host/render/Material.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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

namespace {
// The working planes of the outline pass, kept from call to call: a running highlight allocates nothing.
struct OutlinePlanes {
    std::vector<std::uint8_t> in, rowPass, colPass;
    std::vector<int> nearest;
};
OutlinePlanes& Planes() {
    static OutlinePlanes planes;
    return planes;
}

// Alpha above 127 is the top bit of the alpha byte: one test per pixel word.
std::uint32_t AlphaTopBit() {
    const Rgba8 top{0, 0, 0, 0x80};
    std::uint32_t word;
    std::memcpy(&word, &top, sizeof word);
    return word;
}

// The bounding box of the mask's solid pixels, for a mask the size of the target; false without any.
bool SolidBounds(const RenderTexture& mask, int& x0, int& x1, int& y0, int& y1) {
    const std::uint32_t solid = AlphaTopBit();
    const int w = mask.Width(), h = mask.Height();
    x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const Rgba8* row = mask.Row(y);
        std::uint32_t any = 0;
        for (int x = 0; x < w; ++x) {
            std::uint32_t word;
            std::memcpy(&word, row + x, sizeof word);
            any |= word;
        }
        if (!(any & solid)) continue;
        int first = 0, last = w - 1;
        while (!(row[first].a & 0x80)) ++first;
        while (!(row[last].a & 0x80)) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y;
    }
    return x1 >= 0;
}
}  // namespace

void PaintOutline(const RenderTexture& mask, RenderTexture& target, int width, Color color) {
    const int w = target.Width(), h = target.Height();
    if (width <= 0 || color.a <= 0 || w == 0 || h == 0) return;
    const bool sameSize = mask.Width() == w && mask.Height() == h;
    auto solid = [&](int x, int y) {
        // The mask may differ in size: sample it proportionally.
        if (sameSize) return mask.Row(y)[x].a > 127;
        return mask.At(x * mask.Width() / w, y * mask.Height() / h).a > 127;
    };
    // Distance-limited dilation: horizontal pass, then vertical, in a square neighbourhood, only over the
    // mask's bounding box grown by the width (outlined things are usually small against the screen).
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    if (sameSize) {
        if (!SolidBounds(mask, x0, x1, y0, y1)) return;
    } else {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (solid(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        if (x1 < 0) return;
    }
    x0 = std::max(0, x0 - width), x1 = std::min(w - 1, x1 + width);
    y0 = std::max(0, y0 - width), y1 = std::min(h - 1, y1 + width);
    // The planes cover the box only: index (y - y0) * bw + (x - x0).
    const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    const size_t area = size_t(bw) * size_t(bh);
    OutlinePlanes& planes = Planes();
    planes.in.resize(area);
    planes.rowPass.assign(area, 0);
    planes.colPass.assign(area, 0);
    std::uint8_t* in = planes.in.data();
    std::uint8_t* rowPass = planes.rowPass.data();
    std::uint8_t* colPass = planes.colPass.data();
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) in[size_t(y) * bw + x] = solid(x0 + x, y0 + y);
    for (int y = 0; y < bh; ++y) {
        const size_t r = size_t(y) * bw;
        int last = -1000000;
        for (int x = 0; x < bw; ++x) { if (in[r + x]) last = x; if (x - last <= width) rowPass[r + x] = 1; }
        last = 1000000;
        for (int x = bw - 1; x >= 0; --x) { if (in[r + x]) last = x; if (last - x <= width) rowPass[r + x] = 1; }
    }
    // The vertical pass row by row, with the nearest marked row above and below kept per column.
    planes.nearest.assign(size_t(bw), -1000000);
    int* nearest = planes.nearest.data();
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            const size_t i = size_t(y) * bw + x;
            if (rowPass[i]) nearest[x] = y;
            if (y - nearest[x] <= width) colPass[i] = 1;
        }
    std::fill(nearest, nearest + bw, 1000000);
    for (int y = bh - 1; y >= 0; --y)
        for (int x = 0; x < bw; ++x) {
            const size_t i = size_t(y) * bw + x;
            if (rowPass[i]) nearest[x] = y;
            if (nearest[x] - y <= width) colPass[i] = 1;
        }
    for (int y = 0; y < bh; ++y) {
        Rgba8* row = target.Row(y0 + y) + x0;
        for (int x = 0; x < bw; ++x)
            if (colPass[size_t(y) * bw + x] && !in[size_t(y) * bw + x])
                SoftwareRenderer::Blend(row[x], color.r, color.g, color.b, color.a);
    }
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
