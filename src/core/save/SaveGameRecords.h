#pragma once
// The records of a save game as XML: the meta record, the camera and interface states, and the state
// record, whose generated part (one element per entity record, saved variable and interface element, and
// the books' resume strings) is kept as ordered named entries around the runtime fields.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/Parasite.h"
#include "host/Xml.h"

namespace OrbelSystem {

struct SaveGameMetaInformation {
    static constexpr std::string_view TypeName = "SaveGameMetaInformation";
    float timePlayed = 0;
    std::string currentRoom;

    template <class V>
    void VisitFields(V& v) {
        v("timePlayed", timePlayed);
        v("currentRoom", currentRoom);
    }
};

struct _InterfaceState {
    static constexpr std::string_view TypeName = "_InterfaceState";
    bool visible = false;

    template <class V>
    void VisitFields(V& v) {
        v("visible", visible);
    }
};

struct _CameraState {
    static constexpr std::string_view TypeName = "_CameraState";
    float positionX = 0, positionY = 0, positionZ = 0, size = 0;
    bool hasRestriction = false;
    float restrictionCenterX = 0, restrictionCenterY = 0, restrictionVertical = 0, restrictionHorizontal = 0;

    template <class V>
    void VisitFields(V& v) {
        v("positionX", positionX);
        v("positionY", positionY);
        v("positionZ", positionZ);
        v("size", size);
        v("hasRestriction", hasRestriction);
        v("restrictionCenterX", restrictionCenterX);
        v("restrictionCenterY", restrictionCenterY);
        v("restrictionVertical", restrictionVertical);
        v("restrictionHorizontal", restrictionHorizontal);
    }
};

// The runtime fields of the state record, in their order.
struct ContentGameStateFields {
    std::vector<Parasite> mixerGroupVolumes;
    std::string gameStarted;
    std::string LastRoom;
    std::string CurrentRoom;
    std::optional<std::string> ActiveContext;  // left out when no context is active
    _CameraState cameraState;
    std::vector<Parasite> Parasites;
    int timesLoaded = 0;
    float timePlayed = 0;
    bool gameStartedWithSkip = false;

    static bool IsFieldName(std::string_view name);

    template <class V>
    void VisitFields(V& v) {
        v("mixerGroupVolumes", mixerGroupVolumes, host::FieldOpts{.item = "Parasite"});
        v("gameStarted", gameStarted);
        v("LastRoom", LastRoom);
        v("CurrentRoom", CurrentRoom);
        v("ActiveContext", ActiveContext);
        v("cameraState", cameraState);
        v("Parasites", Parasites, host::FieldOpts{.item = "Parasite"});
        v("timesLoaded", timesLoaded);
        v("timePlayed", timePlayed);
        v("gameStartedWithSkip", gameStartedWithSkip);
    }
};

class ContentGameState : public ContentGameStateFields {
public:
    static constexpr std::string_view TypeName = "ContentGameState";

    ContentGameState();
    ContentGameState(const ContentGameState&) = delete;
    ContentGameState& operator=(const ContentGameState&) = delete;

    // Generated entries before the runtime fields (entity records, saved variables, interface states), in
    // the order added; adding a name again replaces the entry in place.
    template <class T>
    void SetEntry(std::string_view name, const T& value) {
        WriteInto(Slot(lead_, name), value);
    }
    // Generated entries after the runtime fields (the books' resume strings).
    void SetTrailing(std::string_view name, const std::string& value) { WriteInto(Slot(trail_, name), value); }

    bool HasEntry(std::string_view name) const { return static_cast<bool>(Find(name)); }
    // Reads an entry into value through its setters, in element order; false when it is missing or had
    // faults (each logged; the readable parts are applied).
    template <class T>
    bool ReadEntry(std::string_view name, T& value) const {
        pugi::xml_node node = Find(name);
        if (!node) return false;
        host::XmlContext ctx;
        ctx.prefix = "ContentGameState";
        host::XmlReader reader(ctx, std::string(name));
        reader.Value(node, value, {}, std::string(name));
        return ctx.faults == 0;
    }
    std::vector<std::string> EntryNames() const;

    void WriteXml(host::XmlWriter& w, pugi::xml_node& self) const;
    void ReadXml(host::XmlReader& r, const pugi::xml_node& self);

private:
    pugi::xml_node Slot(pugi::xml_node list, std::string_view name);
    pugi::xml_node Find(std::string_view name) const;
    template <class T>
    void WriteInto(pugi::xml_node node, const T& value) {
        host::XmlContext ctx;
        host::XmlWriter writer(ctx, node, node.name());
        writer.Content(node, value);
    }

    pugi::xml_document entries_;
    pugi::xml_node lead_;
    pugi::xml_node trail_;
};

}  // namespace OrbelSystem
