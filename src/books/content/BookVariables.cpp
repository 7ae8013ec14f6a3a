/*
 * Reaches saved variables by a fresh name lookup on each call, so no pointer to one is kept
 * between calls. The typed records hand their staged values to the same accessors.
 */
#include "books/content/BookVariables.h"

#include "core/SavedVariable.h"

namespace OrbelSystem {

namespace BookVariables {
bool ReadBoolean(std::string_view name) {
    const SavedVariable* variable = SavedVariable::FromName(name);
    return variable && variable->Boolean();
}
void WriteBoolean(std::string_view name, bool value) {
    if (SavedVariable* variable = SavedVariable::FromName(name)) variable->Boolean(value);
}
int ReadInteger(std::string_view name) {
    const SavedVariable* variable = SavedVariable::FromName(name);
    return variable ? variable->Integer() : 0;
}
void WriteInteger(std::string_view name, int value) {
    if (SavedVariable* variable = SavedVariable::FromName(name)) variable->Integer(value);
}
}  // namespace BookVariables

// An empty optional means nothing was staged, and the variable keeps its value. The reset stops a
// second call from writing an old value over a newer one.
#define BOOKS_APPLY_STAGED(property)                      \
    if (staged##property) property(*staged##property); \
    staged##property.reset();

void Kalmo_Content::ApplyStagedProperties() {
#define BOOKS_SAVED_Kalmo(property, kind) BOOKS_APPLY_STAGED(property)
#include "books/content/BooksContent.inc"
}

void WateringCan_Garden_FlowerBed_Content::ApplyStagedProperties() {
#define BOOKS_SAVED_WateringCan_Garden_FlowerBed(property, kind) BOOKS_APPLY_STAGED(property)
#include "books/content/BooksContent.inc"
}

}  // namespace OrbelSystem
