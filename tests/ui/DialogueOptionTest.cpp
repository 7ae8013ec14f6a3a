/*
 * Tests the choice between several lines offered in the same story step. Offers gather at the
 * presenter until the flow gate opens; the box then either plays a line or puts up one button for
 * each answer, and a tap settles the choice. While buttons stand, the interaction lock is held, so
 * each way out, by tap, cancel or skip, has to release it. The trace mixes frames and callbacks,
 * which makes the order of failures, typing and success visible.
 */
#include "ui/DialogueFixture.h"

#include <algorithm>

#include "core/Semaphore.h"
#include "dialogue/Dialogue.h"
#include "dialogue/SayLine.h"
#include "host/HostTypes.h"
#include "host/Log.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/LayoutElement.h"
#include "ui/DialogueOptionElementUI.h"

namespace dialoguetest {

// The box offers what the story says in one step as answer buttons: an "Options" container
// below the box and a button template with a text. Lines are offered through the spoken-line task on a
// running game, whose facade plays the click sound.
struct DialogueOptions : DialogueFixture {
    contenttest::TestContent* game = nullptr;
    host::Object* options = nullptr;

    void SetUp() override {
        DialogueFixture::SetUp();
        host::RegisterHostTypes();
        game = MakeContent();
        ASSERT_TRUE(RunUntilStarted(game));
        // An answer that is played ends by itself after a single frame of waiting, which keeps the
        // traces short.
        ui->_AutoAdvance = true;
        ui->_WaitTime = 0.1f;
        // Two or more offers become buttons, while a single one is played directly.
        box->LineSelectionMode = DialogueLineSelectionMode::ChooseExceptSingle;
        options = world->CreateObject("Options", box->GetObject());
        // The container starts inactive, and its active state is how Buttons() tells whether a
        // choice stands.
        options->SetActive(false);
        host::Object* button = world->CreateObject("OptionButton");
        button->SetActive(false);
        button->AddComponent<host::Button>();
        world->CreateObject("Label", button)->AddComponent<host::Text>();
        box->OptionTemplate = button;
        DisplayedLine::Create("Apple", "Ja", "0000002A", "");
        DisplayedLine::Create("Apple", "Nein", "0000002B", "");
        DisplayedLine::Create("Apple", "Gut", "0000002C", "");
    }
    // One spoken-line task of the current story step; its end is noted as the line's text and + or -.
    void Say(const std::string& id, int sortOrder = 0) {
        auto task = Scripting::Task::Create<Scripting::SayLine>();
        task->SetId(id);
        task->displaySettings.sortOrder = sortOrder;
        // An id that is not in the table is noted as the id itself, so a missing line can be
        // offered too.
        const std::string name = DisplayedLine::ById().count(id) ? DisplayedLine::ById().at(id)->text() : id;
        task->Run(*game, [this, name](bool ok, Scripting::Task&) { trace += name + (ok ? "+ " : "- "); });
    }
    // An offer straight to the presenter, whose callback is noted at once (the task notes in its next frame).
    void Offer(const std::string& id) {
        LinePtr line = DisplayedLine::ById().at(id);
        ui->AddOption(line, {}, Report(line->text()));
    }
    // Lets the presenter take up what has been offered so far; offers made later wait for the next
    // opening. The effect is read after a Step.
    void OpenGate() {
        Content::FlowLock().Block(*game);
        Content::FlowLock().Unblock(*game);
    }
    std::vector<host::Object*> Buttons() const {
        return options->ActiveInHierarchy() ? options->Children() : std::vector<host::Object*>{};
    }
    // The search includes inactive children, since a picture answer switches its text object off.
    static std::string Label(const host::Object* button) { return button->GetComponentInChildren<host::Text>(true)->text; }
    // A frame; the trace gets the answer buttons ("[Ja|Nein]") while they stand, else what the box shows.
    void Step() {
        world->Step(0.1f);
        std::string shown;
        for (host::Object* b : Buttons()) {
            shown += shown.empty() ? '[' : '|';
            shown += Label(b);
        }
        if (!shown.empty()) trace += shown + "] ";
        else trace += (box->visible() ? box->TextLine()->text : std::string(".")) + " ";
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Presses the first button with this text and stops there. A missing button is recorded as a
    // failure, and the test goes on so that its trace can still be compared.
    void Tap(const std::string& text) {
        for (host::Object* b : Buttons())
            if (Label(b) == text) return b->GetComponentInChildren<host::Button>(true)->Press();
        ADD_FAILURE() << "no button " << text;
    }
    bool Blocked() const { return Content::InteractionLock().IsLocked(); }
    // Lists each source on the game's object that has a clip, as output group and clip name,
    // whether or not it is still playing.
    std::vector<std::string> UiSounds() const {
        std::vector<std::string> out;
        for (auto* source : game->GetObject()->GetComponents<host::AudioSource>())
            if (source->clip) out.push_back(source->outputGroupName + ":" + source->clip->Name());
        return out;
    }
};

TEST_F(DialogueOptions, EachAnswerStandsAsOneButtonWithItsTextInDescendingSortOrder) {
    struct Case {
        std::vector<std::pair<std::string, int>> offers;
        std::string buttons;
    } cases[] = {
        {{{"0000002A", 0}, {"0000002B", 0}}, "[Ja|Nein] "},
        {{{"0000002A", 0}, {"0000002B", 5}, {"0000002C", 2}}, "[Nein|Gut|Ja] "},
        {{{"0000002C", -1}, {"0000002A", 0}, {"0000002B", 0}}, "[Ja|Nein|Gut] "},  // equal orders keep theirs
    };
    for (const Case& c : cases) {
        for (const auto& [id, order] : c.offers) Say(id, order);
        Step();
        OpenGate();
        // Removes the frame before the gate opened and anything the previous case left behind, so
        // only the frame with the buttons is compared.
        trace.clear();
        Step();
        EXPECT_EQ(trace, c.buttons) << c.buttons;
        // Clears the standing buttons; otherwise the next case's offers would join them.
        ui->Abort();
        Step();
    }
}

TEST_F(DialogueOptions, ATapPlaysTheChosenAnswerWhileTheOthersVanishAndFail) {
    WriteVoice("Click", 0.2f);
    ui->OptionClickSound = "DialogueAudio/Click";
    Say("0000002A");
    Say("0000002B");
    OpenGate();
    Step();
    EXPECT_TRUE(Blocked());  // the scene takes no taps while the child chooses
    EXPECT_FALSE(box->TextLine()->GetObject()->ActiveInHierarchy());  // no line text beside the answers
    Tap("Nein");
    EXPECT_EQ(UiSounds(), std::vector<std::string>{"UI:Click"});
    // The answer not chosen fails in this frame, and the chosen one starts typing in the same
    // frame.
    Step();
    EXPECT_TRUE(box->TextLine()->GetObject()->ActiveInHierarchy());
    Steps(7);
    // After the four typed frames the text stands for two more. The first "." is the frame in
    // which the box has closed, and the task reports Nein+ one frame later.
    EXPECT_EQ(trace, "[Ja|Nein] Ja- N Ne Nei Nein Nein Nein . Nein+ . ");
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(box->HasOptions());
}

TEST_F(DialogueOptions, WithoutRepeatingTheAnswerTheChoiceEndsAtOnceOthersFirst) {
    ui->_RepeatGivenAnswer = false;
    // Offered directly and not through tasks, so the callbacks land in the trace during the tap
    // and show their true order: the losers first, the chosen one last.
    Offer("0000002A");
    Offer("0000002B");
    Offer("0000002C");
    OpenGate();
    Step();
    Tap("Nein");
    Step();
    EXPECT_EQ(trace, "[Ja|Nein|Gut] Ja- Gut- Nein+ . ");
    EXPECT_FALSE(Blocked());
}

TEST_F(DialogueOptions, TheSelectionRuleDecidesBetweenPlayingAndChoosing) {
    struct Case {
        DialogueLineSelectionMode mode;
        bool force;
        int offered;
        std::string shown;
    } cases[] = {
        {DialogueLineSelectionMode::ChooseExceptSingle, true, 1, "J "},
        {DialogueLineSelectionMode::AlwaysChoose, true, 1, "[Ja] "},
        {DialogueLineSelectionMode::AlwaysChoose, false, 1, "J "},
        {DialogueLineSelectionMode::Random, true, 2, "picked "},
    };
    for (const Case& c : cases) {
        box->LineSelectionMode = c.mode;
        ui->_ForcePlayerInput = c.force;
        trace.clear();
        Say("0000002A");
        if (c.offered > 1) Say("0000002B");
        OpenGate();
        Step();
        // Either answer may be drawn. Both valid outcomes, the loser failing and the winner typing
        // its first letter, are folded into one word; anything else stays in the trace and fails
        // the comparison.
        if (c.offered > 1) trace = (trace == "Ja- N " || trace == "Nein- J ") ? "picked " : trace;
        EXPECT_EQ(trace, c.shown) << static_cast<int>(c.mode) << c.force;
        ui->Abort();
        Step();
    }
}

TEST_F(DialogueOptions, ALineOfferedTwiceInOneStepStandsOnce) {
    Say("0000002A");
    Say("0000002A");
    Say("0000002B");
    OpenGate();
    Step();
    Tap("Ja");
    Steps(5);
    // The doubled offer fails before the buttons appear, so the leading "Ja-" belongs to it and
    // the final "Ja+" to the one that stood.
    EXPECT_EQ(trace, "Ja- [Ja|Nein] Nein- J Ja Ja . Ja+ . ");
}

TEST_F(DialogueOptions, AnotherStepWhileTheChoiceStandsKeepsEachButtonOnce) {
    Say("0000002A");
    Say("0000002B");
    OpenGate();
    Step();
    // Opening the gate again without new offers must leave the standing buttons alone. The third
    // opening adds "Gut" behind them and does not build the first two again.
    OpenGate();
    Step();
    Say("0000002C");
    OpenGate();
    Step();
    EXPECT_EQ(trace, "[Ja|Nein] [Ja|Nein] [Ja|Nein|Gut] ");
}

TEST_F(DialogueOptions, ACancelTakesTheButtonsAwayWithoutCallbacksAndFreesTheScene) {
    Say("0000002A");
    Say("0000002B");
    OpenGate();
    Step();
    ui->Abort();
    Step();
    // No Ja- or Nein- appears: a cancel drops the answers silently, unlike skip mode, which
    // reports them as failed.
    EXPECT_EQ(trace, "[Ja|Nein] . ");
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(box->HasOptions());
    // The next choice starts clean.
    Say("0000002C");
    Say("0000002B");
    OpenGate();
    Step();
    EXPECT_EQ(trace, "[Ja|Nein] . [Gut|Nein] ");
}

TEST_F(DialogueOptions, SkipModeEndsAStandingChoiceWithTheAnswersDropped) {
    Offer("0000002A");
    Offer("0000002B");
    OpenGate();
    Step();
    Content::StartForceSkip();
    // In skip mode the line succeeds at once without being typed, after the standing answers have
    // been reported as dropped. All three callbacks come before the next frame.
    box->ShowLine(DisplayedLine::ById().at("0000002C"), {}, Report("skipped"));
    // Skip mode is static state, so it is ended here before the trace goes on and before other
    // tests run.
    Content::EndForcSkip();
    Step();
    EXPECT_EQ(trace, "[Ja|Nein] Ja- Nein- skipped+ . ");
    EXPECT_FALSE(Blocked());
}

TEST_F(DialogueOptions, AnAnswerMissingFromTheTableIsOneWarningAndTheOthersStillStand) {
    host::LogCapture capture;
    Say("0000002A");
    Say("000000FF");
    Say("0000002B");
    OpenGate();
    Step();
    // The missing line keeps its place between the others, with its id as label.
    EXPECT_EQ(trace, "[Ja|000000FF|Nein] ");
    const auto& lines = capture.Lines();
    // Counts warnings and errors alike, so a repeated message at either level would fail the test.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const host::LogLine& l) {
                  return l.level >= host::LogLevel::Warning && l.text.find("000000FF") != std::string::npos;
              }),
              1);
}

