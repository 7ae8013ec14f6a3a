/*
 * Plays quizzes through a QuizUI assembled in code and compares what a child would see, written as
 * one string. LoadQuiz wires a base quiz of two questions, which a test can extend with more steps
 * and wires, and Start begins it and counts its end. From there the tests alternate a click on an
 * answer with a tap on an explanation, and step past the answer's flash in between. Tests that
 * play several quizzes in a row destroy the loaded flow and step once before loading the next.
 */
#include "ui/ConversationFixture.h"

#include "core/input/OrbelInput.h"
#include "host/Log.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "ui/QuizUI.h"
#include "ui/ScreenFader.h"

namespace conversationtest {
namespace {

// A quiz panel with a question label, three answer buttons, an explanation panel with its labels and right
// and wrong indicators, and the confirmation of a right answer, stepped at 0.1 s.
struct Quiz : ConversationFixture {
    QuizUI* quiz = nullptr;
    QuizExplanation* explanation = nullptr;
    // Same buttons in the same order as the quiz's own list, so an index means the same answer in
    // both. A test that shortens one list shortens the other as well.
    std::vector<QuizAnswerButton*> buttons;
    // Raised by the callback Start passes in. Tests that start several quizzes and check it set it
    // back to 0 before each.
    int ended = 0;

