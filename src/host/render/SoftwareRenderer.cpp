#include "host/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace host {

void SoftwareRenderer::ResetClip() {
    clipX0_ = clipY0_ = 0;
    clipX1_ = target_->Width();
    clipY1_ = target_->Height();
}

void SoftwareRenderer::SetClip(Rect r) {
    clipX0_ = std::clamp(int(std::lround(r.xMin())), 0, target_->Width());
    clipY0_ = std::clamp(int(std::lround(r.yMin())), 0, target_->Height());
    clipX1_ = std::clamp(int(std::lround(r.xMax())), clipX0_, target_->Width());
    clipY1_ = std::clamp(int(std::lround(r.yMax())), clipY0_, target_->Height());
}

void SoftwareRenderer::Clear(Color color) {
    Rgba8 p = ToRgba8(color);
    for (int y = clipY0_; y < clipY1_; ++y) std::fill_n(target_->Row(y) + clipX0_, clipX1_ - clipX0_, p);
}

void SoftwareRenderer::Blend(Rgba8& dst, float r, float g, float b, float a) {
    if (a <= 0) return;
    if (a >= 1) {
        dst = {std::uint8_t(r * 255 + 0.5f), std::uint8_t(g * 255 + 0.5f), std::uint8_t(b * 255 + 0.5f), 255};
        return;
    }
    float da = dst.a / 255.0f;
    float k = 1 - a;
    dst.r = std::uint8_t(std::lround((r * a + dst.r / 255.0f * k) * 255));
    dst.g = std::uint8_t(std::lround((g * a + dst.g / 255.0f * k) * 255));
    dst.b = std::uint8_t(std::lround((b * a + dst.b / 255.0f * k) * 255));
    dst.a = std::uint8_t(std::lround((a + da * k) * 255));
}

namespace {
// Integer source-over blend; a in 0..255.
inline void BlendInt(Rgba8& d, int r, int g, int b, int a) {
    if (a <= 0) return;
    if (a >= 255) { d = {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), 255}; return; }
    const int k = 255 - a;
    // x / 255, rounded, for x in 0..65025.
    auto div255 = [](int x) { x += 128; return (x + (x >> 8)) >> 8; };
    d.r = std::uint8_t(div255(r * a + d.r * k));
    d.g = std::uint8_t(div255(g * a + d.g * k));
    d.b = std::uint8_t(div255(b * a + d.b * k));
    d.a = std::uint8_t(div255(a * 255 + d.a * k));
}

// Narrows [lo, hi) to the x where start + step * (x + 0.5 - origin) lies in [0, 1).
void LimitSpan(float start, float step, float& lo, float& hi) {
    if (std::fabs(step) < 1e-12f) {
        if (start < 0 || start >= 1) hi = lo;
        return;
    }
    float a = -start / step, b = (1 - start) / step;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}
}  // namespace

