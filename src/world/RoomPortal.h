#pragma once
// A door or entry point of a room; arrival rules, walking through and the door's animations come with
// the rooms work.
#include <string>
#include <string_view>

#include "core/SceneSide.h"
#include "core/content/Content.h"
#include "host/Component.h"
#include "host/Object.h"

namespace OrbelSystem {

class RoomPortal : public host::Component {
public:
    std::string connectedRoom;  // the room on the other side
    bool isStartPoint = false;  // where the first room of a game is entered

    // With the room left ("" for the first room): a start point applies to "", an entry to its
    // connected room; an applying portal puts the player at the portal.
    void Enter(std::string_view enterFrom) {
        const bool applies = enterFrom.empty() ? isStartPoint : connectedRoom == enterFrom;
        if (!applies) return;
        const Content* facade = Content::Instance();
        if (!facade) return;
        if (IEntitySceneSide* player = SceneSide::FindEntity(facade->playerName)) {
            if (IMovementSide* walker = player->movement()) walker->StopMovement();
            player->position(GetObject()->Position());
        }
    }

    template <class V>
    void VisitFields(V& v) {
        v("connectedRoom", connectedRoom);
        v("isStartPoint", isStartPoint);
    }
};

}  // namespace OrbelSystem
