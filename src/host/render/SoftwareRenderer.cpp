#include "host/render/SoftwareRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <variant>
#include <vector>

#include "host/Scratch.h"
#include "host/render/RenderWorkers.h"

namespace host {
namespace {

using Clip = SoftwareRenderer::Clip;

// lround for 0 <= v < 2^23, without the library call.
inline int RoundHalfUp(float v) {
    const int i = int(v);
    return i + (v - float(i) >= 0.5f);
}

// x / 255, rounded, for x in 0..65025.
inline int Div255(int x) { x += 128; return (x + (x >> 8)) >> 8; }

// Pixels as 32-bit words (r in the low byte) so a texel moves in one load and one store.
static_assert(sizeof(Rgba8) == 4 && std::endian::native == std::endian::little, "pixel words are r, g, b, a bytes");
inline std::uint32_t Word(const Rgba8& p) { return std::bit_cast<std::uint32_t>(p); }
inline void Store(Rgba8& p, std::uint32_t w) { p = std::bit_cast<Rgba8>(w); }
constexpr std::uint32_t kAlphaByte = 0xFF000000u;

// The integer source-over blend on all four channels at once, each in a 16-bit lane of a 64-bit word (no
// lane can carry into the next: every lane stays below 65536), rounding like Div255.
constexpr std::uint64_t kLaneLow = 0x00FF00FF00FF00FFull;
inline std::uint64_t Spread(std::uint32_t w) {
    std::uint64_t x = w;
    x = (x | x << 16) & 0x0000FFFF0000FFFFull;
    return (x | x << 8) & kLaneLow;
}
inline std::uint32_t Pack(std::uint64_t x) {
    x = (x | x >> 8) & 0x0000FFFF0000FFFFull;
    return std::uint32_t(x | x >> 16);
}
// d = source-over(d, colour word c at alpha a in 1..254); c's alpha byte must be 255.
inline void BlendWord(Rgba8& d, std::uint32_t c, int a) {
    std::uint64_t x = Spread(c) * std::uint64_t(a) + Spread(Word(d)) * std::uint64_t(255 - a) + 0x0080008000800080ull;
    x = ((x + ((x >> 8) & kLaneLow)) >> 8) & kLaneLow;
    Store(d, Pack(x));
}

// ---- Clear

struct ClearOp {
    Clip clip;
    std::uint32_t word;
};

void Rows(const ClearOp& op, RenderTexture& t, int yLo, int yHi) {
    for (int y = std::max(yLo, op.clip.y0); y < std::min(yHi, op.clip.y1); ++y) {
        Rgba8* row = t.Row(y);
        for (int x = op.clip.x0; x < op.clip.x1; ++x) Store(row[x], op.word);
    }
}

// ---- Textured quads

// Texel coordinates in 32.32 fixed point: exact stepping along a row, no drift, one shift per fetch.
using Fixed = std::int64_t;
constexpr double kOne = 4294967296.0;
// Clamped far beyond any texture, so degenerate quads cannot overflow.
inline Fixed ToFixed(double v) { return Fixed(std::floor(std::clamp(v, -1073741824.0, 1073741824.0) * kOne)); }

struct QuadOp {
    const RenderTexture* texture = nullptr;
    TexelMode mode = TexelMode::Tinted;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;        // pixels that may be covered, inside the clip
    double ox = 0, oy = 0;                     // target position of the source's bottom left
    double iux = 0, iuy = 0, ivx = 0, ivy = 0;  // pixel offset -> (u, v) in 0..1
    double sx = 0, sy = 0, sw = 0, sh = 0;     // source rectangle in texels
    Fixed uLo = 0, uHi = 0, vLo = 0, vHi = 0;  // texel rectangle a pixel centre must fall in, [lo, hi)
    Fixed du = 0, dv = 0;                      // texel step per pixel along a row
    bool clampFetch = false;                   // the source reaches outside the texture
    bool tinted = false;                       // tint is not opaque white
    int tr = 256, tg = 256, tb = 256, ta = 256;
    int cutoff = 0;
};

// False when the quad covers nothing.
bool Prepare(const TexturedQuad& q, const Clip& clip, QuadOp& op) {
    if (!q.texture || q.texture->Width() == 0 || q.texture->Height() == 0) return false;
    if (q.source.width == 0 || q.source.height == 0 || q.tint.a <= 0) return false;
    const Vec2 o = q.corners[0];
    const Vec2 ex = q.corners[3] - o;  // source x axis
    const Vec2 ey = q.corners[1] - o;  // source y axis
    const double det = double(ex.x) * ey.y - double(ex.y) * ey.x;
    if (!(std::fabs(det) >= 1e-9)) return false;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vec2& c : q.corners) {
        minX = std::min(minX, c.x); maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y); maxY = std::max(maxY, c.y);
    }
    // Early out for quads off the clip (or not numbers), before any float becomes an int; the bounds are
    // clamped to the clip first, as a corner far off screen does not fit an int.
    if (!(maxX > float(clip.x0) && minX < float(clip.x1) && maxY > float(clip.y0) && minY < float(clip.y1)))
        return false;
    op.x0 = int(std::floor(std::max(minX, float(clip.x0))));
    op.x1 = int(std::ceil(std::min(maxX, float(clip.x1))));
    op.y0 = int(std::floor(std::max(minY, float(clip.y0))));
    op.y1 = int(std::ceil(std::min(maxY, float(clip.y1))));
    if (op.x0 >= op.x1 || op.y0 >= op.y1) return false;
    op.texture = q.texture;
    op.mode = q.mode;
    op.ox = o.x;
    op.oy = o.y;
    op.iux = ey.y / det; op.iuy = -ey.x / det; op.ivx = -ex.y / det; op.ivy = ex.x / det;
    op.sx = q.source.x; op.sy = q.source.y; op.sw = q.source.width; op.sh = q.source.height;
    // A sliver that steps across more than this many texels per pixel shows nothing, and its steps
    // along a row would overflow the fixed-point spans.
    constexpr double kMaxTexelStep = 65536;
    if (!(std::fabs(op.iux * op.sw) < kMaxTexelStep && std::fabs(op.ivx * op.sh) < kMaxTexelStep)) return false;
    op.uLo = ToFixed(std::min(op.sx, op.sx + op.sw)); op.uHi = ToFixed(std::max(op.sx, op.sx + op.sw));
    op.vLo = ToFixed(std::min(op.sy, op.sy + op.sh)); op.vHi = ToFixed(std::max(op.sy, op.sy + op.sh));
    op.du = ToFixed(op.iux * op.sw);
    op.dv = ToFixed(op.ivx * op.sh);
    op.clampFetch = op.uLo < 0 || op.vLo < 0 || op.uHi > ToFixed(q.texture->Width()) ||
                    op.vHi > ToFixed(q.texture->Height());
    op.tr = int(Clamp01(q.tint.r) * 256); op.tg = int(Clamp01(q.tint.g) * 256);
    op.tb = int(Clamp01(q.tint.b) * 256); op.ta = int(Clamp01(q.tint.a) * 256);
    op.tinted = op.tr != 256 || op.tg != 256 || op.tb != 256 || op.ta != 256;
    op.cutoff = int(q.cutoff * 255);
    return true;
}

