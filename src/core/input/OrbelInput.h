#pragma once
// The game's input module: samples the pointer (the primary mouse button, else the first finger) into static
// state every component may read, then lets the standard module deliver the pointer notifications. While a
// play test is replayed and the facade exists the replayed pointer takes the place of the real one; before
// a game (the library) the module reads the platform's pointer, which the replayer then presses.
//
// A mouse release is reported twice, as a lifted finger is: in its own frame (present and up) and in the
// next (up, no longer present).
#include "host/Math.h"
#include "host/input/PointerInputModule.h"

namespace host {
class Object;
struct PointerEventData;
}

namespace OrbelSystem {

class OrbelInput : public host::PointerInputModule {
public:
    static bool pointerPresent() { return _pointerPresent; }
    static host::Vec2 pointerPosition() { return _pointerPosition; }
    static bool pointerDown() { return _pointerDown; }
    static bool pointerUp() { return _pointerUp; }
    // The object the current press went down on that takes pointer presses (else the one hit), or none:
    // a press on nothing, or no press.
    static host::Object* pressTarget();

    static void UpdatePointer(host::Vec2 position, bool down, bool up);
    // Takes the press target from the pointer's record in a press's first frame; forgets it without a
    // pointer (called by Process after each delivery).
    static void TrackPressTarget(const host::PointerEventData* pointer);
    static void SetNoPointer();
    // Back to the start values (tests).
    static void ResetPointerState();

    void Process() override;

private:
    static void SampleRealPointer();
    // Holds the platform's primary button down at the replayed position, or lets it go.
    static void PressPlatformPointer(const host::PointerEventData* replayed, bool held);

    static inline bool _pointerPresent = false;
    static inline host::Vec2 _pointerPosition{};
    static inline bool _pointerDown = false;
    static inline bool _pointerUp = false;
    static inline int _pointerId = 0;
    static inline bool _platformPressed = false;
};

}  // namespace OrbelSystem
