/*
 * Checks text and images on a canvas, from decoding bytes and laying out glyphs to the finished
 * pixels. The fixture owns a world and a render system with a small 120x60 screen. Its tests add a
 * component, call RenderNow and then count or read pixels of the frame. The layout and decoding
 * tests need no world and call the functions directly.
 */
#include <gtest/gtest.h>

#include "host/World.h"
#include "host/render/Font.h"
#include "host/render/RenderSystem.h"
#include "host/render/Screen.h"
#include "host/render/TextLayout.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

namespace {

using host::Color;

struct UiRenderFixture : ::testing::Test {
    host::World world;
    // Built from the world, so it must be declared after it: members are constructed in this order
    // and destroyed in reverse.
    host::RenderSystem render{world};
    host::Object* canvas = nullptr;
    void SetUp() override {
        host::Screen::SetSize(120, 60);
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<host::RectTransform>();
        canvas->AddComponent<host::Canvas>();
    }
    void TearDown() override { host::Screen::Reset(); }
    host::Text* AddText(const std::string& s, int size = 24) {
        auto* o = world.CreateObject("Text", canvas);
        auto* rt = o->AddComponent<host::RectTransform>();
        // Anchored to all four corners with no extra size, so the text box fills the canvas.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        auto* t = o->AddComponent<host::Text>();
        t->text = s;
        t->fontSize = size;
        t->color = Color::White();
        t->alignment = host::TextAnchor::MiddleCenter;
        return t;
    }
    // Counts pixels less than 40 away from the wanted colour in every channel. Clear and pure
    // black pixels are left out, and blended glyph edges mostly miss the limit, so callers ask for
    // a minimum and not an exact number.
    int CountLit(Color want) const {
        const auto& f = render.Frame();
        int n = 0;
        for (auto p : f.Pixels())
            if (p.a > 0 && std::abs(p.r - int(want.r * 255)) < 40 && std::abs(p.g - int(want.g * 255)) < 40 &&
                std::abs(p.b - int(want.b * 255)) < 40 && (p.r | p.g | p.b) != 0)
                ++n;
        return n;
    }
};

TEST_F(UiRenderFixture, UmlautsAndSharpSRender) {
    for (const char* s : {"ä", "ß", "Ü"}) {
        auto* t = AddText(s);
        render.RenderNow();
        EXPECT_GT(CountLit(Color::White()), 10) << s;
        // The old text has to be gone before the next letter is drawn, or its pixels would let a
        // missing glyph pass.
        t->GetObject()->Destroy();
        world.Step(0.01f);
    }
    auto font = host::Font::Find("DejaVuSans", false, false);
    ASSERT_TRUE(font);
    // The German umlauts in both cases, the sharp s and the en dash.
    for (std::uint32_t cp : {0xE4u, 0xF6u, 0xFCu, 0xC4u, 0xD6u, 0xDCu, 0xDFu, 0x2013u}) EXPECT_TRUE(font->HasGlyph(cp)) << cp;
}

TEST_F(UiRenderFixture, RichTextColourAndGroupAlpha) {
    AddText("<color=#FF0000>Rot</color> weiß");
    render.RenderNow();
    // The tag colours the first word alone; the second keeps the white of the component.
    EXPECT_GT(CountLit({1, 0, 0, 1}), 10);
    EXPECT_GT(CountLit(Color::White()), 10);
    // The group sits on the canvas, above the text object, and still hides it.
    canvas->AddComponent<host::CanvasGroup>()->alpha = 0;
    render.RenderNow();
    EXPECT_EQ(0, CountLit({1, 0, 0, 1}));
}

TEST(TextLayoutTest, TagsWrappingAndAlignment) {
    host::TextStyle style;
    style.size = 20;
    host::TextLayoutOptions opt;
    // Known tags vanish, while an unknown one stays as plain text.
    EXPECT_EQ("fett und <bogus> rot", host::StripRichText("<b>fett</b> und <bogus> <color=#ff0000>rot</color>"));
    // A known tag with a value that is not a number, or a closing tag without an opening one, also
    // stays as text.
    EXPECT_EQ("<size=x>a", host::StripRichText("<size=x>a"));
    EXPECT_EQ("a</b>", host::StripRichText("a</b>"));

    auto plain = host::LayoutText("Hallo", style, opt, {1000, 100});
    auto bold = host::LayoutText("<b>Hallo</b>", style, opt, {1000, 100});
    auto big = host::LayoutText("<size=40>Hallo</size>", style, opt, {1000, 100});
    ASSERT_EQ(5u, plain.glyphs.size());
    // Still five glyphs: tags change the style but take up no place in the result.
    ASSERT_EQ(5u, bold.glyphs.size());
    EXPECT_GT(bold.size.x, plain.size.x);
    // Twice the font size should give about twice the width; 1.8 leaves room for rounded glyph
    // widths.
    EXPECT_GT(big.size.x, plain.size.x * 1.8f);

    // The box is just wider than "Hallo", so no two of the words fit on one line.
    auto wrapped = host::LayoutText("eins zwei drei", style, opt, {plain.size.x * 1.2f, 500});
    EXPECT_GT(wrapped.size.y, plain.size.y * 2.5f);  // three lines
    EXPECT_LE(wrapped.size.x, plain.size.x * 1.2f);

    opt.alignment = host::TextAnchor::UpperRight;
    auto right = host::LayoutText("Hallo", style, opt, {1000, 100});
    // The text ends at the right edge, so its first glyph starts one text width before 1000.
    EXPECT_NEAR(1000 - plain.size.x, right.glyphs.front().pen.x, 0.5f);
    opt.alignment = host::TextAnchor::LowerLeft;
    auto lower = host::LayoutText("Hallo", style, opt, {1000, 100});
    // y grows upwards from the bottom of the box: bottom text has a small pen height, and the
    // first layout, at the default alignment, sits near the top at 100.
    EXPECT_LT(lower.glyphs.front().pen.y, 20);
    EXPECT_GT(plain.glyphs.front().pen.y, 70);
}

TEST(Utf8Test, DecodesAndReplacesBadBytes) {
    // C3 BC, C3 9F and E2 80 93 are valid sequences for U+00FC, U+00DF and U+2013. FF can never
    // occur in UTF-8 and becomes the replacement character U+FFFD.
    auto cps = host::DecodeUtf8("Gr\xC3\xBC\xC3\x9F\xE2\x80\x93\xFF");
    std::vector<std::uint32_t> want = {'G', 'r', 0xFC, 0xDF, 0x2013, 0xFFFD};
    EXPECT_EQ(want, cps);
    // The text ends in the middle of a sequence: that gives one replacement character and must not
    // read past the end.
    EXPECT_EQ(std::vector<std::uint32_t>{0xFFFD}, host::DecodeUtf8("\xC3"));
}

TEST_F(UiRenderFixture, ImageColourAndPreserveAspect) {
    auto* o = world.CreateObject("Image", canvas);
    auto* rt = o->AddComponent<host::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->sizeDelta = {40, 20};
    rt->SetAnchoredPosition({10, 10});
    auto* img = o->AddComponent<host::Image>();
    img->color = {0, 1, 0, 1};
    // Without a sprite the image is a plain rectangle in its colour. It covers x 10 to 49 and y 10
    // to 29, so (49, 29) is its last pixel and x = 50 is outside.
    render.RenderNow();
    EXPECT_EQ(255, render.Frame().At(10, 10).g);
    EXPECT_EQ(255, render.Frame().At(49, 29).g);
    EXPECT_EQ(0, render.Frame().At(50, 29).g);

    auto tex = std::make_shared<host::RenderTexture>(10, 10);
    tex->Clear({1, 0, 0, 1});
    img->SetSprite(host::Sprite::Create(tex));
    // The colour tints the sprite, so the green from before would turn the red texture black.
    img->color = Color::White();
    img->preserveAspect = true;  // a square inside 40x20: x 20..40
    render.RenderNow();
    // The 20 wide square is centred in the 40 wide box, which leaves 10 pixels free on each side;
    // x = 15 lies in the left gap.
    EXPECT_EQ(0, render.Frame().At(15, 15).r);
    EXPECT_EQ(255, render.Frame().At(25, 15).r);
}

}  // namespace
