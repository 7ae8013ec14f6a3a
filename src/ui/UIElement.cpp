/*
 * Implements an interface element whose visibility is its object's active flag, and a button
 * component that toggles another element. Writing visibility changes the flag and raises
 * `VisibilityChange`; the toggle goes through the `IInterfaceElement` interface, so its target may
 * be another kind of element. Click listeners hold weak handles to their component and check them
 * before use.
 */
#include "ui/UIElement.h"

#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/anim/Animator.h"
#include "host/ui/Button.h"

namespace OrbelSystem {

namespace {
// Returning false ends the walk at the first component that is an element; going on would let the
// next failed cast overwrite `found` with null.
IInterfaceElement* ElementOn(const host::Object* object) {
    if (!object) return nullptr;
    IInterfaceElement* found = nullptr;
    object->ForEachComponent<host::Component>([&](host::Component& c) {
        found = dynamic_cast<IInterfaceElement*>(&c);
        return found == nullptr;
    });
    return found;
}
}  // namespace

bool UIElement::visible() const { return GetObject()->ActiveInHierarchy(); }

// Compares the object's own flag, while the getter also counts the parents. Under an inactive
// parent `visible()` is false, yet showing an element whose own flag is already set does nothing
// and raises nothing.
void UIElement::visible(bool value) {
    if (GetObject()->ActiveSelf() == value) return;
    GetObject()->SetActive(value);
    VisibilityChange.Raise(*this, value);
}

std::string UIElement::name() const { return GetObject()->Name(); }

// Looked up at first use and again once the weak handle has gone empty, so a replaced animator is
// picked up.
host::Animator* UIElement::animator() {
    if (!_animator) _animator = GetObject()->GetComponentInChildren<host::Animator>(true);
    return _animator.Get();
}

void UIElement::Highlight() {
    if (host::Animator* a = animator()) a->SetTrigger(HightlightAnimatorTrigger);
}

_InterfaceState UIElement::state() const { return _InterfaceState{GetObject()->ActiveSelf()}; }
void UIElement::state(const _InterfaceState& value) { GetObject()->SetActive(value.visible); }

void UIElement::OnCreate() {
    if (auto* button = GetComponent<host::Button>()) {
        host::Weak<UIElement> self(this);
        button->onClick.Add(*this, [self] {
            if (UIElement* e = self.Get()) e->Clicked.Raise();
        });
    }
}

IInterfaceElement* ToggleInterfaceElement::target() const { return ElementOn(Target.Get()); }

// Each failed check logs its cause and returns before the listener is added, so a wrongly set up
// button stays without effect.
void ToggleInterfaceElement::OnStart() {
    const std::string& me = GetObject()->Name();
    if (!Target) {
        host::Log::Error("No target was assigned to the ToggleInterfaceElement component on " + me);
        return;
    }
    if (!target()) {
        host::Log::Error("The target of the ToggleInterfaceElement component on " + me +
                         " has no IInterfaceElement interface attaced to it.");
        return;
    }
    auto* button = GetObject()->GetComponentInChildren<host::Button>(true);
    if (!button) {
        host::Log::Error("The ToggleInterfaceElement component on " + me + " cannot find a Button component.");
        return;
    }
    host::Weak<ToggleInterfaceElement> self(this);
    button->onClick.Add(*this, [self] {
        if (ToggleInterfaceElement* t = self.Get()) t->Toggle();
    });
}

void ToggleInterfaceElement::Toggle() {
    // Resolved anew at each click, because the target may have been destroyed since the start
    // step.
    IInterfaceElement* element = target();
    if (!element) return;
    if (element->visible()) {
        element->Hide(true);
        return;
    }
    if (StopPlayerMovement)
        if (const Content* facade = Content::Instance())
            if (AbstractEntityContent* player = facade->PlayerEntity()) player->StopMovement();
    element->Show(true);
}

}  // namespace OrbelSystem
