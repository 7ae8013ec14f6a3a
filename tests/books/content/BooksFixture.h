#pragma once
// The books' content on a master scene of its own, in a temporary data folder with one room scene (the
// library) and a save folder; the interface scene's thirteen saved elements as stand-ins.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "books/content/BooksContent.h"
#include "core/CoreStatics.h"
#include "host/Object.h"
#include "host/Preferences.h"
#include "host/Resources.h"
#include "host/Storage.h"
#include "host/World.h"
#include "support/TempDir.h"
#include "WholeGame.h"
#include "ui/UserInterface.h"

namespace bookscontenttest {

using namespace OrbelSystem;

struct BooksFixture : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<host::World> world = std::make_unique<host::World>();
    StandInInterface ui;
    std::map<std::string, std::unique_ptr<StandInElement>>& elements = ui.elements;

    void SetUp() override {
        CoreStatics::ResetAll();
        std::filesystem::create_directories(dir.Path() / "Scenes");
        std::filesystem::create_directories(dir.Path() / "Resources" / "Content");
        std::ofstream(dir.Path() / "Scenes" / "LibraryInside.json") << R"({"objects": []})";
        host::Resources::SetDataRoot(dir.Path());
        host::Resources::ClearCache();
        host::Storage::SetRoot(dir.Path() / "persistent");
        host::Preferences::Reload();
    }
    void TearDown() override {
        world.reset();
        CoreStatics::ResetAll();
        host::Resources::ClearCache();
        host::Resources::SetDataRoot(testsupport::DataDir());
        host::Storage::SetRoot(host::Storage::DefaultRoot());
        host::Preferences::Reload();
    }
    void WriteStartValues(const std::string& xml) {
        std::ofstream(dir.Path() / "Resources" / "Content" / "Start.xml") << xml;
        host::Resources::ClearCache();
    }
    // The facade in its creation step; startValues names the resource of its start values.
    TestBooks* MakeContent(const std::string& startValues = {}, bool autoLoad = false) {
        auto* object = world->CreateObject("MasterScene");
        object->SetActive(false);
        auto* content = object->AddComponent<TestBooks>();
        content->StartScene = "LibraryInside";
        content->AutoLoadAtStart = autoLoad;
        content->StartValues = startValues;
        object->SetActive(true);
        return content;
    }
    // A new game (or, with autoLoad, the saved one) up to its first frames.
    TestBooks* StartGame(const std::string& startValues = {}, bool autoLoad = false) {
        TestBooks* content = MakeContent(startValues, autoLoad);
        for (int i = 0; i < 40 && !content->GameStarted; ++i) world->Step(0.25f);
        EXPECT_TRUE(content->GameStarted);
        return content;
    }
    void RegisterElements() { ui.RegisterAll(); }
    // Runs the save game's load routine of the slot to its end; whether it got its game in.
    bool Load(TestBooks* content, const std::string& slot = "1") {
        content->StartRoutine(content->Load(slot, false));
        for (int i = 0; i < 40 && content->isLoading; ++i) world->Step(0.25f);
        world->Step(0.25f);
        return content->lastLoadSucceeded();
    }
    // The text of a file with the first element of that name rewritten by edit.
    static std::string EditElement(std::string text, const std::string& name,
                                   const std::function<void(std::string&)>& edit) {
        const size_t begin = text.find("<" + name + ">");
        const size_t end = text.find("</" + name + ">", begin);
        if (begin == std::string::npos || end == std::string::npos) return text;
        std::string element = text.substr(begin, end - begin);
        edit(element);
        return text.replace(begin, end - begin, element);
    }
    static void Replace(std::string& text, const std::string& from, const std::string& to) {
        if (const size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    }
    std::string File(const std::string& name) { return host::Storage::ReadText(name).value_or("<missing>"); }
};

}  // namespace bookscontenttest
