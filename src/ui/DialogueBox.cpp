/*
 * Plays dialogue lines in a speech box and offers choices between them. Options collect in
 * CurrentOptions until PlayNextLine picks one at random or puts up buttons; a played option goes
 * through ShowLine into LineRoutine. That routine starts the text or image routine and the audio
 * routine, then polls the _waitingFor flags they clear, while all of them read one shared skip
 * state. A line's callback gets true when it finishes and false when it is refused, interrupted or
 * cancelled. The lock on interaction is tracked by holdsLock_ and must be released before a
 * callback can start the next line.
 */
#include "ui/DialogueBox.h"

#include <algorithm>

#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "core/input/OrbelInput.h"
#include "dialogue/DisplayedLine.h"
#include "dialogue/MarkUp.h"
#include "dialogue/MarkupRendering.h"
#include "dialogue/SayLine.h"
#include "dialogue/Tokens.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Random.h"
#include "host/Time.h"
#include "host/World.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/render/Camera.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/LayoutElement.h"
#include "host/ui/LayoutGroup.h"
#include "host/ui/Text.h"
#include "scene/Entity.h"
#include "ui/DialogueUI.h"
#include "ui/IInterfaceElement.h"
#include "ui/ReadingSettings.h"
#include "ui/UserInterface.h"

