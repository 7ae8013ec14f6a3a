/*
 * Shared ground for the pointer and ray cast tests. The mouse helpers inject input and step the
 * world once; the module then looks for hits through the registered casters, and handler
 * components on the objects append "name.event" lines to the journal. SetUp points the journal at
 * the fixture's log, Take hands the lines out, and TearDown detaches it. A derived fixture must
 * run the base SetUp before its own, since that resets the input and creates the objects the rest
 * relies on.
 */
#pragma once
// A world with an event system, a scene ray caster that hits screen rectangles, and a component that notes
// every pointer notification it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/World.h"
#include "host/input/EventSystem.h"
#include "host/input/Input.h"
#include "host/input/PointerEventData.h"
#include "host/input/PointerHandlers.h"
#include "host/input/PointerInputModule.h"
#include "host/input/Raycaster.h"
#include "host/input/GraphicRaycaster.h"
#include "host/render/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"

namespace pointertest {

// Handlers reach the log through this pointer because they know nothing of the fixture. It is
// inline so that the source files including this header share one variable, and null means that
// notes are dropped.
inline std::vector<std::string>* journal = nullptr;

inline void Note(const std::string& s) {
    if (journal) journal->push_back(s);
}

// Every handler kind; `tag` names the entries.
struct AllHandlers : host::Component,
                     host::IPointerDownHandler,
                     host::IPointerUpHandler,
                     host::IPointerClickHandler,
                     host::IPointerEnterHandler,
                     host::IPointerExitHandler,
                     host::IBeginDragHandler,
                     host::IDragHandler,
                     host::IEndDragHandler,
                     host::IDropHandler {
    // If empty, the object's name is used. Several of these on one object need tags of their own
    // to be told apart.
    std::string tag;
    // The address of the last event data, not a copy, so a test can check that the same record is
    // used again. It is valid only while the module keeps that record.
    host::PointerEventData* lastRecord = nullptr;
    explicit AllHandlers(std::string t = "") : tag(std::move(t)) {}
    std::string Name() const { return tag.empty() ? GetObject()->Name() : tag; }
    void Got(const char* what, host::PointerEventData& e) {
        lastRecord = &e;
        Note(Name() + "." + what);
    }
    void OnPointerDown(host::PointerEventData& e) override { Got("down", e); }
    void OnPointerUp(host::PointerEventData& e) override { Got("up", e); }
    void OnPointerClick(host::PointerEventData& e) override { Got("click", e); }
    void OnPointerEnter(host::PointerEventData& e) override { Got("enter", e); }
    void OnPointerExit(host::PointerEventData& e) override { Got("exit", e); }
    void OnBeginDrag(host::PointerEventData& e) override { Got("beginDrag", e); }
    void OnDrag(host::PointerEventData& e) override { Got("drag", e); }
    void OnEndDrag(host::PointerEventData& e) override { Got("endDrag", e); }
    void OnDrop(host::PointerEventData& e) override { Got("drop", e); }
};

// The single-purpose handlers below let a test decide which object can take the press, the click,
// the drag or the drop. Down and up come as a pair here, without a click.
struct DownOnly : host::Component, host::IPointerDownHandler, host::IPointerUpHandler {
    void OnPointerDown(host::PointerEventData&) override { Note(GetObject()->Name() + ".down"); }
    void OnPointerUp(host::PointerEventData&) override { Note(GetObject()->Name() + ".up"); }
};
struct ClickOnly : host::Component, host::IPointerClickHandler {
    void OnPointerClick(host::PointerEventData&) override { Note(GetObject()->Name() + ".click"); }
};
struct DragOnly : host::Component, host::IBeginDragHandler, host::IDragHandler, host::IEndDragHandler {
    void OnBeginDrag(host::PointerEventData&) override { Note(GetObject()->Name() + ".beginDrag"); }
    void OnDrag(host::PointerEventData&) override { Note(GetObject()->Name() + ".drag"); }
    void OnEndDrag(host::PointerEventData&) override { Note(GetObject()->Name() + ".endDrag"); }
};
struct DropOnly : host::Component, host::IDropHandler {
    void OnDrop(host::PointerEventData&) override { Note(GetObject()->Name() + ".drop"); }
};

// A scene caster: each target is hit where its screen rectangle contains the pointer.
struct RectCaster : host::Raycaster {
    struct Target {
        // Weak, so that a test may destroy a target without taking it off the list; Raycast then
        // skips it.
        host::Weak<host::Object> object;
        host::Rect rect;
        int sortingLayer = 0;
        int sortingOrder = 0;
        float distance = 0;
    };
    std::vector<Target> targets;
    // The default marks a scene caster. Set to 0, as RaycastOrder does, its hits come before those
    // of the scene.
    int priority = kNoPriority;
    // Left empty, the caster reports no event camera at all, which is not the same as a depth of
    // 0.
    std::optional<float> cameraDepth;
    bool active = true;

