// The room change: its phases, close-ups, the gates, the auto-save, the black delay and a fader that never
// reports.
#include "core/save/SaveFixture.h"

#include <algorithm>

#include "host/Log.h"
#include "host/Time.h"

namespace savetest {
namespace {

// Starts a content in Garden and records what a change of room does as a journal of texts, so that
// a test can compare order as well as content. The world steps a quarter of a second at a time,
// which makes four frames one second.
struct RoomChange : SaveFixture {
    bool fadedOut = false;
    // When false, the fade-in returns before it clears fadedOut, so the fader neither calls back
    // nor looks faded in when it is asked.
    bool fadeInReports = true;
    SaveContent* c = nullptr;

    void SetUp() override {
        SaveFixture::SetUp();
        WriteRoom("Cellar", {}, 1.0f, true);
        c = MakeContent("Garden");
        InstallFader();
        // The content starts before the handlers are added and the journal is cleared, so no test
        // sees the entering of Garden at the start.
        EXPECT_TRUE(RunUntilStarted(c));
        Content::AnyRoomChangeEvent().Add(host::NewEventKey(), [](const ChangeRoomEventData& d) {
            Note("phase " + std::to_string(static_cast<int>(d.type)));
        });
        Content::TriggeredGameEvent().Add(host::NewEventKey(), [](const GameEvent& e) { Note("event " + e.ToString()); });
        journal.clear();
    }
    // A fader that notes its fades; its fade-in reports its end only while fadeInReports.
    struct NotingFader : NoInterfaceSide {
        RoomChange* test = nullptr;
        bool FaderExists() override { return true; }
        bool IsFadedOut() override { return test->fadedOut; }
        bool IsFadedIn() override { return !test->fadedOut; }
        void FadeOut(float, DoAfter done) override {
            Note("fade out");
            test->fadedOut = true;
            if (done) done();
        }
        void FadeIn(float, DoAfter done) override {
            Note("fade in at " + std::to_string(static_cast<int>(host::Time::Now() * 4)));
            if (!test->fadeInReports) return;
            test->fadedOut = false;
            if (done) done();
        }
    } fader;
    // Filled in SetUp rather than at construction. Declared after fader, so it is destroyed first
    // and does not outlive the object it installs.
    std::optional<InstalledSide<IInterfaceSide>> faderInstalled;
    void InstallFader() {
        fader.test = this;
        faderInstalled.emplace(fader);
    }
    void Change(const std::string& room, bool fade, int frames = 16) {
        c->LoadScene(room, fade, true, true, [] { Note("done"); }, {});
        Frames(frames);
    }
};

TEST_F(RoomChange, PhasesInOrderWithAndWithoutFading) {
    Change("Kitchen", true);
    // The eighth entry is the fade-in, whose text holds a time. It is compared with itself, which
    // leaves the time out of the check.
    EXPECT_EQ(journal, (std::vector<std::string>{"phase 0", "fade out", "phase 1", "phase 2", "enter Kitchen",
                                                 "portals Kitchen from 'Garden'", "phase 3", journal[7], "phase 4",
                                                 "phase 5", "event enter Kitchen", "done"}));
    journal.clear();
    Change("Garden", false);
    // Without fading, both fades and phase 4 are missing; the rest keeps its order.
    EXPECT_EQ(journal, (std::vector<std::string>{"phase 0", "phase 1", "phase 2", "enter Garden",
                                                 "portals Garden from 'Kitchen'", "phase 3", "phase 5",
                                                 "event enter Garden", "done"}));
    EXPECT_FALSE(SaveRoom::ByName().count("Kitchen"));
}

TEST_F(RoomChange, ACloseUpKeepsItsParentAndLeavingItRaisesNoEnter) {
    Change("Shed", false);
    EXPECT_EQ(c->ParentRoomName(), "Garden");
    EXPECT_TRUE(SaveRoom::ByName().count("Garden"));
    // Going into a close-up runs no portals, while coming back out runs those of the parent, once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "portals Shed from 'Garden'"), 0);
    journal.clear();
    c->LeaveCloseUp();
    Frames(16);
    EXPECT_EQ(c->CurrentRoomName(), "Garden");
    EXPECT_FALSE(SaveRoom::ByName().count("Shed"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "portals Garden from 'Shed'"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "event enter Garden"), 0);
    EXPECT_FALSE(c->SuppressEvents);
}

TEST_F(RoomChange, TheDoorsBlockerIsDroppedAndTheGatesOpenAtTheEnd) {
    host::Identity door;
    // The test does not release this block itself, so an open flow lock after the change means
    // that the change dropped it.
    Content::FlowLock().Block(door);
    Change("Kitchen", false);
    EXPECT_FALSE(Content::FlowLock().IsLocked());
    EXPECT_FALSE(Content::InteractionLock().IsLocked());
    EXPECT_FALSE(Content::inRoomChange());
}

TEST_F(RoomChange, AutoSaveIsWrittenBeforeTheGatesOpenUnlessTheRoomPreventsIt) {
    c->autoSaveBehaviour = AutoSaveFlags::OnRoomChange;
    bool gateHeldWhileSaving = false;
    SavingContent::Saving().Add(host::NewEventKey(), [&](const SavingGameEventData&) {
        gateHeldWhileSaving = Content::FlowLock().IsLocked();
    });
    Change("Kitchen", true);
    EXPECT_TRUE(host::Storage::FileExists("1.save"));
    EXPECT_TRUE(gateHeldWhileSaving);
    // The first change left this file; unless it is deleted, the check after Cellar, which
    // prevents saving, could not tell whether that change wrote one.
    host::Storage::Delete("1.save");
    Change("Cellar", false);
    EXPECT_FALSE(host::Storage::FileExists("1.save"));
}

TEST_F(RoomChange, ARoomAskingForABlackDelayStaysBlackBeforeTheFadeIn) {
    const int placedAt = static_cast<int>(host::Time::Now() * 4);
    Change("Cellar", true, 24);
    const auto fadeIn = std::find_if(journal.begin(), journal.end(), [](const std::string& s) { return s.starts_with("fade in"); });
    ASSERT_NE(fadeIn, journal.end());
    // The number, a time in quarter seconds, follows the eleven characters of "fade in at ". If
    // the change began at 3, the fade-in must come at 11 or later.
    EXPECT_GE(std::stoi(fadeIn->substr(11)) - placedAt, 4 + 4);  // a second (four frames) on top of placing
}

TEST_F(RoomChange, AFaderThatNeverReportsDoesNotHoldTheGates) {
    fadeInReports = false;
    host::LogCapture log;
    // Forty frames are ten seconds, leaving time for the change to give up waiting for the fader.
    Change("Kitchen", true, 40);
    EXPECT_EQ(c->CurrentRoomName(), "Kitchen");
    EXPECT_FALSE(Content::FlowLock().IsLocked());
    EXPECT_FALSE(Content::InteractionLock().IsLocked());
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "The screen did not fade in after the room change to Kitchen"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "done"), 1);
}

TEST_F(RoomChange, AnUnknownRoomStartsNothing) {
    host::LogCapture log;
    // Attic has neither a scene file nor a RoomContent. The empty journal also means no fade and
    // no call of the done callback.
    Change("Attic", true, 2);
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Tried to load unknown room Attic"));
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace savetest
