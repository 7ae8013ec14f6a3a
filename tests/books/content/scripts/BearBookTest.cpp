// The bear book's own tables in a small castle: what its set-ups and scripts leave in the world.
#include <string>

#include "BookRoomFixture.h"
#include "core/content/GameEvent.h"

namespace bookscripttest {
namespace {

// The six letter places in a row, and the letters of the words that the tests look at, elsewhere.
std::string LetterRoom() {
    // Every object ends with a comma except the last, so the pieces join into one valid JSON list
    // of children.
    std::string objects;
    for (int k = 1; k <= 6; ++k) objects += PlaceObject("Letter" + std::to_string(k) + "_Room", k, 3) + ",";
    // The letters start at -5,-3, away from the row at y 3, so a letter found in the row was put
    // there by the script under test.
    for (const char* letter : {"F_Castle2", "R_Castle2", "U_Castle2", "S_Castle2", "C_Castle2", "H_Castle2",
                               "A_Castle2", "E_Castle2", "O_Castle2", "FrogLetterDrop_Castle2"})
        objects += EntityObject(letter, -5, -3, {"idle", "static"}) + ",";
    return objects + PlaceObject("Magic_Spawn", 0, 0);
}

// Joins the letters' places with single spaces in the order asked. A letter without a scene object
// adds "none" and keeps its turn in the text.
std::string Places(BookRoomFixture& f, std::initializer_list<const char*> letters) {
    std::string places;
    for (const char* letter : letters) places += (places.empty() ? "" : " ") + f.Place(letter);
    return places;
}

using BearBook = BookRoomFixture;

TEST_F(BearBook, TheVaseSetUpLaysItsFourLettersOnTheMiddlePlaces) {
    Start("Castle2", LetterRoom());
    // The rabbit is switched off first, so finding it enabled afterwards shows that the set-up did
    // it.
    books->Rabbit_Castle2->Disable();
    SetUpOf("KALMO_Vase");
    EXPECT_EQ(Places(*this, {"H_Castle2", "A_Castle2", "S_Castle2", "E_Castle2"}), "2,3 3,3 4,3 5,3");
    for (AbstractEntityContent* letter : {books->H_Castle2.get(), books->A_Castle2.get(), books->S_Castle2.get(),
                                          books->E_Castle2.get()})
        EXPECT_TRUE(letter->IsEnabled() && letter->state() == "static") << letter->name();
    EXPECT_EQ(books->LastKALMOScene, "KALMO_Vase") << "the seventh scene's phrases, with the vase's bookmark";
    EXPECT_TRUE(books->Rabbit_Castle2->IsEnabled() && books->Frog6_Castle2->IsEnabled());
    EXPECT_EQ(books->Kalmo->state(), "static");
}

TEST_F(BearBook, MoreFrogsPutsTheOOnTheDropWhereTheUStood) {
    Start("Castle2", LetterRoom());
    SetUpOf("KALMO_MoreFrogs");
    // Place k stands at x = k, so the jump from 2,3 to 4,3 is the empty third place, where the
    // drop must then be found.
    EXPECT_EQ(Places(*this, {"F_Castle2", "R_Castle2", "S_Castle2", "C_Castle2", "H_Castle2"}), "1,3 2,3 4,3 5,3 6,3");
    EXPECT_FALSE(books->U_Castle2->IsEnabled());
    EXPECT_TRUE(books->O_Castle2->IsEnabled());
    EXPECT_EQ(books->O_Castle2->snappedTo(), "FrogLetterDrop_Castle2");
    EXPECT_EQ(Place("FrogLetterDrop_Castle2"), "3,3");
}

TEST_F(BearBook, TheAWordGameIsWonAtExactlyThreeRightPicks) {
    Start("Castle2", LetterRoom());
    // The leftover count of 5 makes the leading 0 in the trace prove that the set-up resets it.
    books->Kalmo_AWordsClicked.Integer(5);
    SetUpOf("KALMO_AWord");
    std::string trace = std::to_string(books->Kalmo_AWordsClicked.Integer());
    // The fourth pick goes one past the goal: the condition holds at a count of three and fails
    // again at four, so it tests for equality, not for "at least".
    for (int pick = 1; pick <= 4; ++pick) {
        books->TriggerEvent(GameEvent("clicked", {"Apple_Castle1"}));
        Instruction("000001FA");
        trace += std::string(" ") + (Condition("0000006B") ? "won" : "no");
    }
    EXPECT_EQ(trace, "0 no no won no");
    EXPECT_EQ(books->Apple_Castle1->state(), "placed");
}

TEST_F(BearBook, EachMoreFrogsKeyConjuresTheNextFrogFromTheSixthDown) {
    Start("Castle2", LetterRoom());
    SetUpOf("KALMO_MoreFrogs");
    // One sign per condition, with "00000070" asked first and the rest in key order. Keep this
    // order, as the expected text depends on it.
    const auto frogs = [&] {
        std::string on;
        for (const char* key : {"00000070", "0000006C", "0000006D", "0000006E", "0000006F"})
            on += Condition(key) ? "+" : "-";
        return on;
    };
    std::string trace = frogs();
    for (const char* key : {"0000020B", "0000020C", "0000020D", "0000020E", "0000020F"}) {
        Instruction(key);
        trace += " " + frogs();
    }
    // Each key turns on one more condition from the left and leaves the earlier ones on, from five
    // minuses to five pluses.
    EXPECT_EQ(trace, "----- +---- ++--- +++-- ++++- +++++");
    EXPECT_EQ(books->MagicCloud_Castle2->state(), "good");
}

}  // namespace
}  // namespace bookscripttest
