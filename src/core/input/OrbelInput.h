#pragma once
// The game's input module: samples the pointer (the primary mouse button, else the first finger) into static
// state every component may read, then lets the standard module deliver the pointer notifications. While a
// play test is replayed (and the facade exists) the replayed pointer takes the place of the real one.
#include "host/Math.h"
#include "host/input/PointerInputModule.h"

namespace OrbelSystem {

class OrbelInput : public host::PointerInputModule {
public:
    static bool pointerPresent() { return _pointerPresent; }
    static host::Vec2 pointerPosition() { return _pointerPosition; }
    static bool pointerDown() { return _pointerDown; }
    static bool pointerUp() { return _pointerUp; }

    static void UpdatePointer(host::Vec2 position, bool down, bool up);
    static void SetNoPointer();
    // Back to the start values (tests).
    static void ResetPointerState();

    void Process() override;

private:
    static void SampleRealPointer();

    static inline bool _pointerPresent = false;
    static inline host::Vec2 _pointerPosition{};
    static inline bool _pointerDown = false;
    static inline bool _pointerUp = false;
    // The last sample came from a mouse release; the next frame must not report that release again.
    static inline bool _mouseReleased = false;
};

}  // namespace OrbelSystem
