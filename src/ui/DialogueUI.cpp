/*
 * Routes offered lines to speech boxes and tracks which boxes are playing. A line waits in its box
 * until the flow lock opens, which raises NextLine through ChooseOption. Boxes report back with
 * LineStarted and LineFinished, and the list kept from these reports answers running, speaking and
 * currentSpeakers. The events belong to the class and outlive a presenter, while settings such as
 * the media belong to the instance that OnCreate registers.
 */
#include "ui/DialogueUI.h"

#include <algorithm>

#include "core/AbstractEntityContent.h"
#include "core/Neighbours.h"
#include "core/content/Content.h"
#include "core/input/OrbelInput.h"
#include "dialogue/DisplayedLine.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/audio/AudioClip.h"
#include "host/ui/Button.h"

namespace OrbelSystem {

namespace {
// Built on first use, so it doesn't depend on the order of static initialisation. The reference is
// weak: Instance() gives null once the presenter is destroyed, with no clearing in OnDestroy.
host::Weak<DialogueUI>& InstanceRef() {
    static host::Weak<DialogueUI> instance;
    return instance;
}
}  // namespace

DialogueUI* DialogueUI::Instance() { return InstanceRef().Get(); }

DialogueLineMediaType DialogueUI::usedMediaType() {
    DialogueUI* ui = Instance();
    return ui ? ui->_mediaType : DialogueLineMediaType::None;
}

void DialogueUI::usedMediaType(DialogueLineMediaType media) {
    if (DialogueUI* ui = Instance()) ui->_mediaType = media;
}

// The class-wide events, one table: 0 next line, 1 skip, 2 cancel, 3 dialogue ended.
static host::Event<>& ClassEvent(int which) {
    static host::Event<> events[4];
    return events[which];
}
host::Event<>& DialogueUI::NextLine() { return ClassEvent(0); }
host::Event<>& DialogueUI::Skip() { return ClassEvent(1); }
host::Event<>& DialogueUI::Cancel() { return ClassEvent(2); }
host::Event<>& DialogueUI::DialogueEnded() { return ClassEvent(3); }

// Drops the listeners of all four events too, so after this a presenter has to run OnCreate before
// Instance() finds one again.
void DialogueUI::ResetStatics() {
    InstanceRef() = nullptr;
    IssuedRestartCurrentLine = false;
    NextLine().Clear();
    Skip().Clear();
    Cancel().Clear();
    DialogueEnded().Clear();
}

std::string DialogueUI::name() const { return GetObject() ? GetObject()->Name() : std::string(); }

void DialogueUI::OnCreate() {
    InstanceRef() = this;
    // Removing first keeps a single subscription; a second one would raise NextLine twice for one
    // unlock.
    Content::FlowLock().OnUnLock.Remove(*this);
    Content::FlowLock().OnUnLock.Add(*this, [this] { ChooseOption(); });
    if (host::Button* button = _skipButton.Get()) button->onClick.Add(*this, [this] { SkipLine(); });
}

void DialogueUI::OnDestroy() { Content::FlowLock().OnUnLock.Remove(*this); }

bool DialogueUI::IsRunning() {
    DialogueUI* ui = Instance();
    return ui && ui->running();
}

bool DialogueUI::running() const {
    // Only living boxes count, so a box destroyed without reporting its end can't keep the
    // presenter running.
    return std::any_of(speaking_.begin(), speaking_.end(), [](const Speaking& s) { return s.box.Get(); });
}

std::vector<std::string> DialogueUI::currentSpeakers() const {
    std::vector<std::string> speakers;
    for (const Speaking& s : speaking_) {
        const DialogueBox* box = s.box.Get();
        const std::string speaker = box ? box->speaker() : std::string();
        if (!speaker.empty() && std::find(speakers.begin(), speakers.end(), speaker) == speakers.end())
            speakers.push_back(speaker);
    }
    return speakers;
}

bool DialogueUI::speaking(std::string_view speaker) const {
    // A line without a speaker would match an empty name, so that question is answered with no
    // before any box is asked.
    if (speaker.empty()) return false;
    for (const Speaking& s : speaking_)
        if (const DialogueBox* box = s.box.Get(); box && box->speaks(speaker)) return true;
    return false;
}

void DialogueUI::LineStarted(DialogueBox& box) {
    // A box already listed keeps its one entry and its place, which holds the order of
    // currentSpeakers.
    for (const Speaking& s : speaking_)
        if (s.id == box.GetInstanceId()) return;
    speaking_.push_back({host::Weak<DialogueBox>(&box), box.GetInstanceId()});
}

void DialogueUI::LineFinished(DialogueBox& box) {
    // A box being destroyed already reads as none: it is known by its identity.
    const size_t before = speaking_.size();
    std::erase_if(speaking_, [&](const Speaking& s) { return s.id == box.GetInstanceId() || !s.box.Get(); });
    // The end is raised only when this call removed an entry and no living box remains. With boxes
    // A and B playing, A's end leaves one entry and returns; B's end leaves none and raises both
    // events. A repeated report from B finds 0 entries before and after, and raises nothing.
    if (speaking_.size() == before || running()) return;
    DialogueEnded().Raise();
    Neighbours::DialogueEnded().Raise();
}

void DialogueUI::OnFrame() {
    if (SkipWithPointer && running() && _CanSkip && OrbelInput::pointerDown()) SkipLine();
}

void DialogueUI::visible(bool value) {
    _visible = value;
    VisibilityChange.Raise(*this, value);
}

const TextMarkup::TypeWriterSettings& DialogueUI::typeWriterSettings() {
    // Converted once and kept: changes to _typeWriterSettings after the first call have no effect.
    if (!typeWriter_) typeWriter_ = _typeWriterSettings.ToSettings();
    return *typeWriter_;
}

void DialogueUI::PlayOptionClickSound(const std::string& overrideSound) const {
    const std::string& sound = overrideSound.empty() ? OptionClickSound : overrideSound;
    Content* content = Content::Instance();
    if (!content || sound.empty()) return;
    // A missing clip has been named in the log by its loading.
    if (host::AudioClipPtr clip = host::AudioClip::Load(sound)) content->PlaySound(clip, "UI");
}

DialogueBox* DialogueUI::BoxFor(const DisplayedLine& line) const {
    if (DialogueBox* own = DialogueBox::Of(AbstractEntityContent::FromName(line.speaker))) return own;
    return fallbackBox.Get();
}

// A line no box can show is reported as dropped, so that a task waiting for it goes on.
DialogueBox* DialogueUI::BoxOrDrop(const LinePtr& line, LineCallback& cb) const {
    if (DialogueBox* box = line ? BoxFor(*line) : nullptr) return box;
    host::Log::Warning("No speech box for '" + (line ? line->speaker : std::string()) + "' of line '" +
                       (line ? line->id : std::string()) + "'");
    // The callback is emptied before it runs, so it can't be called a second time through the
    // caller's variable. When a box is found it stays untouched for the caller to move on.
    if (cb) std::exchange(cb, nullptr)(false);
    return nullptr;
}

void DialogueUI::AddOption(const LinePtr& line, const DialogueDisplaySettings& settings, LineCallback cb) {
    if (DialogueBox* box = BoxOrDrop(line, cb)) box->AddOption({line, settings, std::move(cb)});
}

void DialogueUI::PlayLineInstant(const LinePtr& line, const DialogueDisplaySettings& settings, LineCallback cb) {
    if (DialogueBox* box = BoxOrDrop(line, cb)) box->ShowLine(line, settings, std::move(cb));
}

}  // namespace OrbelSystem
