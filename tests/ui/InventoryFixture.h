#pragma once
// An interface registry on an 800 x 600 overlay canvas holding the inventory panel "Inventory": its bag
// (the drag area) along the bottom edge, the row of entries inside it and an entry template with an icon.
// Entries are laid out by hand, 100 pixels apart from x = 10, so a test can point at them.
#include <string>

#include "core/content/Content.h"
#include "host/HostTypes.h"
#include "host/input/EventSystem.h"
#include "host/input/GraphicRaycaster.h"
#include "host/input/PointerEventData.h"
#include "host/render/Screen.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "ui/InterfaceFixture.h"
#include "ui/InventoryUI.h"

namespace contenttest {

struct InventoryFixture : InterfaceFixture {
    InventoryUI* panel = nullptr;
    host::Object* root = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        InterfaceFixture::SetUp();
        host::RegisterHostTypes();  // entries are cloned by type
        host::Screen::SetSize(800, 600);
        world->CreateObject("EventSystem")->AddComponent<host::EventSystem>();
    }
    void TearDown() override {
        host::Screen::Reset();
        InterfaceFixture::TearDown();
    }
    static host::RectTransform* Rect(host::Object* o, host::Vec2 anchorMin, host::Vec2 anchorMax, host::Vec2 size,
                                     host::Vec2 at = {0, 0}) {
        auto* rect = o->AddComponent<host::RectTransform>();
        rect->anchorMin = anchorMin;
        rect->anchorMax = anchorMax;
        rect->pivot = {0, 0};
        rect->sizeDelta = size;
        rect->SetAnchoredPosition(at);
        return rect;
    }
    // The registry with the panel; more panels by name.
    void MakeInterface(std::initializer_list<const char*> panels = {"Inventory"}) {
        root = world->CreateObject("UserInterface");
        root->SetActive(false);
        Rect(root, {0, 0}, {1, 1}, {0, 0});
        root->AddComponent<host::Canvas>();
        root->AddComponent<host::GraphicRaycaster>();
        for (const char* name : panels) MakePanel(name);
        ui = root->AddComponent<UserInterface>();
        root->SetActive(true);
        panel = dynamic_cast<InventoryUI*>(UserInterface::InventoryInterface().Get(*panels.begin()));
    }
    void MakePanel(const char* name) {
        auto* object = world->CreateObject(name, root);
        Rect(object, {0, 0}, {1, 1}, {0, 0});
        auto* bag = world->CreateObject("Bag", object);
        Rect(bag, {0, 0}, {1, 0}, {0, 100});
        bag->AddComponent<host::Image>();
        auto* entries = world->CreateObject("Entries", bag);
        Rect(entries, {0, 0}, {1, 1}, {0, 0});
        auto* tmpl = world->CreateObject("Entry", object);
        tmpl->SetActive(false);
        Rect(tmpl, {0, 0}, {0, 0}, {80, 80});
        tmpl->AddComponent<host::Image>();
        tmpl->AddComponent<host::Button>();
        tmpl->AddComponent<InventoryEntryUI>();
        tmpl->AddComponent<InventoryDrag>();
        auto* icon = world->CreateObject("Icon", tmpl);
        Rect(icon, {0, 0}, {1, 1}, {0, 0});
        icon->AddComponent<host::Image>()->raycastTarget = false;
        auto* p = object->AddComponent<InventoryUI>();
        p->BackpackContainer = host::Weak<host::Object>(bag);
        p->EntryContainer = host::Weak<host::Object>(entries);
        p->EntryTemplate = host::Weak<host::Object>(tmpl);
        p->EntryDragArea = host::Weak<host::Object>(bag);
    }
    // The game started, every triggered event noted as "verb a, b".
    void Start() {
        ASSERT_TRUE(StartGame());
        Content::TriggeredGameEvent().Add(host::NewEventKey(), [this](const GameEvent& e) { events.push_back(e.ToString()); });
    }
    AbstractEntityContent& Record(const char* name) { return *AbstractEntityContent::FromName(name); }
    InventoryEntryUI* Entry(const char* item) { return panel->EntryOf(Record(item)); }
    // Lays the entries out in the row (the order they were added) and gives an entry's centre.
    void LayOut() {
        int i = 0;
        for (host::Object* e : panel->EntryContainer->Children())
            e->GetComponent<host::RectTransform>()->SetAnchoredPosition({10.0f + 100.0f * i++, 10});
    }
    host::Vec2 CentreOf(const char* item) {
        return Entry(item)->GetObject()->GetComponent<host::RectTransform>()->ScreenRect().center();
    }
};

}  // namespace contenttest