// Narrows [lo, hi) to the x where start + step * (x + 0.5 - origin) lies in [0, 1).
void LimitSpan(double start, double step, double& lo, double& hi) {
    if (std::fabs(step) < 1e-12) {
        if (start < 0 || start >= 1) hi = lo;
        return;
    }
    double a = -start / step, b = (1 - start) / step;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

struct Span {
    Fixed u, v, du, dv;  // texel position at the first pixel and its step per pixel
};

inline std::uint32_t Fetch(const Rgba8* texels, int tw, int th, const Span& s, bool clampFetch) {
    int tx = int(s.u >> 32), ty = int(s.v >> 32);
    if (clampFetch) {
        tx = std::clamp(tx, 0, tw - 1);
        ty = std::clamp(ty, 0, th - 1);
    }
    return Word(texels[size_t(ty) * size_t(tw) + size_t(tx)]);
}

// Texel to pixel for one pixel; Tinted false: the tint is opaque white and texels go through as they are.
template <bool Tinted>
inline void Put(Rgba8& d, std::uint32_t t, const QuadOp& op) {
    const int alpha = int(t >> 24);
    if constexpr (Tinted) {
        const int a = (alpha * op.ta) >> 8;
        if (a == 0) return;
        const std::uint32_t c = ((t & 0xFF) * op.tr >> 8) | (((t >> 8) & 0xFF) * op.tg >> 8) << 8 |
                                (((t >> 16) & 0xFF) * op.tb >> 8) << 16 | kAlphaByte;
        if (a == 255) Store(d, c);
        else BlendWord(d, c, a);
    } else {
        if (alpha == 255) Store(d, t);
        else if (alpha != 0) BlendWord(d, t | kAlphaByte, alpha);
    }
}

template <bool Tinted, bool ClampFetch>
void TexelSpan(Rgba8* dst, int count, Span s, const QuadOp& op) {
    const RenderTexture& tex = *op.texture;
    const Rgba8* texels = tex.Row(0);
    const int tw = tex.Width(), th = tex.Height();
    if (!ClampFetch && s.dv == 0) {  // the row stays on one texel row (unrotated quads)
        const Rgba8* texelRow = texels + size_t(s.v >> 32) * size_t(tw);
        for (int i = 0; i < count; ++i, s.u += s.du) Put<Tinted>(dst[i], Word(texelRow[s.u >> 32]), op);
        return;
    }
    for (int i = 0; i < count; ++i, s.u += s.du, s.v += s.dv)
        Put<Tinted>(dst[i], Fetch(texels, tw, th, s, ClampFetch), op);
}

template <bool ClampFetch>
void CutoutSpan(Rgba8* dst, int count, Span s, const QuadOp& op) {
    const RenderTexture& tex = *op.texture;
    const Rgba8* texels = tex.Row(0);
    const int tw = tex.Width(), th = tex.Height();
    for (int i = 0; i < count; ++i, s.u += s.du, s.v += s.dv)
        if (int(Fetch(texels, tw, th, s, ClampFetch) >> 24) > op.cutoff) Store(dst[i], 0xFFFFFFFFu);
}

void Rows(const QuadOp& op, RenderTexture& t, int yLo, int yHi) {
    auto inside = [&](Fixed u, Fixed v) { return u >= op.uLo && u < op.uHi && v >= op.vLo && v < op.vHi; };
    const int width = t.Width();
    const int yEnd = std::min(yHi, op.y1);
    for (int y = std::max(yLo, op.y0); y < yEnd; ++y) {
        const double dy = y + 0.5 - op.oy;
        // u and v at the pixel centre x + 0.5: u = u0 + iux * (x + 0.5 - ox).
        const double u0 = dy * op.iuy, v0 = dy * op.ivy;
        double lo = op.x0 + 0.5 - op.ox, hi = op.x1 + 0.5 - op.ox;
        LimitSpan(u0, op.iux, lo, hi);
        LimitSpan(v0, op.ivx, lo, hi);
        if (!(lo < hi)) continue;
        // A pixel of slack either side, then the fixed-point test settles the ends exactly.
        int xa = std::max(op.x0, int(std::ceil(lo + op.ox - 0.5)) - 1);
        int xb = std::min(op.x1, int(std::ceil(hi + op.ox - 0.5)) + 1);
        if (xa >= xb) continue;
        const double dx0 = xa + 0.5 - op.ox;
        Span s{ToFixed(op.sx + (u0 + dx0 * op.iux) * op.sw), ToFixed(op.sy + (v0 + dx0 * op.ivx) * op.sh), op.du,
               op.dv};
        while (xa < xb && !inside(s.u, s.v)) { ++xa; s.u += op.du; s.v += op.dv; }
        while (xb > xa && !inside(s.u + op.du * (xb - 1 - xa), s.v + op.dv * (xb - 1 - xa))) --xb;
        if (xa >= xb) continue;
        Rgba8* row = t.Row(y);
        const int n = xb - xa;
        // The next row's pixels, fetched while this one is drawn (blending reads them).
        if (y + 1 < yEnd) {
            const Rgba8* next = t.Row(y + 1);
            for (int x = xa; x < xb + 16; x += 16) __builtin_prefetch(next + std::min(x, width - 1), 1);
        }
        if (op.mode == TexelMode::WhiteCutout) {
            if (op.clampFetch) CutoutSpan<true>(row + xa, n, s, op);
            else CutoutSpan<false>(row + xa, n, s, op);
        } else if (op.tinted) {
            if (op.clampFetch) TexelSpan<true, true>(row + xa, n, s, op);
            else TexelSpan<true, false>(row + xa, n, s, op);
        } else {
            if (op.clampFetch) TexelSpan<false, true>(row + xa, n, s, op);
            else TexelSpan<false, false>(row + xa, n, s, op);
        }
    }
}

// ---- Polygons

// Drawn later, the points are copied into the batch and found by their offset there.
struct PolygonOp {
    Clip clip;
    Color color;
    const Vec2* points = nullptr;
    int count = 0;
    size_t copied = 0;
};

void Rows(const PolygonOp& op, RenderTexture& t, int yLo, int yHi) {
    const Vec2* pts = op.points;
    const int n = op.count;
    float minY = 1e30f, maxY = -1e30f;
    for (int i = 0; i < n; ++i) { minY = std::min(minY, pts[i].y); maxY = std::max(maxY, pts[i].y); }
    if (!(maxY > float(op.clip.y0) && minY < float(op.clip.y1))) return;
    const int y0 = std::max(yLo, int(std::floor(std::max(minY, float(op.clip.y0)))));
    const int y1 = std::min(yHi, int(std::ceil(std::min(maxY, float(op.clip.y1)))));
    const Color c = op.color;
    const bool opaque = c.a >= 1;
    Rgba8 solid;
    SoftwareRenderer::Blend(solid, c.r, c.g, c.b, 1);
    const std::uint32_t word = Word(solid);
    Scratch<float> crossings;  // each worker thread has its own
    std::vector<float>& xs = *crossings;
    for (int y = y0; y < y1; ++y) {
        const float cy = y + 0.5f;
        xs.clear();
        for (int i = 0, j = n - 1; i < n; j = i++) {
            const Vec2 a = pts[j], b = pts[i];
            if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy))
                // In double: far-off points would overflow float to inf - inf, which is no number.
                xs.push_back(float(a.x + (double(cy) - a.y) / (double(b.y) - a.y) * (double(b.x) - a.x)));
        }
        std::sort(xs.begin(), xs.end());
        Rgba8* row = t.Row(y);
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            const float l = std::clamp(xs[k] - 0.5f, float(op.clip.x0), float(op.clip.x1));
            const float r = std::clamp(xs[k + 1] - 0.5f, float(op.clip.x0), float(op.clip.x1));
            const int xa = int(std::ceil(l)), xb = int(std::ceil(r));
            if (opaque) for (int x = xa; x < xb; ++x) Store(row[x], word);
            else for (int x = xa; x < xb; ++x) SoftwareRenderer::Blend(row[x], c.r, c.g, c.b, c.a);
        }
    }
}

