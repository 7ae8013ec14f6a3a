/*
 * Turns the wire texts of a flow scene into connections and reports names the graph uses that
 * nothing defines. ConnectWire splits a wire at its arrow, resolves both ends to connectors and
 * links them in both directions; the elements must already have their connectors by then.
 * CheckNames walks the tree, writes each element's task to JSON and compares the fields listed in
 * a rule table with the name registries, then does the same for names held by other components.
 * Those registries have to be filled first, or good names are reported. Faults are logged and do
 * not stop the work.
 */
#include "story/flow/FlowSceneCheck.h"

#include <array>
#include <cctype>
#include <optional>

#include "core/AbstractEntityContent.h"
#include "core/EntityCategory.h"
#include "core/RoomContent.h"
#include "core/SavedVariable.h"
#include "core/content/Content.h"
#include "host/JsonFields.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Resources.h"
#include "host/Scene.h"
#include "host/TypeRegistry.h"
#include "story/flow/ActiveInRoom.h"
#include "story/flow/EventListener.h"
#include "story/flow/FlowContext.h"
#include "story/flow/FlowDecisions.h"
#include "story/flow/FlowElement.h"
#include "story/quests/Quest.h"

namespace OrbelSystem {

std::function<bool(std::string_view)> FlowSceneCheck::lineExists;

namespace {

// The result is a view into the same text, empty when there are only blanks. The casts are needed
// because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Both pointers are set whenever ParseEnd returns an End; neither is owned.
struct End {
    FlowElement* element = nullptr;
    FlowConnector* connector = nullptr;
};

// Looks among the recently found elements before searching the tree. The cache stores the path as
// a view, so the wire texts must outlive it. Misses are not stored and are searched for again each
// time.
FlowElement* FindElement(host::Object& root, std::string_view path, FlowSceneCheck::RecentElements* recent) {
    if (recent)
        for (const auto& [seen, element] : recent->found)
            if (element && seen == path) return element;
    host::Object* object = root.FindChild(path);
    FlowElement* element = object ? object->GetComponent<FlowElement>() : nullptr;
    if (recent && element) {
        recent->found[recent->next] = {path, element};
        // The slots are filled in a ring: after slot 3 comes slot 0, so a fifth element replaces
        // the oldest entry.
        recent->next = (recent->next + 1) % FlowSceneCheck::RecentElements::kKept;
    }
    return element;
}

// Resolves one end of a wire. " Intro/Door.out1 " gives the path Intro/Door, the side out and the
// index 1, and so the second output of that element. On failure the result is empty and fault
// holds the reason; on success fault is left untouched.
std::optional<End> ParseEnd(host::Object& root, std::string_view text, std::string& fault,
                            FlowSceneCheck::RecentElements* recent) {
    text = Trim(text);
    // Splitting at the last dot lets object names contain dots: Mr.Fox.in0 names input 0 of
    // Mr.Fox.
    const size_t dot = text.find_last_of('.');
    if (dot == std::string_view::npos) {
        fault = "expected <element path>.<in|out><index>, got '" + std::string(text) + "'";
        return std::nullopt;
    }
    const std::string_view path = text.substr(0, dot);
    std::string_view port = text.substr(dot + 1);
    const bool input = port.starts_with("in");
    if (!input && !port.starts_with("out")) {
        fault = "connector '" + std::string(port) + "' is neither in<n> nor out<n>";
        return std::nullopt;
    }
    port.remove_prefix(input ? 2 : 3);
    int index = 0;
    if (port.empty()) {
        fault = "connector of '" + std::string(path) + "' has no index";
        return std::nullopt;
    }
    for (char c : port) {
        // Testing the size before the next digit is added keeps the index from overflowing: it can
        // reach 1000009 at most, and a further digit is refused. Such large values then fail as
        // connectors the element does not have.
        if (!std::isdigit(static_cast<unsigned char>(c)) || index > 100000) {
            fault = "bad connector index '" + std::string(port) + "'";
            return std::nullopt;
        }
        index = index * 10 + (c - '0');
    }
    FlowElement* element = FindElement(root, path, recent);
    if (!element) {
        fault = "no flow element at '" + std::string(path) + "'";
        return std::nullopt;
    }
    // Null when the index is past the element's connectors, which also happens if they have not
    // been made yet.
    FlowConnector* connector = input ? element->Input(index) : element->Output(index);
    if (!connector) {
        fault = "'" + std::string(path) + "' has no " + (input ? "input " : "output ") + std::to_string(index);
        return std::nullopt;
    }
    return End{element, connector};
}

// What kind of name a field holds, per task kind.
enum class NameKind { Entity, Room, Variable, ActionKey, ConditionKey, Execute, Line, Sound, TaskAsset };

// One row says that the string in this field of this task type is a name of the given kind.
struct FieldRule {
    std::string_view type;
    std::string_view field;
    NameKind kind;
};

// Types must match the names in the task registry and fields the keys the tasks write to JSON. A
// row that no longer matches raises no error; its field simply goes unchecked, so a renamed task
// or field needs its row changed too.
constexpr std::array kTaskRules{
    FieldRule{"RunExecute", "ExecuteToRun", NameKind::Execute},
    FieldRule{"ScriptedInstruction", "ScriptId", NameKind::ActionKey},
    FieldRule{"SetSavedBoolean", "variable", NameKind::Variable},
    FieldRule{"SetSavedInteger", "variable", NameKind::Variable},
    FieldRule{"EnterRoom", "RoomToLoad", NameKind::Room},
    FieldRule{"ModifyEntity", "target", NameKind::Entity},
    FieldRule{"PlayEntityAnimation", "target", NameKind::Entity},
    FieldRule{"SnapOrUnsnap", "target", NameKind::Entity},
    FieldRule{"Move", "moved", NameKind::Entity},
    FieldRule{"MoveAlongBezier", "moved", NameKind::Entity},
    FieldRule{"CharacterGrab", "character", NameKind::Entity},
    FieldRule{"SayLine", "_id", NameKind::Line},
    FieldRule{"PlaySound", "audioClip", NameKind::Sound},
    FieldRule{"LoopSound", "audioClip", NameKind::Sound},
};

// The wording for the warning line. The switch has no default, so compilers can point out a kind
// that was added without a text.
const char* KindText(NameKind kind) {
    switch (kind) {
        case NameKind::Entity: return "entity or category";
        case NameKind::Room: return "room";
        case NameKind::Variable: return "saved variable";
        case NameKind::ActionKey: return "instruction script";
        case NameKind::ConditionKey: return "condition script";
        case NameKind::Execute: return "script, task or sound";
        case NameKind::Line: return "line id";
        case NameKind::Sound: return "sound";
        case NameKind::TaskAsset: return "task asset";
    }
    return "name";
}

// Either file extension is enough.
bool SoundExists(std::string_view n) {
    return host::Resources::Find("AudioEffects/" + std::string(n), {".wav", ".ogg"}).has_value();
}
bool TaskAssetExists(std::string_view n) { return host::Resources::Exists("Tasks/" + std::string(n)); }

// Decides whether a name exists. Where the source of the names is not there, as with script keys
// before a Content instance exists, the name passes, since otherwise every use would be reported.
bool Known(NameKind kind, std::string_view n) {
    Content* content = Content::Instance();
    switch (kind) {
        case NameKind::Entity:
            // The kSomething name is accepted without being an entity or a category.
            return n == GameEvent::kSomething || AbstractEntityContent::ByName().Contains(n) ||
                   EntityCategory::ByName().Contains(n);
        case NameKind::Room: return RoomContent::FromName(n) != nullptr;
        case NameKind::Variable: return SavedVariable::FromName(n) != nullptr;
        case NameKind::ActionKey: return !content || content->ActionScripts().Contains(n);
        case NameKind::ConditionKey: return !content || content->ConditionScripts().Contains(n);
        case NameKind::Execute:
            // One match among action scripts, action tasks, task assets and sounds is enough,
            // because the field may name any of these.
            return (content && (content->ActionScripts().Contains(n) || content->ActionTasks().Contains(n))) ||
                   TaskAssetExists(n) || SoundExists(n) || !content;
        case NameKind::Line: return !FlowSceneCheck::lineExists || FlowSceneCheck::lineExists(n);
        case NameKind::Sound: return SoundExists(n);
        case NameKind::TaskAsset: return TaskAssetExists(n);
    }
    return true;
}

// Collects the faults of one CheckNames run and puts the file label in front of each warning.
class Checker {
public:
    Checker(std::string file) : file_(std::move(file)) {}

