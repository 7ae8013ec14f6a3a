/*
 * Shows, hides or pulses interface objects in response to room changes, interface visibility
 * events and clicks. The room and visibility followers subscribe in their creation or start step
 * and then switch objects on or off from the handler. The pulsing button is itself a source of
 * such visibility events, which it raises after changing its own active state. Work that spans
 * frames runs as routines, whose handles are kept so that a newer request can stop an older one.
 */
#include "ui/VisibilityFollowers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/RoomContent.h"
#include "core/content/Content.h"
#include "dialogue/IDialogueUI.h"
#include "host/Object.h"
#include "host/Time.h"
#include "host/ui/Button.h"
#include "host/ui/RectTransform.h"
#include "world/SystemCamera.h"
#include "world/SystemCameraOutline.h"

namespace OrbelSystem {

// ---- HideInRooms

void HideInRooms::Apply(const std::string& roomName) {
    // A target that is unset or gone falls back to the component's own object. With
    // HideInListedRooms and a list holding only Cellar, entering Cellar switches the target off
    // and any other room switches it on; without the flag both results are reversed.
    host::Object* target = _target ? _target.Get() : GetObject();
    const bool listed = std::find(DeactivatedInRooms.begin(), DeactivatedInRooms.end(), roomName) != DeactivatedInRooms.end();
    target->SetActive(HideInListedRooms ? !listed : listed);
}

void HideInRooms::OnCreate() {
    host::Weak<HideInRooms> self(this);
    Content::AfterFadeOutOnRoomChange().Remove(*this);
    Content::AfterFadeOutOnRoomChange().Add(*this, [self](const ChangeRoomEventData& change) {
        if (HideInRooms* h = self.Get()) h->Apply(RoomContent::NameOf(change.RoomEntered));
    });
    const Content* facade = Content::Instance();
    // Covers a room that is already current, for which no further change event would come. An
    // empty name means there is no room to judge by yet.
    if (facade && !facade->CurrentRoomName().empty()) Apply(facade->CurrentRoomName());
}

void HideInRooms::OnDestroy() { Content::AfterFadeOutOnRoomChange().Remove(*this); }

// ---- DisableWhenUIsAreVisible

void DisableWhenUIsAreVisible::OnStart() {
    const Content* facade = Content::Instance();
    host::Weak<DisableWhenUIsAreVisible> self(this);
    for (const std::string& name : DisablingUIs) {
        IInterfaceElement* element = facade ? facade->GetInterfaceElement(name) : nullptr;
        if (!element) continue;
        element->VisibilityChange.Add(*this, [self](IInterfaceElement&, bool shown) {
            DisableWhenUIsAreVisible* d = self.Get();
            if (!d) return;
            // One shown element is enough to switch off, but one hidden element proves nothing
            // about the others, so that case checks them all.
            if (shown) d->GetObject()->SetActive(false);
            else d->CheckStatus();
        });
        // Names are kept rather than pointers, so each check looks the element up again and one no
        // longer found counts as hidden.
        elementsToCheck.push_back(name);
    }
    CheckStatus();
}

// With no facade or no elements found, nothing counts as shown and the object becomes active.
void DisableWhenUIsAreVisible::CheckStatus() {
    const Content* facade = Content::Instance();
    bool anyShown = false;
    for (const std::string& name : elementsToCheck)
        if (IInterfaceElement* element = facade ? facade->GetInterfaceElement(name) : nullptr)
            anyShown = anyShown || element->visible();
    GetObject()->SetActive(!anyShown);
}

// ---- HideOnUIActivation

void HideOnUIActivation::OnStart() {
    const Content* facade = Content::Instance();
    // A cast across two interfaces: it gives null when the presenter is not also an interface
    // element, and then nothing is followed.
    auto* presenter = dynamic_cast<IInterfaceElement*>(facade ? facade->GetDialogueUI(disableWhenActive) : nullptr);
    if (!presenter) return;
    host::Weak<HideOnUIActivation> self(this);
    presenter->VisibilityChange.Add(*this, [self](IInterfaceElement&, bool shown) {
        if (HideOnUIActivation* h = self.Get()) h->PresenterChanged(shown);
    });
}

void HideOnUIActivation::PresenterChanged(bool shown) {
    // A restore still waiting for its frame must not switch the children on after the presenter
    // has been shown again.
    if (enableRoutine.IsRunning()) StopRoutine(enableRoutine);
    enableRoutine = {};
    if (!shown) {
        enableRoutine = StartRoutine(Restore());
        return;
    }
    // If the presenter hides and shows again before the restore runs, the children are still off.
    // Recording them again would store every one as off, and none would come back.
    if (hidden_) return;
    activeChildren.clear();
    GetObject()->ForEachChild([this](host::Object& child) {
        activeChildren.emplace_back(host::Weak<host::Object>(&child), child.ActiveInHierarchy());
    });
    for (auto& [child, wasOn] : activeChildren)
        if (child) child->SetActive(false);
    hidden_ = true;
}

host::Routine HideOnUIActivation::Restore() {
    // The wait leaves a frame in which a new show can cancel the restore.
    co_await host::NextFrame{};
    // Children destroyed meanwhile are skipped, and those that were off before stay off.
    for (auto& [child, wasOn] : activeChildren)
        if (child && wasOn) child->SetActive(true);
    hidden_ = false;
}

// ---- HighlightUIButton

bool HighlightUIButton::visible() const { return GetObject()->ActiveInHierarchy(); }

void HighlightUIButton::visible(bool value) {
    // Marks an explicit choice, so that a start step running later does not replace it with
    // VisibleOnStart. The event follows the switch, and is raised even when the value is
    // unchanged.
    _visibilityWasSet = true;
    GetObject()->SetActive(value);
    OnChangeVisibilty(value);
}

std::string HighlightUIButton::name() const { return GetObject()->Name(); }

void HighlightUIButton::OnStart() {
    if (!_visibilityWasSet) visible(VisibleOnStart);
    if (auto* rect = GetComponent<host::RectTransform>()) baseScale = rect->GetObject()->LocalScale();
}

void HighlightUIButton::Highlight() {
    StartPulse();
    // Set even when the object is inactive and no pulse could start: the flag is what makes the
    // enable step play it later.
    _needsHighlight = true;
}

void HighlightUIButton::needsHighlight(bool value) {
    if (value) StartPulse();
    _needsHighlight = value;
}

// Any running pulse is replaced. The new one scales from baseScale and not from the current size,
// so repeated requests do not add up.
void HighlightUIButton::StartPulse() {
    if (highlightRoutine.IsRunning()) StopRoutine(highlightRoutine);
    highlightRoutine = {};
    if (GetObject()->ActiveInHierarchy()) highlightRoutine = StartRoutine(Pulse());
}

host::Routine HighlightUIButton::Pulse() {
    host::Object* self = GetObject();
    float t = 0;
    while (t < HighlightDuration) {
        // With enlarge 0.1 and duration 0.7, the factor is 1 at t = 0 and 1.1 at t = 0.35. A
        // duration of zero or less skips the loop, so the division never sees zero.
        const float k = 1 + HighlightEnlarge * std::sin(std::numbers::pi_v<float> * t / HighlightDuration);
        self->SetLocalScale({baseScale.x * k, baseScale.y * k, baseScale.z * k});
        co_await host::NextFrame{};
        t += host::Time::DeltaTime();
    }
    // The last step normally falls short of or beyond the end, so the exact base size is put back
    // here.
    self->SetLocalScale(baseScale);
    _needsHighlight = false;
}

void HighlightUIButton::OnEnable() {
    if (_needsHighlight) StartPulse();
}

void HighlightUIButton::OnDisable() {
    if (highlightRoutine.IsRunning()) StopRoutine(highlightRoutine);
    highlightRoutine = {};
    // Hiding drops an unfinished highlight; only a request made after this point waits for the
    // next enable.
    _needsHighlight = false;
}

// ---- ActivateOutline

void ActivateOutline::OnCreate() {
    auto* button = GetComponent<host::Button>();
    if (!button) return;
    button->onClick.Add(*this, [] {
        // Looked up at each click, because the current camera can differ from the one present at
        // creation.
        SystemCamera* camera = SystemCamera::Current();
        if (auto* outline = camera ? camera->GetObject()->GetComponentInChildren<SystemCameraOutline>(true) : nullptr)
            outline->StartHighlight();
    });
}

}  // namespace OrbelSystem