// ---- Coverage masks

// Drawn later, the mask is copied into the batch (stride = width) and found by its offset there.
struct MaskOp {
    Clip clip;
    Color color;
    const std::uint8_t* mask = nullptr;
    int width = 0, height = 0, stride = 0, left = 0, top = 0;
    size_t copied = 0;
};

void Rows(const MaskOp& op, RenderTexture& t, int yLo, int yHi) {
    const std::uint8_t* mask = op.mask;
    const int stride = op.stride;
    const int x0 = std::max(op.clip.x0, op.left), x1 = std::min(op.clip.x1, op.left + op.width);
    if (x0 >= x1) return;
    const Color c = op.color;
    // Mask rows run downwards from the top row.
    const int y0 = std::max({yLo, op.clip.y0, op.top - op.height + 1});
    const int y1 = std::min({yHi, op.clip.y1, op.top + 1});
    for (int y = y0; y < y1; ++y) {
        Rgba8* row = t.Row(y);
        const std::uint8_t* src = mask + size_t(op.top - y) * stride - op.left;
        for (int x = x0; x < x1; ++x)
            if (src[x] != 0) SoftwareRenderer::Blend(row[x], c.r, c.g, c.b, c.a * (src[x] / 255.0f));
    }
}

using Op = std::variant<ClearOp, QuadOp, PolygonOp, MaskOp>;

