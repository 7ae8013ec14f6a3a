#pragma once
// Plays one of a character's idle animations now and then, while it stands still. The interval is drawn
// once, at the start step, between minIdleTime and maxIdleTime, and every wait lasts that long; the wait
// runs only while the character's walker (on its object or below) neither walks nor runs. When it is over,
// PlayRandom cross-fades the entity's state animator to a state picked from IdleAnimations, unless the
// character is one of the current speakers of the presenter named by AvoidWhenInDialogueUI while any
// presenter runs, or one of the AvoidWhenBools is set on that animator, or the animator is busy with
// another animation (not resting in its default state). Draws come from the host's seeded random source,
// so a replay idles the same way.
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"

namespace OrbelSystem {

class Entity;
class IMovementSide;

class RandomIdleAnimation : public host::Component {
public:
    std::vector<std::string> IdleAnimations;  // animator state names
    std::vector<std::string> AvoidWhenBools;  // animator bool names
    std::string AvoidWhenInDialogueUI = "ConversationsUI";
    float minIdleTime = 5;
    float maxIdleTime = 10;
    float t = 0;
    float timer = 0;

    template <class V>
    void VisitFields(V& v) {
        v("IdleAnimations", IdleAnimations);
        v("AvoidWhenBools", AvoidWhenBools);
        v("AvoidWhenInDialogueUI", AvoidWhenInDialogueUI);
        v("minIdleTime", minIdleTime);
        v("maxIdleTime", maxIdleTime);
    }

    void PlayRandom();

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    Entity* entity();
    IMovementSide* movement() const;
    bool Speaking(const std::string& recordName) const;

    host::Weak<Entity> _entity;
    host::Weak<host::Component> _movement;
};

}  // namespace OrbelSystem
