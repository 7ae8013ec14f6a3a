/*
 * Button components that turn clicks into requests to Content, FlowContext, entity records or
 * interface elements. The handlers hold weak references to their component, so a click or event
 * that arrives after it is gone does nothing. The skip buttons set a flag before they start a skip
 * and ignore clicks until a completion callback or a skip event clears it. Listeners for skip and
 * room events are added on create and removed on destroy, so they do not depend on the object
 * being enabled.
 */
#include "ui/StoryButtons.h"

#include "core/AbstractEntityContent.h"
#include "core/IInterfaceElement.h"
#include "core/RoomContent.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/audio/AudioSource.h"
#include "host/ui/Button.h"
#include "host/ui/Toggle.h"
#include "story/flow/FlowContext.h"
#include "story/flow/FlowTraversal.h"
#include "ui/UserInterface.h"

namespace OrbelSystem {

namespace {
// Removes the owner's handler before adding it, so hooking again, as SkipToNextSkipPointButton
// does on every enable, leaves one Click per press. A null button is ignored.
template <class T>
void OnClick(T& owner, host::Button* button) {
    if (!button) return;
    host::Weak<T> self(&owner);
    button->onClick.Remove(owner);
    button->onClick.Add(owner, [self] {
        if (T* t = self.Get()) t->Click();
    });
}
host::Button* OwnButton(const host::Component& c) { return c.GetComponent<host::Button>(); }
host::Button* ButtonBelow(const host::Component& c) { return c.GetObject()->GetComponentInChildren<host::Button>(true); }
IInterfaceElement* ElementOn(const host::Object* object, bool below) {
    IInterfaceElement* found = nullptr;
    auto look = [&](const host::Object& o) {
        o.ForEachComponent<host::Component>([&](host::Component& c) {
            // This overwrites the result for every component visited, so the walk has to end at
            // the first hit; going on would reset it to null.
            found = dynamic_cast<IInterfaceElement*>(&c);
            return found == nullptr;
        });
        return found == nullptr;
    };
    if (!object) return nullptr;
    // With below, the object's whole tree is searched; otherwise just the object itself.
    if (below) object->VisitTree(true, look);
    else look(*object);
    return found;
}
bool InputBlocked(bool ignore) { return !ignore && Content::InteractionLock().IsLocked(); }
// A missing facade or an unknown room counts as not being a close-up.
bool CurrentRoomIsCloseUp() {
    const Content* facade = Content::Instance();
    if (!facade) return false;
    const RoomContent* room = RoomContent::FromName(facade->CurrentRoomName());
    return room && room->IsCloseUp();
}
}  // namespace

// -- skip forward and back

void SkipToNextContext::OnStart() { OnClick(*this, OwnButton(*this)); }

void SkipToNextContext::Click() {
    if (InputBlocked(IgnoreInteractionBlock) || currentlyInUse) return;
    FlowContext* active = FlowContext::Active();
    FlowElement* element = active ? active->flowElement() : nullptr;
    if (!element) return;
    const std::vector<FlowContext*> next = FlowTraversal::GetNext<FlowContext>(*element, {}, true);
    // Leaves before the flag is set, so a story end without a next context does not lock the
    // button.
    if (next.empty()) return;
    // Set before SkipTo, because a callback that ran at once would otherwise clear the flag first
    // and leave it stuck on true.
    currentlyInUse = true;
    host::Weak<SkipToNextContext> self(this);
    next.front()->SkipTo([self] {
        if (SkipToNextContext* b = self.Get()) b->currentlyInUse = false;
    });
}

void GoToLastContextButton::OnStart() { OnClick(*this, OwnButton(*this)); }

void GoToLastContextButton::Click() {
    host::Log::Info("SKIP CLICK");
    const Content* facade = Content::Instance();
    // Without a facade the memory check is skipped, while room change, input lock and a running
    // skip still refuse the click.
    if (Content::inRoomChange() || (facade && facade->inMemoryOperation()) || InputBlocked(IgnoreInteractionBlock) ||
        currentlyInUse)
        return;
    host::Log::Info("COnditions met");
    FlowContext* active = FlowContext::Active();
    FlowElement* element = active ? active->flowElement() : nullptr;
    if (!element) return;
    FlowContext* target = nullptr;
    const std::vector<FlowContext*> previous = FlowTraversal::GetConnectedPrevious<FlowContext>(*element, {}, true);
    // The first connected previous context wins; DefaultTo is looked up only when there is none.
    // If that name is unknown too, the click ends without setting the flag.
    if (!previous.empty()) {
        target = previous.front();
        host::Log::Info("PREVIOUS");
    } else if (FlowContext* fallback = FlowContext::FromName(DefaultTo)) {
        target = fallback;
        host::Log::Info("DEFAULT");
    }
    if (!target) return;
    // Set ahead of SkipTo for the same reason as in SkipToNextContext.
    currentlyInUse = true;
    host::Log::Info("Skipping back to " + FlowContext::NameOf(target));
    host::Weak<GoToLastContextButton> self(this);
    target->SkipTo([self] {
        if (GoToLastContextButton* b = self.Get()) b->currentlyInUse = false;
    }, true);
}

// -- skip point

IInterfaceElement* SkipToNextSkipPointButton::element() const { return ElementOn(GetObject(), false); }

// Subscribes here and not in OnEnable, because the last line may deactivate the object, and it
// must still hear StartedSkipSegment to be shown again.
void SkipToNextSkipPointButton::OnCreate() {
    host::Weak<SkipToNextSkipPointButton> self(this);
    Content::EndedSkipMode().Remove(*this);
    Content::EndedSkipMode().Add(*this, [self] {
        if (auto* b = self.Get()) b->TriggeredSkip = false;
    });
    Content::StartedSkipSegment().Remove(*this);
    Content::StartedSkipSegment().Add(*this, [self] {
        if (auto* b = self.Get())
            if (IInterfaceElement* e = b->element()) e->Show(false);
    });
    Content::EndedSkipSegment().Remove(*this);
    // The end of a segment both hides the button and rearms it, even if skip mode never reported
    // its end.
    Content::EndedSkipSegment().Add(*this, [self] {
        if (auto* b = self.Get()) {
            b->TriggeredSkip = false;
            if (IInterfaceElement* e = b->element()) e->Hide(false);
        }
    });
    GetObject()->SetActive(Content::CanSkip());
}

// The click is hooked and unhooked with enable and disable, unlike the skip events, which last
// until destroy.
void SkipToNextSkipPointButton::OnEnable() { OnClick(*this, OwnButton(*this)); }
void SkipToNextSkipPointButton::OnDisable() {
    if (host::Button* button = OwnButton(*this)) button->onClick.Remove(*this);
}
void SkipToNextSkipPointButton::OnDestroy() {
    Content::EndedSkipMode().Remove(*this);
    Content::StartedSkipSegment().Remove(*this);
    Content::EndedSkipSegment().Remove(*this);
}

void SkipToNextSkipPointButton::Click() {
    if (!FlowContext::Active() || Content::InSkipMode() || TriggeredSkip || Content::inRoomChange()) return;
    // Set before Skip, so an end event raised during that call can still clear it.
    TriggeredSkip = true;
    Content::Skip();
}

// -- scene change

void GoToSceneButton::OnCreate() {
    host::Button* button = ButtonBelow(*this);
    // Remembered so that OnPointerDown stays quiet when a button exists; otherwise one press could
    // run Click twice.
    hasButton_ = button != nullptr;
    OnClick(*this, button);
}

void GoToSceneButton::OnPointerDown(host::PointerEventData&) {
    if (!hasButton_) Click();
}

void GoToSceneButton::Click() {
    if (Content::inRoomChange()) return;
    Content* facade = Content::Instance();
    // Dialogues are cancelled before either path, the room change or the bare jump.
    if (abortCurrentConversations && facade) facade->CancelAllDialogues();
    // Copied by value, because the jump is handed to LoadScene and may run when this component no
    // longer exists.
    const std::string jump = JumpToQuestOnEnter;
    auto jumpThere = [jump] {
        // An unknown or unset name finds no context, and then nothing is jumped to.
        if (FlowContext* context = FlowContext::FromName(jump)) context->SkipTo({}, true);
    };
    if (!SceneToLoad.empty()) {
        // The jump travels along as a callback, so it must not also be run here; hence the return.
        if (facade) facade->LoadScene(SceneToLoad, fade, moveToStartPoint, triggerEnterEvent, jumpThere, {});
        return;
    }
    jumpThere();
}

// -- close-ups

IInterfaceElement* ReturnFromCloseupButton::element() const { return ElementOn(GetObject(), true); }
host::Button* ReturnFromCloseupButton::button() const { return ButtonBelow(*this); }

void ReturnFromCloseupButton::OnCreate() {
    OnClick(*this, button());
    host::Weak<ReturnFromCloseupButton> self(this);
    Content::AnyRoomChangeEvent().Remove(*this);
    Content::AnyRoomChangeEvent().Add(*this, [self](const ChangeRoomEventData& data) {
        if (auto* b = self.Get()) b->OnRoomChange(data);
    });
}

void ReturnFromCloseupButton::OnDestroy() { Content::AnyRoomChangeEvent().Remove(*this); }

void ReturnFromCloseupButton::Click() {
    if (Content* facade = Content::Instance()) facade->LeaveCloseUp();
    // Hides the element at once, without waiting for the room change event to do it.
    if (IInterfaceElement* e = element()) e->visible(false);
}

// Visibility and interactability are set together, as element and button are looked up separately
// and may sit on different objects of the tree.
void ReturnFromCloseupButton::Set(bool on) {
    if (IInterfaceElement* e = element()) e->visible(on);
    if (host::Button* b = button()) b->interactable = on;
}

void ReturnFromCloseupButton::OnEnable() {
    const Content* facade = Content::Instance();
    // Without a facade or a current room name there is nothing to judge by, and the button is
    // shown.
    Set(facade && !facade->CurrentRoomName().empty() ? CurrentRoomIsCloseUp() : true);
}

void ReturnFromCloseupButton::OnRoomChange(const ChangeRoomEventData& data) {
    // Off as soon as a change begins, and back on after the fade-in if the entered room is a
    // close-up. Other event types leave the state alone.
    if (data.type == ChangeRoomEventType::BeforeChange) Set(false);
    else if (data.type == ChangeRoomEventType::AfterFadeIn) Set(data.RoomEntered && data.RoomEnteredIsCloseup());
}

// -- small ones

void ButtonRespectLock::OnFrame() {
    // Written every frame, so a value that other code gives interactable lasts until the next
    // frame at most.
    if (host::Button* button = OwnButton(*this)) button->interactable = !Content::InteractionLock().IsLocked();
}

// A button takes precedence; the toggle is hooked only when the object has no button.
void UIClickSound::OnStart() {
    host::Weak<UIClickSound> self(this);
    if (host::Button* button = OwnButton(*this)) {
        button->onClick.Add(*this, [self] {
            if (auto* s = self.Get()) s->Play();
        });
    } else if (auto* toggle = GetComponent<host::Toggle>()) {
        // The new value is ignored, so switching on and switching off both play the sound.
        toggle->onValueChanged.Add(*this, [self](bool) {
            if (auto* s = self.Get()) s->Play();
        });
    }
}

void UIClickSound::Play() {
    if (sound && audioSource) audioSource->PlayOneShot(sound);
}

void DisableEntityOnButtonClick::OnStart() {
    // An assigned button wins over the one on this object.
    host::Button* button = _TriggeringButton ? _TriggeringButton.Get() : OwnButton(*this);
    if (!button) return;
    host::Weak<DisableEntityOnButtonClick> self(this);
    button->onClick.Add(*this, [self] {
        // The record is looked up by name at the click, so it need not exist at start.
        if (auto* d = self.Get())
            if (AbstractEntityContent* record = AbstractEntityContent::FromName(d->EntityToDisable)) record->Disable();
    });
}

void HideUIOnClick::OnStart() {
    // If the target is not there at start, clicks do nothing, even if it appears later.
    found_ = UserInterface::GetElement(Target) != nullptr;
    host::Button* button = ButtonBelow(*this);
    if (!button) return;
    host::Weak<HideUIOnClick> self(this);
    button->onClick.Add(*this, [self] {
        if (auto* h = self.Get(); h && h->found_)
            if (IInterfaceElement* e = UserInterface::GetElement(h->Target)) e->Hide(false);
    });
}

}  // namespace OrbelSystem
