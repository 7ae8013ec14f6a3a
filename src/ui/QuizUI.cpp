/*
 * Plays a dialogue as a quiz, telling questions, answers and explanations apart by each line's
 * speaker. StartDialogue fades out and Begin puts up the first question; a click on an answer
 * plays its feedback and then calls ContinueAfterLine, which shows an explanation or the next
 * question, or ends the quiz. A tap on the explanation leads back into ContinueAfterLine. While
 * feedback runs, inFeedback blocks further clicks, and inExit keeps the ending from starting
 * twice. The caller's completion runs at the end of ExitRoutine.
 */
#include "ui/QuizUI.h"

#include <algorithm>
#include <memory>

#include "core/AbstractEntityContent.h"
#include "core/StringUtil.h"
#include "core/content/Content.h"
#include "core/input/OrbelInput.h"
#include "dialogue/DisplayedLine.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Time.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "ui/ScreenFader.h"

namespace OrbelSystem {

namespace {
// A missing label reads as empty text and, in the setter below, swallows writes, so panels work
// without every label being assigned.
std::string LabelText(const host::Text* label) { return label ? label->text : std::string(); }
void SetLabel(host::Text* label, const std::string& value) {
    if (label) label->text = value;
}
// Accepts "true" in any letter case and nothing else: "TRUE" counts, "1" or "true " with a space
// does not. The lambda takes unsigned char because tolower is undefined for negative char values.
bool ReadsTrue(const std::string& value) {
    std::string lower = value;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "true";
}
// A line that is not in the table gives empty text.
std::string TextOf(const DialogueLine& line) {
    LinePtr l = line.line();
    return l ? l->text() : std::string();
}
}  // namespace

// -- the question panel

host::Text* QuizQuestionUI::label() const { return GetObject()->GetComponentInChildren<host::Text>(true); }
std::string QuizQuestionUI::text() const { return LabelText(label()); }
void QuizQuestionUI::text(const std::string& value) { SetLabel(label(), value); }
bool QuizQuestionUI::shown() const { return GetObject()->ActiveInHierarchy(); }
void QuizQuestionUI::shown(bool value) { GetObject()->SetActive(value); }

// -- the answer buttons

QuizUI* QuizAnswerButton::quiz() {
    // Found on first use, then kept weakly; it is searched again if the quiz has gone.
    if (!_quiz) _quiz = GetObject()->GetComponentInParent<QuizUI>(true);
    return _quiz.Get();
}
std::string QuizAnswerButton::text() const { return LabelText(GetObject()->GetComponentInChildren<host::Text>(true)); }
void QuizAnswerButton::text(const std::string& value) {
    SetLabel(GetObject()->GetComponentInChildren<host::Text>(true), value);
}
host::Image* QuizAnswerButton::feedbackImage() const { return GetObject()->GetComponentInChildren<host::Image>(true); }

// Also returns the button to the undecided colour, removing the tint of earlier feedback. Null
// disarms the button, since HandleClick ignores clicks without a line, but leaves the old text in
// place.
void QuizAnswerButton::currentLine(DialogueLine* line) {
    _currentLine = line;
    if (host::Image* image = feedbackImage())
        if (QuizUI* q = quiz()) image->color = q->NotDecidedAnswerColor;
    if (line) text(TextOf(*line));
}

void QuizAnswerButton::OnCreate() {
    if (auto* button = GetObject()->GetComponentInChildren<host::Button>(true))
        button->onClick.Add(*this, [this] { HandleClick(); });
}

// Sound and confirmation start at once; moving on waits until the colour feedback has finished.
void QuizAnswerButton::HandleClick() {
    QuizUI* q = quiz();
    DialogueLine* line = currentLine();
    // Without the feedback check a second click during the flash would advance the quiz twice.
    if (!q || !line || q->inFeedback) return;
    const bool correct = q->IsCorrect(*line);
    q->PlayAudioFeedback(correct);
    q->ConfirmRightAnswer(correct);
    // The flash lasts several frames and the button may be destroyed meanwhile, so the callback
    // holds it weakly.
    host::Weak<QuizAnswerButton> self(this);
    q->GiveFeedback(*this, correct, [self] {
        if (QuizAnswerButton* b = self.Get()) b->ContinueQuizWithAnswer();
    });
}

void QuizAnswerButton::ContinueQuizWithAnswer() {
    if (QuizUI* q = quiz()) q->ContinueAfterLine(currentLine());
}

// -- the explanation panel

QuizUI* QuizExplanation::quiz() {
    if (!_quiz) _quiz = GetObject()->GetComponentInParent<QuizUI>(true);
    return _quiz.Get();
}
std::string QuizExplanation::RepeatedQuestion() const { return LabelText(QuestionRepeatLabel.Get()); }
void QuizExplanation::RepeatedQuestion(const std::string& value) { SetLabel(QuestionRepeatLabel.Get(), value); }
std::string QuizExplanation::RepeatedAnswer() const { return LabelText(AnswerRepeatLabel.Get()); }
void QuizExplanation::RepeatedAnswer(const std::string& value) { SetLabel(AnswerRepeatLabel.Get(), value); }
std::string QuizExplanation::ExplainerText() const { return LabelText(ExplainerLabel.Get()); }
void QuizExplanation::ExplainerText(const std::string& value) { SetLabel(ExplainerLabel.Get(), value); }

void QuizExplanation::IsAnwserRight(bool right) {
    if (host::Object* o = RightAnswerIndicator.Get()) o->SetActive(right);
    if (host::Object* o = WrongAnswerIndicator.Get()) o->SetActive(!right);
}

// A line arms the panel for the next tap. Null only clears the line, which is enough to stop
// OnFrame from continuing.
void QuizExplanation::currentLine(DialogueLine* line) {
    _currentLine = line;
    if (!line) return;
    ExplainerText(TextOf(*line));
    canContinue = true;
}

void QuizExplanation::OnFrame() {
    if (canContinue && currentLine() && OrbelInput::pointerDown()) Continue();
}

// Both fields are cleared before the quiz moves on, because ContinueAfterLine may put the next
// explanation into this same panel. Clearing afterwards would wipe that line and leave the panel
// deaf to taps.
void QuizExplanation::Continue() {
    canContinue = false;
    DialogueLine* line = currentLine();
    _currentLine = nullptr;
    if (QuizUI* q = quiz()) {
        q->PlayContinueSound();
        q->ContinueAfterLine(line);
    }
}

// -- the quiz

std::string QuizUI::name() const { return GetObject() ? GetObject()->Name() : std::string(); }
bool QuizUI::running() const { return GetObject() && GetObject()->ActiveInHierarchy(); }

// Subscribers hear only real changes. The object's own flag is compared, so a hidden parent does
// not count as a change.
void QuizUI::visible(bool value) {
    host::Object* o = GetObject();
    if (o->ActiveSelf() == value) return;
    o->SetActive(value);
    VisibilityChange.Raise(*this, value);
}

// Functional lines and lines missing from the table have no speaker, so the searches pass over
// them; the missing ones are logged here.
std::string QuizUI::SpeakerOf(const DialogueLine& line) {
    if (line.isFunctional()) return {};
    LinePtr l = line.line();
    if (!l) {
        host::Log::Warning("The quiz passes over step '" + line.GetObject()->Name() + "': line '" + line.SpokenLineId +
                           "' is not in the line table");
        return {};
    }
    return l->speaker;
}

bool QuizUI::IsCorrect(const DialogueLine& line) const {
    return line.HasParasite(CorrectAnswerParasite) && ReadsTrue(line.GetString(CorrectAnswerParasite));
}

// A question without a condition, or with an empty one, is asked. Without content the condition
// cannot be tested, and the question is not asked.
bool QuizUI::IsAsked(const DialogueLine& question) const {
    if (!question.HasParasite(ConditionParasite)) return true;
    const std::string condition = question.GetString(ConditionParasite);
    if (condition.empty()) return true;
    Content* content = Content::Instance();
    if (!content) return false;
    // The lookup serves only the warning; the answer itself comes from Test below.
    if (!content->ConditionScripts().Find(condition) && !AbstractEntityContent::FromName(condition))
        host::Log::Warning("The quiz question '" + question.GetObject()->Name() + "' names the condition '" + condition +
                           "', which is no condition script and no record: the question is not asked");
    return content->Test(condition);
}

void QuizUI::SetActive(const std::vector<host::Weak<host::Object>>& objects, bool active) {
    for (const auto& o : objects)
        if (host::Object* object = o.Get()) object->SetActive(active);
}

void QuizUI::ConfirmRightAnswer(bool shown) {
    if (host::Object* confirmation = RightAnswerConfirmation.Get()) confirmation->SetActive(shown);
}

// Given no dialogue, it returns without keeping or calling the completion. The completion is
// stored before the fade, while the dialogue becomes current only in Begin.
void QuizUI::StartDialogue(Dialogue* dialogue, DoAfter afterCB) {
    if (!dialogue) return;
    _currentCB = std::move(afterCB);
    // Quiz and dialogue are held weakly because either may be destroyed during the fade.
    host::Weak<QuizUI> self(this);
    host::Weak<Dialogue> which(dialogue);
    ScreenFader::FadeOut(1, [self, which] {
        if (QuizUI* quiz = self.Get()) quiz->Begin(which);
    });
}

void QuizUI::Begin(host::Weak<Dialogue> which) {
    Dialogue* dialogue = which.Get();
    // The dialogue went away during the fade: only the picture is brought back.
    if (!dialogue) {
        ScreenFader::FadeIn(1, {});
        return;
    }
    host::Log::Info("Starting Dialogue " + dialogue->name());
    // Set before anything can fail, as EndDialogue does nothing without a current dialogue and the
    // completion would then not be reached.
    _currentDialogue = dialogue;
    dialogue->isPlaying(true);
    Show(false);
    const std::vector<DialogueLine*> start = dialogue->StartLines();
    bool started = false;
    if (start.size() != 1) {
        host::Log::Error("Quiz " + dialogue->name() + " needs to start with one Possible option");
    } else if (!(started = SetQuestionsAndAwnsers(start.front()))) {
        // A failed start with skipped questions means that conditions gated them off, which is a
        // normal outcome and no error.
        if (questionsSkipped_ > 0)
            host::Log::Info("Quiz " + dialogue->name() + " asks nothing: no question's condition holds");
        else
            host::Log::Error("Could not find inital Questions and awnsers for Quiz.");
    }
    // Faded in either way: a quiz that cannot start must not leave the screen black.
    ScreenFader::FadeIn(1, {});
    // Runs the ordinary ending, so the caller's completion is still called when no question could
    // be shown.
    if (!started) EndDialogue();
}

// Follows the single path from the start to the first question whose condition holds, running
// functional lines on the way. Lines by other speakers are stepped over without running their
// instructions. A fork outside a question stops the walk, since nothing here could choose a
// branch.
bool QuizUI::AdvanceUntilQuestion(DialogueLine* start, DialogueLine*& question) {
    questionsSkipped_ = 0;
    for (DialogueLine* line = start; line;) {
        if (line->isFunctional()) line->RunInstructions({});
        else if (SpeakerOf(*line) == QuestionSpeaker) {
            if (IsAsked(*line)) {
                question = line;
                return true;
            }
            // Counted before the next question is looked for, so a gated last question still
            // counts and Begin can tell the two kinds of failure apart.
            ++questionsSkipped_;
            DialogueLine* after = nullptr;
            if (!QuestionAfter(line, after)) return false;
            line = after;
            // Goes round the fork check below: a question normally branches into its answers, and
            // QuestionAfter has already found the way past them.
            continue;
        }
        const std::vector<DialogueLine*> next = line->NextLines();
        if (next.size() > 1) {
            host::Log::Warning("There are multiple possible paths from " + line->GetObject()->Name() +
                               " Quiz ui is Aborting");
            return false;
        }
        line = next.empty() ? nullptr : next.front();
    }
    return false;
}

namespace {
// Depth first; a line already on the search path is not entered again, so a loop ends its branch.
bool SearchSpeakers(DialogueLine* line, DialogueLine*& found, bool skipFirst, bool runInstructions,
                    const std::vector<std::string>& speakers, std::vector<DialogueLine*>& path) {
    if (std::find(path.begin(), path.end(), line) != path.end()) return false;
    // With skipFirst the starting line is neither matched nor run, but its followers are. A search
    // from a question would otherwise find that same question.
    if (!skipFirst) {
        if (line->isFunctional()) {
            // Instructions run as the search passes, before it is known whether this branch leads
            // to a match.
            if (runInstructions) line->RunInstructions({});
        } else if (std::find(speakers.begin(), speakers.end(), QuizUI::SpeakerOf(*line)) != speakers.end()) {
            found = line;
            return true;
        }
    }
    path.push_back(line);
    bool success = false;
    // Stops at the first branch that succeeds, so the functional lines of later branches are not
    // run.
    for (DialogueLine* next : line->NextLines())
        if ((success = SearchSpeakers(next, found, false, runInstructions, speakers, path))) break;
    // Leaving the path lets another branch reach this line again; only loops are cut, not paths
    // that meet.
    path.pop_back();
    return success;
}
}  // namespace

// The searching form that runs functional lines on its way; QuestionAfter below uses the same
// search without running them, so that passing over a gated question has no side effects.
bool QuizUI::AdvanceUntilSpeakers(DialogueLine* line, DialogueLine*& found, bool skipFirst,
                                  const std::vector<std::string>& speakers) {
    if (!line) return false;
    std::vector<DialogueLine*> path;
    return SearchSpeakers(line, found, skipFirst, true, speakers, path);
}

bool QuizUI::QuestionAfter(DialogueLine* skipped, DialogueLine*& next) {
    std::vector<DialogueLine*> path;
    return SearchSpeakers(skipped, next, true, false, {QuestionSpeaker}, path);
}

// Resets the panels, finds the question to ask and deals its answers to the buttons in order.
// False means no question was found or none of its branches led to an answer; the panels have been
// switched to question mode by then either way.
bool QuizUI::SetQuestionsAndAwnsers(DialogueLine* from) {
    ConfirmRightAnswer(false);
    SetActive(ActiveInExplainer, false);
    SetActive(ActiveInQuestion, true);
    DialogueLine* question = nullptr;
    if (!from || !AdvanceUntilQuestion(from, question)) {
        host::Log::Info("did not find Question");
        return false;
    }
    // May differ from the line passed in when gated questions were skipped. ContinueAfterLine
    // reads it to run the instructions of the question really shown.
    shownQuestion_ = question;
    const std::string text = TextOf(*question);
    if (QuizQuestionUI* panel = QuestionUI.Get()) panel->text(text);
    if (QuizExplanation* explanation = ExplainerUI.Get()) explanation->RepeatedQuestion(text);
    // Each question starts from clean buttons: no earlier correct answer, no earlier line left tappable.
    _CurrentCorrectAnswer = nullptr;
    for (const auto& b : AnswerButtons)
        if (QuizAnswerButton* button = b.Get()) {
            button->currentLine(nullptr);
            // Buttons are hidden first and shown again one by one below: with four buttons and two
            // answers, the last two stay hidden.
            button->GetObject()->SetActive(false);
        }
    size_t placed = 0;
    for (DialogueLine* next : question->NextLines()) {
        DialogueLine* answer = nullptr;
        // Each branch gives at most one answer, the first found. Functional lines between question
        // and answer run now, while the buttons are filled, not when the player picks.
        if (!AdvanceUntilSpeakers(next, answer, false, {AnswerSpeaker})) continue;
        if (placed >= AnswerButtons.size()) {
            host::Log::Warning("There were more awnsers than buttons skipping additional awnsers");
            break;
        }
        QuizAnswerButton* button = AnswerButtons[placed++].Get();
        if (!button) continue;
        button->GetObject()->SetActive(true);
        button->currentLine(answer);
        // If several answers are marked correct, the last one placed is the one highlighted after
        // a wrong choice.
        if (IsCorrect(*answer)) _CurrentCorrectAnswer = button;
    }
    return placed > 0;
}

// Called with the answer chosen or the explanation just read. That line is itself skipped, so the
// search begins with what follows it; finding neither an explanation nor a question ends the quiz.
void QuizUI::ContinueAfterLine(DialogueLine* line) {
    DialogueLine* found = nullptr;
    if (!line || !AdvanceUntilSpeakers(line, found, true, {QuestionSpeaker, ExplainerSpeaker})) {
        EndDialogue();
        return;
    }
    if (SpeakerOf(*found) == ExplainerSpeaker) {
        ConfirmRightAnswer(false);
        SetActive(ActiveInExplainer, true);
        SetActive(ActiveInQuestion, false);
        if (QuizExplanation* explanation = ExplainerUI.Get()) {
            // Only an answer updates the verdict and the repeated answer. When one explanation
            // follows another, the panel keeps those of the answer that led here.
            if (SpeakerOf(*line) == AnswerSpeaker) {
                explanation->IsAnwserRight(IsCorrect(*line));
                explanation->RepeatedAnswer(TextOf(*line));
            }
            explanation->currentLine(found);
        }
    } else {
        // No question left to ask (all gated off, or none with answers): the quiz is over.
        if (!SetQuestionsAndAwnsers(found)) {
            EndDialogue();
            return;
        }
        // A skipped question's instructions stay unrun; the one asked in its place runs its own.
        if (questionsSkipped_ > 0) found = shownQuestion_.Get();
    }
    // Runs after the panels are filled, so the instructions of the line found act on a screen that
    // already shows it.
    if (found) found->RunInstructions({});
}

// Repeated calls are harmless: nothing happens while an exit is running or once no dialogue is
// current.
void QuizUI::EndDialogue() {
    if (inExit || !_currentDialogue) return;
    StartRoutine(ExitRoutine());
}

host::Routine QuizUI::ExitRoutine() {
    inExit = true;
    if (host::AudioSource* source = audioSource()) {
        const float longest = source->clip ? source->clip->Length() : 0.0f;
        // Lets the last sound finish, but waits no longer than the clip's length, so a source that
        // keeps reporting itself as playing cannot hold up the ending. Without a clip the wait is
        // zero.
        for (float waited = 0; source->IsPlaying() && waited < longest; waited += host::Time::DeltaTime())
            co_await host::NextFrame{};
    }
    Dialogue* dialogue = _currentDialogue.Get();
    host::Log::Info("Ending Dialogue " + (dialogue ? dialogue->name() : std::string()));
    if (dialogue) dialogue->isPlaying(false);
    _currentDialogue = nullptr;
    inExit = false;
    // Taken out of the member and called last, after the quiz has cleared its state and hidden
    // itself. The completion can thus start another quiz, whose own completion is not overwritten
    // here.
    DoAfter done = std::exchange(_currentCB, nullptr);
    Hide(false);  // stops this routine at its next wait, of which there is none
    if (done) done();
}

host::AudioSource* QuizUI::audioSource() { return GetComponent<host::AudioSource>(); }

// Cuts off whatever was playing. An empty path leaves the source without a clip, so nothing plays
// and ExitRoutine has nothing to wait for.
void QuizUI::PlayClip(const std::string& path) {
    host::AudioSource* source = audioSource();
    if (!source) return;
    source->Stop();
    source->loop = false;
    source->clip = path.empty() ? nullptr : host::AudioClip::Load(path);
    if (source->clip) source->Play();
}
void QuizUI::PlayAudioFeedback(bool positive) { PlayClip(positive ? PositiveFeedback : NegativeFeedback); }
void QuizUI::PlayContinueSound() { PlayClip(ContinueSound); }

void QuizUI::GiveFeedback(QuizAnswerButton& button, bool correct, DoAfter done) {
    // The null flag marks this as the outer flash, the one that releases inFeedback when it ends.
    StartRoutine(Flash(&button, correct, std::move(done), nullptr));
}

// Tints the button along the curve, then, after a wrong answer and if the mode asks for it,
// flashes the correct button too. The button is looked up again each frame; should it vanish, the
// timing runs on and the completion still comes.
host::Routine QuizUI::Flash(host::Weak<QuizAnswerButton> button, bool correct, DoAfter done,
                            std::shared_ptr<bool> finished) {
    inFeedback = true;
    const host::Color target = correct ? RightAnswerFeedbackColor : WrongAnswerFeedbackColor;
    const host::Curve& curve = correct ? RightFeedbackColorAnimation : WrongFeedbackColorAnimation;
    // The last key's time is the duration; a curve without keys gives zero and skips straight to
    // what follows the flash.
    const float length = curve.Keys().empty() ? 0.0f : curve.Keys().back().time;
    for (float t = 0; t < length; t += host::Time::DeltaTime()) {
        QuizAnswerButton* b = button.Get();
        if (host::Image* image = b ? b->feedbackImage() : nullptr)
            image->color = host::Color::Lerp(NotDecidedAnswerColor, target, std::clamp(curve.Evaluate(t), 0.0f, 1.0f));
        co_await host::NextFrame{};
    }
    QuizAnswerButton* correctButton = CurrentCorrectAnswer();
    if (!correct && HighlightMode == AnswerHighlightMode::CorrectAfterWrong && correctButton) {
        // Shared between both routines, so the flag stays valid whichever of them goes first. The
        // second flash is started as correct, which keeps it from starting a third.
        auto second = std::make_shared<bool>(false);
        StartRoutine(Flash(correctButton, true, {}, second));
        while (!*second) co_await host::NextFrame{};
    }
    // The inner flash only reports back; the outer one reopens the buttons. Clicks therefore stay
    // blocked through both flashes, and the block is lifted before the completion moves the quiz
    // on.
    if (finished) *finished = true;
    else inFeedback = false;
    if (done) done();
}

}  // namespace OrbelSystem
