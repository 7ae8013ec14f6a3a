// Every name of the books' content that a script table may use, bound once per process.
#include "books/content/scripts/ScriptNames.h"

#include "books/content/BooksContent.h"
#include "story/flow/FlowContext.h"

namespace OrbelSystem {

using BookScripts::NameBinding;
using BookScripts::NameKind;
using BookScripts::NameTable;

namespace {

// Overload resolution picks this template for a pointer of another static type, since it matches
// exactly while the plain overload below would need a conversion. The dynamic_cast yields null for
// a null presenter or an object that is no IInterfaceElement, so an element binding can return
// null.
template <class Dialogue>
IInterfaceElement* AsElement(Dialogue* presenter) {
    return dynamic_cast<IInterfaceElement*>(presenter);
}
inline IInterfaceElement* AsElement(IInterfaceElement* element) { return element; }

// The entries of BooksContent.inc expand through the macros below into calls of Add. The lambdas
// capture nothing, which lets them convert to the plain function pointers of NameBinding, and the
// names are string literals, so the table's string_view keys stay valid. Add emplaces: a repeated
// name of the same kind leaves the first binding in place.
NameTable MakeNames(NameTable table) {
#define BOOKS_ENTITY(n, type)                                                                           \
    table.Add({.kind = NameKind::Record,                                                                \
               .name = #n,                                                                              \
               .record = [](BooksContent& c) -> AbstractEntityContent* { return c.n.get(); },            \
               .shared = [](BooksContent& c) -> EntityPtr { return c.n; }});
// The prefix is part of the script name: an entry X is found as "Var_X" under Variable, not under
// Record. Filling record and shared as well lets the same binding be read as a record.
#define BOOKS_ENTITY_VARIABLE(n, ...)                                                                   \
    table.Add({.kind = NameKind::Variable,                                                              \
               .name = "Var_" #n,                                                                       \
               .record = [](BooksContent& c) -> AbstractEntityContent* { return c.Var_##n.get(); },      \
               .shared = [](BooksContent& c) -> EntityPtr { return c.Var_##n; },                        \
               .variable = [](BooksContent& c) { return c.Var_##n.get(); }});
#define BOOKS_CATEGORY(n, ...) \
    table.Add({.kind = NameKind::Category, .name = #n, .category = [](BooksContent& c) { return c.n.get(); }});
// The kind is compared as text: (A, B, Boolean) gives the name "A_B", the address of c.A_B and
// savedIsBoolean true; another kind leaves it false.
#define BOOKS_SAVED(group, property, k)                                                                 \
    table.Add({.kind = NameKind::Saved,                                                                 \
               .name = #group "_" #property,                                                            \
               .saved = [](BooksContent& c) -> SavedVariable* { return &c.group##_##property; },         \
               .savedIsBoolean = std::string_view(#k) == "Boolean"});
#define BOOKS_CONTEXT(n) \
    table.Add({.kind = NameKind::Context, .name = #n, .context = [](BooksContent& c) { return c.n(); }});
#define BOOKS_INTERFACE(n, k)                                                                           \
    table.Add({.kind = NameKind::Element, .name = #n, .element = [](BooksContent& c) { return AsElement(c.n()); }});
#include "books/content/BooksContent.inc"
    return table;
}

}  // namespace

const NameTable& BooksContent::ScriptNames() {
    // A local static is initialised once even when several threads arrive together, and lives
    // until the program ends, so callers may keep the reference.
    static const NameTable names = [] {
        NameTable table = MakeNames({});
// Script name and member are separate arguments because they can differ, as PlayerName and
// playerName do.
#define BOOKS_SCRIPT_FIELD(n, member) \
    table.Add({.kind = NameKind::Field, .name = #n, .field = [](BooksContent& c) { return &c.member; }});
        BOOKS_SCRIPT_FIELD(LastFENLOScene, LastFENLOScene)
        BOOKS_SCRIPT_FIELD(LastTRUVScene, LastTRUVScene)
        BOOKS_SCRIPT_FIELD(LastSCHOOLScene, LastSCHOOLScene)
        BOOKS_SCRIPT_FIELD(LastKALMOScene, LastKALMOScene)
        BOOKS_SCRIPT_FIELD(LastFORESTScene, LastFORESTScene)
        BOOKS_SCRIPT_FIELD(LastBook, LastBook)
        BOOKS_SCRIPT_FIELD(PlayerName, playerName)
#undef BOOKS_SCRIPT_FIELD
        // The rows that no phrase can say: the shared routines, by their own names.
#define BOOKS_SCRIPT_ROUTINE(n) \
    table.Add({.kind = NameKind::Routine, .name = #n, .routine = &BooksContent::n});
        BOOKS_SCRIPT_ROUTINE(CatBearBench)
        BOOKS_SCRIPT_ROUTINE(MorvaTobbeDesk)
        BOOKS_SCRIPT_ROUTINE(DisableKalmoLettersStuff)
        BOOKS_SCRIPT_ROUTINE(AWordsAllInBubble)
        BOOKS_SCRIPT_ROUTINE(DisableKangaroos)
        BOOKS_SCRIPT_ROUTINE(TutorialKangarooSetup)
#undef BOOKS_SCRIPT_ROUTINE
        table.Add({.kind = NameKind::Test, .name = "CheckGroceries", .test = &BooksContent::CheckGroceries});
        return table;
    }();
    return names;
}

}  // namespace OrbelSystem
