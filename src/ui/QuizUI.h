#pragma once
// The quiz presenter: plays a dialogue as a multiple-choice quiz on a panel of the interface scene. The
// dialogue's lines form a graph: a question (QuestionSpeaker) is followed by answers (AnswerSpeaker, the
// correct one flagged by the line parasite CorrectAnswerParasite reading "true" in any letter case); after an
// answer the graph leads to an explanation (ExplainerSpeaker, tapped away) or straight to the next question.
// A tapped answer flashes green or red with a sound (under CorrectAfterWrong the correct answer flashes after
// a wrong one), then the quiz follows the graph from it; with nothing further it waits for its sound, hides
// and calls back once.
//
// - A right answer is also confirmed in words: RightAnswerConfirmation (a "Richtig!" label) shows from the
//   tap until the quiz goes on, so an answer that leads straight to the next question is confirmed too;
//   an explanation takes over with its own indicator.
//
// - A quiz runs only through StartDialogue; the presenter's line operations drop their lines (callback false).
// - StartDialogue fades out, and fades in again also when the dialogue cannot start, so a faulty quiz never
//   leaves the screen black.
// - Lines are told apart by their table speaker names; every question clears the correct answer and the
//   buttons it does not fill (those are deactivated), so no stale answer stays tappable.
// - A question may be gated: its line parasite ConditionParasite names a condition (`Content::Test`: a
//   condition script, else a record that is on). When it is false the question is not asked: nothing of it
//   runs, and the quiz goes on with the first question after it (its answers and explanation left out). No
//   question left to ask ends the quiz; a quiz whose every question is gated off ends at once, faded in.
//   An empty or missing value always asks; a name that is no condition and no record is a warning.
// - A spoken step whose id the line table lacks is passed over with a warning.
#include <memory>
#include <string>
#include <vector>

#include "dialogue/Dialogue.h"
#include "dialogue/IDialogueUI.h"
#include "host/Component.h"
#include "host/Curve.h"
#include "host/Math.h"
#include "host/Routine.h"
#include "ui/IInterfaceElement.h"

namespace host {
class Text;
class Image;
class AudioSource;
}  // namespace host

namespace OrbelSystem {

class QuizUI;

class QuizQuestionUI : public host::Component {
public:
    template <class V>
    void VisitFields(V&) {}
    std::string text() const;
    void text(const std::string& value);
    bool shown() const;
    void shown(bool value);

private:
    host::Text* label() const;
};

class QuizAnswerButton : public host::Component {
public:
    host::Weak<QuizUI> _quiz;
    template <class V>
    void VisitFields(V& v) {
        v("_quiz", _quiz);
    }
    QuizUI* quiz();
    std::string text() const;
    void text(const std::string& value);
    DialogueLine* currentLine() const { return _currentLine.Get(); }
    // Stores the line, paints the undecided colour and shows the line's text.
    void currentLine(DialogueLine* line);
    host::Image* feedbackImage() const;
    void HandleClick();
    void ContinueQuizWithAnswer();

protected:
    void OnCreate() override;

private:
    host::Weak<DialogueLine> _currentLine;
};

class QuizExplanation : public host::Component {
public:
    host::Weak<QuizUI> _quiz;
    host::Weak<host::Text> QuestionRepeatLabel, AnswerRepeatLabel, ExplainerLabel;
    host::Weak<host::Object> RightAnswerIndicator, WrongAnswerIndicator;
    bool canContinue = false;
    template <class V>
    void VisitFields(V& v) {
        v("_quiz", _quiz);
        v("QuestionRepeatLabel", QuestionRepeatLabel);
        v("AnswerRepeatLabel", AnswerRepeatLabel);
        v("ExplainerLabel", ExplainerLabel);
        v("RightAnswerIndicator", RightAnswerIndicator);
        v("WrongAnswerIndicator", WrongAnswerIndicator);
    }
    QuizUI* quiz();
    std::string RepeatedQuestion() const;
    void RepeatedQuestion(const std::string& value);
    std::string RepeatedAnswer() const;
    void RepeatedAnswer(const std::string& value);
    std::string ExplainerText() const;
    void ExplainerText(const std::string& value);
    void IsAnwserRight(bool right);
    DialogueLine* currentLine() const { return _currentLine.Get(); }
    void currentLine(DialogueLine* line);
    void Continue();

protected:
    // Any pointer press while an explanation waits continues the quiz.
    void OnFrame() override;

private:
    host::Weak<DialogueLine> _currentLine;
};

class QuizUI : public host::Component, public IDialogueUI, public IInterfaceElement {
public:
    enum class AnswerHighlightMode { OnlyClicked = 0, CorrectAfterWrong = 1 };

    std::string QuestionSpeaker = "QuizMaster";
    std::string AnswerSpeaker = "Answer";
    std::string ExplainerSpeaker = "Explainer";
    std::string CorrectAnswerParasite = "CorrectAnswer";
    std::string ConditionParasite = "Condition";
    host::Weak<QuizQuestionUI> QuestionUI;
    std::vector<host::Weak<QuizAnswerButton>> AnswerButtons;
    AnswerHighlightMode HighlightMode = AnswerHighlightMode::OnlyClicked;
    std::vector<host::Weak<host::Object>> ActiveInQuestion;
    host::Weak<QuizExplanation> ExplainerUI;
    std::vector<host::Weak<host::Object>> ActiveInExplainer;
    host::Weak<host::Object> RightAnswerConfirmation;
    host::Color NotDecidedAnswerColor{1, 1, 1, 1};
    host::Color RightAnswerFeedbackColor{0, 1, 0, 1};
    host::Color WrongAnswerFeedbackColor{1, 0, 0, 1};
    host::Curve RightFeedbackColorAnimation = host::Curve::Linear(0, 0, 0.5f, 1);
    host::Curve WrongFeedbackColorAnimation = host::Curve::Linear(0, 0, 0.5f, 1);
    std::string PositiveFeedback, NegativeFeedback, ContinueSound;  // audio resource paths
    std::string _importPrefix;
    DialogueLineMediaType _mediaType = DialogueLineMediaType::Text;
    bool inFeedback = false;
    bool inExit = false;

