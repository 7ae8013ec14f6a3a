/*
 * Checks how a Skeleton turns its data file into visible quads: skins decide which sprite an
 * attachment name stands for, slots hold the current names, and bones place the result. The
 * fixture loads one character from the test data, and the tests change skin, attachment, flip or
 * spacing and read the sprites or corners back. One test adds an Animator whose states drive the
 * skeleton's animations. The last passes faulty JSON to the parser and checks the logged messages.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/Log.h"
#include "host/Object.h"
#include "host/Resources.h"
#include "host/World.h"
#include "host/anim/Animator.h"
#include "host/anim/Skeleton.h"
#include "support/TempDir.h"

namespace {

using host::Skeleton;

struct SkeletonFixture : ::testing::Test {
    SkeletonFixture() {
        // Set before LoadData, which finds its path under this root.
        host::Resources::SetDataRoot(testsupport::DataDir());
        kid = world.CreateObject("Kid");
        skeleton = kid->AddComponent<Skeleton>();
        EXPECT_TRUE(skeleton->LoadData("Skeletons/Kid"));
    }
    // Gives a readable text for an empty slot, so tests can compare strings without checking for
    // null.
    std::string Sprite(const char* slot) {
        auto* a = skeleton->CurrentAttachment(slot);
        return a ? a->sprite : "<none>";
    }
    host::World world;
    host::Object* kid;
    Skeleton* skeleton;
};

TEST_F(SkeletonFixture, SkinChangeKeepsAttachmentNamesWithDefaultFallback) {
    EXPECT_TRUE(skeleton->IsValid());
    EXPECT_EQ(skeleton->SkinName(), "");
    EXPECT_EQ(Sprite("body"), "Kid/Shirt");
    ASSERT_TRUE(skeleton->SetSkin("Winter"));
    EXPECT_EQ(skeleton->SkinName(), "Winter");
    EXPECT_EQ(skeleton->AttachmentName("body"), "shirt");
    EXPECT_EQ(Sprite("body"), "Kid/Coat");       // the new skin's region for the same name
    EXPECT_EQ(Sprite("head"), "Kid/Head");       // the new skin lacks it: default skin
    host::LogCapture log;
    // An unknown skin is refused with a warning, and the skin in use stays.
    EXPECT_FALSE(skeleton->SetSkin("Summer"));
    EXPECT_EQ(skeleton->SkinName(), "Winter");
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "unknown skin Summer"));
}

// A name is looked up within its slot, first in the current skin and then in the default one,
// which the empty skin name selects. So scarf is found for the body in Winter but not without it,
// mouthOpen comes from the default skin, and shirt is not found for the hat although the body has
// one.
TEST_F(SkeletonFixture, AttachmentLookupCurrentSkinThenDefault) {
    struct Case {
        const char* skin;
        const char* slot;
        const char* name;
        const char* sprite;  // null: none
    } cases[] = {{"", "body", "shirt", "Kid/Shirt"},   {"", "body", "scarf", nullptr},
                 {"Winter", "body", "scarf", "Kid/Scarf"}, {"Winter", "mouth", "mouthOpen", "Kid/MouthOpen"},
                 {"Winter", "hat", "shirt", nullptr},     {"Winter", "head", "", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.skin) + "/" + c.slot + "/" + c.name);
        ASSERT_TRUE(skeleton->SetSkin(c.skin));
        auto* a = skeleton->GetAttachment(c.slot, c.name);
        if (c.sprite) {
            ASSERT_TRUE(a);
            EXPECT_EQ(a->sprite, c.sprite);
        } else {
            EXPECT_FALSE(a);
        }
    }
}

TEST_F(SkeletonFixture, SetAttachmentBySlotName) {
    EXPECT_TRUE(skeleton->SetAttachment("mouth", "mouthOpen"));
    EXPECT_EQ(Sprite("mouth"), "Kid/MouthOpen");
    host::LogCapture log;
    // Both refused calls warn and return false. The empty name below is no fault: it clears the
    // slot and returns true.
    EXPECT_FALSE(skeleton->SetAttachment("mouth", "scarf"));  // not in any skin for that slot
    EXPECT_FALSE(skeleton->SetAttachment("tail", "mouthOpen"));
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 2u);
    EXPECT_TRUE(skeleton->SetAttachment("mouth", ""));
    EXPECT_EQ(Sprite("mouth"), "<none>");
}

TEST_F(SkeletonFixture, ListsForTools) {
    EXPECT_EQ(skeleton->SkinNames(), (std::vector<std::string>{"default", "Winter"}));
    EXPECT_EQ(skeleton->SlotNames(), (std::vector<std::string>{"body", "head", "mouth", "hat"}));
    skeleton->SetSkin("Winter");
    auto perSlot = skeleton->AttachmentNamesPerSlot();
    ASSERT_EQ(perSlot.size(), 4u);
    EXPECT_EQ(perSlot[0].second, (std::vector<std::string>{"scarf", "shirt"}));
    // The list covers the current skin alone. Winter has nothing for the head, whose sprite comes
    // from the default skin, so its entry is present but empty.
    EXPECT_TRUE(perSlot[1].second.empty());
}

TEST_F(SkeletonFixture, QuadsFollowBonesFlipAndZSpacing) {
    kid->SetLocalPosition({10, 0, 0});
    skeleton->zSpacing = 0.5f;
    auto quads = skeleton->Quads();
    // There are four slots but three quads: a slot without an attachment gives none, and the
    // others come in slot order.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[1].sprite, "Kid/Head");
    // Head bone at (0, 2); the 1x1 quad's bottom left is (-0.5, 1.5), plus the object's position.
    EXPECT_NEAR(quads[1].corners[0].x, 9.5f, 1e-5f);
    EXPECT_NEAR(quads[1].corners[0].y, 1.5f, 1e-5f);
    // Depth grows by zSpacing per quad, so the third lies at 2 * 0.5 = 1.
    EXPECT_NEAR(quads[2].corners[0].z, 1.0f, 1e-5f);
    skeleton->SetFlipX(true);
    EXPECT_TRUE(skeleton->FlipX());
    // The flip mirrors x about the object and keeps the corner's index: -0.5 turns into 0.5, and
    // 10 + 0.5 = 10.5.
    EXPECT_NEAR(skeleton->Quads()[1].corners[0].x, 10.5f, 1e-5f);
}

TEST_F(SkeletonFixture, AnimatorStatesPlayTheAnimationsOfTheSameName) {
    auto* animator = kid->AddComponent<host::Animator>();
    ASSERT_TRUE(animator->LoadController("Animators/Kid"));
    for (int i = 0; i < 5; ++i) world.Step(0.1f);  // Idle at 0.5 s: head rotated to 5 degrees
    auto head = skeleton->Quads()[1];
    const float c = std::cos(5 * host::kDegToRad), sn = std::sin(5 * host::kDegToRad);
    // The corner (-0.5, -0.5) is turned by the head bone's 5 degrees and then moved up by the
    // bone's height of 2. The object stays at the origin here, so no further offset is added.
    EXPECT_NEAR(head.corners[0].x, -0.5f * c + 0.5f * sn, 1e-4f);
    EXPECT_NEAR(head.corners[0].y, 2 - 0.5f * sn - 0.5f * c, 1e-4f);
    animator->SetBool("Talking", true);
    world.Step(0.1f);  // the fade starts; weight below a half keeps the slot
    // An attachment cannot be blended, so the slot switches as a whole once the new state has
    // enough weight, while bone angles can mix gradually.
    EXPECT_EQ(skeleton->AttachmentName("mouth"), "mouthRest");
    world.Step(0.1f);
    world.Step(0.1f);  // fade over: Talk's first key
    EXPECT_EQ(skeleton->AttachmentName("mouth"), "mouthOpen");
}

// One fault rejects the whole skeleton, and the message names the file and the place in it.
// Parents have to come earlier in the list than their children, numbers are not accepted as
// strings, and 1e300 is valid JSON but far beyond the range of a float.
TEST(SkeletonData, MalformedFilesLogTheFault) {
    struct Case {
        const char* json;
        const char* fault;
    } cases[] = {{R"({"bones": []})", "bones: expected a list of bones"},
                 {R"({"bones": [{"name": "a", "parent": "b"}]})", "bones[0]: the parent must be a bone listed before it"},
                 {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "slots[0]: unknown bone 'x'"},
                 {R"({"bones": [{"name": "a", "x": "1"}]})", "bones[0]: x:"},
                 {R"({"bones": [{"name": "a", "y": 1e300}]})", "bones[0]: y: number out of range"},
                 {R"({"bones": [{"name": "a"}], "skins": {"S": {"nope": {}}}})", "skins.S: unknown slot 'nope'"}};
    for (const auto& c : cases) {
        // A fresh capture per case keeps a message from an earlier one from satisfying this check.
        host::LogCapture log;
        EXPECT_FALSE(host::SkeletonData::FromJsonText(c.json, "Skeletons/Bad.json")) << c.json;
        EXPECT_TRUE(log.Contains(host::LogLevel::Error, std::string("Skeletons/Bad.json: ") + c.fault)) << c.fault;
    }
}

}  // namespace
