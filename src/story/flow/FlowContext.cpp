#include "story/flow/FlowContext.h"

#include <utility>

#include "core/RoomContent.h"
#include "core/content/Content.h"
#include "core/save/SavingContent.h"
#include "host/Log.h"
#include "host/Object.h"
#include "story/flow/Flow.h"
#include "story/flow/FlowElement.h"

namespace OrbelSystem {

namespace {
host::Weak<FlowContext>& ActiveSlot() {
    static host::Weak<FlowContext> active;
    return active;
}
std::vector<host::Weak<FlowContext>>& HistorySlot() {
    static std::vector<host::Weak<FlowContext>> history;
    return history;
}
}  // namespace

FlowContext::~FlowContext() {
    // The object may already be half gone: find the entry by value, not by name.
    std::vector<std::string> mine;
    for (const auto& [key, value] : ByName())
        if (value == this) mine.push_back(key);
    for (const auto& key : mine) ByName().Remove(key);
}

host::Registry<FlowContext*>& FlowContext::ByName() {
    static host::Registry<FlowContext*> registry;
    return registry;
}

FlowContext* FlowContext::FromName(std::string_view name) { return ByName().Get(name); }
std::string FlowContext::NameOf(const FlowContext* context) { return context ? context->name() : std::string(); }
FlowContext* FlowContext::Active() { return ActiveSlot().Get(); }

FlowContext* FlowContext::LastActive() {
    auto& h = HistorySlot();
    return h.empty() ? nullptr : h.back().Get();
}

std::vector<FlowContext*> FlowContext::History() {
    std::vector<FlowContext*> out;
    for (auto& w : HistorySlot()) out.push_back(w.Get());
    return out;
}

ContextChangedEvent& FlowContext::ContextChanged() {
    static ContextChangedEvent e;
    return e;
}

FlowContext::ActivationBehaviour FlowContext::GlobalActivationBehaviour() {
    const Content* content = Content::Instance();
    return content ? content->ContextActivationBehaviour : ActivationBehaviour::DontLoadRoom;
}

void FlowContext::ResetStatics() {
    ActiveSlot().Reset();
    HistorySlot().clear();
    ContextChanged().Clear();
}

std::string FlowContext::name() const { return GetObject() ? GetObject()->Name() : std::string(); }

void FlowContext::OnCreate() {
    const std::string n = name();
    if (ByName().Add(n, this)) return;
    if (!n.empty()) host::Log::Warning("A FlowContext named '" + n + "' allready existed, its value was overridden.");
    ByName().Register(n, this);
}

FlowElement* FlowContext::flowElement() const {
    if (!_flowElement && GetObject()) _flowElement = GetObject()->GetComponent<FlowElement>();
    return _flowElement.Get();
}

FlowContext::ActivationBehaviour FlowContext::usedActivationBehaviour() const {
    switch (activationBehaviour) {
        case ActivationOverrideBehaviour::AutoloadRoom: return ActivationBehaviour::AutoloadRoom;
        case ActivationOverrideBehaviour::DontLoadRoom: return ActivationBehaviour::DontLoadRoom;
        case ActivationOverrideBehaviour::UseGlobal: break;
    }
    return GlobalActivationBehaviour();
}

void FlowContext::Activate(DoAfter doAfter, bool forceLoading) {
    FlowContext* previous = Active();
    if (previous && previous != this) HistorySlot().emplace_back(previous);
    ActiveSlot() = this;
    if (previous && previous != this) previous->WhenDeactivated.Raise();

    Content* content = Content::Instance();
    const bool wantsRoom =
        !Location.empty() &&
        (forceLoading || (usedActivationBehaviour() == ActivationBehaviour::AutoloadRoom &&
                          (!content || content->CurrentRoomName() != Location)));
    if (wantsRoom && content) {
        // An unknown room would leave the chapter active with its handlers never run and the story stopped.
        if (!RoomContent::FromName(Location)) {
            host::Log::Error("Tried to load unknown room " + Location);
        } else {
            host::Weak<FlowContext> self(this);
            host::Weak<FlowContext> prev(previous);
            content->LoadScene(Location, DoAfter{}, [self, prev, doAfter] {
                if (FlowContext* c = self.Get()) c->Finish(prev.Get(), doAfter);
            });
            return;
        }
    }
    Finish(previous, doAfter);
}

namespace {
// A context whose follow-up plays on into the next one (a chapter's skip button, a chapter that begins
// with a sub-chapter) saves once, when the outermost activation's follow-up is done: each save builds
// the whole game's text, and two of them in one step would stall the frame.
int finishing = 0;
bool saveAsked = false;
}  // namespace

void FlowContext::Finish(FlowContext* previous, const DoAfter& doAfter) {
    WhenActivated.Raise();
    ContextChanged().Raise(ContextChangedEventData{previous, Active()});
    if (SavingContent* content = SavingContent::Instance())
        saveAsked = saveAsked || !PreventAutoSaveOnActivation ||
                    Has(content->autoSaveBehaviour, AutoSaveFlags::OnContextChange);
    ++finishing;
    if (doAfter) doAfter();
    if (--finishing > 0 || !std::exchange(saveAsked, false)) return;
    if (SavingContent* content = SavingContent::Instance())
        content->Save({}, {.inBackground = true});  // mid-frame: the disk is not waited for
}

void FlowContext::ActivateAndPlay(DoAfter doAfter, bool forceLoading) {
    host::Weak<FlowContext> self(this);
    Activate([self, doAfter] {
        if (doAfter) doAfter();
        if (FlowContext* c = self.Get())
            if (FlowElement* e = c->flowElement()) e->Play({});
    }, forceLoading);
}

void FlowContext::Deactivate() {
    if (Active() != this) return;
    ActiveSlot().Reset();
    WhenDeactivated.Raise();
}

void FlowContext::SkipTo(DoAfter afterLoadScene, bool forceLoading) {
    Flow::Lock().FreeAndForgetPendingCallbacks();
    Content::InteractionLock().FreeAndForgetPendingCallbacks();
    Content* content = Content::Instance();
    if (content) content->CancelRunningTasks();
    Content::ClearSkipSegment();
    if (content) {
        content->CancelAllDialogues();
        content->AssureHasSkipInstructions();
    }
    ActivateAndPlay(std::move(afterLoadScene), forceLoading);
}

bool FlowContext::GoBackInHistory(bool, DoAfter afterRoomLoaded) {
    auto& h = HistorySlot();
    if (h.empty()) return false;
    host::Weak<FlowContext> last = h.back();
    if (FlowContext* active = Active()) active->Deactivate();
    ActiveSlot().Reset();
    h.pop_back();
    if (FlowContext* target = last.Get()) target->SkipTo(std::move(afterRoomLoaded), true);
    return true;
}

FlowContext* FlowContext::parentContext() const {
    if (!_checkedParentContext) {
        _checkedParentContext = true;
        const host::Object* parentObject = GetObject() ? GetObject()->Parent() : nullptr;
        _parentContext = parentObject ? parentObject->GetComponentInParent<FlowContext>(true) : nullptr;
    }
    return _parentContext.Get();
}

bool FlowContext::IsAncestorOf(const FlowContext* possibleChild) const { return IsAncestorOf(this, possibleChild); }

bool FlowContext::IsAncestorOf(const FlowContext* possibleAncestor, const FlowContext* possibleChild) {
    if (!possibleAncestor || !possibleChild || possibleAncestor == possibleChild) return false;
    int guard = 0;
    for (const FlowContext* c = possibleChild->parentContext(); c && guard < 1000; c = c->parentContext(), ++guard)
        if (c == possibleAncestor) return true;
    return false;
}

}  // namespace OrbelSystem
