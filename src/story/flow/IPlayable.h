#pragma once
// Something that can be played with a completion: flow elements, sound effects, dialogues.
#include <string>

#include "core/SceneSide.h"

namespace OrbelSystem {

class IPlayable {
public:
    virtual ~IPlayable() = default;
    // False when it was not started (afterCB is then dropped).
    virtual bool Play(DoAfter afterCB) = 0;
    virtual bool isPlaying() const = 0;
    virtual std::string name() const = 0;
};

}  // namespace OrbelSystem
