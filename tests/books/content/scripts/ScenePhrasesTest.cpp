// The phrases that act on what the room shows and plays: walks, the drop's start place, sounds heard and
// stopped, and a room change the script does not wait for.
#include <filesystem>
#include <fstream>

#include "BookScenes.h"
#include "ScriptFixture.h"
#include "scene/Dragable.h"

namespace bookscripttest {
namespace {

// Two rooms and one sound, written to the test's data folder before StartIn loads Garden6. Garden1
// is only the goal of the room change.
struct ScenePhrases : ScriptFixture {
    void SetUp() override {
        SetUpForRooms(false);
        const auto sounds = dir.Path() / "Resources" / "AudioEffects";
        std::filesystem::create_directories(sounds);
        std::filesystem::copy_file(testsupport::DataDir() / "Resources" / "AudioEffects" / "Beep.wav", sounds / "Beep.wav");
        WriteRoom(dir.Path(), "Garden1", {}, {"QuennWindow_Garden1"}, {});
        // Each object carries just what its phrase needs: Dad has a Movement to walk with, the key
        // a Dragable whose start place can be set, and Dad_Door is a bare object used as a place.
        // Dad starts at x = -3, five units from the door at x = 2.
        std::ofstream(dir.Path() / "Scenes" / "Garden6.json") << R"({"objects": [{"name": "Garden6",
          "components": [{"type": "Room"}], "children": [
          {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "SystemCamera"}]},
          {"name": "Dad_Garden6", "position": [-3, 0, 0], "components": [{"type": "Entity", "ApplySavedPosition": false},
                                                               {"type": "Movement"}]},
          {"name": "Key_Garden6", "position": [1, 1, 0], "components": [{"type": "Entity", "ApplySavedPosition": false},
                                                              {"type": "Dragable"}]},
          {"name": "Dad_Door", "position": [2, 0, 0]}]}]})";
        StartIn("Garden6");
    }
    // The name must belong to an object in the world, as the result of the search is used
    // directly.
    host::Vec3 At(const char* name) const { return world->FindObject(name)->Position(); }
};

TEST_F(ScenePhrases, AWalkGoesStraightToThePlaceAndTheScriptDoesNotWaitForIt) {
    host::LogCapture log;
    // The second phrase sets the state at once, while Dad is still left of x = 0. The sixty steps
    // of 0.1 that follow give him six seconds to reach x = 2.
    Run("Dad_Garden6 walks to \"Dad_Door\"; Dad_Garden6 \"walking\"");
    EXPECT_EQ(books->Dad_Garden6->state(), "walking");
    EXPECT_LT(At("Dad_Garden6").x, 0.f);
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "The MoveToGameObject function is obsolete"));
    Steps(60);
    EXPECT_NEAR(At("Dad_Garden6").x, 2.f, 0.3f) << "at the door, but for the walker's stopping distance";
}

TEST_F(ScenePhrases, AJumpPlacesAtOnceAndStartHereMakesTheDropsResetPlaceTheCurrentOne) {
    // The order matters: the jump moves the key from (1, 1, 0) to (2, 0, 0), and "start here" then
    // takes that new position as the reset place.
    Run("Key_Garden6 jumps to \"Dad_Door\"; Key_Garden6 start here");
    EXPECT_EQ(At("Key_Garden6"), At("Dad_Door"));
    EXPECT_EQ(world->FindObject("Key_Garden6")->GetComponent<Dragable>()->startPosition, At("Dad_Door"));
    Run("Dad_Garden6 start here");  // nothing to drag: nothing happens
}

TEST_F(ScenePhrases, AHeardSoundHoldsTheFlowForItsLengthAndStopSoundsEndsWhatRunStarted) {
    // The flow must be free beforehand, or the lock seen after "hear" would prove nothing. Only
    // the flow is held; interaction stays open.
    ASSERT_FALSE(Content::FlowLock().IsLocked());
    Run("hear \"Beep\"");
    EXPECT_TRUE(Content::FlowLock().IsLocked());
    EXPECT_FALSE(Content::InteractionLock().IsLocked());
    // Three seconds in steps of 0.1, enough for the sound to end and release the lock.
    Steps(30);
    EXPECT_FALSE(Content::FlowLock().IsLocked());

    // Other sounds may already be playing, so the two runs are counted from here; the same clip
    // run twice counts as two. "stop sounds" then brings the total to zero, not back to this
    // number.
    const size_t before = books->PlayingSoundCount();
    Run("run \"Beep\"; run \"Beep\"");
    EXPECT_EQ(books->PlayingSoundCount(), before + 2);
    Run("stop sounds");
    EXPECT_EQ(books->PlayingSoundCount(), 0u);
}

TEST_F(ScenePhrases, GoToRoomChangesTheRoomWithoutTheScriptWaiting) {
    // The key's state changes while the current room is still Garden6, so the second phrase did
    // not wait. Forty steps of 0.25 then give the change ten seconds.
    Run("go to room \"Garden1\"; Key_Garden6 \"left\"");
    EXPECT_EQ(books->Key_Garden6->state(), "left");
    EXPECT_EQ(books->CurrentRoomName(), "Garden6");
    Steps(40, 0.25f);
    EXPECT_EQ(books->CurrentRoomName(), "Garden1");
    EXPECT_NE(world->FindObject("QuennWindow_Garden1"), nullptr);
}

}  // namespace
}  // namespace bookscripttest