    template <class V>
    void VisitFields(V& v) {
        v("QuestionSpeaker", QuestionSpeaker);
        v("AnswerSpeaker", AnswerSpeaker);
        v("ExplainerSpeaker", ExplainerSpeaker);
        v("CorrectAnswerParasite", CorrectAnswerParasite);
        v("ConditionParasite", ConditionParasite);
        v("QuestionUI", QuestionUI);
        v("AnswerButtons", AnswerButtons);
        v("HighlightMode", HighlightMode);
        v("ActiveInQuestion", ActiveInQuestion);
        v("ExplainerUI", ExplainerUI);
        v("ActiveInExplainer", ActiveInExplainer);
        v("RightAnswerConfirmation", RightAnswerConfirmation);
        v("NotDecidedAnswerColor", NotDecidedAnswerColor);
        v("RightAnswerFeedbackColor", RightAnswerFeedbackColor);
        v("WrongAnswerFeedbackColor", WrongAnswerFeedbackColor);
        v("RightFeedbackColorAnimation", RightFeedbackColorAnimation);
        v("WrongFeedbackColorAnimation", WrongFeedbackColorAnimation);
        v("PositiveFeedback", PositiveFeedback);
        v("NegativeFeedback", NegativeFeedback);
        v("ContinueSound", ContinueSound);
        v("_importPrefix", _importPrefix);
        v("_mediaType", _mediaType);
    }

    QuizAnswerButton* CurrentCorrectAnswer() const { return _CurrentCorrectAnswer.Get(); }
    Dialogue* currentDialogue() const { return _currentDialogue.Get(); }
    bool IsCorrect(const DialogueLine& line) const;
    // Whether a question's condition lets it be asked.
    bool IsAsked(const DialogueLine& question) const;
    // The table speaker of a spoken step; empty for a functional step or an id the table lacks.
    static std::string SpeakerOf(const DialogueLine& line);

    void StartDialogue(Dialogue* dialogue, DoAfter afterCB = {});
    bool SetQuestionsAndAwnsers(DialogueLine* from);
    bool AdvanceUntilQuestion(DialogueLine* start, DialogueLine*& question);
    bool AdvanceUntilSpeakers(DialogueLine* line, DialogueLine*& found, bool skipFirst,
                              const std::vector<std::string>& speakers);
    void ContinueAfterLine(DialogueLine* line);
    void EndDialogue();
    void PlayAudioFeedback(bool positive);
    void PlayContinueSound();
    void GiveFeedback(QuizAnswerButton& button, bool correct, DoAfter done);
    // Shows or hides RightAnswerConfirmation.
    void ConfirmRightAnswer(bool shown);

    // -- IDialogueUI: a quiz takes no single lines.
    void AddOption(const LinePtr&, const DialogueDisplaySettings&, LineCallback cb) override { Drop(cb); }
    void ChooseOption() override {}
    void PlayLineInstant(const LinePtr&, const DialogueDisplaySettings&, LineCallback cb) override { Drop(cb); }
    void SkipLine() override {}
    void Abort() override {}
    Dialogue* defaultDialogue() const override { return nullptr; }
    void defaultDialogue(Dialogue*) override {}
    bool running() const override;
    bool preventSavingWhenRunning() const override { return true; }
    std::string importPrefix() const override { return _importPrefix; }
    DialogueLineMediaType mediaType() const override { return _mediaType; }
    void mediaType(DialogueLineMediaType media) override { _mediaType = media; }

    // -- IInterfaceElement
    void Show(bool) override { visible(true); }
    void Hide(bool) override { visible(false); }
    bool visible() const override { return running(); }
    void visible(bool value) override;
    bool disableOnRoomChange() const override { return true; }
    bool preventMovementBeforeHiding() const override { return true; }
    std::string name() const override;
    void Highlight() override {}
    void HideOnMovement(const AreaClickEventData&) override { Hide(false); }
    host::Object* gameObject() const override { return GetObject(); }
    _InterfaceState state() const override { return {visible()}; }
    void state(const _InterfaceState& value) override { visible(value.visible); }

private:
    static void Drop(LineCallback& cb) {
        if (cb) std::exchange(cb, nullptr)(false);
    }
    void Begin(host::Weak<Dialogue> dialogue);
    void SetActive(const std::vector<host::Weak<host::Object>>& objects, bool active);
    host::AudioSource* audioSource();
    void PlayClip(const std::string& path);
    // A nested flash (the correct answer after a wrong one) reports through finished and leaves inFeedback
    // to the flash that waits for it.
    host::Routine Flash(host::Weak<QuizAnswerButton> button, bool correct, DoAfter done,
                        std::shared_ptr<bool> finished);
    host::Routine ExitRoutine();
    // The first question after a skipped one, past its answers and explanation; runs nothing.
    bool QuestionAfter(DialogueLine* skipped, DialogueLine*& next);

    host::Weak<QuizAnswerButton> _CurrentCorrectAnswer;
    host::Weak<Dialogue> _currentDialogue;
    DoAfter _currentCB;
    int questionsSkipped_ = 0;  // by the last question search
    host::Weak<DialogueLine> shownQuestion_;
};

HOST_ENUM(QuizUI::AnswerHighlightMode, OnlyClicked, CorrectAfterWrong);

}  // namespace OrbelSystem
