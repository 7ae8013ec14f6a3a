#include "core/save/SaveGameRecords.h"

#include <algorithm>

namespace OrbelSystem {

namespace {
// Finds whether a record declares a field of the given name.
struct FieldNameProbe {
    std::string_view sought;
    bool found = false;
    template <class T>
    void operator()(std::string_view name, T&, host::FieldOpts = {}) {
        found = found || name == sought;
    }
};
}  // namespace

bool ContentGameStateFields::IsFieldName(std::string_view name) {
    FieldNameProbe probe{name};
    VisitFields(probe);
    return probe.found;
}

ContentGameState::ContentGameState() {
    lead_ = doc_.append_child("lead");
    fields_ = doc_.append_child("fields");
    trail_ = doc_.append_child("trail");
    readContext_.prefix = std::string(TypeName);
}

pugi::xml_node ContentGameState::NewEntry(pugi::xml_node list, std::string_view name) {
    pugi::xml_node node = host::xmldetail::AppendElement(list, name);
    entries_.push_back(node);
    indexStale_ = true;
    return node;
}

void ContentGameState::UpdateIndex() const {
    if (!indexStale_) return;
    indexStale_ = false;
    index_.clear();
    index_.reserve(entries_.size());
    for (pugi::xml_node node : entries_) index_.emplace_back(node.name(), node);
    // Of equal names the one latest in entries_ stays; the others leave the document.
    std::stable_sort(index_.begin(), index_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t kept = 0;
    for (size_t i = 0; i < index_.size(); ++i) {
        if (i + 1 < index_.size() && index_[i + 1].first == index_[i].first) {
            index_[i].second.parent().remove_child(index_[i].second);
            continue;
        }
        index_[kept++] = index_[i];
    }
    index_.resize(kept);
    entries_.clear();
    for (const auto& entry : index_) entries_.push_back(entry.second);
}

pugi::xml_node ContentGameState::Find(std::string_view name) const {
    UpdateIndex();
    auto it = std::lower_bound(index_.begin(), index_.end(), name,
                               [](const auto& entry, std::string_view n) { return entry.first < n; });
    return it != index_.end() && it->first == name ? it->second : pugi::xml_node();
}

std::vector<std::string> ContentGameState::EntryNames() const {
    UpdateIndex();
    std::vector<std::string> out;
    for (pugi::xml_node list : {lead_, trail_})
        for (pugi::xml_node c = list.first_child(); c; c = c.next_sibling()) out.emplace_back(c.name());
    return out;
}

std::string ContentGameState::Text() {
    UpdateIndex();
    fields_.remove_children();
    const host::XmlPath root{nullptr, TypeName};
    host::XmlWriter writer(writeContext_, fields_, root);
    writer.Record(fields_, static_cast<const ContentGameStateFields&>(*this));
    // A game's saves are all about the same size; reserving the last one's spares the growing copies.
    static size_t lastSize = 0;
    std::string text;
    text.reserve(lastSize + lastSize / 16);
    host::AppendXmlPrologue(text, {});
    text += "<ContentGameState>";
    for (pugi::xml_node list : {lead_, fields_, trail_})
        for (pugi::xml_node c = list.first_child(); c; c = c.next_sibling()) host::AppendXmlNode(text, c);
    text += "</ContentGameState>";
    lastSize = text.size();
    return text;
}

bool ContentGameState::Parse(std::string text, std::string_view contextName) {
    text_ = std::move(text);
    entries_.clear();
    indexStale_ = true;
    readContext_.prefix = std::string(contextName);
    const bool parsed = host::ParseXmlInPlace(text_, doc_, contextName);
    fields_ = doc_.document_element();
    lead_ = doc_.append_child("lead");
    trail_ = doc_.append_child("trail");
    if (!parsed) {
        fields_ = doc_.append_child("fields");
        return false;
    }
    if (!host::xmldetail::NameIs(fields_, TypeName)) {
        readContext_.Fault({}, "expected root element '" + std::string(TypeName) + "', found '" + fields_.name() + "'");
        fields_.remove_children();
        return false;
    }
    // Entries before the first runtime field lead, the others trail; the runtime fields stay in the root.
    bool pastFields = false;
    for (pugi::xml_node c = fields_.first_child(), next; c; c = next) {
        next = c.next_sibling();
        if (c.type() != pugi::node_element) continue;
        if (IsFieldName(c.name())) pastFields = true;
        else entries_.push_back((pastFields ? trail_ : lead_).append_move(c));
    }
    // The first of a repeated name counts when reading a file.
    std::reverse(entries_.begin(), entries_.end());
    const size_t before = readContext_.faults;
    host::XmlReader reader(readContext_, TypeName);
    reader.RecordAt(fields_, static_cast<ContentGameStateFields&>(*this), reader.PathChain());
    return readContext_.faults == before;
}

}  // namespace OrbelSystem
