#pragma once
// The speech box of a speaking character, on a child of its scene object. The presenter drops the lines
// offered for the character into the box; on the presenter's next-line event the box plays the only one,
// one at random, or shows them as buttons to choose from. Playing a line is one routine per box: it may
// hold the interaction gate, writes the text through the markup renderer and typewriter (or shows a
// picture instead), plays the line's voice clips on the speaker's audio source, waits for a confirming tap
// or goes on by itself, fades out, waits a little and reports the line as played. Whether the text shows
// and the voice plays follows the line's media (forced, the box's own or the presenter's) and the reading
// settings' voice-over of the line's kind (book text or character). Each tap applies one
// more step of the skip behaviour. The box is also the element the bubble placement keeps beside its
// character. Hierarchy: "Wrapper" (moved) / "ActiveDialogue" (active = visible; the arrows below it) and
// the first text below the box; "Options" holds the option buttons.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SceneSide.h"
#include "dialogue/SkipLine.h"
#include "dialogue/TypeWriterSettings.h"
#include "host/Component.h"
#include "host/Routine.h"
#include "host/ui/Image.h"
#include "ui/ScreenUIFollow.h"

namespace host {
class AudioSource;
class Text;
}  // namespace host

namespace OrbelSystem {

class AbstractEntityContent;

enum class DialogueLineSelectionMode { Random = 0, ChooseExceptSingle = 1, AlwaysChoose = 2 };
HOST_ENUM(DialogueLineSelectionMode, Random, ChooseExceptSingle, AlwaysChoose);

// A typewriter as designers write it: a time per character, with other times for matching characters.
struct TypeWriterFields {
    struct Exception {
        std::string character;
        bool isRegex = false;
        float WaitTime = 0;
        template <class V>
        void VisitFields(V& v) {
            v("character", character);
            v("isRegex", isRegex);
            v("WaitTime", WaitTime);
        }
    };
    float defaultWaitingTime = 0.05f;
    std::vector<Exception> waitingTimes;
    TextMarkup::TypeWriterSettings ToSettings() const;
    template <class V>
    void VisitFields(V& v) {
        v("defaultWaitingTime", defaultWaitingTime);
        v("waitingTimes", waitingTimes);
    }
};

class DialogueBox : public host::Component, public IUIFollowElement, public IDialogueBoxSide {
public:
    enum class OverrideAutoContinueBehaviour { UseDefault = 0, AutoContinue = 1, NoAutoContinue = 2 };
    enum class WaitTimeBehaviour { UseDefault = 0, Override = 1 };
    enum class TypeWriterBehaviour { UseDefault = 0, Override = 1, NoTypewriter = 2 };

    // -- designer data
    DialogueLineSelectionMode LineSelectionMode = DialogueLineSelectionMode::Random;
    host::Weak<host::Image> OverrideImage;
    OverrideAutoContinueBehaviour autoContinueBehavior = OverrideAutoContinueBehaviour::UseDefault;
    WaitTimeBehaviour waitTimeBehaviour = WaitTimeBehaviour::UseDefault;
    float overrideWaitTime = 1;
    float waitAfterAudioTime = 0;
    float waitAfterFinish = 0;
    std::string SkipButton;
    bool overrideMediaTypeSettings = false;
    DialogueLineMediaType overrideMediaType = DialogueLineMediaType::None;
    TypeWriterBehaviour typeWriterBehaviour = TypeWriterBehaviour::UseDefault;
    TypeWriterFields overrideTypeWriterSettings;
    SkipLineBehaviour skipBehaviour = SkipLineBehaviour::Default();
    host::Weak<host::Object> OptionTemplate;
    bool SkipOnAnyClick = true;
    float FadeInDuration = 0;
    float FadeOutDuration = 0;
    // The box keeps its size on screen when the room camera zooms: its scale follows the camera's size
    // from the proportion taken at the start (AdjustScale, at each line).
    bool scaleWithCameraSize = false;
    bool xFliped = false;
    float cameraSizeProportion = 0;  // runtime

    template <class V>
    void VisitFields(V& v) {
        v("LineSelectionMode", LineSelectionMode);
        v("OverrideImage", OverrideImage);
        v("autoContinueBehavior", autoContinueBehavior);
        v("waitTimeBehaviour", waitTimeBehaviour);
        v("overrideWaitTime", overrideWaitTime);
        v("waitAfterAudioTime", waitAfterAudioTime);
        v("waitAfterFinish", waitAfterFinish);
        v("SkipButton", SkipButton);
        v("overrideMediaTypeSettings", overrideMediaTypeSettings);
        v("overrideMediaType", overrideMediaType);
        v("typeWriterBehaviour", typeWriterBehaviour);
        v("overrideTypeWriterSettings", overrideTypeWriterSettings);
        v("skipBehaviour", skipBehaviour);
        v("OptionTemplate", OptionTemplate);
        v("SkipOnAnyClick", SkipOnAnyClick);
        v("FadeInDuration", FadeInDuration);
        v("FadeOutDuration", FadeOutDuration);
        v("scaleWithCameraSize", scaleWithCameraSize);
        v("xFliped", xFliped);
    }

