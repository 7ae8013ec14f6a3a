#pragma once
// The five books' game as the library opens it, headless and without drawing: the books' game scene in the
// books' save slot of a test's own folder, started at a chapter, and the chapters of a book as its flow
// parent holds them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../SampleStart.h"
#include "books/content/BooksContent.h"
#include "books/shell/BookTable.h"
#include "core/content/Content.h"
#include "host/Object.h"
#include "host/SceneManager.h"
#include "host/World.h"
#include "host/audio/AudioSystem.h"
#include "host/physics/PhysicsSystem.h"
#include "host/ui/Button.h"
#include "story/flow/FlowContext.h"
#include "support/TempDir.h"

namespace booktest {

struct BooksRun : ::testing::Test {
    using Content = OrbelSystem::Content;
    using FlowContext = OrbelSystem::FlowContext;

    testsupport::TempDir dir;
    host::World world;
    host::PhysicsSystem physics{world};
    host::AudioSystem audio{world};

    void SetUp() override {
        PrepareSampleRun(dir.Path() / "persistent");
        RegisterSampleApp();
    }
    void TearDown() override { EndSampleRun(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    bool Until(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    OrbelSystem::BooksContent* Game() { return world.FindFirst<OrbelSystem::BooksContent>(); }
    // A chapter active in its room, no room change running and the child free to tap.
    bool Reading() {
        return Game() && Game()->CurrentRoom() && FlowContext::Active() && !Content::inRoomChange() &&
               !Content::InteractionLock().IsLocked();
    }
    std::string Chapter() { return FlowContext::NameOf(FlowContext::Active()); }
    // The books' game opened in its slot at a chapter, as the library opens a book without a save.
    bool OpenAt(const std::string& chapter) {
        Content::GameSettings::SaveGameSlot = "Books";
        Content::GameSettings::JumpToQuest = chapter;
        Content::GameSettings::StartNewGame = false;
        if (!world.Scenes_().LoadScene(std::string(OrbelSystem::kBooksScene))) return false;
        return Until([&] { return Reading() && Chapter() == chapter; });
    }
    // The interface element's button pressed, as a tap on it does.
    void Press(const std::string& element) {
        host::Object* ui = world.FindObject("UserInterface");
        host::Object* object = ui ? ui->FindChild(element) : nullptr;
        ASSERT_NE(object, nullptr) << element;
        auto* button = object->GetComponent<host::Button>();
        ASSERT_NE(button, nullptr) << element;
        button->Press();
    }
    // The contexts under a flow parent, in chapter order.
    std::vector<FlowContext*> Chapters(const std::string& parent) {
        std::vector<FlowContext*> out;
        host::Object* flow = world.FindObject("Flow");
        host::Object* book = flow ? flow->FindChild(parent) : nullptr;
        if (!book) return out;
        for (host::Object* child : book->Children())
            if (auto* context = child->GetComponent<FlowContext>()) out.push_back(context);
        return out;
    }
};

}  // namespace booktest
