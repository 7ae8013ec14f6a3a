// The fast-forward through the chain of contexts.
#include "story/flow/StoryFixture.h"

#include "core/content/Content.h"
#include "host/audio/AudioSystem.h"
#include "story/flow/FlowContext.h"

namespace flowtest {
namespace {

const host::Json kContext = host::Json{{"type", "FlowContext"}};

struct SkipTill : FlowFixture {
    void SetUp() override {
        FlowFixture::SetUp();
        host::AudioListener::SetVolume(0.8f);
    }
    void TearDown() override {
        host::AudioListener::SetVolume(1);
        FlowFixture::TearDown();
    }
    static std::function<bool(FlowContext*)> Named(std::string name) {
        return [name](FlowContext* c) { return c && c->name() == name; };
    }
};

TEST_F(SkipTill, ConditionHoldingForTheActiveContextRunsDoAfterAtOnce) {
    Load({{"C1", 1, 1, nullptr, {}, host::Json::array({kContext})}}, {});
    FlowContext::FromName("C1")->Activate();
    host::AudioListener::SetVolume(0.5f);
    bool ran = false;
    EXPECT_TRUE(Flow::SkipTill(Named("C1"), [&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_FLOAT_EQ(host::AudioListener::Volume(), 0.5f);
}

TEST_F(SkipTill, ReachesALaterContextThroughPassThroughElements) {
    Load({{"Start", 1, 1}, {"Gap", 1, 1}, {"C1", 1, 1, M("c1"), {}, host::Json::array({kContext})},
          {"C2", 1, 1, M("c2"), {}, host::Json::array({kContext})}},
         {"Start.out0 -> Gap.in0", "Gap.out0 -> C1.in0", "C1.out0 -> C2.in0"});
    Flow::Instance()->StartPoint = E("Start");
    host::LogCapture log;
    bool ran = false;
    EXPECT_TRUE(Flow::SkipTill(Named("C2"), [&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(log.Contains("Skipping Quest C1"));
    EXPECT_TRUE(log.Contains("Skipping Quest C2"));
    EXPECT_FLOAT_EQ(host::AudioListener::Volume(), 0.8f);
    EXPECT_TRUE(journal.empty());  // the target is not played without a room change
}

TEST_F(SkipTill, EndOfTheFlowAndACycleOfContextsEndTheSkip) {
    Load({{"Start", 1, 1}, {"C1", 1, 1, nullptr, {}, host::Json::array({kContext})},
          {"C2", 1, 1, nullptr, {}, host::Json::array({kContext})}},
         {"Start.out0 -> C1.in0", "C1.out0 -> C2.in0", "C2.out0 -> C1.in0"});
    Flow::Instance()->StartPoint = E("Start");
    host::LogCapture log;
    bool ran = false;
    EXPECT_FALSE(Flow::SkipTill(Named("Nowhere"), [&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Reached end of flow and quest was not found."));
    EXPECT_FLOAT_EQ(host::AudioListener::Volume(), 0.8f);
    EXPECT_FALSE(Content::InSkipMode());
}

TEST_F(SkipTill, SeveralWaysChooseTheDeepestWithAWarning) {
    Load({{"Start", 1, 1}, {"Flat", 1, 1, nullptr, {}, host::Json::array({kContext})},
          {"Box", 1, 1, nullptr, {{"Deep", 1, 1, nullptr, {}, host::Json::array({kContext})}}}},
         {"Start.out0 -> Flat.in0", "Start.out0 -> Box.in0", "Box.in0 -> Box/Deep.in0"});
    Flow::Instance()->StartPoint = E("Start");
    host::LogCapture log;
    EXPECT_TRUE(Flow::SkipTill(Named("Deep"), {}));
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "More than one possible way to contiue. Deep, Flat Story is not linear. "
                                                      "Choosed Deep to contiune with."));
}

struct SkipIntoRoom : StoryFixture {
    void SetUp() override {
        StoryFixture::SetUp();
        host::AudioListener::SetVolume(0.8f);
        WriteFlow({{"Start", 1, 1}, {"C1", 1, 1, M("c1"), {}, host::Json::array({Located("Room1")})},
                   {"C2", 1, 1, M("c2"), {}, host::Json::array({Located("Room2")})}},
                  {"Start.out0 -> C1.in0", "C1.out0 -> C2.in0"});
        MakeContent("Room1");
        ASSERT_TRUE(RunUntilStarted());
        Flow::Instance()->StartPoint = E("Start");
        journal.clear();
    }
    void TearDown() override {
        host::AudioListener::SetVolume(1);
        StoryFixture::TearDown();
    }
    static host::Json Located(const std::string& room) { return host::Json{{"type", "FlowContext"}, {"Location", room}}; }
    static std::string Sound() { return host::AudioListener::Volume() > 0 ? "sound" : "silent"; }
};

TEST_F(SkipIntoRoom, ATargetElsewhereIsEnteredThenPlayedWithTheSoundBackAfterTheFadeIn) {
    EXPECT_TRUE(Flow::SkipTill([](FlowContext* c) { return c && c->name() == "C2"; }, [this] {
        Note(std::string("after ") + (Content::InSkipMode() ? "skipping " : "") + Sound() + " in " +
             content->CurrentRoomName());
    }));
    EXPECT_TRUE(content->SuppressEvents);
    Frames(12);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Room2", "after silent in Room2", "c2"}));
    EXPECT_FALSE(content->SuppressEvents);
    EXPECT_FALSE(Content::InSkipMode());
    EXPECT_FLOAT_EQ(host::AudioListener::Volume(), 0.8f);
}

TEST_F(SkipIntoRoom, TheRoomCameraGoesToThePlayerInTheNewRoomBeforeTheStepAfterTheSkip) {
    struct Focusing : roomtest::RoomWorld<StoryRoom> {
        void FocusPlayer() override { Note("focus in " + Content::Instance()->CurrentRoomName()); }
    } camera;
    EXPECT_TRUE(Flow::SkipTill([](FlowContext* c) { return c && c->name() == "C2"; }, [] { Note("after"); }));
    Frames(12);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Room2", "focus in Room2", "after", "c2"}));
}

TEST_F(SkipIntoRoom, AGameEndedDuringTheRoomChangeGivesTheSoundBack) {
    EXPECT_TRUE(Flow::SkipTill([](FlowContext* c) { return c && c->name() == "C2"; }, {}));
    world.reset();
    EXPECT_FLOAT_EQ(host::AudioListener::Volume(), 0.8f);
}

}  // namespace
}  // namespace flowtest
