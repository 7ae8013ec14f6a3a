// The tasks that records, categories, saved variables and rooms build for scripts, made by the installed
// scene and story sides and run as the story runs them.
#include "scene/SceneFixture.h"

#include "core/EntityCategory.h"
#include "core/Neighbours.h"
#include "core/RoomContent.h"
#include "core/SavedVariable.h"
#include "scene/EntityTasks.h"
#include "story/EnterRoom.h"
#include "story/VariableTasks.h"
#include "story/flow/Flow.h"

namespace scenetest {
namespace {

using namespace OrbelSystem::Scripting;

// Puts the story side in place for the length of one test, since records and rooms can build their
// tasks only through an installed side.
struct RecordTasks : SceneFixture {
    IStorySide* previousStory = nullptr;
    std::vector<std::string> reports;

    void SetUp() override {
        SceneFixture::SetUp();
        // Read before the registration replaces it, so that TearDown can put back whatever was
        // installed and later tests see no trace of this one.
        previousStory = Neighbour<IStorySide>::Installed();
        RegisterFlowTypes();  // the story side, for this test only
    }
    void TearDown() override {
        Neighbour<IStorySide>::Install(previousStory);
        SceneFixture::TearDown();
    }
    void RunTask(const TaskPtr& task) {
        // A failed ASSERT leaves only this helper and not the calling test, which is why the tests
        // that read a task's fields check it for null themselves first.
        ASSERT_NE(task, nullptr);
        task->Run(*content, [this](bool ok, Task&) { reports.push_back(ok ? "ok" : "fail"); });
    }
};

TEST_F(RecordTasks, AnEntityRecordsDoIsANewModifyEntityOnItsName) {
    auto gate = Record("Gate");
    auto first = gate->Do();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->target, "Gate");
    // The first task is still held here, so a newly built one cannot happen to have the same
    // address.
    EXPECT_NE(gate->Do(), first);  // each read builds a new task
    RunTask(first->state("open")->switchOn());
    EXPECT_EQ(gate->state(), "open");
    EXPECT_TRUE(gate->IsSwitchedOn());
    EXPECT_EQ(reports, (std::vector<std::string>{"ok"}));
}

TEST_F(RecordTasks, ACategorysDoChangesEveryMember) {
    auto a = Record("LampA");
    auto b = Record("LampB");
    auto lamps = EntityCategory::Create("Lamps", {a, b});
    auto task = lamps->Do();
    ASSERT_NE(task, nullptr);
    // The target is the category's own name, not a member's; the members are found when the task
    // runs.
    EXPECT_EQ(task->target, "Lamps");
    RunTask(task->state("lit"));
    EXPECT_EQ(a->state(), "lit");
    EXPECT_EQ(b->state(), "lit");
}

// Each variable hands out the task that fits its type, already carrying its name, so a script adds
// just the change: 2 and add(3) give 5. The results are read from the variables themselves to show
// that the tasks changed these two.
TEST_F(RecordTasks, ASavedVariablesDoSetsThatVariable) {
    SavedInteger frogs("FrogCount", 2);
    SavedBoolean wand("CollectedWand");
    auto count = frogs.Do();
    auto flag = wand.Do();
    ASSERT_NE(count, nullptr);
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(count->variable, "FrogCount");
    EXPECT_EQ(flag->variable, "CollectedWand");
    RunTask(count->add(3));
    RunTask(flag->setTrue());
    EXPECT_EQ(frogs.value, 5);
    EXPECT_TRUE(wand.value);
    EXPECT_EQ(reports, (std::vector<std::string>{"ok", "ok"}));
}

TEST_F(RecordTasks, ARoomsEnterIsARoomChangeToItWithTheDefaultSettings) {
    RoomContent garden("Garden");
    auto task = garden.Enter();
    ASSERT_NE(task, nullptr);
    // Compared with a freshly made task instead of fixed values, so the test still holds when a
    // default changes and fails only if Enter sets something beyond the room.
    const EnterRoom defaults;
    EXPECT_EQ(task->RoomToLoad, "Garden");
    EXPECT_EQ(task->isLeaveCloseUp, defaults.isLeaveCloseUp);
    EXPECT_EQ(task->fadeScreen, defaults.fadeScreen);
    EXPECT_EQ(task->placeEntities, defaults.placeEntities);
    EXPECT_EQ(task->triggerEnterEvent, defaults.triggerEnterEvent);
    EXPECT_EQ(task->waitFor, defaults.waitFor);
    EXPECT_NE(garden.Enter(), task);
}

}  // namespace
}  // namespace scenetest