    void Name(const host::Object& where, std::string_view what, NameKind kind, std::string_view n) {
        // An empty name counts as a field left unset and is no fault.
        if (n.empty() || Known(kind, n)) return;
        ++faults;
        host::Log::Warning(file_ + ": " + where.HierarchyPath() + ": " + std::string(what) + ": unknown " +
                           KindText(kind) + " '" + std::string(n) + "'");
    }

    // Walks a task's JSON form, so nested composites are checked too.
    void Task(const host::Object& where, const host::Json& j) {
        // A list is checked item by item, with all its faults reported under the same scene
        // object.
        if (j.is_array()) {
            for (const auto& item : j) Task(where, item);
            return;
        }
        if (!j.is_object()) return;
        // An object without a type gets an empty one, which matches no rule; its nested values are
        // still walked below.
        const std::string type = j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
        // For {"type": "Move", "moved": "Fox"} the row for Move applies and Fox is looked up as an
        // entity or category, reported as Move.moved if unknown. The loop goes on after a match,
        // so a type may have several rows.
        for (const FieldRule& rule : kTaskRules) {
            if (rule.type != type || !j.contains(std::string(rule.field))) continue;
            const host::Json& v = j[std::string(rule.field)];
            // Values that are not strings are passed over here.
            if (v.is_string()) Name(where, type + "." + std::string(rule.field), rule.kind, v.get<std::string>());
        }
        // Goes into every nested object and array whatever its key, so a composite task needs no
        // row of its own.
        for (const auto& [key, value] : j.items())
            if (value.is_object() || value.is_array()) Task(where, value);
    }

