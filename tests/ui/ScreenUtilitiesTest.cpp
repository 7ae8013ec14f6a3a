/*
 * Checks small screen helpers: centering a canvas, enlarging a font on small screens, showing the
 * frame rate and showing a clock. Each test attaches the component to a fresh object and reads the
 * result from its transform or Text. Components that need settings are configured while their
 * object is inactive, because they do their work on activation. Screen density and clock are
 * replaced globally, so the fixture restores them after each test.
 */
#include <gtest/gtest.h>

#include "host/DateTime.h"
#include "host/Object.h"
#include "host/render/Screen.h"
#include "host/ui/Text.h"
#include "ui/InterfaceFixture.h"
#include "ui/ScreenUtilities.h"

namespace contenttest {

struct ScreenHelpers : InterfaceFixture {
    // Both overrides outlive the test's objects; left in place, the last density or the fixed time
    // would carry over into later tests.
    void TearDown() override {
        host::Screen::Reset();
        host::DateTime::SetClock({});
        InterfaceFixture::TearDown();
    }
};

// The local scale becomes 1 / 2 = 0.5, which the parent's 2 brings back to 1. The position checked
// is the world position, so the parent's offset of 3, 4 has to be cancelled too.
TEST_F(ScreenHelpers, ACanvasUnderAParentScaledTwiceKeepsItsSizeAndSitsAtTheOrigin) {
    auto* parent = world->CreateObject("Parent");
    parent->SetLocalScale({2, 2, 1});
    parent->SetPosition({3, 4, 0});
    auto* canvas = world->CreateObject("Canvas", parent);
    canvas->AddComponent<CanvasCenterer>();
    Frames(1);
    EXPECT_FLOAT_EQ(canvas->LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(canvas->LocalScale().y, 0.5f);
    EXPECT_FLOAT_EQ(canvas->Position().x, 0);
    EXPECT_FLOAT_EQ(canvas->Position().y, 0);
}

TEST_F(ScreenHelpers, SmallScreensGetTheEnlargedFont) {
    struct Case {
        float dpi;  // 1024 x 768 pixels: 1280 on the diagonal
        int size;
    };
    // The diagonal in inches decides: 1280 / (1280 / 6) is 6, under the threshold of 7, so the
    // font becomes 30. 1280 / 128 is 10, which keeps 20.
    for (Case c : {Case{1280.0f / 6, 30}, Case{128, 20}}) {
        host::Screen::SetDpi(c.dpi);
        auto* object = world->CreateObject("Label");
        object->SetActive(false);
        auto* text = object->AddComponent<host::Text>();
        auto* scaler = object->AddComponent<ScreenTextScaler>();
        scaler->treshold = 7;
        scaler->normalSize = 20;
        scaler->enlargedSize = 30;
        object->SetActive(true);
        EXPECT_EQ(text->fontSize, c.size) << c.dpi;
    }
}

TEST_F(ScreenHelpers, TheFrameRateReadsFps30TwiceASecondAt30Frames) {
    auto* text = world->CreateObject("Fps")->AddComponent<host::Text>();
    text->GetObject()->AddComponent<ShowFramerate>();
    // 14 frames of 1/30 second make about 0.47 seconds, just short of the first reading. Two more
    // reach about 0.53, which avoids testing exactly on the half second.
    Frames(14, 1.0f / 30);
    EXPECT_EQ(text->text, "");
    Frames(2, 1.0f / 30);
    EXPECT_EQ(text->text, "fps30");
}

TEST_F(ScreenHelpers, TheClockShowsTheTimeItWasEnabledAtAndBlinksItsSeparatorEverySecond) {
    host::DateTime::SetClock([] { return host::LocalDateTime{2026, 12, 27, 7, 5, 0}; });
    auto* root = world->CreateObject("Clock");
    root->SetActive(false);
    auto* clock = root->AddComponent<GetSystemTime>();
    clock->hours = world->CreateObject("H", root)->AddComponent<host::Text>();
    clock->minutes = world->CreateObject("M", root)->AddComponent<host::Text>();
    clock->separator = world->CreateObject("S", root)->AddComponent<host::Text>();
    root->SetActive(true);
    EXPECT_EQ(clock->hours->text, "07");
    EXPECT_EQ(clock->minutes->text, "05");
    std::string blinks;
    for (int second = 0; second < 4; ++second) {
        // Four frames make up one second here, so the separator is sampled once per blink.
        Frames(4);
        blinks += clock->separator->color.a > 0.5f ? "on " : "off ";
    }
    EXPECT_EQ(blinks, "off on off on ");
}

}  // namespace contenttest
