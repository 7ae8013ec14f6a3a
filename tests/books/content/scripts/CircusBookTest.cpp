// The circus book's own tables on a small arena: what its set-ups and scripts leave in the world.
#include <string>

#include "BookRoomFixture.h"
#include "core/content/GameEvent.h"

namespace bookscripttest {
namespace {

// The arena with the first acrobat able to clap, the hippo only to wave, and the other guests not loaded.
const std::string kArena = EntityObject("Acrobat1", 0, 0, {"idle", "clapping", "waving"}) + "," +
                           EntityObject("Hippo", 1, 0, {"idle", "waving"}) + "," +
                           EntityObject("Cat", -3, 0, {"idle", "bowing"}) + "," +
                           EntityObject("Sousaphoneer", 2, 0, {"idle", "playing"}) + "," +
                           PlaceObject("Acrobat1_Bench", 5, 2) + "," + PlaceObject("Hippo_Bench", 6, 2);

using CircusBook = BookRoomFixture;

TEST_F(CircusBook, TheFinaleClapsWhereTheSceneObjectCanWavesElsewhereAndLeavesUnloadedGuests) {
    Start("Circus2", kArena);
    // The marker state tells a guest the set-up left alone from one it changed: the duck, piglet
    // and moose have no object in the arena and must still read "before".
    for (AbstractEntityContent* guest : {books->Acrobat1.get(), books->Hippo.get(), books->Duck.get(),
                                         books->Piglet.get(), books->Moose.get()})
        guest->state("before");
    SetUpOf("TRUV_Scene8");
    // The first acrobat has both "clapping" and "waving" and must get "clapping"; the hippo lacks
    // "clapping" and falls back to "waving".
    EXPECT_EQ(books->Acrobat1->state() + " " + books->Hippo->state() + " " + books->Duck->state() + " " +
                  books->Piglet->state() + " " + books->Moose->state(),
              "clapping waving before before before");
    EXPECT_EQ(Place("Acrobat1") + " " + Place("Hippo"), "5,2 6,2") << "on their benches";
    // Having no scene object spares these guests the change of state only; their records are
    // enabled all the same.
    EXPECT_TRUE(books->Duck->IsEnabled() && books->Moose->IsEnabled());
    EXPECT_EQ(books->LastTRUVScene, "TRUV_Scene8");
    EXPECT_EQ(books->Hay_Circus2->state(), "burned");
}

TEST_F(CircusBook, StackingTheAcrobatsEndsTheWaitForALooseOneInOneStep) {
    Start("Circus2", kArena);
    std::string trace;
    // Each answer adds a word and a trailing space, which is why the expected trace ends with a
    // space.
    const auto ask = [&] { trace += Condition("00000057") ? "loose " : "stacked "; };
    SetUpOf("TRUV_Scene3");  // every acrobat snapped to nothing
    ask();
    Instruction("00000156");
    ask();
    EXPECT_EQ(books->Acrobat4->snappedTo(), "Acrobat3");
    // Freeing the top acrobat alone is enough to make the condition hold again, so it asks for any
    // loose one and not for all of them.
    books->Acrobat4->SetSnappedTo("");
    ask();
    EXPECT_EQ(trace, "loose stacked loose ");
}

TEST_F(CircusBook, AMusicianAndAnInstrumentBelongTogetherOnlyWhenBothTakePart) {
    Start("Circus2", kArena);
    struct Case {
        std::vector<std::string> involved;
        bool sousaphone;  // condition "0000004C"
    };
    // The cases share one game, so the one without a musician comes first, before any event here
    // has named one. The last two each pair one right name with one wrong one, so neither name is
    // enough by itself.
    const Case cases[] = {
        {{"Sousaphone_Circus2"}, false},  // no musician recorded
        {{"Sousaphoneer", "Sousaphone_Circus2"}, true},
        {{"Sousaphoneer", "Trumpet_Circus2"}, false},
        {{"Saxophoneer", "Sousaphone_Circus2"}, false},
    };
    for (const Case& c : cases) {
        // The first case names a single entity, so the size is checked before the second name is
        // read.
        SCOPED_TRACE(c.involved.size() == 1 ? "no musician" : c.involved[0] + " " + c.involved[1]);
        // The event has to come before the instruction, which works on the entities it involved,
        // and the condition is asked last, on what the instruction left.
        books->TriggerEvent(GameEvent("dropped", c.involved));
        Instruction("00000150");
        EXPECT_EQ(Condition("0000004C"), c.sousaphone);
    }
}

TEST_F(CircusBook, AMusicianGivenItsInstrumentPlaysItAndTheInstrumentLeavesTheFloor) {
    Start("Circus2", kArena);
    SetUpOf("TRUV_Musicians");
    // Starting from zero makes the later count of 1 the result of this one drop.
    EXPECT_EQ(books->Circus.InstrumentsFound(), 0);
    books->TriggerEvent(GameEvent("dropped", {"Sousaphoneer", "Sousaphone_Circus2"}));
    // The three scripts run in this order on the one dropped pair, and the checks below look at
    // their joint result.
    Instruction("00000150");
    Instruction("0000014D");
    Instruction("0000014F");
    // The arena has no object for the sousaphone, so this reads the record, not something in the
    // scene.
    EXPECT_FALSE(books->Sousaphone_Circus2->IsEnabled());
    EXPECT_EQ(books->Sousaphoneer->state(), "playing");
    EXPECT_TRUE(Condition("00000052") && Condition("00000055"));
    EXPECT_FALSE(Condition("00000050"));
    EXPECT_EQ(books->Circus.InstrumentsFound(), 1);
    EXPECT_FALSE(Condition("0000004F"));
}

}  // namespace
}  // namespace bookscripttest
