#pragma once
// A node of the story graph: a scene object of the flow scene with an optional task, input and output
// connectors, and its place in the tree (its parent node is the element on the parent object). Playing
// runs the task; continuing decides by five rules what follows and queues it on the flow gate.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/content/Task.h"
#include "host/Component.h"
#include "host/JsonFields.h"
#include "host/TypeRegistry.h"
#include "story/flow/FlowConnector.h"
#include "story/flow/IPlayable.h"

namespace OrbelSystem {

class FlowContext;

class FlowElement : public host::Component, public IPlayable {
public:
    Scripting::TaskPtr Task;
    bool AwaitTask = true;
    bool inContinue = false;
    // Scene data: how many connectors the element has (made while its scene is built, else at the creation step).
    int inputCount = 0;
    int outputCount = 0;
    std::vector<std::unique_ptr<FlowConnector>> Inputs;
    std::vector<std::unique_ptr<FlowConnector>> Outputs;

    ~FlowElement() override;

    // -- structure
    FlowElement* parent() const;
    int nestedness() const;
    FlowContext* contextOpenedHere() const;
    bool opensContext() const { return contextOpenedHere() != nullptr; }
    FlowContext* contextOfThis() const;
    bool hasChildren() const;
    bool active() const { return _active; }
    void active(bool value) { _active = value; }
    bool IsAncestorOf(const FlowElement* other) const;
    bool InputConnected() const;
    bool ConnectedToExit(FlowConnector** exit = nullptr) const;
    bool ConnectedToEntry(FlowConnector** entry = nullptr) const;

    // -- authoring
    FlowConnector* AddInput();
    FlowConnector* AddOutput();
    void ClearInputs();
    void ClearOutputs();
    void ClearConnections() { ClearInputs(); ClearOutputs(); }
    // Adds connectors up to the counts of the scene data.
    void EnsureConnectors();
    void PrepareBuilt() { EnsureConnectors(); }
    FlowConnector* Input(int index) const;
    FlowConnector* Output(int index) const;

    // -- playing
    bool Play(DoAfter afterCB) override;
    bool isPlaying() const override;
    void isPlaying(bool value);
    std::string name() const override;
    void Continue(FlowConnector* withExit, DoAfter afterCB);

    template <class V>
    void VisitFields(V& v);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ContinueRules(FlowConnector* withExit, const DoAfter& afterCB);
    void OnTaskDone(bool canContinue, Scripting::Task& task, const DoAfter& afterCB, bool awaited);

    bool _active = false;
    mutable int _nestedness = -1;
    mutable bool _checkedIsContext = false;
    mutable host::Weak<FlowContext> _contextOpenedHere;
    mutable host::Weak<FlowContext> _contextOfThis;
    mutable bool _checkedForContext = false;
    mutable host::Weak<FlowElement> _parent;
    mutable bool _checkedParent = false;
};

// The task is read from and written to scene JSON only; other visitors leave it alone.
template <class V>
void FlowElement::VisitFields(V& v) {
    if constexpr (std::is_same_v<V, host::JsonReader>) {
        if (v.Object().contains("Task")) {
            std::unique_ptr<Scripting::Task> read;
            v("Task", read);
            if (read) read->OnCreate();
            Task = Scripting::TaskPtr(std::move(read));
        }
    } else if constexpr (std::is_same_v<V, host::JsonWriter>) {
        const auto* entry = Task ? host::TypeRegistry<Scripting::Task>::FindFor(*Task) : nullptr;
        if (entry) {
            host::Json item = host::Json::object();
            item["type"] = entry->name;
            host::JsonWriter sub(v.Context(), item);
            entry->writeJson(*Task, sub);
            v.Object()["Task"] = std::move(item);
        }
    }
    v("AwaitTask", AwaitTask);
    v("Inputs", inputCount);
    v("Outputs", outputCount);
}

}  // namespace OrbelSystem
