#pragma once
// The root of the story graph, on the root object of the flow scene "Scenes/Flow". It owns the wiring of
// the scene file (a list "from -> to" of connectors, in wiring order), hands out the flow gate, and knows
// which elements are playing. The gate and the playing set are class-wide and outlive the flow scene.
//
// A wire is "<element path>.<in|out><index> -> <element path>.<in|out><index>", element paths taken from
// the flow root ("Chapter1/Intro.out0 -> Chapter1/Bounce.in0").
#include <functional>
#include <string>
#include <vector>

#include "core/Semaphore.h"
#include "host/Component.h"
#include "host/Routine.h"

namespace OrbelSystem {

class FlowContext;
class FlowElement;

class Flow : public host::Component {
public:
    host::Weak<FlowElement> StartPoint;
    std::vector<std::string> wires;

    static Flow* Instance();
    static Semaphore& Lock();
    static bool IsPlaying(const FlowElement& element);
    static void SetPlaying(const FlowElement& element, bool playing);
    static size_t PlayingCount();

    // Loads "Scenes/Flow" beside the other scenes unless a flow root is registered.
    static constexpr std::string_view kScene = "Scenes/Flow";
    static host::Routine Load();
    static void LoadImmediate();
    // Empties the context registry, destroys the graph and resets the gate silently.
    static void UnLoad();
    // Fast-forwards through the chain of contexts until condition holds.
    static bool SkipTill(std::function<bool(FlowContext*)> condition, std::function<void()> doAfter);

    // Checks every name the graph refers to against the registries; logs each fault with the element's
    // path and returns how many there were. Runs once by itself when the first room change starts.
    int Validate();

    // Connects the wires while the flow scene is still being built, so its creation step has none left to do.
    void PrepareBuilt();

    template <class V>
    void VisitFields(V& v) {
        v("StartPoint", StartPoint);
        v("wires", wires);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Wire();
    bool wired_ = false;
    bool validated_ = false;
    std::string fileLabel_;
};

// Registers the story folder: the flow scene's component types and the task kinds, and installs the
// story as the facade's story side. Idempotent.
void RegisterFlowTypes();

}  // namespace OrbelSystem