    void SetUp() override {
        ConversationFixture::SetUp();
        host::Object* root = world->CreateObject("Quiz");
        // SetUp does not switch the panel on again: a quiz has to show itself when it starts, and
        // reads as "." until then.
        root->SetActive(false);
        quiz = root->AddComponent<QuizUI>();
        auto* question = world->CreateObject("Question", root)->AddComponent<QuizQuestionUI>();
        world->CreateObject("Label", question->GetObject())->AddComponent<host::Text>();
        quiz->QuestionUI = question;
        // Objects for the question phase; ActiveInExplainer below is its counterpart. ShowsPanel()
        // tells the two phases apart by whether the explanation panel is active.
        quiz->ActiveInQuestion = {question->GetObject()};
        // One button more than the base quiz's questions have answers, so a button without an
        // answer must stay hidden. The Image carries the coloured flash, the Label the answer's
        // text.
        for (int i = 0; i < 3; ++i) {
            host::Object* b = world->CreateObject("Answer" + std::to_string(i), root);
            b->AddComponent<host::Button>();
            b->AddComponent<host::Image>();
            world->CreateObject("Label", b)->AddComponent<host::Text>();
            buttons.push_back(b->AddComponent<QuizAnswerButton>());
            quiz->AnswerButtons.push_back(buttons.back());
        }
        host::Object* panel = world->CreateObject("Explanation", root);
        explanation = panel->AddComponent<QuizExplanation>();
        auto label = [&](const char* name) { return world->CreateObject(name, panel)->AddComponent<host::Text>(); };
        explanation->QuestionRepeatLabel = label("Question");
        explanation->AnswerRepeatLabel = label("Answer");
        explanation->ExplainerLabel = label("Text");
        explanation->RightAnswerIndicator = world->CreateObject("Right", panel);
        explanation->WrongAnswerIndicator = world->CreateObject("Wrong", panel);
        quiz->ExplainerUI = explanation;
        quiz->ActiveInExplainer = {panel};
        host::Object* confirmation = world->CreateObject("RightAnswer", root);
        // Starts hidden; Shows() reads "Richtig! " from this object being active, so it has to be
        // the quiz that switches it on.
        confirmation->SetActive(false);
        quiz->RightAnswerConfirmation = confirmation;
        // Id, speaker, text. The speaker marks the part a line plays: question, answer or
        // explanation.
        Lines({{"Q1", "QuizMaster", "Wie viele Beine hat Pip?"},
               {"A1", "Answer", "Zwei"},
               {"A2", "Answer", "Vier"},
               {"A3", "Answer", "Sechs"},
               {"E1", "Explainer", "Vögel haben zwei Beine."},
               {"Q2", "QuizMaster", "Welche Farbe hat der Ball?"},
               {"B1", "Answer", "Rot"},
               {"B2", "Answer", "Blau"},
               {"Q3", "QuizMaster", "Wo steht der Tresor?"},
               {"C1", "Answer", "In der Küche"}});
    }
    // Q1 {A1 right, A2} -> E1 -> Q2 {B1, B2}; B1 and B2 lead to nothing.
    void LoadQuiz(std::vector<std::string> moreWires = {}, std::vector<Step> moreSteps = {}) {
        std::vector<Step> steps{{"Q1", "Q1"}, {"A1", "A1"}, {"A2", "A2"}, {"E1", "E1"},
                                {"Q2", "Q2"}, {"B1", "B1"}, {"B2", "B2"}};
        steps.insert(steps.end(), moreSteps.begin(), moreSteps.end());
        // Both answers to Q1 lead to the same explanation, so its "+" or "-" depends on the tapped
        // answer and not on the branch. Additional wires are appended, which lets a test carry on
        // from B1 or B2.
        std::vector<std::string> wires{"Q.in0 -> Q/Q1.in0",  "Q/Q1.out0 -> Q/A1.in0", "Q/Q1.out0 -> Q/A2.in0",
                                       "Q/A1.out0 -> Q/E1.in0", "Q/A2.out0 -> Q/E1.in0", "Q/E1.out0 -> Q/Q2.in0",
                                       "Q/Q2.out0 -> Q/B1.in0", "Q/Q2.out0 -> Q/B2.in0"};
        wires.insert(wires.end(), moreWires.begin(), moreWires.end());
        LoadFlow(host::Json::array({DialogueNode("Q", "Quiz", steps)}), wires);
        // Set on the loaded line, so it has to follow LoadFlow. A1 is the one answer flagged here;
        // a test that needs another right answer flags it after this call.
        At("Q/A1")->SetString("CorrectAnswer", "True");
    }
    void Start() {
        quiz->StartDialogue(At<Dialogue>("Q"), [this] { ++ended; });
        // One step after the start, so that Shows() finds the first question on the panel.
        world->Step(0.1f);
    }
    // What the child sees: "." hidden; "E<answer>|<explanation>+/-" an explanation; else the question and
    // the answers on the active buttons; "Richtig! " before either while a right answer is confirmed.
    std::string Shows() const {
        // Tested first, because the labels keep their texts while the panel is hidden and prove
        // nothing about what is visible.
        if (!quiz->visible()) return ".";
        if (quiz->RightAnswerConfirmation.Get()->ActiveInHierarchy()) return "Richtig! " + ShowsPanel();
        return ShowsPanel();
    }
    std::string ShowsPanel() const {
        // An active explanation wins over the question. With "Vier" tapped it reads "EVier|Vögel
        // haben zwei Beine.-"; the sign comes from the right indicator alone.
        if (explanation->GetObject()->ActiveInHierarchy())
            return "E" + explanation->RepeatedAnswer() + "|" + explanation->ExplainerText() +
                   (explanation->RightAnswerIndicator.Get()->ActiveSelf() ? "+" : "-");
        std::string out = quiz->QuestionUI.Get()->text() + " [";
        // Hidden buttons are left out, so a leftover answer from an earlier question would show up
        // here: "[Rot;Blau;]" must hold exactly the current ones.
        for (auto* b : buttons)
            if (b->GetObject()->ActiveSelf()) out += b->text() + ";";
        return out + "]";
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(0.1f);
    }
    // Holds the pointer down for one step and then lets go without stepping, so the release counts
    // from the next step on and the following call is a new press.
    void Tap() {
        OrbelInput::UpdatePointer({0, 0}, true, false);
        world->Step(0.1f);
        OrbelInput::UpdatePointer({0, 0}, false, false);
    }
    // The flash ends near its colour: its last frame paints at 0.4 of 0.5 s.
    char TintOf(int button) const {
        // Sorts the colour with some room, as a flash does not quite reach its full colour. White
        // means the button was not flashed; a colour in between gives '?' and fails the
        // comparison.
        const host::Color c = buttons[button]->feedbackImage()->color;
        if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) return 'w';
        if (c.r > 0.9f && c.g < 0.3f && c.b < 0.3f) return 'r';
        if (c.g > 0.9f && c.r < 0.3f && c.b < 0.3f) return 'g';
        return '?';
    }
};

TEST_F(Quiz, RunsQuestionsAnswersAndExplanationsToItsEndAndCallsBackOnce) {
    LoadQuiz();
    EXPECT_EQ(Shows(), ".");
    Start();
    std::string trace = Shows() + " ";
    buttons[1]->HandleClick();  // "Vier", wrong
    // Six steps are 0.6 s, enough to get past the flash of 0.5 s to the next screen.
    Frames(6);
    trace += Shows() + " ";
    EXPECT_EQ(explanation->RepeatedQuestion(), "Wie viele Beine hat Pip?");
    Tap();
    trace += Shows() + " ";
    buttons[0]->HandleClick();  // "Rot"; nothing follows
    Frames(6);
    trace += Shows();
    EXPECT_EQ(trace, "Wie viele Beine hat Pip? [Zwei;Vier;] EVier|Vögel haben zwei Beine.- "
                     "Welche Farbe hat der Ball? [Rot;Blau;] .");
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(At<Dialogue>("Q")->isPlaying());
    // Ending a quiz that is already over must not run the callback a second time.
    quiz->EndDialogue();
    EXPECT_EQ(ended, 1);
}

// A right answer says so in words until the quiz goes on, also when it leads straight to the next
// question; an explanation shows its own verdict, and a wrong answer is never confirmed.
TEST_F(Quiz, ARightAnswerIsConfirmedUntilTheQuizGoesOn) {
    // Makes B1 lead to a third question without an explanation in between, the case in which the
    // confirmation has no other screen to give way to.
    LoadQuiz({"Q/B1.out0 -> Q/Q3.in0", "Q/Q3.out0 -> Q/C1.in0"}, {{"Q3", "Q3"}, {"C1", "C1"}});
    At("Q/B1")->SetString("CorrectAnswer", "true");
    Start();
    std::string trace;
    // Looks twice after each click: one step in, while the old question is still up and a right
    // answer is confirmed, and again after the flash, when the confirmation must be gone.
    auto answer = [&](int button) {
        buttons[button]->HandleClick();
        world->Step(0.1f);
        trace += Shows() + " / ";
        Frames(6);
        trace += Shows() + "\n";
    };
    answer(0);  // "Zwei", right: the explanation
    Tap();
    answer(0);  // "Rot", right: straight to the third question
    // C1 carries no flag and so counts as wrong: the first look shows the question without
    // "Richtig! ", the second the end.
    answer(0);  // "In der Küche", wrong: the end
    EXPECT_EQ(trace,
              "Richtig! Wie viele Beine hat Pip? [Zwei;Vier;] / EZwei|Vögel haben zwei Beine.+\n"
              "Richtig! Welche Farbe hat der Ball? [Rot;Blau;] / Wo steht der Tresor? [In der Küche;]\n"
              "Wo steht der Tresor? [In der Küche;] / .\n");
    EXPECT_EQ(ended, 1);
}

TEST_F(Quiz, OnlyAnAnswerWhoseFlagReadsTrueIsCorrect) {
    LoadQuiz();
    DialogueLine* line = At("Q/A2");
    // Upper and lower case do not matter, but the word has to be "true"; "yes", "1" and an empty
    // value count as wrong.
    const std::vector<std::pair<const char*, bool>> cases{
        {"true", true}, {"TRUE", true}, {"True", true}, {"yes", false}, {"", false}, {"1", false}};
    for (const auto& [value, correct] : cases) {
        line->SetString("CorrectAnswer", value);
        EXPECT_EQ(quiz->IsCorrect(*line), correct) << value;
    }
    EXPECT_FALSE(quiz->IsCorrect(*At("Q/B1"))) << "no flag at all";
}

TEST_F(Quiz, AWrongTapFlashesRedAndUnderCorrectAfterWrongTheCorrectAnswerGreenAfterIt) {
    // The mode is set before each start. The first round leaves its quiz in the explanation, so
    // the second also relies on Start bringing the question back; otherwise the loop below would
    // count no frames.
    for (auto mode : {QuizUI::AnswerHighlightMode::OnlyClicked, QuizUI::AnswerHighlightMode::CorrectAfterWrong}) {
        SCOPED_TRACE(static_cast<int>(mode));
        LoadQuiz();
        quiz->HighlightMode = mode;
        Start();
        buttons[1]->HandleClick();
        buttons[0]->HandleClick();  // during the flash: ignored
        int frames = 0;
        // Counts the steps until the explanation appears. The limit of 30 turns a quiz that hangs
        // into a failed comparison instead of an endless loop.
        while (!explanation->GetObject()->ActiveInHierarchy() && frames < 30) {
            world->Step(0.1f);
            ++frames;
        }
        const bool both = mode == QuizUI::AnswerHighlightMode::CorrectAfterWrong;
        EXPECT_EQ(std::string() + TintOf(0) + TintOf(1), both ? "gr" : "wr");
        // One flash lasts 0.5 s, five frames. With the correct answer shown afterwards a second
        // flash follows the first, which makes ten.
        EXPECT_EQ(frames, both ? 10 : 5);
        world->FindObject("Flow")->Destroy();
        world->Step(0.1f);
    }
}

TEST_F(Quiz, AnswersBeyondTheButtonsAreDroppedWithAWarning) {
    // A third answer on Q1, while the two lines below leave the quiz two buttons. The order of the
    // wires decides which one is dropped: A3, the last.
    LoadQuiz({"Q/Q1.out0 -> Q/A3.in0"}, {{"A3", "A3"}});
    quiz->AnswerButtons.pop_back();
    buttons.pop_back();
    // In place before the start, as the warning comes while the first question is being filled.
    host::LogCapture capture;
    Start();
    EXPECT_EQ(Shows(), "Wie viele Beine hat Pip? [Zwei;Vier;]");
    EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "There were more awnsers than buttons skipping additional awnsers"));
}

