#pragma once
// What saving and loading reach in the folders built after the core (story, world, interface). Those
// folders install the functions; while one is missing its part is left out of the save or the load.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Parasite.h"
#include "core/save/SaveGameRecords.h"

namespace OrbelSystem {

struct SaveGameSide {
    // The active flow context's name, none without one.
    static std::function<std::optional<std::string>()> activeContext;
    // Activates (and with play, plays) the registered context; false when the name is unknown.
    static std::function<bool(std::string_view name, bool play)> activateContext;
    static std::function<bool()> questActive;
    static std::function<bool()> dialoguePreventsSaving;
    // The current room camera's state; none without a camera.
    static std::function<std::optional<_CameraState>()> cameraState;
    static std::function<void(const _CameraState&)> setCameraState;
    static std::function<void(std::vector<Parasite>&)> saveMixerGroupVolumes;
    static std::function<void(const std::vector<Parasite>&)> loadMixerGroupVolumes;
    // A PNG picture of the room camera; empty when none could be taken.
    static std::function<std::vector<std::uint8_t>()> takeScreenShot;

    static void Reset();
};

}  // namespace OrbelSystem
