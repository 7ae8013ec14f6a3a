#pragma once
// Something that can be played with a completion: flow elements, sound effects, dialogues.
#include <string>

#include "core/SceneSide.h"

namespace host {
class Object;
}

namespace OrbelSystem {

class IPlayable {
public:
    virtual ~IPlayable() = default;
    // False when it was not started (afterCB is then dropped).
    virtual bool Play(DoAfter afterCB) = 0;
    virtual bool isPlaying() const = 0;
    virtual std::string name() const = 0;
};

// The first playable on the object other than its flow element (which the story plays itself); none
// for no object.
IPlayable* OtherPlayable(const host::Object* object);

}  // namespace OrbelSystem