    // The speech box of a speaker record (through entity variables): on its scene object or below it,
    // inactive ones included; none when the speaker is not in a loaded room.
    static DialogueBox* Of(const AbstractEntityContent* speaker);

    // -- options
    // A line already waiting here is not offered twice: the repeat is reported as dropped.
    void AddOption(DialogueOption option);
    bool HasOptions() const { return !CurrentOptions.empty(); }
    const std::vector<DialogueOption>& Options() const { return CurrentOptions; }
    void PlayNextLine();
    void PlayOneOption();
    void ShowOptions();
    // Every waiting option but selected gets false; the list is emptied and the box hidden.
    void ClearOptions(const DialogueOption* selected);

    // Starts a line at once; a line running in the box is reported as dropped first. No line is refused
    // with an error line and reported as dropped.
    void ShowLine(const LinePtr& line, const DialogueDisplaySettings& settings, LineCallback afterCB);

    // The scale s = room camera size / cameraSizeProportion on every axis (x negated when xFliped);
    // nothing without a room camera or a proportion.
    void AdjustScale();

    // -- skipping
    void SkipLine() { recivedSkiped = true; }
    void CheckSkip();
    bool IsSkipped(SkipLineState state) const;
    void ResetSkipState();
    SkipLineState skipState() const { return currenSkipState; }

    void HandleCancel();
    void RespondToVisibiltyChange(bool visibilityState);

    bool visible() const;
    void visible(bool value);
    void SetColorAlpha(float alpha);
    bool running() const { return static_cast<bool>(currentCallback); }
    // The speaker of the line playing here; "" when none plays.
    std::string speaker() const { return playing_ ? playingSpeaker_ : std::string(); }
    bool speaks(std::string_view name) const { return playing_ && playingSpeaker_ == name; }
    // The line routine's phases still open.
    bool waitingForText() const { return _waitingForText; }
    bool waitingForAudio() const { return _waitingForAudio; }

    // -- IUIFollowElement
    host::Object* gameObject() const override { return GetObject(); }
    Entity* entity() override;
    host::Object* UIWrapper() override;
    host::Object* UIContent() override;
    host::CanvasGroup* UICanvasGroup() override;
    host::LayoutGroup* UILayoutGroup() override;
    UIFollowElementArrowDirection CurrentArrowDirection() const override { return _CurrentArrowDirection; }
    void CurrentArrowDirection(UIFollowElementArrowDirection direction) override;

    host::Text* TextLine();

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    host::Routine LineRoutine(LinePtr line, DialogueDisplaySettings settings, LineCallback afterCB);
    host::Routine TextRoutine(LinePtr line, float waitTime);
    host::Routine ImageRoutine(std::string image, float time);
    host::Routine AudioRoutine(LinePtr line);
    host::Routine FadeOutRoutine();
    host::Routine RevealRoutine();
    // The restart request of the presenter: replays the line from its start; true when it did.
    bool RestartIfIssued(const LinePtr& line, const DialogueDisplaySettings& settings, const LineCallback& afterCB);
    void ReleaseHold();
    // The presenter hears of each line from its start to its end or drop.
    void LineBegins(const DisplayedLine& line);
    void LineEnds();
    void ReportLineEnd();
    void OnOptionClicked(size_t index);
    void ShowOnButton(host::Object& button, const DisplayedLine& line);
    // The buttons go and the text comes back; the waiting list stays.
    void TakeDownButtons();
    host::Object* TextHolder();
    std::optional<TextMarkup::TypeWriterSettings> TypeWriter() const;
    host::Object* OptionsContainer();

    SkipLineState currenSkipState = SkipLineState::None;
    int currentSkipCount = 0;
    std::vector<DialogueOption> CurrentOptions;
    bool recivedSkiped = false;
    bool _waitingForText = false, _waitingForAudio = false, _waitingForConfirm = false, _waitingForFadeOut = false;
    LineCallback currentCallback;
    bool holdsLock_ = false;
    bool playing_ = false;
    std::string playingSpeaker_;
    UIFollowElementArrowDirection _CurrentArrowDirection = UIFollowElementArrowDirection::UpLeft;
    std::vector<host::Weak<host::Object>> arrows_;  // in arrow-direction order
    host::Weak<host::Text> _TextLine;
    host::Weak<Entity> _entity;
    host::Weak<host::Object> _UIWrapper, _UIContent;
};

HOST_ENUM(DialogueBox::OverrideAutoContinueBehaviour, UseDefault, AutoContinue, NoAutoContinue);
HOST_ENUM(DialogueBox::WaitTimeBehaviour, UseDefault, Override);
HOST_ENUM(DialogueBox::TypeWriterBehaviour, UseDefault, Override, NoTypewriter);

}  // namespace OrbelSystem
