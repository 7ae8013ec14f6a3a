#pragma once
// What the pointer and screen helpers ask of the rest of the game, set by the parts that own it: the facade
// sets whether it exists and which room camera and room are current, the play-test replayer sets itself.
// Unset seams answer "none".
#include <functional>

namespace host {
class Camera;
}

namespace OrbelSystem {

class IOrbelTestRunner;

struct InputSeams {
    static inline std::function<bool()> contentExists;
    static inline std::function<host::Camera*()> currentRoomCamera;
    static inline std::function<bool()> currentRoomIsCloseUp;
    static inline std::function<IOrbelTestRunner*()> activeTestRunner;

    static bool ContentExists() { return contentExists && contentExists(); }
    static host::Camera* CurrentRoomCamera() { return currentRoomCamera ? currentRoomCamera() : nullptr; }
    static bool CurrentRoomIsCloseUp() { return currentRoomIsCloseUp && currentRoomIsCloseUp(); }
    static IOrbelTestRunner* ActiveTestRunner() { return activeTestRunner ? activeTestRunner() : nullptr; }
    static void Reset() { contentExists = {}; currentRoomCamera = {}; currentRoomIsCloseUp = {}; activeTestRunner = {}; }
};

}  // namespace OrbelSystem
