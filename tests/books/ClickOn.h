#pragma once
// A mouse press and release over a scene object of a room, as the current room's camera sees it.
#include <gtest/gtest.h>

#include <string>

#include "host/Object.h"
#include "host/World.h"
#include "host/input/Input.h"
#include "host/render/Camera.h"

namespace booktest {

// frames(n) steps the world n frames.
template <class Frames>
void ClickOn(host::World& world, Frames&& frames, const std::string& room, const std::string& child) {
    host::Object* root = world.FindObject(room);
    host::Object* target = root ? root->FindChild(child) : nullptr;
    host::Camera* camera = host::Camera::Main();
    ASSERT_NE(target, nullptr) << room << "/" << child;
    ASSERT_NE(camera, nullptr);
    host::Input::SetMousePosition(camera->WorldToScreenPoint(target->Position()).xy());
    frames(1);
    host::Input::SetMouseButton(0, true);
    frames(1);
    host::Input::SetMouseButton(0, false);
    frames(2);
}

}  // namespace booktest
