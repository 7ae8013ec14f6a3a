#pragma once
// A copy, in one room, of an entity whose own scene object lives elsewhere (a lamp seen through a window).
//
// - The mirror shows its object exactly while the record is enabled; for an enabled record it shows the
//   child marked EntityMirrorState whose object is named after the record's state and hides the others
//   (a state it has no child for leaves them as they are), and switches its light sources to the record's
//   IsOn (switched on and powered).
// - It refreshes at its creation and after the fade-out of every room change into its own room (the
//   nearest room at or above it), not in between. Two state children of one name: the later one counts,
//   with a warning.
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Registry.h"

namespace OrbelSystem {

class AbstractEntityContent;
class IRoomSide;
class LightSource;
struct ChangeRoomEventData;

class EntityMirrorState : public host::Component {
public:
    template <class V> void VisitFields(V&) {}
};

class EntityMirror : public host::Component {
public:
    std::string entityToMirror;

    template <class V>
    void VisitFields(V& v) {
        v("entityToMirror", entityToMirror);
    }

    // Looked up by name on every use: records are never kept across frames.
    AbstractEntityContent* contentEntity() const;
    const std::vector<host::Weak<LightSource>>& lights();
    IRoomSide* room();
    const host::Registry<host::Weak<EntityMirrorState>>& states() const { return states_; }
    void TryToMirrorState();
    void MirrorCallback(const ChangeRoomEventData& data);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<host::Weak<LightSource>> lights_;
    host::Weak<host::Component> room_;
    host::Registry<host::Weak<EntityMirrorState>> states_;
    std::vector<host::Weak<EntityMirrorState>> looks_;  // every state object, duplicates included
};

}  // namespace OrbelSystem
