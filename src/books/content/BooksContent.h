#pragma once
// The generated half of the books' content: one named object for every entity record, entity variable,
// per-book object, category, saved variable and room of the library and the five books
// (books/content/BooksContent.inc), the accessors of the flow contexts and interface elements by name,
// and the save hooks that copy them to and from the save game.
//
// Construction gives each object its name and nothing else; the saved variables and rooms register
// themselves as they are made, the records when _RegisterEntities runs, the categories when
// _InitilizeCategoryLists makes them from the records the fields hold at that moment. The start values
// (records, variables, close-up parents of rooms) are designer data in the save record's shape, read by
// the same reader as a save game in the creation step (StartValues, a text resource).
//
// Ownership: the fields own the records; after a load they hold the records read from the file. The
// registries, the categories and the entity variables only refer to them, and a load rebuilds them.
#include <memory>
#include <string>
#include <vector>

#include "books/content/BookVariables.h"
#include "core/EntityCategory.h"
#include "core/EntityContent.h"
#include "core/RoomContent.h"
#include "core/SavedVariable.h"
#include "core/VariableEntityContent.h"
#include "core/save/SavingContent.h"
#include "dialogue/IDialogueUI.h"
#include "ui/IInterfaceElement.h"

namespace OrbelSystem {

class FlowContext;

namespace BookScripts {
class NameTable;
struct ScriptTables;
}  // namespace BookScripts

using BooksElement = IInterfaceElement;
using BooksPresenter = IDialogueUI;

class BooksContent : public SavingContent {
public:
    BooksContent();
    ~BooksContent() override;

    // -- entity records, 311, each named like its entity
#define BOOKS_ENTITY(name, type) std::shared_ptr<type> name = std::make_shared<type>(#name);
#include "books/content/BooksContent.inc"

    // -- entity variables, 5: Var_ + the variable's name; they start without a value
#define BOOKS_ENTITY_VARIABLE(name, ...) \
    std::shared_ptr<VariableEntityContent> Var_##name = \
        std::make_shared<VariableEntityContent>(#name, std::vector<std::string>{__VA_ARGS__});
#include "books/content/BooksContent.inc"

    // -- per-book objects, 6
#define BOOKS_BOOK_OBJECT(name) name##_Content name;
#include "books/content/BooksContent.inc"

    // -- categories, 57: empty until _InitilizeCategoryLists
#define BOOKS_CATEGORY(name, ...) CategoryPtr name;
#include "books/content/BooksContent.inc"

    // -- saved variables, 31, false or 0 until the start values or a load
#define BOOKS_SAVED(group, property, kind) Saved##kind group##_##property{#group "_" #property};
#include "books/content/BooksContent.inc"

    // -- rooms, 34
#define BOOKS_ROOM(name) RoomContent name{#name};
#include "books/content/BooksContent.inc"

    // -- where each book resumes: the flow context its scene set-ups recorded last, and the book
    // (LastBookWords) whose story scene was set up most recently
    std::string LastFENLOScene, LastTRUVScene, LastSCHOOLScene, LastKALMOScene, LastFORESTScene, LastBook;

    // -- designer data: the text resource of the start values; empty for none
    std::string StartValues = "Content/BooksStartValues";

    // -- flow contexts by name, looked up on every call; none until the flow scene has registered them
#define BOOKS_CONTEXT(name) \
    FlowContext* name() const { return FindContext(#name); }
#include "books/content/BooksContent.inc"

    // -- interface elements by name, looked up on every call; none until the interface scene is loaded
#define BOOKS_INTERFACE(name, kind) \
    Books##kind* name() const { return Find##kind(#name); }
#include "books/content/BooksContent.inc"

    // -- entity variables as properties: reading gives the variable itself (forwarding to its value),
    // writing sets its value (a value it does not allow is refused and logged; none clears it)
#define BOOKS_ENTITY_VARIABLE(name, ...) \
    AbstractEntityContent* name() const { return Var_##name.get(); } \
    void name(EntityPtr value) { Var_##name->SetCurrentValue(std::move(value)); }
#include "books/content/BooksContent.inc"

    template <class V>
    void VisitFields(V& v) {
        SavingContent::VisitFields(v);
        v("StartValues", StartValues);
    }

    // -- the books' script tables (books/content/scripts): every name they may use, and the tables this
    // content registered (none before its scene is built or its creation step)
    static const BookScripts::NameTable& ScriptNames();
    const BookScripts::ScriptTables* Scripts() const { return scripts_.get(); }
    // Registers the instruction and condition scripts while the game's scene is still built, so the frame that
    // starts the game has them; their faults are still logged by the creation step.
    void PrepareBuilt();

protected:
    void OnCreate() override;
    void _RegisterEntities() override;
    void _InitilizeCategoryLists() override;
    // The reading settings: their handlers, and applying them after a start or a load.
    void _RegisterScripts() override;
    void _CustomSetup() override;

    void _SaveEntityData(ContentGameState& state) override;
    void _SaveInterfaceStates(ContentGameState& state) override;
    void _CustomPreSaveActions(ContentGameState& state, SaveGameMetaInformation& meta) override;
    void _CustomPreLoadActions(ContentGameState& state) override;
    void _LoadEntityData(const ContentGameState& state) override;
    void _LoadInterfaceStates(const ContentGameState& state) override;

    // -- the books' instruction and condition scripts and scene set-ups, compiled from their tables
    // (BooksScripts.cpp); the set-ups leave their contexts when this content is destroyed
    void _RegisterFlowInstructions() override;
    void _RegisterFlowConditions() override;
    void _ReportFlowScriptFaults() override;
    void _SetSkipInstructions() override;
    void OnDestroy() override;

    // -- the routines the books' scene set-ups and scripts share (SharedRoutines.cpp); a record field
    // left empty is one warning and the routine's other steps still run
    void CatBearBench();
    void MorvaTobbeDesk();
    void DisableKalmoLettersStuff();
    void AWordsAllInBubble();
    void DisableKangaroos();
    // The guide kangaroos of a book's first scene: the small one, and the big one for two readers.
    void TutorialKangarooSetup();
    // The shopping basket is right: the four groceries on their places and the right counters.
    bool CheckGroceries();

private:
    // The shopping basket's right counters; fixed here, not designer data.
    static constexpr int RightAppleRotation = 2;
    static constexpr int RightBananaRotation = 7;
    static constexpr int RightCarrotRotation = 5;
    static constexpr int RightTomatoesRotation = 7;
    static constexpr int RightTomatoesRotation2 = 3;

    static FlowContext* FindContext(std::string_view name);
    static BooksElement* FindElement(std::string_view name);
    static BooksPresenter* FindPresenter(std::string_view name);

    // The records of the file take the place of the fields' records; missing or faulty ones leave them.
    void TakeRecords(const ContentGameState& state);
    // The typed records' properties, as reading their elements writes them.
    void ApplyRecordProperties(const ContentGameState& state);
    // missingIsZero: a variable the file lacks reads false or 0 (a save game); else it keeps its value.
    void ReadVariables(const ContentGameState& state, bool missingIsZero);
    void ReadRoomRelations(const ContentGameState& state);
    void ApplyStartValues();
    // This game's variables and rooms back in the registries, after a duplicate facade took them over.
    void ReclaimNames();
    const BookScripts::ScriptTables& LoadedScripts();
    void DetachSetUps();

    std::shared_ptr<const BookScripts::ScriptTables> scripts_;
    std::vector<host::Weak<FlowContext>> setUpContexts_;
};

}  // namespace OrbelSystem
