#pragma once
// A tiny game for play tests: the facade, the event system with the game's input module, and two screen
// areas, "Door" left of x 100 and "Lamp" right of it, whose clicks trigger "clicked <name>". The mouse is
// injected like a player's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/content/ContentFixture.h"
#include "core/input/IOrbelTestRunner.h"
#include "core/input/OrbelInput.h"
#include "core/playtest/OrbelTestRecorder.h"
#include "core/playtest/OrbelTestRunner.h"
#include "core/playtest/PlayTestTypes.h"
#include "host/DateTime.h"
#include "host/Random.h"
#include "host/input/EventSystem.h"
#include "host/input/Input.h"
#include "host/input/PointerHandlers.h"
#include "host/input/Raycaster.h"

namespace playtest {

using namespace OrbelSystem;

// Triggers "clicked <its object's name>"; with `instead` set it names that entity instead.
struct ClickToEvent : host::Component, host::IPointerClickHandler {
    std::string instead;
    std::string alsoAfter;  // a second event after the first, when set
    int clicks = 0;
    template <class V> void VisitFields(V&) {}
    void OnPointerClick(host::PointerEventData&) override {
        ++clicks;
        Content::Instance()->TriggerEvent(GameEvent("clicked", {instead.empty() ? GetObject()->Name() : instead}));
        if (!alsoAfter.empty()) Content::Instance()->TriggerEvent(GameEvent("clicked", {alsoAfter}));
    }
};

// Door on the left of x 100, Lamp on the right.
struct TwoAreas : host::Raycaster {
    host::Weak<host::Object> door, lamp;
    void Raycast(const host::PointerEventData& p, std::vector<host::RaycastResult>& out) override {
        host::Object* hit = p.position.x < 100 ? door.Get() : lamp.Get();
        if (!hit) return;
        host::RaycastResult r;
        r.object = hit;
        r.SetModule(this);
        r.screenPosition = p.position;
        out.push_back(r);
    }
};

struct PlayTestFixture : contenttest::ContentFixture {
    static constexpr float kFrame = 1.0f / 60.0f;
    TwoAreas areas;
    ClickToEvent* door = nullptr;
    ClickToEvent* lamp = nullptr;

    void SetUp() override {
        ContentFixture::SetUp();
        host::Input::Reset();
        host::Input::SetMousePresent(true);
        OrbelInput::ResetPointerState();
        IOrbelTestRunner::current = nullptr;
        RegisterPlayTestTypes();
        host::DateTime::SetClock([] { return host::LocalDateTime{2024, 3, 5, 13, 7, 0}; });
    }
    void TearDown() override {
        world.reset();
        host::DateTime::SetClock({});
        IOrbelTestRunner::current = nullptr;
        OrbelInput::ResetPointerState();
        host::Input::Reset();
        ContentFixture::TearDown();
    }
    // A fresh world with the game started and the areas in place.
    void NewGame() {
        world.reset();
        CoreStatics::ResetAll();
        RegisterPlayTestTypes();
        world = std::make_unique<host::World>();
        auto* es = world->CreateObject("EventSystem");
        es->AddComponent<host::EventSystem>();
        es->AddComponent<OrbelInput>();
        auto* d = world->CreateObject("Door");
        door = d->AddComponent<ClickToEvent>();
        auto* l = world->CreateObject("Lamp");
        lamp = l->AddComponent<ClickToEvent>();
        areas.door = d;
        areas.lamp = l;
        areas.RegisterRaycaster();
        ASSERT_TRUE(RunUntilStarted(MakeContent()));
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }
    // Press, hold for a few frames (moving by `drag` pixels each frame), release.
    void Click(host::Vec2 at, int holdFrames = 3, host::Vec2 drag = {}) {
        host::Input::SetMousePosition(at);
        host::Input::SetMouseButton(0, true);
        Step();
        for (int i = 0; i < holdFrames; ++i) {
            at = at + drag;
            host::Input::SetMousePosition(at);
            Step();
        }
        host::Input::SetMouseButton(0, false);
        Step();
    }
    // Records a game with clicks on the door, then (after `between`, when given) on the lamp; gives the
    // recording's name.
    std::string RecordDoorThenLamp(const std::function<void()>& between = {}) {
        NewGame();
        host::Object* recording = world->CreateObject("Recording");
        auto* recorder = recording->AddComponent<OrbelTestRecorder>();
        Step(30);
        Click({40, 50});
        if (between) between();
        Step(20);
        Click({150, 50}, 5, {1, 0});
        Step(10);
        const std::string folder = recorder->AbsoluteTestPath();
        world->DestroyImmediate(recording);
        return folder.substr(std::string("Tests/Recorded/").size(), folder.size() - 1 - std::string("Tests/Recorded/").size());
    }
    // Replays in a fresh game until the test ends (at most `seconds` of game time).
    // Replays in the present world (a fresh game by default) until the test ends, at most a game minute.
    OrbelTestRunner* Replay(const std::string& name, bool freshGame = true) {
        if (freshGame) NewGame();
        auto* runner = world->CreateObject("Replay")->AddComponent<OrbelTestRunner>();
        runner->InitalReplayDelay = 0.5f;
        runner->WaitForEvents = 1;
        runner->LoadTest(name);
        for (int i = 0; i < 60 * 60 && runner->testRunning(); ++i) Step();
        return runner;
    }
    // "passed: note | note" or "failed: ..."
    static std::string Outcome(const TestReport& report) {
        std::string text = report.Success ? "passed:" : "failed:";
        for (size_t i = 0; i < report.Notes.size(); ++i) text += (i ? " | " : " ") + report.Notes[i];
        return text;
    }
};

}  // namespace playtest
