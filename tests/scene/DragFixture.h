#pragma once
// A room view of 10 x 10 units on a 1000 x 1000 screen (100 pixels a unit, the origin in the middle) and
// one pointer moved in world units; presses and releases go straight to the entity, as the event system
// would send them.
#include "scene/SceneFixture.h"

#include "core/input/OrbelInput.h"
#include "host/input/PointerEventData.h"
#include "host/physics/BoxCollider2D.h"
#include "host/physics/Physics2DRaycaster.h"
#include "host/render/Camera.h"
#include "host/render/Screen.h"
#include "scene/Dragable.h"
#include "scene/DropArea.h"
#include "scene/PointerOver.h"

namespace scenetest {

struct DragFixture : SceneFixture {
    host::PointerEventData pointer;
    host::Object* backdrop = nullptr;
    host::Physics2DRaycaster* caster = nullptr;
    std::vector<std::string> journal;
    std::vector<std::shared_ptr<EntityContent>> records;

    void SetUp() override {
        SceneFixture::SetUp();
        host::Screen::SetSize(1000, 1000);
        MakeCamera(5);
        backdrop = world.CreateObject("Backdrop");
    }
    void TearDown() override {
        OrbelInput::ResetPointerState();
        SceneFixture::TearDown();
    }
    host::Camera* MakeCamera(float halfHeight) {
        host::Object* o = world.CreateObject("Camera");
        o->SetTag(host::Camera::kMainCameraTag);
        o->SetLocalPosition({0, 0, -10});
        auto* camera = o->AddComponent<host::Camera>();
        camera->orthographicSize = halfHeight;
        caster = o->AddComponent<host::Physics2DRaycaster>();
        return camera;
    }
    // The pointer over a world point, its hit on the backdrop; the delta is the move since the last call.
    void PointAt(float x, float y) { scenetest::PointerOver(pointer, backdrop, caster, x, y); }
    void MoveTo(float x, float y, int frames = 1) {
        PointAt(x, y);
        Frames(frames);
    }
    // A shown entity with a collider and a Dragable at the point.
    Entity* Thing(const std::string& name, host::Vec3 at, float size = 1) {
        records.push_back(Record(name));
        Entity* e = EntityObject(name);
        e->GetObject()->SetLocalPosition(at);
        e->GetObject()->AddComponent<host::BoxCollider2D>()->SetSize({size, size});
        return e;
    }
    Dragable* Draggable(const std::string& name, host::Vec3 at) {
        Entity* e = Thing(name, at);
        auto* d = e->GetObject()->AddComponent<Dragable>();
        return d;
    }
    DropArea* Area(const std::string& name, host::Vec3 at, int priority = 0) {
        Entity* e = Thing(name, at);
        auto* area = e->GetObject()->AddComponent<DropArea>();
        area->Priority = priority;
        return area;
    }
    static void Show(host::Component* c) { c->GetObject()->SetActive(true); }
    void Press(Entity* e, float x, float y) {
        PointAt(x, y);
        e->OnPointerDown(pointer);
    }
    void Release(Entity* e) { e->OnPointerUp(pointer); }
    // A press on the entity's point dragged by dx to the right over two frames: decided, then followed.
    void DragBy(Dragable* d, float dx) {
        const host::Vec3 at = d->entity()->position();
        Press(d->entity(), at.x, at.y);
        MoveTo(at.x + dx / 2, at.y);
        MoveTo(at.x + dx, at.y);
    }
    // The dragged thing touches the area, as the trigger pass reports it on the area's entity.
    static void Touch(DropArea* area, Dragable* d, TriggerEventData::Type type = TriggerEventData::Type::Enter) {
        area->entity()->RaiseTriggerEvent(*d->attachedCollider(), type);
    }
    // Writes every drag and drop event into the journal as "<kind>:<where raised>".
    void Watch(Dragable* d, DropArea* area = nullptr) {
        auto note = [this](std::string where) {
            return [this, where](const DragAndDropEventData& e) {
                static const char* kinds[] = {"DragStart", "DragEnd", "HooverEnter", "HooverLeave", "Drop"};
                journal.push_back(std::string(kinds[static_cast<int>(e.type)]) + ":" + where);
            };
        };
        d->DragStart.Add(eventsKey, note("own"));
        d->DragEnd.Add(eventsKey, note("own"));
        d->HooverEnter.Add(eventsKey, note("own"));
        d->HooverLeave.Add(eventsKey, note("own"));
        d->AnyEvent.Add(eventsKey, note("any"));
        Dragable::AnyDragStart().Add(eventsKey, note("class"));
        Dragable::AnyDragEnd().Add(eventsKey, note("class"));
        Dragable::AnyEventOnAny().Add(eventsKey, note("all"));
        if (area) {
            area->Drop.Add(eventsKey, note("area"));
            area->HooverEnter.Add(eventsKey, note("area"));
            area->HooverLeave.Add(eventsKey, note("area"));
            DropArea::AnyDrop().Add(eventsKey, note("areas"));
        }
    }
    std::string Journal() const {
        std::string s;
        for (const std::string& j : journal) s += (s.empty() ? "" : " ") + j;
        return s;
    }
};

}  // namespace scenetest