void SoftwareRenderer::DrawQuad(const TexturedQuad& q) {
    if (!q.texture || q.texture->Width() == 0 || q.texture->Height() == 0) return;
    if (q.source.width == 0 || q.source.height == 0 || q.tint.a <= 0) return;
    Vec2 o = q.corners[0];
    Vec2 ex = q.corners[3] - o;  // source x axis
    Vec2 ey = q.corners[1] - o;  // source y axis
    float det = Vec2::Cross(ex, ey);
    if (std::fabs(det) < 1e-9f) return;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vec2& c : q.corners) {
        minX = std::min(minX, c.x); maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y); maxY = std::max(maxY, c.y);
    }
    int x0 = std::max(clipX0_, int(std::floor(minX))), x1 = std::min(clipX1_, int(std::ceil(maxX)));
    int y0 = std::max(clipY0_, int(std::floor(minY))), y1 = std::min(clipY1_, int(std::ceil(maxY)));
    if (x0 >= x1 || y0 >= y1) return;
    // Inverse of [ex ey]: pixel offset -> (u, v) in 0..1.
    const float iux = ey.y / det, iuy = -ey.x / det, ivx = -ex.y / det, ivy = ex.x / det;
    const RenderTexture& tex = *q.texture;
    const int tw = tex.Width(), th = tex.Height();
    const float sw = q.source.width, sh = q.source.height;
    const int tr = int(Clamp01(q.tint.r) * 256), tg = int(Clamp01(q.tint.g) * 256), tb = int(Clamp01(q.tint.b) * 256);
    const int ta = int(Clamp01(q.tint.a) * 256);
    const int cutoff = int(q.cutoff * 255);
    for (int y = y0; y < y1; ++y) {
        Rgba8* row = target_->Row(y);
        const float dy = y + 0.5f - o.y;
        // u and v at the pixel centre x + 0.5: u = u0 + iux * (x + 0.5 - o.x).
        const float u0 = dy * iuy, v0 = dy * ivy;
        float lo = float(x0) + 0.5f - o.x, hi = float(x1) + 0.5f - o.x;
        LimitSpan(u0, iux, lo, hi);
        LimitSpan(v0, ivx, lo, hi);
        int xa = std::max(x0, int(std::ceil(lo + o.x - 0.5f)));
        int xb = std::min(x1, int(std::ceil(hi + o.x - 0.5f)));
        if (xa >= xb) continue;
        // Texel coordinates step linearly along the row.
        const float dx0 = xa + 0.5f - o.x;
        float tu = q.source.x + (u0 + dx0 * iux) * sw, tv = q.source.y + (v0 + dx0 * ivx) * sh;
        const float dtu = iux * sw, dtv = ivx * sh;
        const float uMin = q.source.x, uMax = q.source.x + sw, vMin = q.source.y, vMax = q.source.y + sh;
        if (q.mode == TexelMode::WhiteCutout) {
            for (int x = xa; x < xb; ++x, tu += dtu, tv += dtv) {
                if (tu < uMin || tu >= uMax || tv < vMin || tv >= vMax) continue;
                const Rgba8 t = tex.Row(std::clamp(int(tv), 0, th - 1))[std::clamp(int(tu), 0, tw - 1)];
                if (t.a > cutoff) row[x] = {255, 255, 255, 255};
            }
            continue;
        }
        for (int x = xa; x < xb; ++x, tu += dtu, tv += dtv) {
            if (tu < uMin || tu >= uMax || tv < vMin || tv >= vMax) continue;  // rounding at the span ends
            const Rgba8 t = tex.Row(std::clamp(int(tv), 0, th - 1))[std::clamp(int(tu), 0, tw - 1)];
            const int a = (t.a * ta) >> 8;
            if (a == 0) continue;
            BlendInt(row[x], (t.r * tr) >> 8, (t.g * tg) >> 8, (t.b * tb) >> 8, a);
        }
    }
}

void SoftwareRenderer::FillPolygon(const Vec2* pts, int n, Color c) {
    if (n < 3 || c.a <= 0) return;
    float minY = 1e30f, maxY = -1e30f;
    for (int i = 0; i < n; ++i) { minY = std::min(minY, pts[i].y); maxY = std::max(maxY, pts[i].y); }
    int y0 = std::max(clipY0_, int(std::floor(minY))), y1 = std::min(clipY1_, int(std::ceil(maxY)));
    std::vector<float> xs;
    for (int y = y0; y < y1; ++y) {
        float cy = y + 0.5f;
        xs.clear();
        for (int i = 0, j = n - 1; i < n; j = i++) {
            Vec2 a = pts[j], b = pts[i];
            if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy))
                xs.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        Rgba8* row = target_->Row(y);
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            int xa = std::max(clipX0_, int(std::ceil(xs[k] - 0.5f)));
            int xb = std::min(clipX1_, int(std::ceil(xs[k + 1] - 0.5f)));
            for (int x = xa; x < xb; ++x) Blend(row[x], c.r, c.g, c.b, c.a);
        }
    }
}

void SoftwareRenderer::DrawMask(const std::uint8_t* mask, int w, int h, int stride, int left, int top, Color c) {
    if (!mask || c.a <= 0) return;
    for (int my = 0; my < h; ++my) {
        int y = top - my;  // mask rows run downwards
        if (y < clipY0_ || y >= clipY1_) continue;
        Rgba8* row = target_->Row(y);
        const std::uint8_t* src = mask + size_t(my) * stride;
        for (int mx = 0; mx < w; ++mx) {
            int x = left + mx;
            if (x < clipX0_ || x >= clipX1_ || src[mx] == 0) continue;
            Blend(row[x], c.r, c.g, c.b, c.a * (src[mx] / 255.0f));
        }
    }
}

}  // namespace host
