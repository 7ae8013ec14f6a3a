/*
 * Reacts to a Controller2D entering the trigger and ignores other colliders. Collectables and
 * goals share the reached_ flag: the first count as taken by it, the second use it to fire once.
 */
#include "books/minigames/JumpRunTrigger.h"

#include "books/minigames/Controller2D.h"
#include "core/content/GameEvent.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/physics/Collider2D.h"

namespace OrbelSystem {

int JumpRunTrigger::CollectablesLeft() {
    host::World* world = host::World::CurrentOrNull();
    int left = 0;
    if (world)
        world->ForEachComponent<JumpRunTrigger>([&](JumpRunTrigger& t) {
            // The condition adds 0 or 1: of three collectables with one reached, 2 are left.
            left += t.kind == Kind::Collectable && !t.reached_;
            return true;
        });
    return left;
}

void JumpRunTrigger::OnTriggerEnter2D(host::Collider2D& other) {
    Controller2D* runner = other.GetObject()->GetComponent<Controller2D>();
    if (!runner) return;
    switch (kind) {
        case Kind::Collectable:
            if (reached_) return;
            // Marked before the object is switched off, so the count is right whether or not
            // inactive objects are visited.
            reached_ = true;
            GetObject()->SetActive(false);
            return;
        case Kind::Goal:
            // A goal touched too early stays unreached and can be entered again later.
            if (reached_ || CollectablesLeft() > 0) return;
            reached_ = true;
            GameEvent::TriggerEvent("win", {});
            return;
        case Kind::Hazard:
            runner->ResetToStart();
            GameEvent::TriggerEvent("fail", {});
            return;
    }
}

}  // namespace OrbelSystem
