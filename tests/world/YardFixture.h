#pragma once
// A room "Yard" walked along one straight polyline from x = -20 to x = 20 (y = 0), with the player Mia and
// helpers for more characters and things; frames of 0.25 s.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RoomFixture.h"
#include "world/Movement.h"
#include "world/NavigationPolyline.h"

namespace worldtest {

// A point to a thousandth, as "x,y".
inline std::string At(host::Vec3 p) {
    auto round = [](float v) { return std::round(v * 1000) / 1000 + 0.0f; };
    char text[48];
    std::snprintf(text, sizeof text, "%g,%g", round(p.x), round(p.y));
    return text;
}

struct YardFixture : RoomFixture {
    Room* room = nullptr;
    NavigationPath* line = nullptr;
    std::vector<std::shared_ptr<EntityContent>> records;
    Movement* mia = nullptr;

    void SetUp() override {
        RoomFixture::SetUp();
        room = MakeRoom("Yard");
        host::Object* path = world.CreateObject("Path", room->GetObject());
        line = path->AddComponent<NavigationPath>();
        world.CreateObject("West", path)->SetPosition({-20, 0, 0});
        world.CreateObject("East", path)->SetPosition({20, 0, 0});
        mia = Character("Mia", {0, 0, 0});
        content->playerName = "Mia";
    }
    // An entity of the room with its record.
    host::Object* Thing(const std::string& name, host::Vec3 at) {
        records.push_back(Record(name));
        host::Object* o = world.CreateObject(name, room->GetObject());
        o->SetPosition(at);
        o->AddComponent<Entity>();
        return o;
    }
    Movement* Character(const std::string& name, host::Vec3 at) {
        auto* walker = Thing(name, at)->AddComponent<Movement>();
        walker->WalkSpeed = 2;
        return walker;
    }
    static host::Vec3 Where(const Movement* walker) { return walker->GetObject()->Position(); }
};

}  // namespace worldtest
