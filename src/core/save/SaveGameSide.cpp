/*
 * Defines the hooks that saving and loading call into, each an empty function until something
 * installs it. A reset hook registered during static initialisation empties them again, so
 * functions installed for one game are not called in the next.
 */
#include "core/save/SaveGameSide.h"

#include "core/CoreStatics.h"

namespace OrbelSystem {

std::function<std::optional<std::string>()> SaveGameSide::activeContext;
std::function<bool(std::string_view, bool)> SaveGameSide::activateContext;
std::function<bool()> SaveGameSide::questActive;
std::function<bool()> SaveGameSide::dialoguePreventsSaving;
std::function<std::optional<_CameraState>()> SaveGameSide::cameraState;
std::function<void(const _CameraState&)> SaveGameSide::setCameraState;
std::function<void(std::vector<Parasite>&)> SaveGameSide::saveMixerGroupVolumes;
std::function<void(const std::vector<Parasite>&)> SaveGameSide::loadMixerGroupVolumes;
std::function<std::vector<std::uint8_t>()> SaveGameSide::takeScreenShot;

namespace {
const bool kResetRegistered = [] {
    CoreStatics::AddResetHook([] { SaveGameSide::Reset(); });
    return true;
}();
}  // namespace

void SaveGameSide::Reset() {
    (void)kResetRegistered;
    // Assigning {} leaves a std::function empty: it then tests false, and calling it would throw,
    // so callers test it first.
    activeContext = {};
    activateContext = {};
    questActive = {};
    dialoguePreventsSaving = {};
    cameraState = {};
    setCameraState = {};
    saveMixerGroupVolumes = {};
    loadMixerGroupVolumes = {};
    takeScreenShot = {};
}

}  // namespace OrbelSystem
