// Animated text sizes between designer values anywhere in int: computed without overflow and drawn at a size
// the text renderer accepts.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "dialogue/MarkUp.h"
#include "dialogue/RichText.h"
#include "dialogue/TokenFactories.h"
#include "host/Log.h"
#include "host/render/TextLayout.h"

namespace OrbelSystem {
namespace {

// The span from INT_MIN to INT_MAX does not fit in an int, so the blend needs a wider type, and
// the result is limited to the range from 1 to kMaxRichTextSize.
TEST(RichTextSize, InterpolatedSizesStayWithinWhatTheRendererDraws) {
    struct Case {
        int from, to;
        float t;
        int size;
    };
    // 10 to 13 at 0.5 is 11.5, rounded to 12. INT_MIN to INT_MAX at 0.5 lies at -0.5 and is raised
    // to 1, while INT_MAX to INT_MIN at 0.25 is still about a billion and is cut to the maximum.
    const Case cases[] = {
        {10, 13, 0.5f, 12},
        {30, INT_MAX, 1.f, host::kMaxRichTextSize},
        {INT_MIN, INT_MAX, 0.5f, 1},
        {INT_MAX, INT_MIN, 0.25f, host::kMaxRichTextSize},
        {INT_MIN, 30, 1.f, 30},
        {-5, 5, 0.f, 1},
    };
    for (const Case& c : cases) {
        RichTextSettings a, b;
        a.setSize = b.setSize = true;
        a.textSize = c.from;
        b.textSize = c.to;
        EXPECT_EQ(RichTextSettings::Lerp(a, b, c.t).textSize, c.size) << c.from << " to " << c.to << " at " << c.t;
    }
}

TEST(RichTextSize, ASizeBeyondIntInTheMarkupSettingsAnimatesAndDrawsAtTheLargestSize) {
    host::LogCapture log;
    // The second size is one more than INT_MAX. The settings give only textSize, yet a size tag is
    // expected, so naming a size is enough to turn it on.
    auto markup = TextMarkup::MarkUp::FromJson(R"({"TagReplacementRules": [{"kind": "HandleCustomToken", "tag": "big",
        "richText": {"firstSettings": {"textSize": 30}, "isAnimated": true,
                     "secondSettings": {"textSize": 2147483648}, "animation": [[0, 0], [1, 1]]}}]})",
                                               "Settings/Test.json");
    // Stops here if the rule was not loaded, since the next line would index an empty list.
    ASSERT_EQ(markup->TagReplacementRules.size(), 1u);
    auto* rule = dynamic_cast<TextMarkup::HandleCustomToken*>(markup->TagReplacementRules[0].get());
    ASSERT_NE(rule, nullptr);
    std::string tags;
    // Halfway between 30 and about two billion is still far above the limit, so the tag shows
    // 1000.
    rule->richText.AtTime(0.5f).RenderStartTags(tags);
    EXPECT_EQ(tags, "<size=1000>");
    // RenderStartTags appends, so the earlier tag must go first.
    tags.clear();
    rule->richText.secondSettings.RenderStartTags(tags);
    EXPECT_EQ(tags, "<size=1000>");
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
}

TEST(RichTextSize, AnAnimationKeyBeyondFloatIsOneLineAndTheOtherKeysStay) {
    host::LogCapture log;
    // 1e300 is a valid JSON number but exceeds the largest float, about 3.4e38. Only that key is
    // dropped, which leaves two of three.
    auto markup = TextMarkup::MarkUp::FromJson(R"({"TagReplacementRules": [{"kind": "HandleCustomToken", "tag": "big",
        "richText": {"isAnimated": true, "animation": [[0, 0], [1e300, 1], [1, 1]]}}]})",
                                               "Settings/Test.json");
    auto* rule = dynamic_cast<TextMarkup::HandleCustomToken*>(markup->TagReplacementRules.at(0).get());
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->richText.animation.keys.size(), 2u);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
    // The index in the message counts from zero in the list as written, so [1] is the middle key.
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Settings/Test.json: richText.animation[1]: number out of range"));
}

}  // namespace
}  // namespace OrbelSystem