    bool IsRaycasterActive() const override { return active; }
    int SortOrderPriority() const override { return priority; }
    std::optional<float> EventCameraDepth() const override { return cameraDepth; }
    void Raycast(const host::PointerEventData& p, std::vector<host::RaycastResult>& out) override {
        for (auto& t : targets) {
            // The null test must come first, since the other two conditions use the object.
            if (!t.object || !t.object->ActiveInHierarchy() || !t.rect.Contains(p.position)) continue;
            host::RaycastResult r;
            r.object = t.object.Get();
            // Ties the hit to this caster; a result whose caster is gone is no longer valid.
            r.SetModule(this);
            r.sortingLayer = t.sortingLayer;
            r.sortingOrder = t.sortingOrder;
            r.distance = t.distance;
            r.screenPosition = p.position;
            // An invented but predictable point, one unit per 100 pixels: {250, 50} gives {2.5,
            // 0.5, 0}.
            r.worldPosition = host::Vec3(p.position.x / 100, p.position.y / 100, 0);
            // Taken before the push, so the first hit in an empty list gets 0 and later ones count
            // up.
            r.index = static_cast<float>(out.size());
            out.push_back(r);
        }
    }
};

struct PointerFixture : ::testing::Test {
    host::World world;
    std::vector<std::string> log;
    host::Object* systemObject = nullptr;
    host::EventSystem* eventSystem = nullptr;
    host::PointerInputModule* module = nullptr;
    RectCaster caster;

    void SetUp() override {
        host::Input::Reset();
        journal = &log;
        systemObject = world.CreateObject("EventSystem");
        eventSystem = systemObject->AddComponent<host::EventSystem>();
        module = systemObject->AddComponent<host::PointerInputModule>();
        // The caster is a plain member and not a component of an object in the world, so it is
        // registered by hand.
        caster.RegisterRaycaster();
    }
    void TearDown() override {
        // The log is declared after the world and so is destroyed before it. With the pointer
        // cleared, a handler that runs while the world is torn down cannot write to a dead vector.
        journal = nullptr;
        host::Input::Reset();
    }

    // A target object hit inside the rectangle.
    host::Object* Target(const char* name, host::Rect rect, host::Object* parent = nullptr) {
        host::Object* o = world.CreateObject(name, parent);
        // Layer, order and distance stay 0, so tests that need them fill the target in themselves.
        caster.targets.push_back({o, rect});
        return o;
    }

    void Frame() { world.Step(0.016f); }
    void MouseTo(host::Vec2 p) { host::Input::SetMousePosition(p); }
    void MouseDown(host::Vec2 p) {
        // Position and button go into the same step, so the press happens at p even if the mouse
        // was elsewhere.
        MouseTo(p);
        host::Input::SetMouseButton(0, true);
        Frame();
    }
    void MouseMove(host::Vec2 p) {
        MouseTo(p);
        Frame();
    }
    void MouseUp(host::Vec2 p) {
        MouseTo(p);
        host::Input::SetMouseButton(0, false);
        Frame();
    }
    // The entries noted since the last call.
    std::vector<std::string> Take() {
        auto out = log;
        // Emptied here, so two calls in a row give the lines and then nothing.
        log.clear();
        return out;
    }
};

using Lines = std::vector<std::string>;

// An 800x600 screen with one overlay canvas that UI graphics are hit on.
struct CanvasFixture : PointerFixture {
    host::Object* canvas = nullptr;
    void SetUp() override {
        PointerFixture::SetUp();
        // The size is fixed so that pixel positions in the tests do not depend on a default.
        host::Screen::SetSize(800, 600);
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<host::RectTransform>();
        canvas->AddComponent<host::Canvas>();
        canvas->AddComponent<host::GraphicRaycaster>();
    }
    void TearDown() override {
        // The screen size is static and would otherwise carry over into the next test.
        host::Screen::Reset();
        PointerFixture::TearDown();
    }
};

}  // namespace pointertest
