#pragma once
// The facade's small test game with an interface registry: a registry object holding plain elements
// (Pause, Skip, Map unless told otherwise) and the designer rules given, started in the Garden.
#include <initializer_list>
#include <string>
#include <vector>

#include "core/content/ContentFixture.h"
#include "ui/UIElement.h"
#include "ui/UiTypes.h"
#include "ui/UserInterface.h"

namespace contenttest {

struct InterfaceFixture : ContentFixture {
    UserInterface* ui = nullptr;
    TestContent* game = nullptr;

    void SetUp() override {
        ContentFixture::SetUp();
        RegisterUiTypes();
    }
    void TearDown() override {
        ui = nullptr;
        ContentFixture::TearDown();
    }
    UserInterface* MakeRegistry(std::vector<ActivationSetting> rules,
                                std::initializer_list<const char*> elements = {"Pause", "Skip", "Map"},
                                std::vector<std::string> watched = {}) {
        auto* root = world->CreateObject("UserInterface");
        root->SetActive(false);
        for (const char* name : elements) world->CreateObject(name, root)->AddComponent<UIElement>();
        ui = root->AddComponent<UserInterface>();
        ui->ActivationSettings = std::move(rules);
        ui->ReactToValueChange = std::move(watched);
        root->SetActive(true);
        return ui;
    }
    bool StartGame() {
        game = MakeContent();
        return RunUntilStarted(game);
    }
    IInterfaceElement& El(const char* name) { return *UserInterface::GetElement(name); }
    bool Shown(const char* name) { return El(name).visible(); }
};

}  // namespace contenttest
