/*
 * Plays a default line as the answer to an event and checks when the event's continuation runs.
 * Listen returns whether the line answers; if it does, the presenter types the line and the
 * continuation is called at its end. The last test covers dialogue nodes and steps outside a flow.
 */
#include "ui/DialogueFixture.h"

#include "dialogue/Dialogue.h"

namespace dialoguetest {

// A default line for taps on the apple, in a running game.
struct DefaultLines : DialogueFixture {
    contenttest::TestContent* game = nullptr;
    DefaultLine* fallback = nullptr;

    void SetUp() override {
        DialogueFixture::SetUp();
        game = MakeContent();
        ASSERT_TRUE(RunUntilStarted(game));
        // The line ends without a tap, and as text only it needs no voice clip.
        ui->_AutoAdvance = true;
        ui->mediaType(DialogueLineMediaType::Text);
        DisplayedLine::Create("Apple", "Nein", "0000002A", "");
        fallback = world->CreateObject("AppleDefault")->AddComponent<DefaultLine>();
        fallback->_Event = GameEvent("clicked", {"Apple"});
        fallback->spokenLineId = "0000002A";
    }
};

TEST_F(DefaultLines, AMatchingEventPlaysTheLineAtOnceAndGoesOnWhenItEnds) {
    EXPECT_FALSE(fallback->Listen(GameEvent("clicked", {"Pear"}), [this] { trace += "after "; }));
    EXPECT_TRUE(fallback->Listen(GameEvent("clicked", {"Apple"}), [this] { trace += "after "; }));
    EXPECT_TRUE(fallback->isPlaying());
    Frames(8);
    // Four frames type the word, three cover the 0.3 s wait, and the eighth reports the end and
    // shows the box hidden.
    EXPECT_EQ(trace, "N Ne Nei Nein Nein Nein Nein after . ");
    EXPECT_FALSE(fallback->isPlaying());
    fallback->spokenLineId = "00000099";  // not in the table: does not answer
    EXPECT_FALSE(fallback->Listen(GameEvent("clicked", {"Apple"}), [this] { trace += "never "; }));
}

TEST_F(DefaultLines, PreventDefaultDropsTheEventsDefaultActionAfterTheLine) {
    fallback->PreventDefault = true;
    game->OverrideDefaultEventAction([this] { trace += "default "; });
    ASSERT_TRUE(game->HasDefaultAction());
    // The continuation looks at the default action itself, so the trace shows that it was already
    // dropped when the event goes on.
    fallback->Listen(GameEvent("clicked", {"Apple"}), [this] { trace += game->HasDefaultAction() ? "kept " : "dropped "; });
    Frames(8);
    EXPECT_NE(trace.find("dropped"), std::string::npos);
    EXPECT_EQ(fallback->priority(), -GameEvent("clicked", {"Apple"}).abstractionLevel() - 200);
}

TEST_F(DefaultLines, ADialogueStartsNothingAndFindsTheDefaultPresenterForAnUnknownName) {
    auto* dialogue = world->CreateObject("Talk")->AddComponent<Dialogue>();
    dialogue->UIName = "Nirgends";
    EXPECT_TRUE(dialogue->Play([this] { trace += "called "; }));
    EXPECT_EQ(trace, "");
    auto* step = world->CreateObject("Step")->AddComponent<DialogueLine>();
    EXPECT_EQ(step->GetString("CorrectAnswer"), "");
    EXPECT_FALSE(step->HasParasite("CorrectAnswer"));
    EXPECT_EQ(step->line(), nullptr);
    // The step looks its line up by the current id: null without one, the table's entry as soon as
    // it is set.
    step->SpokenLineId = "0000002A";
    EXPECT_EQ(step->line()->text(), "Nein");
}

}  // namespace dialoguetest
