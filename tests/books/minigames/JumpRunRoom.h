#pragma once
// The sample's jump-and-run entered as a player enters it: the garden's hopscotch sign tapped, then frames
// until the room is shown and has settled. Gives the runner, or none when the room did not open.
#include "books/ClickOn.h"
#include "books/SampleWorld.h"
#include "host/Object.h"

namespace booktest {

inline host::Object* EnterJumpRun(SampleWorld& run) {
    ClickOn(run.world, [&run](int n) { run.Frames(n); }, "DemoRoom1", "Hopscotch");
    host::Object* runner = nullptr;
    for (int i = 0; i < 300 && !runner; ++i) {
        run.Frames(1);
        host::Object* room = run.world.FindObject("DemoJump");
        runner = room && room->ActiveInHierarchy() ? room->FindChild("Runner") : nullptr;
    }
    if (runner) run.Frames(60);
    return runner;
}

}  // namespace booktest
