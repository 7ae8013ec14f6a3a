#include "core/save/SaveGameRecords.h"

#include <array>

namespace OrbelSystem {

bool ContentGameStateFields::IsFieldName(std::string_view name) {
    static constexpr std::array<std::string_view, 10> kNames{
        "mixerGroupVolumes", "gameStarted", "LastRoom", "CurrentRoom", "ActiveContext",
        "cameraState", "Parasites", "timesLoaded", "timePlayed", "gameStartedWithSkip"};
    for (auto n : kNames)
        if (n == name) return true;
    return false;
}

ContentGameState::ContentGameState() {
    lead_ = entries_.append_child("lead");
    trail_ = entries_.append_child("trail");
}

pugi::xml_node ContentGameState::Slot(pugi::xml_node list, std::string_view name) {
    const std::string n(name);
    for (pugi::xml_node other : {lead_, trail_})
        if (pugi::xml_node old = other.child(n.c_str())) other.remove_child(old);
    return list.append_child(n.c_str());
}

pugi::xml_node ContentGameState::Find(std::string_view name) const {
    const std::string n(name);
    if (pugi::xml_node node = lead_.child(n.c_str())) return node;
    return trail_.child(n.c_str());
}

std::vector<std::string> ContentGameState::EntryNames() const {
    std::vector<std::string> out;
    for (pugi::xml_node list : {lead_, trail_})
        for (pugi::xml_node c = list.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element) out.emplace_back(c.name());
    return out;
}

void ContentGameState::WriteXml(host::XmlWriter& w, pugi::xml_node& self) const {
    for (pugi::xml_node c = lead_.first_child(); c; c = c.next_sibling()) self.append_copy(c);
    w.Record(self, static_cast<const ContentGameStateFields&>(*this));
    for (pugi::xml_node c = trail_.first_child(); c; c = c.next_sibling()) self.append_copy(c);
}

void ContentGameState::ReadXml(host::XmlReader& r, const pugi::xml_node& self) {
    r.Record(self, static_cast<ContentGameStateFields&>(*this), r.Path());
    lead_.remove_children();
    trail_.remove_children();
    bool pastFields = false;
    for (pugi::xml_node c = self.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (IsFieldName(c.name())) {
            pastFields = true;
            continue;
        }
        (pastFields ? trail_ : lead_).append_copy(c);
    }
}

}  // namespace OrbelSystem
