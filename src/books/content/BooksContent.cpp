/*
 * Expands one generated list with a different macro for each task, so records, categories,
 * variables and rooms are handled without being named here. Creation runs the base class first,
 * then either hands names back to the running content or applies the start values.
 */
#include "books/content/BooksContent.h"

#include "host/Log.h"
#include "host/Resources.h"
#include "story/flow/FlowContext.h"
#include "ui/UserInterface.h"

namespace OrbelSystem {

FlowContext* BooksContent::FindContext(std::string_view name) { return FlowContext::ByName().Get(name); }

BooksElement* BooksContent::FindElement(std::string_view name) { return UserInterface::InterfaceElement().Get(name); }

BooksPresenter* BooksContent::FindPresenter(std::string_view name) {
    return UserInterface::DialogueInterface().Get(name);
}

void BooksContent::OnCreate() {
    SavingContent::OnCreate();
    if (Content::Instance() != this) {
        // A duplicate destroys itself; the names its variables and rooms took over go back to the game.
        if (auto* running = dynamic_cast<BooksContent*>(Content::Instance())) running->ReclaimNames();
        return;
    }
    ApplyStartValues();
}

namespace {
// Setting an unchanged name is done for its effect: it enters the object in its registry again.
template <class T>
void Reclaim(T& named) {
    const std::string name = named.name();
    named.name(name);
}
}  // namespace

void BooksContent::ReclaimNames() {
#define BOOKS_SAVED(group, property, kind) Reclaim(group##_##property);
#define BOOKS_ROOM(name) Reclaim(name);
#include "books/content/BooksContent.inc"
}

void BooksContent::_RegisterEntities() {
#define BOOKS_ENTITY(name, type) \
    if (name) name->Register();
#define BOOKS_ENTITY_VARIABLE(name, ...) \
    if (Var_##name) Var_##name->Register();
#include "books/content/BooksContent.inc"
}

void BooksContent::_InitilizeCategoryLists() {
// A category takes the records the fields hold now, so it must be made again once a load replaces
// them.
#define BOOKS_CATEGORY(name, ...) name = EntityCategory::Create(#name, {__VA_ARGS__});
#include "books/content/BooksContent.inc"
}

void BooksContent::ApplyStartValues() {
    if (StartValues.empty()) return;
    const std::string context = "Resources/" + StartValues;
    const auto text = host::Resources::LoadText(StartValues);
    if (!text) {
        host::Log::Warning(context + ": the start values of the content are missing; it starts from its defaults");
        return;
    }
    // The text is read into a local state, so a failed read returns before any record or variable
    // is touched.
    ContentGameState values;
    if (!ReadState(*text, values, context)) return;
    TakeRecords(values);
    ApplyRecordProperties(values);
    // With false, a variable the start values leave out keeps its value.
    ReadVariables(values, false);
    ReadRoomRelations(values);
}

}  // namespace OrbelSystem
