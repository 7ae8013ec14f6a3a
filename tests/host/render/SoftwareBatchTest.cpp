/*
 * Proves that batched and threaded drawing gives the same pixels as drawing at once. One scene
 * function is run against three renderers, which differ just in batching and in the number of
 * helper threads, and the pictures are compared byte for byte. A second test reads the target in
 * the middle of a batch. The helper count is shared by the whole process, so it is saved first and
 * put back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "host/render/RenderTexture.h"
#include "host/render/RenderWorkers.h"
#include "host/render/SoftwareRenderer.h"

namespace {

using host::Color;

// Every kind of drawing, with clips, tints, rotations, texels from clear to opaque and quads reaching past
// the picture, on a picture large enough to be split across threads.
void DrawScene(host::RenderDevice& d, const host::RenderTexture& tex, const std::vector<std::uint8_t>& mask) {
    d.Clear({0.2f, 0.3f, 0.4f, 1});
    for (int i = 0; i < 60; ++i) {
        host::TexturedQuad q;
        q.texture = &tex;
        q.source = {i % 3 == 0 ? 8.0f : 0.0f, 0, 24, 32};
        // Centres run from -30 to 669 across and from -20 to 439 up, on a 640x400 picture, so some
        // quads hang over an edge.
        const float cx = float(i * 53 % 700) - 30, cy = float(i * 97 % 460) - 20, r = 20.0f + float(i % 9) * 9;
        const float a = float(i) * 0.37f;
        const host::Vec2 ux{std::cos(a) * r, std::sin(a) * r}, uy{-std::sin(a) * r * 1.3f, std::cos(a) * r * 1.3f};
        const host::Vec2 c{cx, cy};
        q.corners[0] = c - ux - uy;
        q.corners[1] = c - ux + uy;
        q.corners[2] = c + ux + uy;
        q.corners[3] = c + ux - uy;
        q.tint = i % 4 == 0 ? Color::White() : Color{1, 0.5f + float(i % 5) / 10, 0.8f, i % 3 ? 1 : 0.6f};
        q.mode = i % 11 == 5 ? host::TexelMode::WhiteCutout : host::TexelMode::Tinted;
        // The clip is set before quad 0 and lifted at quad 6, then again every 13 quads. The last
        // reset is at quad 58, so the polygons and masks below are drawn without a clip.
        if (i % 13 == 0) d.SetClip({100, 50, 300, 200});
        if (i % 13 == 6) d.ResetClip();
        d.DrawQuad(q);
    }
    const host::Vec2 star[] = {{300, 20}, {340, 300}, {200, 120}, {420, 140}, {260, 330}};
    d.FillPolygon(star, 5, {0.9f, 0.1f, 0.1f, 0.5f});
    const host::Vec2 box[] = {{500, 300}, {640, 300}, {640, 420}, {500, 420}};
    d.FillPolygon(box, 4, {0.1f, 0.9f, 0.1f, 1});
    // The last mask starts at x = 20 + 29 * 21 = 629 and is 16 wide, so it also crosses the right
    // edge at 640.
    for (int k = 0; k < 30; ++k) d.DrawMask(mask.data(), 16, 20, 16, 20 + k * 21, 380 - k * 7, {1, 1, 0, 0.9f});
}

TEST(SoftwareBatch, DeferredAndThreadedDrawingIsBitIdentical) {
    host::RenderTexture tex(32, 32);
    // Alpha is 0 in some 4x4 blocks and alternates between 90 and 255 in the others: texel (0, 0)
    // is clear, (4, 0) has 90 and (5, 0) has 255.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            tex.SetPixel(x, y, host::Rgba8{std::uint8_t(x * 8), std::uint8_t(y * 8), 128,
                                           std::uint8_t((x / 4 + y / 4) % 3 == 0 ? 0 : (x + y) % 2 ? 255 : 90)});
    std::vector<std::uint8_t> mask(16 * 20);
    // 37 is odd, so the first 256 bytes take every coverage value from 0 to 255 once.
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = std::uint8_t(i * 37 % 256);

    host::RenderTexture direct(640, 400), batched(640, 400), threaded(640, 400);
    {
        host::SoftwareRenderer d(direct);
        DrawScene(d, tex, mask);
    }
    const int helpers = host::RenderWorkers::HelperCount();
    host::RenderWorkers::SetHelperCount(0);
    {
        host::SoftwareRenderer d(batched);
        d.BeginBatch();
        DrawScene(d, tex, mask);
        d.EndBatch();
    }
    host::RenderWorkers::SetHelperCount(3);
    {
        host::SoftwareRenderer d(threaded);
        d.BeginBatch();
        d.BeginBatch();  // nested: drawn at the outer end
        DrawScene(d, tex, mask);
        d.EndBatch();
        // The inner end must not draw. The scene starts with a Clear of the whole picture, so a
        // flush here would already have coloured this pixel.
        EXPECT_EQ(host::Rgba8{}, threaded.At(5, 5));  // still pending
        d.EndBatch();
    }
    host::RenderWorkers::SetHelperCount(helpers);
    // Shows that the scene does paint pixel (5, 5); without this the check for pending drawing
    // above could pass for nothing.
    EXPECT_NE(host::Rgba8{}, direct.At(5, 5));
    EXPECT_TRUE(direct.Pixels() == batched.Pixels());
    EXPECT_TRUE(direct.Pixels() == threaded.Pixels());
}

TEST(SoftwareBatch, TargetFinishesPendingDrawing) {
    host::RenderTexture t(300, 300);
    host::SoftwareRenderer d(t);
    d.BeginBatch();
    d.Clear({1, 0, 0, 1});
    // Asking the renderer for its target in an open batch has to draw what is queued, or this
    // would read the picture before the clear.
    EXPECT_EQ(255, d.Target().At(10, 10).r);
    // Drawing goes on in the same batch after the flush. Clear obeys the clip, so (10, 10) turns
    // blue while (60, 60) keeps the earlier red.
    d.SetClip({0, 0, 50, 50});
    d.Clear({0, 0, 1, 1});
    d.EndBatch();
    EXPECT_EQ(255, t.At(10, 10).b);
    EXPECT_EQ(255, t.At(60, 60).r);
}

}  // namespace
