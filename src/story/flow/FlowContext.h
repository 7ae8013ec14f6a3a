#pragma once
// A chapter of a book: marks the subtree below its element as one context, names it (the object's name),
// and ties it to a room. One context is active at a time; activating one remembers the previous one,
// loads the chapter's room when its rule asks for it, then runs the activation handlers, tells the
// listeners and saves.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SceneSide.h"
#include "core/content/Content.h"
#include "host/Component.h"
#include "host/Event.h"
#include "host/Fields.h"
#include "host/Registry.h"

namespace OrbelSystem {

class FlowElement;
class FlowContext;

struct ContextChangedEventData {
    FlowContext* PreviousContext = nullptr;
    FlowContext* NewContext = nullptr;
};
using ContextChangedEvent = host::Event<const ContextChangedEventData&>;

class FlowContext : public host::Component {
public:
    // The facade's rule (Content::ContextActivationBehaviour) has this type.
    using ActivationBehaviour = ContextActivation;
    enum class ActivationOverrideBehaviour { UseGlobal = 0, AutoloadRoom = 1, DontLoadRoom = 2 };

    ActivationOverrideBehaviour activationBehaviour = ActivationOverrideBehaviour::UseGlobal;
    std::string Location;
    bool PreventAutoSaveOnActivation = false;
    host::Event<> WhenActivated;
    host::Event<> WhenDeactivated;

    ~FlowContext() override;

    static host::Registry<FlowContext*>& ByName();
    static FlowContext* FromName(std::string_view name);
    static std::string NameOf(const FlowContext* context);
    static FlowContext* Active();
    static FlowContext* LastActive();
    static std::vector<FlowContext*> History();
    static ContextChangedEvent& ContextChanged();
    // The rule of contexts that use the global one (the facade's designer setting).
    // The running facade's rule; DontLoadRoom without a facade.
    static ActivationBehaviour GlobalActivationBehaviour();
    // Forgets the active context and the history (a new game).
    static void ResetStatics();

    FlowElement* flowElement() const;
    ActivationBehaviour usedActivationBehaviour() const;
    std::string name() const;

    void Activate(DoAfter doAfter = {}, bool forceLoading = false);
    void ActivateAndPlay(DoAfter doAfter = {}, bool forceLoading = false);
    void Deactivate();
    void SkipTo(DoAfter afterLoadScene = {}, bool forceLoading = false);
    static bool GoBackInHistory(bool loadRoom, DoAfter afterRoomLoaded);

    bool IsActive() const { return Active() == this; }
    bool IsChildContextActive() const { return IsAncestorOf(Active()); }
    FlowContext* parentContext() const;
    bool IsAncestorOf(const FlowContext* possibleChild) const;
    static bool IsAncestorOf(const FlowContext* possibleAncestor, const FlowContext* possibleChild);

    template <class V>
    void VisitFields(V& v) {
        v("activationBehaviour", activationBehaviour);
        v("Location", Location);
        v("PreventAutoSaveOnActivation", PreventAutoSaveOnActivation);
    }

protected:
    void OnCreate() override;

private:
    void Finish(FlowContext* previous, const DoAfter& doAfter);

    mutable host::Weak<FlowElement> _flowElement;
    mutable bool _checkedParentContext = false;
    mutable host::Weak<FlowContext> _parentContext;
};

HOST_ENUM(FlowContext::ActivationOverrideBehaviour, UseGlobal, AutoloadRoom, DontLoadRoom);

}  // namespace OrbelSystem
