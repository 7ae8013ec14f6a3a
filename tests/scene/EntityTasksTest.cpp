// The entity change tasks, run as the story runs them.
#include "scene/SceneFixture.h"

#include "core/EntityCategory.h"
#include "host/Log.h"
#include "host/TypeRegistry.h"
#include "host/anim/AnimatorController.h"
#include "scene/EntityTasks.h"
#include "scene/Hopper.h"

namespace scenetest {
namespace {

using namespace OrbelSystem::Scripting;

struct Tasks : SceneFixture {
    // One entry per completion callback, so an empty list means the task is still running and a
    // second entry would show that it reported twice.
    std::vector<std::string> reports;
    void RunTask(const TaskPtr& task) {
        task->Run(*content, [this](bool ok, Task&) { reports.push_back(ok ? "ok" : "fail"); });
    }
};

// Follows one task through its whole run: the state and the animator bool are in place as soon as
// RunTask returns, while the report is held back until the awaited "Hop" has played out and gone
// back to idle.
TEST_F(Tasks, ModifyEntitySetsTheStateBeforeTheAnimationAndReportsTheFrameAfterItsEnd) {
    auto pip = Record("Pip");
    Entity* e = EntityObject("Pip");
    State(e, "sitting", true);
    State(e, "open");
    auto* animator = e->GetObject()->AddComponent<host::Animator>();
    animator->SetController(host::AnimatorController::FromJsonText(kHopper, "Animators/Hopper.json"));
    e->GetObject()->SetActive(true);
    Frames();
    pip->IsEnabled(false);
    pip->IsEnabled(true);

    // Captured only after the record was enabled by hand, so the enabling message found below
    // comes from the task itself, which logs it although the record is already enabled.
    host::LogCapture log;
    auto task = Task::Create<ModifyEntity>();
    task->target = "Pip";
    task->state("open")->enable()->anim("Hop")->animBoolTrue({"Happy"});
    EXPECT_EQ(task->timingType(), TaskDurationType::Fixed);
    RunTask(task);
    EXPECT_EQ(pip->state(), "open");
    EXPECT_EQ(animator->CurrentStateName(), "Idle");  // the cross-fade has begun
    EXPECT_TRUE(animator->GetBool("Happy"));
    EXPECT_TRUE(log.Contains(host::LogLevel::Info, "Task Enableing Pip"));
    EXPECT_TRUE(reports.empty());
    // The cap of 20 keeps a task that does not report from hanging the test; the loop then ends
    // with an empty list and the next check fails.
    int frames = 0;
    while (reports.empty() && frames < 20) Frames(), ++frames;
    EXPECT_EQ(reports, (std::vector<std::string>{"ok"}));
    // A lower bound on the wait: a report after fewer than two passes would mean that the
    // animation was not awaited.
    EXPECT_GE(frames, 2);
}

// Only the record exists here, with no scene object to animate, and no frame runs between RunTask
// and the check. The report therefore has to come from inside Run, or a flow would wait for an
// animation that nothing plays.
TEST_F(Tasks, AnAwaitedAnimationInSkipModeOrWithoutSceneEntityReportsWithinItsStart) {
    auto pip = Record("Pip");
    auto task = Task::Create<PlayEntityAnimation>();
    task->target = "Pip";
    task->anim("Hop");
    RunTask(task);
    EXPECT_EQ(reports, (std::vector<std::string>{"ok"}));
}

TEST_F(Tasks, OnACategoryModifyEntityChangesEveryMemberAndRefusesAnimations) {
    auto a = Record("LampA");
    auto b = Record("LampB");
    // Both lamps start switched on, so finding them off afterwards proves that the task reached
    // each of them.
    a->IsSwitchedOn(true);
    b->IsSwitchedOn(true);
    // The returned category is not kept: the task finds it by the name in its target.
    EntityCategory::Create("Lamps", {a, b});
    host::LogCapture log;
    auto task = Task::Create<ModifyEntity>();
    task->target = "Lamps";
    task->switchOff()->anim("Glow");
    RunTask(task);
    EXPECT_FALSE(a->IsSwitchedOn());
    EXPECT_FALSE(b->IsSwitchedOn());
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Can not Play Animation on Category"));
    // The refused animation is logged as an error but does not fail the task, and with nothing to
    // wait for the report is there without a frame.
    EXPECT_EQ(reports, (std::vector<std::string>{"ok"}));
}

// A room named in both lists ends up allowed, because the denial is applied first and the
// permission then overrides it.
TEST_F(Tasks, RoomsAreDeniedBeforeTheyAreAllowedAndLeftDirectionIgnoresTheTarget) {
    auto cat = Record("Cat");
    auto task = Task::Create<ModifyEntity>();
    task->target = "Cat";
    task->denyRooms({"Garden"})->allowRooms({"Garden"})->lookAt("Mia")->lookLeft();
    RunTask(task);
    EXPECT_TRUE(cat->IsAllowedInRoom("Garden"));
    // An explicit direction wins over the entity named by lookAt.
    EXPECT_EQ(task->lookAtDirection, ModifyEntity::LookAtDirection::Left);
    EXPECT_EQ(task->description(), "modify 'Cat");
}

// The missing skeleton costs an error line and nothing else; the state set in the same task still
// reaches the record.
TEST_F(Tasks, AModifyEntityAskingForSkeletonSpacingWithoutSkeletonLogsAndAppliesTheRest) {
    auto cat = Record("Cat");
    host::LogCapture log;
    auto task = Task::Create<ModifyEntity>();
    task->target = "Cat";
    task->skeletonZSpacing(0.1f)->state("asleep");
    RunTask(task);
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "No SkeletonAnimator found on 'Cat'"));
    EXPECT_EQ(cat->state(), "asleep");
}