    // Counts uses, not distinct names: the same unknown name in two places adds 2.
    int faults = 0;

private:
    std::string file_;
};

}  // namespace

// For "Intro.out0 -> Door.in1" the first output of Intro and the second input of Door end up
// holding each other. False means that nothing was connected.
bool FlowSceneCheck::ConnectWire(host::Object& root, std::string_view wire, std::string_view fileLabel,
                                 RecentElements* recent) {
    // Put together only for a fault: a game's start connects every wire of its flow.
    const auto warn = [&](std::string_view fault) {
        host::Log::Warning(std::string(fileLabel) + ": " + root.Name() + ": wire '" + std::string(wire) +
                           "': " + std::string(fault));
    };
    const size_t arrow = wire.find("->");
    if (arrow == std::string_view::npos) {
        warn("expected '<from> -> <to>'");
        return false;
    }
    std::string fault;
    auto from = ParseEnd(root, wire.substr(0, arrow), fault, recent);
    // The second end is parsed only after the first succeeded, so fault describes the first
    // problem and a wire yields one warning. The offset of 2 skips the arrow.
    auto to = from ? ParseEnd(root, wire.substr(arrow + 2), fault, recent) : std::nullopt;
    if (!from || !to) {
        warn(fault);
        return false;
    }
    // A sibling wire runs from an output to an input of an element under the same parent object.
    const bool sibling = from->connector->IsOutput() && to->connector->IsInput() &&
                         from->element->GetObject()->Parent() == to->element->GetObject()->Parent();
    // The order of the ends matters for the other two kinds. An entry wire goes down, from the
    // parent's input to the child's input, as in "Quest.in0 -> Quest/Line.in0"; an exit wire goes
    // up, from the child's output to the parent's output.
    const bool entry = from->connector->IsInput() && to->connector->IsInput() && to->element->parent() == from->element;
    const bool exit = from->connector->IsOutput() && to->connector->IsOutput() && from->element->parent() == to->element;
    // Such a wire is only warned about: it is still connected and the call returns true.
    if (!sibling && !entry && !exit) warn("is neither a sibling, an entry nor an exit wire and means nothing");
    // Both ends must know the wire, since the searches run forwards from outputs and backwards
    // from inputs, and each reads only the connector it stands on.
    from->connector->Connect(to->connector);
    to->connector->Connect(from->connector);
    return true;
}

// Prefers the scene's path, then builds one from the scene's name; a root outside any scene is
// labelled with its own name.
std::string FlowSceneCheck::FileLabel(const host::Object& root) {
    const host::Scene* scene = root.GetScene();
    if (!scene) return root.Name();
    if (!scene->Path().empty()) return scene->Path();
    return "Scenes/" + scene->Name();
}

// Checks each object for its task and for the other components that hold names.
int FlowSceneCheck::CheckNames(host::Object& root, std::string_view fileLabel) {
    Checker check{std::string(fileLabel)};
    root.VisitTree(true, [&](const host::Object& o) {
        if (const auto* element = o.GetComponent<FlowElement>(); element && element->Task) {
            // A task whose type is not registered cannot be written to JSON and is skipped without
            // a fault.
            if (const auto* entry = host::TypeRegistry<Scripting::Task>::FindFor(*element->Task)) {
                host::JsonWriteContext ctx;
                host::Json j = host::Json::object();
                // The type is set by hand, because the checker picks its rules by it.
                j["type"] = entry->name;
                host::JsonWriter w(ctx, j);
                entry->writeJson(*element->Task, w);
                check.Task(o, j);
            }
        }
        // An object may carry several components of one kind, so from here on each of them is
        // visited.
        o.ForEachComponent<EventListener>([&](const EventListener& l) {
            for (const std::string& n : l._Event.Objects) check.Name(o, "EventListener", NameKind::Entity, n);
        });
        o.ForEachComponent<FlowContext>([&](const FlowContext& c) { check.Name(o, "FlowContext.Location", NameKind::Room, c.Location); });
        o.ForEachComponent<ActiveInRoom>([&](const ActiveInRoom& a) {
            for (const std::string& room : a.ActivatingRooms) check.Name(o, "ActiveInRoom", NameKind::Room, room);
        });
        o.ForEachComponent<Quest>([&](const Quest& q) { check.Name(o, "Quest.Location", NameKind::Room, q.Location); });
        o.ForEachComponent<GeneratedBinaryFlowDecision>([&](const GeneratedBinaryFlowDecision& d) {
            check.Name(o, "GeneratedBinaryFlowDecision", NameKind::ConditionKey, d.ConditionID);
        });
        return true;
    });
    return check.faults;
}

}  // namespace OrbelSystem
