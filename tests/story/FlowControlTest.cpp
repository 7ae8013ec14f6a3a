#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "TaskFixture.h"
#include "core/SavedVariable.h"
#include "core/content/Content.h"
#include "core/content/ContentNeighbours.h"
#include "core/content/TaskAssets.h"
#include "host/Resources.h"
#include "story/GateTasks.h"
#include "story/ModifyQuest.h"
#include "story/quests/Quest.h"
#include "story/TaskOperators.h"
#include "story/TaskFactories.h"
#include "story/VariableTasks.h"
#include "story/WaitTasks.h"
#include "support/TempDir.h"

namespace storytest {

using OrbelSystem::Content;
using OrbelSystem::InstalledSide;
using OrbelSystem::IInterfaceSide;
using OrbelSystem::Neighbours;

// The fader and the speaker presenter as the story tasks see them.
struct InterfaceStandIn : OrbelSystem::NoInterfaceSide {
    bool fader = false, fadedOut = false, dialogueRunning = false;
    bool FaderExists() override { return fader; }
    bool IsFadedOut() override { return fadedOut; }
    // The negation of IsFadedOut, so exactly one of the two states holds at any moment, whatever
    // fader says.
    bool IsFadedIn() override { return !fadedOut; }
    bool DialogueRunning() override { return dialogueRunning; }
};
using FlowControl = TaskFixture;

TEST_F(FlowControl, WaitReportsAtTheCheckThatReachesItsTime) {
    Frames(1);  // frames of 0.25 s from here on
    auto wait = Seconds::Wait(1);  // reports at the fifth check: the start plus four frames
    wait->Run(*host, Reporter(wait));
    // The check at the start sees 0 s, so three frames reach 0.75 s and only the fourth reaches 1
    // s.
    Frames(3);
    EXPECT_TRUE(reports.empty());
    Frames(1);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(FlowControl, WaitEndsAtOnceInSkipModeAndAtItsNextCheckWhenSkipStarts) {
    Content::StartForceSkip();
    auto wait = Seconds::Wait(5);
    wait->Run(*host, Reporter(wait));
    EXPECT_EQ(reports.size(), 1u);
    Content::EndForcSkip();
    // The same task object runs again, now without skip mode. Five seconds would take 20 frames,
    // so a second report after two frames can only come from the skip.
    wait->Run(*host, Reporter(wait));
    Frames(1);
    Content::StartSkipSegment(false);
    Content::Skip();
    Frames(1);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(FlowControl, WhenWaitsForTheFaderState) {
    InterfaceStandIn side;
    side.fader = true;
    InstalledSide<IInterfaceSide> installed(side);
    bool& fadedOut = side.fadedOut;
    auto when = When::Is()->fadedOut();
    when->Run(*host, Reporter(when));
    Frames(2);
    EXPECT_TRUE(reports.empty());
    fadedOut = true;
    Frames(1);
    EXPECT_EQ(reports.size(), 1u);
    when->Run(*host, Reporter(when));  // already faded out: within the start
    EXPECT_EQ(reports.size(), 2u);
    // Fading out is still complete here, so only one of the two conditions holds, and the task
    // reports without a frame.
    auto both = When::Is()->fadedIn()->fadedOut();  // either state will do
    both->Run(*host, Reporter(both));
    EXPECT_EQ(reports.size(), 3u);
}

TEST_F(FlowControl, WhenWithoutAFaderDoesNotHoldItsStepForEver) {
    auto when = When::Is()->fadedIn();
    when->Run(*host, Reporter(when));
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(FlowControl, WaitForEndOfDialogueReportsAfterTheEndEvent) {
    InterfaceStandIn side;
    side.dialogueRunning = true;
    InstalledSide<IInterfaceSide> installed(side);
    bool& running = side.dialogueRunning;
    auto wait = When::EndOfDialogue();
    wait->Run(*host, Reporter(wait));
    wait->DoAction();  // a second start subscribes once
    // Run has already subscribed once, so a count of 2 here would mean that the extra DoAction had
    // added another handler.
    EXPECT_EQ(Neighbours::DialogueEnded().Count(), 1u);
    Frames(2);
    EXPECT_TRUE(reports.empty());
    running = false;
    Neighbours::DialogueEnded().Raise();
    // The handler is removed while the event is raised, before any frame passes; the report is
    // checked one frame later.
    EXPECT_EQ(Neighbours::DialogueEnded().Count(), 0u);
    Frames(1);
    EXPECT_EQ(reports.size(), 1u);
    wait->Run(*host, Reporter(wait));  // no dialogue: at the first check
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(FlowControl, SavedVariableTasks) {
    OrbelSystem::SavedInteger counter("Book_Counter", 5);
    OrbelSystem::SavedBoolean flag("Book_Flag", false);
    auto sub = Task::Create<SetSavedInteger>();
    sub->variable = "Book_Counter";
    // The task finds the counter by its name: 5 - 3 = 2. The description below shows the
    // subtraction as adding -3. Passing nullptr runs the task without a done callback.
    sub->substract(3)->Run(*host, nullptr);
    EXPECT_EQ(counter.Integer(), 2);
    EXPECT_EQ(sub->description(), "Add -3 to 'Book_Counter'.");
    // Setting replaces the earlier subtraction on the same task object: the result is 7, not 7 -
    // 3.
    sub->set(7)->Run(*host, nullptr);
    EXPECT_EQ(counter.Integer(), 7);
    EXPECT_EQ(sub->description(), "Set 'Book_Counter' to 7");
    auto setFlag = Task::Create<SetSavedBoolean>();
    setFlag->variable = "Book_Flag";
    setFlag->setTrue()->Run(*host, nullptr);
    EXPECT_TRUE(flag.Boolean());
    EXPECT_EQ(setFlag->description(), "Set 'Book_Flag' true.");
    setFlag->variable = "Unknown";
    setFlag->setFalse()->Run(*host, Reporter(setFlag));  // changes nothing, still succeeds
    EXPECT_TRUE(flag.Boolean());
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(FlowControl, AddingToASavedIntegerStopsAtTheEndsOfItsRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int saved;
        int added;
        bool subtract;
        int expected;
    };
    // The first four rows would pass an end of int and must stop there: 0 - kMin is 2147483648,
    // one above kMax. The last two fit and must come out exact, as in -5 - 3 = -8.
    const Case cases[] = {
        {kMax, 1, false, kMax},      // a counter loaded at the top of its range
        {kMin, -1, false, kMin},
        {kMin, kMax, true, kMin},
        {0, kMin, true, kMax},       // subtracting the smallest number
        {kMax - 1, 1, false, kMax},  // the last step that fits
        {-5, 3, true, -8},
    };
    for (const Case& c : cases) {
        // A new counter for each row, so that it starts from its own saved value and not from the
        // last result.
        OrbelSystem::SavedInteger counter("Book_Counter", c.saved);
        auto task = Task::Create<SetSavedInteger>();
        task->variable = "Book_Counter";
        (c.subtract ? task->substract(c.added) : task->add(c.added))->Run(*host, nullptr);
        EXPECT_EQ(counter.Integer(), c.expected) << c.saved << (c.subtract ? " - " : " + ") << c.added;
    }
}

TEST_F(FlowControl, ModifyQuestWritesItsPairsInOrder) {
    auto* quest = world.CreateObject("FindTheKey")->AddComponent<OrbelSystem::Quest>();
    auto task = Task::Create<ModifyQuest>();
    task->targetQuest = "FindTheKey";
    // The repeated key shows the order: the later Kitchen has to overwrite Garden, while step is
    // kept beside it.
    task->setString("room", "Garden")->setString("room", "Kitchen")->setString("step", "2");
    task->Run(*host, Reporter(task));
    EXPECT_EQ(quest->GetString("room"), "Kitchen");
    EXPECT_EQ(quest->GetString("step"), "2");
    EXPECT_EQ(task->description(), "Change Quest 'FindTheKey'");
    task->targetQuest = "Unknown";
    task->Run(*host, Reporter(task));  // changes nothing, still succeeds
    EXPECT_EQ(reports.size(), 2u);
}

struct TaskAssetFiles : TaskFixture {
    testsupport::TempDir dir;
    void SetUp() override {
        // The base set-up comes first, because it registers the task types that the loader looks
        // up by name.
        TaskFixture::SetUp();
        // An ofstream creates no directories, so without this step Write would fail without any
        // message.
        std::filesystem::create_directories(dir.Path() / "Resources" / "Tasks");
        host::Resources::SetDataRoot(dir.Path());
        OrbelSystem::Scripting::TaskAssets::ClearCache();
    }
    void TearDown() override {
        // Tasks and resources cached from the temporary directory are dropped, and the root is put
        // back, so that later tests read the usual data.
        OrbelSystem::Scripting::TaskAssets::ClearCache();
        host::Resources::ClearCache();
        host::Resources::SetDataRoot(testsupport::DataDir());
        TaskFixture::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before a test loads it.
        std::ofstream(dir.Path() / "Resources" / "Tasks" / (name + ".json")) << text;
    }
};

TEST_F(TaskAssetFiles, LoadsKindsByClassNameAndMenuPathOnceAndSharesThem) {
    // Block is named by its menu path, Wait and UnBlock by class name. The null entry stays in the
    // list as an empty slot, so the wait keeps index 2.
    Write("Closing", R"({"type": "Sequence", "tasks": [
        {"type": "Flow/Block", "target": "Flow"}, null, {"type": "Wait", "secs": 0.5},
        {"type": "UnBlock", "target": "Flow"}]})");
    host::LogCapture capture;
    TaskPtr task = TaskAssets::Load("Closing");
    ASSERT_TRUE(task);
    EXPECT_EQ(capture.Count(host::LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Empty task in Composite"));
    // Comparing the pointers shows that a second load returns the same task object, so state set
    // on it is seen by all who load that name.
    EXPECT_EQ(TaskAssets::Load("Closing"), task);
    EXPECT_EQ(task->name, "Closing");
    auto* seq = dynamic_cast<Sequence*>(task.get());
    ASSERT_NE(seq, nullptr);
    ASSERT_EQ(seq->tasks.size(), 4u);
    EXPECT_EQ(seq->tasks[1], nullptr);
    EXPECT_EQ(seq->tasks[0]->parent(), seq);
    EXPECT_EQ(dynamic_cast<Block*>(seq->tasks[0].get())->target, Block::Target::Flow);
    EXPECT_FLOAT_EQ(dynamic_cast<Wait*>(seq->tasks[2].get())->secs, 0.5f);

    Frames(1);
    task->Run(*host, Reporter(task));
    EXPECT_TRUE(Content::FlowLock().IsLocked());
    // Two frames make up the 0.5 s of the wait. The sequence passes over the null entry, and
    // UnBlock then opens the gate again.
    Frames(2);
    EXPECT_FALSE(Content::FlowLock().IsLocked());
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(TaskAssetFiles, FaultyAssetsAreLoggedWithTheirPath) {
    Write("Broken", R"({"type": "Sequence", "tasks": [{"type": "Teleport"}, {"type": "Wait", "secs": "long"}]})");
    Write("NoType", R"({"secs": 2})");
    host::LogCapture capture;
    TaskPtr broken = TaskAssets::Load("Broken");
    // Faults inside the list, an unknown type and text in a number field, are logged but do not
    // stop the load. A missing type at the top level leaves nothing to create, so NoType gives
    // null.
    ASSERT_TRUE(broken);  // the rest still loads
    EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "Tasks/Broken"));
    EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "unknown type 'Teleport'"));
    EXPECT_FALSE(TaskAssets::Load("NoType"));
    EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "Tasks/NoType"));
    EXPECT_FALSE(TaskAssets::Load("Missing"));
}

TEST_F(TaskAssetFiles, WrittenTasksReadBack) {
    auto original = Block::Interaction() - Seconds::Wait(2);
    host::JsonWriteContext ctx;
    const auto* entry = host::TypeRegistry<Task>::FindFor(*original);
    ASSERT_NE(entry, nullptr);
    host::Json json = host::Json::object();
    // The type name is put in by hand, because reading back picks the task kind by this field.
    json["type"] = entry->name;
    host::JsonWriter writer(ctx, json);
    entry->writeJson(*original, writer);
    TaskPtr copy = TaskAssets::FromJsonText(json.dump(), "copy");
    auto* seq = dynamic_cast<Sequence*>(copy.get());
    ASSERT_NE(seq, nullptr);
    ASSERT_EQ(seq->tasks.size(), 2u);
    // The descriptions include the target and the seconds, so comparing them also checks that the
    // field values survived.
    EXPECT_EQ(seq->tasks[0]->description(), "Block Interaction");
    EXPECT_EQ(seq->tasks[1]->description(), "wait: 2 s.");
}

}  // namespace storytest