// Every question starts from clean buttons, and a question straight after an answer is a question: the
// quiz's speakers are no entity records, so comparing records would take it for an explanation.
TEST_F(Quiz, EachQuestionClearsTheButtonsAndTheCorrectAnswerItDoesNotFill) {
    LoadQuiz({"Q/B2.out0 -> Q/Q3.in0", "Q/Q3.out0 -> Q/C1.in0"}, {{"Q3", "Q3"}, {"C1", "C1"}});
    At("Q/B2")->SetString("CorrectAnswer", "true");
    Start();
    // The current correct answer is the button and not the line: A1 sits on the first button, and
    // in the next question B2 on the second.
    EXPECT_EQ(quiz->CurrentCorrectAnswer(), buttons[0]);
    buttons[0]->HandleClick();
    Frames(6);
    Tap();
    EXPECT_EQ(quiz->CurrentCorrectAnswer(), buttons[1]);
    buttons[1]->HandleClick();  // "Blau" leads straight to the next question
    Frames(6);
    EXPECT_EQ(Shows(), "Wo steht der Tresor? [In der Küche;]");
    // The third question has no flagged answer, so the button remembered from the question before
    // has to be forgotten. It also has a single answer, so the second button must let go of
    // "Blau".
    EXPECT_EQ(quiz->CurrentCorrectAnswer(), nullptr);
    EXPECT_EQ(buttons[1]->currentLine(), nullptr);
    EXPECT_EQ(ended, 0);
}

