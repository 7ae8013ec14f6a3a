#pragma once
// The app's library run headless: the start menu, the sample book behind its cover, and the ways between
// them (quit, continue, reset), in a save folder of the test's own.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../ClickOn.h"
#include "../SampleWorld.h"
#include "books/sample/SampleContent.h"
#include "books/shell/AppShell.h"
#include "books/shell/BookChoice.h"
#include "books/shell/Library.h"
#include "core/content/Content.h"
#include "host/Object.h"
#include "host/World.h"
#include "story/flow/FlowContext.h"
#include "support/TempDir.h"

namespace booktest {

struct ShellRun : ::testing::Test {
    using SampleContent = OrbelSystem::SampleContent;
    using Content = OrbelSystem::Content;
    using FlowContext = OrbelSystem::FlowContext;

    testsupport::TempDir dir;
    SampleWorld run;
    host::World& world = run.world;

    void SetUp() override {
        PrepareSampleRun(dir.Path() / "persistent");
        RegisterSampleApp();
    }
    void TearDown() override { EndSampleRun(); }

    void Frames(int n) { run.Frames(n); }
    bool RunUntil(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    SampleContent* Game() { return world.FindFirst<SampleContent>(); }
    bool Started() { return Game() && Game()->GameStarted; }
    // A new or a continued game in its room, its chapter active and the gates open.
    bool Playing() {
        return Game() && !Game()->CurrentRoomName().empty() && FlowContext::Active() && !Content::inRoomChange() &&
               !Content::InteractionLock().IsLocked() && !Content::FlowLock().IsLocked();
    }
    void ClickOn(const std::string& room, const std::string& child) {
        booktest::ClickOn(run.world, [this](int n) { Frames(n); }, room, child);
    }
    OrbelSystem::SelectBook* SampleCover() {
        OrbelSystem::SelectBook* found = nullptr;
        world.ForEachComponent<OrbelSystem::SelectBook>([&](OrbelSystem::SelectBook& c) {
            if (c.BookToLoad == "Beispiel") found = &c;
            return !found;
        });
        return found;
    }
    // The sample book read on from the library, as its panel's "Weiterlesen" does.
    static void OpenSampleBook() { OrbelSystem::OpenBookFromLibrary(*OrbelSystem::FindBook("Beispiel")); }
};

}  // namespace booktest
