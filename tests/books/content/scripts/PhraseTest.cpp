// Each phrase of the books' script tables, run as a row of its own on the books' content: the world
// before, the world after, and what it logs.
#include <functional>
#include <string>

#include "ScriptFixture.h"
#include "core/Semaphore.h"
#include "core/content/GameEvent.h"

namespace bookscripttest {
namespace {

// Runs single phrases through the fixture and compares the world they leave. A row of a table
// prepares the content, runs its phrase and renders the outcome as text, while Check also watches
// what is logged; conditions use similar tables with a yes or no as the outcome. Rows of one table
// share the same books, so a row that prepares nothing continues from the row above and the order
// of rows matters. Phrases that depend on gates, events, skip segments or interface elements have
// tests of their own, written as a sequence of steps.
struct Case {
    Case(const char* p, std::function<void(TestBooks&)> b, std::function<std::string(TestBooks&)> a, const char* e,
         const char* l = "")
        : phrase(p), before(std::move(b)), after(std::move(a)), expected(e), log(l) {}
    const char* phrase;
    // Sets only what the phrase needs to show a change; the rest of the world stays as earlier
    // rows left it.
    std::function<void(TestBooks&)> before;
    // Renders what the phrase should have changed, so different kinds of results can be compared
    // as text in one table.
    std::function<std::string(TestBooks&)> after;
    const char* expected;
    const char* log;  // a fragment of the one line it logs; "" for no warning or error
};

std::string OnOff(const AbstractEntityContent& r) { return r.IsEnabled() ? "on" : "off"; }
// A variable without a value is written as "none", so it can be compared without touching a null
// record.
std::string Value(const VariableEntityContent& v) {
    return v.currentValue() ? v.currentValue()->name() : std::string("none");
}
// For rows that carry on from the world the previous row left.
void Nothing(TestBooks&) {}

struct Phrases : ScriptFixture {
    // Runs the rows in order on the same books, without resetting anything between them. A failed
    // expectation does not stop the loop, and the trace tells which phrase it belongs to.
    void Check(const Case* cases, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(c.phrase);
            c.before(*books);
            // Opened after the preparation and before the phrase, so only what the phrase itself
            // logs is judged.
            host::LogCapture log;
            Run(c.phrase);
            EXPECT_EQ(c.after(*books), c.expected);
            // With a fragment given, only its presence is checked and other messages are let
            // through; without one, a single warning or error fails the row.
            if (*c.log) EXPECT_TRUE(log.Contains(c.log)) << c.log;
            else EXPECT_EQ(Complaints(log), 0u);
        }
    }
    // Takes the row count from the array's type, so a table can grow without a number to keep in
    // step.
    template <size_t N>
    void Check(const Case (&cases)[N]) { Check(cases, N); }
};

// Several rows lean on earlier ones. Pirka gets the state "jumpRun" in the third row, and the walk
// and jump rows near the end expect that same state, which shows they changed nothing.
TEST_F(Phrases, RecordPhrasesChangeTheRecordTheyName) {
    const Case cases[] = {
        {"Pirka on", [](TestBooks& b) { b.Pirka->Disable(); }, [](TestBooks& b) { return OnOff(*b.Pirka); }, "on"},
        {"Pirka off", Nothing, [](TestBooks& b) { return OnOff(*b.Pirka); }, "off"},
        {"Pirka \"jumpRun\"", Nothing, [](TestBooks& b) { return b.Pirka->state(); }, "jumpRun"},
        {"Pirka mouth \"Mouth_Joy_3\"", Nothing,
         [](TestBooks& b) { return std::to_string(b.Pirka->IsClothSet("Mouth", "Mouth_Joy_3")); }, "1"},
        {"Pirka mouth \"Mouth_Opened_big\" (ignoreDeactivate false)", Nothing,
         [](TestBooks& b) { return std::to_string(b.Pirka->IsClothSet("Mouth", "Mouth_Opened_big")); }, "1"},
        {"Quenn cloth \"Ears\" \"Ears_Up\"", Nothing,
         [](TestBooks& b) { return std::to_string(b.Quenn->IsClothSet("Ears", "Ears_Up")); }, "1"},
        {"Pirka snapped to Key_Garden6", Nothing, [](TestBooks& b) { return b.Pirka->snappedTo(); }, "Key_Garden6"},
        {"Pirka unsnapped", Nothing, [](TestBooks& b) { return b.Pirka->snappedTo(); }, ""},
        {"player is KangarooPlatformerSmall", Nothing, [](TestBooks& b) { return b.playerName; },
         "KangarooPlatformerSmall"},
        // An entity variable acts on the record it stands for.
        {"Var_NextItem_Garden_House on",
         [](TestBooks& b) {
             // The bucket is turned off and then put into the variable, so finding it on means
             // that the phrase reached through the variable to the record.
             b.Bucket_Garden_House->Disable();
             b.Var_NextItem_Garden_House->SetCurrentValue(b.Bucket_Garden_House);
         },
         [](TestBooks& b) { return OnOff(*b.Bucket_Garden_House); }, "on"},
        {"Var_NextBox_Garden_House \"open\"",
         [](TestBooks& b) { b.Var_NextBox_Garden_House->SetCurrentValue(b.Box3_Garden_House); },
         [](TestBooks& b) { return b.Box3_Garden_House->state(); }, "open"},
        // Without a scene object the walk, the jump and the drop's start place have nothing to act on;
        // the walk and the jump still say that their entry is obsolete.
        {"Pirka walks to \"Pirka_Start_Scene11\"", Nothing, [](TestBooks& b) { return b.Pirka->state(); },
         "jumpRun", "obsolete"},
        {"Pirka jumps to \"Pirka_Start_Scene11\"", Nothing, [](TestBooks& b) { return b.Pirka->state(); },
         "jumpRun", "obsolete"},
        {"Key_Garden6 start here", Nothing, [](TestBooks& b) { return OnOff(*b.Key_Garden6); }, "on"},
    };
    Check(cases);
}

// Covers three situations: no event yet, an event that names a carrot, and one that names no
// carrot. Only the second may turn anything off.
TEST_F(Phrases, TheInvolvedMemberIsTheOneTheCurrentEventNamesAndNothingWithoutOne) {
    books->Carrots_Garden_JumpRun->Enable();
    Run("the involved Carrots_Garden_JumpRun off");
    EXPECT_TRUE(books->Carrots_Garden_JumpRun->AllEnabled()) << "no event yet";

    // The event names two participants, and only the one belonging to the category counts. Carrot3
    // goes off while its neighbours 2 and 4 stay on.
    books->TriggerEvent(GameEvent("collected", {"KangarooPlatformerSmall", "Carrot3_Garden_JumpRun"}));
    Run("the involved Carrots_Garden_JumpRun off");
    EXPECT_FALSE(books->Carrot3_Garden_JumpRun->IsEnabled());
    EXPECT_TRUE(books->Carrot2_Garden_JumpRun->IsEnabled());
    EXPECT_TRUE(books->Carrot4_Garden_JumpRun->IsEnabled());

    // Replaces the earlier event, which still names Carrot3; the carrots are turned on again so
    // that one going off would be noticed.
    books->TriggerEvent(GameEvent("clicked", {"Pirka"}));
    books->Carrots_Garden_JumpRun->Enable();
    Run("the involved Carrots_Garden_JumpRun off");
    EXPECT_TRUE(books->Carrots_Garden_JumpRun->AllEnabled()) << "no carrot takes part";
}

TEST_F(Phrases, CategoryPhrasesThatGoFromMemberToMember) {
    // Joins one text per member with single spaces, in the category's own order. Four foods that
    // are on and idle therefore give "on,idle" four times, and one missed member would show by its
    // position.
    const auto eachMember = [](const EntityCategory& k, const std::function<std::string(AbstractEntityContent&)>& what) {
        std::string all;
        for (const EntityPtr& member : k.entities()) {
            if (!all.empty()) all += ' ';
            all += what(*member);
        }
        return all;
    };
    // The rows hold eachMember by reference, so it has to be declared before them and live until
    // Check has finished.
    const Case cases[] = {
        // Without scene objects nothing tells whether an item has a bag state: on and released only.
        {"unpacking reset of MathItems",
         [](TestBooks& b) {
             // Each item starts off, "snapped" and attached. Afterwards it is on and free but
             // still "snapped", because the logged message says that the state is left as it is.
             for (const EntityPtr& item : b.MathItems->entities()) {
                 item->Disable();
                 item->state("snapped");
                 item->SetSnappedTo("SnapRuler_School_Unpacking");
             }
         },
         [&](TestBooks& b) {
             return eachMember(*b.MathItems, [](AbstractEntityContent& r) {
                 return OnOff(r) + "," + r.state() + "," + (r.IsAttached() ? "attached" : "free");
             });
         },
         "on,snapped,free on,snapped,free on,snapped,free",
         "Unpacking reset of MathItems: PencilCaseMath_School_Unpacking is not loaded; its state is left as it is"},
        {"every member of Foods_School3 in turn: on, \"idle\"",
         [](TestBooks& b) {
             // Turns the whole category off and gives it another state, so both phrases have
             // something to change on every member.
             b.Foods_School3->Disable();
             b.Foods_School3->state("eaten");
         },
         [&](TestBooks& b) {
             return eachMember(*b.Foods_School3, [](AbstractEntityContent& r) { return OnOff(r) + "," + r.state(); });
         },
         "on,idle on,idle on,idle on,idle"},
    };
    Check(cases);
}

TEST_F(Phrases, SkinAndAttachmentTests) {
    struct TestCase {
        const char* condition;
        std::function<void(TestBooks&)> world;
        bool expected;
    };
    // These rows also share one world: the mouse attached in the third row is the one that the
    // fourth sets free. Being snapped to the empty text counts as not attached.
    const TestCase cases[] = {
        // The skin is the loaded scene object's; without one it is the empty text.
        {"the skin of Morva is \"Morva_Pellax\"", Nothing, false},
        {"the skin of Morva is \"\"", Nothing, true},
        {"TownMouse is attached", [](TestBooks& b) { b.TownMouse->SetSnappedTo("Bed_Forest1"); }, true},
        {"TownMouse is attached", [](TestBooks& b) { b.TownMouse->ForceUnsnap(); }, false},
        {"TownMouse is attached", [](TestBooks& b) { b.TownMouse->SetSnappedTo(""); }, false},
    };
    for (const TestCase& c : cases) {
        SCOPED_TRACE(c.condition);
        c.world(*books);
        EXPECT_EQ(Test(c.condition), c.expected);
    }
}

// Many rows continue from the one before. The count set to 3 becomes 4 by "+ 1", the box put into
// the variable is taken out by "none", and "story" clears the mini-game flag that "mini game" set.
TEST_F(Phrases, CategoryVariableAndSavedPhrases) {
    const Case cases[] = {
        {"Daffodils_Garden3 off", Nothing, [](TestBooks& b) { return OnOff(*b.Daffodil1_Garden3) + OnOff(*b.DaffodilHead2_Garden3); },
         "offoff"},
        {"Daffodils_Garden3 on", Nothing, [](TestBooks& b) { return OnOff(*b.Daffodil4_Garden3); }, "on"},
        {"Items_Garden_House \"Moveable\"", Nothing,
         [](TestBooks& b) { return b.Tube_Garden_House->state() + " " + b.Bucket_Garden_House->state(); },
         "Moveable Moveable"},
        {"Var_NextBox_Garden_House := Box2_Garden_House", Nothing,
         [](TestBooks& b) { return Value(*b.Var_NextBox_Garden_House); }, "Box2_Garden_House"},
        {"Var_NextBox_Garden_House := none", Nothing, [](TestBooks& b) { return Value(*b.Var_NextBox_Garden_House); },
         "none"},
        {"Settings_PlayTutorialAgain := true", Nothing,
         [](TestBooks& b) { return std::to_string(b.Settings_PlayTutorialAgain.Boolean()); }, "1"},
        {"Settings_PlayTutorialAgain := false", Nothing,
         [](TestBooks& b) { return std::to_string(b.Settings_PlayTutorialAgain.Boolean()); }, "0"},
        {"Garden_ItemsFound := 3", Nothing, [](TestBooks& b) { return std::to_string(b.Garden.ItemsFound()); }, "3"},
        {"Garden_ItemsFound + 1", Nothing, [](TestBooks& b) { return std::to_string(b.Garden.ItemsFound()); }, "4"},
        {"LastBook := \"FENLO\"", Nothing, [](TestBooks& b) { return b.LastBook; }, "FENLO"},
        {"LastBook := none", Nothing, [](TestBooks& b) { return b.LastBook; }, ""},
        {"mini game; from book", [](TestBooks& b) { b.Settings.CameFromBook(false); },
         [](TestBooks& b) { return std::to_string(b.Settings.IsMiniGame()) + std::to_string(b.Settings.CameFromBook()); },
         "11"},
        {"Garden_ItemsFound, Garden_CollectedCarrots := 5", Nothing,
         [](TestBooks& b) { return std::to_string(b.Garden.ItemsFound()) + std::to_string(b.Garden.CollectedCarrots()); },
         "55"},
        {"story", Nothing, [](TestBooks& b) { return std::to_string(b.Settings.IsMiniGame()); }, "0"},
        // A routine of the content by its name.
        {"DisableKangaroos", [](TestBooks& b) { b.KangarooBig->Enable(); },
         [](TestBooks& b) { return OnOff(*b.KangarooBig) + OnOff(*b.KangarooSmall); }, "offoff"},
    };
    Check(cases);
}

TEST_F(Phrases, FacadePhrasesSetTheFlagsTheNextLinesRead) {
    // The log row expects no complaint although it writes a message, since only warnings and
    // errors count. The last row names something that cannot be run, and has to leave exactly that
    // trace in the log.
    const Case cases[] = {
        {"random", Nothing, [](TestBooks& b) { return std::to_string(b.InRandomLineMode()); }, "1"},
        {"auto", Nothing, [](TestBooks& b) { return std::to_string(b.AutoContinueNextLine); }, "1"},
        {"next line 3 s", Nothing,
         [](TestBooks& b) {
             // One phrase sets two fields, the switch and the seconds, so both are read. The
             // seconds are printed by std::to_string with six decimals, which turns 3 into
             // "3.000000".
             return std::to_string(b.OverrideWaitTimeOfNextLine) + " " + std::to_string(b.OverrideWaitTimeForNextLine);
         },
         "1 3.000000"},
        {"next line 0.5 s", Nothing, [](TestBooks& b) { return std::to_string(b.OverrideWaitTimeForNextLine); },
         "0.500000"},
        {"log \"Jumping camera\"", Nothing, [](TestBooks&) { return std::string(); }, ""},
        {"run \"NoSuchTaskOrSound\"", Nothing, [](TestBooks&) { return std::string(); }, "",
         "Could not execute NoSuchTaskOrSound"},
    };
    Check(cases);
}

// The counter tells apart running at once, running twice and not running at all: it must be 1
// straight after the first "default" and still 1 after the second, as the action is used up.
TEST_F(Phrases, DefaultRunsTheCurrentEventsDefaultActionNowAndOnce) {
    int ran = 0;
    Content::OverrideDefaultEventAction([&] { ++ran; });
    Run("default");
    EXPECT_EQ(ran, 1);
    Run("default");
    EXPECT_EQ(ran, 1);
}

TEST_F(Phrases, BlockAndUnblockStackOnTheInteractionGate) {
    // Empties the gate first, so that the count below starts from zero whatever locks the set-up
    // has left.
    Content::InteractionLock().Free();
    // Two blocks need two unblocks: after the first the gate is still locked, after the second it
    // is free. A plain on-off flag would already open at the first.
    Run("block; block");
    EXPECT_TRUE(Content::InteractionLock().IsLocked());
    Run("unblock");
    EXPECT_TRUE(Content::InteractionLock().IsLocked());
    Run("unblock");
    EXPECT_FALSE(Content::InteractionLock().IsLocked());
    Run("unblock");  // an empty stack: nothing
    EXPECT_FALSE(Content::InteractionLock().IsLocked());
}

// A passage opened without a fade can be skipped but leaves the screen alone; one opened with a
// fade blacks it out. The order matters, as each part starts from the segments the previous one
// closed or cleared.
TEST_F(Phrases, SegmentsOpenAndCloseSkippablePassages) {
    Run("segment on");
    EXPECT_TRUE(Content::CanSkip());
    Content::Skip();
    EXPECT_FALSE(Content::BlackedOutBySkip());
    Run("segment off");
    EXPECT_FALSE(Content::CanSkip());

    Run("segment on with fade");
    Content::Skip();
    EXPECT_TRUE(Content::BlackedOutBySkip());
    // Has to undo two things at once, the open passage and the blackout that the skip has just
    // caused.
    Run("clear segments");
    EXPECT_FALSE(Content::CanSkip());
    EXPECT_FALSE(Content::BlackedOutBySkip());

    // Nothing is open any more at this point, so closing once more must give the warning; the
    // capture starts only here to keep earlier messages out.
    host::LogCapture log;
    Run("segment off");
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "Unbalanced EndSkipSegment call."));
}