TEST_F(DialogueOptions, APictureAnswerShowsItsPictureInPlaceOfItsTextAndNamesAMissingOne) {
    // The picture is not among the files written here, so loading fails. The answer still gets its
    // image child and hides its text, and the error names both the path and the line.
    DisplayedLine::Create("Apple", "Daumen hoch", "0000002D", "")->showImage = "Daumen";
    host::LogCapture capture;
    Say("0000002D");
    Say("0000002A");
    OpenGate();
    Step();
    host::Object* picture = Buttons().at(0);
    EXPECT_FALSE(picture->GetComponentInChildren<host::Text>(true)->GetObject()->ActiveSelf());
    // Stops the test here if the child is missing, because the lines below dereference it.
    ASSERT_NE(picture->FindChild("Image"), nullptr);
    EXPECT_TRUE(picture->FindChild("Image")->GetComponent<host::Image>()->preserveAspect);
    EXPECT_EQ(picture->FindChild("Image")->GetComponent<host::LayoutElement>()->preferredHeight, 50);
    EXPECT_TRUE(capture.Contains(host::LogLevel::Error,
                                 "Could not load image 'DialogueImages/Daumen' for the option of line '0000002D'."));
    EXPECT_EQ(Label(Buttons().at(1)), "Ja");
}

// The phone's answer button: given its step it shows the table text of the step's line.
TEST_F(DialogueOptions, AnAnswerElementShowsTheTableTextOfItsStep) {
    host::Object* answer = world->CreateObject("Answer");
    answer->AddComponent<host::Button>();
    host::Text* label = world->CreateObject("Label", answer)->AddComponent<host::Text>();
    auto* element = answer->AddComponent<DialogueOptionElementUI>();
    auto* step = world->CreateObject("Step")->AddComponent<DialogueLine>();
    element->dialogueUI(ui);
    // The unknown id comes second on purpose: the label already reads "Nein" and has to be
    // emptied, not left as it was.
    for (auto [id, shown] : {std::pair{"0000002B", "Nein"}, {"000000FF", ""}}) {
        step->SpokenLineId = id;
        // The id is set before the step is handed over, and giving the same step again refreshes
        // the label.
        element->dialogueLine(step);
        EXPECT_EQ(label->text, shown) << id;
    }
    EXPECT_EQ(element->dialogueLine(), step);
    EXPECT_EQ(element->dialogueUI(), ui);
    EXPECT_EQ(element->button(), answer->GetComponent<host::Button>());
}

}  // namespace dialoguetest