// A question whose condition is false is not asked: the quiz goes on with the question after it, past its
// answers and explanation; with none left it ends, and a quiz with every question gated off ends at once.
TEST_F(Quiz, AQuestionIsAskedOnlyWhenItsConditionHolds) {
    // Two conditions with fixed results; the cases below attach them to questions by name.
    game->AddConditionScript("Found", [] { return true; });
    game->AddConditionScript("Missed", [] { return false; });
    struct Case {
        std::vector<std::pair<const char*, const char*>> conditions;  // question, condition
        std::string shown;  // tapping the first answer and every explanation
        const char* warning = nullptr;
    };
    // An empty condition counts as none. A gated Q1 takes its answers and E1 with it, so the quiz
    // opens at Q2; a gated Q2 leads from E1 to Q3. A name that is neither script nor record acts
    // as not fulfilled and is warned about.
    const std::vector<Case> cases{
        {{{"Q2", "Found"}, {"Q3", ""}},
         "Wie viele Beine hat Pip? [Zwei;Vier;] EZwei|Vögel haben zwei Beine.+ Welche Farbe hat der Ball? [Rot;Blau;] "
         "Wo steht der Tresor? [In der Küche;] ."},
        {{{"Q1", "Missed"}}, "Welche Farbe hat der Ball? [Rot;Blau;] Wo steht der Tresor? [In der Küche;] ."},
        {{{"Q2", "Missed"}}, "Wie viele Beine hat Pip? [Zwei;Vier;] EZwei|Vögel haben zwei Beine.+ Wo steht der Tresor? [In der Küche;] ."},
        {{{"Q3", "Missed"}}, "Wie viele Beine hat Pip? [Zwei;Vier;] EZwei|Vögel haben zwei Beine.+ Welche Farbe hat der Ball? [Rot;Blau;] ."},
        {{{"Q2", "Missed"}, {"Q3", "Missed"}}, "Wie viele Beine hat Pip? [Zwei;Vier;] EZwei|Vögel haben zwei Beine.+ ."},
        {{{"Q1", "Missed"}, {"Q2", "Missed"}, {"Q3", "Missed"}}, "."},
        {{{"Q2", "Vergessen"}}, "Wie viele Beine hat Pip? [Zwei;Vier;] EZwei|Vögel haben zwei Beine.+ Wo steht der Tresor? [In der Küche;] .",
         "names the condition 'Vergessen', which is no condition script and no record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Joins both answers of Q2 to Q3, so there are three questions in a row and a skipped one
        // has a successor to go on to.
        LoadQuiz({"Q/B1.out0 -> Q/Q3.in0", "Q/B2.out0 -> Q/Q3.in0", "Q/Q3.out0 -> Q/C1.in0"}, {{"Q3", "Q3"}, {"C1", "C1"}});
        // Conditions sit on the loaded lines and have to be there before the start, since the
        // first question may be gated too.
        for (const auto& [question, condition] : c.conditions) At("Q/" + std::string(question))->SetString("Condition", condition);
        host::LogCapture capture;
        ended = 0;
        Start();
        Frames(12);
        std::string trace = Shows();
        // The longest case needs four further steps: explanation, second question, third question,
        // end. The limit of 8 stops a quiz that does not end, and its longer trace then fails the
        // comparison.
        for (int step = 0; step < 8 && quiz->visible(); ++step) {
            if (explanation->GetObject()->ActiveInHierarchy()) Tap();
            else buttons[0]->HandleClick();
            Frames(6);
            trace += ' ';
            trace += Shows();
        }
        EXPECT_EQ(trace, c.shown);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(capture.Count(host::LogLevel::Error), 0u);
        // Cases without an expected text must stay free of warnings, the empty condition among
        // them.
        EXPECT_EQ(capture.Count(host::LogLevel::Warning), c.warning ? 1u : 0u);
        if (c.warning) {
            EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, c.warning));
        }
        world->FindObject("Flow")->Destroy();
        world->Step(0.1f);
    }
}