TEST_F(Phrases, AWaitHoldsBothGatesForItsSecondsAndTheRowGoesOnAtOnce) {
    // The start of the game frees both gates: the wait comes after it.
    for (int i = 0; i < 40 && !books->GameStarted; ++i) Steps(1, 0.25f);
    // Both assertions are fatal because the rest means nothing otherwise: a flow gate already
    // locked would look just like the wait.
    ASSERT_TRUE(books->GameStarted);
    ASSERT_FALSE(Content::FlowLock().IsLocked());
    // The state is read right after the row, before any time has passed, which shows that the wait
    // locks the gates but does not delay the phrases behind it.
    Run("wait 1 s; Pirka \"afterTheWait\"");
    EXPECT_EQ(books->Pirka->state(), "afterTheWait");
    EXPECT_TRUE(Content::FlowLock().IsLocked());
    EXPECT_TRUE(Content::InteractionLock().IsLocked());
    // Relies on the default length of a step: 8 steps must fall short of the second, and the 12
    // steps reached below must go past it.
    Steps(8);
    EXPECT_TRUE(Content::FlowLock().IsLocked());
    Steps(4);
    EXPECT_FALSE(Content::FlowLock().IsLocked());
    EXPECT_FALSE(Content::InteractionLock().IsLocked());
}

