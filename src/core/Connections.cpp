/*
 * Keeps each relation in two maps, source to target and back, so that a link can be found from
 * either end. Connect first drops the links that stand in the way, then writes both maps and
 * raises the event last, so subscribers can query or change the table from their handler. Because
 * of that, code that continues after an event looks the link up again instead of trusting what it
 * read before. Clear empties the maps without events. Named tables are listed in a shared
 * registry, which the two game tables rejoin on access.
 */
#include "core/Connections.h"

#include <algorithm>

namespace OrbelSystem {

using Type = ConnectionChangeEventData::EventType;

host::Registry<Connections*>& Connections::ByName() {
    static host::Registry<Connections*> registry;
    return registry;
}

void Connections::ClearAll() {
    for (auto& [tableName, table] : ByName()) table->Clear();
}

Connections::~Connections() {
    // The registry holds plain pointers, so a table must leave it before it dies. Another table
    // may have taken the name since; that entry stays.
    if (!_name.empty() && ByName().Get(_name) == this) ByName().Remove(_name);
}

void Connections::name(std::string_view value) {
    // The old name is released before the new one is taken. An empty value leaves the table
    // working but unlisted, so ClearAll no longer reaches it.
    if (!_name.empty()) ByName().Remove(_name);
    _name = std::string(value);
    if (!_name.empty()) ByName().Register(_name, this);
}

bool Connections::Connected(std::string_view source, std::string_view target) const {
    if (source.empty()) return false;
    const std::string current = (*this)[source];
    // TargetOf gives "" for an unconnected source, so without the first test an empty target would
    // count as connected.
    return !current.empty() && current == target;
}

ConnectionChangeEventData Connections::Data(Type type, std::string_view source, std::string_view target) const {
    return {type, _name, std::string(source), std::string(target)};
}

// ---- one to one

void OneToOneConnections::Clear() {
    sourceToTarget_.Clear();
    targetToSource_.Clear();
}

std::string OneToOneConnections::SourceOf(std::string_view target) const {
    const std::string* s = target.empty() ? nullptr : targetToSource_.Find(target);
    return s ? *s : std::string();
}

std::string OneToOneConnections::TargetOf(std::string_view source) const {
    const std::string* t = source.empty() ? nullptr : sourceToTarget_.Find(source);
    return t ? *t : std::string();
}

void OneToOneConnections::ForEach(const Visitor& callback) const {
    if (!callback) return;
    const auto links = sourceToTarget_.Entries();
    for (const auto& [source, target] : links) callback(source, target);
}

// Both ends are freed before the link is made. With A-X and B-Y, Connect(A, Y) raises Disconnect
// A-X, Disconnect B-Y and then Connect A-Y. Empty names, a source linked to itself and a link that
// already exists change nothing and raise no event.
void OneToOneConnections::Connect(std::string_view source, std::string_view target) {
    if (source.empty() || target.empty() || source == target) return;
    if (const std::string* current = sourceToTarget_.Find(source)) {
        if (*current == target) return;
        DisconnectSource(source);
    }
    if (targetToSource_.Contains(target)) DisconnectTarget(target);
    // A subscriber of the disconnects may have made this very link already.
    if (Connected(source, target)) return;
    const auto data = Data(Type::Connect, source, target);
    sourceToTarget_.Set(source, std::string(target));
    targetToSource_.Set(target, std::string(source));
    OnChangeConnection(data);
}

void OneToOneConnections::DisconnectSource(std::string_view source) {
    const std::string* target = source.empty() ? nullptr : sourceToTarget_.Find(source);
    if (!target) return;
    // Copies both names first: `target` points into the map entry that is about to go, and the
    // event still needs the text.
    const auto data = Data(Type::Disconnect, source, *target);
    targetToSource_.Remove(data.target);
    sourceToTarget_.Remove(source);
    OnChangeConnection(data);
}

void OneToOneConnections::DisconnectTarget(std::string_view target) {
    const std::string* source = target.empty() ? nullptr : targetToSource_.Find(target);
    if (!source) return;
    const auto data = Data(Type::Disconnect, *source, target);
    sourceToTarget_.Remove(data.source);
    targetToSource_.Remove(target);
    OnChangeConnection(data);
}

// ---- many to one

void ManyToOneConnections::Clear() {
    sourceToTarget_.Clear();
    targetToSource_.Clear();
}

const std::vector<std::string>* ManyToOneConnections::SourcesOf(std::string_view target) const {
    return target.empty() ? nullptr : targetToSource_.Find(target);
}

std::string ManyToOneConnections::TargetOf(std::string_view source) const {
    const std::string* t = source.empty() ? nullptr : sourceToTarget_.Find(source);
    return t ? *t : std::string();
}

void ManyToOneConnections::ForEach(const Visitor& callback) const {
    if (!callback) return;
    const auto links = sourceToTarget_.Entries();
    for (const auto& [source, target] : links) callback(source, target);
}

void ManyToOneConnections::Connect(std::string_view source, std::string_view target) {
    if (source.empty() || target.empty() || source == target) return;
    if (const std::string* current = sourceToTarget_.Find(source)) {
        if (*current == target) return;
        DisconnectSource(source);
        // Only the disconnect above can run subscribers, so this second look is needed in this
        // branch alone. Without it the source could be listed twice under the target.
        if (Connected(source, target)) return;
    }
    const auto data = Data(Type::Connect, source, target);
    sourceToTarget_.Set(source, std::string(target));
    // An existing list is kept, so a new source joins at its end; the Find below cannot be null.
    if (!targetToSource_.Contains(target)) targetToSource_.Add(target, {});
    targetToSource_.Find(target)->push_back(std::string(source));
    OnChangeConnection(data);
}

void ManyToOneConnections::DisconnectSource(std::string_view source) {
    const std::string* target = source.empty() ? nullptr : sourceToTarget_.Find(source);
    if (!target) return;
    const auto data = Data(Type::Disconnect, source, *target);
    sourceToTarget_.Remove(source);
    // The list stays even when this was its last source, so SourcesOf then gives an empty list,
    // not null.
    if (auto* sources = targetToSource_.Find(data.target)) std::erase(*sources, data.source);
    OnChangeConnection(data);
}

void ManyToOneConnections::DisconnectTarget(std::string_view target) {
    const auto* list = target.empty() ? nullptr : targetToSource_.Find(target);
    if (!list) return;
    // Walks a copy, because each event may let a subscriber change the live list. A source that
    // has already left the target by its turn is skipped, so it gets no second Disconnect event.
    const std::vector<std::string> sources = *list;
    for (const auto& source : sources) {
        auto* current = targetToSource_.Find(target);
        if (!current || std::find(current->begin(), current->end(), source) == current->end()) continue;
        const auto data = Data(Type::Disconnect, source, target);
        std::erase(*current, source);
        sourceToTarget_.Remove(source);
        OnChangeConnection(data);
    }
    // Keep the list when a subscriber hung a new source on the target meanwhile.
    if (auto* rest = targetToSource_.Find(target); rest && rest->empty()) targetToSource_.Remove(target);
}

// ---- the game's tables

namespace {
// Registers the table again when a reset or another table took its name; every record's load asks for it,
// so the name is looked up only after the registry changed.
template <class Table>
Table& Registered(Table& table, std::string_view name, size_t& seenVersion) {
    auto& registry = Connections::ByName();
    if (registry.Version() == seenVersion) return table;
    if (registry.Get(name) != &table) table.name(name);
    // Read after name(), since registering changes the version too; an earlier value would force
    // another lookup on the next call.
    seenVersion = registry.Version();
    return table;
}
}  // namespace

OneToOneConnections& SnappedToTable() {
    static OneToOneConnections table("snappedTo");
    // Starts at the largest size_t, a version the registry does not have at first, so the first
    // call does the full check.
    static size_t seen = ~size_t{0};
    return Registered(table, "snappedTo", seen);
}

ManyToOneConnections& PoweredByTable() {
    static ManyToOneConnections table("poweredBy");
    static size_t seen = ~size_t{0};
    return Registered(table, "poweredBy", seen);
}

}  // namespace OrbelSystem
