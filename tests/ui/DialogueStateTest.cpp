// The speaker presenter runs while a speaker's line plays, so saving, the idle timer, waits for the end of
// the dialogue and idle animations see speaker lines.
#include "ui/DialogueFixture.h"

#include "core/Neighbours.h"
#include "story/WaitTasks.h"
#include "ui/UserInterface.h"

namespace dialoguetest {

struct DialogueState : DialogueFixture {
    int ended = 0;
    void SetUp() override {
        DialogueFixture::SetUp();
        DialogueUI::DialogueEnded().Add(*ui, [this] { ++ended; });
    }
    // What the presenter reports now: "running Pirka" or "idle", with the end events so far.
    std::string State() const {
        std::string speakers;
        for (const std::string& s : ui->currentSpeakers()) speakers += " " + s;
        return std::string(DialogueUI::IsRunning() ? "running" : "idle") + speakers + " ended " +
               std::to_string(ended);
    }
    LinePtr Spoken(const std::string& id, const std::string& text) {
        return DisplayedLine::Create("Pirka", text, id, "");
    }
};

TEST_F(DialogueState, ALineRunsThePresenterUntilItEndsAndThenRaisesTheEndOnce) {
    EXPECT_EQ(State(), "idle ended 0");
    box->ShowLine(Spoken("1", "Hallo"), {}, Report("line"));
    Frames(2);
    EXPECT_EQ(State(), "running Pirka ended 0");
    EXPECT_TRUE(UserInterface::AnyDialoguePlaying());
    EXPECT_TRUE(UserInterface::DialoguePreventsSaving());
    box->SkipLine();
    Frames(3);
    EXPECT_EQ(trace.substr(trace.size() - 8), "line+ . ");
    EXPECT_EQ(State(), "idle ended 1");
    EXPECT_FALSE(UserInterface::AnyDialoguePlaying());
}

TEST_F(DialogueState, ALineTheEndOfAnotherStartsKeepsTheDialogueRunning) {
    box->ShowLine(Spoken("1", "Hallo"), {}, [this](bool) { box->ShowLine(Spoken("2", "Ja"), {}, Report("second")); });
    Frames(1);
    box->SkipLine();
    Frames(3);
    EXPECT_EQ(State(), "running Pirka ended 0");
    box->SkipLine();
    Frames(3);
    EXPECT_EQ(State(), "idle ended 1");
}

TEST_F(DialogueState, AnAbortedOrDestroyedLineEndsTheDialogue) {
    box->ShowLine(Spoken("1", "Hallo"), {}, Report("line"));
    Frames(1);
    ui->Abort();
    EXPECT_EQ(State(), "idle ended 1");
    box->ShowLine(Spoken("2", "Ja"), {}, Report("line"));
    Frames(1);
    box->GetObject()->Destroy();
    world->Step(0.1f);  // its end is heard when it is destroyed at the frame's end
    EXPECT_EQ(State(), "idle ended 2");
}

TEST_F(DialogueState, AWaitForTheEndOfTheDialogueWaitsForTheSpeakersLine) {
    box->ShowLine(Spoken("1", "Hallo"), {}, nullptr);
    auto wait = Scripting::When::EndOfDialogue();
    bool done = false;
    wait->Run(*ui, [&](bool, Scripting::Task&) { done = true; });
    Frames(3);
    EXPECT_FALSE(done);
    box->SkipLine();
    Frames(4);
    EXPECT_TRUE(done);
}

TEST_F(DialogueState, TheSpeechPresenterTellsTheElementContractsSubscribersOfItsVisibility) {
    IInterfaceElement& element = *ui;
    std::string heard;
    element.VisibilityChange.Add(*box, [&](IInterfaceElement&, bool shown) { heard += shown ? "shown " : "hidden "; });
    ui->Hide(false);
    ui->Show(false);
    EXPECT_EQ(heard, "hidden shown ");
}

}  // namespace dialoguetest
