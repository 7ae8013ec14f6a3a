#pragma once
// The sample as the app starts it: the app's registrations, its systems (rendering the CPU frame, physics,
// audio mixing without a device) and the master scene, for the frame-allocation test and the frame
// benchmark. Resources and storage roots are the caller's.
#include <functional>
#include <string>

#include "SampleStart.h"
#include "books/sample/SampleContent.h"
#include "host/SceneManager.h"
#include "host/World.h"
#include "host/audio/AudioSystem.h"
#include "host/physics/PhysicsSystem.h"
#include "host/render/RenderSystem.h"

namespace booktest {

struct SampleWorld {
    host::World world;
    host::RenderSystem render{world};
    host::PhysicsSystem physics{world};
    host::AudioSystem audio{world};
    OrbelSystem::SampleContent* content = nullptr;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    // Plays until done() holds, at most limit frames.
    bool Until(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    // Loads the master scene and plays until a new game has started and its first room has settled.
    bool StartGame() {
        if (!world.Scenes_().LoadScene("MasterScene")) return false;
        content = world.FindFirst<OrbelSystem::SampleContent>();
        if (!content) return false;
        for (int i = 0; i < 600 && !content->GameStarted; ++i) Frames(1);
        Frames(60);
        return content->GameStarted;
    }
    // Loads the master scene, which continues the saved game, and plays until the load has succeeded.
    bool ContinueGame() {
        if (!world.Scenes_().LoadScene("MasterScene")) return false;
        content = world.FindFirst<OrbelSystem::SampleContent>();
        return content && Until([this] { return content->lastLoadSucceeded(); });
    }
    // Plays until no room change runs any more (at most ten seconds), then two frames more.
    bool Settled() {
        for (int i = 0; i < 600 && OrbelSystem::Content::inRoomChange(); ++i) Frames(1);
        Frames(2);
        return !OrbelSystem::Content::inRoomChange();
    }
    // The game's current room changed to another, as its door or a story step changes it.
    bool EnterRoom(const std::string& room) {
        content->LoadScene(room);
        return Settled();
    }
};

}  // namespace booktest
