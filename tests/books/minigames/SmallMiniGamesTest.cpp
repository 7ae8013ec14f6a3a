// The small puzzle rules: snap modes by reading mode, the pump and the watering can, and the hippo.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "books/minigames/HippoFallDown.h"
#include "books/minigames/SnapModeSetups.h"
#include "books/minigames/WateringMiniGame.h"
#include "core/Connections.h"
#include "core/EntityCategory.h"
#include "core/SavedVariable.h"
#include "host/anim/ParticleSystem.h"
#include "scene/DragFixture.h"

namespace booktest {
namespace {

using namespace OrbelSystem;
using Snap = SnapTarget::SnapMode;
using UnSnap = SnapTarget::UnSnapMode;
using Hoover = SnapTarget::SnapOnHooverBehaviour;

// The saved variables are optionals because they have to be created after the base SetUp has
// emptied the registries; plain members would be constructed before it. TearDown runs the base
// first and drops the variables last, so they are still there while the base cleans up.
struct MiniGames : scenetest::DragFixture {
    std::optional<SavedBoolean> together_, canFilled_;
    SavedBoolean& together() { return *together_; }
    SavedBoolean& canFilled() { return *canFilled_; }

    void SetUp() override {
        DragFixture::SetUp();  // empties the registries first
        // Starts as reading alone; a test switches it to reading together before the game object
        // starts.
        together_.emplace("Settings_Multiplayer", false);
        canFilled_.emplace("WateringCan_Garden_FlowerBed_Filled", false);
    }
    void TearDown() override {
        DragFixture::TearDown();
        together_.reset();
        canFilled_.reset();
    }
    host::ParticleSystem* Particles(host::Object* on) {
        auto* particles = on->AddComponent<host::ParticleSystem>();
        // With no start of its own, a system that plays or holds particles was set off by the game
        // under test.
        particles->playOnAwake = false;
        return particles;
    }
};

// The modes are bit flags, so a combined rule such as ByDrop with ByHooverExit is built by joining
// the integers and casting back. Each target begins with ResetDrag, and only the pump read alone
// has to change that to EndDrag.
TEST_F(MiniGames, TheSnapRulesFollowTheReadingModeAtTheStartStep) {
    struct Case {
        const char* game;
        bool together;
        Snap snap;
        UnSnap unsnap;
        Hoover hoover;  // the scene's is ResetDrag
    } cases[] = {
        {"berries", true, Snap::ByHooverEnter, UnSnap(int(UnSnap::ByDrop) | int(UnSnap::ByHooverExit)), Hoover::ResetDrag},
        {"berries", false, Snap::ByHooverEnter, UnSnap::ByDrag, Hoover::ResetDrag},
        {"birdhouse", true, Snap::ByHooverEnter, UnSnap(int(UnSnap::ByDrop) | int(UnSnap::ByHooverExit)), Hoover::ResetDrag},
        {"birdhouse", false, Snap::ByDrop, UnSnap::ByDrag, Hoover::ResetDrag},
        {"pump", true, Snap::ByHooverEnter, UnSnap(int(UnSnap::ByDrop) | int(UnSnap::ByHooverExit)), Hoover::ResetDrag},
        {"pump", false, Snap(int(Snap::ByDrop) | int(Snap::ByHooverEnter)),
         UnSnap(int(UnSnap::ByHooverExit) | int(UnSnap::ByDrag)), Hoover::EndDrag},
    };
    // Numbers the targets, Target0 to Target5, because entities are found by name and those of
    // earlier cases stay in the world.
    int n = 0;
    for (const Case& c : cases) {
        together().Boolean(c.together);
        const std::string name = "Target" + std::to_string(n++);
        Entity* owner = Area(name, {0, 0, 0})->entity();
        auto* target = owner->GetObject()->AddComponent<SnapTarget>();
        target->WhenSnapByHoover = Hoover::ResetDrag;
        // The game object stays hidden until the reading mode is set and its target assigned,
        // since the rules are chosen when it starts.
        host::Object* game = Hidden("Game" + name);
        const std::string what = std::string(c.game) + (c.together ? " together" : " alone");
        if (c.game == std::string("berries")) game->AddComponent<CollectBerriesGameLogic>()->BranchSnapTarget = target;
        if (c.game == std::string("pump")) game->AddComponent<WateringMiniGame>()->PumpSnapTarget = target;
        // The birdhouse is given no target directly. It has to find it through the category of
        // screw positions, which here holds the record of this case's area.
        if (c.game == std::string("birdhouse")) {
            EntityCategory::Create("ScrewsPositions_Garden_Birdhouse", {AbstractEntityContent::SharedFromName(name)});
            game->AddComponent<BirdhouseGameLogic>();
        }
        Show(owner);
        game->SetActive(true);
        Frames(1);
        EXPECT_EQ(target->snapMode, c.snap) << what;
        EXPECT_EQ(target->unsnapMode, c.unsnap) << what;
        EXPECT_EQ(target->WhenSnapByHoover, c.hoover) << what;
        game->Destroy();
    }
}

// The records and the flower category are made before the bed is shown, and the particles are
// assigned while it is still hidden, so the game finds them all when it starts.
struct Watering : MiniGames {
    WateringMiniGame* game = nullptr;
    host::ParticleSystem* water = nullptr;
    std::shared_ptr<EntityContent> can, rose;

