/*
 * Decides once a frame whether the character should close up to its group or step out of a crowd,
 * and gives at most one order to the Movement on the same object. Members are looked up by name
 * each frame, so one that is missing or not present drops out of the average. A character already
 * walking is left alone, so a walk is not replaced halfway.
 */
#include "world/GroupFollower.h"

#include <algorithm>

#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "host/Random.h"
#include "scene/DragMovement.h"
#include "scene/Entity.h"
#include "world/Movement.h"

namespace OrbelSystem {

Entity* GroupedMovement::entity() const { return GetObject()->GetComponent<Entity>(); }

void GroupedMovement::OnStart() {
    // A name without content at this step is left out of the later look-ups in OnFrame.
    groupEntities_.clear();
    for (const std::string& name : GroupMembers)
        if (AbstractEntityContent::FromName(name)) groupEntities_.push_back(name);
}

void GroupedMovement::OnFrame() {
    const Content* content = Content::Instance();
    if (content && std::ranges::find(disabledInRooms, content->CurrentRoomName()) != disabledInRooms.end()) return;
    Entity* self = entity();
    auto* walker = GetObject()->GetComponent<Movement>();
    if (!self || !walker || walker->IsControlled() || walker->IsWalking()) return;
    const AbstractEntityContent* dragged = DragMovement::lastDragged();
    if (dragged && dragged == self->contentEntity()) return;
    const host::Vec3 here = GetObject()->Position();
    host::Vec3 sum{};
    int present = 0;
    bool crowded = false;
    for (const std::string& name : groupEntities_) {
        const AbstractEntityContent* member = AbstractEntityContent::FromName(name);
        if (!member || !member->IsPresent()) continue;
        sum = sum + member->position();
        ++present;
        crowded = crowded || host::Vec3::Distance(here, member->position()) < MinDistance;
    }
    host::Vec3 goal;
    // A dragged character replaces the average only when it is present and one of the group;
    // otherwise the average is used.
    const bool followDragged = PrefererLastDragged && dragged && dragged->IsPresent() &&
                               std::ranges::find(groupEntities_, dragged->name()) != groupEntities_.end();
    if (followDragged) goal = dragged->position();
    else if (present == 0) return;
    else goal = sum / static_cast<float>(present);
    if (host::Vec3::Distance(here, goal) > MaxDistance) {
        // From x = 0 with the goal at x = 10 and a preferred distance of 2, the walk ends at x =
        // 8.
        walker->MoveTo(goal - (goal - here).Normalized() * PreferedDistance, false, {});
    } else if (crowded) {
        const float side = host::Random::Default().Value() > 0.5f ? -PreferedDistance : PreferedDistance;
        walker->MoveTo(here + host::Vec3{side, 0, 0}, false, {});
    }
}

}  // namespace OrbelSystem
