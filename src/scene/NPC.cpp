/*
 * Handles a tap on a character in steps: leave if it is walking, turn the two figures, then raise
 * the gesture event. The event goes out even when there is no player or entity to turn.
 */
#include "scene/NPC.h"

#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "host/Object.h"
#include "scene/Dragable.h"
#include "scene/Entity.h"
#include "scene/EntityState.h"
#include "scene/SpinDial.h"

namespace OrbelSystem {

Entity* NPC::entity() const {
    // Searches again whenever the weak handle is empty, also after the entity has vanished.
    if (!_entity) _entity = host::Weak<Entity>(EntityOfBehaviour(*this));
    return _entity.Get();
}

void NPC::DefaultAction() {
    Entity* own = entity();
    if (IMovementSide* walker = own ? own->movement() : nullptr; walker && walker->IsWalking()) return;
    Content* content = Content::Instance();
    AbstractEntityContent* player = content ? content->PlayerEntity() : nullptr;
    if (player && own) {
        const EntityState* state = own->currentEntityState();
        // Without a current state nothing forbids the turn, so the character turns.
        if (!state || state->LookAtPlayerOnTalkTo) own->LookAtPoint(player->position());
    }
    if (player) player->LookAt(GetObject()->Position());
    TriggerGestureEvent("talkTo", {GetObject()->Name()});
}

}  // namespace OrbelSystem
