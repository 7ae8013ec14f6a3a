/*
 * Connects conversation nodes to the flow graph, the line table and the presenters. Dialogue and
 * DialogueLine find the FlowElement on their own object at each call and let FlowTraversal collect
 * the lines wired to it. DefaultDialogue and DefaultLine hook themselves up in OnStart, the first
 * with a presenter, the second as an event listener. Lines are looked up by id at the moment of
 * use, so they must be registered by then.
 */
#include "dialogue/Dialogue.h"

#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "dialogue/DisplayedLine.h"
#include "host/Log.h"
#include "host/Object.h"
#include "story/flow/ActiveInRoom.h"
#include "story/flow/FlowElement.h"
#include "story/flow/FlowTraversal.h"

namespace OrbelSystem {

namespace {
// Null without a running Content, so callers check the result.
IDialogueUI* Presenter(std::string_view name) {
    Content* content = Content::Instance();
    return content ? content->GetDialogueUI(name) : nullptr;
}
}  // namespace

IDialogueUI* Dialogue::UI() const { return Presenter(UIName); }
FlowElement* Dialogue::flowElement() const { return GetComponent<FlowElement>(); }
std::string Dialogue::name() const { return GetObject() ? GetObject()->Name() : std::string(); }

// Looks among the element's children, whereas DialogueLine::NextLines follows the connections of
// the line's own element.
std::vector<DialogueLine*> Dialogue::StartLines() const {
    FlowElement* element = flowElement();
    return element ? FlowTraversal::GetConnectedChildren<DialogueLine>(*element, {}, true) : std::vector<DialogueLine*>{};
}

bool Dialogue::Play(DoAfter) {
    host::Log::Info("Playing dialogue");
    IDialogueUI* ui = UI();
    host::Log::Info(ui ? "UI is non null" : "UI is null");
    return ui != nullptr;
}

FlowElement* DialogueLine::flowElement() const { return GetComponent<FlowElement>(); }

std::vector<DialogueLine*> DialogueLine::NextLines() const {
    FlowElement* element = flowElement();
    return element ? FlowTraversal::GetConnected<DialogueLine>(*element, {}, true) : std::vector<DialogueLine*>{};
}

AbstractEntityContent* DialogueLine::speakerEntity() const { return AbstractEntityContent::FromName(Speaker); }

LinePtr DialogueLine::line() const {
    if (SpokenLineId.empty()) return nullptr;
    auto it = DisplayedLine::ById().find(SpokenLineId);
    return it == DisplayedLine::ById().end() ? nullptr : it->second;
}

// Does not wait for anything an instruction leaves running: doAfter follows as soon as the last
// Run returns. The component must be attached to an object.
void DialogueLine::RunInstructions(DoAfter doAfter) {
    for (FlowInstructions* instructions : GetObject()->GetComponents<FlowInstructions>()) instructions->Run();
    if (doAfter) doAfter();
}

void DefaultDialogue::OnStart() {
    // Tried only once: if the presenter is not available at this point, no default is set.
    if (IDialogueUI* ui = Presenter(DialogueUIName)) ui->defaultDialogue(GetComponent<Dialogue>());
}

std::string DefaultLine::name() const { return GetObject() ? GetObject()->Name() : std::string(); }

void DefaultLine::OnStart() { Content::RegisterEventListener(this); }

bool DefaultLine::Listen(const GameEvent& evt, DoAfter doAfter) {
    auto found = DisplayedLine::ById().find(spokenLineId);
    if (!_Event.Match(evt) || found == DisplayedLine::ById().end()) return false;
    _isPlaying = true;
    host::Log::Info("Default Dialogue " + name() + " triggered by event " + evt.ToString());
    IDialogueUI* ui = Presenter("");
    // The line may outlive this component, so the callback holds it weakly and still calls doAfter
    // when it is gone.
    host::Weak<DefaultLine> self(this);
    auto ended = [self, doAfter](bool) {
        DefaultLine* line = self.Get();
        if (line && line->PreventDefault)
            if (Content* content = Content::Instance()) content->PreventDefault();
        if (doAfter) doAfter();
        // Fetched again because doAfter may have destroyed the component. Until doAfter returns,
        // isPlaying() stays true.
        if ((line = self.Get())) line->_isPlaying = false;
    };
    if (ui) ui->PlayLineInstant(found->second, settings, ended);
    else ended(false);
    return true;
}

}  // namespace OrbelSystem