    void SetUp() override {
        MiniGames::SetUp();
        can = Record("WateringCan_Garden_FlowerBed");
        Record("Pump_Garden_FlowerBed");
        Record("PumpHandle_Garden_FlowerBed");
        rose = Record("Rose_Garden_FlowerBed");
        EntityCategory::Create("Flowers_Garden_FlowerBed", {rose});
        host::Object* bed = Hidden("FlowerBed");
        water = Particles(bed);
        game = bed->AddComponent<WateringMiniGame>();
        game->pumpWaterParticles = water;
        bed->SetActive(true);
        Frames(1);
    }
    // Sends a "use" of the named objects and returns how often the default reaction was called,
    // which tells whether the game let the event through.
    int Use(std::vector<std::string> objects) {
        int defaults = 0;
        content->TriggerEvent(GameEvent("use", objects), [&] { ++defaults; });
        return defaults;
    }
};

// The same use is sent twice. The first has the can standing elsewhere, so the water plays and the
// can stays empty; only the snap made in between lets the second one fill it.
TEST_F(Watering, UsingThePumpPlaysTheWaterAndFillsTheCanOnlyWhenItIsSnappedToThePump) {
    EXPECT_GE(Use({"PumpHandle_Garden_FlowerBed"}), 1);
    EXPECT_TRUE(water->IsPlaying());
    EXPECT_FALSE(WateringCan::Filled());
    SnappedToTable().Connect("WateringCan_Garden_FlowerBed", "Pump_Garden_FlowerBed");
    Use({"PumpHandle_Garden_FlowerBed"});
    EXPECT_TRUE(canFilled().Boolean());
}

TEST_F(Watering, AUseOfTheHandleWithAnotherObjectIsNoPumpingAndOnlyAFlowerEmptiesTheCan) {
    // The can is snapped to the pump, so the handle alone would fill it here. The second object in
    // the use is what must prevent that.
    SnappedToTable().Connect("WateringCan_Garden_FlowerBed", "Pump_Garden_FlowerBed");
    Use({"PumpHandle_Garden_FlowerBed", "WateringCan_Garden_FlowerBed"});
    EXPECT_FALSE(water->IsPlaying());
    EXPECT_FALSE(canFilled().Boolean());
    canFilled().Boolean(true);
    // The state and the two flags are set by hand to values the game must change, so that "Rest"
    // and the two false readings below can only come from watering the rose.
    can->state("Somewhere");
    Dragable::CurrentInteractionHadDragEvent = true;
    Snapable::CurrentInteractionHadSnapEvent = true;
    Use({"WateringCan_Garden_FlowerBed", "Rose_Garden_FlowerBed"});
    EXPECT_FALSE(canFilled().Boolean());
    EXPECT_EQ(can->state(), "Rest");
    EXPECT_FALSE(Dragable::CurrentInteractionHadDragEvent);
    EXPECT_FALSE(Snapable::CurrentInteractionHadSnapEvent);
}

// All steps go to one component, so their order matters: the first ground contact uses up the free
// landing, and without it the third step would be that landing and not a failure.
TEST_F(MiniGames, TheCanSpillsAndFailsOnlyWhenAFullCanHitsTheGroundAfterItsFirstLanding) {
    host::Object* canObject = Hidden("Can");
    auto* spill = Particles(canObject);
    auto* fall = canObject->AddComponent<WateringCanFallDown>();
    fall->SpillParticles = spill;
    canObject->SetActive(true);
    Frames(1);
    struct Step {
        const char* what;
        const char* tag;
        bool full;
        bool fullAfter;
        // A running total over the steps, not a count for the step: the third raises it to 1 and
        // the empty can leaves it there.
        size_t fails;
    } steps[] = {
        {"the landing after the room loads, full", "Ground", true, true, 0},
        {"a table is no ground", "Untagged", true, true, 0},
        {"a full can falls", "Ground", true, false, 1},
        {"an empty can falls", "Ground", false, false, 1},
    };
    for (const Step& s : steps) {
        canFilled().Boolean(s.full);
        host::Collision2D hit;
        hit.otherTag = s.tag;
        fall->OnCollisionEnter2D(hit);
        EXPECT_EQ(canFilled().Boolean(), s.fullAfter) << s.what;
        EXPECT_EQ(size_t(std::count(events.begin(), events.end(), "fail something")), s.fails) << s.what;
    }
    // No frame runs during the steps, so this is the total of all four landings: ten particles
    // from the one spill and none from the empty can.
    EXPECT_EQ(spill->Particles().size(), 10u);
}

// The hippo starts at x = 0 and the drop area lies at x = 3. The first drag ends over the area, so
// the release brings the hippo back to its start without running the task. The second goes 2 the
// other way and touches nothing, so its release runs the task once.
TEST_F(MiniGames, TheHippoGoesBackOverHippoDropAndRunsItsTaskWhenReleasedElsewhere) {
    Dragable* hippo = Draggable("Hippo", {0, 0, 0});
    auto* fall = hippo->GetObject()->AddComponent<HippoFallDown>();
    fall->taskName = "HippoFalls";
    int falls = 0;
    content->AddActionScript("HippoFalls", [&] { ++falls; });
    DropArea* drop = Area("HippoDrop", {3, 0, 0});
    Show(hippo);
    Show(drop);
    Frames(1);
    DragBy(hippo, 3);
    // The hippo was created first, so the first record is its own.
    EXPECT_EQ(records[0]->state(), "dragged");
    // The contact is reported by hand; it is what makes the next release count as over the area.
    Touch(drop, hippo);
    Release(hippo->entity());
    Frames(1);
    EXPECT_EQ(falls, 0);
    EXPECT_EQ(records[0]->state(), "idle");
    EXPECT_NEAR(hippo->GetObject()->Position().x, 0, 1e-4f);
    DragBy(hippo, -2);
    Release(hippo->entity());
    Frames(1);
    EXPECT_EQ(falls, 1);
}

}  // namespace
}  // namespace booktest
