// The save hooks of the books' content and the reader of its start values, which share one shape: the
// state record's entries, named after the records, saved variables, interface elements and rooms.
#include "books/content/BooksContent.h"

#include <algorithm>
#include <utility>

namespace OrbelSystem {

namespace {
// The record of an entry, read into a new record of its type; none when the entry is missing or faulty
// (the reader logs the fault), so a faulty element changes nothing.
template <class T>
std::shared_ptr<T> ReadRecord(const ContentGameState& state, std::string_view name) {
    if (!state.HasEntry(name)) return nullptr;
    auto record = std::make_shared<T>();
    if (!state.ReadEntry(name, *record)) return nullptr;
    if (!record->HasName()) record->name(name);
    return record;
}

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

template <class T>
constexpr bool kTypedRecord = requires(T& record) { record.ApplyStagedProperties(); };

template <class T>
void ApplyStaged(T& record) {
    if constexpr (kTypedRecord<T>) record.ApplyStagedProperties();
}

// Only the typed records' elements are read for their properties.
template <class T>
void ApplyPropertiesOf(const ContentGameState& state, std::string_view name) {
    if constexpr (kTypedRecord<T>)
        if (auto record = ReadRecord<T>(state, name)) record->ApplyStagedProperties();
}

template <class T>
void ReadValue(const ContentGameState& state, std::string_view name, bool missingIsZero, T& value) {
    if (!state.HasEntry(name)) {
        if (missingIsZero) value = T{};
        return;
    }
    T read{};
    if (state.ReadEntry(name, read)) value = read;
}

// The ConversationsUI presenter is also an interface element.
IInterfaceElement* AsElement(IInterfaceElement* element) { return element; }
IInterfaceElement* AsElement(IDialogueUI* presenter) { return dynamic_cast<IInterfaceElement*>(presenter); }

// The designer data of a room: the parent room of a close-up.
struct RoomRelation {
    std::string CloseUpOf;
    template <class V>
    void VisitFields(V& v) {
        v("CloseUpOf", CloseUpOf);
    }
};
}  // namespace

void BooksContent::_SaveEntityData(ContentGameState& state) {
#define BOOKS_ENTITY(name, type) \
    if (name) state.SetEntry(#name, *name);
#include "books/content/BooksContent.inc"
    // Every saved game reads as interrupted; the live variable keeps its value. Marked here, so the entry
    // keeps its place among the variables.
    const auto value = Overloaded{
        [this](const SavedBoolean& v) { return &v == &Settings_AppInterrupted || v.Boolean(); },
        [](const SavedInteger& v) { return v.Integer(); },
    };
#define BOOKS_SAVED(group, property, kind) state.SetEntry(#group "_" #property, value(group##_##property));
#include "books/content/BooksContent.inc"
}

void BooksContent::_SaveInterfaceStates(ContentGameState& state) {
#define BOOKS_INTERFACE(name, kind) \
    if (IInterfaceElement* element = AsElement(name())) state.SetEntry(#name, element->state());
#include "books/content/BooksContent.inc"
}

void BooksContent::_CustomPreSaveActions(ContentGameState& state, SaveGameMetaInformation&) {
    state.SetTrailing("LastFENLOScene", LastFENLOScene);
    state.SetTrailing("LastTRUVScene", LastTRUVScene);
    state.SetTrailing("LastSCHOOLScene", LastSCHOOLScene);
    state.SetTrailing("LastKALMOScene", LastKALMOScene);
    state.SetTrailing("LastFORESTScene", LastFORESTScene);
    state.SetTrailing("LastBook", LastBook);
}

// Right after the file was read, whatever the loading behaviour: the resume fields, and the variables
// behind the typed records' properties.
void BooksContent::_CustomPreLoadActions(ContentGameState& state) {
    const std::pair<const char*, std::string*> resume[] = {
        {"LastBook", &LastBook},
        {"LastFENLOScene", &LastFENLOScene},
        {"LastTRUVScene", &LastTRUVScene},
        {"LastSCHOOLScene", &LastSCHOOLScene},
        {"LastKALMOScene", &LastKALMOScene},
        {"LastFORESTScene", &LastFORESTScene},
    };
    for (const auto& [name, field] : resume) ReadValue(state, name, true, *field);
    ApplyRecordProperties(state);
}

void BooksContent::ApplyRecordProperties(const ContentGameState& state) {
#define BOOKS_ENTITY(name, type) ApplyPropertiesOf<type>(state, #name);
#include "books/content/BooksContent.inc"
}

void BooksContent::TakeRecords(const ContentGameState& state) {
#define BOOKS_ENTITY(name, type) \
    if (auto record = ReadRecord<type>(state, #name)) { \
        ApplyStaged(*record); \
        name = std::move(record); \
    }
#include "books/content/BooksContent.inc"
}

void BooksContent::ReadVariables(const ContentGameState& state, bool missingIsZero) {
    const auto read = Overloaded{
        [&](std::string_view name, SavedBoolean& v) {
            bool b = v.Boolean();
            ReadValue(state, name, missingIsZero, b);
            v.Boolean(b);
        },
        [&](std::string_view name, SavedInteger& v) {
            int i = v.Integer();
            ReadValue(state, name, missingIsZero, i);
            v.Integer(i);
        },
    };
#define BOOKS_SAVED(group, property, kind) read(#group "_" #property, group##_##property);
#include "books/content/BooksContent.inc"
}

void BooksContent::ReadRoomRelations(const ContentGameState& state) {
    const auto read = [&](RoomContent& room) {
        RoomRelation relation;
        if (!state.HasEntry(room.name()) || !state.ReadEntry(room.name(), relation)) return;
        room.CloseUpOf(relation.CloseUpOf);
        RoomContent* parent = RoomContent::FromName(relation.CloseUpOf);
        if (!parent || std::find(parent->CloseUps.begin(), parent->CloseUps.end(), room.name()) != parent->CloseUps.end())
            return;
        parent->CloseUps.push_back(room.name());
    };
#define BOOKS_ROOM(name) read(name);
#include "books/content/BooksContent.inc"
}

void BooksContent::_LoadEntityData(const ContentGameState& state) {
    TakeRecords(state);
    // The entity variables stood for records that are gone now: after a load they stand for none.
#define BOOKS_ENTITY_VARIABLE(name, ...) \
    if (Var_##name) Var_##name->SetCurrentValue(nullptr);
#include "books/content/BooksContent.inc"
    ReadVariables(state, true);
    _RegisterEntities();
}

void BooksContent::_LoadInterfaceStates(const ContentGameState& state) {
    const auto apply = [&](std::string_view name, IInterfaceElement* element) {
        _InterfaceState saved;
        if (element && state.HasEntry(name) && state.ReadEntry(name, saved)) element->state(saved);
    };
#define BOOKS_INTERFACE(name, kind) apply(#name, AsElement(name()));
#include "books/content/BooksContent.inc"
}

}  // namespace OrbelSystem
