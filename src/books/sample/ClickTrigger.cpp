/*
 * Turns a pointer click into a game event on the current content; without content or an entity
 * name nothing is triggered.
 */
#include "books/sample/ClickTrigger.h"

#include "core/content/Content.h"
#include "core/content/GameEvent.h"

namespace OrbelSystem {

void ClickTrigger::OnPointerClick(host::PointerEventData&) {
    Content* content = Content::Instance();
    if (!content || entity.empty() || Content::InteractionLock().IsLocked()) return;
    content->TriggerEvent(GameEvent("clicked", std::vector<std::string>{entity}));
}

}  // namespace OrbelSystem
