#pragma once
// The kinds of steady frame the app must step without touching the heap, each found in one of the sample's
// own recordings: either the recording is replayed to a moment and the game then left alone (idle in a
// room), or the frames of the kind are taken from the replay as they come (walking, dragging, typing...).
// A frame counts when its kind held for a few frames before it and holds for a few after it, with nothing
// changing the game meanwhile (Changes): the frames a drag or a walk begins and ends in, or a tap's answer,
// are not steady.
// Shared by the frame-allocation tests and the frame benchmarks.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ReplayRun.h"
#include "dialogue/Dialogue.h"
#include "host/input/Input.h"
#include "support/AllocationCounter.h"
#include "ui/DialogueBox.h"
#include "ui/MobileUI.h"
#include "world/Movement.h"

namespace booktest {

struct FrameKind {
    std::string name;
    std::string recording;  // below data/PlayTests/
    // Idle: once this holds the replay ends and the game is left alone. Otherwise: this frame is of the kind.
    std::function<bool(ReplayRun&)> holds;
    bool idle = false;
    // Why frames of this kind still allocate, while they do; empty once they allocate nothing.
    std::string stillAllocates = {};
};

namespace frames {

inline bool InRoom(ReplayRun& run, const std::string& room) { return run.SettledRoom() == room; }

inline bool Walking(ReplayRun& run) {
    bool walking = false;
    run.world.ForEachComponent<OrbelSystem::Movement>([&](OrbelSystem::Movement& m) {
        walking = m.IsWalking();
        return !walking;
    });
    return walking;
}

// A speech bubble (above a speaker) typing its line, or the box at the bottom of the screen showing one.
inline bool ShowingLine(ReplayRun& run, bool bubble) {
    bool showing = false;
    run.world.ForEachComponent<OrbelSystem::DialogueBox>([&](OrbelSystem::DialogueBox& box) {
        const host::Object* root = box.GetObject();
        while (root->Parent()) root = root->Parent();
        const bool isBubble = root->Name() != "UserInterface";  // the box is the interface's
        showing = isBubble == bubble && (bubble ? box.waitingForText() : box.running());
        return !showing;
    });
    return showing;
}

inline bool ChatShowing(ReplayRun& run) {
    auto* phone = run.world.FindFirst<OrbelSystem::MobileUI>();
    return phone && phone->visible();
}

inline bool Dragging(ReplayRun& run) {
    const host::PointerEventData* pointer = run.runner->currentPointerEvent();
    return pointer && pointer->dragging;
}

// What changes the game rather than steps it: a game event raised, an object made, shown, hidden or removed,
// the pointer pressed or released.
struct Changes {
    std::size_t events = 0, objects = 0;
    host::InstanceId lastId = 0;
    bool pointerDown = false;  // a press or a release is a change too
    bool Seen(ReplayRun& run) {
        std::size_t nowObjects = 0;
        run.world.ForEachActiveObject([&](const host::Object&) { return ++nowObjects > 0; });
        const std::size_t nowEvents = run.runner ? run.runner->arrivedEvents().size() : events;
        // Ids are never reused: anything made since the last look (an object, a component, a record) took one.
        const host::InstanceId id = host::NextInstanceId();
        const bool down = run.runner && run.PointerDown();
        const bool changed = nowEvents != events || nowObjects != objects || id != lastId + 1 || down != pointerDown;
        pointerDown = down;
        events = nowEvents;
        objects = nowObjects;
        lastId = id;
        return changed;
    }
};

// The room is settled and has been for a while, so what its entry started has ended.
inline std::function<bool(ReplayRun&)> SettledIn(const std::string& room, int frames = 120) {
    auto settled = std::make_shared<int>(0);
    return [=](ReplayRun& run) {
        *settled = InRoom(run, room) ? *settled + 1 : 0;
        return *settled >= frames;
    };
}

}  // namespace frames

inline std::vector<FrameKind> FrameKinds() {
    using namespace frames;
    return {
        {"idle_garden", "Rooms.xml", SettledIn("DemoRoom1"), true},
        {"idle_kitchen", "Rooms.xml", SettledIn("DemoRoom2"), true},
        {"idle_picture", "Rooms.xml", SettledIn("DemoPicture"), true},
        {"idle_drawing", "MiniGames.xml", SettledIn("DemoDrawing", 60), true},
        {"idle_jump", "MiniGames.xml", SettledIn("DemoJump", 60), true},
        {"idle_library", "Library.xml", [](ReplayRun& run) { return run.frames > 150; }, true},
        {"walking", "Walk.xml", Walking},
        {"drag_entity", "Garden.xml", Dragging},
        {"drag_item", "Inventory.xml", [](ReplayRun& run) { return Dragging(run) && InRoom(run, "DemoRoom1"); }},
        {"drag_camera", "Camera.xml", Dragging},
        {"typing_bubble", "Dialogue.xml", [](ReplayRun& run) { return ShowingLine(run, true); }},
        {"line_in_box", "Dialogue.xml", [](ReplayRun& run) { return ShowingLine(run, false); }},
        {"phone_chat", "Quiz.xml", ChatShowing},
        {"quiz", "Quiz.xml", [](ReplayRun& run) { return run.world.Time().time > 28; }},
        {"drawing", "MiniGames.xml", [](ReplayRun& run) { return Dragging(run) && InRoom(run, "DemoDrawing"); }},
        {"jump_run", "MiniGames.xml", [](ReplayRun& run) { return InRoom(run, "DemoJump"); }},
    };
}

struct FrameCounting {
    std::size_t wanted = 300;  // frames to count
    int replays = 4;           // the recording is replayed again while frames are wanted, at most so often
    // Drawing as the window draws, from the moment the kind is first reached (the replay before it needs
    // none, and under the sanitizers drawing is what takes the time).
    bool draw = true;
};

// The heap allocations of each counted frame of a kind. Empty when the recording did not play.
inline std::vector<std::size_t> CountFrameAllocations(std::size_t kindIndex, const std::filesystem::path& playTests,
                                                      const FrameCounting& counting = {}) {
    constexpr std::size_t kSteady = 3;  // frames of the kind before and after one that counts
    constexpr int kDrawnBefore = 10;    // frames drawn before one counts: the first draw fills caches
    constexpr int kAfterReplay = 900;   // frames the game is followed after its replay ended
    const bool trace = std::getenv("ORBEL_ALLOCATION_TRACE") != nullptr;
    std::vector<std::size_t> counts;
    for (int r = 0; r < counting.replays && counts.size() < counting.wanted; ++r) {
        const FrameKind kind = FrameKinds()[kindIndex];  // a fresh moment for each replay
        ReplayRun run(false);
        if (!run.Start(playTests / kind.recording)) return {};
        struct Recent {
            std::size_t allocations;
            bool drawn;
        };
        std::vector<Recent> held;  // the frames of the current stretch of the kind
        int drawn = 0;
        bool idleNow = false;
        frames::Changes changes;
        int afterReplay = 0;  // the game goes on after the last recorded stroke: a line it started still shows
        for (int frame = 0; counts.size() < counting.wanted && frame < 20000; ++frame) {
            if (!idleNow && !run.Running() && ++afterReplay > kAfterReplay) break;
            if (auto* content = OrbelSystem::Content::Instance(); content && idleNow)
                content->ResetIdleTime();  // the hint after idling is a story event, not a steady frame
            host::Storage::FlushWrites();  // the writer thread's work is not this frame's
            testsupport::AllocationCounter counter;
            run.Frame();
            counter.Stop();
            if (run.render) ++drawn;
            const bool changed = changes.Seen(run);
            const bool now = idleNow || (kind.holds(run) && !changed);
            if (now && counting.draw && !run.render) run.render.emplace(run.world);
            if (now && kind.idle && !idleNow) {
                idleNow = true;  // the replay ends; the game is left alone from here
                run.world.DestroyImmediate(run.runner->GetObject());
                run.runner = nullptr;
                host::Input::Reset();
                host::Input::SetMousePresent(true);
            }
            if (!now) held.clear();
            else held.push_back({counter.Allocations(), !counting.draw || drawn > kDrawnBefore});
            // The frame kSteady back is now surrounded by frames of its kind.
            const bool counted = held.size() > 2 * kSteady && held[held.size() - 1 - kSteady].drawn;
            if (counted) counts.push_back(held[held.size() - 1 - kSteady].allocations);
            // The allocation trace prints every frame's allocations; these lines say which frame counted.
            if (trace) std::fprintf(stderr, "==== frame %d%s\n", frame, counted ? " counts the one 3 back" : "");
        }
        if (counts.empty() && (kind.idle || !run.Passed())) return {};
    }
    return counts;
}

}  // namespace booktest