// The snapTo field alone decides the direction. The same task object runs twice, so both its
// effect and its description follow the field's present value and not the one from the first run.
TEST_F(Tasks, SnapOrUnsnapWithAnEmptyTargetUnsnaps) {
    auto plug = Record("Plug");
    auto socket = Record("Socket");
    auto snap = Task::Create<SnapOrUnsnap>();
    snap->target = "Plug";
    snap->snapTo = "Socket";
    RunTask(snap);
    EXPECT_EQ(plug->snappedTo(), "Socket");
    EXPECT_EQ(snap->description(), "Snap Plug to Socket");
    snap->snapTo = "";
    RunTask(snap);
    EXPECT_EQ(plug->snappedTo(), "");
    EXPECT_EQ(snap->description(), "Unsnap Plug");
}

TEST_F(Tasks, ChangeInvetoryReplacesOnlyAnItemThatIsInTheInventory) {
    auto key = Record("Key");
    auto coin = Record("Coin");
    auto task = Task::Create<ChangeInvetory>();
    task->replace("Key", "Coin");
    RunTask(task);
    // "Key" was not put in the inventory, so there is nothing to replace and "Coin" must not be
    // added in its place.
    EXPECT_FALSE(coin->InInventory());
    EXPECT_EQ(task->description(), "Change inventory contents");
}

// The two kinds offer builder calls of the same names but store the animation in different fields,
// so each chain must return its own kind for the calls after it to write to the right task.
TEST_F(Tasks, BothKindsAnimationBuildersWriteTheirOwnFields) {
    auto modify = Task::Create<ModifyEntity>();
    auto play = Task::Create<PlayEntityAnimation>();
    modify->startAnim("Hop")->animTrigger({"Jump"})->animBoolTrue({"Happy"})->state("up");
    play->startAnim("Hop")->animTrigger({"Jump"})->animBoolFalse({"Happy"});
    EXPECT_EQ(modify->playAnimation, "Hop");
    EXPECT_EQ(play->animationName_, "Hop");
    // startAnim leaves a task instant, anim makes it wait for the animation, and dontWait takes
    // that waiting back while keeping the animation.
    EXPECT_EQ(modify->timingType(), TaskDurationType::Instant);
    EXPECT_EQ(play->timingType(), TaskDurationType::Instant);
    modify->anim("Spin");
    play->anim("Spin");
    EXPECT_EQ(modify->timingType(), TaskDurationType::Fixed);
    EXPECT_EQ(play->timingType(), TaskDurationType::Fixed);
    modify->dontWait();
    EXPECT_EQ(modify->timingType(), TaskDurationType::Instant);
    // The trigger set before the second animation is still there: changing the animation does not
    // clear the animator values collected so far.
    EXPECT_EQ(modify->animatorTriggersToSet, std::vector<std::string>{"Jump"});
    EXPECT_EQ(play->animatorBoolsToSet.size(), 1u);
    EXPECT_FALSE(play->animatorBoolsToSet[0].value);
    EXPECT_TRUE(modify->animatorBoolsToSet[0].value);
}

// Each kind is registered under two keys, its class name and its menu path. The keys are matched
// as spelled here, so renaming a class or moving a menu entry breaks whatever looks it up by the
// old text.
TEST_F(Tasks, TheKindsAreKnownByClassNameAndMenuPath) {
    for (const char* name : {"ModifyEntity", "Entity/Modify", "PlayEntityAnimation", "Entity/PlayAnimation",
                             "ChangeInvetory", "Entity/AddOrRemoveFromInventory", "SnapOrUnsnap", "Entity/SnapOrUnsnap",
                             "SetDragStartPosition", "Entity/SetDragStartPosition"})
        EXPECT_NE(host::TypeRegistry<Task>::Find(name), nullptr) << name;
}

}  // namespace
}  // namespace scenetest