namespace OrbelSystem {

namespace {
host::Camera* RoomCamera() {
    Content* content = Content::Instance();
    return content ? content->MainCamera() : nullptr;
}

// The order must match the values of UIFollowElementArrowDirection, because the direction is used
// as an index: value 2 switches on RightUpArrow and the other seven off.
constexpr const char* kArrowNames[] = {"LeftUpArrow",    "UpArrow",  "RightUpArrow",  "RightArrow",
                                       "RightDownArrow", "DownArrow", "LeftDownArrow", "LeftArrow"};

// Faults the markup logs while a line is read are reported as faults of that line.
class LineLogScope {
public:
    explicit LineLogScope(const std::string& id) : id_(id) {}
    ~LineLogScope() {
        std::vector<host::LogLine> lines = capture_->Lines();
        // The capture has to end before the lines are written again, or they would land in it once
        // more. Info lines are not repeated.
        capture_.reset();
        for (const auto& l : lines)
            if (l.level != host::LogLevel::Info) host::Log::Write(l.level, "Line '" + id_ + "': " + l.text);
    }

private:
    std::string id_;
    std::unique_ptr<host::LogCapture> capture_ = std::make_unique<host::LogCapture>();
};
}  // namespace

TextMarkup::TypeWriterSettings TypeWriterFields::ToSettings() const {
    TextMarkup::TypeWriterSettings settings;
    settings.defaultWaitingTime = defaultWaitingTime;
    for (const auto& e : waitingTimes) settings.waitingTimes.push_back({TextOrRegex(e.character, e.isRegex), e.WaitTime});
    return settings;
}

// Null when the speaker resolves to no record or its box is of another type.
DialogueBox* DialogueBox::Of(const AbstractEntityContent* speaker) {
    const AbstractEntityContent* record = AbstractEntityContent::Resolve(speaker);
    return record ? dynamic_cast<DialogueBox*>(record->dialogueBox()) : nullptr;
}

// --- companions ------------------------------------------------------------------------------------------

Entity* DialogueBox::entity() {
    // The handle is weak and filled on demand: while it is empty, each call searches again. The
    // wrapper, content and text lookups below work the same way.
    if (!_entity) _entity = GetObject()->GetComponentInParent<Entity>(true);
    return _entity.Get();
}
host::Object* DialogueBox::UIWrapper() {
    if (!_UIWrapper) _UIWrapper = GetObject()->FindChild("Wrapper");
    return _UIWrapper.Get();
}
host::Object* DialogueBox::UIContent() {
    if (!_UIContent) _UIContent = GetObject()->FindChild("Wrapper/ActiveDialogue");
    return _UIContent.Get();
}
host::CanvasGroup* DialogueBox::UICanvasGroup() { return GetComponent<host::CanvasGroup>(); }
host::LayoutGroup* DialogueBox::UILayoutGroup() {
    host::Object* wrapper = UIWrapper();
    return wrapper ? wrapper->GetComponent<host::LayoutGroup>() : nullptr;
}
host::Text* DialogueBox::TextLine() {
    if (!_TextLine) _TextLine = GetObject()->GetComponentInChildren<host::Text>(true);
    return _TextLine.Get();
}
host::Object* DialogueBox::OptionsContainer() { return GetObject()->FindChild("Options"); }

void DialogueBox::CurrentArrowDirection(UIFollowElementArrowDirection direction) {
    // Before OnStart has filled arrows_, the value is stored and no arrow changes.
    _CurrentArrowDirection = direction;
    for (size_t i = 0; i < arrows_.size(); ++i)
        if (host::Object* arrow = arrows_[i].Get()) arrow->SetActive(static_cast<size_t>(direction) == i);
}

bool DialogueBox::visible() const {
    host::Object* content = const_cast<DialogueBox*>(this)->UIContent();
    // Asks the whole hierarchy, so the box counts as hidden under an inactive parent even after
    // visible(true).
    return content && content->ActiveInHierarchy();
}
void DialogueBox::visible(bool value) {
    if (host::Object* content = UIContent()) content->SetActive(value);
}

void DialogueBox::SetColorAlpha(float alpha) {
    if (host::Text* text = TextLine()) text->color.a = alpha;
}

// An empty result means no typewriter. The box's own setting goes first; the default takes the
// dialogue UI's settings, and without a UI there are none.
std::optional<TextMarkup::TypeWriterSettings> DialogueBox::TypeWriter() const {
    switch (typeWriterBehaviour) {
        case TypeWriterBehaviour::Override: return overrideTypeWriterSettings.ToSettings();
        case TypeWriterBehaviour::NoTypewriter: return std::nullopt;
        default: break;
    }
    DialogueUI* ui = DialogueUI::Instance();
    if (!ui) return std::nullopt;
    return ui->typeWriterSettings();
}

// --- life ------------------------------------------------------------------------------------------------

void DialogueBox::OnStart() {
    arrows_.clear();
    host::Object* content = UIContent();
    // A name that is not found still adds an empty handle, so the later arrows keep their index.
    for (const char* name : kArrowNames) arrows_.emplace_back(content ? content->FindChild(name) : nullptr);
    visible(false);
    if (IInterfaceElement* element = UserInterface::InterfaceElement().Get(SkipButton))
        if (auto* button = element->gameObject() ? element->gameObject()->GetComponent<host::Button>() : nullptr)
            button->onClick.Add(*this, [this] { SkipLine(); });
    // These events are static and do not end with the box, so OnDestroy has to remove the
    // listeners again. Removing before adding keeps a second start from playing two lines per
    // step.
    DialogueUI::NextLine().Remove(*this);
    DialogueUI::NextLine().Add(*this, [this] { PlayNextLine(); });
    DialogueUI::Cancel().Remove(*this);
    DialogueUI::Cancel().Add(*this, [this] { HandleCancel(); });
    if (scaleWithCameraSize)
        if (host::Camera* camera = RoomCamera(); camera && GetObject()->LocalScale().x != 0)
            cameraSizeProportion = camera->orthographicSize / GetObject()->LocalScale().x;
    if (DialogueUI* ui = DialogueUI::Instance()) {
        ui->VisibilityChange.Remove(*this);
        ui->VisibilityChange.Add(*this, [this](IInterfaceElement&, bool shown) { RespondToVisibiltyChange(shown); });
        if (host::Button* button = ui->_skipButton.Get()) button->onClick.Add(*this, [this] { SkipLine(); });
    }
}

void DialogueBox::AdjustScale() {
    host::Camera* camera = RoomCamera();
    if (!camera || cameraSizeProportion == 0) return;
    const float size = camera->orthographicSize / cameraSizeProportion;
    GetObject()->SetLocalScale({xFliped ? -size : size, size, size});
}

// A box whose object goes inactive stops its line routine: the line no longer plays.
void DialogueBox::OnDisable() {
    if (!GetObject()->ActiveInHierarchy()) LineEnds();
}

void DialogueBox::OnDestroy() {
    LineEnds();
    DialogueUI::NextLine().Remove(*this);
    DialogueUI::Cancel().Remove(*this);
    if (DialogueUI* ui = DialogueUI::Instance()) ui->VisibilityChange.Remove(*this);
    ReleaseHold();
}

void DialogueBox::RespondToVisibiltyChange(bool visibilityState) {
    // Showing the UI again does not reopen the box; the next line or choice does that itself.
    if (!visibilityState) visible(false);
}

// --- options ---------------------------------------------------------------------------------------------

void DialogueBox::AddOption(DialogueOption option) {
    // Two options are the same when their line ids match. The first one offered stays, and the
    // repeat is answered false at once so that its sender does not wait for it.
    const auto same = [&](const DialogueOption& o) { return o.line && option.line && o.line->id == option.line->id; };
    if (!option.line || std::any_of(CurrentOptions.begin(), CurrentOptions.end(), same)) {
        if (option.line)
            host::Log::Warning("Line '" + option.line->id + "' is already offered in " + GetObject()->Name() +
                               "; the repeat is dropped");
        if (option.cb) option.cb(false);
        return;
    }
    CurrentOptions.push_back(std::move(option));
}

void DialogueBox::PlayNextLine() {
    const size_t count = CurrentOptions.size();
    if (count == 0) return;
    // A single option gets a button only under AlwaysChoose, while two or more get buttons in any
    // mode but Random. ShowOptions may still play a single option directly.
    const bool choose = count == 1 ? LineSelectionMode == DialogueLineSelectionMode::AlwaysChoose
                                   : LineSelectionMode != DialogueLineSelectionMode::Random;
    if (choose) ShowOptions();
    else PlayOneOption();
}

void DialogueBox::PlayOneOption() {
    if (CurrentOptions.empty()) return;
    if (Content* content = Content::Instance()) content->InRandomLineMode(false);
    const int pick = host::Random::Default().Range(0, static_cast<int>(CurrentOptions.size()));
    // Copied because ClearOptions destroys the list. The address passed there marks the picked
    // entry, whose callback is left for ShowLine to answer while the others get false.
    DialogueOption picked = CurrentOptions[static_cast<size_t>(pick)];
    ClearOptions(&CurrentOptions[static_cast<size_t>(pick)]);
    ShowLine(picked.line, picked.displaySettings, std::move(picked.cb));
}

void DialogueBox::ShowOptions() {
    if (CurrentOptions.empty()) return;
    TakeDownButtons();  // a later step while the choice stands rebuilds it, each answer once
    host::Object* container = OptionsContainer();
    if (host::Object* holder = TextHolder()) holder->SetActive(false);
    GetObject()->SetActive(true);
    if (container) container->SetActive(true);
    DialogueUI* ui = DialogueUI::Instance();
    // Even under AlwaysChoose a lone option is spoken without a button unless the UI forces player
    // input. Clearing the options inside PlayOneOption also brings back the text hidden above and
    // hides the container.
    if (ui && !ui->_ForcePlayerInput && CurrentOptions.size() == 1) {
        PlayOneOption();
        return;
    }
    // Higher sortOrder comes first and equal values keep the order of offering: 0, 5, 0 becomes
    // the second, the first, the third. This must be done before the buttons are made, because
    // they remember positions.
    std::stable_sort(CurrentOptions.begin(), CurrentOptions.end(), [](const DialogueOption& a, const DialogueOption& b) {
        return a.displaySettings.sortOrder > b.displaySettings.sortOrder;
    });
    host::Object* templ = OptionTemplate.Get();
    for (size_t i = 0; templ && container && i < CurrentOptions.size(); ++i) {
        host::Object* button = GetWorld().Instantiate(*templ, container);
        button->SetActive(true);
        ShowOnButton(*button, *CurrentOptions[i].line);
        // The handler keeps an index, not the option. It stays right while the buttons stand
        // because AddOption appends at the end, and a new ShowOptions rebuilds the buttons after
        // sorting.
        if (auto* click = button->GetComponentInChildren<host::Button>(true))
            click->onClick.Add(*this, [this, i] { OnOptionClicked(i); }, i + 1);
    }
    visible(true);
    Content::InteractionLock().Block(*this);
    holdsLock_ = true;
    // Just a box under a ScreenUIFollow needs the hidden frame; others appear at once.
    if (GetObject()->GetComponentInParent<ScreenUIFollow>(true)) StartRoutine(RevealRoutine());
}

// A line with a picture shows the picture on its button, else its plain text.
void DialogueBox::ShowOnButton(host::Object& button, const DisplayedLine& line) {
    host::Text* text = button.GetComponentInChildren<host::Text>(true);
    if (line.showImage.empty()) {
        if (text) text->text = line.text();
        return;
    }
    if (text) text->GetObject()->SetActive(false);
    host::Object* picture = GetWorld().CreateObject("Image", &button);
    auto* image = picture->AddComponent<host::Image>();
    image->preserveAspect = true;
    const std::string path = "DialogueImages/" + line.showImage;
    // A missing picture is logged and the button stays, so the answer can still be chosen.
    if (SceneSide::SpriteExists(path)) image->SetSpritePath(path);
    else host::Log::Error("Could not load image '" + path + "' for the option of line '" + line.id + "'.");
    picture->AddComponent<host::LayoutElement>()->preferredHeight = 50;
}

// The bubble is placed and sized in the frame it is invisible.
host::Routine DialogueBox::RevealRoutine() {
    host::CanvasGroup* group = UICanvasGroup();
    if (group) group->alpha = 0;
    co_await host::NextFrame{};
    // Fetched again after the wait, since the component may be gone by then.
    if ((group = UICanvasGroup())) group->alpha = 1;
}

void DialogueBox::OnOptionClicked(size_t index) {
    // A click that arrives after the list was emptied finds no entry and is dropped.
    if (index >= CurrentOptions.size()) return;
    DialogueUI* ui = DialogueUI::Instance();
    if (ui) ui->PlayOptionClickSound();
    DialogueOption chosen = CurrentOptions[index];
    ClearOptions(&CurrentOptions[index]);
    // With _RepeatGivenAnswer, or without a UI, this box speaks the chosen line and the callback
    // is answered at its end. Otherwise no line plays, so the hold is released and the callback
    // gets true right here.
    if (!ui || ui->_RepeatGivenAnswer) {
        ShowLine(chosen.line, chosen.displaySettings, std::move(chosen.cb));  // its end releases the hold
        return;
    }
    // Before the callback: a line started from it may take the lock for itself, and a later
    // release would undo that.
    ReleaseHold();
    if (chosen.cb) chosen.cb(true);
}

void DialogueBox::ClearOptions(const DialogueOption* selected) {
    TakeDownButtons();
    std::vector<DialogueOption> options;
    // The list is emptied before any callback runs, so a callback that offers new options does not
    // disturb this loop. Swapping leaves the elements at their addresses, which is why the
    // comparison with selected still works. Null as selected answers all of them false.
    options.swap(CurrentOptions);
    for (auto& option : options)
        if (&option != selected && option.cb) option.cb(false);
    visible(false);
}

void DialogueBox::TakeDownButtons() {
    if (host::Object* container = OptionsContainer()) {
        for (host::Object* child : container->Children()) child->Destroy();
        container->SetActive(false);
    }
    // Undoes the hiding in ShowOptions; without it the next line would type into an inactive text.
    if (host::Object* holder = TextHolder()) holder->SetActive(true);
}

// The text's own panel, or the text itself where it sits right in the content, which the choice shows.
host::Object* DialogueBox::TextHolder() {
    host::Text* text = TextLine();
    if (!text) return nullptr;
    host::Object* parent = text->GetObject()->Parent();
    return parent && parent != UIContent() ? parent : text->GetObject();
}

// --- lines -----------------------------------------------------------------------------------------------

void DialogueBox::ShowLine(const LinePtr& line, const DialogueDisplaySettings& settings, LineCallback afterCB) {
    if (!line) {
        host::Log::Error("Speech box " + GetObject()->Name() + " was given no line to show");
        if (afterCB) afterCB(false);
        return;
    }
    // The line would run as a routine of this object, so an inactive box refuses it and answers
    // false rather than leaving the sender waiting.
    if (!GetObject()->ActiveInHierarchy()) {
        if (afterCB) afterCB(false);
        return;
    }
    // In skip mode the line counts as shown: its callback gets true without anything appearing. A
    // choice still standing is cleared first, its options answered false, so that the callback
    // finds the box free.
    if (Content::InSkipMode()) {
        if (afterCB) {
            visible(false);
            ClearOptions(nullptr);
            ReleaseHold();  // of a choice that stood
            afterCB(true);
        }
        return;
    }
    // The old routines must stop before a new line starts, or both would write to the same text
    // and the same waiting flags.
    StopAllRoutines();
    DialogueUI::IssuedRestartCurrentLine = false;  // asked for before this line began: not for it
    // The interrupted line is reported as dropped, so a task waiting for it goes on.
    if (LineCallback interrupted = std::exchange(currentCallback, nullptr)) interrupted(false);
    StartRoutine(LineRoutine(line, settings, std::move(afterCB)));
}

bool DialogueBox::RestartIfIssued(const LinePtr& line, const DialogueDisplaySettings& settings,
                                  const LineCallback& afterCB) {
    // The request is static and shared by the boxes, so whichever playing box polls first takes
    // it.
    if (!DialogueUI::IssuedRestartCurrentLine) return false;
    DialogueUI::IssuedRestartCurrentLine = false;
    StopAllRoutines();
    // The callback is passed on unanswered, because the sender still waits for the repeated run.
    // On true the caller must return at once: its own routine was among those stopped.
    StartRoutine(LineRoutine(line, settings, afterCB));
    return true;
}

void DialogueBox::LineBegins(const DisplayedLine& line) {
    playing_ = true;
    playingSpeaker_ = line.speaker;
    if (DialogueUI* ui = DialogueUI::Instance()) ui->LineStarted(*this);
}

void DialogueBox::LineEnds() {
    // The exchange makes a second call harmless, so an inactive box that is later destroyed
    // reports its end once.
    if (std::exchange(playing_, false)) ReportLineEnd();
}

void DialogueBox::ReportLineEnd() {
    if (DialogueUI* ui = DialogueUI::Instance()) ui->LineFinished(*this);
}

void DialogueBox::ReleaseHold() {
    // Unblocks just what this box blocked, so it may be called when no hold exists.
    if (!holdsLock_) return;
    holdsLock_ = false;
    Content::InteractionLock().Unblock(*this);
}

host::Routine DialogueBox::LineRoutine(LinePtr line, DialogueDisplaySettings settings, LineCallback afterCB) {
    // Asked again here because a restart starts this routine without passing through ShowLine.
    if (Content::InSkipMode()) {
        if (afterCB) afterCB(true);
        co_return;
    }
    ResetSkipState();
    // Kept as a copy so that ShowLine or HandleCancel can answer false if this line is cut off;
    // the routine's own copy answers true at the end.
    currentCallback = afterCB;
    LineBegins(*line);
    if (scaleWithCameraSize) AdjustScale();
    // A skip asked for before this line began must not count for it.
    recivedSkiped = false;
    DialogueUI* ui = DialogueUI::Instance();
    Content* content = Content::Instance();
    if (ui && ui->_BlockInteraction) {
        Content::InteractionLock().Block(*this);
        holdsLock_ = true;
    }
    if (host::Object* content = UIContent())
        if (host::Object* arrow = content->FindChild("Arrow"))
            if (auto* image = arrow->GetComponent<host::Image>()) image->SetEnabled(false);

    switch (autoContinueBehavior) {
        case OverrideAutoContinueBehaviour::UseDefault: _waitingForConfirm = !(ui && ui->_AutoAdvance); break;
        case OverrideAutoContinueBehaviour::NoAutoContinue: _waitingForConfirm = true; break;
        case OverrideAutoContinueBehaviour::AutoContinue: _waitingForConfirm = false; break;
    }
    // Good for one line and stronger than the box's setting: it lets even a NoAutoContinue box go
    // on without a confirm, and is then cleared.
    if (content && content->AutoContinueNextLine) {
        _waitingForConfirm = false;
        content->AutoContinueNextLine = false;
    }
    // The box's override wins over the UI's time, and 3 serves when there is no UI. The content's
    // one-time value below replaces any of these and is used up by this line.
    float waitTime = waitTimeBehaviour == WaitTimeBehaviour::Override ? overrideWaitTime : (ui ? ui->_WaitTime : 3.0f);
    if (content && content->OverrideWaitTimeOfNextLine) {
        waitTime = content->OverrideWaitTimeForNextLine;
        content->OverrideWaitTimeOfNextLine = false;
    }
    const DialogueLineMediaType boxMedia =
        overrideMediaTypeSettings ? overrideMediaType : (ui ? ui->mediaType() : DialogueLineMediaType::Text);
    // Joined with |, so a forced type adds to what the box shows and takes nothing away. The
    // reading settings have the last word for this kind of speaker.
    const DialogueLineMediaType media = settings.forceMediaType | boxMedia;
    const LinePresentation shown =
        ReadingSettings::What(ReadingSettings::KindOf(line->speaker), static_cast<int>(media));
    host::Log::Info("Line '" + line->id + "' of " + (line->speaker.empty() ? "nobody" : line->speaker) + ": " +
                    (shown.showText ? "text" : "no text") + ", " + (shown.playVoice ? "voice" : "no voice"));

    _waitingForText = shown.showText;
    if (_waitingForText) {
        visible(true);
        StartRoutine(line->showImage.empty() ? TextRoutine(line, waitTime) : ImageRoutine(line->showImage, waitTime));
    }
    // Set before the routine starts, because AudioRoutine can clear it right away when there is no
    // audio source. Setting it afterwards could leave the loop below waiting for good.
    _waitingForAudio = shown.playVoice;
    if (_waitingForAudio) StartRoutine(AudioRoutine(line));

    // Text and voice run side by side and the longer one decides. A line with neither goes
    // straight on to the confirm.
    while (_waitingForText || _waitingForAudio) {
        co_await host::NextFrame{};
        while (Content::gamePaused()) co_await host::NextFrame{};
        CheckSkip();
        if (RestartIfIssued(line, settings, afterCB)) co_return;
    }
    while (_waitingForConfirm) {
        CheckSkip();
        // The skip state carries over from the text and voice. If the inputs given there already
        // reached Confirm, no further one is needed.
        if (IsSkipped(SkipLineState::Confirm)) break;
        if (RestartIfIssued(line, settings, afterCB)) co_return;
        co_await host::NextFrame{};
    }
    _waitingForConfirm = false;
    co_await host::NextFrame{};

    if (FadeOutDuration > 0) {
        StartRoutine(FadeOutRoutine());
        // FadeOutRoutine raises this flag itself, so the loop depends on the routine running up to
        // its first wait when it is started.
        while (_waitingForFadeOut) {
            co_await host::NextFrame{};
            CheckSkip();
        }
    }
    visible(false);
    // The box is already hidden during this pause. Whole frames are counted: 0.5 seconds at 0.2
    // per frame takes three frames, ending at 0.6.
    for (float waited = 0; waited < waitAfterFinish && !IsSkipped(SkipLineState::WaitAfter);) {
        co_await host::NextFrame{};
        waited += host::Time::DeltaTime();
        CheckSkip();
    }
    ReleaseHold();
    // A line the callback starts here keeps the dialogue running.
    const bool wasPlaying = std::exchange(playing_, false);
    if (afterCB) {
        // Emptied before the call. If the callback shows another line, ShowLine would otherwise
        // find this finished line's callback and answer it false after its true.
        currentCallback = nullptr;
        afterCB(true);
    }
    // If playing_ is true again, the callback began a new line in this box, and that line will
    // report the end.
    if (wasPlaying && !playing_) ReportLineEnd();
}

host::Routine DialogueBox::TextRoutine(LinePtr line, float waitTime) {
    _waitingForText = true;
    host::Text* text = TextLine();
    if (text) {
        // Undoes what ImageRoutine switched for a picture line: the text comes back on and the
        // picture goes off.
        text->GetObject()->SetActive(true);
        text->text.clear();
    }
    if (host::Image* image = OverrideImage.Get()) image->GetObject()->SetActive(false);
    TextMarkup::MarkupRenderingContext context(
        {TextMarkup::MarkupRenderTags::RichText, TextMarkup::HandleRuntimeTokens::Resolve, false});
    TextMarkup::TokenizedSequence sequence;
    {
        LineLogScope scope(line->id);
        // Inside the scope so that faults in the markup carry the line's id; the scope ends before
        // the first wait.
        sequence = TextMarkup::MarkUp::Instance()->Tokenize(line->text());
        sequence.Prepare(context);
    }
    // The whole line once, so the text and its layout have room for it before it types on.
    sequence.Render(context);
    if (text) text->Prepare(context.GetResult());
    // Set after the layout render, which needs the full line. With a typewriter in place it would
    // measure just the part typed so far.
    context.typeWriter = TypeWriter();
    if (FadeInDuration > 0) {
        sequence.Render(context);
        if ((text = TextLine())) context.GetResult(text->text);
        // context.time stands still during the fade, so typing starts when the fade is over. With
        // a duration of 0.5, a t of 0.1 gives an alpha of 0.2.
        for (float t = 0; t < FadeInDuration && !IsSkipped(SkipLineState::SkipTextFadeIn);) {
            SetColorAlpha(t / FadeInDuration);
            co_await host::NextFrame{};
            while (Content::gamePaused()) co_await host::NextFrame{};
            t += host::Time::DeltaTime();
        }
    }
    // Also without a fade-in: a fade-out of the line before must not leave this one invisible.
    SetColorAlpha(1);
    while (true) {
        if (IsSkipped(SkipLineState::SkipText)) {
            // Without a typewriter the render gives the whole line at once. The flag is cleared
            // right after, so the skip drops the reading time as well as the typing.
            context.typeWriter.reset();
            context.time = waitTime;
            sequence.Render(context);
            if ((text = TextLine())) context.GetResult(text->text);
            _waitingForText = false;
            co_return;
        }
        co_await host::NextFrame{};
        while (Content::gamePaused()) co_await host::NextFrame{};
        // The sequence is rendered anew for the advanced time at each frame, not extended by
        // characters, so a slow frame simply shows more of it.
        context.time += host::Time::DeltaTime();
        sequence.Render(context);
        if ((text = TextLine())) context.GetResult(text->text);
        // A render cut short by a long pause on one character is still typing.
        _waitingForText = context.timeLeft() < waitTime || context.wasAborted();
        // With a waitTime of 3, a timeLeft of 2.9 keeps the routine going and 3 ends it, unless
        // that render was aborted.
        if (!_waitingForText) co_return;
    }
}

host::Routine DialogueBox::ImageRoutine(std::string image, float time) {
    _waitingForText = true;
    if (host::Text* text = TextLine()) text->GetObject()->SetActive(false);
    host::Image* picture = OverrideImage.Get();
    if (picture) picture->GetObject()->SetActive(true);
    const std::string path = "DialogueImages/" + image;
    if (SceneSide::SpriteExists(path)) {
        if (picture) picture->SetSpritePath(path);
    } else {
        // The wait below still runs, so a line with a missing picture keeps its length.
        host::Log::Error("Could not load image '" + path + "' for displaying it in the DialogueBox.");
    }
    for (float passed = 0; passed < time;) {
        if (IsSkipped(SkipLineState::SkipText)) {
            host::Log::Info("Skipping ");
            break;
        }
        co_await host::NextFrame{};
        while (Content::gamePaused()) co_await host::NextFrame{};
        passed += host::Time::DeltaTime();
    }
    _waitingForText = false;
}

host::Routine DialogueBox::AudioRoutine(LinePtr line) {
    Entity* speaker = entity();
    host::AudioSource* source = speaker ? speaker->audioSource() : nullptr;
    if (!source) {
        // LineRoutine waits on this flag, so it must be cleared on this way out too; a speaker
        // without an audio source would otherwise block the line.
        _waitingForAudio = false;
        co_return;
    }
    _waitingForAudio = true;
    for (const AudioFileInformation& file : line->audioFiles(Content::currentLanguage(), RecordNameResolver())) {
        // A skip passes over the remaining files one by one, so none of them starts.
        if (IsSkipped(SkipLineState::SkipAudio)) continue;
        const std::optional<std::string> clip = file.clip();
        // A missing clip is logged and the next file gets its turn, so one gap does not silence
        // the rest of the line.
        if (!clip) {
            host::Log::Warning("Line '" + line->id + "': no voice clip " + AudioFileInformation::fileFolder + "/" +
                               file.filename());
            continue;
        }
        // Asked for again before each clip, because the source may have gone while the last one
        // played.
        if (!(source = speaker->audioSource())) break;
        source->clip = host::AudioClip::Load(*clip);
        source->Play();
        while (source->IsPlaying()) {
            // A pause of the game holds the clip where it is instead of ending it. The skip is not
            // looked at until the game runs again.
            if (Content::gamePaused()) {
                source->Pause();
                while (Content::gamePaused()) co_await host::NextFrame{};
                source->UnPause();
                co_await host::NextFrame{};
            } else if (IsSkipped(SkipLineState::SkipAudio)) {
                // Leaves the routine directly, so a skipped voice also drops the wait after the
                // audio.
                _waitingForAudio = false;
                source->Stop();
                co_return;
            } else {
                co_await host::NextFrame{};
            }
            if (!(source = speaker->audioSource())) break;
        }
    }
    // Runs after the last file even if no clip was found, so such a line still takes this time.
    for (float waited = 0; waited < waitAfterAudioTime && !IsSkipped(SkipLineState::SkipAudio);) {
        co_await host::NextFrame{};
        waited += host::Time::DeltaTime();
    }
    _waitingForAudio = false;
}

host::Routine DialogueBox::FadeOutRoutine() {
    _waitingForFadeOut = true;
    for (float t = 0; t < FadeOutDuration && !IsSkipped(SkipLineState::SkipTextFadeOut);) {
        SetColorAlpha(1 - t / FadeOutDuration);
        co_await host::NextFrame{};
        while (Content::gamePaused()) co_await host::NextFrame{};
        t += host::Time::DeltaTime();
    }
    // Set outright, because the loop ends before reaching zero, and earlier still when skipped.
    // TextRoutine sets the alpha back to 1 for the next line.
    SetColorAlpha(0);
    _waitingForFadeOut = false;
}

// --- skipping and cancel ---------------------------------------------------------------------------------

void DialogueBox::CheckSkip() {
    // Returns before the request is read, so a skip noted during a pause is kept and counts once
    // the game goes on.
    if (Content::gamePaused()) return;
    if (Content::InSkipMode()) {
        currenSkipState = kSkipModeState;
        return;
    }
    // The exchange stands first so that the request is used up in any case. A request and a click
    // in the same frame count as one input.
    const bool input = std::exchange(recivedSkiped, false) || (SkipOnAnyClick && OrbelInput::pointerDown());
    if (!input) return;
    ++currentSkipCount;
    // The state is looked up from the number of inputs since the line began and replaces the one
    // before. Whatever the first input skipped stays skipped after the second only if
    // skipBehaviour includes it for 2 as well.
    currenSkipState = skipBehaviour.SkipedAfterInputs(currentSkipCount);
}

// Asks for skip mode directly, so it holds for any state even before CheckSkip has run in that
// frame.
bool DialogueBox::IsSkipped(SkipLineState state) const { return Content::InSkipMode() || Shares(state, currenSkipState); }

void DialogueBox::ResetSkipState() {
    currenSkipState = SkipLineState::None;
    currentSkipCount = 0;
}

void DialogueBox::HandleCancel() {
    CurrentOptions.clear();
    TakeDownButtons();  // buttons left standing would answer nothing
    if (Entity* speaker = entity())
        if (host::AudioSource* source = speaker->audioSource()) source->Stop();
    StopAllRoutines();
    visible(false);
    ReleaseHold();
    // The box is stopped, hidden and released before the callback runs, so a line started from it
    // is not torn down here. Such a line sets playing_ again, and then no end is reported.
    const bool wasPlaying = std::exchange(playing_, false);
    if (LineCallback cb = std::exchange(currentCallback, nullptr)) cb(false);
    if (wasPlaying && !playing_) ReportLineEnd();
}

}  // namespace OrbelSystem
