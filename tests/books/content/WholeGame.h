#pragma once
// A whole game of the books' content: every record, saved variable and resume field with a value of its
// own, and stand-ins of the interface scene's saved elements (shared by the tests and the save benchmark).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "books/content/BooksContent.h"
#include "dialogue/SilentPresenter.h"
#include "host/Object.h"
#include "ui/UserInterface.h"

namespace bookscontenttest {

using namespace OrbelSystem;

// The hooks, open to the tests and benchmarks.
class TestBooks : public BooksContent {
public:
    using BooksContent::_CustomPreLoadActions;
    using BooksContent::_CustomPreSaveActions;
    using BooksContent::_InitilizeCategoryLists;
    using BooksContent::_LoadEntityData;
    using BooksContent::_LoadInterfaceStates;
    using BooksContent::_RegisterEntities;
    using BooksContent::_SaveEntityData;
    using BooksContent::_SaveInterfaceStates;
};

class StandInElement : public IInterfaceElement {
public:
    explicit StandInElement(std::string name) : name_(std::move(name)) {}
    void Show(bool) override { shown_ = true; }
    void Hide(bool) override { shown_ = false; }
    bool visible() const override { return shown_; }
    void visible(bool value) override { shown_ = value; }
    bool disableOnRoomChange() const override { return false; }
    void ClearEventListeners() override {}
    std::string name() const override { return name_; }
    void Highlight() override {}
    host::Object* gameObject() const override { return nullptr; }
    _InterfaceState state() const override { return {shown_}; }
    void state(const _InterfaceState& value) override { shown_ = value.visible; }

private:
    std::string name_;
    bool shown_ = false;
};

// The phone chat: a dialogue presenter that is an interface element too.
class StandInPresenter : public StandInElement, public testsupport::SilentPresenter {
public:
    using StandInElement::StandInElement;
};

// The thirteen saved elements of the interface scene, each hidden, in the interface registries while
// this lives.
struct StandInInterface {
    std::map<std::string, std::unique_ptr<StandInElement>> elements;

    ~StandInInterface() {
        UserInterface::InterfaceElement().Clear();
        UserInterface::DialogueInterface().Clear();
    }
    void RegisterAll() {
#define BOOKS_INTERFACE(name, kind) Register##kind(#name);
#include "books/content/BooksContent.inc"
    }
    void RegisterElement(const std::string& name) {
        auto& element = elements[name] = std::make_unique<StandInElement>(name);
        UserInterface::InterfaceElement().Register(name, element.get());
    }
    void RegisterPresenter(const std::string& name) {
        auto presenter = std::make_unique<StandInPresenter>(name);
        UserInterface::DialogueInterface().Register(name, presenter.get());
        elements[name] = std::move(presenter);
    }
};

inline void VaryRecord(OrbelSystem::EntityContent& record, int i) {
    const std::string n = std::to_string(i);
    record.state("state" + n);
    record.IsEnabled(i % 3 != 0);
    record.IsOpen(i % 2 == 0);
    record.IsDefaultActionAllowed(i % 5 != 0);
    record.WalkToOnClick(i % 7 != 0);
    record.shadowVisible(i % 4 == 0);
    record.leadsTo(i % 6 == 0 ? "Garden" + n : "");
    if (i % 8 == 0) record.AddAllowedRoom("Circus1");
    OrbelSystem::SavedTransform at;
    at.hasTransformSaved = true;
    at.positionX = static_cast<float>(i) * 0.25f;
    at.positionY = -static_cast<float>(i) / 3.0f;
    at.rotationW = 1;
    at.localScaleX = at.localScaleY = at.localScaleZ = 1;
    record.savedPosition(at);
}

inline void FillWholeGame(OrbelSystem::BooksContent& books) {
    int i = 0;
#define BOOKS_ENTITY(name, type) VaryRecord(*books.name, i++);
#define BOOKS_SAVED(group, property, kind) books.group##_##property.Integer(i++ % 9);
#include "books/content/BooksContent.inc"
    books.LastFENLOScene = "FENLO_Scene7";
    books.LastTRUVScene = "TRUV_Scene2";
    books.LastSCHOOLScene = "MOSK_Scene8a";
    books.LastKALMOScene = "KALMO_Vase";
    books.LastFORESTScene = "FOREST_Berries";
    books.LastBook = std::string(OrbelSystem::LastBookWords::Circus);
}

}  // namespace bookscontenttest