TEST_F(Phrases, InterfacePhrasesShowHideAndHighlightTheNamedElement) {
    struct Highlighting : bookscontenttest::StandInElement {
        using StandInElement::StandInElement;
        void Highlight() override { ++highlighted; }
        int highlighted = 0;
    } skip("SkipButtonBook");
    // Registers a pointer to a local object, so it has to be removed again before the test ends
    // and the object is gone.
    UserInterface::InterfaceElement().Register("SkipButtonBook", &skip);
    Run("show SkipButtonBook");
    EXPECT_TRUE(skip.visible());
    // The element is highlighted while it is still visible and hidden afterwards; both phrases
    // must reach the same element by its name.
    Run("highlight SkipButtonBook; hide SkipButtonBook");
    EXPECT_EQ(skip.highlighted, 1);
    EXPECT_FALSE(skip.visible());
    // Ends the registration while the element still exists, and gives the last line a name that
    // nothing answers to.
    UserInterface::InterfaceElement().Remove("SkipButtonBook");
    Run("show SkipButtonBook");  // not loaded: nothing
}

// The row is run as the set-up of a named context, because the bookmark takes its text from there:
// "FENLO_Scene4" must arrive in the FENLO field. The two phrases after it show that the row goes
// on.
TEST_F(Phrases, ABookmarkRecordsTheSetUpsContextInTheHeadersField) {
    SetUpRow("FENLO_Scene4", "bookmark; story; from book");
    EXPECT_EQ(books->LastFENLOScene, "FENLO_Scene4");
    EXPECT_FALSE(books->Settings.IsMiniGame());
    EXPECT_TRUE(books->Settings.CameFromBook());
}

