/*
 * Runs one node of the story graph and decides what follows it. Play starts the node's task or,
 * without one, goes straight to Continue; a finished task reaches Continue through OnTaskDone.
 * Continue holds the flow gate while ContinueRules picks the followers, and these are queued on
 * the gate rather than played on the spot, so they start once it opens. A child wired to its
 * parent's exit hands control up by calling the parent's Continue with that exit. The structure
 * queries cache their first answer, so the tree has to be in place before they are asked.
 */
#include "story/flow/FlowElement.h"

#include <algorithm>

#include "host/Log.h"
#include "host/Object.h"
#include "story/flow/Flow.h"
#include "story/flow/FlowContext.h"
#include "story/flow/FlowDecisions.h"
#include "story/flow/FlowTraversal.h"

namespace OrbelSystem {

// Takes back the playing mark for an element that goes without its destroy step having run.
FlowElement::~FlowElement() { Flow::SetPlaying(*this, false); }

void FlowElement::OnCreate() { EnsureConnectors(); }

void FlowElement::OnDestroy() {
    // A destroyed element never counts as playing: a later element must not be refused for it.
    Flow::SetPlaying(*this, false);
    // The lists own the connectors, so every raw pointer handed out by AddInput, Input or their
    // output twins ends here.
    Inputs.clear();
    Outputs.clear();
}

// Looks only at the direct parent object: an object without a FlowElement in between makes this
// element a root. The answer is kept even when it is null, so moving the object later is not
// noticed. The weak reference yields null once the parent is gone.
FlowElement* FlowElement::parent() const {
    if (!_checkedParent) {
        _checkedParent = true;
        const host::Object* parentObject = GetObject() ? GetObject()->Parent() : nullptr;
        _parent = parentObject ? parentObject->GetComponent<FlowElement>() : nullptr;
    }
    return _parent.Get();
}

// Depth in the element tree, with -1 for not yet computed. A root has 0, its child 1, that child's
// child 2; the value stays as first computed.
int FlowElement::nestedness() const {
    if (_nestedness < 0) {
        const FlowElement* p = parent();
        _nestedness = p ? p->nestedness() + 1 : 0;
    }
    return _nestedness;
}

FlowContext* FlowElement::contextOpenedHere() const {
    if (!_checkedIsContext) {
        _checkedIsContext = true;
        _contextOpenedHere = GetObject() ? GetObject()->GetComponent<FlowContext>() : nullptr;
    }
    return _contextOpenedHere.Get();
}

// An element that opens a context belongs to the one around it, not to its own, so its own context
// is asked for its parent. Other elements search upwards from the parent object.
FlowContext* FlowElement::contextOfThis() const {
    if (!_checkedForContext) {
        _checkedForContext = true;
        if (FlowContext* own = contextOpenedHere()) {
            _contextOfThis = own->parentContext();
        } else {
            const host::Object* parentObject = GetObject() ? GetObject()->Parent() : nullptr;
            _contextOfThis = parentObject ? parentObject->GetComponentInParent<FlowContext>(true) : nullptr;
        }
    }
    return _contextOfThis.Get();
}

bool FlowElement::hasChildren() const { return GetObject() && GetObject()->ChildCount() > 0; }

// Climbs from the other element only while it is deeper than this one. With this at depth 1 and
// the other at 3, it compares the parents at depths 2 and 1 and then stops. An element is not its
// own ancestor.
bool FlowElement::IsAncestorOf(const FlowElement* other) const {
    if (!other) return false;
    const int depth = nestedness();
    for (const FlowElement* walked = other; walked && depth < walked->nestedness(); walked = walked->parent())
        if (walked->parent() == this) return true;
    return false;
}

// Entry wires to the element's own children hang on the same inputs, but children lie deeper and
// are skipped. Only a wire to an element at the same depth or higher counts.
bool FlowElement::InputConnected() const {
    const int depth = nestedness();
    for (const auto& in : Inputs)
        for (FlowConnector* c : in->Wired())
            if (c->element() && c->element()->nestedness() <= depth) return true;
    return false;
}

namespace {
// Finds the first wire from the list to a connector of the owner with the wanted direction. The
// result pointer is cleared first, so the caller reads null after a miss; a root element passes a
// null owner and gets false.
bool FindOwnedBy(const std::vector<std::unique_ptr<FlowConnector>>& list, FlowConnector::ConnectionType want,
                 const FlowElement* owner, FlowConnector** found) {
    if (found) *found = nullptr;
    if (!owner) return false;
    for (const auto& k : list)
        for (FlowConnector* c : k->Wired())
            if (c->Direction == want && c->element() == owner) {
                if (found) *found = c;
                return true;
            }
    return false;
}

// The index is the list size before the push, so the third output of an object called Door becomes
// Output_2_Door with Index 2. The list holds pointers, which keeps the returned connector in place
// when the list grows.
FlowConnector* NewConnector(FlowElement& owner, std::vector<std::unique_ptr<FlowConnector>>& list,
                            FlowConnector::ConnectionType direction, const char* prefix) {
    auto c = std::make_unique<FlowConnector>();
    const int index = static_cast<int>(list.size());
    c->parent = &owner;
    c->name = std::string(prefix) + std::to_string(index) + "_" + (owner.GetObject() ? owner.GetObject()->Name() : "");
    c->Direction = direction;
    c->Index = index;
    list.push_back(std::move(c));
    return list.back().get();
}
}  // namespace

bool FlowElement::ConnectedToExit(FlowConnector** exit) const {
    return FindOwnedBy(Outputs, FlowConnector::ConnectionType::Output, parent(), exit);
}

bool FlowElement::ConnectedToEntry(FlowConnector** entry) const {
    return FindOwnedBy(Inputs, FlowConnector::ConnectionType::Input, parent(), entry);
}

FlowConnector* FlowElement::AddInput() { return NewConnector(*this, Inputs, FlowConnector::ConnectionType::Input, "Input_"); }
FlowConnector* FlowElement::AddOutput() {
    return NewConnector(*this, Outputs, FlowConnector::ConnectionType::Output, "Output_");
}

// Drops the wires but keeps the connectors, so indices and counts stay as they are.
void FlowElement::ClearInputs() {
    for (auto& c : Inputs) c->ClearConnections();
}
void FlowElement::ClearOutputs() {
    for (auto& c : Outputs) c->ClearConnections();
}

namespace {
// No designer draws this many wires from one element; a larger count is bad data that would add
// connectors until memory runs out.
constexpr int kMaxConnectors = 256;

// Writes the limit back into the element's own count: a scene value of 300 is logged and is 256
// from then on, also when the fields are written out.
void LimitConnectors(const host::Object& element, const char* side, int& count) {
    if (count <= kMaxConnectors) return;
    host::Log::Error("Flow element " + element.HierarchyPath() + " asks for " + std::to_string(count) + " " + side +
                     "; it gets " + std::to_string(kMaxConnectors));
    count = kMaxConnectors;
}
}  // namespace

// Adds only what is missing, so calling it again changes nothing. The limits come first because
// the reserve and the loops rely on them. A negative count reserves nothing and adds nothing; cast
// unguarded to size_t it would ask for a huge block.
void FlowElement::EnsureConnectors() {
    LimitConnectors(*GetObject(), "Inputs", inputCount);
    LimitConnectors(*GetObject(), "Outputs", outputCount);
    Inputs.reserve(static_cast<size_t>(std::max(inputCount, 0)));
    Outputs.reserve(static_cast<size_t>(std::max(outputCount, 0)));
    while (static_cast<int>(Inputs.size()) < inputCount) AddInput();
    while (static_cast<int>(Outputs.size()) < outputCount) AddOutput();
}

// Null for an index outside the list; the wire parser relies on this to report a missing
// connector.
FlowConnector* FlowElement::Input(int index) const {
    return index >= 0 && index < static_cast<int>(Inputs.size()) ? Inputs[static_cast<size_t>(index)].get() : nullptr;
}
FlowConnector* FlowElement::Output(int index) const {
    return index >= 0 && index < static_cast<int>(Outputs.size()) ? Outputs[static_cast<size_t>(index)].get() : nullptr;
}

std::string FlowElement::name() const { return GetObject() ? GetObject()->Name() : std::string(); }
// The playing state is held by Flow and not in a field here, so it has to be taken back there when
// the element goes.
bool FlowElement::isPlaying() const { return Flow::IsPlaying(*this); }
void FlowElement::isPlaying(bool value) { Flow::SetPlaying(*this, value); }

// ---- playing

bool FlowElement::Play(DoAfter afterCB) {
    // A refused call returns false and leaves afterCB uncalled.
    if (isPlaying()) return false;
    if (Task) {
        Scripting::TaskPtr task = Task;  // the element may lose its task while it runs
        // The token is taken before Run, so a task that calls back from within Run finds it there
        // to return.
        if (AwaitTask) Flow::Lock().Block(*task);
        isPlaying(true);
        host::Weak<FlowElement> self(this);
        const bool awaited = AwaitTask;
        task->Run(*this, [self, afterCB, awaited](bool canContinue, Scripting::Task& done) {
            FlowElement* e = self.Get();
            if (!e) {
                // The element is gone with its scene: only its gate token remains to be returned.
                if (awaited) Flow::Lock().Unblock(done);
                return;
            }
            e->OnTaskDone(canContinue, done, afterCB, awaited);
        });
        // True says that the element was started, not that its task has finished.
        return true;
    }
    // Without a task the element continues at once and is not marked as playing on this path.
    Flow::Lock().Block(*this);
    Continue(nullptr, afterCB);
    Flow::Lock().Unblock(*this);
    return true;
}

// Followers are queued while the task's token is still held, and returning it may open the gate
// and run them. The playing mark goes last, so a step that leads back here meanwhile is refused by
// Play. The weak reference is needed because those steps may destroy this element. With
// canContinue false the branch ends without afterCB.
void FlowElement::OnTaskDone(bool canContinue, Scripting::Task& task, const DoAfter& afterCB, bool awaited) {
    host::Weak<FlowElement> self(this);
    if (canContinue) Continue(nullptr, afterCB);
    // The token taken when the task started, whatever the flag says now.
    if (awaited) Flow::Lock().Unblock(task);
    if (FlowElement* e = self.Get()) e->isPlaying(false);
}

namespace {
// Queues a step on the flow gate; the element is held weakly, since the queue may outlive the graph.
void QueuePlay(FlowElement* element, DoAfter afterCB) {
    host::Weak<FlowElement> target(element);
    Flow::Lock().WhenUnlocked([target, afterCB] {
        if (FlowElement* e = target.Get()) e->Play(afterCB);
    });
}
void QueueAfter(const DoAfter& afterCB) {
    if (afterCB) Flow::Lock().WhenUnlocked(afterCB);
}
}  // namespace

void FlowElement::Continue(FlowConnector* withExit, DoAfter afterCB) {
    // A plain second entry is a loop and is dropped; a child leaving through an exit must still
    // get through.
    if (inContinue && !withExit) return;
    host::Weak<FlowElement> self(this);
    Flow::Lock().Block(*this);
    // Saved rather than reset to false, so a nested pass-through does not lift the guard of the
    // outer call.
    const bool wasInContinue = inContinue;
    inContinue = true;
    ContinueRules(withExit, afterCB);
    if (FlowElement* e = self.Get()) {
        // The flag stays set while the opening runs the queued steps, so a loop back here stops; a
        // pass-through from a child leaves the outer Continue of this element in charge of it.
        Flow::Lock().Unblock(*e);
        if (FlowElement* still = self.Get()) still->inContinue = wasInContinue;
    }
}

// The rules are tried in order and the first that applies settles the step. A branch with nowhere
// to go still queues afterCB, so whoever waits for its end hears of it.
void FlowElement::ContinueRules(FlowConnector* withExit, const DoAfter& afterCB) {
    using FlowTraversal::GetConnected;
    using FlowTraversal::GetConnectedChildren;

    // Rule 1: leaving through an exit.
    if (withExit) {
        // Leaving an element that opened a context makes the surrounding context current before
        // any follower is queued.
        if (opensContext())
            if (FlowContext* enclosing = contextOfThis()) enclosing->Activate();
        // Only the first follower other than this element is played. The callback is spent here,
        // at the exit, so the follower is queued without one.
        for (FlowElement* follower : GetConnected<FlowElement>(*withExit, {}, false)) {
            if (follower == this) continue;
            if (afterCB) afterCB();
            QueuePlay(follower, {});
            return;
        }
        QueueAfter(afterCB);
        return;
    }

    // Rule 2: entering the children.
    auto children = GetConnectedChildren<FlowElement>(*this, {}, true);
    if (!children.empty()) {
        if (FlowContext* own = contextOpenedHere()) own->Activate();
        bool queued = false;
        // Each child receives its own copy of the callback, so it may run once per child.
        for (FlowElement* child : children) {
            if (child == this) continue;
            QueuePlay(child, afterCB);
            queued = true;
        }
        if (!queued) QueueAfter(afterCB);
        return;
    }

    // Rule 3: a decision.
    if (IFlowDecision* decision = GetObject() ? GetObject()->GetComponent<IFlowDecision>() : nullptr) {
        const int count = static_cast<int>(Outputs.size());
        const int i = decision->Select(count);
        bool handled = false;
        if (i < 0 || i >= count) {
            // An index the element has no output for ends the branch instead of holding the gate.
            host::Log::Warning("Decision of '" + (GetObject() ? GetObject()->HierarchyPath() : name()) + "' chose output " +
                               std::to_string(i) + " of " + std::to_string(count) + ".");
        } else {
            // The chosen output's wires are followed directly and all of them count. One that ends
            // on the parent is an exit and continues the parent right away; the others are queued.
            for (FlowConnector* c : Outputs[static_cast<size_t>(i)]->Wired()) {
                FlowElement* owner = c->element();
                if (!owner || owner == this) continue;
                if (owner == parent()) owner->Continue(c, afterCB);
                else QueuePlay(owner, afterCB);
                handled = true;
            }
        }
        if (!handled) QueueAfter(afterCB);
        return;
    }

    // Rule 4: wired to the parent's exit.
    FlowConnector* exit = nullptr;
    // The exit found is the parent's own output connector, which sends the parent into rule 1.
    if (FlowElement* p = parent(); p && ConnectedToExit(&exit)) {
        p->Continue(exit, afterCB);
        return;
    }

    // Rule 5: the first output that leads somewhere.
    for (auto& out : Outputs) {
        // The first output with a follower wins, with all its followers. If output 0 leads nowhere
        // and output 1 to two elements, both are queued and output 2 is not looked at.
        bool queued = false;
        for (FlowElement* follower : GetConnected<FlowElement>(*out, {}, true)) {
            if (follower == this) {
                host::Log::Warning("CHILD IS THIS");
                continue;
            }
            QueuePlay(follower, afterCB);
            queued = true;
        }
        if (queued) return;
    }
    QueueAfter(afterCB);
}

}  // namespace OrbelSystem