TEST_F(Quiz, AQuizThatCannotStartEndsAtOnceWithTheScreenFadedIn) {
    auto* fader = world->CreateObject("Fader")->AddComponent<ScreenFader>();
    // A fully transparent overlay is the faded-in state, which the quiz has to come back to.
    world->CreateObject("Overlay", fader->GetObject())->AddComponent<host::Image>()->color = host::Color{0, 0, 0, 0};
    // The first case has two wires leaving the entry, so the opening is ambiguous; the second
    // starts on an answer with no question before it.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"Q.in0 -> Q/Q1.in0", "Q.in0 -> Q/A1.in0"}, "Quiz Q needs to start with one Possible option"},
        {{"Q.in0 -> Q/A1.in0"}, "Could not find inital Questions and awnsers for Quiz."}};
    for (const auto& [wires, error] : cases) {
        LoadFlow(host::Json::array({DialogueNode("Q", "Quiz", {{"Q1", "Q1"}, {"A1", "A1"}})}), wires);
        host::LogCapture capture;
        ended = 0;
        Start();
        // Leaves 2.5 s for any fade to finish before the screen is checked.
        Frames(25);
        EXPECT_TRUE(capture.Contains(host::LogLevel::Error, error));
        // The callback comes in spite of the error, exactly once, so whoever waits for the quiz
        // can go on.
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(Shows(), ".");
        EXPECT_TRUE(ScreenFader::isFadedIn()) << error;
        world->FindObject("Flow")->Destroy();
        world->Step(0.1f);
    }
}

// Lines handed over one by one are turned down with false inside the call; a quiz is played
// through StartDialogue instead.
TEST_F(Quiz, LinesOfferedThroughThePresenterAreReportedDropped) {
    std::string trace;
    quiz->AddOption(DisplayedLine::Create("Q1"), {}, [&](bool ok) { trace += ok ? "+" : "-"; });
    quiz->PlayLineInstant(DisplayedLine::Create("Q1"), {}, [&](bool ok) { trace += ok ? "+" : "-"; });
    EXPECT_EQ(trace, "--");
}

}  // namespace
}  // namespace conversationtest