TEST_F(Phrases, UnlessEndsTheRowWhenItsConditionHolds) {
    books->Settings.Multiplayer(true);
    // The condition holds here, so the row stops at "unless": the phrase before it has been
    // carried out, but neither the guarded phrase nor anything behind it.
    Run("Pirka \"before\"; unless Settings_Multiplayer: Pirka \"unless\"; Quenn \"rest\"");
    EXPECT_EQ(books->Pirka->state(), "before");
    EXPECT_NE(books->Quenn->state(), "rest");
    books->Settings.Multiplayer(false);
    // With the condition false, the guarded phrase and the rest both run.
    Run("unless Settings_Multiplayer: Pirka \"unless\"; Quenn \"rest\"");
    EXPECT_EQ(books->Pirka->state(), "unless");
    EXPECT_EQ(books->Quenn->state(), "rest");
    // The opposite guard on the same false condition: "if" must leave Pirka in the state that the
    // row before gave.
    Run("if Settings_Multiplayer: Pirka \"if\"");
    EXPECT_EQ(books->Pirka->state(), "unless");
}

TEST_F(Phrases, ConditionTests) {
    struct TestCase {
        const char* condition;
        std::function<void(TestBooks&)> world;
        bool expected;
    };
    // Rows without a preparation depend on those above. "any ... Free" holds because the first
    // screw was set to "Free" for the "all" row, and "is set" holds because the bucket was put
    // into the variable before. Moving a row can therefore change its answer.
    const TestCase cases[] = {
        {"Settings_Multiplayer", [](TestBooks& b) { b.Settings.Multiplayer(true); }, true},
        {"not Settings_Multiplayer", [](TestBooks& b) { b.Settings.Multiplayer(true); }, false},
        {"Garden_CollectedCarrots > 2", [](TestBooks& b) { b.Garden.CollectedCarrots(2); }, false},
        {"Garden_CollectedCarrots > 2", [](TestBooks& b) { b.Garden.CollectedCarrots(3); }, true},
        {"Garden_CollectedCarrots < 3", [](TestBooks& b) { b.Garden.CollectedCarrots(3); }, false},
        {"Garden_CollectedCarrots >= 3", [](TestBooks& b) { b.Garden.CollectedCarrots(3); }, true},
        {"Garden_CollectedCarrots <= 2", [](TestBooks& b) { b.Garden.CollectedCarrots(3); }, false},
        {"Garden_CollectedCarrots is 3", [](TestBooks& b) { b.Garden.CollectedCarrots(3); }, true},
        {"all Screws_Garden_Birdhouse \"Free\"",
         [](TestBooks& b) { b.Screw1_Garden_Birdhouse->state("Free"); b.Screw2_Garden_Birdhouse->state("ScrewedIn"); },
         false},
        {"any Screws_Garden_Birdhouse \"Free\"", Nothing, true},
        {"Pirka is \"idle\"", [](TestBooks& b) { b.Pirka->state("idle"); }, true},
        {"Var_NextItem_Garden_House is Bucket_Garden_House",
         [](TestBooks& b) { b.Var_NextItem_Garden_House->SetCurrentValue(b.Bucket_Garden_House); }, true},
        {"Var_NextItem_Garden_House is Tube_Garden_House", Nothing, false},
        {"Var_NextItem_Garden_House is set", Nothing, true},
        {"Var_NextItem_Garden_House is none", Nothing, false},
        {"Var_NextBox_Garden_House is none", Nothing, true},
        // No box takes part and none is asked for: nothing equals nothing.
        {"the involved Boxes_Garden_House is Var_NextBox_Garden_House", Nothing, true},
        {"LastBook is \"FENLO\"", [](TestBooks& b) { b.LastBook = "FENLO"; }, true},
        {"LastBook is none", Nothing, false},
        {"test \"BagFilled\"", Nothing, false},
        {"CheckGroceries", Nothing, false},
        // "and" binds closer than "or".
        {"Settings_Tandem and Settings_Multiplayer or Pirka is \"idle\"",
         [](TestBooks& b) { b.Settings.Tandem(false); }, true},
        {"Settings_Tandem and Settings_Multiplayer or Pirka is \"gone\"", Nothing, false},
    };
    // For the last two rows Tandem is false, while Multiplayer is still true from the first rows
    // and Pirka is still "idle". Read as (false and true) or true, the first of them is true;
    // binding "or" closer would give false and (true or true), which is false.
    for (const TestCase& c : cases) {
        SCOPED_TRACE(c.condition);
        c.world(*books);
        EXPECT_EQ(Test(c.condition), c.expected);
    }
}

}  // namespace
}  // namespace bookscripttest