void Rows(const Op& op, RenderTexture& t, int yLo, int yHi) {
    std::visit([&](const auto& o) { Rows(o, t, yLo, yHi); }, op);
}

// Band height when a batch is split across threads; small pictures are drawn in one go.
constexpr int kBandRows = 16;
constexpr int kParallelPixels = 256 * 256;

}  // namespace

// Everything keeps its capacity from batch to batch.
struct SoftwareRenderer::Batch {
    std::vector<Op> ops;
    std::vector<Vec2> points;
    std::vector<std::uint8_t> masks;

    // Copies are made while recording, when the lists may still move: point the operations at them now.
    void ResolveCopies() {
        for (Op& op : ops) {
            if (auto* p = std::get_if<PolygonOp>(&op)) p->points = points.data() + p->copied;
            else if (auto* m = std::get_if<MaskOp>(&op)) m->mask = masks.data() + m->copied;
        }
    }
    void Clear() {
        ops.clear();
        points.clear();
        masks.clear();
    }
};

SoftwareRenderer::SoftwareRenderer(RenderTexture& target) : target_(&target) { ResetClip(); }
SoftwareRenderer::~SoftwareRenderer() { Flush(); }

void SoftwareRenderer::SetTarget(RenderTexture& target) {
    Flush();
    target_ = &target;
    ResetClip();
}

RenderTexture& SoftwareRenderer::Target() {
    Flush();
    return *target_;
}

void SoftwareRenderer::ResetClip() { clip_ = {0, 0, target_->Width(), target_->Height()}; }

