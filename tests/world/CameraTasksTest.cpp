// The camera and fade tasks, run as the story runs them, on the current room's camera.
#include "world/RoomFixture.h"

#include "host/Log.h"
#include "world/CameraTasks.h"

namespace worldtest {
namespace {

using namespace OrbelSystem::Scripting;

// Runs each task against the camera of an entered room and collects what the task reports, so a
// test can check the result, the number of reports and the frame in which they arrive. The camera
// starts without following, and the Well at (10, 4) is the place that moves aim for.
struct CameraTasks : RoomFixture {
    Room* room = nullptr;
    SystemCamera* camera = nullptr;
    std::vector<std::string> reports;
    void SetUp() override {
        RoomFixture::SetUp();
        room = MakeRoom("Garden", {-40, 40}, {-20, 20});
        Enter("Garden");
        camera = room->Camera();
        camera->follow = false;
        world.CreateObject("Well", room->GetObject())->SetPosition({10, 4, 0});
    }
    void RunTask(const TaskPtr& task) {
        task->Run(*content, [this](bool ok, Task&) { reports.push_back(ok ? "ok" : "fail"); });
    }
};

// The left edge is the limit plus half the view width: -5 + 8.89 = 3.89. In the second run only
// the top is replaced, so the vertical range goes from {-20, 20} to {-20, 3} and keeps its bottom.
TEST_F(CameraTasks, ChangingRestrictionsReplacesOnlyTheFlaggedLimitsAndRecomputesTheEdges) {
    auto task = CameraChangeRestrictions::Line("left only");
    task->left = true;
    task->leftLimit = -5;
    RunTask(task);
    EXPECT_EQ(camera->horizontal, (host::Vec2{-5, 40}));
    EXPECT_EQ(camera->vertical, (host::Vec2{-20, 20}));
    EXPECT_NEAR(camera->leftEdge, -5 + 80.f / 9, 1e-4f);
    task->left = false;
    task->top = true;
    task->topLimit = 3;
    RunTask(task);
    EXPECT_EQ(camera->vertical, (host::Vec2{-20, 3}));
    EXPECT_EQ(reports, (std::vector<std::string>{"ok", "ok"}));
}

TEST_F(CameraTasks, ChangingTheTargetFollowsTheNamedEntityOrStopsFollowing) {
    auto mia = Record("Mia");
    host::Object* object = world.CreateObject("Mia", room->GetObject());
    object->SetActive(false);
    auto* entity = object->AddComponent<Entity>();
    object->SetActive(true);
    auto task = Task::Create<CameraChangeTarget>();
    task->target = "Mia";
    EXPECT_EQ(task->description(), "camera target = Mia");
    // Set beforehand so the test shows that giving the camera a target also takes it out of its
    // static state.
    camera->IsStatic = true;
    RunTask(task);
    EXPECT_TRUE(camera->follow);
    EXPECT_FALSE(camera->IsStatic);
    EXPECT_EQ(camera->EntityToFollow(), entity);
    task->target = "";
    EXPECT_EQ(task->description(), "camera target = null");
    RunTask(task);
    EXPECT_FALSE(camera->follow);
}

TEST_F(CameraTasks, AMoveOfNoTimePlacesTheCameraAndReportsAtOnce) {
    auto task = CameraMove::To("Well");
    RunTask(task);
    // No frame has run yet, so the report must have come from within Run itself.
    EXPECT_EQ(reports, std::vector<std::string>{"ok"});
    EXPECT_EQ(camera->position(), (host::Vec3{10, 4, -10}));
    EXPECT_FALSE(camera->follow);
}

// Eight frames of 0.25 s use up the 2 s glide without a report; it arrives in the frames after.
// The second half cancels after one second, halfway through, and still expects the full distance
// to be covered.
TEST_F(CameraTasks, AWaitingMoveReportsTheFrameAfterItsGlideAndACancelJumpsToTheTarget) {
    auto task = CameraMove::To("Well");
    task->duration_ = 2;
    RunTask(task);
    Frames(8, 0.25f);
    EXPECT_TRUE(reports.empty());
    Frames(2, 0.25f);
    EXPECT_EQ(reports, std::vector<std::string>{"ok"});

    // Reports are appended, so the one from the first run must go before the second is counted.
    reports.clear();
    camera->position({0, 0, 0});
    RunTask(task);
    Frames(4, 0.25f);
    task->Cancel();
    // The depth of -10 comes neither from the Well, which is at z = 0, nor from the position
    // written before the run.
    EXPECT_EQ(camera->position(), (host::Vec3{10, 4, -10}));
    EXPECT_FALSE(camera->IsFocusing());
    Frames();
    // A cancelled move also reports success, and only once.
    EXPECT_EQ(reports, std::vector<std::string>{"ok"});
}

// A missing target is an error in the log but still an "ok" report, so whatever waits for the task
// goes on.
TEST_F(CameraTasks, AMoveToNothingLogsAndEnds) {
    host::LogCapture log;
    RunTask(CameraMove::To("Nowhere"));
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Could not find entity or GameObject 'Nowhere' to move to."));
    EXPECT_EQ(reports, std::vector<std::string>{"ok"});
}

// The fade keeps its nominal duration from the content settings, yet with no fader to wait for,
// both the waiting and the non-waiting form report before any frame runs.
TEST_F(CameraTasks, WithoutAFaderAFadeReportsWithinItsStart) {
    auto fadeOut = Fade::Out();
    EXPECT_EQ(fadeOut->description(), "Fade Out");
    EXPECT_EQ(fadeOut->timingType(), TaskDurationType::Fixed);
    EXPECT_EQ(fadeOut->duration(), content->SceneTransitionFadeTime);
    RunTask(fadeOut);
    RunTask(Fade::In()->dontWait());
    EXPECT_EQ(reports, (std::vector<std::string>{"ok", "ok"}));
}

// Leaves out the room that the other fixture enters, so there is no current camera to find.
struct CameraTasksWithoutRoom : RoomFixture {};

TEST_F(CameraTasksWithoutRoom, AMoveWithoutCurrentRoomCameraLogsThatItFoundNone) {
    host::LogCapture log;
    bool reported = false;
    CameraMove::To("Well")->Run(*content, [&](bool, Task&) { reported = true; });
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Movement task did not find Camera."));
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace worldtest
