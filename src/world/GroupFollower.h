#pragma once
// Keeps a character near a group of others each frame: beyond MaxDistance from the group (or from the
// member the child dragged last) it walks to PreferedDistance short of it; with a member nearer than
// MinDistance it steps PreferedDistance aside along x. It rests while its walker walks or is dragged, while
// it is the character dragged last, and in the rooms listed in disabledInRooms. Members are kept by name.
#include <string>
#include <vector>

#include "host/Component.h"
#include "scene/EntityContracts.h"

namespace OrbelSystem {

class Entity;

class GroupedMovement : public host::Component, public IGroupedMovement {
public:
    std::vector<std::string> GroupMembers;
    bool PrefererLastDragged = true;
    std::vector<std::string> disabledInRooms;
    float MinDistance = 1;
    float PreferedDistance = 2;
    float MaxDistance = 5;

    template <class V>
    void VisitFields(V& v) {
        v("GroupMembers", GroupMembers);
        v("PrefererLastDragged", PrefererLastDragged);
        v("disabledInRooms", disabledInRooms);
        v("MinDistance", MinDistance);
        v("PreferedDistance", PreferedDistance);
        v("MaxDistance", MaxDistance);
    }

    Entity* entity() const;
    // The known members' names, taken at the start step.
    const std::vector<std::string>& groupEntities() const { return groupEntities_; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    std::vector<std::string> groupEntities_;
};

}  // namespace OrbelSystem