void SoftwareRenderer::SetClip(Rect r) {
    auto round = [](float v, int hi) { return std::isfinite(v) ? int(std::clamp(std::round(v), 0.0f, float(hi))) : 0; };
    clip_.x0 = round(r.xMin(), target_->Width());
    clip_.y0 = round(r.yMin(), target_->Height());
    clip_.x1 = std::max(clip_.x0, round(r.xMax(), target_->Width()));
    clip_.y1 = std::max(clip_.y0, round(r.yMax(), target_->Height()));
}

void SoftwareRenderer::BeginBatch() {
    if (batchDepth_++ == 0 && !batch_) {
        batch_ = std::make_unique<Batch>();
        // Room for a busy frame from the start: a stroke being drawn or a line typing on adds to the frame
        // each step, and growing the copies then would allocate in the middle of it.
        batch_->points.reserve(16384);
        batch_->masks.reserve(size_t(1) << 20);
        batch_->ops.reserve(2048);
    }
}

void SoftwareRenderer::EndBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ == 0) Flush();
}

void SoftwareRenderer::Flush() {
    if (!batch_ || batch_->ops.empty()) return;
    batch_->ResolveCopies();
    RenderTexture& t = *target_;
    const int h = t.Height();
    if (size_t(t.Width()) * size_t(h) < size_t(kParallelPixels) || RenderWorkers::HelperCount() == 0) {
        for (const Op& op : batch_->ops) Rows(op, t, 0, h);
    } else {
        // Captures one pointer, so the std::function holds it without allocating.
        RenderWorkers::ParallelFor((h + kBandRows - 1) / kBandRows, [this](int band) {
            RenderTexture& t = *target_;
            const int lo = band * kBandRows, hi = std::min(t.Height(), lo + kBandRows);
            for (const Op& op : batch_->ops) Rows(op, t, lo, hi);
        });
    }
    batch_->Clear();
}

void SoftwareRenderer::Clear(Color color) {
    ClearOp op{clip_, Word(ToRgba8(color))};
    if (op.clip.x0 >= op.clip.x1 || op.clip.y0 >= op.clip.y1) return;
    if (batchDepth_ > 0) batch_->ops.emplace_back(op);
    else Rows(op, *target_, 0, target_->Height());
}

void SoftwareRenderer::Blend(Rgba8& dst, float r, float g, float b, float a) {
    if (!(a > 0)) return;
    r = Clamp01(r); g = Clamp01(g); b = Clamp01(b);
    if (a >= 1) {
        dst = {std::uint8_t(r * 255 + 0.5f), std::uint8_t(g * 255 + 0.5f), std::uint8_t(b * 255 + 0.5f), 255};
        return;
    }
    const float da = dst.a / 255.0f;
    const float k = 1 - a;
    dst.r = std::uint8_t(RoundHalfUp((r * a + dst.r / 255.0f * k) * 255));
    dst.g = std::uint8_t(RoundHalfUp((g * a + dst.g / 255.0f * k) * 255));
    dst.b = std::uint8_t(RoundHalfUp((b * a + dst.b / 255.0f * k) * 255));
    dst.a = std::uint8_t(RoundHalfUp((a + da * k) * 255));
}

void SoftwareRenderer::DrawQuad(const TexturedQuad& q) {
    QuadOp op;
    if (!Prepare(q, clip_, op)) return;
    if (batchDepth_ > 0) batch_->ops.emplace_back(op);
    else Rows(op, *target_, 0, target_->Height());
}

void SoftwareRenderer::FillPolygon(const Vec2* pts, int n, Color c) {
    if (!pts || n < 3 || !(c.a > 0)) return;
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return;
    PolygonOp op{clip_, c, pts, n, 0};
    if (batchDepth_ > 0) {
        op.copied = batch_->points.size();
        op.points = nullptr;
        batch_->points.insert(batch_->points.end(), pts, pts + n);
        batch_->ops.emplace_back(op);
    } else {
        Rows(op, *target_, 0, target_->Height());
    }
}

void SoftwareRenderer::DrawMask(const std::uint8_t* mask, int w, int h, int stride, int left, int top, Color c) {
    if (!mask || w <= 0 || h <= 0 || stride < w || !(c.a > 0)) return;
    MaskOp op{clip_, c, mask, w, h, stride, left, top, 0};
    if (batchDepth_ > 0) {
        auto& masks = batch_->masks;
        op.copied = masks.size();
        op.mask = nullptr;
        op.stride = w;
        masks.resize(masks.size() + size_t(w) * h);
        for (int y = 0; y < h; ++y) std::copy_n(mask + size_t(y) * stride, w, masks.data() + op.copied + size_t(y) * w);
        batch_->ops.emplace_back(op);
    } else {
        Rows(op, *target_, 0, target_->Height());
    }
}

}  // namespace host
