// The phrases over several records ("each member of C: …", "for E, F: …", "letters of C from n") and the
// phrases of the circus and bear tables that need a scene object.
#include <string>

#include "BookRoomFixture.h"
#include "ScriptFixture.h"
#include "core/content/GameEvent.h"

namespace bookscripttest {
namespace {

using MemberPhrases = ScriptFixture;

// The compiled phrases of the row: each operation's record and text.
std::string Compiled(const CompiledBook& book) {
    // Looks at the first instruction row only, and expects each operation to carry a named record
    // as its first operand. Operations are joined in the order they will run, for example "Hippo
    // waving; Duck Duck_Bench".
    std::string trace;
    for (const Op& op : *book.instructions.at(0).second)
        trace += std::string(trace.empty() ? "" : "; ") + std::string(op.a.name->name) + " " + op.text;
    return trace;
}

// A phrase over several records is unrolled when it is compiled: one member gets all the phrases
// before the next has its turn. "its name" becomes the member's own text, so for Duck, its name +
// "_Bench" gives "Duck_Bench".
TEST_F(MemberPhrases, EachMemberTakesThePhrasesInTurnInMemberOrderAndItsNameIsTheMembers) {
    struct Case {
        const char* row;
        const char* compiled;
    };
    const Case cases[] = {
        {"each member of Musicians_Circus2: \"idle\", skin its name",
         "Saxophoneer idle; Saxophoneer Saxophoneer; Sousaphoneer idle; Sousaphoneer Sousaphoneer; "
         "Trumpeteer idle; Trumpeteer Trumpeteer"},
        {"for Hippo, Duck: jumps to its name + \"_Bench\", \"waving\"",
         "Hippo Hippo_Bench; Hippo waving; Duck Duck_Bench; Duck waving"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const CompiledBook& book = Compile(std::string(kHeader) + "[instructions]\n\"00000000\": " + c.row +
                                           "\n[conditions]\n\"00000000\": Settings_Tandem\n");
        // Stops here on a fault, since the compiled operations are only worth comparing for a row
        // that was understood.
        ASSERT_EQ(Faults(book), "");
        EXPECT_EQ(Compiled(book), c.compiled);
    }
    // Runs a row as well as compiling it; the one acrobat looked at must show the effect of both
    // phrases.
    Run("each member of Acrobats_Circus2: snapped to Trapeze_Circus2, \"idle\"");
    EXPECT_EQ(books->Acrobat4->snappedTo() + " " + books->Acrobat4->state(), "Trapeze_Circus2 idle");
}

// Each faulty row must be reported with its place and reason. In the last case the message quotes
// "Saxophoneer dances", so the member has already been put in before the phrase is judged.
TEST_F(MemberPhrases, AFaultyMemberListOrPhraseNamesTheLine) {
    struct Case {
        const char* row;
        const char* fault;
    };
    const Case cases[] = {
        {"each member of Nobody_Circus2: on", "\"each member of\" names one category"},
        {"for Hippo Duck: on", "\"for\" lists names separated by commas"},
        {"for Hippo, Duck", "\"for\" is followed by its members, a colon and phrases"},
        {"each member of Musicians_Circus2: dances", "no phrase says this in \"Saxophoneer dances\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const CompiledBook& book = Compile(std::string(kHeader) + "[instructions]\n\"00000000\": " + c.row +
                                           "\n[conditions]\n\"00000000\": Settings_Tandem\n");
        // The row follows the header and the "[instructions]" line, which makes it the third line
        // of the table. Only a part of the report is compared, so further faults may stand beside
        // it.
        EXPECT_NE(Faults(book).find("Test.txt:3: " + std::string(c.fault)), std::string::npos) << Faults(book);
    }
}

TEST_F(MemberPhrases, SnappedToNothingAndTheTestsOfTheCircusAndBear) {
    // Snapped first, so that the condition is seen to be false before the phrase makes it true.
    books->Acrobat1->SetSnappedTo("Trapeze_Circus2");
    EXPECT_FALSE(Test("Acrobat1 is snapped to nothing"));
    Run("Acrobat1 snapped to nothing");
    EXPECT_EQ(books->Acrobat1->snappedTo(), "");
    EXPECT_TRUE(Test("Acrobat1 is snapped to nothing"));
    books->Frog5_Castle2->Disable();
    EXPECT_FALSE(Test("Frog5_Castle2 is on"));
    Run("Frog5_Castle2 on");
    EXPECT_TRUE(Test("Frog5_Castle2 is on"));
}

TEST_F(MemberPhrases, LettersWithoutSceneObjectsStillTurnOnAndStatic) {
    books->VaseWord_Castle2->Disable();
    // Although the phrase starts from 2, the whole word is expected to be on and "static"
    // afterwards, not just the letters from there.
    Run("letters of VaseWord_Castle2 from 2");
    EXPECT_TRUE(books->VaseWord_Castle2->AllEnabled());
    EXPECT_TRUE(books->VaseWord_Castle2->AreAllInState("static"));
}

using LoadedPhrases = BookRoomFixture;

// The room offers two places that differ only in whose name they carry: "Apple_Room" after the
// scene object at 4,1 and "Apple_Castle1_Room" after the record at -4,1. Ending at 4,1 shows that
// the scene object's name is used.
TEST_F(LoadedPhrases, ARightPickGoesToThePlaceNamedAfterItsSceneObject) {
    // The object "Apple" of the room "Castle1" is the record Apple_Castle1.
    Start("Castle1", EntityObject("Apple", 0, 0, {"bubble", "placed"}) + "," + PlaceObject("Apple_Room", 4, 1) +
                         "," + PlaceObject("Apple_Castle1_Room", -4, 1));
    // The event names the record and must be raised before the instruction, which has no other
    // word of what was picked.
    books->TriggerEvent(GameEvent("clicked", {"Apple_Castle1"}));
    Instruction("000001FA");
    EXPECT_EQ(Place("Apple"), "4,1");
    EXPECT_EQ(books->Apple_Castle1->state(), "placed");
}

}  // namespace
}  // namespace bookscripttest
