/*
 * Answers a tap on the walkable area: the tap becomes a world point, a marker and a sound confirm
 * it, the player is sent there and listeners are told. An interaction lock stops all of this
 * before anything happens.
 */
#include "world/ClickFeedback.h"

#include "core/AbstractEntityContent.h"
#include "core/content/ContentNeighbours.h"
#include "host/Layers.h"
#include "host/World.h"
#include "host/input/PointerEventData.h"
#include "host/render/Camera.h"

namespace OrbelSystem {

host::Vec3 TapWorldPoint(const host::PointerEventData& eventData) {
    const host::RaycastResult& hit = eventData.pointerCurrentRaycast;
    // A UI hit or a miss is projected through the main camera instead.
    if (hit.IsValid() && hit.object->Layer() != host::Layers::NameToLayer("UI")) return hit.worldPosition;
    const Content* content = Content::Instance();
    const host::Camera* camera = content ? content->MainCamera() : nullptr;
    // Without a camera the screen coordinates are passed on unconverted.
    if (!camera) return {eventData.position.x, eventData.position.y, 0};
    host::Vec3 p = camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
    p.z = 0;
    return p;
}

void ClickFeedback::SpawnFeedback(host::Vec3 position) {
    // Checked here as well as in OnPointerClick, so direct calls respect the lock too.
    if (Content::InteractionLock().IsLocked()) return;
    Content* content = Content::Instance();
    if (content) content->ResetIdleTime();
    if (const host::Object* templ = targetTemplate.Get()) {
        // One marker at a time: the last tap's goes, whether or not its animation has ended it.
        if (host::Object* last = marker_.Get()) last->Destroy();
        // The marker's z is -1 whatever depth the tap had.
        host::Object* copy = GetWorld().Instantiate(*templ, nullptr, host::Vec3{position.x, position.y, -1});
        copy->SetActive(true);  // the template itself is kept hidden
        marker_ = host::Weak<host::Object>(copy);
    }
    if (content) content->PlayNavMeshClickSound();
}

void ClickFeedback::OnPointerClick(host::PointerEventData& eventData) {
    if (Content::InteractionLock().IsLocked()) return;
    const host::Vec3 p = TapWorldPoint(eventData);
    SpawnFeedback(p);
    const Content* content = Content::Instance();
    const IContentRoom* room = content ? content->CurrentRoom() : nullptr;
    // A close-up room keeps the player still, though marker, sound and event still happen; having
    // no current room does not prevent walking.
    if (content && !(room && room->IsCloseUp()))
        if (AbstractEntityContent* player = content->PlayerEntity())
            if (IMovementSide* walker = player->movement()) walker->MoveTo(p, false, {});
    AnyFeedbackClick().Raise(AreaClickEventData{p, nullptr});
}

}  // namespace OrbelSystem
